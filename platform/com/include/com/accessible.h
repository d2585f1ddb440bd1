#pragma once
// Active Accessibility as plain interfaces: what an accessible object answers
// about itself and its simple children (child id 0 is the object itself, n
// its n-th element), the enumerator of a selection, and the hand-over of an
// object as the answer to WM_GETOBJECT. No screen reader reads these objects
// on this platform yet; the program's own tests do.

#include <com/dispatch.h>

#define CHILDID_SELF 0
#define CO_E_OBJNOTCONNECTED ((HRESULT)0x800401FDL)

// Roles
#define ROLE_SYSTEM_MENUPOPUP 0xB
#define ROLE_SYSTEM_MENUITEM 0xC
#define ROLE_SYSTEM_CLIENT 0xA
#define ROLE_SYSTEM_WINDOW 0x9
#define ROLE_SYSTEM_TOOLBAR 0x16
#define ROLE_SYSTEM_OUTLINE 0x23
#define ROLE_SYSTEM_OUTLINEITEM 0x24
#define ROLE_SYSTEM_PUSHBUTTON 0x2B
#define ROLE_SYSTEM_CHECKBUTTON 0x2C
#define ROLE_SYSTEM_BUTTONMENU 0x39
#define ROLE_SYSTEM_PROGRESSBAR 0x30
#define ROLE_SYSTEM_SLIDER 0x33

// States (written as the scroll bars of the windowing layer write the ones
// they share, so that both headers can be included).
#define STATE_SYSTEM_NORMAL 0x0
#define STATE_SYSTEM_UNAVAILABLE 0x00000001
#define STATE_SYSTEM_SELECTED 0x2
#define STATE_SYSTEM_FOCUSED 0x4
#define STATE_SYSTEM_PRESSED 0x00000008
#define STATE_SYSTEM_CHECKED 0x10
#define STATE_SYSTEM_EXPANDED 0x200
#define STATE_SYSTEM_COLLAPSED 0x400
#define STATE_SYSTEM_INVISIBLE 0x00008000
#define STATE_SYSTEM_OFFSCREEN 0x00010000
#define STATE_SYSTEM_FOCUSABLE 0x100000
#define STATE_SYSTEM_SELECTABLE 0x200000
#define STATE_SYSTEM_HASPOPUP 0x40000000

// Navigation
#define NAVDIR_MIN 0
#define NAVDIR_UP 1
#define NAVDIR_DOWN 2
#define NAVDIR_LEFT 3
#define NAVDIR_RIGHT 4
#define NAVDIR_NEXT 5
#define NAVDIR_PREVIOUS 6
#define NAVDIR_FIRSTCHILD 7
#define NAVDIR_LASTCHILD 8
#define NAVDIR_MAX 9

// Selection
#define SELFLAG_NONE 0x0
#define SELFLAG_TAKEFOCUS 0x1
#define SELFLAG_TAKESELECTION 0x2
#define SELFLAG_EXTENDSELECTION 0x4
#define SELFLAG_ADDSELECTION 0x8
#define SELFLAG_REMOVESELECTION 0x10
#define SELFLAG_VALID 0x1F

extern const IID IID_IAccessible;
extern const IID IID_IEnumVARIANT;

struct IAccessible : IDispatch {
  virtual HRESULT get_accParent(IDispatch** ppdispParent) = 0;
  virtual HRESULT get_accChildCount(LONG* pcountChildren) = 0;
  virtual HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) = 0;
  virtual HRESULT get_accName(VARIANT varChild, BSTR* pszName) = 0;
  virtual HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) = 0;
  virtual HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) = 0;
  virtual HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) = 0;
  virtual HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) = 0;
  virtual HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) = 0;
  virtual HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, LONG* pidTopic) = 0;
  virtual HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) = 0;
  virtual HRESULT get_accFocus(VARIANT* pvarChild) = 0;
  virtual HRESULT get_accSelection(VARIANT* pvarChildren) = 0;
  virtual HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) = 0;
  virtual HRESULT accSelect(LONG flagsSelect, VARIANT varChild) = 0;
  virtual HRESULT accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) = 0;
  virtual HRESULT accNavigate(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt) = 0;
  virtual HRESULT accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) = 0;
  virtual HRESULT accDoDefaultAction(VARIANT varChild) = 0;
  virtual HRESULT put_accName(VARIANT varChild, BSTR szName) = 0;
  virtual HRESULT put_accValue(VARIANT varChild, BSTR szValue) = 0;

 protected:
  ~IAccessible() = default;
};

struct IEnumVARIANT : IUnknown {
  // Fills up to `celt` variants; S_FALSE when fewer were left.
  virtual HRESULT Next(ULONG celt, VARIANT* rgVar, ULONG* pCeltFetched) = 0;
  // S_FALSE when it ran off the end.
  virtual HRESULT Skip(ULONG celt) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumVARIANT** ppEnum) = 0;

 protected:
  ~IEnumVARIANT() = default;
};

// The answer to WM_GETOBJECT: a positive value that stands for a reference
// to the object (taken here) until ObjectFromLresult redeems it, which the
// asker does once. A failure is the negative HRESULT.
LRESULT LresultFromObject(REFIID riid, WPARAM wParam, IUnknown* punk);
// The object behind a WM_GETOBJECT answer, asked for `riid`; the answer is
// used up either way. E_INVALIDARG for a value that stands for nothing.
HRESULT ObjectFromLresult(LRESULT lResult, REFIID riid, WPARAM wParam, void** ppvObject);
