#pragma once
// What the client API's operations reach of the running client that no
// singleton of a lower layer holds: the main controller and the queue from
// which modal dialogs may run. The shell installs the program's in the
// program's runtime at start-up; a test installs its own, and it goes with
// the test's runtime.

namespace VRQ {
class ActionQueue;
namespace Controller {
class MainWindowController;
class MakeSessionServices;
class SessionListenersManager;
}  // namespace Controller
namespace UI {
class ViewManager;
}
namespace ClientAPI {

struct AppCallerHost {
  Controller::MainWindowController* mainWindowController = nullptr;
  ActionQueue* recursiveActionWindow = nullptr;
  // Null: the program's view manager and session routing.
  UI::ViewManager* viewManager = nullptr;
  Controller::SessionListenersManager* sessions = nullptr;
  // Null: the installed context's session starts.
  Controller::MakeSessionServices* makeSession = nullptr;

  // Not owned; the current run's, null puts its empty host back.
  static void install(AppCallerHost* host);
  static AppCallerHost& current();
};

// The main window's controller, null before start-up made it or after exit.
Controller::MainWindowController* getMainWindowController();
UI::ViewManager& viewManager();
Controller::SessionListenersManager& sessions();
Controller::MakeSessionServices& makeSessionServices();

}  // namespace ClientAPI
}  // namespace VRQ
