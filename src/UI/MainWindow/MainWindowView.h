#pragma once
// Registers the main window (view 5326) with the view manager: one window
// over the given controller and operations, made on its first request.

namespace VRQ {
namespace Controller {
class MainWindowController;
}
namespace UI {

class MainWindowControllerOps;
class ViewManager;

// Both outlive every main window the view manager makes.
void registerMainWindowView(ViewManager& views, Controller::MainWindowController* controller,
                            MainWindowControllerOps& ops);

}  // namespace UI
}  // namespace VRQ
