#include "NonClient.h"

#include <win/metrics.h>

#include "UserState.h"

namespace win {
namespace detail {

namespace {

int borderWidth(DWORD style, DWORD exStyle) {
  int b = 0;
  if (style & WS_THICKFRAME)
    b = GetSystemMetrics(SM_CXFRAME);
  else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME))
    b = GetSystemMetrics(SM_CXDLGFRAME);
  else if (style & WS_BORDER)
    b = GetSystemMetrics(SM_CXBORDER);
  if (exStyle & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
  if (exStyle & WS_EX_STATICEDGE) b += GetSystemMetrics(SM_CXBORDER);
  return b;
}

bool hasCaption(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

int captionHeight(DWORD exStyle) {
  return GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
}

bool inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

RECT frameInsets(DWORD style, DWORD exStyle, bool menu) {
  int b = borderWidth(style, exStyle);
  RECT in{b, b, b, b};
  if (hasCaption(style)) in.top += captionHeight(exStyle);
  if (menu) in.top += GetSystemMetrics(SM_CYMENU);
  return in;
}

RECT defaultClientRect(const RECT& window, DWORD style, DWORD exStyle, bool menu) {
  if (style & WS_MINIMIZE) return RECT{window.left, window.top, window.left, window.top};
  RECT in = frameInsets(style, exStyle, menu);
  RECT c{window.left + in.left, window.top + in.top, window.right - in.right, window.bottom - in.bottom};
  if (style & WS_VSCROLL) c.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (style & WS_HSCROLL) c.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  if (c.right < c.left) c.right = c.left;
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

RECT captionPartRect(const RECT& size, DWORD style, DWORD exStyle, CaptionPart part) {
  if (!hasCaption(style)) return RECT{};
  int b = borderWidth(style, exStyle);
  bool tool = (exStyle & WS_EX_TOOLWINDOW) != 0;
  RECT caption{b, b, size.right - size.left - b, b + captionHeight(exStyle) - 1};
  if (part == CaptionPart::Caption) return caption;
  if (!(style & WS_SYSMENU)) return RECT{};
  int bw = GetSystemMetrics(tool ? SM_CXSMSIZE : SM_CXSIZE);
  int top = caption.top + 2;
  int bottom = caption.bottom - 2;
  int right = caption.right - 2;
  if (part == CaptionPart::Close) return RECT{right - bw, top, right, bottom};
  if (part == CaptionPart::SysMenu) return tool ? RECT{} : RECT{caption.left + 1, top, caption.left + 1 + bw, bottom};
  if (tool || !(style & (WS_MINIMIZEBOX | WS_MAXIMIZEBOX))) return RECT{};
  right -= bw + 2;
  if (part == CaptionPart::Maximize) return RECT{right - bw, top, right, bottom};
  right -= bw;
  return RECT{right - bw, top, right, bottom};
}

LRESULT defaultHitTestLocked(const Window& w, POINT screen) {
  RECT wr = screenRectLocked(w);
  if (!inside(wr, screen)) return HTNOWHERE;
  if (w.style & WS_MINIMIZE) return HTCAPTION;
  POINT co = clientOriginLocked(w);
  RECT client{co.x, co.y, co.x + (w.client.right - w.client.left), co.y + (w.client.bottom - w.client.top)};
  if (inside(client, screen)) return HTCLIENT;

  POINT p{screen.x - wr.left, screen.y - wr.top};
  LONG width = wr.right - wr.left;
  LONG height = wr.bottom - wr.top;
  int b = borderWidth(w.style, w.exStyle);
  bool onBorder = p.x < b || p.y < b || p.x >= width - b || p.y >= height - b;
  if (onBorder) {
    if (!(w.style & WS_THICKFRAME)) return HTBORDER;
    int corner = GetSystemMetrics(SM_CXSIZE) + b;
    bool left = p.x < corner, right = p.x >= width - corner;
    bool top = p.y < corner, bottom = p.y >= height - corner;
    if (p.x < b) return top ? HTTOPLEFT : bottom ? HTBOTTOMLEFT : HTLEFT;
    if (p.x >= width - b) return top ? HTTOPRIGHT : bottom ? HTBOTTOMRIGHT : HTRIGHT;
    if (p.y < b) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
    return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
  }
  RECT size{0, 0, width, height};
  if (inside(captionPartRect(size, w.style, w.exStyle, CaptionPart::Caption), p) ||
      (hasCaption(w.style) && p.y < b + captionHeight(w.exStyle))) {
    if (inside(captionPartRect(size, w.style, w.exStyle, CaptionPart::Close), p)) return HTCLOSE;
    if (inside(captionPartRect(size, w.style, w.exStyle, CaptionPart::Maximize), p)) return HTMAXBUTTON;
    if (inside(captionPartRect(size, w.style, w.exStyle, CaptionPart::Minimize), p)) return HTMINBUTTON;
    if (inside(captionPartRect(size, w.style, w.exStyle, CaptionPart::SysMenu), p)) return HTSYSMENU;
    return HTCAPTION;
  }
  bool menu = w.menu && !(w.style & WS_CHILD);
  RECT in = frameInsets(w.style, w.exStyle, menu);
  if (menu && p.y < in.top) return HTMENU;
  LONG sx = screen.x - co.x, sy = screen.y - co.y;
  LONG cw = client.right - client.left, ch = client.bottom - client.top;
  bool inV = (w.style & WS_VSCROLL) && sx >= cw && sy < ch;
  bool inH = (w.style & WS_HSCROLL) && sy >= ch && sx < cw;
  if (inV) return HTVSCROLL;
  if (inH) return HTHSCROLL;
  if ((w.style & WS_VSCROLL) && (w.style & WS_HSCROLL) && sx >= cw && sy >= ch) return HTGROWBOX;
  return HTBORDER;
}

}  // namespace detail
}  // namespace win

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  RECT in = win::detail::frameInsets(style, exStyle, menu != FALSE);
  rect->left -= in.left;
  rect->top -= in.top;
  rect->right += in.right;
  rect->bottom += in.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }
