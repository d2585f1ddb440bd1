// The conversation pane's own context menu: copy and select all from the
// string table, copy enabled only with something to copy; the browser's own
// menu never shows.

#include <gtest/gtest.h>
#include <html/HtmlDocument.h>
#include <mshtml.h>
#include <win/testing.h>

#include <string>

#include "HtmlEditFixture.h"
#include "Controls/SkinHtmlEditControlSite.h"
#include "Controls/SkinMenu.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace {

using VRQ::UI::SkinHtmlEditControlSite;
using VRQ::UI::SkinMenu;
using VRQTest::clipboardText;

// "<text>" or "<text> grey" per entry.
std::string describe(HMENU menu) {
  // The text is taken from the SkinMenuItem that each entry's item data points to, not from the
  // menu itself. Copying wide characters into a narrow string one by one only works for plain
  // ASCII texts.
  std::string out;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STATE | MIIM_DATA;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    auto* item = reinterpret_cast<SkinMenu::SkinMenuItem*>(info.dwItemData);
    if (!out.empty()) out += ", ";
    out += std::string(item->text_.begin(), item->text_.end());
    if (info.fState & MFS_GRAYED) out += " grey";
  }
  return out;
}

class HtmlEditMenuTest : public VRQTest::HtmlEditFixture {
 protected:
  void SetUp() override {
    createPane();
    pane.appendHTML(
        L"<p>Hello <img src=\"wink.png\" alt=\";-)\"> you</p><p><a href=\"http://www.example.com/\">a "
        L"link</a></p>");
  }
  // Right-clicks the view at `point` and notes the menu that shows, then answers it.
  std::string rightClick(POINT point, win::MenuAnswer then = win::CancelMenu()) {
    // This text survives if no menu opens, so a failed comparison says so plainly.
    std::string seen = "<no menu>";
    // The callback runs inside the menu's modal loop: the entries are described while the menu is
    // still open, and only then does the answer choose a command or cancel.
    win::ScopedMenuAnswer answer([&seen, &then](win::MenuLoopControl& loop) {
      seen = describe(loop.menu());
      then(loop);
    });
    VRQTest::clickAt(view(), point, win::MouseButton::Right);
    VRQTest::pumpUntilIdle();
    return seen;
  }
};

TEST_F(HtmlEditMenuTest, NothingSelectedOutsideALinkLeavesOnlySelectAll) {
  // The texts are formats from the string table: a stray conversion prints as written.
  EXPECT_EQ("Copy %s%d grey, Select All", rightClick(POINT{100, 5}));
}

TEST_F(HtmlEditMenuTest, OnASelectionCopyPutsItOnTheClipboardAsPlainText) {
  pane.onSelectAll();
  // Known text is put on the clipboard first, so that a copy that does nothing cannot pass on
  // leftovers.
  VRQTest::putClipboardText(L"before");
  EXPECT_EQ("Copy %s%d, Select All",
            rightClick(POINT{100, 5}, win::ChooseMenuCommand(VRQ::UI::SkinDynamicMenu::kFirstItemId)));
  // The picture is copied as its alternative text, and the paragraph break becomes a carriage
  // return and line feed.
  EXPECT_EQ(L"Hello ;-) you\r\na link", clipboardText());
}

TEST_F(HtmlEditMenuTest, SelectAllSelectsTheWholeConversation) {
  EXPECT_EQ(L"None", document().selectionType());
  // Entries are numbered from kFirstItemId in menu order, so Copy is the first and Select All is
  // one more.
  rightClick(POINT{100, 5}, win::ChooseMenuCommand(VRQ::UI::SkinDynamicMenu::kFirstItemId + 1));
  EXPECT_EQ(L"Text", document().selectionType());
  EXPECT_EQ(document().bodyText(), document().selectedText());
}

TEST_F(HtmlEditMenuTest, WithTheFocusOnALinkCopyTakesItsText) {
  // Walks down the column at x = 10 to find where the link starts, so the test does not depend on
  // font metrics. If there is no link the walk stops at 100, and the check for one navigation
  // below fails.
  int linkY = 0;
  while (linkY < 100 && document().linkAt(10, linkY).empty()) ++linkY;
  VRQTest::clickAt(view(), POINT{10, linkY + 2});
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(1u, parent.navigations.size());
  // The right click lands away from the link and nothing is selected; Copy is enabled because the
  // earlier click left the focus on the link.
  EXPECT_EQ("Copy %s%d, Select All",
            rightClick(POINT{150, 5}, win::ChooseMenuCommand(VRQ::UI::SkinDynamicMenu::kFirstItemId)));
  EXPECT_EQ(L"a link", clipboardText());
}

TEST_F(HtmlEditMenuTest, TheSiteAnswersOnlyTheContextMenu) {
  IDispatch* dispatch = nullptr;
  ASSERT_EQ(S_OK, pane.browser()->get_Document(&dispatch));
  dispatch->Release();
  // The new site starts with one reference and the successful query adds a second; the refused
  // query below adds none. That is why the two releases at the end bring the count to zero.
  SkinHtmlEditControlSite* site = new SkinHtmlEditControlSite(&pane);
  IDocHostUIHandler* handler = nullptr;
  ASSERT_EQ(S_OK, site->QueryInterface(IID_IDocHostUIHandler, reinterpret_cast<void**>(&handler)));
  IUnknown* other = nullptr;
  EXPECT_EQ(E_NOINTERFACE, site->QueryInterface(IID_IOleCommandTarget, reinterpret_cast<void**>(&other)));
  // S_FALSE tells the browser that the host showed no menu, while S_OK, expected further down,
  // tells it that the host has shown its own.
  EXPECT_EQ(S_FALSE, handler->ShowContextMenu(0, nullptr, nullptr, nullptr)) << "without a point";
  DOCHOSTUIINFO info{};
  EXPECT_EQ(E_NOTIMPL, handler->GetHostInfo(&info));
  EXPECT_EQ(E_NOTIMPL, handler->ShowUI(0, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(E_NOTIMPL, handler->TranslateAccelerator(nullptr, nullptr, 0));
  EXPECT_EQ(E_NOTIMPL, handler->GetExternal(nullptr));
  EXPECT_EQ(E_NOTIMPL, handler->TranslateUrl(0, nullptr, nullptr));
  EXPECT_EQ(E_NOTIMPL, handler->FilterDataObject(nullptr, nullptr));
  // With a point the host's own menu shows and the browser's does not.
  POINT at{60, 60};
  std::string seen;
  {
    win::ScopedMenuAnswer answer([&seen](win::MenuLoopControl& loop) {
      seen = describe(loop.menu());
      loop.cancel();
    });
    EXPECT_EQ(S_OK, handler->ShowContextMenu(0, &at, nullptr, nullptr));
  }
  EXPECT_EQ("Copy %s%d grey, Select All", seen);
  EXPECT_EQ(SkinHtmlEditControlSite::kContextMenuId, site->contextMenu().GetDlgCtrlID());
  EXPECT_EQ(pane.m_hWnd, ::GetParent(site->contextMenu().m_hWnd));
  handler->Release();
  EXPECT_EQ(0u, site->Release());
}

}  // namespace
