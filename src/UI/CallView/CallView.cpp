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

BEGIN_MESSAGE_MAP(CallView, SkinContainer)
  ON_WM_CREATE()
  ON_BN_CLICKED(CallView::kDialPadButton, &CallView::onDialPadButton)
  ON_COMMAND_RANGE(CallView::kDialPadKeyFirst, CallView::kDialPadKeyLast, &CallView::onDialPadButtonsRange)
  ON_BN_CLICKED(CallView::kDialPadExitButton, &CallView::onDialPadExitButton)
  ON_BN_CLICKED(CallView::kHangUpButton, &CallView::onHangUpButton)
  ON_BN_CLICKED(CallView::kVoiceMailHangUpButton, &CallView::onHangUpButton)
  ON_BN_CLICKED(CallView::kHoldButton, &CallView::onHoldButton)
  ON_BN_CLICKED(CallView::kVoiceMailHoldButton, &CallView::onHoldButton)
  ON_BN_CLICKED(CallView::kMuteButton, &CallView::onMuteButton)
  ON_BN_CLICKED(CallView::kMoreButton, &CallView::onMoreButton)
  ON_BN_CLICKED(CallView::kAudioMuteButton, &CallView::onAudioMuteButton)
  ON_BN_CLICKED(CallView::kStartCameraButton, &CallView::onStartCameraButton)
  ON_BN_CLICKED(CallView::kStopCameraButton, &CallView::onStopCameraButton)
  ON_BN_CLICKED(CallView::kParkCallButton, &CallView::onParkCallButton)
  ON_BN_CLICKED(CallView::kAudioQualityButton, &CallView::onAudioQualityButton)
  ON_BN_CLICKED(CallView::kNewCallButton, &CallView::onNewCallButton)
  ON_BN_CLICKED(CallView::kConferenceButton, &CallView::onConferenceButton)
  ON_BN_CLICKED(CallView::kTransferButton, &CallView::onTransferButton)
  ON_BN_CLICKED(CallView::kCompleteTransferButton, &CallView::onCompleteTransferButton)
  ON_BN_CLICKED(CallView::kAnswerButton, &CallView::onAnswerButton)
  ON_BN_CLICKED(CallView::kReplyWithIMButton, &CallView::onReplyWithIMButton)
  ON_BN_CLICKED(CallView::kIgnoreButton, &CallView::onIgnoreButton)
  ON_BN_CLICKED(CallView::kAnswerWithCamButton, &CallView::onAnswerWithCamButton)
  ON_BN_CLICKED(CallView::kDeclineButton, &CallView::onDeclineButton)
  ON_BN_CLICKED(CallView::kRedirectButton, &CallView::onRedirectButton)
  ON_COMMAND(CallView::kDeclineMenuDecline, &CallView::onDecline)
  ON_COMMAND(CallView::kDeclineMenuWithReason, &CallView::onDeclineWithReason)
  ON_BN_CLICKED(CallView::kPickupAnswerButton, &CallView::onPickupButton)
  ON_BN_CLICKED(CallView::kPickupIgnoreButton, &CallView::onPickupIgnoreButton)
  ON_BN_CLICKED(CallView::kReplyButton, &CallView::onReplyButton)
  ON_BN_CLICKED(CallView::kCallBackButton, &CallView::onCallBackButton)
  ON_BN_CLICKED(CallView::kVoiceMailUserDef1Button, &CallView::onVoiceMailUserDef1Button)
  ON_BN_CLICKED(CallView::kVoiceMailFixedDef1Button, &CallView::onVoiceMailUserDef1Button)
  ON_BN_CLICKED(CallView::kPrevMessageButton, &CallView::onPrevMessageButton)
  ON_BN_CLICKED(CallView::kNextMessageButton, &CallView::onNextMessageButton)
  ON_BN_CLICKED(CallView::kPlayButton, &CallView::onPlayButton)
  ON_BN_CLICKED(CallView::kDeleteButton, &CallView::onDeleteButton)
  ON_BN_CLICKED(CallView::kVoiceMailUserDef2Button, &CallView::onVoiceMailUserDef2Button)
  ON_BN_CLICKED(CallView::kVoiceMailFixedDef2Button, &CallView::onVoiceMailUserDef2Button)
  ON_BN_CLICKED(CallView::kVoiceMailMoreButton, &CallView::onVoiceMailMoreButton)
  ON_BN_CLICKED(CallView::kAudioSettingsButton, &CallView::onAudioSettingsButton)
  ON_BN_CLICKED(CallView::kAudioSettingsExitButton, &CallView::onAudioSettingsExitButton)
  ON_BN_CLICKED(CallView::kRedialButton, &CallView::onRedialButton)
  ON_BN_CLICKED(CallView::kSessionStopButton, &CallView::onExitButton)
  ON_BN_CLICKED(CallView::kTransContainerButton, &CallView::onShowTransfer)
  ON_BN_CLICKED(CallView::kConfContainerButton, &CallView::onShowConference)
  ON_BN_CLICKED(CallView::kTransferCancelButton, &CallView::onCancelTransfer)
  ON_BN_CLICKED(CallView::kConferenceCancelButton, &CallView::onCancelConference)
  ON_BN_CLICKED(CallView::kTransferDirectButton, &CallView::onTransferDirect)
  ON_BN_CLICKED(CallView::kTransferAnnounceButton, &CallView::onTransferAnnounce)
  ON_BN_CLICKED(CallView::kTransferToVoicemailButton, &CallView::onTransferVoicemail)
  ON_BN_CLICKED(CallView::kTransferSearchButton, &CallView::onTransferSearch)
  ON_BN_CLICKED(CallView::kConferenceJoinButton, &CallView::onConferenceJoin)
  ON_BN_CLICKED(CallView::kIDDButton, &CallView::onIdd)
  ON_CBN_EDITCHANGE(CallView::kTransferContactCombo, &CallView::onEditTransferContact)
  ON_CBN_DROPDOWN(CallView::kTransferContactCombo, &CallView::OnTransferContactDropDownResize)
  ON_CBN_CLOSEUP(CallView::kTransferContactCombo, &CallView::OnTransferDropDownChange)
  ON_LBN_SELCHANGE(CallView::kConferenceCallList, &CallView::onConferenceSelChange)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_STN_CLICKED(CallView::kCallerName, &CallView::onStaticClicked)
  ON_STN_CLICKED(CallView::kCallTimer, &CallView::onStaticClicked)
  ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CallView::CallView(CallController* controller, CallViewServices* services)
    : controller_(controller),
      callIcon_(Skin::SkinGlobals::instance().getActionQueue(), Skin::SkinGlobals::instance().getAuthenticator()),
      ownServices_(services == nullptr ? new CallViewServices() : nullptr),
      services_(services == nullptr ? ownServices_.get() : services),
      self_(std::make_shared<CallView*>(this)) {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr) {
    VRQ_ASSERT_MSG(controller_ != nullptr, "CallView must have an associated CallController!");
  }
  quickDialsInTransfer_ = services_->quickDialsInTransfer();
}

CallView::~CallView() {
  VRQ_TRACE_FUNCTION();
  if (attached_) detachFromController();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

// The failure is reported once the system's window creation has returned:
// an exception thrown through it would leave its creation state behind.
void CallView::create(CWnd* parent, int id, int extraValue) {
  controlsFailed_ = false;
  try {
    SkinSubView::create(parent, id, extraValue);
  } catch (const ComponentException&) {
    if (!controlsFailed_) throw;
  }
  if (controlsFailed_) {
    VRQ_TRACE_ERROR("Throwing CreateCallViewException(\"Call view creation failed\") : " << lastControlError_);
    VRQ_THROW(CreateCallViewException("Call view creation failed"));
  }
}

int CallView::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  try {
    createControls();
  } catch (const ComponentException&) {
    lastControlError_ = ::GetLastError();
    controlsFailed_ = true;
    controls_.clear();
    return -1;
  }
  // Known by id before the skin moves them into panels and pop-ups.
  for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT)) {
    if (CWnd* window = CWnd::FromHandlePermanent(child)) controls_[::GetDlgCtrlID(child)] = window;
  }
  hostWindow_ = cs->hwndParent;
  voiceMailUserDef1Button_.SetWindowText(services().memoryKeyName(1).c_str());
  voiceMailUserDef2Button_.SetWindowText(services().memoryKeyName(2).c_str());
  attachToController();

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

  attached_ = true;
  updateHostHideables();
  callTimer_.setElapsed(0);
  return 0;
}

void CallView::createControls() {
  createChildren(this, child(dialpadAndTimerContainer_, kDialpadAndTimerContainer),
                 child(voiceActivityContainer_, kVoiceActivityContainer),
                 child(dl3TimerTextContainer_, kDL3TimerTextContainer));
  dl3TimerTextContainer_.ShowWindow(SW_HIDE);
  createChildren(this, child(dialPadButton_, kDialPadButton), child(dialPadContainer_, kDialPadContainer),
                 child(dialPadExitButton_, kDialPadExitButton));
  dialPadEdit_.changeStyle(0, ES_AUTOHSCROLL);
  dialPadEdit_.create(this, kDialPadEdit);
  dialPadEdit_.SetReadOnly(TRUE);
  for (int key = 0; key < 12; ++key) dialPadKeys_[key].create(this, kDialPadKeyFirst + key);
  createChildren(this, child(audioSettingsButton_, kAudioSettingsButton),
                 child(audioSettingsContainer_, kAudioSettingsContainer),
                 child(audioSettingsExitButton_, kAudioSettingsExitButton), child(micVolumeSlider_, kMicVolumeSlider));
  micVolumeSlider_.SetRange(0, 100);
  speakersVolumeSlider_.create(this, kSpeakersVolumeSlider);
  speakersVolumeSlider_.SetRange(0, 100);
  createChildren(this, child(callTimer_, kCallTimer), child(signalLossProgress_, kSignalLossProgress));
  signalLossProgress_.setRange(0, 100);
  localVoiceActivityProgress_.create(this, kLocalVoiceActivityProgress);
  localVoiceActivityProgress_.setRange(0, 16);
  remoteVoiceActivityProgress_.create(this, kRemoteVoiceActivityProgress);
  remoteVoiceActivityProgress_.setRange(0, 16);
  createChildren(this, child(signalLossProgressText_, kSignalLossProgressText, SkinStatic::TYPE_TEXT),
                 child(localVoiceActivityProgressText_, kLocalVoiceActivityProgressText, SkinStatic::TYPE_TEXT));
  localVoiceActivityProgressText_.SetWindowText(L"0%");
  remoteVoiceActivityProgressText_.create(this, kRemoteVoiceActivityProgressText, SkinStatic::TYPE_TEXT);
  remoteVoiceActivityProgressText_.SetWindowText(L"0%");
  const struct {
    SkinSubView* panel;
    int id;
  } panels[] = {{&inCallSubView_, inCallSubViewId_},
                {&incomingCallSubView_, incomingCallSubViewId_},
                {&pickupCallSubView_, kPickupCallSubView},
                {&endCallSubView_, kEndCallSubView},
                {&voiceMailSubView_, voiceMailSubViewId_}};
  for (const auto& p : panels) p.panel->create(this, p.id, 1);

  createChildren(this, child(hangUpButton_, kHangUpButton, 2), child(holdButton_, kHoldButton),
                 child(moreButton_, kMoreButton), child(dynamicMenu_, kDynamicMenu), child(muteButton_, kMuteButton, 3),
                 child(audioMuteButton_, kAudioMuteButton), child(startCameraButton_, kStartCameraButton),
                 child(stopCameraButton_, kStopCameraButton));
  stopCameraButton_.ShowWindow(SW_HIDE);
  createChildren(this, child(parkCallButton_, kParkCallButton), child(audioQualityButton_, kAudioQualityButton, 2),
                 child(newCallButton_, kNewCallButton), child(conferenceButton_, kConferenceButton, 2),
                 child(transferButton_, kTransferButton), child(completeTransferButton_, kCompleteTransferButton, 2),
                 child(answerButton_, kAnswerButton, 2), child(replyWithIMButton_, kReplyWithIMButton),
                 child(ignoreButton_, kIgnoreButton), child(answerWithCamButton_, kAnswerWithCamButton, 2),
                 child(declineButton_, kDeclineButton), child(redirectButton_, kRedirectButton),
                 child(pickupAnswerButton_, kPickupAnswerButton, 2), child(pickupIgnoreButton_, kPickupIgnoreButton),
                 child(precedenceContainer_, kPrecedenceContainer), child(precedenceComboBox_, kPrecedenceComboBox),
                 child(incomingPrecedenceContainer_, kIncomingPrecedenceContainer),
                 child(incomingPrecedenceComboBox_, kIncomingPrecedenceComboBox));
  buildDeclineMenu();

  createChildren(this, child(voiceMailHangUpButton_, kVoiceMailHangUpButton, 2),
                 child(voiceMailHoldButton_, kVoiceMailHoldButton));
  const struct {
    ButtonT* button;
    int id;
  } voiceMailButtons[] = {{&replyButton_, kReplyButton},
                          {&callBackButton_, kCallBackButton},
                          {&prevMessageButton_, kPrevMessageButton},
                          {&nextMessageButton_, kNextMessageButton},
                          {&playButton_, kPlayButton},
                          {&deleteButton_, kDeleteButton},
                          {&voiceMailUserDef1Button_, kVoiceMailUserDef1Button},
                          {&voiceMailFixedDef1Button_, kVoiceMailFixedDef1Button},
                          {&voiceMailUserDef2Button_, kVoiceMailUserDef2Button},
                          {&voiceMailFixedDef2Button_, kVoiceMailFixedDef2Button}};
  for (const auto& b : voiceMailButtons) b.button->create(this, b.id);
  createChildren(this, child(voiceMailMoreButton_, kVoiceMailMoreButton),
                 child(voiceMailMoreContainer_, kVoiceMailMoreContainer), child(moreContainer_, kMoreContainer),
                 child(redialContainer_, kRedialContainer), child(redialButton_, kRedialButton),
                 child(callIcon_, kCallIcon), child(remotePartyStatus_, kRemotePartyStatus),
                 child(callerName_, kCallerName, SkinStatic::TYPE_TEXT, SS_NOTIFY),
                 child(callerNumber_, kCallerNumber, SkinStatic::TYPE_TEXT));

  createChildren(this, child(conferenceContainer_, kConferenceContainer),
                 child(confContainerButton_, kConfContainerButton));
  // The other calls in the controller's order, not sorted by their text.
  conferenceCallList_.changeStyle(LBS_SORT, 0);
  createChildren(this, child(conferenceCallList_, kConferenceCallList, true),
                 child(conferenceJoinButton_, kConferenceJoinButton),
                 child(conferenceCancelButton_, kConferenceCancelButton),
                 child(conferenceNoCallersContainer_, kConferenceNoCallersContainer),
                 child(transContainerButton_, kTransContainerButton), child(transferContainer_, kTransferContainer));
  // The target is typed as well as chosen.
  transferContactCombo_.changeStyle(CBS_DROPDOWNLIST | CBS_DROPDOWN | CBS_SIMPLE, CBS_DROPDOWN);
  createChildren(this, child(transferContactCombo_, kTransferContactCombo),
                 child(transferSearchButton_, kTransferSearchButton),
                 child(transferDirectButton_, kTransferDirectButton),
                 child(transferAnnounceButton_, kTransferAnnounceButton),
                 child(transferToVoicemailButton_, kTransferToVoicemailButton),
                 child(transferCancelButton_, kTransferCancelButton),
                 child(transferPrecedenceContainer_, kTransferPrecedenceContainer));
  transferPrecedenceCombo_.changeStyle(CBS_DROPDOWNLIST | CBS_DROPDOWN | CBS_SIMPLE, CBS_DROPDOWNLIST);
  createChildren(this, child(transferPrecedenceCombo_, kTransferPrecedenceCombo), child(iddButton_, kIDDButton));
}

void CallView::attachToController() {
  if (controller_ == nullptr) return;
  controller_->newCallHandlers_.add(this);
  controller_->callEventHandlers_.add(this);
  controller_->audioQualityChangedHandlers_.add(this);
  Data::PreferencesManager::instance().getVideoPrefs().videoPrefsHandlers_.add(this);
  controller_->viewAttached();
  services().addEnabledFeaturesListener(this);
  controller_->recentTransferListHandler_ = this;
  controller_->contactsListHandler_ = this;
  controller_->activeCallListHandler_ = this;
  controller_->showViewHandler_ = this;
}

void CallView::detachFromController() {
  attached_ = false;
  if (controller_ == nullptr) return;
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

void CallView::doneSkinning() {
  SkinSubView::doneSkinning();
  onEnabledFeaturesChanged();
  setActivePanel(activeStatus_, activeIncoming_);
  if (controller_ != nullptr) onCallInfoChanged(controller_->getRemotePartyInfo());
  onRecentTransferListUpdated();
  onActiveCallListUpdated();
  enableTransferControls(false, controller_ != nullptr && controller_->isCallParked());
  conferenceJoinButton_.EnableWindow(conferenceCallList_.GetSelCount() > 0);
}

CWnd& CallView::control(int id) {
  const auto found = controls_.find(id);
  VRQ_ASSERT(found != controls_.end());
  return found != controls_.end() ? *found->second : *this;
}

bool CallView::isPanelShown(int id) { return (control(id).GetStyle() & WS_VISIBLE) != 0; }

}  // namespace UI
}  // namespace VRQ
