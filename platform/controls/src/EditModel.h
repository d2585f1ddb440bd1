#pragma once
// The text, selection, undo and limit of an edit control, kept apart from
// its window so the rules can be tested on their own. Line breaks are
// "\r\n" pairs, which positions never split.

#include <windows.h>

#include <string>

namespace controls {
namespace detail {

class EditModel {
 public:
  const std::wstring& text() const { return text_; }
  int length() const { return static_cast<int>(text_.size()); }

  // The selection runs between the anchor and the caret (the end that moves).
  int anchor() const { return anchor_; }
  int caret() const { return caret_; }
  int selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  int selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }
  bool hasSelection() const { return anchor_ != caret_; }
  std::wstring selectedText() const;

  // New text: no selection, caret at the start, undo emptied, not modified.
  void setText(const std::wstring& text);
  // Positions are clamped to the text and moved off the middle of a line break.
  void setSelection(int anchor, int caret);

  // Replaces the selection and puts the caret after the new text. With
  // `canUndo` the change can be undone (characters typed one after another
  // undo together when `typing`); without it the undo is emptied. Marks the
  // text modified. False when nothing changed.
  bool replaceSelection(const std::wstring& text, bool canUndo, bool typing = false);
  // Undoes the last change; undoing again redoes it. False when there is nothing to undo.
  bool undo();
  bool canUndo() const { return hasUndo_; }
  void emptyUndo() { hasUndo_ = false; }

  bool modified() const { return modified_; }
  void setModified(bool modified) { modified_ = modified; }

  // The most characters the user may put in; EM_LIMITTEXT's 0 means the largest.
  UINT limit() const { return limit_; }
  void setLimit(UINT limit) { limit_ = limit; }
  // How many characters replacing the selection may bring in under the limit.
  int room() const;

  // One step left or right, a line break being one step.
  int previous(int pos) const;
  int next(int pos) const;
  // Words are runs of characters other than blanks, each with the blanks
  // that follow it; a line break ends a word.
  int wordStart(int pos) const;      // start of the word before pos (Ctrl+Left)
  int nextWordStart(int pos) const;  // start of the next word (Ctrl+Right)
  // The word under pos, [start, end).
  void wordAt(int pos, int& start, int& end) const;

 private:
  int clamp(int pos) const;

  std::wstring text_;
  int anchor_ = 0;
  int caret_ = 0;
  bool modified_ = false;
  UINT limit_ = 30000;
  // One level of undo: the text at `undoPos_` that the change put in, and
  // what it took out.
  bool hasUndo_ = false;
  bool lastWasTyping_ = false;
  int undoPos_ = 0;
  std::wstring undoRemoved_;
  std::wstring undoInserted_;
};

// What user input becomes under the edit's styles: a single-line edit takes
// the text up to the first line break, a multi-line one "\r\n" for every
// break; ES_UPPERCASE and ES_LOWERCASE change the case. `refused` is set
// when ES_NUMBER meets anything but a digit (nothing is then taken).
std::wstring filterInput(const std::wstring& text, DWORD style, bool& refused);

}  // namespace detail
}  // namespace controls
