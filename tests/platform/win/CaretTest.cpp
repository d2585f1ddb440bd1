// The caret: counted hiding, moves, the blink under a manual clock, and
// its pixels staying right while its window paints.

#include <gdi/Surface.h>
#include <gtest/gtest.h>
#include <win/display.h>
#include <win/testing.h>
#include <windows.h>

#include "support/MessagePump.h"

namespace {

// Inverted it is RGB(55, 35, 15), different in each channel, so paper and caret can't be mistaken
// for each other.
const COLORREF kPaper = RGB(200, 220, 240);

LRESULT CALLBACK paperProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH b = CreateSolidBrush(kPaper);
    FillRect(hdc, &r, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  // Claims the background is erased, so that WM_PAINT alone puts colour into the window.
  if (msg == WM_ERASEBKGND) return 1;
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Sets up a painted window under a manual clock and takes down caret, blink time and window after
// each test.
class CaretTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // From here a blink happens only when a test advances the clock, not because the machine is
    // slow.
    win::UseManualClock(1000000);
    WNDCLASSW wc{};
    wc.lpfnWndProc = paperProc;
    wc.lpszClassName = L"CaretTestPaper";
    RegisterClassW(&wc);
    top = CreateWindowExW(0, L"CaretTestPaper", L"", WS_POPUP | WS_VISIBLE, 50, 50, 100, 60, nullptr, nullptr,
                          nullptr, nullptr);
    // Paints at once; the pixel checks need paper in the window before a caret inverts it.
    UpdateWindow(top);
    VRQTest::pumpUntilIdle();
  }
  void TearDown() override {
    DestroyCaret();
    // The blink time belongs to no window and would outlast the test that sets it to 400.
    SetCaretBlinkTime(530);
    DestroyWindow(top);
    VRQTest::pumpUntilIdle();
  }
  // Whether the pixel at a client point shows the caret (inverted paper).
  bool inverted(int x, int y) {
    auto surface = win::WindowSurface(top);
    EXPECT_TRUE(surface);
    // EXPECT_TRUE does not leave the function, so the missing surface must not be used below.
    if (!surface) return false;
    // The mask drops the top byte, leaving the 24 colour bits. Anything that is not paper counts
    // as caret.
    return gdi::colorFromPixel(surface->pixel(x, y) & 0xFFFFFF) != kPaper;
  }

  HWND top = nullptr;
};

TEST_F(CaretTest, StartsHiddenAndShowsAfterAsManyShowsAsHides) {
  ASSERT_TRUE(CreateCaret(top, nullptr, 2, 10));
  SetCaretPos(10, 5);
  win::CaretState s = win::GetCaretState();
  EXPECT_EQ(top, s.hwnd);
  EXPECT_FALSE(s.visible);
  EXPECT_FALSE(inverted(10, 5));

  EXPECT_TRUE(ShowCaret(top));
  s = win::GetCaretState();
  EXPECT_TRUE(s.visible);
  EXPECT_TRUE(s.drawn);
  EXPECT_EQ(10, s.rect.left);
  // Right and bottom are exclusive: a 2 by 10 caret at (10, 5) covers x 10 to 11 and y 5 to 14, so
  // (11, 14) is its last pixel, and x 12 and y 15 are already paper.
  EXPECT_EQ(12, s.rect.right);
  EXPECT_EQ(15, s.rect.bottom);
  EXPECT_TRUE(inverted(10, 5));
  EXPECT_TRUE(inverted(11, 14));
  EXPECT_FALSE(inverted(12, 5));
  EXPECT_FALSE(inverted(10, 15));

  HideCaret(top);
  HideCaret(nullptr);  // null means the caret's own window
  EXPECT_FALSE(inverted(10, 5));
  ShowCaret(top);
  // Two hides need two shows; after the first one the count is still one short.
  EXPECT_FALSE(win::GetCaretState().visible);
  ShowCaret(top);
  EXPECT_TRUE(win::GetCaretState().visible);
  EXPECT_TRUE(inverted(10, 5));
}

TEST_F(CaretTest, MovingTakesItFromTheOldPlace) {
  CreateCaret(top, nullptr, 1, 8);
  ShowCaret(top);
  SetCaretPos(20, 10);
  POINT p{};
  EXPECT_TRUE(GetCaretPos(&p));
  EXPECT_EQ(20, p.x);
  EXPECT_EQ(10, p.y);
  EXPECT_TRUE(inverted(20, 10));
  SetCaretPos(30, 10);
  // The old place must be inverted back before the caret is drawn at the new one.
  EXPECT_FALSE(inverted(20, 10));
  EXPECT_TRUE(inverted(30, 10));
}

TEST_F(CaretTest, BlinksWithTheClockAndStopsWhenHidden) {
  SetCaretBlinkTime(400);
  EXPECT_EQ(400u, GetCaretBlinkTime());
  CreateCaret(top, nullptr, 1, 8);
  ShowCaret(top);
  ASSERT_TRUE(win::GetCaretState().drawn);
  win::AdvanceClock(400);
  // The clock alone draws nothing; the blink takes effect when the messages are pumped.
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(win::GetCaretState().drawn);
  // "visible" follows the show and hide count, "drawn" the phase of the blink, so a blinked-off
  // caret is still visible.
  EXPECT_TRUE(win::GetCaretState().visible);
  EXPECT_FALSE(inverted(0, 0));
  win::AdvanceClock(400);
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(win::GetCaretState().drawn);
  EXPECT_TRUE(inverted(0, 0));

  // A move shows it at once, whatever the blink was doing.
  win::AdvanceClock(400);
  // This third interval switches the caret off again, so that the move has something to undo.
  VRQTest::pumpUntilIdle();
  SetCaretPos(5, 5);
  EXPECT_TRUE(win::GetCaretState().drawn);

  HideCaret(top);
  win::AdvanceClock(400);
  VRQTest::pumpUntilIdle();
  // The next interval would have been due; a hidden caret must not blink back in.
  EXPECT_FALSE(win::GetCaretState().drawn);
  EXPECT_FALSE(inverted(5, 5));
}

TEST_F(CaretTest, PaintingTheWindowKeepsTheCaretRight) {
  CreateCaret(top, nullptr, 2, 8);
  SetCaretPos(40, 20);
  ShowCaret(top);
  ASSERT_TRUE(inverted(40, 20));
  // Repainted twice: an inverting caret left on during the paint would come
  // out wrong on one of them.
  for (int i = 0; i < 2; ++i) {
    InvalidateRect(top, nullptr, TRUE);
    // Forces the paint now, so the pixel is checked straight after it.
    UpdateWindow(top);
    EXPECT_TRUE(inverted(40, 20)) << i;
    EXPECT_TRUE(win::GetCaretState().drawn);
  }
  DestroyCaret();
  EXPECT_FALSE(inverted(40, 20));
}

TEST_F(CaretTest, GoesWithItsWindowAndRefusesOtherWindows) {
  HWND other = CreateWindowExW(0, L"CaretTestPaper", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  CreateCaret(top, nullptr, 1, 8);
  // Naming a window that does not own the caret fails both for showing and for hiding.
  EXPECT_FALSE(ShowCaret(other));
  EXPECT_FALSE(HideCaret(other));
  // A new caret replaces the old one.
  CreateCaret(other, nullptr, 1, 8);
  EXPECT_EQ(other, win::GetCaretState().hwnd);
  DestroyWindow(other);
  // The caret goes with its owner, so the position and destroy calls after this have nothing to
  // work on and fail.
  EXPECT_EQ(nullptr, win::GetCaretState().hwnd);
  POINT p{};
  EXPECT_FALSE(GetCaretPos(&p));
  EXPECT_FALSE(DestroyCaret());
  // The window is already destroyed, so its handle can't own a new caret.
  EXPECT_FALSE(CreateCaret(other, nullptr, 1, 8));
}

TEST_F(CaretTest, ZeroSizeTakesTheBorderSize) {
  CreateCaret(top, nullptr, 0, 0);
  win::CaretState s = win::GetCaretState();
  // A width or height of zero stands for the system's border size, not for an empty caret.
  EXPECT_EQ(GetSystemMetrics(SM_CXBORDER), s.rect.right - s.rect.left);
  EXPECT_EQ(GetSystemMetrics(SM_CYBORDER), s.rect.bottom - s.rect.top);
}

}  // namespace
