// The items of a menu: adding, changing, removing and asking about them.

#include <algorithm>
#include <cstddef>

#include "MenuStore.h"

using namespace win::detail;

namespace {

const UINT kNotFound = static_cast<UINT>(-1);
const UINT kStateBits = MFS_GRAYED | MFS_CHECKED | MFS_HILITE | MFS_DEFAULT;
const UINT kLayoutBits = MF_MENUBREAK | MF_MENUBARBREAK | MF_RIGHTJUSTIFY;

// A sub-menu must exist and must not hold the menu it goes into, else
// walking the menu would never end.
bool acceptableSubMenuLocked(HMENU menu, HMENU sub) {
  if (!findMenuLocked(sub)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return false;
  }
  if (containsMenuLocked(sub, menu)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  return true;
}

// The item AppendMenu, InsertMenu and ModifyMenu describe with their flags.
bool itemFromFlagsLocked(HMENU menu, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem, MenuItem& out) {
  out.type = flags & kLayoutBits;
  out.state = flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE);
  out.id = static_cast<UINT>(idNewItem);
  out.subMenu = nullptr;
  out.text.clear();
  out.bitmap = nullptr;
  if (flags & MF_POPUP) {
    HMENU sub = reinterpret_cast<HMENU>(idNewItem);
    if (!acceptableSubMenuLocked(menu, sub)) return false;
    out.subMenu = sub;
  }
  if (flags & MF_SEPARATOR) {
    out.type |= MFT_SEPARATOR;
    out.id = 0;
  } else if (flags & MF_OWNERDRAW) {
    out.type |= MFT_OWNERDRAW;
    out.data = reinterpret_cast<ULONG_PTR>(newItem);
  } else if (flags & MF_BITMAP) {
    out.type |= MFT_BITMAP;
    out.bitmap = reinterpret_cast<HBITMAP>(const_cast<wchar_t*>(newItem));
  } else if (newItem) {
    out.text = newItem;
  }
  return true;
}

// Only one item of a menu is its default.
void keepOneDefault(Menu& menu, size_t keep) {
  for (size_t i = 0; i < menu.items.size(); ++i)
    if (i != keep) menu.items[i].state &= ~MFS_DEFAULT;
}

bool insertAt(HMENU handle, UINT position, bool byPosition, const MenuItem& item, HMENU checkSub) {
  Menu* menu = menuOrFailLocked(handle);
  if (!menu) return false;
  Menu* target = menu;
  size_t index = menu->items.size();
  if (byPosition) {
    if (position < menu->items.size()) index = position;
  } else {
    ItemRef ref = findItemLocked(*menu, position, false);
    if (!ref) return false;
    target = ref.menu;
    index = ref.index;
  }
  if (checkSub && target != menu && !acceptableSubMenuLocked(target->handle, checkSub)) return false;
  target->items.insert(target->items.begin() + static_cast<std::ptrdiff_t>(index), item);
  if (item.state & MFS_DEFAULT) keepOneDefault(*target, index);
  return true;
}

BOOL removeItem(HMENU handle, UINT position, UINT flags, bool destroy) {
  HMENU sub = nullptr;
  {
    MenuLock lock(menuMutex());
    Menu* menu = menuOrFailLocked(handle);
    if (!menu) return FALSE;
    ItemRef ref = findItemLocked(*menu, position, (flags & MF_BYPOSITION) != 0);
    if (!ref) return FALSE;
    sub = ref.item().subMenu;
    ref.menu->items.erase(ref.menu->items.begin() + static_cast<std::ptrdiff_t>(ref.index));
  }
  if (destroy && sub) DestroyMenu(sub);
  return TRUE;
}

// Runs `f` on an item under the menu lock; `failed` when there is no such
// menu or item.
template <class R, class F>
R withItem(HMENU handle, UINT position, bool byPosition, R failed, F f) {
  MenuLock lock(menuMutex());
  Menu* menu = menuOrFailLocked(handle);
  if (!menu) return failed;
  ItemRef ref = findItemLocked(*menu, position, byPosition);
  return ref ? f(ref) : failed;
}

bool infoSizeOk(const MENUITEMINFOW* info) {
  // Callers built for older systems pass the record without its last field.
  return info && (info->cbSize == sizeof(MENUITEMINFOW) || info->cbSize == offsetof(MENUITEMINFOW, hbmpItem));
}

bool applyInfoLocked(Menu& menu, MenuItem& item, const MENUITEMINFOW& info) {
  UINT mask = info.fMask;
  if ((mask & MIIM_SUBMENU) && info.hSubMenu && !acceptableSubMenuLocked(menu.handle, info.hSubMenu)) return false;
  if (mask & MIIM_TYPE) {
    item.type = info.fType;
    if (info.fType & MFT_BITMAP)
      item.bitmap = reinterpret_cast<HBITMAP>(info.dwTypeData);
    else if (info.fType & MFT_OWNERDRAW) {
      if (!(mask & MIIM_DATA)) item.data = reinterpret_cast<ULONG_PTR>(info.dwTypeData);
    } else if (!(info.fType & MFT_SEPARATOR))
      item.text = info.dwTypeData ? info.dwTypeData : L"";
  }
  if (mask & MIIM_FTYPE) item.type = info.fType;
  if (mask & MIIM_STRING) item.text = info.dwTypeData ? info.dwTypeData : L"";
  if (mask & MIIM_BITMAP) item.bitmap = info.hbmpItem;
  if (mask & MIIM_STATE) item.state = info.fState & kStateBits;
  if (mask & MIIM_ID) item.id = info.wID;
  if (mask & MIIM_SUBMENU) item.subMenu = info.hSubMenu;
  if (mask & MIIM_CHECKMARKS) {
    item.checkedBitmap = info.hbmpChecked;
    item.uncheckedBitmap = info.hbmpUnchecked;
  }
  if (mask & MIIM_DATA) item.data = info.dwItemData;
  return true;
}

void copyString(const std::wstring& text, MENUITEMINFOW* info) {
  if (!info->dwTypeData || info->cch == 0) {
    info->cch = static_cast<UINT>(text.size());
    return;
  }
  size_t n = std::min<size_t>(text.size(), info->cch - 1);
  text.copy(info->dwTypeData, n);
  info->dwTypeData[n] = L'\0';
  info->cch = static_cast<UINT>(n);
}

// The flags GetMenuState answers for an item.
UINT stateFlags(const MenuItem& item) {
  UINT flags = item.state | (item.type & (kLayoutBits | MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP));
  if (item.subMenu) flags |= MF_POPUP;
  return flags;
}

}  // namespace

BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  return InsertMenuW(handle, kNotFound, flags | MF_BYPOSITION, idNewItem, newItem);
}

BOOL InsertMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  MenuLock lock(menuMutex());
  if (!menuOrFailLocked(handle)) return FALSE;
  MenuItem item;
  if (!itemFromFlagsLocked(handle, flags, idNewItem, newItem, item)) return FALSE;
  return insertAt(handle, position, (flags & MF_BYPOSITION) != 0, item, item.subMenu) ? TRUE : FALSE;
}

BOOL ModifyMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR idNewItem, LPCWSTR newItem) {
  HMENU replaced = nullptr;
  {
    MenuLock lock(menuMutex());
    Menu* menu = menuOrFailLocked(handle);
    if (!menu) return FALSE;
    ItemRef ref = findItemLocked(*menu, position, (flags & MF_BYPOSITION) != 0);
    if (!ref) return FALSE;
    MenuItem item = ref.item();
    if (!itemFromFlagsLocked(ref.menu->handle, flags, idNewItem, newItem, item)) return FALSE;
    // The sub-menu an item opened goes with it, unless the item keeps it.
    if (ref.item().subMenu && ref.item().subMenu != item.subMenu) replaced = ref.item().subMenu;
    ref.item() = item;
  }
  if (replaced) DestroyMenu(replaced);
  return TRUE;
}

BOOL RemoveMenu(HMENU handle, UINT position, UINT flags) { return removeItem(handle, position, flags, false); }

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) { return removeItem(handle, position, flags, true); }

UINT EnableMenuItem(HMENU handle, UINT id, UINT enable) {
  return withItem(handle, id, (enable & MF_BYPOSITION) != 0, kNotFound, [enable](ItemRef ref) {
    UINT previous = ref.item().state & (MF_GRAYED | MF_DISABLED);
    ref.item().state = (ref.item().state & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return previous;
  });
}

DWORD CheckMenuItem(HMENU handle, UINT id, UINT check) {
  return withItem(handle, id, (check & MF_BYPOSITION) != 0, DWORD(kNotFound), [check](ItemRef ref) {
    DWORD previous = ref.item().state & MF_CHECKED;
    ref.item().state = (ref.item().state & ~MF_CHECKED) | (check & MF_CHECKED);
    return previous;
  });
}

BOOL CheckMenuRadioItem(HMENU handle, UINT first, UINT last, UINT check, UINT flags) {
  MenuLock lock(menuMutex());
  Menu* menu = menuOrFailLocked(handle);
  if (!menu) return FALSE;
  bool byPosition = (flags & MF_BYPOSITION) != 0;
  ItemRef chosen = findItemLocked(*menu, check, byPosition);
  if (!chosen) return FALSE;
  // The group lies in the menu that holds the chosen item.
  Menu& group = *chosen.menu;
  for (size_t i = 0; i < group.items.size(); ++i) {
    MenuItem& item = group.items[i];
    UINT key = byPosition ? static_cast<UINT>(i) : item.id;
    if (key < first || key > last || item.separator()) continue;
    if (i == chosen.index) {
      item.type |= MFT_RADIOCHECK;
      item.state |= MFS_CHECKED;
    } else {
      item.state &= ~MFS_CHECKED;
    }
  }
  return TRUE;
}

UINT GetMenuState(HMENU handle, UINT id, UINT flags) {
  return withItem(handle, id, (flags & MF_BYPOSITION) != 0, kNotFound, [](ItemRef ref) {
    const MenuItem& item = ref.item();
    UINT state = stateFlags(item);
    if (!item.subMenu) return state;
    Menu* sub = findMenuLocked(item.subMenu);
    UINT count = sub ? static_cast<UINT>(sub->items.size()) : 0;
    return (std::min<UINT>(count, 0xFF) << 8) | (state & 0xFF);
  });
}

int GetMenuItemCount(HMENU handle) {
  MenuLock lock(menuMutex());
  Menu* menu = menuOrFailLocked(handle);
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
  MenuLock lock(menuMutex());
  Menu* menu = menuOrFailLocked(handle);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return kNotFound;
  const MenuItem& item = menu->items[static_cast<size_t>(position)];
  return item.subMenu ? kNotFound : item.id;
}

HMENU GetSubMenu(HMENU handle, int position) {
  MenuLock lock(menuMutex());
  Menu* menu = menuOrFailLocked(handle);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return nullptr;
  return menu->items[static_cast<size_t>(position)].subMenu;
}

int GetMenuStringW(HMENU handle, UINT id, LPWSTR buffer, int maxCount, UINT flags) {
  return withItem(handle, id, (flags & MF_BYPOSITION) != 0, 0, [buffer, maxCount](ItemRef ref) {
    const MenuItem& item = ref.item();
    std::wstring text = (item.type & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP)) ? std::wstring() : item.text;
    if (!buffer || maxCount <= 0) return static_cast<int>(text.size());
    size_t n = std::min<size_t>(text.size(), static_cast<size_t>(maxCount - 1));
    text.copy(buffer, n);
    buffer[n] = L'\0';
    return static_cast<int>(n);
  });
}

BOOL GetMenuItemInfoW(HMENU handle, UINT position, BOOL byPosition, LPMENUITEMINFOW info) {
  if (!infoSizeOk(info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return withItem(handle, position, byPosition != FALSE, FALSE, [info](ItemRef ref) {
    const MenuItem& item = ref.item();
    UINT mask = info->fMask;
    bool plainText = !(item.type & (MFT_SEPARATOR | MFT_OWNERDRAW | MFT_BITMAP));
    if (mask & (MIIM_TYPE | MIIM_FTYPE)) info->fType = item.type;
    if (mask & MIIM_TYPE) {
      if (item.type & MFT_BITMAP)
        info->dwTypeData = reinterpret_cast<LPWSTR>(item.bitmap);
      else if (plainText)
        copyString(item.text, info);
      else
        info->cch = 0;
    }
    if (mask & MIIM_STRING) copyString(item.separator() ? std::wstring() : item.text, info);
    if ((mask & MIIM_BITMAP) && info->cbSize == sizeof(MENUITEMINFOW)) info->hbmpItem = item.bitmap;
    if (mask & MIIM_STATE) info->fState = item.state;
    if (mask & MIIM_ID) info->wID = item.id;
    if (mask & MIIM_SUBMENU) info->hSubMenu = item.subMenu;
    if (mask & MIIM_CHECKMARKS) {
      info->hbmpChecked = item.checkedBitmap;
      info->hbmpUnchecked = item.uncheckedBitmap;
    }
    if (mask & MIIM_DATA) info->dwItemData = item.data;
    return TRUE;
  });
}

BOOL SetMenuItemInfoW(HMENU handle, UINT position, BOOL byPosition, LPCMENUITEMINFOW info) {
  if (!infoSizeOk(info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return withItem(handle, position, byPosition != FALSE, FALSE, [info](ItemRef ref) {
    MenuItem item = ref.item();
    if (!applyInfoLocked(*ref.menu, item, *info)) return FALSE;
    ref.item() = item;
    if (item.state & MFS_DEFAULT) keepOneDefault(*ref.menu, ref.index);
    return TRUE;
  });
}

BOOL InsertMenuItemW(HMENU handle, UINT position, BOOL byPosition, LPCMENUITEMINFOW info) {
  if (!infoSizeOk(info)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  MenuLock lock(menuMutex());
  Menu* menu = menuOrFailLocked(handle);
  if (!menu) return FALSE;
  MenuItem item;
  if (!applyInfoLocked(*menu, item, *info)) return FALSE;
  return insertAt(handle, position, byPosition != FALSE, item, item.subMenu) ? TRUE : FALSE;
}

BOOL SetMenuDefaultItem(HMENU handle, UINT position, UINT byPosition) {
  MenuLock lock(menuMutex());
  Menu* menu = menuOrFailLocked(handle);
  if (!menu) return FALSE;
  if (position == kNotFound) {
    keepOneDefault(*menu, menu->items.size());
    return TRUE;
  }
  // The default is an item of this menu itself, never of a sub-menu.
  size_t index = menu->items.size();
  if (byPosition) {
    if (position < menu->items.size()) index = position;
  } else {
    for (size_t i = 0; i < menu->items.size(); ++i)
      if (menu->items[i].id == position && !menu->items[i].separator()) {
        index = i;
        break;
      }
  }
  if (index == menu->items.size()) {
    SetLastError(ERROR_MENU_ITEM_NOT_FOUND);
    return FALSE;
  }
  menu->items[index].state |= MFS_DEFAULT;
  keepOneDefault(*menu, index);
  return TRUE;
}

UINT GetMenuDefaultItem(HMENU handle, UINT byPosition, UINT flags) {
  MenuLock lock(menuMutex());
  Menu* menu = menuOrFailLocked(handle);
  for (int depth = 0; menu && depth < 64; ++depth) {
    size_t i = 0;
    while (i < menu->items.size() && !(menu->items[i].state & MFS_DEFAULT)) ++i;
    if (i == menu->items.size()) return kNotFound;
    const MenuItem& item = menu->items[i];
    if (item.disabled() && !(flags & GMDI_USEDISABLED)) return kNotFound;
    UINT answer = byPosition ? static_cast<UINT>(i) : item.id;
    if (!(flags & GMDI_GOINTOPOPUPS) || !item.subMenu) return answer;
    Menu* sub = findMenuLocked(item.subMenu);
    bool subHasDefault = false;
    if (sub)
      for (const MenuItem& s : sub->items) subHasDefault = subHasDefault || (s.state & MFS_DEFAULT);
    if (!subHasDefault) return answer;
    menu = sub;
  }
  return kNotFound;
}
