#pragma once
// The client's main window (view 5326, main.xml): the skinned top-level
// frame the user sees from start-up to exit. It holds the feature buttons,
// the presence status control, the menu-bar buttons with their menus, the
// dock container into which feature views dock, the alerts and the
// call-forward notification; it follows the main controller's account
// events and turns every command of its menus, buttons and accelerators
// into a call on its controller. Closing it only hides it; the client ends
// through Exit, the end of the session or a suspend with exit on standby.

#include <memory>
#include <string>
#include <vector>

#include "Controller/MainWindow/MainWindowEvents.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/IDockServer.h"
#include "Controls/MainMenuGroup.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinFloaterContainer.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinMenu.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinToggleButton.h"
#include "Controls/SkinUrlLink.h"
#include "Controls/SmartCollapsible.h"
#include "Controls/StatusControl.h"
#include "Misc/HandlerList.h"
#include "Skin/ControlIds.h"
#include "UI/MainWindow/CallDockPlace.h"
#include "UI/MainWindow/MainWindowDockContainer.h"
#include "UI/MainWindow/MainWindowServices.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/AssistantRoute.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/ForwardedCallManager.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqdata/WatchedUsersManager.h"

namespace VRQ {
class TimerScheduler;
struct Timer;
namespace Controller {
class MainWindowController;
}  // namespace Controller
namespace UI {

class MainWindowControllerOps;
class MainWindowDisplays;
class MainWindowDisplayWindow;
class MainWindowKeypad;

class MainWindow : public SkinFrameWnd,
                   public IManagedView,
                   public Controller::MainWindowEvents::IUserStatusChangedHandler,
                   public Controller::MainWindowEvents::IUserNameChangedHandler,
                   public Controller::MainWindowEvents::IUserConnectedHandler,
                   public Controller::MainWindowEvents::IReceivingCallHandler,
                   public Controller::MainWindowEvents::IDoNotDisturbChangedHandler,
                   public Controller::MainWindowEvents::IVideoConfigurationChangedHandler,
                   public Controller::MainWindowEvents::IVoiceMailEventHandler,
                   public Controller::MainWindowEvents::Ik700xStateChangedHandler,
                   public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                   public Controller::MainWindowEvents::IParkedCallEventHandler,
                   public Data::NetworkPrefs::ILocationHandler,
                   public Controller::MainWindowEvents::IASUStateChangedHandler,
                   public Controller::MainWindowEvents::IProxyChangedHandler,
                   public Controller::MainWindowEvents::IBlockCallIDEventHandler,
                   public Controller::MainWindowEvents::IExitEventHandler,
                   public Controller::MainWindowEvents::IDynamicAlertEventHandler,
                   public Controller::MainWindowEvents::IGroupPickupInfoUpdatedHandler,
                   public Controller::MainWindowEvents::IAdHocPickupInfoUpdatedHandler,
                   public Data::AssistantRoute::IAssistantRouteEventHandler,
                   public Data::IWatchedUserEventListener,
                   public Data::ForwardedCallManager::IForwardedCallManagerEventListener,
                   public SkinFloaterContainer::IAnimationListener,
                   public Data::UserStatusManager::IPBXPresenceChangeHandler,
                   public Data::ITelvoxModeEventHandler,
                   public Data::MSOfficePrefs::IMSOfficePrefsHandler,
                   public Controller::MainWindowEvents::IXCAPUpdate,
                   public IDockServer {
 public:
  using Id = Skin::ControlId;
  enum {
    UI_RECORDER_HOTKEY_ID = 300,
    // The controller's show state that also raises the window above the others.
    SHOW_ON_TOP = 4,
    FIRST_STATUS_COMMAND = 14000,
    LAST_STATUS_COMMAND = 14999,
  };
  // Posted to itself when the call dock's height changed during a layout.
  static constexpr UINT kArrangeCallDockMessage = WM_APP + 21;
  // Control and command ids, as the element map gives them.
  enum {
    ID_LOGIN = 5378,
    ID_LOGIN_WITH_DIALOG = 5379,
    ID_LOGOUT = 5380,
    ID_EXIT = 5381,
    ID_ADVANCED_USER = 5382,
    ID_SOFTWARE_UPDATE = 5384,
    ID_CAPTURE_LOGS = 5386,
    ID_ABOUT = 5387,
    ID_SHOW_HIDE = 5388,
    ID_RETRIEVE_PARKED = 5389,
    ID_CHAT_VIEW_MENU = 5390,
    ID_PHONE_MENU = 5391,
    ID_CLEAR_DATA = 5394,
    ID_LAUNCH_MEET_ME = 5395,
    ID_PRESENCE_WATCHERS = 5396,
    ID_PRESENCE_AUTHORIZATION = 5397,
    ID_COPY = 5407,
  };

  // One menu entry. For a pop-up item the id is the sub-menu's handle.
  struct MenuItem {
    explicit MenuItem(INT_PTR itemId) : id(itemId) {}
    INT_PTR id;
    bool isPopup = false;
    std::wstring text;  // text key; "VOID" is never shown
    bool enabled = true;
    bool visible = true;
    // False when this build lacks what the command opens: the item stays
    // grey whatever else enables it.
    bool built = true;
    int separatorsBefore = 0;
  };
  using MenuItems = std::vector<MenuItem>;

  // Follows the main window's place, activation and visibility (the
  // remote-video slide-out does).
  class IMainWindowListener {
   public:
    virtual void onMainWindowPositionChanged(const RECT& windowRect) = 0;
    virtual void onMainWindowActivated(bool active) = 0;
    virtual void onMainWindowShown(bool shown) = 0;

   protected:
    ~IMainWindowListener() = default;
  };

  // Neither is owned; both outlive the window. `controller` may be null
  // only in tests that need none of its lists.
  MainWindow(Controller::MainWindowController* controller, MainWindowControllerOps* ops,
             const MainWindowServices& services);
  ~MainWindow() override;

  // The window class, by which a later start of the client finds it.
  static const wchar_t* windowClassName();

  // ISkinTopLevelWindow / ISkinWindow
  void create() override;
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void doneSkinning() override;
  // After each layout: a change of the call dock's height is arranged once
  // the layout pass has ended.
  void refreshViewContainers() override;
  // IManagedView
  bool showView(int showState) override;

  BOOL PreTranslateMessage(MSG* msg) override;

  // Placement kept in the user settings.
  void saveWindowState();
  void restoreWindowState();

  void performExit(bool showExitDlg, bool endingSession, bool networkStopFlag);
  void onExitEvent(int event) override;

  void registerHandlers();
  void unregisterHandlers();

  // Menus and accelerators.
  void createMenus();
  void resetMenus();
  void createMainMenuItems();
  void createLoginMenuItems();
  void createViewMenuItems();
  void createToolsMenuItems();
  void createHelpMenuItems();
  static void clearMenu(CMenu* menu);
  static void fillMenu(CMenu* menu, const MenuItems* items);
  static void enableMenuItem(CMenu* menu, MenuItems* items, int id, bool enable);
  static void showMenuItem(CMenu* menu, MenuItems* items, int id, bool show);
  void refreshMenu(CMenu* menu, MenuItems* items);
  void markBuiltCommands(MenuItems& items);
  // False, with a trace line, for a command this build lacks.
  bool commandBuilt(int commandId, const char* where);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  static void setMenuItemTexts(MenuItems& items, const std::vector<std::wstring>& texts);
  static int findMenuItemPosition(HMENU menu, int id);
  void createAccelTable();
  void destroyAccelTable();
  HACCEL getAccelTable() const { return accelTable_; }

  // Commands with a decision of their own.
  void onLoginCommand(bool alwaysShowDialog);
  void onLogoutCommand();
  void updateK700xButtons();

  // The tray tooltip text; the texts with every "&" repeated `count` times.
  std::wstring buildSystrayTooltip();
  static std::wstring escapeAmpersands(const std::wstring& text, int count);

  // Listener faces.
  void onUserStatusChanged(const Net::PresenceStatusInfo& status) override;
  void onUserStatusAdded(const std::wstring& added, const std::wstring& removed) override;
  void onUserStatusRemoved(const std::wstring& removed) override;
  void onUserNameChanged(const std::wstring& displayName) override;
  void onUserConnectionEvent(ConnectionEvent event, const std::wstring& text) override;
  void onConvergence(bool converged) override;
  void onLoginAvailable() override;
  void onReceivingCall() override;
  void onCallAnswerered() override;
  void onCallMissed() override;
  void onDoNotDisturbStateChanged(bool isActive, bool isAllowed) override;
  void onVideoConfigurationChanged(int configuration) override;
  void onVoiceMailEnabled(bool enabled) override;
  void onVoiceMailWaiting(bool messageWaiting) override;
  void onDeskPhoneStateChanged(int state) override;
  void onEnabledFeaturesChanged() override;
  void onParkedCallWaiting(bool waiting) override;
  void onLocationChanged(unsigned long locationId, const std::wstring& locationName) override;
  void onLocationListUpdated(bool /*choose*/) override {}
  void onASUStateChanged(int state) override;
  void onProxyChanged() override;
  void onBlockCallIDChanged(bool blocked) override;
  void missedCallsDynamicAlert(int count) override;
  void voiceMailDynamicAlert(int count) override;
  void callsParkedDynamicAlert(int count) override;
  void missedCalls() override;
  void onGroupPickupInfoUpdated() override;
  void handleDirectedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>& entries,
                                           const std::wstring& pickupGroup) override;
  void handleTargetedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>& entries,
                                           const std::wstring& pickupGroup) override;
  void onAssistantRouteStateChanged(bool enabled) override;
  void onAssistantRouteStateChangeFailed(const std::wstring& reason) override;
  void onWatchedUserRemoved(const std::wstring& user) override;
  void onWatchedUserAdded(const std::wstring& user) override;
  void onCallForwarded() override;
  void animationStarted(SkinFloaterContainer* floater, bool towardB) override;
  void animationCompleted(SkinFloaterContainer* floater, bool atB) override;
  void onPBXPhoneConnectedStatus(bool connected) override;
  void onMultipleModesAvailable() override;
  void onTelvoxModeChanged() override;
  void onMSOfficePrefsChanged() override;
  void onXCAPUpdate(int kind) override;

  // IDockServer: feature views dock in the dock area (the displays' docking).
  bool canDock(int x, int y, IDockClient* client) override;
  bool isDocked(IDockClient* client) override;
  bool initiateDocking(int x, int y, IDockClient* client) override;
  bool initiateUndocking(int x, int y, IDockClient* client) override;
  void notifyClientDestroyed(IDockClient* client) override;

  // The tray icon, status menu, connection display, alerts, feature state,
  // docking and indicators; null before the window is created.
  MainWindowDisplays* displays() const { return displays_.get(); }

  // Read-outs for the other parts of the window and for tests.
  Controller::MainWindowController* controller() const { return controller_; }
  MainWindowControllerOps* ops() const { return ops_; }
  // What its parts read and listen to beyond the controller.
  const MainWindowServices& services() const { return services_; }
  int connectState() { return connectTo_.getState(); }
  StatusControl& statusControl() { return status_; }
  SkinMultiStateButton& doNotDisturbButton() { return doNotDisturb_; }
  SkinMultiStateButton& assistantRouteButton() { return assistantRoute_; }
  int getMissedCallsList() const { return missedCallsList_; }
  const std::vector<std::wstring>& trayIconImages() const { return trayIconImages_; }
  bool isBlinkingNewCalls() const { return newCallsBlinking_; }
  bool isBlinkingNewCallPickup() const { return newCallPickupBlinking_; }
  bool isSuspendDone() const { return suspendDone_; }
  bool handlersRegistered() const { return handlersRegistered_; }
  SkinMenu& loginMenu() { return loginMenu_; }
  SkinMenu& viewMenu() { return viewMenu_; }
  SkinMenu& toolsMenu() { return toolsMenu_; }
  SkinMenu& helpMenu() { return helpMenu_; }
  SkinMenu& mainMenu() { return mainMenu_; }
  MenuItems& loginMenuItems() { return loginMenuItems_; }
  MenuItems& viewMenuItems() { return viewMenuItems_; }
  MenuItems& toolsMenuItems() { return toolsMenuItems_; }
  MenuItems& helpMenuItems() { return helpMenuItems_; }

  VRQ::HandlerList<IMainWindowListener> mainWindowListeners_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void OnActivate(UINT state, CWnd* other, BOOL minimized);
  afx_msg BOOL OnQueryEndSession();
  afx_msg LRESULT onPowerBroadcast(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnMove(int x, int y);
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg LRESULT onHotKey(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onSizeRequest(WPARAM wParam, LPARAM lParam);
  afx_msg void onExit();
  // Commands.
  afx_msg void onQuickStartCommand();
  afx_msg void onMakeACallCommand();
  afx_msg void onInstantMessagingCommand();
  afx_msg void onSmsMessagingCommand();
  afx_msg void onDirectoryCommand();
  afx_msg void onCallLogsCommand();
  afx_msg void onPhoneCommand();
  afx_msg void onFriendsOnlineCommand();
  afx_msg void onNetworkPresenceCommand();
  afx_msg void onFavoritesCommand();
  afx_msg void onFavoritesPresenceCommand();
  afx_msg void onPreferencesCommand();
  afx_msg void onSendFileCommand();
  afx_msg void onSharingCommand();
  afx_msg void onRoutesCommand();
  afx_msg void onPortivoCommand();
  afx_msg void onAssistantConsoleCommand();
  afx_msg void onPresenceWatchersCommand();
  afx_msg void onPresenceAuthorizationCommand();
  afx_msg void onRetrieveWithIdCommand();
  afx_msg void onLaunchMeetMeCommand();
  afx_msg void onChatCommand();
  afx_msg void onChatViewCommand();
  afx_msg void onLogin();
  afx_msg void onLoginWithDialog();
  afx_msg void onLogout();
  afx_msg void onAdvancedUser();
  afx_msg void onMovePanelLeft();
  afx_msg void onMovePanelRight();
  afx_msg void onConnectTo();
  afx_msg void onDoNotDisturb();
  afx_msg void onVoiceMail();
  afx_msg void onBlockCallID();
  afx_msg void onParkListWindow();
  afx_msg void onK700X();
  afx_msg void onAssistantRoute();
  afx_msg void onASU();
  afx_msg void onModeIndicator();
  afx_msg void onLocation();
  afx_msg void onShowHide();
  afx_msg void onHelp();
  afx_msg void onTipOfDay();
  afx_msg void onClearData();
  afx_msg void onAbout();
  afx_msg void onCaptureLogs();
  afx_msg void onCopy();
  afx_msg void onMenuFlyoutToggle();
  afx_msg void onCollapsibleContainerButton();
  // The displays' own commands.
  afx_msg LRESULT onSystrayIcon(WPARAM wParam, LPARAM lParam);
  afx_msg void onReservedCommand(UINT id);
  afx_msg void onChangeStatus();
  afx_msg void onNewStatus();
  afx_msg void onManageNotes();
  afx_msg void onRefreshButtonClicked();
  afx_msg void onNewCalls();
  afx_msg void onMissedCalls();
  afx_msg void onCallPickupCommand();
  afx_msg void onCallForwardNotificationClose();
  afx_msg void onContactRequest();
  afx_msg void onVideoReceive();
  afx_msg void onVideoCheck();
  afx_msg LRESULT onArrangeCallDock(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void createControls();
  // Joins (or leaves) every list of registerHandlers, in its order.
  void joinLists(bool join);
  void tellPositionChanged();
  void blinkNewCallsButton(bool blink);
  void blinkNewCallPickupButton(bool blink);
  void cancelTimer(Timer*& timer);
  bool hasController(const char* where);

  const MainWindowServices services_;
  Controller::MainWindowController* controller_;
  MainWindowControllerOps* ops_;
  bool converged_;
  SkinStatic loginName_;
  SkinButton location_;
  SkinContainer mainPanel_;
  SkinButton movePanelLeft_;
  SkinButton movePanelRight_;
  SmartCollapsible<SkinButton> quickStart_, makeACall_, instantMessaging_, smsMessaging_, directory_, callLogs_,
      callPickup_, phone_, friendsOnline_, networkPresence_, favorites_, favoritesPresence_, preferences_, sendFile_,
      sharing_;
  SmartCollapsible<SkinUrlLink> routes_, portivo_, softwareUpdate_;
  SmartCollapsible<SkinButton> assistantConsole_, retrieveWithId_, chat_, chatView_;
  SmartCollapsible<SkinContainer> dynamicAlertContainer_;
  SmartCollapsible<SkinButton> dynamicAlertVoiceMail_, dynamicAlertMissedCalls_, dynamicAlertCallsParked_,
      dynamicAlertDnd_;
  SmartCollapsible<SkinButton> refresh_, contactRequest_;
  SmartCollapsible<SkinMultiStateButton> connectTo_, parkedCalls_, newCalls_, doNotDisturb_, voiceMail_,
      videoReceive_, k700x_, k700xNoDisconnect_, assistantRoute_, asu_, modeIndicator_, newCallPickup_,
      blockCallID_;
  bool hasToggleButtons_;
  SkinButton* checkedFeatureButton_;
  SkinButton loginMenuButton_, viewMenuButton_, toolsMenuButton_, helpMenuButton_;
  SkinToggleButton dockContainerToggle_;
  SmartCollapsible<SkinContainer> collapsibleDockContainer_;
  MainMenuGroup mainMenuGroup_;
  // The control that had the keyboard when the window last went to the back.
  HWND focusBeforeLeaving_ = nullptr;
  bool presence_;
  bool pbxConnected_;
  StatusControl status_;
  MainWindowDockContainer dockContainer_;
  SkinFloaterContainer menuFlyout_;
  SkinButton menuFlyoutToggle_;
  SkinFloaterContainer callForwardNotify_;
  SkinStatic callForwardDisplayName_, callForwardTitle_;
  SkinButton callForwardClose_;
  SkinUrlLink contents_;
  SkinStatic connStatic_, activeCallStatic_, title_;
  std::vector<std::wstring> trayIconImages_;
  bool newCallsBlinking_;
  bool newCallPickupBlinking_;
  bool voiceMailWaiting_;
  bool newCallsBlinkingAtSignOut_;
  HACCEL accelTable_;
  std::unique_ptr<TimerScheduler> timerScheduler_;
  Timer* trayVerificationTimer_;
  bool suspendDone_;
  bool shownOnce_;
  SkinMenu mainMenu_, statusPopupMenu_, loginMenu_, viewMenu_, toolsMenu_, helpMenu_;
  SkinDynamicMenu statusMenu_;
  MenuItems mainMenuItems_, loginMenuItems_, viewMenuItems_, toolsMenuItems_, helpMenuItems_;
  bool manageNotes_;
  bool disableMenu_ = false;  // the frame's `disablemenu`, which it does not tell
  // The skin's four menu buttons stand as the window's menu bar: no
  // standard bar is attached beside them, and the main menu group takes the
  // keyboard's menu keys.
  bool menuButtonsAreTheBar_ = false;
  bool skinPlacesMenuButtons();
  int missedCallsList_;
  bool handlersRegistered_;
  friend class MainWindowDisplayWindow;
  SkinMenu systrayMenu_;
  MenuItems systrayMenuItems_;
  std::unique_ptr<MainWindowDisplayWindow> displayWindow_;
  std::unique_ptr<MainWindowDisplays> displays_;
  // False once the window is destroyed: the exit can destroy it from a
  // nested loop of its own handlers, which must then touch nothing of it.
  std::shared_ptr<bool> alive_;
  CallDockPlace callDockPlace_;
  bool callDockArrangePosted_ = false;
  // The USB keypad's hold on the window, while it exists.
  std::unique_ptr<MainWindowKeypad> keypad_;
};

}  // namespace UI
}  // namespace VRQ
