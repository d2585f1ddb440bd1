#include <gdi/Surface.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <html/HtmlDocument.h>
#include <html/HtmlView.h>
#include <win/display.h>
#include <win/scrollbar.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace htmlviewtest {
namespace {

const wchar_t kPage[] =
    L"<html><head><style type=\"text/css\">body {margin: 0px; font-size: 16px;} p {margin: 0px; color: "
    L"RGB(255,0,0);}</style></head><body></body></html>";

struct RecordingHost : html::IHtmlViewHost {
  HRESULT ShowContextMenu(DWORD id, POINT* pt, IUnknown*, IDispatch*) override {
    menus.push_back(pt ? *pt : POINT{-1, -1});
    EXPECT_EQ(id, DWORD(CONTEXT_MENU_DEFAULT));
    return S_OK;
  }
  void BeforeNavigate2(const std::wstring& url, bool* cancel) override {
    EXPECT_FALSE(*cancel);
    urls.push_back(url);
    *cancel = true;
  }
  std::vector<POINT> menus;
  std::vector<std::wstring> urls;
};

class HtmlViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = L"HtmlViewTestParent";
    RegisterClassW(&wc);
    top = CreateWindowExW(0, L"HtmlViewTestParent", L"", WS_POPUP | WS_VISIBLE, 100, 100, 320, 200, nullptr, nullptr,
                          nullptr, nullptr);
    view = html::createHtmlView(top, 7, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 100});
    ASSERT_NE(view, nullptr);
    html::setHtmlViewHost(view, &host);
    doc = html::htmlViewDocument(view);
    doc->write(kPage);
  }
  void TearDown() override {
    DestroyWindow(top);
    VRQTest::pumpUntilIdle();
  }
  void write(const std::wstring& fragment) {
    doc->write(fragment);
    html::htmlViewContentChanged(view);
  }
  SCROLLINFO bar() const {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(view, SB_VERT, &info);
    return info;
  }
  void resize(int height) { SetWindowPos(view, nullptr, 0, 0, 300, height, SWP_NOZORDER | SWP_NOACTIVATE); }

  gdi::ScopedTestFontEverywhere testFont;
  RecordingHost host;
  HWND top = nullptr;
  HWND view = nullptr;
  html::HtmlDocument* doc = nullptr;
};

TEST_F(HtmlViewTest, PaintsTheDocumentBesideItsScrollBar) {
  write(L"<p>AB</p>");
  EXPECT_EQ(doc->clientWidth(), 300);
  // The bar shows when the content is taller than the view, and takes its part of the width.
  for (int i = 0; i < 10; ++i) write(L"<p>line</p>");
  RECT client;
  GetClientRect(view, &client);
  EXPECT_LT(client.right, 300);
  EXPECT_EQ(doc->clientWidth(), client.right);
  VRQTest::pumpUntilIdle();
  auto surface = win::WindowSurface(top);
  ASSERT_TRUE(surface);
  EXPECT_EQ(surface->pixel(3, 5) & 0xFFFFFF, 0xFF0000u);  // red, as BGRA
  EXPECT_EQ(surface->pixel(11, 5) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(surface->pixel(19, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST_F(HtmlViewTest, ALinkClickGoesToTheHostAndNowhereElse) {
  write(L"<p><a href=\"http://e.example/page\">link</a> text</p>");
  VRQTest::clickAt(view, POINT{10, 5});
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(host.urls.size(), 1u);
  EXPECT_EQ(host.urls[0], L"http://e.example/page");
  EXPECT_EQ(doc->bodyText(), L"link text");
  // Outside the link: nothing.
  VRQTest::clickAt(view, POINT{60, 5});
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(host.urls.size(), 1u);
}

TEST_F(HtmlViewTest, TheContextMenuIsTheHosts) {
  write(L"<p>text</p>");
  VRQTest::clickAt(view, POINT{20, 30}, win::MouseButton::Right);
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(host.menus.size(), 1u);
  EXPECT_EQ(host.menus[0].x, 120);
  EXPECT_EQ(host.menus[0].y, 130);
  // The menu key asks at the view's corner.
  SetFocus(view);
  VRQTest::pressKey(VK_APPS);
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(host.menus.size(), 2u);
  EXPECT_EQ(host.menus[1].x, 100);
  EXPECT_EQ(host.menus[1].y, 100);
}

TEST_F(HtmlViewTest, KeysSelectAllAndCopy) {
  write(L"<p>first <img alt=\":-)\"> line</p><p>second</p>");
  SetFocus(view);
  VRQTest::pressKey('A', false, true);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(doc->selectionType(), L"Text");
  VRQTest::pressKey('C', false, true);
  VRQTest::pumpUntilIdle();
  ASSERT_TRUE(OpenClipboard(nullptr));
  const auto* text = static_cast<const wchar_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
  const std::wstring copied = text ? text : L"";
  CloseClipboard();
  EXPECT_EQ(copied, L"first :-) line\r\nsecond");
}

TEST_F(HtmlViewTest, MouseDragSelects) {
  write(L"<p>abcdef</p>");
  VRQTest::dragFrom(view, POINT{1, 5}, POINT{27, 5});
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(doc->selectedText(), L"abc");
  EXPECT_TRUE(host.urls.empty());
}

TEST_F(HtmlViewTest, ASelectionDraggedPastTheBottomScrollsAlong) {
  for (int i = 0; i < 20; ++i) write(L"<p>l" + std::to_wstring(i % 10) + L"</p>");
  // One move 40 pixels past the bottom edge scrolls 40 pixels.
  VRQTest::dragFrom(view, POINT{1, 5}, POINT{30, 100 + 40}, 1);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(doc->scrollTop(), 40);
  // From the first line to the one under the release point: 180 pixels down the content, the twelfth.
  EXPECT_EQ(doc->selectedText(), L"l0\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nl6\r\nl7\r\nl8\r\nl9\r\nl0\r\nl1");
}

TEST_F(HtmlViewTest, FollowsTheEndAndOtherwiseStaysWhereTheUserLeftIt) {
  for (int i = 0; i < 20; ++i) write(L"<p>line</p>");
  EXPECT_EQ(bar().nMax, 20 * 16 - 1);
  EXPECT_EQ(bar().nPage, 100u);
  html::htmlViewScrollTo(view, 1 << 20);
  EXPECT_EQ(doc->scrollTop(), 220);
  EXPECT_EQ(bar().nPos, 220);
  resize(60);  // at the end: the end stays in view
  EXPECT_EQ(doc->scrollTop(), 320 - 60);
  resize(100);
  EXPECT_EQ(doc->scrollTop(), 220);

  html::htmlViewScrollTo(view, 40);
  resize(80);
  EXPECT_EQ(doc->scrollTop(), 40);
  SendMessageW(view, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(-WHEEL_DELTA)), 0);
  EXPECT_EQ(doc->scrollTop(), 40 + 48);
  SendMessageW(view, WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(doc->scrollTop(), 0);
  EXPECT_EQ(bar().nPos, 0);
  SendMessageW(view, WM_VSCROLL, SB_LINEDOWN, 0);
  EXPECT_EQ(doc->scrollTop(), 16);
}

}  // namespace
}  // namespace htmlviewtest
