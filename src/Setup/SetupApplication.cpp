/*
 * Runs the start of Setup: it parses the command line, unpacks the setup files, settles product
 * names and language, prepares the installation and hands over to the page manager. The steps
 * build on each other: texts, names and paths come from the unpacked files, the stored language is
 * looked up under the product's names, and the licence and readme depend on the language. What
 * remains of the installer parameters is kept in one string from which single properties are taken
 * out. Success or failure travels in the exit code, which ExitInstance returns to the system.
 */
#include "Setup/SetupApplication.h"

#include <com/create.h>
#include <kernel/cmdline.h>
#include <kernel/elevation.h>
#include <kernel/library.h>
#include <kernel/registry.h>
#include <kernel/shfolder.h>
#include <kernel/version.h>
#include <mfc/MessageBox.h>

#include <cstdio>
#include <cstdlib>

#include "Misc/ActionWindow.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/StringUtils.h"
#include "Setup/ExtractionManager.h"
#include "Setup/MsiHelper.h"
#include "Setup/PageManager.h"
#include "Setup/PrepareDialog.h"
#include "Setup/SelectCulture.h"

namespace VRQ {
namespace Setup {
namespace {

// Used when the product description names no product or manufacturer. Both names also form the
// registry path of the language, and the product name the default install folder.
const wchar_t kDefaultProductName[] = L"Corvane Orvelle";
const wchar_t kDefaultManufacturerName[] = L"Corvane";
// The setup files hold the string tables: when they cannot be unpacked, no
// table tells this text, so the program carries it.
const wchar_t kUnableToExtractFilesText[] =
    L"Unable to create temporary files.  Either the installer is corrupted or there is no more disk space available.";

}  // namespace

// The cast is unchecked, so this may be called only while the running application object is a
// SetupApplication. logInsteadOfBox checks the type itself and also works without one.
SetupApplication& theSetupApp() { return *static_cast<SetupApplication*>(AfxGetApp()); }

// True means the text has been written to the log and to stderr and no box may appear; callers
// show their box only on false.
bool logInsteadOfBox(const std::wstring& text) {
  const SetupApplication* app = dynamic_cast<SetupApplication*>(AfxGetApp());
  if (app == nullptr || !app->isSilent()) return false;
  VRQ_TRACE_ERROR("Silent run: " << toUtf8(text));
  std::fprintf(stderr, "setup: %s\n", toUtf8(text).c_str());
  return true;
}

SetupApplication::SetupApplication() : silent_(false), exitCode_(ExitInstalled), comInitialized_(false) {}

SetupApplication::~SetupApplication() = default;

// The framework's pointer refers into commandLine_, so the member must not be changed behind it; a
// new command line has to come through here. An empty one gives a null pointer.
void SetupApplication::setCommandLine(const std::wstring& commandLine) {
  commandLine_ = commandLine;
  m_lpCmdLine = commandLine_.empty() ? nullptr : &commandLine_[0];
}

BOOL SetupApplication::InitInstance() {
  VRQ_TRACE_FUNCTION();
  // startUp sets ExitCancelled itself when the user backs out, and that code is kept. Where it
  // returns FALSE with the code still at its initial ExitInstalled, the run would otherwise end as
  // a success.
  const BOOL started = startUp();
  // Start-up that ends the program without a user's cancel has failed.
  if (!started && exitCode_ == ExitInstalled) exitCode_ = ExitFailed;
  return started;
}

BOOL SetupApplication::startUp() {
  CWinApp::InitInstance();
  try {
    parseCommandLine();
  } catch (const MsiUnableToParseParametersException&) {
    const wchar_t text[] = L"Unable to parse MSI parameters.";
    if (!logInsteadOfBox(text)) MessageBoxW(nullptr, text, L"", MB_ICONERROR);
    return FALSE;
  }
  try {
    // A silent run installs without waiting for anyone: its product files
    // are unpacked while start-up goes on.
    ExtractionManager& extraction = ExtractionManager::instance();
    if (silent_) extraction.beginUnpackingVRQFiles();
  } catch (const CreateTempPathException&) {
    const wchar_t text[] = L"Unable to create temporary folder to extract files to.";
    if (!logInsteadOfBox(text)) MessageBoxW(nullptr, text, L"", MB_ICONERROR);
    return FALSE;
  }
  createActionWindow();

  PageManager& pages = PageManager::instance();
  Data::ResourcesManager::instance();
  // S_FALSE, for a thread already initialized, also counts as success and needs its own
  // CoUninitialize; a failed call must not be balanced. The flag tells ExitInstance which case
  // holds.
  comInitialized_ = SUCCEEDED(CoInitialize(nullptr));

  std::wstring setupFiles;
  try {
    setupFiles = ExtractionManager::instance().extractSetupFiles();
  } catch (const ExtractBinaryException&) {
    tellUnableToExtract();
    return FALSE;
  } catch (const UnzipBinaryException&) {
    tellUnableToExtract();
    return FALSE;
  }
  // The libraries Setup carries (the installer, the shell-folder library)
  // are loaded from its setup files first, as a program's own folder is
  // searched first: a Setup copied anywhere needs nothing beside it.
  SetDllDirectoryW(setupFiles.c_str());
  pathToMsi_ = setupFiles + L"Corvane Orvelle.msi";
  VRQ_ASSERT_MSG(fileExists(pathToMsi_), "Corvane MSI File cannot be found");

  const std::wstring icf = setupFiles + L"standard.icf";
  // Must come before initializeCultures, which builds the registry path of the stored language
  // from these names.
  readProductDescription(icf);

  // False comes only from a user who declined the language choice, hence the cancel code.
  if (!initializeCultures(icf)) {
    exitCode_ = ExitCancelled;
    return FALSE;
  }

  // The culture code is the section name here, so the language must be final. For de and a
  // licenseFile of licence.rtf, the path becomes de/licence.rtf under the setup files.
  licenseFile_ = readPreferenceString(currentCultureCode_, L"licenseFile", L"", icf);
  readmeFile_ = readPreferenceString(currentCultureCode_, L"readmeFile", L"", icf);
  pathToLicense_ = setupFiles + currentCultureCode_ + L"/" + licenseFile_;
  pathToInformation_ = setupFiles + currentCultureCode_ + L"/" + readmeFile_;

  pages.initializeUserOptions();

  // A silent run prepares without a dialog and asks for the outcome afterwards; otherwise the
  // dialog's IDCANCEL covers both a failure and a user's cancel, and the two queries tell them
  // apart for the exit code.
  PrepareDialog prepare(nullptr, pages);
  if (silent_) {
    prepare.beginPrepare();
    if (prepare.hasFailed()) {
      exitCode_ = prepare.wasCancelled() ? ExitCancelled : ExitFailed;
      return FALSE;
    }
  } else if (prepare.DoModal() == IDCANCEL) {
    exitCode_ = prepare.hasFailed() && !prepare.wasCancelled() ? ExitFailed : ExitCancelled;
    return FALSE;
  }

  // A folder given on the command line wins; over an installed product the
  // run goes where that product lies, as its upgrade or repair would.
  std::wstring installDir = takeMsiParameter(L"INSTALLDIR");
  // INSTALLDIR has been taken out of the parameters at this point, so the folder lives on in the
  // user options alone.
  if (installDir.empty() && prepare.getExecutionMode() == 2)
    installDir = pages.getMsiHelper().installedLocation(prepare.getProductCode());
  if (!installDir.empty()) {
    pages.getUserOptions().setInstallFolder(installDir);
  } else {
    // With C:\Program Files and the default product name this gives C:\Program Files/Corvane
    // Orvelle/.
    pages.getUserOptions().setInstallFolder(formatString(L"%s/%s/", computeProgramFilesPath(), productName_));
  }

  // The framework's message loop ends when the main window is destroyed, so the wizard's frame is
  // made that window.
  m_pMainWnd = pages.execute(prepare.getExecutionMode());
  return TRUE;
}

// The tables may not be loaded when unpacking has failed. An empty text or the key itself coming
// back counts as no text, and the built-in English one is used.
void SetupApplication::tellUnableToExtract() {
  const wchar_t key[] = L"INSTALLER_UNABLETOEXTRACTFILES";
  std::wstring text = Data::ResourcesManager::instance().getString(key);
  if (text.empty() || text == key) text = kUnableToExtractFilesText;
  if (!logInsteadOfBox(text)) AfxMessageBox(text.c_str(), MB_ICONERROR);
}

void SetupApplication::createActionWindow() {
  VRQ_TRACE_FUNCTION();
  actionWindow_.reset(new ActionWindow(false));
  actionWindow_->init();
}

// Undoes start-up as far as it got: each step is skipped if its counterpart never ran, and a null
// directory restores the default library search. The framework's own result is returned only when
// Setup has no failure or cancel to report.
int SetupApplication::ExitInstance() {
  VRQ_TRACE_FUNCTION();
  if (comInitialized_) {
    CoUninitialize();
    comInitialized_ = false;
  }
  if (actionWindow_) {
    actionWindow_->halt();
    actionWindow_.reset();
  }
  SetDllDirectoryW(nullptr);
  const int framework = CWinApp::ExitInstance();
  return exitCode_ != ExitInstalled ? exitCode_ : framework;
}

// The first argument is the program itself. Everything behind /v belongs to the installer and ends
// the loop, so /s counts only in front of it: /s "/vINSTALLDIR=C:\App" is silent with
// INSTALLDIR=C:\App as its parameters.
void SetupApplication::parseCommandLine() {
  VRQ_TRACE_FUNCTION();
  const std::vector<std::wstring> args = win::splitCommandLine(commandLine_);
  std::wstring written;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == L"/s") {
      silent_ = true;
    } else if (args[i].compare(0, 2, L"/v") == 0) {
      written = args[i].substr(2);
      msiParameters_ = parseEnvVars(written);
      break;
    }
  }
  // The install folder goes between double quotes on the installer's
  // command line: a quote inside it would end the value there and let the
  // rest be read as properties of the installer's. The value is looked at
  // once expanded, and also as written with its variables expanded alone:
  // in INSTALLDIR="%DIR%" the expanded text ends the value at the quote a
  // variable brought, and what follows it would pass as properties.
  const std::wstring expandedFolder = msiParameterOf(msiParameters_, L"INSTALLDIR");
  // With DIR holding a" X=1, the expanded text gives the folder a, which shows no quote, while the
  // written value %DIR% expands to a" X=1 and is refused. The other check catches a quote inside
  // an unquoted value, as in INSTALLDIR=C:\a"b.
  const std::wstring writtenFolder = parseEnvVars(msiParameterOf(written, L"INSTALLDIR"));
  if (expandedFolder.find(L'"') != std::wstring::npos || writtenFolder.find(L'"') != std::wstring::npos)
    VRQ_THROW(MsiUnableToParseParametersException());
}

// Looks a value up without consuming it: the given text stands in for the member while
// takeMsiParameter cuts it up, and the real parameters are put back afterwards.
std::wstring SetupApplication::msiParameterOf(const std::wstring& parameters, const std::wstring& name) {
  const std::wstring kept = msiParameters_;
  msiParameters_ = parameters;
  const std::wstring value = takeMsiParameter(name);
  msiParameters_ = kept;
  return value;
}

// Replaces each %NAME% by the variable's value; an unset variable throws. A single % without a
// partner stays as it is, and so does the reference to a variable that is set but empty.
std::wstring SetupApplication::parseEnvVars(const std::wstring& text) {
  VRQ_TRACE_FUNCTION();
  std::wstring result = text;
  std::size_t a = result.find(L'%');
  while (a != std::wstring::npos) {
    const std::size_t b = result.find(L'%', a + 1);
    if (b == std::wstring::npos) break;
    const std::wstring name = result.substr(a + 1, b - a - 1);
    const char* value = std::getenv(toUtf8(name).c_str());
    if (value == nullptr) VRQ_THROW(MsiUnableToParseParametersException());
    const std::wstring wide = fromUtf8(value);
    if (!wide.empty()) {
      result.replace(a, b - a + 1, wide);
      // The search goes on behind the inserted text, so a % within a value is not expanded again.
      // For %A%b with A as xyz, the three characters at 0 become xyz and the search resumes at 3.
      a = result.find(L'%', a + wide.size());
    } else {
      a = result.find(L'%', b + 1);
    }
  }
  return result;
}

// Returns the first match's value and removes name and value from the parameters, so a second call
// no longer finds that one. The quoted form is tried first; an absent name gives an empty string
// and changes nothing.
std::wstring SetupApplication::takeMsiParameter(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  const int quoted = findIgnoreCase(msiParameters_, name + L"=\"");
  if (quoted >= 0) {
    const std::size_t p = static_cast<std::size_t>(quoted);
    // The 2 skips the equals sign and the quote: in A=1 INSTALLDIR="C:\My App" the name starts at
    // 4, is 10 long, and the value starts at 16. Without a closing quote the value runs to the end
    // of the text.
    const std::size_t start = p + name.size() + 2;
    const std::size_t close = msiParameters_.find(L'"', start);
    const std::wstring value = msiParameters_.substr(start, close == std::wstring::npos ? std::wstring::npos : close - start);
    msiParameters_ = msiParameters_.substr(0, p) + (close == std::wstring::npos ? L"" : msiParameters_.substr(close + 1));
    return value;
  }
  const int plain = findIgnoreCase(msiParameters_, name + L"=");
  if (plain < 0) return std::wstring();
  const std::size_t p = static_cast<std::size_t>(plain);
  const std::size_t start = p + name.size() + 1;
  // An unquoted value ends at the first blank, which is removed with it: A=1 TRANSFORMS=de.mst B=2
  // yields de.mst and leaves A=1 B=2.
  const std::size_t blank = msiParameters_.find(L' ', start);
  const std::wstring value = msiParameters_.substr(start, blank == std::wstring::npos ? std::wstring::npos : blank - start);
  msiParameters_ = msiParameters_.substr(0, p) + (blank == std::wstring::npos ? L"" : msiParameters_.substr(blank + 1));
  return value;
}

void SetupApplication::readProductDescription(const std::wstring& icfFile) {
  VRQ_TRACE_FUNCTION();
  productName_ = readPreferenceString(L"skininfo", L"productName", kDefaultProductName, icfFile);
  manufacturerName_ = readPreferenceString(L"skininfo", L"manufacturerName", kDefaultManufacturerName, icfFile);
}

namespace {
// A static inside a function is constructed on first use, so a choice can be set no matter how
// early the call comes.
SetupApplication::CultureChoice& cultureChoice() {
  static SetupApplication::CultureChoice choice;
  return choice;
}
}  // namespace

// The choice replaces the language dialog in runs that are not silent; an empty one brings the
// dialog back.
void SetupApplication::setCultureChoice(CultureChoice choice) { cultureChoice() = std::move(choice); }

// Sources are tried in order: the TRANSFORMS parameter, the language stored in the registry, then
// the system's locale. The supported list is read first because a code counts only if it is in
// that list; an unsupported one leaves the culture empty and the next source gets its turn.
// Outside a silent run the user's choice then replaces the result.
bool SetupApplication::initializeCultures(const std::wstring& icfFile) {
  VRQ_TRACE_FUNCTION();
  supportedCultures_ = tokenizeString(readPreferenceString(L"skininfo", L"languages", L"en", icfFile), L",");
  const std::wstring transforms = takeMsiParameter(L"TRANSFORMS");
  // de.mst gives de; a value without .mst is taken whole.
  if (!transforms.empty()) setCurrentCultureCode(transforms.substr(0, transforms.find(L".mst")));
  if (currentCultureCode_.empty()) {
    const std::wstring stored = readLanguageValue();
    if (!stored.empty()) setCurrentCultureCode(stored);
  }
  if (currentCultureCode_.empty()) initializeCultureFromSystem();
  // The chooser shows in the culture found so far.
  loadResources();
  const std::wstring loaded = currentCultureCode_;
  if (!silent_) {
    std::wstring chosen;
    if (cultureChoice()) {
      if (!cultureChoice()(chosen)) return false;
    } else {
      SelectCulture chooser(nullptr);
      if (chooser.DoModal() == IDCANCEL) return false;
      chosen = chooser.getCultureCode();
    }
    currentCultureCode_ = chosen;
  }
  // The tables are read again only for another culture.
  if (currentCultureCode_ != loaded) loadResources();
  return true;
}

// The key is created if it does not exist, so even a first run leaves it behind. Any failure gives
// an empty string, which sends the caller on to the system's locale.
std::wstring SetupApplication::readLanguageValue() {
  VRQ_TRACE_FUNCTION();
  HKEY key = nullptr;
  const std::wstring path = formatString(L"Software\\%s\\%s", manufacturerName_, productName_);
  const LSTATUS opened = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                         KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY, static_cast<SECURITY_ATTRIBUTES*>(nullptr), &key,
                                         nullptr);
  VRQ_ASSERT(opened == ERROR_SUCCESS);
  if (opened != ERROR_SUCCESS) return std::wstring();
  ScopedFunctor closeKey(makeFunctor(&RegCloseKey, key));
  // Six characters at most, with or without a terminating null.
  wchar_t buffer[6] = {};
  // The size goes in and comes back in bytes. The value de with its null comes back as 6 bytes, so
  // 3 characters, and is cut at index 2; without the null it is 4 bytes and used whole. A value
  // over 12 bytes makes the query fail.
  DWORD size = sizeof buffer;
  DWORD type = 0;
  if (RegQueryValueExW(key, L"Language", nullptr, &type, reinterpret_cast<LPBYTE>(buffer), &size) != ERROR_SUCCESS)
    return std::wstring();
  const std::size_t count = size / sizeof(wchar_t);
  std::wstring text(buffer, count);
  const std::size_t null = text.find(L'\0');
  return null == std::wstring::npos ? text : text.substr(0, null);
}

// Stores the list's spelling rather than the caller's: DE matches an entry de and de is kept. This
// matters because the code becomes part of file names and section names. Without a match the
// current culture is left alone.
bool SetupApplication::setCurrentCultureCode(const std::wstring& code) {
  VRQ_TRACE_FUNCTION();
  for (const std::wstring& entry : supportedCultures_) {
    const std::wstring trimmed = trim(entry);
    if (equalsIgnoreCase(trimmed, code)) {
      currentCultureCode_ = trimmed;
      return true;
    }
  }
  return false;
}

// The full locale code is tried before its first two letters, so a list with both de_AT and de
// gets the closer one. If neither is supported, en is set directly, without a look at the list.
void SetupApplication::initializeCultureFromSystem() {
  VRQ_TRACE_FUNCTION();
  const std::wstring code = fromUtf8(Data::ResourcesManager::instance().getCurrentLocaleCode());
  if (setCurrentCultureCode(code)) return;
  if (setCurrentCultureCode(code.substr(0, 2))) return;
  currentCultureCode_ = L"en";
}

// Loads the default table and then the culture's, for de strings.default.properties and
// strings.de.properties. The setup files must have been unpacked and the culture code set.
bool SetupApplication::loadResources() {
  VRQ_TRACE_FUNCTION();
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  texts.reset();
  const std::wstring pattern = ExtractionManager::instance().getSetupFilesPath() + L"strings.%s.properties";
  texts.loadAdditionalResourceFile(formatString(pattern, L"default"));
  texts.loadAdditionalResourceFile(formatString(pattern, currentCultureCode_));
  return true;
}

// The zeroed buffer doubles as the failure sign: it stays empty when the library or its function
// is missing, and the fallback below applies.
std::wstring SetupApplication::computeProgramFilesPath() {
  VRQ_TRACE_FUNCTION();
  wchar_t path[MAX_PATH] = {};
  HMODULE module = LoadLibraryW(L"ShFolder.dll");
  VRQ_ASSERT(module);
  if (module != nullptr) {
    // The library is released at the end of this block, so the function pointer must not be used
    // beyond it.
    ScopedFunctor freeModule(makeFunctor(&FreeLibrary, module));
    PFNSHGETFOLDERPATHW gfp =
        reinterpret_cast<PFNSHGETFOLDERPATHW>(reinterpret_cast<void*>(GetProcAddress(module, "SHGetFolderPathW")));
    VRQ_ASSERT(gfp);
    if (gfp != nullptr) {
      const HRESULT result = gfp(nullptr, CSIDL_PROGRAM_FILES, nullptr, SHGFP_TYPE_CURRENT, path);
      VRQ_ASSERT(result != E_FAIL);
    }
  }
  if (path[0] == 0) {
    // Without the library's answer: the per-user folder it would give.
    const char* home = std::getenv("HOME");
    return fromUtf8(std::string(home != nullptr ? home : "") + "/.local/opt");
  }
  return path;
}

bool SetupApplication::getIsWindows2kOrHigher() {
  VRQ_TRACE_FUNCTION();
  OSVERSIONINFOW info{};
  // The structure's size has to be filled in before the call, which uses it to tell which version
  // of the structure it was given.
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExW(&info)) {
    VRQ_TRACE_ERROR("could not retrieve the windows version. Cannot determine is the OS is Win2k or above");
    return false;
  }
  // Major version 5 begins with Windows 2000; NT 4 reports 4.
  return info.dwMajorVersion >= 5;
}

// Builds the SID of the local Administrators group and tests the caller's own token against it,
// which the null token stands for. The group must be enabled there: an administrator running
// unelevated under UAC gets false. A failure of either call also counts as false.
bool SetupApplication::isAdministrator() {
  VRQ_TRACE_FUNCTION();
  SID_IDENTIFIER_AUTHORITY ntAuthority = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  if (!AllocateAndInitializeSid(&ntAuthority, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0,
                                0, &administrators))
    return false;
  BOOL member = FALSE;
  if (!CheckTokenMembership(nullptr, administrators, &member)) member = FALSE;
  // The SID was allocated by the system and has to go back through FreeSid, whatever the
  // membership test said.
  FreeSid(administrators);
  return member != FALSE;
}

std::wstring SetupApplication::getProductName() const {
  VRQ_TRACE_FUNCTION();
  return productName_;
}
std::wstring SetupApplication::getManufacturerName() const {
  VRQ_TRACE_FUNCTION();
  return manufacturerName_;
}
std::vector<std::wstring> SetupApplication::getSupportedCultures() const {
  VRQ_TRACE_FUNCTION();
  return supportedCultures_;
}
std::wstring SetupApplication::getCurrentCultureCode() const {
  VRQ_TRACE_FUNCTION();
  return currentCultureCode_;
}
// The application keeps ownership. The pointer is null before createActionWindow and again after
// ExitInstance, so it should be fetched when needed rather than stored.
ActionWindow* SetupApplication::getActionWindow() const {
  VRQ_TRACE_FUNCTION();
  return actionWindow_.get();
}
std::wstring SetupApplication::getPathToMsi() const {
  VRQ_TRACE_FUNCTION();
  return pathToMsi_;
}
std::wstring SetupApplication::getPathToInformation() const {
  VRQ_TRACE_FUNCTION();
  return pathToInformation_;
}
std::wstring SetupApplication::getPathToLicense() const {
  VRQ_TRACE_FUNCTION();
  return pathToLicense_;
}
bool SetupApplication::isSilent() const {
  VRQ_TRACE_FUNCTION();
  return silent_;
}
// After start-up this no longer contains the TRANSFORMS and INSTALLDIR that were taken out;
// whoever starts the installer has to supply the folder from the user options.
std::wstring SetupApplication::getMsiParameters() const {
  VRQ_TRACE_FUNCTION();
  return msiParameters_;
}

}  // namespace Setup
}  // namespace VRQ
