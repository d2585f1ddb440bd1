/*
 * Builds a constant table of message rows for a class, linked to the table of its base class. The
 * begin and end macros open and close a function whose static array is that table, so the entry
 * macros between them stand inside an array initialiser. Those macros expand through
 * AFX_MSG_ENTRY, except ON_REGISTERED_MESSAGE, which writes its row out. The lambda in a row reads
 * its arguments from the AFX_MSGCALL, leaves an answer in c_.result where the message has one, and
 * returns TRUE for handled or FALSE to let the message go on. The names ThisClass, t_ and c_ tie
 * the macros together, so renaming one means changing it in each macro that uses it.
 */
#pragma once
// Message-map macros.
//
//   class CMyWnd : public CWnd {
//     ...
//     afx_msg void OnSize(UINT nType, int cx, int cy);
//     DECLARE_MESSAGE_MAP()
//   };
//   BEGIN_MESSAGE_MAP(CMyWnd, CWnd)
//     ON_WM_SIZE()
//     ON_BN_CLICKED(IDOK, &CMyWnd::OnOK)
//   END_MESSAGE_MAP()
//
// Each entry holds a small function that unpacks the message and calls the
// handler on the class the map belongs to (ThisClass), so handlers may be
// protected and non-virtual, with the argument lists the framework gives
// them. Messages no entry takes go on to the base class's map, and finally
// to the default window procedure. Handlers that the entry does not name
// after the message are given as member pointers (&CMyWnd::OnOK).

#include <mfc/CCmdTarget.h>

#define afx_msg

// The static function reaches this class's own table without an object, which is how a derived map
// links to it, while the virtual one finds the table of the object's real class. The expansion
// leaves the class at protected access, so members declared after it need their own access label.
#define DECLARE_MESSAGE_MAP()                      \
 protected:                                        \
  static const AFX_MSGMAP* GetThisMessageMap();    \
  const AFX_MSGMAP* GetMessageMap() const override;

// Leaves the function and the array open for END_MESSAGE_MAP to close. TheBaseClass is named here
// because the closing macro takes no arguments. The lambdas are written inside a member function
// of theClass, and that gives them access to its protected handlers.
#define AFX_BEGIN_MESSAGE_MAP_BODY(theClass, baseClass)          \
  {                                                              \
    using ThisClass [[maybe_unused]] = theClass;                 \
    using TheBaseClass [[maybe_unused]] = baseClass;             \
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {

// GetThisMessageMap comes last because its body stays open: what follows up to END_MESSAGE_MAP
// must be entries alone. They end in their own comma, so they are written with no separator or
// semicolon.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
  const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
  const AFX_MSGMAP* theClass::GetThisMessageMap() AFX_BEGIN_MESSAGE_MAP_BODY(theClass, baseClass)

// For a class template with one type parameter; each instantiation gets its own static table, with
// ThisClass naming that instantiation. A baseClass with a bare comma in its template arguments
// would be split by the preprocessor, so give such a base an alias first.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                 \
  template <typename type_name>                                                     \
  const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const {                    \
    return GetThisMessageMap();                                                     \
  }                                                                                 \
  template <typename type_name>                                                     \
  const AFX_MSGMAP* theClass<type_name>::GetThisMessageMap()                        \
      AFX_BEGIN_MESSAGE_MAP_BODY(theClass<type_name>, baseClass)

// The all-zero row with a null function marks the end of the table, and keeps the array legal when
// the map has no entries. Its six values follow the order of a normal row: message, code, first
// id, last id, pointer to a registered number, function. The base is linked by the address of its
// function, not of its table, so the base's table need not exist yet when this one is set up.
#define END_MESSAGE_MAP()                                                                 \
  {0, 0, 0, 0, nullptr, nullptr}                                                          \
  }                                                                                       \
  ;                                                                                       \
  static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
  return &messageMap;                                                                     \
  }

// The member a handler argument names (&Class::Name), called on the map's
// own class.
#define AFX_MEMBER(memberFxn) (t_->*(memberFxn))

// One entry: message, code, first and last id, then the body of the
// handler, which sees `t_` (the object as ThisClass) and `c_` (the call).
#define AFX_MSG_ENTRY(msg, code, id, lastId, ...)                                                       \
  {static_cast<UINT>(msg), static_cast<UINT>(static_cast<WORD>(code)), static_cast<UINT>(id),           \
   static_cast<UINT>(lastId), nullptr, [](CCmdTarget * pTarget_, AFX_MSGCALL & c_) -> BOOL {           \
     [[maybe_unused]] ThisClass* t_ = static_cast<ThisClass*>(pTarget_);                                \
     (void)c_;                                                                                           \
     __VA_ARGS__                                                                                         \
   }},

// A window message whose handler is named by the framework.
#define AFX_WM_ENTRY(msg, ...) AFX_MSG_ENTRY(msg, 0, 0, 0, __VA_ARGS__ return TRUE;)

// These shorthands read the call as c_, so they work just inside an entry's body. The cast keeps
// the low 32 bits of wParam.
#define AFX_WP_UINT static_cast<UINT>(c_.wParam)
#define AFX_LP_UINT static_cast<UINT>(c_.lParam)
// The coordinates are taken as signed 16-bit values, so a point left of or above the origin stays
// negative: a low word of 0xFFF6 gives x = -10, where plain LOWORD would give 65526.
#define AFX_LP_POINT CPoint(GET_X_LPARAM(c_.lParam), GET_Y_LPARAM(c_.lParam))
#define AFX_WP_WND CWnd::FromHandle(reinterpret_cast<HWND>(c_.wParam))
#define AFX_LP_WND CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam))

// ---- Window messages, with the framework's handler names and arguments ----

#define ON_WM_CREATE() \
  AFX_WM_ENTRY(WM_CREATE, c_.result = t_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c_.lParam));)
// The handler's answer becomes the message result. By the Win32 rules zero refuses the window
// here, while WM_CREATE refuses it with -1.
#define ON_WM_NCCREATE() \
  AFX_WM_ENTRY(WM_NCCREATE, c_.result = t_->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(c_.lParam));)
#define ON_WM_DESTROY() AFX_WM_ENTRY(WM_DESTROY, t_->OnDestroy();)
// The last message a window gets, sent after WM_DESTROY and after its child windows are gone, so
// cleanup that needs the children belongs in OnDestroy.
#define ON_WM_NCDESTROY() AFX_WM_ENTRY(WM_NCDESTROY, t_->OnNcDestroy();)
// Taking the message replaces the default handling, which destroys the window. A handler that
// wants the window to close has to destroy it or pass the message on.
#define ON_WM_CLOSE() AFX_WM_ENTRY(WM_CLOSE, t_->OnClose();)
// The words are cast to short because a window may lie at negative coordinates: 0xFFF6 must arrive
// as -10. ON_WM_SIZE needs no such cast, since a client size is not negative.
#define ON_WM_MOVE() \
  AFX_WM_ENTRY(WM_MOVE, t_->OnMove(static_cast<short>(LOWORD(c_.lParam)), static_cast<short>(HIWORD(c_.lParam)));)
#define ON_WM_SIZE() AFX_WM_ENTRY(WM_SIZE, t_->OnSize(AFX_WP_UINT, LOWORD(c_.lParam), HIWORD(c_.lParam));)
// The handler may change the drag rectangle in place through the pointer. It returns nothing, so
// the entry itself sets the TRUE that Win32 expects from a window that processed the message.
#define ON_WM_SIZING() AFX_WM_ENTRY(WM_SIZING, t_->OnSizing(AFX_WP_UINT, reinterpret_cast<LPRECT>(c_.lParam)); c_.result = TRUE;)
#define ON_WM_MOVING() AFX_WM_ENTRY(WM_MOVING, t_->OnMoving(AFX_WP_UINT, reinterpret_cast<LPRECT>(c_.lParam)); c_.result = TRUE;)
#define ON_WM_ENTERSIZEMOVE() AFX_WM_ENTRY(WM_ENTERSIZEMOVE, t_->OnEnterSizeMove();)
#define ON_WM_EXITSIZEMOVE() AFX_WM_ENTRY(WM_EXITSIZEMOVE, t_->OnExitSizeMove();)
// The structure comes filled with defaults and is edited in place; the handler has no other way to
// answer.
#define ON_WM_GETMINMAXINFO() AFX_WM_ENTRY(WM_GETMINMAXINFO, t_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c_.lParam));)
// The last chance to alter a move or resize: edits to the WINDOWPOS take effect, whereas after
// WM_WINDOWPOSCHANGED the change is done. The default handling of that later message is what sends
// WM_SIZE and WM_MOVE, so a handler that does not pass it on silences those two.
#define ON_WM_WINDOWPOSCHANGING() \
  AFX_WM_ENTRY(WM_WINDOWPOSCHANGING, t_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(c_.lParam));)
#define ON_WM_WINDOWPOSCHANGED() \
  AFX_WM_ENTRY(WM_WINDOWPOSCHANGED, t_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(c_.lParam));)
// wParam is cast to a signed int because it holds GWL_STYLE (-16) or GWL_EXSTYLE (-20).
#define ON_WM_STYLECHANGING() \
  AFX_WM_ENTRY(WM_STYLECHANGING, t_->OnStyleChanging(static_cast<int>(c_.wParam), reinterpret_cast<LPSTYLESTRUCT>(c_.lParam));)
#define ON_WM_STYLECHANGED() \
  AFX_WM_ENTRY(WM_STYLECHANGED, t_->OnStyleChanged(static_cast<int>(c_.wParam), reinterpret_cast<LPSTYLESTRUCT>(c_.lParam));)
#define ON_WM_SHOWWINDOW() \
  AFX_WM_ENTRY(WM_SHOWWINDOW, t_->OnShowWindow(static_cast<BOOL>(c_.wParam), AFX_LP_UINT);)
// wParam carries two facts: the low word says how the window is activated or deactivated, the high
// word is nonzero when it is minimized. lParam names the other window involved.
#define ON_WM_ACTIVATE()                                                                              \
  AFX_WM_ENTRY(WM_ACTIVATE, t_->OnActivate(LOWORD(c_.wParam), AFX_LP_WND, static_cast<BOOL>(HIWORD(c_.wParam)));)
#define ON_WM_ACTIVATEAPP() \
  AFX_WM_ENTRY(WM_ACTIVATEAPP, t_->OnActivateApp(static_cast<BOOL>(c_.wParam), static_cast<DWORD>(c_.lParam));)
#define ON_WM_NCACTIVATE() AFX_WM_ENTRY(WM_NCACTIVATE, c_.result = t_->OnNcActivate(static_cast<BOOL>(c_.wParam));)
// lParam is not a point here: its low word is the hit-test code and its high word the mouse
// message that caused the activation.
#define ON_WM_MOUSEACTIVATE() \
  AFX_WM_ENTRY(WM_MOUSEACTIVATE, c_.result = t_->OnMouseActivate(AFX_WP_WND, LOWORD(c_.lParam), HIWORD(c_.lParam));)
#define ON_WM_CHILDACTIVATE() AFX_WM_ENTRY(WM_CHILDACTIVATE, t_->OnChildActivate();)
// wParam names the other party: the window losing the focus here, the one gaining it in
// ON_WM_KILLFOCUS.
#define ON_WM_SETFOCUS() AFX_WM_ENTRY(WM_SETFOCUS, t_->OnSetFocus(AFX_WP_WND);)
#define ON_WM_KILLFOCUS() AFX_WM_ENTRY(WM_KILLFOCUS, t_->OnKillFocus(AFX_WP_WND);)
#define ON_WM_ENABLE() AFX_WM_ENTRY(WM_ENABLE, t_->OnEnable(static_cast<BOOL>(c_.wParam));)
#define ON_WM_CANCELMODE() AFX_WM_ENTRY(WM_CANCELMODE, t_->OnCancelMode();)
// Unlike the focus messages, this one names the window gaining the capture in lParam, hence
// AFX_LP_WND.
#define ON_WM_CAPTURECHANGED() AFX_WM_ENTRY(WM_CAPTURECHANGED, t_->OnCaptureChanged(AFX_LP_WND);)
#define ON_WM_PAINT() AFX_WM_ENTRY(WM_PAINT, t_->OnPaint();)
// The update region in wParam is not handed to the handler.
#define ON_WM_NCPAINT() AFX_WM_ENTRY(WM_NCPAINT, t_->OnNcPaint();)
// A nonzero answer says the background is erased; zero leaves it marked for erasing, which
// BeginPaint then reports in fErase.
#define ON_WM_ERASEBKGND() \
  AFX_WM_ENTRY(WM_ERASEBKGND, c_.result = t_->OnEraseBkgnd(CDC::FromHandle(reinterpret_cast<HDC>(c_.wParam)));)
#define ON_WM_PRINTCLIENT() \
  AFX_WM_ENTRY(WM_PRINTCLIENT, t_->OnPrintClient(CDC::FromHandle(reinterpret_cast<HDC>(c_.wParam)), AFX_LP_UINT);)
// One entry serves the different kinds of control: the kind comes to the handler in c_.nCode, not
// in the message number. The brush it returns travels back as the message result.
#define ON_WM_CTLCOLOR()                                                                                 \
  AFX_WM_ENTRY(WM_CTLCOLOR, c_.result = reinterpret_cast<LRESULT>(t_->OnCtlColor(                        \
                                CDC::FromHandle(reinterpret_cast<HDC>(c_.wParam)), AFX_LP_WND, c_.nCode));)
// TRUE stops further handling, so the cursor the handler has set stays; FALSE lets it go on, and
// the cursor may be replaced.
#define ON_WM_SETCURSOR() \
  AFX_WM_ENTRY(WM_SETCURSOR, c_.result = t_->OnSetCursor(AFX_WP_WND, LOWORD(c_.lParam), HIWORD(c_.lParam));)
// The point is in screen coordinates, and the signed unpacking matters on a monitor left of or
// above the primary one.
#define ON_WM_NCHITTEST() AFX_WM_ENTRY(WM_NCHITTEST, c_.result = t_->OnNcHitTest(AFX_LP_POINT);)
// When wParam is FALSE, lParam points to a single RECT, so the handler may touch just rgrc[0],
// which lies at the same address. The entry sets no result of its own.
#define ON_WM_NCCALCSIZE() \
  AFX_WM_ENTRY(WM_NCCALCSIZE, t_->OnNcCalcSize(static_cast<BOOL>(c_.wParam), reinterpret_cast<NCCALCSIZE_PARAMS*>(c_.lParam));)
#define ON_WM_TIMER() AFX_WM_ENTRY(WM_TIMER, t_->OnTimer(static_cast<UINT_PTR>(c_.wParam));)
// The low word of wParam is the scroll request, the high word the thumb position. The position has
// 16 bits, so 70000 arrives as 4464; a larger range must be read with GetScrollInfo.
#define ON_WM_HSCROLL()                                                                             \
  AFX_WM_ENTRY(WM_HSCROLL, t_->OnHScroll(LOWORD(c_.wParam), HIWORD(c_.wParam),                     \
                                         reinterpret_cast<CScrollBar*>(AFX_LP_WND));)
#define ON_WM_VSCROLL()                                                                             \
  AFX_WM_ENTRY(WM_VSCROLL, t_->OnVScroll(LOWORD(c_.wParam), HIWORD(c_.wParam),                     \
                                         reinterpret_cast<CScrollBar*>(AFX_LP_WND));)
// A menu asked for from the keyboard arrives with lParam -1, which the signed unpacking turns into
// the point (-1, -1). The handler must test for it before using the point as a screen position.
#define ON_WM_CONTEXTMENU() AFX_WM_ENTRY(WM_CONTEXTMENU, t_->OnContextMenu(AFX_WP_WND, AFX_LP_POINT);)
// wParam is passed whole, and Windows uses its low four bits internally: mask with 0xFFF0 before
// comparing with an SC_ value.
#define ON_WM_SYSCOMMAND() AFX_WM_ENTRY(WM_SYSCOMMAND, t_->OnSysCommand(AFX_WP_UINT, c_.lParam);)
// The low word of lParam is the position of the popup in its parent menu; the high word is nonzero
// for the window menu.
#define ON_WM_INITMENUPOPUP()                                                                            \
  AFX_WM_ENTRY(WM_INITMENUPOPUP, t_->OnInitMenuPopup(CMenu::FromHandle(reinterpret_cast<HMENU>(c_.wParam)), \
                                                     LOWORD(c_.lParam), static_cast<BOOL>(HIWORD(c_.lParam)));)
// The low word is a command id, or a position when the item opens a submenu, as the flags in the
// high word tell. Flags of 0xFFFF with a null menu mean that the menu has closed.
#define ON_WM_MENUSELECT()                                                      \
  AFX_WM_ENTRY(WM_MENUSELECT, t_->OnMenuSelect(LOWORD(c_.wParam), HIWORD(c_.wParam), \
                                               reinterpret_cast<HMENU>(c_.lParam));)
#define ON_WM_ENTERMENULOOP() AFX_WM_ENTRY(WM_ENTERMENULOOP, t_->OnEnterMenuLoop(static_cast<BOOL>(c_.wParam));)
#define ON_WM_EXITMENULOOP() AFX_WM_ENTRY(WM_EXITMENULOOP, t_->OnExitMenuLoop(static_cast<BOOL>(c_.wParam));)
#define ON_WM_ENTERIDLE() \
  AFX_WM_ENTRY(WM_ENTERIDLE, t_->OnEnterIdle(AFX_WP_UINT, CWnd::FromHandle(reinterpret_cast<HWND>(c_.lParam)));)
// wParam is the colour depth in bits per pixel; the words of lParam are the new width and height
// of the screen.
#define ON_WM_DISPLAYCHANGE()                                                                        \
  AFX_WM_ENTRY(WM_DISPLAYCHANGE, t_->OnDisplayChange(AFX_WP_UINT, LOWORD(c_.lParam), HIWORD(c_.lParam));)
// The section name may be null, so the handler must test it before comparing text.
#define ON_WM_SETTINGCHANGE() \
  AFX_WM_ENTRY(WM_SETTINGCHANGE, t_->OnSettingChange(AFX_WP_UINT, reinterpret_cast<LPCWSTR>(c_.lParam));)
#define ON_WM_SYSCOLORCHANGE() AFX_WM_ENTRY(WM_SYSCOLORCHANGE, t_->OnSysColorChange();)
#define ON_WM_THEMECHANGED() AFX_WM_ENTRY(WM_THEMECHANGED, c_.result = t_->OnThemeChanged();)
// FALSE objects to the end of the session. Final cleanup belongs in OnEndSession, whose argument
// tells whether the session is really ending.
#define ON_WM_QUERYENDSESSION() AFX_WM_ENTRY(WM_QUERYENDSESSION, c_.result = t_->OnQueryEndSession();)
#define ON_WM_ENDSESSION() AFX_WM_ENTRY(WM_ENDSESSION, t_->OnEndSession(static_cast<BOOL>(c_.wParam));)
// The data belongs to the sender and is valid just during the call; copy what must be kept.
#define ON_WM_COPYDATA() \
  AFX_WM_ENTRY(WM_COPYDATA, c_.result = t_->OnCopyData(AFX_WP_WND, reinterpret_cast<COPYDATASTRUCT*>(c_.lParam));)
// Both parameters go through unsplit, because their meaning depends on the event in the low word
// of wParam: for a child's making or end the high word is its id and lParam its handle, for a
// mouse click lParam holds the position.
#define ON_WM_PARENTNOTIFY() AFX_WM_ENTRY(WM_PARENTNOTIFY, t_->OnParentNotify(AFX_WP_UINT, c_.lParam);)
#define ON_WM_DEVICECHANGE() \
  AFX_WM_ENTRY(WM_DEVICECHANGE, c_.result = t_->OnDeviceChange(AFX_WP_UINT, static_cast<DWORD_PTR>(c_.lParam));)
#define ON_WM_POWERBROADCAST() \
  AFX_WM_ENTRY(WM_POWERBROADCAST, c_.result = t_->OnPowerBroadcast(AFX_WP_UINT, c_.lParam);)
#define ON_WM_GETDLGCODE() AFX_WM_ENTRY(WM_GETDLGCODE, c_.result = t_->OnGetDlgCode();)
// wParam is the id of the control, or 0 when a menu sent the message. The handler returns nothing,
// so the entry sets the TRUE that reports the item as drawn.
#define ON_WM_DRAWITEM() \
  AFX_WM_ENTRY(WM_DRAWITEM, t_->OnDrawItem(static_cast<int>(c_.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c_.lParam)); c_.result = TRUE;)
// The handler answers by writing the item's size into the structure; the result just says that the
// message was processed.
#define ON_WM_MEASUREITEM()                                                                                    \
  AFX_WM_ENTRY(WM_MEASUREITEM, t_->OnMeasureItem(static_cast<int>(c_.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c_.lParam)); \
               c_.result = TRUE;)
// The result is the sort order itself: -1, 0 or 1 as the first item goes before, with or after the
// second.
#define ON_WM_COMPAREITEM()                                                                                    \
  AFX_WM_ENTRY(WM_COMPAREITEM,                                                                                 \
               c_.result = t_->OnCompareItem(static_cast<int>(c_.wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(c_.lParam));)
#define ON_WM_DELETEITEM()                                                                                     \
  AFX_WM_ENTRY(WM_DELETEITEM, t_->OnDeleteItem(static_cast<int>(c_.wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(c_.lParam)); \
               c_.result = TRUE;)
// The low word is the key, the high word the caret position. An answer of -2 means the key is
// fully dealt with, -1 asks for the list box's default action, and 0 or more asks for that action
// on the item with that index.
#define ON_WM_VKEYTOITEM()                                                                                   \
  AFX_WM_ENTRY(WM_VKEYTOITEM, c_.result = t_->OnVKeyToItem(LOWORD(c_.wParam), reinterpret_cast<CListBox*>(AFX_LP_WND), \
                                                           HIWORD(c_.wParam));)
#define ON_WM_CHARTOITEM()                                                                                   \
  AFX_WM_ENTRY(WM_CHARTOITEM, c_.result = t_->OnCharToItem(LOWORD(c_.wParam), reinterpret_cast<CListBox*>(AFX_LP_WND), \
                                                           HIWORD(c_.wParam));)

// Mouse
#define AFX_MOUSE_ENTRY(msg, fn) AFX_WM_ENTRY(msg, t_->fn(AFX_WP_UINT, AFX_LP_POINT);)
// The handler's bare name is pasted after t_->, so it must be a member of ThisClass with exactly
// that name. The point is in client coordinates and turns negative when a captured drag leaves the
// window to the left or top.
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// Sent to windows whose class has CS_DBLCLKS, in place of the second button-down; without the
// style two plain downs arrive.
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() AFX_MOUSE_ENTRY(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() AFX_MOUSE_ENTRY(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_MBUTTONDBLCLK, OnMButtonDblClk)
// Hover and leave messages come after a request through TrackMouseEvent, and the request has to be
// renewed once either has been delivered.
#define ON_WM_MOUSEHOVER() AFX_MOUSE_ENTRY(WM_MOUSEHOVER, OnMouseHover)
#define ON_WM_MOUSELEAVE() AFX_WM_ENTRY(WM_MOUSELEAVE, t_->OnMouseLeave();)
// The high word is a signed distance in units of 120: one notch towards the user is 0xFF88, and
// the cast to short makes it -120. The point is in screen coordinates, unlike that of the other
// client mouse messages.
#define ON_WM_MOUSEWHEEL()                                                                                \
  AFX_WM_ENTRY(WM_MOUSEWHEEL, c_.result = t_->OnMouseWheel(LOWORD(c_.wParam), static_cast<short>(HIWORD(c_.wParam)), \
                                                           AFX_LP_POINT);)
// Expands just as AFX_MOUSE_ENTRY does, but the values mean something else: wParam is a hit-test
// code instead of key flags, and the point is in screen coordinates.
#define AFX_NCMOUSE_ENTRY(msg, fn) AFX_WM_ENTRY(msg, t_->fn(AFX_WP_UINT, AFX_LP_POINT);)
#define ON_WM_NCMOUSEMOVE() AFX_NCMOUSE_ENTRY(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() AFX_NCMOUSE_ENTRY(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONDOWN() AFX_NCMOUSE_ENTRY(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONUP() AFX_NCMOUSE_ENTRY(WM_NCRBUTTONUP, OnNcRButtonUp)

// Keyboard
#define AFX_KEY_ENTRY(msg, fn) \
  AFX_WM_ENTRY(msg, t_->fn(AFX_WP_UINT, LOWORD(c_.lParam), HIWORD(c_.lParam));)
// lParam is split into the repeat count and the flags. For 0x401E0001 the handler gets count 1 and
// flags 0x401E: scan code 0x1E, with 0x4000 telling that the key was already down.
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
// Here the first argument is a character code, not the virtual key that OnKeyDown gets.
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
// Keys pressed with Alt come here. Default handling turns them into system actions such as Alt+F4,
// so a handler should pass on those it does not use.
#define ON_WM_SYSKEYDOWN() AFX_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
#define ON_WM_SYSKEYUP() AFX_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
#define ON_WM_SYSCHAR() AFX_KEY_ENTRY(WM_SYSCHAR, OnSysChar)

// ---- Any message ----

// LRESULT fn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
  AFX_MSG_ENTRY(message, 0, 0, 0, c_.result = AFX_MEMBER(memberFxn)(c_.wParam, c_.lParam); return TRUE;)
// The number kept in `nMessageVariable` (RegisterWindowMessage); LRESULT fn(WPARAM, LPARAM)
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                              \
  {0xC000, 0, 0, 0, &nMessageVariable, [](CCmdTarget * pTarget_, AFX_MSGCALL & c_) -> BOOL {            \
     [[maybe_unused]] ThisClass* t_ = static_cast<ThisClass*>(pTarget_);                                 \
     c_.result = AFX_MEMBER(memberFxn)(c_.wParam, c_.lParam);                                            \
     return TRUE;                                                                                        \
   }},

// ---- Commands and control notifications (WM_COMMAND) ----

// void fn()
#define ON_COMMAND(id, memberFxn) AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AFX_MEMBER(memberFxn)(); return TRUE;)
// BOOL fn(UINT id): false lets the command go on
#define ON_COMMAND_EX(id, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, return AFX_MEMBER(memberFxn)(c_.nID);)
// void fn(UINT id)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AFX_MEMBER(memberFxn)(c_.nID); return TRUE;)
// One handler serves a run of ids, learns from c_.nID which was chosen, and by its own BOOL
// decides whether the command stops here.
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, return AFX_MEMBER(memberFxn)(c_.nID);)
// void fn()
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, wNotifyCode, id, id, AFX_MEMBER(memberFxn)(); return TRUE;)
// void fn(UINT id)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, AFX_MEMBER(memberFxn)(c_.nID); return TRUE;)

// The codes below are the literal Win32 notification numbers. A menu choice also carries code 0 in
// WM_COMMAND, so the code alone does not tell a button from a menu item with the same id.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_BN_PAINT(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_BN_HILITE(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_BN_UNHILITE(id, memberFxn) ON_CONTROL(3, id, memberFxn)
#define ON_BN_DISABLE(id, memberFxn) ON_CONTROL(4, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(5, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(6, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(7, id, memberFxn)
// Numbers repeat between kinds of control: code 1 is ON_BN_PAINT, ON_STN_DBLCLK, ON_LBN_SELCHANGE
// and ON_CBN_SELCHANGE alike. An entry holds just the number and the id, so the macro must suit
// the control behind the id. A static control sends these when it has SS_NOTIFY.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_STN_ENABLE(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_STN_DISABLE(id, memberFxn) ON_CONTROL(3, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(0x0100, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(0x0200, id, memberFxn)
// Sent after the edit control has redrawn its changed text; ON_EN_UPDATE comes before the redraw,
// early enough to resize the control.
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(0x0300, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(0x0400, id, memberFxn)
#define ON_EN_ERRSPACE(id, memberFxn) ON_CONTROL(0x0500, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(0x0501, id, memberFxn)
#define ON_EN_HSCROLL(id, memberFxn) ON_CONTROL(0x0601, id, memberFxn)
#define ON_EN_VSCROLL(id, memberFxn) ON_CONTROL(0x0602, id, memberFxn)
// The negative code relies on the cast to WORD in AFX_MSG_ENTRY: -2 is stored as 0xFFFE, the value
// the high word of wParam has. Widened straight to UINT it would be 0xFFFFFFFE and match no 16-bit
// code.
#define ON_LBN_ERRSPACE(id, memberFxn) ON_CONTROL(-2, id, memberFxn)
// A list box sends its selection and double-click codes when it has LBS_NOTIFY.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(3, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(4, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(5, id, memberFxn)
// Stored as 0xFFFF by the same cast. The combo box codes are not those of the list box: gaining
// the focus is 3 here and 4 there.
#define ON_CBN_ERRSPACE(id, memberFxn) ON_CONTROL(-1, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(1, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(2, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(3, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(4, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(5, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(6, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(7, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(8, id, memberFxn)
// Says that the user accepted the choice, where ON_CBN_SELENDCANCEL says it is to be ignored;
// ON_CBN_SELCHANGE alone does not settle that while the list is open.
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(9, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(10, id, memberFxn)

// ---- Notifications (WM_NOTIFY) ----

// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
  AFX_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, id, AFX_MEMBER(memberFxn)(c_.pNMHDR, c_.pResult); return TRUE;)
// void fn(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, AFX_MEMBER(memberFxn)(c_.nID, c_.pNMHDR, c_.pResult); return TRUE;)
// BOOL fn(UINT id, NMHDR*, LRESULT*): false lets the notification go on
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
  AFX_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, id, return AFX_MEMBER(memberFxn)(c_.nID, c_.pNMHDR, c_.pResult);)
// The handler writes its answer for the sender through pResult, while its BOOL just decides
// whether the notification goes on. The code is cut to 16 bits as for commands, so NM_CLICK (-2)
// is stored as 0xFFFE.
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, idLast, return AFX_MEMBER(memberFxn)(c_.nID, c_.pNMHDR, c_.pResult);)

// ---- Reflected to the control that sent them ----
// The control's map sees its own notifications first. The plain forms keep
// them from the parent; with the _EX forms a false answer lets the parent
// handle them too.

// void fn()
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, AFX_MEMBER(memberFxn)(); return TRUE;)
// BOOL fn()
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, return AFX_MEMBER(memberFxn)();)
// void fn(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, AFX_MEMBER(memberFxn)(c_.pNMHDR, c_.pResult); return TRUE;)
// BOOL fn(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, return AFX_MEMBER(memberFxn)(c_.pNMHDR, c_.pResult);)
// HBRUSH CtlColor(CDC*, UINT nCtlColor): a null brush leaves the colours to the parent
#define ON_WM_CTLCOLOR_REFLECT()                                                                        \
  AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0,                                                 \
                HBRUSH brush_ = t_->CtlColor(CDC::FromHandle(reinterpret_cast<HDC>(c_.wParam)), c_.nCode); \
                c_.result = reinterpret_cast<LRESULT>(brush_); return brush_ != nullptr;)
// void DrawItem(LPDRAWITEMSTRUCT) and the other owner-draw members of the control
#define ON_WM_DRAWITEM_REFLECT() \
  AFX_WM_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, t_->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(c_.lParam)); c_.result = TRUE;)
// Adding WM_REFLECT_BASE keeps this row apart from ON_WM_MEASUREITEM, so one map can measure the
// control itself and also its owner-drawn children. The control id is dropped, since the object is
// the control.
#define ON_WM_MEASUREITEM_REFLECT()                                                                         \
  AFX_WM_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, t_->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(c_.lParam)); \
               c_.result = TRUE;)
// The comparison result goes back to the sender as it is, so the entry adds no TRUE of its own.
#define ON_WM_COMPAREITEM_REFLECT() \
  AFX_WM_ENTRY(WM_REFLECT_BASE + WM_COMPAREITEM, c_.result = t_->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(c_.lParam));)
#define ON_WM_DELETEITEM_REFLECT()                                                                          \
  AFX_WM_ENTRY(WM_REFLECT_BASE + WM_DELETEITEM, t_->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(c_.lParam)); \
               c_.result = TRUE;)
// No scroll bar pointer is passed, because the object handling the message is the scroll bar.
#define ON_WM_HSCROLL_REFLECT() \
  AFX_WM_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, t_->HScroll(LOWORD(c_.wParam), HIWORD(c_.wParam));)
#define ON_WM_VSCROLL_REFLECT() \
  AFX_WM_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, t_->VScroll(LOWORD(c_.wParam), HIWORD(c_.wParam));)
// Both parameters stay packed, as in ON_WM_PARENTNOTIFY.
#define ON_WM_PARENTNOTIFY_REFLECT() \
  AFX_WM_ENTRY(WM_REFLECT_BASE + WM_PARENTNOTIFY, t_->ParentNotify(AFX_WP_UINT, c_.lParam);)
