#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KilledWriter.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "OldProfile.h"
#include "support/FileContents.h"
#include "support/ManualActionQueue.h"
#include "support/ScopedTimeZone.h"
#include "support/ScratchFolder.h"
#include "vrqdata/IMLog.h"
#include "vrqdata/ProfileDatabase.h"
#include "vrqdata/SessionLog.h"

using namespace VRQ::Data;
namespace fs = std::filesystem;

namespace {

// 2012-03-07 09:15:02 UTC.
IMLog::Time fixedClock() { return 1331111702; }

// Lines stamped at a fixed time shown in UTC; the history in a scratch database.
struct ConversationLog : ::testing::Test {
  void SetUp() override {
    IMLog::setClock(&fixedClock);
    ASSERT_TRUE(database.open(folder.file("profile.db"))) << database.getLastError();
    P2PLog::attachHistory(&database);
  }
  void TearDown() override {
    P2PLog::attachHistory(nullptr);
    IMLog::setClock(nullptr);
  }
  // Closes and opens the database again, as a new run of the program does.
  void restart() {
    database.close();
    ASSERT_TRUE(database.open(folder.file("profile.db"))) << database.getLastError();
  }

  VRQTest::ScopedTimeZone utc{"UTC"};
  VRQTest::ScratchFolder folder;
  ProfileDatabase database;
};

const std::wstring kScript = L"<script>alert(1)</script>";
const std::wstring kEscaped = L"&lt;script&gt;alert(1)&lt;/script&gt;";

struct FragmentCase {
  const char* what;
  std::wstring (*add)(ChatLog& log);
  std::wstring html;
};

TEST_F(ConversationLog, ChatLinesComeOutAsGoldenFragmentsWithOutsideTextsEscaped) {
  const FragmentCase cases[] = {
      {"system line, a topic with a script",
       [](ChatLog& log) { return log.addIncomingSystemMessage(L"Ann has changed the topic to " + kScript, true); },
       L"<div class=\"line system\"><span class=\"time\">[09:15:02]</span> <span class=\"text\">Ann has changed the "
       L"topic to " +
           kEscaped + L"</span></div>"},
      {"participant's message, a script in the name; the message itself stays HTML",
       [](ChatLog& log) { return log.addIncomingUserMessage(kScript, L"<b>hi</b> &amp; bye", false); },
       L"<div class=\"line in\"><span class=\"sender\">" + kEscaped +
           L":</span> <span class=\"text\"><b>hi</b> &amp; bye</span></div>"},
      {"private message, a script in the sender text",
       [](ChatLog& log) { return log.addIncomingPrivateMessage(L"(private from " + kScript + L")", L"psst", true); },
       L"<div class=\"line in private\"><span class=\"time\">[09:15:02]</span> <span class=\"sender\">(private from " +
           kEscaped + L"):</span> <span class=\"text\">psst</span></div>"},
      {"outgoing", [](ChatLog& log) { return log.addOutgoingMessage(L"<i>yes</i>", false); },
       L"<div class=\"line out\"><span class=\"sender\">Me:</span> <span class=\"text\"><i>yes</i></span></div>"},
      {"outgoing private, quotes and a script among the recipients",
       [](ChatLog& log) {
         return log.addOutgoingPrivateMessage({L"Bo \"B\"", kScript}, L"x", false);
       },
       L"<div class=\"line out private\"><span class=\"sender\">Me (private to Bo &quot;B&quot;, " + kEscaped +
           L"):</span> <span class=\"text\">x</span></div>"},
      {"error line, title and text escaped",
       [](ChatLog& log) { return log.addErrorMessage(L"Failed <b>", L"Not delivered to " + kScript, false); },
       L"<div class=\"line error\"><span class=\"sender\">Failed &lt;b&gt;:</span> <span class=\"text\">Not "
       L"delivered to " +
           kEscaped + L"</span></div>"},
  };
  ChatLog log;
  std::wstring whole;
  for (const FragmentCase& c : cases) {
    const std::wstring html = c.add(log);
    EXPECT_EQ(c.html, html) << c.what;
    whole += html;
  }
  EXPECT_EQ(whole, log.getHtml());
  log.clear();
  EXPECT_EQ(L"", log.getHtml());
}

TEST_F(ConversationLog, TwoPartyLinesNameThePartyEscapedAndStoreNothingBeforeSerialize) {
  P2PLog log(L"sip:ann@example.com", kScript, false);
  EXPECT_EQ(L"<div class=\"line in\"><span class=\"time\">[09:15:02]</span> <span class=\"sender\">" + kEscaped +
                L":</span> <span class=\"text\">hello</span></div>",
            log.addMessage(true, L"hello", true));
  EXPECT_EQ(L"<div class=\"line out\"><span class=\"sender\">Me:</span> <span class=\"text\">hi</span></div>",
            log.addMessage(false, L"hi", false));
  // A party without a display name is shown by its address.
  P2PLog unnamed(L"sip:<b>@example.com", L"", false);
  EXPECT_EQ(
      L"<div class=\"line in\"><span class=\"sender\">sip:&lt;b&gt;@example.com:</span> <span "
      L"class=\"text\">x</span></div>",
      unnamed.addMessage(true, L"x", false));
  EXPECT_FALSE(database.hasMessages("sip:ann@example.com"));
  EXPECT_TRUE(log.serialize());
  EXPECT_TRUE(database.hasMessages("sip:ann@example.com"));
}

TEST_F(ConversationLog, ALogWithTheWholeHistoryFlagHoldsTheLinesOfAnEarlierRun) {
  {
    P2PLog first(L"sip:ann@example.com", L"Ann", false);
    first.addMessage(true, L"one", true);
    first.addMessage(false, L"two", false);
    ASSERT_TRUE(first.serialize());
    first.addMessage(true, L"three", false);  // stored when the log goes
    P2PLog other(L"sip:bo@example.com", L"Bo", false);
    other.addMessage(true, L"not Ann's", false);
  }
  restart();
  P2PLog whole(L"sip:ann@example.com", L"Ann", true);
  ASSERT_EQ(3u, whole.getLines().size());
  EXPECT_EQ(L"one", whole.getLines()[0].text);
  EXPECT_TRUE(whole.getLines()[0].timestamp);
  EXPECT_EQ(IMLog::Outgoing, whole.getLines()[1].kind);
  EXPECT_EQ(L"three", whole.getLines()[2].text);
  EXPECT_EQ(std::wstring::npos, whole.getHtml().find(L"not Ann's"));
  EXPECT_EQ(std::wstring::npos, whole.getHtml().find(P2PLog::kFullHistoryLink));

  // A new conversation starts empty and offers the history; its own lines
  // are added to the history, which is not stored twice.
  {
    P2PLog fresh(L"sip:ann@example.com", L"Ann", false);
    EXPECT_TRUE(fresh.getLines().empty());
    EXPECT_NE(std::wstring::npos, fresh.getHtml().find(L"<a href=\"cmd://showFullHistory\">"));
    fresh.addMessage(false, L"four", false);
    EXPECT_TRUE(fresh.serialize());
    EXPECT_TRUE(fresh.serialize());
  }
  EXPECT_EQ(4u, P2PLog(L"sip:ann@example.com", L"Ann", true).getLines().size());
  // A party with no history gets no link.
  EXPECT_EQ(L"", P2PLog(L"sip:cy@example.com", L"Cy", false).getHtml());
}

TEST_F(ConversationLog, ClearingAConversationForgetsThePartysStoredHistoryOnly) {
  {
    P2PLog ann(L"sip:ann@example.com", L"Ann", false);
    ann.addMessage(true, L"one", false);
    P2PLog bo(L"sip:bo@example.com", L"Bo", false);
    bo.addMessage(true, L"kept", false);
  }
  P2PLog ann(L"sip:ann@example.com", L"Ann", true);
  ann.addMessage(true, L"two", false);
  ann.clear();
  EXPECT_EQ(L"", ann.getHtml());
  EXPECT_TRUE(ann.serialize());
  EXPECT_TRUE(P2PLog(L"sip:ann@example.com", L"Ann", true).getLines().empty());
  EXPECT_EQ(1u, P2PLog(L"sip:bo@example.com", L"Bo", true).getLines().size());
}

TEST_F(ConversationLog, SaveAsTextWritesPlainTextAndReplacesTheFileWhole) {
  ChatLog log;
  log.addIncomingSystemMessage(L"Welcome to the \"<b>\" room.", true);
  log.addIncomingUserMessage(L"Ann", L"<b>bold</b> &lt;tag&gt; &amp;&nbsp;caf&#233;<br>second line", false);
  log.addOutgoingMessage(L"<p>para</p><script>alert(1)</script>end", true);
  const std::string file = folder.write("chat.txt",
                                        "an older file that is longer than the new text will be, much longer"
                                        " than that, and then some more words to be sure of it\n");
  ASSERT_TRUE(log.saveAsText(VRQ::fromUtf8(file)));
  EXPECT_EQ(
      "[09:15:02] Welcome to the \"<b>\" room.\n"
      "Ann: bold <tag> & caf\xc3\xa9\nsecond line\n"
      "[09:15:02] Me: para\nend\n",
      VRQTest::fileContents(file));
  EXPECT_EQ(fs::perms::owner_read | fs::perms::owner_write, fs::status(file).permissions() & fs::perms::all)
      << "a saved conversation is the user's alone";
}

TEST_F(ConversationLog, SaveAsTextThatCannotWriteLeavesTheOldFileAndNoLeftovers) {
  ChatLog log;
  log.addOutgoingMessage(L"new", false);
  // The folder of the target is a file: nothing can be made beside it.
  const std::string blocker = folder.write("blocker", "x");
  EXPECT_FALSE(log.saveAsText(VRQ::fromUtf8(blocker + "/chat.txt")));
  // A target that is a folder cannot be replaced: the temporary file beside
  // it goes again.
  const std::string target = folder.file("target");
  folder.write("target/keep.txt", "kept");
  EXPECT_FALSE(log.saveAsText(VRQ::fromUtf8(target)));
  EXPECT_EQ("kept", VRQTest::fileContents(target + "/keep.txt"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ((std::vector<std::string>{"blocker", "profile.db", "profile.db-shm", "profile.db-wal", "target"}), names)
      << "a temporary file was left behind";
}

TEST(ProfileDatabase, AProfileOfTheCallLogSchemaKeepsItsDataAndGainsTheConversationHistory) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("profile.db");
  {
    // A profile as the call-log schema made it.
    ASSERT_TRUE(VRQTest::writeOldProfile(
        file, 2,
        "CREATE TABLE call_log (id INTEGER PRIMARY KEY, kind INTEGER NOT NULL, flags INTEGER NOT NULL,"
        " start_time INTEGER NOT NULL, end_time INTEGER NOT NULL, time INTEGER NOT NULL, address TEXT"
        " NOT NULL, callable_url TEXT NOT NULL, display_name TEXT NOT NULL, user_name TEXT NOT NULL);"
        "INSERT INTO prefs VALUES ('User', 'UserName', 'ann');"
        "INSERT INTO call_log VALUES (7, 0, 1, 10, 20, 10, 'sip:bo@example.com', '', 'Bo', '');"));
  }
  ProfileDatabase database;
  ASSERT_TRUE(database.open(file)) << database.getLastError();
  ProfileDatabase::Values values;
  ProfileDatabase::Secrets secrets;
  ASSERT_TRUE(database.load(values, secrets));
  EXPECT_EQ("ann", (values[{"User", "UserName"}]));
  std::vector<ProfileDatabase::CallLogRow> calls;
  ASSERT_TRUE(database.loadCallLog(calls));
  ASSERT_EQ(1u, calls.size());
  EXPECT_EQ(7, calls[0].id);
  EXPECT_EQ("Bo", calls[0].displayName);
  std::vector<ProfileDatabase::MessageRow> rows(1);
  rows[0].text = "hello";
  ASSERT_TRUE(database.writeMessages("sip:bo@example.com", rows)) << database.getLastError();
  ASSERT_TRUE(database.loadMessages("sip:bo@example.com", rows));
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ("hello", rows[0].text);
}

// A child keeps adding calls and conversation lines, each write reported
// through a pipe, and is killed in the middle: every reported write is there
// afterwards, and each conversation write (two lines) is whole.
TEST(ProfileDatabase, AKillInTheMiddleOfCallLogAndConversationWritesLosesNothingReported) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("profile.db");
  for (int attempt = 0; attempt < 3; ++attempt) {
    const int killAfter = 5 + attempt * 11;
    // Made in the child on its first round.
    std::unique_ptr<ProfileDatabase> childDatabase;
    std::unique_ptr<CallLogger> childCalls;
    std::unique_ptr<P2PLog> childLog;
    std::string error;
    const int reported = VRQTest::killWriterAfter(
        killAfter,
        [&](int round) {
          if (!childDatabase) {
            childDatabase = std::make_unique<ProfileDatabase>();
            if (!childDatabase->open(file)) return 2;
            childCalls = std::make_unique<CallLogger>();
            if (!childCalls->attach(childDatabase.get())) return 3;
            P2PLog::attachHistory(childDatabase.get());
            childLog = std::make_unique<P2PLog>(L"sip:ann@example.com", L"Ann", false);
          }
          CallLogger::CallParty party;
          party.address = L"sip:round" + std::to_wstring(round) + L"@example.com";
          CallLogger::CallLogEntry entry = createCallLogEntry(party);
          if (childCalls->addCallLogEntry(entry) < 0) return 4;
          // A round is reported once the call log has stored it.
          if (!childCalls->serialize()) return 6;
          childLog->addMessage(true, L"question " + std::to_wstring(round), false);
          childLog->addMessage(false, L"answer " + std::to_wstring(round), false);
          return childLog->serialize() ? 0 : 5;
        },
        error);
    ASSERT_GE(reported, killAfter) << error;

    ProfileDatabase database;
    ASSERT_TRUE(database.open(file)) << database.getLastError();
    std::vector<ProfileDatabase::CallLogRow> calls;
    ASSERT_TRUE(database.loadCallLog(calls));
    std::vector<ProfileDatabase::MessageRow> lines;
    ASSERT_TRUE(database.loadMessages("sip:ann@example.com", lines));
    EXPECT_EQ(0u, lines.size() % 2) << "half a conversation write was stored";
    // Each attempt adds to what the earlier ones left.
    EXPECT_GE(calls.size(), static_cast<std::size_t>(reported));
    EXPECT_GE(lines.size(), 2u * static_cast<std::size_t>(reported));
    EXPECT_EQ("answer 1", lines[1].text);
    ASSERT_TRUE(database.deleteMessages("sip:ann@example.com"));
    ASSERT_TRUE(database.deleteCallLog(-1));
  }
}

// A conversation is stored as it goes, not only when it ends in order: a
// run killed after its k-th line, once the UI thread has run the work queued
// behind each line, keeps every line it showed, in order.
TEST(ProfileDatabase, AConversationKilledAfterItsKthLineKeepsEveryLineShown) {
  for (const int killAfter : {1, 4, 9}) {
    SCOPED_TRACE(killAfter);
    VRQTest::ScratchFolder folder;
    const std::string file = folder.file("profile.db");
    // Made in the child on its first round.
    std::unique_ptr<ProfileDatabase> childDatabase;
    std::unique_ptr<VRQTest::ManualActionQueue> childQueue;
    std::unique_ptr<P2PLog> childLog;
    std::string error;
    const int reported = VRQTest::killWriterAfter(
        killAfter,
        [&](int round) {
          if (!childDatabase) {
            childDatabase = std::make_unique<ProfileDatabase>();
            if (!childDatabase->open(file)) return 2;
            childQueue = std::make_unique<VRQTest::ManualActionQueue>();
            VRQ::setMainActionQueue(childQueue.get());
            P2PLog::attachHistory(childDatabase.get());
            childLog = std::make_unique<P2PLog>(L"sip:ann@example.com", L"Ann", false);
          }
          childLog->addMessage(round % 2 == 1, L"line " + std::to_wstring(round), false);
          // The UI thread's loop: the line is drawn and the queued work runs.
          childQueue->runAll();
          return 0;
        },
        error);
    ASSERT_GE(reported, killAfter) << error;

    ProfileDatabase database;
    ASSERT_TRUE(database.open(file)) << database.getLastError();
    std::vector<ProfileDatabase::MessageRow> lines;
    ASSERT_TRUE(database.loadMessages("sip:ann@example.com", lines));
    ASSERT_GE(lines.size(), static_cast<std::size_t>(reported));
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ("line " + std::to_string(i + 1), lines[i].text);
      EXPECT_EQ(i % 2 == 0 ? IMLog::Incoming : IMLog::Outgoing, lines[i].kind);
    }
  }
}

// The lines of a burst are stored together once the queue runs; a store
// queued for a log that went does nothing (the log stored itself as it went).
TEST_F(ConversationLog, LinesAreWrittenBehindOnceTheMainQueueRuns) {
  VRQTest::ManualActionQueue queue;
  VRQ::setMainActionQueue(&queue);
  {
    P2PLog log(L"sip:ann@example.com", L"Ann", false);
    log.addMessage(true, L"one", false);
    log.addMessage(false, L"two", false);
    EXPECT_FALSE(database.hasMessages("sip:ann@example.com"));
    EXPECT_EQ(1u, queue.size()) << "one store for the burst";
    queue.runAll();
    std::vector<ProfileDatabase::MessageRow> rows;
    ASSERT_TRUE(database.loadMessages("sip:ann@example.com", rows));
    EXPECT_EQ(2u, rows.size());
    log.addMessage(true, L"three", false);
  }
  queue.runAll();
  std::vector<ProfileDatabase::MessageRow> rows;
  ASSERT_TRUE(database.loadMessages("sip:ann@example.com", rows));
  EXPECT_EQ(3u, rows.size());
}

}  // namespace
