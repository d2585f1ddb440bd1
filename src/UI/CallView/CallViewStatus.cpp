// The call panel's answers to its call controller: a new call, each call
// status, video and audio quality, the level meters, the number of calls,
// the remote party's identity and presence, and the enabled features.

#include <commctrl.h>

#include <cmath>
#include <string>

#include "Controller/Calls/CallStatus.h"
#include "Controls/ICollapsible.h"
#include "Controls/WindowSwitches.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/CallView/CallView.h"
#include "UI/CallView/CallViewServices.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/VideoStreamStatus.h"

namespace VRQ {
namespace UI {

namespace {
// Ringing and complete-transfer buttons alternate between states 0 and 1, while the mute button
// alternates between 1 and 2. Thus the mute button never shows state 0 while it blinks, and
// stopBlinking brings it back there.
const unsigned int kBlink[] = {0, 1};
const unsigned int kMuteBlink[] = {1, 2};
// At half a second a step, a two-state sequence takes one second a round.
constexpr unsigned int kBlinkMs = 500;

// The part of a user's address that names the party: up to its first ";".
std::wstring numberOf(const std::wstring& userInfo) {
  // For example, "sip:+1555;ext=2@host" loses its scheme, then "@host", then ";ext=2", and leaves
  // "+1555".
  std::wstring user = userInfo;
  for (const wchar_t* scheme : {L"sip:", L"sips:", L"tel:"}) {
    if (stringStartsWithIgnoreCase(user, scheme)) {
      user.erase(0, std::wcslen(scheme));
      // At most one scheme is removed. The order of the list does not matter, as "sip:" cannot
      // match the start of "sips:".
      break;
    }
  }
  // The two cuts together keep what stands before the first "@" or ";", whichever comes earlier. A
  // text with neither stays whole, and one that starts with either becomes empty.
  const std::size_t at = user.find(L'@');
  if (at != std::wstring::npos) user.erase(at);
  const std::size_t semicolon = user.find(L';');
  if (semicolon != std::wstring::npos) user.erase(semicolon);
  return user;
}
}  // namespace

void CallView::stopBlinking(SkinMultiStateButton& button) {
  // The sequence may stop on either of its states, so the resting state is set explicitly, and
  // only after the stop, so that no further step can replace it.
  button.stopSequence();
  button.setState(0);
}

// Statuses 16 and 17 take away the buttons that start a transfer, and 19 gives them back. The
// result tells whether the status was one of these three; others change nothing.
bool CallView::showTransferStep(int status) {
  switch (status) {
    // Status 17 offers the blinking completion button and then falls through, since the start
    // buttons must go here just as for 16. Status 16 leaves the completion button as it was.
    case 17:
      setShown(completeTransferButton_, true);
      completeTransferButton_.startSequence(kBlink, kBlinkMs, -1);
      [[fallthrough]];
    case 16:
      setShown(transferButton_, false);
      setShown(transContainerButton_, false);
      return true;
    case 19:
      setEnabled(hangUpButton_, true);
      // The blinking ends before the button is hidden, so the sequence does not run on out of
      // sight.
      completeTransferButton_.stopSequence();
      setShown(completeTransferButton_, false);
      setShown(transferButton_, true);
      setShown(transContainerButton_, true);
      return true;
    default:
      return false;
  }
}

void CallView::handleNewCall(const CallController::CallInfo& info) {
  VRQ_TRACE_FUNCTION();
  // The time is only reset here; it starts to run when onCallStatusChanged gets status 6 or 7.
  callTimer_.setElapsed(0);
  // A vertical slider counts from its top, so its position is 100 minus the level: level 0 is
  // position 100 there and position 0 on a horizontal slider.
  micVolumeSlider_.SetPos(isVerticalSlider(micVolumeSlider_) ? 100 : 0);
  speakersVolumeSlider_.SetPos(isVerticalSlider(speakersVolumeSlider_) ? 100 : 0);
  // The returned levels are not used here; the sliders take levels in onNetworkMonitoringUpdated,
  // kinds 0 and 1. The sliders are zeroed first so that a level reported during these calls is not
  // wiped out.
  if (controller_ != nullptr) {
    controller_->getMicrophoneLevel();
    controller_->getSpeakersLevel();
  }
  const bool deskPhone = services().deskPhoneActive();
  setEnabled(speakersVolumeSlider_, !deskPhone);
  // The microphone slider has one more condition than the speaker slider: it is also disabled when
  // the keypad is allowed.
  setEnabled(micVolumeSlider_, !deskPhone && !services().keypadAllowed());

  // The bar shows what arrives rather than what is lost, so a full bar of 100 belongs to the text
  // "0%".
  signalLossProgress_.setPos(100);
  signalLossProgressText_.SetWindowText(L"0%");
  // From here the buttons are cleared of what an earlier call left on the same panel: hold marks,
  // a blinking completion button and the redial offer.
  holdButton_.setChecked(false);
  voiceMailHoldButton_.setChecked(false);
  completeTransferButton_.stopSequence();
  setShown(completeTransferButton_, false);
  setEnabled(redialButton_, false);
  setShown(redialContainer_, false);

  // Assigned for every new call, so a mark that onCallIsVoiceMail set during an earlier call does
  // not carry over.
  voiceMail_ = info.voiceMailCall;
  setActivePanel(info.pickupCall ? 4 : 3, info.incoming);

  if (info.incoming) {
    answerButton_.startSequence(kBlink, kBlinkMs, -1);
    // The caller must offer video in any case. Then either the call allows video, or all four of
    // the other conditions hold: the ini switch, receive-only, video enabled and a caller that
    // really sends. A receive-only client whose caller offers but does not send gets no camera
    // button unless the call allows video.
    const bool offerCamera =
        info.remoteOffersVideo &&
        (info.videoAllowed || (services().answerWithCameraWhenReceiveOnly() && services().videoReceiveOnly() &&
                               services().videoEnabled() && info.remoteSendsVideo));
    setEnabled(answerWithCamButton_, offerCamera);
    if (offerCamera) answerWithCamButton_.startSequence(kBlink, kBlinkMs, -1);
  }
}

void CallView::onCallStatusChanged(int status) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "CallView::onCallStatusChange, status=" << status);
  // Without a controller this is false, so steps meant for incoming calls are skipped.
  const bool I = controller_ != nullptr && controller_->getCallInfo().incoming;
  const bool mlpp = (services().enabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0;
  switch (status) {
    case 8:
    case 9:
    case 10:
    case 13:
    case 14:
    case 18:
      // No voice flows on a held, parked or ended call, and the measurements
      // stop with it: the meters would keep their last level.
      setVoiceActivity(localVoiceActivityProgress_, localVoiceActivityProgressText_, 0);
      setVoiceActivity(remoteVoiceActivityProgress_, remoteVoiceActivityProgressText_, 0);
      break;
    default:
      break;
  }
  // This second switch is separate so that held, parked and ended calls share the meter reset
  // above and still get their own handling here.
  switch (status) {
    case 1:
      if (I) setShown(incomingCallSubView_, false);
      break;
    case 2:
      if (I) setShown(incomingCallSubView_, true);
      break;
    case 3:
      // The ring volume is put on the slider once per ringing, so a repeated status 3 does not
      // undo a slider the person has moved. While the flag is set, onNetworkMonitoringUpdated
      // ignores speaker levels.
      if (I && !ringVolumeShown_) {
        ringVolumeShown_ = true;
        if (controller_ != nullptr) {
          const int volume = controller_->getSoundEffectVolume();
          speakersVolumeSlider_.SetPos(isVerticalSlider(speakersVolumeSlider_) ? 100 - volume : volume);
        }
      }
      setEnabled(parkCallButton_, false);
      setEnabled(redialButton_, false);
      setShown(redialContainer_, false);
      // With precedence enabled a ringing call cannot be redirected, and it cannot be declined
      // either when its priority is above routine for this user. Otherwise the decline button is
      // left as it is.
      if (mlpp) {
        redirectButton_.enable(false);
        if (controller_ != nullptr && controller_->getCallInfo().priority.hasPriority() &&
            !services().isRoutinePrecedence(controller_->getCallInfo().priority))
          setEnabled(declineButton_, false);
      } else {
        redirectButton_.enable(true);
      }
      updatePrecedence(status);
      break;
    case 6:
    case 7:
      callTimer_.start();
      stopBlinking(answerButton_);
      stopBlinking(pickupAnswerButton_);
      stopBlinking(answerWithCamButton_);
      holdButton_.setChecked(false);
      voiceMailHoldButton_.setChecked(false);
      setActivePanel(status, true);
      updatePrecedence(status);
      // A click-to-call service answered for us: its own page shows the call.
      if (ringVolumeShown_ && controller_ != nullptr && controller_->isClickToCall() && I)
        setShown(inCallSubView_, false);
      break;
    case 8:
    case 9:
    case 13:
    case 14: {
      const bool docked = services().skinMode() == 1;
      // The conditional covers the whole expression: status 9 in skin mode 1 always unchecks the
      // button, and any other combination checks it exactly when the button is enabled.
      holdButton_.setChecked(status == 9 && docked ? false : holdButton_.IsWindowEnabled() != FALSE);
      // On a call to the "callpark" user the new-call button is usable only in status 9; for other
      // parties its state is not touched.
      if (controller_ != nullptr && controller_->getRemotePartyInfo().getUserName(false) == L"callpark")
        setEnabled(newCallButton_, status == 9);
      voiceMailHoldButton_.setChecked(true);
      // Parking is offered only in status 8, and not when the controller reports music on hold;
      // without a controller it is off.
      setEnabled(parkCallButton_, status == 8 && controller_ != nullptr && !controller_->isMusicOnHold());
      // Statuses 13 and 14 end the timing, while in 8 and 9 the call time runs on.
      if (status == 13 || status == 14) callTimer_.stop();
      break;
    }
    case 10:
      callTimer_.stop();
      setEnabled(parkCallButton_, false);
      setActivePanel(10, true);
      setEnabled(redialButton_, true);
      setShown(redialContainer_, true);
      completeTransferButton_.stopSequence();
      setShown(completeTransferButton_, false);
      holdButton_.setChecked(false);
      voiceMailHoldButton_.setChecked(false);
      muteButton_.stopSequence();
      audioMuteButton_.setChecked(false);
      // A menu still open from the call would offer its commands after the call has ended, so both
      // are closed.
      dynamicMenu_.cancelContextMenu();
      declineMenu_.cancelTracking();
      break;
    case 11:
      // The blinking button and the checked audio button show the same muting, so they change
      // together here and in status 12.
      muteButton_.startSequence(kMuteBlink, kBlinkMs, -1);
      audioMuteButton_.setChecked(true);
      break;
    case 12:
      stopBlinking(muteButton_);
      audioMuteButton_.setChecked(false);
      break;
    case 16:
    case 17:
    case 19:
      showTransferStep(status);
      break;
    case 18:
      // Like status 10 this stops the time, but it takes the redial offer away instead of giving
      // it.
      callTimer_.stop();
      setEnabled(parkCallButton_, false);
      setEnabled(redialButton_, false);
      setShown(redialContainer_, false);
      break;
    case 21:
      setActivePanel(21, I);
      stopBlinking(answerButton_);
      stopBlinking(pickupAnswerButton_);
      stopBlinking(answerWithCamButton_);
      // Keys and sliders are turned off here. The sliders are set again by handleNewCall for the
      // next call.
      setEnabled(dialPadButton_, false);
      for (SkinButton& key : dialPadKeys_) setEnabled(key, false);
      setEnabled(micVolumeSlider_, false);
      setEnabled(speakersVolumeSlider_, false);
      break;
    case 22:
      setEnabled(hangUpButton_, true);
      break;
    default:
      break;
  }
  services().setCallStatusOnKeypad(status);
  // Cleared only after the switch, because statuses 6 and 7 still read the flag to tell a call
  // that was ringing a moment ago from one that is resumed.
  if (status != 3) ringVolumeShown_ = false;
  // Every status, even one without a case above, turns the transfer buttons off until the panel is
  // shown again or its target changes. The parked flag still matters, as it decides whether the
  // announce button is visible.
  enableTransferControls(false, status == 13 || status == 14);
}

void CallView::onVideoStatusChanged(int value) {
  // On a voice-mail call the camera buttons and their flags stay as they are, whatever the video
  // status says.
  const bool voiceMailCall = controller_ != nullptr && controller_->getCallInfo().voiceMailCall;
  switch (value) {
    case 0:
      remoteVideoStarted_ = true;
      updateActivePanelFocus(activeStatus_, activeIncoming_, false);
      break;
    case 5:
    case 6:
    case 19:
    case 20:
      if (voiceMailCall) break;
      setShown(startCameraButton_, true);
      setShown(stopCameraButton_, false);
      // The flags follow the two buttons, so after either group of statuses exactly one of them is
      // true.
      startCameraShown_ = true;
      stopCameraShown_ = false;
      break;
    case 7:
    case 8:
      if (voiceMailCall) break;
      setShown(startCameraButton_, false);
      setShown(stopCameraButton_, true);
      startCameraShown_ = false;
      stopCameraShown_ = true;
      break;
    default:
      break;
  }
}

void CallView::onAudioQualityChanged(int quality) {
  VRQ_TRACE(DbgMsg::EntryId, "audioQuality:" << quality);
  // Value and button state run opposite ways: quality 0 sets state 1 and quality 1 sets state 0.
  // Any other value is only logged and the button keeps its state.
  if (quality == 0) {
    audioQualityButton_.setState(1);
  } else if (quality == 1) {
    audioQualityButton_.setState(0);
  } else {
    VRQ_TRACE_ERROR("AudioQuality:" << quality << " not supported");
  }
}

void CallView::setVoiceActivity(SkinProgressBar& bar, SkinStatic& text, int value) {
  // A logarithmic scale with 17 steps. Values below 1 are raised to 1, since the logarithm of 0 is
  // not finite. Value 1000 gives 2.5 * 6.9 - 9, about 8.3, hence position 8 and "50%". Values up
  // to 54 stay at 0, and from 22027 the bar is full.
  int position = static_cast<int>(2.5 * std::log(static_cast<double>(value < 1 ? 1 : value)) - 9);
  if (position < 0) position = 0;
  if (position > 16) position = 16;
  bar.setPos(position);
  // The factor is one sixteenth, so the top position 16 gives 100; position 5 gives 31.25, cut to
  // "31%".
  const int percent = static_cast<int>(position * 100 * 0.0625);
  text.SetWindowText((std::to_wstring(percent) + L"%").c_str());
}

void CallView::onNetworkMonitoringUpdated(int kind, int value) {
  switch (kind) {
    case 0:
      // A level of 30 is position 30 on a horizontal slider and 70 on a vertical one.
      micVolumeSlider_.SetPos(isVerticalSlider(micVolumeSlider_) ? 100 - value : value);
      break;
    case 1:
      // While ringing the slider shows the ring volume, not the call's.
      if (ringVolumeShown_) break;
      speakersVolumeSlider_.SetPos(isVerticalSlider(speakersVolumeSlider_) ? 100 - value : value);
      break;
    case 2:
      setVoiceActivity(localVoiceActivityProgress_, localVoiceActivityProgressText_, value);
      break;
    case 3:
      setVoiceActivity(remoteVoiceActivityProgress_, remoteVoiceActivityProgressText_, value);
      break;
    case 4: {
      signalLossProgress_.setPos(value);
      // The text is computed from the position read back from the bar, so the two agree even if
      // the bar adjusts the value. Position 97 reads "3%".
      const int position = signalLossProgress_.getPos();
      signalLossProgressText_.SetWindowText((std::to_wstring(100 - position) + L"%").c_str());
      break;
    }
    case 5: {
      const VideoStreamStatus stream = getVideoStreamStatus(value);
      if (stream.state != VideoStreamStatus::Regular) break;
      // A nonzero size index clears the flag, and the next 0 sets it and refreshes the focus.
      // Repeated zeros do nothing more, so the focus is not moved at each report.
      if (stream.sizeIndex != 0) {
        remoteVideoStarted_ = false;
      } else if (!remoteVideoStarted_) {
        remoteVideoStarted_ = true;
        updateActivePanelFocus(activeStatus_, activeIncoming_, false);
      }
      break;
    }
    default:
      VRQ_TRACE_ERROR("MonitoringType:" << kind << " not supported");
      break;
  }
}

void CallView::onCallCountChange(int count) {
  VRQ_TRACE(DbgMsg::EntryId, "count=" << count);
  conferenceButton_.setState(count >= 2 ? 1 : 0);
}

void CallView::onCallParkRefresh() {
  CWnd* top = GetTopLevelParent();
  // The zero position and size are ignored because of the two flags. As SWP_NOACTIVATE is not
  // given, the window is activated as well as raised.
  if (top != nullptr) top->SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CallView::onCallSuspended(int suspended) {
  // All five panels are switched, not just the visible one, so a panel that appears during the
  // suspension is disabled too. Any value other than 0 suspends.
  for (SkinSubView* panel :
       {&inCallSubView_, &incomingCallSubView_, &pickupCallSubView_, &endCallSubView_, &voiceMailSubView_})
    setEnabled(*panel, suspended == 0);
}

void CallView::onCallIsVoiceMail() {
  // Set before the refresh, because onCallInfoChanged reads it to choose the icon and tooltip.
  // Without a controller the mark waits for the next party report.
  voiceMail_ = true;
  if (controller_ != nullptr) onCallInfoChanged(controller_->getRemotePartyInfo());
}

void CallView::onCallInfoChanged(const Net::RemotePartyInfo& party) {
  const std::wstring name =
      party.getRawDisplayName().empty() ? party.getUserName(false) : party.getRawDisplayName();
  callerName_.SetWindowText(name.c_str());
  std::wstring number = numberOf(party.getUserInfo());
  // For protocol 2 the plus signs are dropped, so "+1555" is shown as "1555".
  if (party.getProtocol() == 2) removeChars(number, L"+");
  callerNumber_.SetWindowText(number.c_str());

  int icon = services().contactPresenceIcon(party);
  std::wstring tooltip;
  // The voice-mail icon replaces only icons 0 and 17; a contact with any other presence icon keeps
  // it, and the tooltip is then empty.
  if ((icon == 0 || icon == 17) && voiceMail_) {
    tooltip = Data::text(L"TOOLTIP_VOICEMAIL");
    icon = SkinPhotoUrl::STATUS_VOICE_MAIL;
  }
  // Icon and tooltips are written only when they differ, so a repeated report of the same party
  // sets nothing again.
  if (callIcon_.getStatusImage() != icon) callIcon_.setStatusImage(icon);
  std::wstring current;
  callIcon_.getProperty(L"tooltip", current);
  if (current != tooltip) callIcon_.setProperty(L"tooltip", tooltip);
  remotePartyStatus_.getProperty(L"tooltip", current);
  if (current != tooltip) remotePartyStatus_.setProperty(L"tooltip", tooltip);
  if ((services().enabledFeatures() & VRQ::Data::ServicePackage::Presence) == 0) {
    remotePartyStatus_.collapse();
  }
}

void CallView::onEnabledFeaturesChanged() {
  const std::uint32_t features = services().enabledFeatures();
  parkAllowed_ = (features & VRQ::Data::ServicePackage::CallPark) != 0;
  setEnabled(parkCallButton_, parkAllowed_);
  collapseIf(parkCallButton_, !parkAllowed_);
  replyWithIMButton_.enable((features & VRQ::Data::ServicePackage::InstantMessaging) != 0);
  // Without a controller the status counts as 0, and the precedence choosers below are left alone.
  const int status = controller_ != nullptr ? controller_->getCallStatus() : 0;
  if (status == 18 || status == 20) {
    const bool mlpp = (features & VRQ::Data::ServicePackage::Precedence) != 0;
    // The casts give the braced list one element type, which the loop needs since the members are
    // of different classes.
    for (CWnd* w : {static_cast<CWnd*>(&precedenceComboBox_), static_cast<CWnd*>(&precedenceContainer_),
                    static_cast<CWnd*>(&incomingPrecedenceComboBox_),
                    static_cast<CWnd*>(&incomingPrecedenceContainer_),
                    static_cast<CWnd*>(&transferPrecedenceContainer_)}) {
      setEnabled(*w, mlpp);
      setShown(*w, mlpp);
    }
    // This comes after the loop because populatePrecedenceList sets the visibility of the
    // containers again, by the levels it finds for status 10, and must have the last word.
    if (mlpp) populatePrecedenceList(10);
  }
  // UpdateWindow needs an existing window, and features may change before there is one.
  if (m_hWnd != nullptr) UpdateWindow();
}

}  // namespace UI
}  // namespace VRQ
