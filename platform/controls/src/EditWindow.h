#pragma once
// One edit control window: its model, its lines and how it shows them.
// Shared by the message handling (EditControl.cpp) and the view (EditView.cpp).

#include <windows.h>

#include <string>

#include "EditLayout.h"
#include "EditModel.h"

namespace controls {
namespace detail {

class EditWindow {
 public:
  explicit EditWindow(HWND hwnd);
  ~EditWindow();
  EditWindow(const EditWindow&) = delete;
  EditWindow& operator=(const EditWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  DWORD style() const;
  bool multiLine() const { return (style() & ES_MULTILINE) != 0; }
  bool password() const { return !multiLine() && (style() & ES_PASSWORD) && passwordChar_; }
  bool readOnly() const { return (style() & ES_READONLY) != 0; }

  EditModel model;
  bool focused = false;
  bool selecting = false;  // a mouse drag is selecting
  std::wstring cue;
  bool cueWhenFocused = false;

  // The view (EditView.cpp).
  void setFont(HFONT font);
  HFONT font() const { return font_; }
  wchar_t passwordChar() const { return passwordChar_; }
  void setPasswordChar(wchar_t c) { passwordChar_ = c; }
  void setMargins(UINT which, int left, int right);
  int leftMargin() const { return leftMargin_; }
  int rightMargin() const { return rightMargin_; }
  // The formatting rectangle: the client area within the margins, or what
  // EM_SETRECT gave.
  RECT formatRect() const;
  void setFormatRect(const RECT* rect);
  int lineHeight() const { return lineHeight_; }
  int averageWidth() const { return averageWidth_; }
  const EditLayout& layout() const { return layout_; }
  // Lays the text out again after a change of text, font, size or style.
  void relayout();
  // Whether the text fits where an edit without auto-scrolling must keep it.
  bool fits() const;
  // Client position of a character's top left; of the caret for -1.
  POINT positionOf(int pos) const;
  // The character boundary nearest to a client point.
  int positionAt(POINT client) const;
  // Scrolls so the caret is in view; true when the view moved.
  bool scrollToCaret();
  // Scrolls by lines (multi-line) or pixels (single-line, horizontal);
  // clamped. Returns the lines actually scrolled.
  int scrollLines(int lines);
  void scrollHorizontally(int pixels);
  int topLine() const { return topLine_; }
  int xOffset() const { return xOffset_; }
  int visibleLines() const;
  void placeCaret();
  void paint(HDC hdc);

 private:
  int lineLeft(int line) const;  // client x where a line's text starts
  void measure(const wchar_t* text, int count, int* out) const;
  void drawLine(HDC hdc, int line, int y, COLORREF text, COLORREF highlightText);

  HWND hwnd_;
  HFONT font_ = nullptr;
  HDC measureDC_ = nullptr;
  HGDIOBJ measureOldFont_ = nullptr;
  int lineHeight_ = 16;
  int averageWidth_ = 8;
  wchar_t passwordChar_ = L'*';
  int leftMargin_ = 0;
  int rightMargin_ = 0;
  bool customRect_ = false;
  RECT rect_{};
  EditLayout layout_;
  int topLine_ = 0;
  int xOffset_ = 0;
};

}  // namespace detail
}  // namespace controls
