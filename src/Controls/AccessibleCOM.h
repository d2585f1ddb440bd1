#pragma once
// The accessibility bridge of owner-drawn controls: AccessibleCOM is the
// IAccessible object of a control's client area, forwarding every call to the
// control's IAccessibleStd; AccessibleCOMWrapper, a member of the control,
// answers the window's WM_GETOBJECT with it and raises the control's
// WinEvents.

#include <objbase.h>
#include <oleacc.h>
#include <windows.h>

#include <atomic>
#include <map>
#include <new>
#include <set>

#include "Controls/IAccessibleStd.h"

namespace VRQ {
namespace UI {

// A component object that does not lock the module and deletes itself when
// its count falls to 0. T answers internalQueryInterface with the interface
// pointer (no reference taken) or null.
template <class T>
class CComObjectNoLockEx : public T {
 public:
  // The new object has count 0. E_POINTER (after an assertion report) for a
  // null out pointer; E_OUTOFMEMORY with null stored when allocation fails.
  static HRESULT CreateInstance(CComObjectNoLockEx<T>** pp);

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    *ppv = T::internalQueryInterface(riid);
    if (*ppv == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++count_; }
  ULONG Release() override {
    const ULONG left = --count_;
    if (left == 0) delete this;
    return left;
  }

 private:
  ~CComObjectNoLockEx() override = default;
  std::atomic<ULONG> count_{0};
};

void reportNullCreateInstanceTarget();

template <class T>
HRESULT CComObjectNoLockEx<T>::CreateInstance(CComObjectNoLockEx<T>** pp) {
  if (pp == nullptr) {
    reportNullCreateInstanceTarget();
    return E_POINTER;
  }
  *pp = new (std::nothrow) CComObjectNoLockEx<T>;
  return *pp == nullptr ? E_OUTOFMEMORY : S_OK;
}

class AccessibleCOM : public IAccessible {
 public:
  AccessibleCOM();

  // Keeps the control and asks the platform for the standard object of the
  // control's client area; that call's result.
  HRESULT initialize(IAccessibleStd* control);
  // Forgets the control: every later call but two answers CO_E_OBJNOTCONNECTED.
  void fini();
  // VT_I4 v names index v - 1; any other type is refused.
  static bool getChildIndex(const VARIANT& child, int& index);

  // IDispatch: no type library on this platform, so late binding finds nothing.
  HRESULT GetTypeInfoCount(UINT* pctinfo) override;
  HRESULT GetTypeInfo(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
  HRESULT GetIDsOfNames(REFIID riid, LPOLESTR* rgszNames, UINT cNames, LCID lcid, DISPID* rgDispId) override;
  HRESULT Invoke(DISPID dispIdMember, REFIID riid, LCID lcid, WORD wFlags, DISPPARAMS* pDispParams,
                 VARIANT* pVarResult, EXCEPINFO* pExcepInfo, UINT* puArgErr) override;

  // IAccessible
  HRESULT get_accParent(IDispatch** ppdispParent) override;
  HRESULT get_accChildCount(LONG* pcountChildren) override;
  HRESULT get_accChild(VARIANT varChild, IDispatch** ppdispChild) override;
  HRESULT get_accName(VARIANT varChild, BSTR* pszName) override;
  HRESULT get_accValue(VARIANT varChild, BSTR* pszValue) override;
  HRESULT get_accDescription(VARIANT varChild, BSTR* pszDescription) override;
  HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override;
  HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override;
  HRESULT get_accHelp(VARIANT varChild, BSTR* pszHelp) override;
  HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT varChild, LONG* pidTopic) override;
  HRESULT get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) override;
  HRESULT get_accFocus(VARIANT* pvarChild) override;
  HRESULT get_accSelection(VARIANT* pvarChildren) override;
  HRESULT get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) override;
  HRESULT accSelect(LONG flagsSelect, VARIANT varChild) override;
  HRESULT accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) override;
  HRESULT accNavigate(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt) override;
  HRESULT accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) override;
  HRESULT accDoDefaultAction(VARIANT varChild) override;
  HRESULT put_accName(VARIANT varChild, BSTR szName) override;
  HRESULT put_accValue(VARIANT varChild, BSTR szValue) override;

 protected:
  virtual ~AccessibleCOM();
  void* internalQueryInterface(REFIID riid);

 private:
  AccessibleCOM(const AccessibleCOM&) = delete;
  AccessibleCOM& operator=(const AccessibleCOM&) = delete;

  typedef bool (IAccessibleStd::*TextQuery)(int, std::wstring&);
  HRESULT forwardText(const VARIANT& child, BSTR* out, TextQuery query);

  IAccessible* stdAccessible_ = nullptr;
  IAccessibleStd* control_ = nullptr;
  std::map<int, LONG> roles_;
  std::map<int, LONG> navigation_;
};

// An IEnumVARIANT over a copy of `children` (VT_I4 each, in order), answered
// as IUnknown.
HRESULT createEnumObject(const std::set<LONG>& children, IUnknown** ppUnk);

class AccessibleCOMWrapper {
 public:
  explicit AccessibleCOMWrapper(IAccessibleStd* accParent);
  ~AccessibleCOMWrapper();

  static bool isClientObjectRequest(UINT message, LPARAM lParam);
  // The answer to WM_GETOBJECT for the client object; the same object for
  // every request once made.
  LRESULT prepareObject(WPARAM wParam);
  // Raises the WinEvent of `code` for the element `index` (-1: the control).
  void notifyEvent(int code, int index);
  // Whether raising `code` now reaches anyone: a control with many elements
  // skips working out an index nobody hears.
  bool isHeard(int code) const;

 private:
  AccessibleCOMWrapper(const AccessibleCOMWrapper&) = delete;
  AccessibleCOMWrapper& operator=(const AccessibleCOMWrapper&) = delete;

  IAccessibleStd* accParent_;
  CComObjectNoLockEx<AccessibleCOM>* object_ = nullptr;
  std::map<int, DWORD> events_;
};

}  // namespace UI
}  // namespace VRQ
