// The conversation's log: its party, the switch to a new party, clearing,
// the text file's name, the full-history page and the spell checker.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "IMFixture.h"
#include "Misc/StringUtils.h"
#include "support/FileContents.h"
#include "vrqdata/IMLog.h"

namespace conversationlogtest {
namespace {

using VRQ::Controller::InstantMessageController;
using VRQTest::IMTest;
using VRQTest::Lines;
namespace fs = std::filesystem;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The cast is to a reference, so a log of another kind throws std::bad_cast and fails the test at
// once.
VRQ::Data::P2PLog& p2p(InstantMessageController& im) { return dynamic_cast<VRQ::Data::P2PLog&>(*im.getLog()); }

// Both names start with a plus sign, and the two parties differ in the number given to
// setUserInfo: 2 here, 0 inside party(). The first name loses its plus, "+15550100" becoming
// "15550100", while "+Ann" is kept, so the stripping depends on the kind of party and not on the
// text alone.
TEST_F(IMTest, ATelephonePartysLogNameLosesItsPlusSigns) {
  VRQ::Net::RemotePartyInfo phone;
  phone.setUserInfo(L"+15550100", 2);
  phone.setRawDisplayName(L"+15550100");
  makeController(phone);
  EXPECT_EQ(p2p(*im).getDisplayName(), L"15550100");
  makeController(VRQTest::party(L"sip:ann@example.test", L"+Ann"));
  EXPECT_EQ(p2p(*im).getDisplayName(), L"+Ann");
}

TEST_F(IMTest, ChangeLogMovesToTheNewPartyAndCarriesTheLastOutgoingTextOnlyWhenAsked) {
  type(L"first words");
  // Lets the delivery result come back, so that the take() below clears it and the switch is seen
  // by itself.
  s.advance(1000);
  view.take();
  im->changeLog(VRQTest::party(L"sip:bob@example.test", L"Bob"), false);
  EXPECT_EQ(p2p(*im).getRemoteAddress(), L"sip:bob@example.test");
  // Bob's log is empty here, so the text carried to Cid further down cannot have been copied from
  // the lines of the log being left. The last outgoing text has to survive a switch that did not
  // carry it.
  EXPECT_TRUE(im->getLog()->getLines().empty());
  Lines seen = view.take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(contains(seen[0], "refresh"));

  im->changeLog(VRQTest::party(L"sip:cid@example.test", L"Cid"), true);
  ASSERT_EQ(im->getLog()->getLines().size(), 1u);
  EXPECT_EQ(im->getLog()->getLines()[0].kind, VRQ::Data::IMLog::Outgoing);
  EXPECT_EQ(im->getLog()->getLines()[0].text, L"first words");
  seen = view.take();
  // The switch gives one announcement and the carried text a second, in that order. The carried
  // text is shown as an outgoing message.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_TRUE(contains(seen[1], "out ") && contains(seen[1], "first words"));
}

// The box's answer is the index of the button: 1 is Cancel and 0 is OK. Cancel must leave the log
// as it was and tell the view nothing, while OK empties the log and sends the view one refresh.
TEST_F(IMTest, ClearChatAsksAndClearsOnlyOnOk) {
  type(L"keep me");
  s.advance(1000);
  view.take();
  boxes.answer = 1;  // Cancel
  im->clearChat();
  ASSERT_EQ(boxes.lines.size(), 1u);
  EXPECT_EQ(boxes.lines[0],
            "box INSTANTMESSAGE_CLEAR_HISTORY_TITLE OK to delete all messages with Ann? 1/2");
  EXPECT_EQ(im->getLog()->getLines().size(), 1u);
  EXPECT_EQ(view.take(), Lines{});
  boxes.answer = 0;  // OK
  im->clearChat();
  EXPECT_TRUE(im->getLog()->getLines().empty());
  const Lines seen = view.take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(contains(seen[0], "refresh"));
}

TEST_F(IMTest, TheChatFileNameIsTheLogsFolderAndTheTime) {
  const std::wstring name = im->generateChatFilename();
  const std::wstring prefix = L"/logs/InstantMsgs_";
  // Asserted rather than expected, because the positions checked below are counted from the end of
  // this prefix.
  ASSERT_EQ(name.compare(0, prefix.size(), prefix), 0) << VRQ::toUtf8(name);
  // "MM-DD-YY_HHMMSS"
  EXPECT_EQ(name.size(), prefix.size() + 15);
  // Counted from the prefix, the month takes places 0 and 1, so the first dash is at 2. The date
  // is 8 characters long, which puts the underscore at 8, and six digits of time bring the total
  // to 15.
  EXPECT_EQ(name[prefix.size() + 2], L'-');
  EXPECT_EQ(name[prefix.size() + 8], L'_');
}

// A colon, slash, backslash, quote, apostrophe or space becomes one underscore, while dots and the
// at sign stay. A name of nothing but dots gets an underscore in front: ".." turns into "_.." and,
// with ".htm" added, "_...htm". Two bad characters in a row give two underscores, as in "etc__x".
TEST_F(IMTest, HistoryNamesKeepOnlySafeCharacters) {
  const struct {
    const wchar_t* address;
    const wchar_t* name;
  } cases[] = {
      {L"sip:ann@example.test", L"sip_ann@example.test.htm"},
      {L"sip:../../etc/\"x\"@e", L"sip_.._.._etc__x_@e.htm"},
      {L"..", L"_...htm"},
      {L"a\\b c'd", L"a_b_c_d.htm"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(InstantMessageController::historyFileName(c.address), c.name) << VRQ::toUtf8(c.address);
}

TEST_F(IMTest, TheFullHistoryPageIsWrittenIntoThePrivateFolderUnderASafeName) {
  const std::string history = folder.file("History");
  fs::create_directory(history);
  services.historyDir = history;
  // This file lies beside the History folder, where a "../etc/" kept in the address would lead.
  // Its unchanged content at the end shows that the export stayed inside its folder.
  const std::string outside = folder.write("etc/x.htm", "not ours");

  im->createNewIMChatData(VRQ::FullSipAddress(L"sip:../etc/\"x\"@e"), L"Eve");
  VRQ::Net::INewMessageListener::IMDetails said;
  said.remoteParty = VRQTest::party(L"sip:../etc/\"x\"@e");
  dynamic_cast<VRQ::Data::P2PLog&>(*im->getLog()).addMessage(true, L"gr\u00fc\u00dfe", false);
  // The first export goes through the command text and the later one calls showFullHistory
  // directly, so both ways in are covered.
  im->handleCmd(L"showFullHistory");

  const std::string page = history + "/sip_.._etc__x_@e.htm";
  EXPECT_EQ(services.take(), (Lines{"open " + page}));
  EXPECT_TRUE(boxes.lines.empty());
  const std::string written = VRQTest::fileContents(page);
  EXPECT_EQ(written.rfind("<html><head><style>.in{color:red}</style></head><body>", 0), 0u) << written;
  // The literal is split before the "e" because a hex escape takes in all hex digits that follow,
  // and "\x9fe" would be read as a single, too large character. The bytes are the UTF-8 form of
  // the text logged above.
  EXPECT_TRUE(contains(written, "gr\xc3\xbc\xc3\x9f" "e")) << written;
  EXPECT_EQ(written.substr(written.size() - 14), "</body></html>");
  EXPECT_EQ(VRQTest::fileContents(outside), "not ours");

  // A second export replaces the page; other parties' pages stay.
  const std::string other = folder.write("History/sip_ann@example.test.htm", "ann's");
  im->showFullHistory();
  EXPECT_EQ(VRQTest::fileContents(other), "ann's");
  // The same log gives the same bytes, so a page that was appended to instead of replaced would
  // differ here.
  EXPECT_EQ(written, VRQTest::fileContents(page));
}

TEST_F(IMTest, TheFullHistoryPageCarriesNothingActiveOrLocalFromThePeer) {
  const std::string history = folder.file("History");
  fs::create_directory(history);
  services.historyDir = history;
  VRQ::Data::P2PLog& log = p2p(*im);
  // Each line pairs one kind of markup with a number word after it. The markup has to go and the
  // word has to stay, so dropping the whole message would fail as well.
  const wchar_t* const hostile[] = {
      L"<script>alert(1)</script>one",
      L"<meta http-equiv=refresh content=\"0;url=file:///etc/passwd\">two",
      L"<img src=x onerror=alert(2)>three",
      L"<iframe src=file:///etc/passwd></iframe>four",
      L"<img src=\"file:///etc/passwd\">five",
      L"<link rel=stylesheet href=\"file:///etc/x.css\">six",
      L"<style>@import url(file:///etc/x.css);</style>seven",
  };
  for (const wchar_t* line : hostile) log.addMessage(true, line, false);
  im->showFullHistory();

  const std::string page = history + "/sip_ann@example.test.htm";
  EXPECT_EQ(services.take(), (Lines{"open " + page}));
  const std::string written = VRQTest::fileContents(page);
  // "<style" is not in this list because the page's own head contains one. The peer's style
  // element is caught by its "@import" and "file:" instead.
  for (const char* gone : {"<script", "alert", "http-equiv", "onerror", "<iframe", "file:", "<link", "@import"})
    EXPECT_FALSE(contains(written, gone)) << gone << " in " << written;
  for (const char* kept : {"one", "two", "three", "four", "five", "six", "seven"})
    EXPECT_TRUE(contains(written, kept)) << kept << " missing from " << written;
  // The page's own head, the view's style sheet, stays as it was.
  EXPECT_EQ(written.rfind("<html><head><style>.in{color:red}</style></head><body>", 0), 0u) << written;
}

TEST_F(IMTest, AnExportThatCannotBeWrittenOrOpenedShowsTheFailureBox) {
  const std::string box =
      "box IM_SHOWFULLHISTORYFAILEDTITLE An unexpected error has occurred when trying to display the full message "
      "history. 0/3";
  // With no directory set, the fixture's historyFolder() returns an empty string, which is the
  // first of three ways to fail. The others are a folder that does not exist and an opener that
  // refuses.
  services.historyDir.clear();
  im->showFullHistory();
  EXPECT_EQ(boxes.lines, (Lines{box}));
  boxes.lines.clear();

  services.historyDir = folder.file("missing/deeper");
  im->showFullHistory();
  EXPECT_EQ(boxes.lines, (Lines{box}));
  boxes.lines.clear();

  // This folder exists, so the page can be written and the failure comes from the opener alone.
  services.historyDir = folder.path();
  services.opens = false;
  im->showFullHistory();
  EXPECT_EQ(boxes.lines, (Lines{box}));
}

TEST_F(IMTest, TheDefaultHistoryFolderIsPrivateAndItsOpenerTakesOnlyItsOwnFiles) {
  // These are the plain services and not the fixture's recording ones, so the real refusal is
  // tested.
  VRQ::Controller::IMServices defaults;
  // Without a current profile there is no folder and nothing opens.
  if (!defaults.historyFolder().empty()) GTEST_SKIP() << "a profile is current in this process";
  EXPECT_FALSE(defaults.openHistoryFile(L"/etc/passwd"));
}

// The session number taken when the controller is made goes with each check and ignore, and
// destroying the controller stops that session. When the spell checker is not ready the number is
// 0: checks are still passed on, but there is nothing to stop at the end.
TEST_F(IMTest, WordChecksGoToTheConversationsSpellSession) {
  EXPECT_TRUE(im->isWordValid(L"helo"));
  im->ignoreWord(L"helo");
  EXPECT_EQ(services.take(), (Lines{"spell check 7 helo", "spell ignore 7 helo"}));
  im.reset();
  // Routing holds a plain pointer to the controller, which would dangle after the reset.
  routing.im = nullptr;
  EXPECT_EQ(services.take(), (Lines{"spell stop 7"}));

  services.spellReady = false;
  makeController(session.party);
  im->isWordValid(L"x");
  EXPECT_EQ(services.take(), (Lines{"spell check 0 x"}));
  im.reset();
  routing.im = nullptr;
  EXPECT_EQ(services.take(), Lines{});
}

// The dialog opens both times, but the preferences are saved for the answer 0 and not for 1.
TEST_F(IMTest, TheDictionaryDialogSavesThePreferencesOnlyOnOk) {
  boxes.dialogAnswer = [] { return 1; };
  im->launchDictionaryOptionsDialog();
  EXPECT_EQ(services.take(), Lines{});
  boxes.dialogAnswer = [] { return 0; };
  im->launchDictionaryOptionsDialog();
  EXPECT_EQ(services.take(), (Lines{"save prefs"}));
  EXPECT_EQ(boxes.lines, (Lines{"dialog 6450", "dialog 6450"}));
}

}  // namespace
}  // namespace conversationlogtest
