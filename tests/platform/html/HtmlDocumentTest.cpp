#include <gdi/ImageCodec.h>
#include <gdi/Surface.h>
#include <gdi/TestFont.h>
#include <gdi/bitmaps.h>
#include <gdi/colors.h>
#include <gdi/dc.h>
#include <gtest/gtest.h>
#include <html/HtmlDocument.h>
#include <win/clipboard.h>

#include <string>
#include <vector>

#include "PixelCanvas.h"
#include "support/ScratchFolder.h"

namespace {

// The page a conversation view writes, with the given style rules and base.
std::wstring page(const std::wstring& rules, const std::wstring& base = L"/nowhere/") {
  return L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Final//EN\">\n<html>\n<head>\n<style type=\"text/css\">\n" +
         rules + L"\n</style>\n<base href=\"" + base + L"\" /></head>\n" +
         L"<body style=\"overflow:auto; word-wrap:break-word;\">\n</body>\n</html>\n";
}

// An 8x8 picture of one colour as PNG bytes (none when it cannot be made).
std::vector<std::uint8_t> solidPng(std::uint32_t argb) {
  gdi::DecodedImage image;
  image.width = image.height = 8;
  image.pixels.assign(64, argb);
  std::vector<std::uint8_t> png;
  if (!gdi::encodePng(image, false, png)) png.clear();
  return png;
}

const wchar_t kRules[] = L"body {margin: 0px; font-size: 16px;} p {margin: 0px; color: RGB(255,0,0);}";

// Pixels as COLORREF values, and the rows where a colour shows.
class Canvas : public gditest::PixelCanvas {
 public:
  Canvas(int width, int height) : PixelCanvas(width, height) {}
  COLORREF at(int x, int y) const { return GetPixel(dc(), x, y) & 0xFFFFFF; }
  std::vector<int> rowsWith(COLORREF color) const {
    std::vector<int> rows;
    for (int y = 0; y < height(); ++y) {
      for (int x = 0; x < width(); ++x) {
        if (at(x, y) == color) {
          rows.push_back(y);
          break;
        }
      }
    }
    return rows;
  }
};

class HtmlDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.setViewport(200, 100);
    doc.write(page(kRules));
  }
  gdi::ScopedTestFontEverywhere testFont;
  html::HtmlDocument doc;
};

TEST_F(HtmlDocumentTest, FragmentsWrittenInPiecesRenderInOrder) {
  // Pieces may split a tag or a character reference.
  for (const wchar_t* piece : {L"<p>AA", L"A</", L"p><p style=\"color:RGB(0,0,255)\">B&a", L"mp;B</p>"}) {
    doc.write(piece);
  }
  EXPECT_EQ(doc.bodyText(), L"AAA\r\nB&B");
  Canvas canvas(200, 100);
  doc.draw(canvas.dc(), 0, 0);
  // The test font's cells are 8x16; a glyph is a 7-pixel wide block above the baseline.
  const std::vector<int> red = canvas.rowsWith(RGB(255, 0, 0));
  const std::vector<int> blue = canvas.rowsWith(RGB(0, 0, 255));
  ASSERT_FALSE(red.empty());
  ASSERT_FALSE(blue.empty());
  EXPECT_LT(red.back(), blue.front());
  EXPECT_EQ(canvas.at(4, red.front() + 2), RGB(255, 0, 0));
  EXPECT_EQ(canvas.at(22, red.front() + 2), RGB(255, 0, 0));   // third A
  EXPECT_NE(canvas.at(23, red.front() + 2), RGB(255, 0, 0));   // past it
  EXPECT_EQ(canvas.at(12, blue.front() + 2), RGB(0, 0, 255));  // the '&'
}

TEST_F(HtmlDocumentTest, AStyleSheetChangeRestylesTheConversation) {
  doc.write(L"<p class=\"message\">Hello</p>");
  Canvas canvas(200, 100);
  doc.draw(canvas.dc(), 0, 0);
  EXPECT_FALSE(canvas.rowsWith(RGB(255, 0, 0)).empty());
  // What the view does on a restyle: end the document, write the new page and the conversation again.
  doc.write(L"");
  doc.close();
  doc.write(page(std::wstring(kRules) + L"\np.message { color: RGB(0,128,0);}"));
  doc.write(L"<p class=\"message\">Hello</p>");
  doc.draw(canvas.dc(), 0, 0);
  EXPECT_TRUE(canvas.rowsWith(RGB(255, 0, 0)).empty());
  EXPECT_FALSE(canvas.rowsWith(RGB(0, 128, 0)).empty());
  EXPECT_EQ(doc.bodyText(), L"Hello");
}

TEST_F(HtmlDocumentTest, ALinkClickIsReportedAndNavigatesNowhere) {
  std::vector<std::wstring> reported;
  doc.setNavigateHandler([&](const std::wstring& url) { reported.push_back(url); });
  doc.write(L"<p>see <a href=\"http://e.example/x?y=1\">here</a></p><p><a href=\"javascript:steal()\">bad</a></p>");
  // "see " is four cells of 8 pixels; the link starts at 32.
  EXPECT_EQ(doc.linkAt(40, 5), L"http://e.example/x?y=1");
  EXPECT_EQ(doc.linkAt(8, 5), L"");
  doc.mouseDown(40, 5, false);
  EXPECT_EQ(doc.activeElementTag(), L"A");
  EXPECT_EQ(doc.activeElementText(), L"here");
  doc.mouseUp(41, 6);
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0], L"http://e.example/x?y=1");
  EXPECT_EQ(doc.bodyText(), L"see here\r\nbad");
  // The script link lost its address: nothing to report.
  doc.mouseDown(8, 21, false);
  doc.mouseUp(8, 21);
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(doc.activeElementTag(), L"BODY");
}

TEST_F(HtmlDocumentTest, DroppedConstructsHaveNoEffect) {
  int navigations = 0;
  doc.setNavigateHandler([&](const std::wstring&) { ++navigations; });
  doc.write(
      L"<p>a<script>document.write('EVIL')</script><iframe src=\"http://e.example/\">IFRAME</iframe>"
      L"<object data=\"x\">OBJ</object><embed src=\"x\"><form><input value=\"FORM\"></form></p>"
      L"<p onmouseover=\"x()\" style=\"background:url(http://e.example/t.png)\">b<img src=\"http://e.example/t.png\" "
      L"alt=\"T\"><a href=\"javascript:x()\">c</a></p><style>@import url(http://e.example/s.css);</style>");
  const std::string cleaned = doc.cleanedSource();
  for (const char* gone : {"EVIL", "script", "iframe", "IFRAME", "object", "embed", "form", "FORM", "onmouseover",
                           "e.example", "javascript", "@import"}) {
    EXPECT_EQ(cleaned.find(gone), std::string::npos) << gone << " in " << cleaned;
  }
  doc.selectAll();
  EXPECT_EQ(doc.selectedText(), L"a\r\nbTc");
  doc.mouseDown(24, 21, false);
  doc.mouseUp(24, 21);
  EXPECT_EQ(navigations, 0);
}

TEST_F(HtmlDocumentTest, LocalPicturesLoadAndRemoteOnesDoNot) {
  VRQTest::ScratchFolder folder;
  const std::vector<std::uint8_t> png = solidPng(0xFF00FF00u);  // opaque green
  ASSERT_FALSE(png.empty());
  folder.write("smile.png", std::string(png.begin(), png.end()));

  html::HtmlDocument local;
  local.setViewport(200, 100);
  local.write(page(kRules, std::wstring(folder.path().begin(), folder.path().end()) + L"/"));
  local.write(L"<p><img src=\"smile.png\" alt=\":-)\"><img src=\"http://e.example/smile.png\" alt=\"R\"></p>");
  Canvas canvas(200, 100);
  local.draw(canvas.dc(), 0, 0);
  const std::vector<int> green = canvas.rowsWith(RGB(0, 255, 0));
  ASSERT_EQ(green.size(), 8u);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(canvas.at(x, green.front()), RGB(0, 255, 0)) << x;
  // The same picture inline, as a data:image address.
  std::string base64;
  {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    unsigned value = 0;
    int bits = 0;
    for (std::uint8_t byte : png) {
      value = (value << 8) | byte;
      bits += 8;
      while (bits >= 6) base64 += kDigits[(value >> (bits -= 6)) & 63];
    }
    if (bits) base64 += kDigits[(value << (6 - bits)) & 63];
    while (base64.size() % 4) base64 += '=';
  }
  html::HtmlDocument inlined;
  inlined.setViewport(200, 100);
  inlined.write(page(kRules));
  inlined.write(L"<p><img src=\"data:image/png;base64," + std::wstring(base64.begin(), base64.end()) + L"\"></p>");
  Canvas other(200, 100);
  inlined.draw(other.dc(), 0, 0);
  EXPECT_EQ(other.rowsWith(RGB(0, 255, 0)).size(), 8u);
  // The remote picture has no address left: it takes no room and shows nothing.
  EXPECT_EQ(canvas.at(8, green.front()), RGB(255, 255, 255));
}

TEST_F(HtmlDocumentTest, CopyGivesTheSelectionAsTextAndHtml) {
  doc.write(L"<p class=\"message\">Hello <img src=\"smile.png\" alt=\":-)\"> world</p><p>second line</p>");
  EXPECT_EQ(doc.selectionType(), L"None");
  EXPECT_FALSE(doc.copySelection(nullptr));

  doc.selectAll();
  EXPECT_EQ(doc.selectionType(), L"Text");
  ASSERT_TRUE(doc.copySelection(nullptr));
  ASSERT_TRUE(OpenClipboard(nullptr));
  const auto* text = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(std::wstring(text), L"Hello :-) world\r\nsecond line");
  const auto* markup = static_cast<const char*>(GlobalLock(GetClipboardData(RegisterClipboardFormatW(L"HTML Format"))));
  ASSERT_NE(markup, nullptr);
  const std::string m = markup;
  CloseClipboard();
  EXPECT_NE(m.find("Version:0.9"), std::string::npos);
  EXPECT_NE(m.find("<!--StartFragment--><p class=\"message\">Hello <img src=\"smile.png\" alt=\":-)\"> world</p>"
                   "<p>second line</p><!--EndFragment-->"),
            std::string::npos)
      << m;

  // A drag from the left of "Hello" into "world" (the picture has no file here and takes no room).
  doc.mouseDown(1, 5, false);
  doc.mouseMove(50, 5, true);
  doc.mouseUp(8 * 6 + 8 + 8 * 2, 5);
  EXPECT_EQ(doc.selectedText(), L"Hello :-) wo");
  EXPECT_EQ(doc.selectedHtml(), L"<p class=\"message\">Hello <img src=\"smile.png\" alt=\":-)\"> wo</p>");
  doc.clearSelection();
  EXPECT_EQ(doc.selectionType(), L"None");
}

TEST_F(HtmlDocumentTest, TheSelectionIsPaintedInTheHighlightColours) {
  doc.write(L"<p>abc</p>");
  doc.mouseDown(0, 5, false);
  doc.mouseMove(10, 5, true);
  doc.mouseUp(11, 5);  // short of the middle of the second character
  EXPECT_EQ(doc.selectedText(), L"a");
  Canvas canvas(200, 100);
  doc.draw(canvas.dc(), 0, 0);
  EXPECT_EQ(canvas.at(4, 0), GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF);  // above the glyph, in its cell
  EXPECT_EQ(canvas.at(7, 5), GetSysColor(COLOR_HIGHLIGHT) & 0xFFFFFF);  // the gap between glyphs
  EXPECT_EQ(canvas.at(4, 5), GetSysColor(COLOR_HIGHLIGHTTEXT) & 0xFFFFFF);
  EXPECT_EQ(canvas.at(12, 5), RGB(255, 0, 0));
  EXPECT_EQ(canvas.at(12, 0), RGB(255, 255, 255));
}

TEST_F(HtmlDocumentTest, ScrollingStaysWithinTheContentAndWhereItWasLeft) {
  for (int i = 0; i < 20; ++i) doc.write(L"<p>line</p>");
  EXPECT_EQ(doc.scrollHeight(), 20 * 16);
  EXPECT_EQ(doc.clientHeight(), 100);
  doc.setScrollTop(1000000);
  EXPECT_EQ(doc.scrollTop(), 320 - 100);
  doc.setScrollTop(-5);
  EXPECT_EQ(doc.scrollTop(), 0);
  doc.setScrollTop(40);
  doc.write(L"<p>more</p>");
  EXPECT_EQ(doc.scrollHeight(), 21 * 16);
  EXPECT_EQ(doc.scrollTop(), 40);
  // Drawing shows the content from the scroll position: line 3 at the top.
  Canvas canvas(200, 100);
  doc.draw(canvas.dc(), 0, 0);
  EXPECT_EQ(canvas.rowsWith(RGB(255, 0, 0)).front(), 0);
  // A taller view than the content cannot stay scrolled.
  doc.setViewport(200, 1000);
  EXPECT_EQ(doc.scrollTop(), 0);
  EXPECT_EQ(doc.scrollHeight(), 1000);
}

TEST_F(HtmlDocumentTest, AWriteAfterCloseStartsANewDocument) {
  doc.write(L"<p>old</p>");
  doc.close();
  EXPECT_EQ(doc.bodyText(), L"old");
  doc.write(page(kRules));
  doc.write(L"<p>new</p>");
  EXPECT_EQ(doc.bodyText(), L"new");
}

TEST_F(HtmlDocumentTest, APageHeadWrittenRuleByRuleStaysOutOfTheBody) {
  doc.write(L"");
  doc.close();
  const std::wstring whole = page(kRules);
  const size_t rules = whole.find(kRules);
  const size_t rest = rules + std::wstring(kRules).size();
  // The document is looked at after every write, as the browser's view does.
  for (const std::wstring& piece : {whole.substr(0, rules), std::wstring(kRules), whole.substr(rest)}) {
    doc.write(piece);
    EXPECT_EQ(doc.bodyText(), L"");
  }
  doc.write(L"<p>styled</p>");
  EXPECT_EQ(doc.bodyText(), L"styled");
  Canvas canvas(200, 100);
  doc.draw(canvas.dc(), 0, 0);
  EXPECT_FALSE(canvas.rowsWith(RGB(255, 0, 0)).empty()) << "the rules apply";
}

}  // namespace

namespace {

// The copy of the conversation view: pictures replaced by their alternative
// text in a document of its own, then the body's text.
TEST_F(HtmlDocumentTest, ElementsCanBeReadAndPicturesReplacedByText) {
  doc.write(L"<p id=\"m\">Hi <img src=\"a.png\" alt=\":-)\"> and <IMG alt=\"&lt;3\"> <img src=\"b.png\"></p>");
  EXPECT_EQ(html::HtmlDocument::tagName(doc.bodyElement()), L"BODY");
  EXPECT_EQ(html::HtmlDocument::tagName(doc.rootElement()), L"HTML");
  EXPECT_EQ(html::HtmlDocument::tagName(doc.activeElement()), L"BODY");
  const auto images = doc.elementsByTagName(L"IMG");
  ASSERT_EQ(images.size(), 3u);
  std::wstring alt;
  ASSERT_TRUE(doc.attribute(images[1], L"ALT", alt));
  EXPECT_EQ(alt, L"<3");
  EXPECT_FALSE(doc.attribute(images[2], L"alt", alt));
  for (const auto& image : images) {
    if (doc.attribute(image, L"alt", alt)) {
      EXPECT_EQ(doc.setOuterHtml(image, alt), S_OK);
    }
  }
  // The space before the picture without alternative text stays, as in a browser.
  EXPECT_EQ(doc.innerText(doc.bodyElement()), L"Hi :-) and <3 ");
  EXPECT_EQ(doc.elementsByTagName(L"p").size(), 1u);
  EXPECT_EQ(doc.innerText(doc.elementsByTagName(L"P")[0]), L"Hi :-) and <3 ");
  EXPECT_EQ(doc.setOuterHtml(doc.bodyElement(), L"x"), E_INVALIDARG);
  // Markup given as outer HTML keeps only its text.
  EXPECT_EQ(doc.setOuterHtml(doc.elementsByTagName(L"p")[0], L"<b>bold</b> &amp; <script>x()</script>"), S_OK);
  EXPECT_EQ(doc.bodyText(), L"bold & ");
}

// What a peer sends never makes the view read a file of its choosing: each
// way of naming a picture outside the theme's folder draws nothing.
TEST_F(HtmlDocumentTest, PeerContentCannotNameAPictureOutsideTheTheme) {
  VRQTest::ScratchFolder folder;
  const std::vector<std::uint8_t> png = solidPng(0xFF0000FFu);  // opaque blue
  ASSERT_FALSE(png.empty());
  folder.write("probe.png", std::string(png.begin(), png.end()));
  folder.write("theme/x", "");
  const std::wstring root(folder.path().begin(), folder.path().end());
  const std::wstring probe = root + L"/probe.png";
  const std::wstring forms[] = {
      L"<img src=\"file://" + probe + L"\">",
      L"<img src=\"file://localhost" + probe + L"\">",
      L"<img src=\"FILE:" + probe + L"\">",
      L"<img src=\"" + probe + L"\">",
      L"<img src=\"../probe.png\">",
      L"<img src=\"..\\probe.png\">",
      L"<img src=\"theme/../../probe.png\">",
      L"<p style=\"background:url(file://" + probe + L"); width:8px; height:8px\"></p>",
      L"<p style=\"background:url('" + probe + L"'); width:8px; height:8px\"></p>",
      L"<style>p.x{background:url(file://" + probe + L");width:8px;height:8px}</style><p class=\"x\"></p>",
      L"<base href=\"file://" + root + L"/\"><img src=\"probe.png\">",
      L"<table background=\"" + probe + L"\"><tr><td>t</td></tr></table>",
  };
  for (const std::wstring& form : forms) {
    SCOPED_TRACE(std::string(form.begin(), form.end()));
    html::HtmlDocument view;
    view.setViewport(200, 100);
    view.write(page(kRules, root + L"/theme/"));
    view.write(L"<p>a</p>" + form);
    Canvas canvas(200, 100);
    view.draw(canvas.dc(), 0, 0);
    EXPECT_TRUE(canvas.rowsWith(RGB(0, 0, 255)).empty());
    const std::string cleaned = view.cleanedSource();
    EXPECT_EQ(cleaned.find(folder.path() + "/probe"), std::string::npos) << cleaned;
    EXPECT_EQ(cleaned.find(".."), std::string::npos) << cleaned;
  }
}

}  // namespace
