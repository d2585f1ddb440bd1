// TrackPopupMenu: a nested message loop on the calling thread's queue that
// owns the keyboard and the mouse while popups are open. Everything else the
// queue holds (posted and sent messages to any window) is dispatched as
// usual; each message first passes the WH_MSGFILTER hooks with MSGF_MENU.

#include "MenuLoop.h"

#include <cwctype>
#include <memory>
#include <mutex>
#include <vector>

#include <win/metrics.h>
#include <win/modal.h>
#include <win/testing.h>

#include "MenuPopup.h"
#include "MenuPlacement.h"
#include "MenuStore.h"

namespace win {
namespace detail {

namespace {

std::mutex& answerLock() {
  static auto* m = new std::mutex;
  return *m;
}

MenuAnswer& answerSlot() {
  static auto* a = new MenuAnswer;
  return *a;
}

MenuAnswer currentAnswer() {
  std::lock_guard<std::mutex> lock(answerLock());
  return answerSlot();
}

bool choosable(const MenuItem& item) { return !item.separator() && !item.disabled() && !item.subMenu; }

bool isMouseMessage(UINT m) {
  return (m >= WM_MOUSEFIRST && m <= WM_MOUSELAST) || (m >= WM_NCMOUSEMOVE && m <= WM_NCXBUTTONDBLCLK);
}


class MenuTracker;
thread_local MenuTracker* t_tracker = nullptr;
// Left or Right asked the menu bar for the menu beside the one just closed.
thread_local int t_barStep = 0;
thread_local bool t_highlightFirst = false;

// Whether `menu` drops from the owner's menu bar.
bool dropsFromMenuBar(HWND owner, HMENU menu) {
  HMENU bar = GetMenu(owner);
  if (!bar) return false;
  for (int i = 0, n = GetMenuItemCount(bar); i < n; ++i)
    if (GetSubMenu(bar, i) == menu) return true;
  return false;
}

class MenuTracker : public MenuLoopControl {
 public:
  MenuTracker(HMENU menu, HWND owner, UINT flags)
      : menu_(menu), owner_(owner), flags_(flags), system_(isSystemMenu(menu)), outer_(t_tracker) {
    t_tracker = this;
  }
  ~MenuTracker() { t_tracker = outer_; }

  UINT run(POINT at, const RECT* exclude);
  void abandon() { finish(0); }
  HWND trackedOwner() const { return owner_; }
  MenuTracker* outer() const { return outer_; }
  bool itemRect(HMENU menu, UINT position, RECT* out) const;

  HMENU menu() const override { return menu_; }
  HWND owner() const override { return owner_; }
  std::vector<HWND> popupWindows() const override;
  std::vector<HMENU> popupMenus() const override;
  bool openPath(const std::vector<int>& positions) override;
  bool chooseCommand(UINT id) override;
  bool choosePath(const std::vector<int>& positions) override;
  void cancel() override { finish(0); }

 private:
  bool notify() const { return !(flags_ & TPM_NONOTIFY); }
  void send(UINT message, WPARAM wParam, LPARAM lParam) { SendMessageW(owner_, message, wParam, lParam); }

  bool openLevel(HMENU menu, int parentIndex, POINT at, const RECT* exclude, const RECT* parentItem);
  bool openSub(size_t level, int index, bool selectFirst);
  void closeLevelsFrom(size_t level);
  void select(size_t level, int index, bool mouse);
  // Tells of the highlighted item of `level` (again, after its sub-menu closed).
  void announce(size_t level, bool mouse);
  void sendMenuSelect(WPARAM wParam, LPARAM lParam);
  void activate(size_t level, int index);
  void finish(UINT command);

  bool filter(MSG& m);
  // False for keys that are not the menu's own (their characters are mnemonics).
  bool onKey(UINT vk);
  void onChar(wchar_t c);
  void onMouse(const MSG& m);
  void step(int direction);
  bool findPath(HMENU menu, UINT id, std::vector<int>& path, int depth) const;

  HMENU menu_;
  HWND owner_;
  UINT flags_;
  bool system_;
  MenuTracker* outer_;
  std::vector<std::unique_ptr<PopupLevel>> levels_;
  ModalLoop* loop_ = nullptr;
  bool done_ = false;
  UINT chosen_ = 0;
};

bool MenuTracker::openLevel(HMENU menu, int parentIndex, POINT at, const RECT* exclude, const RECT* parentItem) {
  if (notify())
    send(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(parentIndex, system_ ? TRUE : FALSE));
  if (done_) return false;
  auto level = std::make_unique<PopupLevel>();
  Menu copy;
  if (!copyMenu(menu, copy)) return false;
  level->menu = menu;
  level->owner = owner_;
  level->items = std::move(copy.items);
  level->parentIndex = parentIndex;
  layoutPopup(*level);
  if (done_ || !createPopupWindow(*level)) return false;
  RECT place = parentItem ? placeSubMenu(level->size, *parentItem) : placePopup(level->size, at, flags_, exclude);
  SetWindowPos(level->window, HWND_TOPMOST, place.left, place.top, place.right - place.left, place.bottom - place.top,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  levels_.push_back(std::move(level));
  return true;
}

bool MenuTracker::openSub(size_t level, int index, bool selectFirst) {
  PopupLevel& parent = *levels_[level];
  const MenuItem& item = parent.items[static_cast<size_t>(index)];
  if (!item.subMenu || item.disabled()) return false;
  if (levels_.size() > level + 1 && levels_[level + 1]->parentIndex == index) {
    if (selectFirst && levels_[level + 1]->selected < 0) step(1);
    return true;
  }
  closeLevelsFrom(level + 1);
  RECT itemRect = parent.rects[static_cast<size_t>(index)];
  MapWindowPoints(parent.window, nullptr, reinterpret_cast<POINT*>(&itemRect), 2);
  if (!openLevel(item.subMenu, index, POINT{}, nullptr, &itemRect)) return false;
  if (selectFirst) step(1);
  return true;
}

void MenuTracker::closeLevelsFrom(size_t level) {
  while (levels_.size() > level) {
    std::unique_ptr<PopupLevel> closing = std::move(levels_.back());
    levels_.pop_back();
    if (closing->window) DestroyWindow(closing->window);
    if (notify()) send(WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(closing->menu), MAKELPARAM(0, system_ ? MF_SYSMENU : 0));
  }
}

void MenuTracker::select(size_t level, int index, bool mouse) {
  PopupLevel& l = *levels_[level];
  if (l.selected == index) return;
  invalidateItem(l, l.selected);
  l.selected = index;
  invalidateItem(l, index);
  announce(level, mouse);
}

void MenuTracker::announce(size_t level, bool mouse) {
  const PopupLevel& l = *levels_[level];
  if (l.selected < 0 || !notify()) return;
  const MenuItem& item = l.items[static_cast<size_t>(l.selected)];
  UINT flags = item.state | (item.type & (MF_OWNERDRAW | MF_BITMAP)) | MF_HILITE;
  if (item.subMenu) flags |= MF_POPUP;
  if (mouse) flags |= MF_MOUSESELECT;
  if (system_) flags |= MF_SYSMENU;
  UINT which = item.subMenu ? static_cast<UINT>(l.selected) : item.id;
  sendMenuSelect(MAKEWPARAM(which, flags), reinterpret_cast<LPARAM>(l.menu));
}

// Menu-bar code follows the highlight through its message filter, as it
// sees the loop's keys and mouse; the owner gets the message as usual.
void MenuTracker::sendMenuSelect(WPARAM wParam, LPARAM lParam) {
  MSG m = {owner_, WM_MENUSELECT, wParam, lParam, GetTickCount(), {0, 0}};
  GetCursorPos(&m.pt);
  CallMsgFilterW(&m, MSGF_MENU);
  send(WM_MENUSELECT, wParam, lParam);
}

void MenuTracker::activate(size_t level, int index) {
  const MenuItem& item = levels_[level]->items[static_cast<size_t>(index)];
  if (item.subMenu)
    openSub(level, index, true);
  else if (choosable(item))
    finish(item.id);
}

void MenuTracker::finish(UINT command) {
  if (done_) return;
  done_ = true;
  chosen_ = command;
  if (loop_) loop_->end(static_cast<int>(command));
}

// Up and down pass over separators only; greyed items take the highlight
// but cannot be chosen.
void MenuTracker::step(int direction) {
  PopupLevel& l = *levels_.back();
  int n = static_cast<int>(l.items.size());
  if (n == 0) return;
  int at = l.selected;
  for (int tries = 0; tries < n; ++tries) {
    at = at < 0 ? (direction > 0 ? 0 : n - 1) : (at + direction + n) % n;
    if (!l.items[static_cast<size_t>(at)].separator()) {
      select(levels_.size() - 1, at, false);
      return;
    }
  }
}

bool MenuTracker::onKey(UINT vk) {
  size_t deepest = levels_.size() - 1;
  PopupLevel& l = *levels_.back();
  switch (vk) {
    case VK_DOWN: step(1); return true;
    case VK_UP: step(-1); return true;
    case VK_RIGHT:
      if (l.selected >= 0 && l.items[static_cast<size_t>(l.selected)].subMenu &&
          !l.items[static_cast<size_t>(l.selected)].disabled()) {
        openSub(deepest, l.selected, true);
      } else if (dropsFromMenuBar(owner_, menu_)) {
        // Nothing to open here: on to the bar's next menu.
        t_barStep = 1;
        finish(0);
      }
      return true;
    case VK_LEFT:
      if (deepest == 0 && dropsFromMenuBar(owner_, menu_)) {
        t_barStep = -1;
        finish(0);
        return true;
      }
      [[fallthrough]];
    case VK_ESCAPE:
      if (deepest > 0) {
        closeLevelsFrom(deepest);
        announce(deepest - 1, false);
      } else if (vk == VK_ESCAPE) {
        finish(0);
      }
      return true;
    case VK_RETURN:
      if (l.selected >= 0) activate(deepest, l.selected);
      return true;
    case VK_MENU:
    case VK_F10: finish(0); return true;
    default: return false;
  }
}

void MenuTracker::onChar(wchar_t c) {
  if (c < L' ') return;
  size_t deepest = levels_.size() - 1;
  PopupLevel& l = *levels_.back();
  wchar_t key = static_cast<wchar_t>(towupper(c));
  std::vector<int> matches;
  for (size_t i = 0; i < l.items.size(); ++i)
    if (!l.items[i].ownerDraw() && mnemonicOf(l.items[i]) == key) matches.push_back(static_cast<int>(i));
  if (matches.size() == 1) {
    select(deepest, matches[0], false);
    activate(deepest, matches[0]);
    return;
  }
  if (matches.size() > 1) {
    // The same letter on several items walks through them.
    int next = matches[0];
    for (int m : matches)
      if (m > l.selected) {
        next = m;
        break;
      }
    select(deepest, next, false);
    return;
  }
  LRESULT answer = SendMessageW(owner_, WM_MENUCHAR, MAKEWPARAM(c, MF_POPUP | (system_ ? MF_SYSMENU : 0)),
                                reinterpret_cast<LPARAM>(l.menu));
  int index = static_cast<int>(LOWORD(answer));
  bool valid = index >= 0 && static_cast<size_t>(index) < l.items.size();
  switch (HIWORD(answer)) {
    case MNC_CLOSE: finish(0); break;
    case MNC_EXECUTE:
      if (valid) {
        select(deepest, index, false);
        activate(deepest, index);
      }
      break;
    case MNC_SELECT:
      if (valid) select(deepest, index, false);
      break;
    default: break;
  }
}

void MenuTracker::onMouse(const MSG& m) {
  UINT message = m.message;
  if (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK) message -= WM_NCMOUSEMOVE - WM_MOUSEMOVE;
  bool down = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN ||
              message == WM_LBUTTONDBLCLK || message == WM_RBUTTONDBLCLK || message == WM_MBUTTONDBLCLK;
  bool up = message == WM_LBUTTONUP || message == WM_RBUTTONUP;
  size_t level = levels_.size();
  int index = -1;
  for (size_t i = levels_.size(); i-- > 0;) {
    if (popupHit(*levels_[i], m.pt, &index)) {
      level = i;
      break;
    }
  }
  if (level == levels_.size()) {
    // A press outside every popup closes the menu and goes no further.
    if (down) finish(0);
    return;
  }
  if (index < 0) return;
  if (message == WM_MOUSEMOVE || down) {
    if (levels_.size() > level + 1 && levels_[level + 1]->parentIndex != index) closeLevelsFrom(level + 1);
    if (levels_.size() > level + 1) {
      // Back over the item whose sub-menu is open: that sub-menu loses its highlight.
      select(level + 1, -1, true);
    }
    select(level, index, true);
    if (levels_[level]->items[static_cast<size_t>(index)].subMenu) openSub(level, index, false);
    return;
  }
  if (up) {
    if (message == WM_RBUTTONUP && !(flags_ & TPM_RIGHTBUTTON)) return;
    const MenuItem& item = levels_[level]->items[static_cast<size_t>(index)];
    if (choosable(item)) finish(item.id);
  }
}

bool MenuTracker::filter(MSG& m) {
  if (done_) return true;
  if (!IsWindow(owner_) || levels_.empty()) {
    finish(0);
    return true;
  }
  switch (m.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      // Other keys make their characters as usual, for the mnemonics; the
      // menu's own keys leave none behind for the window after it.
      if (!onKey(static_cast<UINT>(m.wParam))) TranslateMessage(&m);
      return true;
    case WM_CHAR:
    case WM_SYSCHAR:
      onChar(static_cast<wchar_t>(m.wParam));
      return true;
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_DEADCHAR:
    case WM_SYSDEADCHAR:
      return true;
    case WM_CANCELMODE:
      finish(0);
      return false;
    default: break;
  }
  if (isMouseMessage(m.message)) {
    onMouse(m);
    return true;
  }
  // Whoever takes the mouse away ends the menu.
  if (GetCapture() != levels_.front()->window) finish(0);
  return false;
}

UINT MenuTracker::run(POINT at, const RECT* exclude) {
  t_barStep = 0;
  const bool highlightFirst = t_highlightFirst;
  t_highlightFirst = false;
  send(WM_ENTERMENULOOP, TRUE, 0);
  if (notify()) send(WM_INITMENU, reinterpret_cast<WPARAM>(menu_), 0);
  if (!done_ && openLevel(menu_, 0, at, exclude, nullptr)) {
    if (highlightFirst) step(1);
    SetCapture(levels_.front()->window);
    ModalLoop loop(owner_, ModalKind::Menu);
    loop.description = L"menu";
    loop_ = &loop;
    bool answered = false;
    loop.onIdle = [this, &answered](long) {
      if (!answered && !done_) {
        answered = true;
        if (MenuAnswer answer = currentAnswer()) answer(*this);
      }
      return false;
    };
    loop.preTranslate = [this](MSG& m) { return filter(m); };
    int code = loop.run();
    loop_ = nullptr;
    if (!done_) {
      // Ended from outside the tracker: a modal answer's code, or WM_QUIT.
      std::vector<int> path;
      done_ = true;
      chosen_ = code > 0 && findPath(menu_, static_cast<UINT>(code), path, 0) ? static_cast<UINT>(code) : 0;
    }
    HWND capture = levels_.empty() ? nullptr : levels_.front()->window;
    if (capture && GetCapture() == capture) ReleaseCapture();
  }
  done_ = true;
  closeLevelsFrom(0);
  if (notify()) sendMenuSelect(MAKEWPARAM(0, 0xFFFF), 0);
  send(WM_EXITMENULOOP, TRUE, 0);
  return chosen_;
}

std::vector<HWND> MenuTracker::popupWindows() const {
  std::vector<HWND> windows;
  for (const auto& l : levels_) windows.push_back(l->window);
  return windows;
}

std::vector<HMENU> MenuTracker::popupMenus() const {
  std::vector<HMENU> menus;
  for (const auto& l : levels_) menus.push_back(l->menu);
  return menus;
}

bool MenuTracker::openPath(const std::vector<int>& positions) {
  if (done_) return false;
  for (size_t depth = 0; depth < positions.size(); ++depth) {
    if (depth >= levels_.size()) return false;
    const int index = positions[depth];
    PopupLevel& l = *levels_[depth];
    if (index < 0 || static_cast<size_t>(index) >= l.items.size() || l.items[static_cast<size_t>(index)].separator())
      return false;
    select(depth, index, false);
    if (l.items[static_cast<size_t>(index)].subMenu && !openSub(depth, index, false)) return false;
  }
  return true;
}

bool MenuTracker::findPath(HMENU handle, UINT id, std::vector<int>& path, int depth) const {
  Menu menu;
  if (depth > 64 || !copyMenu(handle, menu)) return false;
  for (size_t i = 0; i < menu.items.size(); ++i) {
    const MenuItem& item = menu.items[i];
    path.push_back(static_cast<int>(i));
    if (item.subMenu ? !item.disabled() && findPath(item.subMenu, id, path, depth + 1)
                     : choosable(item) && item.id == id)
      return true;
    path.pop_back();
  }
  return false;
}

bool MenuTracker::chooseCommand(UINT id) {
  std::vector<int> path;
  return findPath(menu_, id, path, 0) && choosePath(path);
}

bool MenuTracker::choosePath(const std::vector<int>& positions) {
  if (done_ || positions.empty()) return false;
  for (size_t depth = 0; depth < positions.size(); ++depth) {
    if (depth >= levels_.size()) return false;
    int index = positions[depth];
    PopupLevel& l = *levels_[depth];
    if (index < 0 || static_cast<size_t>(index) >= l.items.size() || l.items[static_cast<size_t>(index)].separator())
      return false;
    if (levels_.size() > depth + 1 && levels_[depth + 1]->parentIndex != index) closeLevelsFrom(depth + 1);
    select(depth, index, false);
    const MenuItem& item = l.items[static_cast<size_t>(index)];
    bool last = depth + 1 == positions.size();
    if (last) {
      if (!choosable(item)) return false;
      finish(item.id);
      return true;
    }
    if (!openSub(depth, index, false)) return false;
  }
  return false;
}

bool MenuTracker::itemRect(HMENU menu, UINT position, RECT* out) const {
  for (const auto& l : levels_) {
    if (l->menu != menu || position >= l->rects.size()) continue;
    *out = l->rects[position];
    MapWindowPoints(l->window, nullptr, reinterpret_cast<POINT*>(out), 2);
    return true;
  }
  return false;
}

}  // namespace

void cancelMenusOwnedBy(HWND owner) {
  endKeyboardMenuBar(owner);
  for (MenuTracker* t = t_tracker; t; t = t->outer())
    if (t->trackedOwner() == owner) t->abandon();
}

void highlightFirstItemOfNextMenu() { t_highlightFirst = true; }

int takeMenuBarStep() {
  const int step = t_barStep;
  t_barStep = 0;
  return step;
}

wchar_t mnemonicOf(const MenuItem& item) {
  const std::wstring& t = item.text;
  for (size_t i = 0; i + 1 < t.size() && t[i] != L'\t'; ++i) {
    if (t[i] != L'&') continue;
    if (t[i + 1] != L'&') return static_cast<wchar_t>(towupper(t[i + 1]));
    ++i;
  }
  return 0;
}

bool popupItemRect(HMENU menu, UINT position, RECT* out) {
  for (MenuTracker* t = t_tracker; t; t = t->outer())
    if (t->itemRect(menu, position, out)) return true;
  return false;
}

}  // namespace detail

void SetMenuAnswer(MenuAnswer answer) {
  std::lock_guard<std::mutex> lock(detail::answerLock());
  detail::answerSlot() = std::move(answer);
}

ScopedMenuAnswer::ScopedMenuAnswer(MenuAnswer answer) { SetMenuAnswer(std::move(answer)); }

ScopedMenuAnswer::~ScopedMenuAnswer() { SetMenuAnswer(nullptr); }

MenuAnswer ChooseMenuCommand(UINT id) {
  return [id](MenuLoopControl& menu) { menu.chooseCommand(id); };
}

MenuAnswer ChooseMenuPath(std::vector<int> positions) {
  return [positions](MenuLoopControl& menu) { menu.choosePath(positions); };
}

MenuAnswer CancelMenu() {
  return [](MenuLoopControl& menu) { menu.cancel(); };
}

}  // namespace win

using namespace win::detail;

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND hwnd, LPTPMPARAMS params) {
  if (!IsMenu(menu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!IsWindow(hwnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (GetWindowThreadProcessId(hwnd, nullptr) != GetCurrentThreadId()) {
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return FALSE;
  }
  if (t_tracker && !(flags & TPM_RECURSE)) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return FALSE;
  }
  if (params && params->cbSize != sizeof(TPMPARAMS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // An empty menu has nothing to show or choose.
  if (GetMenuItemCount(menu) == 0) return (flags & TPM_RETURNCMD) ? 0 : TRUE;
  UINT command;
  {
    MenuTracker tracker(menu, hwnd, flags);
    command = tracker.run(POINT{x, y}, params ? &params->rcExclude : nullptr);
  }
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
  if (command && !(flags & TPM_NONOTIFY)) {
    if (isSystemMenu(menu)) {
      POINT cursor;
      GetCursorPos(&cursor);
      PostMessageW(hwnd, WM_SYSCOMMAND, command, MAKELPARAM(cursor.x, cursor.y));
    } else {
      PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
    }
  }
  return TRUE;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND hwnd, const RECT*) {
  return TrackPopupMenuEx(menu, flags, x, y, hwnd, nullptr);
}

BOOL EndMenu() {
  const bool bar = win::detail::endKeyboardMenuBar();
  if (!t_tracker) return bar ? TRUE : FALSE;
  t_tracker->cancel();
  return TRUE;
}

BOOL GetMenuItemRect(HWND hwnd, HMENU menu, UINT item, LPRECT rect) {
  if (!rect) return FALSE;
  if (popupItemRect(menu, item, rect)) return TRUE;
  return barItemRect(hwnd, menu, item, rect) ? TRUE : FALSE;
}
