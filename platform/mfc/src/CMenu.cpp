// Menu objects over menu handles, and the owner-draw calls they receive from
// the window that owns a tracked menu.

#include <afxwin.h>

#include "HandleMap.h"
#include "MenuOwnerDraw.h"
#include "NullSafe.h"

namespace {

mfc::HandleMap<HMENU, CMenu>& menuMap() {
  // Heap-allocated and never deleted, so CMenu objects with static lifetime can still unregister
  // during program exit. The callables make an object for a handle, clear an object's handle, and
  // test a handle. The clearing matters because ~CMenu would otherwise destroy a menu the object
  // merely borrowed.
  static auto* map = new mfc::HandleMap<HMENU, CMenu>(
      [](HMENU h) {
        auto* menu = new CMenu;
        // Set directly, since Attach would enter the object in the map as permanent.
        menu->m_hMenu = h;
        return menu;
      },
      [](CMenu* menu) { menu->m_hMenu = nullptr; }, [](HMENU h) { return ::IsMenu(h) != FALSE; });
  return *map;
}

// The menu a window is tracking through CMenu on this thread, for the
// measuring of its owner-drawn items (the record names no menu).
struct Tracking {
  HWND window = nullptr;
  HMENU menu = nullptr;
};
thread_local Tracking t_tracking;

// Records the tracked menu for the length of a call and then puts the earlier record back, so a
// popup tracked from inside another one leaves the outer record intact.
class TrackingScope {
 public:
  TrackingScope(HWND window, HMENU menu) : saved_(t_tracking) { t_tracking = Tracking{window, menu}; }
  ~TrackingScope() { t_tracking = saved_; }
  TrackingScope(const TrackingScope&) = delete;
  TrackingScope& operator=(const TrackingScope&) = delete;

 private:
  Tracking saved_;
};

// Depth first, as Windows searches by command; `holder` is the nearest menu
// on the way down that has an object of its own.
CMenu* findHolder(HMENU menu, UINT id, CMenu* holder, int depth) {
  // Plain items pass a null hSubMenu and end here; the depth limit stops the recursion should a
  // menu contain itself.
  if (!menu || depth > 32) return nullptr;
  if (CMenu* own = CMenu::FromHandlePermanent(menu)) holder = own;
  // A failed count is -1, which skips the loop.
  int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_SUBMENU;
    if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) continue;
    // The answer belongs to the menu containing the item: with objects on the bar and on a popup,
    // an item in a nested popup that has none yields the popup's object. With no object on the
    // path this is null, and the calling loops search on.
    if (info.wID == id) return holder;
    if (CMenu* found = findHolder(info.hSubMenu, id, holder, depth + 1)) return found;
  }
  return nullptr;
}

}  // namespace

namespace mfc {

CMenu* menuForMeasure(HWND owner, UINT itemID) {
  // The test on the menu matters when nothing is tracked, as the default record's null window
  // would equal a null owner. Without a match the search starts at the owner's menu bar.
  HMENU root = t_tracking.window == owner && t_tracking.menu ? t_tracking.menu : ::GetMenu(owner);
  return findHolder(root, itemID, nullptr, 0);
}

}  // namespace mfc

CMenu::CMenu() = default;

// The object owns its handle; call Detach first if the menu must outlive it.
CMenu::~CMenu() { DestroyMenu(); }

HMENU CMenu::GetSafeHmenu() const {
  // Routed through mfc::opaque because a compiler may take `this` to be non-null and drop a direct
  // test.
  const CMenu* self = mfc::opaque(this);
  return self ? self->m_hMenu : nullptr;
}

CMenu* CMenu::FromHandle(HMENU hMenu) { return menuMap().fromHandle(hMenu); }

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) { return hMenu ? menuMap().lookupPermanent(hMenu) : nullptr; }

void CMenu::DeleteTempMap() { menuMap().deleteTemporaries(); }

// A null handle fails and leaves the current one in place. Otherwise a handle already held is let
// go but not destroyed.
BOOL CMenu::Attach(HMENU hMenu) {
  if (!hMenu) return FALSE;
  if (m_hMenu) Detach();
  m_hMenu = hMenu;
  menuMap().setPermanent(hMenu, this);
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h) menuMap().removePermanent(h, this);
  m_hMenu = nullptr;
  return h;
}

// If creation fails, the null handle makes Attach return FALSE; the next two methods rely on the
// same check.
BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
BOOL CMenu::LoadMenu(UINT nIDResource) { return Attach(::LoadMenuW(nullptr, MAKEINTRESOURCEW(nIDResource))); }

BOOL CMenu::DestroyMenu() {
  if (!m_hMenu) return FALSE;
  // Detach runs first, so neither the map nor m_hMenu names the menu once it is destroyed, and a
  // second call returns FALSE.
  return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  return ::AppendMenuW(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  return ::InsertMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCWSTR lpszNewItem) {
  return ::ModifyMenuW(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

// RemoveMenu leaves an item's submenu alive, while DeleteMenu destroys it too.
BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
  return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

BOOL CMenu::SetDefaultItem(UINT uItem, BOOL fByPos) { return ::SetMenuDefaultItem(m_hMenu, uItem, fByPos); }
UINT CMenu::GetDefaultItem(UINT gmdiFlags, BOOL fByPos) { return ::GetMenuDefaultItem(m_hMenu, fByPos, gmdiFlags); }
int CMenu::GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }

int CMenu::GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const {
  return ::GetMenuStringW(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

BOOL CMenu::GetMenuItemInfo(UINT uItem, MENUITEMINFOW* lpMenuItemInfo, BOOL fByPos) {
  return ::GetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

BOOL CMenu::SetMenuItemInfo(UINT uItem, MENUITEMINFOW* lpMenuItemInfo, BOOL fByPos) {
  return ::SetMenuItemInfoW(m_hMenu, uItem, fByPos, lpMenuItemInfo);
}

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

// The native call returns once the menu has closed, so the scope covers the measure requests sent
// meanwhile. With TPM_RETURNCMD the BOOL carries the chosen command.
BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
  HWND owner = mfc::safeHwnd(pWnd);
  TrackingScope scope(owner, m_hMenu);
  return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, owner, lpRect);
}

BOOL CMenu::TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, TPMPARAMS* lptpm) {
  HWND owner = mfc::safeHwnd(pWnd);
  TrackingScope scope(owner, m_hMenu);
  return ::TrackPopupMenuEx(m_hMenu, fuFlags, x, y, owner, lptpm);
}

// Objects of owner-drawn menus override these; a plain menu draws nothing.
void CMenu::DrawItem(DRAWITEMSTRUCT*) {}
void CMenu::MeasureItem(MEASUREITEMSTRUCT*) {}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const { return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert)); }
