// The view manager, the main controller and the main window in the
// start-up, and the sign-in that start-up shows.
#include <unistd.h>

#include <cstdio>

#include "ClientAPI/AppCallerHost.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/ProfileSignInSettings.h"
#include "Shell/ClientServices.h"
#include "Misc/ActionWindow.h"
#include "ViewKit/Views/IManagedView.h"
#include "power/SleepWatch.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinManager.h"
#include "UI/AdvancedUser/AdvancedUserWindow.h"
#include "UI/Park/CallPickupWindow.h"
#include "UI/Park/ParkListWnd.h"
#include "UI/AssistantConsole/AssistantConsoleViews.h"
#include "UI/BuddyList/FriendsOnlineViews.h"
#include "UI/CallLogs/CallLogsWindow.h"
#include "UI/Contacts/ContactViews.h"
#include "UI/Directory/DirectoryDockWindow.h"
#include "UI/CallDock/CallDock.h"
#include "UI/PreviewVideoWindow/PreviewVideoWindow.h"
#include "UI/VideoSlideOutWindow/VideoSlideOutWindow.h"
#include "UI/Directory/AddEditContactWindow.h"
#include "UI/Directory/ContactDetailsWindow.h"
#include "UI/Directory/ImportContactsWindow.h"
#include "ViewKit/Dialogs/AboutDialog.h"
#include "ViewKit/Dialogs/SmallDialogViews.h"
#include "ViewKit/Dialogs/UIRecorderDialog.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "UI/Login/LoginViews.h"
#include "UI/Login/PrefsLoginSettings.h"
#include "UI/MainWindow/AppMainWindowOps.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowView.h"
#include "UI/MainWindow/QuickStartPanelController.h"
#include "UI/MainWindow/TipOfDayWindow.h"
#include "UI/Presence/PresenceAuthorizationForListsWindow.h"
#include "UI/Presence/PresenceAuthorizationRequestWindow.h"
#include "UI/Presence/ManageNotesWindow.h"
#include "UI/Presence/NewPresenceWindow.h"
#include "UI/Presence/PresenceAuthorizationWindow.h"
#include "UI/Preferences/AdvancedAudioOptionsWindow.h"
#include "UI/Preferences/IdentityDialog.h"
#include "UI/Preferences/LDAPSchemaMapConfigWindow.h"
#include "Shell/LDAPEntryDialogs.h"
#include "vrqdata/LDAPPrefs.h"
#include "UI/Preferences/NetworkConfigWindow.h"
#include "UI/Preferences/DictionaryConfigDialog.h"
#include "UI/Preferences/ModeSelectionWindow.h"
#include "UI/Wizards/ConfigWizardDialog.h"
#include "UI/Preferences/PreferencesWindow.h"
#include "UI/IM/BroadcastIMWindow.h"
#include "UI/Session/InSessionWindow.h"
#include "UI/DockableCall/DockableCall.h"
#include "UI/IM/ChatroomWindow.h"
#include "UI/IM/ChatroomDock.h"
#include "UI/IM/IncomingChatInvitationWindow.h"
#include "UI/IM/SelectChatroomWindow.h"
#include "UI/MakeSession/MakeSessionDialog.h"
#include "UI/MakeSession/PhoneView.h"
#include "UI/IM/SmsWindow.h"
#include "Shell/AppControllerViews.h"
#include "Shell/ClientWiring.h"
#include "Shell/SignInWatch.h"
#include "Shell/VRQApp.h"
#include "ViewKit/Views/ViewManager.h"
#include "UI/Whiteboard/WhiteboardView.h"
#include "vrqdata/DisplayPrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {

void SignInWatch::onUserConnectionEvent(ConnectionEvent event, const std::wstring& /*text*/) {
  if (event == ConnectionEvent_Disconnected && told_ && signedOutByUser && signedOutByUser()) {
    told_ = false;
    if (showSignIn) showSignIn();
    return;
  }
  if (event != ConnectionEvent_Connected || told_) return;
  told_ = true;
  if (showMainWindow) {
    showMainWindow();
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp - signed in; no main window");
  std::fprintf(stderr, "quenby: signed in; there is no main window, so the client runs on until it is closed\n");
  std::fflush(stderr);
}

void SignInWatch::onExitEvent(int event) {
  // 1: the client ends; with no main window to close, the loop ends here.
  if (event == 1) AfxPostQuitMessage(0);
  // 0: the controller has prepared the system's sleep.
  if (event == 0 && allowSleep) allowSleep();
}

bool VRQApp::isActionWindowExecuting() { return actionWindow_ != nullptr && actionWindow_->isExecuting(); }

void VRQApp::createViewManager() {
  UI::ViewManager::setHost(this);
  views_ = &UI::ViewManager::instance();
  UI::ViewManager& viewManager = *views_;
  // Every window and controller it makes takes the program's services.
  if (clientServices_ != nullptr) viewManager.useClientContext(&clientServices_->context());
  loginSettings_ = std::make_unique<Controller::PrefsLoginSettings>(managers_->prefs, network_);
  UI::registerLoginViews(viewManager, *loginSettings_);
  // The shared small views, and where the message boxes of every window go.
  UI::registerSmallDialogViews(viewManager);
  setUIUtilsServices(&viewManager, recursiveActionWindow_);
  UI::registerAboutView(viewManager);
  UI::registerUIRecorderView(viewManager);
  UI::registerWhiteboardView(viewManager);
}

void VRQApp::createMainController() {
  UI::ViewManager& views = *views_;
  signInSettings_ = std::make_unique<Controller::ProfileSignInSettings>();
  controllerViews_ = std::make_unique<AppControllerViews>(views, *recursiveActionWindow_);
  ShellParts parts;
  parts.network = network_;
  parts.sessions = sessions_;
  if (clientServices_ != nullptr) parts.makeSession = &clientServices_->context().makeSession();
  parts.mainQueue = actionWindow_;
  parts.recursiveQueue = recursiveActionWindow_;
  parts.views = controllerViews_.get();
  parts.settings = signInSettings_.get();
  parts.shutdownMutex = getShutdownMutex();
  controllerViews_->exitCommence = [this] { onExitCommence(); };
  controllerViews_->endProcess = [this] { endSessionNow(); };
  const Controller::ControllerServices services = makeControllerServices(parts);
  mainController_ = std::make_unique<Controller::MainWindowController>(services);
  const UI::MainWindowServices windowServices = makeMainWindowServices();
  mainWindowOps_ = std::make_unique<UI::AppMainWindowOps>(*mainController_, views, *controllerViews_,
                                                          controllerViews_.get(), windowServices);
  UI::registerMainWindowView(views, mainController_.get(), *mainWindowOps_, windowServices);
  // The main controller's boxes and dialogs are modal to the main window.
  views.setMainWindowController(controllerViews_.get());
  // The client API's operations run on this thread over the same controller.
  appCallerHost_ = std::make_unique<ClientAPI::AppCallerHost>();
  appCallerHost_->mainWindowController = mainController_.get();
  appCallerHost_->recursiveActionWindow = recursiveActionWindow_;
  appCallerHost_->makeSession = parts.makeSession;
  ClientAPI::AppCallerHost::install(appCallerHost_.get());
  // The tip of the day and the quick-start panel beside the main window.
  UI::registerTipOfDayView(views);
  UI::registerQuickStartView(views, *mainWindowOps_, *mainController_, windowServices);
  // The buddy list, docked in the main window once signed in.
  UI::registerFriendsOnlineView(views);
  // The call logs, docked in the main window (Ctrl+L).
  UI::registerCallLogsView(views);
  // The contact import and its conflict question.
  UI::registerImportContactsViews(views);
  // The directory dock, opened by the directory command and Ctrl+D.
  UI::registerDirectoryDockView(views);
  // The add/edit contact window, opened by the buddy list, the directory and the call logs.
  UI::registerAddEditContactView(views);
  UI::registerContactDetailsView(views);
  // The group and quick-dial editors, opened by view id.
  UI::registerContactEditorViews(views);
  // The assistant console, opened from the main window by view id.
  UI::registerAssistantConsoleView(views);
  // The pop-up of each request to watch the user's presence, and the lists
  // of who may watch it.
  UI::registerPresenceAuthorizationRequestView(views);
  UI::registerPresenceAuthorizationForListsView(views);
  UI::registerPresenceAuthorizationView(views);
  UI::registerManageNotesViews(views);
  UI::registerNewPresenceViews(views);
  // The preferences window, opened from the Tools menu, the desk-phone
  // commands, the mode indicator and the quick-start strip.
  UI::registerPreferencesView(views);
  // The preferred-identity choice of the preferences' user page.
  UI::registerIdentityDialogView(views);
  // The server-entry dialog of the preferences' network page.
  UI::registerNetworkConfigView(views);
  // The schema map of an LDAP address book, from the preferences' LDAP page.
  UI::registerLDAPSchemaMapConfigView(views);
  // The LDAP address books' data is asked of the user in the shell's prompts.
  static UI::LDAPEntryEditor ldapEditor;
  managers_->prefs.getLDAPPrefs().setEntryEditor(&ldapEditor);
  // The Telvox mode choice the main window opens when several modes are offered.
  UI::registerModeSelectionView(views);
  // Opened by the instant-messaging page and by the IM windows' spelling command.
  UI::registerDictionaryConfigView(views);
  // The audio page's advanced options.
  UI::registerAdvancedAudioOptionsView(views);
  // The configuration wizard of a new profile, and the audio wizard of the
  // audio preferences.
  UI::registerConfigWizardViews(views);
  // The SMS and broadcast windows, opened by the buddy list, the directory and the call logs.
  UI::registerSmsWindowView(views);
  UI::registerBroadcastIMView(views);
  // The session windows, opened by the routing for each new session.
  UI::registerSessionWindowViews(views);
  // The docked calls, opened instead of session windows in the docked skin mode.
  UI::registerDockableCallViews(views);
  // The chat-room windows, opened with the session of a joined room.
  UI::registerChatroomView(views);
  // The chat-room dock, the select-chat-room window and the invitation
  // pop-ups the chat server's invitations open.
  UI::registerChatroomDockView(views);
  UI::registerSelectChatroomView(views);
  UI::registerIncomingChatInvitationView(views);
  // Parked calls and call pickup: the park list, the park dialog, the
  // pickup window and its dialog.
  UI::registerParkListViews(views);
  UI::registerCallPickupViews(views);
  // The make-session dialog in its modes: new call, messages, sharing,
  // transfer, redirect and the chat-room invitation and creation.
  UI::registerMakeSessionViews(views);
  // The phone panel, docked in the main window by the phone command.
  UI::registerPhoneView(views);
  // The call dock of the docked skin mode, in the main window's view container.
  UI::registerCallDockView(views);
  // The call dock's remote-video slide-out and own-camera preview.
  UI::registerVideoSlideOutView(views);
  UI::registerPreviewVideoView(views);
  // The advanced-user window of the Tools menu, with its codec and
  // SRV-records dialogs.
  UI::registerAdvancedUserViews(views);
  // While an emergency call runs, no box may take the user's attention.
  views.setEmergencyModeQuery(
      [this] { return mainController_ != nullptr && mainController_->isEmergencyMode(); });
  signInWatch_ = std::make_unique<SignInWatch>();
  signInWatch_->signedOutByUser = [this] {
    return mainController_ != nullptr && mainController_->loggedOutByUser() && !mainController_->exiting();
  };
  // After the user's own sign-out the main window stays, with its sign-in
  // button: no sign-in window is pushed at the user.
  signInWatch_->showMainWindow = [this] {
    startSignInPending_ = false;
    if (managers_->ini.getHideMainWindow()) return;
    VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp - signed in; showing the main window");
    UI::ViewManager& views = *views_;
    if (views.hasView(UI::MainWindow::Id::mainWindowID))
      views.showView(UI::MainWindow::Id::mainWindowID, UI::IManagedView::SHOW);
  };
  mainController_->userConnectedHandlers_.add(signInWatch_.get());
  mainController_->exitEventHandlers_.add(signInWatch_.get());
  // The sign-in at start that a DNS SRV lookup carries on ends the client
  // when its window is closed, as the sign-in at start itself does.
  mainController_->lookupSignInDone_ = [this](bool underWay) {
    if (!underWay && startSignInPending_) endBeforeSigningIn();
  };
  watchSleep();
}

bool VRQApp::createMainWindow() {
  UI::ViewManager& views = *views_;
  return views.createView(UI::MainWindow::Id::mainWindowID, nullptr, false) != UI::ViewManager::INVALID_VIEW_ID;
}

void VRQApp::showLoginAtStart() {
  Data::PreferencesManager& prefs = managers_->prefs;
  const Data::KeswinIni& ini = managers_->ini;
  const bool startInTray = prefs.getDisplayPrefs().getStartInTray() || ini.isMainWindowHidden();
  if ((startInTray && !prefs.getNetworkPrefs().getAutoSignIn()) || ini.suppressLoginAtStart() ||
      clearPrivateDataAtStart_) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp::InitInstance - no sign-in at start");
    return;
  }
  // A notice of a run that did not exit properly blocks nobody: the sign-in
  // opens behind it, and has the keyboard once it is dismissed.
  // The sign-in may run a modal dialog, which only the re-entrant queue may
  // do; it runs once the message loop does.
  signingInAtStart_ = true;
  recursiveActionWindow_->push_back(bindToLife(life_, this, &VRQApp::signInAtStart));
}

void VRQApp::showStartNotices() {
  if (controllerViews_ == nullptr) return;
  for (std::wstring* notice : {&scenarioNotice_, &startNotice_, &secretsNotice_}) {
    if (!notice->empty()) controllerViews_->messageBox(*notice, L"MAINWINDOW_TITLE", 0, 0);
    notice->clear();
  }
}

void VRQApp::showNoAccountNotice() {
  if (controllerViews_ == nullptr) return;
  // A profile still without an account (the wizard cancelled, or not run)
  // meets a sign-in that cannot sign it in: say so first.
  Data::PreferencesManager& prefs = managers_->prefs;
  // Settings a full disk kept from being read may well hold an account.
  if (prefs.getUserPrefs().getUserName().empty() && !prefs.diskFull()) {
    Data::ResourcesManager& texts = managers_->texts;
    const bool wizard = !commandLineArgs_.createProfile() && managers_->ini.isConfigWizardEnabled();
    controllerViews_->messageBox(
        formatString(texts.getString(wizard ? L"PROFILE_NO_ACCOUNT_MESSAGE" : L"PROFILE_NO_ACCOUNT_NO_WIZARD_MESSAGE"),
                     managers_->profiles.getCurrentProfile()),
        L"MAINWINDOW_TITLE", 0, 1);
  }
}

bool VRQApp::needsConfigWizard() {
  if (commandLineArgs_.createProfile() || !managers_->ini.isConfigWizardEnabled()) return false;
  Data::PreferencesManager& prefs = managers_->prefs;
  // What a full disk kept from being read is not known to be missing.
  if (prefs.diskFull()) return false;
  if (prefs.getUserPrefs().getRunConfigWizard()) return true;
  // Beyond the flag: a cancelled wizard, or settings lost since, would
  // otherwise lead to a sign-in that cannot sign in.
  return prefs.getUserPrefs().getUserName().empty() || prefs.getNetworkPrefs().getProxies().empty();
}

int VRQApp::runConfigWizard() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp - the configuration wizard runs");
  if (controllerViews_ == nullptr) return -1;
  Data::PreferencesManager& prefs = managers_->prefs;
  int result = -1;
  {
    // The pages' settings, the cleared flag and the save are one store: a
    // stop anywhere leaves the profile as it was or fully set up.
    Data::PreferencesManager::Batch batch(prefs);
    result = controllerViews_->showModalDialog(UI::ConfigWizardDialog::Id::configWizardDialogID, nullptr);
    if (result == UI::ConfigWizardDialog::Finished) {
      prefs.getUserPrefs().setRunConfigWizard(false);
      if (!prefs.savePrefs(true))
        VRQ_TRACE_ERROR("The configuration wizard's settings could not be stored: " << prefs.getLastError());
    } else if (result == UI::ConfigWizardDialog::Cancelled) {
      prefs.getUserPrefs().setRunConfigWizard(false);
    }
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp - the configuration wizard ended with " << result);
  return result;
}

void VRQApp::signInAtStart() {
  if (mainController_ == nullptr) {
    signingInAtStart_ = false;
    return;
  }
  showStartNotices();
  if (configWizardAtStart_) {
    configWizardAtStart_ = false;
    runConfigWizard();
  }
  if (tipAfterWizard_) {
    tipAfterWizard_ = false;
    tipAfterSignIn_ = true;
  }
  showNoAccountNotice();
  // The sign-in window and the emergency warning are modal: they have
  // closed when this returns.
  const bool underWay = mainController_->onLoginCommand(false);
  signingInAtStart_ = false;
  // Ended from outside: the client API's sign-in follows, and shows the
  // main window once signed in, as this one would have.
  const bool takenOver = !underWay && mainController_->signInWindowAborted();
  if (takenOver) VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp - the sign-in window at start was taken over");
  if (!underWay && !takenOver) {
    tipAfterSignIn_ = false;
    endBeforeSigningIn();
    return;
  }
  startSignInPending_ = true;
  if (tipAfterSignIn_) {
    tipAfterSignIn_ = false;
    showTipAtStart();
  }
}

void VRQApp::endBeforeSigningIn() {
  // The sign-in window was closed without a sign-in: the main window has
  // not been shown and no tray icon brings it back, so the client ends.
  startSignInPending_ = false;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp - sign-in closed before a sign-in, so the client ends");
  AfxPostQuitMessage(0);
}

void VRQApp::watchSleep() {
  // The announcements arrive on the watch's thread; the controller hears of
  // them on the main queue.
  power::SleepWatch::Handlers handlers;
  handlers.suspending = [this] {
    actionWindow_->push_back(bindToLife(life_, [this] {
      if (mainController_ != nullptr && !mainController_->exiting()) mainController_->suspend();
    }));
  };
  handlers.resumed = [this] {
    actionWindow_->push_back(bindToLife(life_, [this] {
      if (mainController_ != nullptr) mainController_->resume();
    }));
  };
  sleepWatch_ = std::make_unique<power::SleepWatch>(handlers);
  signInWatch_->allowSleep = [this] { sleepWatch_->allowSleep(); };
  if (!sleepWatch_->start())
    VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp - no system bus: the system's sleep is not followed");
}

void VRQApp::destroyMainController() {
  sleepWatch_.reset();
  if (mainController_ != nullptr) {
    // The watch would end a message loop that has ended already.
    mainController_->userConnectedHandlers_.remove(signInWatch_.get());
    mainController_->exitEventHandlers_.remove(signInWatch_.get());
    // Ended without Exit (a termination request, the terminal's interrupt,
    // the sign-in window closed): what Exit keeps is kept all the same.
    if (!mainController_->exiting()) mainController_->keepWhatExitKeeps();
    mainController_->setExiting(true, false);
    views_->abortAllModalDialogs();
    if (mainController_->isRegistered()) mainController_->stopServices();
  }
  setUIUtilsServices(nullptr, nullptr);
  if (controllerViews_ != nullptr) {
    views_->destroyAllViews();
    views_->destroyAllControllers();
  }
  if (appCallerHost_ != nullptr) ClientAPI::AppCallerHost::install(nullptr);
  appCallerHost_.reset();
  mainController_.reset();
  mainWindowOps_.reset();
  signInWatch_.reset();
  // Only a view manager that was made knows the main controller.
  if (controllerViews_ != nullptr) views_->setMainWindowController(nullptr);
  controllerViews_.reset();
  signInSettings_.reset();
}

void VRQApp::endSessionNow() {
  // The session ends: no message loop runs again. What must last is saved
  // by the clean-up; then the process ends at once, with every thread.
  VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp - the session ends");
  views_->destroyAllViews();
  views_->destroyAllControllers();
  doCleanup();
  std::fflush(nullptr);
  ::_exit(0);
}

}  // namespace VRQ
