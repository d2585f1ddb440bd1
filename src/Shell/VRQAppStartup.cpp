// The start-up sequence: every step in its order.
#include <com/create.h>
#include <com/registration.h>
#include <gdi/Surface.h>
#include <kernel/shellapi.h>
#include <win/styles.h>

#include <malloc.h>

#include <cstdio>

#include "ClientAPI/VRQLink.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/SessionRouting/ChatListenersFactory.h"
#include "Controller/SignIn/AuthenticationManager.h"
#include "Controller/Devices/PellinetInterface.h"
#include "Controller/IM/ChatServices.h"
#include "Controller/IM/ViewlessInstantMessageController.h"
#include "Controller/Session/PairedCallMaker.h"
#include "Controller/Calls/PreemptionManager.h"
#include "Controller/Calls/ViewlessCallController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "ClientAPI/IAppCaller2.h"
#include "ClientAPI/SoapServer.h"
#include "Controller/Share/CollabRouting.h"
#include "ImageEngine/ImageManager.h"
#include "Misc/ActionWindow.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FormatString.h"
#include "Misc/MainActionQueue.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "Skin/SkinManager.h"
#include "ViewKit/Support/StartupOperations.h"
#include "Skin/TcfReader.h"
#include "Skin/ThemeInfo.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "Shell/ClientServices.h"
#include "Shell/ProfileManagerDialog.h"
#include "Shell/VRQApp.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ASUManager.h"
#include "vrqdata/AssistantRoute.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/Sound.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/IMLog.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PCTRProxy.h"
#include "vrqdata/ParkingLotManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/SipInstanceManager.h"
#include "vrqdata/SipTerminalControlManager.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqdata/SystemPrefs.h"
#include "vrqdata/TR87SessionEventManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqdata/VRQDataApi.h"
#include "vrqdata/WatchedUsersManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/LocaleIds.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqmisc/RingtoneIni.h"
#include "vrqmisc/UserDataPath.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/SoundEffect.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace VRQ {

namespace {

// A missing text shows its key.
using VRQ::Data::text;

// The main window's commands that clear the private data and show the tip
// of the day.
constexpr WPARAM kClearPrivateDataCommand = 5394;
constexpr WPARAM kTipOfTheDayCommand = Skin::ControlId::mainWindowTipOfTheDay;

}  // namespace

std::wstring VRQApp::inFolder(const std::wstring& folder, const std::wstring& name) {
  if (!folder.empty() && (folder.back() == L'/' || folder.back() == L'\\')) return folder + name;
  return folder + L"/" + name;
}

BOOL VRQApp::InitInstance() {
  VRQ_TRACE_FUNCTION();
  const BOOL started = runStartup();
  // What start-up read and threw away (the scenario's and skins' texts, the
  // string tables' scratch) goes back to the system before the client waits
  // for the person: freed, it would stay in the process's pages. So do the
  // pixels kept for surfaces of the sizes start-up made (the splash's).
  gdi::releaseKeptPixels();
  malloc_trim(0);
  return started;
}

BOOL VRQApp::runStartup() {
  managers_.emplace(RunManagers{Data::KeswinIni::instance(), Data::ResourcesManager::instance(),
                                Data::ProfilesManager::instance(), Data::PreferencesManager::instance(),
                                Data::LogMessages::instance()});
  Data::KeswinIni& ini = managers_->ini;
  Data::ResourcesManager& texts = managers_->texts;
  Data::ProfilesManager& profiles = managers_->profiles;
  Data::PreferencesManager& prefs = managers_->prefs;

  // Before anything that could ask a controller's services.
  clientServices_ = std::make_unique<ClientServices>();

  step("timer scheduler");
  timerScheduler_ = new TimerScheduler();

  step("COM");
  if (FAILED(CoInitialize(nullptr))) return stop("COM could not be initialised");

  step("command line");
  std::vector<const wchar_t*> argv;
  for (const auto& a : arguments_) argv.push_back(a.c_str());
  commandLineArgs_.parse(static_cast<int>(argv.size()), argv.data());

  step("framework");
  CWinApp::InitInstance();
  if (m_lpCmdLine == nullptr) {
    // The framework reads "-Embedding" and "-Automation" from here.
    for (const std::wstring& a : arguments_) commandLine_ += (commandLine_.empty() ? L"" : L" ") + a;
    m_lpCmdLine = &commandLine_[0];
  }

  step("automation server registration");
  if (!AfxOleInit()) return stop("OLE could not be initialised");
  // Started by COM for an object: this copy serves the creation. Otherwise
  // the class's registration is written, so that COM could start one.
  if (RunEmbedded() || RunAutomated())
    COleObjectFactory::RegisterAll();
  else
    COleObjectFactory::UpdateRegistryAll(TRUE);
  step("automation type library");
  if (!AfxOleRegisterTypeLib(AfxGetInstanceHandle(), LIBID_VRQ)) return stop("the type library could not be registered");

  step("automation object");
  vrqLink_ = new VRQLink();
  vrqLink_->registerActive();
  if (commandLineArgs_.registerServer()) return stop("the option Register was given");

  step("SOAP runtime debug logs");
  deleteSoapDebugLogs();

  step("client ini");
  ini.readKeswinIniFile(keswinIniPath());
  // The run's own client ini: its keys win over the installation's, whose
  // file stays as it is.
  if (!runIniPath().empty()) ini.readKeswinIniFile(runIniPath());
  Data::RingtoneIni::instance().readRingtoneIniFile(getRingtoneIniPath());

  if (!ini.allowMultipleInstances()) {
    step("single instance");
    if (const char* refused = checkMachineWideInstance()) return stop(refused);
  }

  step("action windows");
  actionWindow_ = new ActionWindow(false);
  recursiveActionWindow_ = new ActionWindow(true);
  setMainActionQueue(actionWindow_);
  Controller::ChatServices::setModalQueue(recursiveActionWindow_);

  step("string tables");
  texts.setResourcesPath(getStringTablesPath());
  texts.loadResourceFile(false);
  step("crash texts");
  setCrashTexts();

  if (!ini.allowMultipleInstances() && commandLineArgs_.alreadyRunning()) {
    step("already running");
    if (!activateExistingInstance()) showRunTwiceMessage();
    return stop("the option alreadyRunning was given");
  }

  step("Office add-in guard");
  const bool launcherAllowed = !officeAddInInUse();
  step("add-in update check");
  if (findASUProgress()) return stop("an add-in update is in progress");
  step("update launcher");
  if (launcherAllowed && updateLauncherStarted()) return stop("the update launcher was started");

  step("network and data libraries");
  // A scenario that does not read leaves a service no sign-in can reach:
  // said before the sign-in, with the file, rather than only in the trace.
  scenarioNotice_.clear();
  if (!VRQNetworkApi::init()) {
    scenarioNotice_ = formatString(text(L"SCENARIO_DAMAGED_MESSAGE"), VRQNetworkApi::scenarioPath(),
                                   fromCurrentCodePage(VRQNetworkApi::lastError()));
  }
  VRQDataApi::init();
  network_ = Net::INetwork::instance();
  Data::Sound::setPlayer(Net::Media::SoundEffect::dataSoundPlayer());
  // An earlier run in this process left it deactivated.
  Data::ConnectionManager::instance().activate();
  librariesStarted_ = true;

  step("profile manager window class");
  UI::registerProfileManagerClass(profileManagerClassName());

  step("profile choice");
  if (!launchProfileManagerDlg(commandLineArgs_.showProfileMgr())) {
    return stop(profileProblem_.empty() ? "no profile was chosen" : profileProblem_.c_str());
  }

  if (ini.allowMultipleInstances()) {
    step("profile instance");
    if (!checkProfileInstance(profiles.getCurrentProfile())) {
      return stop("the profile is in use");
    }
  }
  step("USB keypad");
  {
    UI::USBKeypadHandler& keypad = UI::USBKeypadHandler::instance();
    keypad.setActionQueue(recursiveActionWindow_);
    keypad.keypadMakeCallKeys = ini.keypadMakeCallKeys();
    keypad.keypadWindowKeys = ini.keypadWindowKeys();
    // The keys that open the make-call dialog: the view manager's, with 0.
    UI::USBKeypadHandler::Shell shell = keypad.shell();
    shell.showMakeCallDialog = [] {
      UI::ViewManager& views = UI::ViewManager::instance();
      const unsigned long id = views.createView(UI::ViewManager::makeCallDialogId(0), nullptr, true);
      if (id != UI::ViewManager::INVALID_VIEW_ID) views.showView(id, UI::IManagedView::SHOW);
    };
    keypad.setShell(shell);
    keypad.startUsingDevice();
  }

  step("preferences");
  // A profile of an earlier run may lack a folder added since.
  profiles.createAllCurrentProfileFolders();
  preferencesLoaded_ = prefs.loadPrefs(profiles.getCurrentProfileDataPath(), false);
  startNotice_.clear();
  if (prefs.secretStoreUnreachable()) {
    // The remembered password is kept there still; this run cannot have it.
    secretsNotice_ = formatString(text(L"SECRET_STORE_UNREACHABLE_MESSAGE"), profiles.getCurrentProfile());
  } else {
    secretsNotice_.clear();
  }
  if (!preferencesLoaded_) {
    VRQ_TRACE_ERROR("The profile's preferences could not be read: " << prefs.getLastError());
    // A full disk damaged nothing: the file and its account are still there.
    startNotice_ = prefs.diskFull() ? formatString(text(L"PROFILE_DISK_FULL_MESSAGE"), profiles.getCurrentProfile(),
                                                   profiles.getCurrentProfileDataPath())
                                    : formatString(text(L"PROFILE_DAMAGED_MESSAGE"), profiles.getCurrentProfile(),
                                                   fromCurrentCodePage(prefs.getLastError()));
  }
  // Whether the previous run was unstable is kept in the profile's
  // preferences, so the logs start once they are loaded.
  step("logging");
  startLogging();
  if (commandLineArgs_.createProfile()) {
    step("profile seeding");
    seedCreatedProfile();
  } else if ((isNewProfile() || !preferencesLoaded_) && !prefs.diskFull()) {
    // Made without an account: the configuration wizard asks for one.
    prefs.getUserPrefs().setRunConfigWizard(true);
  }

  step("locale");
  chooseLocale();
  step("splash window");
  showSplashScreen(text(L"SPLASH_MSG_LOAD_USER_PREF"));

  step("authentication");
  Controller::AuthenticationManager::initialize();
  authenticationStarted_ = true;
  clearPrivateDataAtStart_ = prefs.getMiscPrefs().getClearPrivateData() && ini.clearPrivateDataEnabled() &&
                             (managers_->logs.hasRecoverableLogs() ||
                              prefs.getUserPrefs().getInstabilityDetected() || earlierRunUnstable_);

  step("network library set-up");
  updateSplashStatus(text(L"SPLASH_MSG_INIT_SIP"));
  Net::INetwork* network = network_;
  network->setCallbackQueue(actionWindow_);
  // The data library's managers hear the network first (service package,
  // presence, message waiting); the client's parts join their lists.
  VRQDataApi::connectNetwork(*network);
  step("machine identity");
  startMachineIdentity();
  network->setUseCompactHeaderNames(ini.useCompactHeaderNames());
  actionWindow_->init();
  recursiveActionWindow_->init();

  step("themes");
  populateThemes();

  step("singletons");
  createSingletons();

  step("client API");
  startClientApi();

  step("media and managers");
  network->setRtpPortRange(ini.getRtpPortLow(), ini.getRtpPortHigh());
  network->setPrackSupport(ini.support100Rel());
  prefs.enableListeners(true);
  Data::SipTerminalControlManager::instance().activate();
  Data::SipInstanceManager::instance().activate(sipInstanceId_);

  // The preferences and session windows open at once when first asked for.
  step("skin pre-parsing");
  for (int view : {5423, 5046})
    if (!Skin::SkinManager::instance().cacheWindow(view, true))
      VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp::InitInstance - the skin of view " << view << " could not be read");

  // The main window would make the main controller; until it is built the
  // controller is made here, and the sign-in asks the user through the view
  // manager all the same.
  try {
    updateSplashStatus(text(L"SPLASH_MSG_INIT_MAIN"));
    step("video");
    initVideo();
    step("main controller");
    createMainController();
  } catch (const VRQException& e) {
    m_pMainWnd = nullptr;
    VRQ_TRACE_ERROR("unexpected exception: " << e.what());
    return stop("the main controller could not be created");
  }
  step("main window");
  if (!createMainWindow()) return stop("the main window could not be created");
  // The application keeps no main-window pointer (its loop must outlive a
  // build without one): the view manager's main window takes the commands.
  CWnd* mainWindow = views_->getMainWindow();
  if (clearPrivateDataAtStart_ && mainWindow != nullptr) mainWindow->PostMessage(WM_COMMAND, kClearPrivateDataCommand, 0);
  step("start-up sound");
  playStartupSound();
  closeSplash();
  // Modal, so it runs on the re-entrant queue, where the sign-in at start
  // runs it first (and a start without a sign-in shows neither).
  configWizardAtStart_ = needsConfigWizard();
  if (configWizardAtStart_) step("configuration wizard");
  step("sign-in");
  showLoginAtStart();
  step("tips at start-up");
  // A tip opened beside the notice would take the keyboard from it.
  if (crashNoticeOpen_)
    tipAfterNotice_ = true;
  else if (configWizardAtStart_)
    // Nor beside the wizard: it comes once the wizard has ended.
    tipAfterWizard_ = true;
  else if (signingInAtStart_)
    // Nor over the sign-in window: it comes once that has closed.
    tipAfterSignIn_ = true;
  else
    showTipAtStart();
  step("memory-usage log");
  armMemoryTimer();
  return TRUE;
}

void VRQApp::showTipAtStart() {
  CWnd* mainWindow = views_->getMainWindow();
  if (managers_->prefs.getUserSettings().getShowTipsAtStartup() && mainWindow != nullptr)
    mainWindow->PostMessage(WM_COMMAND, kTipOfTheDayCommand, 0);
}

void VRQApp::deleteSoapDebugLogs() {
  // The SOAP runtime's debug logs are kept in the per-user data folder,
  // never in whatever folder the client happened to be started from.
  for (const wchar_t* name : {L"RECV.log", L"SENT.log", L"TEST.log"}) {
    std::remove(toCurrentCodePage(inFolder(getUserDataPath(), name)).c_str());
  }
}

bool VRQApp::officeAddInInUse() {
  if (!Startup::findProcess(L"OUTLOOK.exe")) return false;
  const struct {
    const wchar_t* file;
    bool view32;
  } addIns[] = {{L"bin/Brenlow.dll", true},
                {L"bin/x64/Brenlow.dll", false},
                {L"bin/Brenlow_asu.dll", true},
                {L"bin/x64/Brenlow_asu.dll", false}};
  for (const auto& addIn : addIns)
    if (win::isInprocServerRegistered(inFolder(installationPath(), addIn.file), addIn.view32)) return true;
  return false;
}

bool VRQApp::updateLauncherStarted() {
  if (commandLineArgs_.noOlvaran()) return false;
  const std::wstring launcher = inFolder(installationPath(), L"bin/Olvaran");
  const std::wstring script = inFolder(getASUScratchLocation(), L"Olvaran.script");
  if (!fileExists(launcher) || !fileExists(script)) return false;
  ShellExecuteW(nullptr, nullptr, launcher.c_str(), commandLineArgs_.showProfileMgr() ? L"-showProfileMgr" : nullptr,
                nullptr, SW_SHOW);
  return true;
}

void VRQApp::chooseLocale() {
  Data::ResourcesManager& texts = managers_->texts;
  std::wstring language;
  std::wstring country;
  std::wstring codePage;
  const char* source = nullptr;
  if (commandLineArgs_.lcidGiven()) {
    language = lcidToLanguageCode(commandLineArgs_.lcid());
    country = lcidToCountryName(commandLineArgs_.lcid());
    codePage = lcidToCodePage(commandLineArgs_.lcid());
    source = "lcid";
  } else if (!(language = managers_->prefs.getSystemPrefs().getLanguageValue()).empty()) {
    source = "preference's";
  } else {
    language = texts.getSystemLanguageName();
    country = texts.getSystemCountryName();
    codePage = texts.getSystemCodePage();
    source = "system's";
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQ::initInstance - using " << source << " locale - language = "
                                      << toCurrentCodePage(language) << ", country = " << toCurrentCodePage(country)
                                      << ", codePage = " << toCurrentCodePage(codePage));
  if (texts.setCurrentLocale(language, country, codePage) && !language.empty()) texts.loadResourceFile(true);
}

void VRQApp::populateThemes() {
  Skin::TcfReader& reader = Skin::TcfReader::instance();
  Data::PreferencesManager& prefs = managers_->prefs;
  reader.populateThemes(prefs.getSkinFilesPath());
  const std::list<std::wstring> titles = reader.getAllThemes();
  prefs.getUserIntfPrefs().setThemeList(std::vector<std::wstring>(titles.begin(), titles.end()));
  for (const std::wstring& title : titles) {
    try {
      const auto styles = reader.getThemeInfo(title).getStyles();
      prefs.getUserIntfPrefs().setStylesForTheme(title, std::vector<std::wstring>(styles.begin(), styles.end()));
    } catch (const Skin::ThemeInfoNotFoundException&) {
      VRQ_TRACE_ERROR("Unable to set the theme to " << toCurrentCodePage(title));
    }
  }
}

void VRQApp::createSingletons() {
  Skin::SkinManager::instance();
  Data::CallPickupManager::instance().initInstance();
  step("session listeners manager");
  sessions_ = &Controller::SessionListenersManager::instance();
  Controller::SessionListenersManager& sessions = *sessions_;
  sessions.setViewlessIMMaker(
      []() -> Controller::IViewlessIMReceiver* {
        return new Controller::ViewlessInstantMessageController(Controller::ClientContext::current());
      });
  sessions.setViewlessCallMaker(&Controller::ViewlessCallController::make);
  // Made earlier than the network library, or by an earlier run in this
  // process over a library that has gone since.
  sessions.attachNetwork();
  Controller::CollabRouting::instance().attachNetwork();
  step("chat listeners factory");
  Controller::ChatListenersFactory::instance();
  step("desk-phone pairing");
  Controller::PellinetInterface::initInstance();
  step("preemption manager");
  Controller::PreemptionManager::initInstance();
  // Paired-phone calls: the Duoline, DL3 and CSTA call controllers.
  Controller::PairedCallMaker::install();
  Data::TR87SessionEventManager::instance();
  Data::SipTerminalControlManager::instance().initInstance();
  createViewManager();
  Data::ConnectionManager::instance();
  Data::SipInstanceManager::instance();
  Data::UserStatusManager::instance();
  Data::Directory::instance().initInstance();
  {
    // The call log and the conversation histories live in the profile's
    // database beside the preferences.
    Data::PreferencesManager& prefs = managers_->prefs;
    Data::SessionLog::instance().attach(preferencesLoaded_ ? &prefs.getDatabase() : nullptr);
    Data::P2PLog::attachHistory(preferencesLoaded_ ? &prefs.getDatabase() : nullptr);
  }
  UI::ImageManager::instance();
  Data::ParkingLotManager::instance();
  Data::AssistedUsersManager::instance();
  Data::AssistantRoute::instance();
  Data::ASUManager::instance().initInstance();
  Data::MWIManager::instance();
  Data::PCTRProxy::instance();
  Data::WatchedUsersManager::instance();
  Data::SpellCheckManager::instance();
}

void VRQApp::playStartupSound() {
  Data::AudioPrefs& audio = managers_->prefs.getAudioPrefs();
  audio.applyThemes();
  if (!managers_->ini.isQuietStart()) audio.getStartupSound().play(false);
}

namespace {

// The server's way to the command facade's event sinks.
class FacadeLinkToAppCaller : public ClientAPI::SoapServer::FacadeLink {
 public:
  void setEventDispatchIF(ClientAPI::IEventDispatchIF* dispatch) override {
    ClientAPI::IAppCaller2::instance().setEventDispatchIF(dispatch);
  }
  void detachEventDispatchNow() override { ClientAPI::IAppCaller2::instance().detachEventDispatchNow(); }
};

}  // namespace

void VRQApp::startClientApi() {
  const int port = managers_->ini.getClientApiPort();
  if (port > 0) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Client API enabled on port " << port);
    static FacadeLinkToAppCaller facadeLink;
    ClientAPI::SoapServer::SoapServer& server = ClientAPI::SoapServer::SoapServer::instance();
    server.setFacade(&facadeLink);
    // A port in use leaves the client running without its API.
    try {
      server.startServer(port, "127.0.0.1");
    } catch (const std::exception& e) {
      VRQ_TRACE_ERROR("ClientAPI SOAP server failed to start: " << e.what());
    }
  } else {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Client API disabled");
  }
}

}  // namespace VRQ
