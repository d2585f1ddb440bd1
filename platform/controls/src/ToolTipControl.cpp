// The tooltip class: tools registered by window and id (or by their own
// window), mouse messages relayed to it (or watched with TTF_SUBCLASS), and
// a small topmost pop-up that shows a tool's text once the mouse has rested
// on it for the initial delay, until it leaves, clicks or the tip times out.

#include <commctrl.h>

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <string>
#include <vector>

#include "ControlSupport.h"
#include "Registration.h"
#include "ToolTipSubclass.h"

namespace controls {
namespace detail {

namespace {

constexpr UINT_PTR kShowTimer = 1;
constexpr UINT_PTR kPopTimer = 2;
constexpr int kPadX = 3;
constexpr int kPadY = 1;
constexpr size_t kTextBuffer = 80;  // what a caller's text buffer holds when it does not say

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  std::wstring text;
  LPWSTR special = nullptr;  // LPSTR_TEXTCALLBACKW or a resource id
  LPARAM lParam = 0;
};

struct Key {
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  bool valid = false;
};

struct ToolTip {
  HWND self = nullptr;
  std::vector<Tool> tools;
  bool active = true;
  int delays[4] = {0, -1, -1, -1};  // by TTDT_*; -1: automatic
  int maxWidth = -1;
  COLORREF back = CLR_INVALID;
  COLORREF fore = CLR_INVALID;
  RECT margin{};
  HFONT font = nullptr;
  Key hot;      // the tool under the mouse
  Key shown;    // the tool whose tip is up
  bool suppressed = false;  // clicked or timed out: quiet until the mouse leaves the tool
  ULONGLONG lastPop = 0;
  bool tracking = false;
  POINT trackPos{};
  std::wstring text;
};

ToolTip* stateOf(HWND hwnd) { return reinterpret_cast<ToolTip*>(GetWindowLongPtrW(hwnd, 0)); }

int delayOf(const ToolTip& t, int which) {
  if (t.delays[which] >= 0) return t.delays[which];
  int initial = t.delays[TTDT_INITIAL] >= 0 ? t.delays[TTDT_INITIAL] : static_cast<int>(GetDoubleClickTime());
  switch (which) {
    case TTDT_AUTOPOP: return initial * 10;
    case TTDT_RESHOW: return initial / 5;
    default: return initial;
  }
}

Tool* find(ToolTip& t, HWND hwnd, UINT_PTR id) {
  for (Tool& tool : t.tools) {
    if (tool.hwnd == hwnd && tool.id == id) return &tool;
  }
  return nullptr;
}

Tool* find(ToolTip& t, const Key& k) { return k.valid ? find(t, k.hwnd, k.id) : nullptr; }

Key keyOf(const Tool& tool) { return Key{tool.hwnd, tool.id, true}; }

bool same(const Key& a, const Key& b) { return a.valid == b.valid && (!a.valid || (a.hwnd == b.hwnd && a.id == b.id)); }

HWND windowOf(const Tool& tool) { return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd; }

Tool* toolAt(ToolTip& t, HWND hwnd, POINT client) {
  for (Tool& tool : t.tools) {
    if (tool.flags & TTF_TRACK) continue;
    if (tool.flags & TTF_IDISHWND) {
      if (reinterpret_cast<HWND>(tool.id) == hwnd) return &tool;
    } else if (tool.hwnd == hwnd && PtInRect(&tool.rect, client)) {
      return &tool;
    }
  }
  return nullptr;
}

bool isInfoValid(const TTTOOLINFOW* info) { return info && info->cbSize >= offsetof(TTTOOLINFOW, lParam); }

void storeText(Tool& tool, LPCWSTR text, HINSTANCE hinst) {
  tool.hinst = hinst;
  tool.special = nullptr;
  tool.text.clear();
  if (text == LPSTR_TEXTCALLBACKW || (text && IS_INTRESOURCE(text)))
    tool.special = const_cast<LPWSTR>(text);
  else if (text)
    tool.text = text;
}

// Copies a tool into a caller's structure; the text goes into the caller's
// buffer, at most `room` characters with the terminator.
void fillInfo(const Tool& tool, TTTOOLINFOW& out, size_t room) {
  out.uFlags = tool.flags;
  out.hwnd = tool.hwnd;
  out.uId = tool.id;
  out.rect = tool.rect;
  out.hinst = tool.hinst;
  if (out.cbSize >= offsetof(TTTOOLINFOW, lpReserved)) out.lParam = tool.lParam;
  if (tool.special) {
    out.lpszText = tool.special;
  } else if (out.lpszText && out.lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(out.lpszText) && room > 0) {
    size_t n = std::min(tool.text.size(), room - 1);
    std::wmemcpy(out.lpszText, tool.text.c_str(), n);
    out.lpszText[n] = L'\0';
  }
}

LRESULT notify(const ToolTip& t, const Tool& tool, UINT code) {
  NMHDR hdr{t.self, tool.id, code};
  return SendMessageW(tool.hwnd, WM_NOTIFY, static_cast<WPARAM>(tool.id), reinterpret_cast<LPARAM>(&hdr));
}

// The text to show: kept, or asked of the tool's window.
std::wstring textOf(ToolTip& t, Key key) {
  Tool* tool = find(t, key);
  if (!tool) return std::wstring();
  if (tool->special != LPSTR_TEXTCALLBACKW) return tool->text;
  NMTTDISPINFOW di{};
  di.hdr = NMHDR{t.self, tool->id, TTN_GETDISPINFOW};
  di.lpszText = di.szText;
  di.uFlags = tool->flags;
  di.lParam = tool->lParam;
  HWND to = tool->hwnd;
  SendMessageW(to, WM_NOTIFY, static_cast<WPARAM>(tool->id), reinterpret_cast<LPARAM>(&di));
  std::wstring text;
  if (di.lpszText == di.szText)
    text.assign(di.szText, wcsnlen(di.szText, kTextBuffer));
  else if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACKW && !IS_INTRESOURCE(di.lpszText))
    text = di.lpszText;
  // The answer may have removed the tool.
  tool = find(t, key);
  if (tool && (di.uFlags & TTF_DI_SETITEM)) {
    tool->special = nullptr;
    tool->text = text;
  }
  return text;
}

HFONT fontOf(const ToolTip& t) { return t.font ? t.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

UINT textFormat(const ToolTip& t) {
  UINT format = DT_EXPANDTABS | ((GetWindowLongW(t.self, GWL_STYLE) & TTS_NOPREFIX) ? DT_NOPREFIX : 0);
  return format | (t.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE);
}

SIZE measure(const ToolTip& t) {
  HDC dc = GetDC(t.self);
  HGDIOBJ old = SelectObject(dc, fontOf(t));
  RECT r{0, 0, t.maxWidth >= 0 ? t.maxWidth : 0x7FFF, 0};
  DrawTextW(dc, t.text.c_str(), static_cast<int>(t.text.size()), &r, textFormat(t) | DT_CALCRECT);
  SelectObject(dc, old);
  ReleaseDC(t.self, dc);
  return SIZE{r.right - r.left + 2 * (kPadX + 1) + t.margin.left + t.margin.right,
              r.bottom - r.top + 2 * (kPadY + 1) + t.margin.top + t.margin.bottom};
}

POINT placeFor(const ToolTip& t, const Tool& tool, SIZE size) {
  POINT at;
  if ((tool.flags & TTF_TRACK) && t.tracking) {
    at = t.trackPos;
    if (!(tool.flags & TTF_ABSOLUTE)) at.y += 2;
  } else if (tool.flags & TTF_CENTERTIP) {
    RECT r = tool.rect;
    HWND w = windowOf(tool);
    if (tool.flags & TTF_IDISHWND) GetClientRect(w, &r);
    MapWindowPoints(w, nullptr, reinterpret_cast<POINT*>(&r), 2);
    at = POINT{(r.left + r.right) / 2 - size.cx / 2, r.bottom + 2};
  } else {
    GetCursorPos(&at);
    at.y += GetSystemMetrics(SM_CYCURSOR) * 2 / 3;
  }
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  if (work.right > work.left) {
    at.x = std::max(work.left, std::min(at.x, work.right - size.cx));
    at.y = std::max(work.top, std::min(at.y, work.bottom - size.cy));
  }
  return at;
}

void hide(ToolTip& t) {
  KillTimer(t.self, kPopTimer);
  if (!t.shown.valid) return;
  Key was = t.shown;
  t.shown = Key{};
  ShowWindow(t.self, SW_HIDE);
  t.lastPop = GetTickCount64();
  if (Tool* tool = find(t, was)) notify(t, *tool, TTN_POP);
}

void show(ToolTip& t, Key key) {
  KillTimer(t.self, kShowTimer);
  std::wstring text = textOf(t, key);
  Tool* tool = find(t, key);
  if (!tool || text.empty() || !IsWindow(t.self)) return;
  if (t.shown.valid && !same(t.shown, key)) hide(t);
  t.text = text;
  SetWindowTextW(t.self, text.c_str());
  SIZE size = measure(t);
  POINT at = placeFor(t, *tool, size);
  SetWindowPos(t.self, HWND_TOPMOST, at.x, at.y, size.cx, size.cy, SWP_NOACTIVATE);
  t.shown = key;
  // A TRUE answer to TTN_SHOW means the owner placed the tip itself.
  notify(t, *tool, TTN_SHOW);
  SetWindowPos(t.self, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  InvalidateRect(t.self, nullptr, TRUE);
  if (!t.tracking) SetTimer(t.self, kPopTimer, static_cast<UINT>(delayOf(t, TTDT_AUTOPOP)), nullptr);
}

void leave(ToolTip& t) {
  KillTimer(t.self, kShowTimer);
  if (!t.tracking) hide(t);
  t.hot = Key{};
  t.suppressed = false;
}

bool rootActive(const Tool& tool) {
  HWND active = GetActiveWindow();
  return active && GetAncestor(windowOf(tool), GA_ROOT) == active;
}

void relay(ToolTip& t, const MSG& m) {
  switch (m.message) {
    case WM_MOUSEMOVE: {
      if (!t.active) return;
      POINT client{GET_X_LPARAM(m.lParam), GET_Y_LPARAM(m.lParam)};
      Tool* tool = toolAt(t, m.hwnd, client);
      if (tool && !(GetWindowLongW(t.self, GWL_STYLE) & TTS_ALWAYSTIP) && !rootActive(*tool)) tool = nullptr;
      if (!tool) {
        leave(t);
        return;
      }
      Key key = keyOf(*tool);
      if (same(key, t.hot)) return;
      bool recently = t.shown.valid || GetTickCount64() - t.lastPop < static_cast<ULONGLONG>(delayOf(t, TTDT_RESHOW));
      if (!t.tracking) hide(t);
      t.hot = key;
      t.suppressed = false;
      if (tool->flags & TTF_SUBCLASS) {
        TRACKMOUSEEVENT tme{sizeof(tme), TME_LEAVE, m.hwnd, 0};
        TrackMouseEvent(&tme);
      }
      int wait = recently ? delayOf(t, TTDT_RESHOW) : delayOf(t, TTDT_INITIAL);
      SetTimer(t.self, kShowTimer, static_cast<UINT>(std::max(wait, 1)), nullptr);
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
      KillTimer(t.self, kShowTimer);
      if (!t.tracking) hide(t);
      t.suppressed = true;
      return;
    case WM_MOUSELEAVE:
    case WM_NCMOUSEMOVE:
      leave(t);
      return;
    default:
      return;
  }
}

void removeTool(ToolTip& t, HWND hwnd, UINT_PTR id) {
  Tool* tool = find(t, hwnd, id);
  if (!tool) return;
  Key key = keyOf(*tool);
  if (same(key, t.shown)) {
    t.tracking = false;
    hide(t);
  }
  if (same(key, t.hot)) leave(t);
  tool = find(t, hwnd, id);
  if (!tool) return;
  bool watched = (tool->flags & TTF_SUBCLASS) != 0;
  HWND window = windowOf(*tool);
  t.tools.erase(t.tools.begin() + (tool - t.tools.data()));
  if (!watched) return;
  for (const Tool& other : t.tools) {
    if ((other.flags & TTF_SUBCLASS) && windowOf(other) == window) return;
  }
  unwatchToolWindow(window, t.self);
}

void paint(ToolTip& t) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(t.self, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(t.self, &r);
  HBRUSH back = CreateSolidBrush(t.back != CLR_INVALID ? t.back : GetSysColor(COLOR_INFOBK));
  FillRect(dc, &r, back);
  DeleteObject(back);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  RECT text{r.left + 1 + kPadX + t.margin.left, r.top + 1 + kPadY + t.margin.top, r.right - 1 - kPadX - t.margin.right,
            r.bottom - 1 - kPadY - t.margin.bottom};
  HGDIOBJ old = SelectObject(dc, fontOf(t));
  int mode = SetBkMode(dc, TRANSPARENT);
  COLORREF color = SetTextColor(dc, t.fore != CLR_INVALID ? t.fore : GetSysColor(COLOR_INFOTEXT));
  DrawTextW(dc, t.text.c_str(), static_cast<int>(t.text.size()), &text, textFormat(t));
  SetTextColor(dc, color);
  SetBkMode(dc, mode);
  SelectObject(dc, old);
  EndPaint(t.self, &ps);
}

LRESULT toolMessage(ToolTip& t, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* info = reinterpret_cast<TTTOOLINFOW*>(lParam);
  switch (message) {
    case TTM_ADDTOOLW: {
      if (!isInfoValid(info) || find(t, info->hwnd, info->uId)) return FALSE;
      Tool tool;
      tool.flags = info->uFlags;
      tool.hwnd = info->hwnd;
      tool.id = info->uId;
      tool.rect = info->rect;
      tool.lParam = info->cbSize >= offsetof(TTTOOLINFOW, lpReserved) ? info->lParam : 0;
      storeText(tool, info->lpszText, info->hinst);
      t.tools.push_back(tool);
      if (tool.flags & TTF_SUBCLASS) watchToolWindow(windowOf(tool), t.self);
      return TRUE;
    }
    case TTM_DELTOOLW:
      if (isInfoValid(info)) removeTool(t, info->hwnd, info->uId);
      return 0;
    case TTM_NEWTOOLRECTW:
      if (isInfoValid(info)) {
        if (Tool* tool = find(t, info->hwnd, info->uId)) tool->rect = info->rect;
      }
      return 0;
    case TTM_UPDATETIPTEXTW:
      if (isInfoValid(info)) {
        if (Tool* tool = find(t, info->hwnd, info->uId)) {
          storeText(*tool, info->lpszText, info->hinst);
          if (same(keyOf(*tool), t.shown) && !tool->special) {
            t.text = tool->text;
            SetWindowTextW(t.self, t.text.c_str());
            InvalidateRect(t.self, nullptr, TRUE);
          }
        }
      }
      return 0;
    case TTM_GETTOOLINFOW:
      if (!isInfoValid(info)) return FALSE;
      if (Tool* tool = find(t, info->hwnd, info->uId)) {
        fillInfo(*tool, *info, kTextBuffer);
        return TRUE;
      }
      return FALSE;
    case TTM_SETTOOLINFOW:
      if (isInfoValid(info)) {
        if (Tool* tool = find(t, info->hwnd, info->uId)) {
          tool->flags = info->uFlags;
          tool->rect = info->rect;
          if (info->cbSize >= offsetof(TTTOOLINFOW, lpReserved)) tool->lParam = info->lParam;
          storeText(*tool, info->lpszText, info->hinst);
        }
      }
      return 0;
    case TTM_GETTEXTW:
      if (!isInfoValid(info)) return 0;
      if (Tool* tool = find(t, info->hwnd, info->uId)) {
        if (tool->special) {
          if (info->lpszText && wParam) info->lpszText[0] = L'\0';
        } else {
          fillInfo(*tool, *info, wParam ? wParam : kTextBuffer);
        }
      }
      return 0;
    case TTM_ENUMTOOLSW:
      if (!isInfoValid(info) || wParam >= t.tools.size()) return FALSE;
      fillInfo(t.tools[wParam], *info, kTextBuffer);
      return TRUE;
    case TTM_GETCURRENTTOOLW: {
      Tool* tool = find(t, t.shown.valid ? t.shown : t.hot);
      if (!tool) return FALSE;
      if (isInfoValid(info)) fillInfo(*tool, *info, kTextBuffer);
      return TRUE;
    }
    case TTM_HITTESTW: {
      auto* hit = reinterpret_cast<TTHITTESTINFOW*>(lParam);
      if (!hit) return FALSE;
      Tool* tool = toolAt(t, hit->hwnd, hit->pt);
      if (!tool) return FALSE;
      if (hit->ti.cbSize >= offsetof(TTTOOLINFOW, lParam)) fillInfo(*tool, hit->ti, kTextBuffer);
      return TRUE;
    }
    case TTM_TRACKACTIVATE:
      if (wParam) {
        Tool* tool = isInfoValid(info) ? find(t, info->hwnd, info->uId) : nullptr;
        if (!tool) return 0;
        t.tracking = true;
        show(t, keyOf(*tool));
      } else {
        t.tracking = false;
        hide(t);
      }
      return 0;
    case TTM_TRACKPOSITION:
      t.trackPos = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (t.tracking && t.shown.valid) {
        if (Tool* tool = find(t, t.shown)) {
          RECT r;
          GetWindowRect(t.self, &r);
          POINT at = placeFor(t, *tool, SIZE{r.right - r.left, r.bottom - r.top});
          SetWindowPos(t.self, HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
        }
      }
      return 0;
    default:
      return 0;
  }
}

LRESULT CALLBACK toolTipProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ToolTip* t = stateOf(hwnd);
  if (message == WM_NCCREATE) {
    t = new ToolTip;
    t->self = hwnd;
    SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(t));
    // Always a hidden, topmost tool pop-up, whatever the creator asked.
    DWORD style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
    SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((style & ~(WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME)) | WS_POPUP));
    DWORD ex = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
    SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(ex | WS_EX_TOOLWINDOW | WS_EX_TOPMOST));
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  if (!t) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY: {
      std::vector<HWND> windows;
      for (const Tool& tool : t->tools) {
        if (tool.flags & TTF_SUBCLASS) windows.push_back(windowOf(tool));
      }
      for (HWND w : windows) unwatchToolWindow(w, hwnd);
      SetWindowLongPtrW(hwnd, 0, 0);
      delete t;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    case WM_PAINT:
      paint(*t);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      if (wParam == kShowTimer) {
        KillTimer(hwnd, kShowTimer);
        if (t->hot.valid && !t->suppressed && t->active) show(*t, t->hot);
      } else if (wParam == kPopTimer) {
        hide(*t);
        t->suppressed = true;
      }
      return 0;
    case WM_SETFONT:
      t->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(t->font);
    case TTM_ACTIVATE:
      t->active = wParam != 0;
      if (!t->active) {
        leave(*t);
        t->tracking = false;
        hide(*t);
      }
      return 0;
    case TTM_SETDELAYTIME: {
      int value = static_cast<short>(LOWORD(lParam));
      if (wParam == TTDT_AUTOMATIC) {
        t->delays[TTDT_INITIAL] = value < 0 ? -1 : value;
        t->delays[TTDT_AUTOPOP] = t->delays[TTDT_RESHOW] = -1;
      } else if (wParam <= TTDT_INITIAL) {
        t->delays[wParam] = value < 0 ? -1 : value;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      return delayOf(*t, wParam <= TTDT_INITIAL && wParam != TTDT_AUTOMATIC ? static_cast<int>(wParam) : TTDT_INITIAL);
    case TTM_RELAYEVENT:
      if (lParam) relay(*t, *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(t->tools.size());
    case TTM_WINDOWFROMPOINT:
      return lParam ? reinterpret_cast<LRESULT>(WindowFromPoint(*reinterpret_cast<const POINT*>(lParam))) : 0;
    case TTM_SETMAXTIPWIDTH: {
      int previous = t->maxWidth;
      t->maxWidth = static_cast<int>(lParam);
      return previous;
    }
    case TTM_GETMAXTIPWIDTH:
      return t->maxWidth;
    case TTM_SETTIPBKCOLOR:
      t->back = static_cast<COLORREF>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      t->fore = static_cast<COLORREF>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TTM_GETTIPBKCOLOR:
      return t->back != CLR_INVALID ? t->back : GetSysColor(COLOR_INFOBK);
    case TTM_GETTIPTEXTCOLOR:
      return t->fore != CLR_INVALID ? t->fore : GetSysColor(COLOR_INFOTEXT);
    case TTM_SETMARGIN:
      if (lParam) t->margin = *reinterpret_cast<const RECT*>(lParam);
      return 0;
    case TTM_GETMARGIN:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = t->margin;
      return 0;
    case TTM_POP:
      t->tracking = false;
      hide(*t);
      return 0;
    case TTM_POPUP:
      if (t->hot.valid) show(*t, t->hot);
      return 0;
    case TTM_UPDATE:
      if (t->shown.valid) show(*t, t->shown);
      return 0;
    default:
      if (message >= TTM_ADDTOOLW && message <= TTM_GETCURRENTTOOLW) return toolMessage(*t, message, wParam, lParam);
      if (message == TTM_TRACKACTIVATE || message == TTM_TRACKPOSITION) return toolMessage(*t, message, wParam, lParam);
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void registerToolTipClass() {
  registerControlClass(TOOLTIPS_CLASSW, &toolTipProc, sizeof(void*), CS_DBLCLKS | CS_SAVEBITS);
}

}  // namespace detail
}  // namespace controls
