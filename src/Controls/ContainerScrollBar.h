#pragma once
// One of a layout container's own scroll bars: its look properties (range,
// shown, line size) and how a scroll request moves it.

#include <kernel/base.h>

namespace VRQ {
namespace UI {

class ContainerScrollBar {
 public:
  // `bar` is SB_HORZ or SB_VERT.
  explicit ContainerScrollBar(int bar);

  int size_;      // the range: 0 none, -1 automatic
  bool shown_;
  int lineSize_;  // pixels per line step

  // Hidden, no range, line size 20, and the window's bar emptied (a window
  // made again under the same handle is reset so).
  void reset(HWND window);
  // The same for a window just made, whose bar is empty already.
  void resetMadeAnew();
  // Range 0..size (or `automaticRange` while the size is -1) with the page,
  // without redrawing; the bar shown or hidden as the look says.
  void update(HWND window, int automaticRange, int page);
  // How far children are shifted back on this axis: the bar's position while
  // the container scrolls, else 0.
  int layoutShift(HWND window) const;
  // Scrolls the window's contents, children included, for request `code`
  // and moves the bar; answers how far the contents moved. A thumb request
  // goes where thumbPosition puts it.
  int scroll(HWND window, UINT code, UINT messagePosition);

  // The new position for request `code` (the SB_ codes) from `position`,
  // kept between `minimum` and `limit` (the highest position the page
  // allows) by line and page steps; thumb requests take `thumbPosition`,
  // unknown codes keep the position.
  static int newPosition(UINT code, int position, int minimum, int page, int limit, int lineSize, int thumbPosition);

 private:
  // What update last gave the window's bar; nothing else sets a container's
  // range, page or bar state (a scroll moves only the position).
  struct Given {
    HWND window = nullptr;
    int max = 0;
    UINT page = 0;
    bool shown = false;
    bool operator==(const Given& o) const {
      return window == o.window && max == o.max && page == o.page && shown == o.shown;
    }
  };
  int bar_;
  Given given_;
};

}  // namespace UI
}  // namespace VRQ
