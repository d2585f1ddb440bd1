// The docked call's life: construction, its controls, registrations,
// skinning passes, show states, closing and what the call dock reads.

#include "Controls/CreateChildren.h"
#include "UI/DockableCall/DockableCall.h"

#include "Controls/ICollapsible.h"
#include "Controls/IDockServer.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/Texts.h"
#include "Skin/SkinGlobals.h"
#include "UI/CallView/CallView.h"
#include "UI/DockableCall/DockableCallServices.h"
#include "UI/PairedCalls/CSTACallView.h"
#include "UI/PairedCalls/ConvergedCallView.h"
#include "UI/PairedCalls/DL3CallView.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace UI {

using Controller::DockableCallController;

// Builds one docked call around a session controller and takes it down again. The constructor
// chooses the call panel from the kind of session and the Telvox mode, then creates the window;
// OnCreate makes the child controls and only then registers with the controller, the directory and
// the call. The destructor undoes those registrations before the windows go. Requests to close do
// not end the session on the spot: they pass through stopLater to the main queue. convergedCall_,
// fixed in the constructor, decides whether later methods reach a SIP call or a paired phone's
// call.
BEGIN_MESSAGE_MAP(DockableCall, SkinDockClient)
ON_WM_CLOSE()
ON_WM_CREATE()
ON_WM_TIMER()
ON_COMMAND_RANGE(CallView::kDialPadKeyFirst, CallView::kDialPadKeyLast, &DockableCall::onDialPadButtons)
ON_CBN_SELENDOK(DockableCall::Id::dockableCallVideoSizeCombo, &DockableCall::onVideoSizeChanged)
ON_MESSAGE(WM_CALLVIEW_HOST_HIDEABLES, &DockableCall::onShowHideables)
ON_MESSAGE(WM_CALLVIEW_SYSTRAY_BUTTONS, &DockableCall::onUpdateSysTrayButtons)
END_MESSAGE_MAP()

int DockableCall::callPanelId(bool converged, int telvoxMode) {
  // Mode 2 shares the SIP panel id because its panel is also held in callView_. A converged
  // session gives cstaCallViewID in mode 3 and convergedCallViewID in mode 1; a session that is
  // not converged gives callViewID whatever the mode. The split has to match the constructor's
  // choice of panel class, since createControls passes this id to the panel made there.
  if (!converged || telvoxMode == 2) return Id::callViewID;
  return telvoxMode == 3 || telvoxMode == 6 ? Id::cstaCallViewID : Id::convergedCallViewID;
}

int DockableCall::viewIdFor(bool converged, int telvoxMode) {
  // Splits the cases exactly as callPanelId does, so that the skin of the window and the panel
  // inside it belong to the same kind of call. A mode 2 session therefore wears the SIP skin.
  if (!converged || telvoxMode == 2) return Id::dockableCallID;
  return telvoxMode == 3 || telvoxMode == 6 ? Id::dockableCstaCallID : Id::dockableConvergedCallID;
}

// The panel object and convergedCall_ have to be in place before create() at the end, because
// OnCreate and createControls read them to make the panel's window and to choose where to
// register. At most one of callView_ and convergedView_ is set.
DockableCall::DockableCall(int viewId, DockableCallController* controller, IDockServer* dockServer,
                           DockableCallServices* services, CallViewServices* callViewServices)
    : ManagedWindow(controller, viewId, dockServer),
      services_(services != nullptr ? services : &applicationDockableCallServices()),
      viewId_(viewId),
      // The party's picture address comes from the other side of the call:
      // no credential of the user or of the skin goes with it.
      contactPhoto_(Skin::SkinGlobals::instance().getActionQueue(), nullptr),
      notificationPhoto_(Skin::SkinGlobals::instance().getActionQueue(), nullptr),
      fullScreenPhoto_(Skin::SkinGlobals::instance().getActionQueue(), nullptr) {
  VRQ_TRACE_FUNCTION_ARGS("controller=" << static_cast<const void*>(controller));
  VRQ_ASSERT(controller_ != 0);
  // Without a controller the window is still created, but with no panel and no photo keys; that is
  // why the other methods test controller_, callView_ and convergedView_ before using them.
  if (controller_ != nullptr) {
    convergedCall_ = controller_->isConvergedSession();
    // The panel of the call's kind: SIP, DL3 (mode 2), CSTA (modes 3 and 6)
    // or Duoline (the other modes of a session of the paired phone).
    Controller::CallController* sip = controller_->getCallController();
    const int mode = services_->telvoxMode();
    // When the session has no call controller of the expected kind, the panel pointer simply stays
    // null and the window is built without a panel.
    if (!convergedCall_) {
      if (sip != nullptr) callView_ = std::make_unique<CallView>(sip, callViewServices);
    } else if (mode == 2) {
      if (Controller::CallController* dl3 = controller_->getDL3CallController())
        callView_ = std::make_unique<DL3CallView>(dl3, callViewServices);
    } else if (mode == 3 || mode == 6) {
      if (Controller::CallController* csta = controller_->getCSTACallController())
        callView_ = std::make_unique<CSTACallView>(csta, callViewServices);
    } else if (Controller::ConvergedCallController* duoline = controller_->getConvergedCallController()) {
      convergedView_ = std::make_unique<ConvergedCallView>(duoline);
    }
    // The three photos show the same party, so they share one key, made from the user and domain
    // of the party's messaging address.
    const std::wstring key =
        extractUserAtDomain(controller_->getRemotePartyInfo().getSipAddressForIM().getAddress(), true);
    contactPhoto_.setContactKey(key);
    notificationPhoto_.setContactKey(key);
    fullScreenPhoto_.setContactKey(key);
  }
  // Comes last: the WM_CREATE handler uses everything set above.
  SkinDockClient::create();
}

DockableCall::~DockableCall() {
  VRQ_TRACE_FUNCTION();
  // Ended first, so that a stop still waiting in the main queue does not run against an object
  // that is being destroyed.
  life_.end();
  Data::Directory& directory = Data::Directory::instance();
  // The directory registration is made late in OnCreate, so a window whose creation stopped early
  // has none to remove.
  if (directory.hasDirectoryContactsHandler(this)) directory.removeDirectoryContactsHandler(this);
  if (controller_ != nullptr) {
    // Mirrors the registration in OnCreate. getCallController goes through callView_, so the
    // listeners have to come off while the panel object still exists, which it does until this
    // body ends.
    if (Controller::CallController* call = getCallController()) {
      call->redialRequestListeners().remove(this);
      call->callEventHandlers_.remove(this);
    } else if (Controller::ConvergedCallController* conv = controller_->getConvergedCallController()) {
      conv->convCallListeners_.remove(this);
      conv->callEventHandlers_.remove(this);
    }
    // Pairs with viewAttached in OnCreate and has to pass the same view id.
    controller_->viewDetached(viewId_);
    controller_->statusChangedHandlers_.remove(this);
    controller_->modeChangedHandlers_.remove(this);
    controller_->removeEnabledFeaturesListener(this);
  }
  // The active floater is handed over as a pointer, and the services must not hold on to it once
  // this window is gone.
  if (activeFloater_ != nullptr) services_->forgetFloater(activeFloater_);
  if (notificationFloater_.isShown()) notificationFloater_.hide();
  // The handle is tested because a panel's window may never have been created, or may already be
  // destroyed. The panels go before their parent.
  if (callView_ && ::IsWindow(callView_->GetSafeHwnd())) callView_->DestroyWindow();
  if (convergedView_ && ::IsWindow(convergedView_->GetSafeHwnd())) convergedView_->DestroyWindow();
  // Destroyed here rather than left to a base destructor: virtual calls made while the window goes
  // down still reach this class and its message map, and the member controls are still alive.
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

// The base class goes first, and a -1 from it stops the creation before any handler is registered.
// The controls are made before the registrations, so that a notification arriving as soon as a
// handler is added finds its windows in place.
int DockableCall::OnCreate(LPCREATESTRUCT createStruct) {
  if (SkinDockClient::OnCreate(createStruct) == -1) return -1;
  createOrFail<CreateDockableCallException>("DockableCall creation failed.", [this] { createControls(); });
  if (controller_ != nullptr) {
    controller_->modeChangedHandlers_.add(this);
    controller_->statusChangedHandlers_.add(this);
    controller_->addEnabledFeaturesListener(this);
    controller_->viewAttached(viewId_);
  }
  Data::Directory::instance().addDirectoryContactsHandler(this);
  // For a converged session getCallController returns null even when a DL3 or CSTA panel exists,
  // so such sessions take the second branch and listen to the converged controller. A change here
  // needs the same change in the destructor.
  if (Controller::CallController* call = getCallController()) {
    call->redialRequestListeners().add(this);
    call->callEventHandlers_.add(this);
  } else if (Controller::ConvergedCallController* conv = getConvergedCallController()) {
    conv->convCallListeners_.add(this);
    conv->callEventHandlers_.add(this);
  }
  return 0;
}

// Creates every child as a direct child of this window, including those that the floaters and
// containers show. The call panel is made last, after the controls around it.
void DockableCall::createControls() {
  createChildren(
      this, child(stopButton_, Id::dockableCallStopButton).onClick(&DockableCall::onStopButton),
      child(contactPhoto_, Id::dockableCallContactPhotoUrl),
      child(pickupCallReturnButton_, Id::dockablePickupCallReturnButton)
          .onClick(&DockableCall::onReturnToMainCallListReturn),
      child(voiceMailImage_, Id::dockableCallVoiceMailImage),
      child(infoStatic_, Id::dockableCallInfoStatic, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(statusStatic_, Id::dockableCallStatusStatic, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(videoPreviewButton_, Id::dockableCallVideoPreviewButton, 7).onClick(&DockableCall::onVideoPreviewButton));
  videoPreviewButton_.ShowWindow(SW_HIDE);
  videoSizeCombo_.create(this, Id::dockableCallVideoSizeCombo);
  for (const wchar_t* key : {L"INSESSION_VIDEO_EMBEDDED", L"INSESSION_VIDEO_1X", L"INSESSION_VIDEO_2X",
                             L"INSESSION_VIDEO_4X"})
    videoSizeCombo_.AddString(Data::text(key).c_str());
  createChildren(this, child(videoPauseButton_, Id::dockableCallVideoPauseButton),
                 child(remotePartyNameText_, Id::dockableCallRemotePartyNameText, SkinStatic::TYPE_TEXT),
                 child(phoneNumberText_, Id::dockableCallPhoneNumberText, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
                 child(statusBarArea1_, Id::dockableCallStatusBarArea1, SkinStatic::TYPE_TEXT),
                 child(statusBarArea2_, Id::dockableCallStatusBarArea2, SkinStatic::TYPE_TEXT),
                 child(callTimer_, kCallTimer));
  callTimer_.setElapsed(0);
  createChildren(
      this, child(callDisplayStatusText_, Id::dockableCallCallDisplayStatusText, SkinStatic::TYPE_TEXT),
      child(hideableInfoContainer_, Id::dockableCallHideableInfoContainer),
      child(subjectContainer_, Id::dockableCallSubjectContainer),
      child(subjectText_, Id::dockableCallSubjectText, SkinStatic::TYPE_TEXT),
      child(subjectEdit_, Id::dockableCallSubjectEdit),
      child(dialPadButton_, Id::dockableCallDialPadButton).onClick(&DockableCall::onDialPadButton),
      child(callIconContainer_, Id::dockableCallCallIconContainer),
      child(conferenceIconContainer_, Id::dockableCallConferenceIconContainer),
      child(callCollapsible_, Id::dockableCallCallCollapsible),
      child(notificationFloater_, Id::dockableCallSysTrayCall),
      child(notificationTitle_, Id::dockableCallSysTrayCallTitle, SkinStatic::TYPE_TEXT),
      child(notificationContact_, Id::dockableCallSysTrayCallContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(notificationAnswerButton_, Id::dockableCallSysTrayCallAnswer).onClick(&DockableCall::onCallNotifAnswer),
      child(notificationReplyWithIMButton_, Id::dockableCallSysTrayReplyWithIM)
          .onClick(&DockableCall::onCallNotifReplyWithIM),
      child(notificationIgnoreButton_, Id::dockableCallSysTrayCallIgnore).onClick(&DockableCall::onCallNotifIgnore),
      child(notificationCloseButton_, Id::dockableCallSysTrayCallClose).onClick(&DockableCall::onCallNotifClose),
      child(notificationPhoto_, Id::dockableCallSysTrayCallPhotoUrl),
      child(notificationPresenceIcon_, Id::dockableCallSysTrayPresenceIcon),
      child(fullScreenControlsFloater_, Id::dockableCallFullScreenCallControls),
      child(fullScreenMuteButton_, Id::dockableCallFullScreenMuteButton).onClick(&DockableCall::onFullScreenMute),
      child(fullScreenHoldButton_, Id::dockableCallFullScreenHoldButton).onClick(&DockableCall::onFullScreenHold),
      child(fullScreenHangupButton_, Id::dockableCallFullScreenHangupButton).onClick(&DockableCall::onFullScreenHangup),
      child(fullScreenStartCameraButton_, Id::dockableCallFullScreenStartCameraButton)
          .onClick(&DockableCall::onFullScreenStartCamera),
      child(fullScreenStopCameraButton_, Id::dockableCallFullScreenStopCameraButton)
          .onClick(&DockableCall::onFullScreenStopCamera),
      child(fullScreenHideCameraButton_, Id::dockableCallFullScreenHideCameraButton)
          .onClick(&DockableCall::onFullScreenHideCamera),
      child(fullScreenHoldFloater_, Id::dockableCallFullScreenHoldNotif),
      child(fullScreenPresenceIcon_, Id::dockableCallFullScreenPresenceIcon),
      child(fullScreenContact_, Id::dockableCallFullScreenCallContact, SkinStatic::TYPE_TEXT, SS_NOPREFIX),
      child(fullScreenPhoto_, Id::dockableCallFullScreenCallPhotoUrl));
  // Only one of these two lines can act. A DL3 or CSTA panel lives in callView_ and takes its id
  // from callPanelId; convergedView_ exists for Duoline alone, so its id is fixed.
  if (callView_) callView_->create(this, callPanelId(convergedCall_, services_->telvoxMode()), 0);
  if (convergedView_) convergedView_->create(this, Id::convergedCallViewID, 0);
}

// Looks up a child by its control id. Not every child has a case: the subject text, the
// notification title and the full-screen hang-up button, for example, fall through to the default.
// The window itself is then returned, so a caller can recognise an unlisted id only by comparing
// the result with this window.
CWnd& DockableCall::control(int id) {
  switch (id) {
    case Id::dockableCallStopButton:
      return stopButton_;
    case Id::dockableCallContactPhotoUrl:
      return contactPhoto_;
    case Id::dockablePickupCallReturnButton:
      return pickupCallReturnButton_;
    case Id::dockableCallVoiceMailImage:
      return voiceMailImage_;
    case Id::dockableCallInfoStatic:
      return infoStatic_;
    case Id::dockableCallStatusStatic:
      return statusStatic_;
    case Id::dockableCallVideoPreviewButton:
      return videoPreviewButton_;
    case Id::dockableCallVideoSizeCombo:
      return videoSizeCombo_;
    case Id::dockableCallVideoPauseButton:
      return videoPauseButton_;
    case Id::dockableCallRemotePartyNameText:
      return remotePartyNameText_;
    case Id::dockableCallPhoneNumberText:
      return phoneNumberText_;
    case kCallTimer: return callTimer_;
    case Id::dockableCallStatusBarArea1:
      return statusBarArea1_;
    case Id::dockableCallStatusBarArea2:
      return statusBarArea2_;
    case Id::dockableCallCallDisplayStatusText:
      return callDisplayStatusText_;
    case Id::dockableCallHideableInfoContainer:
      return hideableInfoContainer_;
    case Id::dockableCallSubjectContainer:
      return subjectContainer_;
    case Id::dockableCallSubjectEdit:
      return subjectEdit_;
    case Id::dockableCallDialPadButton:
      return dialPadButton_;
    case Id::dockableCallCallIconContainer:
      return callIconContainer_;
    case Id::dockableCallConferenceIconContainer:
      return conferenceIconContainer_;
    case Id::dockableCallCallCollapsible:
      return callCollapsible_;
    case Id::dockableCallSysTrayCallContact:
      return notificationContact_;
    case Id::dockableCallSysTrayCallAnswer:
      return notificationAnswerButton_;
    case Id::dockableCallSysTrayReplyWithIM:
      return notificationReplyWithIMButton_;
    case Id::dockableCallSysTrayCallIgnore:
      return notificationIgnoreButton_;
    case Id::dockableCallSysTrayCallPhotoUrl:
      return notificationPhoto_;
    case Id::dockableCallSysTrayPresenceIcon:
      return notificationPresenceIcon_;
    case Id::dockableCallFullScreenCallContact:
      return fullScreenContact_;
    case Id::dockableCallFullScreenMuteButton:
      return fullScreenMuteButton_;
    case Id::dockableCallFullScreenHoldButton:
      return fullScreenHoldButton_;
    default: return *this;
  }
}

// Puts the call's own state back over what the skin has just laid out, and has to run after the
// base class. A floater that is already shown is left alone, so a new skin does not take away a
// notification that is on screen.
void DockableCall::doneSkinning() {
  SkinDockClient::doneSkinning();
  // Collapsing first and then opening on demand brings the panel to a known state whatever the
  // skin left; keepCallExpanded_ decides the final one.
  callCollapsible_.collapse();
  if (keepCallExpanded_) callCollapsible_.uncollapse();
  hideableInfoContainer_.ShowWindow(hideableInfoShowCmd_);
  // The floaters wait in the window, out of sight, until they slide in; the
  // video controls come with the dock's video.
  for (SkinFloaterContainer* floater : {&notificationFloater_, &fullScreenControlsFloater_, &fullScreenHoldFloater_})
    if (!floater->isShown()) floater->ShowWindow(SW_HIDE);
  for (CWnd* video : std::initializer_list<CWnd*>{&videoPreviewButton_, &videoSizeCombo_, &videoPauseButton_})
    video->ShowWindow(SW_HIDE);
  // Called directly, as no change event follows a skinning pass; they fill the controls from the
  // controller's present state.
  onPartyInfoChanged();
  onEnabledFeaturesChanged();
}

bool DockableCall::fullScreenVideo() const { return controller_ != nullptr && controller_->fullScreenVideo_; }

// Gives -1 when there is no SIP call, which includes every converged session. The value matches
// none of the statuses that showView compares it with.
int DockableCall::sipCallStatus() {
  Controller::CallController* call = getCallController();
  return call != nullptr ? call->getCallStatus() : -1;
}

// Returns false on every path. Only two requests have an effect: hiding a parked call, which takes
// it out of the dock, and showing. Hiding a call that is not parked does nothing here.
bool DockableCall::showView(int showState) {
  VRQ_TRACE(DbgMsg::EntryId, "state=" << showState);
  if (showState == IManagedView::HIDE && isParkedCall()) {
    // A parked call's session made for the park list is hidden by leaving
    // the dock, as a call parked here does; it comes back when its
    // retrieval starts. In the dock it would stand as a call ringing in.
    hiddenWhileParked_ = true;
    // Both flags are set before the dock is told, so that a listener which answers by asking
    // keepInDock() already gets false.
    keepInDock_ = false;
    fireDockInfo(20);
    return false;
  }
  if (showState != IManagedView::SHOW) return false;
  const int status = sipCallStatus();
  // During full-screen video a SIP call in one of these statuses is left as it is: the window is
  // not restored and the return button is not updated. A converged session has status -1 and goes
  // on.
  if (fullScreenVideo() && (status == 6 || status == 7 || status == 9)) return false;
  if (IsIconic()) ShowWindow(SW_RESTORE);
  updatePickupReturnButton();
  return false;
}

// Covers callView_ only, so a Duoline session, whose panel is convergedView_, gives null.
HWND DockableCall::callPanelWindow() { return callView_ ? callView_->GetSafeHwnd() : nullptr; }

void DockableCall::pickUpCall() {
  if (callView_) callView_->onPickupButton();
}

void DockableCall::updatePickupReturnButton() {
  Controller::CallController* call = getCallController();
  // Either sign is enough: the pickup flag in the call's information, or status 5. With no SIP
  // call the result is false, and the return button is both disabled and collapsed.
  const bool pickup = call != nullptr && (call->getCallInfo().pickupCall || call->getCallStatus() == 5);
  pickupCallReturnButton_.EnableWindow(pickup);
  collapseIf(pickupCallReturnButton_, !pickup);
}

// With closeSession true the controller is closed; with false only the session is stopped, through
// the controller's ISessionListener interface.
void DockableCall::stopLater(bool closeSession) {
  ActionQueue* queue = getMainActionQueue();
  // Without a main queue the request is traced and dropped, and the session stays open.
  if (queue == nullptr) {
    VRQ_TRACE_ERROR("no main queue to end the docked call on");
    return;
  }
  // Bound to life_, so the task does nothing once the destructor has begun. The captured this is
  // valid only because of that binding.
  queue->push_back(bindToLife(life_, [this, closeSession] {
    if (controller_ == nullptr) return;
    if (closeSession)
      controller_->close();
    else
      static_cast<Controller::ISessionListener*>(controller_)->stopSession(true);
  }));
}

// Has no test for an emergency call; that one stands in OnClose, which handles WM_CLOSE.
void DockableCall::close() {
  VRQ_ASSERT(controller_ != NULL);
  stopLater(true);
}

void DockableCall::closeWindow() {
  VRQ_ASSERT(controller_ != NULL);
  stopLater(true);
}

// Never passes the message to the base class, so WM_CLOSE itself does not destroy the window.
// During an emergency call the request is ignored and the window stays; otherwise it stays until
// the queued close has run.
void DockableCall::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  // A converged session has no SIP call to be an emergency call: it closes
  // as any other.
  Controller::CallController* call = getCallController();
  if (call != nullptr && call->isEmergencyCall()) return;
  stopLater(true);
}

BOOL DockableCall::PreTranslateMessage(MSG* msg) {
  // During an active call of a session that is not converged, keys typed anywhere in this window
  // are offered to the call panel first. The window's own handle is compared separately because
  // IsChild is false for a window and itself.
  if (!convergedCall_ && callView_ && controller_ != nullptr &&
      (msg->message == WM_KEYDOWN || msg->message == WM_CHAR) &&
      (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)) && controller_->inActiveCall()) {
    const bool used =
        msg->message == WM_KEYDOWN ? callView_->preTranslateKeyDown(msg) : callView_->preTranslateChar(msg, false);
    // TRUE ends the handling of the message. A key-down used here is not translated, so it
    // produces no WM_CHAR that could enter the same key twice.
    if (used) return TRUE;
  }
  return SkinDockClient::PreTranslateMessage(msg);
}

// Null detaches the call from its dock; the controller then keeps the video windows it was last
// given, as they are replaced only when a new dock is set.
void DockableCall::setCallDock(ICallDock* dock) {
  callDock_ = dock;
  if (dock != nullptr) setCallControllerWindows(dock->getVideoWindows());
}

void DockableCall::setCallControllerWindows(Net::VideoWindows* windows) {
  if (controller_ == nullptr) return;
  // A SIP session takes its controller from the session rather than from the panel, so the windows
  // are passed on even when no panel exists.
  if (!convergedCall_) {
    if (Controller::CallController* call = controller_->getCallController()) call->setWindows(windows);
    return;
  }
  const int mode = services_->telvoxMode();
  // Mode 2 gives the DL3 controller and modes 3 and 6 the CSTA one; every other mode leaves null,
  // and nothing is passed on.
  Controller::CallController* paired = mode == 2                ? controller_->getDL3CallController()
                                       : mode == 3 || mode == 6 ? controller_->getCSTACallController()
                                                                : nullptr;
  // The Duoline controller takes its video windows with its own call mode.
  if (paired != nullptr) paired->setWindows(windows);
}

bool DockableCall::keepInDock() {
  // A call hidden while parked leaves the dock in every mode. setKeepInDock(true) clears the
  // hidden flag as well as setting the other, so one call brings it back.
  if (hiddenWhileParked_ && !keepInDock_) return false;
  const int mode = services_->telvoxMode();
  // The range is 2 to 5, not the 3 and 6 pair used for CSTA. With parkedCallsLeaveDock() true and
  // keepInDock_ false, mode 4 gives false, while mode 6 gives true unless the call is hidden while
  // parked.
  const bool leavingMode = mode >= 2 && mode <= 5;
  return !(services_->parkedCallsLeaveDock() && leavingMode && !keepInDock_);
}

void DockableCall::getRemotePartyInfo(Net::RemotePartyInfo& party) {
  // Without a controller the caller's object is left unchanged, so it should hold usable values
  // beforehand.
  if (controller_ != nullptr) party = controller_->getRemotePartyInfo();
}

Controller::CallController* DockableCall::getCallController() {
  // Returns SIP calls only. The DL3 and CSTA panels also sit in callView_, and the convergedCall_
  // test keeps their controllers from being taken for a SIP call.
  if (!callView_ || convergedCall_) return nullptr;
  return callView_->getController();
}

Controller::ConvergedCallController* DockableCall::getConvergedCallController() {
  return controller_ != nullptr && convergedCall_ ? controller_->getConvergedCallController() : nullptr;
}

// Tells whether the user is looking at this call: a window that holds the dock is in the
// foreground, and this is the dock's active call. Being the active call is not enough while
// another application is in front.
bool DockableCall::isActiveCallView() {
  if (callDock_ == nullptr) {
    VRQ_ASSERT_MSG(false, "DockableCall must be docked.");
    return false;
  }
  const HWND foreground = ::GetForegroundWindow();
  CWnd* dockWindow = callDock_->dockWindow();
  const HWND main = services_->mainWindowHandle();
  // The case of a dock inside the main window. The dock must also be visible, since the main
  // window can be in front while its dock is hidden.
  if (main != nullptr && foreground == main && services_->mainWindowHolds(callDock_->dockClient()) &&
      dockWindow != nullptr && dockWindow->IsWindowVisible())
    return callDock_->getActiveDockableCall() == this;
  // The case of a dock that is itself the foreground window, standing apart from the main one.
  if (dockWindow != nullptr && foreground == dockWindow->GetSafeHwnd())
    return callDock_->getActiveDockableCall() == this;
  return false;
}

}  // namespace UI
}  // namespace VRQ
