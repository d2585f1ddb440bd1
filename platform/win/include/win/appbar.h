#pragma once
// The taskbar's place: the edge of the screen that the work area leaves out.

#include <kernel/base.h>

#define ABM_GETTASKBARPOS 0x00000005
#define ABE_LEFT 0
#define ABE_TOP 1
#define ABE_RIGHT 2
#define ABE_BOTTOM 3

struct APPBARDATA {
  DWORD cbSize;
  HWND hWnd;
  UINT uCallbackMessage;
  UINT uEdge;
  RECT rc;
  LPARAM lParam;
};
typedef APPBARDATA* PAPPBARDATA;

// ABM_GETTASKBARPOS: fills uEdge and rc from the monitor and its work area;
// FALSE when the work area is the whole screen (no taskbar) or cbSize is
// too small. Other messages answer 0.
UINT_PTR SHAppBarMessage(DWORD message, PAPPBARDATA data);
