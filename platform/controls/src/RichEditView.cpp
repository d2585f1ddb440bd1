// The rich edit's lines, laid out with the font of every character, the
// positions on them, drawing with the formats, keys and mouse, and
// measuring ranges for EM_FORMATRANGE.

#include <algorithm>
#include <cwctype>

#include "ControlSupport.h"
#include "RichEdit.h"

namespace controls {
namespace detail {

namespace {

const int kViewMargin = 1;

// Asks the given device, so a printer is measured at its own resolution and not at the screen's.
int deviceDpi(HDC dc) {
  const int value = GetDeviceCaps(dc, LOGPIXELSY);
  return value > 0 ? value : 96;
}

}  // namespace

// Makes the font of a format at its first use and keeps it, indexed by format id, until dropFonts.
// The reference points into metrics_, so it must not be held across a call that may enlarge or
// clear that vector.
const RichEdit::Metrics& RichEdit::metrics(int formatId) {
  if (static_cast<int>(metrics_.size()) <= formatId) metrics_.resize(static_cast<size_t>(formatId) + 1);
  Metrics& m = metrics_[static_cast<size_t>(formatId)];
  if (m.font) return m;
  const CharFormat& f = text_.format(formatId);
  HDC dc = GetDC(hwnd_);
  LOGFONTW lf{};
  // A negative height asks for the character height without the internal leading: 240 twips at 96
  // dpi give -16.
  lf.lfHeight = -MulDiv(f.height, deviceDpi(dc), kTwipsPerInch);
  lf.lfWeight = (f.effects & CFE_BOLD) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (f.effects & CFE_ITALIC) ? TRUE : FALSE;
  lf.lfUnderline = (f.effects & CFE_UNDERLINE) ? TRUE : FALSE;
  lf.lfStrikeOut = (f.effects & CFE_STRIKEOUT) ? TRUE : FALSE;
  lf.lfCharSet = f.charSet;
  const size_t n = std::min(f.face.size(), static_cast<size_t>(LF_FACESIZE - 1));
  std::copy_n(f.face.c_str(), n, lf.lfFaceName);
  m.font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, m.font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // The font must be out of the device context before the context is released, and before
  // dropFonts may delete it.
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  m.height = std::max(1, static_cast<int>(tm.tmHeight));
  m.ascent = static_cast<int>(tm.tmAscent);
  return m;
}

// metrics() makes the fonts again when they are next needed. No reference it returned may be used
// after this.
void RichEdit::dropFonts() {
  for (Metrics& m : metrics_)
    if (m.font) DeleteObject(m.font);
  metrics_.clear();
}

RECT RichEdit::textArea() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  InflateRect(&client, -kViewMargin, -kViewMargin);
  return client;
}

// Breaks the range into lines. A line shows start up to end, and next is where the following one
// begins. x holds one entry more than the line has characters, so the right edge of the last one
// is there too. Tops count from the first line. A width of 0 turns wrapping off. An empty range
// still gives one line.
std::vector<RichEdit::Line> RichEdit::layoutRange(int from, int to, int width, HDC dc) {
  std::vector<Line> lines;
  const std::wstring& text = text_.text();
  int pos = from, top = 0;
  while (true) {
    Line line;
    line.start = pos;
    line.top = top;
    line.x.push_back(0);
    int breakAt = -1;  // after the last blank that fits
    int i = pos;
    for (; i < to && text[static_cast<size_t>(i)] != L'\r'; ++i) {
      int right = 0;
      if (text[static_cast<size_t>(i)] == L'\t') {
        // To the next default stop, measured from the line's start.
        const int stop = std::max(1, MulDiv(kDefaultTabTwips, deviceDpi(dc), kTwipsPerInch));
        // With stops every 48 pixels, a tab at 50 ends at 96, and so does a tab at 48, so a tab
        // has some width wherever it starts.
        right = (line.x.back() / stop + 1) * stop;
      } else {
        const Metrics& m = metrics(text_.formatIdAt(i));
        HGDIOBJ old = SelectObject(dc, m.font);
        SIZE size{0, 0};
        GetTextExtentPoint32W(dc, &text[static_cast<size_t>(i)], 1, &size);
        SelectObject(dc, old);
        right = line.x.back() + size.cx;
      }
      // The test on i lets a line take at least one character however narrow the width is;
      // otherwise the loop would never advance.
      if (width > 0 && right > width && i > pos) {
        // Goes back to just behind the last blank. If "aaa bbb" overflows at index 5, breakAt is
        // 4: x is cut to 5 entries and the next line starts at 4. Without a blank the line breaks
        // at the character that did not fit.
        if (breakAt > pos) {
          line.x.resize(static_cast<size_t>(breakAt - pos) + 1);
          i = breakAt;
        }
        break;
      }
      line.x.push_back(right);
      if (isBlank(text[static_cast<size_t>(i)])) breakAt = i + 1;
    }
    line.end = i;
    // A paragraph mark is stepped over, so next is end + 1. At a wrap nothing is skipped and the
    // two are equal.
    line.next = i < to && text[static_cast<size_t>(i)] == L'\r' ? i + 1 : i;
    // As high as its highest character; an empty line as its format.
    for (int k = line.start; k < std::max(line.end, line.start + 1); ++k) {
      // The empty line after a final paragraph mark has no character of its own and takes the
      // format of that mark.
      const Metrics& m = metrics(text_.formatIdAt(k < text_.length() ? k : k - 1));
      line.height = std::max(line.height, m.height);
      line.ascent = std::max(line.ascent, m.ascent);
    }
    top += line.height;
    lines.push_back(std::move(line));
    const Line& last = lines.back();
    // A text that ends in a paragraph mark needs one more, empty line for the caret. "ab\r" gives
    // a line with end 2 and next 3, then one at 3. A range that stops at a mark in the middle of
    // the text gets no such line.
    if (last.next >= to && !(last.next == to && last.next > last.end && to == text_.length())) break;
    pos = last.next;
  }
  return lines;
}

// Code that reads lines_ calls this first; it costs nothing while the layout is valid. Afterwards
// lines_ has at least one entry and firstLine_ is a valid index into it.
void RichEdit::layout() {
  if (layoutValid_) return;
  // More cached entries than formats means that ids the cache was filled for are gone, so its
  // fonts are not trusted.
  if (metrics_.size() > static_cast<size_t>(text_.formatCount())) dropFonts();
  const RECT area = textArea();
  const bool wrap = multiLine() && !(style_ & ES_AUTOHSCROLL) && !(style_ & WS_HSCROLL);
  HDC dc = GetDC(hwnd_);
  lines_ = layoutRange(0, text_.length(), wrap ? std::max(1, static_cast<int>(area.right - area.left)) : 0, dc);
  ReleaseDC(hwnd_, dc);
  // Set before updateScrollBar, which returns at once while the layout is not valid.
  layoutValid_ = true;
  firstLine_ = std::clamp(firstLine_, 0, static_cast<int>(lines_.size()) - 1);
  updateScrollBar();
}

int RichEdit::lineOf(int pos) {
  layout();
  pos = std::clamp(pos, 0, text_.length());
  for (size_t l = 0; l < lines_.size(); ++l)
    if (pos < lines_[l].next || l + 1 == lines_.size())
      return static_cast<int>(l);
  return static_cast<int>(lines_.size()) - 1;
}

// The result is in client coordinates, and y is negative for a line scrolled out above. A position
// at line.end uses the extra entry in x.
POINT RichEdit::posFromChar(int pos) {
  layout();
  pos = std::clamp(pos, 0, text_.length());
  const Line& line = lines_[static_cast<size_t>(lineOf(pos))];
  const RECT area = textArea();
  const int offset = std::min(pos, line.end) - line.start;
  return POINT{area.left + line.x[static_cast<size_t>(offset)],
               area.top + line.top - lines_[static_cast<size_t>(firstLine_)].top};
}

// With nearestBoundary the answer is the gap nearest the point, as a caret needs it; without it,
// the character under the point. For a character from 10 to 20 and x at 16, the first gives the
// position after it and the second the character itself. Points above or below the text fall to
// the first or last line.
int RichEdit::charFromPos(POINT pt, bool nearestBoundary) {
  layout();
  const RECT area = textArea();
  const int y = pt.y - area.top + lines_[static_cast<size_t>(firstLine_)].top;
  size_t l = 0;
  while (l + 1 < lines_.size() && y >= lines_[l].top + lines_[l].height) ++l;
  const Line& line = lines_[l];
  const int x = pt.x - area.left;
  for (int i = 0; i < line.end - line.start; ++i) {
    const int left = line.x[static_cast<size_t>(i)], right = line.x[static_cast<size_t>(i) + 1];
    if (x < (nearestBoundary ? (left + right) / 2 : right)) return line.start + i;
  }
  return line.end;
}

// The bar counts lines, not pixels. Lines can differ in height, so the page is an estimate from
// the first one: 160 pixels with a first line of 16 make a page of 10.
void RichEdit::updateScrollBar() {
  if (!(style_ & WS_VSCROLL) || !layoutValid_) return;
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  si.nMax = std::max(0, static_cast<int>(lines_.size()) - 1);
  const RECT area = textArea();
  const int lineHeight = lines_.empty() ? 16 : std::max(1, lines_.front().height);
  si.nPage = static_cast<UINT>(std::max(1, static_cast<int>(area.bottom - area.top) / lineHeight));
  si.nPos = firstLine_;
  SetScrollInfo(hwnd_, SB_VERT, &si, TRUE);
}

// Three lines of 20 in an area of 50 with the caret on the last: 60 does not fit, so firstLine_
// becomes 1 and 40 does. The loop stops at the caret's own line, so a line higher than the area is
// shown from its top.
void RichEdit::scrollToCaret() {
  if (!multiLine()) return;
  layout();
  const int line = lineOf(caret_);
  const RECT area = textArea();
  if (line < firstLine_) {
    firstLine_ = line;
  } else {
    // Scroll down until the caret's line ends inside the area.
    while (firstLine_ < line && lines_[static_cast<size_t>(line)].top + lines_[static_cast<size_t>(line)].height -
                                        lines_[static_cast<size_t>(firstLine_)].top >
                                    area.bottom - area.top)
      ++firstLine_;
  }
  updateScrollBar();
}

// The caret is shared by the windows of a thread, so it is left alone without the focus. It is
// created anew because its height follows the line it stands on.
void RichEdit::placeCaret() {
  if (!focused_) return;
  layout();
  const POINT p = posFromChar(caret_);
  const Line& line = lines_[static_cast<size_t>(lineOf(caret_))];
  DestroyCaret();
  CreateCaret(hwnd_, nullptr, 1, line.height);
  SetCaretPos(p.x, p.y);
  ShowCaret(hwnd_);
}

// White space alone separates words, so punctuation belongs to them. If a blank stands before pos,
// or nothing does, pos comes back unchanged.
int RichEdit::wordStart(int pos) const {
  const std::wstring& t = text_.text();
  while (pos > 0 && !iswspace(static_cast<wint_t>(t[static_cast<size_t>(pos) - 1]))) --pos;
  return pos;
}

int RichEdit::wordEnd(int pos) const {
  const std::wstring& t = text_.text();
  while (pos < text_.length() && !iswspace(static_cast<wint_t>(t[static_cast<size_t>(pos)]))) ++pos;
  return pos;
}

// Fills the margins as well as the text area, since WM_ERASEBKGND paints nothing. The text is then
// clipped to the area, and drawing stops at the first line below it.
void RichEdit::paint(HDC dc) {
  layout();
  RECT client{};
  GetClientRect(hwnd_, &client);
  fillSolid(dc, client, background_ == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : background_);
  const RECT area = textArea();
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  SetBkMode(dc, TRANSPARENT);
  const int origin = lines_[static_cast<size_t>(firstLine_)].top;
  for (size_t l = static_cast<size_t>(firstLine_); l < lines_.size(); ++l) {
    const int y = area.top + lines_[l].top - origin;
    if (y >= area.bottom) break;
    drawLine(dc, lines_[l], y, area.left);
  }
  // Takes back the clip region and background mode, so the device context is returned as it came.
  RestoreDC(dc, saved);
}

// Serves both the screen and formatRange. left and y are where the line starts on the given
// device, and line.x is added to left.
void RichEdit::drawLine(HDC dc, const Line& line, int y, int left) {
  const std::wstring& text = text_.text();
  const bool showSelection = focused_ || (style_ & ES_NOHIDESEL);
  int i = line.start;
  while (i < line.end) {
    // A run: the same format, and all inside or all outside the selection.
    const int id = text_.formatIdAt(i);
    const bool selected = showSelection && i >= selStart() && i < selEnd();
    // A tab is a run of its own: it is only room.
    const bool tab = text[static_cast<size_t>(i)] == L'\t';
    int j = i + 1;
    // "ab\tcd" in one format and unselected makes three runs: 0 to 2, the tab, and 3 to 5.
    while (!tab && j < line.end && text_.formatIdAt(j) == id && text[static_cast<size_t>(j)] != L'\t' &&
           (showSelection && j >= selStart() && j < selEnd()) == selected)
      ++j;
    const Metrics& m = metrics(id);
    const CharFormat& f = text_.format(id);
    const int x0 = left + line.x[static_cast<size_t>(i - line.start)];
    const int x1 = left + line.x[static_cast<size_t>(j - line.start)];
    COLORREF colour = (f.effects & CFE_AUTOCOLOR) ? GetSysColor(COLOR_WINDOWTEXT) : f.colour;
    if (selected) {
      // The band takes the height of the line, not of the run, so that a selection over mixed
      // sizes has no gaps.
      RECT band{x0, y, x1, y + line.height};
      FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
      colour = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    if (!tab) {
      HGDIOBJ old = SelectObject(dc, m.font);
      SetTextColor(dc, colour);
      // Runs share a baseline: on a line with an ascent of 20, a font with an ascent of 12 starts
      // 8 pixels lower.
      TextOutW(dc, x0, y + line.ascent - m.ascent, &text[static_cast<size_t>(i)], j - i);
      SelectObject(dc, old);
    }
    i = j;
  }
}

// Lays out the characters for one rectangle given in twips and returns the position after the last
// line that fitted, which the caller can pass as the next cpMin. With render false it measures
// without drawing.
LRESULT RichEdit::formatRange(bool render, FORMATRANGE* range) {
  if (!range) return 0;  // releasing the formatting cache: nothing is cached
  // Lines are measured for the target device even when they are drawn on another. With neither
  // given, the window's own context is borrowed and released at the end.
  HDC target = range->hdcTarget ? range->hdcTarget : range->hdc;
  HDC measuring = target ? target : GetDC(hwnd_);
  const int dpi = deviceDpi(measuring);
  const int from = std::clamp(static_cast<int>(range->chrg.cpMin), 0, text_.length());
  const int to =
      range->chrg.cpMax < 0 ? text_.length() : std::clamp(static_cast<int>(range->chrg.cpMax), from, text_.length());
  // At least 1, because 0 would tell layoutRange not to wrap at all.
  const int width = std::max(1, MulDiv(range->rc.right - range->rc.left, dpi, kTwipsPerInch));
  const int height = MulDiv(range->rc.bottom - range->rc.top, dpi, kTwipsPerInch);
  std::vector<Line> lines = layoutRange(from, to, width, measuring);
  // As many lines as fit, and never none.
  size_t count = 0;
  // Lines of 20, 20 and 20 in a height of 50 give a count of 2 and 40 used.
  int used = 0;
  while (count < lines.size() && (count == 0 || used + lines[count].height <= height)) used += lines[count++].height;
  if (render && range->hdc) {
    const int left = MulDiv(range->rc.left, dpi, kTwipsPerInch);
    const int top = MulDiv(range->rc.top, dpi, kTwipsPerInch);
    SetBkMode(range->hdc, TRANSPARENT);
    for (size_t k = 0; k < count; ++k) drawLine(range->hdc, lines[k], top + lines[k].top, left);
  }
  // Tells the caller how much was used: 40 pixels at 96 dpi are 600 twips below the top.
  range->rc.bottom = range->rc.top + MulDiv(used, kTwipsPerInch, dpi);
  if (!target) ReleaseDC(hwnd_, measuring);
  return count ? lines[count - 1].next : from;
}

// Characters typed with Ctrl down are ignored here; the shortcuts are handled in onKeyDown.
void RichEdit::onChar(wchar_t ch) {
  if (readOnly() || GetKeyState(VK_CONTROL) < 0) return;
  if (ch == L'\b') {
    // Backspace selects the character before the caret and then removes it like any selection. At
    // position 0 nothing is selected, and replaceSelection does nothing.
    if (selStart() == selEnd() && caret_ > 0) anchor_ = caret_ - 1;
    replaceSelection(std::wstring(), true, false);
    return;
  }
  if (ch == L'\r' && !multiLine()) return;
  if (ch == L'\t' && !multiLine()) return;
  // Drops the other control characters, such as the 27 that Escape sends.
  if (ch < L' ' && ch != L'\r' && ch != L'\t') return;
  replaceSelection(std::wstring(1, ch), true, true);
}

// Movement keys set target and meet at the end, where the selection is made. Editing keys and
// shortcuts act at once and return.
void RichEdit::onKeyDown(UINT vk) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  layout();
  int target = -1;
  switch (vk) {
    case VK_LEFT:
      // An arrow without Shift first collapses a selection to the side it points to and moves no
      // further.
      if (!shift && selStart() != selEnd())
        target = selStart();
      else
        target = control ? wordStart(std::max(0, caret_ - 1)) : std::max(0, caret_ - 1);
      break;
    case VK_RIGHT:
      if (!shift && selStart() != selEnd())
        target = selEnd();
      else
        target = control ? std::min(text_.length(), wordEnd(caret_) + 1) : std::min(text_.length(), caret_ + 1);
      // The added 1 steps over the blank behind the word: from 0 in "one two" the caret goes to 4.
      break;
    case VK_UP:
    case VK_DOWN: {
      const int line = lineOf(caret_) + (vk == VK_UP ? -1 : 1);
      if (line < 0 || line >= static_cast<int>(lines_.size())) return;
      // Keeps the x of the caret's present place and takes the y of the other line. The column is
      // not remembered, so passing through a short line loses it.
      POINT p = posFromChar(caret_);
      p.y = posFromChar(lines_[static_cast<size_t>(line)].start).y;
      target = charFromPos(p, true);
      break;
    }
    case VK_HOME:
      target = control ? 0 : lines_[static_cast<size_t>(lineOf(caret_))].start;
      break;
    case VK_END:
      target = control ? text_.length() : lines_[static_cast<size_t>(lineOf(caret_))].end;
      break;
    case VK_DELETE:
      if (readOnly()) return;
      if (shift) {
        cut();
        return;
      }
      // The mirror of Backspace: the caret moves on by one, and the character between it and the
      // anchor is removed.
      if (selStart() == selEnd() && caret_ < text_.length()) caret_ = caret_ + 1;
      replaceSelection(std::wstring(), true, false);
      return;
    case VK_INSERT:
      if (control) copy();
      if (shift) paste();
      return;
    default:
      if (!control) return;
      switch (vk) {
        case 'A':
          setSelection(0, -1);
          return;
        case 'C':
          copy();
          return;
        case 'X':
          cut();
          return;
        case 'V':
          paste();
          return;
        case 'Z':
          if (!readOnly()) undo(false);
          return;
        case 'Y':
          if (!readOnly()) undo(true);
          return;
        default:
          return;
      }
  }
  // -1 means that no movement was worked out; 0 is a valid position.
  if (target < 0) return;
  // With Shift the anchor stays, so the selection grows or shrinks at the caret's end.
  setSelection(shift ? anchor_ : target, target);
}

// The focus is taken first, so that the caret exists when the selection places it.
void RichEdit::onButtonDown(POINT pt, bool shift, bool doubleClick) {
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  const int at = charFromPos(pt, true);
  if (doubleClick) {
    // Asks for the character under the pointer. The nearest gap could lie at the far side of a
    // one-letter word or blank.
    const int inside = charFromPos(pt, false);
    setSelection(wordStart(inside), wordEnd(inside));
    return;
  }
  setSelection(shift ? anchor_ : at, at);
  selecting_ = true;
  // With the capture, moves outside the window still arrive and extend the selection until the
  // button goes up or the capture is lost.
  SetCapture(hwnd_);
}

}  // namespace detail
}  // namespace controls
