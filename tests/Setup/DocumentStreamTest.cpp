// The licence and readme documents streamed into a rich edit: each stream
// reads the file as it is then, and a file that cannot be opened leaves the
// rich edit as it was.

#include <controls/Controls.h>
#include <gtest/gtest.h>
#include <richedit.h>

#include <algorithm>
#include <string>
#include <vector>

#include <kernel/utf8.h>

#include "Setup/DocumentStream.h"
#include "support/ScratchFolder.h"

namespace documentstreamtest {

// Returns the whole text, with paragraphs parted by a lone CR, which is what the expected strings
// below use. An empty control gives a buffer of one null and so an empty string.
std::wstring textOf(HWND rich) {
  std::vector<wchar_t> buffer(static_cast<size_t>(::GetWindowTextLengthW(rich)) + 1, L'\0');
  // The range from 0 to -1 means all of the text. The message also writes a closing null, hence
  // the one extra character in the buffer.
  TEXTRANGEW range{{0, -1}, buffer.data()};
  ::SendMessageW(rich, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  return buffer.data();
}

TEST(DocumentStreamTest, EachStreamReadsTheFileAsItIsThen) {
  // The rich edit's class has to be registered first, or the window cannot be created.
  controls::registerClasses();
  HWND rich = ::CreateWindowExW(0, RICHEDIT_CLASSW, L"", WS_POPUP | ES_MULTILINE | ES_READONLY, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, rich);
  VRQTest::ScratchFolder folder;
  const std::string path = folder.write("LICENSE.rtf", "{\\rtf1 {\\b First} terms\\par}");
  const std::wstring wpath = folder.wfile("LICENSE.rtf");

  EXPECT_FALSE(VRQ::Setup::streamDocument(rich, folder.wfile("missing.rtf")));
  EXPECT_EQ(L"", textOf(rich)) << "a missing document leaves the rich edit empty";

  // The expected text has neither the bold markup nor a CR for the closing paragraph mark, which
  // shows the file was read as rich text.
  EXPECT_TRUE(VRQ::Setup::streamDocument(rich, wpath));
  EXPECT_EQ(L"First terms", textOf(rich));

  // Same path, new content: the second stream must replace the first text, not add to it or repeat
  // it.
  folder.write("LICENSE.rtf", "{\\rtf1 Second terms\\par and more\\par}");
  EXPECT_TRUE(VRQ::Setup::streamDocument(rich, wpath));
  EXPECT_EQ(L"Second terms\rand more", textOf(rich)) << "the file changed between showings";

  // The control now holds text, so this shows that a failed open does not clear it, which the
  // empty control above could not.
  EXPECT_FALSE(VRQ::Setup::streamDocument(rich, folder.wfile("missing.rtf")));
  EXPECT_EQ(L"Second terms\rand more", textOf(rich)) << "what was shown stays";
  ::DestroyWindow(rich);
}

TEST(DocumentStreamTest, EveryCultureShipsBothDocumentsUnderItsOwnTitle) {
  controls::registerClasses();
  HWND rich = ::CreateWindowExW(0, RICHEDIT_CLASSW, L"", WS_POPUP | ES_MULTILINE | ES_READONLY, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, rich);
  const std::string files = SETUP_TEST_SETUP_FILES;
  const std::vector<std::string> cultures = {"de", "en", "es_ES", "fr", "ja_JP", "ko", "pt", "ru", "zh", "zh_CN"};
  std::vector<std::wstring> titles;
  for (const std::string& culture : cultures) {
    for (const char* document : {"LICENSE.rtf", "INFORMATION.rtf"}) {
      SCOPED_TRACE(culture + "/" + document);
      ::SetWindowTextW(rich, L"");
      // The control was emptied just before, so a title read below cannot be left over from the
      // previous document.
      ASSERT_TRUE(VRQ::Setup::streamDocument(rich, win::fromUtf8(files + "/" + culture + "/" + document)));
      const std::wstring text = textOf(rich);
      // The title is the first paragraph; without any CR the whole text is taken.
      const std::wstring title = text.substr(0, text.find(L'\r'));
      EXPECT_EQ(0u, title.find(L"Corvane Orvelle \u2014 ")) << win::toUtf8(title);
      // Backslashes and braces would be raw markup, and a question mark or U+FFFD a character lost
      // in conversion. The shipped documents may therefore hold no question mark at all.
      EXPECT_EQ(std::wstring::npos, text.find_first_of(L"\\{}?\ufffd")) << "rich text read as text";
      titles.push_back(title);
    }
  }
  // adjacent_find compares neighbours only, so the titles are sorted first. All 20, from ten
  // cultures with two documents each, must differ, also between the two documents of one culture.
  std::sort(titles.begin(), titles.end());
  EXPECT_EQ(titles.end(), std::adjacent_find(titles.begin(), titles.end())) << "each culture its own titles";
  ::DestroyWindow(rich);
}

}  // namespace documentstreamtest
