#include "support/MenuFit.h"

#include <gdi/Surface.h>
#include <win/display.h>

namespace VRQTest {

namespace {

// Text pixels must stop this far before the end of their area.
const int kLeastGap = 2;

}  // namespace

std::vector<std::string> menuTextsCut(const win::MenuLoopControl& menu) {
  std::vector<std::string> cut;
  const std::vector<HWND> windows = menu.popupWindows();
  const std::vector<HMENU> menus = menu.popupMenus();
  const std::uint32_t ink = gdi::pixelFromColor(GetSysColor(COLOR_MENUTEXT)) & 0xFFFFFF;
  const std::uint32_t face = gdi::pixelFromColor(GetSysColor(COLOR_MENU)) & 0xFFFFFF;
  for (size_t level = 0; level < windows.size() && level < menus.size(); ++level) {
    UpdateWindow(windows[level]);
    auto surface = win::WindowSurface(windows[level]);
    RECT frame;
    if (!surface || !GetWindowRect(windows[level], &frame)) continue;
    const int count = GetMenuItemCount(menus[level]);
    for (int position = 0; position < count; ++position) {
      RECT item;
      if (!GetMenuItemRect(nullptr, menus[level], static_cast<UINT>(position), &item)) continue;
      OffsetRect(&item, -frame.left, -frame.top);
      const int height = item.bottom - item.top;
      if (height <= 0 || item.left < 0 || item.right > surface->width() || item.bottom > surface->height()) continue;
      // A highlighted item draws in other colours; it is not read.
      if ((surface->pixel(item.left + 1, item.top + 1) & 0xFFFFFF) != face) continue;
      // A sub-menu's arrow stands in a square at the item's end.
      const int end = GetSubMenu(menus[level], position) ? item.right - height : item.right;
      int rightmost = -1;
      for (int y = item.top; y < item.bottom; ++y)
        for (int x = item.left; x < end; ++x)
          if ((surface->pixel(x, y) & 0xFFFFFF) == ink && x > rightmost) rightmost = x;
      if (rightmost >= end - kLeastGap)
        cut.push_back("level " + std::to_string(level) + " item " + std::to_string(position));
    }
  }
  return cut;
}

}  // namespace VRQTest
