#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SkinTestParent.h"
#include "Controls/SkinMaskedEdit.h"

namespace skinmaskededittest {
namespace {

using VRQ::UI::SkinMaskedEdit;

const int kId = 1431;
const wchar_t kAddressMask[] = L"&&:&&:&&:&&:&&:&&";

void putOnClipboard(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
  std::memcpy(GlobalLock(block), text.c_str(), bytes);
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

struct SkinMaskedEditTest : ::testing::Test {
  VRQTest::ComponentParent parent;
  SkinMaskedEdit edit;

  void SetUp() override { edit.create(&parent, kId); }
  void TearDown() override { edit.DestroyWindow(); }

  // The text with blanks written as dots, as the examples show them.
  std::wstring shown() {
    wchar_t buffer[64] = {};
    edit.GetWindowText(buffer, 64);
    std::wstring text = buffer;
    for (wchar_t& c : text) {
      if (c == L' ') c = L'\u00B7';
    }
    return text;
  }
  int caret() {
    int start = 0, end = 0;
    edit.GetSel(start, end);
    return end;
  }
  void type(const std::wstring& keys) {
    for (wchar_t c : keys) edit.SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
  }
};

struct Example {
  const char* what;
  const wchar_t* rawBefore;  // set with setRawText; null leaves the fresh control
  int selStart, selEnd;
  const char* action;        // "type", "backspace", "delete", "paste", "settext"
  const wchar_t* argument;
  const wchar_t* expected;   // dots for blanks
  int expectedCaret;         // -1: not checked
};

TEST_F(SkinMaskedEditTest, HardwareAddressExamples) {
  const Example examples[] = {
      {"fresh mask", nullptr, 0, 0, "type", L"", L"··:··:··:··:··:··", -1},
      {"typing skips the colons", nullptr, 0, 0, "type", L"ab12", L"AB:12:··:··:··:··", 6},
      {"full raw text", L"0011AABBCCDD", 0, 0, "type", L"", L"00:11:AA:BB:CC:DD", -1},
      {"short raw text", L"0011", 0, 0, "type", L"", L"00:11:··:··:··:··", -1},
      {"no hexadecimal digit", L"0011", 0, 0, "type", L"g", L"00:11:··:··:··:··", 0},
      {"backspace over a colon", L"AB12", 3, 3, "backspace", L"", L"A1:2·:··:··:··:··", 1},
      {"backspace after only colons", L"AB12", 0, 0, "backspace", L"", L"AB:12:··:··:··:··", 0},
      {"delete on a colon", L"AB12", 2, 2, "delete", L"", L"AB:12:··:··:··:··", 2},
      {"delete a selection", L"0011AABBCCDD", 3, 8, "delete", L"", L"00:BB:CC:DD:··:··", 3},
      {"typing over a selection", L"0011AABBCCDD", 0, 2, "type", L"f", L"F1:1A:AB:BC:CD:D·", 1},
      {"paste into an empty control", nullptr, 0, 0, "paste", L"aabb", L"AA:BB:··:··:··:··", 0},
      {"paste with separators", nullptr, 0, 0, "paste", L"aa:bb", L"AA:·B:B·:··:··:··", 0},
      {"window text without separators", nullptr, 0, 0, "settext", L"AABBCCDDEEFF", L"AA:BC:DD:EF:··:··", -1},
      {"a full mask drops the last", L"0011AABBCCDD", 0, 0, "type", L"e", L"E0:01:1A:AB:BC:CD", 1},
  };
  for (const Example& e : examples) {
    SCOPED_TRACE(e.what);
    edit.SetWindowText(L"");
    edit.setMaskString(kAddressMask);
    if (e.rawBefore != nullptr) edit.setRawText(e.rawBefore);
    edit.SetSel(e.selStart, e.selEnd);
    const std::string action = e.action;
    if (action == "type") {
      type(e.argument);
    } else if (action == "backspace") {
      type(L"\b");
    } else if (action == "delete") {
      edit.SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    } else if (action == "paste") {
      putOnClipboard(e.argument);
      edit.SendMessage(WM_PASTE);
    } else {
      edit.SetWindowText(e.argument);
    }
    EXPECT_EQ(shown(), e.expected);
    if (e.expectedCaret >= 0) {
      EXPECT_EQ(caret(), e.expectedCaret);
    }
  }
}

TEST_F(SkinMaskedEditTest, RawTextRoundTripsAndEveryChangeReachesTheParent) {
  edit.setMaskString(kAddressMask);
  type(L"ab12");
  EXPECT_EQ(edit.getRawText(), L"AB12        ");
  EXPECT_TRUE(edit.GetModify());

  parent.commands.clear();
  edit.setRawText(L"a1b2c3d4e5f6");
  EXPECT_EQ(edit.getRawText(), L"a1b2c3d4e5f6") << "set text is not converted";
  // The native field may report the inner setting too; the last two are ours.
  ASSERT_GE(parent.commands.size(), 2u);
  const auto& last = parent.commands.back();
  EXPECT_EQ(parent.commands[parent.commands.size() - 2].code, EN_UPDATE);
  EXPECT_EQ(last.code, EN_CHANGE);
  EXPECT_EQ(last.id, kId);
}

TEST_F(SkinMaskedEditTest, OtherMaskClassesAndEscapedLiterals) {
  edit.setMaskString(L"#A@><%\\#");
  EXPECT_EQ(edit.GetWindowTextLength(), 7) << "the escaped # is one literal place";
  type(L"1xyaB~");
  wchar_t buffer[16] = {};
  edit.GetWindowText(buffer, 16);
  EXPECT_STREQ(buffer, L"1xyAb~#");
  edit.setMaskString(L"##\\");  // the trailing backslash is dropped
  EXPECT_EQ(edit.GetWindowTextLength(), 2);
}

TEST_F(SkinMaskedEditTest, WithoutAMaskNothingPrintableGetsIn) {
  type(L"a");
  EXPECT_EQ(edit.GetWindowTextLength(), 0);
  putOnClipboard(L"aabb");
  edit.SendMessage(WM_PASTE);
  EXPECT_EQ(edit.GetWindowTextLength(), 0);
}

}  // namespace
}  // namespace skinmaskededittest
