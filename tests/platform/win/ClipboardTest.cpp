// The clipboard store and the global memory it holds.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Allocates room for the terminating zero too. Once SetClipboardData has accepted the block it
// belongs to the clipboard, so the tests don't free it.
HGLOBAL globalText(const std::wstring& text) {
  HGLOBAL h = GlobalAlloc(GHND, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(h), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(h);
  return h;
}

std::vector<UINT> formats() {
  std::vector<UINT> out;
  // Each call takes the format before it; zero starts the walk and also ends it. The clipboard has
  // to be open.
  for (UINT f = EnumClipboardFormats(0); f; f = EnumClipboardFormats(f)) out.push_back(f);
  return out;
}

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failure here keeps the test body from running on a clipboard it does not hold.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
  }
  void TearDown() override {
    EmptyClipboard();
    CloseClipboard();
  }
};

TEST_F(ClipboardTest, UnicodeTextOffersTheOtherTextFormatsToo) {
  ASSERT_TRUE(SetClipboardData(CF_UNICODETEXT, globalText(L"h\u00e9llo")));
  // Only the first format was placed; the other three are derived from it and listed after it.
  EXPECT_EQ((std::vector<UINT>{CF_UNICODETEXT, CF_TEXT, CF_OEMTEXT, CF_LOCALE}), formats());
  EXPECT_EQ(4, CountClipboardFormats());
  HANDLE narrow = GetClipboardData(CF_TEXT);
  ASSERT_NE(nullptr, narrow);
  EXPECT_STREQ("h\xc3\xa9llo", static_cast<const char*>(GlobalLock(narrow)));
  // The accented letter takes two bytes in UTF-8, so the text is 1 + 2 + 3 = 6 bytes, and the
  // terminating zero makes 7.
  EXPECT_EQ(7u, GlobalSize(narrow));
  GlobalUnlock(narrow);
  EXPECT_EQ(nullptr, GetClipboardData(CF_DIB));
}

TEST_F(ClipboardTest, RegisteredFormatsKeepTheirNamesAndOrder) {
  UINT rtf = RegisterClipboardFormatW(L"Rich Text Format");
  // Registered formats are numbered from 0xC000 up, clear of the standard ones.
  EXPECT_GE(rtf, 0xC000u);
  // Names are matched without regard to case, but the spelling registered first is kept.
  EXPECT_EQ(rtf, RegisterClipboardFormatW(L"rich text format"));
  wchar_t name[64];
  // The length leaves out the terminating zero.
  EXPECT_EQ(16, GetClipboardFormatNameW(rtf, name, 64));
  EXPECT_STREQ(L"Rich Text Format", name);
  EXPECT_EQ(0, GetClipboardFormatNameW(CF_TEXT, name, 64)) << "standard formats have no registered name";

  const char rtfText[] = "{\\rtf1 x}";
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof rtfText);
  std::memcpy(GlobalLock(h), rtfText, sizeof rtfText);
  GlobalUnlock(h);
  SetClipboardData(rtf, h);
  SetClipboardData(CF_UNICODETEXT, globalText(L"x"));
  auto list = formats();
  // Derived text formats may follow, so only the first two places are fixed: formats keep the
  // order in which they were set.
  ASSERT_GE(list.size(), 2u);
  EXPECT_EQ(rtf, list[0]);
  EXPECT_EQ(static_cast<UINT>(CF_UNICODETEXT), list[1]);
  EXPECT_TRUE(IsClipboardFormatAvailable(rtf));
}

TEST_F(ClipboardTest, OneThreadAtATimeAndDataOnlyWhileOpen) {
  SetClipboardData(CF_UNICODETEXT, globalText(L"mine"));
  BOOL otherOpened = TRUE;
  DWORD otherError = 0;
  std::thread([&] {
    otherOpened = OpenClipboard(nullptr);
    // The last error is kept per thread, so it must be read on the thread that failed.
    otherError = GetLastError();
  }).join();
  EXPECT_FALSE(otherOpened);
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), otherError);
  CloseClipboard();
  // Cleared first, so that the error read below can only come from the next call.
  SetLastError(0);
  EXPECT_EQ(nullptr, GetClipboardData(CF_UNICODETEXT));
  EXPECT_EQ(static_cast<DWORD>(ERROR_CLIPBOARD_NOT_OPEN), GetLastError());
  EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT)) << "what is offered can be asked without opening";
  // TearDown empties and closes the clipboard, so it has to be open again.
  ASSERT_TRUE(OpenClipboard(nullptr));
}

TEST(GlobalMemory, BlocksKnowTheirSizeAndRefuseStrangers) {
  HGLOBAL h = GlobalAlloc(GHND, 10);
  ASSERT_NE(nullptr, h);
  EXPECT_EQ(10u, GlobalSize(h));
  auto* p = static_cast<unsigned char*>(GlobalLock(h));
  EXPECT_EQ(0, p[9]) << "zero-filled";
  GlobalUnlock(h);
  // Growing may move the block and return another handle, so only the returned one is used
  // afterwards.
  h = GlobalReAlloc(h, 20, GMEM_MOVEABLE | GMEM_ZEROINIT);
  EXPECT_EQ(20u, GlobalSize(h));
  // Null means that the block was freed; on failure the handle itself comes back.
  EXPECT_EQ(nullptr, GlobalFree(h));
  int local = 0;
  // The address of a local was never allocated as a block, so it is refused instead of being taken
  // for one.
  EXPECT_EQ(nullptr, GlobalLock(&local));
  EXPECT_EQ(0u, GlobalSize(&local));
}

}  // namespace
