#pragma once
// Registers the three sign-in views with the view manager: for each
// showModalDialog of 5308, 5309 or 5310 a fresh LoginDialogController over
// the caller's LoginRequest (the controller data) and a LoginDialog.

namespace VRQ {
namespace Controller {
class ILoginSettings;
}
namespace UI {

class ViewManager;

// `settings` outlives every dialog the view manager makes.
void registerLoginViews(ViewManager& views, Controller::ILoginSettings& settings);

}  // namespace UI
}  // namespace VRQ
