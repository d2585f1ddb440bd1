#pragma once
// The three views of the sign-in dialog.

namespace VRQ {
namespace UI {

enum LoginViewId {
  loginOnlyDialogID = 5308,
  loginLocationDialogID = 5309,
  selectLocationDialogID = 5310,
};

}  // namespace UI
}  // namespace VRQ
