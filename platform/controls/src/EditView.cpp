// How an edit control lays out, scrolls and paints its text.

#include <algorithm>

#include "ControlSupport.h"
#include "EditWindow.h"

namespace controls {
namespace detail {

// Text is measured in a memory DC of its own, so lines can be laid out and points hit-tested
// outside painting. The closing setFont() call selects a first font there and replaces the default
// line height and average width with that font's.
EditWindow::EditWindow(HWND hwnd) : hwnd_(hwnd) {
  measureDC_ = CreateCompatibleDC(nullptr);
  setFont(nullptr);
}

// The font the DC was created with goes back in before the DC is deleted, so the control's font is
// not left selected in it.
EditWindow::~EditWindow() {
  if (measureDC_) {
    SelectObject(measureDC_, measureOldFont_);
    DeleteDC(measureDC_);
  }
}

DWORD EditWindow::style() const { return static_cast<DWORD>(GetWindowLongW(hwnd_, GWL_STYLE)); }

// Keeps the font handle without owning it and refreshes the metrics that layout and scrolling use.
// The lines are not rebuilt here, so relayout() has to follow before they are used again.
void EditWindow::setFont(HFONT font) {
  font_ = font;
  layout_.forget();
  HGDIOBJ old = SelectObject(measureDC_, controlFont(font));
  // Only the first SelectObject returns the DC's own font. Later calls return the font set before,
  // which must not replace the one the destructor puts back.
  if (!measureOldFont_) measureOldFont_ = old;
  TEXTMETRICW tm{};
  if (GetTextMetricsW(measureDC_, &tm)) {
    // Kept at 1 or more because visibleLines() and positionAt() divide by it.
    lineHeight_ = std::max<int>(1, tm.tmHeight);
    averageWidth_ = tm.tmAveCharWidth;
  }
}

void EditWindow::setMargins(UINT which, int left, int right) {
  // EC_USEFONTINFO asks for margins that suit the font.
  if (which & EC_LEFTMARGIN) leftMargin_ = left == EC_USEFONTINFO ? averageWidth_ / 2 : left;
  if (which & EC_RIGHTMARGIN) rightMargin_ = right == EC_USEFONTINFO ? averageWidth_ / 2 : right;
}

RECT EditWindow::formatRect() const {
  if (customRect_) return rect_;
  RECT r{};
  GetClientRect(hwnd_, &r);
  r.left += leftMargin_;
  // Margins wider than the client area give an empty rectangle, not an inverted one: 10 pixels
  // with margins of 8 and 8 give left 8 and right 8.
  r.right = std::max(r.left, r.right - rightMargin_);
  return r;
}

void EditWindow::setFormatRect(const RECT* rect) {
  customRect_ = rect != nullptr;
  if (rect) rect_ = *rect;
}

void EditWindow::measure(const wchar_t* text, int count, int* out) const {
  SIZE size{};
  // With no fit count asked for, the maximum extent of 0 is ignored and `out` gets the running
  // width up to the end of each character.
  GetTextExtentExPointW(measureDC_, text, count, 0, nullptr, out, &size);
}

void EditWindow::relayout() {
  const std::wstring& text = model.text();
  // The masked text is as long as the real one, so a position means the same in the layout and in
  // the model.
  const std::wstring shown = password() ? std::wstring(text.size(), passwordChar_) : text;
  RECT r = formatRect();
  const bool wrap = multiLine() && !(style() & ES_AUTOHSCROLL);
  // A width of 0 stands for no wrapping, so a wrapping edit squeezed to nothing passes 1 instead.
  layout_.update(shown, multiLine(), wrap ? std::max<LONG>(1, r.right - r.left) : 0,
                [this](const wchar_t* t, int n, int* out) { measure(t, n, out); });
  // The new layout may have fewer lines: a top line of 9 becomes 3 when 4 lines remain.
  topLine_ = std::max(0, std::min(topLine_, layout_.lineCount() - 1));
  if (wrap) xOffset_ = 0;
}

bool EditWindow::fits() const {
  RECT r = formatRect();
  if (!multiLine()) return (style() & ES_AUTOHSCROLL) || layout_.widest() <= r.right - r.left;
  return (style() & ES_AUTOVSCROLL) || layout_.lineCount() * lineHeight_ <= r.bottom - r.top;
}

// Counts whole lines only, but at least one: 100 pixels at a line height of 16 give 6.
int EditWindow::visibleLines() const {
  RECT r = formatRect();
  return std::max<int>(1, (r.bottom - r.top) / lineHeight_);
}

// Alignment applies only while the line is narrower than the rectangle; a wider one starts at the
// left edge and is reached by scrolling. With room 100 and width 40, a centred line starts 30
// pixels in and a right-aligned one 59.
int EditWindow::lineLeft(int line) const {
  RECT r = formatRect();
  const int room = r.right - r.left;
  const int width = layout_.line(line).width();
  int offset = 0;
  if (width < room) {
    if (style() & ES_CENTER)
      offset = (room - width) / 2;
    else if (style() & ES_RIGHT)
      offset = room - width - 1;  // leaves the caret room after the last character
  }
  return r.left + std::max(0, offset) - xOffset_;
}

POINT EditWindow::positionOf(int pos) const {
  if (pos < 0) pos = model.caret();
  const int line = layout_.lineOf(pos);
  RECT r = formatRect();
  return POINT{lineLeft(line) + layout_.xOf(pos), r.top + (line - topLine_) * lineHeight_};
}

int EditWindow::positionAt(POINT client) const {
  RECT r = formatRect();
  int y = client.y - r.top;
  // Division rounds toward zero, so points above the rectangle are handled apart to round away
  // from it. At a line height of 16, y of -1 to -16 is one line above the top line and -17 is two,
  // which lets a drag above the text reach earlier lines.
  int line = topLine_ + (y >= 0 ? y / lineHeight_ : -1 - (-y - 1) / lineHeight_);
  line = std::max(0, std::min(line, layout_.lineCount() - 1));
  return layout_.posAt(line, client.x - lineLeft(line));
}

bool EditWindow::scrollToCaret() {
  const int oldTop = topLine_, oldOffset = xOffset_;
  const int caret = model.caret();
  const int line = layout_.lineOf(caret);
  if (multiLine()) {
    const int visible = visibleLines();
    if (line < topLine_) topLine_ = line;
    if (line >= topLine_ + visible) topLine_ = line - visible + 1;
  }
  if (!multiLine() || (style() & ES_AUTOHSCROLL)) {
    RECT r = formatRect();
    const int room = std::max<int>(1, r.right - r.left);
    // lineLeft() already has the scroll offset taken off; adding it back gives the caret's place
    // in the unscrolled text, which can be compared with the offset.
    const int x = lineLeft(line) + xOffset_ - r.left + layout_.xOf(caret);
    if (x < xOffset_) xOffset_ = x;
    // The caret needs a pixel of its own inside the right edge. With room 100 and the caret at
    // 130, the offset becomes 31 and the caret shows at 99.
    if (x > xOffset_ + room - 1) xOffset_ = x - room + 1;
    // The limit also pulls the view back after text was deleted, so no needless gap stays at the
    // right.
    xOffset_ = std::max(0, std::min(xOffset_, std::max(0, layout_.widest() - room + 1)));
  }
  return oldTop != topLine_ || oldOffset != xOffset_;
}

int EditWindow::scrollLines(int lines) {
  if (!multiLine()) return 0;
  const int old = topLine_;
  topLine_ = std::max(0, std::min(topLine_ + lines, layout_.lineCount() - 1));
  return topLine_ - old;
}

void EditWindow::scrollHorizontally(int pixels) {
  RECT r = formatRect();
  const int room = std::max<int>(1, r.right - r.left);
  xOffset_ = std::max(0, std::min(xOffset_ + pixels, std::max(0, layout_.widest() - room + 1)));
}

void EditWindow::placeCaret() {
  // A thread's windows share one caret, so an edit without the focus must not move it.
  if (!focused) return;
  POINT p = positionOf(-1);
  SetCaretPos(p.x, p.y);
}

void EditWindow::drawLine(HDC hdc, int index, int y, COLORREF text, COLORREF highlightText) {
  const EditLine& l = layout_.line(index);
  const std::wstring shown =
      password() ? std::wstring(l.length, passwordChar_) : model.text().substr(l.start, l.length);
  const int x0 = lineLeft(index);
  SetTextColor(hdc, text);
  TextOutW(hdc, x0, y, shown.c_str(), l.length);
  const bool showSelection = focused || (style() & ES_NOHIDESEL);
  if (!showSelection || !model.hasSelection()) return;
  // The selection is cut to this line and made relative to its start. For a line at 10 with length
  // 5, a selection of 12 to 20 gives 2 to 5; one that covers only the line break gives 5 to 5 and
  // draws nothing.
  const int a = std::max(model.selStart(), l.start) - l.start;
  const int b = std::min(model.selEnd(), l.start + l.length) - l.start;
  if (a >= b) return;
  RECT band{x0 + l.x[a], y, x0 + l.x[b], y + lineHeight_};
  FillRect(hdc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
  SetTextColor(hdc, highlightText);
  TextOutW(hdc, x0 + l.x[a], y, shown.c_str() + a, b - a);
}

void EditWindow::paint(HDC hdc) {
  RECT client{};
  GetClientRect(hwnd_, &client);
  const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
  // Read-only and disabled edits ask for the colours of a static text.
  const bool asStatic = !enabled || readOnly();
  // The default colours go in before the parent is asked, so its handler can override them. The
  // text colour is read back afterwards for drawLine().
  SetTextColor(hdc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
  SetBkColor(hdc, GetSysColor(asStatic ? COLOR_3DFACE : COLOR_WINDOW));
  HBRUSH brush = nullptr;
  if (HWND parent = GetParent(hwnd_)) {
    brush = reinterpret_cast<HBRUSH>(SendMessageW(parent, asStatic ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT,
                                                  reinterpret_cast<WPARAM>(hdc), reinterpret_cast<LPARAM>(hwnd_)));
  }
  if (!brush) brush = GetSysColorBrush(asStatic ? COLOR_3DFACE : COLOR_WINDOW);
  FillRect(hdc, &client, brush);
  const COLORREF textColor = GetTextColor(hdc);

  // The font, background mode and clipping set from here on are undone by RestoreDC, so the caller
  // gets its DC back without them.
  const int saved = SaveDC(hdc);
  SelectObject(hdc, controlFont(font_));
  SetBkMode(hdc, TRANSPARENT);
  RECT r = formatRect();
  IntersectClipRect(hdc, r.left, r.top, r.right, r.bottom);
  if (model.length() == 0) {
    if (!cue.empty() && !multiLine() && (!focused || cueWhenFocused)) {
      SetTextColor(hdc, GetSysColor(COLOR_GRAYTEXT));
      UINT align = (style() & ES_CENTER) ? DT_CENTER : (style() & ES_RIGHT) ? DT_RIGHT : DT_LEFT;
      DrawTextW(hdc, cue.c_str(), -1, &r, DT_SINGLELINE | DT_TOP | DT_NOPREFIX | align);
    }
  } else {
    // One line more than fits whole is drawn, for the part of a line showing at the bottom; the
    // clip rectangle cuts it off.
    const int last = std::min(layout_.lineCount(), topLine_ + visibleLines() + 1);
    for (int i = topLine_; i < last; ++i)
      drawLine(hdc, i, r.top + (i - topLine_) * lineHeight_, textColor, GetSysColor(COLOR_HIGHLIGHTTEXT));
  }
  RestoreDC(hdc, saved);
}

}  // namespace detail
}  // namespace controls
