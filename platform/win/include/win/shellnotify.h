#pragma once
// The notification area (the tray): Shell_NotifyIconW and the icon loading
// its callers use. A screen backend shows the icons (win/tray.h); without
// one, or while no tray runs, an added icon is kept and shown once a tray
// appears. A tray that goes away forgets the icons it showed, as a
// restarted shell does, so a modification fails until the icon is added
// again.

#include <kernel/base.h>

#define NIM_ADD 0x00000000
#define NIM_MODIFY 0x00000001
#define NIM_DELETE 0x00000002
#define NIM_SETFOCUS 0x00000003
#define NIM_SETVERSION 0x00000004

#define NIF_MESSAGE 0x00000001
#define NIF_ICON 0x00000002
#define NIF_TIP 0x00000004
#define NIF_STATE 0x00000008
#define NIF_INFO 0x00000010

#define NIS_HIDDEN 0x00000001

#define NIIF_NONE 0x00000000
#define NIIF_INFO 0x00000001
#define NIIF_WARNING 0x00000002
#define NIIF_ERROR 0x00000003

#define NIN_BALLOONSHOW (WM_USER + 2)
#define NIN_BALLOONHIDE (WM_USER + 3)
#define NIN_BALLOONTIMEOUT (WM_USER + 4)
#define NIN_BALLOONUSERCLICK (WM_USER + 5)

struct NOTIFYICONDATAW {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  WCHAR szTip[128];
  DWORD dwState;
  DWORD dwStateMask;
  WCHAR szInfo[256];
  union {
    UINT uTimeout;
    UINT uVersion;
  };
  WCHAR szInfoTitle[64];
  DWORD dwInfoFlags;
};
typedef NOTIFYICONDATAW* PNOTIFYICONDATAW;

// cbSize must be sizeof(NOTIFYICONDATAW); the icon is copied, so the caller
// may destroy its own after the call.
BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data);

#include <win/static.h>  // the image kinds

#define LR_DEFAULTCOLOR 0x00000000
#define LR_LOADFROMFILE 0x00000010
#define LR_DEFAULTSIZE 0x00000040
#define LR_SHARED 0x00008000

// Icons and bitmaps from a file (LR_LOADFROMFILE; any picture the image
// decoder reads). Resources of a module are not kept here: null with
// ERROR_RESOURCE_NAME_NOT_FOUND. The picture keeps its own size.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
