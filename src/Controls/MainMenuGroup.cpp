/*
 * Runs a row of buttons as a menu bar through two message paths. While no menu is open,
 * preTranslateMessage sorts out Alt, mnemonics and hovering and leaves the rest to
 * handleBarMessage. While one is open, the menu's own loop takes the messages, so a message-filter
 * hook passes them to menuMessageFilter instead. Moving to a neighbour never opens a menu from
 * inside the hook: it records nextButton_ and posts a cancel, and the loop in trackMenu opens the
 * next menu once showMenu returns. The group holds bare button pointers and does not own them.
 */
#include "Controls/MainMenuGroup.h"

#include <afxwin.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinOrder.h"

namespace VRQ {
namespace UI {

namespace {

// One menu is open at a time, whichever group opened it; the hook
// procedure finds its group here.
struct TrackingState {
  // The group whose menuMessageFilter the hook calls; null makes the hook pass everything on.
  MainMenuGroup* trackingGroup = nullptr;
  HHOOK msgFilterHook = nullptr;
  // Follows the menu that holds the selection, which may be a sub-menu of the tracked button's
  // menu.
  HMENU currentMenu = nullptr;
  // The selected item opens a sub-menu, so Right must be left to the menu.
  bool popupItemSelected = false;
  bool mouseMoved = false;
  // Set when an arrow key moved to this menu; the pointer may then rest anywhere, even on the
  // button.
  bool switchedByKeyboard = false;
  bool escapePressed = false;
};

TrackingState& tracking() {
  static TrackingState state;
  return state;
}

// Bit 30 of a key message's data: the key was already down.
const LPARAM kRepeatBit = 1 << 30;
// Bit 29: Alt is held.
const LPARAM kContextBit = 1 << 29;

// Null for a missing button, a button without a menu, or a menu without a handle.
HMENU menuOf(SkinButton* button) {
  CMenu* menu = button != nullptr ? button->getMenu() : nullptr;
  return menu != nullptr ? menu->GetSafeHmenu() : nullptr;
}

}  // namespace

MainMenuGroup::MainMenuGroup() = default;

MainMenuGroup::~MainMenuGroup() {
  buttons_.clear();
  // The shared state outlives the group, so a later hook call must not find a destroyed one.
  if (tracking().trackingGroup == this) tracking().trackingGroup = nullptr;
}

void MainMenuGroup::addButton(SkinButton* button) {
  if (button == nullptr) return;
  if (button->m_hWnd != nullptr) button->ModifyStyle(WS_TABSTOP, 0, 0);
  buttons_.insert(button);
}

void MainMenuGroup::setOwnerWindow(CWnd* owner) { menuOwnerWnd_ = owner; }

void MainMenuGroup::cancelTracking() {
  updateTrackedButton(nullptr);
  tracking_ = false;
}

SkinButton* MainMenuGroup::processHotKey(wchar_t key) {
  for (SkinButton* button : buttons_)
    if (button->isMnemonic(static_cast<UINT>(key))) return button;
  return nullptr;
}

SkinButton* MainMenuGroup::getFirstTrackingButton() { return buttons_.empty() ? nullptr : *buttons_.begin(); }

SkinButton* MainMenuGroup::getNextTrackingButton(bool backwards) {
  // The search starts from the tracked window, so without one there is no neighbour.
  if (trackedButton_ == nullptr || trackedButton_->m_hWnd == nullptr) return nullptr;
  // Along the row as the skin lists it, which is how the bar reads; the
  // z-order runs the other way, as skinning stacks later buttons on top.
  const std::vector<HWND> siblings = childrenInSkinOrder(::GetParent(trackedButton_->m_hWnd));
  const auto start = std::find(siblings.begin(), siblings.end(), trackedButton_->m_hWnd);
  if (start == siblings.end()) return nullptr;
  const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(siblings.size());
  const std::ptrdiff_t from = start - siblings.begin();
  // Stopping before `n` leaves out the starting button, so a lone button has no neighbour.
  for (std::ptrdiff_t step = 1; step < n; ++step) {
    // The remainder of a negative number is negative in C++, hence the added `n`: with 5 siblings,
    // one step back from 0 gives (-1 + 5) % 5 = 4. Siblings outside the group find no button and
    // are stepped over.
    const std::ptrdiff_t i = ((from + (backwards ? -step : step)) % n + n) % n;
    if (SkinButton* button = findButtonByWindow(siblings[static_cast<size_t>(i)])) return button;
  }
  return nullptr;
}

SkinButton* MainMenuGroup::getNextTrackingButton(POINT point) {
  for (SkinButton* button : buttons_) {
    if (button->m_hWnd != nullptr && button->isCursorOver(point)) return button == trackedButton_ ? nullptr : button;
  }
  return nullptr;
}

SkinButton* MainMenuGroup::findButtonByWindow(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  for (SkinButton* button : buttons_) {
    if (button->m_hWnd == hwnd && ::IsWindowEnabled(hwnd) && ::IsWindowVisible(hwnd)) return button;
  }
  return nullptr;
}

void MainMenuGroup::updateTrackedButton(SkinButton* button) {
  // Repeated mouse moves over the same button end here and leave its state alone.
  if (button == trackedButton_) return;
  // The old button's window may already be gone; its state is then left untouched.
  if (trackedButton_ != nullptr && trackedButton_->m_hWnd != nullptr) {
    trackedButton_->setButtonState(SkinButton::STATE_NORMAL);
    trackedButton_->setTracked(false);
  }
  trackedButton_ = button;
  if (button != nullptr) {
    button->setButtonState(SkinButton::STATE_HOVER);
    button->setTracked(true);
  }
}

void MainMenuGroup::trackMenu(SkinButton* button) {
  VRQ_TRACE_FUNCTION();
  if (button == nullptr) {
    tracking_ = false;
    updateTrackedButton(nullptr);
    return;
  }
  // A button without a menu runs its command at once when opened directly, unlike one reached by
  // arrow key in the loop below.
  if (button->getMenu() == nullptr) {
    postCommand(button);
    return;
  }
  TrackingState& state = tracking();
  nextButton_ = button;
  tracking_ = true;
  state.trackingGroup = this;
  while (nextButton_ != nullptr) {
    updateTrackedButton(nextButton_);
    // The keyboard may land on a command button: it stays highlighted.
    if (trackedButton_->getMenu() == nullptr) return;
    // Cleared before the menu opens, so it is set again only if the user moves to another menu
    // meanwhile; otherwise the loop ends.
    nextButton_ = nullptr;
    // Set before any selection message arrives, so isTrackedMenu is already true for a freshly
    // opened menu.
    state.currentMenu = menuOf(trackedButton_);
    state.popupItemSelected = false;
    state.mouseMoved = false;
    state.switchedByKeyboard = false;
    state.escapePressed = false;
    // The hook covers this thread only and lives just as long as one showMenu call.
    state.msgFilterHook = SetWindowsHookEx(WH_MSGFILTER, &MainMenuGroup::menuHookProc, nullptr, GetCurrentThreadId());
    trackedButton_->showMenu(menuOwnerWnd_);
    UnhookWindowsHookEx(state.msgFilterHook);
    state.msgFilterHook = nullptr;
  }
  // After Escape the button stays highlighted, so the keyboard can go on.
  if (!state.escapePressed) {
    updateTrackedButton(nullptr);
    tracking_ = false;
  }
}

void MainMenuGroup::postCommand(SkinButton* button) {
  VRQ_ASSERT_MSG(button != NULL, "MainMenuGroup::postCommand: Cannot post a command of NULL button");
  VRQ_ASSERT_MSG(menuOwnerWnd_ != NULL, "MainMenuGroup::postCommand: Cannot post a command to NULL owner");
  // The bar goes idle before the command is posted, so the owner handles it with no button
  // highlighted. The message has the form of an ordinary button click.
  tracking_ = false;
  updateTrackedButton(nullptr);
  if (menuOwnerWnd_ != nullptr && button != nullptr)
    menuOwnerWnd_->PostMessage(WM_COMMAND, MAKEWPARAM(button->GetDlgCtrlID(), BN_CLICKED),
                               reinterpret_cast<LPARAM>(button->m_hWnd));
}

void MainMenuGroup::cancelMenuAndTrackNewOne(SkinButton* button) {
  // Posted, not sent: the menu closes after the hook has returned, and trackMenu then finds
  // nextButton_.
  if (menuOwnerWnd_ != nullptr) menuOwnerWnd_->PostMessage(WM_CANCELMODE);
  if (button != nullptr) nextButton_ = button;
}

// A static callback has no object, so the group comes from the shared state. Returning 1 keeps the
// message from the menu; the rest goes down the hook chain.
LRESULT CALLBACK MainMenuGroup::menuHookProc(int code, WPARAM wParam, LPARAM lParam) {
  TrackingState& state = tracking();
  if (code == MSGF_MENU && state.trackingGroup != nullptr &&
      state.trackingGroup->menuMessageFilter(reinterpret_cast<MSG*>(lParam)))
    return 1;
  return CallNextHookEx(state.msgFilterHook, code, wParam, lParam);
}

bool MainMenuGroup::isTrackedMenu() const {
  // False while the selection is in a sub-menu, where Left and Escape only step back one level.
  return trackedButton_ != nullptr && tracking().currentMenu == menuOf(trackedButton_);
}

bool MainMenuGroup::menuMessageFilter(MSG* msg) {
  TrackingState& state = tracking();
  switch (msg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (msg->wParam == VK_MENU) {
        // Alt pressed in an open menu must not count as the start of menu-bar mode when it is
        // released.
        altArmed_ = false;
        return false;
      }
      if (msg->message != WM_KEYDOWN) return false;
      if (msg->wParam == VK_LEFT || msg->wParam == VK_RIGHT) {
        const bool backwards = msg->wParam == VK_LEFT;
        // Left in a sub-menu and Right on an item with a sub-menu belong to the menu.
        if (backwards ? !isTrackedMenu() : state.popupItemSelected) return false;
        SkinButton* neighbour = getNextTrackingButton(backwards);
        if (neighbour == nullptr) return false;
        state.switchedByKeyboard = true;
        cancelMenuAndTrackNewOne(neighbour);
        return true;
      }
      // Noted but not swallowed: the menu closes itself, and trackMenu then keeps the button
      // highlighted.
      if (msg->wParam == VK_ESCAPE && isTrackedMenu()) state.escapePressed = true;
      return false;
    case WM_MENUSELECT:
      // The high word carries the item's flags.
      state.popupItemSelected = (HIWORD(msg->wParam) & MF_POPUP) != 0;
      // A null handle comes when the menu closes; the last real menu is then kept.
      if (msg->lParam != 0) state.currentMenu = reinterpret_cast<HMENU>(msg->lParam);
      return false;
    case WM_MOUSEMOVE: {
      // The first move in each menu is swallowed, so sliding to a neighbour's menu takes at least
      // a second one.
      if (!state.mouseMoved) {
        state.mouseMoved = true;
        // Opened from the keyboard: the first move highlights the first item.
        if (trackedButton_ == nullptr || !trackedButton_->isCursorOver(msg->pt) || state.switchedByKeyboard)
          ::PostMessage(msg->hwnd, WM_KEYDOWN, VK_DOWN, 0);
        state.switchedByKeyboard = false;
        return true;
      }
      SkinButton* other = getNextTrackingButton(msg->pt);
      if (other == nullptr) return false;
      cancelMenuAndTrackNewOne(other);
      return true;
    }
    case WM_LBUTTONDOWN:
      if (trackedButton_ != nullptr && trackedButton_->isCursorOver(msg->pt)) {
        // Pressing the button of the open menu closes it; swallowing the press keeps it from being
        // handled further and opening the menu again.
        cancelMenuAndTrackNewOne(nullptr);
        return true;
      }
      return false;
    default:
      return false;
  }
}

bool MainMenuGroup::handleBarMessage(MSG* msg) {
  SkinButton* onButton = findButtonByWindow(msg->hwnd);
  // When idle, only messages for a group button's own window concern the bar.
  if (onButton == nullptr && !tracking_) return false;
  switch (msg->message) {
    case WM_KEYDOWN:
      switch (msg->wParam) {
        case VK_LEFT:
        case VK_RIGHT:
          updateTrackedButton(getNextTrackingButton(msg->wParam == VK_LEFT));
          break;
        case VK_UP:
        case VK_DOWN:
        case VK_RETURN:
          trackMenu(trackedButton_);
          break;
        case VK_ESCAPE:
          updateTrackedButton(nullptr);
          tracking_ = false;
          break;
        default:
          // A key that is no mnemonic gives null, which makes trackMenu leave menu-bar mode.
          trackMenu(processHotKey(static_cast<wchar_t>(msg->wParam)));
          break;
      }
      // Every key press is consumed here, so a focused control does not also act on keys meant for
      // the bar.
      return true;
    case WM_LBUTTONDOWN:
      if (onButton != nullptr) {
        trackMenu(onButton);
      } else {
        // A click elsewhere only leaves menu-bar mode; it is consumed and does not reach the
        // window clicked.
        updateTrackedButton(nullptr);
        tracking_ = false;
      }
      return true;
    case WM_LBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

bool MainMenuGroup::isOwnersMessage(const MSG* msg) const {
  if (menuOwnerWnd_ == nullptr || menuOwnerWnd_->m_hWnd == nullptr) return true;
  // Comparing root windows lets messages for the owner's child controls count as its own.
  const HWND ownerRoot = ::GetAncestor(menuOwnerWnd_->m_hWnd, GA_ROOT);
  return msg->hwnd != nullptr && ::GetAncestor(msg->hwnd, GA_ROOT) == ownerRoot;
}

bool MainMenuGroup::preTranslateMessage(MSG* msg) {
  // The application hands the group the messages of every window. Keys of
  // another window are that window's: a key pressed there disarms Alt (the
  // release of an Alt+F4 that closed it comes to the owner), and moves the
  // keyboard away from the menu bar.
  if (!isOwnersMessage(msg)) {
    if (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN) {
      altArmed_ = false;
      if (tracking_) cancelTracking();
    }
    return false;
  }
  switch (msg->message) {
    case WM_SYSKEYUP:
      if (msg->wParam != VK_MENU) return handleBarMessage(msg);
      if (altArmed_) {
        updateTrackedButton(getFirstTrackingButton());
        tracking_ = true;
      }
      altArmed_ = false;
      // Consumed even when not armed, so default handling of the Alt release cannot activate the
      // window's system menu.
      return true;
    case WM_KEYDOWN:
      // Any ordinary key between press and release means Alt was not pressed alone.
      altArmed_ = false;
      return handleBarMessage(msg);
    case WM_SYSKEYDOWN: {
      // Repeats, and system keys without Alt (F10), do nothing.
      if ((msg->lParam & kRepeatBit) != 0 || (msg->lParam & kContextBit) == 0) return true;
      // Must be read before tracking_ is cleared below: Alt pressed in menu-bar mode leaves it,
      // and the release then does not start it again.
      altArmed_ = msg->wParam == VK_MENU && !tracking_;
      updateTrackedButton(nullptr);
      tracking_ = false;
      SkinButton* button = processHotKey(static_cast<wchar_t>(msg->wParam));
      // System keys that match no mnemonic, such as Alt+F4, go on to the window.
      if (button == nullptr) return false;
      trackMenu(button);
      return true;
    }
    case WM_MOUSEMOVE:
      if (SkinButton* button = findButtonByWindow(msg->hwnd)) {
        updateTrackedButton(button);
        return true;
      }
      // Leaving the buttons removes a hover highlight, but in menu-bar mode the keyboard's choice
      // stays.
      if (!tracking_) updateTrackedButton(nullptr);
      return handleBarMessage(msg);
    default:
      return handleBarMessage(msg);
  }
}

}  // namespace UI
}  // namespace VRQ
