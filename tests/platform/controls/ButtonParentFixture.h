#pragma once
// A top-level parent for tests of the static and button controls: it notes
// the notifications, owner-draw requests and colour requests its children
// send, and answers colour requests with a brush a test can choose. Input
// runs on the test's own thread under a manual clock.

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

namespace ControlsTest {

struct Note {
  UINT message;  // WM_COMMAND, WM_DRAWITEM or a WM_CTLCOLOR... message
  int id;        // the control's id
  UINT code;     // notification code (WM_COMMAND) or item state (WM_DRAWITEM)
  HWND from;
  UINT ctlType = 0;  // WM_DRAWITEM: ODT_...; not compared
  bool operator==(const Note& o) const { return message == o.message && id == o.id && code == o.code && from == o.from; }
};
void PrintTo(const Note& note, std::ostream* os);

class ControlParentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  HWND control(LPCWSTR className, LPCWSTR text, DWORD style, int id, RECT r);
  // Notes of one kind since the last clear.
  std::vector<Note> notes(UINT message) const;
  std::vector<Note> commands() const { return notes(WM_COMMAND); }
  void clearNotes();

  // Mouse and keys as the user gives them, then the queue pumped.
  void click(HWND hwnd, POINT at);
  void doubleClick(HWND hwnd, POINT at);
  void press(HWND hwnd, POINT at);
  void moveTo(HWND hwnd, POINT at);
  void releaseAt(HWND hwnd, POINT at);
  void key(UINT vk, bool down);
  void pump();
  // The colour of a pixel of `hwnd`'s client area once it is painted.
  COLORREF pixel(HWND hwnd, int x, int y);

  HWND parent = nullptr;

 public:
  // What WM_CTLCOLORSTATIC / WM_CTLCOLORBTN answer (none: the system's).
  static HBRUSH answerBrush;
  static COLORREF answerText;
};

}  // namespace ControlsTest
