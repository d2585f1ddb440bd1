// The call dock's message map and the handlers that concern the window as
// a whole: the skin notification, keyboard pre-translation, tool tips,
// clicks on its surface, cancel and IDD, showing and closing.

#include <afxwin.h>
#include <commctrl.h>

#include "Controls/ComponentExceptions.h"
#include "Controls/PreTranslateHelper.h"
#include "Controls/SkinNotify.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Skin/ControlIds.h"
#include "Skin/ISkinWindow.h"
#include "UI/CallDock/CallDock.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

// Routes the dock's window messages to their handlers and decides where input that belongs to no
// single control ends up. Keystrokes are seen before dispatch: newCallMode_ and activeDockClient_
// settle whether a character goes to the new-call box or to the active call's view. Dial pad keys
// reported by a call come in through the skin notification and are echoed by the same routines
// that serve the dock's own pad. Both tool tip notifications, ANSI and wide, end in one routine
// that keeps the text in members. Cancelling resets the mode and the box before the visible parts
// and button states are worked out again.
BEGIN_MESSAGE_MAP(CallDock, SkinDockClient)
ON_WM_CLOSE()
ON_WM_CREATE()
ON_WM_DESTROY()
ON_COMMAND_RANGE(CallDock::kFirstDialPadKey, CallDock::kFirstDialPadKey + 11, &CallDock::onDialPadButtons)
ON_BN_CLICKED(CallDock::Id::callDockIDDButton, &CallDock::onIDDButton)
ON_BN_CLICKED(CallDock::Id::callDockDialButton, &CallDock::onDial)
ON_BN_CLICKED(CallDock::Id::callDockCancelButton, &CallDock::onCancelButton)
ON_BN_CLICKED(CallDock::Id::callDockDirectoryButton, &CallDock::onDirectory)
ON_BN_CLICKED(CallDock::Id::callDockCallLogsButton, &CallDock::onCallLogs)
ON_BN_CLICKED(CallDock::Id::callDockIMButton, &CallDock::onIMButton)
ON_BN_CLICKED(CallDock::Id::callDockSendFileButton, &CallDock::onSendFileButton)
ON_BN_CLICKED(CallDock::Id::callDockDialPadButton, &CallDock::onDialPadButton)
ON_BN_CLICKED(CallDock::Id::callDockDialPadExitButton, &CallDock::onDialPadExitButton)
ON_EN_CHANGE(CallDock::Id::callDockDialEdit, &CallDock::OnNewCallBoxChange)
ON_CBN_CLOSEUP(CallDock::Id::callDockDialCombo, &CallDock::OnNewCallBoxChange)
ON_CBN_EDITCHANGE(CallDock::Id::callDockDialCombo, &CallDock::OnNewCallComboBoxChange)
ON_CBN_KILLFOCUS(CallDock::Id::callDockDialCombo, &CallDock::OnNewCallBoxKillFocus)
ON_NOTIFY(LVN_KEYDOWN, CallDock::Id::callDockList, &CallDock::OnCallListStateChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CallDock::Id::callDockList, &CallDock::OnCallListStateChanged)
ON_NOTIFY(LVN_ODSTATECHANGED, CallDock::Id::callDockList, &CallDock::OnCallListStateChanged)
ON_NOTIFY(LVN_ITEMACTIVATE, CallDock::Id::callDockList, &CallDock::OnCallDockListItemActivated)
ON_NOTIFY(NM_RCLICK, CallDock::Id::callDockList, &CallDock::OnCallDockListRClick)
ON_NOTIFY(LVN_ITEMCHANGED, CallDock::Id::callDockRedialIncomingList, &CallDock::OnIncomingCallStateChanged)
ON_NOTIFY(LVN_ODSTATECHANGED, CallDock::Id::callDockRedialIncomingList, &CallDock::OnIncomingCallStateChanged)
ON_NOTIFY(LVN_KEYDOWN, CallDock::Id::callDockRedialIncomingList, &CallDock::OnIncomingCallStateChanged)
ON_NOTIFY(LVN_ITEMACTIVATE, CallDock::Id::callDockRedialIncomingList, &CallDock::OnRedialItemActivated)
ON_NOTIFY(LVN_ITEMCHANGED, CallDock::Id::callDockRedialOutgoingList, &CallDock::OnOutgoingCallStateChanged)
ON_NOTIFY(LVN_ODSTATECHANGED, CallDock::Id::callDockRedialOutgoingList, &CallDock::OnOutgoingCallStateChanged)
ON_NOTIFY(LVN_KEYDOWN, CallDock::Id::callDockRedialOutgoingList, &CallDock::OnOutgoingCallStateChanged)
ON_NOTIFY(LVN_ITEMACTIVATE, CallDock::Id::callDockRedialOutgoingList, &CallDock::OnRedialItemActivated)
ON_NOTIFY(LVN_ITEMCHANGED, CallDock::Id::callDockPickupGroupList, &CallDock::OnPickupGroupListItemStateChanged)
ON_NOTIFY(LVN_ITEMACTIVATE, CallDock::Id::callDockPickupGroupList, &CallDock::OnPickupGroupListDblClick)
ON_NOTIFY(LVN_ITEMCHANGED, CallDock::Id::callDockAdHocPickupCallList, &CallDock::OnPickupCallListStateChanged)
ON_NOTIFY(LVN_ODSTATECHANGED, CallDock::Id::callDockAdHocPickupCallList, &CallDock::OnPickupCallListStateChanged)
ON_NOTIFY(LVN_KEYDOWN, CallDock::Id::callDockAdHocPickupCallList, &CallDock::OnPickupCallListStateChanged)
ON_NOTIFY(LVN_ITEMACTIVATE, CallDock::Id::callDockAdHocPickupCallList, &CallDock::OnPickupCallListActivated)
ON_NOTIFY(NM_RCLICK, CallDock::Id::callDockAdHocPickupCallList, &CallDock::OnPickupCallListRClick)
ON_BN_CLICKED(CallDock::Id::callDockShowRedialButton, &CallDock::onShowRedialButton)
ON_BN_CLICKED(CallDock::Id::callDockHideRedialButton, &CallDock::onHideRedialButton)
ON_BN_CLICKED(CallDock::Id::callDockRedialIncomingButton, &CallDock::onIncomingRedialButton)
ON_BN_CLICKED(CallDock::Id::callDockRedialOutgoingButton, &CallDock::onOutgoingRedialButton)
ON_BN_CLICKED(CallDock::Id::callDockRedialButton, &CallDock::onRedialButton)
ON_BN_CLICKED(CallDock::Id::callDockCallPickupButton, &CallDock::onCallPickupButtonClicked)
ON_BN_CLICKED(CallDock::Id::callDockPickupGroupListClose, &CallDock::onPickupGroupListCloseButton)
ON_BN_CLICKED(CallDock::Id::callDockDisplayPickupListButton, &CallDock::onDisplayPickupListButtonClicked)
ON_BN_CLICKED(CallDock::Id::callDockMoreButton, &CallDock::onMoreButtonClicked)
ON_NOTIFY_EX(TTN_NEEDTEXTA, 0, &CallDock::onToolTipNotifyA)
ON_NOTIFY_EX(TTN_NEEDTEXTW, 0, &CallDock::onToolTipNotifyW)
ON_MESSAGE(WM_VRQNOTIFY, &CallDock::onVRQNotify)
ON_WM_LBUTTONDOWN()
ON_WM_SIZE()
ON_MESSAGE(CallDock::WM_CALLDOCK_POSTCREATE, &CallDock::onPostCreate)
ON_BN_CLICKED(CallDock::Id::callDockVideoButton, &CallDock::onVideoButton)
ON_BN_CLICKED(CallDock::Id::callDockVideoSizeButton, &CallDock::onVideoSizeButton)
ON_BN_CLICKED(CallDock::Id::callDockVideoHideButton, &CallDock::onVideoHideButton)
ON_MESSAGE(CallDock::WM_VIDRTP_SIZE_CHANGED, &CallDock::onVIDRTPNotifySizeChanged)
ON_MESSAGE(CallDock::WM_VIDRTP_RESOLUTION, &CallDock::onVIDRTPNotifyVideoResolution)
END_MESSAGE_MAP()

namespace {

constexpr int kDialButtonId = Skin::ControlId::callDockDialButton;
constexpr int kIMButtonId = Skin::ControlId::callDockIMButton;
constexpr int kSendFileButtonId = Skin::ControlId::callDockSendFileButton;
constexpr int kCallPickupButtonId = Skin::ControlId::callDockCallPickupButton;

// Unlike ::IsChild, this also accepts the parent window itself; a null handle on either side gives
// false.
bool isChildOf(HWND window, HWND parent) {
  return window != nullptr && parent != nullptr && (window == parent || ::IsChild(parent, window));
}

// Navigation and white-space characters typed outside the new-call box
// keep their own meaning; everything else is typed into the box.
bool isPassedThroughChar(WPARAM ch) { return ch == 0x09 || ch == 0x20 || ch == 0x1B; }

}  // namespace

// The header pointer travels in wParam, and its code tells which larger structure it may be cast
// to. The result is 0 on every path, also when the base class has handled the notification.
LRESULT CallDock::onVRQNotify(WPARAM wParam, LPARAM lParam) {
  const notifyHeader* header = reinterpret_cast<const notifyHeader*>(wParam);
  if (header == nullptr) {
    VRQ_TRACE_ERROR("Assertion failed: header!=NULL (Notify header must not be null.)");
    return 0;
  }
  if (header->code == NOTIFY_SIZE_CHANGE) {
    const notifySizeChange* change = reinterpret_cast<const notifySizeChange*>(header);
    // A child's growth moves the host; a bare limit change stays with the
    // undock frame.
    if (change->dx != 0 || change->dy != 0)
      resizeCallDock(change->dx, change->dy, change);
    else
      SkinDockClient::onVRQNotify(wParam, lParam);
  } else if (header->code == NOTIFY_DIALPAD_BUTTON) {
    // A key of the active docked call's own dial pad; a key the dock itself
    // forwarded to the call is already in the echo.
    const int key = reinterpret_cast<const notifyDialPadButton*>(header)->buttonId;
    // These are the same twelve ids that the message map's command range accepts: the first key up
    // to the first key + 11.
    if (key < kFirstDialPadKey || key >= kFirstDialPadKey + 12) return 0;
    if (!keypadFlyout_.isShown()) keypadFlyout_.show(false, nullptr);
    dialPadPopup_.popup();
    // onDialPadButtons holds this flag while it sends a key to the call. The send is synchronous,
    // so a notification that the call sends back during it finds the flag set and the digit is not
    // echoed twice.
    if (!dialPadKeyInProgress_ && dialPadEdit_.GetSafeHwnd() != nullptr) {
      processKeyPadEvent(static_cast<UINT>(key), dialPadEdit_.GetSafeHwnd(), true, false);
      // The key came from the call, so it is not forwarded there again; it only reaches the
      // new-call box, and only in new-call mode or with no active client.
      updateNewCallNumber(static_cast<UINT>(key), false);
    }
  }
  return 0;
}

// The order matters: Enter first, then characters, then Escape, and the base class gets what is
// left. Returning TRUE means the message is used up and is neither translated nor dispatched.
BOOL CallDock::PreTranslateMessage(MSG* msg) {
  HWND comboWindow = dialCombo_.GetSafeHwnd();
  HWND editWindow = dialEdit_.GetSafeHwnd();
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN) {
    // Enter dials only from a box that has text; with an empty box the key goes on to the base
    // class.
    const bool inEdit = msg->hwnd == editWindow && !windowTextOf(dialEdit_).empty();
    // The keyboard focus of an editable combo sits in its inner edit field, so the message's
    // window is a child of the combo and not the combo itself.
    const bool inCombo = comboWindow != nullptr && ::IsChild(comboWindow, msg->hwnd) && !windowTextOf(dialCombo_).empty();
    if (inEdit || inCombo) {
      onDial();
      return TRUE;
    }
  }
  if (msg->message == WM_CHAR && !isPassedThroughChar(msg->wParam)) {
    HWND focus = ::GetFocus();
    // With a call active and no new call begun, characters belong to the call, for instance to its
    // own input fields or keys; otherwise they belong to the box.
    if (newCallMode_ || activeDockClient_ == nullptr) {
      if (focus != editWindow && !isChildOf(focus, comboWindow)) {
        RECT comboRect{0, 0, 0, 0};
        if (comboWindow != nullptr) ::GetClientRect(comboWindow, &comboRect);
        // A combo without width is not in use, and the plain edit takes its place; newCallBox()
        // makes the same choice.
        if (comboRect.right - comboRect.left > 0) {
          dialCombo_.SetFocus();
          // The combo types a character into its edit field.
          HWND field = ::GetWindow(comboWindow, GW_CHILD);
          ::SendMessage(field != nullptr ? field : comboWindow, msg->message, msg->wParam, msg->lParam);
        } else if (editWindow != nullptr) {
          dialEdit_.SetFocus();
          const int length = dialEdit_.GetWindowTextLength();
          // The caret goes behind the existing text, so that the character is appended and does
          // not replace a selection: with "12" in the box the selection becomes 2,2 and a typed 3
          // gives "123".
          dialEdit_.SendMessage(EM_SETSEL, length, length);
          dialEdit_.SendMessage(EM_SCROLLCARET, 0, 0);
          dialEdit_.SendMessage(msg->message, msg->wParam, msg->lParam);
        }
        // The character has already been sent to the box; letting the message run on would also
        // deliver it to the window that had the focus before.
        return TRUE;
      }
    } else if (IDockedCall* call = getActiveDockableCall()) {
      CallView* view = call->getCallView();
      // The view is told whether the call list has the keyboard, and a true result means it has
      // used the character. Otherwise the message continues below.
      if (view != nullptr && view->preTranslateChar(msg, focus == callList_.GetSafeHwnd())) return TRUE;
    }
  }
  // Escape passes the character test above on purpose of its value 0x1B, so its WM_CHAR arrives
  // here too. Key-down, character and key-up are all used up, and the base class sees none of
  // them.
  if (msg->wParam == VK_ESCAPE &&
      (msg->message == WM_KEYDOWN || msg->message == WM_CHAR || msg->message == WM_KEYUP)) {
    if (comboWindow != nullptr) {
      dialCombo_.SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
      // Moving through the open list can replace the typed text. This puts back the text that
      // OnNewCallComboBoxChange kept, with the caret at its end.
      dialCombo_.SetWindowText(newCallBoxText_.c_str());
      const int end = static_cast<int>(newCallBoxText_.size());
      dialCombo_.SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(end, end));
    }
    refreshControls();
    return TRUE;
  }
  return SkinDockClient::PreTranslateMessage(msg);
}

// Text typed in the combo wins over the active call's name; with neither, the name is empty and
// the tool tip stays away.
std::wstring CallDock::getToolTipContactName() {
  std::wstring name = windowTextOf(dialCombo_);
  if (name.empty()) {
    if (IDockedCall* call = getActiveDockableCall()) name = call->getCurrentDisplayName();
  }
  return name;
}

// Works in two stages: find the text for the control under the mouse, then hand it over in the
// character set that the notification asked for. The cast must match wide, because the two
// structures differ in their text fields.
BOOL CallDock::supplyToolTip(NMHDR* header, bool wide) {
  // The flag decides how idFrom is read: as a window handle when TTF_IDISHWND is set, otherwise as
  // the id of a child control.
  const UINT flags = wide ? reinterpret_cast<NMTTDISPINFOW*>(header)->uFlags
                          : reinterpret_cast<NMTTDISPINFOA*>(header)->uFlags;
  HWND tool = (flags & TTF_IDISHWND) != 0 ? reinterpret_cast<HWND>(header->idFrom)
                                          : ::GetDlgItem(GetSafeHwnd(), static_cast<int>(header->idFrom));
  // Only a permanent object is the control's real C++ object. A temporary wrapper would be a plain
  // CWnd, and the cast to ISkinWindow would fail.
  CWnd* object = tool != nullptr ? CWnd::FromHandlePermanent(tool) : nullptr;
  Skin::ISkinWindow* component = object != nullptr ? dynamic_cast<Skin::ISkinWindow*>(object) : nullptr;
  std::wstring text;
  if (component == nullptr) {
    VRQ_TRACE_ERROR("Assertion failed: component != NULL");
  } else {
    std::wstring tip;
    try {
      component->getProperty(L"tooltip", tip);
    } catch (const InvalidPropertyNameException&) {
      tip.clear();  // a control without tool tips
    }
    const int id = component->getID();
    if (tip.empty()) {
      text.clear();
    } else if (id == kDialButtonId) {
      const std::wstring number = windowTextOf(dialCombo_);
      // The tip is a pattern that takes the number; with nothing typed there is nothing to fill
      // in, and no tip appears.
      if (!number.empty()) text = formatString(tip, number);
    } else if (id == kIMButtonId || id == kSendFileButtonId || (!wide && id == kCallPickupButtonId)) {
      const std::wstring name = getToolTipContactName();
      if (!name.empty()) text = formatString(tip, name);
    } else {
      text = tip;
    }
  }
  // The texts are members because the tool tip control reads lpszText after this handler has
  // returned; a pointer into a local string would dangle by then. They hold until the next tool
  // tip request.
  toolTipTextW_.clear();
  toolTipTextA_.clear();
  if (wide) {
    NMTTDISPINFOW* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    toolTipTextW_ = text;
    info->lpszText = text.empty() ? nullptr : &toolTipTextW_[0];
    if (text.empty()) info->szText[0] = L'\0';
  } else {
    NMTTDISPINFOA* info = reinterpret_cast<NMTTDISPINFOA*>(header);
    toolTipTextA_ = VRQ::toCurrentCodePage(text);
    info->lpszText = toolTipTextA_.empty() ? nullptr : &toolTipTextA_[0];
    if (toolTipTextA_.empty()) info->szText[0] = '\0';
  }
  // For an ON_NOTIFY_EX handler TRUE ends the routing, while FALSE lets the notification go on to
  // other handlers.
  return text.empty() ? FALSE : TRUE;
}

BOOL CallDock::onToolTipNotifyW(UINT, NMHDR* header, LRESULT*) { return supplyToolTip(header, true); }
BOOL CallDock::onToolTipNotifyA(UINT, NMHDR* header, LRESULT*) { return supplyToolTip(header, false); }

// The focus is dealt with before the base class sees the click. The list holds at most one window,
// the active call's view.
void CallDock::OnLButtonDown(UINT flags, CPoint point) {
  std::vector<HWND> keep;
  if (IDockedCall* call = getActiveDockableCall()) {
    if (CallView* view = call->getCallView()) keep.push_back(view->GetSafeHwnd());
  }
  PreTranslateHelper helper;
  helper.setFocus(GetSafeHwnd(), keep);
  SkinDockClient::OnLButtonDown(flags, point);
}

void CallDock::onCancelButton() { onCancel(); }

// The mode and the text are cleared first, because refreshControls() derives the button states
// from both.
void CallDock::onCancel() {
  redialShown_ = false;
  newCallMode_ = false;
  setNewCallBoxText(std::wstring());
  if (dialCombo_.GetSafeHwnd() != nullptr) dialCombo_.updateNewCallList(false);
  updateVisbleContainers();
  refreshControls();
}

void CallDock::onIDDButton() { onIDD(); }

// The configured value is added behind whatever the box holds: in an empty box it stands alone,
// and a second press adds it again.
void CallDock::onIDD() { setNewCallBoxText(getNewCallBoxText() + Data::KeswinIni::instance().getIddLevel()); }

void CallDock::onDirectory() {
  if (controller_ != nullptr) controller_->onDirectoryCommand();
}

void CallDock::onCallLogs() {
  if (controller_ != nullptr) controller_->onCallLogsCommand();
}

// The result is true when the state was refused, not when the view was shown.
bool CallDock::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << showState);
  const bool invalid = showDockView(showState);
  if (invalid) VRQ_TRACE_ERROR("Invalid show state.");
  return invalid;
}

void CallDock::closeWindow() {
  VRQ_ASSERT(controller_ != NULL);
  if (controller_ != nullptr) controller_->close();
}

void CallDock::OnClose() {
  VRQ_ASSERT(controller_ != NULL);
  // The keypad handler lets go of this window before the base class carries on with closing it.
  USBKeypadHandler::instance().setCallDockWindow(nullptr);
  SkinDockClient::OnClose();
}

}  // namespace UI
}  // namespace VRQ
