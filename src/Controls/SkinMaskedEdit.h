#pragma once
// A skinned single-line edit whose text always has the shape of a mask:
// fixed separators at fixed places and, between them, one character of a
// class (digit, letter, hexadecimal digit, ...) per place. The user types,
// deletes and pastes only the variable characters (the raw text); the
// separators stay and the caret skips them. "&&:&&:&&:&&:&&:&&" is a
// hardware address.

#include <string>
#include <vector>

#include "Controls/SkinEdit.h"

namespace VRQ {
namespace UI {

class SkinMaskedEdit : public SkinEdit {
 public:
  enum MaskType { Digit = 0, Letter, Alphanumeric, HexDigit, UpperLetter, LowerLetter, Printable, Literal };

  struct MaskElement {
    MaskType type;
    // The fixed character of a literal place; a blank elsewhere, which is
    // also what an empty place shows.
    wchar_t literal;
  };

  SkinMaskedEdit();
  ~SkinMaskedEdit() override;

  // "#" digit, "A" letter, "@" letter or digit, "&" hexadecimal digit (upper
  // case), ">" letter in upper case, "<" letter in lower case, "%" printable;
  // a backslash makes the next character a literal; anything else is one.
  void setMaskString(const std::wstring& mask);
  std::wstring getRawText();
  void setRawText(const std::wstring& rawText);

 protected:
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg LRESULT onPaste(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT onSetText(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  static bool accepts(const MaskElement& element, wchar_t c);
  static wchar_t convert(const MaskElement& element, wchar_t c);
  std::wstring applyMask(const std::wstring& text) const;
  std::wstring formatRawText(const std::wstring& raw) const;
  std::wstring stripLiterals(const std::wstring& text) const;
  int countMaskedPositions(int n) const;
  std::wstring windowText() const;
  void insertChar(wchar_t c);
  void deleteRange(int start, int end);
  void deleteAtCaret();
  void showText(const std::wstring& text, int caret);
  void placeCaret(int position);
  bool notifyParent(UINT code);

  std::vector<MaskElement> mask_;
  bool inSetText_ = false;
};

}  // namespace UI
}  // namespace VRQ
