#pragma once
// The session window: the top-level window of one conversation, paired for
// its whole life with the session controller it gets at construction. It
// shows the party (name, number, photo, presence), the call panel, the
// conversation view, the action buttons and, in skins with tab buttons, one
// section at a time. When something arrives while it is not in front it
// comes up minimised and flashes on the task bar (timer 10), or slides a
// floater in near the notification area (timer 11 slides it out again).
// The same class serves the four session kinds; the skin file decides what
// is shown.

#include <win/dragdrop.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Session/InSessionController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCollapsible.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinFileImage.h"
#include "Controls/SkinFloaterContainer.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinMenu.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/SkinPaletteMenu.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinToggleButton.h"
#include "Controls/SkinUrlLink.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Contacts/ContactImage.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class CallView;
class CallViewServices;
class ConvergedCallView;
class InstantMessageView;
class ShareView;
class SessionWindowServices;
class ViewManager;

class InSessionWindow : public ManagedWindow<SkinFrameWnd, Controller::InSessionController>,
                        public Controller::InSessionController::ISessionStatusChangedHandler,
                        public Controller::InSessionController::IModeChangedHandler,
                        public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                        public USBKeypadHandler::IUSBKeypadButtonHandler,
                        public USBKeypadHandler::ISessionWindow,
                        public SkinFloaterContainer::IAnimationListener,
                        public Controller::InstantMessageController::INewUnmodifiedMessageHandler,
                        public ContactImage::IImageUpdatedHandler {
 public:
  using FeatureActivation = Controller::InSessionController::FeatureActivation;

  using Id = Skin::ControlId;
  // Menu commands: the call, action, view, settings and help menus, the
  // video sizes, the font styles and the font colours.
  enum : int {
    kMenuAnswer = 5095,
    kMenuDecline = 5096,
    kMenuDeclineWithReason = 5097,
    kMenuIgnore = 5098,
    kMenuRedirect = 5099,
    kMenuCall = 5100,
    kMenuHangUp = 5101,
    kMenuMute = 5102,
    kMenuHold = 5103,
    kMenuTransfer = 5104,
    kMenuConference = 5105,
    kMenuSendFile = 5106,
    kMenuParkCall = 5107,
    kMenuSendWebPage = 5108,
    kMenuSendWhiteboard = 5109,
    kMenuTransferClipboard = 5110,
    kMenuHighQuality = 5111,
    kMenuLowQuality = 5112,
    kMenuUnused = 5113,
    kMenuPrint = 5114,
    kMenuTimeStamps = 5115,
    kMenuClearMessages = 5116,
    kMenuSaveMessages = 5117,
    kMenuExit = 5118,
    kMenuStartVideo = 5119,
    kMenuStopVideo = 5120,
    kMenuPauseVideo = 5121,
    kMenuPreviewVideo = 5122,
    kMenuIMTab = 5123,
    kMenuCallTab = 5124,
    kMenuShareTab = 5125,
    kMenuAbout = 5126,
    kMenuVideoEmbedded = 5127,
    kMenuVideoFullScreen = 5131,
    kMenuFontBold = 5281,
    kMenuFontUnderline = 5283,
    kMenuFontColorFirst = 5285,
    kMenuFontColorLast = 5298,
  };
  // The park list window the Call button opens for a parked party.
  static constexpr unsigned long kParkListWindowID = Skin::ControlId::parkListWindowID;

  // One entry of a menu's item list; for a submenu entry the id is the
  // submenu's handle.
  struct MenuItem {
    explicit MenuItem(INT_PTR itemId) : id(itemId) {}
    INT_PTR id;
    bool isSubmenu = false;
    std::wstring text;  // text key from the skin; "VOID" is never shown
    bool enabled = true;
    bool checked = false;
    bool visible = true;
    int separatorsBefore = 0;
  };
  using MenuItems = std::vector<MenuItem>;
  // The ten skinnable menus, each with its item list and skin property.
  enum MenuId { MainMenu, ViewMenu, HelpMenu, ActionMenu, CallMenu, IMActionMenu, ShareActionMenu, DeclineMenu,
                VideoMenu, SettingsMenu, MenuCount };
  // Window timers.
  enum : UINT_PTR { kFlashTimer = 10, kNotificationTimer = 11 };
  static constexpr UINT kFlashPeriodMs = 1500;
  static constexpr UINT kNotificationStayMs = 10000;

  // Null services: the client's own.
  InSessionWindow(int windowId, Controller::InSessionController* controller,
                  SessionWindowServices* services = nullptr, CallViewServices* callViewServices = nullptr);
  ~InSessionWindow() override;
  InSessionWindow(const InSessionWindow&) = delete;
  InSessionWindow& operator=(const InSessionWindow&) = delete;

  // ---- ISkinWindow ----
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void doneSkinning() override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // ---- IManagedView ----
  bool showView(int showState) override;

  // ---- ISessionStatusChangedHandler ----
  void onPartyInfoChanged() override;
  void onSessionInfoChanged(const std::wstring& text) override;
  void onSessionStatusChanged(const std::wstring& text) override;
  void onSessionSubjectChanged(const std::wstring& subject) override;
  void onActivated(const FeatureActivation& record) override;
  void onVideoStreamStatus(int status) override;
  void onCallDisplayStatusChanged(const std::wstring& text) override;
  void onConsumerStatus1Changed(const std::wstring& text) override;
  void onConsumerStatus2Changed(const std::wstring& text) override;
  void onEventStatusChanged(int code) override;
  void onUpdateStatusDisplay() override;
  void onCollapseIMRequest(bool collapse) override;
  // ---- IModeChangedHandler ----
  void onModeChanged() override;
  // ---- IEnabledFeaturesChangedListener ----
  void onEnabledFeaturesChanged() override;
  // ---- IUSBKeypadButtonHandler ----
  bool isActiveCallView() override;
  USBKeypadHandler::IKeypadCallView* getCallView() override;
  USBKeypadHandler::IKeypadCall* getCallController() override;
  void keypadHideView() override;
  void keypadShowView() override;
  void keypadActivateView() override;
  void callOnRedialRequest() override;
  HWND keypadWindow() override { return GetSafeHwnd(); }
  // The redial request of the call panel and the keypad: a call unless one
  // is on.
  void onRedialRequest(const Net::MlppResourcePriority& precedence);
  // ---- IAnimationListener ----
  void animationStarted(SkinFloaterContainer*, bool) override {}
  void animationCompleted(SkinFloaterContainer* floater, bool atB) override;
  // ---- INewUnmodifiedMessageHandler: the IM floater shows the first message ----
  void onNewUnmodifiedMessage(const std::wstring& text) override;
  // ---- IImageUpdatedHandler ----
  void onImageUpdated(int width, int height) override;

  // Tabs: 0 none, 1 call, 2 IM, 3 share; true when the tab was switched.
  bool showTab(int tab, bool invasive);
  void showAvailableTab();
  void updateWindowTitle(std::wstring extra);
  bool isConferenceSession();
  // The precedence chooser (InSessionWindowPrecedence.cpp): the levels the
  // user may call with, or the level of the call in progress, locked.
  void populatePrecedenceList();
  void updatePrecedence();

  // Read-outs for the owner and the tests.
  int windowId() const { return windowId_; }
  int currentTab() const { return currentTab_; }
  bool hasToggleButtons() const { return hasToggleButtons_; }
  CallView* callView() const { return callView_.get(); }
  // The Duoline call's panel (Telvox mode 1), in place of the call panel.
  ConvergedCallView* convergedCallView() const { return convergedView_.get(); }
  InstantMessageView* imView() const { return imView_.get(); }
  // Null when the session has no share controller.
  ShareView* shareView() const { return shareView_.get(); }
  SkinFloaterContainer* activeFloater() const { return activeFloater_; }
  UINT_PTR flashTimer() const { return flashTimer_; }
  UINT_PTR notificationTimer() const { return notificationTimer_; }
  SkinMultiStateButton& tabButton(int tab);
  SkinContainer& tabPage(int tab);
  SkinFloaterContainer& callFloater() { return sysTrayCall_; }
  SkinFloaterContainer& imFloater() { return sysTrayIM_; }
  SkinFloaterContainer& shareFloater() { return sysTrayShare_; }
  CWnd& control(int id);
  SkinUrlLink& contents() { return contents_; }

  // ---- Menus ----
  SkinMenu& menu(MenuId which);
  MenuItems& menuItems(MenuId which);
  SkinPaletteMenu& fontColorMenu() { return fontColorMenu_; }
  SkinMenu& fontMenu() { return fontMenu_; }
  const SkinPaletteMenu::PaletteItem& fontColor(int index) const { return fontColors_[index]; }
  static void fillMenuItemVector(MenuItems& items, const std::vector<std::wstring>& names);
  static void clearMenu(CMenu* menu);
  static void fillMenu(CMenu* menu, const MenuItems* items);
  static void checkedMenuItem(CMenu* menu, MenuItems* items, INT_PTR id, bool checked);
  static void enableMenuItem(CMenu* menu, MenuItems* items, INT_PTR id, bool enable);
  static bool isChecked(const MenuItems* items, INT_PTR id);
  static void showMenuItem(CMenu* menu, MenuItems* items, INT_PTR id, bool show);
  void createMenus();
  void resetMenus();
  void enableCallMenuCommands(bool enable);
  void displayCallAtMenu(int x, int y);
  SkinDynamicMenu& callAtMenu() { return callAtMenu_; }

  // ---- Buttons, video and the full-screen controls ----
  SkinComboBox& videoSizeCombo() { return videoSizeCombo_; }
  SkinFloaterContainer& fullScreenCallControls() { return fullScreenCallControls_; }
  SkinFloaterContainer& fullScreenHoldNotification() { return fullScreenHoldNotification_; }
  SkinToggleButton& fullScreenMuteButton() { return fullScreenMuteButton_; }
  SkinToggleButton& fullScreenHoldButton() { return fullScreenHoldButton_; }
  void showFullScreenCallControls();
  void showFullScreenHold();
  void showVideoWindow(bool) {}
  // The files of a drop, folders left out, each path whole.
  static std::list<std::wstring> droppedFiles(HDROP drop);
  bool isVideoEnabled();
  bool isEmergencyCall();
  // A call under way, or begun, in this session (Call then places none).
  bool hasCallUnderWay();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnSetFocus(CWnd* old);
  afx_msg void OnDropFiles(HDROP drop);
  afx_msg LRESULT onDropFilesMessage(WPARAM drop, LPARAM);
  afx_msg void onStopButton();
  afx_msg void onCallButton();
  afx_msg void onInstMsgButton();
  afx_msg void onCallTab();
  afx_msg void onIMTab();
  afx_msg void onShareTab();
  afx_msg void onContactPhotoClicked();
  afx_msg void onRemotePartyStatus();
  afx_msg void onSysTrayCloseButton();
  afx_msg void onNotifOpen();
  afx_msg void onCallNotifAnswer();
  afx_msg void onCallNotifReplyWithIM();
  afx_msg void onCallNotifIgnore();
  afx_msg void onCallNotifDecline();
  afx_msg LRESULT onUpdateSysTrayButtons(WPARAM, LPARAM);
  afx_msg void onSendFileButton();
  afx_msg void onSendClipboardButton();
  afx_msg void onShareWhiteboardButton();
  afx_msg void onSendWebpushButton();
  afx_msg void onShareButton();
  afx_msg void onVideoPreviewButton();
  afx_msg void onVideoPauseButton();
  afx_msg void onVideoSizeChanged();
  afx_msg void onVideoSizeChangeMenuCommand(UINT id);
  afx_msg void onFullScreenHold();
  afx_msg void onFullScreenHangup();
  afx_msg void onFullScreenMute();
  afx_msg void onFullScreenStartCamera();
  afx_msg void onFullScreenStopCamera();
  afx_msg void onCommandMenu(UINT id);
  afx_msg void onFontStyle(UINT id);
  afx_msg void onFontColor(UINT id);
  DECLARE_MESSAGE_MAP()

 private:
  using CollapsibleButton = SmartCollapsible<SkinButton>;
  using CollapsibleImage = SmartCollapsible<SkinFileImage>;
  using CollapsibleContainer = SmartCollapsible<SkinContainer>;
  using TabButton = SmartCollapsible<SkinMultiStateButton>;

  void createControls();
  void applyTab(int tab);
  // A skin may lay the call, conversation and share sections over one
  // another: then one shows at a time. Whether another open section takes
  // this one's place, and this one opened in front of those it shares
  // its place with.
  bool sectionCovered(SkinCollapsible& section);
  void bringSectionForward(SkinCollapsible& section);
  void startFlashing();
  void stopFlashing();
  void hideNotification(SkinFloaterContainer* floater);
  void slideFloaterIn();
  void saveWindowState();
  void restoreWindowState();
  // The standard theme's first showing (or minimising) puts the window where
  // it was saved: true when it did.
  bool restoreFirstShownState();
  int callStatus();
  // The name of the call's precedence level while it rings or is up; empty
  // without one.
  std::wstring callPrecedenceName();
  // The precedence feature turned on (the user may choose, when local) or off.
  void onPrecedenceActivated(bool active, bool local);
  // The precedence shown again after the call's event statuses.
  void updatePrecedenceForEvent(int code);
  // The chooser after a change of the session's features: offered again
  // once the call is over, put away when the feature goes.
  void updatePrecedenceForFeatures(std::uint32_t features);
  void createMenuControls();
  void createFontColorMenu();
  void createFontMenu();
  void applyVideoSize(int size);
  void showFullScreenFloater(SkinFloaterContainer& floater, int startCorner, int orientation);
  // The precedence the Call button asks for: none until the chooser says.
  int chosenPrecedence();
  class KeypadCall;
  class KeypadCallView;
  // The tool tip of a button, formatted with the party's name.
  void setTooltip(CWnd& button, const std::wstring& formatKey, const std::wstring& name);
  void sendToCallPanel(int command);

  SessionWindowServices* services_;
  int windowId_;
  bool notificationShown_ = false;
  bool firstMessageShown_ = false;
  UINT_PTR flashTimer_ = 0;
  UINT_PTR notificationTimer_ = 0;
  bool convergedSession_ = false;
  bool docked_ = false;

  SkinStatic infoStatic_;
  SkinStatic statusStatic_;
  SkinButton stopButton_;
  SkinButton addBuddyButton_;
  CollapsibleButton callButton_{false};
  CollapsibleButton instMsgButton_{false};
  CollapsibleButton sendFileButton_{false};
  CollapsibleButton shareWhiteboardButton_{false};
  CollapsibleButton sendClipboardButton_{false};
  CollapsibleButton sendWebpushButton_{false};
  CollapsibleButton shareButton_{false};
  SkinStatic userIdentText_;
  SkinStatic callDisplayStatusText_;
  SkinStatic remotePartyNameText_;
  CollapsibleButton remotePartyStatusButton_{false};
  CollapsibleImage remotePartyStatus_{false};
  SkinStatic phoneNumberText_;
  SkinStatic statusBarArea1_;
  SkinStatic statusBarArea2_;
  ContactImage contactPhoto_;  // built on the UI action queue, without credentials
  CollapsibleContainer subjectContainer_{false};
  SkinStatic subjectEdit_;
  CollapsibleContainer precedenceContainer_{false};
  SkinStatic precedenceText_;
  SkinComboBox precedenceComboBox_;
  std::unique_ptr<CallView> callView_;
  std::unique_ptr<ConvergedCallView> convergedView_;
  // The call panel's element: the SIP and DL3 panel's, or the CSTA panel's.
  int callPanelId_ = 5153;
  SkinCollapsible callCollapsible_{true};
  std::unique_ptr<ShareView> shareView_;
  SkinCollapsible shareCollapsible_{true};
  std::unique_ptr<InstantMessageView> imView_;
  SkinCollapsible imCollapsible_{true};
  SkinContainer callTab_;
  SkinContainer imTab_;
  SkinContainer shareTab_;
  TabButton callTabButton_{false};
  TabButton imTabButton_{false};
  TabButton shareTabButton_{false};
  SkinFloaterContainer sysTrayCall_{this};
  SkinFloaterContainer sysTrayIM_{this};
  SkinFloaterContainer sysTrayShare_{this};
  SkinFloaterContainer* activeFloater_ = nullptr;
  SkinStatic sysTrayCallTitle_;
  SkinStatic sysTrayShareTitle_;
  SkinStatic sysTrayIMText_;
  SkinStatic sysTrayIMContact_;
  SkinStatic sysTrayCallContact_;
  SkinStatic sysTrayShareContact_;
  SkinButton sysTrayIMOpen_;
  SkinButton sysTrayShareOpen_;
  SkinButton sysTrayClose_;
  SkinButton sysTrayCallAnswer_;
  SkinButton sysTrayCallIgnore_;
  SkinButton sysTrayCallDecline_;
  CollapsibleButton sysTrayReplyWithIM_{false};
  bool hasToggleButtons_ = false;
  int currentTab_ = 0;
  SkinUrlLink contents_;
  // Photos in the floaters, the voice-mail picture, the video controls and
  // the full-screen call controls.
  ContactImage sysTrayCallPhoto_;
  ContactImage sysTrayIMPhoto_;
  ContactImage sysTraySharePhoto_;
  SkinPhotoUrl voiceMailImage_;
  SkinMultiStateButton videoPreviewButton_;
  SkinToggleButton videoPauseButton_;
  SkinComboBox videoSizeCombo_;
  SkinFloaterContainer fullScreenCallControls_{this};
  SkinFloaterContainer fullScreenHoldNotification_{nullptr};
  SkinToggleButton fullScreenMuteButton_;
  SkinToggleButton fullScreenHoldButton_;
  SkinButton fullScreenHangupButton_;
  SkinButton fullScreenStartCameraButton_;
  SkinButton fullScreenStopCameraButton_;
  // The menus: structure fixed here, texts from the skin.
  SkinPaletteMenu::PaletteItem fontColors_[14];
  SkinMenu menus_[MenuCount];
  SkinMenu fontMenu_;
  SkinPaletteMenu fontColorMenu_;
  std::vector<std::unique_ptr<SkinMenu::SkinMenuItem>> fontMenuEntries_;
  MenuItems menuItems_[MenuCount];
  SkinDynamicMenu callAtMenu_;
  std::unique_ptr<KeypadCall> keypadCall_;
  std::unique_ptr<KeypadCallView> keypadCallView_;
  bool restoreOnFirstShow_ = true;
  bool maximizeOnRestore_ = false;
};

// The four session kinds: a new session opens its window through them.
void registerSessionWindowViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
