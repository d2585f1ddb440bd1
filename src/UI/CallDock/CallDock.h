#pragma once
// The call dock: the window of the docked skin mode. Every call lives as a
// docked call inside it instead of a session window of its own. The dock
// is a dock client (it docks into the main window like the other panes)
// and a dock server (the docked calls dock into it). Besides the active
// call it holds the call list, the pickup lists, the new-call box with its
// dial pad, the redial lists and the video area.

#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Controller/Calls/CallDockController.h"
#include "Controls/IDockServer.h"
#include "Controls/PressHold.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinDynamicMenu.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinFileImage.h"
#include "Controls/SkinFloaterContainer.h"
#include "Controls/SkinGrid.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinToggleButton.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/Liveness.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/CallDock/IDockVideoWindows.h"
#include "UI/CallDock/IDockedCall.h"
#include "UI/CallView/CallView.h"
#include "UI/Contacts/ContactDropListBox.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SessionLog.h"
#include "vrqnetwork/CallTypes.h"

namespace VRQ {
namespace Net {
class MlppResourcePriority;
}
namespace UI {

class ViewManager;

class CallDock : public ManagedWindow<SkinDockClient, Controller::CallDockController>,
                 public Controller::CallDockController::ICallDockView,
                 public IDockServer,
                 public IDockInfoChanged,
                 public ICallDock,
                 public USBKeypadHandler::ICallDockWindow,
                 public Data::CallLogger::IRecentsChangedEventHandler {
 public:
  using Id = Skin::ControlId;
  enum {
    kListContextMenu = 6300,
    kMoreMenu = 6339,
    kFirstDialPadKey = Id::dialPadButton0,
  };
  // What updateCallDockSize shows or hides.
  enum SizeKind { kActiveCallPanel = 0, kPickupGroupPanel = 1, kPrecedenceRow = 2 };
  // Posted from OnCreate, handled once the window exists.
  static constexpr UINT WM_CALLDOCK_POSTCREATE = WM_USER + 100;

  // The container that hosts the docked calls: they always fill it.
  class DockContainer : public SkinContainer {
   public:
    void setBounds(int x, int y, int width, int height) override;
    // As setBounds, and the new size kept in the dock's layout.
    void setBoundsInLayout(int x, int y, int width, int height);

   private:
    void fillWithCalls();
  };

  using CollapsibleContainer = SmartCollapsible<SkinContainer>;
  using CollapsibleGrid = SmartCollapsible<SkinGrid>;
  using CollapsibleButton = SmartCollapsible<SkinButton>;
  using CollapsibleToggle = SmartCollapsible<SkinToggleButton>;

  CallDock(Controller::CallDockController* controller, IDockServer* dockServer);
  ~CallDock() override;

  // ---- ISkinWindow ----
  void setProperty(const std::wstring& name, const std::wstring& value) override;
  void resetProperties() override;
  void doneSkinning() override;

  // ---- IDockClient: the dock itself in its host ----
  void dock(HWND container) override;
  void undock(int x, int y) override;
  void closeWindow() override;

  // ---- IManagedView ----
  bool showView(int showState) override;

  // ---- ICallDockView ----
  void onNewCall() override;
  void refreshControls() override;
  void refreshControlsAvailability() override;
  void onContactsUpdated(const std::vector<VRQ::Data::Directory::ContactList>& contacts) override;
  void onGroupPickupCallInfoUpdated() override;
  void onDirectedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                       const std::wstring& target) override;
  void onTargetedPickupCallInfoUpdated(const std::vector<VRQ::Data::CallPickupEntry>& entries,
                                       const std::wstring& target) override;

  // ---- IDockServer: the docked calls ----
  bool canDock(int x, int y, IDockClient* client) override;
  bool isDocked(IDockClient* client) override;
  using SkinDockClient::isDocked;
  bool initiateDocking(int x, int y, IDockClient* client) override;
  bool initiateUndocking(int x, int y, IDockClient* client) override;
  void notifyClientDestroyed(IDockClient* client) override;
  void onDockInfoChanged(IDockedCall* call, int callStatus, const std::wstring& displayName,
                         bool conference) override;

  // ---- ICallDock: what the docked calls ask of their dock ----
  Net::VideoWindows* getVideoWindows() override { return &videoWindows_; }
  void onCallStatusChanged(IDockedCall* call, int status) override;
  void refreshMultimediaButtons(bool multimedia) override;
  void showDialpad() override;
  void onBacktoMainCallListButton() override;
  IDockedCall* getActiveDockableCall() override;
  void onCallPanelsChanged(IDockedCall* call) override;
  CWnd* dockWindow() override { return this; }
  IManagedView* dockView() override { return this; }
  IDockClient* dockClient() override { return this; }
  void onVideoStatusChanged(IDockedCall* call, int status) override;
  void updateVideoStatus(IDockedCall* call, int status) override;
  void updateVideoSizeButtonText() override;
  void toggleRemoteVideoWindow(bool show) override;

  // ---- Video: where the current video call's remote video and own preview show ----
  enum VideoMode { VideoEmbedded = 0, VideoAttached = 1, VideoResizeble = 2, VideoFullScreen = 3, VideoHidden = 4 };
  struct VideoWindowsLayout {
    // From the configured default magnification.
    static int defaultRemoteMode();
    bool hasRemote_ = false;
    int remoteMode_ = defaultRemoteMode();
    bool hasPreview_ = false;
    bool showPreview_ = false;
  };
  // The video component's notifications to the notify window.
  static constexpr UINT WM_VIDRTP_SIZE_CHANGED = WM_USER + 25;
  static constexpr UINT WM_VIDRTP_RESOLUTION = WM_USER + 26;
  static constexpr unsigned long kVideoSlideOutView = Skin::ControlId::callDockVideoSlideOutID;
  static constexpr unsigned long kPreviewVideoView = 6283;

  void createVideoSlideOut();
  void reconfigureVideoWindows(VideoWindowsLayout& layout, bool previewOnly);
  static int videoModeToDisplayIndex(int mode);
  void setVideoSlideOutWindow(IVideoSlideOut* window) { videoSlideOutWindow_ = window; }
  void setPreviewVideoWindow(IPreviewVideo* window);
  bool getFullScreenVideoCapable() const { return fullScreenVideoCapable_; }
  bool hasRemoteVideo();
  int getVideoMode();
  void setVideoMode(int mode);
  void toggleCameraPreview();
  // The video button's menu: a video call, the active call's camera and
  // its preview, and the remote video back when it was hidden.
  CommandNode getVideoMenuCommands();
  void startCamera();
  void stopCamera();
  void onVideoSizeChanged(unsigned index);
  void onRemoteVideoCloseButton();
  // The size menu of the dock and of the slide-out: the display indexes
  // other than the current mode's, each choosing itself through choose.
  CommandNode videoSizeCommands(const std::function<void(unsigned)>& choose);
  IDockedCall* currentVideoCall() const { return currentVideoCall_; }
  // Null when the call has none.
  const VideoWindowsLayout* videoLayout(IDockedCall* call) const;
  int videoSizeIndex() const { return videoSizeIndex_; }
  SIZE previewVideoSize() const { return previewVideoSize_; }
  IVideoSlideOut* videoSlideOutWindow() const { return videoSlideOutWindow_; }

  void showDockedCall(IDockClient* client);
  // Shows the call of the shown list's selected row, if any.
  void showSelectedCall();
  // The shown call's panel stays while one of its controls is pressed: the
  // call selected meanwhile shows once the press has ended.
  bool holdShownCall();
  IDockClient* getActiveDockClient() const { return activeDockClient_; }
  bool outranksCall(IDockedCall* a, IDockedCall* b);
  static int getCallImageIndex(int status, bool conference);

  // ---- Sizing ----
  void updateVisbleContainers();
  void updateCallDockSize(int kind, bool show);
  void resizeCallDock(int dx, int dy, const notifySizeChange* request);
  // Folds away the room the active call keeps for its transfer and
  // conference panels while both are closed, or gives it back: its
  // container shrinks or grows, and the dock with it while the call shows.
  void fitActiveCallPanels();
  // Gives the call list `height` pixels, and the dock the difference from
  // what it gave the list before.
  void fitCallList(int height);
  // The list's room in the dock as its rows ask: held, while a control of
  // the dock's window is pressed, until the press ends (the hold's answer).
  void layOutCallList();
  bool holdCallListLayout();
  void adjustSeparatorsToScrollBar();

  // ---- The USB keypad ----
  HWND keypadWindow() override { return GetSafeHwnd(); }
  bool isVisible() override { return IsWindowVisible() != FALSE; }
  void toggleRedialList() override;
  void dialActiveNumber() override;
  void onCancel() override;
  void selectPreviousRedialEntry() override;
  void selectNextRedialEntry() override;

  // ---- The redial lists ----
  void onRecentCallsChanged() override;
  void onRecentCollabsChanged() override {}
  void onShowRedial();
  void onHideRedial();
  void onShowIncomingRedial();
  void onShowOutgoingRedial();
  void onRedial();
  bool isRedialShown() const { return redialShown_; }
  bool isIncomingRedialSelected() const { return incomingRedialSelected_; }
  SkinGrid& redialList(bool incoming) { return incoming ? redialIncomingList_ : redialOutgoingList_; }

  // ---- The pickup lists ----
  void onCallPickupButton();
  void onCallPickupListClose();
  void onDisplayPickupListButton();
  void updatePickupListButton();
  void updatePickupCallListSubView(const std::wstring& name, int kind);
  void pickupCallListViewTimeout();
  void displayWarningForAdHocPickupInfo();
  SkinGrid& pickupGroupList() { return pickupGroupList_; }
  int callListMode() const { return callListMode_; }
  bool pickupListTimerPending() const { return pickupListTimer_ != nullptr; }

  // ---- Menus ----
  void createAndShowContextMenu(IDockedCall* call);
  void onMoreButton();
  SkinComboBox& precedenceCombo() { return precedenceCombo_; }
  SkinDynamicMenu& rowMenu() { return listContextMenu_; }
  SkinDynamicMenu& moreMenu() { return moreMenu_; }

  void onIDD();
  // ---- The new-call box and the dial pad ----
  std::wstring getNewCallBoxText();
  bool isNewCallNumberEditEmpty() { return getNewCallBoxText().empty(); }
  bool isNewCallNumberContainTelURI();
  void startVideoCall();
  bool isVideoEnabled();
  std::wstring getMultimediaAddressForCurrentContact();
  void updateNewCallNumber(UINT keyId, bool forward);
  void onToggleKeypad();
  void onToggleCallList();
  bool isActiveCallConference();
  void setNewCallBoxText(const std::wstring& text);
  VRQ::Net::MlppResourcePriority getSelectedPrecedence();

  // For the tests and the docked calls.
  SkinGrid& callList() { return callList_; }
  SkinGrid& adHocPickupCallList() { return adHocPickupCallList_; }
  CWnd& control(int id);
  bool isNewCallMode() const { return newCallMode_; }
  void setNewCallMode(bool on) { newCallMode_ = on; }
  bool showsStatusInCallList() const { return showStatusInCallList_; }
  bool separatorsNarrowed() const { return separatorsNarrowed_; }
  const VRQ::Net::VideoWindows& videoWindows() const { return videoWindows_; }
  std::size_t dockedCallCount() const { return dockedCalls_.size(); }
  const std::wstring& toolTipTextW() const { return toolTipTextW_; }
  const std::string& toolTipTextA() const { return toolTipTextA_; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnDestroy();
  afx_msg void OnClose();
  afx_msg void OnSize(UINT type, int cx, int cy);
  afx_msg void OnLButtonDown(UINT flags, CPoint point);
  afx_msg LRESULT onPostCreate(WPARAM, LPARAM);
  afx_msg LRESULT onVRQNotify(WPARAM wParam, LPARAM lParam);
  afx_msg BOOL onToolTipNotifyW(UINT id, NMHDR* header, LRESULT* result);
  afx_msg BOOL onToolTipNotifyA(UINT id, NMHDR* header, LRESULT* result);
  afx_msg void OnCallListStateChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnCallDockListItemActivated(NMHDR* header, LRESULT* result);
  afx_msg void OnCallDockListRClick(NMHDR* header, LRESULT* result);
  afx_msg void OnIncomingCallStateChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnOutgoingCallStateChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnRedialItemActivated(NMHDR* header, LRESULT* result);
  afx_msg void OnPickupGroupListItemStateChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnPickupGroupListDblClick(NMHDR* header, LRESULT* result);
  afx_msg void OnPickupCallListStateChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnPickupCallListActivated(NMHDR* header, LRESULT* result);
  afx_msg void OnPickupCallListRClick(NMHDR* header, LRESULT* result);
  afx_msg void onShowRedialButton() { onShowRedial(); }
  afx_msg void onHideRedialButton() { onHideRedial(); }
  afx_msg void onIncomingRedialButton() { onShowIncomingRedial(); }
  afx_msg void onOutgoingRedialButton() { onShowOutgoingRedial(); }
  afx_msg void onRedialButton() { onRedial(); }
  afx_msg void onCallPickupButtonClicked() { onCallPickupButton(); }
  afx_msg void onPickupGroupListCloseButton() { onCallPickupListClose(); }
  afx_msg void onDisplayPickupListButtonClicked() { onDisplayPickupListButton(); }
  afx_msg void onMoreButtonClicked() { onMoreButton(); }
  afx_msg void onCancelButton();
  afx_msg void onIDDButton();
  afx_msg void onDirectory();
  afx_msg void onCallLogs();
  afx_msg void onDial();
  afx_msg void onDialPadButtons(UINT id);
  afx_msg void onVideoButton();
  afx_msg void onVideoSizeButton();
  afx_msg void onVideoHideButton() { onRemoteVideoCloseButton(); }
  afx_msg LRESULT onVIDRTPNotifySizeChanged(WPARAM oldSize, LPARAM newSize);
  afx_msg LRESULT onVIDRTPNotifyVideoResolution(WPARAM which, LPARAM size);
  afx_msg void onIMButton();
  afx_msg void onSendFileButton();
  afx_msg void onDialPadButton();
  afx_msg void onDialPadExitButton();
  afx_msg void OnNewCallBoxChange();
  afx_msg void OnNewCallComboBoxChange();
  afx_msg void OnNewCallBoxKillFocus();
  DECLARE_MESSAGE_MAP()

 private:
  VideoWindowsLayout& layoutOf(IDockedCall* call) { return videoLayouts_[call]; }
  void collapseVideoControls(bool collapse);
  void fitPreviewWindow();
  HWND dockVideoImage() { return videoImage_.GetSafeHwnd(); }

  using DockedEntry = std::pair<IDockClient*, SkinGrid::Item*>;
  using RecentCalls = std::vector<Data::CallLogger::MostRecentEntry>;

  static bool selectionChanged(const NMHDR* header);
  void UpdateListBox(SkinGrid& grid, const RecentCalls& entries);
  void showRedialList(bool incoming);
  SkinGrid& currentRedialList();
  void onRedialSelectionChanged();
  // The docked call of the list's selected row, or null.
  IDockedCall* selectedCall(SkinGrid& list, std::list<DockedEntry>& entries);
  // A pickup call is picked up; any other call's hold is toggled when asked.
  void activateCall(IDockedCall* call, bool holdOtherwise);
  void showNotAuthorisedBox(const std::wstring& name);
  void rebuildPrecedenceCombo(bool& showRow);
  void showMenuAtCursor(SkinDynamicMenu& menu, const CommandNode& commands);

  void createControls();
  // The combo unless the skin gives it no width: then the plain edit.
  CWnd& newCallBox();
  void onVideoPrefsChanged();
  void showDialResult(int result);
  static IDockedCall* asCall(IDockClient* client);
  static HWND windowOf(IDockClient* client);
  std::wstring rowText(IDockedCall* call, bool withPrecedence);
  void fillRow(SkinGrid::Item* row, IDockedCall* call, bool withPrecedence);
  bool removeClient(IDockClient* client, int x, int y, bool destroyed);
  std::list<DockedEntry>::iterator findDocked(IDockClient* client);
  std::list<DockedEntry>::iterator findDockedByRow(SkinGrid::Item* row);
  void updateCallListVisibility(int mode);
  void updateCallListSize(SkinGrid& list, int change);
  std::wstring getPrecedenceSuffix(IDockedCall* call);
  std::wstring getToolTipContactName();
  BOOL supplyToolTip(NMHDR* header, bool wide);
  void bringDockToUser();
  static bool visible(CWnd& window) { return (window.GetStyle() & WS_VISIBLE) != 0; }

  // ---- Controls, in the skin's order ----
  SkinStatic activeCallLabel_;
  SkinFileImage activeCallSeparator1_;
  SkinFileImage activeCallSeparator2_;
  CollapsibleContainer callListContainer_;
  CollapsibleGrid callList_;
  CollapsibleContainer pickupGroupListContainer_;
  SkinGrid pickupGroupList_;
  DockContainer activeCallContainer_;
  CollapsibleGrid adHocPickupCallList_;
  std::vector<VRQ::Data::CallPickupEntry> pickupEntries_;
  int callListMode_ = 0;
  SkinContainer newCallContainer_;
  SkinEdit dialEdit_;
  ContactDropListBox dialCombo_;
  SkinButton iddButton_;
  SkinButton dialButton_;
  std::wstring newCallBoxText_;
  // Hidden until the service package offers precedence levels.
  CollapsibleContainer precedenceContainer_{true};
  SkinComboBox precedenceCombo_;
  SkinButton cancelButton_;
  SkinButton directoryButton_;
  SkinButton callLogsButton_;
  SkinButton showRedialButton_;
  SkinButton hideRedialButton_;
  SkinButton redialButton_;
  SkinGrid redialIncomingList_;
  SkinGrid redialOutgoingList_;
  SkinToggleButton redialIncomingButton_;
  SkinToggleButton redialOutgoingButton_;
  SkinContainer redialIncomingContainer_;
  SkinContainer redialOutgoingContainer_;
  SkinContainer redialContainer_;
  SkinContainer callContainer_;
  SkinToggleButton keypadButton_;
  CollapsibleToggle dialPadButton_;
  CollapsibleButton imButton_;
  CollapsibleButton videoButton_;
  SkinDynamicMenu videoContextMenu_;
  CollapsibleButton sendFileButton_;
  CollapsibleButton callPickupButton_;
  CollapsibleButton displayPickupListButton_;
  CollapsibleButton pickupGroupListCloseButton_;
  CollapsibleButton moreButton_;
  SkinFileImage videoImage_;
  // Collapsed until a call shows its video in the dock.
  CollapsibleContainer videoContainer_{true};
  CollapsibleButton videoSizeButton_;
  CollapsibleButton videoHideButton_;
  SkinDynamicMenu videoSizeContextMenu_;
  SkinFloaterContainer keypadFlyout_;
  SkinDynamicMenu moreMenu_;
  SkinToggleButton showCallsButton_;
  SkinFloaterContainer callsFlyout_;
  SkinDynamicMenu listContextMenu_;
  DialPadPopup dialPadPopup_;
  SkinButton dialPadExitButton_;
  SkinEdit dialPadEdit_;
  SkinButton dialPadButtons_[12];

  // ---- State ----
  std::set<IDockClient*> allCallViews_;
  std::list<DockedEntry> dockedCalls_;
  IDockClient* activeDockClient_ = nullptr;
  // How much the active call's container is folded below its skin's height.
  int activeCallFold_ = 0;
  // The height the dock grew by for the call list (0 while it is collapsed).
  int callListRoom_ = 0;
  PressHold pressHold_;
  PressHold shownCallHold_;
  std::list<DockedEntry> pickupCalls_;
  bool newCallMode_ = false;
  bool redialShown_ = false;
  bool incomingRedialSelected_ = false;
  RecentCalls incomingRedialCalls_;
  RecentCalls outgoingRedialCalls_;
  std::vector<Data::PickupGroupInfo> pickupGroups_;
  std::wstring toolTipTextW_;
  std::string toolTipTextA_;
  bool separatorsNarrowed_ = false;
  int videoSizeIndex_ = 0;
  RECT videoImageRect_{0, 0, 0, 0};
  bool showStatusInCallList_ = false;
  bool dialPadKeyInProgress_ = false;
  VRQ::Timer* pickupListTimer_ = nullptr;
  VRQ::TimerScheduler timerScheduler_;
  VRQ::Net::VideoWindows videoWindows_;
  bool attached_ = false;
  IVideoSlideOut* videoSlideOutWindow_ = nullptr;
  IPreviewVideo* previewVideoWindow_ = nullptr;
  IDockedCall* currentVideoCall_ = nullptr;
  std::map<IDockedCall*, VideoWindowsLayout> videoLayouts_;
  bool fullScreenVideoCapable_ = false;
  SIZE remoteVideoSize_{0, 0};
  SIZE previewVideoSize_{0, 0};
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

// The pickup sessions the dock's controller keeps: docked calls in the docked
// skin mode, session windows otherwise.
Controller::CallDockController::PickupSessions dockPickupSessions();

// Makes the view manager build the dock for view 6289 and for the main
// window's "calldock" view container.
void registerCallDockView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
