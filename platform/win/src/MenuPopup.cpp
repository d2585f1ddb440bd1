// The popup window of the menu loop: a tool window of the private menu class
// that never takes activation and paints the items of its level.

#include "MenuPopup.h"

#include <algorithm>
#include <mutex>

#include <win/metrics.h>
#include <win/ownerdraw.h>

#include "MenuDraw.h"

namespace win {
namespace detail {

namespace {

const wchar_t kPopupClass[] = L"#32768";
const int kAcceleratorGap = 12;

PopupLevel* levelOf(HWND hwnd) { return reinterpret_cast<PopupLevel*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

void drawOwnerItem(const PopupLevel& level, int index, HDC hdc) {
  const MenuItem& item = level.items[static_cast<size_t>(index)];
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_MENU;
  dis.itemID = item.id;
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = ownerDrawState(item, index == level.selected);
  // Menus name themselves in the window field, as Windows does.
  dis.hwndItem = reinterpret_cast<HWND>(level.menu);
  dis.hDC = hdc;
  dis.rcItem = level.rects[static_cast<size_t>(index)];
  dis.itemData = item.data;
  int saved = SaveDC(hdc);
  // The owner draws with the font the menu is drawn with, the one its
  // measure in the message font agrees with, not the DC's system font.
  SelectObject(hdc, menuFont());
  SendMessageW(level.owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
  RestoreDC(hdc, saved);
  // As for any item, the menu marks that this one opens a sub-menu.
  if (item.subMenu) drawSubMenuArrow(hdc, dis.rcItem);
}

void paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  PopupLevel* level = levelOf(hwnd);
  if (hdc && level) {
    RECT all{0, 0, level->size.cx, level->size.cy};
    FillRect(hdc, &all, GetSysColorBrush(COLOR_MENU));
    DrawEdge(hdc, &all, EDGE_RAISED, BF_RECT);
    for (size_t i = 0; i < level->items.size(); ++i) {
      RECT overlap;
      if (!IntersectRect(&overlap, &level->rects[i], &ps.rcPaint)) continue;
      if (level->items[i].ownerDraw())
        drawOwnerItem(*level, static_cast<int>(i), hdc);
      else
        drawPopupItem(hdc, level->items[i], level->rects[i], static_cast<int>(i) == level->selected,
                      level->acceleratorLefts[i]);
    }
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK popupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: paint(hwnd); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void registerPopupClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSW wc{};
    wc.style = CS_SAVEBITS;
    wc.lpfnWndProc = popupProc;
    wc.lpszClassName = kPopupClass;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
  });
}

struct Measured {
  int width = 0;
  int height = 0;
  int label = 0;  // width of the label part of a text item
  int accelerator = 0;
};

Measured measure(const PopupLevel& level, const MenuItem& item, HDC hdc) {
  Measured m;
  if (item.separator()) {
    m.height = separatorHeight();
    return m;
  }
  if (item.ownerDraw()) {
    MEASUREITEMSTRUCT mis{};
    mis.CtlType = ODT_MENU;
    mis.itemID = item.id;
    mis.itemHeight = static_cast<UINT>(GetSystemMetrics(SM_CYMENU));
    mis.itemData = item.data;
    SendMessageW(level.owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
    // Room for a check mark comes on top of what the owner asks for (and
    // the look's own), and a sub-menu's arrow.
    const SIZE padding = ownerItemPadding();
    m.width = static_cast<int>(mis.itemWidth) + GetSystemMetrics(SM_CXMENUCHECK) - 1 + padding.cx +
              (item.subMenu ? arrowColumnWidth() : 0);
    m.height = std::max(static_cast<int>(mis.itemHeight), static_cast<int>(padding.cy));
    return m;
  }
  SIZE label = labelExtent(hdc, item);
  m.label = label.cx;
  m.accelerator = acceleratorWidth(hdc, item);
  m.height = std::max<int>(popupItemHeight(), label.cy + 4);
  return m;
}

}  // namespace

UINT ownerDrawState(const MenuItem& item, bool selected) {
  UINT state = 0;
  if (selected) state |= ODS_SELECTED;
  if (item.state & MF_GRAYED) state |= ODS_GRAYED;
  if (item.state & MF_DISABLED) state |= ODS_DISABLED;
  if (item.checked()) state |= ODS_CHECKED;
  if (item.state & MFS_DEFAULT) state |= ODS_DEFAULT;
  return state;
}

void layoutPopup(PopupLevel& level) {
  HDC hdc = CreateCompatibleDC(nullptr);
  std::vector<Measured> sizes;
  for (const MenuItem& item : level.items) sizes.push_back(measure(level, item, hdc));
  DeleteDC(hdc);

  size_t n = level.items.size();
  level.rects.assign(n, RECT{});
  level.acceleratorLefts.assign(n, 0);
  int border = popupBorder();
  int x = border, tallest = 0;
  size_t start = 0;
  // Each column is as wide as its widest item; accelerators line up in a
  // column of their own after the longest label.
  auto closeColumn = [&](size_t end) {
    int longestLabel = 0, longestAccel = 0, widest = 0;
    for (size_t i = start; i < end; ++i) {
      longestLabel = std::max(longestLabel, sizes[i].label);
      longestAccel = std::max(longestAccel, sizes[i].accelerator);
      widest = std::max(widest, sizes[i].width);
    }
    int accelLeft = checkColumnWidth() + longestLabel + kAcceleratorGap;
    int textWidth = accelLeft + longestAccel + arrowColumnWidth();
    if (longestAccel == 0) textWidth = checkColumnWidth() + longestLabel + kAcceleratorGap + arrowColumnWidth();
    int width = std::max(widest, textWidth);
    int y = border;
    for (size_t i = start; i < end; ++i) {
      level.rects[i] = RECT{x, y, x + width, y + sizes[i].height};
      level.acceleratorLefts[i] = accelLeft;
      y += sizes[i].height;
    }
    tallest = std::max(tallest, y - border);
    x += width;
    start = end;
  };
  for (size_t i = 0; i < n; ++i)
    if (i > start && (level.items[i].type & (MF_MENUBREAK | MF_MENUBARBREAK))) closeColumn(i);
  if (n > 0) closeColumn(n);
  level.size = SIZE{x + border, tallest + 2 * border};
}

HWND createPopupWindow(PopupLevel& level) {
  registerPopupClass();
  level.window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, L"",
                                 WS_POPUP | WS_CLIPSIBLINGS, 0, 0, level.size.cx, level.size.cy,
                                 GetAncestor(level.owner, GA_ROOT), nullptr,
                                 nullptr, nullptr);
  if (level.window) SetWindowLongPtrW(level.window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&level));
  return level.window;
}

void invalidateItem(const PopupLevel& level, int index) {
  if (!level.window || index < 0 || static_cast<size_t>(index) >= level.rects.size()) return;
  InvalidateRect(level.window, &level.rects[static_cast<size_t>(index)], FALSE);
}

bool popupHit(const PopupLevel& level, POINT screen, int* index) {
  RECT window;
  if (!level.window || !GetWindowRect(level.window, &window) || !PtInRect(&window, screen)) return false;
  POINT p{screen.x - window.left, screen.y - window.top};
  *index = -1;
  for (size_t i = 0; i < level.rects.size(); ++i) {
    if (PtInRect(&level.rects[i], p) && !level.items[i].separator()) *index = static_cast<int>(i);
  }
  return true;
}

}  // namespace detail
}  // namespace win
