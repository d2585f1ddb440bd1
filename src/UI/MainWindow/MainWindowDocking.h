#pragma once
// The main window as a dock server: at most one feature view docked in its
// dock area. Docking fits the window around the view's own minimum and
// maximum size; a drag that may end in a docking draws a wired frame where
// the docked view would lie.

#include <windows.h>

#include <functional>

#include "Controls/IDockServer.h"

namespace VRQ {
namespace UI {

class IDockClient;

class MainWindowDocking : public IDockServer {
 public:
  // What docking needs of the main window and its controller.
  class Host {
   public:
    virtual HWND mainWindow() = 0;
    // The container the docked view fills.
    virtual HWND dockContainer() = 0;
    // The frame's limits of its client size.
    virtual void setClientSizeLimits(const SIZE& minimum, const SIZE& maximum) = 0;
    virtual void checkFeatureButton(int viewId) = 0;
    virtual void saveStartupClientView(int viewId) = 0;
    virtual void applyAlwaysOnTop(HWND window) = 0;
    // The toggle button of the dock area: its state, and whether it is on
    // the window at all (a width and a height above 0).
    virtual bool dockToggleChecked() = 0;
    virtual bool dockToggleHasSize() = 0;
    virtual void collapseDockArea(bool collapse) = 0;
    virtual bool dockAreaAffectsParentSize() = 0;
    virtual void setDockToggleChecked(bool checked) = 0;


   protected:
    ~Host() = default;
  };

  // The limits of the main window's client size with a view docked: the
  // view's own limits (plus its dock bar) where the dock area lies in the
  // client area, never below or above the undocked limits.
  static void computeDockLimits(const SIZE& clientMin, const SIZE& clientMax, int dockBarHeight,
                                const RECT& clientOnScreen, const RECT& dockArea, const SIZE& undockedMin,
                                const SIZE& undockedMax, SIZE& minimum, SIZE& maximum);
  // The window rectangle whose client size fits the limits; a maximised
  // window's client area takes the work area instead.
  static RECT computeDockedWindowRect(const RECT& window, const SIZE& client, const SIZE& minimum,
                                      const SIZE& maximum, const RECT* maximisedWorkArea);
  // From 50 pixels above and left of the dock area (not beyond the
  // window's corner) down to the docked window's bottom-right corner.
  static RECT wiredFrame(const RECT& dockArea, const RECT& dockedWindow);

  MainWindowDocking(Host& host, const SIZE& undockedMin, const SIZE& undockedMax);
  ~MainWindowDocking();

  // The main window's show states: 0 front, 1 hide, 2 minimise, 3 maximise,
  // 4 raise above every window once. With `hideMainWindow` only hiding is
  // done; the first call of the process restores the saved window state
  // (`restoreWindowState`). Answers 1 for an unknown state (shown normally).
  static int showView(HWND window, int showState, bool hideMainWindow, const std::function<void()>& restoreWindowState,
                      const std::function<void(HWND)>& applyAlwaysOnTop);

  // The dock area's toggle button: folds the area away or brings it back,
  // and remembers which.
  void onCollapsibleContainerButton();
  // A dock command (directory, call logs, a contact list): the area comes
  // back first when folded, then the command opens its view docked.
  void runDockCommand(const std::function<void()>& command);

  // The undocked limits, taken again after each skinning pass.
  void setUndockedLimits(const SIZE& minimum, const SIZE& maximum);
  IDockClient* dockedClient() const { return dockedClient_; }
  // Forgets the docked client without the size steps (the chat dock leaving
  // when chat is switched off).
  void forgetDockedClient() { dockedClient_ = nullptr; }
  bool wiredFrameDrawn() const { return wiredFrameDrawn_; }

  bool canDock(int x, int y, IDockClient* client) override;
  bool isDocked(IDockClient* client) override;
  bool initiateDocking(int x, int y, IDockClient* client) override;
  bool initiateUndocking(int x, int y, IDockClient* client) override;
  void notifyClientDestroyed(IDockClient* client) override;

 private:
  void computeDockLimits(IDockClient* client, SIZE& minimum, SIZE& maximum);
  RECT computeDockedWindowRect(const SIZE& minimum, const SIZE& maximum);
  RECT getWiredFrame(IDockClient* client);
  void drawWiredFrame(IDockClient* client);
  void eraseWiredFrame(IDockClient* client);
  void invert(const RECT& frame);

  Host& host_;
  IDockClient* dockedClient_ = nullptr;
  bool wiredFrameDrawn_ = false;
  bool dockingInProgress_ = false;
  SIZE undockedMinClientSize_;
  SIZE undockedMaxClientSize_;
};

}  // namespace UI
}  // namespace VRQ
