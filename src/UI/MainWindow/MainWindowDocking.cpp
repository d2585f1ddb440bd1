/*
 * Moves a client window into and out of the main window's dock container and resizes the main
 * window around it. During a drag, canDock tests the cursor position and draws or erases an
 * inverted frame on the screen. A drop reaches initiateDocking, which removes the frame, closes
 * the previous client, applies new limits, resizes the window and only then hands over the
 * container; initiateUndocking goes the other way. Both paths share dockedClient_ and the two
 * flags for a drawn frame and a docking under way. showView stands apart and works on the window
 * it is given.
 */
#include "UI/MainWindow/MainWindowDocking.h"

#include <mfc/CDC.h>

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Skin/ISkinWindow.h"
#include "Controls/IDockClient.h"
#include "Controls/SkinDockClient.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"

namespace VRQ {
namespace UI {

namespace {

constexpr int kWiredFrameMargin = 50;

RECT windowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

// The first showView of the process restores the saved window state.
bool windowStateRestorePending = true;

// Clears the docking flag however initiateDocking is left.
class DockingInProgress {
 public:
  explicit DockingInProgress(bool& flag) : flag_(flag) { flag_ = true; }
  ~DockingInProgress() { flag_ = false; }

 private:
  bool& flag_;
};

}  // namespace

// The space left of and above the dock area is added to the view's own size; space to its right or
// below is not counted. With the client area starting at x 100, the dock area at x 300 and a view
// minimum of 250, the width needed is 200 + 250 = 450, which replaces an undocked minimum of 400.
// Both limits take the larger value, so a docked view can raise the maximum but not lower it.
void MainWindowDocking::computeDockLimits(const SIZE& clientMin, const SIZE& clientMax, int dockBarHeight,
                                          const RECT& c, const RECT& d, const SIZE& undockedMin,
                                          const SIZE& undockedMax, SIZE& minimum, SIZE& maximum) {
  minimum.cx = std::max<LONG>(undockedMin.cx, d.left - c.left + clientMin.cx);
  minimum.cy = std::max<LONG>(undockedMin.cy, d.top - c.top + clientMin.cy + dockBarHeight);
  maximum.cx = std::max<LONG>(undockedMax.cx, d.left - c.left + clientMax.cx);
  maximum.cy = std::max<LONG>(undockedMax.cy, d.top - c.top + clientMax.cy + dockBarHeight);
}

// The borders are what the window has beyond its client area, and they are added back after the
// client size is clamped. A window 816 wide with an 800 client has 16 of border, so a minimum of
// 900 gives 916. The top-left corner stays put. Should minimum exceed maximum, the maximum wins
// because it is applied last.
RECT MainWindowDocking::computeDockedWindowRect(const RECT& w, const SIZE& c, const SIZE& minimum, const SIZE& maximum,
                                                const RECT* maximisedWorkArea) {
  const LONG borderW = (w.right - w.left) - c.cx;
  const LONG borderH = (w.bottom - w.top) - c.cy;
  SIZE client{std::min(std::max(c.cx, minimum.cx), maximum.cx), std::min(std::max(c.cy, minimum.cy), maximum.cy)};
  if (maximisedWorkArea) {
    client.cx = maximisedWorkArea->right - maximisedWorkArea->left;
    client.cy = maximisedWorkArea->bottom - maximisedWorkArea->top;
  }
  return RECT{w.left, w.top, w.left + borderW + client.cx, w.top + borderH + client.cy};
}

// With the dock area's top at 120 and the window's top at 100, the margin would reach 70, so the
// frame starts at 100 instead.
RECT MainWindowDocking::wiredFrame(const RECT& dockArea, const RECT& r) {
  RECT frame = dockArea;
  frame.right = r.right;
  frame.bottom = r.bottom;
  frame.top = std::max(dockArea.top - kWiredFrameMargin, r.top);
  frame.left = std::max(dockArea.left - kWiredFrameMargin, r.left);
  return frame;
}

// The host is kept by reference and must outlive this object.
MainWindowDocking::MainWindowDocking(Host& host, const SIZE& undockedMin, const SIZE& undockedMax)
    : host_(host), undockedMinClientSize_(undockedMin), undockedMaxClientSize_(undockedMax) {}

MainWindowDocking::~MainWindowDocking() = default;

// Only stores the values. The limits the host already has stay in force until the next docking or
// undocking passes it new ones.
void MainWindowDocking::setUndockedLimits(const SIZE& minimum, const SIZE& maximum) {
  undockedMinClientSize_ = minimum;
  undockedMaxClientSize_ = maximum;
}

void MainWindowDocking::computeDockLimits(IDockClient* client, SIZE& minimum, SIZE& maximum) {
  SIZE clientMin{}, clientMax{};
  client->getMinMaxSize(clientMin, clientMax);
  RECT c{};
  GetClientRect(host_.mainWindow(), &c);
  // The container's rectangle is in screen coordinates, so the client rectangle is converted too
  // before the two are subtracted.
  MapWindowPoints(host_.mainWindow(), nullptr, reinterpret_cast<POINT*>(&c), 2);
  computeDockLimits(clientMin, clientMax, client->getDockBarHeight(), c, windowRect(host_.dockContainer()),
                    undockedMinClientSize_, undockedMaxClientSize_, minimum, maximum);
}

RECT MainWindowDocking::computeDockedWindowRect(const SIZE& minimum, const SIZE& maximum) {
  HWND main = host_.mainWindow();
  RECT w = windowRect(main);
  RECT c{};
  GetClientRect(main, &c);
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(main, &placement);
  RECT work{};
  bool maximised = false;
  if (placement.showCmd == SW_SHOWMAXIMIZED) {
    // The middle of the top edge picks the monitor. If its work area cannot be read, the window is
    // sized as if it were not maximised.
    HMONITOR monitor = MonitorFromPoint(POINT{(w.left + w.right) / 2, w.top}, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (monitor && GetMonitorInfoW(monitor, &info)) {
      work = info.rcWork;
      maximised = true;
    }
  }
  return computeDockedWindowRect(w, SIZE{c.right, c.bottom}, minimum, maximum, maximised ? &work : nullptr);
}

RECT MainWindowDocking::getWiredFrame(IDockClient* client) {
  VRQ_ASSERT(client != NULL);
  RECT dockArea = windowRect(host_.dockContainer());
  // With a view already docked the window will not grow, so the dock area itself is the frame.
  if (dockedClient_ || !client) return dockArea;
  SIZE minimum{}, maximum{};
  computeDockLimits(client, minimum, maximum);
  return wiredFrame(dockArea, computeDockedWindowRect(minimum, maximum));
}

void MainWindowDocking::invert(const RECT& frame) {
  HDC screen = GetDC(nullptr);
  if (!screen) return;
  CDC* dc = CDC::FromHandle(screen);
  SIZE edge{2, 2};
  // The rectangle is drawn by inverting pixels, so drawing the same one twice restores the screen.
  dc->DrawDragRect(&frame, edge, nullptr, edge);
  ReleaseDC(nullptr, screen);
}

void MainWindowDocking::drawWiredFrame(IDockClient* client) {
  // A second draw would wipe the frame, so the flag lets repeated drag moves pass without effect.
  if (wiredFrameDrawn_) return;
  invert(getWiredFrame(client));
  wiredFrameDrawn_ = true;
}

void MainWindowDocking::eraseWiredFrame(IDockClient* client) {
  if (!wiredFrameDrawn_) return;
  // The rectangle is computed again, not remembered, so it must come out as it did when drawn.
  // initiateDocking therefore erases before it changes the docked client, the limits or the window
  // size.
  invert(getWiredFrame(client));
  wiredFrameDrawn_ = false;
}

bool MainWindowDocking::canDock(int x, int y, IDockClient* client) {
  if (dockedClient_ && client != dockedClient_) return false;
  HWND under = WindowFromPoint(POINT{x, y});
  // Another program's window may cover the main window at this point; a drop there does not count.
  if (!under || GetAncestor(under, GA_ROOT) != host_.mainWindow()) {
    eraseWiredFrame(client);
    return false;
  }
  RECT zone{};
  if (client == dockedClient_) {
    zone = windowRect(host_.dockContainer());
    // A view that is already docked can be dropped back only on the strip of its dock bar, not on
    // the whole container.
    zone.bottom = zone.top + client->getDockBarHeight();
  } else {
    RECT frame = getWiredFrame(client);
    RECT window = windowRect(host_.mainWindow());
    IntersectRect(&zone, &frame, &window);
  }
  if (PtInRect(&zone, POINT{x, y})) {
    drawWiredFrame(client);
    return true;
  }
  eraseWiredFrame(client);
  return false;
}

// Asks the client's own state and its real parent chain, not dockedClient_. A null client gives
// false.
bool MainWindowDocking::isDocked(IDockClient* client) {
  auto* skinned = dynamic_cast<SkinDockClient*>(client);
  if (!skinned || !client->isDocked()) return false;
  return GetAncestor(skinned->GetSafeHwnd(), GA_ROOT) == host_.mainWindow();
}

bool MainWindowDocking::initiateDocking(int x, int y, IDockClient* client) {
  VRQ_TRACE_FUNCTION_ARGS("x=" << x << " y=" << y);
  eraseWiredFrame(client);
  if (client == dockedClient_) return true;
  // Set before the old view closes, so that the nested initiateUndocking leaves the window size to
  // this method.
  DockingInProgress inProgress(dockingInProgress_);
  if (dockedClient_) dockedClient_->close();  // undocks itself through initiateUndocking
  SIZE minimum{}, maximum{};
  computeDockLimits(client, minimum, maximum);
  // The new limits and the docked pointer are in place before the resize, so calls made during it
  // already see the docked state.
  host_.setClientSizeLimits(minimum, maximum);
  dockedClient_ = client;
  RECT r = computeDockedWindowRect(minimum, maximum);
  MoveWindow(host_.mainWindow(), r.left, r.top, r.right - r.left, r.bottom - r.top, TRUE);
  RedrawWindow(host_.mainWindow(), nullptr, nullptr, RDW_UPDATENOW);
  client->dock(host_.dockContainer());
  if (auto* window = dynamic_cast<VRQ::Skin::ISkinWindow*>(client)) {
    host_.checkFeatureButton(window->getID());
    host_.saveStartupClientView(window->getID());
  }
  // A checked toggle means the area is open, so an unchecked one folds it again around the new
  // view.
  if (host_.dockToggleHasSize()) host_.collapseDockArea(!host_.dockToggleChecked());
  return true;
}

bool MainWindowDocking::initiateUndocking(int x, int y, IDockClient* client) {
  VRQ_TRACE_FUNCTION_ARGS("x=" << x << " y=" << y);
  if (host_.dockAreaAffectsParentSize()) host_.collapseDockArea(false);
  eraseWiredFrame(client);
  if (client != dockedClient_ || !client) return true;
  // Cleared before the client is told, so a nested call for the same client returns at the check
  // above.
  dockedClient_ = nullptr;
  client->undock(x, y);
  if (auto* skinned = dynamic_cast<SkinDockClient*>(client)) host_.applyAlwaysOnTop(skinned->GetSafeHwnd());
  host_.checkFeatureButton(0);
  host_.saveStartupClientView(0);
  host_.setClientSizeLimits(undockedMinClientSize_, undockedMaxClientSize_);
  HWND main = host_.mainWindow();
  if (dockingInProgress_) {
    InvalidateRect(main, nullptr, TRUE);
    return true;
  }
  RECT w = windowRect(main);
  // Shrinks only what exceeds the undocked maximum: 1200 wide with a maximum of 800 becomes 800,
  // while 700 stays 700.
  MoveWindow(main, w.left, w.top, std::min<LONG>(w.right - w.left, undockedMaxClientSize_.cx),
             std::min<LONG>(w.bottom - w.top, undockedMaxClientSize_.cy), TRUE);
  return true;
}

void MainWindowDocking::notifyClientDestroyed(IDockClient* client) {
  // A destroyed view must not be reached through the docked pointer again.
  if (client && client == dockedClient_) dockedClient_ = nullptr;
}

int MainWindowDocking::showView(HWND window, int showState, bool hideMainWindow,
                                const std::function<void()>& restoreWindowState,
                                const std::function<void(HWND)>& applyAlwaysOnTop) {
  if (hideMainWindow && showState != IManagedView::HIDE) return 0;
  if (windowStateRestorePending) {
    // Cleared before the callback runs, so a nested showView does not restore twice. The placement
    // is read afterwards and so reflects the restored state.
    windowStateRestorePending = false;
    if (restoreWindowState) restoreWindowState();
  }
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  int answer = 0;
  switch (showState) {
    case 4:  // the main window's SHOW_ON_TOP
      SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      BringWindowToTop(window);
      // Takes the topmost state back unless the user asked for it.
      if (applyAlwaysOnTop) applyAlwaysOnTop(window);
      [[fallthrough]];  // then as in front
    case IManagedView::SHOW:
      if (IsIconic(window)) {
        // A minimised window returns to the maximised or normal state it had before.
        placement.showCmd = (placement.flags & WPF_RESTORETOMAXIMIZED) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
      } else {
        placement.showCmd = SW_SHOW;
      }
      SetForegroundWindow(window);
      break;
    case IManagedView::HIDE:
      placement.showCmd = SW_HIDE;
      break;
    case IManagedView::MINIMIZE:
      // Leaves the mark that the front case reads when it brings the window back.
      if (placement.showCmd == SW_SHOWMAXIMIZED) placement.flags = WPF_RESTORETOMAXIMIZED;
      placement.showCmd = SW_SHOWMINIMIZED;
      break;
    case IManagedView::MAXIMIZE:
      placement.showCmd = SW_SHOWMAXIMIZED;
      break;
    default:
      VRQ_TRACE_ERROR("Invalid show state.");
      placement.showCmd = SW_SHOWNORMAL;
      answer = 1;
      break;
  }
  // The cases mostly just edit the placement; this call carries out the show command.
  SetWindowPlacement(window, &placement);
  return answer;
}

void MainWindowDocking::onCollapsibleContainerButton() {
  // Checked means open, so a press on a checked button folds the area.
  const bool collapse = host_.dockToggleChecked();
  host_.setDockToggleChecked(!collapse);
  host_.collapseDockArea(collapse);
  VRQ::Data::PreferencesManager::instance().getUserSettings().setMainDockContainerCollapsed(collapse);
}

void MainWindowDocking::runDockCommand(const std::function<void()>& command) {
  // Unfolding goes through the button's own handler, so the saved preference changes as well.
  if (!host_.dockToggleChecked()) onCollapsibleContainerButton();
  if (command) command();
}

}  // namespace UI
}  // namespace VRQ
