/*
 * Draws a title strip with a close cross across the top of a frame and turns mouse input on it
 * into moving or closing that frame. A press records what was taken hold of and captures the
 * mouse, moves drag the frame if the caption was taken, and the release or a loss of capture ends
 * the hold. The title is read anew at each paint, so a changed title appears with the next one.
 */
#include "Controls/OwnCaption.h"

#include <win/display.h>

#include <string>

#include "Controls/WindowText.h"

namespace VRQ {
namespace UI {

namespace {
constexpr int kOwnCrossSize = 14;
constexpr int kOwnCrossRightInset = 3;
}  // namespace

BEGIN_MESSAGE_MAP(OwnCaption, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

bool OwnCaption::create(CWnd* frame) {
  if (frame == nullptr || win::ScreenFramesCaptions()) return false;
  CRect client;
  frame->GetClientRect(&client);
  LPCWSTR windowClass = AfxRegisterWndClass(0, ::LoadCursor(nullptr, IDC_ARROW), nullptr);
  // Kept above the frame's other children, which are laid out below it.
  return CreateEx(0, windowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(0, 0, client.Width(), kHeight),
                  frame, 0) != FALSE;
}

void OwnCaption::place(int width) {
  if (!::IsWindow(m_hWnd)) return;
  SetWindowPos(&CWnd::wndTop, 0, 0, width, kHeight, SWP_NOACTIVATE);
  // The title's cut and the cross's place depend on the width, and the window class has no redraw
  // styles, so the whole strip is painted again.
  Invalidate();
}

// Centred in height and set in from the right: a strip 200 wide puts the cross at 183 to 197
// across and 3 to 17 down.
CRect OwnCaption::crossRect() const {
  CRect client;
  GetClientRect(&client);
  const int top = (kHeight - kOwnCrossSize) / 2;
  return CRect(client.right - kOwnCrossRightInset - kOwnCrossSize, top, client.right - kOwnCrossRightInset,
               top + kOwnCrossSize);
}

BOOL OwnCaption::OnEraseBkgnd(CDC*) { return TRUE; }

void OwnCaption::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_ACTIVECAPTION));
  const std::wstring title = frame() != nullptr ? windowTextOf(*frame()) : std::wstring();
  CFont* oldFont = dc.SelectObject(CFont::FromHandle(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))));
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(::GetSysColor(COLOR_CAPTIONTEXT));
  const CRect cross = crossRect();
  CRect text(4, 0, cross.left - 4, kHeight);
  dc.DrawText(title.c_str(), static_cast<int>(title.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  dc.SelectObject(oldFont);
  // The cross: a button face with an X, as a caption's close box.
  dc.FillSolidRect(&cross, ::GetSysColor(COLOR_BTNFACE));
  dc.Draw3dRect(&cross, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
  CPen pen(PS_SOLID, 2, ::GetSysColor(COLOR_BTNTEXT));
  CPen* oldPen = dc.SelectObject(&pen);
  const int inset = 4;
  dc.MoveTo(cross.left + inset, cross.top + inset);
  dc.LineTo(cross.right - inset, cross.bottom - inset);
  dc.MoveTo(cross.right - inset, cross.top + inset);
  dc.LineTo(cross.left + inset, cross.bottom - inset);
  // The pen is destroyed at the end of the method and must not be selected then.
  dc.SelectObject(oldPen);
}

void OwnCaption::OnLButtonDown(UINT, CPoint point) {
  held_ = crossRect().PtInRect(point) ? Held::Cross : Held::Caption;
  grabbed_ = point;
  ClientToScreen(&grabbed_);
  if (CWnd* owner = frame()) {
    CRect at;
    owner->GetWindowRect(&at);
    // The grab is kept as the point's offset from the frame's corner.
    grabbed_ -= at.TopLeft();
  }
  // Capture keeps the moves and the release coming here when the pointer leaves the strip.
  SetCapture();
}

void OwnCaption::OnMouseMove(UINT, CPoint point) {
  if (held_ != Held::Caption) return;
  CWnd* owner = frame();
  if (owner == nullptr) return;
  ClientToScreen(&point);
  // A grab 10 right and 5 down of the frame's corner, with the pointer now at (210, 105), puts the
  // corner at (200, 100).
  owner->SetWindowPos(nullptr, point.x - grabbed_.x, point.y - grabbed_.y, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OwnCaption::OnLButtonUp(UINT, CPoint point) {
  // Copied because held_ is cleared next, and ReleaseCapture would clear it too through
  // OnCaptureChanged.
  const Held held = held_;
  held_ = Held::Nothing;
  if (GetCapture() == this) ReleaseCapture();
  // Posted: closing may end the frame, and this bar with it.
  if (held == Held::Cross && crossRect().PtInRect(point) && frame() != nullptr) frame()->PostMessage(WM_CLOSE);
}

void OwnCaption::OnCaptureChanged(CWnd*) { held_ = Held::Nothing; }

}  // namespace UI
}  // namespace VRQ
