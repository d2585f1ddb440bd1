/*
 * Turns a laid-out litehtml document into a flat list of runs and answers hit tests, copying and
 * highlighting from it. invalidate() only marks the list stale; ensure() rebuilds it on the next
 * use, where collect() walks the elements and rebuild() trims spaces and finds the carets again. A
 * caret is a run index plus an offset, so it has meaning only against the current list, which is
 * why the elements under both carets are remembered too. Plain text goes through join(), markup
 * through serialize(), and both cut runs with piece().
 */
#include "Selection.h"

#include <el_text.h>
#include <gdi/colors.h>
#include <gdi/dc.h>
#include <gdi/drawing.h>
#include <gdi/text.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "GdiContainer.h"

namespace html {
namespace {

// Decides which elements become the block of the runs inside them, and so where join() breaks
// lines. Two cells of one row are separate blocks and are copied on separate lines, while inline
// and inline-block content stays on the line of its surroundings.
bool isBlock(const litehtml::element::ptr& el) {
  switch (el->get_display()) {
    case litehtml::display_block:
    case litehtml::display_list_item:
    case litehtml::display_table:
    case litehtml::display_table_cell:
    case litehtml::display_table_row:
    case litehtml::display_table_caption:
      return true;
    default:
      return false;
  }
}

// The comparison is case-sensitive, and an element without a tag name matches nothing.
bool isTag(const litehtml::element* el, const char* name) {
  const char* tag = el->get_tagName();
  return tag && std::strcmp(tag, name) == 0;
}

// Appends to out rather than replacing it. Quotes need escaping only in attribute mode, because
// serialize() wraps attribute values in double quotes.
void escape(const std::string& text, std::string& out, bool attribute) {
  for (char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (attribute && c == '"')
      out += "&quot;";
    else
      out += c;
  }
}

// Attributes outside this list do not reach the copied markup.
const char* const kCopiedAttributes[] = {"class", "href",  "src",  "alt",  "title", "style",  "id",   "dir",
                                         "lang",  "color", "face", "size", "width", "height", "align"};
// These get a start tag only; serialize() neither descends into them nor writes an end tag.
const char* const kVoid[] = {"img", "br", "hr", "wbr"};

}  // namespace

// Forgets the document as well as the selection, unlike clear(). The replacements must go too,
// since they are keyed by raw element pointers that mean nothing in another document. With stale_
// false and no runs, later queries find an empty list without a walk.
void Selection::reset() {
  runs_.clear();
  replaced_.clear();
  stale_ = false;
  doc_ = nullptr;
  body_ = nullptr;
  anchor_ = focus_ = Caret();
  anchorElement_ = focusElement_ = nullptr;
}

// Carets and replacements survive this call; the carets are moved to the new runs in rebuild().
// The DC is borrowed and has to stay valid for as long as widths are measured.
void Selection::invalidate(const litehtml::document::ptr& doc, const litehtml::element::ptr& body, HDC measureDc) {
  doc_ = doc;
  body_ = body;
  measureDc_ = measureDc;
  stale_ = true;
}

// Anything that reads runs_ or compares carets has to come through here first, or it may use
// indexes of an outdated list.
void Selection::ensure() const {
  if (stale_) rebuild();
}

// Const because queries trigger it; the runs, the carets and the stale flag are mutable for that
// reason.
void Selection::rebuild() const {
  stale_ = false;
  runs_.clear();
  if (doc_ && body_) collect(body_, body_.get());
  // litehtml keeps collapsible white space at the start and end of blocks
  // as runs; a browser's text has none there.
  std::vector<Run> kept;
  for (size_t i = 0; i < runs_.size(); ++i) {
    // For the runs space, "a", space, "b", space in one block, the first and last are dropped and
    // the middle one stays, giving "a b". A space right after a line break goes as well.
    if (runs_[i].kind == Kind::Space) {
      const bool first = kept.empty() || kept.back().block != runs_[i].block || kept.back().kind == Kind::Break;
      const bool last = i + 1 == runs_.size() || runs_[i + 1].block != runs_[i].block;
      if (first || last) continue;
    }
    kept.push_back(runs_[i]);
  }
  runs_.swap(kept);
  // Relayout keeps the elements, so carets are found again by element.
  auto relocate = [this](Caret& c, litehtml::element* el) {
    // Elements are only compared by address here, never dereferenced, so a pointer to one that has
    // left the document does no harm.
    if (!el) return;
    for (size_t i = 0; i < runs_.size(); ++i) {
      if (runs_[i].element == el) {
        c.run = i;
        // The element's text may have become shorter, for instance through replace(): offset 8 in
        // a run that now has 5 characters becomes 5.
        c.offset = std::min(c.offset, runs_[i].length());
        return;
      }
    }
    // The element no longer has a run, so the caret falls back to the start of the document.
    c = Caret();
  };
  relocate(anchor_, anchorElement_);
  relocate(focus_, focusElement_);
}

// Depth-first, so runs come out in document order. block is the nearest enclosing block element,
// starting with the body.
void Selection::collect(const litehtml::element::ptr& el, litehtml::element* block) const {
  for (size_t i = 0; i < el->get_children_count(); ++i) {
    litehtml::element::ptr child = el->get_child(int(i));
    if (!child || child->get_display() == litehtml::display_none) continue;
    auto replaced = replaced_.find(child.get());
    // Tested before the kinds of element below, so a replaced picture reads as text. An empty
    // replacement hides the element and its content altogether.
    if (replaced != replaced_.end()) {
      if (!replaced->second.empty()) {
        runs_.push_back(Run{child.get(), block, Kind::Text, replaced->second, child->get_placement(),
                            reinterpret_cast<HFONT>(child->get_font())});
      }
      continue;
    }
    if (auto* text = dynamic_cast<litehtml::el_text*>(child.get())) {
      const litehtml::position box = child->get_placement();
      if (box.width <= 0 && box.height <= 0) continue;
      std::string t;
      text->get_text(t);
      const bool space = child->is_white_space();
      // White space of whatever length becomes one space, in keeping with Run::length() being 1
      // for everything but text.
      runs_.push_back(Run{child.get(), block, space ? Kind::Space : Kind::Text, space ? L" " : widen(t), box,
                          reinterpret_cast<HFONT>(child->get_font())});
    } else if (isTag(child.get(), "img")) {
      // The alt text stands for the picture in copied text, yet the picture counts as one
      // position: it is selected whole or not at all.
      runs_.push_back(
          Run{child.get(), block, Kind::Picture, widen(child->get_attr("alt", "")), child->get_placement(), nullptr});
    } else if (isTag(child.get(), "br")) {
      runs_.push_back(Run{child.get(), block, Kind::Break, L"\r\n", child->get_placement(), nullptr});
    } else {
      // An inline child passes the current block on, so a bold word does not break the line it
      // stands in.
      collect(child, isBlock(child) ? child.get() : block);
    }
  }
}

// Pixel width of the first count characters. Anything but text is indivisible: zero, or the full
// width of its box.
int Selection::prefixWidth(const Run& run, size_t count) const {
  if (run.kind != Kind::Text) return count ? run.box.width : 0;
  if (count == 0) return 0;
  HGDIOBJ old = SelectObject(measureDc_, run.font);
  SIZE size{};
  GetTextExtentPoint32W(measureDc_, run.text.c_str(), int(std::min(count, run.text.size())), &size);
  SelectObject(measureDc_, old);
  return size.cx;
}

// Maps a distance from the run's left edge to a caret offset. With prefix widths 10, 18 and 28, dx
// = 12 is not below (0+10)/2 = 5 but is below (10+18)/2 = 14, so the result is 1, between the
// first and second characters.
size_t Selection::offsetIn(const Run& run, int dx) const {
  if (run.kind != Kind::Text) return dx * 2 < run.box.width ? 0 : 1;
  // The caret goes before the character whose middle lies right of the point.
  int previous = 0;
  for (size_t k = 1; k <= run.text.size(); ++k) {
    const int w = prefixWidth(run, k);
    if (dx < (previous + w) / 2) return k - 1;
    previous = w;
  }
  return run.text.size();
}

// The last matching run in reading order wins. A point left of the first run on the second line
// therefore lands at the end of the first line, and a point above everything gives run 0, offset
// 0.
Caret Selection::hit(int x, int y) const {
  ensure();
  Caret caret;
  for (size_t i = 0; i < runs_.size(); ++i) {
    const litehtml::position& r = runs_[i].box;
    const bool earlierLine = r.bottom() <= y;
    const bool sameLineBefore = r.top() <= y && y < r.bottom() && r.left() <= x;
    if (!earlierLine && !sameLineBefore) continue;
    caret.run = i;
    caret.offset = (sameLineBefore && x < r.right()) ? offsetIn(runs_[i], x - r.left()) : runs_[i].length();
  }
  return caret;
}

// The elements are stored beside the carets so that rebuild() can find the positions again. In an
// empty document the index is out of range and no element is kept.
void Selection::start(const Caret& at) {
  ensure();
  anchor_ = focus_ = at;
  anchorElement_ = focusElement_ = at.run < runs_.size() ? runs_[at.run].element : nullptr;
}

// The anchor stays put, and the focus may lie before it; range() sorts the two.
void Selection::extendTo(const Caret& at) {
  ensure();
  focus_ = at;
  focusElement_ = at.run < runs_.size() ? runs_[at.run].element : nullptr;
}

void Selection::selectAll() {
  ensure();
  if (runs_.empty()) return clear();
  start(Caret{0, 0});
  extendTo(Caret{runs_.size() - 1, runs_.back().length()});
}

void Selection::clear() {
  anchor_ = focus_ = Caret();
  anchorElement_ = focusElement_ = nullptr;
}

// Orders the carets by run, then offset. It does not call ensure(), so callers do that first.
void Selection::range(Caret& from, Caret& to) const {
  from = std::min(anchor_, focus_);
  to = std::max(anchor_, focus_);
}

bool Selection::hasSelection() const {
  // Settles the common case of no selection without forcing a rebuild.
  if (anchorElement_ == focusElement_ && anchor_.offset == focus_.offset) return false;
  ensure();
  if (runs_.empty() || anchor_ == focus_) return false;
  Caret from, to;
  range(from, to);
  // Different carets can still enclose nothing: from the end of one run to the start of the next,
  // both pieces are empty.
  return !text(false).empty();
}

// Only text can be cut. Other kinds return their whole text as soon as the range is not empty.
std::wstring Selection::piece(const Run& run, size_t from, size_t to) const {
  if (from >= to) return std::wstring();
  if (run.kind == Kind::Text) return run.text.substr(from, to - from);
  return run.text;
}

// Takes effect at the next rebuild and lasts until reset().
void Selection::replace(const litehtml::element* element, const std::wstring& text) {
  replaced_[element] = text;
  stale_ = true;
}

std::wstring Selection::text(bool whole) const {
  ensure();
  Caret from, to;
  if (whole) {
    if (runs_.empty()) return std::wstring();
    from = Caret{0, 0};
    to = Caret{runs_.size() - 1, runs_.back().length()};
  } else {
    range(from, to);
  }
  return join(from.run, to.run, from, to, nullptr);
}

std::wstring Selection::textOf(const litehtml::element* element) const {
  ensure();
  if (runs_.empty()) return std::wstring();
  return join(0, runs_.size() - 1, Caret{0, 0}, Caret{runs_.size() - 1, runs_.back().length()}, element);
}

// Joins the pieces of a run range, optionally limited to runs at or below one element. The offsets
// of from and to apply only in their own runs; runs between them are taken whole.
std::wstring Selection::join(size_t firstRun, size_t lastRun, const Caret& from, const Caret& to,
                             const litehtml::element* within) const {
  std::wstring out;
  const litehtml::element* lastBlock = nullptr;
  for (size_t i = firstRun; i <= lastRun && i < runs_.size(); ++i) {
    const Run& run = runs_[i];
    if (within) {
      bool inside = false;
      for (const litehtml::element* e = run.element; e && !inside; e = e->parent().get()) inside = e == within;
      if (!inside) continue;
    }
    const std::wstring p = piece(run, i == from.run ? from.offset : 0, i == to.run ? to.offset : run.length());
    if (p.empty()) continue;
    // Text "a" and "b" in two paragraphs gives "a", CRLF, "b". If a line break run already ended
    // the line, no second CRLF is added. Empty pieces were skipped above, so they never cause a
    // new line.
    if (lastBlock && run.block != lastBlock && (out.size() < 2 || out.compare(out.size() - 2, 2, L"\r\n") != 0)) {
      out += L"\r\n";
    }
    lastBlock = run.block;
    out += p;
  }
  return out;
}

// Recreates the element tree around the selected runs, leaving out branches that hold none.
// inRange has one entry per run, so the list must not be rebuilt between html() and here.
void Selection::serialize(const litehtml::element::ptr& el, const std::vector<bool>& inRange, std::string& out) const {
  for (size_t i = 0; i < el->get_children_count(); ++i) {
    litehtml::element::ptr child = el->get_child(int(i));
    if (!child) continue;
    // Leaves: they write their selected text and no tag, so a replaced element appears in the
    // markup as its replacement only.
    if (dynamic_cast<litehtml::el_text*>(child.get()) || replaced_.count(child.get())) {
      for (size_t r = 0; r < runs_.size(); ++r) {
        if (runs_[r].element != child.get() || !inRange[r]) continue;
        Caret from, to;
        range(from, to);
        escape(narrow(piece(runs_[r], r == from.run ? from.offset : 0, r == to.run ? to.offset : runs_[r].length())),
               out, false);
      }
      continue;
    }
    // Elements on the way to a selected run.
    bool holds = false;
    for (size_t r = 0; r < runs_.size() && !holds; ++r) {
      if (!inRange[r]) continue;
      // Climbs from the selected run to the root. The run's own element is compared first, which
      // is how a picture or line break finds itself.
      for (litehtml::element::ptr p = std::shared_ptr<litehtml::element>(runs_[r].element->shared_from_this());
           p && !holds; p = p->parent()) {
        holds = p == child;
      }
    }
    if (!holds) continue;
    const char* tag = child->get_tagName();
    out += '<';
    out += tag;
    for (const char* name : kCopiedAttributes) {
      if (const char* value = child->get_attr(name)) {
        out += ' ';
        out += name;
        out += "=\"";
        escape(value, out, true);
        out += '"';
      }
    }
    out += '>';
    if (std::find_if(std::begin(kVoid), std::end(kVoid), [&](const char* v) { return std::strcmp(v, tag) == 0; }) !=
        std::end(kVoid)) {
      continue;
    }
    serialize(child, inRange, out);
    out += "</";
    out += tag;
    out += '>';
  }
}

std::string Selection::html() const {
  std::string out;
  // hasSelection() also refreshes the runs, so the caret indexes and the size of inRange below
  // agree.
  if (!body_ || !hasSelection()) return out;
  Caret from, to;
  range(from, to);
  std::vector<bool> inRange(runs_.size(), false);
  for (size_t r = from.run; r <= to.run && r < runs_.size(); ++r) {
    inRange[r] = !piece(runs_[r], r == from.run ? from.offset : 0, r == to.run ? to.offset : runs_[r].length()).empty();
  }
  // Starts with the body's children; the body tag itself is not written.
  serialize(body_, inRange, out);
  return out;
}

// Paints over a document already drawn; dx and dy shift document coordinates to those of hdc.
void Selection::draw(HDC hdc, int dx, int dy) const {
  if (!hasSelection()) return;
  Caret from, to;
  range(from, to);
  HBRUSH highlight = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
  // Keeps TextOutW from filling its own background over the highlight.
  const int oldMode = SetBkMode(hdc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  for (size_t i = from.run; i <= to.run && i < runs_.size(); ++i) {
    const Run& run = runs_[i];
    const size_t a = i == from.run ? from.offset : 0;
    const size_t b = i == to.run ? to.offset : run.length();
    if (a >= b || run.kind == Kind::Break) continue;
    // For offsets 1 to 3 of a word, the bar runs from the width of one character to the width of
    // three, and two characters are redrawn at x0.
    const int x0 = run.box.left() + prefixWidth(run, a) + dx;
    const int x1 = run.box.left() + prefixWidth(run, b) + dx;
    RECT r{x0, run.box.top() + dy, x1, run.box.bottom() + dy};
    if (run.kind == Kind::Picture) {
      // A picture cannot be redrawn in the highlight colour as text is, so its pixels are
      // inverted.
      InvertRect(hdc, &r);
      continue;
    }
    FillRect(hdc, &r, highlight);
    if (run.kind == Kind::Text) {
      HGDIOBJ old = SelectObject(hdc, run.font);
      TextOutW(hdc, x0, r.top, run.text.c_str() + a, int(b - a));
      SelectObject(hdc, old);
    }
  }
  SetTextColor(hdc, oldColor);
  SetBkMode(hdc, oldMode);
  DeleteObject(highlight);
}

}  // namespace html
