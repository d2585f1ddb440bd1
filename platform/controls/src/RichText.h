#pragma once
// The text of a rich edit and the format of every character, with undo and
// redo, kept apart from the window so its rules can be tested alone. A line
// break is one character, '\r', as the rich edit counts positions; the
// window text shows it as "\r\n".

#include <windows.h>

#include <string>
#include <vector>

namespace controls {
namespace detail {

struct CharFormat {
  std::wstring face = L"Tahoma";
  LONG height = 200;           // twips
  DWORD effects = 0x40000000;  // CFE_AUTOCOLOR
  COLORREF colour = 0;
  BYTE charSet = 1;  // DEFAULT_CHARSET
  LONG offset = 0;
  bool operator==(const CharFormat& o) const {
    return face == o.face && height == o.height && effects == o.effects && colour == o.colour && charSet == o.charSet &&
           offset == o.offset;
  }
  bool operator!=(const CharFormat& o) const { return !(*this == o); }
};

class RichText {
 public:
  RichText();

  const std::wstring& text() const { return text_; }
  int length() const { return static_cast<int>(text_.size()); }
  // The format of the character at `pos`; the default one past the end of
  // an empty text.
  const CharFormat& formatAt(int pos) const;
  int formatIdAt(int pos) const;
  const CharFormat& format(int id) const { return formats_[static_cast<size_t>(id)]; }
  int formatCount() const { return static_cast<int>(formats_.size()); }

  const CharFormat& defaultFormat() const { return formats_[static_cast<size_t>(default_)]; }
  // Changes the default format; characters that had it follow.
  void setDefaultFormat(DWORD mask, const CharFormat& value);

  // Empties the text, its history and every format but the default one.
  void clear();

  // Puts `text` in place of [start, end), every new character in `format`.
  // Without `canUndo` the undo history is dropped. Typing one character
  // after another undoes as one change.
  void replace(int start, int end, const std::wstring& text, const CharFormat& format, bool canUndo,
               bool typing = false);
  // Gives the characters of [start, end) the fields of `value` that `mask`
  // names; undoable.
  void setFormat(int start, int end, DWORD mask, const CharFormat& value);
  // The format shared by [start, end) (or of the character before `start`
  // when empty): the bits of the returned mask name the fields all agree on.
  DWORD commonFormat(int start, int end, CharFormat& out) const;

  // Undo and redo return the range the change covers now, for the caret.
  bool undo(int& start, int& end);
  bool redo(int& start, int& end);
  bool canUndo() const { return !undo_.empty(); }
  bool canRedo() const { return !redo_.empty(); }
  void emptyUndo();
  void setUndoLimit(int limit);

  // "\r" to "\r\n" and back ("\r\n", "\n" and "\r" each become one break).
  static std::wstring toWindowText(const std::wstring& text);
  static std::wstring fromWindowText(const std::wstring& text);

 private:
  struct Change {
    int pos = 0;
    std::wstring removed;
    std::vector<int> removedFormats;
    std::wstring inserted;
    std::vector<int> insertedFormats;
    bool typing = false;
  };
  int intern(const CharFormat& format);
  void apply(const Change& change, bool forward);
  void remember(Change change);

  std::wstring text_;
  std::vector<int> formatIds_;
  std::vector<CharFormat> formats_;
  int default_ = 0;
  std::vector<Change> undo_;
  std::vector<Change> redo_;
  size_t undoLimit_ = 100;
};

// Applies the fields of `value` named by `mask` (CFM_ bits) to `format`.
void mergeFormat(CharFormat& format, DWORD mask, const CharFormat& value);

}  // namespace detail
}  // namespace controls
