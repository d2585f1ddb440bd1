#pragma once
// One rich edit ("RichEdit20W"): its text with character formats, the
// selection, lines laid out with the fonts of their characters, the edit
// messages and those of its own (formats, ranges, EM_FORMATRANGE), event
// masks and notifications, keys, mouse and drawing.

#include <richedit.h>

#include <string>
#include <vector>

#include "RichText.h"

namespace controls {
namespace detail {

// Twips (rich-text units) in an inch.
const int kTwipsPerInch = 1440;
// The default tab stops: every half inch.
const int kDefaultTabTwips = 720;

class RichEdit {
 public:
  static constexpr const wchar_t* kProperty = L"controls.RichEdit";
  RichEdit(HWND hwnd, const CREATESTRUCTW& cs);
  ~RichEdit();
  RichEdit(const RichEdit&) = delete;
  RichEdit& operator=(const RichEdit&) = delete;
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Line {
    int start = 0;
    int end = 0;   // past the last character shown (a break is not shown)
    int next = 0;  // first character of the next line
    int top = 0;
    int height = 0;
    int ascent = 0;
    std::vector<int> x;  // x[i]: width of the first i characters
  };
  struct Metrics {
    HFONT font = nullptr;
    int height = 0;
    int ascent = 0;
  };

  bool multiLine() const { return (style_ & ES_MULTILINE) != 0; }
  bool readOnly() const { return (style_ & ES_READONLY) != 0; }
  int selStart() const { return anchor_ < caret_ ? anchor_ : caret_; }
  int selEnd() const { return anchor_ < caret_ ? caret_ : anchor_; }

  // Changes (RichEditControl.cpp)
  void setText(const std::wstring& windowText);
  bool replaceSelection(const std::wstring& text, bool canUndo, bool typing);
  void setSelection(int anchor, int caret);
  void textChanged();
  void selectionChanged();
  void command(WORD code);
  void undo(bool redo);
  void setCharFormat(WPARAM scope, const CHARFORMATW& in);
  DWORD getCharFormat(WPARAM scope, CHARFORMATW& out) const;
  void setFont(HFONT font);
  LRESULT formatRange(bool render, FORMATRANGE* range);
  LRESULT streamIn(WPARAM format, EDITSTREAM* stream);
  void copy();
  void cut();
  void paste();

  // Lines and positions (RichEditView.cpp)
  const Metrics& metrics(int formatId);
  void dropFonts();
  void layout();
  std::vector<Line> layoutRange(int from, int to, int width, HDC dc);
  int lineOf(int pos);
  POINT posFromChar(int pos);
  int charFromPos(POINT pt, bool nearestBoundary);
  RECT textArea() const;
  void scrollToCaret();
  void updateScrollBar();
  void placeCaret();
  int wordStart(int pos) const;
  int wordEnd(int pos) const;

  // Drawing and input (RichEditView.cpp)
  void paint(HDC dc);
  void drawLine(HDC dc, const Line& line, int y, int left);
  void onKeyDown(UINT vk);
  void onChar(wchar_t ch);
  void onButtonDown(POINT pt, bool shift, bool doubleClick);

  HWND hwnd_;
  DWORD style_;
  RichText text_;
  int anchor_ = 0;
  int caret_ = 0;
  bool haveInsertion_ = false;
  CharFormat insertion_;  // what typing puts in, when set for an empty selection
  std::vector<Line> lines_;
  bool layoutValid_ = false;
  std::vector<Metrics> metrics_;  // by format id
  int firstLine_ = 0;
  DWORD eventMask_ = ENM_NONE;
  LONG limit_ = 32767;
  bool modified_ = false;
  COLORREF background_ = CLR_DEFAULT;
  bool focused_ = false;
  bool selecting_ = false;
  int lastSelStart_ = 0;
  int lastSelEnd_ = 0;
};

}  // namespace detail
}  // namespace controls
