#pragma once
// The program's wiring: what the shell hands the main controller, made here
// alone so that the running client and its tests build the very same. A
// test that needs a fake sets it over what this made, never instead of it.

#include "Controller/MainWindow/ControllerServices.h"
#include "UI/MainWindow/MainWindowServices.h"

namespace VRQ {

class ActionWindow;
namespace Controller {
class MakeSessionServices;
class SessionListenersManager;
}

// What the shell itself owns and lends the wiring; each must outlive the
// controller made with it.
struct ShellParts {
  Net::INetwork* network = nullptr;
  // The session routing, which answers for the calls and collaborations.
  Controller::SessionListenersManager* sessions = nullptr;
  // The session starts (the voice-mail call, the meet-me conference); null:
  // the installed context's.
  Controller::MakeSessionServices* makeSession = nullptr;
  ActionWindow* mainQueue = nullptr;
  ActionQueue* recursiveQueue = nullptr;
  Controller::IControllerViews* views = nullptr;
  Controller::SignInSettings* settings = nullptr;
  void* shutdownMutex = nullptr;
};

// The main controller's services over the client's own parts: session
// routing answers for the calls and collaborations and stops the sessions,
// the desk-phone pairing and the video configurator answer for themselves.
Controller::ControllerServices makeControllerServices(const ShellParts& parts);

// The main window's services: the run's own managers, skin engine and keypad.
UI::MainWindowServices makeMainWindowServices();

}  // namespace VRQ
