// Menu objects: creation, destruction and the lookups every menu function
// shares.

#include "MenuStore.h"

#include <memory>
#include <unordered_map>

namespace win {
namespace detail {

namespace {

// The map owns each Menu through a unique_ptr, so a Menu* survives later insertions and rehashing
// and dies only when its entry is erased.
struct MenuTable {
  std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
  // Handles stay below 2^32, as a sub-menu entry's id is its handle cut to
  // 32 bits, and above 0xFFFF so they never look like a command id.
  ULONG_PTR next = 0x00C10000;
};

MenuTable& table() {
  // Never deleted, so the table can still be used while static destructors run.
  static auto* t = new MenuTable;
  return *t;
}

HMENU createMenu(bool popup) {
  MenuLock lock(menuMutex());
  auto menu = std::make_unique<Menu>();
  menu->handle = reinterpret_cast<HMENU>(table().next);
  // Handles count up in steps of 4 (0x00C10000, then 0x00C10004) and are not reissued, so a stale
  // handle fails its lookup instead of naming a newer menu.
  table().next += 4;
  menu->popup = popup;
  HMENU handle = menu->handle;
  table().menus[handle] = std::move(menu);
  return handle;
}

void destroyLocked(HMENU handle, int depth) {
  auto it = table().menus.find(handle);
  if (it == table().menus.end()) return;
  // Taken out of the table before descending: the items stay readable for the loop below, and a
  // sub-menu reached a second time is simply not found.
  std::unique_ptr<Menu> menu = std::move(it->second);
  table().menus.erase(it);
  // Menus cannot hold themselves (insertion refuses it); the depth guard is
  // for handles shared between several menus.
  if (depth > 64) return;
  for (const MenuItem& item : menu->items)
    if (item.subMenu) destroyLocked(item.subMenu, depth + 1);
}

ItemRef findByCommandLocked(Menu& menu, UINT id, int depth) {
  if (depth > 64) return ItemRef{};
  for (size_t i = 0; i < menu.items.size(); ++i) {
    MenuItem& item = menu.items[i];
    // The sub-menu's contents are searched before the item itself, so with id 5 both inside the
    // sub-menu at position 0 and at position 1, the nested item wins.
    if (item.subMenu) {
      if (Menu* sub = findMenuLocked(item.subMenu)) {
        if (ItemRef found = findByCommandLocked(*sub, id, depth + 1)) return found;
      }
    }
    if (item.id == id && !item.separator()) return ItemRef{&menu, i};
  }
  return ItemRef{};
}

bool containsLocked(HMENU outer, HMENU inner, int depth) {
  if (outer == inner) return true;
  Menu* menu = findMenuLocked(outer);
  if (!menu || depth > 64) return false;
  for (const MenuItem& item : menu->items)
    if (item.subMenu && containsLocked(item.subMenu, inner, depth + 1)) return true;
  return false;
}

}  // namespace

// The mutex is not recursive: a function that takes it may call only the Locked helpers, which
// rely on the caller's lock.
std::mutex& menuMutex() {
  static auto* m = new std::mutex;
  return *m;
}

// Leaves the last error alone, so a handle can be probed without side effects; menuOrFailLocked is
// the variant that sets it.
Menu* findMenuLocked(HMENU handle) {
  if (!handle) return nullptr;
  auto it = table().menus.find(handle);
  return it == table().menus.end() ? nullptr : it->second.get();
}

Menu* menuOrFailLocked(HMENU handle) {
  Menu* menu = findMenuLocked(handle);
  if (!menu) SetLastError(ERROR_INVALID_MENU_HANDLE);
  return menu;
}

ItemRef findItemLocked(Menu& menu, UINT item, bool byPosition) {
  ItemRef found;
  if (byPosition) {
    // The reference points into the live items vector, so it holds only under the lock and until
    // items are inserted or removed.
    if (item < menu.items.size()) found = ItemRef{&menu, item};
  } else {
    found = findByCommandLocked(menu, item, 0);
  }
  if (!found) SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
  return found;
}

bool containsMenuLocked(HMENU outer, HMENU inner) { return containsLocked(outer, inner, 0); }

bool copyMenu(HMENU handle, Menu& out) {
  MenuLock lock(menuMutex());
  Menu* menu = findMenuLocked(handle);
  if (!menu) return false;
  // Sub-menus are copied as handles only, and each needs its own lookup later.
  out = *menu;
  return true;
}

}  // namespace detail
}  // namespace win

using namespace win::detail;

HMENU CreateMenu() { return createMenu(false); }

HMENU CreatePopupMenu() { return createMenu(true); }

BOOL DestroyMenu(HMENU handle) {
  MenuLock lock(menuMutex());
  if (!menuOrFailLocked(handle)) return FALSE;
  destroyLocked(handle, 0);
  return TRUE;
}

BOOL IsMenu(HMENU handle) {
  MenuLock lock(menuMutex());
  return findMenuLocked(handle) ? TRUE : FALSE;
}

HMENU LoadMenuW(HINSTANCE, LPCWSTR) {
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}
