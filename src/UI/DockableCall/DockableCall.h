#pragma once
// A docked call: the view of one call in the docked skin mode. A dock client
// that the call dock reparents into its active-call area and lists as one row
// of its call list; it shows the party (name, number, photo, presence), the
// session texts, the call panel of its call's kind, the dial-pad toggle and
// the stop and return buttons, and slides an incoming-call notification in
// near the notification area. Every change the dock's row needs goes to the
// dock through IDockInfoChanged.

#include <memory>
#include <string>

#include "Controller/Session/DockableCallController.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinChrono.h"
#include "Controls/SkinCollapsible.h"
#include "Controls/SkinComboBox.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinEdit.h"
#include "Controls/SkinFileImage.h"
#include "Controls/SkinFloaterContainer.h"
#include "Controls/SkinMultiStateButton.h"
#include "Controls/SkinStatic.h"
#include "Controls/SkinToggleButton.h"
#include "Controls/SmartCollapsible.h"
#include "Misc/HandlerList.h"
#include "Misc/Liveness.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/CallDock/IDockedCall.h"
#include "UI/Contacts/ContactImage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace UI {

class CallView;
class CallViewServices;
class ConvergedCallView;
class DockableCallServices;
class ViewManager;

class DockableCall : public ManagedWindow<SkinDockClient, Controller::DockableCallController>,
                     public IDockedCall,
                     public Controller::InSessionController::ISessionStatusChangedHandler,
                     public Controller::InSessionController::IModeChangedHandler,
                     public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener,
                     public Controller::CallController::IRedialRequestListener,
                     public Data::Directory::IDirectoryContactsHandler,
                     public Controller::CallController::ICallEventHandler,
                     public Controller::ConvergedCallController::IConvCallEventHandler,
                     public Controller::IConvCallListener,
                     public SkinFloaterContainer::IAnimationListener {
 public:
  using FeatureActivation = Controller::InSessionController::FeatureActivation;

  using Id = Skin::ControlId;
  enum : int {
    kCallTimer = 6493,
  };
  enum : UINT_PTR { kNotificationTimer = 10 };
  static constexpr UINT kNotificationStayMs = 30000;

  // The control id of the call panel a docked call holds: a SIP session's
  // and a DL3 session's (mode 2) callViewID, a CSTA session's (modes 3 and
  // 6) and a Duoline session's their own.
  static int callPanelId(bool converged, int telvoxMode);
  // The dock's status of a Duoline call's state category (Telvox mode 1).
  static int statusOfCategory(int category);
  // The skin of a docked call by session and Telvox mode.
  static int viewIdFor(bool converged, int telvoxMode);

  // Null services: the client's own.
  DockableCall(int viewId, Controller::DockableCallController* controller, IDockServer* dockServer,
               DockableCallServices* services = nullptr, CallViewServices* callViewServices = nullptr);
  ~DockableCall() override;
  DockableCall(const DockableCall&) = delete;
  DockableCall& operator=(const DockableCall&) = delete;

  // ---- MFC window, ISkinWindow, IDockClient ----
  BOOL PreTranslateMessage(MSG* msg) override;
  void doneSkinning() override;
  void close() override;
  void closeWindow() override;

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
  void onEventStatusChanged(int event) override;
  void onUpdateStatusDisplay() override {}
  void onCollapseIMRequest(bool) override {}
  // ---- IModeChangedHandler ----
  void onModeChanged() override;
  // ---- IEnabledFeaturesChangedListener ----
  void onEnabledFeaturesChanged() override;
  // ---- IRedialRequestListener ----
  void onRedialRequest(const Net::MlppResourcePriority& precedence) override;
  // ---- IDirectoryContactsHandler ----
  void onDirectoryContactsUpdated() override;
  void onDirectoryPresenceUpdated() override { onDirectoryContactsUpdated(); }
  void onAddrBookChangeFailure() override {}
  // ---- ICallEventHandler ----
  void onCallStatusChanged(Controller::CallController::CallStatus status) override;
  void onVideoStatusChanged(int status) override;
  void onNetworkMonitoringUpdated(int, int) override {}
  void onCallCountChange(int) override {}
  void onCallIsVoiceMail() override {}
  void onCallParkRefresh() override {}
  void onCallSuspended(int) override {}
  // ---- IConvCallEventHandler ----
  void onVideoStatusChanged(unsigned status) override;
  // ---- IConvCallListener ----
  void convCallBegins(bool) override {}
  void convCallAnswered() override {}
  void convCallEnds() override;
  void convCallHoldEvent(bool held) override;
  void convCallVideoEvent(unsigned) override {}
  void convCallVideoSizeEvent(int) override {}
  void convCallRemotePartyChanged(const Net::RemotePartyInfo&) override {}
  // ---- IAnimationListener ----
  void animationStarted(SkinFloaterContainer*, bool) override {}
  void animationCompleted(SkinFloaterContainer* floater, bool atB) override;

  // ---- IDockedCall: the call dock's operations ----
  void setCallDock(ICallDock* dock) override;
  ICallDock* getCallDock() const { return callDock_; }
  void setCallControllerWindows(Net::VideoWindows* windows) override;
  void setVideoSize(int size) override;
  void toggleCameraPreview() override;
  bool keepInDock() override;
  void setKeepInDock(bool keep) override {
    keepInDock_ = keep;
    if (keep) hiddenWhileParked_ = false;
  }
  bool isConference() const { return isConference_; }
  bool getCurrentConferenceStatus() override { return isConference_; }
  std::wstring getCurrentDisplayName() override { return dockDisplayName_; }
  std::wstring getCurrentStatus() override { return currentStatus_; }
  int getCurrentDisplayStatus() override { return getCallStatus(); }
  int getCallStatus();
  bool isParkedCall() override { return controller_ != nullptr && controller_->isParkedCall(); }
  int getPickupCallType() override { return controller_ != nullptr ? controller_->getPickupCallType() : 0; }
  void addDockInfoListener(IDockInfoChanged* listener) override { dockInfoHandlers_.add(listener); }
  void removeDockInfoListener(IDockInfoChanged* listener) override { dockInfoHandlers_.remove(listener); }
  bool hasDockInfoListener(IDockInfoChanged* listener) override { return dockInfoHandlers_.contains(listener); }
  void getRemotePartyInfo(Net::RemotePartyInfo& party);
  CallView* getCallView() override { return callView_.get(); }
  // The Duoline call's panel, in place of the call panel.
  ConvergedCallView* convergedCallView() const { return convergedView_.get(); }
  HWND callPanelWindow() override;
  void pickUpCall() override;
  Controller::CallController* getCallController() override;
  Controller::ConvergedCallController* getConvergedCallController();
  bool isActiveCallView();

  // ---- Video: the dock's requests and the full-screen panels ----
  void showVideoWindow(bool show);
  void showHideVideoPreviewButton(int showCommand) override;
  bool getCallViewStartCameraActive() override;
  bool getCallViewStopCameraActive() override;
  // The call view whose camera buttons the dock reads: none in Telvox mode
  // 3, and in mode 6 only a SIP call's (a CSTA call has no SIP call view).
  CallView* cameraCallView();
  void startCallViewCamera() override;
  void stopCallViewCamera() override;
  void showFullScreenCallControls();
  void showFullScreenHold();
  SkinFloaterContainer& fullScreenControlsFloater() { return fullScreenControlsFloater_; }
  SkinFloaterContainer& fullScreenHoldFloater() { return fullScreenHoldFloater_; }

  // ---- The keypad's operations ----
  void keypadHideView();
  void keypadShowView();
  void keypadActivateView();
  void callOnRedialRequest();

  // Read-outs for the owner and the tests.
  int viewId() const { return viewId_; }
  Controller::DockableCallController* controller() const { return controller_; }
  SkinFloaterContainer* activeFloater() const { return activeFloater_; }
  SkinFloaterContainer& notificationFloater() { return notificationFloater_; }
  UINT_PTR notificationTimer() const { return notificationTimerId_; }
  int hideableInfoShowCmd() const { return hideableInfoShowCmd_; }
  CWnd& control(int id);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT createStruct);
  afx_msg void OnClose();
  afx_msg void OnTimer(UINT_PTR id);
  afx_msg void onDialPadButtons(UINT id);
  afx_msg void onStopButton();
  afx_msg void onCallNotifAnswer();
  afx_msg void onCallNotifReplyWithIM();
  afx_msg void onCallNotifIgnore();
  afx_msg void onCallNotifClose();
  afx_msg void onReturnToMainCallListReturn();
  afx_msg void onDialPadButton();
  afx_msg void onVideoPreviewButton();
  afx_msg void onVideoSizeChanged();
  afx_msg void onFullScreenHold();
  afx_msg void onFullScreenHangup();
  afx_msg void onFullScreenMute();
  afx_msg void onFullScreenStartCamera();
  afx_msg void onFullScreenStopCamera();
  afx_msg void onFullScreenHideCamera();
  afx_msg LRESULT onShowHideables(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onUpdateSysTrayButtons(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  using CollapsibleButton = SmartCollapsible<SkinButton>;
  using CollapsibleContainer = SmartCollapsible<SkinContainer>;
  using CollapsibleToggle = SmartCollapsible<SkinToggleButton>;

  void createControls();
  Controller::ConvergedCallController* duolineForVideo();
  // Gives the keys back to the full-screen video first; null outside a SIP session.
  Controller::CallController* sipCallForFullScreen();
  void showFullScreenFloater(SkinFloaterContainer& floater, int corner, int orientation);
  void updateStatusDisplay();
  void updatePickupReturnButton();
  void fireDockInfo(int status);
  bool fullScreenVideo() const;
  int sipCallStatus();
  void showMainWindow(int showState);
  void hideNotification(SkinFloaterContainer* floater);
  void sendToCallPanel(int command);
  // The window that holds the call: the main window while the dock is
  // docked in it, else the dock's; null outside a dock.
  CWnd* keypadTarget(IManagedView** view);
  // The session ends later on the main queue: the handler that asks for it
  // runs inside this window, which the end destroys.
  void stopLater(bool closeSession);

  DockableCallServices* services_;
  int viewId_;
  bool convergedCall_ = false;
  bool videoStreamActive_ = false;
  std::wstring dockDisplayName_;
  bool keepInDock_ = true;
  // Hidden while the park list holds its parked call: out of the dock in
  // every mode until its retrieval starts.
  bool hiddenWhileParked_ = false;
  bool isConference_ = false;
  std::wstring currentStatus_;
  ICallDock* callDock_ = nullptr;
  HandlerList<IDockInfoChanged> dockInfoHandlers_;
  int hideableInfoShowCmd_ = SW_SHOW;
  bool keepCallExpanded_ = false;
  bool videoActive_ = false;
  UINT_PTR notificationTimerId_ = 0;
  bool activatedOnce_ = false;
  // Ended by the destructor: a stop queued by this window finds nothing.
  Liveness life_;

  SkinButton stopButton_;
  ContactImage contactPhoto_;
  SkinFileImage voiceMailImage_;
  SkinStatic infoStatic_;
  SkinStatic statusStatic_;
  SkinStatic remotePartyNameText_;
  SkinStatic phoneNumberText_;
  SkinStatic statusBarArea1_;
  SkinStatic statusBarArea2_;
  // How long the call has been connected.
  SkinChrono callTimer_;
  SkinStatic callDisplayStatusText_;
  SkinContainer hideableInfoContainer_;
  SkinMultiStateButton videoPreviewButton_;
  SkinComboBox videoSizeCombo_;
  SkinToggleButton videoPauseButton_;
  SkinContainer callIconContainer_;
  SkinContainer conferenceIconContainer_;
  CollapsibleButton pickupCallReturnButton_{false};
  CollapsibleContainer subjectContainer_{false};
  SkinStatic subjectText_;
  SkinEdit subjectEdit_;
  CollapsibleToggle dialPadButton_{false};
  std::unique_ptr<CallView> callView_;
  std::unique_ptr<ConvergedCallView> convergedView_;
  SkinCollapsible callCollapsible_{false};
  SkinFloaterContainer notificationFloater_{this};
  SkinFloaterContainer fullScreenControlsFloater_{this};
  SkinFloaterContainer fullScreenHoldFloater_;
  SkinFloaterContainer* activeFloater_ = nullptr;
  SkinStatic notificationTitle_;
  SkinStatic notificationContact_;
  SkinStatic fullScreenContact_;
  SkinButton notificationAnswerButton_;
  SkinButton notificationIgnoreButton_;
  SkinButton notificationCloseButton_;
  SkinToggleButton fullScreenMuteButton_;
  SkinButton fullScreenHoldButton_;
  SkinButton fullScreenHangupButton_;
  SkinButton fullScreenStartCameraButton_;
  SkinButton fullScreenStopCameraButton_;
  SkinButton fullScreenHideCameraButton_;
  CollapsibleButton notificationReplyWithIMButton_{false};
  ContactImage notificationPhoto_;
  ContactImage fullScreenPhoto_;
  SkinFileImage notificationPresenceIcon_;
  SkinFileImage fullScreenPresenceIcon_;
};

// The docked call's view kinds (6343, 6344, 6345).
void registerDockableCallViews(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
