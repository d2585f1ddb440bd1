#include "Controls/ContainerScrollBar.h"

#include <algorithm>

#include <win/scrollbarengine.h>
#include <windows.h>

#include "Controls/ThumbPosition.h"

namespace VRQ {
namespace UI {

namespace {

SCROLLINFO readInfo(HWND window, int bar) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(window, bar, &info);
  return info;
}

// The highest position a bar's page lets it reach.
int scrollLimit(const SCROLLINFO& info) { return info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0); }

}  // namespace

ContainerScrollBar::ContainerScrollBar(int bar) : size_(0), shown_(false), lineSize_(20), bar_(bar) {}

void ContainerScrollBar::reset(HWND window) {
  resetMadeAnew();
  SCROLLINFO empty = {};
  empty.cbSize = sizeof empty;
  empty.fMask = SIF_ALL;
  SetScrollInfo(window, bar_, &empty, FALSE);
}

void ContainerScrollBar::resetMadeAnew() {
  given_ = Given{};
  shown_ = false;
  lineSize_ = 20;
  size_ = 0;
}

void ContainerScrollBar::update(HWND window, int automaticRange, int page) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE;
  info.nMin = 0;
  info.nMax = size_ == -1 ? automaticRange : size_;
  info.nPage = static_cast<UINT>(std::max(page, 0));
  // A container checks its bars before and after placing its children, most
  // often to the same range, page and state: the bar is left as it is then.
  const Given now{window, info.nMax, info.nPage, shown_};
  if (now == given_) return;
  win::SetScrollInfoAndShow(window, bar_, info, shown_ ? TRUE : FALSE);
  given_ = now;
}

int ContainerScrollBar::layoutShift(HWND window) const { return size_ != 0 ? GetScrollPos(window, bar_) : 0; }

int ContainerScrollBar::scroll(HWND window, UINT code, UINT messagePosition) {
  const SCROLLINFO info = readInfo(window, bar_);
  const int position = newPosition(code, info.nPos, info.nMin, static_cast<int>(info.nPage), scrollLimit(info),
                                   lineSize_, thumbPosition(info, messagePosition));
  const int delta = info.nPos - position;
  ::ScrollWindow(window, bar_ == SB_HORZ ? delta : 0, bar_ == SB_HORZ ? 0 : delta, nullptr, nullptr);
  SetScrollPos(window, bar_, position, TRUE);
  return delta;
}

int ContainerScrollBar::newPosition(UINT code, int position, int minimum, int page, int limit, int lineSize,
                                    int thumbPosition) {
  switch (code) {
    case SB_LINEUP:
      return position > minimum + lineSize ? position - lineSize : minimum;
    case SB_LINEDOWN:
      return position < limit - lineSize ? position + lineSize : limit;
    case SB_PAGEUP:
      return position > minimum ? std::max(minimum, position - page) : position;
    case SB_PAGEDOWN:
      return position < limit ? std::min(position + page, limit) : position;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      return thumbPosition;
    case SB_TOP:
      return minimum;
    case SB_BOTTOM:
      return limit;
    default:
      return position;
  }
}

}  // namespace UI
}  // namespace VRQ
