// The header's mouse: clicks on items, divider tracking and item dragging,
// each with its notifications in the order the parent relies on.

#include <cstdlib>

#include "ControlSupport.h"
#include "Header.h"

namespace controls {
namespace detail {

void Header::onButtonDown(POINT pt, bool doubleClick) {
  UINT flags = 0;
  const int item = hitTest(pt, &flags);
  if (item < 0) return;
  const bool onDivider = (flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0;
  // A double click starts no mode, so the button release that follows it finds Mode::None and does
  // nothing.
  if (doubleClick) {
    notify(onDivider ? HDN_DIVIDERDBLCLICKW : HDN_ITEMDBLCLICKW, item, 0, nullptr);
    return;
  }
  if (onDivider) {
    const int width = items_[static_cast<size_t>(item)].width;
    // A non-zero answer keeps the divider where it is.
    if (notifyWidth(HDN_BEGINTRACKW, item, width)) return;
    mode_ = Mode::Tracking;
    startWidth_ = width;
  } else {
    // With neither style there is nothing to press or drag, so the item does not react and no
    // click is reported.
    if (!(style_ & (HDS_BUTTONS | HDS_DRAGDROP))) return;
    mode_ = Mode::Pressing;
    pressedLook_ = (style_ & HDS_BUTTONS) != 0;
    InvalidateRect(hwnd_, nullptr, TRUE);
  }
  active_ = item;
  pressAt_ = pt;
  // The capture brings later moves and the release here even when the pointer leaves the header.
  SetCapture(hwnd_);
}

void Header::onMouseMove(POINT pt) {
  switch (mode_) {
    case Mode::Tracking:
      trackTo(pt.x);
      break;
    case Mode::Pressing: {
      // Only sideways movement beyond the system's drag distance counts, so a slightly shaky click
      // stays a click.
      const bool moved = std::abs(pt.x - pressAt_.x) > GetSystemMetrics(SM_CXDRAG);
      if (moved && (style_ & HDS_DRAGDROP) && dropAt_ != -2) {
        // A non-zero answer means the parent drags by itself: no drag here.
        if (notify(HDN_BEGINDRAG, active_, 0, nullptr)) {
          // -2 records that the parent took over, so it is asked once per press; endMode() resets
          // it.
          dropAt_ = -2;
        } else {
          mode_ = Mode::Dragging;
          pressedLook_ = false;
          dropAt_ = dropPosition(pt.x);
          InvalidateRect(hwnd_, nullptr, TRUE);
          break;
        }
      }
      // The pressed look follows the pointer off the item and back, and onButtonUp() needs it for
      // a click. Without HDS_BUTTONS it stays false.
      const bool over = hitTest(pt, nullptr) == active_ && (style_ & HDS_BUTTONS);
      if (over != pressedLook_) {
        pressedLook_ = over;
        InvalidateRect(hwnd_, nullptr, TRUE);
      }
      break;
    }
    case Mode::Dragging: {
      const int at = dropPosition(pt.x);
      if (at != dropAt_) {
        dropAt_ = at;
        InvalidateRect(hwnd_, nullptr, TRUE);
      }
      break;
    }
    case Mode::None:
      break;
  }
}

void Header::trackTo(int x) {
  // The width is worked out from the press, not from the last move, so errors don't add up.
  // Starting at 100 and pressed at 103, the pointer at 120 gives 117, and at -20 gives 0.
  const int width = std::max(0, startWidth_ + x - pressAt_.x);
  if (width == items_[static_cast<size_t>(active_)].width && (style_ & HDS_FULLDRAG)) return;
  notifyWidth(HDN_TRACKW, active_, width);
  // Without HDS_FULLDRAG the item keeps its width until the release. The mode is checked again
  // because the parent's handler may have ended the tracking, which resets active_ to -1.
  if (!(style_ & HDS_FULLDRAG) || mode_ != Mode::Tracking) return;
  HDITEMW change{};
  change.mask = HDI_WIDTH;
  change.cxy = width;
  setItem(active_, change);
}

void Header::onButtonUp(POINT pt) {
  // Kept in a local because endMode() clears active_ before the notifications go out.
  const int item = active_;
  switch (mode_) {
    case Mode::Tracking: {
      // With HDS_FULLDRAG the item already has its final width, which may differ from the
      // pointer's if the parent refused a change.
      const int width = (style_ & HDS_FULLDRAG) ? items_[static_cast<size_t>(item)].width
                                                : std::max(0, startWidth_ + pt.x - pressAt_.x);
      endMode(true);
      notifyWidth(HDN_ENDTRACKW, item, width);
      // The item is checked again, since the parent may have deleted items while handling the
      // notification.
      if (!(style_ & HDS_FULLDRAG) && valid(item)) {
        HDITEMW change{};
        change.mask = HDI_WIDTH;
        change.cxy = width;
        setItem(item, change);
      }
      break;
    }
    case Mode::Pressing: {
      // Worked out before endMode() clears the pressed look.
      const bool click = pressedLook_ && hitTest(pt, nullptr) == item;
      endMode(true);
      if (click) notify(HDN_ITEMCLICKW, item, 0, nullptr);
      break;
    }
    case Mode::Dragging: {
      // Read before endMode() resets it to -1.
      const int at = dropAt_;
      endMode(true);
      HDITEMW drop{};
      drop.mask = HDI_ORDER;
      drop.iOrder = at;
      // The parent hears of the drop before the order changes, and may refuse it.
      if (!notify(HDN_ENDDRAG, item, 0, &drop) && valid(item) && at >= 0) {
        moveInOrder(item, at);
        InvalidateRect(hwnd_, nullptr, TRUE);
        if (HWND parent = GetParent(hwnd_)) InvalidateRect(parent, nullptr, TRUE);
      }
      break;
    }
    case Mode::None:
      break;
  }
}

void Header::endMode(bool applied) {
  const Mode was = mode_;
  const int item = active_;
  // State is cleared first because ReleaseCapture sends WM_CAPTURECHANGED before it returns, and
  // handle() would otherwise end the same mode a second time.
  mode_ = Mode::None;
  active_ = -1;
  dropAt_ = -1;
  pressedLook_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  // Tracking taken away still ends as tracking does.
  if (!applied && was == Mode::Tracking && valid(item))
    notifyWidth(HDN_ENDTRACKW, item, items_[static_cast<size_t>(item)].width);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

}  // namespace detail
}  // namespace controls
