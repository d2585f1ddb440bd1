#include "Controls/SkinPopupContainer.h"

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "Controls/ComponentExceptions.h"

namespace VRQ {
namespace UI {

void SkinPopupContainer::FakeComponent::create(CWnd* parent, int id) {
  Create(nullptr, L"", WS_CHILD, CRect(0, 0, 0, 0), parent, static_cast<UINT>(id));
}

void SkinPopupContainer::FakeComponent::getProperty(const std::wstring&, std::wstring& value) { value.clear(); }

void SkinPopupContainer::FakeComponent::getBounds(int& x, int& y, int& width, int& height) {
  x = y = width = height = 0;
}

BEGIN_MESSAGE_MAP(SkinPopupContainer, SkinContainer)
  ON_WM_ACTIVATE()
  ON_WM_CLOSE()
  ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

SkinPopupContainer::SkinPopupContainer()
    : poppedUp_(false), homeRect_{0, 0, 0, 0}, homeId_(-1), homeParent_(nullptr), rememberedFocus_(nullptr) {}

SkinPopupContainer::~SkinPopupContainer() {
  if (placeholder_.m_hWnd) placeholder_.DestroyWindow();
}

BOOL SkinPopupContainer::PreCreateWindow(CREATESTRUCT& cs) {
  cs.dwExStyle |= WS_EX_TOOLWINDOW;
  cs.lpszName = nullptr;
  cs.style &= ~(WS_VISIBLE | WS_BORDER);
  cs.style |= WS_DLGFRAME;
  return SkinContainer::PreCreateWindow(cs);
}

void SkinPopupContainer::resetProperties() {
  VRQ_TRACE_FUNCTION();
  SkinContainer::resetProperties();
  homeRect_ = RECT{0, 0, 0, 0};
  setOwnBackground(true);
  poppedUp_ = false;
  homeId_ = -1;
}

void SkinPopupContainer::popup() {
  VRQ_TRACE_FUNCTION();
  if (poppedUp_) return;
  const DWORD style = GetStyle();
  CRect screen;
  GetWindowRect(&screen);
  homeParent_ = GetParent();
  homeId_ = getID();
  CRect home(screen);
  if (homeParent_) homeParent_->ScreenToClient(&home);
  homeRect_ = home;

  SetParent(nullptr);
  SetOwner(homeParent_);
  ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((style & ~WS_CHILD) | WS_POPUP));
  placeholder_.create(homeParent_, homeId_);
  poppedUp_ = true;
  MoveWindow(&screen, TRUE);
  ShowWindow(SW_SHOW);
  SetFocus();
  SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void SkinPopupContainer::unpopup() {
  VRQ_TRACE_FUNCTION();
  if (!poppedUp_) return;
  // Cleared first: hiding the active window deactivates it, which would
  // come back here.
  poppedUp_ = false;
  if (placeholder_.m_hWnd) placeholder_.DestroyWindow();
  ::SetWindowLongW(m_hWnd, GWL_STYLE, static_cast<LONG>((GetStyle() & ~WS_POPUP) | WS_CHILD));
  ShowWindow(SW_HIDE);
  SetParent(homeParent_);
  SetDlgCtrlID(homeId_);
  MoveWindow(&homeRect_, TRUE);
}

void SkinPopupContainer::getChildMaxSize(int childId, int& width, int& height) {
  if (!isDirectChild(childId)) {
    VRQ_THROW_INFO(NotAChildException("Component with childId is not a child"), "childID:" << childId);
  }
  const ComponentInfo* record = getComponentInfo(childId);
  width = record ? record->maxSize_.cx : 0;
  height = record ? record->maxSize_.cy : 0;
}

LRESULT SkinPopupContainer::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A press inside the panel stays with the panel rather than going up to
  // the owner as a container's would.
  if (message == WM_LBUTTONDOWN) return CWnd::WindowProc(message, wParam, lParam);
  return SkinContainer::WindowProc(message, wParam, lParam);
}

BOOL SkinPopupContainer::PreTranslateMessage(MSG* pMsg) {
  if (keyboard_.preTranslateMessage(m_hWnd, 0, *pMsg)) return TRUE;
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    unpopup();
    return TRUE;
  }
  return CWnd::PreTranslateMessage(pMsg);
}

INT_PTR SkinPopupContainer::OnToolHitTest(CPoint point, TTTOOLINFOW* pTI) const {
  return SkinContainer::OnToolHitTest(point, pTI);
}

void SkinPopupContainer::OnActivate(UINT nState, CWnd*, BOOL bMinimized) {
  Default();
  if (nState == WA_INACTIVE) {
    unpopup();
  } else {
    keyboard_.onActivate(nState, bMinimized, m_hWnd, rememberedFocus_);
  }
}

void SkinPopupContainer::OnClose() { unpopup(); }

void SkinPopupContainer::OnCaptureChanged(CWnd*) { Default(); }

}  // namespace UI
}  // namespace VRQ
