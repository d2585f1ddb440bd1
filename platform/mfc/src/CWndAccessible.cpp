// The framework's active accessibility: the object that answers WM_GETOBJECT
// for a window's client area asks the window object's hooks for its name,
// value, description, role and state, and the platform's standard object of
// the window for everything else. It outlives the window object only as a
// disconnected object, which refuses every question.

#include <afxwin.h>
#include <com/object.h>

// Wraps the platform's standard accessible object so that a window's own hooks can answer part of
// the questions. A WM_GETOBJECT request reaches answerAccessibleObject, which builds the wrapper
// once, caches it in m_pAccessible and marshals it to the client. Name, value, description, role
// and state then go to the CWnd, whose defaults ask a fresh standard object through askStandard;
// the rest goes to the one held in standard_. Both routes test wnd_ first, so releaseAccessible
// must run before the CWnd goes away, because clients may hold references for longer.
class CWndAccessible : public ComObject<IAccessible> {
 public:
  CWndAccessible(CWnd* wnd, IAccessible* standard) : wnd_(wnd), standard_(standard) {}

  // Clears only the back pointer. The standard object stays held until the last reference goes,
  // but is asked nothing more, since each forwarding method tests wnd_ first.
  void disconnect() { wnd_ = nullptr; }

  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    // One pointer serves all three ids because IAccessible derives from IDispatch, and that from
    // IUnknown.
    if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) {
      *ppv = static_cast<IAccessible*>(this);
      // The caller receives a reference of its own and must release it.
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

  // No type library on this platform: late binding finds nothing.
  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    if (pctinfo == nullptr) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }

  // Asked of the window object.
  HRESULT get_accName(VARIANT c, BSTR* out) override { return wnd_ ? wnd_->get_accName(c, out) : gone(); }
  HRESULT get_accValue(VARIANT c, BSTR* out) override { return wnd_ ? wnd_->get_accValue(c, out) : gone(); }
  HRESULT get_accDescription(VARIANT c, BSTR* out) override { return wnd_ ? wnd_->get_accDescription(c, out) : gone(); }
  HRESULT get_accRole(VARIANT c, VARIANT* out) override { return wnd_ ? wnd_->get_accRole(c, out) : gone(); }
  HRESULT get_accState(VARIANT c, VARIANT* out) override { return wnd_ ? wnd_->get_accState(c, out) : gone(); }

  // Asked of the standard object.
  HRESULT get_accParent(IDispatch** p) override { return wnd_ ? standard_->get_accParent(p) : gone(); }
  HRESULT get_accChildCount(LONG* n) override { return wnd_ ? standard_->get_accChildCount(n) : gone(); }
  HRESULT get_accChild(VARIANT c, IDispatch** p) override { return wnd_ ? standard_->get_accChild(c, p) : gone(); }
  HRESULT get_accHelp(VARIANT c, BSTR* out) override { return wnd_ ? standard_->get_accHelp(c, out) : gone(); }
  HRESULT get_accHelpTopic(BSTR* file, VARIANT c, LONG* topic) override {
    return wnd_ ? standard_->get_accHelpTopic(file, c, topic) : gone();
  }
  HRESULT get_accKeyboardShortcut(VARIANT c, BSTR* out) override {
    return wnd_ ? standard_->get_accKeyboardShortcut(c, out) : gone();
  }
  HRESULT get_accFocus(VARIANT* out) override { return wnd_ ? standard_->get_accFocus(out) : gone(); }
  HRESULT get_accSelection(VARIANT* out) override { return wnd_ ? standard_->get_accSelection(out) : gone(); }
  HRESULT get_accDefaultAction(VARIANT c, BSTR* out) override {
    return wnd_ ? standard_->get_accDefaultAction(c, out) : gone();
  }
  HRESULT accSelect(LONG flags, VARIANT c) override { return wnd_ ? standard_->accSelect(flags, c) : gone(); }
  HRESULT accLocation(LONG* x, LONG* y, LONG* w, LONG* h, VARIANT c) override {
    return wnd_ ? standard_->accLocation(x, y, w, h, c) : gone();
  }
  HRESULT accNavigate(LONG dir, VARIANT start, VARIANT* end) override {
    return wnd_ ? standard_->accNavigate(dir, start, end) : gone();
  }
  HRESULT accHitTest(LONG x, LONG y, VARIANT* out) override { return wnd_ ? standard_->accHitTest(x, y, out) : gone(); }
  HRESULT accDoDefaultAction(VARIANT c) override { return wnd_ ? standard_->accDoDefaultAction(c) : gone(); }
  // Setting a name or value goes to the standard object, although reading them goes to the window
  // object.
  HRESULT put_accName(VARIANT c, BSTR name) override { return wnd_ ? standard_->put_accName(c, name) : gone(); }
  HRESULT put_accValue(VARIANT c, BSTR value) override { return wnd_ ? standard_->put_accValue(c, value) : gone(); }

 private:
  // Gives back the reference the constructor took over without an AddRef. Being private, the
  // destructor keeps outside code from deleting an object that clients may still hold.
  ~CWndAccessible() override { standard_->Release(); }
  // Output arguments are left untouched on this path, so a caller must look at the result first.
  static HRESULT gone() { return CO_E_OBJNOTCONNECTED; }

  // Not owned; null once the window object has let go.
  CWnd* wnd_;
  IAccessible* standard_;
};

namespace {

// The standard object's answer, for the hooks' defaults.
template <class Ask>
HRESULT askStandard(HWND hwnd, Ask ask) {
  IAccessible* standard = nullptr;
  const HRESULT made =
      CreateStdAccessibleObject(hwnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard));
  if (FAILED(made)) return made;
  const HRESULT result = ask(standard);
  standard->Release();
  return result;
}

}  // namespace

// Only sets the flag; the accessible object is made at the first matching request.
void CWnd::EnableActiveAccessibility() { m_bEnableActiveAccessibility = true; }

bool CWnd::answerAccessibleObject(WPARAM wParam, LPARAM lParam, LRESULT& answer) {
  // The cast compares the low 32 bits only: OBJID_CLIENT is -4, and an lParam of
  // 0x00000000FFFFFFFC or 0xFFFFFFFFFFFFFFFC gives -4 either way. On false, answer is left unset.
  if (!m_bEnableActiveAccessibility || static_cast<LONG>(lParam) != OBJID_CLIENT || m_hWnd == nullptr) return false;
  if (m_pAccessible == nullptr) {
    IAccessible* standard = nullptr;
    // A failure leaves m_pAccessible null, so the next request tries again.
    if (FAILED(CreateStdAccessibleObject(m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&standard)))) {
      return false;
    }
    // The wrapper takes over the reference in standard, so there is no Release here.
    m_pAccessible = new CWndAccessible(this, standard);
  }
  answer = LresultFromObject(IID_IAccessible, wParam, m_pAccessible);
  return true;
}

void CWnd::releaseAccessible() {
  if (m_pAccessible == nullptr) return;
  // Must come before Release: that call may delete the object, and if a client keeps it alive it
  // must no longer point at this window.
  m_pAccessible->disconnect();
  m_pAccessible->Release();
  // Makes a second call return at once.
  m_pAccessible = nullptr;
}

// This and the four defaults below pass the caller's arguments on unchanged. Capturing by
// reference holds because askStandard runs the lambda before it returns.
HRESULT CWnd::get_accName(VARIANT varChild, BSTR* pszName) {
  return askStandard(m_hWnd, [&](IAccessible* standard) { return standard->get_accName(varChild, pszName); });
}

HRESULT CWnd::get_accValue(VARIANT varChild, BSTR* pszValue) {
  return askStandard(m_hWnd, [&](IAccessible* standard) { return standard->get_accValue(varChild, pszValue); });
}

HRESULT CWnd::get_accDescription(VARIANT varChild, BSTR* pszDescription) {
  return askStandard(m_hWnd,
                     [&](IAccessible* standard) { return standard->get_accDescription(varChild, pszDescription); });
}

HRESULT CWnd::get_accRole(VARIANT varChild, VARIANT* pvarRole) {
  return askStandard(m_hWnd, [&](IAccessible* standard) { return standard->get_accRole(varChild, pvarRole); });
}

HRESULT CWnd::get_accState(VARIANT varChild, VARIANT* pvarState) {
  return askStandard(m_hWnd, [&](IAccessible* standard) { return standard->get_accState(varChild, pvarState); });
}
