// The "STATIC" class: text, frames and rectangles, images and owner-drawn
// statics. Its font and image live in the window's extra bytes.

#include <windows.h>

#include "ControlSupport.h"
#include "Registration.h"

namespace controls {
namespace detail {

namespace {

// Byte offsets into the extra bytes, one pointer-sized slot each: 0 and 8 of 16 bytes in a 64-bit
// build. registerStaticClass must reserve kExtraBytes or the slots do not exist.
const int kFontSlot = 0;
const int kImageSlot = sizeof(LONG_PTR);
const int kExtraBytes = 2 * sizeof(LONG_PTR);

DWORD styleOf(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
// The kind is a number in the low bits, not a set of flags, so it has to be masked out and
// compared whole; SS_LEFT is 0 and could not be tested as a bit.
DWORD kindOf(DWORD style) { return style & SS_TYPEMASK; }

HFONT fontOf(HWND hwnd) { return reinterpret_cast<HFONT>(GetWindowLongPtrW(hwnd, kFontSlot)); }
HANDLE imageOf(HWND hwnd) { return reinterpret_cast<HANDLE>(GetWindowLongPtrW(hwnd, kImageSlot)); }

bool isTextKind(DWORD kind) {
  return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_SIMPLE || kind == SS_LEFTNOWORDWRAP;
}

// Turns the style into DrawText flags in steps: the kind sets the base, then later styles adjust
// it. SS_CENTER with SS_CENTERIMAGE starts as centred and word-wrapped, then loses the wrapping
// and becomes one vertically centred line.
UINT textFormat(DWORD style) {
  UINT format = DT_EXPANDTABS;
  switch (kindOf(style)) {
    case SS_CENTER: format |= DT_CENTER | DT_WORDBREAK; break;
    case SS_RIGHT: format |= DT_RIGHT | DT_WORDBREAK; break;
    // Assigned rather than added, so tabs are not expanded for this kind.
    case SS_SIMPLE: format = DT_SINGLELINE; break;
    case SS_LEFTNOWORDWRAP: break;
    default: format |= DT_LEFT | DT_WORDBREAK; break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  // DT_VCENTER works only together with DT_SINGLELINE, so wrapping has to go.
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  // The ellipsis styles share a two-bit field, so they are compared as values too. Each one takes
  // wrapping off, leaving the line to be shortened instead of broken.
  switch (style & SS_ELLIPSISMASK) {
    case SS_ENDELLIPSIS: format = (format & ~DT_WORDBREAK) | DT_END_ELLIPSIS; break;
    case SS_PATHELLIPSIS: format = (format & ~DT_WORDBREAK) | DT_PATH_ELLIPSIS; break;
    case SS_WORDELLIPSIS: format = (format & ~DT_WORDBREAK) | DT_WORD_ELLIPSIS; break;
    default: break;
  }
  return format;
}

void paintText(HWND hwnd, HDC dc, const RECT& client, DWORD style) {
  HBRUSH brush = controlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  // Filled before the test for empty text, so that clearing the text also wipes what was drawn
  // earlier.
  if (brush) FillRect(dc, &client, brush);
  // Set after the parent has been asked for its colours, so the disabled grey wins over a text
  // colour chosen there.
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  std::wstring text = windowText(hwnd);
  if (text.empty()) return;
  SelectedFont font(dc, fontOf(hwnd));
  RECT r = client;
  // The background is already filled; transparent mode keeps DrawText from painting its own colour
  // behind the letters.
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, textFormat(style));
  SetBkMode(dc, oldMode);
}

void paintSolid(HDC dc, const RECT& client, int colour, bool frameOnly) {
  HBRUSH brush = GetSysColorBrush(colour);
  if (frameOnly)
    FrameRect(dc, &client, brush);
  else
    FillRect(dc, &client, brush);
}

// Treats any kind but SS_BITMAP as an icon, so it must only be called for the two image kinds.
SIZE imageSize(HWND hwnd, DWORD kind) {
  HANDLE image = imageOf(hwnd);
  return kind == SS_BITMAP ? bitmapSize(static_cast<HBITMAP>(image)) : iconSize(static_cast<HICON>(image));
}

void paintImage(HWND hwnd, HDC dc, const RECT& client, DWORD style) {
  HBRUSH brush = controlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  if (brush) FillRect(dc, &client, brush);
  HANDLE image = imageOf(hwnd);
  // Without an image the background is still painted, which erases one that was just removed.
  if (!image) return;
  const DWORD kind = kindOf(style);
  SIZE size = imageSize(hwnd, kind);
  int x = client.left, y = client.top;
  if (style & SS_CENTERIMAGE) {
    // A 32 wide image in a 100 wide client starts at (0 + 100 - 32) / 2 = 34. A 140 wide one
    // starts at -20 and is cut equally on both sides.
    x = (client.left + client.right - size.cx) / 2;
    y = (client.top + client.bottom - size.cy) / 2;
  }
  if (kind == SS_BITMAP) {
    drawBitmap(dc, static_cast<HBITMAP>(image), POINT{x, y});
  } else {
    DrawIconEx(dc, x, y, static_cast<HICON>(image), size.cx, size.cy, 0, nullptr, DI_NORMAL);
  }
}

// Hands the whole drawing to the parent, synchronously, so the DC and the structure on the stack
// stay valid while it draws. Without a parent nothing is painted.
void paintOwnerDrawn(HWND hwnd, HDC dc, const RECT& client) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_STATIC;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemAction = ODA_DRAWENTIRE;
  dis.itemState = IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED;
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  dis.rcItem = client;
  SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

void paint(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  const DWORD style = styleOf(hwnd);
  const DWORD kind = kindOf(style);
  // DrawEdge takes a rectangle it may change, so it gets a copy.
  RECT r = client;
  switch (kind) {
    case SS_BLACKRECT: paintSolid(dc, client, COLOR_3DDKSHADOW, false); break;
    case SS_GRAYRECT: paintSolid(dc, client, COLOR_3DSHADOW, false); break;
    case SS_WHITERECT: paintSolid(dc, client, COLOR_3DHIGHLIGHT, false); break;
    case SS_BLACKFRAME: paintSolid(dc, client, COLOR_3DDKSHADOW, true); break;
    case SS_GRAYFRAME: paintSolid(dc, client, COLOR_3DSHADOW, true); break;
    case SS_WHITEFRAME: paintSolid(dc, client, COLOR_3DHIGHLIGHT, true); break;
    // The divider kinds draw only one edge, a line along the top or the left of the client area.
    case SS_ETCHEDHORZ: DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP); break;
    case SS_ETCHEDVERT: DrawEdge(dc, &r, EDGE_ETCHED, BF_LEFT); break;
    case SS_ETCHEDFRAME: DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT); break;
    case SS_OWNERDRAW: paintOwnerDrawn(hwnd, dc, client); break;
    case SS_BITMAP:
    case SS_ICON: paintImage(hwnd, dc, client, style); break;
    default:
      if (isTextKind(kind)) paintText(hwnd, dc, client, style);
      break;
  }
}

void notifyCommand(HWND hwnd, WORD code) {
  // Without SS_NOTIFY the parent hears nothing, whether of clicks or of enabling.
  if (!(styleOf(hwnd) & SS_NOTIFY)) return;
  if (HWND parent = GetParent(hwnd))
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

// An image static takes the size of its image, unless asked to keep its own.
void fitToImage(HWND hwnd, DWORD style) {
  if (style & (SS_CENTERIMAGE | SS_REALSIZECONTROL)) return;
  SIZE size = imageSize(hwnd, kindOf(style));
  // A size that could not be found leaves the window as it is instead of shrinking it to its
  // frame.
  if (size.cx <= 0 || size.cy <= 0) return;
  RECT window, client;
  GetWindowRect(hwnd, &window);
  GetClientRect(hwnd, &client);
  // The client rectangle starts at 0, so its right and bottom are its size and the rest is frame.
  // A 104 wide window with a 100 wide client has 4 of frame, and a 32 wide image then makes the
  // window 36 wide.
  const int frameX = (window.right - window.left) - client.right;
  const int frameY = (window.bottom - window.top) - client.bottom;
  SetWindowPos(hwnd, nullptr, 0, 0, size.cx + frameX, size.cy + frameY,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// STM_SETIMAGE: only an image of the static's own kind is taken.
LRESULT setImage(HWND hwnd, WPARAM type, HANDLE image) {
  const DWORD style = styleOf(hwnd);
  const DWORD kind = kindOf(style);
  const bool matches = (kind == SS_BITMAP && type == IMAGE_BITMAP) ||
                       (kind == SS_ICON && (type == IMAGE_ICON || type == IMAGE_CURSOR));
  // The stored handle is later cast by the static's kind alone, so one of another type must never
  // reach the slot.
  if (!matches) return 0;
  // Fetched before the slot is overwritten. The old image is returned, not deleted, and the new
  // one is stored as a bare handle.
  HANDLE old = imageOf(hwnd);
  SetWindowLongPtrW(hwnd, kImageSlot, reinterpret_cast<LONG_PTR>(image));
  // Setting a null image removes the picture but keeps the window's size.
  if (image) fitToImage(hwnd, style);
  InvalidateRect(hwnd, nullptr, TRUE);
  return reinterpret_cast<LRESULT>(old);
}

LRESULT getImage(HWND hwnd, WPARAM type) {
  const DWORD kind = kindOf(styleOf(hwnd));
  // The same match as in setImage, so asking for the wrong type gives 0 rather than a handle of
  // another sort.
  const bool matches = (kind == SS_BITMAP && type == IMAGE_BITMAP) ||
                       (kind == SS_ICON && (type == IMAGE_ICON || type == IMAGE_CURSOR));
  return matches ? reinterpret_cast<LRESULT>(imageOf(hwnd)) : 0;
}

LRESULT CALLBACK staticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE: {
      // A sunken static is drawn by the frame: the static edge.
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
      if (cs && (cs->style & SS_SUNKEN))
        SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_STATICEDGE);
      // The text of an image static names a resource; there are none to load.
      const DWORD kind = cs ? kindOf(cs->style) : 0;
      if (kind == SS_BITMAP || kind == SS_ICON) {
        // Changed in a copy, so the creator's structure keeps its name while the window starts
        // with empty text.
        CREATESTRUCTW copy = *cs;
        copy.lpszName = L"";
        return DefWindowProcW(hwnd, message, wParam, reinterpret_cast<LPARAM>(&copy));
      }
      return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    case WM_NCHITTEST:
      // Only a static that reports clicks takes the mouse; others let it through.
      if (!(styleOf(hwnd) & SS_NOTIFY)) return HTTRANSPARENT;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
      notifyCommand(hwnd, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
    // The non-client messages are taken as well, so a click on the frame is reported like one
    // inside.
    case WM_NCLBUTTONDBLCLK:
      notifyCommand(hwnd, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      // The parent is told before the repaint is requested, and only if the static has SS_NOTIFY;
      // the repaint happens either way.
      notifyCommand(hwnd, wParam ? STN_ENABLE : STN_DISABLE);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETTEXT: {
      const DWORD kind = kindOf(styleOf(hwnd));
      // Claims success but stores nothing, in line with creation, where an image static's name is
      // dropped.
      if (kind == SS_BITMAP || kind == SS_ICON) return TRUE;
      // The default procedure stores the text, so the repaint is asked for after it.
      LRESULT result = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return result;
    }
    case WM_SETFONT:
      // Only the handle is kept, so the font must stay alive as long as the static uses it. The
      // low word of lParam says whether to redraw now.
      SetWindowLongPtrW(hwnd, kFontSlot, static_cast<LONG_PTR>(wParam));
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT:
      return static_cast<LRESULT>(GetWindowLongPtrW(hwnd, kFontSlot));
    case STM_SETIMAGE:
      return setImage(hwnd, wParam, reinterpret_cast<HANDLE>(lParam));
    case STM_GETIMAGE:
      return getImage(hwnd, wParam);
    case STM_SETICON:
      // Here the handle comes in wParam, where STM_SETIMAGE has the image type.
      return setImage(hwnd, IMAGE_ICON, reinterpret_cast<HANDLE>(wParam));
    case STM_GETICON:
      return getImage(hwnd, IMAGE_ICON);
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_ERASEBKGND:
      // Painting covers what it must; frames leave the parent showing.
      return TRUE;
    case WM_PAINT:
    case WM_PRINTCLIENT:
      // Painting to the screen and printing into a given DC share one routine, so both show the
      // same picture.
      paintControl(hwnd, wParam, [hwnd](HDC dc) { paint(hwnd, dc); });
      return 0;
    case WM_SIZE:
      // Centred text and images move with the size.
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

}  // namespace

void registerStaticClass() { registerControlClass(L"STATIC", &staticProc, kExtraBytes); }

}  // namespace detail
}  // namespace controls
