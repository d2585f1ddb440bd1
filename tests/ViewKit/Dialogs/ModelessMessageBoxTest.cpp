#include "ViewKit/Dialogs/ModelessMessageBox.h"

#include <afxwin.h>
#include <gtest/gtest.h>
#include <mfc/DialogTemplate.h>

#include <chrono>
#include <thread>
#include <vector>

#include "support/CaptureLogger.h"

namespace {

using VRQ::UI::ModelessMessageBox;

TEST(ModelessMeasure, DialogUnitsNeverDivideByZero) {
  struct Case {
    SIZE extent;
    std::size_t length;
    LONG charHeight;
    SIZE expected;
  };
  const Case cases[] = {
      {{60, 12}, 10, 12, {40, 8}},  // average 6 pixels: 4 units per character
      {{7, 12}, 1, 12, {4, 8}},     // one character: its own width is the average
      {{0, 12}, 0, 12, {0, 8}},     // an empty line keeps its height
      {{0, 0}, 5, 0, {0, 0}},       // nothing measured
  };
  for (const Case& c : cases) {
    const SIZE s = ModelessMessageBox::toDialogUnits(c.extent, c.length, c.charHeight);
    EXPECT_EQ(s.cx, c.expected.cx) << c.length;
    EXPECT_EQ(s.cy, c.expected.cy) << c.length;
  }
}

TEST(ModelessMeasure, MultilineRules) {
  // Widths of the fake measure: the line's first character, height its second.
  auto oneLine = [](const std::wstring& line) {
    if (line == L"a") return SIZE{100, 8};
    if (line == L"b" || line == L"c") return SIZE{180, line == L"b" ? 10 : 12};
    if (line.empty()) return SIZE{0, 8};
    return SIZE{1100, 8};
  };
  SIZE s = ModelessMessageBox::measureMultiline(L"a\nb\nc", 50, oneLine);
  EXPECT_EQ(s.cx, 180);
  EXPECT_EQ(s.cy, 30) << "three times the first widest line's height";

  s = ModelessMessageBox::measureMultiline(L"long text with blanks", 50, oneLine);
  EXPECT_EQ(s.cx, 512);
  EXPECT_EQ(s.cy, 24) << "1100 / 512 + 1 = 3 lines";

  s = ModelessMessageBox::measureMultiline(L"longtextwithoutblanks", 50, oneLine);
  EXPECT_EQ(s.cx, 1100);
  EXPECT_EQ(s.cy, 8);

  s = ModelessMessageBox::measureMultiline(L"a", 300, oneLine);
  EXPECT_EQ(s.cx, 300) << "the title's width is the least";

  s = ModelessMessageBox::measureMultiline(L"a\n\n", 50, oneLine);
  EXPECT_EQ(s.cy, 24) << "empty pieces are kept";
}

TEST(ModelessTemplate, ReadsBackAsTheDialogAndItsTwoItems) {
  ModelessMessageBox box(L"Notice", L"Logs are captured.", false);
  std::vector<BYTE> block(ModelessMessageBox::kTemplateBytes);
  ASSERT_TRUE(box.buildTemplate(block.data(), block.size(), L"Notice", L"Logs are captured.", L"OK"));
  mfc::DialogTemplateContents t;
  ASSERT_TRUE(mfc::readDialogTemplate(reinterpret_cast<const DLGTEMPLATE*>(block.data()), t));
  EXPECT_EQ(t.style, 0x80C800C0u);
  EXPECT_EQ(t.caption, L"Notice");
  EXPECT_EQ(t.fontFace, box.typeface());
  ASSERT_EQ(t.items.size(), 2u);
  const auto& text = t.items[0];
  const auto& button = t.items[1];
  EXPECT_EQ(text.className, L"Static");
  EXPECT_EQ(text.id, 200);
  EXPECT_EQ(text.text, L"Logs are captured.");
  EXPECT_EQ(text.x, 10);
  EXPECT_EQ(button.className, L"Button");
  EXPECT_EQ(button.id, IDOK);
  EXPECT_EQ(button.style, 0x50000001u);
  EXPECT_EQ(button.y, text.cy + 20);
  EXPECT_EQ(t.cx, text.cx + 20);
  EXPECT_EQ(t.cy, text.cy + button.cy + 30);
  const short expectedX = text.cx <= button.cx ? 10 : static_cast<short>(text.cx / 2 - button.cx / 2 + 10);
  EXPECT_EQ(button.x, expectedX);

  std::vector<BYTE> small(40);
  EXPECT_FALSE(box.buildTemplate(small.data(), small.size(), L"Notice", L"text", L"OK"))
      << "a template that does not fit is refused, not overrun";
}

TEST(ModelessBox, TitleLimitAndOneWindowPerTitle) {
  VRQTest::ScopedCapture capture("ERROR");
  const std::wstring title95(95, L't');
  ModelessMessageBox first(title95, L"Message", false);
  first.show();
  ASSERT_NE(first.window(), nullptr);
  ModelessMessageBox second(title95, L"Message", false);
  second.show();
  EXPECT_EQ(second.window(), nullptr) << "the open window is shown again instead";
  ModelessMessageBox forced(title95, L"Message", true);
  forced.show();
  EXPECT_NE(forced.window(), nullptr);
  EXPECT_NE(forced.window(), first.window());

  ModelessMessageBox tooLong(std::wstring(96, L't'), L"Message", false);
  tooLong.show();
  EXPECT_EQ(tooLong.window(), nullptr);
  EXPECT_TRUE(capture.logger().contains("dialog title, message, or OKstring is too long, title: 96 message: 7 OK:2"));

  // OK destroys a box of this thread's loop.
  ::SendMessageW(first.window(), WM_COMMAND, IDOK, 0);
  EXPECT_FALSE(::IsWindow(first.window()));
  ::SendMessageW(forced.window(), WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(::IsWindow(forced.window()));
}

HWND waitForWindow(const wchar_t* title) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  for (;;) {
    if (HWND found = ::FindWindowW(nullptr, title)) return found;
    if (std::chrono::steady_clock::now() > guard) return nullptr;
    std::this_thread::yield();
  }
}

TEST(ModelessBox, OwnThreadNoticeRunsOncePerProcess) {
  ModelessMessageBox::showOnOwnThread(L"Capture notice", L"Logs are in the folder.");
  HWND notice = waitForWindow(L"Capture notice");
  ASSERT_NE(notice, nullptr);
  ModelessMessageBox::showOnOwnThread(L"Second notice", L"Not shown.");
  EXPECT_EQ(::FindWindowW(nullptr, L"Second notice"), nullptr);
  ::PostMessageW(notice, WM_COMMAND, IDOK, 0);
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (::IsWindow(notice) && std::chrono::steady_clock::now() < guard) std::this_thread::yield();
  EXPECT_FALSE(::IsWindow(notice)) << "OK ends the notice thread's loop, which destroys its window";
}

}  // namespace
