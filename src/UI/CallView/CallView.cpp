// The call panel's structure: its controls, their creation, its attachment to
// the call controller, the end of skinning and the message map.

#include "Controls/CreateChildren.h"
#include "UI/CallView/CallView.h"

#include "Misc/DbgMsg.h"
#include "Skin/SkinGlobals.h"
#include "UI/CallView/CallViewServices.h"
#include "Controls/ComponentExceptions.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace UI {

// Builds the call panel's window, ties it to a call controller and routes its buttons, lists and
// sliders to handlers. Creation runs from create through OnCreate, which makes the controls,
// records them by id and only then registers the view for the controller's events. Once the skin
// has been applied, doneSkinning puts the current call's state back on the controls. Registration
// is undone by detachFromController, called at the latest by the destructor, with attached_
// telling whether it is still due. A control that fails to build is remembered in controlsFailed_
// and turned into an exception only in create.
BEGIN_MESSAGE_MAP(CallView, SkinContainer)
  ON_WM_CREATE()
  ON_BN_CLICKED(CallView::Id::callViewDialPadButton, &CallView::onDialPadButton)
  ON_COMMAND_RANGE(CallView::kDialPadKeyFirst, CallView::kDialPadKeyLast, &CallView::onDialPadButtonsRange)
  ON_BN_CLICKED(CallView::Id::callViewDialPadExitButton, &CallView::onDialPadExitButton)
  ON_BN_CLICKED(CallView::Id::callViewHangUpButton, &CallView::onHangUpButton)
  ON_BN_CLICKED(CallView::Id::callViewVoiceMailHangUpButton, &CallView::onHangUpButton)
  ON_BN_CLICKED(CallView::Id::callViewHoldButton, &CallView::onHoldButton)
  ON_BN_CLICKED(CallView::Id::callViewVoiceMailHoldButton, &CallView::onHoldButton)
  ON_BN_CLICKED(CallView::Id::callViewMuteButton, &CallView::onMuteButton)
  ON_BN_CLICKED(CallView::Id::callViewMoreButton, &CallView::onMoreButton)
  ON_BN_CLICKED(CallView::Id::callViewAudioMuteButton, &CallView::onAudioMuteButton)
  ON_BN_CLICKED(CallView::Id::callViewStartCameraButton, &CallView::onStartCameraButton)
  ON_BN_CLICKED(CallView::Id::callViewStopCameraButton, &CallView::onStopCameraButton)
  ON_BN_CLICKED(CallView::Id::callViewParkCallButton, &CallView::onParkCallButton)
  ON_BN_CLICKED(CallView::Id::callViewAudioQualityButton, &CallView::onAudioQualityButton)
  ON_BN_CLICKED(CallView::Id::callViewNewCallButton, &CallView::onNewCallButton)
  ON_BN_CLICKED(CallView::Id::callViewConferenceButton, &CallView::onConferenceButton)
  ON_BN_CLICKED(CallView::Id::callViewTransferButton, &CallView::onTransferButton)
  ON_BN_CLICKED(CallView::Id::callViewCompleteTransferButton, &CallView::onCompleteTransferButton)
  ON_BN_CLICKED(CallView::Id::callViewAnswerButton, &CallView::onAnswerButton)
  ON_BN_CLICKED(CallView::Id::callViewReplyWithIMButton, &CallView::onReplyWithIMButton)
  ON_BN_CLICKED(CallView::Id::callViewIgnoreButton, &CallView::onIgnoreButton)
  ON_BN_CLICKED(CallView::Id::callViewAnswerWithCamButton, &CallView::onAnswerWithCamButton)
  ON_BN_CLICKED(CallView::Id::callViewDeclineButton, &CallView::onDeclineButton)
  ON_BN_CLICKED(CallView::Id::callViewRedirectButton, &CallView::onRedirectButton)
  ON_COMMAND(CallView::kDeclineMenuDecline, &CallView::onDecline)
  ON_COMMAND(CallView::kDeclineMenuWithReason, &CallView::onDeclineWithReason)
  ON_BN_CLICKED(CallView::Id::callViewPickupAnswerButton, &CallView::onPickupButton)
  ON_BN_CLICKED(CallView::Id::callViewPickupIgnoreButton, &CallView::onPickupIgnoreButton)
  ON_BN_CLICKED(CallView::Id::callViewReplyButton, &CallView::onReplyButton)
  ON_BN_CLICKED(CallView::Id::callViewCallBackButton, &CallView::onCallBackButton)
  ON_BN_CLICKED(CallView::Id::callViewVoiceMailUserDef1Button, &CallView::onVoiceMailUserDef1Button)
  ON_BN_CLICKED(CallView::Id::callViewVoiceMailFixedDef1Button, &CallView::onVoiceMailUserDef1Button)
  ON_BN_CLICKED(CallView::Id::callViewPrevMessageButton, &CallView::onPrevMessageButton)
  ON_BN_CLICKED(CallView::Id::callViewNextMessageButton, &CallView::onNextMessageButton)
  ON_BN_CLICKED(CallView::Id::callViewPlayButton, &CallView::onPlayButton)
  ON_BN_CLICKED(CallView::Id::callViewDeleteButton, &CallView::onDeleteButton)
  ON_BN_CLICKED(CallView::Id::callViewVoiceMailUserDef2Button, &CallView::onVoiceMailUserDef2Button)
  ON_BN_CLICKED(CallView::Id::callViewVoiceMailFixedDef2Button, &CallView::onVoiceMailUserDef2Button)
  ON_BN_CLICKED(CallView::Id::callViewVoiceMailMoreButton, &CallView::onVoiceMailMoreButton)
  ON_BN_CLICKED(CallView::Id::callViewAudioSettingsButton, &CallView::onAudioSettingsButton)
  ON_BN_CLICKED(CallView::Id::callViewAudioSettingsExitButton, &CallView::onAudioSettingsExitButton)
  ON_BN_CLICKED(CallView::Id::callViewRedialButton, &CallView::onRedialButton)
  ON_BN_CLICKED(CallView::Id::inSessionStopButton, &CallView::onExitButton)
  ON_BN_CLICKED(CallView::Id::callViewTransContainerButton, &CallView::onShowTransfer)
  ON_BN_CLICKED(CallView::Id::callViewConfContainerButton, &CallView::onShowConference)
  ON_BN_CLICKED(CallView::Id::callViewTransferCancelButton, &CallView::onCancelTransfer)
  ON_BN_CLICKED(CallView::Id::callViewConferenceCancelButton, &CallView::onCancelConference)
  ON_BN_CLICKED(CallView::Id::callViewTransferDirectButton, &CallView::onTransferDirect)
  ON_BN_CLICKED(CallView::Id::callViewTransferAnnounceButton, &CallView::onTransferAnnounce)
  ON_BN_CLICKED(CallView::Id::callViewTransferToVoicemailButton, &CallView::onTransferVoicemail)
  ON_BN_CLICKED(CallView::Id::callViewTransferSearchButton, &CallView::onTransferSearch)
  ON_BN_CLICKED(CallView::Id::callViewConferenceJoinButton, &CallView::onConferenceJoin)
  ON_BN_CLICKED(CallView::Id::callViewIDDButton, &CallView::onIdd)
  ON_CBN_EDITCHANGE(CallView::Id::callViewTransferContactCombo, &CallView::onEditTransferContact)
  ON_CBN_DROPDOWN(CallView::Id::callViewTransferContactCombo, &CallView::OnTransferContactDropDownResize)
  ON_CBN_CLOSEUP(CallView::Id::callViewTransferContactCombo, &CallView::OnTransferDropDownChange)
  ON_LBN_SELCHANGE(CallView::Id::callViewConferenceCallList, &CallView::onConferenceSelChange)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_STN_CLICKED(CallView::Id::callViewCallerName, &CallView::onStaticClicked)
  ON_STN_CLICKED(CallView::Id::callViewCallTimer, &CallView::onStaticClicked)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CallView::CallView(CallController* controller, CallViewServices* services)
    : controller_(controller),
      callIcon_(Skin::SkinGlobals::instance().getActionQueue(), Skin::SkinGlobals::instance().getAuthenticator()),
      ownServices_(services == nullptr ? new CallViewServices() : nullptr),
      services_(services == nullptr ? ownServices_.get() : services),
      self_(std::make_shared<CallView*>(this)) {
  // With null services the view makes its own and ownServices_ deletes them; services passed in
  // stay the caller's and must outlive the view. services_ is initialised from ownServices_.get(),
  // so ownServices_ has to stay declared before it in the class, as members are initialised in
  // declaration order.
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr) {
    VRQ_ASSERT_MSG(controller_ != nullptr, "CallView must have an associated CallController!");
  }
  // Asked once here and kept, so a later change of this setting does not reach a view that already
  // exists.
  quickDialsInTransfer_ = services_->quickDialsInTransfer();
}

// Inside a destructor a virtual call stops at this class, so a subclass's override of
// detachFromController does not run from here; a subclass that needs its own must call it earlier,
// which clears attached_ and keeps this one from repeating it. The window goes next, while the
// control members still exist, because destroying it sends messages to them.
CallView::~CallView() {
  VRQ_TRACE_FUNCTION();
  if (attached_) detachFromController();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

// The failure is reported once the system's window creation has returned:
// an exception thrown through it would leave its creation state behind.
void CallView::create(CWnd* parent, int id, int extraValue) {
  // Cleared on each attempt, so that a failure left from an earlier create is not reported again.
  controlsFailed_ = false;
  try {
    SkinSubView::create(parent, id, extraValue);
  } catch (const ComponentException&) {
    // Only a failure noted by OnCreate is swallowed here, to be thrown below as
    // CreateCallViewException. Any other ComponentException from the base class goes on to the
    // caller unchanged. The flag is tested again after the try, so the result is the same whether
    // the base class throws or simply returns once OnCreate has refused the window.
    if (!controlsFailed_) throw;
  }
  if (controlsFailed_) {
    VRQ_TRACE_ERROR("Throwing CreateCallViewException(\"Call view creation failed\") : " << lastControlError_);
    VRQ_THROW(CreateCallViewException("Call view creation failed"));
  }
}

// Returning -1 makes the system destroy the half-made window and its children and fail the
// creation. Nothing has been registered with the controller at either -1 return, so there is
// nothing to detach.
int CallView::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  try {
    createControls();
  } catch (const ComponentException&) {
    // Read first in the handler, since later system calls may overwrite the thread's last error;
    // create logs this saved value.
    lastControlError_ = ::GetLastError();
    controlsFailed_ = true;
    controls_.clear();
    return -1;
  }
  // Known by id before the skin moves them into panels and pop-ups.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    // FromHandlePermanent yields only objects already bound to a window, never the temporary
    // wrappers that MFC deletes when idle, so the stored pointers last as long as the control
    // members. Only direct children are walked, which at this point means the controls just made
    // with this view as parent.
    if (CWnd* window = CWnd::FromHandlePermanent(child)) controls_[::GetDlgCtrlID(child)] = window;
  }
  hostWindow_ = cs->hwndParent;
  // The names of memory keys 1 and 2 label these two buttons. The two FixedDef buttons run the
  // same handlers through the message map but get no label here.
  voiceMailUserDef1Button_.SetWindowText(services().memoryKeyName(1).c_str());
  voiceMailUserDef2Button_.SetWindowText(services().memoryKeyName(2).c_str());
  // Comes after the controls exist and are in the map, because an event may arrive as soon as the
  // view is registered and its handlers work on those controls.
  attachToController();

  // A starting layout for the time before the skin is applied; doneSkinning then calls
  // setActivePanel with the stored status and direction.
  incomingCallSubView_.ShowWindow(SW_HIDE);
  pickupCallSubView_.ShowWindow(SW_HIDE);
  inCallSubView_.ShowWindow(SW_SHOW);
  endCallSubView_.ShowWindow(SW_SHOW);
  voiceMailSubView_.ShowWindow(SW_HIDE);
  conferenceContainer_.ShowWindow(SW_HIDE);
  transferContainer_.ShowWindow(SW_HIDE);
  conferenceNoCallersContainer_.ShowWindow(SW_SHOW);
  redialButton_.EnableWindow(FALSE);
  redialContainer_.ShowWindow(SW_HIDE);

  // From here on the destructor will detach. The flag is set even with a null controller, which
  // does no harm as detachFromController then returns early.
  attached_ = true;
  // Needs hostWindow_ from above, and follows the hiding of the transfer and conference
  // containers, since the host's controls under those panels depend on whether one is open.
  updateHostHideables();
  callTimer_.setElapsed(0);
  return 0;
}

// Makes every control as a direct child of this view; the skin moves them into their panels and
// pop-ups later. A ComponentException from any step leaves the remaining controls unmade and is
// caught in OnCreate. Styles are changed before the control is created, since several of them
// count only at creation.
void CallView::createControls() {
  createChildren(this, child(dialpadAndTimerContainer_, Id::callViewDialpadAndTimerContainer),
                 child(voiceActivityContainer_, Id::callViewVoiceActivityContainer),
                 child(dl3TimerTextContainer_, Id::callViewDL3TimerTextContainer));
  dl3TimerTextContainer_.ShowWindow(SW_HIDE);
  createChildren(this, child(dialPadButton_, Id::callViewDialPadButton),
                 child(dialPadContainer_, Id::callViewDialPadContainer),
                 child(dialPadExitButton_, Id::callViewDialPadExitButton));
  // The first argument is the style to remove, the second the style to add. Without ES_AUTOHSCROLL
  // a single-line edit field stops taking typed text once its width is full.
  dialPadEdit_.changeStyle(0, ES_AUTOHSCROLL);
  dialPadEdit_.create(this, Id::callViewDialPadEdit);
  // Read-only blocks the user's direct typing and pasting, while the code can still change the
  // text.
  dialPadEdit_.SetReadOnly(TRUE);
  // The key ids must be consecutive: key 0 gets kDialPadKeyFirst and key 11 gets kDialPadKeyFirst
  // + 11, which has to equal kDialPadKeyLast for the message map's command range to catch all
  // twelve.
  for (int key = 0; key < 12; ++key) dialPadKeys_[key].create(this, kDialPadKeyFirst + key);
  createChildren(this, child(audioSettingsButton_, Id::callViewAudioSettingsButton),
                 child(audioSettingsContainer_, Id::callViewAudioSettingsContainer),
                 child(audioSettingsExitButton_, Id::callViewAudioSettingsExitButton),
                 child(micVolumeSlider_, Id::callViewMicVolumeSlider));
  micVolumeSlider_.SetRange(0, 100);
  speakersVolumeSlider_.create(this, Id::callViewSpeakersVolumeSlider);
  speakersVolumeSlider_.SetRange(0, 100);
  createChildren(this, child(callTimer_, Id::callViewCallTimer),
                 child(signalLossProgress_, Id::callViewSignalLossProgress));
  signalLossProgress_.setRange(0, 100);
  localVoiceActivityProgress_.create(this, Id::localVoiceActivityProgress);
  // Voice activity is measured in 16 steps, not in percent like the signal loss bar: a value of 8
  // fills half the bar.
  localVoiceActivityProgress_.setRange(0, 16);
  remoteVoiceActivityProgress_.create(this, Id::remoteVoiceActivityProgress);
  remoteVoiceActivityProgress_.setRange(0, 16);
  createChildren(this, child(signalLossProgressText_, Id::callViewSignalLossProgressText, SkinStatic::TYPE_TEXT),
                 child(localVoiceActivityProgressText_, Id::localVoiceActivityProgressText, SkinStatic::TYPE_TEXT));
  // Matches the empty bar until a first level is reported.
  localVoiceActivityProgressText_.SetWindowText(L"0%");
  remoteVoiceActivityProgressText_.create(this, Id::remoteVoiceActivityProgressText, SkinStatic::TYPE_TEXT);
  remoteVoiceActivityProgressText_.SetWindowText(L"0%");
  // Three of the ids are members that a subclass may replace. They are read here, once, so setting
  // them after the window is made has no effect.
  const struct {
    SkinSubView* panel;
    int id;
  } panels[] = {{&inCallSubView_, inCallSubViewId_},
                {&incomingCallSubView_, incomingCallSubViewId_},
                {&pickupCallSubView_, Id::callViewPickupCallSubView},
                {&endCallSubView_, Id::callViewEndCallSubView},
                {&voiceMailSubView_, voiceMailSubViewId_}};
  for (const auto& p : panels) p.panel->create(this, p.id, 1);

  createChildren(this, child(hangUpButton_, Id::callViewHangUpButton, 2), child(holdButton_, Id::callViewHoldButton),
                 child(moreButton_, Id::callViewMoreButton), child(dynamicMenu_, kDynamicMenu),
                 child(muteButton_, Id::callViewMuteButton, 3), child(audioMuteButton_, Id::callViewAudioMuteButton),
                 child(startCameraButton_, Id::callViewStartCameraButton),
                 child(stopCameraButton_, Id::callViewStopCameraButton));
  stopCameraButton_.ShowWindow(SW_HIDE);
  createChildren(
      this, child(parkCallButton_, Id::callViewParkCallButton),
      child(audioQualityButton_, Id::callViewAudioQualityButton, 2), child(newCallButton_, Id::callViewNewCallButton),
      child(conferenceButton_, Id::callViewConferenceButton, 2), child(transferButton_, Id::callViewTransferButton),
      child(completeTransferButton_, Id::callViewCompleteTransferButton, 2),
      child(answerButton_, Id::callViewAnswerButton, 2), child(replyWithIMButton_, Id::callViewReplyWithIMButton),
      child(ignoreButton_, Id::callViewIgnoreButton), child(answerWithCamButton_, Id::callViewAnswerWithCamButton, 2),
      child(declineButton_, Id::callViewDeclineButton), child(redirectButton_, Id::callViewRedirectButton),
      child(pickupAnswerButton_, Id::callViewPickupAnswerButton, 2),
      child(pickupIgnoreButton_, Id::callViewPickupIgnoreButton),
      child(precedenceContainer_, Id::callViewPrecedenceContainer),
      child(precedenceComboBox_, Id::callViewPrecedenceComboBox),
      child(incomingPrecedenceContainer_, Id::callViewIncomingPrecedenceContainer),
      child(incomingPrecedenceComboBox_, Id::callViewIncomingPrecedenceComboBox));
  // A virtual call that does reach a subclass's override, because the window is created after
  // construction has finished. The menu's two commands come back through the message map as
  // kDeclineMenuDecline and kDeclineMenuWithReason.
  buildDeclineMenu();

  // These two have other types than the plain buttons in the table below, so they are made apart.
  // Their clicks run the same handlers as the in-call hang-up and hold buttons.
  createChildren(this, child(voiceMailHangUpButton_, Id::callViewVoiceMailHangUpButton, 2),
                 child(voiceMailHoldButton_, Id::callViewVoiceMailHoldButton));
  const struct {
    ButtonT* button;
    int id;
  } voiceMailButtons[] = {{&replyButton_, Id::callViewReplyButton},
                          {&callBackButton_, Id::callViewCallBackButton},
                          {&prevMessageButton_, Id::callViewPrevMessageButton},
                          {&nextMessageButton_, Id::callViewNextMessageButton},
                          {&playButton_, Id::callViewPlayButton},
                          {&deleteButton_, Id::callViewDeleteButton},
                          {&voiceMailUserDef1Button_, Id::callViewVoiceMailUserDef1Button},
                          {&voiceMailFixedDef1Button_, Id::callViewVoiceMailFixedDef1Button},
                          {&voiceMailUserDef2Button_, Id::callViewVoiceMailUserDef2Button},
                          {&voiceMailFixedDef2Button_, Id::callViewVoiceMailFixedDef2Button}};
  // A new plain voice-mail button needs a row in this table and also its own entry in the message
  // map, or its clicks go nowhere.
  for (const auto& b : voiceMailButtons) b.button->create(this, b.id);
  // SS_NOTIFY on the caller's name makes the static control report clicks; without it
  // onStaticClicked would never hear from the name. The number has neither the style nor a map
  // entry.
  createChildren(this, child(voiceMailMoreButton_, Id::callViewVoiceMailMoreButton),
                 child(voiceMailMoreContainer_, Id::callViewVoiceMailMoreContainer),
                 child(moreContainer_, Id::callViewMoreContainer), child(redialContainer_, Id::callViewRedialContainer),
                 child(redialButton_, Id::callViewRedialButton), child(callIcon_, Id::callViewCallIcon),
                 child(remotePartyStatus_, Id::callViewRemotePartyStatus),
                 child(callerName_, Id::callViewCallerName, SkinStatic::TYPE_TEXT, SS_NOTIFY),
                 child(callerNumber_, Id::callViewCallerNumber, SkinStatic::TYPE_TEXT));

  createChildren(this, child(conferenceContainer_, Id::callViewConferenceContainer),
                 child(confContainerButton_, Id::callViewConfContainerButton));
  // The other calls in the controller's order, not sorted by their text.
  conferenceCallList_.changeStyle(LBS_SORT, 0);
  // Created only after the style change: a list box takes its sorting from the style it is created
  // with, so removing LBS_SORT later would not help.
  createChildren(this, child(conferenceCallList_, Id::callViewConferenceCallList, true),
                 child(conferenceJoinButton_, Id::callViewConferenceJoinButton),
                 child(conferenceCancelButton_, Id::callViewConferenceCancelButton),
                 child(conferenceNoCallersContainer_, Id::callViewConferenceNoCallersContainer),
                 child(transContainerButton_, Id::callViewTransContainerButton),
                 child(transferContainer_, Id::callViewTransferContainer));
  // The target is typed as well as chosen.
  transferContactCombo_.changeStyle(CBS_DROPDOWNLIST | CBS_DROPDOWN | CBS_SIMPLE, CBS_DROPDOWN);
  // Only a combo box with an edit field sends CBN_EDITCHANGE, so onEditTransferContact depends on
  // the CBS_DROPDOWN style set above.
  createChildren(this, child(transferContactCombo_, Id::callViewTransferContactCombo),
                 child(transferSearchButton_, Id::callViewTransferSearchButton),
                 child(transferDirectButton_, Id::callViewTransferDirectButton),
                 child(transferAnnounceButton_, Id::callViewTransferAnnounceButton),
                 child(transferToVoicemailButton_, Id::callViewTransferToVoicemailButton),
                 child(transferCancelButton_, Id::callViewTransferCancelButton),
                 child(transferPrecedenceContainer_, Id::callViewTransferPrecedenceContainer));
  // Here the user may only choose from the list. The three combo types are values of one two-bit
  // field, not separate flags: simple is 1, drop-down 2, drop-down list 3. Adding 2 to an existing
  // 3 would leave 3, so the whole field is cleared before the wanted type is set.
  transferPrecedenceCombo_.changeStyle(CBS_DROPDOWNLIST | CBS_DROPDOWN | CBS_SIMPLE, CBS_DROPDOWNLIST);
  createChildren(this, child(transferPrecedenceCombo_, Id::callViewTransferPrecedenceCombo),
                 child(iddButton_, Id::callViewIDDButton));
}

// Registers in two ways: handler lists, which the view joins beside others, and single slots,
// where it replaces whoever was there. Whatever is added here must be taken back in
// detachFromController. With no controller nothing is registered, not even for the video
// preferences or the enabled features.
void CallView::attachToController() {
  if (controller_ == nullptr) return;
  controller_->newCallHandlers_.add(this);
  controller_->callEventHandlers_.add(this);
  controller_->audioQualityChangedHandlers_.add(this);
  // The video preferences are shared by the whole program and outlive this view, so a registration
  // left behind would call a destroyed object.
  Data::PreferencesManager::instance().getVideoPrefs().videoPrefsHandlers_.add(this);
  // The view is already in the controller's handler lists at this point, but the single slots
  // below are not yet set.
  controller_->viewAttached();
  services().addEnabledFeaturesListener(this);
  controller_->recentTransferListHandler_ = this;
  controller_->contactsListHandler_ = this;
  controller_->activeCallListHandler_ = this;
  controller_->showViewHandler_ = this;
}

void CallView::detachFromController() {
  // Cleared before anything else so that the destructor does not detach a second time. This method
  // does not test the flag itself, so callers must: a repeated call would tell the controller
  // viewDetached again.
  attached_ = false;
  if (controller_ == nullptr) return;
  // Told first, while the view is still registered, so its handlers must still be able to run
  // during this call.
  controller_->viewDetached();
  controller_->newCallHandlers_.remove(this);
  controller_->callEventHandlers_.remove(this);
  controller_->audioQualityChangedHandlers_.remove(this);
  Data::PreferencesManager::instance().getVideoPrefs().videoPrefsHandlers_.remove(this);
  services().removeEnabledFeaturesListener(this);
  // Another panel may have taken a slot since: only ours are cleared.
  if (controller_->recentTransferListHandler_ == this) controller_->recentTransferListHandler_ = nullptr;
  if (controller_->contactsListHandler_ == this) controller_->contactsListHandler_ = nullptr;
  if (controller_->activeCallListHandler_ == this) controller_->activeCallListHandler_ = nullptr;
  if (controller_->showViewHandler_ == this) controller_->showViewHandler_ = nullptr;
}

// Reapplies state from the stored members and the controller instead of assuming a fresh view, so
// the panel in use survives another skinning. The base class goes first, so the steps below work
// on controls that already have their skin.
void CallView::doneSkinning() {
  SkinSubView::doneSkinning();
  onEnabledFeaturesChanged();
  setActivePanel(activeStatus_, activeIncoming_);
  if (controller_ != nullptr) onCallInfoChanged(controller_->getRemotePartyInfo());
  onRecentTransferListUpdated();
  onActiveCallListUpdated();
  // Without a controller the call counts as not parked.
  enableTransferControls(false, controller_ != nullptr && controller_->isCallParked());
  // Follows the refresh of the call list, which can change the selection. Join needs at least one
  // selected call; a count of 0, or the -1 that a single-selection list box returns, leaves it
  // disabled.
  conferenceJoinButton_.EnableWindow(conferenceCallList_.GetSelCount() > 0);
}

// Looks in the map filled by OnCreate, which still finds a control after the skin has given it
// another parent, where a search of this window's children would miss it. For an unknown id, if
// the assertion lets execution continue, the caller gets the view itself.
CWnd& CallView::control(int id) {
  const auto found = controls_.find(id);
  VRQ_ASSERT(found != controls_.end());
  return found != controls_.end() ? *found->second : *this;
}

// Tests the panel's own visible style, not IsWindowVisible, which also requires every parent to be
// visible. A panel switched on inside a hidden host therefore still counts as shown.
bool CallView::isPanelShown(int id) { return (control(id).GetStyle() & WS_VISIBLE) != 0; }

}  // namespace UI
}  // namespace VRQ
