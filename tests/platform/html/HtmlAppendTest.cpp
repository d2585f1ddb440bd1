// A conversation grows at its end: appended messages are laid out alone and
// the view repaints only what they add, while the document looks, scrolls,
// selects and reads exactly as one laid out whole.
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <html/HtmlDocument.h>
#include <gdi/Surface.h>
#include <html/HtmlView.h>
#include <win/display.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "PixelCanvas.h"
#include "support/MessagePump.h"

namespace htmlappendtest {
namespace {

// The conversation pane's page, its body's text at `bodyFontSize`.
std::wstring page(const std::wstring& bodyFontSize) {
  return L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Final//EN\">\n<html>\n<head>\n<style type=\"text/css\">\n"
         L"body {margin: 1px; font-size: " +
         bodyFontSize +
         L";}\n"
         L"p {padding-left: 5px; padding-right: 5px; margin: 0px 0px 0px 0px;}\n"
         L"p.infoRecv { color: RGB(150,80,80); font-weight: bold;}\n"
         L"p.message { color: RGB(0,0,0); padding-left: 15px;}\n"
         L"div.note { border-top: 2px solid RGB(0,0,255); background-color: RGB(230,230,250); }\n"
         L"</style>\n<base href=\"/nowhere/\" /></head>\n"
         L"<body style=\"overflow:auto; word-wrap:break-word;\">\n</body>\n</html>\n";
}
const std::wstring kPage = page(L"16px");

// Messages as the conversation window writes them, with the kinds of
// content it carries; the last ones tie themselves to what is before them
// (a margin, a float), which only a whole layout places right.
std::vector<std::wstring> messages() {
  std::vector<std::wstring> list;
  for (int i = 0; i < 12; ++i) {
    list.push_back(L"<p class=\"infoRecv\">Ann says (10:" + std::to_wstring(10 + i) +
                   L"):</p>\n<p class=\"message\">Message " + std::to_wstring(i) +
                   L": the quick brown fox <b>jumps</b> over the <a href=\"http://example.com/\">lazy dog</a>"
                   L" averyveryverylongwordthatwrapssomewhere</p>\n");
  }
  list.push_back(L"<div class=\"note\">A note<br>on two lines</div>");
  list.push_back(L"<p class=\"message\">after the note</p>");
  list.push_back(L"<p style=\"margin-top: 7px\">with a margin</p>");
  list.push_back(L"<p><span style=\"float: right\">floating</span>and text</p><p>below</p>");
  list.push_back(L"<p class=\"message\">the last</p>");
  return list;
}

const int kWidth = 220;
const int kHeight = 90;

// The document drawn at `top` as raw pixels.
std::vector<std::uint32_t> pixelsAt(html::HtmlDocument& doc, int top) {
  gditest::PixelCanvas canvas(kWidth, kHeight);
  doc.setScrollTop(top);
  doc.draw(canvas.dc(), 0, 0);
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) pixels.push_back(canvas.at(x, y));
  }
  return pixels;
}

TEST(HtmlAppend, MessagesLaidOutAsTheyComeLookAndReadAsOneWholeLayout) {
  gdi::ScopedTestFontEverywhere testFont;
  const std::vector<std::wstring> list = messages();
  // A size of its own, and one relative to the page's (as the pane's is).
  for (const wchar_t* size : {L"16px", L"83%"})
  for (std::size_t count = 1; count <= list.size(); ++count) {
    SCOPED_TRACE(size[0] == L'1' ? "16px" : "83%");
    html::HtmlDocument growing;
    growing.setViewport(kWidth, kHeight);
    growing.write(page(size));
    growing.scrollHeight();
    html::HtmlDocument whole;
    whole.setViewport(kWidth, kHeight);
    whole.write(page(size));
    std::wstring all;
    for (std::size_t i = 0; i < count; ++i) {
      growing.write(list[i]);
      growing.setScrollTop(growing.scrollHeight());  // laid out after each, as the view does
      all += list[i];
    }
    whole.write(all);
    ASSERT_EQ(whole.scrollHeight(), growing.scrollHeight()) << count << " messages";
    for (int top = 0; top < whole.scrollHeight(); top += kHeight / 3) {
      ASSERT_EQ(pixelsAt(whole, top), pixelsAt(growing, top)) << count << " messages, scrolled to " << top;
    }
    whole.selectAll();
    growing.selectAll();
    EXPECT_EQ(whole.selectedText(), growing.selectedText());
    EXPECT_EQ(whole.linkAt(60, 20 - whole.scrollTop()), growing.linkAt(60, 20 - growing.scrollTop()));
  }
}

// Texts measured while a message is laid out: the same at 200 messages as at
// 10, so the earlier messages are not laid out again.
TEST(HtmlAppend, AnAppendLaysOutTheNewMessageOnly) {
  gdi::ScopedTestFontEverywhere testFont;
  const std::wstring next = messages()[0];
  std::vector<std::size_t> costs;
  for (int before : {10, 200}) {
    html::HtmlDocument doc;
    doc.setViewport(kWidth, kHeight);
    doc.write(kPage);
    for (int i = 0; i < before; ++i) {
      doc.write(messages()[std::size_t(i % 12)]);
      doc.scrollHeight();
    }
    const std::size_t measured = doc.textMeasures();
    doc.takeChangedTop();
    const int end = doc.scrollHeight();
    doc.write(next);
    EXPECT_GT(doc.scrollHeight(), end);
    costs.push_back(doc.textMeasures() - measured);
    EXPECT_EQ(end, doc.takeChangedTop()) << "only what is below the old end changed";
    EXPECT_EQ(INT_MAX, doc.takeChangedTop());
  }
  EXPECT_GT(costs[0], 0u);
  EXPECT_EQ(costs[0], costs[1]);
}

class HtmlAppendViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"HtmlAppendViewTestParent";
    RegisterClassW(&wc);
    top = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 320, 200,
                          nullptr, nullptr, nullptr, nullptr);
    view = html::createHtmlView(top, 7, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 120});
    ASSERT_NE(view, nullptr);
    doc = html::htmlViewDocument(view);
    doc->write(kPage);
  }
  void TearDown() override {
    DestroyWindow(top);
    VRQTest::pumpUntilIdle();
  }
  // Appended as the conversation pane appends: written, then scrolled to the end.
  void append(const std::wstring& message) {
    doc->write(message);
    html::htmlViewContentChanged(view);
    html::htmlViewScrollTo(view, doc->scrollHeight());
  }
  RECT updateRect() const {
    RECT rect{};
    GetUpdateRect(view, &rect, FALSE);
    return rect;
  }
  bool nothingToPaint() const { return GetUpdateRect(view, nullptr, FALSE) == FALSE; }

  gdi::ScopedTestFontEverywhere testFont;
  HWND top = nullptr;
  HWND view = nullptr;
  html::HtmlDocument* doc = nullptr;
};

TEST_F(HtmlAppendViewTest, AnAppendRepaintsOnlyTheStripItAdds) {
  for (int i = 0; i < 30; ++i) append(L"<p>line " + std::to_wstring(i) + L"</p>");
  VRQTest::pumpUntilIdle();
  ASSERT_TRUE(nothingToPaint());
  RECT client;
  GetClientRect(view, &client);

  // Following the end: the shown lines move up and only the new one is painted.
  const int end = doc->scrollHeight();
  append(L"<p>one more</p>");
  const int added = doc->scrollHeight() - end;
  ASSERT_GT(added, 0);
  EXPECT_EQ(updateRect().top, client.bottom - added);
  EXPECT_EQ(updateRect().bottom, client.bottom);
  VRQTest::pumpUntilIdle();

  // Away from the end, an append below the view repaints nothing.
  html::htmlViewScrollTo(view, 0);
  VRQTest::pumpUntilIdle();
  doc->write(L"<p>unseen</p>");
  html::htmlViewContentChanged(view);
  EXPECT_TRUE(nothingToPaint());
}

// What the view shows after appends painted strip by strip, the rest moved
// by the scroll, is what a whole repaint shows.
TEST_F(HtmlAppendViewTest, AppendsPaintedStripByStripShowWhatAWholeRepaintShows) {
  std::vector<std::uint32_t> painted;
  for (int i = 0; i < 25; ++i) {
    append(L"<p>line " + std::to_wstring(i) + (i % 3 ? L"" : L" <b>bold</b> and a longer text that wraps") + L"</p>");
    if (i % 4 == 0) VRQTest::pumpUntilIdle();  // some appends painted alone, some together
  }
  VRQTest::pumpUntilIdle();
  auto pixels = [this] {
    std::vector<std::uint32_t> all;
    auto surface = win::WindowSurface(top);
    EXPECT_TRUE(surface);
    if (!surface) return all;
    RECT client;
    GetClientRect(view, &client);
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) all.push_back(surface->pixel(x, y) & 0xFFFFFF);
    }
    return all;
  };
  painted = pixels();
  ASSERT_TRUE(std::any_of(painted.begin(), painted.end(), [](std::uint32_t p) { return p != 0xFFFFFF; }))
      << "nothing was painted";
  InvalidateRect(view, nullptr, FALSE);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(pixels(), painted);
}

TEST_F(HtmlAppendViewTest, PiecesWrittenAreLaidOutOnceAndPaintedWhereTheyShow) {
  for (int i = 0; i < 12; ++i) append(L"<p>line " + std::to_wstring(i) + L"</p>");
  VRQTest::pumpUntilIdle();
  const int end = doc->scrollHeight();
  for (const wchar_t* piece : {L"<p>in ", L"two</p>"}) {
    doc->write(piece);
    html::htmlViewContentWritten(view);
  }
  VRQTest::pumpUntilIdle();
  EXPECT_GT(doc->scrollHeight(), end);
  EXPECT_TRUE(nothingToPaint()) << "painted once the pieces were in";
}

}  // namespace
}  // namespace htmlappendtest
