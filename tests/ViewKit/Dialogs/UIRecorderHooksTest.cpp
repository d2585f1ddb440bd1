#include "ViewKit/Dialogs/UIRecorderHooks.h"

#include <controls/Controls.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaptureLogger.h"

namespace {

using VRQ::UI::KeyEvent;
using VRQ::UI::UIRecorderHooks;

constexpr LPARAM kReleased = static_cast<LPARAM>(0xC0000001u);
constexpr LPARAM kPressed = 0x00000001;

std::string textOf(WPARAM vk, LPARAM flags) {
  std::string text;
  return KeyEvent(vk, flags).buildKeyboardCommand(text) ? text : "<none>";
}

TEST(KeyCommandTables, ReleasesAndPressesGiveTheirCommands) {
  const struct {
    int vk;
    LPARAM flags;
    const char* text;
  } cases[] = {
      {'A', kReleased, "a"},        {'Z', kReleased, "z"},         {'7', kReleased, "7"},
      {VK_NUMPAD7, kReleased, "7"}, {VK_F5, kReleased, "{F5}"},    {VK_F24, kReleased, "{F24}"},
      {VK_RETURN, kReleased, "{ENTER}"}, {VK_SEPARATOR, kReleased, "{ENTER}"},
      {VK_DECIMAL, kReleased, "."}, {VK_OEM_COMMA, kReleased, ","}, {VK_SUBTRACT, kReleased, "-"},
      {VK_OEM_PLUS, kReleased, "+"}, {VK_MULTIPLY, kReleased, "*"}, {VK_DIVIDE, kReleased, "/"},
      {VK_LSHIFT, kReleased, "{SHIFTUP}"}, {VK_SHIFT, kPressed, "{SHIFTDOWN}"},
      {VK_RCONTROL, kPressed, "{CTRLDOWN}"}, {VK_MENU, kPressed | (1 << 29), "{ALTDOWN}"},
      {'A', kPressed, "<none>"},    {VK_CAPITAL, kPressed, "<none>"}, {VK_CAPITAL, kReleased, "<none>"},
      {VK_LWIN, kReleased, "<none>"},
  };
  for (const auto& c : cases) EXPECT_EQ(textOf(c.vk, c.flags), c.text) << c.vk << " " << std::hex << c.flags;
  EXPECT_EQ(VRQ::UI::KeyboardCommand::FunctionalKey(116), "{F5}");
  EXPECT_THROW(textOf(VK_LMENU, kPressed), std::runtime_error);
}

struct Recorded : VRQ::UI::IUIRecordSink {
  std::vector<std::string> keys;
  std::vector<VRQ::UI::MouseRecord> clicks;
  void logKeyboard(const std::string& text) override { keys.push_back(text); }
  void logMouse(const VRQ::UI::MouseRecord& click) override { clicks.push_back(click); }
};

class RecorderHooksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controls::registerClasses();
    top = ::CreateWindowExW(0, L"STATIC", L"Orvelle", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    edit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, top,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(42)), nullptr, nullptr);
    password = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_PASSWORD, 0, 30, 100, 20, top, nullptr,
                                 nullptr, nullptr);
    recorder = ::CreateWindowExW(0, L"STATIC", L"UI Recorder", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr,
                                 nullptr, nullptr, nullptr);
    UIRecorderHooks::resetDuplicateFilter();
    UIRecorderHooks::install(&sink, "UI Recorder");
  }
  void TearDown() override {
    UIRecorderHooks::remove();
    ::DestroyWindow(top);
    ::DestroyWindow(recorder);
  }
  void key(HWND focus, WPARAM vk, LPARAM flags) {
    ::SetFocus(focus);
    UIRecorderHooks::KeyboardProc(HC_ACTION, vk, flags);
  }
  void click(HWND hwnd, WPARAM message) {
    MOUSEHOOKSTRUCT record{};
    record.hwnd = hwnd;
    UIRecorderHooks::MouseProc(HC_ACTION, message, reinterpret_cast<LPARAM>(&record));
  }
  Recorded sink;
  HWND top = nullptr, edit = nullptr, password = nullptr, recorder = nullptr;
};

TEST_F(RecorderHooksTest, ShiftAndLetterInOrderWithDuplicatesDropped) {
  key(edit, VK_SHIFT, kPressed);
  key(edit, VK_SHIFT, kPressed);  // auto-repeat with the same flags: once
  key(edit, 'A', kPressed);
  key(edit, 'A', kReleased);
  key(edit, VK_SHIFT, kReleased);
  key(edit, 'A', kPressed);
  key(edit, 'A', kReleased);
  EXPECT_EQ(sink.keys, (std::vector<std::string>{"{SHIFTDOWN}", "a", "{SHIFTUP}", "a"}));
}

TEST_F(RecorderHooksTest, NothingTypedIntoAPasswordFieldOrTheRecorderIsRecorded) {
  for (WPARAM vk : {WPARAM('S'), WPARAM('3'), WPARAM(VK_NUMPAD1)}) {
    key(password, vk, kPressed);
    key(password, vk, kReleased);
  }
  key(recorder, 'Q', kReleased);
  EXPECT_TRUE(sink.keys.empty());
  key(edit, 'W', kReleased);
  EXPECT_EQ(sink.keys, (std::vector<std::string>{"w"}));
}

TEST_F(RecorderHooksTest, ClicksCarryRootTitleControlAndCount) {
  click(edit, WM_LBUTTONDOWN);
  click(edit, WM_LBUTTONDBLCLK);
  click(edit, WM_RBUTTONDOWN);
  click(edit, WM_RBUTTONDBLCLK);
  click(edit, WM_MBUTTONDOWN);
  click(edit, WM_LBUTTONUP);
  click(recorder, WM_LBUTTONDOWN);
  ASSERT_EQ(sink.clicks.size(), 3u);
  EXPECT_EQ(sink.clicks[0].windowTitle, "Orvelle");
  EXPECT_EQ(sink.clicks[0].controlId, 42);
  EXPECT_EQ(sink.clicks[0].button, "left");
  EXPECT_EQ(sink.clicks[0].clickCount, 1);
  EXPECT_EQ(sink.clicks[1].clickCount, 2);
  EXPECT_EQ(sink.clicks[2].button, "right");

  ::SetWindowTextW(top, std::wstring(120, L'x').c_str());
  EXPECT_EQ(VRQ::UI::rootWindowTitle(edit), std::string(99, 'x'));

  VRQTest::ScopedCapture capture("ERROR");
  UIRecorderHooks::MouseProc(HC_ACTION, WM_LBUTTONDOWN, 0);
  click(nullptr, WM_LBUTTONDOWN);
  EXPECT_TRUE(capture.logger().contains("Invalid mouse hook structure"));
  EXPECT_TRUE(capture.logger().contains("Invalid control handle"));
  key(edit, VK_MENU, kPressed);
  EXPECT_TRUE(capture.logger().contains("Unexpected Alt key event"));
  key(edit, VK_CAPITAL, kReleased);
  EXPECT_TRUE(capture.logger().contains("Unknown special key pressed, vkCode = 20"));
}

}  // namespace
