#pragma once
// The handle behind a framework object reached through a pointer that may
// be null: a null handle then. A member call through a null pointer is
// undefined behaviour, even one of the GetSafe... accessors that test
// `this` (an optimiser may drop the test), so such pointers go through these.

#include <windows.h>

#include <mfc/CDC.h>
#include <mfc/CGdiObject.h>
#include <mfc/CImageList.h>
#include <mfc/CMenu.h>
#include <mfc/CWnd.h>

namespace mfc {

inline HWND safeHwnd(const CWnd* p) { return p ? p->GetSafeHwnd() : nullptr; }
inline HGDIOBJ safeHandle(const CGdiObject* p) { return p ? p->GetSafeHandle() : nullptr; }
inline HIMAGELIST safeHandle(const CImageList* p) { return p ? p->GetSafeHandle() : nullptr; }
inline HDC safeHdc(const CDC* p) { return p ? p->GetSafeHdc() : nullptr; }
inline HMENU safeHmenu(const CMenu* p) { return p ? p->GetSafeHmenu() : nullptr; }

}  // namespace mfc
