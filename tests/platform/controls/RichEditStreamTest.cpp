// Streaming into the rich edit (EM_STREAMIN): rich text and plain text from
// a callback that hands over a few bytes at a time, the whole text or the
// selection replaced, a callback's error, tabs at their stops, and a small
// licence document as it is drawn.

#include <afxcmn.h>
#include <controls/Controls.h>
#include <win/testing.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "ListViewFixture.h"
#include "support/ReferencePicture.h"

namespace richeditstreamtest {

using namespace ListViewTest;

// The bytes of a document, handed out `chunk` at a time; `failAfter`
// calls, the callback answers an error.
struct Source {
  // May hold zero bytes, as UTF-16 text does, so its length comes from the string and not from a
  // terminator.
  std::string bytes;
  // Offset of the next byte to hand out; it stops at bytes.size().
  size_t at = 0;
  // Small enough to cut through tokens: the first seven bytes of "{\rtf1\ansi" end with the
  // backslash of \ansi, so the reader has to carry its state from call to call.
  LONG chunk = 7;
  // Counts the calls that succeeded, the one that hands over zero bytes at the end included; a
  // failing call is not counted.
  int calls = 0;
  // Negative means no failure; 0 would fail the very first call.
  int failAfter = -1;
};

// Gives the least of what the control asks for, the chunk and what is left. Once the source is
// used up that is 0 bytes with a result of 0, which tells the control that the stream has ended. A
// nonzero result stops it and ends up in EDITSTREAM::dwError.
DWORD CALLBACK readSource(DWORD_PTR cookie, LPBYTE buffer, LONG cb, LONG* read) {
  auto* source = reinterpret_cast<Source*>(cookie);
  // Tested before anything is copied, so a failing call hands over no bytes and leaves the source
  // where it was.
  if (source->failAfter >= 0 && source->calls >= source->failAfter) return 5;
  ++source->calls;
  const size_t n = std::min({static_cast<size_t>(cb), static_cast<size_t>(source->chunk),
                             source->bytes.size() - source->at});
  std::memcpy(buffer, source->bytes.data() + source->at, n);
  source->at += n;
  *read = static_cast<LONG>(n);
  return 0;
}

// EM_STREAMIN calls back before SendMessageW returns, so the stream record and the source may live
// on the stack. The source keeps its offset and call count afterwards, so a second stream needs a
// fresh one.
LRESULT streamIn(HWND rich, WPARAM format, Source& source, DWORD* error = nullptr) {
  EDITSTREAM stream{reinterpret_cast<DWORD_PTR>(&source), 0, &readSource};
  const LRESULT result = SendMessageW(rich, EM_STREAMIN, format, reinterpret_cast<LPARAM>(&stream));
  if (error) *error = stream.dwError;
  return result;
}

class RichEditStreamTest : public Fixture {
 protected:
  HWND makeRich(DWORD style = ES_MULTILINE, int width = 300, int height = 100) {
    HWND rich = CreateWindowExW(0, RICHEDIT_CLASSW, L"", WS_CHILD | WS_VISIBLE | style, 10, 10, width, height, parent,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kId)), nullptr, nullptr);
    SendMessageW(rich, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    pump();
    return rich;
  }
  // Holds at most 511 characters, and the control isn't told the limit.
  static std::wstring text(HWND rich) {
    wchar_t buffer[512] = {};
    TEXTRANGEW r{{0, -1}, buffer};
    SendMessageW(rich, EM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&r));
    return buffer;
  }
  // Moves the selection to the range and leaves it there, so read the selection first where a test
  // cares about it.
  static CHARFORMATW formatOf(HWND rich, int from, int to) {
    CHARRANGE r{from, to};
    SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
    CHARFORMATW cf{};
    cf.cbSize = sizeof cf;
    SendMessageW(rich, EM_GETCHARFORMAT, SCF_SELECTION, reinterpret_cast<LPARAM>(&cf));
    return cf;
  }
  static POINT posOf(HWND rich, int pos) {
    POINTL p{0, 0};
    SendMessageW(rich, EM_POSFROMCHAR, reinterpret_cast<WPARAM>(&p), pos);
    return POINT{p.x, p.y};
  }
};

TEST_F(RichEditStreamTest, RichTextReplacesTheWholeTextWithItsFormats) {
  HWND rich = makeRich();
  SetWindowTextW(rich, L"old text");
  // Set so that the check for a cleared flag below proves something: the stream itself must have
  // reset it.
  SendMessageW(rich, EM_SETMODIFY, TRUE, 0);
  Source source;
  source.bytes =
      "{\\rtf1\\ansi{\\colortbl;\\red200\\green0\\blue0;}{\\b Title}\\par "
      "caf\\'e9 {\\cf1\\fs28 red}\\par}";
  // "Title" is 5, the break 1 and "café red" 8, together 14.
  EXPECT_EQ(14, streamIn(rich, SF_RTF, source)) << "the characters read, the last paragraph mark not among them";
  // The document has 87 bytes, which at seven a call takes at least 13 calls.
  EXPECT_GT(source.calls, 5) << "a few bytes at a time";
  EXPECT_EQ(L"Title\rcaf\u00e9 red", text(rich));
  EXPECT_EQ(2, SendMessageW(rich, EM_GETLINECOUNT, 0, 0));
  EXPECT_FALSE(SendMessageW(rich, EM_GETMODIFY, 0, 0));
  EXPECT_FALSE(SendMessageW(rich, EM_CANUNDO, 0, 0));

  const CHARFORMATW title = formatOf(rich, 0, 5);
  EXPECT_TRUE(title.dwMask & CFM_BOLD);
  EXPECT_TRUE(title.dwEffects & CFE_BOLD);
  // "Title" and its break fill 0 to 5 and "café " 6 to 10, so "red" starts at 11.
  const CHARFORMATW red = formatOf(rich, 11, 14);
  EXPECT_FALSE(red.dwEffects & CFE_BOLD);
  EXPECT_FALSE(red.dwEffects & CFE_AUTOCOLOR);
  // The colour table opens with an empty entry, number 0, so \cf1 means the first colour written
  // out.
  EXPECT_EQ(RGB(200, 0, 0), red.crTextColor);
  // \fs counts half points: 28 is 14 points, and 14 * 20 = 280 twips.
  EXPECT_EQ(280, red.yHeight);
  // No \cf applies to "café", so it keeps the automatic colour.
  const CHARFORMATW plain = formatOf(rich, 6, 10);
  EXPECT_TRUE(plain.dwEffects & CFE_AUTOCOLOR);

  Source again;
  again.bytes = "{\\rtf1 second}";
  streamIn(rich, SF_RTF, again);
  EXPECT_EQ(L"second", text(rich)) << "each stream replaces the whole text";
}

TEST_F(RichEditStreamTest, PlainTextIsReadAsUtf8OrUtf16) {
  HWND rich = makeRich();
  Source utf8;
  utf8.bytes = "line one\r\nl\xc3\xadnea\ttwo\n";
  // 8 for "line one", 1 for the break, 5 for "línea" whose two-byte letter counts once, 1 for the
  // tab and 3 for "two". The final line feed is not counted and does not show in the text.
  EXPECT_EQ(18, streamIn(rich, SF_TEXT, utf8));
  EXPECT_EQ(L"line one\rl\u00ednea\ttwo", text(rich));

  Source utf16;
  // The length is given because the literal holds zero bytes, at the first of which the string
  // would otherwise end. Chunks of seven also split the fourth unit, so its low byte comes in one
  // call and its high byte in the next.
  utf16.bytes = std::string("h\0i\0\r\0\n\0\xac\x20", 10);
  streamIn(rich, SF_TEXT | SF_UNICODE, utf16);
  EXPECT_EQ(L"hi\r\u20ac", text(rich));

  Source notRtf;
  // Rich text is told by its opening "{\rtf"; here those characters come later, so they stay
  // literal.
  notRtf.bytes = "not {\\rtf at all";
  streamIn(rich, SF_RTF, notRtf);
  EXPECT_EQ(L"not {\\rtf at all", text(rich)) << "bytes that are not rich text are read as text";
}

TEST_F(RichEditStreamTest, WithSelectionOnlyTheSelectionIsReplaced) {
  HWND rich = makeRich();
  SetWindowTextW(rich, L"one two three");
  CHARRANGE r{4, 7};
  SendMessageW(rich, EM_EXSETSEL, 0, reinterpret_cast<LPARAM>(&r));
  Source source;
  source.bytes = "{\\rtf1 {\\i 2}\\par}";
  streamIn(rich, SF_RTF | SFF_SELECTION, source);
  EXPECT_EQ(L"one 2\r three", text(rich)) << "in the selection, the last paragraph mark stays";
  CHARRANGE after{};
  SendMessageW(rich, EM_EXGETSEL, 0, reinterpret_cast<LPARAM>(&after));
  // The new text is "2" and a break, two characters from 4, so the caret stands at 6.
  EXPECT_EQ(6, after.cpMin);
  // Comes after the selection was read, since formatOf changes it.
  EXPECT_TRUE(formatOf(rich, 4, 5).dwEffects & CFE_ITALIC);
}

TEST_F(RichEditStreamTest, ACallbacksErrorEndsTheStreamWithWhatWasRead) {
  HWND rich = makeRich();
  SetWindowTextW(rich, L"before");
  Source source;
  source.bytes = "{\\rtf1 abcdefghijklmnop}";
  // Two calls of seven bytes succeed: "{\rtf1 " and then "abcdefg". The group is still open when
  // the third call fails.
  source.failAfter = 2;
  DWORD error = 0;
  streamIn(rich, SF_RTF, source, &error);
  // 5 is the value readSource returns when it fails.
  EXPECT_EQ(5u, error);
  EXPECT_EQ(L"abcdefg", text(rich)) << "the fourteen bytes handed over";

  // The first call already hands over zero bytes. An empty stream still replaces the text, so the
  // letters read before are gone.
  Source empty;
  EXPECT_EQ(0, streamIn(rich, SF_RTF, empty));
  EXPECT_EQ(L"", text(rich));
  EXPECT_EQ(0, SendMessageW(rich, EM_STREAMIN, SF_RTF, 0)) << "no stream, nothing read";
}

TEST_F(RichEditStreamTest, TabsStopEveryHalfInch) {
  HWND rich = makeRich();
  Source source;
  // The positions are a0 tab1 b2 break3 tab4 tab5 c6 break7, then abcdefg from 8 to 14, tab15 and
  // d16.
  source.bytes = "{\\rtf1 a\\tab b\\par\\tab\\tab c\\par abcdefg\\tab d}";
  streamIn(rich, SF_RTF, source);
  // 96 pixels an inch, stops every 48 from the text's left (1 pixel in).
  EXPECT_EQ(1 + 48, posOf(rich, 2).x);
  // The second tab starts exactly on the stop at 48 and moves on to 96.
  EXPECT_EQ(1 + 96, posOf(rich, 6).x);
  EXPECT_EQ(1 + 96, posOf(rich, 16).x) << "past seven characters (56 pixels), the next stop";
}

TEST(RichEditLicenceTest, ALicenceDocumentIsDrawnWithItsFormats) {
  VRQTest::ReferenceLook look;
  // This test has no fixture behind it, so it registers the window classes itself.
  controls::registerClasses();
  HWND top = CreateWindowExW(0, L"Static", L"", WS_POPUP | WS_VISIBLE, 40, 40, 420, 230, nullptr, nullptr, nullptr,
                             nullptr);
  ASSERT_NE(nullptr, top);
  HWND rich = CreateWindowExW(WS_EX_CLIENTEDGE, RICHEDIT_CLASSW, L"",
                              WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY, 10, 10, 400, 210, top,
                              nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, rich);
  Source source;
  source.bytes =
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Tahoma;}{\\f1\\fmodern Courier New;}}"
      "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green70\\blue140;\\red170\\green0\\blue0;}"
      "{\\*\\generator Riched20 5.50.99.2050;}\\viewkind4\\uc1\\pard\\f0\\fs16"
      "{\\cf2\\b\\fs24 Licence agreement\\par}\\par "
      "Read this agreement {\\b carefully} before you install the software. By installing it you accept "
      "{\\i all} of its terms.\\par\\par "
      "\\tab 1.\\tab {\\ul Use.} You may install the software on any computer you use.\\par "
      "\\tab 2.\\tab {\\ul Copies.} You may not sell copies of it\\emdash not even one.\\par "
      "{\\cf3 Caf\\'e9 \\u8364? Espa\\u241?ol}\\par }";
  streamIn(rich, SF_RTF, source);
  // No messages are pumped here, so painting is asked for directly before the picture is compared.
  UpdateWindow(top);
  EXPECT_TRUE(look.drawnAsReference(top, QUENBY_PLATFORM_CONTROLS_DATA, "rich-edit-licence.png"));
  // The rich edit is a child of this window and goes with it.
  DestroyWindow(top);
}

}  // namespace richeditstreamtest
