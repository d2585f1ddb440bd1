// The call panel's commands: each button forwards to one operation of its
// call controller; the rest are the dial pad and its keys, the pop-ups, the
// decline menu, pickup and the precedence of a redial.

#include "Controls/PreTranslateHelper.h"
#include "Controls/SkinNotify.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"
#include "UI/CallView/CallView.h"
#include "UI/CallView/CallViewServices.h"
#include "UI/CallView/PrecedenceLevels.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {
// A letter's virtual-key code is its capital's character code, so this matches the U key whether
// or not Shift or Caps Lock is on.
constexpr UINT kVirtualKeyU = 0x55;
constexpr UINT kNumpadPlus = VK_ADD;

// The dial-pad key of a typed character; 0 for any other.
UINT keyOfCharacter(wchar_t c) {
  // Digits count up from kDialPadKeyFirst, so '7' gives kDialPadKeyFirst + 7, and onDialPadButtons
  // gets the 7 back by subtracting. Callers read 0 as "no key", so kDialPadKeyFirst must stay
  // above 0 or a typed '0' would be lost.
  if (c == L'#') return CallView::kDialPadKeyLast;
  if (c == L'*') return CallView::kDialPadKeyLast - 1;
  if (c >= L'0' && c <= L'9') return CallView::kDialPadKeyFirst + static_cast<UINT>(c - L'0');
  return 0;
}

// Windows that take typed characters themselves keep them.
bool focusWantsCharacters() {
  // The focused control answers WM_GETDLGCODE itself; an edit box reports DLGC_WANTCHARS. GetFocus
  // sees only windows of the calling thread, so focus in another program counts as no focus.
  const HWND focus = ::GetFocus();
  if (focus == nullptr) return false;
  return (::SendMessage(focus, WM_GETDLGCODE, 0, 0) & (DLGC_WANTCHARS | DLGC_WANTALLKEYS)) != 0;
}

// IsChild is false for the window itself, hence the separate comparison. Both PreTranslateMessage
// methods use this to leave messages for other windows alone.
bool isSelfOrDescendant(HWND ancestor, HWND window) {
  return window != nullptr && (window == ancestor || ::IsChild(ancestor, window));
}
}  // namespace

// The handlers that only forward: one controller operation each.
#define CALLVIEW_FORWARD(handler, call)   \
  void CallView::handler() {              \
    VRQ_TRACE_FUNCTION();                 \
    if (controller_ != nullptr) call;     \
  }
// With no controller set, these handlers trace and do nothing else. A handler that needs a further
// step, such as a button state or a pop-up, is written out below instead.
CALLVIEW_FORWARD(onHangUpButton, controller_->hangUp())
CALLVIEW_FORWARD(onHoldButton, controller_->onHoldCommand())
CALLVIEW_FORWARD(onMuteButton, controller_->onMuteCommand())
CALLVIEW_FORWARD(onAudioMuteButton, controller_->onAudioMuteCommand())
CALLVIEW_FORWARD(onStartCameraButton, controller_->startCamera())
CALLVIEW_FORWARD(onStopCameraButton, controller_->stopCamera())
CALLVIEW_FORWARD(onParkCallButton, controller_->parkCall())
CALLVIEW_FORWARD(onAudioQualityButton, controller_->changeAudioQuality())
CALLVIEW_FORWARD(onNewCallButton, controller_->makeNewCall(0))
CALLVIEW_FORWARD(onConferenceButton, controller_->onConferenceCommand())
CALLVIEW_FORWARD(onTransferButton, controller_->onTransferCommand())
CALLVIEW_FORWARD(onAnswerButton, controller_->onAnswerCommand())
CALLVIEW_FORWARD(onReplyWithIMButton, controller_->replyWithIM())
CALLVIEW_FORWARD(onIgnoreButton, controller_->ignore())
CALLVIEW_FORWARD(onAnswerWithCamButton, controller_->onAnswerWithCamCommand())
CALLVIEW_FORWARD(onDecline, controller_->declineCall(false))
CALLVIEW_FORWARD(onDeclineWithReason, controller_->declineCall(true))
CALLVIEW_FORWARD(onRedirectButton, controller_->redirectCall())
CALLVIEW_FORWARD(onReplyButton, controller_->replyToVoiceMail())
CALLVIEW_FORWARD(onCallBackButton, controller_->callBack())
CALLVIEW_FORWARD(onPrevMessageButton, controller_->prevVoiceMailMessage())
CALLVIEW_FORWARD(onNextMessageButton, controller_->nextVoiceMailMessage())
CALLVIEW_FORWARD(onPlayButton, controller_->playVoiceMailMessage())
CALLVIEW_FORWARD(onDeleteButton, controller_->deleteVoiceMailMessage())
CALLVIEW_FORWARD(onVoiceMailUserDef1Button, controller_->userDefinedVoiceMailOperation(1))
CALLVIEW_FORWARD(onVoiceMailUserDef2Button, controller_->userDefinedVoiceMailOperation(2))
CALLVIEW_FORWARD(onExitButton, controller_->onExitButton())
#undef CALLVIEW_FORWARD

void CallView::onCompleteTransferButton() {
  VRQ_TRACE_FUNCTION();
  // Status 19 gives the hang-up button back when the transfer is done.
  hangUpButton_.EnableWindow(FALSE);
  if (controller_ != nullptr) controller_->completeTransfer();
}

void CallView::onMoreButton() {
  // The height has to be worked out before the pop-up opens, because it depends on how tall the
  // buttons inside are at that moment.
  sizePopupToChildren(moreContainer_);
  moreContainer_.popup();
}

void CallView::onVoiceMailMoreButton() {
  sizePopupToChildren(voiceMailMoreContainer_);
  voiceMailMoreContainer_.popup();
}

void CallView::onAudioSettingsButton() { audioSettingsContainer_.popup(); }
void CallView::onAudioSettingsExitButton() { audioSettingsContainer_.unpopup(); }
void CallView::onDialPadButton() { dialPadContainer_.popup(); }
void CallView::onDialPadExitButton() { dialPadContainer_.unpopup(); }

void CallView::onDialPadButtonsRange(UINT id) { onDialPadButtons(id); }

// Clicks that come through onDialPadButtonsRange, characters from preTranslateChar and the
// numeric-pad plus all end here. The id is a control id, not a digit, and goes either into the
// transfer target or to the call as a tone, never both.
void CallView::onDialPadButtons(UINT id) {
  VRQ_TRACE_FUNCTION_ARGS("id=" << id);
  // The tone is the distance from kDialPadKeyFirst, so an id below it would wrap around in the
  // unsigned subtraction.
  if (id < kDialPadKeyFirst || id > kDialPadKeyLast) return;
  if (transferPanelShown()) {
    // The key types into the transfer target; no tone reaches the call.
    processKeyPadEvent(id, getEditHWNDFromCombo(transferContactCombo_.m_hWnd), true, false);
    return;
  }
  // A key pressed on this panel's own pad leaves that pad where it is. A
  // docked panel shows the keys on the dock's pad: its own would open over
  // it, in another place, under the pointer that clicks the next key.
  const bool ownPadUp = dialPadContainer_.isPoppedUp();
  // An empty rectangle means the pad has no area to show, so it is not opened; the key is still
  // processed and the tone still sent.
  CRect place;
  dialPadContainer_.GetWindowRect(&place);
  if (place.Width() > 0 && place.Height() > 0 && !ownPadUp && dockListener_ == nullptr) dialPadContainer_.popup();
  processKeyPadEvent(id, dialPadEdit_.m_hWnd, true, false);
  // The controller gets an index, not a character: '5' becomes 5, while '*' and '#' become the
  // last two indexes of the range.
  if (controller_ != nullptr) controller_->sendDTMFTone(static_cast<int>(id - kDialPadKeyFirst));
  if (dockListener_ != nullptr && !ownPadUp) {
    // The dock reads the skin notification's header from wParam.
    notifyDialPadButton notification{};
    // The structure lives on this stack frame and only its address travels. That works because
    // SendMessage returns after the dock has handled it; a posted message would carry a dangling
    // pointer, and the dock must copy whatever it wants to keep.
    initNotifyHeader(notification.header, m_hWnd, GetDlgCtrlID(), kCallViewDialPadNotification);
    notification.buttonId = static_cast<int>(id);
    ::SendMessage(dockListener_, WM_CALLVIEW_DOCK_NOTIFY, reinterpret_cast<WPARAM>(&notification), 0);
  }
}

void CallView::onRedialButton() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "CallView::onRedialButton");
  // Without the feature bit the combo box is not read and -1 is passed on. setActivePanel fills
  // the precedence list only when that bit is set.
  const int precedence = (services().enabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0
                             ? chosenPrecedence(precedenceComboBox_)
                             : -1;
  if (controller_ != nullptr) controller_->onRedialButton(Net::MlppResourcePriority(precedence));
}

// Depending on the setting, this declines at once or only offers the choice between declining with
// and without a reason; in the menu case this method itself declines nothing.
void CallView::onDeclineButton() {
  VRQ_TRACE_FUNCTION();
  if (services().declineWithoutReason()) {
    if (controller_ != nullptr) controller_->declineCall(false);
    return;
  }
  POINT point{};
  // The menu opens at the pointer, even when the button was pressed from the keyboard. If the
  // position can't be read, the error is logged and the call stays undeclined.
  if (!services().cursorPosition(point)) {
    VRQ_TRACE_ERROR("Unable to find cursor position " << ::GetLastError());
    return;
  }
  if (!declineMenu_.trackPopup(0, point.x, point.y, this))
    VRQ_TRACE_ERROR("Unable to display decline menu " << ::GetLastError());
}

// Has to run before onDeclineButton can show the menu. AppendMenu copies the string, so the
// temporary texts may go away after each call; the captions stay as they were when the menu was
// built.
void CallView::buildDeclineMenu() {
  declineMenu_.createPopup();
  declineMenu_.AppendMenu(MF_STRING, kDeclineMenuDecline, Data::text(L"CALLVIEW_DECLINEMENU_DECLINE").c_str());
  declineMenu_.AppendMenu(MF_STRING, kDeclineMenuWithReason, Data::text(L"CALLVIEW_DECLINEMENU_WITHREASON").c_str());
}

void CallView::onPickupButton() {
  VRQ_TRACE_FUNCTION();
  // Checked before any button changes, so a refused pickup leaves both pickup buttons usable for
  // another try.
  if (!services().canOpenMoreWindows()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "The limit of windows is exceeded.");
    services().showTooManyOpenWindowsBox();
    return;
  }
  // The button's enabled state doubles as the guard against a second pickup: the first press
  // disables it, and a repeated command stops here. setActivePanel enables it again for status 4.
  if (!pickupAnswerButton_.IsWindowEnabled()) {
    VRQ_TRACE_ERROR("onPickupButton is called when pickup button is disabled");
    return;
  }
  // Both go off together, since answering and ignoring exclude each other. This comes before the
  // controller call, so a button state set during that call is not overwritten afterwards.
  pickupAnswerButton_.enable(false);
  pickupIgnoreButton_.enable(false);
  if (controller_ != nullptr) controller_->onCallPickupCommand();
}

void CallView::onPickupIgnoreButton() {
  VRQ_TRACE_FUNCTION();
  if (!pickupIgnoreButton_.IsWindowEnabled()) {
    VRQ_TRACE_ERROR("onPickupIgnoreButton is called when pickup ignore button is disabled");
    return;
  }
  pickupAnswerButton_.enable(false);
  pickupIgnoreButton_.enable(false);
  if (controller_ != nullptr) controller_->onPickupIgnoreCommand();
}

// ---- Keys ----

BOOL CallView::PreTranslateMessage(MSG* msg) {
  if (!isSelfOrDescendant(m_hWnd, msg->hwnd)) return FALSE;
  if (PreTranslateHelper().preTranslateMessage(m_hWnd, 0, *msg)) return TRUE;
  // The high bit of GetKeyState tells that Ctrl was down when this message was queued, not at this
  // instant. Returning TRUE keeps the key from being translated, so no character follows.
  if (msg->message == WM_KEYDOWN && msg->wParam == kVirtualKeyU && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
    onMuteButton();
    return TRUE;
  }
  return FALSE;
}

// True means the key is used up. The focus test comes first, so Escape in a text field is left to
// that field. Escape is used up only while the pad is open; otherwise it passes on to whoever
// handles it next.
bool CallView::preTranslateKeyDown(MSG* msg) {
  if (focusWantsCharacters()) return false;
  if (msg->message != WM_KEYDOWN) {
    VRQ_ASSERT_MSG(WM_KEYDOWN == msg->message, "Wrong message type: " << msg->message);
  }
  if (msg->wParam == VK_ESCAPE) {
    if (dialPadContainer_.isPoppedUp()) {
      dialPadContainer_.unpopup();
      return true;
    }
    return false;
  }
  // keyOfCharacter knows no '+', so this key is caught at key-down, where it acts as '#'.
  if (msg->wParam == kNumpadPlus) {
    onDialPadButtons(kDialPadKeyLast);
    return true;
  }
  return false;
}

// With skipFocusCheck the caller can send characters through here even while a text field has the
// focus.
bool CallView::preTranslateChar(MSG* msg, bool skipFocusCheck) {
  if (msg->message != WM_CHAR) {
    VRQ_ASSERT_MSG(WM_CHAR == msg->message, "Wrong message type: " << msg->message);
  }
  if (!skipFocusCheck && focusWantsCharacters()) return false;
  const wchar_t c = static_cast<wchar_t>(msg->wParam);
  if (const UINT key = keyOfCharacter(c)) {
    onDialPadButtons(key);
    return true;
  }
  // Other characters are typed into the transfer target while it is open;
  // tab, escape, space and "!" to "(" keep their meaning in the panel.
  const bool kept = c == 9 || c == 27 || c == 32 || (c >= 33 && c <= 40);
  // '#' is character 35 and falls inside the kept range 33 to 40, but keyOfCharacter has already
  // taken it above, so it still works as a key.
  if (!transferPanelShown() || kept) return false;
  const HWND edit = getEditHWNDFromCombo(transferContactCombo_.m_hWnd);
  if (edit == nullptr) return false;
  // Start and end of the selection are both the text length, so nothing is selected and the
  // character is appended: with "Ann" the caret goes to 3. The focus does not move, so the next
  // character takes the same route.
  const int length = ::GetWindowTextLength(edit);
  ::SendMessage(edit, EM_SETSEL, length, length);
  ::SendMessage(edit, msg->message, msg->wParam, msg->lParam);
  return true;
}

// The pad turns keys into commands for itself. Unlike the panel's handlers it does not ask whether
// the focused window wants characters, so digits count as pad keys wherever in the pad the focus
// is.
BOOL DialPadPopup::PreTranslateMessage(MSG* msg) {
  if (!isSelfOrDescendant(m_hWnd, msg->hwnd)) return FALSE;
  if (PreTranslateHelper().preTranslateMessage(m_hWnd, 0, *msg)) return TRUE;
  UINT key = 0;
  if (msg->message == WM_KEYDOWN) {
    if (msg->wParam == VK_ESCAPE) {
      unpopup();
      return TRUE;
    }
    if (msg->wParam == kNumpadPlus) key = CallView::kDialPadKeyLast;
  } else if (msg->message == WM_CHAR) {
    key = keyOfCharacter(static_cast<wchar_t>(msg->wParam));
  }
  if (key == 0) return FALSE;
  // The low word holds the key id and the high word 0, which is BN_CLICKED, so a typed key looks
  // like a click on the pad's button, except that no control handle is given.
  SendMessage(WM_COMMAND, key, 0);
  return TRUE;
}

}  // namespace UI
}  // namespace VRQ
