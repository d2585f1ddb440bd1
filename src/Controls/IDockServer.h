#pragma once
// A window that takes dock clients (the main window, the call dock). Points
// are in screen coordinates. A server is expected to be a skinned top-level
// window as well: a docked client listens to its move, size and show
// messages.

namespace VRQ {
namespace UI {

class IDockClient;

class IDockServer {
 public:
  // Asked at every step of a drag; a server may draw its own drop feedback
  // while it answers true.
  virtual bool canDock(int x, int y, IDockClient* client) = 0;
  virtual bool isDocked(IDockClient* client) = 0;
  // Ends by calling the client's dock with the window that is to host it.
  virtual bool initiateDocking(int x, int y, IDockClient* client) = 0;
  // When the client is docked here, ends by calling its undock (x, y).
  virtual bool initiateUndocking(int x, int y, IDockClient* client) = 0;
  // The client's window is going away while docked here: forget it.
  virtual void notifyClientDestroyed(IDockClient* client) = 0;

 protected:
  virtual ~IDockServer() = default;
};

}  // namespace UI
}  // namespace VRQ
