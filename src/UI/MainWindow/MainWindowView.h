#pragma once
// Registers the main window (view 5326) with the view manager: one window
// over the given controller, operations and services, made on its first
// request.

#include "UI/MainWindow/MainWindowServices.h"

namespace VRQ {
namespace Controller {
class MainWindowController;
}
namespace UI {

class MainWindowControllerOps;
class ViewManager;

// All outlive every main window the view manager makes.
void registerMainWindowView(ViewManager& views, Controller::MainWindowController* controller,
                            MainWindowControllerOps& ops, const MainWindowServices& services);

}  // namespace UI
}  // namespace VRQ
