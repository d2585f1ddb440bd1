/*
 * Exposes a custom control to accessibility clients through the Windows IAccessible interface.
 * AccessibleCOMWrapper belongs to the control's side: it creates one AccessibleCOM on the first
 * WM_GETOBJECT request, hands it to clients and raises events. AccessibleCOM translates each COM
 * call into a call on IAccessibleStd, turning child ids into indexes and the control's own codes
 * into system ones. Clients may keep references after the control has gone, so the wrapper
 * detaches the object with fini before releasing it. Multiple selections travel through a separate
 * enumerator object.
 */
#include "Controls/AccessibleCOM.h"

#include <cstddef>
#include <memory>

#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

// The interface's own answers: not supported.
bool IAccessibleStd::getAccKeyboardShortcut(int, std::wstring&) { return false; }
// A false from any of these defaults reaches the client as DISP_E_MEMBERNOTFOUND, so a control
// overrides only what it supports.
bool IAccessibleStd::getAccDefaultAction(int, std::wstring&) { return false; }
bool IAccessibleStd::accDoDefaultAction(int) { return false; }
bool IAccessibleStd::getAccValue(int, std::wstring&) { return false; }
bool IAccessibleStd::getAccChildCount(int&) { return false; }
bool IAccessibleStd::getAccFocus(bool&, int&) { return false; }
bool IAccessibleStd::getAccSelection(std::set<LONG>&) { return false; }
bool IAccessibleStd::accSelect(int, long, bool&) { return false; }
bool IAccessibleStd::getAccDescription(int, std::wstring&) { return false; }
bool IAccessibleStd::getAccHelp(int, std::wstring&) { return false; }
bool IAccessibleStd::putAccValue(int, std::wstring) { return false; }

// The condition is false on every call, because ppv is set to null just above: calling this
// function is itself the report.
void reportNullCreateInstanceTarget() {
  const void* ppv = nullptr;
  VRQ_ASSERT(ppv != NULL);
}

namespace {

// Child id towards clients: 0 for the control itself.
LONG childIdOf(int index) { return index < 0 ? CHILDID_SELF : index + 1; }

// Overwrites without clearing, so the variant must not hold anything that needs freeing.
void setI4(VARIANT* v, LONG value) {
  v->vt = VT_I4;
  v->lVal = value;
}

// Pairs of the control's flag and the system's state bit. get_accState tests each pair
// independently, so several can apply at once.
const std::pair<int, LONG> kStateBits[] = {
    {AccessibleState::Unavailable, STATE_SYSTEM_UNAVAILABLE}, {AccessibleState::Selectable, STATE_SYSTEM_SELECTABLE},
    {AccessibleState::Focusable, STATE_SYSTEM_FOCUSABLE},     {AccessibleState::Selected, STATE_SYSTEM_SELECTED},
    {AccessibleState::Focused, STATE_SYSTEM_FOCUSED},         {AccessibleState::Collapsed, STATE_SYSTEM_COLLAPSED},
    {AccessibleState::Expanded, STATE_SYSTEM_EXPANDED},       {AccessibleState::OffScreen, STATE_SYSTEM_OFFSCREEN},
    {AccessibleState::Invisible, STATE_SYSTEM_INVISIBLE},     {AccessibleState::Checked, STATE_SYSTEM_CHECKED},
    {AccessibleState::HasPopup, STATE_SYSTEM_HASPOPUP}};

// The selection enumerator: its own heap copy of the set and a position in it.
class SimpleCollectionT : public IEnumVARIANT {
 public:
  // The position is an iterator into this very set, so it must be taken anew whenever the set is
  // replaced.
  void initContainer(const std::set<LONG>& children) {
    children_.reset(new std::set<LONG>(children));
    position_ = children_->begin();
  }

  // With the set {2, 5, 7}, Next(2) yields 2 and 5 with S_OK; a second Next(2) yields 7, a fetched
  // count of 1 and S_FALSE.
  HRESULT Next(ULONG celt, VARIANT* rgVar, ULONG* pCeltFetched) override {
    // The count may be omitted only when a single element is asked for, since the return code then
    // tells whether it came.
    if (rgVar == nullptr || (celt != 1 && pCeltFetched == nullptr)) return E_POINTER;
    // Before initContainer there is no set, and the position points nowhere.
    if (!children_) return E_FAIL;
    ULONG fetched = 0;
    while (fetched < celt && position_ != children_->end()) {
      // The caller's array may be uninitialised memory, so each slot is initialised before it is
      // filled.
      VariantInit(&rgVar[fetched]);
      setI4(&rgVar[fetched], *position_);
      ++position_;
      ++fetched;
    }
    if (pCeltFetched != nullptr) *pCeltFetched = fetched;
    return fetched < celt ? S_FALSE : S_OK;
  }
  // Stops at the end of the set: with one element left, Skip(3) consumes it and returns S_FALSE.
  HRESULT Skip(ULONG celt) override {
    if (!children_) return E_FAIL;
    while (celt > 0 && position_ != children_->end()) {
      ++position_;
      --celt;
    }
    return celt > 0 ? S_FALSE : S_OK;
  }
  HRESULT Reset() override {
    if (!children_) return E_FAIL;
    position_ = children_->begin();
    return S_OK;
  }
  HRESULT Clone(IEnumVARIANT** ppEnum) override;

 protected:
  // Protected, because the object's life is ruled by its reference count and not by a direct
  // delete.
  virtual ~SimpleCollectionT() = default;
  // Both interfaces answer with the same base pointer, which keeps the object's COM identity
  // consistent.
  void* internalQueryInterface(REFIID riid) {
    if (riid == IID_IUnknown || riid == IID_IEnumVARIANT) return static_cast<IEnumVARIANT*>(this);
    return nullptr;
  }

 private:
  std::unique_ptr<std::set<LONG>> children_;
  std::set<LONG>::const_iterator position_;
};

// The clone owns a second copy of the set and continues from the same place, after which the two
// advance independently.
HRESULT SimpleCollectionT::Clone(IEnumVARIANT** ppEnum) {
  if (ppEnum == nullptr) return E_POINTER;
  *ppEnum = nullptr;
  if (!children_) return E_FAIL;
  CComObjectNoLockEx<SimpleCollectionT>* clone = nullptr;
  HRESULT hr = CComObjectNoLockEx<SimpleCollectionT>::CreateInstance(&clone);
  if (FAILED(hr)) return hr;
  clone->AddRef();
  clone->initContainer(*children_);
  // An iterator of one set is meaningless in another, so the position is carried over as a
  // distance: two elements in here is two elements in there.
  std::advance(clone->position_, std::distance(children_->cbegin(), position_));
  hr = clone->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(ppEnum));
  clone->Release();
  return hr;
}

}  // namespace

// The set is copied, so the caller's may be a local one. On success the caller owns one reference
// in ppUnk.
HRESULT createEnumObject(const std::set<LONG>& children, IUnknown** ppUnk) {
  if (ppUnk == nullptr) return E_POINTER;
  *ppUnk = nullptr;
  CComObjectNoLockEx<SimpleCollectionT>* enumerator = nullptr;
  HRESULT hr = CComObjectNoLockEx<SimpleCollectionT>::CreateInstance(&enumerator);
  if (FAILED(hr)) return hr;
  // This reference holds the object during set-up. QueryInterface adds the caller's own, and the
  // Release below drops ours; had the query failed, that Release would free the object.
  enumerator->AddRef();
  enumerator->initContainer(children);
  hr = enumerator->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(ppUnk));
  enumerator->Release();
  return hr;
}

AccessibleCOM::AccessibleCOM() {
  roles_ = {{AccessibleRole::Outline, ROLE_SYSTEM_OUTLINE},       {AccessibleRole::OutlineItem, ROLE_SYSTEM_OUTLINEITEM},
            {AccessibleRole::ToolBar, ROLE_SYSTEM_TOOLBAR},       {AccessibleRole::PushButton, ROLE_SYSTEM_PUSHBUTTON},
            {AccessibleRole::CheckButton, ROLE_SYSTEM_CHECKBUTTON}, {AccessibleRole::ButtonMenu, ROLE_SYSTEM_BUTTONMENU}};
  // Directions map to themselves, so the table serves as the list of valid values: accNavigate
  // rejects whatever is not in it.
  for (int direction = NAVDIR_UP; direction <= NAVDIR_LASTCHILD; ++direction) navigation_[direction] = direction;
}

// Only the standard object is released; the control is borrowed.
AccessibleCOM::~AccessibleCOM() {
  roles_.clear();
  navigation_.clear();
  if (stdAccessible_ != nullptr) stdAccessible_->Release();
}

void* AccessibleCOM::internalQueryInterface(REFIID riid) {
  if (riid == IID_IUnknown || riid == IID_IDispatch || riid == IID_IAccessible) return static_cast<IAccessible*>(this);
  return nullptr;
}

// The control must not be null, as its window is read here. A repeated call first drops the
// earlier standard object. The new one supplies what the control does not answer itself: the
// parent and taking the keyboard focus.
HRESULT AccessibleCOM::initialize(IAccessibleStd* control) {
  control_ = control;
  if (stdAccessible_ != nullptr) {
    stdAccessible_->Release();
    stdAccessible_ = nullptr;
  }
  return CreateStdAccessibleObject(control->getWindowHwnd(), OBJID_CLIENT, IID_IAccessible,
                                   reinterpret_cast<void**>(&stdAccessible_));
}

// Cuts the link to the control while clients may still hold this object; calls that need the
// control then answer CO_E_OBJNOTCONNECTED.
void AccessibleCOM::fini() { control_ = nullptr; }

// Clients count children from 1 and use 0 for the control itself, while the control counts from 0
// and uses -1: id 3 becomes index 2, and id 0 becomes -1. Variants of another type are refused.
// childIdOf does the reverse.
bool AccessibleCOM::getChildIndex(const VARIANT& child, int& index) {
  if (child.vt != VT_I4) return false;
  index = child.lVal - 1;
  return true;
}

// No type information is offered, and the three methods after this one refuse accordingly, so
// clients must call the IAccessible methods directly instead of by name.
HRESULT AccessibleCOM::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

HRESULT AccessibleCOM::GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) {
  if (ppTInfo != nullptr) *ppTInfo = nullptr;
  return DISP_E_BADINDEX;
}

HRESULT AccessibleCOM::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }

HRESULT AccessibleCOM::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return DISP_E_MEMBERNOTFOUND;
}

// The control does not know its accessible parent, so the window's standard object answers.
HRESULT AccessibleCOM::get_accParent(IDispatch** ppdispParent) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (ppdispParent == nullptr) return E_INVALIDARG;
  if (stdAccessible_ == nullptr) {
    *ppdispParent = nullptr;
    return E_FAIL;
  }
  return stdAccessible_->get_accParent(ppdispParent);
}

HRESULT AccessibleCOM::get_accChildCount(LONG* pcountChildren) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (pcountChildren == nullptr) return E_INVALIDARG;
  int count = 0;
  if (!control_->getAccChildCount(count)) return DISP_E_MEMBERNOTFOUND;
  *pcountChildren = count;
  return S_OK;
}

HRESULT AccessibleCOM::get_accChild(VARIANT, IDispatch** ppdispChild) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (ppdispChild == nullptr) return E_INVALIDARG;
  // The elements are simple elements, never objects of their own.
  *ppdispChild = nullptr;
  return S_FALSE;
}

HRESULT AccessibleCOM::get_accName(VARIANT varChild, BSTR* pszName) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (pszName == nullptr) return E_INVALIDARG;
  *pszName = nullptr;
  // The name has no "not supported" answer: a nameless element gives an empty string with S_OK.
  // The client frees the returned string.
  int index = -1;
  if (!getChildIndex(varChild, index)) return E_FAIL;
  *pszName = SysAllocString(control_->getAccName(index).c_str());
  return S_OK;
}

// Common path of the five text properties, which differ only in the member function passed as
// query. The call through that pointer is still virtual, so the control's override runs. The
// output is nulled before anything can fail, so a client never frees a stray pointer after an
// error from the control.
HRESULT AccessibleCOM::forwardText(const VARIANT& child, BSTR* out, TextQuery query) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (out == nullptr) return E_INVALIDARG;
  *out = nullptr;
  int index = -1;
  if (!getChildIndex(child, index)) return E_FAIL;
  std::wstring text;
  if (!(control_->*query)(index, text)) return DISP_E_MEMBERNOTFOUND;
  *out = SysAllocString(text.c_str());
  return S_OK;
}

HRESULT AccessibleCOM::get_accValue(VARIANT varChild, BSTR* pszValue) {
  return forwardText(varChild, pszValue, &IAccessibleStd::getAccValue);
}

HRESULT AccessibleCOM::get_accDescription(VARIANT varChild, BSTR* pszDescription) {
  return forwardText(varChild, pszDescription, &IAccessibleStd::getAccDescription);
}

HRESULT AccessibleCOM::get_accHelp(VARIANT varChild, BSTR* pszHelp) {
  return forwardText(varChild, pszHelp, &IAccessibleStd::getAccHelp);
}

HRESULT AccessibleCOM::get_accKeyboardShortcut(VARIANT varChild, BSTR* pszKeyboardShortcut) {
  return forwardText(varChild, pszKeyboardShortcut, &IAccessibleStd::getAccKeyboardShortcut);
}

HRESULT AccessibleCOM::get_accDefaultAction(VARIANT varChild, BSTR* pszDefaultAction) {
  return forwardText(varChild, pszDefaultAction, &IAccessibleStd::getAccDefaultAction);
}

HRESULT AccessibleCOM::get_accRole(VARIANT varChild, VARIANT* pvarRole) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (pvarRole == nullptr) return E_INVALIDARG;
  VariantInit(pvarRole);
  int index = -1;
  if (!getChildIndex(varChild, index)) return E_FAIL;
  auto it = roles_.find(control_->getAccRole(index));
  // A role without an entry in the table is reported as 0.
  setI4(pvarRole, it == roles_.end() ? 0 : it->second);
  return S_OK;
}

HRESULT AccessibleCOM::get_accState(VARIANT varChild, VARIANT* pvarState) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (pvarState == nullptr) return E_INVALIDARG;
  VariantInit(pvarState);
  int index = -1;
  if (!getChildIndex(varChild, index)) return E_FAIL;
  const int flags = control_->getAccState(index);
  // STATE_SYSTEM_NORMAL is zero, so an element without flags stays normal; Focusable and Focused
  // together set both system bits.
  LONG state = STATE_SYSTEM_NORMAL;
  for (const auto& bit : kStateBits)
    if (flags & bit.first) state |= bit.second;
  setI4(pvarState, state);
  return S_OK;
}

HRESULT AccessibleCOM::get_accHelpTopic(BSTR*, VARIANT, LONG*) { return DISP_E_MEMBERNOTFOUND; }

HRESULT AccessibleCOM::get_accFocus(VARIANT* pvarChild) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (pvarChild == nullptr) return E_INVALIDARG;
  VariantInit(pvarChild);
  bool focused = false;
  int index = -1;
  if (!control_->getAccFocus(focused, index)) return DISP_E_MEMBERNOTFOUND;
  // When nothing has the focus the variant stays empty and the call still succeeds. Index -1, the
  // control itself, goes out as id 0.
  if (focused) setI4(pvarChild, childIdOf(index));
  return S_OK;
}

// The answer takes one of three forms: an empty variant for no selection, a plain id for one
// element, an enumerator for several. The set's values go out unchanged, so the control must
// supply child ids counted from 1 here, not indexes.
HRESULT AccessibleCOM::get_accSelection(VARIANT* pvarChildren) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (pvarChildren == nullptr) return E_INVALIDARG;
  VariantInit(pvarChildren);
  std::set<LONG> selected;
  if (!control_->getAccSelection(selected)) return DISP_E_MEMBERNOTFOUND;
  if (selected.empty()) return S_OK;
  if (selected.size() == 1) {
    setI4(pvarChildren, *selected.begin());
    return S_OK;
  }
  // The reference from createEnumObject passes to the client inside the variant, so it is not
  // released here.
  IUnknown* enumerator = nullptr;
  const HRESULT hr = createEnumObject(selected, &enumerator);
  if (SUCCEEDED(hr)) {
    pvarChildren->vt = VT_UNKNOWN;
    pvarChildren->punkVal = enumerator;
  }
  return hr;
}

HRESULT AccessibleCOM::accSelect(LONG flagsSelect, VARIANT varChild) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  int index = -1;
  // Flag bits outside SELFLAG_VALID are refused before the control sees them.
  if ((flagsSelect & ~SELFLAG_VALID) != 0 || !getChildIndex(varChild, index)) return E_INVALIDARG;
  bool noSuchElement = false;
  if (!control_->accSelect(index, flagsSelect, noSuchElement)) return DISP_E_MEMBERNOTFOUND;
  if (noSuchElement) return S_FALSE;
  // The control has already updated its selection by now; a failure to take the focus is reported
  // but does not undo that.
  if (flagsSelect & SELFLAG_TAKEFOCUS) {
    // The window itself takes the keyboard focus.
    if (stdAccessible_ == nullptr) return E_FAIL;
    VARIANT self;
    setI4(&self, CHILDID_SELF);
    return stdAccessible_->accSelect(SELFLAG_TAKEFOCUS, self);
  }
  return S_OK;
}

// The control gives edges and the client wants a size: left 10 and right 60 become a width of 50.
// All four pointers are checked before any is written, so no partial result is left behind.
HRESULT AccessibleCOM::accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight) return E_INVALIDARG;
  int index = -1;
  if (!getChildIndex(varChild, index)) return E_FAIL;
  RECT rect = {0, 0, 0, 0};
  control_->accLocation(index, rect);
  *pxLeft = rect.left;
  *pyTop = rect.top;
  *pcxWidth = rect.right - rect.left;
  *pcyHeight = rect.bottom - rect.top;
  return S_OK;
}

// When there is no element in that direction the result is S_FALSE with an empty variant.
// Otherwise the index goes back as an id, with -1 becoming 0 for the control itself.
HRESULT AccessibleCOM::accNavigate(LONG navDir, VARIANT varStart, VARIANT* pvarEndUpAt) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (pvarEndUpAt == nullptr) return E_INVALIDARG;
  VariantInit(pvarEndUpAt);
  auto direction = navigation_.find(navDir);
  if (direction == navigation_.end()) return E_INVALIDARG;
  int start = -1;
  if (!getChildIndex(varStart, start)) return E_FAIL;
  int end = -1;
  if (!control_->accNavigate(direction->second, start, end)) return S_FALSE;
  setI4(pvarEndUpAt, end + 1);
  return S_OK;
}

// A point that hits nothing gives S_FALSE; a hit on the control but on no element is index -1,
// sent as id 0.
HRESULT AccessibleCOM::accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  if (pvarChild == nullptr) return E_INVALIDARG;
  VariantInit(pvarChild);
  int index = -1;
  if (!control_->accHitTest(xLeft, yTop, index)) return S_FALSE;
  setI4(pvarChild, childIdOf(index));
  return S_OK;
}

HRESULT AccessibleCOM::accDoDefaultAction(VARIANT varChild) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  int index = -1;
  if (!getChildIndex(varChild, index)) return E_FAIL;
  return control_->accDoDefaultAction(index) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

HRESULT AccessibleCOM::put_accName(VARIANT, BSTR) { return DISP_E_MEMBERNOTFOUND; }

// The length comes from the BSTR itself, so embedded null characters survive the conversion.
HRESULT AccessibleCOM::put_accValue(VARIANT varChild, BSTR szValue) {
  if (control_ == nullptr) return CO_E_OBJNOTCONNECTED;
  int index = -1;
  if (!getChildIndex(varChild, index)) return E_FAIL;
  // A null string is the empty value; it is never read through.
  std::wstring value = szValue == nullptr ? std::wstring() : std::wstring(szValue, SysStringLen(szValue));
  return control_->putAccValue(index, value) ? S_OK : DISP_E_MEMBERNOTFOUND;
}

// Keeps the control as a borrowed pointer and fills the table of event codes; the COM object is
// not created until prepareObject needs it.
AccessibleCOMWrapper::AccessibleCOMWrapper(IAccessibleStd* accParent) : accParent_(accParent) {
  VRQ_ASSERT(accParent != NULL);
  events_ = {{AccessibleEvent::Focus, EVENT_OBJECT_FOCUS},
             {AccessibleEvent::MenuPopupStart, EVENT_SYSTEM_MENUPOPUPSTART},
             {AccessibleEvent::MenuPopupEnd, EVENT_SYSTEM_MENUPOPUPEND},
             {AccessibleEvent::Selection, EVENT_OBJECT_SELECTION},
             {AccessibleEvent::SelectionAdd, EVENT_OBJECT_SELECTIONADD},
             {AccessibleEvent::SelectionRemove, EVENT_OBJECT_SELECTIONREMOVE},
             {AccessibleEvent::SelectionWithin, EVENT_OBJECT_SELECTIONWITHIN},
             {AccessibleEvent::StateChange, EVENT_OBJECT_STATECHANGE},
             {AccessibleEvent::Reorder, EVENT_OBJECT_REORDER},
             {AccessibleEvent::NameChange, EVENT_OBJECT_NAMECHANGE},
             {AccessibleEvent::ValueChange, EVENT_OBJECT_VALUECHANGE},
             {AccessibleEvent::DescriptionChange, EVENT_OBJECT_DESCRIPTIONCHANGE}};
}

// The link is cut before our reference is dropped: clients may keep the object alive, and after
// Release it may no longer be touched.
AccessibleCOMWrapper::~AccessibleCOMWrapper() {
  if (object_ != nullptr) {
    object_->fini();
    object_->Release();
    object_ = nullptr;
  }
  events_.clear();
}

// OBJID_CLIENT is negative. Cutting lParam to 32 bits makes the comparison hold whether a 64-bit
// value arrives sign-extended or not.
bool AccessibleCOMWrapper::isClientObjectRequest(UINT message, LPARAM lParam) {
  return message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT;
}

// Produces the return value for WM_GETOBJECT. The object is created once and serves every later
// request.
LRESULT AccessibleCOMWrapper::prepareObject(WPARAM wParam) {
  // Without a control there is nothing to forward to: the window's standard
  // object answers instead.
  if (accParent_ == nullptr) return 0;
  if (object_ == nullptr) {
    CComObjectNoLockEx<AccessibleCOM>* object = nullptr;
    HRESULT hr = CComObjectNoLockEx<AccessibleCOM>::CreateInstance(&object);
    if (FAILED(hr)) return hr;
    if (object == nullptr) return E_FAIL;
    // This is the wrapper's own reference, held until its destructor.
    object->AddRef();
    hr = object->initialize(accParent_);
    if (FAILED(hr)) {
      object->Release();
      return hr;
    }
    // Stored only after initialize has succeeded, so a failed attempt leaves nothing behind and
    // the next request tries again.
    object_ = object;
  }
  return LresultFromObject(IID_IAccessible, wParam, static_cast<IAccessible*>(object_));
}

// Lets a caller find out whether a hook may be listening before it spends work on an event.
bool AccessibleCOMWrapper::isHeard(int code) const {
  if (accParent_ == nullptr || accParent_->getWindowHwnd() == nullptr) return false;
  auto it = events_.find(code);
  return IsWinEventHookInstalled(it == events_.end() ? 0 : it->second) != FALSE;
}

// The event names the window, OBJID_CLIENT and a child id. A client that wants details then sends
// WM_GETOBJECT with the same object id, which leads to prepareObject.
void AccessibleCOMWrapper::notifyEvent(int code, int index) {
  if (accParent_ == nullptr) return;
  auto it = events_.find(code);
  const DWORD event = it == events_.end() ? 0 : it->second;
  HWND hwnd = accParent_->getWindowHwnd();
  if (hwnd == nullptr) return;
  NotifyWinEvent(event, hwnd, OBJID_CLIENT, childIdOf(index));
}

}  // namespace UI
}  // namespace VRQ
