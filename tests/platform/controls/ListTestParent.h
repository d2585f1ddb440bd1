#pragma once
// A top-level window hosting list and combo boxes in tests: it notes the
// notifications and owner-draw requests its controls send, answers
// measuring and comparing, and puts itself in front to receive input.

#include <win/ownerdraw.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace ListTest {

struct Command {
  HWND from;
  int code;
  bool operator==(const Command& o) const { return from == o.from && code == o.code; }
};

class Parent {
 public:
  Parent();
  ~Parent();
  Parent(const Parent&) = delete;
  Parent& operator=(const Parent&) = delete;

  HWND hwnd() const { return hwnd_; }
  // A child control of the given class, at (x, y) in the parent's client area.
  HWND create(LPCWSTR className, DWORD style, int id, int x, int y, int width, int height);

  // The notification codes one control sent, in order.
  std::vector<int> codes(HWND from) const;
  void clear();

  std::vector<Command> commands;
  std::vector<MEASUREITEMSTRUCT> measured;
  std::vector<DRAWITEMSTRUCT> drawn;
  std::vector<DELETEITEMSTRUCT> deleted;
  std::vector<COMPAREITEMSTRUCT> compared;
  std::vector<HWND> colourAskers;  // lParam of each WM_CTLCOLORLISTBOX / WM_CTLCOLOREDIT
  // Height given to items the parent measures (0 leaves the proposal).
  UINT measureHeight = 0;
  // Called while a measure request is answered (to look at the control then).
  std::function<void(MEASUREITEMSTRUCT&)> onMeasure;
  // Answer to WM_VKEYTOITEM / WM_CHARTOITEM.
  LRESULT keyToItem = -1;
  std::vector<WPARAM> keysToItem;

 private:
  static LRESULT CALLBACK proc(HWND, UINT, WPARAM, LPARAM);
  HWND hwnd_ = nullptr;
};

// A parent on the test thread with the controls registered and the clock
// under the test's hand.
class ParentTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::unique_ptr<Parent> parent;
};

// Pumps the test thread's messages (input included) until idle; the manual
// clock moves a second first so that separate clicks are never taken for a
// double click.
void settle();
void click(HWND hwnd, POINT client);
void key(UINT vk, bool shift = false, bool control = false, bool alt = false);

}  // namespace ListTest
