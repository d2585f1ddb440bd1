/*
 * Keeps one menu handle in m_hMenu and offers the menu's operations as members. CreateMenu,
 * CreatePopupMenu, LoadMenu or Attach supplies the handle, and Detach releases it from the object.
 * Items are then addressed by command id or by position, as the flags or fByPos say.
 */
#pragma once
// Wrapper of a menu handle. Declared here for the window framework; the
// members are defined together with the platform's menus.

#include <mfc/CObject.h>
#include <mfc/Types.h>

class CWnd;
// Names alone are enough, since the members below take these structures by pointer.
struct MENUITEMINFOW;
struct TPMPARAMS;
struct DRAWITEMSTRUCT;
struct MEASUREITEMSTRUCT;

class CMenu : public CObject {
 public:
  CMenu();
  ~CMenu() override;

  HMENU m_hMenu = nullptr;

  operator HMENU() const { return m_hMenu; }
  // Null when called through a null pointer.
  HMENU GetSafeHmenu() const;

  static CMenu* FromHandle(HMENU hMenu);
  // Only an object the handle is attached to; no temporary is made.
  static CMenu* FromHandlePermanent(HMENU hMenu);
  static void DeleteTempMap();
  BOOL Attach(HMENU hMenu);
  HMENU Detach();

  BOOL CreateMenu();
  BOOL CreatePopupMenu();
  BOOL LoadMenu(UINT nIDResource);
  BOOL DestroyMenu();

  // With MF_POPUP in nFlags, nIDNewItem carries the handle of the submenu instead of a command id.
  BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
  BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
  BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCWSTR lpszNewItem = nullptr);
  // Takes the item out but leaves its submenu alive for reuse, whereas DeleteMenu destroys the
  // submenu too.
  BOOL RemoveMenu(UINT nPosition, UINT nFlags);
  BOOL DeleteMenu(UINT nPosition, UINT nFlags);
  UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
  UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
  BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
  BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
  UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE);
  int GetMenuItemCount() const;
  // An item that opens a submenu has no command id and yields 0xFFFFFFFF.
  UINT GetMenuItemID(int nPos) const;
  UINT GetMenuState(UINT nID, UINT nFlags) const;
  int GetMenuString(UINT nIDItem, LPWSTR lpString, int nMaxCount, UINT nFlags) const;
  BOOL GetMenuItemInfo(UINT uItem, MENUITEMINFOW* lpMenuItemInfo, BOOL fByPos = FALSE);
  BOOL SetMenuItemInfo(UINT uItem, MENUITEMINFOW* lpMenuItemInfo, BOOL fByPos = FALSE);
  CMenu* GetSubMenu(int nPos) const;

  // The point is in screen coordinates. With TPM_RETURNCMD in nFlags, the result is the chosen
  // command id rather than a success flag.
  BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
  BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, TPMPARAMS* lptpm);

  // Owner-drawn items.
  virtual void DrawItem(DRAWITEMSTRUCT* lpDrawItemStruct);
  virtual void MeasureItem(MEASUREITEMSTRUCT* lpMeasureItemStruct);

 private:
  // Copying is barred because two objects would hold the same menu handle.
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;
};
