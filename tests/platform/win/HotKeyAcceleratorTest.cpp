// Hot keys reach their window as WM_HOTKEY whichever window has the focus,
// one owner per key; accelerator tables turn keys into WM_COMMAND.
#include <gtest/gtest.h>
#include <win/display.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace {

using WinTest::Received;
using WinTest::RecordingWindow;

// Modifiers go down before the key and come up after it, so both the press and the release of the
// key happen with exactly the wanted modifiers held. The pump at the end runs on the calling
// thread, which in these tests also owns the windows, so the log is complete when this returns.
void press(UINT key, bool shift, bool control) {
  if (shift) win::InjectKey(VK_SHIFT, true);
  if (control) win::InjectKey(VK_CONTROL, true);
  win::InjectKey(key, true);
  win::InjectKey(key, false);
  if (control) win::InjectKey(VK_CONTROL, false);
  if (shift) win::InjectKey(VK_SHIFT, false);
  VRQTest::pumpUntilIdle();
}

struct HotKeyTest : ::testing::Test {};

TEST_F(HotKeyTest, AHotKeyGoesToItsWindowNotToTheFocus) {
  HWND owner = RecordingWindow::createTop(L"owner");
  HWND focus = RecordingWindow::createTop(L"focus", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetFocus(focus);
  ASSERT_TRUE(RegisterHotKey(owner, 7, MOD_CONTROL | MOD_SHIFT, 'R'));
  VRQTest::pumpUntilIdle();
  // Creation, showing and focusing leave messages of their own; they are pumped through and
  // dropped so that the exact comparisons below see the key press alone.
  RecordingWindow::forgetSoFar();

  press('R', true, true);
  // wParam is the id given at registration. lParam holds the modifiers in its low word and the key
  // in its high word: Ctrl (2) and Shift (4) make 6, 'R' is 0x52, so the value is 0x00520006.
  EXPECT_EQ(RecordingWindow::among({WM_HOTKEY}),
            (std::vector<Received>{{owner, WM_HOTKEY, 7, MAKELPARAM(MOD_CONTROL | MOD_SHIFT, 'R')}}));
  EXPECT_EQ(2u, RecordingWindow::messagesAmong(focus, {WM_KEYDOWN}).size())
      << "Shift and Ctrl reach the focus; the hot key itself reaches no window as a key";

  // Other modifiers are another key.
  RecordingWindow::forgetSoFar();
  // Without Shift the combination is not the registered one, so R travels as an ordinary key: the
  // two key presses the focus sees are now Ctrl and R.
  press('R', false, true);
  EXPECT_TRUE(RecordingWindow::among({WM_HOTKEY}).empty());
  EXPECT_EQ(2u, RecordingWindow::messagesAmong(focus, {WM_KEYDOWN}).size());

  ASSERT_TRUE(UnregisterHotKey(owner, 7));
  RecordingWindow::forgetSoFar();
  press('R', true, true);
  EXPECT_TRUE(RecordingWindow::among({WM_HOTKEY}).empty());
  EXPECT_FALSE(UnregisterHotKey(owner, 7));
  // The error code belongs to the failed call just before it. Any other API call placed in between
  // could overwrite it.
  EXPECT_EQ(static_cast<DWORD>(ERROR_HOTKEY_NOT_REGISTERED), GetLastError());
  DestroyWindow(owner);
  DestroyWindow(focus);
}

TEST_F(HotKeyTest, AKeyHasOneOwnerUntilItsWindowGoes) {
  HWND first = RecordingWindow::createTop(L"first");
  HWND second = RecordingWindow::createTop(L"second");
  ASSERT_TRUE(RegisterHotKey(first, 1, MOD_ALT, VK_F9));
  // The clash is over the key combination, not the id: another window with another id is still
  // refused while the first one holds Alt+F9.
  EXPECT_FALSE(RegisterHotKey(second, 2, MOD_ALT, VK_F9));
  EXPECT_EQ(static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED), GetLastError());
  EXPECT_FALSE(RegisterHotKey(first, 1, MOD_ALT, VK_F8)) << "the id is taken on that window";
  // Nothing unregisters the first window's key, so the success of the next registration shows that
  // destroying the window gave the key up.
  DestroyWindow(first);
  EXPECT_TRUE(RegisterHotKey(second, 2, MOD_ALT, VK_F9));
  EXPECT_TRUE(UnregisterHotKey(second, 2));
  DestroyWindow(second);
}

// The menu key and Shift+F10 ask for the focused control's context menu,
// at no point (-1); a control that shows none hands the question to its
// parent, where a list's window shows the menu of its selection.
TEST_F(HotKeyTest, TheMenuKeyAndShiftF10AskTheFocusedControlsParentForAMenu) {
  const struct {
    UINT key;
    bool shift;
  } ways[] = {{VK_APPS, false}, {VK_F10, true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.key);
    HWND top = RecordingWindow::createTop(L"list window", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    HWND list = RecordingWindow::createChild(top, 3, L"list");
    SetFocus(list);
    VRQTest::pumpUntilIdle();
    RecordingWindow::forgetSoFar();
    press(way.key, way.shift, false);
    // The order matters as well as the content: the list is asked first, then its parent. wParam
    // names the list both times, which is how the parent learns where the question began.
    EXPECT_EQ(RecordingWindow::among({WM_CONTEXTMENU}),
              (std::vector<Received>{{list, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), static_cast<LPARAM>(-1)},
                                     {top, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list), static_cast<LPARAM>(-1)}}));
    // The list is a child and goes with its parent, so each way starts from fresh windows.
    DestroyWindow(top);
  }
  // F10 alone is the menu bar's key, no context menu.
  HWND top = RecordingWindow::createTop(L"plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetFocus(top);
  VRQTest::pumpUntilIdle();
  RecordingWindow::forgetSoFar();
  press(VK_F10, false, false);
  EXPECT_TRUE(RecordingWindow::among({WM_CONTEXTMENU}).empty());
  DestroyWindow(top);
}

// A display sink that ignores window updates and turns down one key, Q, whatever the modifiers.
// Other keys are granted.
struct RefusingScreen : win::DisplaySink {
  void update(HWND, const win::TopLevelState&) override {}
  void destroyed(HWND) override {}
  void present(HWND, const gdi::Surface&, const RECT&) override {}
  bool grabHotKey(UINT, UINT key) override { return key != 'Q'; }
};

TEST_F(HotKeyTest, AKeyTheScreenCannotGrabIsRefused) {
  // The sink is shared by the whole process, so the old one is kept and put back at the end. The
  // checks in between are EXPECTs, which let the test run on to that line even when one fails.
  std::shared_ptr<win::DisplaySink> previous = win::GetDisplaySink();
  win::SetDisplaySink(std::make_shared<RefusingScreen>());
  HWND window = RecordingWindow::createTop();
  EXPECT_FALSE(RegisterHotKey(window, 1, MOD_CONTROL, 'Q'));
  // A refusal by the screen is reported with the same error as a key that another window already
  // owns.
  EXPECT_EQ(static_cast<DWORD>(ERROR_HOTKEY_ALREADY_REGISTERED), GetLastError());
  EXPECT_TRUE(RegisterHotKey(window, 2, MOD_CONTROL, 'W'));
  DestroyWindow(window);
  win::SetDisplaySink(previous);
}

TEST_F(HotKeyTest, AcceleratorsTurnTheirKeysIntoCommands) {
  HWND window = RecordingWindow::createTop(L"accel", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  SetFocus(window);
  // Both entries are for D and differ only in Shift, so the modifiers have to match exactly:
  // Ctrl+Shift+D must give 101 and not 100 as well.
  ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'D', 100}, {FVIRTKEY | FCONTROL | FSHIFT, 'D', 101}};
  HACCEL table = CreateAcceleratorTableW(entries, 2);
  ASSERT_NE(nullptr, table);
  // With no buffer to fill, the call copies nothing and returns the number of entries.
  EXPECT_EQ(2, CopyAcceleratorTableW(table, nullptr, 0));
  struct Case {
    bool shift, control;
    std::vector<WPARAM> commands;
  };
  // The high word 1 marks a command that came from an accelerator, so Ctrl+D arrives as 65536 +
  // 100 = 65636. D alone matches no entry and gives no command.
  for (const Case& c : {Case{false, true, {MAKEWPARAM(100, 1)}}, Case{true, true, {MAKEWPARAM(101, 1)}},
                        Case{false, false, {}}}) {
    RecordingWindow::forgetSoFar();
    // The keys are injected here and not through press(), because press() pumps by itself and
    // would dispatch them before the table had seen them.
    if (c.shift) win::InjectKey(VK_SHIFT, true);
    if (c.control) win::InjectKey(VK_CONTROL, true);
    win::InjectKey('D', true);
    win::InjectKey('D', false);
    if (c.control) win::InjectKey(VK_CONTROL, false);
    if (c.shift) win::InjectKey(VK_SHIFT, false);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      // A message the table has used up goes no further. Translating and dispatching it too would
      // hand the window the same key a second time.
      if (TranslateAcceleratorW(window, table, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    std::vector<WPARAM> commands;
    for (const Received& r : RecordingWindow::among({WM_COMMAND})) commands.push_back(r.wParam);
    EXPECT_EQ(c.commands, commands);
  }
  EXPECT_TRUE(DestroyAcceleratorTable(table));
  EXPECT_FALSE(DestroyAcceleratorTable(table));
  DestroyWindow(window);
}

}  // namespace
