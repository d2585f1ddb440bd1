#include "Setup/PageManager.h"

#include <afxwin.h>

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/ScopedFunctor.h"
#include "Misc/StringUtils.h"
#include "Setup/ExtractionManager.h"
#include "Setup/MsiHelper.h"
#include "Setup/MsiParameterParser.h"
#include "Setup/PropertyPage.h"
#include "Setup/ScreenSettings.h"
#include "Setup/SetupApplication.h"
#include "Setup/Unzipper.h"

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

PageManager& PageManager::instance() {
  VRQ_TRACE_FUNCTION();
  static PageManager manager;
  return manager;
}

PageManager::PageManager()
    : cancel_(false), displayUI_(false), rebootRequested_(false), executionMode_(0), lastInstallerResult_(0) {
  VRQ_TRACE_FUNCTION();
  userOptions_.setInstallFolder(L"c:\\Program Files\\Corvane Orvelle\\");
}

PageManager::~PageManager() = default;

void PageManager::resetRun() {
  VRQ_TRACE_FUNCTION();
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
  // The wizard's frame and pages are shown from here; until they are, a
  // run with a user interface installs nothing and says so.
  theSetupApp().setExitCode(SetupApplication::ExitFailed);
  return nullptr;
}

void PageManager::skinAllWindows() { VRQ_TRACE_FUNCTION(); }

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
  SetupApplication& app = theSetupApp();
  return app.getIsWindows2kOrHigher() && app.isAdministrator();
}

bool PageManager::install(PropertyPage* invokingPage) {
  VRQ_TRACE_FUNCTION();
  lastInstallerResult_ = 0;
  const std::wstring decompressing = pageText(L"INSTALLER_DECOMPRESSINGFILES");
  if (displayUI_ && invokingPage != nullptr) invokingPage->onInstallerActionStart(L"", L"", decompressing);
  if (!extractAndUnzipVrqFiles(invokingPage)) return false;

  MsiHelper& msi = MsiHelper::instance();
  const INSTALLUILEVEL level =
      displayUI_ ? static_cast<INSTALLUILEVEL>(INSTALLUILEVEL_NONE | INSTALLUILEVEL_SOURCERESONLY) : INSTALLUILEVEL_NONE;
  ScopedFunctor restoreLevel(msi.makeUiLevelRestore(msi.setInternalUI(level, nullptr)));
  const DWORD filter = displayUI_ ? (kSilentFilter | INSTALLLOGMODE_SHOWDIALOG) : kSilentFilter;
  INSTALLUI_HANDLERW previous = msi.setExternalUI(&MsiEventHandlerWrapper, filter, invokingPage);
  // Declared after the level's restore, so it runs first.
  ScopedFunctor restoreHandler(
      makeFunctor(&msi, &MsiHelper::setExternalUI, previous, static_cast<DWORD>(0), static_cast<LPVOID>(nullptr)));

  ProgressDialogBase* operationProgress = nullptr;
  if (displayUI_) {
    operationProgress = dynamic_cast<ProgressDialogBase*>(invokingPage);
    // clang-format off
    VRQ_ASSERT(operationProgress!=NULL && "In UI mode, invokingPage shouldn't be nulll");
    // clang-format on
    if (operationProgress != nullptr) operationProgress->textUpdatesOff(pageText(L"INSTALLING_ISCRIPTENGINE"));
  }
  if (!verifyInstallScriptInstallation()) return false;
  if (operationProgress != nullptr) operationProgress->textUpdatesOn();

  UINT result = ERROR_SUCCESS;
  if (executionMode_ == 1) {
    result = runProduct(L"ACTION=INSTALL", filter);
  } else if (executionMode_ == 2) {
    // A failed removal ends the run there: installing over what it left
    // would leave a damaged product.
    result = runProduct(L"REMOVE=ALL", filter);
    if (succeeded(result)) {
      updateRequestedRebootState(result == ERROR_SUCCESS_REBOOT_REQUIRED);
      result = runProduct(L"ACTION=INSTALL", filter);
    }
  }
  updateRequestedRebootState(result == ERROR_SUCCESS_REBOOT_REQUIRED);
  return succeeded(result);
}

UINT PageManager::runProduct(const std::wstring& extraProperty, DWORD logMode) {
  const std::wstring commandLine = buildMsiCommandLine(extraProperty, logMode);
  lastInstallerResult_ =
      MsiHelper::instance().installProduct(theSetupApp().getPathToMsi().c_str(), commandLine.c_str());
  return lastInstallerResult_;
}

bool PageManager::extractAndUnzipVrqFiles(PropertyPage* invokingPage) {
  VRQ_TRACE_FUNCTION();
  const std::wstring caption = pageText(L"INSTALLER_FATALERROR");
  const std::wstring message = pageText(L"INSTALLER_UNABLETOEXTRACTFILES");
  try {
    ExtractionManager& extraction = ExtractionManager::instance();
    ScopedFunctor deleteZip(makeFunctor(&extraction, &ExtractionManager::deleteVRQZipFile));
    const std::wstring zip = extraction.extractVRQZipFile();
    Unzipper unzipper;
    if (!unzipper.open(toCurrentCodePage(zip))) return false;
    ScopedFunctor closeZip(makeFunctor(&unzipper, &Unzipper::close));
    return extractAll(extraction.getSetupFilesPath(), &unzipper, invokingPage);
  } catch (const ExtractBinaryException&) {
  } catch (const UnzipBinaryException&) {
  }
  CWnd* main = AfxGetMainWnd();
  MessageBoxW(main != nullptr ? main->GetSafeHwnd() : nullptr, message.c_str(), caption.c_str(), MB_OK);
  return false;
}

bool PageManager::verifyInstallScriptInstallation() {
  VRQ_TRACE_FUNCTION();
  MsiHelper& msi = MsiHelper::instance();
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
  if (!parser.getLogFilename().empty()) {
    const UINT retval = MsiHelper::instance().enableLog(logMode, parser.getLogFilename().c_str(), 0);
    // clang-format off
    VRQ_ASSERT(retval == ERROR_SUCCESS && "MsiEnableLog failed");
    // clang-format on
  }
  return parser.getCommandLine();
}

}  // namespace Setup
}  // namespace VRQ
