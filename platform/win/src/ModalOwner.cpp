// The owner's side of a modal run: disabled for the run, given back its
// input, activation and focus afterwards.

#include <win/modal.h>
#include <windows.h>

namespace win {

namespace {

bool isSelfOrChild(HWND owner, HWND hwnd) { return hwnd && (hwnd == owner || IsChild(owner, hwnd)); }

}  // namespace

ModalOwner::ModalOwner(HWND owner) : owner_(owner) {
  if (!owner_ || owner_ == GetDesktopWindow() || !IsWindow(owner_)) {
    owner_ = nullptr;
    return;
  }
  // Disabling takes the focus away; it is noted first to be given back.
  HWND focus = GetFocus();
  if (isSelfOrChild(owner_, focus)) focus_ = focus;
  if (IsWindowEnabled(owner_)) {
    EnableWindow(owner_, FALSE);
    disabled_ = true;
  }
}

ModalOwner::~ModalOwner() {
  if (!restored_) {
    enableOwner();
    restore(nullptr);
  }
}

void ModalOwner::enableOwner() {
  if (!disabled_) return;
  disabled_ = false;
  if (IsWindow(owner_)) EnableWindow(owner_, TRUE);
}

void ModalOwner::giveBack(HWND modal) {
  enableOwner();
  // With the owner enabled again, hiding the active modal window passes the
  // activation to the owner instead of leaving none.
  if (modal && IsWindow(modal))
    SetWindowPos(modal, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  restore(modal);
}

void ModalOwner::restore(HWND modal) {
  if (restored_) return;
  restored_ = true;
  if (!owner_ || !IsWindow(owner_) || !IsWindowEnabled(owner_) || !IsWindowVisible(owner_)) return;
  // Another window the user turned to during the run keeps the activation.
  HWND active = GetActiveWindow();
  if (active && active != owner_ && active != modal) return;
  if (active != owner_) SetActiveWindow(owner_);
  if (focus_ && isSelfOrChild(owner_, focus_) && IsWindowEnabled(focus_) && IsWindowVisible(focus_) &&
      GetFocus() != focus_)
    SetFocus(focus_);
}

}  // namespace win
