#include "UI/MainWindow/MainWindow.h"

#include <malloc.h>

#include <algorithm>

#include "Controller/MainWindow/MainWindowNotices.h"
#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/MainWindow/MainWindowPresence.h"
#include "Controls/CreateChildren.h"
#include "Controls/PropertyTable.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinPropertyReaders.h"
#include "Controls/SkinUtils.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "UI/MainWindow/MainWindowDisplayWindow.h"
#include "UI/MainWindow/MainWindowDisplays.h"
#include "UI/MainWindow/MainWindowKeypad.h"
#include "ViewKit/Views/ControlCreation.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SystemPrefs.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace UI {

namespace {

const unsigned int kTrayIconLimit = 16;

// Of the two systems the client tells apart, this one behaves as the older:
// a suspend waits until the client is ready (logind's delay lock), so the
// user's choice to exit on standby holds.
const bool kOnVista = false;

using VRQ::Data::text;

// Gives memory back to the system while the window is out of sight.
void trimWorkingSet() { ::malloc_trim(0); }

// The skin's comma-separated lists (the skin engine drops every blank).
std::vector<std::wstring> readList(const std::wstring& value) {
  std::vector<std::wstring> entries;
  Skin::PropertyMarshaller::unmarshalProperty(value, entries);
  return entries;
}

bool isConvergedTitleMode(const Data::TelvoxModeManager& modes) {
  const int mode = modes.getTelvoxMode();
  return mode != 3 && mode != 6;
}

// A nested loop that serves every message until `done` says so, the
// application quits or the window is gone; the quit message stays queued
// for the outer loop.
template <class Done>
void runNestedLoop(const std::shared_ptr<bool>& alive, Done done) {
  MSG msg;
  while (*alive && !done()) {
    if (!::GetMessageW(&msg, nullptr, 0, 0)) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
    MSG next;
    if (::PeekMessageW(&next, nullptr, 0, 0, PM_NOREMOVE) && next.message == WM_QUIT) return;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(MainWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_WM_ACTIVATE()
  ON_WM_QUERYENDSESSION()
  ON_MESSAGE(WM_POWERBROADCAST, &MainWindow::onPowerBroadcast)
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_SHOWWINDOW()
  ON_MESSAGE(WM_HOTKEY, &MainWindow::onHotKey)
  ON_MESSAGE(MainWindow::kArrangeCallDockMessage, &MainWindow::onArrangeCallDock)
  ON_MESSAGE(WM_VRQNOTIFY, &MainWindow::onSizeRequest)
  ON_COMMAND(MainWindow::ID_EXIT, &MainWindow::onExit)
  ON_COMMAND(MainWindow::Id::mainWindowQuickStart, &MainWindow::onQuickStartCommand)
  ON_COMMAND(MainWindow::Id::mainWindowMakeACall, &MainWindow::onMakeACallCommand)
  ON_COMMAND(MainWindow::Id::mainWindowInstantMessaging, &MainWindow::onInstantMessagingCommand)
  ON_COMMAND(MainWindow::Id::mainWindowSmsMessaging, &MainWindow::onSmsMessagingCommand)
  ON_COMMAND(MainWindow::Id::mainWindowDirectory, &MainWindow::onDirectoryCommand)
  ON_COMMAND(MainWindow::Id::mainWindowCallLogs, &MainWindow::onCallLogsCommand)
  ON_COMMAND(MainWindow::Id::mainWindowPhone, &MainWindow::onPhoneCommand)
  ON_COMMAND(MainWindow::ID_PHONE_MENU, &MainWindow::onPhoneCommand)
  ON_COMMAND(MainWindow::Id::mainWindowFriendsOnline, &MainWindow::onFriendsOnlineCommand)
  ON_COMMAND(MainWindow::Id::mainWindowNetworkPresence, &MainWindow::onNetworkPresenceCommand)
  ON_COMMAND(MainWindow::Id::mainWindowFavorites, &MainWindow::onFavoritesCommand)
  ON_COMMAND(MainWindow::Id::mainWindowFavoritesPresence, &MainWindow::onFavoritesPresenceCommand)
  ON_COMMAND(MainWindow::Id::mainWindowPreferences, &MainWindow::onPreferencesCommand)
  ON_COMMAND(MainWindow::Id::mainWindowSendFile, &MainWindow::onSendFileCommand)
  ON_COMMAND(MainWindow::Id::mainWindowSharing, &MainWindow::onSharingCommand)
  ON_COMMAND(MainWindow::Id::mainWindowRoutes, &MainWindow::onRoutesCommand)
  ON_COMMAND(MainWindow::Id::mainWindowPortivo, &MainWindow::onPortivoCommand)
  ON_COMMAND(MainWindow::Id::mainWindowAssistantConsole, &MainWindow::onAssistantConsoleCommand)
  ON_COMMAND(MainWindow::ID_PRESENCE_WATCHERS, &MainWindow::onPresenceWatchersCommand)
  ON_COMMAND(MainWindow::ID_PRESENCE_AUTHORIZATION, &MainWindow::onPresenceAuthorizationCommand)
  ON_COMMAND(MainWindow::Id::mainWindowRetrieveWithId, &MainWindow::onRetrieveWithIdCommand)
  ON_COMMAND(MainWindow::ID_RETRIEVE_PARKED, &MainWindow::onRetrieveWithIdCommand)
  ON_COMMAND(MainWindow::ID_LAUNCH_MEET_ME, &MainWindow::onLaunchMeetMeCommand)
  ON_COMMAND(MainWindow::Id::mainWindowChat, &MainWindow::onChatCommand)
  ON_COMMAND(MainWindow::Id::mainWindowChatView, &MainWindow::onChatViewCommand)
  ON_COMMAND(MainWindow::ID_CHAT_VIEW_MENU, &MainWindow::onChatViewCommand)
  ON_COMMAND(MainWindow::ID_LOGIN, &MainWindow::onLogin)
  ON_COMMAND(MainWindow::ID_LOGIN_WITH_DIALOG, &MainWindow::onLoginWithDialog)
  ON_COMMAND(MainWindow::ID_LOGOUT, &MainWindow::onLogout)
  ON_COMMAND(MainWindow::ID_ADVANCED_USER, &MainWindow::onAdvancedUser)
  ON_COMMAND(MainWindow::Id::mainWindowMovePanelLeft, &MainWindow::onMovePanelLeft)
  ON_COMMAND(MainWindow::Id::mainWindowMovePanelRight, &MainWindow::onMovePanelRight)
  ON_COMMAND(MainWindow::Id::mainWindowConnectTo, &MainWindow::onConnectTo)
  ON_COMMAND(MainWindow::Id::mainWindowDoNotDisturb, &MainWindow::onDoNotDisturb)
  ON_COMMAND(MainWindow::Id::mainWindowDynamicAlertDndButton, &MainWindow::onDoNotDisturb)
  ON_COMMAND(MainWindow::Id::mainWindowVoiceMail, &MainWindow::onVoiceMail)
  ON_COMMAND(MainWindow::Id::mainWindowDynamicAlertVoiceMailButton, &MainWindow::onVoiceMail)
  ON_COMMAND(MainWindow::Id::mainWindowBlockCallID, &MainWindow::onBlockCallID)
  ON_COMMAND(MainWindow::Id::mainWindowParkedCalls, &MainWindow::onParkListWindow)
  ON_COMMAND(MainWindow::Id::mainWindowDynamicAlertCallsParkedButton, &MainWindow::onParkListWindow)
  ON_COMMAND(MainWindow::Id::mainWindowK700X, &MainWindow::onK700X)
  ON_COMMAND(MainWindow::Id::mainWindowK700XNoDisconnect, &MainWindow::onK700X)
  ON_COMMAND(MainWindow::Id::mainWindowAssistantRoute, &MainWindow::onAssistantRoute)
  ON_COMMAND(MainWindow::Id::mainWindowASU, &MainWindow::onASU)
  ON_COMMAND(MainWindow::ID_SOFTWARE_UPDATE, &MainWindow::onASU)
  ON_COMMAND(MainWindow::Id::mainWindowModeIndicator, &MainWindow::onModeIndicator)
  ON_COMMAND(MainWindow::Id::mainWindowLocation, &MainWindow::onLocation)
  ON_COMMAND(MainWindow::ID_SHOW_HIDE, &MainWindow::onShowHide)
  ON_COMMAND(MainWindow::Id::mainWindowContents, &MainWindow::onHelp)
  ON_COMMAND(MainWindow::Id::mainWindowTipOfTheDay, &MainWindow::onTipOfDay)
  ON_COMMAND(MainWindow::ID_CLEAR_DATA, &MainWindow::onClearData)
  ON_COMMAND(MainWindow::ID_ABOUT, &MainWindow::onAbout)
  ON_COMMAND(MainWindow::ID_CAPTURE_LOGS, &MainWindow::onCaptureLogs)
  ON_COMMAND(MainWindow::ID_COPY, &MainWindow::onCopy)
  ON_COMMAND(MainWindow::Id::mainWindowMenuFlyoutToggle, &MainWindow::onMenuFlyoutToggle)
  ON_COMMAND(MainWindow::Id::mainWindowCollapsibleDockContainerButton, &MainWindow::onCollapsibleContainerButton)
  ON_MESSAGE(SystrayIcon::kCallbackMessage, &MainWindow::onSystrayIcon)
  ON_COMMAND_RANGE(MainWindow::FIRST_STATUS_COMMAND, MainWindow::LAST_STATUS_COMMAND, &MainWindow::onReservedCommand)
  ON_COMMAND(MainWindow::Id::mainWindowStatus, &MainWindow::onChangeStatus)
  ON_COMMAND(PresenceStatusMenu::kNewNote, &MainWindow::onNewStatus)
  ON_COMMAND(PresenceStatusMenu::kManageNotes, &MainWindow::onManageNotes)
  ON_COMMAND(5370, &MainWindow::onManageNotes)
  ON_COMMAND(MainWindow::Id::mainWindowRefresh, &MainWindow::onRefreshButtonClicked)
  ON_COMMAND(MainWindow::Id::mainWindowNewCalls, &MainWindow::onNewCalls)
  ON_COMMAND(MainWindow::Id::mainWindowDynamicAlertMissedCallsButton, &MainWindow::onMissedCalls)
  ON_COMMAND(MainWindow::Id::mainWindowCallPickup, &MainWindow::onCallPickupCommand)
  ON_COMMAND(MainWindow::Id::mainWindowNewCallPickup, &MainWindow::onCallPickupCommand)
  ON_COMMAND(MainWindow::Id::mainWindowCallForwardClose, &MainWindow::onCallForwardNotificationClose)
  ON_COMMAND(MainWindow::Id::mainWindowContactRequest, &MainWindow::onContactRequest)
  ON_BN_CLICKED(MainWindow::Id::mainWindowVideoReceive, &MainWindow::onVideoReceive)
  ON_BN_DOUBLECLICKED(MainWindow::Id::mainWindowVideoReceive, &MainWindow::onVideoCheck)
END_MESSAGE_MAP()

MainWindow::MainWindow(Controller::MainWindowController* controller, MainWindowControllerOps* ops,
                       const MainWindowServices& services)
    : services_(services),
      controller_(controller),
      ops_(ops),
      converged_(services_.telvoxModes->isConverged()),
      hasToggleButtons_(false),
      checkedFeatureButton_(nullptr),
      presence_(false),
      pbxConnected_(false),
      callForwardNotify_(this),
      newCallsBlinking_(false),
      newCallPickupBlinking_(false),
      voiceMailWaiting_(false),
      newCallsBlinkingAtSignOut_(false),
      accelTable_(nullptr),
      timerScheduler_(new TimerScheduler()),
      trayVerificationTimer_(nullptr),
      suspendDone_(false),
      shownOnce_(false),
      manageNotes_(services_.ini->isManageNotesEnabled()),
      missedCallsList_(0),
      handlersRegistered_(false),
      alive_(std::make_shared<bool>(true)) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<void*>(controller));
  VRQ_ASSERT(ops != 0);
  for (SkinRedirectionControl* link :
       {static_cast<SkinRedirectionControl*>(&routes_), static_cast<SkinRedirectionControl*>(&portivo_),
        static_cast<SkinRedirectionControl*>(&softwareUpdate_), static_cast<SkinRedirectionControl*>(&contents_)})
    link->setLinkInterpreter(services_.skinGlobals->getLinkInterpreter());
  services_.watchedUsers->addWatchedUserListener(this);
  services_.prefs->getMSOfficePrefs().msOfficePrefsHandlers_.add(this);
  create();
}

MainWindow::~MainWindow() {
  VRQ_TRACE_FUNCTION();
  *alive_ = false;
  keypad_.reset();
  services_.watchedUsers->removeWatchedUserListener(this);
  services_.prefs->getMSOfficePrefs().msOfficePrefsHandlers_.remove(this);
  cancelTimer(trayVerificationTimer_);
  if (ops_ != nullptr) ops_->viewDetached();
  // The scheduler discards the displays' timers itself; then the displays go
  // while the controls they reach still exist (the tray icon with them).
  if (displays_) displays_->forgetTimers();
  timerScheduler_.reset();
  displays_.reset();
  // A window destroyed without the exit-now event still leaves its lists.
  if (handlersRegistered_) unregisterHandlers();
  if (::IsWindow(GetSafeHwnd())) uiUpdateHandlers().remove(&menuFlyout_);
  destroyAccelTable();
  for (SkinButton* button : {&loginMenuButton_, &viewMenuButton_, &toolsMenuButton_, &helpMenuButton_})
    button->setMenu(nullptr);
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

const wchar_t* MainWindow::windowClassName() {
  // Unique to the client: a later start finds the running client's window by it.
  return L"VRQ_Main_{6F3A7C52-2D4B-4E91-9B0A-5C1E8D7F3A26}";
}

void MainWindow::create() {
  VRQ_TRACE_FUNCTION();
  const wchar_t* const kClassName = windowClassName();
  WNDCLASSW wc = {};
  if (!::GetClassInfoW(AfxGetInstanceHandle(), kClassName, &wc)) {
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = ::DefWindowProcW;
    wc.hInstance = AfxGetInstanceHandle();
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = kClassName;
    if (!AfxRegisterClass(&wc))
      VRQ_THROW(CreateSkinFrameWndException("Error creating main frame window class."));
  }
  if (!CreateEx(0, kClassName, L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                nullptr, nullptr))
    VRQ_THROW(CreateSkinFrameWndException("Error creating main frame window."));
  const std::wstring title = windowTextOf(*this);
  resetProperties();
  SetWindowText(title.c_str());
}

int MainWindow::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  createOrFail<CreateMainWindowException>("Main Window creation failed.", [this] {
    statusMenu_.create(this, Id::mainWindowStatusMenu);
    statusPopupMenu_.createPopup();
    createMenus();
    createControls();
    systrayMenu_.createPopup();
  });
  displayWindow_.reset(new MainWindowDisplayWindow(*this));
  ActionQueue* uiQueue = services_.skinGlobals->getActionQueue();
  displays_.reset(new MainWindowDisplays(*displayWindow_, *timerScheduler_, uiQueue, uiQueue, manageNotes_, services_));
  displayWindow_->createSystrayMenu();
  displays_->statusMenu().createStatusMenu();
  displays_->statusMenu().enableStatusMenu(false);
  registerHandlers();
  if (ops_ != nullptr) ops_->viewAttached();
  keypad_ = std::make_unique<MainWindowKeypad>(*this);
  connectTo_.setState(0);
  connStatic_.SetWindowText(text(L"MAINWINDOW_STATUS_DISCONNECTED").c_str());
  return 0;
}

void MainWindow::createControls() {
  createChildren(this, child(loginName_, Id::mainWindowLoginName, SkinStatic::TYPE_TEXT),
                 child(mainPanel_, Id::mainWindowMainPanel), child(movePanelLeft_, Id::mainWindowMovePanelLeft),
                 child(movePanelRight_, Id::mainWindowMovePanelRight));
  struct Made {
    SkinButton* button;
    int id;
  };
  const Made buttons[] = {
      {&quickStart_, Id::mainWindowQuickStart},
      {&makeACall_, Id::mainWindowMakeACall},
      {&instantMessaging_, Id::mainWindowInstantMessaging},
      {&smsMessaging_, Id::mainWindowSmsMessaging},
      {&directory_, Id::mainWindowDirectory},
      {&callLogs_, Id::mainWindowCallLogs},
      {&callPickup_, Id::mainWindowCallPickup},
      {&phone_, Id::mainWindowPhone},
      {&friendsOnline_, Id::mainWindowFriendsOnline},
      {&networkPresence_, Id::mainWindowNetworkPresence},
      {&favorites_, Id::mainWindowFavorites},
      {&favoritesPresence_, Id::mainWindowFavoritesPresence},
      {&preferences_, Id::mainWindowPreferences},
      {&sendFile_, Id::mainWindowSendFile},
      {&sharing_, Id::mainWindowSharing},
      {&routes_, Id::mainWindowRoutes},
      {&portivo_, Id::mainWindowPortivo},
      {&assistantConsole_, Id::mainWindowAssistantConsole},
      {&retrieveWithId_, Id::mainWindowRetrieveWithId},
      {&chat_, Id::mainWindowChat},
      {&chatView_, Id::mainWindowChatView},
      {&contactRequest_, Id::mainWindowContactRequest},
      {&refresh_, Id::mainWindowRefresh},
  };
  for (const Made& made : buttons) made.button->create(this, made.id);
  struct MadeMulti {
    SkinMultiStateButton* button;
    int id;
    unsigned int states;
  };
  const MadeMulti multi[] = {
      {&connectTo_, Id::mainWindowConnectTo, 3},
      {&parkedCalls_, Id::mainWindowParkedCalls, 2},
      {&newCalls_, Id::mainWindowNewCalls, 2},
      {&doNotDisturb_, Id::mainWindowDoNotDisturb, 2},
      {&voiceMail_, Id::mainWindowVoiceMail, 2},
      {&videoReceive_, Id::mainWindowVideoReceive, 3},
      {&k700x_, Id::mainWindowK700X, 3},
      {&k700xNoDisconnect_, Id::mainWindowK700XNoDisconnect, 2},
      {&assistantRoute_, Id::mainWindowAssistantRoute, 2},
      {&asu_, Id::mainWindowASU, 4},
      {&modeIndicator_, Id::mainWindowModeIndicator, 4},
      {&newCallPickup_, Id::mainWindowNewCallPickup, 2},
      {&blockCallID_, Id::mainWindowBlockCallID, 2},
  };
  for (const MadeMulti& made : multi) made.button->create(this, made.id, made.states);
  menuFlyout_.create(this, Id::mainWindowMenuFlyout);
  uiUpdateHandlers().add(&menuFlyout_);
  createChildren(this, child(menuFlyoutToggle_, Id::mainWindowMenuFlyoutToggle), child(status_, Id::mainWindowStatus),
                 child(dynamicAlertContainer_, Id::mainWindowDynamicAlertContainer),
                 child(dynamicAlertVoiceMail_, Id::mainWindowDynamicAlertVoiceMailButton),
                 child(dynamicAlertMissedCalls_, Id::mainWindowDynamicAlertMissedCallsButton),
                 child(dynamicAlertCallsParked_, Id::mainWindowDynamicAlertCallsParkedButton),
                 child(dynamicAlertDnd_, Id::mainWindowDynamicAlertDndButton),
                 child(callForwardNotify_, Id::mainWindowCallForwardNotifyFloater),
                 child(callForwardDisplayName_, Id::mainWindowCallForwardDisplayName, SkinStatic::TYPE_TEXT),
                 child(callForwardTitle_, Id::mainWindowCallForwardTitle, SkinStatic::TYPE_TEXT),
                 child(callForwardClose_, Id::mainWindowCallForwardClose));

  const Net::PresenceStatusInfo unknown;
  status_.setStatus(0, text(L"PRESENCE_UNKNOWN"), Data::UserStatusManager::presenceInfoToString(unknown));

  createChildren(
      this, child(location_, Id::mainWindowLocation), child(dockContainer_, Id::mainWindowDockContainer),
      child(connStatic_, Id::mainWindowConnStatic, SkinStatic::TYPE_TEXT),
      child(activeCallStatic_, Id::mainWindowActiveCallStatic, SkinStatic::TYPE_TEXT),
      child(title_, Id::mainWindowTitle, SkinStatic::TYPE_TEXT), child(loginMenuButton_, Id::mainWindowLoginMenuButton),
      child(viewMenuButton_, Id::mainWindowViewMenuButton), child(toolsMenuButton_, Id::mainWindowToolsMenuButton),
      child(helpMenuButton_, Id::mainWindowHelpMenuButton),
      child(dockContainerToggle_, Id::mainWindowCollapsibleDockContainerButton));
  dockContainerToggle_.setCheck(!services_.prefs->getUserSettings().getMainDockContainerCollapsed());
  collapsibleDockContainer_.create(this, Id::mainWindowCollapsibleDockContainer);
  mainMenuGroup_.setOwnerWindow(this);
  for (SkinButton* button : {&loginMenuButton_, &viewMenuButton_, &toolsMenuButton_, &helpMenuButton_})
    mainMenuGroup_.addButton(button);
  contents_.create(this, Id::mainWindowContents);
}

void MainWindow::setProperty(const std::wstring& name, const std::wstring& value) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name << " value=" << value);
  using Value = const std::wstring&;
  static const PropertyTable<MainWindow> table{
      {L"trayicons",
       [](MainWindow& s, Value, Value value) {
         const std::vector<std::wstring> images = readLineList(value);
         if (images.size() > kTrayIconLimit)
           VRQ_THROW_INFO(InvalidPropertyValueException("To many images specified"), images.size());
         s.trayIconImages_ = images;
       }},
      {L"mainmenuitems",
       [](MainWindow& s, Value, Value value) { setMenuItemTexts(s.mainMenuItems_, readList(value)); }},
      {L"loginmenuitems",
       [](MainWindow& s, Value, Value value) { setMenuItemTexts(s.loginMenuItems_, readList(value)); }},
      {L"viewmenuitems",
       [](MainWindow& s, Value, Value value) { setMenuItemTexts(s.viewMenuItems_, readList(value)); }},
      {L"helpmenuitems",
       [](MainWindow& s, Value, Value value) { setMenuItemTexts(s.helpMenuItems_, readList(value)); }},
      {L"toolsmenuitems",
       [](MainWindow& s, Value, Value value) {
         s.createToolsMenuItems();
         setMenuItemTexts(s.toolsMenuItems_, readList(value));
       }},
      {L"systraymenuitems",
       [](MainWindow& s, Value, Value value) {
         if (s.displayWindow_) s.displayWindow_->setSystrayMenuTexts(readList(value));
       }},
      {L"hastogglebuttons",
       [](MainWindow& s, Value, Value value) {
         Skin::PropertyMarshaller::unmarshalProperty(value, s.hasToggleButtons_);
         if (!s.hasToggleButtons_ && s.checkedFeatureButton_ != nullptr) {
           s.checkedFeatureButton_->setCheck(false);
           s.checkedFeatureButton_ = nullptr;
           s.Invalidate();
         }
       }},
      {L"missedcallslist",
       [](MainWindow& s, Value, Value value) {
         std::wstring lower = value;
         std::transform(lower.begin(), lower.end(), lower.begin(), ::towlower);
         if (lower == L"inbox") {
           s.missedCallsList_ = 0;
         } else if (lower == L"missed") {
           s.missedCallsList_ = 3;
         } else {
           VRQ_THROW_INFO(InvalidPropertyValueException("invalid missedcallslist value"), value);
         }
       }},
      {L"disablemenu",
       [](MainWindow& s, Value name, Value value) {
         Skin::PropertyMarshaller::unmarshalProperty(value, s.disableMenu_);
         s.SkinFrameWnd::setProperty(name, value);
       }},
      {L"title",
       [](MainWindow& s, Value name, Value value) {
         if (s.converged_ && value != L"MAINWINDOW_CONVERGEDTITLE" && isConvergedTitleMode(*s.services_.telvoxModes))
           s.SkinFrameWnd::setProperty(name, L"MAINWINDOW_CONVERGEDTITLE");
         else
           s.SkinFrameWnd::setProperty(name, value);
       }},
  };
  if (!table.dispatch(*this, name, value)) SkinFrameWnd::setProperty(name, value);
}

bool MainWindow::skinPlacesMenuButtons() {
  for (SkinButton* button : {&loginMenuButton_, &viewMenuButton_, &toolsMenuButton_, &helpMenuButton_}) {
    if (button->GetSafeHwnd() == nullptr || (button->GetStyle() & WS_VISIBLE) == 0) continue;
    CRect placed;
    button->GetWindowRect(&placed);
    if (placed.Width() > 1 && placed.Height() > 1) return true;
  }
  return false;
}

void MainWindow::resetProperties() {
  VRQ_TRACE_FUNCTION();
  ::SetMenu(GetSafeHwnd(), nullptr);
  resetMenus();
  if (displayWindow_) displayWindow_->resetSystrayMenu();
  hasToggleButtons_ = false;
  if (checkedFeatureButton_ != nullptr) checkedFeatureButton_->setCheck(false);
  checkedFeatureButton_ = nullptr;
  UpdateWindow();
  missedCallsList_ = 0;
  disableMenu_ = false;
  menuButtonsAreTheBar_ = false;
  SkinFrameWnd::resetProperties();
}

namespace {

// The main container's record of the call dock's view container, or 0.
int callDockContainerId(Skin::ISkinTopLevelWindow& window) {
  Skin::ViewContainerMap* containers = window.getViewContainers();
  if (containers == nullptr) return 0;
  auto found = containers->find(L"calldock");
  return found == containers->end() || found->second.container == nullptr ? 0 : found->second.id;
}

}  // namespace

void MainWindow::refreshViewContainers() {
  SkinFrameWnd::refreshViewContainers();
  // A view docked in a view container (the call dock) fills it.
  if (Skin::ViewContainerMap* containers = getViewContainers()) {
    for (auto& entry : *containers) {
      SkinContainer* container = entry.second.container;
      auto* client = dynamic_cast<SkinDockClient*>(entry.second.dockedClient);
      if (container == nullptr || client == nullptr || ::GetParent(client->GetSafeHwnd()) != container->m_hWnd)
        continue;
      CRect area, inside;
      container->GetClientRect(&area);
      client->GetClientRect(&inside);
      if (area.Size() != inside.Size()) client->setBounds(0, 0, area.Width(), area.Height());
    }
  }
  SkinContainer* main = getMainContainer();
  const int dockId = callDockContainerId(*this);
  if (main == nullptr || dockId == 0 || callDockArrangePosted_) return;
  // Called from inside the main container's layout: the change is arranged
  // once that pass is over, before anything is painted.
  if (callDockPlace_.needsArranging(*main, dockId) && PostMessage(kArrangeCallDockMessage, 0, 0))
    callDockArrangePosted_ = true;
}

LRESULT MainWindow::onArrangeCallDock(WPARAM, LPARAM) {
  callDockArrangePosted_ = false;
  SkinContainer* main = getMainContainer();
  const int dockId = callDockContainerId(*this);
  if (main != nullptr && dockId != 0) callDockPlace_.arrange(*main, dockId, Id::mainWindowDockContainer);
  return 0;
}

LRESULT MainWindow::onSizeRequest(WPARAM wParam, LPARAM lParam) {
  const auto* header = reinterpret_cast<const notifyHeader*>(wParam);
  if (header == nullptr || header->code != NOTIFY_SIZE_CHANGE)
    return SkinFrameWnd::onVRQNotify(wParam, lParam);
  notifySizeChange request = *reinterpret_cast<const notifySizeChange*>(wParam);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  GetWindowPlacement(&placement);
  if (request.dy != 0 && placement.showCmd != SW_SHOWMINIMIZED && placement.showCmd != SW_SHOWMAXIMIZED) {
    CRect window;
    GetWindowRect(&window);
    const CRect work(Skin::getClientMonitorWorkArea(window));
    int moveUp = 0;
    const int taken = callDockPlace_.fitHeight(request.dy, window, work, moveUp);
    if (moveUp > 0)
      SetWindowPos(nullptr, window.left, window.top - moveUp, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The limits follow the height the window really takes.
    if (request.dMinHeight == request.dy) request.dMinHeight = taken;
    if (request.dMaxHeight == request.dy) request.dMaxHeight = taken;
    request.dy = taken;
  }
  return SkinFrameWnd::onVRQNotify(reinterpret_cast<WPARAM>(&request), lParam);
}

void MainWindow::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  SkinFrameWnd::doneSkinning();
  callDockPlace_.reset();
  cancelTimer(trayVerificationTimer_);
  // Every display reads its state again: a skinning pass may come at any time.
  if (ops_ != nullptr) {
    onUserNameChanged(ops_->getUserName());
    onVideoConfigurationChanged(ops_->getVideoConfiguration());
    onVoiceMailEnabled((ops_->getEnabledFeatures() & VRQ::Data::ServicePackage::VoiceMail) != 0);
    onDeskPhoneStateChanged(ops_->getUsek700xPhone() ? 3 : 5);
  }
  // The mode indicator shows the mode in force from the start (none in the
  // standard mode), not only after the next switch.
  onTelvoxModeChanged();
  onAssistantRouteStateChanged(services_.assistantRoute->isAssistantRouteEnabled());
  title_.setProperty(L"text", converged_ && isConvergedTitleMode(*services_.telvoxModes) ? L"MAINWINDOW_CONVERGEDTITLE"
                                                                                         : L"MAINWINDOW_TITLE");
  location_.setText(services_.prefs->getNetworkPrefs().getActiveLocationString());
  if (ops_ != nullptr) onParkedCallWaiting(ops_->isParkedCallWaiting());

  fillMenu(&loginMenu_, &loginMenuItems_);
  fillMenu(&helpMenu_, &helpMenuItems_);
  fillMenu(&mainMenu_, &mainMenuItems_);
  // The standard menu bar of skin mode 2, unless the skin draws its own
  // row of menu buttons: one bar, never two.
  const int skinMode = services_.prefs->getUserIntfPrefs().getSkinMode();
  menuButtonsAreTheBar_ = skinMode == 1 || (skinMode == 2 && skinPlacesMenuButtons());
  if (skinMode == 2 && !menuButtonsAreTheBar_) ::SetMenu(GetSafeHwnd(), mainMenu_.GetSafeHmenu());
  // Without a menu bar to show, the controls take the whole client area.
  if (disableMenu_ || mainMenu_.GetSubMenu(0) == nullptr) reLayout();
  destroyAccelTable();
  createAccelTable();
  menuFlyout_.show(false, nullptr);
  voiceMailDynamicAlert(voiceMailWaiting_ ? 1 : 0);
  if (ops_ != nullptr) {
    missedCallsDynamicAlert(ops_->getNewMissedCallsCount());
    callsParkedDynamicAlert(ops_->isParkedCallWaiting() ? 1 : 0);
  }
  if (controller_ != nullptr) Controller::presencePart(*controller_).onCallFeatureChanged();

  // Default links, unless the skin gave one.
  const Data::KeswinIni& ini = *services_.ini;
  if (contents_.getRedirectionLink().empty()) contents_.setProperty(L"url", ini.getHelpUrl());
  if (!contents_.getRedirectionLink().empty())
    services_.prefs->getUserSettings().setUninterpretedHelpUrl(contents_.getRedirectionLink());
  if (portivo_.getRedirectionLink().empty()) portivo_.setProperty(L"url", ini.getPortivoUrl());
  if (softwareUpdate_.getRedirectionLink().empty())
    softwareUpdate_.setProperty(L"url", ini.getASUWebServerAddress());
  if (routes_.getRedirectionLink().empty()) routes_.setProperty(L"url", ini.getRoutesUrl());
  blinkNewCallsButton(newCallsBlinking_);

  loginMenuButton_.setMenu(&loginMenu_);
  viewMenuButton_.setMenu(&viewMenu_);
  toolsMenuButton_.setMenu(&toolsMenu_);
  helpMenuButton_.setMenu(&helpMenu_);
  onEnabledFeaturesChanged();
  onMSOfficePrefsChanged();
  std::wstring imageList;
  statusMenu_.getImageList(imageList);
  if (!imageList.empty()) statusPopupMenu_.setProperty(L"imagelist", imageList);
  if (!displays_) return;
  std::vector<std::wstring> trayImages;
  for (std::wstring name : trayIconImages_) {
    std::replace(name.begin(), name.end(), L'\\', L'/');
    trayImages.push_back(services_.skins->resolveFilePath(name));
  }
  displays_->systray().setImages(trayImages);
  displays_->docking().setUndockedLimits(getMinSize(), getMaxSize());
  displays_->alerts().setMissedCallsList(missedCallsList_);
  displays_->alerts().voiceMailDynamicAlert(voiceMailWaiting_);
  displays_->alerts().missedCallsDynamicAlert(controller_ != nullptr ? Controller::noticesPart(*controller_).getNewMissedCallsCount() : 0);
  displays_->alerts().callsParkedDynamicAlert(controller_ != nullptr && Controller::noticesPart(*controller_).isParkedCallWaiting());
  displays_->systray().cancelVerification();
  displays_->systray().onVerifySystrayIcon();
}

bool MainWindow::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("showState=" << showState);
  if (!shownOnce_ && showState != HIDE) {
    shownOnce_ = true;
    restoreWindowState();
  }
  switch (showState) {
    case SHOW:
    case SHOW_ON_TOP: {
      WINDOWPLACEMENT placement = {};
      placement.length = sizeof(placement);
      GetWindowPlacement(&placement);
      ShowWindow(placement.showCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOW);
      if (showState == SHOW_ON_TOP) BringWindowToTop();
      SetForegroundWindow();
      break;
    }
    case HIDE:
      ShowWindow(SW_HIDE);
      break;
    case MINIMIZE:
      ShowWindow(SW_MINIMIZE);
      break;
    case MAXIMIZE:
      ShowWindow(SW_SHOWMAXIMIZED);
      break;
    default:
      return true;
  }
  return false;
}

void MainWindow::saveWindowState() {
  VRQ_TRACE_FUNCTION();
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(&placement);
  const RECT& r = placement.rcNormalPosition;
  const int x = r.left < 0 ? 0 : r.left;
  const int y = r.top < 0 ? 0 : r.top;
  const int state = ::IsZoomed(GetSafeHwnd()) ? 2 : 0;
  services_.prefs->getUserSettings().setWindowSettings(Id::mainWindowID, x, y, r.right - r.left, r.bottom - r.top,
                                                       state);
}

void MainWindow::restoreWindowState() {
  VRQ_TRACE_FUNCTION();
  if (ops_ != nullptr) ops_->setStartupClientView();
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(&placement);
  placement.showCmd = SW_HIDE;
  Data::UserSettings& settings = services_.prefs->getUserSettings();
  int x = 0, y = 0, width = 0, height = 0, state = 0;
  if (settings.haveWindowSettings(Id::mainWindowID) &&
      settings.getWindowSettings(Id::mainWindowID, x, y, width, height, state)) {
    placement.rcNormalPosition = RECT{x, y, x + width, y + height};
    if (state == 2) placement.showCmd = SW_SHOWMAXIMIZED;
  }
  SetWindowPlacement(&placement);
  if (ops_ != nullptr) ops_->restoreDockedViews();
}

void MainWindow::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  if (state == WA_INACTIVE) {
    const HWND focus = ::GetFocus();
    focusBeforeLeaving_ = ::IsChild(GetSafeHwnd(), focus) ? focus : nullptr;
  } else if (!minimized && ::GetActiveWindow() == GetSafeHwnd()) {
    // The window takes the keyboard when it comes to the front, so that its
    // accelerators answer before any control was clicked. Back because the
    // window that had the keyboard went (closed, Alt+F4), the control that
    // had it has it again, so that what is typed next reaches it. Otherwise
    // (a click, which a window manager may tell before the press itself)
    // the frame has it and the control clicked takes it, as it always did.
    const HWND focus = ::GetFocus();
    const HWND before = focusBeforeLeaving_;
    focusBeforeLeaving_ = nullptr;
    const bool otherWent = other == nullptr || !::IsWindowVisible(other->GetSafeHwnd());
    if (focus != GetSafeHwnd() && !::IsChild(GetSafeHwnd(), focus)) {
      if (state == WA_ACTIVE && otherWent && PreTranslateHelper::canTakeAgain(GetSafeHwnd(), before))
        ::SetFocus(before);
      else
        SetFocus();
    }
  }
  if (state != WA_INACTIVE) {
    if (!::RegisterHotKey(GetSafeHwnd(), UI_RECORDER_HOTKEY_ID, MOD_CONTROL | MOD_SHIFT, 0x52))
      VRQ_TRACE_ERROR("Could not register the UI Recorder hot key!");
  } else {
    mainMenuGroup_.cancelTracking();
    if (!::UnregisterHotKey(GetSafeHwnd(), UI_RECORDER_HOTKEY_ID))
      VRQ_TRACE_ERROR("Could not unregister the UI Recorder hot key!");
  }
  if (!mainWindowListeners_.empty()) {
    const bool active = state == WA_ACTIVE || state == WA_CLICKACTIVE;
    mainWindowListeners_.callHandlers(&IMainWindowListener::onMainWindowActivated, active);
  }
}

void MainWindow::tellPositionChanged() {
  if (mainWindowListeners_.empty()) return;
  RECT rect;
  GetWindowRect(&rect);
  mainWindowListeners_.callHandlers(&IMainWindowListener::onMainWindowPositionChanged, rect);
}

void MainWindow::OnMove(int x, int y) {
  SkinTopLevelWindowImpl::OnMove(x, y);
  tellPositionChanged();
}

void MainWindow::OnSize(UINT type, int cx, int cy) {
  SkinFrameWnd::OnSize(type, cx, cy);
  tellPositionChanged();
  if (isMaximized()) {
    CMenu* system = GetSystemMenu(FALSE);
    if (system != nullptr) system->EnableMenuItem(SC_MOVE, MF_BYCOMMAND | MF_GRAYED);
  } else {
    GetSystemMenu(TRUE);
  }
}

void MainWindow::OnShowWindow(BOOL show, UINT status) {
  SkinTopLevelWindowImpl::OnShowWindow(show, status);
  if (!mainWindowListeners_.empty()) {
    const bool shown = show != FALSE;
    mainWindowListeners_.callHandlers(&IMainWindowListener::onMainWindowShown, shown);
  }
}

void MainWindow::OnClose() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(ops_ != NULL);
  trimWorkingSet();
  if (ops_ != nullptr) ops_->close();
}

void MainWindow::onExit() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(ops_ != NULL);
  performExit(false, false, false);
}

void MainWindow::performExit(bool showExitDlg, bool endingSession, bool networkStopFlag) {
  VRQ_TRACE_FUNCTION_ARGS("showExitDlg=" << showExitDlg);
  if (ops_ == nullptr || !ops_->exit(showExitDlg, endingSession, networkStopFlag)) return;
  menuFlyout_.hide();
  if (endingSession) onExitEvent(1);
  cancelTimer(trayVerificationTimer_);
  if (displays_) {
    displays_->systray().cancelVerification();
    displays_->systray().removeSystrayIcon();
  }
}

BOOL MainWindow::OnQueryEndSession() {
  VRQ_TRACE_FUNCTION();
  const LRESULT r = Default();
  if (r == 0 || (ops_ != nullptr && ops_->isEmergencyMode())) return FALSE;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindow::OnQueryEndSession: PC is shutting down or user log off.");
  performExit(true, true, kOnVista);
  // The session ends once the shutdown has run its course.
  const std::shared_ptr<bool> alive = alive_;
  runNestedLoop(alive, [] { return false; });
  return TRUE;
}

LRESULT MainWindow::onPowerBroadcast(WPARAM wParam, LPARAM lParam) {
  VRQ_TRACE_FUNCTION_ARGS("wParam=" << wParam << " lParam=" << lParam);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindow::onPowerBroadcast: wParam=" << wParam);
  VRQ_ASSERT(ops_ != NULL);
  switch (wParam) {
    case PBT_APMQUERYSUSPEND:
      if (ops_ != nullptr && ops_->isEmergencyMode()) return BROADCAST_QUERY_DENY;
      suspendDone_ = false;
      // fall through
    case PBT_APMSUSPEND:
      if (!suspendDone_) {
        if (kOnVista || !services_.prefs->getSystemPrefs().getExitStandbyValue()) {
          if (ops_ != nullptr) ops_->suspend();
        } else {
          performExit(true, false, true);
        }
        const std::shared_ptr<bool> alive = alive_;
        runNestedLoop(alive, [this] { return suspendDone_; });
        if (!*alive) return TRUE;
        suspendDone_ = true;
      }
      break;
    case PBT_APMQUERYSUSPENDFAILED:
    case PBT_APMRESUMECRITICAL:
    case PBT_APMRESUMESUSPEND:
      if (ops_ != nullptr) ops_->resume();
      suspendDone_ = false;
      break;
    default:
      break;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindow::onPowerBroadcast: control returned to the OS");
  return TRUE;
}

void MainWindow::onExitEvent(int event) {
  VRQ_TRACE_FUNCTION_ARGS("event=" << event);
  if (event == 0) {
    suspendDone_ = true;
  } else if (event == 1) {
    if (handlersRegistered_) unregisterHandlers();
    saveWindowState();
  }
}

void MainWindow::cancelTimer(Timer*& timer) {
  if (timer == nullptr) return;
  if (timerScheduler_) timerScheduler_->cancel(timer);
  timer = nullptr;
}

bool MainWindow::hasController(const char* where) {
  if (ops_ != nullptr) return true;
  VRQ_TRACE_ERROR("Assertion failed: \"controller_ != NULL\" in " << where);
  return false;
}

std::wstring MainWindow::escapeAmpersands(const std::wstring& value, int count) {
  std::wstring escaped;
  for (wchar_t c : value) {
    if (c == L'&')
      escaped.append(static_cast<size_t>(count > 0 ? count : 0), L'&');
    else
      escaped += c;
  }
  return escaped;
}

std::wstring MainWindow::buildSystrayTooltip() {
  std::wstring tip = text(L"SYSTRAY_TOOLTIP") + L" ";
  if (presence_) {
    tip += escapeAmpersands(Data::UserStatusManager::presenceInfoToString(services_.userStatus->getMyStatus()), 3);
  } else if (ops_ == nullptr || ops_->isLogout()) {
    tip += text(L"OFFLINE_NOTE");
  } else {
    tip += text(L"CONNECTED_STATE");
  }
  return tip;
}

}  // namespace UI
}  // namespace VRQ
