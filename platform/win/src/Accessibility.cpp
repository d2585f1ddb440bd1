// WinEvent hooks and the standard accessible objects of windows.

#include <win/accessibility.h>

#include <com/object.h>
#include <kernel/errors.h>
#include <kernel/thread.h>
#include <win/focus.h>
#include <win/messages.h>
#include <win/position.h>
#include <win/queue.h>
#include <win/styles.h>
#include <win/window.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// One registration. NotifyWinEvent copies it whole, so a hook can still be called after the
// table's lock is released.
struct EventHook {
  HWINEVENTHOOK handle;
  DWORD eventMin;
  DWORD eventMax;
  WINEVENTPROC proc;
  DWORD thread;
  DWORD flags;
  // The thread that set the hook, needed for WINEVENT_SKIPOWNTHREAD; `thread` above is the thread
  // listened to, 0 meaning every one.
  DWORD hookingThread;
};

struct EventHooks {
  std::mutex mutex;
  std::vector<EventHook> hooks;
  // Starts at 1 because the number becomes the handle, and a null handle means failure. Unhooking
  // doesn't give a number back, so an old handle doesn't match a later hook.
  UINT_PTR next = 1;
};

// Allocated once and not freed, so hooks can still be looked up while other statics are being
// destroyed at exit.
EventHooks& eventHooks() {
  static auto* hooks = new EventHooks;
  return *hooks;
}

// Takes the table's mutex itself, which is not recursive: calling this with the lock held would
// deadlock.
bool stillHooked(HWINEVENTHOOK handle) {
  EventHooks& table = eventHooks();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (const EventHook& hook : table.hooks)
    if (hook.handle == handle) return true;
  return false;
}

}  // namespace

// Collects the matching hooks under the lock and calls them after it is released, so a proc may
// set or remove hooks without deadlock. The procs run on the calling thread before this returns; a
// hook set by one of them first hears the next event.
void NotifyWinEvent(DWORD event, HWND hwnd, LONG idObject, LONG idChild) {
  const DWORD thread = GetCurrentThreadId();
  std::vector<EventHook> called;
  {
    EventHooks& table = eventHooks();
    std::lock_guard<std::mutex> lock(table.mutex);
    for (const EventHook& hook : table.hooks) {
      // Both ends belong to the range: a hook for 10 to 20 hears 10 and 20, but not 21.
      if (event < hook.eventMin || event > hook.eventMax) continue;
      if (hook.thread != 0 && hook.thread != thread) continue;
      // The table holds this process's own hooks, so whatever is raised here counts as own process
      // and such a hook is passed over.
      if (hook.flags & WINEVENT_SKIPOWNPROCESS) continue;
      if ((hook.flags & WINEVENT_SKIPOWNTHREAD) && hook.hookingThread == thread) continue;
      called.push_back(hook);
    }
  }
  const DWORD now = GetTickCount();
  // A hook may unhook itself or others while it is called.
  for (const EventHook& hook : called)
    if (stillHooked(hook.handle)) hook.proc(hook.handle, event, hwnd, idObject, idChild, thread, now);
}

// The module and process arguments are ignored. Equal bounds are valid and listen to a single
// event.
HWINEVENTHOOK SetWinEventHook(DWORD eventMin, DWORD eventMax, HMODULE, WINEVENTPROC proc, DWORD, DWORD idThread,
                              DWORD dwFlags) {
  if (proc == nullptr || eventMin > eventMax) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  EventHooks& table = eventHooks();
  std::lock_guard<std::mutex> lock(table.mutex);
  auto handle = reinterpret_cast<HWINEVENTHOOK>(table.next++);
  table.hooks.push_back(EventHook{handle, eventMin, eventMax, proc, idThread, dwFlags, GetCurrentThreadId()});
  return handle;
}

// Looks at the event range alone. TRUE can therefore come back for an event that NotifyWinEvent
// then withholds because of a hook's thread or flags.
BOOL IsWinEventHookInstalled(DWORD event) {
  EventHooks& table = eventHooks();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (const EventHook& hook : table.hooks)
    if (event >= hook.eventMin && event <= hook.eventMax) return TRUE;
  return FALSE;
}

BOOL UnhookWinEvent(HWINEVENTHOOK hook) {
  EventHooks& table = eventHooks();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (auto it = table.hooks.begin(); it != table.hooks.end(); ++it) {
    if (it->handle == hook) {
      table.hooks.erase(it);
      return TRUE;
    }
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return FALSE;
}

namespace {

// Declared ahead because get_accParent creates further objects, while the definition needs the
// complete class.
HRESULT newStdObject(HWND hwnd, LONG idObject, REFIID riid, void** ppv);

// What the platform can say of a window without its help: the window itself
// (OBJID_WINDOW) or its client area (OBJID_CLIENT), with no children of its
// own. Its parent is the window object for a client, the parent window's
// client for a window.
class StdAccessible : public ComObject<IAccessible> {
 public:
  StdAccessible(HWND hwnd, bool client) : hwnd_(hwnd), client_(client) {}

  // IDispatch is answered here because answerQuery is given IID_IAccessible alone. The caller owns
  // the reference added and must release it.
  HRESULT QueryInterface(REFIID riid, void** ppv) override {
    if (ppv != nullptr && riid == IID_IDispatch) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    return answerQuery(riid, ppv, IID_IAccessible);
  }

  HRESULT GetTypeInfoCount(UINT* pctinfo) override {
    if (pctinfo == nullptr) return E_INVALIDARG;
    *pctinfo = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo != nullptr) *ppTInfo = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return DISP_E_MEMBERNOTFOUND;
  }

  // Walks one step up: client of a child, its window, the parent's client, the parent's window,
  // and so on. A window without WS_CHILD ends the chain with S_FALSE and a null pointer.
  HRESULT get_accParent(IDispatch** ppdispParent) override {
    if (ppdispParent == nullptr) return E_INVALIDARG;
    *ppdispParent = nullptr;
    if (!IsWindow(hwnd_)) return E_FAIL;
    if (client_) return newStdObject(hwnd_, OBJID_WINDOW, IID_IDispatch, reinterpret_cast<void**>(ppdispParent));
    // The style is checked first because GetParent returns the owner of a popup, which is not its
    // parent.
    HWND parent = (GetWindowLongW(hwnd_, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd_) : nullptr;
    if (parent == nullptr) return S_FALSE;
    return newStdObject(parent, OBJID_CLIENT, IID_IDispatch, reinterpret_cast<void**>(ppdispParent));
  }
  HRESULT get_accChildCount(LONG* pcountChildren) override {
    if (pcountChildren == nullptr) return E_INVALIDARG;
    *pcountChildren = 0;
    return S_OK;
  }
  HRESULT get_accChild(VARIANT, IDispatch** ppdispChild) override {
    if (ppdispChild == nullptr) return E_INVALIDARG;
    *ppdispChild = nullptr;
    return E_INVALIDARG;
  }
  HRESULT get_accName(VARIANT varChild, BSTR* pszName) override {
    if (pszName == nullptr) return E_INVALIDARG;
    *pszName = nullptr;
    if (!isSelf(varChild)) return E_INVALIDARG;
    const int length = GetWindowTextLengthW(hwnd_);
    if (length <= 0) return S_FALSE;
    // One more than the length, for the terminator: a text of 5 characters needs 6. Copying from
    // c_str() below stops at the terminator, so a text that got shorter between the two calls
    // leaves no trailing nulls.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(hwnd_, &text[0], length + 1);
    *pszName = SysAllocString(text.c_str());
    return S_OK;
  }
  HRESULT get_accValue(VARIANT, BSTR* psz) override { return noText(psz); }
  HRESULT get_accDescription(VARIANT, BSTR* psz) override { return noText(psz); }
  HRESULT get_accHelp(VARIANT, BSTR* psz) override { return noText(psz); }
  HRESULT get_accKeyboardShortcut(VARIANT, BSTR* psz) override { return noText(psz); }
  HRESULT get_accDefaultAction(VARIANT, BSTR* psz) override { return noText(psz); }
  HRESULT get_accHelpTopic(BSTR* pszHelpFile, VARIANT, LONG* pidTopic) override {
    if (pszHelpFile != nullptr) *pszHelpFile = nullptr;
    if (pidTopic != nullptr) *pidTopic = 0;
    return S_FALSE;
  }
  HRESULT get_accRole(VARIANT varChild, VARIANT* pvarRole) override {
    if (pvarRole == nullptr) return E_INVALIDARG;
    // Emptied before the child is checked, so the caller may clear the variant after a failure
    // too.
    VariantInit(pvarRole);
    if (!isSelf(varChild)) return E_INVALIDARG;
    pvarRole->vt = VT_I4;
    pvarRole->lVal = client_ ? ROLE_SYSTEM_CLIENT : ROLE_SYSTEM_WINDOW;
    return S_OK;
  }
  HRESULT get_accState(VARIANT varChild, VARIANT* pvarState) override {
    if (pvarState == nullptr) return E_INVALIDARG;
    VariantInit(pvarState);
    if (!isSelf(varChild)) return E_INVALIDARG;
    LONG state = STATE_SYSTEM_FOCUSABLE;
    if (!IsWindowVisible(hwnd_)) state |= STATE_SYSTEM_INVISIBLE;
    if (!IsWindowEnabled(hwnd_)) state |= STATE_SYSTEM_UNAVAILABLE;
    // GetFocus reads the calling thread's queue, so the focused state shows only when asked from
    // the thread that holds the focus.
    if (GetFocus() == hwnd_) state |= STATE_SYSTEM_FOCUSED;
    pvarState->vt = VT_I4;
    pvarState->lVal = state;
    return S_OK;
  }
  HRESULT get_accFocus(VARIANT* pvarChild) override {
    if (pvarChild == nullptr) return E_INVALIDARG;
    VariantInit(pvarChild);
    // The window itself must have the focus; when a child window has it, the answer is S_FALSE and
    // an empty variant.
    if (GetFocus() != hwnd_) return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT get_accSelection(VARIANT* pvarChildren) override {
    if (pvarChildren == nullptr) return E_INVALIDARG;
    VariantInit(pvarChildren);
    return S_FALSE;
  }
  HRESULT accSelect(LONG flagsSelect, VARIANT varChild) override {
    if (!isSelf(varChild) || (flagsSelect & ~SELFLAG_VALID)) return E_INVALIDARG;
    if (flagsSelect & SELFLAG_TAKEFOCUS) {
      SetFocus(hwnd_);
      // The focus is read back because SetFocus returns the previous window, and null can mean
      // either a refusal or that nothing had the focus before.
      return GetFocus() == hwnd_ ? S_OK : S_FALSE;
    }
    return S_FALSE;
  }
  // Reports position and size, not two corners: edges at 100 and 300 give a left of 100 and a
  // width of 200. Nothing is written unless all four pointers are given.
  HRESULT accLocation(LONG* pxLeft, LONG* pyTop, LONG* pcxWidth, LONG* pcyHeight, VARIANT varChild) override {
    if (!pxLeft || !pyTop || !pcxWidth || !pcyHeight) return E_INVALIDARG;
    if (!isSelf(varChild)) return E_INVALIDARG;
    RECT r = bounds();
    *pxLeft = r.left;
    *pyTop = r.top;
    *pcxWidth = r.right - r.left;
    *pcyHeight = r.bottom - r.top;
    return S_OK;
  }
  HRESULT accNavigate(LONG, VARIANT, VARIANT* pvarEndUpAt) override {
    if (pvarEndUpAt == nullptr) return E_INVALIDARG;
    VariantInit(pvarEndUpAt);
    return S_FALSE;
  }
  HRESULT accHitTest(LONG xLeft, LONG yTop, VARIANT* pvarChild) override {
    if (pvarChild == nullptr) return E_INVALIDARG;
    VariantInit(pvarChild);
    RECT r = bounds();
    // Right and bottom edges lie outside: with left 100 and right 300, x hits from 100 to 299. An
    // empty rectangle is never hit.
    if (xLeft < r.left || xLeft >= r.right || yTop < r.top || yTop >= r.bottom) return S_FALSE;
    pvarChild->vt = VT_I4;
    pvarChild->lVal = CHILDID_SELF;
    return S_OK;
  }
  HRESULT accDoDefaultAction(VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT put_accName(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT put_accValue(VARIANT, BSTR) override { return DISP_E_MEMBERNOTFOUND; }

 private:
  // The type is tested first, since lVal is a union member that means something only for VT_I4. An
  // empty variant does not count as the object itself.
  static bool isSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }
  static HRESULT noText(BSTR* psz) {
    if (psz == nullptr) return E_INVALIDARG;
    *psz = nullptr;
    return S_FALSE;
  }
  // Screen coordinates for both kinds. GetClientRect starts at 0,0, so both corners are moved: a
  // 200 by 100 client area at 50,80 on the screen becomes 50,80 to 250,180.
  RECT bounds() const {
    RECT r = {0, 0, 0, 0};
    if (client_) {
      GetClientRect(hwnd_, &r);
      POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
      ClientToScreen(hwnd_, &corners[0]);
      ClientToScreen(hwnd_, &corners[1]);
      r = RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    } else {
      GetWindowRect(hwnd_, &r);
    }
    return r;
  }

  // Not owned: the window can be destroyed while a client still holds this object.
  HWND hwnd_;
  bool client_;
};

// Anything but OBJID_CLIENT makes a window object, so callers check the id first. Release gives up
// the creation reference, leaving the caller's from QueryInterface, or none when the interface is
// refused.
HRESULT newStdObject(HWND hwnd, LONG idObject, REFIID riid, void** ppv) {
  auto* object = new StdAccessible(hwnd, idObject == OBJID_CLIENT);
  const HRESULT hr = object->QueryInterface(riid, ppv);
  object->Release();
  return hr;
}

}  // namespace

HRESULT CreateStdAccessibleObject(HWND hwnd, LONG idObject, REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  if (!IsWindow(hwnd)) return E_INVALIDARG;
  if (idObject != OBJID_CLIENT && idObject != OBJID_WINDOW) return E_INVALIDARG;
  return newStdObject(hwnd, idObject, riid, ppvObject);
}

// The window is asked first. A positive answer stands for an object of its own, a negative one is
// an error code passed on, and 0 falls back to the standard object, which exists for client and
// window ids only.
HRESULT AccessibleObjectFromWindow(HWND hwnd, DWORD dwObjectID, REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  if (!IsWindow(hwnd)) return E_INVALIDARG;
  // Going through LONG keeps the sign: OBJID_CLIENT arrives as -4 in a 64-bit LPARAM, not as
  // 4294967292.
  const LRESULT answer = SendMessageW(hwnd, WM_GETOBJECT, 0, static_cast<LPARAM>(static_cast<LONG>(dwObjectID)));
  if (answer > 0) return ObjectFromLresult(answer, riid, 0, ppvObject);
  if (answer < 0) return static_cast<HRESULT>(answer);
  return CreateStdAccessibleObject(hwnd, static_cast<LONG>(dwObjectID), riid, ppvObject);
}
