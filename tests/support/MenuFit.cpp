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
    int read = 0, enabled = 0;
    for (int position = 0; position < count; ++position) {
      // Grey texts are drawn otherwise (embossed, in other colours); only the
      // enabled ones are read.
      const UINT state = GetMenuState(menus[level], static_cast<UINT>(position), MF_BYPOSITION);
      if (state & (MF_GRAYED | MF_DISABLED | MF_SEPARATOR)) continue;
      ++enabled;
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
      if (rightmost >= 0) ++read;
      if (rightmost >= end - kLeastGap)
        cut.push_back("level " + std::to_string(level) + " item " + std::to_string(position));
    }
    // A menu whose texts could not be found would pass for one that fits.
    if (enabled > 0 && read == 0) cut.push_back("level " + std::to_string(level) + ": no text found");
  }
  return cut;
}

std::vector<std::string> menuTextsCutInAllLevels(win::MenuLoopControl& menu) {
  std::vector<std::string> cut = menuTextsCut(menu);
  const int count = GetMenuItemCount(menu.menu());
  for (int position = 0; position < count; ++position) {
    if (!GetSubMenu(menu.menu(), position) || (GetMenuState(menu.menu(), position, MF_BYPOSITION) & MF_GRAYED))
      continue;
    if (!menu.openPath({position})) continue;
    for (const std::string& item : menuTextsCut(menu)) cut.push_back("under item " + std::to_string(position) + ": " + item);
  }
  return cut;
}

}  // namespace VRQTest
