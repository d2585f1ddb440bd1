#pragma once
// Accelerator tables: keys with modifiers that a message loop turns into
// WM_COMMAND for a window before the key is dispatched.

#include <kernel/base.h>
#include <win/messages.h>

DECLARE_HANDLE(HACCEL);

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

typedef struct tagACCEL {
  BYTE fVirt;
  WORD key;
  WORD cmd;
} ACCEL, *LPACCEL;

HACCEL CreateAcceleratorTableW(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
int CopyAcceleratorTableW(HACCEL table, LPACCEL entries, int count);
// Sends WM_COMMAND (high word of wParam 1) to `hwnd` when the key message
// matches an entry; nonzero then.
int TranslateAcceleratorW(HWND hwnd, HACCEL table, const MSG* msg);
