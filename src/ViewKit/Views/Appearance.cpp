// Always on top, the notification windows' corner and the undocked
// placement of dockable views.

#include <afxwin.h>
#include <win/appbar.h>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/IDockClient.h"
#include "Controls/IModalDialog.h"
#include "Controls/SkinUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/MsgBox.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace UI {

// With preferences attached their value wins; the member answers only without them.
bool ViewManager::getAlwaysOnTop() const { return prefs_ ? prefs_->getDisplayPrefs().getAlwaysOnTop() : alwaysOnTop_; }

// The new state is stored before a window is touched, because applyAlwaysOnTopRaw takes it from
// getAlwaysOnTop, not from a parameter. Applied first, the windows would get the old state once
// more.
void ViewManager::setAlwaysOnTop(bool alwaysOnTop) {
  alwaysOnTop_ = alwaysOnTop;
  if (prefs_) prefs_->getDisplayPrefs().setAlwaysOnTop(alwaysOnTop);
  applyAlwaysOnTopToAllWindows();
  applyAlwaysOnTopToAllDialogs();
}

void ViewManager::applyAlwaysOnTopRaw(CWnd* window) {
  if (!window) {
    VRQ_ASSERT_MSG(window != NULL, "illegal NULL parameter");
    return;
  }
  // A CWnd can exist without a window, before its creation or after its destruction; there is
  // nothing to place then.
  if (!::IsWindow(window->GetSafeHwnd())) return;
  ::SetWindowPos(window->GetSafeHwnd(), getAlwaysOnTop() ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

// A view may be a child inside a frame, so its top-level parent gets the state as well, unless it
// is the same window. Null passes quietly here because the callers may hand in a failed
// dynamic_cast, whereas applyAlwaysOnTopRaw asserts on it.
void ViewManager::applyAlwaysOnTopToCWnd(CWnd* window) {
  if (!window) return;
  applyAlwaysOnTopRaw(window);
  CWnd* topLevel = window->GetTopLevelParent();
  if (topLevel && topLevel->GetSafeHwnd() != window->GetSafeHwnd()) applyAlwaysOnTopRaw(topLevel);
}

void ViewManager::applyAlwaysOnTopToAllWindows() {
  for (auto& entry : activeViews_) applyAlwaysOnTopToCWnd(dynamic_cast<CWnd*>(entry.second));
}

void ViewManager::applyAlwaysOnTopToAllDialogs() {
  for (auto& group : modalDialogGroups_) {
    for (IModalDialog* dialog : group.second.dialogs_) {
      if (CWnd* window = dynamic_cast<CWnd*>(dialog)) {
        applyAlwaysOnTopToCWnd(window);
      } else if (MsgBox* box = dynamic_cast<MsgBox*>(dialog)) {
        // The message box is always on top by itself; only a box up now has a window.
        if (HWND hwnd = box->getSafeHwnd())
          ::SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
      }
    }
  }
}

void ViewManager::updatePositioningManager() {
  APPBARDATA taskbar{};
  taskbar.cbSize = 36;
  if (::SHAppBarMessage(ABM_GETTASKBARPOS, &taskbar)) {
    // Stays -1 for an edge the switch does not know, and the corner and orientation set earlier
    // then remain. A taskbar on the left gives the bottom left corner, one at the top the top
    // right.
    int corner = -1;
    switch (taskbar.uEdge) {
      case ABE_LEFT: corner = PositioningManager::BOTTOM_LEFT; break;
      case ABE_TOP: corner = PositioningManager::TOP_RIGHT; break;
      case ABE_RIGHT:
      case ABE_BOTTOM: corner = PositioningManager::BOTTOM_RIGHT; break;
      default: break;
    }
    if (corner >= 0) {
      positioningManager_.setStartCorner(corner);
      positioningManager_.setPositioningOrientation(PositioningManager::VERTICAL);
    }
  } else {
    VRQ_TRACE_ERROR("Failed to get the taskbar information");
  }
  RECT origin{0, 0, 0, 0};
  const RECT workArea = Skin::getClientMonitorWorkArea(origin);
  // Done whether or not the taskbar answered. A work area without width or height would leave no
  // room for a window, so the former limit is kept.
  if (workArea.right - workArea.left > 0 && workArea.bottom - workArea.top > 0)
    positioningManager_.setPositionLimit(workArea);
}

void ViewManager::saveUndockedPlacement(IDockClient* dockClient, unsigned long viewId) {
  if (!dockClient || !windowSettings_) return;
  int left = 0, top = 0, width = 0, height = 0;
  dockClient->getUndockedPlacement(left, top, width, height);
  // Four zeros count as no placement and do not overwrite what is stored; a view at 0, 0 with a
  // real size is still saved.
  if (left == 0 && top == 0 && width == 0 && height == 0) return;
  WindowSettings settings;
  settings.viewId = viewId;
  settings.left = left;
  settings.top = top;
  settings.width = width;
  settings.height = height;
  windowSettings_->setWindowSettings(settings);
}

// Brings back the views that have stored settings, in the order of the list. The settings of all
// listed ids are dropped at the end, even where the view could not be made, so a stored placement
// serves one restore at most.
void ViewManager::restoreDockedViews(Controller::IController* parentController) {
  if (!windowSettings_) return;
  // Only one of 6088 and 6079 takes part, chosen by networkPresence_.
  const unsigned long ids[] = {5721, 5912, 6028, 6050, 6014, networkPresence_ ? 6088ul : 6079ul, 6206, 6457};
  for (unsigned long id : ids) {
    if (!windowSettings_->haveWindowSettings(id)) continue;
    const WindowSettings settings = windowSettings_->getWindowSettings(id);
    unsigned long created = INVALID_VIEW_ID;
    try {
      created = createViewNoWarnings(id, parentController, nullptr, false);
    } catch (const VRQException&) {
      // One view that fails is passed over, so that the others still come back.
      created = INVALID_VIEW_ID;
    }
    if (created == INVALID_VIEW_ID || !hasView(created)) continue;
    IDockClient* dockClient = dynamic_cast<IDockClient*>(getView(created));
    // Only an undocked view takes the stored rectangle, and it gets it before showView so that it
    // comes up in its place.
    if (dockClient && !dockClient->isDocked())
      dockClient->setUndockedPlacement(settings.left, settings.top, settings.width, settings.height);
    showView(created, IManagedView::SHOW);
  }
  for (unsigned long id : ids) windowSettings_->remWindowSettings(id);
}

}  // namespace UI
}  // namespace VRQ
