#pragma once
// The text of a laid-out document as runs in reading order (words, spaces,
// pictures, line breaks), with a selection between two carets: what
// litehtml lacks for selecting, copying and painting a selection.
#include <gdi/types.h>
#include <litehtml.h>

#include <map>
#include <string>
#include <vector>

namespace html {

struct Caret {
  size_t run = 0;
  size_t offset = 0;
  bool operator<(const Caret& o) const { return run < o.run || (run == o.run && offset < o.offset); }
  bool operator==(const Caret& o) const { return run == o.run && offset == o.offset; }
};

class Selection {
 public:
  // After a layout: the runs are collected again when next needed, so
  // appending to a conversation nobody selects in costs no walk.
  void invalidate(const litehtml::document::ptr& doc, const litehtml::element::ptr& body, HDC measureDc);
  void reset();

  Caret hit(int x, int y) const;  // document coordinates
  void start(const Caret& at);
  void extendTo(const Caret& at);
  void selectAll();
  void clear();
  bool hasSelection() const;

  std::wstring text(bool whole) const;
  // The text of the runs inside `element`.
  std::wstring textOf(const litehtml::element* element) const;
  // From now on the element reads as this text (its content is not walked).
  void replace(const litehtml::element* element, const std::wstring& text);
  std::string html() const;
  void draw(HDC hdc, int dx, int dy) const;

 private:
  enum class Kind { Text, Space, Picture, Break };
  struct Run {
    litehtml::element* element;
    litehtml::element* block;
    Kind kind;
    std::wstring text;
    litehtml::position box;
    HFONT font;
    size_t length() const { return kind == Kind::Text ? text.size() : 1; }
  };

  void ensure() const;
  void rebuild() const;
  void collect(const litehtml::element::ptr& el, litehtml::element* block) const;
  size_t offsetIn(const Run& run, int dx) const;
  int prefixWidth(const Run& run, size_t count) const;
  std::wstring piece(const Run& run, size_t from, size_t to) const;
  std::wstring join(size_t firstRun, size_t lastRun, const Caret& from, const Caret& to,
                    const litehtml::element* within) const;
  void range(Caret& from, Caret& to) const;
  void serialize(const litehtml::element::ptr& el, const std::vector<bool>& inRange, std::string& out) const;

  litehtml::document::ptr doc_;
  litehtml::element::ptr body_;
  HDC measureDc_ = nullptr;
  std::map<const litehtml::element*, std::wstring> replaced_;
  mutable bool stale_ = false;
  mutable std::vector<Run> runs_;
  mutable Caret anchor_;
  mutable Caret focus_;
  // Carets are kept across relayouts by run identity: the elements they point at.
  litehtml::element* anchorElement_ = nullptr;
  litehtml::element* focusElement_ = nullptr;
};

}  // namespace html
