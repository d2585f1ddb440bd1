// The call panel's panel logic: which of the five panels shows and which
// button is usable for a call status, the host messages, and the small
// operations of the hosts, the keypad and the call dock.

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "Controls/PreTranslateHelper.h"
#include "Controls/WindowSwitches.h"
#include "Misc/DbgMsg.h"
#include "UI/CallView/CallView.h"
#include "UI/CallView/CallViewServices.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {
// Reads the window's own style bit. IsWindowVisible would also require every parent to be visible,
// so a panel open inside a hidden host would wrongly count as closed.
bool shown(CWnd& window) { return (window.GetStyle() & WS_VISIBLE) != 0; }
}  // namespace

// Turns a call status into the state of the whole panel, using the voice-mail and ring-volume
// flags, the services and the controller. A missing controller counts as no music on hold, no
// conference and no message reply.
void CallView::setActivePanel(int status, bool incoming) {
  VRQ_TRACE_FUNCTION_ARGS("status=" << status << " incoming=" << incoming);
  const bool V = voiceMail_;
  const bool E = status == 7;
  const bool P = status == 21;
  const bool R = ringVolumeShown_;
  const bool M = controller_ != nullptr && controller_->isMusicOnHold();
  const bool Vid = services().videoEnabled() && !services().videoReceiveOnly();
  // Statuses 7 and 21 are ruled out by status 6 already, so A comes down to status 6 without voice
  // mail.
  const bool A = status == 6 && !V && !E && !P;

  // 1. The panels.
  setShown(voiceMailSubView_, V && status != 10);
  // While the ring volume is shown, status 21 belongs to the incoming and pickup panels; without
  // it, updateActivePanelFocus gives the same status to the in-call panel.
  setShown(incomingCallSubView_, (status == 3 || (P && R)) && incoming && !V);
  setShown(pickupCallSubView_, (status == 4 || (P && R)) && incoming && !V);
  updateActivePanelFocus(status, incoming);
  setShown(endCallSubView_, status == 10);

  // 2. The voice-mail panel's buttons.
  setEnabled(voiceMailHangUpButton_, V || P);
  const int telvox = services().telvoxMode();
  // Telvox modes 3 and 6 turn off the ten message keys below, but hold and hang-up do not depend
  // on the mode.
  const bool voiceMailKeys = V && !P && telvox != 3 && telvox != 6;
  setEnabled(voiceMailHoldButton_, V && !P);
  CWnd* keys[] = {&replyButton_,       &callBackButton_,           &voiceMailUserDef1Button_, &voiceMailFixedDef1Button_,
                  &prevMessageButton_, &nextMessageButton_,        &playButton_,              &deleteButton_,
                  &voiceMailUserDef2Button_, &voiceMailFixedDef2Button_};
  for (CWnd* key : keys) setEnabled(*key, voiceMailKeys);

  // 3. The in-call buttons.
  setEnabled(hangUpButton_, (status == 6 || status == 3 || status == 21 || status == 0) && !V && !E);
  // These need only A and so stay usable during music on hold; camera, conference and transfer
  // below also require that no such music plays.
  for (CWnd* b : std::vector<CWnd*>{&holdButton_, &muteButton_, &audioMuteButton_, &audioQualityButton_, &newCallButton_})
    setEnabled(*b, A);
  setEnabled(moreButton_, status == 6);
  setEnabled(startCameraButton_, A && !M && Vid);
  setEnabled(stopCameraButton_, A && !M && Vid);
  // Parking is the one in-call command here that is also open to status 8, and parkAllowed_ can
  // still forbid it.
  setEnabled(parkCallButton_, (status == 6 || status == 8) && !M && !V && parkAllowed_ && !E && !P);
  const bool conference = A && !M && controller_ != nullptr && controller_->hasAdHoc();
  setEnabled(conferenceButton_, conference);
  setEnabled(confContainerButton_, conference);
  setEnabled(transferButton_, A && !M);
  setEnabled(transContainerButton_, A && !M);
  setEnabled(completeTransferButton_, !P);
  // Disabling the button would leave an already open sub-panel on screen, so it is closed once its
  // condition lapses. This never opens one. It must come before updateHostHideables, which reads
  // whether these two are visible.
  if (!conference) setShown(conferenceContainer_, false);
  if (!(A && !M)) setShown(transferContainer_, false);

  // 4. The incoming and pickup buttons.
  const bool I = status == 3 && !V && !E && !P;
  for (CWnd* b : std::vector<CWnd*>{&answerButton_, &ignoreButton_, &answerWithCamButton_, &declineButton_, &redirectButton_})
    setEnabled(*b, I);
  // A call kind of 2 cannot be answered with a message.
  setEnabled(replyWithIMButton_, I && controller_ != nullptr && controller_->getCallInfo().callKind != 2);
  // Status 4 also gives back the two buttons that onPickupButton and onPickupIgnoreButton switch
  // off after a press.
  const bool pickup = status == 4 && !V && !E && !P;
  setEnabled(pickupAnswerButton_, pickup);
  setEnabled(pickupIgnoreButton_, pickup);

  // 5. Redial.
  setEnabled(redialButton_, status != 6 && status != 3);
  setShown(redialContainer_, status != 6 && status != 3 && status != 21);

  // 6. Precedence.
  if ((services().enabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0) {
    const bool ended = status == 10;
    setEnabled(precedenceComboBox_, ended);
    setEnabled(incomingPrecedenceComboBox_, ended);
    setShown(precedenceContainer_, ended);
    setShown(incomingPrecedenceContainer_, ended);
    setShown(transferPrecedenceContainer_, true);
    if (ended) {
      populatePrecedenceList(10);
      // The list has just been refilled, so the first entry is chosen again; an earlier choice
      // does not outlast another call with status 10. An empty list is left without a selection.
      if (precedenceComboBox_.GetCount() > 0) precedenceComboBox_.SetCurSel(0);
      if (incomingPrecedenceComboBox_.GetCount() > 0) incomingPrecedenceComboBox_.SetCurSel(0);
    }
  } else {
    setShown(transferPrecedenceContainer_, false);
    if (status != 6) {
      setEnabled(precedenceComboBox_, false);
      setEnabled(incomingPrecedenceComboBox_, false);
      setShown(precedenceContainer_, false);
      setShown(incomingPrecedenceContainer_, false);
    }
  }

  // 7. The host, and what is kept for the next skinning.
  updateHostHideables();
  updateSysTrayButtons();
  // Stored after the host messages. SendMessage waits for the host, so code that runs during them
  // still finds the previous status in these fields.
  activeStatus_ = status;
  activeIncoming_ = incoming;
  Invalidate();
}

// Shows or hides the in-call panel and may then focus it. Status 3 goes here only for outgoing
// calls: with incoming true, setActivePanel shows the incoming panel instead.
void CallView::updateActivePanelFocus(int status, bool incoming, bool takeActivation) {
  const bool V = voiceMail_;
  const bool inCall = (status == 6 && !V) || (status == 3 && !incoming) || (status == 21 && !ringVolumeShown_ && !V) ||
                      status == 7;
  setShown(inCallSubView_, inCall);
  if (!inCall || services().fullScreenVideoVisible() || !IsWindowVisible()) return;
  // Focus given in a window other than the active one activates it, taking
  // the keyboard from what the person works in (a keypad open over the
  // call, a message being typed) and closing a pop-up.
  CWnd* top = GetTopLevelParent();
  // GetActiveWindow returns null while another program is in front, so without takeActivation no
  // focus is taken then.
  if (takeActivation || (top != nullptr && ::GetActiveWindow() == top->m_hWnd)) inCallSubView_.SetFocus();
}

bool CallView::transferPanelShown() { return shown(transferContainer_); }
bool CallView::conferencePanelShown() { return shown(conferenceContainer_); }

// Gives the height one sub-panel would need while both are closed. It is the larger height, not
// the sum: with 120 and 90 the result is 120. Once either panel is open the result is 0.
int CallView::idlePanelRoom() {
  if (transferPanelShown() || conferencePanelShown()) return 0;
  int room = 0;
  for (SkinContainer* panel : {&transferContainer_, &conferenceContainer_}) {
    // A panel without a window yet has no bounds to ask for; if neither has one, the room is 0.
    if (panel->GetSafeHwnd() == nullptr) continue;
    int x, y, width, height;
    panel->getBounds(x, y, width, height);
    room = std::max(room, height);
  }
  return room;
}

// Reads the visibility afresh, so it has to be called after the sub-panels were shown or hidden.
void CallView::updateHostHideables() {
  if (hostWindow_ == nullptr) return;
  const WPARAM showThem = !transferPanelShown() && !conferencePanelShown() ? 5 : 0;
  ::SendMessage(hostWindow_, WM_CALLVIEW_HOST_HIDEABLES, showThem, 0);
}

void CallView::updateSysTrayButtons() {
  if (hostWindow_ != nullptr) ::SendMessage(hostWindow_, WM_CALLVIEW_SYSTRAY_BUTTONS, 0, 0);
}

// Copies the enabled state once and keeps no link, so it must be repeated after setActivePanel
// changes the buttons. A null pointer skips that pair.
void CallView::mirrorIncomingCallButtons(CWnd* answer, CWnd* replyWithIM, CWnd* ignore, CWnd* decline) {
  const std::pair<CWnd*, CWnd*> pairs[] = {
      {answer, &answerButton_}, {replyWithIM, &replyWithIMButton_}, {ignore, &ignoreButton_}, {decline, &declineButton_}};
  for (const auto& p : pairs) {
    if (p.first != nullptr) p.first->EnableWindow(p.second->IsWindowEnabled());
  }
}

bool CallView::getStartCameraActive() {
  return startCameraShown_ && startCameraButton_.IsWindowEnabled() && shown(startCameraButton_);
}

bool CallView::getStopCameraActive() {
  return stopCameraShown_ && stopCameraButton_.IsWindowEnabled() && shown(stopCameraButton_);
}

void CallView::togglePreview() {
  if (controller_ != nullptr) controller_->togglePreview();
}

bool CallView::isVerticalSlider(SkinSlider& slider) { return (slider.GetStyle() & TBS_VERT) != 0; }

// A vertical slider has position 0 at the top, so louder means a smaller position and the level is
// 100 minus it: from 30, the position becomes 20 and the level rises from 70 to 80.
void CallView::increaseSpeakerVolume() {
  if (!speakersVolumeSlider_.IsWindowEnabled()) return;
  const bool vertical = isVerticalSlider(speakersVolumeSlider_);
  const int position = speakersVolumeSlider_.GetPos() + (vertical ? -10 : 10);
  speakersVolumeSlider_.SetPos(position);
  // The position is read back because a trackbar holds SetPos within its range: with a range
  // ending at 100, 95 plus 10 gives 100, not 105. SetPos sends no scroll message, so the
  // controller has to be told here.
  if (controller_ != nullptr)
    controller_->setSpeakersLevel(vertical ? 100 - speakersVolumeSlider_.GetPos() : speakersVolumeSlider_.GetPos());
}

void CallView::decreaseSpeakerVolume() {
  if (!speakersVolumeSlider_.IsWindowEnabled()) return;
  const bool vertical = isVerticalSlider(speakersVolumeSlider_);
  // The mirror of increaseSpeakerVolume: a vertical slider goes from 30 to 40 and the level falls
  // from 70 to 60.
  const int position = speakersVolumeSlider_.GetPos() + (vertical ? 10 : -10);
  speakersVolumeSlider_.SetPos(position);
  if (controller_ != nullptr)
    controller_->setSpeakersLevel(vertical ? 100 - speakersVolumeSlider_.GetPos() : speakersVolumeSlider_.GetPos());
}

void CallView::onVideoPrefsChanged() {
  const bool usable = services().videoEnabled() && !services().videoReceiveOnly();
  setEnabled(startCameraButton_, usable);
  setEnabled(stopCameraButton_, usable);
}

void CallView::focusView() {
  const HWND focus = ::GetFocus();
  if (focus != nullptr && (focus == m_hWnd || ::IsChild(m_hWnd, focus))) return;
  // Focus inside the dock is left there too, so a click on the panel does not pull the keyboard
  // away from it.
  if (focus != nullptr && dockListener_ != nullptr && (focus == dockListener_ || ::IsChild(dockListener_, focus)))
    return;
  PreTranslateHelper().setFocus(m_hWnd, {});
}

void CallView::onStaticClicked() { focusView(); }

void CallView::OnLButtonDown(UINT flags, CPoint point) {
  focusView();
  SkinSubView::OnLButtonDown(flags, point);
}

// Shrinks the pop-up to a height of 4, then adds the height of each descendant to that
// descendant's direct parent. Direct children of 24, 24 and 0 give 4 + 24 + 24 = 52.
void CallView::sizePopupToChildren(SkinPopupContainer& popup) {
  CRect place;
  popup.GetWindowRect(&place);
  CWnd* parent = popup.GetParent();
  // GetWindowRect gives screen coordinates, but a child window is placed in its parent's, so
  // without the conversion it would jump by the parent's offset.
  if (parent != nullptr && (popup.GetStyle() & WS_CHILD) != 0) parent->ScreenToClient(&place);
  popup.setBounds(place.left, place.top, place.Width(), 4);
  for (HWND child : PreTranslateHelper::collectDescendants(popup.m_hWnd)) {
    CRect rect;
    ::GetWindowRect(child, &rect);
    if (rect.Height() <= 0) continue;
    // Finds only windows that already have a lasting C++ object. For others it returns null, the
    // cast passes the null on, and the child is skipped.
    CWnd* grown = CWnd::FromHandlePermanent(::GetParent(child));
    auto* skinned = dynamic_cast<Skin::ISkinWindow*>(grown);
    if (skinned == nullptr) continue;
    int x = 0, y = 0, width = 0, height = 0;
    // Asked again for each child, because the previous child may have made the same parent taller.
    skinned->getBounds(x, y, width, height);
    skinned->setBounds(x, y, width, height + rect.Height());
  }
}

void CallView::onVolumeScroll(UINT code, CScrollBar* bar, bool vertical) {
  SkinSlider* slider = nullptr;
  // MFC passes a trackbar typed as CScrollBar, so the slider is recognised by its window handle.
  if (bar != nullptr && bar->m_hWnd == micVolumeSlider_.m_hWnd) slider = &micVolumeSlider_;
  if (bar != nullptr && bar->m_hWnd == speakersVolumeSlider_.m_hWnd) slider = &speakersVolumeSlider_;
  if (slider == nullptr) return;
  if (controller_ == nullptr) return;
  // A mouse drag ends with TB_THUMBPOSITION and then TB_ENDTRACK. The first counts neither as
  // movement nor as release, so the release is reported once. The level below is sent for every
  // code.
  if (code == TB_ENDTRACK) {
    controller_->onVolumeSliderReleased();
  } else if (code != TB_THUMBPOSITION) {
    controller_->onVolumeSliderMoving();
  }
  // The position is taken from the slider, because the scroll message carries one only for the
  // thumb codes. A vertical slider at 25 gives level 75.
  int level = slider->GetPos();
  if (vertical && isVerticalSlider(*slider)) level = 100 - level;
  if (slider == &micVolumeSlider_) {
    controller_->setMicrophoneLevel(level);
  } else {
    controller_->setSpeakersLevel(level);
  }
}

void CallView::OnHScroll(UINT code, UINT position, CScrollBar* bar) {
  // A null bar means the window's own scroll bar; that and foreign controls go to the base class.
  if (bar == nullptr || (bar->m_hWnd != micVolumeSlider_.m_hWnd && bar->m_hWnd != speakersVolumeSlider_.m_hWnd)) {
    SkinSubView::OnHScroll(code, position, bar);
    return;
  }
  onVolumeScroll(code, bar, false);
}

void CallView::OnVScroll(UINT code, UINT position, CScrollBar* bar) {
  if (bar == nullptr || (bar->m_hWnd != micVolumeSlider_.m_hWnd && bar->m_hWnd != speakersVolumeSlider_.m_hWnd)) {
    SkinSubView::OnVScroll(code, position, bar);
    return;
  }
  onVolumeScroll(code, bar, true);
}

}  // namespace UI
}  // namespace VRQ
