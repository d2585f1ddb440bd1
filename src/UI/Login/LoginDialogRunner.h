#pragma once
// Runs one of the sign-in views modally over the caller's record, as the
// view manager does for them: a fresh controller and dialog, skinned, shown
// modally, then destroyed (the dialog first); the record is read afterwards.

class CWnd;

namespace VRQ {
namespace Controller {
class ILoginSettings;
struct LoginRequest;
}  // namespace Controller
namespace UI {

// 0 after OK, 1 after Cancel, Close, Logout or a window close, -1 when the
// dialog could not be created.
int runLoginDialog(int viewId, CWnd* parent, Controller::LoginRequest& request, Controller::ILoginSettings& settings);

}  // namespace UI
}  // namespace VRQ
