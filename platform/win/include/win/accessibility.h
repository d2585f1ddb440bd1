#pragma once
// The windowing side of accessibility: WinEvents raised by windows and heard
// through hooks, the standard accessible object of a window, and asking a
// window for its accessible object (WM_GETOBJECT).

#include <com/accessible.h>
#include <kernel/base.h>

#define OBJID_WINDOW ((LONG)0x00000000)
#define OBJID_SYSMENU ((LONG)0xFFFFFFFF)
#define OBJID_TITLEBAR ((LONG)0xFFFFFFFE)
#define OBJID_MENU ((LONG)0xFFFFFFFD)
#ifndef OBJID_CLIENT
#define OBJID_HSCROLL ((LONG)0xFFFFFFFA)
#define OBJID_VSCROLL ((LONG)0xFFFFFFFB)
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)
#endif
#define OBJID_CARET ((LONG)0xFFFFFFF8)
#define OBJID_CURSOR ((LONG)0xFFFFFFF7)

#define EVENT_MIN 0x00000001
#define EVENT_MAX 0x7FFFFFFF
#define EVENT_SYSTEM_MENUSTART 0x0004
#define EVENT_SYSTEM_MENUEND 0x0005
#define EVENT_SYSTEM_MENUPOPUPSTART 0x0006
#define EVENT_SYSTEM_MENUPOPUPEND 0x0007
#define EVENT_OBJECT_CREATE 0x8000
#define EVENT_OBJECT_DESTROY 0x8001
#define EVENT_OBJECT_SHOW 0x8002
#define EVENT_OBJECT_HIDE 0x8003
#define EVENT_OBJECT_REORDER 0x8004
#define EVENT_OBJECT_FOCUS 0x8005
#define EVENT_OBJECT_SELECTION 0x8006
#define EVENT_OBJECT_SELECTIONADD 0x8007
#define EVENT_OBJECT_SELECTIONREMOVE 0x8008
#define EVENT_OBJECT_SELECTIONWITHIN 0x8009
#define EVENT_OBJECT_STATECHANGE 0x800A
#define EVENT_OBJECT_LOCATIONCHANGE 0x800B
#define EVENT_OBJECT_NAMECHANGE 0x800C
#define EVENT_OBJECT_DESCRIPTIONCHANGE 0x800D
#define EVENT_OBJECT_VALUECHANGE 0x800E

// SetWinEventHook flags. Every hook is called on the thread that raises the
// event, before NotifyWinEvent returns (there are no other processes).
#define WINEVENT_OUTOFCONTEXT 0x0000
#define WINEVENT_SKIPOWNTHREAD 0x0001
#define WINEVENT_SKIPOWNPROCESS 0x0002
#define WINEVENT_INCONTEXT 0x0004

DECLARE_HANDLE(HWINEVENTHOOK);
typedef void (*WINEVENTPROC)(HWINEVENTHOOK hook, DWORD event, HWND hwnd, LONG idObject, LONG idChild,
                             DWORD idEventThread, DWORD dwmsEventTime);

void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild);
// idProcess 0 for every process (this one is the only one), idThread 0 for
// every thread. Null with ERROR_INVALID_PARAMETER for no procedure or an
// empty range.
HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE hmodWinEventProc, WINEVENTPROC proc,
                              DWORD idProcess, DWORD idThread, DWORD dwFlags);
BOOL UnhookWinEvent(HWINEVENTHOOK hook);
// Whether some hook would hear the event, so a sender can spare the work of
// describing it.
BOOL IsWinEventHookInstalled(DWORD event);

// The platform's own accessible object of a window (OBJID_WINDOW) or of its
// client area (OBJID_CLIENT): name from the window text, location, state from
// visibility, enabling and focus, taking the focus, the window as parent.
HRESULT CreateStdAccessibleObject(HWND hwnd, LONG idObject, REFIID riid, void** ppvObject);
// Asks the window with WM_GETOBJECT; a window that answers 0 gets the
// standard object.
HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD dwObjectID, REFIID riid, void** ppvObject);
