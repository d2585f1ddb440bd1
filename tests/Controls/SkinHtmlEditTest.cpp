// The conversation pane: fragments written once the start document is ready
// and in pieces of at most 10000 characters, style sheets and restyles that
// keep the conversation, copy as plain text with pictures as their
// alternative text, links handed to the owner, the end kept in view.

#include <gdi/colors.h>
#include <gtest/gtest.h>
#include <html/HtmlDocument.h>
#include <mshtml.h>

#include <string>
#include <vector>

#include "HtmlEditFixture.h"
#include "Controls/ComponentExceptions.h"
#include "support/CaptureLogger.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"

namespace {

using VRQ::UI::SkinHtmlEdit;
using VRQTest::clipboardText;
using VRQTest::HtmlEditFixture;

// Numbered paragraphs from 0 to count - 1. Tests that scroll ask for 30 or 40 of them to make the
// conversation taller than the pane.
std::wstring lines(int count) {
  std::wstring html;
  for (int i = 0; i < count; ++i) html += L"<p class=\"message\">line " + std::to_wstring(i) + L"</p>";
  return html;
}

// System colours for one test.
class ScopedSysColors {
 public:
  // Both current colours are saved before either is changed, since system colours are shared by
  // the whole desktop session and would otherwise leak into later tests.
  ScopedSysColors(COLORREF windowText, COLORREF window) {
    saved_[0] = GetSysColor(COLOR_WINDOWTEXT);
    saved_[1] = GetSysColor(COLOR_WINDOW);
    set(windowText, window);
  }
  ~ScopedSysColors() { set(saved_[0], saved_[1]); }
  // Static, so that a test can change the colours again while its scoped object lives; the
  // destructor still restores the values saved at construction.
  static void set(COLORREF windowText, COLORREF window) {
    const INT indexes[] = {COLOR_WINDOWTEXT, COLOR_WINDOW};
    const COLORREF colours[] = {windowText, window};
    SetSysColors(2, indexes, colours);
  }

 private:
  COLORREF saved_[2];
};

using HtmlEditTest = HtmlEditFixture;

TEST_F(HtmlEditTest, FragmentsBeforeTheStartDocumentAppearInOrderOnceItLoads) {
  // With false the pane is returned before its start document has loaded, so the fragments below
  // have to wait until messages are pumped.
  createPane(false);
  EXPECT_FALSE(pane.documentReady());
  EXPECT_EQ(S_OK, pane.appendHTML(L"<p>one</p>"));
  EXPECT_EQ(S_OK, pane.appendHTML(L"<p>two</p>"));
  EXPECT_TRUE(pane.writes.empty()) << "nothing is written before the document is ready";
  VRQTest::pumpUntilIdle();
  ASSERT_TRUE(pane.documentReady());
  EXPECT_EQ(L"one\r\ntwo", conversation());
  EXPECT_EQ(0, distanceFromEnd());
  // The tab key lands in the browser's window, not in the pane.
  EXPECT_TRUE(::GetWindowLongW(view(), GWL_STYLE) & WS_TABSTOP);
  EXPECT_FALSE(::GetWindowLongW(pane.m_hWnd, GWL_STYLE) & WS_TABSTOP);
}

TEST_F(HtmlEditTest, AClearBeforeLoadingDiscardsTheWaitingFragments) {
  createPane(false);
  pane.appendHTML(L"<p>forgotten</p>");
  // Only what was waiting at the time of the clear is dropped; the fragment appended after it
  // still appears.
  EXPECT_EQ(S_OK, pane.clear(false));
  pane.appendHTML(L"<p>kept</p>");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(L"kept", conversation());
  pane.clear(false);
  EXPECT_EQ(L"", conversation());
}

TEST_F(HtmlEditTest, LongFragmentsAreWrittenInPiecesOfAtMost10000Characters) {
  createPane();
  VRQTest::ScopedCapture capture;
  // Each case pairs a fragment's length with the lengths of the pieces written. A length of 20000
  // gives exactly two full pieces with no empty third, while 20001 leaves a last piece of one
  // character.
  const struct {
    std::size_t length;
    std::vector<std::size_t> pieces;
  } cases[] = {
      {0, {}}, {9999, {9999}}, {10000, {10000}}, {20000, {10000, 10000}}, {20001, {10000, 10000, 1}},
  };
  for (const auto& c : cases) {
    pane.clear(false);
    // The record is emptied after the pane is cleared, so it holds nothing but the pieces of the
    // fragment that follows.
    pane.writes.clear();
    const std::wstring fragment(c.length, L'a');
    EXPECT_EQ(S_OK, pane.appendHTML(fragment)) << c.length;
    EXPECT_EQ(c.pieces, pane.writes) << c.length;
    EXPECT_EQ(fragment, conversation()) << c.length;
  }
  EXPECT_TRUE(capture.logger().linesWith("HTML string too long").empty());
}

TEST_F(HtmlEditTest, AnEmptyFragmentWritesNothingAndStillScrollsToTheEnd) {
  createPane();
  pane.appendHTML(lines(40));
  // Scrolling to the top first makes the final check meaningful: the view is known to be away from
  // the end before the empty fragment arrives.
  scrollViewTo(0);
  ASSERT_GT(distanceFromEnd(), 0);
  pane.writes.clear();
  EXPECT_EQ(S_OK, pane.appendHTML(L""));
  EXPECT_TRUE(pane.writes.empty());
  EXPECT_EQ(0, distanceFromEnd());
}

TEST_F(HtmlEditTest, FragmentsFromRemoteUsersAreCleanedBeforeTheyAreShown) {
  createPane();
  pane.appendHTML(
      L"<p onclick=\"steal()\">hi<script>steal()</script><img src=\"http://tracker.example/x.png\" alt=\"x\"></p>");
  const std::string shown = document().cleanedSource();
  EXPECT_EQ(std::string::npos, shown.find("script"));
  EXPECT_EQ(std::string::npos, shown.find("onclick"));
  EXPECT_EQ(std::string::npos, shown.find("tracker.example"));
  // Only the first two characters are compared, which leaves open what the conversation shows in
  // place of the picture.
  EXPECT_EQ(L"hi", conversation().substr(0, 2));
}

// One remote message cannot change how the next is read: whatever it leaves
// open ends with it.
TEST_F(HtmlEditTest, AMessageLeftOpenEndsWithItself) {
  createPane();
  // Each first message breaks off inside a comment, a tag, an attribute or an element whose
  // content is read as raw text. In the last case the opening tag itself is unfinished, so the
  // message shows nothing at all.
  const struct {
    const wchar_t* first;
    const wchar_t* firstShows;
  } cases[] = {
      {L"<p>a</p><!-- ", L"a"},
      {L"<p>a</p><!--", L"a"},
      {L"<p>a</p><!-- half <p>hidden</p>", L"a"},
      {L"<p>a</p><", L"a\r\n<"},
      {L"<p>a<b>bold", L"abold"},
      {L"<p>a</p><textarea>", L"a"},
      {L"<p>a</p><title>", L"a"},
      {L"<p>a</p><style>", L"a"},
      {L"<p>a</p><xmp>", L"a"},
      {L"<p>a <a href=\"http://e.example/\"", L"a"},
      {L"<p title=\"a", L""},
  };
  for (const auto& c : cases) {
    pane.clear(false);
    pane.appendHTML(c.first);
    pane.appendHTML(L"<p>b</p>");
    pane.appendHTML(L"<p>c</p>");
    const std::wstring shown = conversation();
    // A message that shows text takes a line of its own, so "a" expects a, b and c on three lines.
    // One that shows nothing must not leave an empty line either, so only b and c are expected.
    const std::wstring expected = std::wstring(c.firstShows) + (*c.firstShows ? L"\r\n" : L"") + L"b\r\nc";
    EXPECT_EQ(expected, shown) << std::string(c.first, c.first + wcslen(c.first));
  }
}

// The pieces of one long message are one text: a character reference cut
// by a piece boundary is still read as the character.
TEST_F(HtmlEditTest, AReferenceCutBetweenPiecesReadsAsItsCharacter) {
  createPane();
  for (const std::wstring reference : {L"&lt;", L"&#169;", L"&#x263A;", L"&amp;"}) {
    // The cut runs from after the first character of the reference to before its last, so the
    // piece boundary falls inside the reference at every possible place.
    for (std::size_t cut = 1; cut < reference.size(); ++cut) {
      pane.clear(false);
      pane.writes.clear();
      // The three characters of the opening tag, this filler and the first `cut` characters of the
      // reference add up to 10000. For "&lt;" cut after 1 that is 3 + 9996 + 1, so the first piece
      // ends with "&" and the second begins with "lt;".
      const std::wstring before(10000 - cut - 3, L'x');
      pane.appendHTML(L"<p>" + before + reference + L"split</p>");
      ASSERT_EQ(2u, pane.writes.size());
      const std::wstring shown = conversation();
      const std::wstring character = reference == L"&lt;"     ? L"<"
                                     : reference == L"&#169;" ? L"\u00a9"
                                     : reference == L"&amp;"  ? L"&"
                                                              : L"\u263a";
      EXPECT_EQ(before + character + L"split", shown) << "cut after " << cut;
    }
  }
}

TEST_F(HtmlEditTest, ALinkIsHandedToTheOwnerAndNeverFollowed) {
  createPane();
  pane.appendHTML(L"<p><a href=\"http://www.example.com/page\">the page</a></p>");
  VRQTest::clickAt(view(), POINT{10, 5});
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(1u, parent.navigations.size());
  EXPECT_EQ(pane.m_hWnd, parent.navigations[0].sender);
  EXPECT_EQ(42, parent.navigations[0].id);
  EXPECT_EQ(L"http://www.example.com/page", parent.navigations[0].url);
  // Had the browser followed the link, the conversation would have been replaced by the target
  // page.
  EXPECT_EQ(L"the page", conversation()) << "the page stays";
}

TEST_F(HtmlEditTest, TheDefaultStyleSheetFollowsTheSystemColoursChoice) {
  // The colours are set before the pane exists, so every sheet built in this test uses these
  // values.
  ScopedSysColors colours(RGB(1, 2, 3), RGB(250, 251, 252));
  createPane();
  pane.doneSkinning();
  ASSERT_EQ(15u, pane.styleSheet().size());
  EXPECT_EQ(L"body {margin: 1px; font-family: tahoma; font-size: 83%;}", pane.styleSheet().front());
  // The thirteenth rule already carries the window text colour at this stage, whereas the body
  // rule gains its two colours only after stylesheetChanged(true).
  EXPECT_EQ(L"p.message { color: RGB(1,2,3); padding-left: 15px;}", *std::next(pane.styleSheet().begin(), 12));
  pane.stylesheetChanged(true);
  EXPECT_EQ(
      L"body {margin: 1px; font-family: tahoma; font-size: 83%; color: RGB(1,2,3); background-color: "
      L"RGB(250,251,252);}",
      pane.styleSheet().front());
  EXPECT_EQ(L"p.oldInfo { font-weight: bold; font-style: italic;}", *std::next(pane.styleSheet().begin(), 4));
  // Rebuilds the head from the list of rules, one per line in list order, so the generated HTML
  // has to match the list exactly.
  std::wstring head = L"<head>\n<style type=\"text/css\">\n";
  for (const std::wstring& rule : pane.styleSheet()) head += rule + L"\n";
  EXPECT_EQ(head + L"</style>\n</head>\n", pane.getStyleSheetHtml());
}

TEST_F(HtmlEditTest, ARestyleKeepsTheConversationAndGivesSkinRulesTheSystemColours) {
  ScopedSysColors colours(RGB(10, 20, 30), RGB(200, 210, 220));
  createPane();
  pane.setProperty(L"htmlstylesheet", L"p.mine {font-weight: bold} p.other { color: red; }");
  pane.doneSkinning();
  pane.appendHTML(lines(30));
  pane.appendHTML(L"<p class=\"mine\">last</p>");
  const std::wstring before = conversation();
  // The view is moved to the top so that the later check shows the restyle itself scrolling to the
  // end.
  scrollViewTo(0);

  pane.stylesheetChanged(true);
  // The skin's own rules follow the 15 built-in ones.
  const std::vector<std::wstring> skinRules(std::next(pane.styleSheet().begin(), 15), pane.styleSheet().end());
  // The first rule's last declaration had no semicolon, so one is put in before the colours; the
  // second already ended with one. The second keeps its leading space, because rules are cut right
  // after the closing brace. Its red stays in the text, but in CSS the later color declaration of
  // the same rule wins.
  EXPECT_EQ(
      (std::vector<std::wstring>{L"p.mine {font-weight: bold; color:RGB(10,20,30); background-color:RGB(200,210,220);}",
                                 L" p.other { color: red;  color:RGB(10,20,30); background-color:RGB(200,210,220);}"}),
      skinRules);
  EXPECT_EQ(before, conversation());
  EXPECT_EQ(0, distanceFromEnd());
  // The document's source writes the colour function in lower case, unlike the rule as the pane
  // holds it.
  EXPECT_NE(std::string::npos, document().cleanedSource().find("p.mine {font-weight: bold; color:rgb(10,20,30)"));

  // A system colour change restyles with the new colours.
  ScopedSysColors::set(RGB(5, 5, 5), RGB(9, 9, 9));
  pane.SendMessage(WM_SYSCOLORCHANGE);
  EXPECT_EQ(L"p.mine {font-weight: bold; color:RGB(5,5,5); background-color:RGB(9,9,9);}",
            *std::next(pane.styleSheet().begin(), 15));
  EXPECT_EQ(before, conversation());

  pane.stylesheetChanged(false);
  // Turning system colours off gives back the rule as the skin wrote it, with no added declaration
  // left behind, although it was restyled twice before.
  EXPECT_EQ(L"p.mine {font-weight: bold}", *std::next(pane.styleSheet().begin(), 15));
  EXPECT_EQ(before, conversation());
}

TEST_F(HtmlEditTest, ARestyleBeforeLoadingWaitsWithTheConversation) {
  createPane(false);
  pane.appendHTML(L"<p>early</p>");
  // The restyle falls between two waiting fragments and must neither lose the first nor change
  // their order.
  pane.stylesheetChanged(true);
  pane.appendHTML(L"<p>later</p>");
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(L"early\r\nlater", conversation());
}

TEST(HtmlEditStyleRules, TheSkinsStyleSheetIsCutAfterEachClosingBrace) {
  // Text before a rule stays with that rule, and text after the last closing brace is dropped
  // without making the sheet invalid; an unclosed rule counts as such text. A closing brace with
  // nothing open does make it invalid: the stretch up to that brace is dropped and reading goes on
  // with the next rule.
  const struct {
    const wchar_t* css;
    std::vector<std::wstring> rules;
    bool valid;
  } cases[] = {
      {L"a {x:y} junk b {u:v}", {L"a {x:y}", L" junk b {u:v}"}, true},
      {L"a {x:y} b", {L"a {x:y}"}, true},
      {L"a {x:y", {}, true},
      {L"a {x:y}\n }b {u:v}", {L"a {x:y}", L"b {u:v}"}, false},
      {L"", {}, true},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected result, so the check passes only if the function sets
    // it.
    bool valid = !c.valid;
    const std::list<std::wstring> rules = SkinHtmlEdit::splitStyleRules(c.css, valid);
    EXPECT_EQ(c.rules, std::vector<std::wstring>(rules.begin(), rules.end())) << c.css;
    EXPECT_EQ(c.valid, valid) << c.css;
  }
}

TEST(HtmlEditStyleRules, ADeclarationGoesBeforeTheClosingBrace) {
  // A semicolon is added unless the last declaration already ends with one, even when only spaces
  // follow it. An empty rule therefore gets a leading semicolon, and text without an opening brace
  // comes back unchanged.
  const struct {
    const wchar_t* rule;
    const wchar_t* expected;
  } cases[] = {
      {L"p.x { font-weight: bold }", L"p.x { font-weight: bold ; color:RGB(0,0,0);}"},
      {L"p.x { font-weight: bold; }", L"p.x { font-weight: bold;  color:RGB(0,0,0);}"},
      {L"p {}", L"p {; color:RGB(0,0,0);}"},
      {L"a}", L"a}"},
      {L"}", L"}"},
      {L"no brace", L"no brace"},
  };
  for (const auto& c : cases) {
    std::wstring rule = c.rule;
    SkinHtmlEdit::addStyleAttribute(rule, L"color", SkinHtmlEdit::toCssColor(RGB(0, 0, 0)));
    EXPECT_EQ(c.expected, rule) << c.rule;
  }
  EXPECT_EQ(L"RGB(255,246,239)", SkinHtmlEdit::toCssColor(RGB(255, 246, 239)));
}

TEST_F(HtmlEditTest, TheStaticContentIsTheFirstFragmentWithItsTextsLocalized) {
  createPane();
  pane.setProperty(L"statichtmlcontent", L"<p class=\"infoSystem\">{res:IM_WELCOME}</p>");
  // The static content is set as a property first, and is in place as the first fragment once
  // skinning is done.
  pane.doneSkinning();
  pane.appendHTML(L"<p>hi</p>");
  EXPECT_EQ(L"Welcome & hello\r\nhi", conversation());
  pane.stylesheetChanged(true);
  EXPECT_EQ(L"Welcome & hello\r\nhi", conversation()) << "it survives a restyle";
  pane.clear(false);
  EXPECT_EQ(L"", conversation()) << "but not a clear";
  pane.resetProperties();
  // Finishing skinning again after the reset must not bring the static content back.
  pane.doneSkinning();
  EXPECT_EQ(L"", conversation());
}

TEST_F(HtmlEditTest, CopyPutsThePlainTextWithPicturesAsTheirAlternativeText) {
  createPane();
  pane.appendHTML(L"<p class=\"message\">Hello <img src=\"smile.png\" alt=\":-)\"> there</p>");
  VRQTest::putClipboardText(L"before");
  // WM_COPY with no selection must leave the clipboard alone, which the known text put there just
  // before makes visible.
  pane.SendMessage(WM_COPY);
  EXPECT_EQ(L"before", clipboardText()) << "nothing selected: the clipboard keeps its text";
  pane.onSelectAll();
  EXPECT_EQ(L"Text", document().selectionType());
  EXPECT_EQ(0, pane.SendMessage(WM_COPY));
  EXPECT_EQ(L"Hello :-) there", clipboardText());
}

TEST_F(HtmlEditTest, WithTheFocusOnALinkCopyTakesTheLinksText) {
  createPane();
  pane.appendHTML(L"<p><a href=\"http://www.example.com/\">example site</a> and more</p>");
  VRQTest::clickAt(view(), POINT{10, 5});
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(L"A", document().activeElementTag());
  // Nothing is selected, so the text copied below can only come from the focused link.
  EXPECT_EQ(L"None", document().selectionType());
  pane.onCopy(0, 0);
  EXPECT_EQ(L"example site", clipboardText());
}

TEST_F(HtmlEditTest, ResizingKeepsTheDistanceFromTheEndAndTheSameBoundsDoNothing) {
  createPane();
  pane.appendHTML(lines(40));
  const int height = document().scrollHeight();
  // A third of the way down leaves room on both sides, so the view can keep its distance from the
  // end when the pane grows to 160 and when it shrinks to 60.
  scrollViewTo(height / 3);
  const int distance = distanceFromEnd();
  ASSERT_GT(distance, 0);
  pane.setBounds(10, 10, 300, 160);
  EXPECT_EQ(distance, distanceFromEnd());
  pane.setBounds(10, 10, 300, 60);
  EXPECT_EQ(distance, distanceFromEnd());

  const int top = document().scrollTop();
  // Setting the bounds the pane already has must not even ask for the document, so the counter
  // stays at zero and the scroll position is untouched.
  pane.documentRequests = 0;
  pane.setBounds(10, 10, 300, 60);
  EXPECT_EQ(0, pane.documentRequests);
  EXPECT_EQ(top, document().scrollTop());
  int x = 0, y = 0, width = 0, heightNow = 0;
  pane.getBounds(x, y, width, heightNow);
  EXPECT_EQ((std::vector<int>{10, 10, 300, 60}), (std::vector<int>{x, y, width, heightNow}));
  RECT client, browser;
  pane.GetClientRect(&client);
  ::GetClientRect(view(), &browser);
  EXPECT_EQ(client.bottom, browser.bottom) << "the browser fills the pane";
}

TEST_F(HtmlEditTest, TheOwnersWindowMayGoBeforeThePane) {
  createPane();
  pane.appendHTML(L"<p>bye</p>");
  // Destroying the owner's window destroys the pane's child window too, while the pane object
  // lives on; later calls must report failure instead of reaching for a document.
  parent.DestroyWindow();
  EXPECT_FALSE(::IsWindow(pane.m_hWnd));
  EXPECT_EQ(E_FAIL, pane.scrollToBottom());
  EXPECT_EQ(E_FAIL, pane.appendHTML(L"<p>after</p>")) << "no document to scroll";
}

TEST_F(HtmlEditTest, TheSkinFaceRefusesWhatThePaneDoesNotHave) {
  createPane();
  std::wstring value = L"x";
  // The tooltip is a known property that reads as empty, overwriting the caller's value; an
  // unknown name such as font throws for reading and writing alike.
  pane.getProperty(L"tooltip", value);
  EXPECT_EQ(L"", value);
  EXPECT_THROW(pane.getProperty(L"font", value), VRQ::UI::InvalidPropertyNameException);
  EXPECT_THROW(pane.setProperty(L"font", L"Tahoma"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_THROW(pane.setLayoutProperty(L"x", L"1", 3), VRQ::UI::NotAContainerException);
  // Caught by hand because the message is checked as well as the type; the explicit failure covers
  // the case where nothing is thrown.
  try {
    pane.setBounds(0, 0, -1, 10);
    ADD_FAILURE() << "negative width";
  } catch (const VRQ::UI::InvalidBoundsException& e) {
    EXPECT_STREQ("Invalid SkinHtmlEdit bounds.", e.what());
  }
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), pane.getBackgroundColor());
  EXPECT_EQ(42, pane.getID());
  EXPECT_STREQ(L"about:blank", pane.GetStartDocument());

  SkinHtmlEdit orphan;
  try {
    orphan.create(nullptr, 1);
    ADD_FAILURE() << "no parent";
  } catch (const VRQ::UI::CreateSkinHtmlEditException& e) {
    EXPECT_STREQ("Error creating SkinHtmlEdit window.", e.what());
  }
}

}  // namespace

namespace {

// However they came, messages are drawn at the page's size: while the
// pane loaded (a window opened by the peer's first message), after a clear
// (the conversation written again after a new sign-in) and one by one.
class HtmlEditSizeTest : public HtmlEditFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(HtmlEditSizeTest, MessagesTakeTheSameRoomWhicheverWayTheyCame) {
  const std::string way = GetParam();
  const std::wstring message = L"<p class=\"infoRecv\">Ann says:</p>\n<p class=\"message\">hello there</p>\n";
  const auto ten = [&] {
    for (int i = 0; i < 10; ++i) pane.appendHTML(message);
  };
  // Only the loading case starts with an unready pane, so its first ten messages all wait and are
  // written together when the messages are pumped.
  createPane(way != "while loading");
  ten();
  if (way == "while loading") VRQTest::pumpUntilIdle();
  if (way == "after a clear") {
    // The clear discards the first ten, so the height measured below covers just the ten written
    // again.
    pane.clear(false);
    ten();
  }
  ASSERT_TRUE(pane.documentReady());
  const int first = document().scrollHeight();
  ten();
  // Growth is measured as a difference, which leaves the body's margins out; the third batch must
  // then add exactly as much as the second.
  const int second = document().scrollHeight() - first;
  ten();
  EXPECT_EQ(second, document().scrollHeight() - first - second);
  // The body has a margin of 1px above and below. If the second ten take 300 pixels, the first ten
  // must measure 302, which fails if the early messages were drawn at another text size.
  EXPECT_EQ(second + 2, first) << "the first ten, and the body's margins";
}

// Each name is compared with the strings in the test body; one that matches neither special case,
// such as "one by one", takes the plain path.
INSTANTIATE_TEST_SUITE_P(Ways, HtmlEditSizeTest, ::testing::Values("one by one", "while loading", "after a clear"));

}  // namespace
