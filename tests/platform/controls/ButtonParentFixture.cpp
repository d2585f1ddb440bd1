/*
 * Gives control tests a real parent window that records what its children send, and drives those
 * children with injected input on a manual clock. The window procedure appends command, draw and
 * colour messages to one log shared by the process, which notes() filters and clearNotes()
 * empties. The input helpers turn client points into screen points, inject and pump until idle, so
 * the results are there when they return. SetUp has to run before control(), which needs the
 * registered classes and the parent.
 */
#include "ButtonParentFixture.h"

#include <controls/Controls.h>
#include <win/ownerdraw.h>
#include <win/testing.h>

#include "support/MessagePump.h"

namespace ControlsTest {

namespace {

std::vector<Note>& log() {
  static std::vector<Note> notes;
  return notes;
}

LRESULT CALLBACK parentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      log().push_back({message, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam)});
      return 0;
    case WM_DRAWITEM: {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      // For a draw request the code field carries the item state, not a notification code.
      log().push_back({message, static_cast<int>(dis->CtlID), dis->itemState, dis->hwndItem, dis->CtlType});
      // Something to see: a green item, red while selected.
      HBRUSH brush = CreateSolidBrush((dis->itemState & ODS_SELECTED) ? RGB(255, 0, 0) : RGB(0, 255, 0));
      FillRect(dis->hDC, &dis->rcItem, brush);
      DeleteObject(brush);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HWND from = reinterpret_cast<HWND>(lParam);
      // Logged before the brush is looked at, so tests can check the request without setting one.
      log().push_back({message, GetDlgCtrlID(from), 0, from});
      if (!ControlParentTest::answerBrush) return 0;
      SetTextColor(reinterpret_cast<HDC>(wParam), ControlParentTest::answerText);
      return reinterpret_cast<LRESULT>(ControlParentTest::answerBrush);
    }
    default:
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

LPCWSTR parentClass() {
  // The static makes registration happen once per process, however many tests create a parent.
  static const bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &parentProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszClassName = L"ControlsTest.Parent";
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  return L"ControlsTest.Parent";
}

POINT onScreen(HWND hwnd, POINT p) {
  ClientToScreen(hwnd, &p);
  return p;
}

}  // namespace

// Static because the window procedure is a free function with no fixture object to ask.
HBRUSH ControlParentTest::answerBrush = nullptr;
COLORREF ControlParentTest::answerText = 0;

void PrintTo(const Note& n, std::ostream* os) {
  *os << "{message 0x" << std::hex << n.message << std::dec << ", id " << n.id << ", code " << n.code << "}";
}

void ControlParentTest::SetUp() {
  controls::registerClasses();
  // Time now moves only through AdvanceClock, so double clicks do not depend on how fast a test
  // runs.
  win::UseManualClock(5000000);
  answerBrush = nullptr;
  answerText = 0;
  parent = CreateWindowExW(0, parentClass(), L"parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 50, 50, 300, 200,
                           nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(parent);
  SetForegroundWindow(parent);
  pump();
  clearNotes();
}

void ControlParentTest::TearDown() {
  ReleaseCapture();
  DestroyWindow(parent);
  pump();
  // The windows are gone by now, so no painting can still use the brush. The log is cleared last,
  // as destroying them may add notes.
  if (answerBrush) DeleteObject(answerBrush);
  answerBrush = nullptr;
  log().clear();
}

HWND ControlParentTest::control(LPCWSTR className, LPCWSTR text, DWORD style, int id, RECT r) {
  HWND h = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                           nullptr);
  EXPECT_TRUE(h) << "a " << static_cast<const void*>(className) << " control";
  pump();
  // Drops the notes made by creating and first painting the control.
  clearNotes();
  return h;
}

// Returns copies, which stay valid after clearNotes().
std::vector<Note> ControlParentTest::notes(UINT message) const {
  std::vector<Note> out;
  for (const Note& n : log())
    if (n.message == message) out.push_back(n);
  return out;
}

void ControlParentTest::clearNotes() { log().clear(); }

void ControlParentTest::pump() { VRQTest::pumpUntilIdle(); }

void ControlParentTest::click(HWND hwnd, POINT at) {
  press(hwnd, at);
  releaseAt(hwnd, at);
  win::AdvanceClock(1000);  // the next click is no double click
}

void ControlParentTest::doubleClick(HWND hwnd, POINT at) {
  // The clock stands still until both clicks are done, so the second press falls within the
  // double-click time.
  press(hwnd, at);
  releaseAt(hwnd, at);
  press(hwnd, at);
  releaseAt(hwnd, at);
  win::AdvanceClock(1000);
}

void ControlParentTest::press(HWND hwnd, POINT at) {
  POINT p = onScreen(hwnd, at);
  win::InjectMouseMove(p);
  win::InjectMouseButton(win::MouseButton::Left, true, p);
  pump();
}

void ControlParentTest::moveTo(HWND hwnd, POINT at) {
  win::InjectMouseMove(onScreen(hwnd, at));
  pump();
}

void ControlParentTest::releaseAt(HWND hwnd, POINT at) {
  POINT p = onScreen(hwnd, at);
  win::InjectMouseMove(p);
  win::InjectMouseButton(win::MouseButton::Left, false, p);
  pump();
}

void ControlParentTest::key(UINT vk, bool down) {
  win::InjectKey(vk, down);
  pump();
}

COLORREF ControlParentTest::pixel(HWND hwnd, int x, int y) {
  // Repaints at once, so the pixel shows the current state. This also makes the control send its
  // draw and colour requests again, which adds notes to the log.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  HDC dc = GetDC(hwnd);
  COLORREF c = GetPixel(dc, x, y);
  ReleaseDC(hwnd, dc);
  return c;
}

}  // namespace ControlsTest
