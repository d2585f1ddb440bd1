#include <afxwin.h>
#include <controls/Controls.h>
#include <mfc/ParentNotice.h>

#include <atomic>
#include <set>
#include <string>

#include "HandleMap.h"
#include "NullSafe.h"
#include "ThreadState.h"

namespace {

[[gnu::noinline]] mfc::HandleMap<HWND, CWnd>* makeWindowMap() {
  return new mfc::HandleMap<HWND, CWnd>([](HWND h) { return new CWnd(h); }, [](CWnd* w) { w->m_hWnd = nullptr; },
                                        [](HWND h) { return ::IsWindow(h) != FALSE; }, true);
}

// Asked on every message: made out of line, found inline.
inline mfc::HandleMap<HWND, CWnd>& windowMap() {
  static mfc::HandleMap<HWND, CWnd>* const map = makeWindowMap();
  return *map;
}

[[gnu::always_inline]] inline CWnd* permanentObject(HWND hWnd) {
  return hWnd ? windowMap().lookupPermanent(hWnd) : nullptr;
}

const wchar_t kAfxWndClass[] = L"AfxWnd";

LRESULT CALLBACK cbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  mfc::ThreadState& st = mfc::threadState();
  if (code == HCBT_CREATEWND && st.pWndInit) {
    CWnd* pWndInit = st.pWndInit;
    st.pWndInit = nullptr;
    HWND hWnd = reinterpret_cast<HWND>(wParam);
    pWndInit->Attach(hWnd);
    pWndInit->PreSubclassWindow();
    auto oldProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    if (oldProc != &AfxWndProc) *pWndInit->GetSuperWndProcAddr() = oldProc;
  }
  const HHOOK self = st.cbtHook;
  const LRESULT result = CallNextHookEx(self, code, wParam, lParam);
  // Kept set while the framework makes windows one after another (skinning
  // makes hundreds in a row); the first event of anything else on the
  // thread takes it out, so that the thread's other windows never pay for it.
  if (st.hookDepth == 0 && !st.pWndInit && self && st.cbtHook == self) {
    st.cbtHook = nullptr;
    UnhookWindowsHookEx(self);
  }
  return result;
}

}  // namespace

// ---- The window procedure ----

namespace {

// The object's procedure with the current message noted for Default() and
// friends; a nested message notes its own and gives the outer one back when
// it returns.
inline LRESULT callNoted(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  struct Noted {
    mfc::ThreadState& state;
    const MSG* outer;
    ~Noted() { state.currentMessage = outer; }
  };
  const MSG message{hWnd, nMsg, wParam, lParam, 0, {0, 0}};
  mfc::ThreadState& state = mfc::threadState();
  Noted noted{state, state.currentMessage};
  state.currentMessage = &message;
  return pWnd->WindowProc(nMsg, wParam, lParam);
}

}  // namespace

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg == WM_QUERYAFXWNDPROC) return 1;
  CWnd* pWnd = permanentObject(hWnd);
  if (!pWnd || pWnd->m_hWnd != hWnd) return DefWindowProcW(hWnd, nMsg, wParam, lParam);
  // Every window above a child hears of its making and end; most only pass it on.
  if (nMsg == WM_PARENTNOTIFY && (pWnd->m_nFlags & WF_PLAINPARENTNOTIFY) &&
      AfxParentNoticeEndsInDefault(pWnd, wParam, lParam))
    return 0;
  return callNoted(pWnd, hWnd, nMsg, wParam, lParam);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  return callNoted(pWnd, hWnd, nMsg, wParam, lParam);
}

const MSG* AfxGetCurrentMessage() { return mfc::threadState().currentMessage; }

void AfxHookWindowCreate(CWnd* pWnd) {
  mfc::ThreadState& st = mfc::threadState();
  // A hook kept from the last creation is gone if the thread's queue ended.
  if (st.cbtHook && st.hookDepth == 0 && !win::IsHookSet(st.cbtHook)) st.cbtHook = nullptr;
  if (!st.cbtHook) st.cbtHook = SetWindowsHookExW(WH_CBT, &cbtFilterHook, nullptr, GetCurrentThreadId());
  ++st.hookDepth;
  st.pWndInit = pWnd;
}

BOOL AfxUnhookWindowCreate() {
  mfc::ThreadState& st = mfc::threadState();
  // The hook stays set for the next creation (see cbtFilterHook).
  if (st.hookDepth > 0) --st.hookDepth;
  if (st.pWndInit) {
    st.pWndInit = nullptr;
    return FALSE;
  }
  return TRUE;
}

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
  // One class per combination, named after it, as long as the process lives.
  static std::mutex lock;
  static auto* names = new std::set<std::wstring>;
  wchar_t name[96];
  swprintf(name, 96, L"Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
           static_cast<void*>(hIcon));
  std::lock_guard<std::mutex> guard(lock);
  auto it = names->find(name);
  if (it != names->end()) return it->c_str();
  WNDCLASSW wc{};
  wc.style = nClassStyle;
  wc.lpfnWndProc = &DefWindowProcW;
  wc.hCursor = hCursor;
  wc.hbrBackground = hbrBackground;
  wc.hIcon = hIcon;
  wc.lpszClassName = name;
  if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
  return names->insert(name).first->c_str();
}

BOOL AfxRegisterClass(WNDCLASSW* lpWndClass) {
  WNDCLASSW existing{};
  if (GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) return TRUE;
  return RegisterClassW(lpWndClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// ---- Objects and handles ----

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

CWnd::CWnd() = default;

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

CWnd::~CWnd() {
  releaseAccessible();
  const bool special = this == &wndTop || this == &wndBottom || this == &wndTopMost || this == &wndNoTopMost;
  if (m_hWnd && !special) {
    // Too late for the derived class's handlers: they see a plain CWnd now.
    if (FromHandlePermanent(m_hWnd) == this) {
      DestroyWindow();
    }
    if (m_hWnd) Detach();
  }
}

HWND CWnd::GetSafeHwnd() const {
  const CWnd* self = mfc::opaque(this);
  return self ? self->m_hWnd : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) { return windowMap().fromHandle(hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hWnd) { return permanentObject(hWnd); }

CWnd* CWnd::FromHandleOfClass(HWND hWnd, bool (*fits)(CWnd*), CWnd* (*make)()) {
  if (CWnd* permanent = FromHandlePermanent(hWnd); permanent && fits(permanent)) return permanent;
  return windowMap().temporaryFitting(hWnd, fits, [make](HWND h) {
    CWnd* made = make();
    made->m_hWnd = h;
    return made;
  });
}

void CWnd::DeleteTempMap() { windowMap().deleteTemporaries(); }

BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew) return FALSE;
  m_hWnd = hWndNew;
  windowMap().setPermanent(hWndNew, this);
  return TRUE;
}

HWND CWnd::Detach() {
  HWND h = m_hWnd;
  // Another object may take the window over and hear its notices.
  if (h && (m_nFlags & WF_PASSOVERPARENTNOTIFY)) win::PassOverParentNotices(h, nullptr);
  m_nFlags &= ~WF_PASSOVERPARENTNOTIFY;
  if (h) windowMap().removePermanent(h, this);
  m_hWnd = nullptr;
  return h;
}

void CWnd::PreSubclassWindow() {}

WNDPROC* CWnd::GetSuperWndProcAddr() { return &m_pfnSuper; }

BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!hWnd || !::IsWindow(hWnd)) return FALSE;
  // One object per window: asked and attached at once, so that a window
  // just made (the usual case) is looked for once.
  const HWND before = m_hWnd;
  m_hWnd = hWnd;
  if (!windowMap().setPermanentIfFree(hWnd, this)) {
    m_hWnd = before;
    return FALSE;
  }
  PreSubclassWindow();
  auto oldProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
  if (oldProc != &AfxWndProc) *GetSuperWndProcAddr() = oldProc;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  HWND hWndControl = ::GetDlgItem(mfc::safeHwnd(pParent), static_cast<int>(nID));
  return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
  WNDPROC* super = GetSuperWndProcAddr();
  SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(*super ? *super : &DefWindowProcW));
  *super = nullptr;
  return Detach();
}

// ---- Creation and destruction ----

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, mfc::safeHwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                  pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, mfc::safeHwnd(pParentWnd), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)),
                  lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  CREATESTRUCTW cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = static_cast<LONG>(dwStyle);
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  // The built-in classes must exist before a window (or its dialog items) asks for one.
  controls::registerClasses();
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  AfxHookWindowCreate(this);
  HWND hWnd = nullptr;
  try {
    hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y, cs.cx,
                             cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  } catch (...) {
    // A handler that threw during creation leaves the hook as a failed
    // creation would, so the thread's next window is made normally.
    AfxUnhookWindowCreate();
    throw;
  }
  // A creation that failed before the window existed never reached us.
  if (!AfxUnhookWindowCreate()) PostNcDestroy();
  return hWnd != nullptr;
}

namespace {

// The framework's own class, registered once for the process (it is the
// framework's, so nothing unregisters it) rather than looked up by name at
// every creation.
bool afxWndClassRegistered() {
  static std::atomic<bool> registered{false};
  if (registered.load(std::memory_order_acquire)) return true;
  WNDCLASSW wc{};
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = &DefWindowProcW;
  wc.lpszClassName = kAfxWndClass;
  if (!AfxRegisterClass(&wc)) return false;
  registered.store(true, std::memory_order_release);
  return true;
}

}  // namespace

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    if (!afxWndClassRegistered()) return FALSE;
    cs.lpszClass = kAfxWndClass;
  }
  return TRUE;
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND hWndOrig = m_hWnd;
  const bool permanent = FromHandlePermanent(hWndOrig) != nullptr;
  BOOL bResult = ::DestroyWindow(hWndOrig);
  // A permanent object was detached by its WM_NCDESTROY and may be gone by
  // now; anything else only forgets the handle.
  if (!permanent && m_hWnd == hWndOrig) Detach();
  return bResult;
}

void CWnd::PostNcDestroy() {}

// ---- Message processing ----

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  if (OnWndMsg(message, wParam, lParam, &lResult)) return lResult;
  if (message == WM_GETOBJECT && answerAccessibleObject(wParam, lParam, lResult)) return lResult;
  return DefWindowProc(message, wParam, lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  const MSG* msg = AfxGetCurrentMessage();
  return DefWindowProc(msg->message, msg->wParam, msg->lParam);
}
