// The licence and readme documents streamed into a rich edit: each stream
// reads the file as it is then, and a file that cannot be opened leaves the
// rich edit as it was.

#include <controls/Controls.h>
#include <gtest/gtest.h>
#include <richedit.h>

#include <string>

#include "Setup/DocumentStream.h"
#include "support/ScratchFolder.h"

namespace documentstreamtest {

std::wstring textOf(HWND rich) {
  wchar_t buffer[256] = {};
  TEXTRANGEW range{{0, -1}, buffer};
  ::SendMessageW(rich, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range));
  return buffer;
}

TEST(DocumentStreamTest, EachStreamReadsTheFileAsItIsThen) {
  controls::registerClasses();
  HWND rich = ::CreateWindowExW(0, RICHEDIT_CLASSW, L"", WS_POPUP | ES_MULTILINE | ES_READONLY, 0, 0, 200, 100,
                                nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, rich);
  VRQTest::ScratchFolder folder;
  const std::string path = folder.write("LICENSE.rtf", "{\\rtf1 {\\b First} terms\\par}");
  const std::wstring wpath = folder.wfile("LICENSE.rtf");

  EXPECT_FALSE(VRQ::Setup::streamDocument(rich, folder.wfile("missing.rtf")));
  EXPECT_EQ(L"", textOf(rich)) << "a missing document leaves the rich edit empty";

  EXPECT_TRUE(VRQ::Setup::streamDocument(rich, wpath));
  EXPECT_EQ(L"First terms", textOf(rich));

  folder.write("LICENSE.rtf", "{\\rtf1 Second terms\\par and more\\par}");
  EXPECT_TRUE(VRQ::Setup::streamDocument(rich, wpath));
  EXPECT_EQ(L"Second terms\rand more", textOf(rich)) << "the file changed between showings";

  EXPECT_FALSE(VRQ::Setup::streamDocument(rich, folder.wfile("missing.rtf")));
  EXPECT_EQ(L"Second terms\rand more", textOf(rich)) << "what was shown stays";
  ::DestroyWindow(rich);
}

}  // namespace documentstreamtest
