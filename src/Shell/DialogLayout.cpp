/*
 * Moves and resizes controls by reading their screen rectangle, converting it to the parent's
 * coordinates and writing the changed rectangle back. Distances are in pixels, and z-order and
 * activation stay as they were.
 */
#include "Shell/DialogLayout.h"

#include <afxwin.h>

#include "Misc/ResourcesManager.h"

namespace VRQ {
namespace UI {

namespace {

// The window's rectangle in its parent's client coordinates (screen
// coordinates for a window without parent).
CRect rectInParent(CWnd* window) {
  CRect rect;
  window->GetWindowRect(&rect);
  // GetParent also returns a popup's owner, and a popup is placed in screen coordinates; hence the
  // WS_CHILD test.
  if (CWnd* parent = window->GetParent(); parent != nullptr && (window->GetStyle() & WS_CHILD)) {
    parent->ScreenToClient(&rect);
  }
  return rect;
}

void place(CWnd* window, const CRect& rect) {
  window->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

int fitControlToText(CWnd* control, const wchar_t* key, bool resize, bool growRight) {
  const std::wstring text = Data::ResourcesManager::instance().getString(key);
  control->SetWindowText(text.c_str());
  CClientDC dc(control);
  // A fresh DC has the system font selected, so measuring without the control's own font would
  // give a wrong width.
  CFont* previous = dc.SelectObject(control->GetFont());
  const CSize extent = dc.GetTextExtent(text.c_str(), static_cast<int>(text.size()));
  dc.SelectObject(previous);
  CRect rect = rectInParent(control);
  // Text 100 wide in a control 90 wide gives 100 + 20 - 90 = 30 pixels to grow.
  const int delta = extent.cx + 20 - rect.Width();
  if (resize) {
    if (growRight) {
      rect.right += delta;
    } else {
      rect.left -= delta;
    }
    place(control, rect);
  }
  return delta;
}

void moveControlBy(CWnd* control, int dx, int dy) {
  CRect rect = rectInParent(control);
  rect.OffsetRect(dx, dy);
  place(control, rect);
}

void growControlEdges(CWnd* window, int left, int top, int right, int bottom) {
  CRect rect = rectInParent(window);
  rect.left -= left;
  rect.top -= top;
  rect.right += right;
  rect.bottom += bottom;
  place(window, rect);
}

}  // namespace UI
}  // namespace VRQ
