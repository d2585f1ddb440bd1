// How a "BUTTON" looks in each of its kinds and states, in the look in use.

#include <string>

#include <gdi/VisualStyle.h>

#include "ButtonState.h"
#include "ControlSupport.h"

namespace controls {
namespace detail {
namespace button {

namespace {

// Paints a button into a device context it is handed. The entry point, paint, reads the style and
// state once, saves the context and passes both to the painter for the button's kind. The push and
// check painters fill the background, draw the face or glyph, then share drawContent, which
// chooses between image and text and answers the rectangle used. The button's state is only read
// here, never changed.
const int kGlyph = 13;     // side of a check box or radio glyph
const int kGlyphGap = 4;   // between the glyph and its text

// The alignment bits, or the kind's own default when none are given.
DWORD horizontal(DWORD st, DWORD fallback) { return (st & BS_CENTER) ? (st & BS_CENTER) : fallback; }
// BS_VCENTER is BS_TOP and BS_BOTTOM combined, as BS_CENTER is BS_LEFT and BS_RIGHT, so one
// constant serves both as the mask and as the centred value.
DWORD vertical(DWORD st, DWORD fallback) { return (st & BS_VCENTER) ? (st & BS_VCENTER) : fallback; }

// Places a box of `size` in `area` by the alignment bits.
POINT place(const RECT& area, SIZE size, DWORD h, DWORD v) {
  // Left and top are the starting point, so only the other alignments need a step. Content larger
  // than the area is not shrunk: 16 pixels centred in 0 to 10 start at -3 and hang over on both
  // sides.
  POINT p{area.left, area.top};
  if (h == BS_RIGHT) p.x = area.right - size.cx;
  else if (h == BS_CENTER) p.x = (area.left + area.right - size.cx) / 2;
  if (v == BS_BOTTOM) p.y = area.bottom - size.cy;
  else if (v == BS_VCENTER) p.y = (area.top + area.bottom - size.cy) / 2;
  return p;
}

// Expects an image to be set, which drawContent checks first. Each type other than IMAGE_ICON is
// taken as a bitmap handle.
void drawImage(HWND hwnd, HDC dc, const RECT& area, DWORD h, DWORD v) {
  HANDLE img = image(hwnd);
  if (imageType(hwnd) == IMAGE_ICON) {
    HICON icon = static_cast<HICON>(img);
    SIZE size = iconSize(icon);
    POINT p = place(area, size, h, v);
    const UINT flags = DST_ICON | (IsWindowEnabled(hwnd) ? 0 : DSS_DISABLED);
    DrawStateW(dc, nullptr, nullptr, reinterpret_cast<LPARAM>(icon), 0, p.x, p.y, size.cx, size.cy, flags);
    return;
  }
  HBITMAP bitmap = static_cast<HBITMAP>(img);
  SIZE size = bitmapSize(bitmap);
  drawBitmap(dc, bitmap, place(area, size, h, v));
}

// Draws the text in `area`; answers the rectangle the text took.
RECT drawText(HDC dc, const RECT& area, const std::wstring& text, DWORD st, DWORD h, DWORD v) {
  UINT format = h == BS_RIGHT ? DT_RIGHT : h == BS_CENTER ? DT_CENTER : DT_LEFT;
  RECT r = area;
  // DrawTextW aligns vertically only for a single line, so wrapped text is measured first and its
  // rectangle moved by hand. Text 26 high, centred in 0 to 40, gets a top of 7 and a bottom of 33.
  if (st & BS_MULTILINE) {
    format |= DT_WORDBREAK;
    RECT measured = area;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, format | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    if (v == BS_BOTTOM) r.top = area.bottom - height;
    else if (v == BS_VCENTER) r.top = (area.top + area.bottom - height) / 2;
    r.bottom = r.top + height;
  } else {
    format |= DT_SINGLELINE | (v == BS_BOTTOM ? DT_BOTTOM : v == BS_VCENTER ? DT_VCENTER : DT_TOP);
  }
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  SetBkMode(dc, oldMode);
  // The rectangle of the text itself, for the focus rectangle.
  RECT used = r;
  // Only the width and height of this measurement count; the position is worked out again below
  // from r and the alignment. DT_WORDBREAK stays in the format, so wrapped text is measured as it
  // was drawn.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &used, (format & ~DT_VCENTER & ~DT_BOTTOM) | DT_CALCRECT);
  const int w = used.right - used.left, ht = used.bottom - used.top;
  POINT p{r.left, r.top};
  if (format & DT_RIGHT) p.x = r.right - w;
  else if (format & DT_CENTER) p.x = (r.left + r.right - w) / 2;
  // Wrapped text needs no vertical step here, because r was already moved to the top of the text.
  if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) p.y = (r.top + r.bottom - ht) / 2;
  else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) p.y = r.bottom - ht;
  return RECT{p.x, p.y, p.x + w, p.y + ht};
}

// The image when the button shows one, else the text; answers where the
// content went.
RECT drawContent(HWND hwnd, HDC dc, const RECT& area, DWORD st, DWORD h, DWORD v) {
  std::wstring text = windowText(hwnd);
  // An image wins if the style asks for it or there is no text to show. It reports the whole area,
  // so a focus rectangle around it encloses the area and not just the picture.
  if (image(hwnd) && ((st & (BS_BITMAP | BS_ICON)) || text.empty())) {
    drawImage(hwnd, dc, area, h, v);
    return area;
  }
  // The empty rectangle tells paintCheck that there is nothing to put a focus rectangle around.
  if (text.empty()) return RECT{0, 0, 0, 0};
  // The local variable hides the function of the same name even in its own initialiser, hence the
  // qualified call.
  SelectedFont font(dc, button::font(hwnd));
  // This has to follow the caller's own choice of text colour, which it overrides for a disabled
  // button.
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  return drawText(dc, area, text, st, h, v);
}

void paintPush(HWND hwnd, HDC dc, const RECT& client, DWORD st, LONG_PTR s) {
  HBRUSH brush = controlBrush(hwnd, dc, WM_CTLCOLORBTN);
  if (brush) FillRect(dc, &client, brush);
  const DWORD k = kind(st);
  // A check box or radio button drawn as a push button looks pressed while it is checked or
  // indeterminate, not only while it is held down.
  const bool pushed = (s & BST_PUSHED) || (!isPushKind(k) && (s & kCheckMask));
  RECT r = client;
  const bool flat = gdi::flatLook();
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  // The classic default button spends its outermost pixel on a dark frame; the face, content and
  // focus rectangle are then laid out inside the smaller r.
  if (k == BS_DEFPUSHBUTTON && !flat) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  UINT look = (pushed ? DFCS_PUSHED : 0) | ((st & BS_FLAT) ? DFCS_FLAT : 0);
  // A picture alone on a flat button is a tool button: it lies on its
  // parent's colour and shows a face only under the mouse or pressed.
  const bool toolButton = flat && image(hwnd) && (st & (BS_BITMAP | BS_ICON)) && !(s & BST_FOCUS);
  // A focused button fails the test above and goes to the next branch, where the focus is passed
  // on for drawing.
  if (toolButton) {
    if (pushed || (s & BST_HOT)) {
      RECT face = r;
      DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | look | ((s & BST_HOT) ? DFCS_HOT : 0));
    }
  } else if (flat) {
    if (s & BST_HOT) look |= DFCS_HOT;
    if (!enabled) look |= DFCS_INACTIVE;
    gdi::drawFlatPushButton(dc, r, look, k == BS_DEFPUSHBUTTON, (s & BST_FOCUS) != 0);
  } else {
    RECT face = r;
    DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | look);
  }
  RECT area = r;
  InflateRect(&area, -2, -2);
  // In the classic look the content moves one pixel right and down with the pressed face.
  if (pushed && !flat) OffsetRect(&area, 1, 1);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  drawContent(hwnd, dc, area, st, horizontal(st, BS_CENTER), vertical(st, BS_VCENTER));
  // The flat look was already told of the focus in drawFlatPushButton.
  if ((s & BST_FOCUS) && !flat) {
    RECT focus = r;
    InflateRect(&focus, -3, -3);
    DrawFocusRect(dc, &focus);
  }
}

void paintCheck(HWND hwnd, HDC dc, const RECT& client, DWORD st, LONG_PTR s) {
  HBRUSH brush = controlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  if (brush) FillRect(dc, &client, brush);
  const DWORD k = kind(st);
  const bool glyphRight = (st & BS_LEFTTEXT) != 0;
  RECT glyph;
  glyph.left = glyphRight ? client.right - kGlyph : client.left;
  const DWORD v = vertical(st, BS_VCENTER);
  // A centred glyph in a client area 20 high starts at (0 + 20 - 13) / 2 = 3 and ends at 16.
  glyph.top = v == BS_TOP ? client.top : v == BS_BOTTOM ? client.bottom - kGlyph
                                                        : (client.top + client.bottom - kGlyph) / 2;
  glyph.right = glyph.left + kGlyph;
  glyph.bottom = glyph.top + kGlyph;
  const LONG_PTR check = s & kCheckMask;
  // The radio test comes first, so a radio button never takes the three-state glyph. Any nonzero
  // check value, indeterminate included, also sets DFCS_CHECKED below.
  UINT look = isRadioKind(k) ? DFCS_BUTTONRADIO : check == BST_INDETERMINATE ? DFCS_BUTTON3STATE : DFCS_BUTTONCHECK;
  if (check) look |= DFCS_CHECKED;
  if (s & BST_PUSHED) look |= DFCS_PUSHED;
  if (s & BST_HOT) look |= DFCS_HOT;
  if (!IsWindowEnabled(hwnd)) look |= DFCS_INACTIVE;
  if (st & BS_FLAT) look |= DFCS_FLAT;
  DrawFrameControl(dc, &glyph, DFC_BUTTON, look);

  RECT area = client;
  if (glyphRight)
    area.right = glyph.left - kGlyphGap;
  else
    area.left = glyph.right + kGlyphGap;
  RECT used = drawContent(hwnd, dc, area, st, horizontal(st, BS_LEFT), v);
  // The focus rectangle surrounds the content, not the glyph, and is clipped so that growing it by
  // one pixel cannot leave the client area.
  if ((s & BST_FOCUS) && used.right > used.left) {
    InflateRect(&used, 1, 1);
    IntersectRect(&used, &used, &client);
    DrawFocusRect(dc, &used);
  }
}

void paintGroupBox(HWND hwnd, HDC dc, const RECT& client, DWORD st) {
  HBRUSH brush = controlBrush(hwnd, dc, WM_CTLCOLORSTATIC);
  SelectedFont font(dc, button::font(hwnd));
  std::wstring text = windowText(hwnd);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  RECT frame = client;
  // The top line runs through the middle of the caption: with a 16 pixel font it lies 8 pixels
  // down. The font must be selected before its metrics are read.
  frame.top += tm.tmHeight / 2;
  DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
  if (text.empty()) return;
  RECT measured{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, DT_SINGLELINE | DT_CALCRECT);
  const int w = measured.right - measured.left;
  const DWORD h = horizontal(st, BS_LEFT);
  const int inset = 8;
  int x = client.left + inset;
  if (h == BS_RIGHT) x = client.right - inset - w;
  else if (h == BS_CENTER) x = (client.left + client.right - w) / 2;
  // The caption sits on a gap in the frame.
  RECT caption{x - 2, client.top, x + w + 2, client.top + tm.tmHeight};
  IntersectRect(&caption, &caption, &client);
  // Filling after the frame is drawn is what opens the gap, two pixels wider than the text on each
  // side.
  if (brush) FillRect(dc, &caption, brush);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  RECT r{x, client.top, x + w, client.top + tm.tmHeight};
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_LEFT | DT_TOP);
  SetBkMode(dc, oldMode);
}

// The parent does the drawing, during the WM_DRAWITEM sent at the end; without a parent nothing is
// painted. Each request asks for the entire item, whatever changed.
void paintOwnerDrawn(HWND hwnd, HDC dc, const RECT& client, LONG_PTR s) {
  HWND parent = GetParent(hwnd);
  if (!parent) return;
  HBRUSH brush = controlBrush(hwnd, dc, WM_CTLCOLORBTN);
  if (brush) FillRect(dc, &client, brush);
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
  dis.itemAction = ODA_DRAWENTIRE;
  if (s & BST_PUSHED) dis.itemState |= ODS_SELECTED;
  if (s & BST_FOCUS) dis.itemState |= ODS_FOCUS;
  if (!IsWindowEnabled(hwnd)) dis.itemState |= ODS_DISABLED;
  dis.hwndItem = hwnd;
  dis.hDC = dc;
  dis.rcItem = client;
  SendMessageW(parent, WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
}

}  // namespace

void paint(HWND hwnd, HDC dc) {
  RECT client;
  GetClientRect(hwnd, &client);
  const DWORD st = style(hwnd);
  const DWORD k = kind(st);
  const LONG_PTR s = state(hwnd);
  // The painters, and a parent drawing for its button, may leave colours and modes changed;
  // restoring the context undoes that for the caller.
  const int saved = SaveDC(dc);
  if (k == BS_OWNERDRAW)
    paintOwnerDrawn(hwnd, dc, client, s);
  else if (k == BS_GROUPBOX)
    paintGroupBox(hwnd, dc, client, st);
  else if ((isCheckKind(k) || isRadioKind(k)) && !(st & BS_PUSHLIKE))
    paintCheck(hwnd, dc, client, st, s);
  else
    paintPush(hwnd, dc, client, st, s);
  RestoreDC(dc, saved);
}

}  // namespace button
}  // namespace detail
}  // namespace controls
