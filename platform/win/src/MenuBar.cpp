// A window's menus: the menu bar drawn as one line in its frame, and its own
// copy of the system menu.

#include <algorithm>
#include <cwctype>
#include <unordered_map>

#include <win/metrics.h>
#include <win/modal.h>

#include "MenuDraw.h"
#include "MenuLoop.h"
#include "MenuStore.h"
#include "NonClient.h"
#include "UserState.h"

using namespace win::detail;

namespace {

// The bar item each window shows highlighted from the keyboard. Guarded by
// menuMutex().
std::unordered_map<HWND, size_t>& highlightedBarItems() {
  static std::unordered_map<HWND, size_t> items;
  return items;
}

// The loop of the calling thread's menu bar taken from the keyboard.
thread_local win::ModalLoop* t_barLoop = nullptr;

// Guarded by menuMutex().
std::unordered_map<HWND, HMENU>& systemMenus() {
  static auto* m = new std::unordered_map<HWND, HMENU>;
  return *m;
}

bool barWindow(HWND hwnd, HMENU* menu) {
  Lock lock(user().lock);
  auto w = windowOrFailLocked(hwnd);
  if (!w) return false;
  if (menu) *menu = (w->style & WS_CHILD) ? nullptr : w->menu;
  return true;
}

struct SysItem {
  UINT id;
  LPCWSTR text;
};

const SysItem kSystemItems[] = {{SC_RESTORE, L"&Restore"},   {SC_MOVE, L"&Move"},          {SC_SIZE, L"&Size"},
                                {SC_MINIMIZE, L"Mi&nimize"}, {SC_MAXIMIZE, L"Ma&ximize"}, {0, nullptr},
                                {SC_CLOSE, L"&Close\tAlt+F4"}};

// What the window's state allows.
void updateSystemItems(HWND hwnd, HMENU menu) {
  DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  bool minimized = (style & WS_MINIMIZE) != 0, maximized = (style & WS_MAXIMIZE) != 0;
  auto enable = [menu](UINT id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  enable(SC_RESTORE, minimized || maximized);
  enable(SC_MOVE, !maximized);
  enable(SC_SIZE, !maximized && !minimized && (style & WS_THICKFRAME));
  enable(SC_MINIMIZE, !minimized && (style & WS_MINIMIZEBOX));
  enable(SC_MAXIMIZE, !maximized && (style & WS_MAXIMIZEBOX));
}

// The bar's line in window coordinates.
RECT barRect(HWND hwnd) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  if (!w) return RECT{};
  RECT in = frameInsets(w->style, w->exStyle, true);
  LONG width = w->rect.right - w->rect.left;
  return RECT{in.left, in.top - GetSystemMetrics(SM_CYMENU), width - in.right, in.top};
}

}  // namespace

namespace win {
namespace detail {

bool isSystemMenu(HMENU menu) {
  MenuLock lock(menuMutex());
  for (auto& entry : systemMenus())
    if (entry.second == menu) return true;
  return false;
}

void destroyWindowMenus(HWND hwnd) {
  cancelMenusOwnedBy(hwnd);
  HMENU bar = nullptr;
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (w && !(w->style & WS_CHILD)) {
      bar = w->menu;
      w->menu = nullptr;
    }
  }
  HMENU system = nullptr;
  {
    MenuLock lock(menuMutex());
    auto it = systemMenus().find(hwnd);
    if (it != systemMenus().end()) {
      system = it->second;
      systemMenus().erase(it);
    }
    highlightedBarItems().erase(hwnd);
  }
  if (bar && IsMenu(bar)) DestroyMenu(bar);
  if (system && IsMenu(system)) DestroyMenu(system);
}

void drawMenuBar(HWND hwnd, HDC hdc, const RECT& bar) {
  HMENU handle = nullptr;
  Menu menu;
  if (!barWindow(hwnd, &handle) || !handle || !copyMenu(handle, menu)) return;
  std::vector<RECT> rects = barItemRects(hdc, menu.items, bar);
  size_t highlighted = menu.items.size();
  {
    MenuLock lock(menuMutex());
    auto it = highlightedBarItems().find(hwnd);
    if (it != highlightedBarItems().end()) highlighted = it->second;
  }
  for (size_t i = 0; i < menu.items.size(); ++i) drawBarItem(hdc, menu.items[i], rects[i], i == highlighted);
}

bool barItemRect(HWND hwnd, HMENU handle, UINT position, RECT* out) {
  HMENU bar = nullptr;
  Menu menu;
  if (!barWindow(hwnd, &bar) || bar != handle || !copyMenu(handle, menu) || position >= menu.items.size())
    return false;
  HDC hdc = GetWindowDC(hwnd);
  std::vector<RECT> rects = barItemRects(hdc, menu.items, barRect(hwnd));
  ReleaseDC(hwnd, hdc);
  RECT window;
  GetWindowRect(hwnd, &window);
  *out = rects[position];
  OffsetRect(out, window.left, window.top);
  return true;
}

namespace {

// The bar's items and their rectangles in screen coordinates.
bool barItems(HWND hwnd, Menu& menu, std::vector<RECT>& rects) {
  HMENU bar = nullptr;
  if (!barWindow(hwnd, &bar) || !bar || !copyMenu(bar, menu)) return false;
  HDC hdc = GetWindowDC(hwnd);
  rects = barItemRects(hdc, menu.items, barRect(hwnd));
  ReleaseDC(hwnd, hdc);
  RECT window;
  GetWindowRect(hwnd, &window);
  for (RECT& r : rects) OffsetRect(&r, window.left, window.top);
  return true;
}

bool opensFromKeys(const MenuItem& entry) {
  return entry.subMenu != nullptr && !entry.separator() && !entry.disabled() && !entry.grayed();
}

// The bar item `at` chosen: its menu opens under it (from the keyboard with
// its first item highlighted), and Left and Right then walk the bar, round
// its ends, over what cannot open; a plain item is chosen at once.
void openFromBar(HWND hwnd, Menu& menu, std::vector<RECT>& rects, size_t at, bool fromKeys) {
  const MenuItem& entry = menu.items[at];
  if (entry.separator() || entry.disabled() || entry.grayed()) return;
  if (entry.subMenu == nullptr) {
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(entry.id, 0), 0);
    return;
  }
  if (fromKeys) highlightFirstItemOfNextMenu();
  for (;;) {
    TPMPARAMS params{};
    params.cbSize = sizeof params;
    params.rcExclude = rects[at];
    TrackPopupMenuEx(menu.items[at].subMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON | TPM_VERTICAL,
                     rects[at].left, rects[at].bottom, hwnd, &params);
    const int step = takeMenuBarStep();
    if (step == 0 || !IsWindow(hwnd) || !barItems(hwnd, menu, rects) || menu.items.empty()) break;
    const size_t n = menu.items.size();
    size_t next = std::min(at, n - 1);
    bool found = false;
    for (size_t tries = 0; tries < n && !found; ++tries) {
      next = (next + n + static_cast<size_t>(step == 1 ? 1 : n - 1)) % n;
      found = opensFromKeys(menu.items[next]);
    }
    if (!found) break;
    at = next;
    highlightFirstItemOfNextMenu();
  }
}

// The bar item after `from` in that direction, round the ends, over the
// separators; `from` itself when there is no other.
size_t nextBarItem(const Menu& menu, size_t from, bool backwards) {
  const size_t n = menu.items.size();
  size_t next = from;
  for (size_t tries = 0; tries < n; ++tries) {
    next = (next + (backwards ? n - 1 : 1)) % n;
    if (!menu.items[next].separator()) return next;
  }
  return from;
}

// The bar item the letter marks, or the item count.
size_t barItemOfLetter(const Menu& menu, wchar_t letter) {
  const wchar_t key = static_cast<wchar_t>(towupper(letter));
  for (size_t i = 0; i < menu.items.size(); ++i)
    if (!menu.items[i].separator() && mnemonicOf(menu.items[i]) == key) return i;
  return menu.items.size();
}

void highlightBarItem(HWND hwnd, size_t index, bool on) {
  {
    MenuLock lock(menuMutex());
    if (on)
      highlightedBarItems()[hwnd] = index;
    else
      highlightedBarItems().erase(hwnd);
  }
  DrawMenuBar(hwnd);
}

}  // namespace

bool pressMenuBar(HWND hwnd, POINT screen) {
  Menu menu;
  std::vector<RECT> rects;
  if (!barItems(hwnd, menu, rects)) return false;
  for (size_t i = 0; i < menu.items.size(); ++i) {
    if (!PtInRect(&rects[i], screen)) continue;
    const MenuItem& entry = menu.items[i];
    if (opensFromKeys(entry)) {
      // The owner hears of the bar first, as it does before any of its menus opens.
      SendMessageW(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(hwnd)), 0);
    }
    openFromBar(hwnd, menu, rects, i, false);
    return true;
  }
  return false;
}

bool keyboardMenuBar(HWND hwnd, wchar_t letter) {
  Menu menu;
  std::vector<RECT> rects;
  if (!barItems(hwnd, menu, rects) || menu.items.empty()) return false;
  SendMessageW(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(GetMenu(hwnd)), 0);
  if (letter != 0) {
    const size_t at = barItemOfLetter(menu, letter);
    if (at < menu.items.size()) openFromBar(hwnd, menu, rects, at, true);
    return true;
  }
  size_t at = menu.items[0].separator() ? nextBarItem(menu, 0, false) : 0;
  bool open = false;
  bool leaving = false;
  highlightBarItem(hwnd, at, true);
  {
    ModalLoop loop(hwnd, ModalKind::Menu);
    loop.description = L"menu bar";
    t_barLoop = &loop;
    auto choose = [&](size_t index) {
      at = index;
      open = true;
      loop.end(1);
    };
    loop.preTranslate = [&](MSG& m) {
      if (!IsWindow(hwnd)) {
        loop.end(0);
        return false;
      }
      switch (m.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
          switch (m.wParam) {
            case VK_LEFT:
            case VK_RIGHT:
              at = nextBarItem(menu, at, m.wParam == VK_LEFT);
              highlightBarItem(hwnd, at, true);
              break;
            case VK_DOWN:
            case VK_UP:
            case VK_RETURN:
              choose(at);
              break;
            case VK_ESCAPE:
            case VK_F10:
              loop.end(0);
              break;
            case VK_MENU:
              // Left on its release, which would otherwise take the bar again.
              leaving = true;
              break;
            default:
              // Its character may be an item's letter.
              TranslateMessage(&m);
              break;
          }
          return true;
        case WM_CHAR:
        case WM_SYSCHAR: {
          const size_t marked = barItemOfLetter(menu, static_cast<wchar_t>(m.wParam));
          if (marked < menu.items.size()) choose(marked);
          return true;
        }
        case WM_KEYUP:
        case WM_SYSKEYUP:
          if (leaving && m.wParam == VK_MENU) loop.end(0);
          return true;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
          // A click leaves the bar and goes where it was meant to.
          loop.end(0);
          return false;
        default:
          return false;
      }
    };
    loop.run();
    t_barLoop = nullptr;
  }
  if (IsWindow(hwnd)) highlightBarItem(hwnd, at, false);
  if (open && IsWindow(hwnd) && barItems(hwnd, menu, rects) && at < menu.items.size())
    openFromBar(hwnd, menu, rects, at, true);
  return true;
}

bool endKeyboardMenuBar(HWND owner) {
  if (!t_barLoop || (owner && t_barLoop->window() != owner)) return false;
  t_barLoop->end(0);
  return true;
}

}  // namespace detail
}  // namespace win

HMENU GetMenu(HWND hwnd) {
  HMENU menu = nullptr;
  return barWindow(hwnd, &menu) ? menu : nullptr;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  {
    Lock lock(user().lock);
    auto w = windowOrFailLocked(hwnd);
    if (!w) return FALSE;
    if (w->style & WS_CHILD) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  if (menu && !IsMenu(menu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  {
    Lock lock(user().lock);
    auto w = findWindowLocked(hwnd);
    if (!w) return FALSE;
    w->menu = menu;
  }
  // The bar takes its line from the client area.
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  HMENU menu = nullptr;
  if (!barWindow(hwnd, &menu)) return FALSE;
  if (menu) RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE);
  return TRUE;
}

HMENU GetSystemMenu(HWND hwnd, BOOL revert) {
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  HMENU menu = nullptr;
  {
    MenuLock lock(menuMutex());
    auto it = systemMenus().find(hwnd);
    if (it != systemMenus().end()) menu = it->second;
    if (revert) systemMenus().erase(hwnd);
  }
  if (revert) {
    if (menu) DestroyMenu(menu);
    return nullptr;
  }
  if (!menu || !IsMenu(menu)) {
    menu = CreatePopupMenu();
    for (const SysItem& item : kSystemItems)
      AppendMenuW(menu, item.text ? MF_STRING : MF_SEPARATOR, item.id, item.text);
    SetMenuDefaultItem(menu, SC_CLOSE, FALSE);
    // The copy starts with what the window's state allows; after that the
    // window owns it, and items it greys stay greyed.
    updateSystemItems(hwnd, menu);
    MenuLock lock(menuMutex());
    systemMenus()[hwnd] = menu;
  }
  return menu;
}
