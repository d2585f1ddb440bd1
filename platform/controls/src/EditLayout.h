#pragma once
// The lines of an edit control's text and where each character stands on
// them. Lines end at "\r\n" and, when the edit wraps, after the last blank
// that fits the width (a word wider than the line is cut).

#include <functional>
#include <string>
#include <vector>

namespace controls {
namespace detail {

struct EditLine {
  int start = 0;   // first character
  int length = 0;  // characters shown, without the line break
  int next = 0;    // first character of the next line
  std::vector<int> x;  // x[i]: width of the first i characters; length + 1 values
  int width() const { return x.back(); }
};

class EditLayout {
 public:
  // Writes the running widths of `count` characters: out[i] is the width of
  // the first i + 1 of them.
  using Measure = std::function<void(const wchar_t* text, int count, int* out)>;

  // `wrapWidth` <= 0: no wrapping. Without `multiLine` the text is one line
  // whatever it holds.
  void build(const std::wstring& shown, bool multiLine, int wrapWidth, const Measure& measure);
  // The same after a change of the text: the lines between line breaks the
  // change did not reach are kept (moved along), only the others measured,
  // so that adding to the end or cutting from the start of a long text costs
  // what was added, not the whole text. Lays out whole when the form changed.
  void update(const std::wstring& shown, bool multiLine, int wrapWidth, const Measure& measure);
  // The measure changed (another font): the next update lays out whole.
  void forget() { valid_ = false; }

  int lineCount() const { return static_cast<int>(lines_.size()); }
  const EditLine& line(int index) const { return lines_[index]; }
  // The line that shows `pos`; a position where a wrapped line ends belongs
  // to the line after it.
  int lineOf(int pos) const;
  // x of `pos` on its line, from the line's start.
  int xOf(int pos) const;
  // The character boundary on `line` nearest to `x` (from the line's start).
  int posAt(int line, int x) const;
  int widest() const;

 private:
  // Appends the lines of the text's lines from `hardStart` (a line's first
  // character) to the one ending just before `stopAt` (-1: to the end).
  void layoutLines(const std::wstring& shown, int hardStart, int stopAt, bool multiLine, int wrapWidth,
                   const Measure& measure, std::vector<EditLine>& out) const;

  std::vector<EditLine> lines_{EditLine{0, 0, 0, {0}}};
  // What the lines were laid out from.
  std::wstring shown_;
  bool multiLine_ = false;
  int wrapWidth_ = 0;
  bool valid_ = false;
};

}  // namespace detail
}  // namespace controls
