#include "Controls/UndockFrame.h"

#include <algorithm>

#include "Misc/DbgMsg.h"
#include "Controls/SkinDockClient.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(UndockFrame, CWnd)
  ON_WM_ACTIVATE()
  ON_WM_NCLBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_GETMINMAXINFO()
  ON_WM_CLOSE()
  ON_WM_SYSCOMMAND()
  ON_WM_ERASEBKGND()
  ON_MESSAGE(WM_DISPLAYCHANGE, &UndockFrame::OnDisplayChange)
  ON_MESSAGE(WM_EXITSIZEMOVE, &UndockFrame::OnExitSizeMove)
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_SIZING()
  ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

UndockFrame::UndockFrame()
    : dragging_(false),
      dockClient_(nullptr),
      minWidth_(GetSystemMetrics(SM_CXMINTRACK)),
      minHeight_(GetSystemMetrics(SM_CYMINTRACK)),
      maxWidth_(GetSystemMetrics(SM_CXMAXTRACK)),
      maxHeight_(GetSystemMetrics(SM_CYMAXTRACK)),
      lastFocus_(nullptr),
      maxWidthSkinDefined_(false),
      maxHeightSkinDefined_(false) {}

UndockFrame::~UndockFrame() {
  if (m_hWnd) DestroyWindow();
}

void UndockFrame::setMinSize(SIZE size) {
  if (size.cx != -1) minWidth_ = size.cx;
  if (size.cy != -1) minHeight_ = size.cy;
}

void UndockFrame::setMaxSize(SIZE size) {
  if (size.cx != -1) maxWidth_ = size.cx;
  if (size.cy != -1) maxHeight_ = size.cy;
}

void UndockFrame::resetMinMaxSize() {
  minWidth_ = GetSystemMetrics(SM_CXMINTRACK);
  minHeight_ = GetSystemMetrics(SM_CYMINTRACK);
  maxWidth_ = GetSystemMetrics(SM_CXMAXTRACK);
  maxHeight_ = GetSystemMetrics(SM_CYMAXTRACK);
  maxWidthSkinDefined_ = false;
  maxHeightSkinDefined_ = false;
}

void UndockFrame::fitClient() {
  if (!dockClient_ || !dockClient_->m_hWnd) return;
  CRect client;
  dockClient_->GetWindowRect(&client);
  ScreenToClient(&client);
  CRect frame;
  GetClientRect(&frame);
  dockClient_->SetWindowPos(nullptr, 0, 0, frame.right - client.left - frame.left,
                            frame.bottom - client.top - frame.top, SWP_NOZORDER | SWP_NOMOVE);
}

bool UndockFrame::isMaximized() const {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  return GetWindowPlacement(&placement) && placement.showCmd == SW_SHOWMAXIMIZED;
}

void UndockFrame::setPlacement(int x, int y, int width, int height) {
  if (x == 0 && y == 0 && width == 0 && height == 0) return;
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(&placement);
  RECT& normal = placement.rcNormalPosition;
  // Without a new size the rectangle keeps its right and bottom edges.
  if (x != -1 && y != -1) {
    normal.left = x;
    normal.top = y;
  }
  if (width != -1 && height != -1) {
    normal.right = normal.left + width;
    normal.bottom = normal.top + height;
  }
  placement.showCmd = SW_SHOWNORMAL;
  SetWindowPlacement(&placement);
  fitClient();
}

void UndockFrame::getPlacement(int& x, int& y, int& width, int& height) {
  WINDOWPLACEMENT placement = {};
  placement.length = sizeof(placement);
  GetWindowPlacement(&placement);
  RECT rect = placement.rcNormalPosition;
  if (placement.showCmd == SW_SHOWMAXIMIZED) GetWindowRect(&rect);
  if (rect.left + rect.right <= 0) rect.left = 0;
  if (rect.top + rect.bottom <= 0) rect.top = 0;
  if (rect.left >= GetSystemMetrics(SM_CXSCREEN)) rect.left = 0;
  if (rect.top >= GetSystemMetrics(SM_CYSCREEN)) rect.top = 0;
  x = rect.left;
  y = rect.top;
  width = rect.right - rect.left;
  height = rect.bottom - rect.top;
}

void UndockFrame::relay(UINT message, WPARAM wParam, LPARAM lParam) {
  listeners_.callHandlers(&IUndockUIUpdate::onUndockUIUpdate, message, wParam, lParam);
}

BOOL UndockFrame::PreTranslateMessage(MSG* pMsg) {
  HWND client = dockClient_ ? dockClient_->m_hWnd : nullptr;
  if (client && keyboard_.preTranslateMessage(m_hWnd, 0, *pMsg)) return TRUE;
  return CWnd::PreTranslateMessage(pMsg);
}

void UndockFrame::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  Default();
  relay(WM_ACTIVATE, MAKEWPARAM(nState, bMinimized), reinterpret_cast<LPARAM>(pWndOther ? pWndOther->m_hWnd : nullptr));
  keyboard_.onActivate(nState, bMinimized, m_hWnd, lastFocus_);
}

void UndockFrame::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  if (nHitTest != HTCAPTION || isMaximized() || !dockClient_) {
    Default();
    return;
  }
  SetCapture();
  dragging_ = true;
  dockClient_->onUndockFrameNcLButtonDown(point);
}

void UndockFrame::OnMouseMove(UINT, CPoint point) {
  if (!dragging_ || !dockClient_) {
    Default();
    return;
  }
  ClientToScreen(&point);
  dockClient_->onUndockFrameMouseMove(point);
}

void UndockFrame::OnLButtonUp(UINT, CPoint point) {
  if (!dragging_ || !dockClient_) {
    Default();
    return;
  }
  dragging_ = false;
  ReleaseCapture();
  ClientToScreen(&point);
  dockClient_->onUndockFrameLButtonUp(point);
}

void UndockFrame::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
  CRect window;
  GetWindowRect(&window);
  CRect client;
  GetClientRect(&client);
  const int dw = window.Width() - client.Width();
  // The floating bar comes on top of the client's own limits.
  const int dh = window.Height() - client.Height() + (dockClient_ ? dockClient_->floatingBarHeight() : 0);
  lpMMI->ptMinTrackSize.x = std::max(GetSystemMetrics(SM_CXMINTRACK), minWidth_ + dw);
  lpMMI->ptMinTrackSize.y = std::max(GetSystemMetrics(SM_CYMINTRACK), minHeight_ + dh);
  lpMMI->ptMaxTrackSize.x = std::min(GetSystemMetrics(SM_CXMAXTRACK), maxWidth_ + dw);
  lpMMI->ptMaxTrackSize.y = std::min(GetSystemMetrics(SM_CYMAXTRACK), maxHeight_ + dh);
}

void UndockFrame::OnClose() {
  // The feature window decides what closing means; the frame stays.
  if (dockClient_) dockClient_->closeWindow();
}

void UndockFrame::OnSysCommand(UINT nID, LPARAM) {
  Default();
  const UINT command = nID & 0xFFF0;
  if (command == SC_MAXIMIZE || command == SC_RESTORE) fitClient();
}

BOOL UndockFrame::OnEraseBkgnd(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, dockClient_ ? dockClient_->getBackgroundColor() : GetSysColor(COLOR_WINDOW));
  return TRUE;
}

LRESULT UndockFrame::OnDisplayChange(WPARAM, LPARAM) {
  if (!maxWidthSkinDefined_) maxWidth_ = GetSystemMetrics(SM_CXMAXTRACK);
  if (!maxHeightSkinDefined_) maxHeight_ = GetSystemMetrics(SM_CYMAXTRACK);
  return 0;
}

LRESULT UndockFrame::OnExitSizeMove(WPARAM wParam, LPARAM lParam) {
  fitClient();
  relay(WM_EXITSIZEMOVE, wParam, lParam);
  return 0;
}

void UndockFrame::OnSize(UINT nType, int cx, int cy) {
  Default();
  relay(WM_SIZE, nType, MAKELONG(cx, cy));
}

void UndockFrame::OnMove(int x, int y) {
  Default();
  relay(WM_MOVE, 0, MAKELONG(x, y));
}

void UndockFrame::OnSizing(UINT fwSide, LPRECT pRect) {
  Default();
  // Listeners hear the client area the new frame rectangle will have.
  CRect window;
  GetWindowRect(&window);
  CRect client;
  GetClientRect(&client);
  ClientToScreen(&client);
  RECT area = *pRect;
  area.left += client.left - window.left;
  area.top += client.top - window.top;
  area.right -= window.right - client.right;
  area.bottom -= window.bottom - client.bottom;
  relay(WM_SIZING, fwSide, reinterpret_cast<LPARAM>(&area));
}

void UndockFrame::OnShowWindow(BOOL bShow, UINT nStatus) {
  Default();
  relay(WM_SHOWWINDOW, static_cast<WPARAM>(bShow), nStatus);
}

}  // namespace UI
}  // namespace VRQ
