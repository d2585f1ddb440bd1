#pragma once
// One row of the view factory: how a window kind and its controller are
// built. Each subsystem registers the rows of its own views with the view
// manager (ViewManager::registerViewKind); the factory knows no window class.

#include <functional>

class CWnd;

namespace VRQ {
namespace Controller {
class ClientContext;
class IController;
}
namespace UI {

class IDockServer;
class IManagedView;

// What a creation hands to a kind's builders.
struct ViewCreation {
  unsigned long viewId;       // the static id given to the factory
  unsigned long newId;        // the id the view is registered under
  Controller::IController* controller;  // new or reused, null before the controller is built
  void* controllerData;
  CWnd* parentWindow;         // the parent controller's window, may be null
  IDockServer* callDock;      // the call dock, for the docked calls and the video windows
  IDockServer* mainWindow;    // resolved on demand: see ViewKind::needsMainWindow
  // The services the controller and the window take at construction: the
  // context the view manager was given, null when it was given none (the
  // makers then build over the installed one, ClientContext::given).
  Controller::ClientContext* context;
};

struct ViewKind {
  enum Count { NOT_COUNTED, SESSION_WINDOW, SMS_WINDOW };

  // Many instances: each window takes a new dynamic id.
  bool many = false;
  // Reuse the controller registered under the view id given to the factory.
  bool reuse = false;
  Count count = NOT_COUNTED;
  // The main window as dock server is built first when the kind docks there.
  bool needsMainWindow = false;
  // The call dock is looked up for the kinds that live in it.
  bool needsCallDock = false;
  // Null for the kinds without a controller.
  std::function<Controller::IController*(const ViewCreation&)> makeController;
  std::function<IManagedView*(const ViewCreation&)> makeView;
  // Counted kinds: whether a new window of this creation counts (a docked
  // call offered for pickup does not); null counts every window.
  std::function<bool(const ViewCreation&)> countsAtCreation;
  // Counted kinds: whether a view being destroyed still counts (a docked
  // call whose controller still offers a pickup does not); null: it counts.
  std::function<bool(IManagedView*)> countsAtDestruction;
  // Whether the controller data describes an incoming call (chooses the
  // failure text); null: never.
  std::function<bool(void* controllerData)> isIncomingSession;
};

// A view that a skin's view container may hold, by view name.
struct ContainerViewKind {
  unsigned long staticViewId = 0;
  // Handed the view manager's context, as ViewCreation::context.
  std::function<Controller::IController*(Controller::ClientContext*)> makeController;
  std::function<IManagedView*(Controller::IController*)> makeView;
};

}  // namespace UI
}  // namespace VRQ
