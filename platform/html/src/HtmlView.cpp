/*
 * A window class that puts an HtmlDocument on screen: messages become calls on the document, and
 * what the document reports becomes scroll bar settings and repaints. Each window has one
 * ViewState, reached through GWLP_USERDATA from WM_NCCREATE until WM_NCDESTROY; code that finds
 * none there does nothing or returns null. After content changes the order is the same throughout:
 * lay out and clamp the scroll position, set the scroll bar, then invalidate the strip that
 * changed. Written content and posted tasks wait for a message the view posts to itself, so a
 * burst of either is handled in one go.
 */
#include <html/HtmlDocument.h>
#include <html/HtmlView.h>
#include <win/dialogs.h>
#include <win/scrollbar.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <vector>

namespace html {

const wchar_t* const kHtmlViewClass = L"QuenbyHtmlView";

namespace {

const int kLine = 16;

const UINT kRunTasks = WM_USER + 0x100;
// Lays out what was written in pieces, once the pieces are in.
const UINT kLayOut = WM_USER + 0x101;

struct ViewState {
  // Shared, so that a holder from htmlViewSharedDocument can keep the document past the window's
  // end. It must stay declared before the reference below, which is bound to it.
  std::shared_ptr<HtmlDocument> shared = std::make_shared<HtmlDocument>();
  HtmlDocument& document = *shared;
  IHtmlViewHost* host = nullptr;
  bool selecting = false;
  // Written to since the scroll bar was last set.
  bool written = false;
  // True while a kLayOut is in the queue, so that many writes cost one message.
  bool layOutPosted = false;
  std::vector<std::function<void()>> tasks;
};

ViewState* stateOf(HWND hwnd) { return reinterpret_cast<ViewState*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// With 1000 pixels of content in a view of 300 this holds from 700 on. Content shorter than the
// view counts as at its end, since scrollHeight is never less than clientHeight.
bool atEnd(HtmlDocument& doc) { return doc.scrollTop() >= doc.scrollHeight() - doc.clientHeight(); }

void updateScrollBar(HWND hwnd, HtmlDocument& doc) {
  // The flag can drop here because scrollHeight below lays out whatever was still waiting.
  if (ViewState* s = stateOf(hwnd)) s->written = false;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  // nMax is the last pixel, not the count: for 1000 pixels and a page of 300 it is 999, and the
  // thumb stops at 999 - 300 + 1 = 700, the same limit setScrollTop keeps.
  info.nMax = std::max(0, doc.scrollHeight() - 1);
  info.nPage = UINT(doc.clientHeight());
  info.nPos = doc.scrollTop();
  SetScrollInfo(hwnd, SB_VERT, &info, TRUE);
}

// Repaints what the last layouts changed that the view shows: after an
// append laid out alone, the strip of the new content, if it is in view.
void invalidateChanged(HWND hwnd, HtmlDocument& doc) {
  // Taking the value resets it to INT_MAX, which means nothing changed since. A full layout gives
  // 0 and so the whole view; an append at 900 with the view scrolled to 700 gives a strip from 200
  // down.
  const int changed = doc.takeChangedTop();
  if (changed == INT_MAX) return;
  RECT strip{0, 0, doc.clientWidth(), doc.clientHeight()};
  strip.top = std::max(0, changed - doc.scrollTop());
  if (strip.top < strip.bottom) InvalidateRect(hwnd, &strip, FALSE);
}

// Moves what is shown by the scroll and repaints only what it uncovered
// (all of it for a move of a page or more).
void scrollTo(HWND hwnd, ViewState& s, int top) {
  // What the writes changed is marked where it is shown now, and moves with the scroll.
  s.document.setScrollTop(s.document.scrollTop());
  invalidateChanged(hwnd, s.document);
  const int before = s.document.scrollTop();
  s.document.setScrollTop(top);
  // The distance really moved, after clamping: a step down at the very end gives 0 and repaints
  // nothing.
  const int moved = s.document.scrollTop() - before;
  if (moved == 0) return;
  updateScrollBar(hwnd, s.document);
  if (std::abs(moved) < s.document.clientHeight()) {
    ScrollWindowEx(hwnd, 0, -moved, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE);
  } else {
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

void onVScroll(HWND hwnd, ViewState& s, int code) {
  HtmlDocument& doc = s.document;
  // A page keeps one line of the old view in sight, 284 pixels for a height of 300, and is never
  // less than a line however small the view.
  const int page = std::max(kLine, doc.clientHeight() - kLine);
  int top = doc.scrollTop();
  switch (code) {
    case SB_LINEUP:
      top -= kLine;
      break;
    case SB_LINEDOWN:
      top += kLine;
      break;
    case SB_PAGEUP:
      top -= page;
      break;
    case SB_PAGEDOWN:
      top += page;
      break;
    case SB_TOP:
      top = 0;
      break;
    case SB_BOTTOM:
      // Past the furthest position on purpose; setScrollTop clamps it to the end.
      top = doc.scrollHeight();
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The position is asked for because the message itself carries only 16 bits of it, too few
      // for a long document.
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(hwnd, SB_VERT, &info);
      top = info.nTrackPos;
      break;
    }
    default:
      return;
  }
  scrollTo(hwnd, s, top);
}

bool onKey(HWND hwnd, ViewState& s, WPARAM key) {
  const bool control = GetKeyState(VK_CONTROL) < 0;
  if (control && (key == 'A')) {
    s.document.selectAll();
    InvalidateRect(hwnd, nullptr, FALSE);
    return true;
  }
  if (control && (key == 'C' || key == VK_INSERT)) {
    SendMessageW(hwnd, WM_COPY, 0, 0);
    return true;
  }
  const int codes[][2] = {{VK_UP, SB_LINEUP},     {VK_DOWN, SB_LINEDOWN}, {VK_PRIOR, SB_PAGEUP},
                          {VK_NEXT, SB_PAGEDOWN}, {VK_HOME, SB_TOP},      {VK_END, SB_BOTTOM}};
  for (const auto& c : codes) {
    if (WPARAM(c[0]) == key) {
      onVScroll(hwnd, s, c[1]);
      return true;
    }
  }
  return false;
}

void onContextMenu(HWND hwnd, ViewState& s, LPARAM lParam) {
  if (!s.host) return;
  POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const bool fromKey = lParam == LPARAM(-1);
  if (fromKey) {  // the menu key: at the view's top left corner
    pt = POINT{0, 0};
    ClientToScreen(hwnd, &pt);
  }
  // S_FALSE asks for the default menu, which this view does not have.
  s.host->ShowContextMenu(CONTEXT_MENU_DEFAULT, &pt, nullptr, nullptr);
}

LRESULT CALLBACK viewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ViewState* s = stateOf(hwnd);
  switch (message) {
    case WM_NCCREATE: {
      auto* state = new ViewState;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, LONG_PTR(state));
      state->document.setNavigateHandler([state](const std::wstring& url) {
        bool cancel = false;
        if (state->host) state->host->BeforeNavigate2(url, &cancel);
      });
      break;
    }
    case WM_NCDESTROY: {
      // Tasks that never ran are let go once nothing of the view is left to
      // reach: what they hold may go with them.
      std::vector<std::function<void()>> dropped;
      if (s) dropped.swap(s->tasks);
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      delete s;
      break;
    }
    case WM_SIZE:
      if (s) {
        // Has to be read before setViewport, which lays out for the new width and changes the
        // heights compared. A view that was at the end stays there.
        const bool following = atEnd(s->document);
        s->document.setViewport(LOWORD(lParam), HIWORD(lParam));
        if (following) s->document.setScrollTop(s->document.scrollHeight());
        updateScrollBar(hwnd, s->document);
        s->document.takeChangedTop();  // all of it is repainted
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the document paints every pixel
    case kLayOut:
      if (s) {
        s->layOutPosted = false;
        // A paint may have come first and done this work already.
        if (s->written) {
          s->document.setScrollTop(s->document.scrollTop());
          updateScrollBar(hwnd, s->document);
          invalidateChanged(hwnd, s->document);
        }
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Before BeginPaint, so that the strip invalidated here belongs to the region this paint
      // covers.
      if (s && s->written) {
        s->document.setScrollTop(s->document.scrollTop());
        updateScrollBar(hwnd, s->document);
        invalidateChanged(hwnd, s->document);
      }
      HDC dc = BeginPaint(hwnd, &ps);
      if (s) s->document.draw(dc, 0, 0);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_VSCROLL:
      if (s) onVScroll(hwnd, *s, LOWORD(wParam));
      return 0;
    case WM_MOUSEWHEEL:
      // Multiplied before dividing, so that fine wheels count: a delta of 30 gives 12 pixels, a
      // full notch of 120 gives 48.
      if (s) scrollTo(hwnd, *s, s->document.scrollTop() - GET_WHEEL_DELTA_WPARAM(wParam) * 3 * kLine / WHEEL_DELTA);
      return 0;
    case WM_LBUTTONDOWN:
      if (s) {
        SetFocus(hwnd);
        // With the capture, moves keep arriving from outside the view, which is what lets a drag
        // scroll it.
        SetCapture(hwnd);
        s->selecting = true;
        s->document.mouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (s) {
        const int y = GET_Y_LPARAM(lParam);
        // A selection dragged past an edge scrolls the content along.
        if (s->selecting && y < 0) scrollTo(hwnd, *s, s->document.scrollTop() + y);
        if (s->selecting && y > s->document.clientHeight()) {
          scrollTo(hwnd, *s, s->document.scrollTop() + y - s->document.clientHeight());
        }
        // After the scrolling above, so that the selection extends to the text now under the
        // pointer.
        s->document.mouseMove(GET_X_LPARAM(lParam), y, s->selecting);
        if (s->selecting) InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_LBUTTONUP:
      if (s && s->selecting) {
        // Cleared first, as ReleaseCapture sends WM_CAPTURECHANGED back into this procedure.
        s->selecting = false;
        ReleaseCapture();
        s->document.mouseUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (s) s->selecting = false;
      return 0;
    case WM_SETCURSOR:
      if (s && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, s->document.cursor() == L"pointer" ? IDC_HAND : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_KEYDOWN:
      if (s && onKey(hwnd, *s, wParam)) return 0;
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_COPY:
      if (s) s->document.copySelection(hwnd);
      return 0;
    case kRunTasks:
      if (s) {
        std::vector<std::function<void()>> tasks;
        // Swapped out before running: a task that posts another adds it to the emptied list, which
        // posts a new message, and the loop's vector stays untouched.
        tasks.swap(s->tasks);
        for (auto& task : tasks) task();
      }
      return 0;
    case WM_RBUTTONUP: {
      // The platform's default processing makes no WM_CONTEXTMENU; the view makes its own.
      POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &p);
      SendMessageW(hwnd, WM_CONTEXTMENU, WPARAM(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_CONTEXTMENU:
      if (s) onContextMenu(hwnd, *s, lParam);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

BOOL registerHtmlViewClass() {
  WNDCLASSW existing{};
  if (GetClassInfoW(nullptr, kHtmlViewClass, &existing)) return TRUE;
  WNDCLASSW wc{};
  wc.lpfnWndProc = viewProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kHtmlViewClass;
  return RegisterClassW(&wc) != 0;
}

HWND createHtmlView(HWND parent, int id, DWORD style, const RECT& rect) {
  if (!registerHtmlViewClass()) return nullptr;
  return CreateWindowExW(0, kHtmlViewClass, L"", style | WS_VSCROLL, rect.left, rect.top, rect.right - rect.left,
                         rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(INT_PTR(id)), nullptr, nullptr);
}

std::shared_ptr<HtmlDocument> htmlViewSharedDocument(HWND view) {
  ViewState* s = stateOf(view);
  return s ? s->shared : nullptr;
}

void htmlViewPost(HWND view, std::function<void()> task) {
  ViewState* s = stateOf(view);
  if (!s) return;
  s->tasks.push_back(std::move(task));
  // Only the first task posts; later ones join the batch that message will run.
  if (s->tasks.size() == 1) PostMessageW(view, kRunTasks, 0, 0);
}

HtmlDocument* htmlViewDocument(HWND view) {
  ViewState* s = stateOf(view);
  return s ? &s->document : nullptr;
}

void setHtmlViewHost(HWND view, IHtmlViewHost* host) {
  if (ViewState* s = stateOf(view)) s->host = host;
}

void htmlViewContentChanged(HWND view) {
  if (ViewState* s = stateOf(view)) {
    // Not a no-op: setScrollTop lays out pending content and clamps the position to the new
    // height.
    s->document.setScrollTop(s->document.scrollTop());
    updateScrollBar(view, s->document);
    invalidateChanged(view, s->document);
  }
}

void htmlViewContentWritten(HWND view) {
  if (ViewState* s = stateOf(view)) {
    s->written = true;
    // If the post fails the flag stays false, and the next write tries again.
    if (!s->layOutPosted) s->layOutPosted = PostMessageW(view, kLayOut, 0, 0) != FALSE;
  }
}

void htmlViewScrollTo(HWND view, int top) {
  if (ViewState* s = stateOf(view)) {
    scrollTo(view, *s, top);
    // scrollTo returns early when the position does not move, yet new content may have changed the
    // range.
    updateScrollBar(view, s->document);
  }
}

}  // namespace html
