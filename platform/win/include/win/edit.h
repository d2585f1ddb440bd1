/*
 * Defines the constants through which a program creates, drives and listens to an edit control,
 * plus macros for its cue banner. Styles are bits given at creation, messages go to the control,
 * and notifications come back in WM_COMMAND. The macros expand to SendMessageW, which must be
 * declared where they are used.
 */
#pragma once
// Edit controls: styles (ES_*), messages (EM_*) and notifications (EN_*).

#include <kernel/base.h>

#define WC_EDITW L"EDIT"
#define WC_EDIT WC_EDITW

// Styles
#define ES_LEFT 0x0000L
// Alignment is the low two bits and left is 0, so left cannot be found with a bit test: mask with
// 3 and compare.
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

// Messages
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SETRECT 0x00B3
#define EM_SETRECTNP 0x00B4
#define EM_SCROLL 0x00B5
#define EM_LINESCROLL 0x00B6
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9
#define EM_SETTABSTOPS 0x00CB
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_SETREADONLY 0x00CF
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_SETMARGINS 0x00D3
#define EM_GETMARGINS 0x00D4
// The same number as EM_LIMITTEXT, so one switch cannot have a case for both.
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_GETLIMITTEXT 0x00D5
#define EM_POSFROMCHAR 0x00D6
#define EM_CHARFROMPOS 0x00D7
#define ECM_FIRST 0x1500
#define EM_SETCUEBANNER (ECM_FIRST + 1)
#define EM_GETCUEBANNER (ECM_FIRST + 2)

// EM_SETMARGINS
#define EC_LEFTMARGIN 0x0001
#define EC_RIGHTMARGIN 0x0002
#define EC_USEFONTINFO 0xFFFF

// Notifications (WM_COMMAND, high word of wParam)
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
// With control id 5, wParam is 0x03000005.
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// Edit_* helpers of the original interface, as the system's code calls them.
#define Edit_SetCueBannerText(hwnd, text) \
  ((BOOL)SendMessageW((hwnd), EM_SETCUEBANNER, 0, (LPARAM)(LPCWSTR)(text)))
// The cast accepts a pointer of another type without complaint, so `text` must already be a wide
// string.
#define Edit_SetCueBannerTextFocused(hwnd, text, drawFocused) \
  ((BOOL)SendMessageW((hwnd), EM_SETCUEBANNER, (WPARAM)(drawFocused), (LPARAM)(LPCWSTR)(text)))
// The buffer goes in wParam and its size in lParam, the reverse of WM_GETTEXT.
#define Edit_GetCueBannerText(hwnd, buffer, count) \
  ((BOOL)SendMessageW((hwnd), EM_GETCUEBANNER, (WPARAM)(LPWSTR)(buffer), (LPARAM)(count)))
