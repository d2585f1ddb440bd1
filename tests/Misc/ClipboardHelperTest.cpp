// The clipboard helper picks one format by its order of preference, carries
// it as bytes under a format name, and puts back only formats that are
// plain bytes.
#include <gtest/gtest.h>
#include <win/clipboard.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "Misc/ClipboardHelper.h"

namespace {

using VRQ::ClipboardHelper;

// One format to put on the clipboard. A non-null registeredName wins and standard is then ignored,
// so the rows for registered formats pass 0 there.
struct Offer {
  const wchar_t* registeredName;  // null: the standard format below
  UINT standard;
  std::string bytes;
};

UINT formatOf(const Offer& o) { return o.registeredName ? RegisterClipboardFormatW(o.registeredName) : o.standard; }

// Replaces the clipboard's whole content. The fatal assertion leaves this helper alone, not the
// test that called it, and it needs the void return type.
void offer(const std::vector<Offer>& offers) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // Formats go on in the order of the list. In the two-format rows below the expected winner
  // stands second, so a helper that simply took the first format offered would fail them.
  for (const Offer& o : offers) {
    // SetClipboardData wants movable global memory, hence the lock around the copy.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, o.bytes.size());
    std::memcpy(GlobalLock(h), o.bytes.data(), o.bytes.size());
    GlobalUnlock(h);
    // Once the call succeeds the system owns the block, so it is not freed here.
    SetClipboardData(formatOf(o), h);
  }
  CloseClipboard();
}

// Reads back the whole block with its zero bytes. The texts in parentheses keep a clipboard that
// did not open apart from a format that is absent.
std::string held(UINT format) {
  if (!OpenClipboard(nullptr)) return "(not open)";
  std::string out = "(none)";
  if (HANDLE h = GetClipboardData(format)) out.assign(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
  CloseClipboard();
  return out;
}

TEST(ClipboardHelper, TheFirstFormatOfTheOrderOfPreferenceIsSent) {
  const std::wstring unicodeText = L"hi";
  // The terminating null belongs to the data: "hi" gives (2 + 1) * sizeof(wchar_t) bytes.
  const std::string unicodeBytes(reinterpret_cast<const char*>(unicodeText.c_str()),
                                 (unicodeText.size() + 1) * sizeof(wchar_t));
  const struct {
    const char* what;
    std::vector<Offer> offers;
    int result;
    std::string name;
    std::string bytes;
  } cases[] = {
      {"plain text", {{nullptr, CF_UNICODETEXT, unicodeBytes}}, 0, "13", unicodeBytes},
      {"rich text over text",
       {{nullptr, CF_UNICODETEXT, unicodeBytes}, {L"Rich Text Format", 0, "{\\rtf1 hi}"}},
       0, "Rich Text Format", "{\\rtf1 hi}"},
      {"a spreadsheet selection", {{L"Rich Text Format", 0, "{\\rtf1}"}, {nullptr, CF_SYLK, "ID;P"}}, 0, "4", "ID;P"},
      {"HTML over a picture", {{nullptr, CF_DIB, "BM"}, {L"HTML Format", 0, "<b>x</b>"}}, 0, "HTML Format",
       "<b>x</b>"},
      {"files only", {{nullptr, CF_HDROP, "/etc/passwd"}}, 2, "", ""},
      {"nothing", {}, 5, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    offer(c.offers);
    std::vector<char> bytes;
    // A name left over from before must be cleared: the rows with results 2 and 5 expect it empty.
    std::string name = "stale";
    EXPECT_EQ(ClipboardHelper::instance().getData(bytes, name), c.result);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.bytes);
  }
}

TEST(ClipboardHelper, OnlyFormatsOfPlainBytesArePutBack) {
  const struct {
    const char* name;
    bool taken;
    UINT format;  // where the bytes land when taken
  } cases[] = {
      {"13", true, CF_UNICODETEXT},
      {"1", true, CF_TEXT},
      {"4", true, CF_SYLK},
      {"8", true, CF_DIB},
      {"Rich Text Format", true, RegisterClipboardFormatW(L"Rich Text Format")},
      {"HTML Format", true, RegisterClipboardFormatW(L"HTML Format")},
      {"GIF", true, RegisterClipboardFormatW(L"GIF")},
      // Handles and file lists a peer could name.
      {"2", false, CF_BITMAP},
      {"3", false, CF_METAFILEPICT},
      {"9", false, CF_PALETTE},
      {"14", false, CF_ENHMETAFILE},
      {"15", false, CF_HDROP},
      {"768", false, 768},
      {"13x", false, 0},
      {"FileNameW", false, RegisterClipboardFormatW(L"FileNameW")},
      {"Shell IDList Array", false, RegisterClipboardFormatW(L"Shell IDList Array")},
      {"", false, 0},
  };
  const std::vector<char> data{'a', 'b', 'c', '\0'};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Known content goes in before each row, so that a refused setData can be seen to have left
    // the clipboard as it was.
    offer({{nullptr, CF_TEXT, "before"}});
    EXPECT_EQ(ClipboardHelper::instance().setData(c.name, data), c.taken);
    if (c.taken)
      EXPECT_EQ(held(c.format), std::string("abc\0", 4));
    else
      EXPECT_EQ(held(CF_TEXT), "before");
  }
  // Empty data is refused even under a name that is accepted above.
  EXPECT_FALSE(ClipboardHelper::instance().setData("13", {}));
}

// In the rows for 1, 13 and 14 the kind is the number plus 4, so "13" gives 17, while "15" gives 0
// and "0" gives 1, as "HTML Format" does. Having a kind does not mean that setData takes the
// format: "14" has one and is refused above.
TEST(ClipboardHelper, TheKindOfAFormatNameIsTold) {
  const struct {
    const wchar_t* name;
    unsigned kind;
  } cases[] = {
      {L"13", 17}, {L"1", 5}, {L"14", 18}, {L"15", 0}, {L"GIF", 2}, {L"GIF+Office Art", 3},
      {L"Rich Text Format", 4}, {L"HTML Format", 1}, {L"0", 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClipboardHelper::instance().getFormatType(c.name), c.kind);
  }
}

}  // namespace
