#include "Setup/PageManager.h"
#include "Misc/Runtime.h"

#include <afxwin.h>
#include <cstdio>
#include <kernel/pathrules.h>
#include <kernel/shellapi.h>
#include <kernel/shutdown.h>

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/StringUtils.h"
#include "Setup/ExtractionManager.h"
#include "Setup/InstallFolder.h"
#include "Setup/MsiHelper.h"
#include "Setup/MsiParameterParser.h"
#include "Misc/ActionWindow.h"
#include "Setup/ProgressDialogBase.h"
#include "Setup/PropertyPage.h"
#include "Setup/ScreenSettings.h"
#include "Setup/SetupApplication.h"
#include "Setup/Unzipper.h"
#include "Setup/UpdateLeftovers.h"
#include "Setup/WizardPages.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "Skin/SkinningException.h"

namespace VRQ {
namespace Setup {
namespace {

const DWORD kSilentFilter = INSTALLLOGMODE_FATALEXIT | INSTALLLOGMODE_ERROR | INSTALLLOGMODE_WARNING |
                            INSTALLLOGMODE_USER | INSTALLLOGMODE_INFO | INSTALLLOGMODE_OUTOFDISKSPACE |
                            INSTALLLOGMODE_ACTIONSTART | INSTALLLOGMODE_ACTIONDATA | INSTALLLOGMODE_PROGRESS |
                            INSTALLLOGMODE_COMMONDATA | INSTALLLOGMODE_INITIALIZE | INSTALLLOGMODE_TERMINATE;

bool succeeded(UINT result) { return result == ERROR_SUCCESS || result == ERROR_SUCCESS_REBOOT_REQUIRED; }

std::wstring pageText(const wchar_t* key) { return Data::ResourcesManager::instance().getString(key); }

const wchar_t* flag(bool on) { return on ? L"1" : L"0"; }

}  // namespace

const wchar_t* const PageManager::kIsScriptProductCode = L"{790EC520-CCCC-4810-A0FE-061633204CE4}";

namespace {
// The run's manager, once made.
std::unique_ptr<PageManager>& theManager() { return Misc::Runtime::current().place<PageManager>(); }
}  // namespace

PageManager& PageManager::instance() {
  if (!theManager()) theManager().reset(new PageManager);
  return *theManager();
}

bool PageManager::hasInstance() { return theManager() != nullptr; }

void PageManager::destroyInstance() { theManager().reset(); }

PageManager::PageManager()
    : msi_(MsiHelper::instance()),
      cancel_(false),
      displayUI_(false),
      rebootRequested_(false),
      executionMode_(0),
      lastInstallerResult_(0),
      currentPage_(nullptr),
      screenSettings_(nullptr),
      canDisplaySelectUsers_(-1) {
  VRQ_TRACE_FUNCTION();
  userOptions_.setInstallFolder(L"c:\\Program Files\\Corvane Orvelle\\");
  Skin::SkinManager& skins = Skin::SkinManager::instance();
  skins.setUseCaching(false);
  skins.setEventListener(this);
  // A silent run shows no page: its windows, skins and fonts are made only
  // if a page is asked for.
  if (AfxGetApp() == nullptr || !theSetupApp().isSilent()) createPages();
}

void PageManager::createPages() {
  if (propertySheet_) return;
  propertySheet_.reset(new PropertySheetW(Dialogs::PropertySheet, *this));
  propertySheet_->populateResourceNameValueMap(*this);
  populateDialogRegistry();
}

PageManager::~PageManager() {
  VRQ_TRACE_FUNCTION();
  if (propertySheet_ && ::IsWindow(propertySheet_->GetSafeHwnd())) propertySheet_->DestroyWindow();
  for (auto& entry : pageRegistry_) delete entry.second;
  pageRegistry_.clear();
  propertySheet_.reset();
  Skin::SkinManager& skins = Skin::SkinManager::instance();
  if (skins.getEventListener() == this) skins.setEventListener(nullptr);
}

void PageManager::populateDialogRegistry() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(propertySheet_);
  if (!propertySheet_) return;
  PropertySheetW* frame = propertySheet_.get();
  // The order of creation is the order of the frame's skin.
  pageRegistry_[Dialogs::Welcome] = new WelcomeDialog(frame);
  pageRegistry_[Dialogs::License] = new LicenseDialog(frame);
  pageRegistry_[Dialogs::Readme] = new ReadmeDialog(frame);
  pageRegistry_[Dialogs::DestFolder] = new DestFolderDialog(frame);
  pageRegistry_[Dialogs::SelectUsers] = new SelectUsersDialog(frame);
  pageRegistry_[Dialogs::AdditionalTasks] = new AdditionalTasksDialog(frame);
  pageRegistry_[Dialogs::ReadyToInstall] = new ReadyToInstallDialog(frame);
  pageRegistry_[Dialogs::InstallProgress] = new InstallProgressDialog(frame);
  pageRegistry_[Dialogs::Complete] = new CompleteDialog(frame);
  pageRegistry_[Dialogs::Failed] = new FailedDialog(frame);
  pageRegistry_[Dialogs::MaintenanceWelcome] = new MaintenanceWelcomeDialog(frame);
  pageRegistry_[Dialogs::MaintenanceChoice] = new MaintenanceChoiceDialog(frame);
  pageRegistry_[Dialogs::ReadyToRepair] = new ReadyToRepairDialog(frame);
  pageRegistry_[Dialogs::RepairProgress] = new RepairProgressDialog(frame);
  pageRegistry_[Dialogs::RepairComplete] = new RepairCompleteDialog(frame);
  pageRegistry_[Dialogs::RepairFailed] = new RepairFailedDialog(frame);
  pageRegistry_[Dialogs::ReadyToRemove] = new ReadyToRemoveDialog(frame);
  pageRegistry_[Dialogs::RemoveProgress] = new RemoveProgressDialog(frame);
  pageRegistry_[Dialogs::RemoveComplete] = new RemoveCompleteDialog(frame);
  pageRegistry_[Dialogs::RemoveFailed] = new RemoveFailedDialog(frame);
}

PropertyPage* PageManager::getDialog(Dialogs::Enum dialog) {
  createPages();
  const auto found = pageRegistry_.find(dialog);
  // clang-format off
  VRQ_ASSERT(pageRegistry_.find ( dialog ) != pageRegistry_.end ( ));
  // clang-format on
  return found != pageRegistry_.end() ? found->second : nullptr;
}

PropertyPage* PageManager::setCurrentState(Dialogs::Enum dialog) {
  VRQ_TRACE_FUNCTION_ARGS("dialog=" << dialog);
  return setCurrentState(getDialog(dialog));
}

void PageManager::queueCurrentState(Dialogs::Enum dialog) {
  ActionWindow* window = theSetupApp().getActionWindow();
  VRQ_ASSERT(window);
  if (window != nullptr) window->push_back(bindToLife(life_, [this, dialog] { setCurrentState(dialog); }), 5);
}

PropertyPage* PageManager::setCurrentState(PropertyPage* page) {
  VRQ_TRACE_FUNCTION();
  if (currentPage_ != nullptr) currentPage_->hideView();
  currentPage_ = page;
  if (page != nullptr) return page->showView(this);
  finishWizard();
  return nullptr;
}

void PageManager::finishWizard() {
  VRQ_TRACE_FUNCTION();
  const std::wstring folder = userOptions_.getInstallFolder();
  // The folder page stores a folder as typed, with or without its separator.
  std::wstring inFolder = folder;
  if (!inFolder.empty() && inFolder.back() != L'/' && inFolder.back() != L'\\') inFolder += L'/';
  // The installed product's readme, not the one of the setup files.
  if (userOptions_.getShowReadme())
    ShellExecuteW(nullptr, L"open", (inFolder + L"INFORMATION.rtf").c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
  if (userOptions_.getLaunchAfterInstall())
    ShellExecuteW(nullptr, L"open", (inFolder + L"bin/Olvaran").c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL);
  if (rebootRequested_) {
    CWnd* main = AfxGetMainWnd();
    const std::wstring question = pageText(L"COMPLETE_REBOOT_REQUEST");
    const int answer = ::MessageBoxW(main != nullptr ? main->GetSafeHwnd() : nullptr, question.c_str(),
                                     pageText(L"INSTALLER_TITLE").c_str(), MB_YESNO);
    if (answer == IDYES)
      ExitWindowsEx(EWX_REBOOT,
                    SHTDN_REASON_FLAG_PLANNED | SHTDN_REASON_MAJOR_SOFTWARE | SHTDN_REASON_MINOR_INSTALLATION);
  }
  AfxPostQuitMessage(0);
}

bool PageManager::confirmCancel() {
  VRQ_TRACE_FUNCTION();
  CWinApp* app = AfxGetApp();
  const struct {
    CWnd* m_pMainWnd;
  } theApp = {app != nullptr ? app->m_pMainWnd : nullptr};
  VRQ_ASSERT(theApp.m_pMainWnd != NULL);
  CWnd* main = theApp.m_pMainWnd;
  return ::MessageBoxW(main != nullptr ? main->GetSafeHwnd() : nullptr, pageText(L"INSTALLER_CONFIRMCANCEL").c_str(),
                       pageText(L"INSTALLER_TITLE").c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void PageManager::addResourceNameValuePair(const std::wstring& name, int id) {
  std::wstring lower = name;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(towlower(c));
  resourceNameMap_[lower] = id;
}

int PageManager::onRetrieveComponentId(const std::wstring& idName) {
  const auto found = resourceNameMap_.find(idName);
  return found != resourceNameMap_.end() ? found->second : -1;
}

std::wstring PageManager::onRetrieveSkinFilename(int id) {
  if (id == Dialogs::PropertySheet) return propertySheet_ ? propertySheet_->getSkinFileName() : std::wstring();
  const auto found = pageRegistry_.find(static_cast<Dialogs::Enum>(id));
  return found != pageRegistry_.end() ? found->second->getSkinFileName() : std::wstring();
}

void PageManager::onParseError(const Skin::ParseLocationInfo& location, Skin::ParseErrorType::Enum errorType) {
  static const wchar_t* const kinds[] = {L"None", L"Recoverable", L"General", L"Fatal"};
  const int kind = static_cast<int>(errorType);
  const wchar_t* name = kind >= 0 && kind <= 3 ? kinds[kind] : L"unknown";
  const std::wstring file = location.valid ? location.fileName : std::wstring(L"n/a");
  const int line = location.valid ? location.line : 0;
  const int column = location.valid ? location.column : 0;
  skinningErrors_.push_back(formatString(L"%s(%d, %d) : %s", file, line, column, name));
}

const ScreenSettings& PageManager::getScreenSettings() const {
  return screenSettings_ != nullptr ? *screenSettings_ : ScreenSettings::instance();
}

void PageManager::resetRun() {
  VRQ_TRACE_FUNCTION();
  if (currentPage_ != nullptr) currentPage_->hideView();
  currentPage_ = nullptr;
  for (auto& entry : pageRegistry_) {
    if (auto* run = dynamic_cast<ProgressDialogBase*>(entry.second)) run->stopOperations();
  }
  screenSettings_ = nullptr;
  canDisplaySelectUsers_ = -1;
  cancel_ = false;
  displayUI_ = false;
  userOptions_ = UserOptions();
  userOptions_.setInstallFolder(L"c:\\Program Files\\Corvane Orvelle\\");
  skinningErrors_.clear();
  rebootRequested_ = false;
  executionMode_ = 0;
  lastInstallerResult_ = 0;
}

CWnd* PageManager::execute(int executionMode) {
  VRQ_TRACE_FUNCTION();
  displayUI_ = !theSetupApp().isSilent();
  executionMode_ = executionMode;
  if (!displayUI_) {
    // The outcome of a silent run is its exit code.
    const bool installed = install(nullptr);
    theSetupApp().setExitCode(installed                                            ? SetupApplication::ExitInstalled
                              : lastInstallerResult_ == ERROR_INSTALL_USEREXIT ? SetupApplication::ExitCancelled
                                                                                 : SetupApplication::ExitFailed);
    return nullptr;
  }
  // Until a run installs, leaving the wizard is the user's cancel.
  theSetupApp().setExitCode(SetupApplication::ExitCancelled);
  if (executionMode != 1 && executionMode != 2) return nullptr;
  createPages();
  for (auto& entry : pageRegistry_) entry.second->hideView();
  propertySheet_->showView(this);
  setCurrentState(Dialogs::Welcome);
  return propertySheet_.get();
}

void PageManager::skinAllWindows() {
  VRQ_TRACE_FUNCTION();
  createPages();
  Skin::SkinGlobals::instance().setStartDynamicId(12100);
  Skin::SkinManager& skins = Skin::SkinManager::instance();
  skins.setThemeSearchPaths({theSetupApp().getCurrentCultureCode(), L"default"});
  skins.setThemePath(ExtractionManager::instance().getSetupFilesPath());
  for (auto& entry : pageRegistry_) entry.second->populateResourceNameValueMap(*this);
  skins.loadFonts();
  try {
    skins.skinWindow(propertySheet_.get(), Dialogs::PropertySheet);
  } catch (const Skin::FatalSkinningException&) {
    skinningErrors_.push_back(pageText(L"INSTALLER_FATALERROR"));
  } catch (const VRQException& e) {
    // A description that cannot be read at all: as fatal, never the end of Setup.
    VRQ_TRACE_ERROR("Skinning failed: " << e.what());
    skinningErrors_.push_back(pageText(L"INSTALLER_FATALERROR"));
  }
}

void PageManager::updateRequestedRebootState(bool requested) {
  VRQ_TRACE_FUNCTION();
  rebootRequested_ = rebootRequested_ || requested;
}

void PageManager::initializeUserOptions() {
  VRQ_TRACE_FUNCTION();
  const ScreenSettings& screens = ScreenSettings::instance();
  userOptions_.setDesktopIcon(screens.checkCreateDesktopShortcut());
  userOptions_.setOutlookAddin(screens.checkInstallOutlookAddIn());
  userOptions_.setLaunchAtStartup(screens.checkLaunchApplicationOnStartUp());
  userOptions_.setLaunchAfterInstall(screens.checkLaunchApplicationAfterInstall());
  userOptions_.setShowReadme(screens.checkShowReadmeAfterInstall());
  SetupApplication& app = theSetupApp();
  if (app.getMsiParameters().empty()) return;
  const struct {
    const wchar_t* property;
    void (UserOptions::*set)(bool);
  } flags[] = {{L"ADDCHECK", &UserOptions::setDesktopIcon},
               {L"OPCHECK", &UserOptions::setOutlookAddin},
               {L"AUTOCHECK", &UserOptions::setLaunchAtStartup}};
  for (const auto& f : flags) {
    const std::wstring value = app.takeMsiParameter(f.property);
    if (!value.empty()) (userOptions_.*f.set)(value == L"1");
  }
}

bool PageManager::getCanDisplaySelectUsersDialog() {
  VRQ_TRACE_FUNCTION();
  if (canDisplaySelectUsers_ >= 0) return canDisplaySelectUsers_ != 0;
  SetupApplication& app = theSetupApp();
  return app.getIsWindows2kOrHigher() && app.isAdministrator();
}

bool PageManager::install(PropertyPage* invokingPage) {
  VRQ_TRACE_FUNCTION();
  lastInstallerResult_ = 0;
  if (displayUI_) theSetupApp().setExitCode(SetupApplication::ExitFailed);
  const std::wstring decompressing = pageText(L"INSTALLER_DECOMPRESSINGFILES");
  if (displayUI_ && invokingPage != nullptr) invokingPage->onInstallerActionStart(L"", L"", decompressing);
  if (!extractAndUnzipVrqFiles(invokingPage)) return false;

  bool installed = false;
  runWithPage(invokingPage, [this, invokingPage, &installed](DWORD filter) {
    ProgressDialogBase* operationProgress = nullptr;
    if (displayUI_) {
      operationProgress = dynamic_cast<ProgressDialogBase*>(invokingPage);
      // clang-format off
      VRQ_ASSERT(operationProgress!=NULL && "In UI mode, invokingPage shouldn't be nulll");
      // clang-format on
      if (operationProgress != nullptr) operationProgress->textUpdatesOff(pageText(L"INSTALLING_ISCRIPTENGINE"));
    }
    if (!verifyInstallScriptInstallation()) return static_cast<UINT>(ERROR_INSTALL_FAILURE);
    if (operationProgress != nullptr) operationProgress->textUpdatesOn();

    UINT result = ERROR_SUCCESS;
    if (executionMode_ == 1) {
      result = runProduct(L"ACTION=INSTALL", filter);
    } else if (executionMode_ == 2) {
      // A failed removal ends the run there: installing over what it left
      // would leave a damaged product. A run asked only to remove the
      // product (REMOVE=ALL among its parameters) ends there too.
      const bool removeOnly = equalsIgnoreCase(theSetupApp().msiParameter(L"REMOVE"), L"ALL");
      // The removal comes first: an installation that then cannot write
      // its folder would leave no product at all. Such a folder fails the
      // run before anything is removed.
      std::wstring blocking;
      if (!removeOnly && !installFolderCanTakeFiles(userOptions_.getInstallFolder(), blocking)) {
        const std::wstring text = formatString(
            L"Setup cannot write to %s. Nothing was removed or installed: the installed product stays as it is.",
            blocking);
        writeToRequestedLog(text);
        MsiEventHandlerWrapper(invokingPage, INSTALLMESSAGE_ERROR | MB_OK | MB_ICONERROR, text.c_str());
        lastInstallerResult_ = ERROR_INSTALL_FAILURE;
        return static_cast<UINT>(ERROR_INSTALL_FAILURE);
      }
      result = removeProduct(filter);
      if (succeeded(result) && !removeOnly) {
        updateRequestedRebootState(result == ERROR_SUCCESS_REBOOT_REQUIRED);
        result = runProduct(L"ACTION=INSTALL", filter);
      }
    }
    updateRequestedRebootState(result == ERROR_SUCCESS_REBOOT_REQUIRED);
    installed = succeeded(result);
    return result;
  });
  if (displayUI_) {
    theSetupApp().setExitCode(installed                                            ? SetupApplication::ExitInstalled
                              : lastInstallerResult_ == ERROR_INSTALL_USEREXIT ? SetupApplication::ExitCancelled
                                                                                 : SetupApplication::ExitFailed);
  }
  return installed;
}

UINT PageManager::runWithPage(PropertyPage* invokingPage, const std::function<UINT(DWORD filter)>& operation) {
  MsiHelper& msi = msi_;
  logBegun_.clear();
  const INSTALLUILEVEL level =
      displayUI_ ? static_cast<INSTALLUILEVEL>(INSTALLUILEVEL_NONE | INSTALLUILEVEL_SOURCERESONLY) : INSTALLUILEVEL_NONE;
  ScopedFunctor restoreLevel(msi.makeUiLevelRestore(msi.setInternalUI(level, nullptr)));
  const DWORD filter = displayUI_ ? (kSilentFilter | INSTALLLOGMODE_SHOWDIALOG) : kSilentFilter;
  INSTALLUI_HANDLERW previous = msi.setExternalUI(&MsiEventHandlerWrapper, filter, invokingPage);
  // Declared after the level's restore, so it runs first.
  ScopedFunctor restoreHandler(
      makeFunctor(&msi, &MsiHelper::setExternalUI, previous, static_cast<DWORD>(0), static_cast<LPVOID>(nullptr)));
  return operation(filter);
}

bool PageManager::repair(PropertyPage* invokingPage) {
  VRQ_TRACE_FUNCTION();
  MsiHelper& msi = msi_;
  const std::wstring product = msi.determineProductCode(theSetupApp().getPathToMsi());
  // The modes of the script engine's repair.
  const UINT result = runWithPage(invokingPage, [&msi, &product](DWORD) {
    return msi.reinstallProduct(product.c_str(), REINSTALLMODE_FILEOLDERVERSION | REINSTALLMODE_MACHINEDATA |
                                                     REINSTALLMODE_USERDATA | REINSTALLMODE_SHORTCUT);
  });
  lastInstallerResult_ = result;
  updateRequestedRebootState(result == ERROR_SUCCESS_REBOOT_REQUIRED);
  return succeeded(result);
}

bool PageManager::remove(PropertyPage* invokingPage) {
  VRQ_TRACE_FUNCTION();
  const UINT result =
      runWithPage(invokingPage, [this](DWORD filter) { return removeProduct(filter); });
  updateRequestedRebootState(result == ERROR_SUCCESS_REBOOT_REQUIRED);
  return succeeded(result);
}

UINT PageManager::runProduct(const std::wstring& extraProperty, DWORD logMode) {
  const std::wstring commandLine = buildMsiCommandLine(extraProperty, logMode);
  lastInstallerResult_ =
      msi_.installProduct(theSetupApp().getPathToMsi().c_str(), commandLine.c_str());
  return lastInstallerResult_;
}

UINT PageManager::removeProduct(DWORD logMode) {
  // What the product's updates added to its folder is unknown to the
  // installer, and would keep that folder after the removal. Out of the
  // way first, so that the removal leaves the folder as it does a product
  // never updated; a removal that fails leaves the product whole, those
  // files with it.
  const std::wstring package = theSetupApp().getPathToMsi();
  const std::wstring folder = msi_.installedLocation(msi_.determineProductCode(package));
  std::unique_ptr<UpdateLeftovers> leftovers;
  if (!folder.empty()) {
    // Kept meanwhile among the setup files, the run's private folder.
    leftovers.reset(new UpdateLeftovers(folder, package.substr(0, package.find_last_of(L"/\\") + 1)));
    leftovers->takeAside();
  }
  const UINT result = runProduct(L"REMOVE=ALL", logMode);
  if (leftovers) {
    if (succeeded(result)) {
      leftovers->drop();
    } else {
      leftovers->putBack();
    }
  }
  return result;
}

bool PageManager::extractAndUnzipVrqFiles(PropertyPage* invokingPage) {
  VRQ_TRACE_FUNCTION();
  const std::wstring caption = pageText(L"INSTALLER_FATALERROR");
  const std::wstring message = pageText(L"INSTALLER_UNABLETOEXTRACTFILES");
  try {
    ExtractionManager& extraction = ExtractionManager::instance();
    std::vector<UnpackedEntry> unpacked;
    bool unpackedAll = false;
    if (invokingPage == nullptr && extraction.unpacksVRQFilesAhead()) {
      // A silent start-up began it: nobody hears of its progress.
      unpackedAll = extraction.takeVRQFilesUnpackedAhead(&unpacked);
    } else {
      ScopedFunctor deleteZip(makeFunctor(&extraction, &ExtractionManager::deleteVRQZipFileAside));
      const std::wstring zip = extraction.extractVRQZipFile();
      Unzipper unzipper;
      if (unzipper.open(toCurrentCodePage(zip))) {
        ScopedFunctor closeZip(makeFunctor(&unzipper, &Unzipper::close));
        unpackedAll = extractAll(extraction.getSetupFilesPath(), &unzipper, invokingPage, &unpacked);
      }
    }
    // A damaged archive is told as one that cannot be written out.
    if (unpackedAll) {
      // Without the list the installer reads every file for its records.
      if (!writeSourceChecksums(extraction.getSetupFilesPath(), unpacked))
        VRQ_TRACE_ERROR("The installer's list of unpacked files could not be written");
      return true;
    }
  } catch (const ExtractBinaryException&) {
  } catch (const UnzipBinaryException&) {
  }
  if (logInsteadOfBox(message)) return false;
  CWnd* main = AfxGetMainWnd();
  MessageBoxW(main != nullptr ? main->GetSafeHwnd() : nullptr, message.c_str(), caption.c_str(), MB_OK);
  return false;
}

bool PageManager::verifyInstallScriptInstallation() {
  VRQ_TRACE_FUNCTION();
  MsiHelper& msi = msi_;
  const INSTALLSTATE state = msi.queryProductState(kIsScriptProductCode);
  switch (state) {
    case INSTALLSTATE_UNKNOWN:
    case INSTALLSTATE_ADVERTISED:
    case INSTALLSTATE_ABSENT: {
      std::wstring package;
      try {
        package = ExtractionManager::instance().extractIsScript();
      } catch (const ExtractBinaryException&) {
        return false;
      }
      const UINT result = msi.installProduct(package.c_str(), L"ACTION=INSTALL REBOOT=REALLYSUPPRESS");
      updateRequestedRebootState(result == ERROR_SUCCESS_REBOOT_REQUIRED);
      return succeeded(result);
    }
    case INSTALLSTATE_DEFAULT:
      return msi.reinstallProduct(kIsScriptProductCode, REINSTALLMODE_FILEOLDERVERSION | REINSTALLMODE_MACHINEDATA |
                                                            REINSTALLMODE_USERDATA | REINSTALLMODE_SHORTCUT) ==
             ERROR_SUCCESS;
    case INSTALLSTATE_INVALIDARG:
      VRQ_ASSERT(state != INSTALLSTATE_INVALIDARG);
      return false;
    default:
      return false;
  }
}

std::wstring PageManager::buildMsiCommandLine(const std::wstring& extraProperty, DWORD logMode) {
  VRQ_TRACE_FUNCTION();
  const std::wstring parameters = processMsiCmdLineParameters(logMode);
  const std::wstring culture = theSetupApp().getCurrentCultureCode();
  const UserOptions& options = userOptions_;
  const std::wstring folder = options.getInstallFolder();
  if (displayUI_ && !parameters.empty()) {
    std::wstring commandLine = parameters;
    auto lacks = [&parameters](const wchar_t* name) { return parameters.find(name) == std::wstring::npos; };
    if (parameters.find(extraProperty) == std::wstring::npos) commandLine += L" " + extraProperty;
    if (lacks(L"TRANSFORMS")) commandLine += formatString(L" TRANSFORMS=%s.mst", culture);
    if (lacks(L"ALLUSERS")) commandLine += formatString(L" ALLUSERS=%s", flag(options.getAllUsers()));
    if (lacks(L"ADDCHECK")) commandLine += formatString(L" ADDCHECK=%s", flag(options.getDesktopIcon()));
    if (lacks(L"INSTALLDIR") && !folder.empty()) commandLine += formatString(L" INSTALLDIR=\"%s\"", folder);
    if (lacks(L"AUTOCHECK")) commandLine += formatString(L" AUTOCHECK=%s", flag(options.getLaunchAtStartup()));
    if (lacks(L"OPCHECK")) commandLine += formatString(L" OPCHECK=%s", flag(options.getOutlookAddin()));
    return commandLine;
  }
  std::wstring commandLine =
      formatString(L"ALLUSERS=%s ADDCHECK=%s INSTALLDIR=\"%s\" OPCHECK=%s AUTOCHECK=%s %s TRANSFORMS=%s.mst",
                   options.getAllUsers() ? L"2" : L"\"\"", flag(options.getDesktopIcon()), folder,
                   flag(options.getOutlookAddin()), flag(options.getLaunchAtStartup()), extraProperty, culture);
  commandLine += L" REBOOT=ReallySuppress";
  if (!parameters.empty()) commandLine += L" " + parameters;
  return commandLine;
}

std::wstring PageManager::processMsiCmdLineParameters(DWORD logMode) {
  VRQ_TRACE_FUNCTION();
  const std::wstring parameters = theSetupApp().getMsiParameters();
  if (parameters.empty()) return std::wstring();
  MsiParameterParser parser(parameters);
  const std::wstring& logFile = parser.getLogFilename();
  if (!logFile.empty()) {
    const DWORD attributes = parser.getLogAppends() || logFile == logBegun_ ? INSTALLLOGATTRIBUTES_APPEND : 0;
    const UINT retval = msi_.enableLog(logMode, logFile.c_str(), attributes);
    if (retval == ERROR_SUCCESS) logBegun_ = logFile;
    // clang-format off
    VRQ_ASSERT(retval == ERROR_SUCCESS && "MsiEnableLog failed");
    // clang-format on
  }
  return parser.getCommandLine();
}

void PageManager::writeToRequestedLog(const std::wstring& text) {
  VRQ_TRACE_FUNCTION();
  const std::wstring parameters = theSetupApp().getMsiParameters();
  if (parameters.empty()) return;
  MsiParameterParser parser(parameters);
  const std::wstring& logFile = parser.getLogFilename();
  if (logFile.empty()) return;
  // The same file the installer would write, begun or added to by its rule.
  const bool append = parser.getLogAppends() || logFile == logBegun_;
  FILE* out = std::fopen(winpath::toPosix(logFile).c_str(), append ? "a" : "w");
  if (out == nullptr) {
    VRQ_TRACE_ERROR("The installer log cannot be written: " << toUtf8(logFile));
    return;
  }
  const std::string line = "setup: " + toUtf8(text) + "\n";
  const bool written = std::fwrite(line.data(), 1, line.size(), out) == line.size();
  if (std::fclose(out) == 0 && written) logBegun_ = logFile;
}

}  // namespace Setup
}  // namespace VRQ
