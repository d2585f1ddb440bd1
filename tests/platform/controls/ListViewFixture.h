#pragma once
// A parent window for tests of the common controls: every WM_NOTIFY it gets is
// noted as a Note (the fields of the record that matter), answers can be
// set per notification code, texts asked for by LVN_GETDISPINFO are made up
// from the row and sub-item, and owner drawing is noted. All text measures
// and draws with the fixed-metric test font: 8 pixels a character, 16 high.

#include <commctrl.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Rectangles compared and printed in expectations.
inline bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& os, const RECT& r) {
  return os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace ListViewTest {

struct Note {
  UINT code = 0;
  int item = -1;
  int sub = 0;  // iSubItem, or a header notification's width
  UINT newState = 0;
  UINT oldState = 0;
  bool operator==(const Note& o) const {
    return code == o.code && item == o.item && sub == o.sub && newState == o.newState && oldState == o.oldState;
  }
};
std::ostream& operator<<(std::ostream& os, const Note& n);

// Shorthands for expected notes.
Note changed(int item, UINT oldState, UINT newState);
Note changing(int item, UINT oldState, UINT newState);
Note note(UINT code, int item = -1, int sub = 0);

class Fixture : public ::testing::Test {
 public:
  // WM_HSCROLL and WM_VSCROLL from controls: message, code, position.
  struct Scroll {
    UINT message;
    int code;
    int pos;
    bool operator==(const Scroll& o) const { return message == o.message && code == o.code && pos == o.pos; }
  };

 protected:
  static constexpr int kId = 300;
  static constexpr int kCharWidth = 8;
  static constexpr int kRowHeight = 20;     // the test font's 16 pixels and 4 between rows
  static constexpr int kHeaderHeight = 22;  // 16 and 6

  void SetUp() override;
  void TearDown() override;

  // A list view at (10, 10) of the parent, 300 x 200 (frameless), painted.
  HWND makeList(DWORD style, int width = 300, int height = 200);
  // Report view with columns of the given widths, titled "c0", "c1"...
  HWND makeReport(DWORD style, const std::vector<int>& widths, int rows);
  static void addColumns(HWND list, const std::vector<int>& widths);
  // Rows whose sub-item texts are "r<row>c<sub>".
  static void addRows(HWND list, int rows, int subItems);

  // The notes so far, optionally only those of some codes; clears them.
  std::vector<Note> take(const std::vector<UINT>& only = {});
  void clear() { notes().clear(); }
  static std::vector<Note>& notes();
  // Answers for notifications by code (0 when not set), and a hook called
  // on each notification before it is answered.
  static std::map<UINT, LRESULT>& answers();
  static std::function<void(NMHDR*)>& onNotify();
  static std::vector<DRAWITEMSTRUCT>& drawn();
  static std::vector<Scroll>& scrolls();
  // Notification codes of WM_COMMAND from controls.
  static std::vector<WORD>& commands();
  static UINT& measureHeight();
  static int& measureCount();

  static std::wstring textOf(HWND list, int item, int sub = 0);
  static UINT stateOf(HWND list, int item) {
    return static_cast<UINT>(SendMessageW(list, LVM_GETITEMSTATE, static_cast<WPARAM>(item), 0xFFFF));
  }
  static RECT itemRect(HWND list, int item, int code = LVIR_BOUNDS);
  static RECT subItemRect(HWND list, int item, int sub, int code = LVIR_BOUNDS);
  static POINT centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  // Input, pumped until idle; clicks far apart in time.
  void click(HWND hwnd, POINT at, bool control = false, bool shift = false);
  void doubleClick(HWND hwnd, POINT at);
  void drag(HWND hwnd, POINT from, POINT to);
  void key(UINT vk, bool shift = false, bool control = false);
  void type(const std::wstring& text);
  void pump();
  COLORREF pixel(HWND child, int x, int y) const;

  HWND parent = nullptr;
  HFONT font = nullptr;  // the test font, 8 x 16, given to every list
  std::unique_ptr<gdi::ScopedTestFontEverywhere> testFont;
};

}  // namespace ListViewTest
