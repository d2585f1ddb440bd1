// The rich edit class: its messages, the changes they make and what the
// parent is told of them under the event mask.

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include <kernel/utf8.h>

#include "ControlSupport.h"
#include "Registration.h"
#include "RichEdit.h"
#include "RtfReader.h"

namespace controls {
namespace detail {

namespace {


// Falls back to 96 when the device reports nothing useful, because callers pass the result to
// MulDiv as the divisor.
int dpi() {
  HDC dc = GetDC(nullptr);
  const int value = GetDeviceCaps(dc, LOGPIXELSY);
  ReleaseDC(nullptr, dc);
  return value > 0 ? value : 96;
}

// Copies the fields whatever dwMask says. Those the mask leaves out may hold anything, so the mask
// must travel with the result to setFormat, mergeFormat or setDefaultFormat.
CharFormat fromStruct(const CHARFORMATW& in) {
  CharFormat f;
  // A name that fills the whole array has no terminator, so the length is bounded by the array.
  f.face = std::wstring(in.szFaceName, wcsnlen(in.szFaceName, LF_FACESIZE_RICH));
  f.height = in.yHeight;
  f.effects = in.dwEffects;
  f.colour = in.crTextColor;
  f.charSet = in.bCharSet;
  f.offset = in.yOffset;
  return f;
}

// Fills the value fields even where the mask bit is clear. The receiver has to check dwMask before
// believing one of them. cbSize stays as the caller set it.
void toStruct(const CharFormat& f, DWORD mask, CHARFORMATW& out) {
  out.dwMask = mask;
  out.dwEffects = f.effects;
  out.yHeight = f.height;
  out.yOffset = f.offset;
  out.crTextColor = f.colour;
  out.bCharSet = f.charSet;
  // One place is kept for the terminator, so a longer name is cut.
  const size_t n = std::min(f.face.size(), static_cast<size_t>(LF_FACESIZE_RICH - 1));
  std::copy_n(f.face.c_str(), n, out.szFaceName);
  out.szFaceName[n] = L'\0';
}

}  // namespace

// The default format has to be in place before the window text goes in, since that text takes it.
// The text goes straight to text_ and not through textChanged, so creation sends the parent no
// notices.
RichEdit::RichEdit(HWND hwnd, const CREATESTRUCTW& cs) : hwnd_(hwnd), style_(static_cast<DWORD>(cs.style)) {
  // The system font's face and size are the first default format.
  LOGFONTW lf{};
  GetObjectW(GetStockObject(SYSTEM_FONT), sizeof lf, &lf);
  CharFormat initial;
  initial.face = lf.lfFaceName;
  // A negative lfHeight is a character height in pixels and a positive one a cell height; zero
  // becomes 16. With 16 pixels at 96 dpi the format height is 16 * 1440 / 96 = 240 twips, or 12
  // points.
  const int pixels = lf.lfHeight < 0 ? -lf.lfHeight : (lf.lfHeight ? lf.lfHeight : 16);
  initial.height = MulDiv(pixels, kTwipsPerInch, dpi());
  text_.setDefaultFormat(CFM_FACE | CFM_SIZE, initial);
  if (cs.lpszName && *cs.lpszName)
    text_.replace(0, 0, RichText::fromWindowText(cs.lpszName), text_.defaultFormat(), false);
}

// The fonts made by metrics() belong to this object and are deleted here.
RichEdit::~RichEdit() { dropFonts(); }

// SendMessage returns after the parent has handled the notice, so the parent's code may send
// messages back into this control in the middle of the calling method.
void RichEdit::command(WORD code) {
  if (HWND parent = GetParent(hwnd_))
    SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd_), code), reinterpret_cast<LPARAM>(hwnd_));
}

// Shared end of the text changes. The caller must already have put anchor_ and caret_ inside the
// new text. The layout is marked stale first, because scrollToCaret lays out again and would
// otherwise use the old lines. EN_UPDATE goes out before the repaint is requested and EN_CHANGE
// after it.
void RichEdit::textChanged() {
  layoutValid_ = false;
  modified_ = true;
  if (eventMask_ & ENM_UPDATE) command(EN_UPDATE);
  scrollToCaret();
  InvalidateRect(hwnd_, nullptr, TRUE);
  if (eventMask_ & ENM_CHANGE) command(EN_CHANGE);
  selectionChanged();
}

// The caret is placed before the comparison, since an edit or a new layout can move it on screen
// while the positions stay equal. The last positions are stored even when the mask leaves out
// ENM_SELCHANGE, so switching the mask on later does not report an old change.
void RichEdit::selectionChanged() {
  placeCaret();
  if (selStart() == lastSelStart_ && selEnd() == lastSelEnd_) return;
  lastSelStart_ = selStart();
  lastSelEnd_ = selEnd();
  if (!(eventMask_ & ENM_SELCHANGE)) return;
  SELCHANGE sc{};
  sc.chrg = CHARRANGE{selStart(), selEnd()};
  const int n = selEnd() - selStart();
  // No characters give SEL_EMPTY, one gives SEL_TEXT, and two or more add SEL_MULTICHAR.
  sc.seltyp = n == 0 ? SEL_EMPTY : static_cast<WORD>(SEL_TEXT | (n > 1 ? SEL_MULTICHAR : 0));
  notifyParent(hwnd_, EN_SELCHANGE, sc.nmhdr);
}

// A negative position means the end of the text and a larger one is cut to it: in a text of 10
// characters, (0, -1) gives anchor 0 and caret 10. The anchor may lie after the caret. A format
// waiting for the next typed character is dropped, even if the selection stays the same.
void RichEdit::setSelection(int anchor, int caret) {
  const int n = text_.length();
  anchor_ = anchor < 0 ? n : std::min(anchor, n);
  caret_ = caret < 0 ? n : std::min(caret, n);
  haveInsertion_ = false;
  InvalidateRect(hwnd_, nullptr, FALSE);
  scrollToCaret();
  selectionChanged();
}

// Replaces everything without an undo step and without applying limit_. modified_ is cleared last
// because textChanged sets it, so a parent handling EN_CHANGE still sees the text as modified.
void RichEdit::setText(const std::wstring& windowText) {
  text_.replace(0, text_.length(), RichText::fromWindowText(windowText), text_.defaultFormat(), false);
  anchor_ = caret_ = 0;
  haveInsertion_ = false;
  firstLine_ = 0;
  textChanged();
  modified_ = false;
}

// Typing, deleting, cutting, pasting and EM_REPLACESEL all come through here. It does not look at
// the read-only style; callers that must respect it test it first. The result is false when there
// was nothing to insert and nothing to remove.
bool RichEdit::replaceSelection(const std::wstring& text, bool canUndo, bool typing) {
  const int start = selStart(), end = selEnd();
  std::wstring in = RichText::fromWindowText(text);
  // A single-line control keeps what stands before the first paragraph mark: "ab\rcd" becomes
  // "ab". Without a mark, find gives npos and the whole text stays.
  if (!multiLine()) in = in.substr(0, in.find(L'\r'));
  // The selected characters are about to go, so they count as free. With a limit of 10, a length
  // of 9 and 3 selected, there is room for 4.
  const LONG room = limit_ - (text_.length() - (end - start));
  if (static_cast<LONG>(in.size()) > room) {
    // The room is negative when the text is already over the limit, as setText allows. It then
    // counts as zero, and a selection is still removed.
    in.resize(static_cast<size_t>(std::max<LONG>(0, room)));
    command(EN_MAXTEXT);
  }
  if (in.empty() && start == end) return false;
  // New text takes the format set for the caret, or that of the character before it.
  const CharFormat format = haveInsertion_ ? insertion_ : text_.formatAt(start > 0 ? start - 1 : start);
  text_.replace(start, end, in, format, canUndo, typing);
  anchor_ = caret_ = start + static_cast<int>(in.size());
  haveInsertion_ = false;
  textChanged();
  return true;
}

// text_ fills in the range its step touched, and that range becomes the selection. If there is no
// step to take, nothing changes and no notice is sent.
void RichEdit::undo(bool redo) {
  int start = 0, end = 0;
  if (!(redo ? text_.redo(start, end) : text_.undo(start, end))) return;
  anchor_ = start;
  caret_ = end;
  textChanged();
}

// SCF_ALL wins over SCF_SELECTION, and with neither of them the default format is changed. None of
// these paths sets modified_ or sends EN_CHANGE.
void RichEdit::setCharFormat(WPARAM scope, const CHARFORMATW& in) {
  const CharFormat value = fromStruct(in);
  if (scope & SCF_ALL) {
    text_.setFormat(0, text_.length(), in.dwMask, value);
  } else if (scope & SCF_SELECTION) {
    int start = selStart(), end = selEnd();
    // With the caret at 5 in "one two" the range becomes 4 to 7. A caret with blanks on both sides
    // finds no word, so the range stays empty and the format waits for typing.
    if ((scope & SCF_WORD) && start == end) {
      start = wordStart(caret_);
      end = wordEnd(caret_);
    }
    if (start == end) {
      // An empty selection: the format waits for what is typed next.
      if (!haveInsertion_) insertion_ = text_.formatAt(start > 0 ? start - 1 : start);
      // Merging into the waiting format lets successive calls add up: bold, then italic, gives
      // both. No text has changed, so the layout is left alone.
      mergeFormat(insertion_, in.dwMask, value);
      haveInsertion_ = true;
      return;
    }
    text_.setFormat(start, end, in.dwMask, value);
  } else {
    text_.setDefaultFormat(in.dwMask, value);
  }
  // New faces and sizes change widths and line heights. placeCaret lays out again when the control
  // has the focus, so the flag must be cleared before it.
  layoutValid_ = false;
  InvalidateRect(hwnd_, nullptr, TRUE);
  placeCaret();
}

// For a selection the returned mask holds the attributes that commonFormat finds shared, so a
// clear bit means the selected text differs there. The default format and a waiting format report
// CFM_ALL.
DWORD RichEdit::getCharFormat(WPARAM scope, CHARFORMATW& out) const {
  CharFormat f;
  DWORD agreed = CFM_ALL;
  if (scope & SCF_SELECTION) {
    // A format set at an empty selection is not in the text yet, so it is read back from
    // insertion_.
    if (haveInsertion_ && selStart() == selEnd())
      f = insertion_;
    else
      agreed = text_.commonFormat(selStart(), selEnd(), f);
  } else {
    f = text_.defaultFormat();
  }
  const DWORD mask = agreed & (CFM_ALL | CFM_BACKCOLOR);
  toStruct(f, mask, out);
  return mask;
}

// Changes the default format. A null handle, or one that GetObject rejects, leaves it untouched.
// The repaint is left to WM_SETFONT, which obeys the redraw flag in lParam.
void RichEdit::setFont(HFONT font) {
  LOGFONTW lf{};
  if (!font || !GetObjectW(font, sizeof lf, &lf)) return;
  CharFormat f;
  f.face = lf.lfFaceName;
  const int pixels = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
  f.height = MulDiv(pixels, kTwipsPerInch, dpi());
  // Weight is reduced to one flag: 500 counts as normal, while 600 and 700 count as bold.
  // metrics() later turns the flag into FW_NORMAL or FW_BOLD.
  f.effects = (lf.lfWeight >= FW_SEMIBOLD ? CFE_BOLD : 0) | (lf.lfItalic ? CFE_ITALIC : 0) |
              (lf.lfUnderline ? CFE_UNDERLINE : 0) | (lf.lfStrikeOut ? CFE_STRIKEOUT : 0);
  text_.setDefaultFormat(CFM_FACE | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT, f);
  layoutValid_ = false;
}

// Gathers the whole stream, parses it, and only then touches the text. The insertion makes no undo
// steps and is not held to limit_. The result counts the characters inserted, with a paragraph
// mark as one.
LRESULT RichEdit::streamIn(WPARAM format, EDITSTREAM* stream) {
  if (!stream || !stream->pfnCallback) return 0;
  std::string bytes;
  stream->dwError = 0;
  std::vector<BYTE> buffer(4096);
  while (true) {
    LONG got = 0;
    const DWORD error =
        stream->pfnCallback(stream->dwCookie, buffer.data(), static_cast<LONG>(buffer.size()), &got);
    // An error ends the reading and is passed back in dwError. The bytes that came before it are
    // still parsed and inserted.
    if (error != 0) {
      stream->dwError = error;
      break;
    }
    if (got <= 0) break;
    // The count comes from the callback, so it is capped at the size of the buffer it was given.
    bytes.append(reinterpret_cast<const char*>(buffer.data()),
                 static_cast<size_t>(std::min<LONG>(got, static_cast<LONG>(buffer.size()))));
  }
  std::vector<RtfRun> runs;
  const CharFormat base = text_.defaultFormat();
  if (!(format & SF_RTF) || !readRtf(bytes.data(), bytes.size(), base, runs)) {
    // Plain text, as SF_TEXT has it, and what SF_RTF makes of bytes that are not RTF.
    std::wstring text;
    if ((format & SF_UNICODE) && !(format & SF_RTF)) {
      // Two bytes make one character, low byte first: 0x41 0x00 gives "A". An odd byte at the end
      // is ignored.
      for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                     (static_cast<unsigned char>(bytes[i + 1]) << 8));
    } else {
      text = win::fromUtf8(bytes);
    }
    // assign also throws away any runs a failed readRtf left behind.
    runs.assign(1, RtfRun{RichText::fromWindowText(text), base});
  }
  const bool selection = (format & SFF_SELECTION) != 0;
  int pos = selection ? selStart() : 0;
  const int end = selection ? selEnd() : text_.length();
  // The document's last paragraph mark is the control's own end.
  if (!selection && !runs.empty() && !runs.back().text.empty() && runs.back().text.back() == L'\r')
    runs.back().text.pop_back();
  // The old range is emptied first, so that the runs can then be inserted one behind another with
  // their own formats.
  if (selection) {
    text_.replace(pos, end, std::wstring(), base, false);
  } else {
    // A new document: the formats of the old one are dropped with their fonts.
    text_.clear();
    // metrics_ is indexed by format id. After the clear an id can stand for another format, and a
    // cached font would then be the wrong one.
    dropFonts();
  }
  LRESULT count = 0;
  for (const RtfRun& run : runs) {
    if (run.text.empty()) continue;
    text_.replace(pos, pos, run.text, run.format, false);
    // The next run goes directly behind this one: "ab" and "cd" inserted from 5 go in at 5 and 7,
    // leaving pos at 9 and count at 4.
    pos += static_cast<int>(run.text.size());
    count += static_cast<LRESULT>(run.text.size());
  }
  // After an insertion the caret stands behind the new text; a new document is shown from its
  // start.
  anchor_ = caret_ = selection ? pos : 0;
  haveInsertion_ = false;
  if (!selection) firstLine_ = 0;
  textChanged();
  if (!selection) modified_ = false;
  return count;
}

// Puts plain text on the clipboard, without the formats. An empty selection leaves the clipboard
// as it was.
void RichEdit::copy() {
  if (selStart() == selEnd()) return;
  putClipboardText(hwnd_, RichText::toWindowText(text_.text().substr(static_cast<size_t>(selStart()),
                                                                     static_cast<size_t>(selEnd() - selStart()))));
}

void RichEdit::cut() {
  if (readOnly() || selStart() == selEnd()) return;
  // The copy must come first, because replaceSelection removes the text and collapses the
  // selection.
  copy();
  replaceSelection(std::wstring(), true, false);
}

void RichEdit::paste() {
  if (readOnly()) return;
  const std::wstring text = clipboardText(hwnd_);
  // An empty text would delete the selection, so it is not passed on.
  if (!text.empty()) replaceSelection(text, true, false);
}

LRESULT RichEdit::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool key = message >= WM_KEYFIRST && message <= WM_KEYLAST;
  const bool mouse = message >= WM_MOUSEFIRST && message <= WM_MOUSELAST;
  // The parent sees the key or mouse message first. A nonzero reply swallows it, and so does the
  // window being destroyed during the notice. Otherwise the parent may have altered the message,
  // so all three values are read back.
  if ((key && (eventMask_ & ENM_KEYEVENTS)) || (mouse && (eventMask_ & ENM_MOUSEEVENTS))) {
    MSGFILTER filter{};
    filter.msg = message;
    filter.wParam = wParam;
    filter.lParam = lParam;
    if (notifyParent(hwnd_, EN_MSGFILTER, filter.nmhdr) || !IsWindow(hwnd_)) return 0;
    message = filter.msg;
    wParam = filter.wParam;
    lParam = filter.lParam;
  }
  // Taken after the filter, so that coordinates changed by the parent count. It has meaning in the
  // mouse cases alone.
  const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_SETTEXT:
      setText(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"");
      return TRUE;
    case WM_GETTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      if (!buffer || wParam == 0) return 0;
      const std::wstring text = RichText::toWindowText(text_.text());
      // wParam counts the terminator: 5 allows 4 characters. The result does not count it.
      const size_t n = std::min(text.size(), static_cast<size_t>(wParam) - 1);
      std::copy_n(text.c_str(), n, buffer);
      buffer[n] = L'\0';
      return static_cast<LRESULT>(n);
    }
    // Measured on the converted text so that it agrees with WM_GETTEXT; text_.length() counts the
    // internal form.
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(RichText::toWindowText(text_.text()).size());
    case EM_REPLACESEL:
      replaceSelection(lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"", wParam != 0, false);
      return 0;
    case EM_SETSEL:
      setSelection(static_cast<int>(static_cast<INT_PTR>(wParam)), static_cast<int>(lParam));
      return 0;
    case EM_GETSEL: {
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(selStart());
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(selEnd());
      // The result has 16 bits for each end, so positions above 65535 come back whole only through
      // the pointers.
      return MAKELONG(selStart(), selEnd());
    }
    case EM_EXSETSEL: {
      const auto* range = reinterpret_cast<const CHARRANGE*>(lParam);
      if (!range) return selEnd();
      // {0, -1} selects everything. Any other negative cpMin collapses the selection to its end.
      if (range->cpMin == 0 && range->cpMax == -1)
        setSelection(0, -1);
      else if (range->cpMin < 0)
        setSelection(selEnd(), selEnd());
      else
        setSelection(range->cpMin, range->cpMax);
      return selEnd();
    }
    case EM_EXGETSEL:
      if (auto* range = reinterpret_cast<CHARRANGE*>(lParam)) *range = CHARRANGE{selStart(), selEnd()};
      return 0;
    case EM_SELECTIONTYPE: {
      const int n = selEnd() - selStart();
      return n == 0 ? SEL_EMPTY : (SEL_TEXT | (n > 1 ? SEL_MULTICHAR : 0));
    }
    case EM_GETSELTEXT: {
      auto* buffer = reinterpret_cast<LPWSTR>(lParam);
      const std::wstring selected =
          text_.text().substr(static_cast<size_t>(selStart()), static_cast<size_t>(selEnd() - selStart()));
      if (buffer) std::wcscpy(buffer, selected.c_str());
      return static_cast<LRESULT>(selected.size());
    }
    case EM_GETTEXTRANGE: {
      auto* range = reinterpret_cast<TEXTRANGEW*>(lParam);
      if (!range || !range->lpstrText) return 0;
      const int from = std::clamp(static_cast<int>(range->chrg.cpMin), 0, text_.length());
      // The lower bound is from, so a reversed range such as {4, 2} gives an empty text instead of
      // a negative length.
      const int to = range->chrg.cpMax < 0 ? text_.length()
                                           : std::clamp(static_cast<int>(range->chrg.cpMax), from, text_.length());
      const std::wstring part = text_.text().substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
      std::wcscpy(range->lpstrText, part.c_str());
      return static_cast<LRESULT>(part.size());
    }
    case EM_UNDO:
    case WM_UNDO:
      // undo() reports nothing back, so the answer comes from asking text_ beforehand.
      if (!text_.canUndo()) return FALSE;
      undo(false);
      return TRUE;
    case EM_REDO:
      if (!text_.canRedo()) return FALSE;
      undo(true);
      return TRUE;
    case EM_CANUNDO:
      return text_.canUndo();
    case EM_CANREDO:
      return text_.canRedo();
    case EM_EMPTYUNDOBUFFER:
      text_.emptyUndo();
      return 0;
    case EM_SETUNDOLIMIT:
      text_.setUndoLimit(static_cast<int>(wParam));
      return static_cast<LRESULT>(wParam);
    case WM_COPY:
      copy();
      return 0;
    case WM_CUT:
      cut();
      return 0;
    case WM_PASTE:
      paste();
      return 0;
    case WM_CLEAR:
      if (!readOnly() && selStart() != selEnd()) replaceSelection(std::wstring(), true, false);
      return 0;
    case EM_CANPASTE:
      return !readOnly() && IsClipboardFormatAvailable(CF_UNICODETEXT);
    case EM_GETCHARFORMAT:
      return lParam ? getCharFormat(wParam, *reinterpret_cast<CHARFORMATW*>(lParam)) : 0;
    case EM_SETCHARFORMAT:
      if (!lParam) return FALSE;
      setCharFormat(wParam, *reinterpret_cast<const CHARFORMATW*>(lParam));
      return TRUE;
    case EM_POSFROMCHAR: {
      // The rich edit form: the point is written where wParam points.
      const POINT p = posFromChar(static_cast<int>(lParam));
      if (wParam) *reinterpret_cast<POINTL*>(wParam) = POINTL{p.x, p.y};
      return 0;
    }
    case EM_CHARFROMPOS: {
      const auto* p = reinterpret_cast<const POINTL*>(lParam);
      return p ? charFromPos(POINT{p->x, p->y}, false) : 0;
    }
    case EM_EXLINEFROMCHAR:
      return lineOf(static_cast<int>(lParam));
    case EM_LINEFROMCHAR:
      // A negative position asks for the caret's line. EM_EXLINEFROMCHAR differs: there lineOf
      // raises it to 0.
      return lineOf(static_cast<int>(static_cast<INT_PTR>(wParam)) < 0 ? caret_ : static_cast<int>(wParam));
    case EM_LINEINDEX: {
      layout();
      const int line = static_cast<int>(static_cast<INT_PTR>(wParam)) < 0 ? lineOf(caret_) : static_cast<int>(wParam);
      // A line number past the last one gives -1.
      return line >= 0 && line < static_cast<int>(lines_.size()) ? lines_[static_cast<size_t>(line)].start : -1;
    }
    // wParam is a character position, not a line number. The length leaves out the paragraph mark,
    // because line.end stands before it.
    case EM_LINELENGTH: {
      layout();
      const int pos = static_cast<int>(static_cast<INT_PTR>(wParam));
      const Line& line = lines_[static_cast<size_t>(lineOf(pos < 0 ? caret_ : pos))];
      return line.end - line.start;
    }
    case EM_GETLINECOUNT:
      layout();
      return static_cast<LRESULT>(lines_.size());
    case EM_GETFIRSTVISIBLELINE:
      return firstLine_;
    case EM_LINESCROLL:
      layout();
      // lParam is a number of lines, and wParam is not used. The last line may be scrolled up to
      // the top: with 10 lines, 7 plus 5 stops at 9.
      firstLine_ =
          std::clamp(firstLine_ + static_cast<int>(lParam), 0, std::max(0, static_cast<int>(lines_.size()) - 1));
      updateScrollBar();
      InvalidateRect(hwnd_, nullptr, TRUE);
      placeCaret();
      return TRUE;
    case EM_SCROLLCARET:
      scrollToCaret();
      return 0;
    case EM_FORMATRANGE:
      return formatRange(wParam != 0, reinterpret_cast<FORMATRANGE*>(lParam));
    case EM_STREAMIN:
      return streamIn(wParam, reinterpret_cast<EDITSTREAM*>(lParam));
    case EM_SETREADONLY:
      style_ = wParam ? (style_ | ES_READONLY) : (style_ & ~static_cast<DWORD>(ES_READONLY));
      // SetWindowLong sends WM_STYLECHANGED back into this handler, which stores the same style
      // again and marks the layout stale.
      SetWindowLongW(hwnd_, GWL_STYLE, static_cast<LONG>(style_));
      return TRUE;
    case EM_SETEVENTMASK: {
      const DWORD old = eventMask_;
      eventMask_ = static_cast<DWORD>(lParam);
      return old;
    }
    case EM_GETEVENTMASK:
      return eventMask_;
    case EM_EXLIMITTEXT:
      // Zero asks for the default limit and does not forbid text.
      limit_ = lParam ? static_cast<LONG>(lParam) : 32767;
      return 0;
    case EM_LIMITTEXT:
      limit_ = wParam ? static_cast<LONG>(wParam) : 32767;
      return 0;
    case EM_GETLIMITTEXT:
      return limit_;
    case EM_GETMODIFY:
      return modified_;
    case EM_SETMODIFY:
      modified_ = wParam != 0;
      return 0;
    case EM_SETBKGNDCOLOR: {
      const COLORREF old = background_;
      // CLR_DEFAULT is stored as it is and turned into the window colour when painting, so a
      // change of the system colours is followed. The reply gives a real colour in its place.
      background_ = wParam ? CLR_DEFAULT : static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd_, nullptr, TRUE);
      return static_cast<LRESULT>(old == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : old);
    }
    case EM_HIDESELECTION:
      return 0;
    case WM_SETFONT:
      setFont(reinterpret_cast<HFONT>(wParam));
      if (LOWORD(lParam)) InvalidateRect(hwnd_, nullptr, TRUE);
      return 0;
    case WM_STYLECHANGED:
      // Extended style changes arrive here too and must not overwrite style_. The layout depends
      // on the style, since the scroll styles decide whether lines wrap.
      if (wParam == static_cast<WPARAM>(GWL_STYLE)) style_ = reinterpret_cast<STYLESTRUCT*>(lParam)->styleNew;
      layoutValid_ = false;
      return 0;
    case WM_SIZE:
      layoutValid_ = false;
      updateScrollBar();
      return 0;
    case WM_PAINT:
      paintControl(hwnd_, wParam, [this](HDC dc) { paint(dc); });
      return 0;
    case WM_ERASEBKGND:
      // paint fills the whole client area, so erasing first would only make it flicker.
      return 1;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
      // A multi-line control takes Enter and Tab as text; a single-line one leaves them to the
      // dialog.
      if (multiLine()) code |= DLGC_WANTALLKEYS | DLGC_WANTTAB;
      return code;
    }
    case WM_SETFOCUS:
      // placeCaret does nothing while focused_ is false, so this comes first. The caret height of
      // 16 is provisional: placeCaret makes a new caret as high as its line.
      focused_ = true;
      CreateCaret(hwnd_, nullptr, 1, 16);
      placeCaret();
      ShowCaret(hwnd_);
      InvalidateRect(hwnd_, nullptr, FALSE);
      command(EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      focused_ = false;
      DestroyCaret();
      InvalidateRect(hwnd_, nullptr, FALSE);
      command(EN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN:
      onKeyDown(static_cast<UINT>(wParam));
      return 0;
    case WM_CHAR:
      onChar(static_cast<wchar_t>(wParam));
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      onButtonDown(pt, (wParam & MK_SHIFT) != 0, message == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      if (selecting_) setSelection(anchor_, charFromPos(pt, true));
      return 0;
    case WM_LBUTTONUP:
      if (selecting_) {
        // Cleared before the release, which sends WM_CAPTURECHANGED to this window.
        selecting_ = false;
        if (GetCapture() == hwnd_) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      // The capture can be taken away without a button-up, and the drag must end then as well.
      selecting_ = false;
      return 0;
    case WM_RBUTTONUP: {
      // The context menu is the window's to show.
      POINT screen = pt;
      ClientToScreen(hwnd_, &screen);
      // WM_CONTEXTMENU carries screen coordinates. The message is not handled above, so it goes on
      // to DefWindowProc, which passes it to the parent.
      SendMessageW(hwnd_, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd_), MAKELPARAM(screen.x, screen.y));
      return 0;
    }
    case WM_VSCROLL: {
      layout();
      int line = firstLine_;
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          --line;
          break;
        case SB_LINEDOWN:
          ++line;
          break;
        case SB_PAGEUP:
          line -= 5;
          break;
        case SB_PAGEDOWN:
          line += 5;
          break;
        case SB_TOP:
          line = 0;
          break;
        case SB_BOTTOM:
          line = static_cast<int>(lines_.size());
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          line = HIWORD(wParam);
          break;
        default:
          break;
      }
      // The cases above may leave the range at either end; EM_LINESCROLL brings the line back into
      // it. SB_BOTTOM in 10 lines asks for 10 and gets 9.
      return SendMessageW(hwnd_, EM_LINESCROLL, 0, line - firstLine_);
    }
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

// Both class names get the same procedure and so behave alike. Without CS_DBLCLKS no
// WM_LBUTTONDBLCLK would arrive, and a double click could not select a word.
void registerRichEditClass() {
  registerControlClass(RICHEDIT_CLASSW, &controlProc<RichEdit>, 0, CS_DBLCLKS, IDC_IBEAM);
  registerControlClass(MSFTEDIT_CLASS, &controlProc<RichEdit>, 0, CS_DBLCLKS, IDC_IBEAM);
}

}  // namespace detail
}  // namespace controls
