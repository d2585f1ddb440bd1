// Frames in the look in use: edges, the caption with its text and buttons,
// and the class brush behind the client area.

#include "NonClientPaint.h"

#include <cwchar>
#include <string>
#include <vector>

#include <gdi/VisualStyle.h>
#include <win/focus.h>

#include "MenuStore.h"
#include "NonClient.h"
#include "ScrollBarState.h"
#include "Surfaces.h"
#include "UserState.h"

namespace win {
namespace detail {

namespace {

struct FrameInfo {
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT size{};
  RECT client{};  // window coordinates
  std::wstring text;
  bool menu = false;
  bool valid = false;
};

FrameInfo frameInfo(HWND hwnd) {
  FrameInfo f;
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  if (!w) return f;
  f.style = w->style;
  f.exStyle = w->exStyle;
  f.size = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  f.client = w->client;
  f.text = w->text;
  f.menu = w->menu && !(w->style & WS_CHILD);
  f.valid = true;
  return f;
}

HBRUSH classBrush(HWND hwnd) {
  Lock lock(user().lock);
  auto w = findWindowLocked(hwnd);
  if (!w) return nullptr;
  auto value = reinterpret_cast<ULONG_PTR>(w->cls->background);
  // Classes name system colours as COLOR_* + 1.
  if (value > 0 && value <= COLOR_MENUBAR + 1) return GetSysColorBrush(static_cast<int>(value - 1));
  return w->cls->background;
}

void drawCaption(HDC hdc, HWND hwnd, const FrameInfo& f) {
  RECT cap = captionPartRect(f.size, f.style, f.exStyle, CaptionPart::Caption);
  if (cap.right <= cap.left) return;
  bool active = GetActiveWindow() == hwnd;
  FillRect(hdc, &cap, GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
  RECT line{cap.left, cap.bottom, cap.right, cap.bottom + 1};
  // A flat caption is parted from the client by a hairline, not a gap.
  if (gdi::flatLook()) {
    HBRUSH border = CreateSolidBrush(gdi::stylePalette().border);
    FillRect(hdc, &line, border);
    DeleteObject(border);
  } else {
    FillRect(hdc, &line, GetSysColorBrush(COLOR_BTNFACE));
  }

  RECT sys = captionPartRect(f.size, f.style, f.exStyle, CaptionPart::SysMenu);
  RECT textRect{(sys.right > sys.left ? sys.right : cap.left) + 2, cap.top, cap.right, cap.bottom};
  struct Button {
    CaptionPart part;
    UINT state;
  };
  const Button buttons[] = {{CaptionPart::Close, DFCS_CAPTIONCLOSE},
                            {CaptionPart::Maximize, (f.style & WS_MAXIMIZE) ? UINT(DFCS_CAPTIONRESTORE) : UINT(DFCS_CAPTIONMAX)},
                            {CaptionPart::Minimize, DFCS_CAPTIONMIN}};
  for (const Button& b : buttons) {
    RECT r = captionPartRect(f.size, f.style, f.exStyle, b.part);
    if (r.right <= r.left) continue;
    DrawFrameControl(hdc, &r, DFC_CAPTION, b.state);
    textRect.right = std::min(textRect.right, r.left - 2);
  }

  const gdi::VisualStyle style = gdi::visualStyle();
  HFONT font = CreateFontIndirectW((f.exStyle & WS_EX_TOOLWINDOW) ? &style.smallCaptionFont : &style.captionFont);
  HGDIOBJ oldFont = SelectObject(hdc, font);
  int oldMode = SetBkMode(hdc, TRANSPARENT);
  COLORREF oldColor = SetTextColor(hdc, GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT));
  DrawTextW(hdc, f.text.c_str(), static_cast<int>(f.text.size()), &textRect,
            DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  SetTextColor(hdc, oldColor);
  SetBkMode(hdc, oldMode);
  SelectObject(hdc, oldFont);
  DeleteObject(font);
}

}  // namespace

void drawFrame(HWND hwnd, HDC given) {
  FrameInfo f = frameInfo(hwnd);
  if (!f.valid) return;
  RECT in = frameInsets(f.style, f.exStyle, f.menu);
  if (in.left == 0 && in.top == 0 && !(f.style & (WS_VSCROLL | WS_HSCROLL))) return;
  HDC hdc = given ? given : acquireDC(hwnd, DCArea::Window, nullptr);
  if (!hdc) return;
  int saved = SaveDC(hdc);
  ExcludeClipRect(hdc, f.client.left, f.client.top, f.client.right, f.client.bottom);
  RECT r = f.size;
  FillRect(hdc, &r, GetSysColorBrush(COLOR_BTNFACE));
  if ((f.style & WS_THICKFRAME) || (f.style & WS_DLGFRAME) || (f.exStyle & WS_EX_DLGMODALFRAME)) {
    DrawEdge(hdc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
  } else if (f.style & WS_BORDER) {
    FrameRect(hdc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
  if (f.exStyle & (WS_EX_CLIENTEDGE | WS_EX_STATICEDGE)) {
    int edge = (f.exStyle & WS_EX_CLIENTEDGE) ? 2 : 1;
    RECT around{f.client.left - edge, f.client.top - edge, f.client.right + edge, f.client.bottom + edge};
    if (f.style & WS_VSCROLL) around.right += GetSystemMetrics(SM_CXVSCROLL);
    if (f.style & WS_HSCROLL) around.bottom += GetSystemMetrics(SM_CYHSCROLL);
    DrawEdge(hdc, &around, (f.exStyle & WS_EX_CLIENTEDGE) ? EDGE_SUNKEN : BDR_SUNKENOUTER, BF_RECT);
  }
  drawOwnScrollBars(hwnd, hdc, f.client, f.style);
  if (f.menu) {
    int top = in.top - GetSystemMetrics(SM_CYMENU);
    RECT bar{in.left, top, f.size.right - in.right, in.top};
    FillRect(hdc, &bar, GetSysColorBrush(COLOR_MENUBAR));
    drawMenuBar(hwnd, hdc, bar);
  }
  drawCaption(hdc, hwnd, f);
  RestoreDC(hdc, saved);
  if (!given) releaseDC(hwnd, hdc);
}

LRESULT eraseBackground(HWND hwnd, HDC hdc) {
  HBRUSH brush = classBrush(hwnd);
  if (!brush || !hdc) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(hdc, &client, brush);
  return 1;
}

LRESULT printWindow(HWND hwnd, HDC hdc, LPARAM flags) {
  if ((flags & PRF_CHECKVISIBLE) && !IsWindowVisible(hwnd)) return 0;
  FrameInfo f = frameInfo(hwnd);
  if (!f.valid || !hdc) return 0;
  int saved = SaveDC(hdc);
  if (flags & PRF_NONCLIENT) {
    drawFrame(hwnd, hdc);
    OffsetViewportOrgEx(hdc, f.client.left, f.client.top, nullptr);
  }
  IntersectClipRect(hdc, 0, 0, f.client.right - f.client.left, f.client.bottom - f.client.top);
  if (flags & PRF_ERASEBKGND) SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0);
  if (flags & PRF_CLIENT) SendMessageW(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(hdc), flags);
  if (flags & PRF_CHILDREN) {
    struct Child {
      HWND hwnd;
      RECT rect;
    };
    std::vector<Child> children;
    {
      Lock lock(user().lock);
      auto w = findWindowLocked(hwnd);
      if (w) {
        // Bottom of the z-order first, so the front window is drawn last.
        for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) {
          auto c = findWindowLocked(*it);
          if (c && (c->style & WS_VISIBLE)) children.push_back(Child{*it, c->rect});
        }
      }
    }
    for (const Child& c : children) {
      int inner = SaveDC(hdc);
      OffsetViewportOrgEx(hdc, c.rect.left, c.rect.top, nullptr);
      IntersectClipRect(hdc, 0, 0, c.rect.right - c.rect.left, c.rect.bottom - c.rect.top);
      SendMessageW(c.hwnd, WM_PRINT, reinterpret_cast<WPARAM>(hdc), flags | PRF_NONCLIENT);
      RestoreDC(hdc, inner);
    }
  }
  RestoreDC(hdc, saved);
  return 0;
}

}  // namespace detail
}  // namespace win
