// The IM view: the send path with each character's own style and colour,
// Enter, the field after a send and after a refusal, the formatting state,
// the spelling menu, emoticons, the composing line, enabled features and the
// lists the view leaves when it goes.

#include <gtest/gtest.h>

#include <richedit.h>
#include <afxdlgs.h>
#include <win/modal.h>
#include <win/testing.h>

#include <fstream>
#include <iterator>

#include "IMViewFixture.h"
#include "support/MessagePump.h"
#include "Misc/StringUtils.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace {

using VRQ::UI::InstantMessageView;
using VRQTest::IMViewTest;
using VRQTest::Lines;

VRQ::Data::IMPrefs& imPrefs() { return VRQ::Data::PreferencesManager::instance().getIMPrefs(); }

TEST_F(IMViewTest, EnterSendsWhatWasTypedWithEachCharactersStyleAndColourAndEmptiesTheField) {
  typeKeys(L"a");
  imView->onFontStyle(InstantMessageView::instantMessageFontBold);
  typeKeys(L"b");
  // The same command switches bold off again, so "c" is coloured but not bold.
  imView->onFontStyle(InstantMessageView::instantMessageFontBold);
  imView->onFontColor(InstantMessageView::instantMessageFontDefaultColor + 2);  // red
  typeKeys(L"c");
  // Back to the default colour, which writes no FONT tag: "d" follows as plain text.
  imView->onFontColor(InstantMessageView::instantMessageFontDefaultColor);
  typeKeys(L"d");
  pressEnter();
  EXPECT_EQ(services.take(), Lines{"plugin sip:ann@example.test: a<B>b</B><FONT COLOR=#ff0000>c</FONT>d"});
  EXPECT_EQ(entryText(), L"");
  // The field keeps the format chosen last for the next message.
  typeKeys(L"e");
  pressEnter();
  EXPECT_EQ(services.take(), Lines{"plugin sip:ann@example.test: e"});
}

TEST_F(IMViewTest, EnterInAnEmptyFieldSendsNothingAndShiftEnterSendsWithoutALineBreak) {
  pressEnter();
  pressEnter(true);
  EXPECT_TRUE(services.take().empty());
  // An empty field after both keys shows that neither left a line break behind.
  EXPECT_EQ(entryText(), L"");
  typeKeys(L"hi");
  pressEnter(true);
  EXPECT_EQ(services.take(), Lines{"plugin sip:ann@example.test: hi"});
  EXPECT_EQ(entryText(), L"");
}

TEST_F(IMViewTest, ARefusedMessageStaysInTheField) {
  // Markup makes the fragment longer than the characters typed: 400 "<"
  // become 1600 characters, over the limit.
  typeKeys(std::wstring(400, L'<'));
  // The 400 characters fit the entry's own limit of 1000, so it is the send that refuses, not the
  // field.
  pressEnter();
  EXPECT_TRUE(services.take().empty());
  EXPECT_EQ(entryText(), std::wstring(400, L'<'));
}

// The entry takes a message's worth of characters; a longer paste is cut
// there and the person told so (once), not left to find it out.
TEST_F(IMViewTest, APasteCutAtTheEntrysLimitIsTold) {
  imView->setFocusOnMessageEdit();
  // The text goes in as one insertion, not key by key: of 1200 characters the first 1000 stay and
  // 200 are cut.
  imView->messageEdit().ReplaceSel(std::wstring(1200, L'x').c_str());
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(entryText(), std::wstring(InstantMessageView::kMaxEntryLength, L'x'));
  Lines told = view.take();
  ASSERT_EQ(1u, told.size());
  EXPECT_NE(std::string::npos, told[0].find("Message too long.")) << told[0];
  // The field is already full, so these keys add nothing, as the 1000 "x" sent below confirm. The
  // earlier take emptied the recording, so a second notice would show here.
  typeKeys(L"yz");
  EXPECT_TRUE(view.take().empty()) << "told again for the same message";
  pressEnter();
  EXPECT_EQ(services.take(), Lines{"plugin sip:ann@example.test: " + std::string(1000, 'x')});
}

TEST_F(IMViewTest, WithTheSendFeatureOffNeitherTheButtonNorEnterSends) {
  services.features = 0;
  // Changing the services' features alone does not reach the view; this notification makes it look
  // at them again.
  im->notifyEnabledFeaturesChanged();
  EXPECT_FALSE(imView->sendButton().IsWindowEnabled());
  EXPECT_FALSE(imView->chatButton().IsWindowEnabled());
  typeKeys(L"hi");
  pressEnter();
  // The handler is also called directly, since a disabled button cannot be clicked: the refusal
  // must not rest on the button's state alone.
  imView->onSend();
  EXPECT_TRUE(services.take().empty());
}

TEST_F(IMViewTest, BoldTwiceIsOffAgainInTheMenuAndThePreferences) {
  // The first pass switches bold on and the second off, and each time the view's style, the menu's
  // check mark and the stored preference must agree.
  for (bool on : {true, false}) {
    imView->onFontStyle(InstantMessageView::instantMessageFontBold);
    EXPECT_EQ((imView->currentStyle() & 1) != 0, on);
    EXPECT_EQ((imView->fontMenu().GetMenuState(InstantMessageView::instantMessageFontBold, MF_BYCOMMAND) &
               MF_CHECKED) != 0,
              on);
    EXPECT_EQ((imPrefs().getIMFontStyle() & VRQ::FontStyleBold) != 0, on);
  }
}

TEST_F(IMViewTest, TheDefaultColourFollowsTheSystemColourAndAChosenOneStays) {
  // The colour belongs to the whole desktop, not to this test, so it is kept to be put back below.
  // The checks between are EXPECTs, which do not end the test, so the restoring line is still
  // reached when one fails.
  const COLORREF before = ::GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF changed = RGB(10, 20, 30);
  auto setSystemText = [](COLORREF colour) {
    const int element = COLOR_WINDOWTEXT;
    ::SetSysColors(1, &element, &colour);
  };
  imView->onFontColor(InstantMessageView::instantMessageFontDefaultColor);
  setSystemText(changed);
  // Windows sends this message to top-level windows; the view is a child, so the test hands it
  // over directly.
  imView->SendMessage(WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(imView->currentColor(), changed);
  typeKeys(L"x");
  pressEnter();
  // The system's own colour is no colour of the user's.
  EXPECT_EQ(services.take(), Lines{"plugin sip:ann@example.test: x"});

  imView->onFontColor(InstantMessageView::instantMessageFontDefaultColor + 4);  // blue
  // Restoring the colour is also the second change of the test: a chosen blue must not follow it.
  setSystemText(before);
  imView->SendMessage(WM_SYSCOLORCHANGE, 0, 0);
  EXPECT_EQ(imView->currentColor(), RGB(0, 0, 255));
  // The preference holds the colour's offset from the default command, here 4, not its RGB value.
  EXPECT_EQ(imPrefs().getIMFontColor(), 4);
}

// `ids` has a 0 for each separator while `texts` leaves separators out, so the two differ in
// length: with seven suggestions there are 11 ids, three of them 0, and 8 texts.
struct SpellingCase {
  const char* name;
  std::vector<std::wstring> suggestions;
  std::vector<unsigned int> ids;  // 0 for a separator
  std::vector<std::wstring> texts;
};

class SpellingMenuTest : public IMViewTest, public ::testing::WithParamInterface<SpellingCase> {};

// Suggestions take the ids from 100 on, so five of them end at 104 and the sixth and seventh are
// dropped. With none, 100 carries "No Suggestions" instead, and the commands keep 105 to 107 in
// both cases.
TEST_P(SpellingMenuTest, AMisspeltWordOffersAtMostFiveSuggestionsThenTheSpellingCommands) {
  const SpellingCase& c = GetParam();
  // Makes the spelling service report "helo" as misspelt; otherwise the view would add no items.
  services.validWords = false;
  services.suggestions = c.suggestions;
  VRQ::UI::SkinRichEditNotify notify;
  notify.header.code = VRQ::UI::NOTIFY_RICHEDIT_CONTEXTMENU;
  notify.word = L"helo";
  imView->getCustomUserMenu(&notify);
  EXPECT_TRUE(notify.handled);
  std::vector<unsigned int> ids;
  std::vector<std::wstring> texts;
  for (const auto& item : notify.items) {
    ids.push_back(item.flags == MF_SEPARATOR ? 0 : item.id);
    if (item.flags != MF_SEPARATOR) texts.push_back(item.text);
  }
  EXPECT_EQ(ids, c.ids) << c.name;
  EXPECT_EQ(texts, c.texts) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Words, SpellingMenuTest,
    ::testing::Values(
        SpellingCase{"seven suggestions",
                     {L"hello", L"help", L"helm", L"hell", L"halo", L"hero", L"held"},
                     {100, 101, 102, 103, 104, 0, 105, 106, 0, 107, 0},
                     {L"hello", L"help", L"helm", L"hell", L"halo", L"Ignore", L"Add to Dictionary...",
                      L"Dictionaries..."}},
        SpellingCase{"no suggestion",
                     {},
                     {100, 0, 105, 106, 0, 107, 0},
                     {L"No Suggestions", L"Ignore", L"Add to Dictionary...", L"Dictionaries..."}}));

TEST_F(IMViewTest, ACorrectWordKeepsTheStandardMenuAndTheCommandsReachTheSpellChecker) {
  VRQ::UI::SkinRichEditNotify notify;
  notify.word = L"hello";
  imView->getCustomUserMenu(&notify);
  // `handled` left false together with an empty list is how the view declines to replace the menu.
  EXPECT_FALSE(notify.handled);
  EXPECT_TRUE(notify.items.empty());

  services.take();
  // The item is added by hand because a correct word left the list empty; 105 is the id the
  // spelling menu gives to "Ignore".
  notify.items.push_back({0, 105, L"Ignore", 0});
  imView->handleCustomContextCommand(&notify);
  EXPECT_TRUE(notify.handled);
  EXPECT_EQ(services.take(), Lines{"spell ignore 7 hello"});
  // The flag must be cleared, since the previous call set it and would hide that the next one is
  // declined. 4711 is none of the ids the spelling menu uses.
  notify.handled = false;
  notify.items.front().id = 4711;
  imView->handleCustomContextCommand(&notify);
  EXPECT_FALSE(notify.handled);
}

TEST_F(IMViewTest, AnEmoticonLinkInsertsItsCodeAndAnUnknownOneChangesNothing) {
  VRQ::UI::SkinHtmlEditNotify link;
  link.header.code = VRQ::UI::NOTIFY_HTML_NAVIGATE;
  link.url = L"app:IMEmoticonNone";
  // The message carries only a pointer to the local `link`; SendMessage returns after the handler
  // has finished, so the struct outlives its use.
  imView->SendMessage(WM_APP + 1, reinterpret_cast<WPARAM>(&link), 0);
  EXPECT_EQ(entryText(), L"");
  link.url = L"app:IMEmoticon1";
  imView->SendMessage(WM_APP + 1, reinterpret_cast<WPARAM>(&link), 0);
  EXPECT_FALSE(entryText().empty());
  link.url = L"mailto:ann@example.test";
  imView->SendMessage(WM_APP + 1, reinterpret_cast<WPARAM>(&link), 0);
  // A mail link goes to the services instead of the entry field, and the newest record shows it.
  EXPECT_EQ(services.take().back(), "mail ann@example.test");
}

TEST_F(IMViewTest, TheComposingLineNamesTheTypingPartyAndClearsOtherwise) {
  auto line = [this] {
    wchar_t buffer[256] = {};
    imView->isComposingLine().GetWindowText(buffer, 256);
    return std::wstring(buffer);
  };
  imView->onIsComposingChange(1);
  EXPECT_EQ(line(), L"Ann is composing a message");
  imView->onIsComposingChange(0);
  EXPECT_EQ(line(), L"");
  // With the party's details blank there is no name to put in the line, so it stays empty even
  // though someone is composing.
  session.party = VRQ::Net::RemotePartyInfo();
  imView->onIsComposingChange(1);
  EXPECT_EQ(line(), L"");
}

TEST_F(IMViewTest, TimestampsTwiceBringTheButtonBackAndTheViewLeavesEveryListWhenItGoes) {
  imView->onTimestampButtonClicked();
  EXPECT_EQ(imView->timestampButton().getState(), 1u);
  imView->onTimestampButtonClicked();
  EXPECT_EQ(imView->timestampButton().getState(), 0u);

  ASSERT_EQ(im->menuEventHandler_, imView.get());
  auto& uiHandlers = VRQ::Data::PreferencesManager::instance().getUserIntfPrefs().userIntfPrefsHandlers_;
  // The lists hold pointers to the view's base classes, whose addresses can differ from the view's
  // own. They are taken while the view lives and afterwards serve only as keys to look up, not to
  // be dereferenced.
  VRQ::Data::UserIntfPrefs::IUserIntfPrefsHandler* asUi = imView.get();
  VRQ::Data::IMPrefs::IIMPrefsHandler* asIm = imView.get();
  ASSERT_TRUE(uiHandlers.contains(asUi));
  ASSERT_TRUE(imPrefs().imPrefsHandlers_.contains(asIm));
  // The controller and the preferences outlive the view, so a pointer left in any of them would be
  // called after the view is gone. TearDown's own reset then finds nothing to destroy.
  imView.reset();
  EXPECT_EQ(im->menuEventHandler_, nullptr);
  EXPECT_EQ(im->getView(), nullptr);
  EXPECT_FALSE(uiHandlers.contains(asUi));
  EXPECT_FALSE(imPrefs().imPrefsHandlers_.contains(asIm));
  // What still comes for the conversation reaches no view.
  im->notifyEnabledFeaturesChanged();
  type(L"after");
  s.advance(1000);
}

}  // namespace

namespace {

using VRQTest::IMViewTest;

TEST_F(IMViewTest, SaveProposesATextFileAndCancellingSavesNothing) {
  std::wstring proposed;
  const std::string target = folder.file("saved.txt");
  bool choose = false;
  // The answer runs when the dialog opens and captures by reference, so setting `choose` later
  // turns the same answer from Cancel into typing the target name and pressing OK.
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    wchar_t name[512] = {};
    ::GetWindowTextW(::GetDlgItem(loop.window(), edt1), name, 512);
    proposed = name;
    if (choose) ::SetWindowTextW(::GetDlgItem(loop.window(), edt1), VRQ::fromUtf8(target).c_str());
    ::SendMessageW(::GetDlgItem(loop.window(), choose ? IDOK : IDCANCEL), BM_CLICK, 0, 0);
  });
  type(L"keep this");
  s.advance(1000);
  imView->onSaveButtonClicked();
  // The length test keeps substr from starting before the text: "chat.txt" gives ".txt", while a
  // name of four characters or fewer is compared whole.
  EXPECT_EQ(proposed.size() > 4 ? proposed.substr(proposed.size() - 4) : proposed, L".txt");
  // Opening the file fails as long as it does not exist, so this shows that cancelling wrote
  // nothing.
  EXPECT_FALSE(std::ifstream(target).good());
  EXPECT_EQ(::GetFocus(), imView->messageEdit().GetSafeHwnd());

  choose = true;
  imView->onSaveButtonClicked();
  std::ifstream saved(target);
  const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("keep this"), std::string::npos) << text;
}

TEST_F(IMViewTest, TheEntryFieldTakesAtMostAThousandCharacters) {
  imView->setFocusOnMessageEdit();
  // Characters arrive one by one here, so the limit is checked for typing as well as for the
  // single insertion above: the last 5 are dropped.
  for (int i = 0; i < 1005; ++i) imView->messageEdit().SendMessage(WM_CHAR, L'x', 1);
  EXPECT_EQ(imView->messageEdit().GetTextLength(), 1000);
}

}  // namespace
