#pragma once
// Message boxes: a plain modal box drawn by the framework, with the text,
// the buttons of its type and the keyboard of the platform's box. It runs
// as a win::ModalLoop of kind MessageBox whose description is the text, so
// tests answer it with win::ScopedModalAnswer (loop.end(IDYES)) or by
// driving its keys.

#include <kernel/base.h>

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_USERICON 0x00000080L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_NOFOCUS 0x00008000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000L
#define MB_TOPMOST 0x00040000L
#define MB_RIGHT 0x00080000L
#define MB_RTLREADING 0x00100000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L
#define MB_MODEMASK 0x00003000L
#define MB_MISCMASK 0x0000C000L

// Shows the box owned by `owner` (disabled meanwhile) and answers the id of
// the button chosen (IDOK, IDCANCEL, IDYES...), or 0 when it could not be
// shown or the application quit while it was up.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  return MessageBoxW(owner, text, caption, type);
}

// A box owned by the application's main window, titled with its name.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

// The system's icons, the pictures of the message box (32 x 32): with no
// instance, IDI_WARNING, IDI_ERROR, IDI_INFORMATION and IDI_QUESTION (and
// their older names) give a shared icon that is never destroyed; anything
// else gives null.
#define IDI_HAND (reinterpret_cast<LPCWSTR>(32513))
#define IDI_QUESTION (reinterpret_cast<LPCWSTR>(32514))
#define IDI_EXCLAMATION (reinterpret_cast<LPCWSTR>(32515))
#define IDI_ASTERISK (reinterpret_cast<LPCWSTR>(32516))
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
