/*
 * Drives a SkinRichEdit inside a real popup window and checks its spelling marks, context menu,
 * editing commands and skin properties. The field reports to its parent through WM_VRQNOTIFY: at
 * paint it offers its words, the parent writes back which are valid, and the rest get a red
 * underline that the tests find by reading pixels. When a menu opens, the field names the word
 * under the pointer and takes extra items from the parent. Tests therefore paint before looking
 * for marks, and install a menu answer before opening a menu, because the menu loop runs inside
 * that call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <win/testing.h>

#include "Misc/ResourcesManager.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinRichEdit.h"
#include "support/ScratchFolder.h"

namespace skinrichedittest {
namespace {

using VRQ::UI::SkinRichEdit;
using VRQ::UI::SkinRichEditNotify;
using VRQ::UI::SkinRichEditWordsNotify;
using Item = SkinRichEdit::CustomMenuItem;

const int kId = 1421;
const COLORREF kRed = RGB(255, 0, 0);

// The window that owns the spell checker: it marks the words it knows as
// correct, offers its menu items and notes what the field tells it.
class SpellingParent : public CWnd {
 public:
  // The window has to be visible, since a child of a hidden window gets no WM_PAINT and the field
  // offers its words while painting.
  SpellingParent() {
    CreateEx(0, nullptr, L"im", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 320, 160, nullptr, nullptr);
  }
  ~SpellingParent() override { DestroyWindow(); }

  // Looked up by exact match, so case matters. Tests that use other words replace the whole set.
  std::set<std::wstring> known;
  // The reply to a word list. While it is false the field keeps its words pending and offers them
  // again at the next paint.
  bool accept = true;
  // One entry per offer, recorded whether or not the offer is accepted, so its size counts the
  // offers.
  std::vector<std::vector<std::wstring>> offeredLists;
  std::vector<std::wstring> menuWords;
  std::vector<Item> menuItems;  // supplied at the next menu only
  struct Command {
    std::wstring word;
    unsigned int id;
  };
  std::vector<Command> commands;

 protected:
  // Answers travel back inside the sender's own structure. The code decides which type the header
  // really belongs to, so it must be tested before the cast.
  afx_msg LRESULT OnVRQNotify(WPARAM wParam, LPARAM) {
    VRQ::UI::notifyHeader* header = VRQ::UI::notifyHeaderOf(wParam);
    if (header->code == VRQ::UI::NOTIFY_RICHEDIT_WORDLIST) {
      auto* notify = reinterpret_cast<SkinRichEditWordsNotify*>(header);
      std::vector<std::wstring> list;
      // Taken by reference: the valid flag has to land in the sender's list, not in a copy.
      for (auto& word : notify->words) {
        list.push_back(word.word);
        word.valid = known.count(word.word) > 0;
      }
      offeredLists.push_back(list);
      notify->accepted = accept;
    } else if (header->code == VRQ::UI::NOTIFY_RICHEDIT_CONTEXTMENU) {
      auto* notify = reinterpret_cast<SkinRichEditNotify*>(header);
      menuWords.push_back(notify->word);
      notify->items = menuItems;
      // Worked out before the clear below, which would otherwise make it false each time. Clearing
      // makes the items serve one menu, so the next one shows what the field adds by itself.
      notify->handled = !menuItems.empty();
      menuItems.clear();
    } else if (header->code == VRQ::UI::NOTIFY_RICHEDIT_COMMAND) {
      auto* notify = reinterpret_cast<SkinRichEditNotify*>(header);
      // at() throws on an empty list, so a command that arrives without its item does not pass
      // unnoticed.
      commands.push_back(Command{notify->word, notify->items.at(0).id});
      notify->handled = true;
    }
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SpellingParent, CWnd)
  ON_MESSAGE(VRQ::UI::WM_VRQNOTIFY, &SpellingParent::OnVRQNotify)
END_MESSAGE_MAP()

struct SkinRichEditTest : ::testing::Test {
  VRQTest::ScratchFolder scratch;
  SpellingParent parent;
  // Declared after the parent and so destroyed before it; TearDown has already destroyed its
  // window by then.
  SkinRichEdit edit;

  void SetUp() override {
    // These keys supply the texts looked up by the field. The tooltip check in SkinProperties
    // relies on COPY giving "Copy".
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(scratch.write(
        "texts.properties", "UNDO=Undo\nCUT=Cut\nCOPY=Copy\nPASTE=Paste\nDELETE=Delete\nSELECTALL=Select All\n"));
    edit.create(&parent, kId);
    edit.setBounds(10, 10, 280, 120);
    parent.known = {L"fine", L"more", L"world"};
    VRQTest::pump();
  }
  void TearDown() override {
    edit.DestroyWindow();
  }

  // UpdateWindow sends WM_PAINT straight to the window instead of queueing it, so offers and marks
  // are complete when this returns.
  void paint() {
    edit.Invalidate();
    edit.UpdateWindow();
  }
  // Scans the client area row by row for exact matches. A blended shade of red does not count.
  std::vector<POINT> redPixels() {
    std::vector<POINT> found;
    CRect client;
    edit.GetClientRect(&client);
    for (int y = 0; y < client.bottom; ++y)
      for (int x = 0; x < client.right; ++x)
        if (VRQTest::pixelOf(edit, x, y) == kRed) found.push_back(POINT{x, y});
    return found;
  }
  std::wstring text() {
    wchar_t buffer[128] = {};
    edit.GetWindowText(buffer, 128);
    return buffer;
  }
  // A screen point inside the character at a control position.
  CPoint over(long position) {
    // GetCharPos gives the character's top left corner in client coordinates. The small offset
    // moves inside the glyph, and WM_CONTEXTMENU expects screen coordinates.
    const POINT at = edit.GetCharPos(position);
    CPoint point(at.x + 2, at.y + 3);
    edit.ClientToScreen(&point);
    return point;
  }
  void openMenu(CPoint screen) {
    // Returns after the menu has closed, so a ScopedMenuAnswer must already be alive or nothing
    // would end the menu loop.
    edit.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit.m_hWnd), MAKELPARAM(screen.x, screen.y));
  }
};

TEST_F(SkinRichEditTest, OffersItsWordsOnlyWhenTheyChange) {
  paint();
  EXPECT_TRUE(parent.offeredLists.empty()) << "an empty field offers nothing";

  edit.SetWindowText(L"helo world ");
  paint();
  ASSERT_EQ(parent.offeredLists.size(), 1u);
  EXPECT_EQ(parent.offeredLists[0], (std::vector<std::wstring>{L"helo", L"world"}));
  EXPECT_FALSE(redPixels().empty()) << "helo is marked";
  paint();
  EXPECT_EQ(parent.offeredLists.size(), 1u) << "same words: no new offer";
  EXPECT_FALSE(redPixels().empty()) << "and the marks stay";

  // Both refused paints add an offer, taking the count from 1 to 3. After accept turns true, the
  // first paint makes the fourth and the second adds none.
  parent.accept = false;
  edit.SetWindowText(L"helo world again ");
  paint();
  paint();
  EXPECT_EQ(parent.offeredLists.size(), 3u) << "offered at every paint until accepted";

  parent.accept = true;
  paint();
  paint();
  EXPECT_EQ(parent.offeredLists.size(), 4u);
  // No Invalidate comes before this UpdateWindow, so whatever the new offer needs must be set off
  // by refresh itself.
  edit.refresh();
  edit.UpdateWindow();
  EXPECT_EQ(parent.offeredLists.size(), 5u) << "refresh offers the same words again";

  edit.SetWindowText(L"");
  paint();
  EXPECT_EQ(parent.offeredLists.size(), 5u);
  EXPECT_TRUE(redPixels().empty()) << "no words left to mark";
}

TEST_F(SkinRichEditTest, MarksAMisspeltWordOnTheSecondLineUnderItsOwnCharacters) {
  edit.SetWindowText(L"fine\r\nbadd more ");
  paint();
  const std::vector<POINT> red = redPixels();
  ASSERT_FALSE(red.empty());
  // "badd" is at control positions 5 to 8: the line break counts once there.
  const POINT first = edit.GetCharPos(5), after = edit.GetCharPos(9);
  // Start values outside the client area, which is at most 280 wide, so the first red pixel
  // replaces both.
  int left = 1000, right = -1;
  for (const POINT& p : red) {
    left = std::min(left, static_cast<int>(p.x));
    right = std::max(right, static_cast<int>(p.x));
    EXPECT_GT(p.y, first.y) << "under the second line's text";
  }
  EXPECT_EQ(left, first.x);
  EXPECT_LE(right, after.x);
  EXPECT_GT(right, edit.GetCharPos(8).x) << "the mark runs to the word's last character";
}

TEST_F(SkinRichEditTest, AWordThatStartsAWrappedLineIsMarkedOnThatLine) {
  // Narrow enough that "worl" is the first word of the second line.
  edit.setBounds(10, 10, 60, 120);
  edit.SetWindowText(L"fine worl more ");
  paint();
  // A soft wrap adds no character, so "worl" starts at 5 just as in the string. first + 5 is 10,
  // the "m" of "more", whose top bounds the mark from below.
  const long first = 5;
  // Where the text wraps depends on the font. Without this precondition the pixel checks below
  // would prove nothing about a wrapped line.
  ASSERT_EQ(edit.LineIndex(1), first) << "the text wraps right before the word";
  const POINT at = edit.GetCharPos(first);
  const std::vector<POINT> red = redPixels();
  ASSERT_FALSE(red.empty());
  for (const POINT& p : red) {
    EXPECT_GT(p.y, at.y);
    // The zig-zag hangs at most two pixels into the next line's top.
    EXPECT_LE(p.y, edit.GetCharPos(first + 5).y + 2) << "under the word's own line";
    EXPECT_GE(p.x, at.x);
  }
}

TEST_F(SkinRichEditTest, ParentItemsComeFirstAndTheMenuResetsAfterUse) {
  edit.SetWindowText(L"fine\r\nbadd more ");
  paint();
  // Ids 100 and 101 stay clear of the field's own commands 1 to 6, so a chosen id belongs to one
  // side or the other.
  parent.menuItems = {Item{0, 100, L"bad", SkinRichEdit::ReplaceWord}, Item{MF_SEPARATOR, 0, L"", 0},
                      Item{0, 101, L"Ignore", SkinRichEdit::NotifyParent}};
  std::vector<UINT> ids;
  // Runs inside the menu loop, while the menu handle is still valid. It has to cancel, or openMenu
  // would not return.
  auto readMenu = [&ids](win::MenuLoopControl& loop) {
    ids.clear();
    CMenu* menu = CMenu::FromHandle(loop.menu());
    for (int i = 0; i < menu->GetMenuItemCount(); ++i) ids.push_back(menu->GetMenuItemID(i));
    loop.cancel();
  };
  {
    win::ScopedMenuAnswer answer(readMenu);
    openMenu(over(6));
  }
  ASSERT_EQ(parent.menuWords.size(), 1u);
  EXPECT_EQ(parent.menuWords[0], L"badd");
  // Three items from the parent plus eight standard ones, separators included. Checked with ASSERT
  // because the lines below index into the list.
  ASSERT_EQ(ids.size(), 11u);
  EXPECT_EQ(ids[0], 100u);
  EXPECT_EQ(ids[2], 101u);
  // ids[4] and ids[9] are compared with themselves: they hold the places of the separators, whose
  // ids do not matter here.
  EXPECT_EQ((std::vector<UINT>(ids.begin() + 3, ids.end())),
            (std::vector<UINT>{1, ids[4], 2, 3, 4, 5, ids[9], 6}));
  {
    win::ScopedMenuAnswer answer(readMenu);
    openMenu(over(0));
  }
  EXPECT_EQ(parent.menuWords.back(), L"fine");
  ASSERT_EQ(ids.size(), 8u) << "only the standard items again";
  EXPECT_EQ(ids[0], 1u);
}

TEST_F(SkinRichEditTest, ASuggestionReplacesTheWordAfterALineBreakUndoably) {
  edit.SetWindowText(L"fine\r\nbadd more ");
  paint();
  parent.menuItems = {Item{0, 100, L"bad", SkinRichEdit::ReplaceWord}};
  {
    win::ScopedMenuAnswer answer(win::ChooseMenuCommand(100));
    openMenu(over(6));
  }
  EXPECT_EQ(text(), L"fine\r\nbad more ");
  long start = 0, end = 0;
  edit.GetSel(start, end);
  // The control counts the line break once: "bad" starts at 5 and is 3 long, so the caret is at 8.
  // Counting both \r and \n would give 9.
  EXPECT_EQ(start, 8);
  EXPECT_EQ(end, 8);
  // A single Undo brings the whole word back, so the replacement must be one undo step.
  edit.Undo();
  EXPECT_EQ(text(), L"fine\r\nbadd more ");

  paint();
  parent.menuItems = {Item{0, 101, L"Ignore", SkinRichEdit::NotifyParent}};
  {
    win::ScopedMenuAnswer answer(win::ChooseMenuCommand(101));
    openMenu(over(7));
  }
  // Exactly one command after two menu choices: ReplaceWord was carried out by the field without
  // telling the parent, and NotifyParent was passed on.
  ASSERT_EQ(parent.commands.size(), 1u);
  EXPECT_EQ(parent.commands[0].word, L"badd");
  EXPECT_EQ(parent.commands[0].id, 101u);
}

// The word being typed, with nothing after it, is checked, marked, found
// under the pointer and replaced like any other.
TEST_F(SkinRichEditTest, TheLastWordBeingTypedIsMarkedAndReplaced) {
  parent.known = {L"see", L"you"};
  edit.SetWindowText(L"see you tomorow");
  paint();
  ASSERT_EQ(parent.offeredLists.size(), 1u);
  EXPECT_EQ(parent.offeredLists[0], (std::vector<std::wstring>{L"see", L"you", L"tomorow"}));
  const std::vector<POINT> marks = redPixels();
  ASSERT_FALSE(marks.empty()) << "tomorow is marked";
  // "see " and "you " take positions 0 to 7, so 8 is the "t". The check allows one pixel to its
  // left.
  const long tomorowLeft = edit.GetCharPos(8).x;
  for (const POINT& p : marks) EXPECT_GE(p.x, tomorowLeft - 1) << "only under tomorow";

  parent.menuItems = {Item{0, 100, L"tomorrow", SkinRichEdit::ReplaceWord}};
  {
    win::ScopedMenuAnswer answer(win::ChooseMenuCommand(100));
    openMenu(over(10));
  }
  ASSERT_FALSE(parent.menuWords.empty());
  EXPECT_EQ(parent.menuWords.back(), L"tomorow");
  EXPECT_EQ(text(), L"see you tomorrow");

  // A one-word message is checked too.
  edit.SetWindowText(L"helo");
  paint();
  EXPECT_EQ(parent.offeredLists.back(), (std::vector<std::wstring>{L"helo"}));
  EXPECT_FALSE(redPixels().empty());
}

TEST_F(SkinRichEditTest, StandardItemsEditTheText) {
  edit.SetWindowText(L"one two ");
  paint();
  {
    win::ScopedMenuAnswer answer(win::ChooseMenuCommand(6));
    openMenu(over(0));
  }
  long start = 0, end = 0;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  // "one two " has 8 characters, and the trailing blank is selected too. The next menu deletes
  // this selection, so opening a menu over the text must not drop it.
  EXPECT_EQ(end, 8);
  {
    win::ScopedMenuAnswer answer(win::ChooseMenuCommand(5));
    openMenu(over(0));
  }
  EXPECT_EQ(text(), L"");
  // Both start opposite to the expected result, so the test fails if the menu never opens and the
  // lambda does not run.
  bool undoEnabled = false, cutEnabled = true;
  {
    win::ScopedMenuAnswer answer([&](win::MenuLoopControl& loop) {
      CMenu* menu = CMenu::FromHandle(loop.menu());
      undoEnabled = !(menu->GetMenuState(1, MF_BYCOMMAND) & MF_GRAYED);
      cutEnabled = !(menu->GetMenuState(2, MF_BYCOMMAND) & MF_GRAYED);
      loop.cancel();
    });
    // Position -1,-1 is what Windows sends when the menu is opened from the keyboard, so there is
    // no point to find a word at.
    edit.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit.m_hWnd), MAKELPARAM(-1, -1));
  }
  EXPECT_TRUE(undoEnabled);
  EXPECT_FALSE(cutEnabled) << "nothing selected";
}

TEST_F(SkinRichEditTest, SkinProperties) {
  EXPECT_THROW(edit.setProperty(L"textfont", std::wstring(33, L'a')), VRQ::UI::InvalidPropertyValueException);
  // 32 characters leave no room for the terminating zero of the face name.
  EXPECT_THROW(edit.setProperty(L"textfont", std::wstring(32, L'a')), VRQ::UI::InvalidPropertyValueException);
  edit.setProperty(L"textfont", std::wstring(31, L'b'));
  // The message fails unless cbSize names the structure's version, so it is set before the first
  // query.
  CHARFORMATW format{};
  format.cbSize = sizeof(format);
  edit.GetDefaultCharFormat(format);
  EXPECT_EQ(std::wstring(format.szFaceName), std::wstring(31, L'b'));

  edit.setProperty(L"textsize", L"12");
  edit.GetDefaultCharFormat(format);
  CClientDC dc(&edit);
  const int dpi = dc.GetDeviceCaps(LOGPIXELSY);
  // Points become whole pixels first, then twips. At 96 dpi, 12 points are 16 pixels, and 16 / 96
  // * 1440 is 240.
  EXPECT_EQ(format.yHeight, static_cast<LONG>(static_cast<double>(MulDiv(12, dpi, 72)) / dpi * 1440));

  EXPECT_THROW(edit.setProperty(L"textstyle", L"bold"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_THROW(edit.setProperty(L"colour", L"1,2,3"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_THROW(edit.setLayoutProperty(L"a", L"b", 1), VRQ::UI::NotAContainerException);
  EXPECT_THROW(edit.setBounds(0, 0, -1, 5), VRQ::UI::InvalidBoundsException);

  // The value is a key into the string tables, so it reads back as the loaded text.
  edit.setProperty(L"tooltip", L"COPY");
  std::wstring value;
  edit.getProperty(L"tooltip", value);
  EXPECT_EQ(value, L"Copy");
  // Reading the font name gives an empty string even though the name was set above.
  edit.getProperty(L"textfont", value);
  EXPECT_EQ(value, L"");
  edit.resetProperties();
  edit.getProperty(L"tooltip", value);
  EXPECT_EQ(value, L"");
  // Without DLGC_WANTTAB a dialog keeps the Tab key for moving the focus.
  EXPECT_FALSE(edit.SendMessage(WM_GETDLGCODE) & DLGC_WANTTAB);

  SkinRichEdit orphan;
  EXPECT_THROW(orphan.create(nullptr, 1), VRQ::UI::CreateSkinRichEditException);
}

}  // namespace
}  // namespace skinrichedittest
