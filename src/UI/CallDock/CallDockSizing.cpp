// The call dock's height follows its content: the call container shows the
// new-call box, the active call or the pickup-group list, and each switch
// asks the window that holds the dock to grow or shrink by the difference.

#include <afxwin.h>

#include "Controls/ComponentExceptions.h"
#include "Misc/DbgMsg.h"
#include "Skin/ControlIds.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace UI {

namespace {

constexpr unsigned long kMainWindowView = Skin::ControlId::mainWindowID;

}  // namespace

void CallDock::DockContainer::setBounds(int x, int y, int width, int height) {
  SkinContainer::setBounds(x, y, width, height);
  fillWithCalls();
}

void CallDock::DockContainer::setBoundsInLayout(int x, int y, int width, int height) {
  SkinContainer::setBounds(x, y, width, height, true);
  fillWithCalls();
}

void CallDock::DockContainer::fillWithCalls() {
  int x, y, width, height;
  getBounds(x, y, width, height);
  // The docked calls always fill the container.
  for (HWND child = ::GetWindow(GetSafeHwnd(), GW_CHILD); child != nullptr; child = ::GetWindow(child, GW_HWNDNEXT))
    ::SetWindowPos(child, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOMOVE);
}

void CallDock::updateVisbleContainers() {
  if (!IsWindowVisible()) Controller::ClientContext::current().callDockViews().showView(kMainWindowView, IManagedView::SHOW);
  if (!dockedCalls_.empty() && !newCallMode_ && callListMode_ == 0) {
    if (dialCombo_.GetSafeHwnd() != nullptr) dialCombo_.SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
    if (precedenceCombo_.GetSafeHwnd() != nullptr) precedenceCombo_.SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
    updateCallDockSize(kActiveCallPanel, true);
    redialContainer_.ShowWindow(SW_HIDE);
    return;
  }
  updateCallDockSize(kActiveCallPanel, callListMode_ != 0 || (!dockedCalls_.empty() && !newCallMode_));
  if (redialShown_) {
    redialContainer_.ShowWindow(SW_SHOW);
    redialContainer_.BringWindowToTop();
    showRedialList(incomingRedialSelected_);
  } else {
    redialContainer_.ShowWindow(SW_HIDE);
  }
  refreshControlsAvailability();
}

void CallDock::updateCallDockSize(int kind, bool show) {
  if (kind == kActiveCallPanel && visible(newCallContainer_) != show) return;
  int nx, ny, nw, nh, cx, cy, cw, ch;
  newCallContainer_.getBounds(nx, ny, nw, nh);
  callContainer_.getBounds(cx, cy, cw, ch);
  if (kind == kActiveCallPanel) {
    int ax, ay, aw, ah;
    activeCallContainer_.getBounds(ax, ay, aw, ah);
    newCallContainer_.ShowWindow(show ? SW_HIDE : SW_SHOW);
    activeCallContainer_.ShowWindow(show ? SW_SHOW : SW_HIDE);
    // While the pickup-group list is up it alone sizes the call container.
    if (visible(pickupGroupListContainer_)) return;
    callContainer_.setBounds(cx, cy, cw, show ? ah : nh, true);
    resizeCallDock(0, show ? ah - nh : nh - ah, nullptr);
    return;
  }
  if (kind == kPickupGroupPanel) {
    int px, py, pw, ph;
    pickupGroupListContainer_.getBounds(px, py, pw, ph);
    const bool shown = visible(pickupGroupListContainer_);
    if (show) {
      if (shown) return;
      pickupGroupListContainer_.ShowWindow(SW_SHOW);
      pickupGroupListContainer_.BringWindowToTop();
      if (visible(activeCallContainer_)) return;
      callContainer_.setBounds(cx, cy, cw, ph, true);
      resizeCallDock(0, ph - nh, nullptr);
      return;
    }
    if (!shown) return;
    if (!visible(activeCallContainer_)) {
      resizeCallDock(0, nh - ph, nullptr);
      callContainer_.setBounds(cx, cy, cw, nh, true);
    }
    pickupGroupListContainer_.ShowWindow(SW_HIDE);
    updateCallListVisibility(0);
    return;
  }
  if (kind != kPrecedenceRow) return;
  const bool enabled = precedenceContainer_.IsWindowEnabled() != FALSE;
  int rx, ry, rw, rh;
  if (show) {
    if (enabled) return;
    precedenceContainer_.EnableWindow(TRUE);
    precedenceContainer_.uncollapse();
    precedenceContainer_.getBounds(rx, ry, rw, rh);
    resizeCallDock(0, rh, nullptr);
    newCallContainer_.setBounds(nx, ny, nw, nh + rh, true);
    callContainer_.setBounds(cx, cy, cw, ch + rh, true);
    return;
  }
  if (!enabled) return;
  precedenceContainer_.getBounds(rx, ry, rw, rh);
  precedenceContainer_.EnableWindow(FALSE);
  precedenceContainer_.collapse();
  newCallContainer_.setBounds(nx, ny, nw, nh - rh, true);
  callContainer_.setBounds(cx, cy, cw, ch - rh, true);
  resizeCallDock(0, -rh, nullptr);
}

void CallDock::onCallPanelsChanged(IDockedCall* call) {
  if (call != nullptr && call == getActiveDockableCall()) fitActiveCallPanels();
}

void CallDock::fitActiveCallPanels() {
  IDockedCall* call = getActiveDockableCall();
  CallView* view = call != nullptr ? call->getCallView() : nullptr;
  const int fold = view != nullptr ? view->idlePanelRoom() : 0;
  const int dy = activeCallFold_ - fold;
  if (dy == 0) return;
  activeCallFold_ = fold;
  int ax, ay, aw, ah;
  activeCallContainer_.getBounds(ax, ay, aw, ah);
  // Kept in the dock's layout, so that its next pass does not undo it.
  activeCallContainer_.setBoundsInLayout(ax, ay, aw, ah + dy);
  // The new-call box or the pickup-group list showing keeps its own size:
  // the fold counts once the active call shows again.
  if (!visible(activeCallContainer_) || visible(pickupGroupListContainer_)) return;
  int cx, cy, cw, ch;
  callContainer_.getBounds(cx, cy, cw, ch);
  callContainer_.setBounds(cx, cy, cw, ch + dy, true);
  resizeCallDock(0, dy, nullptr);
}

void CallDock::resizeCallDock(int dx, int dy, const notifySizeChange* request) {
  SkinContainer* parent = dynamic_cast<SkinContainer*>(CWnd::FromHandlePermanent(::GetParent(GetSafeHwnd())));
  if (parent == nullptr) return;
  SkinContainer* grandparent =
      dynamic_cast<SkinContainer*>(CWnd::FromHandlePermanent(::GetParent(parent->GetSafeHwnd())));
  if (grandparent == nullptr) return;
  HWND host = ::GetParent(grandparent->GetSafeHwnd());
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (host != nullptr && ::GetWindowPlacement(host, &placement) && placement.showCmd != SW_SHOWMAXIMIZED) {
    notifySizeChange change{};
    if (request != nullptr) {
      change = *request;
      change.dMinWidth = change.dMaxWidth = request->dx;
      change.dMinHeight = change.dMaxHeight = request->dy;
    } else {
      change.header.sender = GetSafeHwnd();
      change.header.id = getID();
      change.header.code = NOTIFY_SIZE_CHANGE;
      change.dy = change.dMinHeight = change.dMaxHeight = dy;
    }
    ::SendMessage(host, WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&change), 0);
  }
  int x, y, width, height;
  parent->getBounds(x, y, width, height);
  try {
    parent->setBounds(x, y, width + dx, height + dy, true);
  } catch (const InvalidBoundsException& e) {
    VRQ_TRACE_ERROR("Unable to resize CallDock " << e.what());
  }
}

void CallDock::adjustSeparatorsToScrollBar() {
  // The separators' skin bounds as first seen, for the life of the process.
  struct Stored {
    int x = 0, y = 0, width = 0, height = 0;
  };
  static bool stored = false;
  static Stored first, second;
  if (!stored) {
    stored = true;
    activeCallSeparator1_.getBounds(first.x, first.y, first.width, first.height);
    activeCallSeparator2_.getBounds(second.x, second.y, second.width, second.height);
  }
  auto apply = [](SkinFileImage& separator, const Stored& bounds, int narrowBy) {
    if (bounds.width > 0) separator.setBounds(bounds.x, bounds.y, bounds.width - narrowBy, bounds.height);
  };
  if ((callList_.GetStyle() & WS_VSCROLL) != 0) {
    if (separatorsNarrowed_) return;
    separatorsNarrowed_ = true;
    const int scrollBar = ::GetSystemMetrics(SM_CYHSCROLL);
    apply(activeCallSeparator1_, first, scrollBar);
    apply(activeCallSeparator2_, second, scrollBar);
  } else if (separatorsNarrowed_) {
    separatorsNarrowed_ = false;
    apply(activeCallSeparator1_, first, 0);
    apply(activeCallSeparator2_, second, 0);
  }
}

void CallDock::OnSize(UINT type, int cx, int cy) {
  SkinDockClient::OnSize(type, cx, cy);
  // The remote video in the dock follows its image's size; the slide-out
  // window that shows it is built with the video layout.
  if (currentVideoCall_ == nullptr || videoSizeIndex_ != 0 || videoImage_.GetSafeHwnd() == nullptr) return;
  RECT client;
  videoImage_.GetClientRect(&client);
  if (client.right - client.left != videoImageRect_.right - videoImageRect_.left ||
      client.bottom - client.top != videoImageRect_.bottom - videoImageRect_.top)
    videoImageRect_ = client;
}


}  // namespace UI
}  // namespace VRQ
