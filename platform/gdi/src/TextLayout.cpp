/*
 * Turns a string into measured lines ready for drawing. layoutText removes the mnemonic prefixes
 * first, then splits at line breaks, wraps if asked, cuts to the available height, shortens lines
 * with an ellipsis and finally computes advances. Text travels between these steps as Marked, so
 * the underline flags stay attached to their characters however the text is cut. Measurer does the
 * measuring for wrapping, shortening and the final advances, which keeps them in agreement.
 */
#include "TextLayout.h"

#include <gdi/text.h>

#include "FontFace.h"

namespace gdi {

namespace {

const wchar_t kEllipsis[] = L"...";

bool isSpace(wchar_t c) { return c == L' ' || c == L'\t'; }

// Text with one flag per character.
struct Marked {
  std::wstring text;
  std::vector<bool> marks;
  void push(wchar_t c, bool mark) {
    text += c;
    marks.push_back(mark);
  }
  Marked slice(size_t from, size_t to) const {
    Marked m;
    m.text = text.substr(from, to - from);
    m.marks.assign(marks.begin() + from, marks.begin() + to);
    return m;
  }
};

// "&&" becomes a plain "&", "&x" becomes a marked x, and a lone "&" at the end is dropped: "A &&
// &B" gives "A & B" with B marked. DT_HIDEPREFIX still removes the prefix but leaves the mark off,
// and DT_NOPREFIX keeps the text as it is.
Marked stripPrefixes(const std::wstring& text, UINT format) {
  Marked out;
  bool prefixes = !(format & DT_NOPREFIX);
  bool show = !(format & DT_HIDEPREFIX);
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    if (prefixes && c == L'&') {
      if (i + 1 < text.size() && text[i + 1] == L'&') {
        out.push(L'&', false);
        ++i;
      } else if (i + 1 < text.size()) {
        out.push(text[i + 1], show);
        ++i;
      }
      continue;
    }
    out.push(c, false);
  }
  return out;
}

// Holds references, so the face and the request must outlive it.
class Measurer {
 public:
  Measurer(FontFace& face, const LayoutRequest& request) : face_(face), request_(request) {
    tabStop_ = request.tabLength * face.metrics().tmAveCharWidth;
  }
  // Advance of character c when the line so far is x wide.
  int advance(wchar_t c, int x) const {
    // A tab reaches to the next multiple of tabStop_, which is why the current x is needed: with
    // stops every 64 and x 70 it is 58 wide. Character extra is not added to it.
    if (c == L'\t' && (request_.format & DT_EXPANDTABS) && tabStop_ > 0) return (x / tabStop_ + 1) * tabStop_ - x;
    if (c == L'\t') c = L' ';
    return face_.advance(static_cast<char32_t>(c)) + request_.extra;
  }
  int width(const std::wstring& s) const {
    int x = 0;
    for (wchar_t c : s) x += advance(c, x);
    return x;
  }

 private:
  FontFace& face_;
  const LayoutRequest& request_;
  int tabStop_;
};

// Breaks one paragraph greedily. At 10 pixels a character and a width of 50, "one two three"
// becomes "one", "two" and "three".
void wrap(const Marked& paragraph, const Measurer& m, const LayoutRequest& request, std::vector<Marked>& lines) {
  const std::wstring& t = paragraph.text;
  size_t n = t.size();
  size_t pos = 0;
  // An empty paragraph still yields a line, so blank lines keep their height.
  if (n == 0) {
    lines.push_back(Marked());
    return;
  }
  while (pos < n) {
    int x = 0;
    size_t i = pos;
    size_t lastBreak = 0;  // index just past a space run, where a line may end
    while (i < n) {
      int w = m.advance(t[i], x);
      // The first character is taken even if it is too wide; otherwise pos would not advance and
      // the loop would not end.
      if (x + w > request.width && i > pos) break;
      x += w;
      ++i;
      if (isSpace(t[i - 1]) && (i == n || !isSpace(t[i]))) lastBreak = i;
    }
    size_t end, next;
    if (i == n) {
      end = next = n;
    } else if (isSpace(t[i])) {
      // The text up to here fits and a space follows, so the line ends without going back to an
      // earlier break.
      end = i;
      next = i;
    } else if (lastBreak > pos) {
      end = next = lastBreak;
    } else if (request.format & DT_EDITCONTROL) {
      end = next = i;  // an edit control breaks a word that is wider than the line
    } else {
      end = i;
      while (end < n && !isSpace(t[end])) ++end;  // the word stays whole and overflows
      next = end;
    }
    // Spaces before a break are cut off, but those at the very end of the paragraph stay.
    size_t trimmed = end;
    while (trimmed > pos && isSpace(t[trimmed - 1]) && trimmed != n) --trimmed;
    lines.push_back(paragraph.slice(pos, trimmed));
    pos = next;
    while (pos < n && isSpace(t[pos])) ++pos;
  }
}

// The longest start of `line` that, followed by the ellipsis, fits.
Marked shorten(const Marked& line, const Measurer& m, int room, bool atWords) {
  int ellipsis = m.width(kEllipsis);
  size_t best = 0;
  bool found = false;
  int x = 0;
  for (size_t k = 0; k <= line.text.size(); ++k) {
    // In word mode a cut is allowed only where a word ends or at the end of the line.
    bool boundary = !atWords || k == line.text.size() || (k > 0 && !isSpace(line.text[k - 1]) && isSpace(line.text[k]));
    // x is the width of the first k characters. With 10 pixels a character and room for 90, "Hello
    // world" gives "Hello..." at word ends, since 50 + 30 fits.
    if (x + ellipsis <= room && boundary && k > 0) {
      best = k;
      found = true;
    }
    if (k < line.text.size()) x += m.advance(line.text[k], x);
  }
  // Not even the first word fits, so it is cut between characters instead. If that fails too, best
  // stays 0 and the ellipsis stands alone, even when wider than the room.
  if (!found && atWords) return shorten(line, m, room, false);
  Marked out = line.slice(0, best);
  while (!out.text.empty() && isSpace(out.text.back())) {
    out.text.pop_back();
    out.marks.pop_back();
  }
  for (const wchar_t* e = kEllipsis; *e; ++e) out.push(*e, false);
  return out;
}

// Keeps everything from the last separator on and shortens the part before it. At 10 pixels a
// character and room for 150, "C:\docs\file.txt" becomes "C:\...\file.txt". The tail is not
// shortened, so a long file name can overflow.
Marked pathEllipsis(const Marked& line, const Measurer& m, int room) {
  size_t sep = line.text.find_last_of(L"\\/");
  if (sep == std::wstring::npos) return shorten(line, m, room, false);
  Marked tail = line.slice(sep, line.text.size());
  int fixed = m.width(kEllipsis) + m.width(tail.text);
  size_t best = 0;
  int x = 0;
  for (size_t k = 0; k < sep; ++k) {
    x += m.advance(line.text[k], x);
    if (x + fixed <= room) best = k + 1;
  }
  Marked out = line.slice(0, best);
  for (const wchar_t* e = kEllipsis; *e; ++e) out.push(*e, false);
  out.text += tail.text;
  out.marks.insert(out.marks.end(), tail.marks.begin(), tail.marks.end());
  return out;
}

// force adds an ellipsis to a line that fits, to show that lines after it were cut. If several
// ellipsis flags are set, path wins over word, and word over end.
Marked ellipsize(const Marked& line, const Measurer& m, const LayoutRequest& request, bool force) {
  UINT f = request.format;
  if (!force && m.width(line.text) <= request.width) return line;
  if (f & DT_PATH_ELLIPSIS) return pathEllipsis(line, m, request.width);
  if (f & DT_WORD_ELLIPSIS) return shorten(line, m, request.width, true);
  return shorten(line, m, request.width, false);
}

LayoutLine finish(const Marked& line, const Measurer& m) {
  LayoutLine out;
  out.text = line.text;
  out.underlined = line.marks;
  int x = 0;
  for (wchar_t& c : out.text) {
    // Measured before the tab is replaced below, so the space that stands in for it keeps the
    // tab's full advance.
    int a = m.advance(c, x);
    out.advances.push_back(a);
    x += a;
    if (c == L'\t') c = L' ';
  }
  out.width = x;
  return out;
}

}  // namespace

std::vector<LayoutLine> layoutText(FontFace& face, const std::wstring& text, const LayoutRequest& request) {
  UINT f = request.format;
  Measurer m(face, request);
  Marked all = stripPrefixes(text, f);

  std::vector<Marked> paragraphs;
  if (f & DT_SINGLELINE) {
    Marked one;
    for (size_t i = 0; i < all.text.size(); ++i) {
      // Line breaks vanish without a space in their place: "a\r\nb" becomes "ab".
      if (all.text[i] != L'\r' && all.text[i] != L'\n') one.push(all.text[i], all.marks[i]);
    }
    paragraphs.push_back(one);
  } else {
    size_t start = 0;
    for (size_t i = 0; i <= all.text.size(); ++i) {
      if (i < all.text.size() && all.text[i] != L'\r' && all.text[i] != L'\n') continue;
      paragraphs.push_back(all.slice(start, i));
      // CR LF counts as one break; without this skip it would add an empty paragraph.
      if (i + 1 < all.text.size() && all.text[i] == L'\r' && all.text[i + 1] == L'\n') ++i;
      start = i + 1;
    }
    // A final line break does not open another line.
    if (paragraphs.size() > 1 && paragraphs.back().text.empty()) paragraphs.pop_back();
  }

  std::vector<Marked> lines;
  bool wordBreak = (f & DT_WORDBREAK) && !(f & DT_SINGLELINE);
  for (const Marked& p : paragraphs) {
    if (wordBreak) {
      wrap(p, m, request, lines);
    } else {
      lines.push_back(p);
    }
  }
  // Empty input gives no lines at all, while text that consists of a line break keeps its empty
  // line.
  if (lines.size() == 1 && lines[0].text.empty() && text.empty()) lines.clear();

  // DT_CALCRECT turns off both ellipses and the height cut, so measuring sees the full text.
  bool ellipses = (f & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) && !(f & DT_CALCRECT);
  bool cutAtHeight = (f & DT_EDITCONTROL) && !(f & DT_SINGLELINE) && !(f & DT_CALCRECT) && request.lineHeight > 0;
  bool truncated = false;
  if (cutAtHeight) {
    // An edit control shows only whole lines, and at least the first one.
    size_t fits = static_cast<size_t>(request.height > 0 ? request.height / request.lineHeight : 0);
    if (fits < 1) fits = 1;
    if (lines.size() > fits) {
      lines.resize(fits);
      truncated = true;
    }
  }
  std::vector<LayoutLine> out;
  for (size_t i = 0; i < lines.size(); ++i) {
    Marked line = lines[i];
    // Only the last line left after a height cut is forced to take an ellipsis; the others get one
    // when too wide.
    if (ellipses) line = ellipsize(line, m, request, truncated && i + 1 == lines.size());
    out.push_back(finish(line, m));
  }
  return out;
}

}  // namespace gdi
