#pragma once
// What a dock server asks of a window that can live docked inside it or
// undocked in a frame of its own. The order of the operations is part of
// the interface.

#include <windows.h>

namespace VRQ {
namespace UI {

class IDockServer;

class IDockClient {
 public:
  // Becomes a child of `container`, filling it.
  virtual void dock(HWND container) = 0;
  // Moves into its own frame, whose top-left corner goes to (x, y) on the screen.
  virtual void undock(int x, int y) = 0;
  virtual void close() = 0;
  // Shows the window's view in a view-manager show state.
  virtual void showClientView(int showState) = 0;
  virtual void getMinMaxSize(SIZE& minSize, SIZE& maxSize) = 0;
  virtual bool isDocked() = 0;
  virtual bool isClosed() = 0;
  virtual bool isDockable() = 0;
  // All four 0: nothing; -1 keeps that part.
  virtual void setUndockedPlacement(int x, int y, int width, int height) = 0;
  virtual int getDockBarHeight() = 0;
  // While docked the outputs are left as they are.
  virtual void getUndockedPlacement(int& x, int& y, int& width, int& height) = 0;
  virtual IDockServer* getDockServer() = 0;

 protected:
  virtual ~IDockClient() = default;
};

}  // namespace UI
}  // namespace VRQ
