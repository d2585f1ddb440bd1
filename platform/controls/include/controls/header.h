/*
 * Defines the constants and structures that a header control and its owner exchange: requests go
 * to the control as HDM_ messages, mostly with an HDITEMW, and events come back as HDN_ codes in
 * an NMHEADERW. The values are a binary contract with the code that uses them, so neither numbers
 * nor field order can change freely.
 */
#pragma once
// The header control's interface ("SysHeader32"): items, messages and
// notifications. Included through <commctrl.h>.

#include <windows.h>

#define WC_HEADERW L"SysHeader32"
#define WC_HEADER WC_HEADERW

// Styles
#define HDS_HORZ 0x0000
#define HDS_BUTTONS 0x0002
#define HDS_HOTTRACK 0x0004
#define HDS_HIDDEN 0x0008
#define HDS_DRAGDROP 0x0040
#define HDS_FULLDRAG 0x0080

// Item fields (HDITEMW.mask)
#define HDI_WIDTH 0x0001
// The same bit as HDI_WIDTH, because both select the single field cxy.
#define HDI_HEIGHT HDI_WIDTH
#define HDI_TEXT 0x0002
#define HDI_FORMAT 0x0004
#define HDI_LPARAM 0x0008
#define HDI_BITMAP 0x0010
#define HDI_IMAGE 0x0020
#define HDI_DI_SETITEM 0x0040
#define HDI_ORDER 0x0080

// Item formats (HDITEMW.fmt)
#define HDF_LEFT 0x0000
#define HDF_RIGHT 0x0001
#define HDF_CENTER 0x0002
// Covers both alignment bits. HDF_LEFT is zero and cannot be tested with a plain AND, so mask
// first and compare: 0x4001 & 0x0003 gives 1, which is HDF_RIGHT on a text item.
#define HDF_JUSTIFYMASK 0x0003
#define HDF_RTLREADING 0x0004
#define HDF_SORTDOWN 0x0200
#define HDF_SORTUP 0x0400
#define HDF_IMAGE 0x0800
#define HDF_BITMAP_ON_RIGHT 0x1000
#define HDF_BITMAP 0x2000
#define HDF_STRING 0x4000
#define HDF_OWNERDRAW 0x8000

// The mask says which of the other fields take part in a call, so a field without its HDI_ bit is
// not to be relied on.
struct HDITEMW {
  UINT mask;
  int cxy;
  LPWSTR pszText;
  HBITMAP hbm;
  // The room in pszText, in characters, when text is being fetched.
  int cchTextMax;
  int fmt;
  LPARAM lParam;
  int iImage;
  // The position on screen from the left, which can differ from the item's index once columns are
  // rearranged.
  int iOrder;
  UINT type;
  void* pvFilter;
  UINT state;
};
typedef HDITEMW HDITEM;
typedef HDITEMW* LPHDITEMW;
typedef HDITEMW* LPHDITEM;

// Both members point to storage supplied by the sender of HDM_LAYOUT, so they have to be set
// before the message is sent.
struct HDLAYOUT {
  RECT* prc;         // in: the parent's area; out: what is left below the header
  WINDOWPOS* pwpos;  // out: where the header goes
};
typedef HDLAYOUT* LPHDLAYOUT;

// Hit-test areas
#define HHT_NOWHERE 0x0001
#define HHT_ONHEADER 0x0002
#define HHT_ONDIVIDER 0x0004
#define HHT_ONDIVOPEN 0x0008
#define HHT_ABOVE 0x0100
#define HHT_BELOW 0x0200
#define HHT_TORIGHT 0x0400
#define HHT_TOLEFT 0x0800

// The sender fills in pt; the control answers with the HHT_ bits in flags and the item in iItem.
struct HDHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
};
typedef HDHITTESTINFO* LPHDHITTESTINFO;

// Messages
#define HDM_FIRST 0x1200
#define HDM_GETITEMCOUNT (HDM_FIRST + 0)
#define HDM_DELETEITEM (HDM_FIRST + 2)
#define HDM_LAYOUT (HDM_FIRST + 5)
#define HDM_HITTEST (HDM_FIRST + 6)
#define HDM_GETITEMRECT (HDM_FIRST + 7)
#define HDM_SETIMAGELIST (HDM_FIRST + 8)
#define HDM_GETIMAGELIST (HDM_FIRST + 9)
#define HDM_INSERTITEMW (HDM_FIRST + 10)
#define HDM_GETITEMW (HDM_FIRST + 11)
#define HDM_SETITEMW (HDM_FIRST + 12)
// Turns a display position into an item index; the two order-array messages below carry the whole
// mapping.
#define HDM_ORDERTOINDEX (HDM_FIRST + 15)
#define HDM_GETORDERARRAY (HDM_FIRST + 17)
#define HDM_SETORDERARRAY (HDM_FIRST + 18)
#define HDM_INSERTITEM HDM_INSERTITEMW
#define HDM_GETITEM HDM_GETITEMW
#define HDM_SETITEM HDM_SETITEMW

// Notifications (NMHDR.code), with an NMHEADERW
#define HDN_FIRST (0U - 300U)
// The codes count down from an unsigned zero and wrap: HDN_FIRST is 4294966996, or -300 when read
// as signed. They must therefore be compared as UINT, like NMHDR.code.
#define HDN_ITEMCHANGINGA (HDN_FIRST - 0)
#define HDN_ITEMCHANGEDA (HDN_FIRST - 1)
#define HDN_ITEMCLICKA (HDN_FIRST - 2)
#define HDN_ITEMDBLCLICKA (HDN_FIRST - 3)
#define HDN_DIVIDERDBLCLICKA (HDN_FIRST - 5)
#define HDN_BEGINTRACKA (HDN_FIRST - 6)
#define HDN_ENDTRACKA (HDN_FIRST - 7)
#define HDN_TRACKA (HDN_FIRST - 8)
#define HDN_BEGINDRAG (HDN_FIRST - 10)
#define HDN_ENDDRAG (HDN_FIRST - 11)
// Each wide code lies 20 below its ANSI partner, as with HDN_ITEMCLICKA at -302 and HDN_ITEMCLICKW
// at -322. The two drag codes above carry no text variant.
#define HDN_ITEMCHANGINGW (HDN_FIRST - 20)
#define HDN_ITEMCHANGEDW (HDN_FIRST - 21)
#define HDN_ITEMCLICKW (HDN_FIRST - 22)
#define HDN_ITEMDBLCLICKW (HDN_FIRST - 23)
#define HDN_DIVIDERDBLCLICKW (HDN_FIRST - 25)
#define HDN_BEGINTRACKW (HDN_FIRST - 26)
#define HDN_ENDTRACKW (HDN_FIRST - 27)
#define HDN_TRACKW (HDN_FIRST - 28)
// The names without a suffix always choose the wide codes, whether or not UNICODE is defined.
#define HDN_ITEMCHANGING HDN_ITEMCHANGINGW
#define HDN_ITEMCHANGED HDN_ITEMCHANGEDW
#define HDN_ITEMCLICK HDN_ITEMCLICKW
#define HDN_ITEMDBLCLICK HDN_ITEMDBLCLICKW
#define HDN_DIVIDERDBLCLICK HDN_DIVIDERDBLCLICKW
#define HDN_BEGINTRACK HDN_BEGINTRACKW
#define HDN_ENDTRACK HDN_ENDTRACKW
#define HDN_TRACK HDN_TRACKW

struct NMHEADERW {
  NMHDR hdr;
  int iItem;
  int iButton;  // 0 left, 1 right, 2 middle
  HDITEMW* pitem;
};
typedef NMHEADERW NMHEADER;
typedef NMHEADERW* LPNMHEADERW;
typedef NMHEADERW* LPNMHEADER;
typedef NMHEADERW HD_NOTIFY;
