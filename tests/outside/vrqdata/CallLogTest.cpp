/*
 * Drives the call logger over a profile database in a scratch folder and compares the events its
 * listeners get, what it answers from memory and what a second logger loads from the file. A
 * fixture ties logger, database and recorder together, and tests empty the recorder before the
 * step they look at. Changes wait in memory before they reach the file, so a test has to call
 * serialize, run the manual main queue, fill a batch or let the logger go before it loads again.
 * The plus replacement lives in a shared ini instance, so tests that depend on it set it first.
 */
#include <gtest/gtest.h>
#include <kernel/thread.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "OldProfile.h"
#include "Misc/MainActionQueue.h"
#include "support/FileContents.h"
#include "support/ManualActionQueue.h"
#include "support/ScopedTimeZone.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ProfileDatabase.h"
#include "vrqdata/SessionLog.h"
#include "vrqmisc/KeswinIni.h"

using namespace VRQ::Data;
using VRQ::FullSipAddress;
using Entry = CallLogger::CallLogEntry;

namespace {

// Every event of both listener faces, one line each.
struct Recorder : CallLogger::ILogChangedEventHandler, CallLogger::IRecentsChangedEventHandler {
  void onLogChanged() override { lines.push_back("log"); }
  void onNewCallLogEntry(const Entry& e) override { lines.push_back("new " + std::to_string(e.id)); }
  void onSetEndTime(const Entry& e) override { lines.push_back("end " + std::to_string(e.endTime)); }
  void onSetCallDisplayName(const Entry& e) override { lines.push_back("name " + VRQ::toUtf8(e.displayName)); }
  // The event does not say which way the mark went. The entry's missed flag does: still set means
  // the answered mark was taken away.
  void onSetCallAnswered(const Entry& e) override { lines.push_back(e.isMissedCall ? "unanswered" : "answered"); }
  void onDeleteCallLogEntry(int id, bool incoming) override {
    lines.push_back("delete " + std::to_string(id) + (incoming ? " in" : " out"));
  }
  void onSetAddress(const Entry& e) override { lines.push_back("address " + VRQ::toUtf8(e.address.getAddress())); }
  void onSetCallableUrl(const Entry& e) override {
    lines.push_back("callable " + VRQ::toUtf8(e.callableUrl.getAddress()));
  }
  void onRecentCallsChanged() override { lines.push_back("recent calls"); }
  void onRecentCollabsChanged() override { lines.push_back("recent collabs"); }
  // Moving into the returned vector leaves the member empty, so the next take holds only what
  // happened since this one.
  std::vector<std::string> take() { return std::move(lines); }
  std::vector<std::string> lines;
};

// A call logger over a database of a scratch folder, with a recorder.
struct LogFixture {
  LogFixture() {
    EXPECT_TRUE(database.open(folder.file("profile.db")));
    EXPECT_TRUE(log.attach(&database));
    log.logChangedEventHandlers_.add(&recorder);
    log.recentsChangedEventHandlers_.add(&recorder);
    // Anything reported while opening and attaching is dropped, so a test starts with an empty
    // record.
    recorder.lines.clear();
  }
  // The recorder is declared last and destroyed first, so it has to be taken off the logger's
  // lists before the logger goes.
  ~LogFixture() {
    log.logChangedEventHandlers_.remove(&recorder);
    log.recentsChangedEventHandlers_.remove(&recorder);
  }
  // Uses one address for both the party and the callable URL and returns the new id. The fixed
  // default time keeps results independent of the clock.
  int add(const std::wstring& address, bool incoming, const std::wstring& name = L"", CallLogger::Time time = 1000) {
    CallLogger::CallParty party;
    party.address = address;
    party.callableUrl = address;
    party.displayName = name;
    party.incoming = incoming;
    Entry entry = createCallLogEntry(party);
    // Replaces the clock time that createCallLogEntry put in.
    entry.time = entry.startTime = time;
    return log.addCallLogEntry(entry);
  }
  VRQTest::ScratchFolder folder;
  // The order of the members matters: the logger is destroyed before the database it writes its
  // waiting changes to, and the folder with the file goes last.
  ProfileDatabase database;
  CallLogger log;
  Recorder recorder;
};

// The client ini's replacement of a leading "+".
void replacePlusWith(const char* replacement) {
  // The ini is one shared instance, so the value outlives the test that set it.
  KeswinIni::instance().readKeswinIniText(std::string("[Client]\nPlusPrefixReplacement=") + replacement + "\n");
}

TEST(CallLog, AnEntrysWholeLifeIsReadBackFromAFreshLoadAndEachOperationTellsOnce) {
  LogFixture f;
  const int id = f.add(L"sip:ann@example.com", true, L"Ann");
  ASSERT_GT(id, 0);
  EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"new " + std::to_string(id), "recent calls"}));

  f.log.markCallLogEntry(id, true);
  f.log.setCallStartTime(id, true, 2000);
  f.log.setCallHandled(id, true);
  f.log.setCallPickedup(id);
  f.log.setAddress(id, FullSipAddress(L"sip:ann.b@example.com"), true);
  f.log.setCallableUrl(id, FullSipAddress(L"tel:+15550100"), true);
  f.log.setCallDisplayName(id, true, L"Ann B");
  f.log.setCallEndTime(id, true, 2600);
  // Eight operations give eleven lines. Address, callable URL and display name appear in the
  // recents lists, so each of them is followed by a second event for those. Marking, start time
  // and pickup have no event of their own and report a plain log change.
  EXPECT_EQ(
      f.recorder.take(),
      (std::vector<std::string>{"log", "log", "answered", "log", "address sip:ann.b@example.com", "recent calls",
                                "callable tel:+15550100", "recent calls", "name Ann B", "recent calls", "end 2600"}));

  // The wrong direction, or an id the log does not have, changes nothing and tells no one.
  f.log.setCallEndTime(id, false, 1);
  f.log.setCallAnswered(-1, true);
  f.log.setCallDisplayName(id + 100, true, L"x");
  EXPECT_TRUE(f.recorder.take().empty());

  ASSERT_TRUE(f.log.serialize());  // what waits to be stored, as at exit
  ProfileDatabase again;
  // A second connection to the same file sees what was really stored, not what the first logger
  // still holds in memory.
  ASSERT_TRUE(again.open(f.folder.file("profile.db")));
  CallLogger fresh;
  ASSERT_TRUE(fresh.attach(&again));
  Entry read;
  ASSERT_TRUE(fresh.getCallLogEntry(id, read));
  EXPECT_TRUE(read.isIncoming);
  EXPECT_TRUE(read.isMarked);
  EXPECT_TRUE(read.isPickedUp);
  EXPECT_FALSE(read.isMissedCall);
  EXPECT_EQ(2000, read.startTime);
  EXPECT_EQ(2600, read.endTime);
  // The time of the entry stays at the 1000 it was added with. Only the start time moved to 2000.
  EXPECT_EQ(1000, read.time);
  // The two addresses are kept apart: the SIP address serves multimedia, the callable URL serves
  // the call.
  EXPECT_EQ(L"sip:ann.b@example.com", read.getAddressForMultimedia());
  EXPECT_EQ(L"tel:+15550100", read.getAddressForCall());
  EXPECT_EQ(L"Ann B", read.displayName);
  // The user name comes from the address the entry was created with. Changing the address to ann.b
  // later does not touch it.
  EXPECT_EQ(L"ann", read.userName);

  // A new entry after the load takes the next id, not one already used.
  CallLogger::CallParty party;
  Entry next = createCallLogEntry(party);
  EXPECT_GT(fresh.addCallLogEntry(next), id);

  EXPECT_TRUE(f.log.deleteCallLogEntry(id, true));
  EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"delete " + std::to_string(id) + " in", "recent calls"}));
  // The entry is gone, so a second removal returns false and reports nothing.
  EXPECT_FALSE(f.log.deleteCallLogEntry(id, true));
  EXPECT_TRUE(f.recorder.take().empty());
}

TEST(CallLog, TheAnsweredMarkHasTwoNamesAndOneBody) {
  LogFixture f;
  const int id = f.add(L"sip:bo@example.com", true);
  f.log.setCallAnswered(id, true);
  Entry entry;
  ASSERT_TRUE(f.log.getCallLogEntry(id, entry));
  EXPECT_FALSE(entry.isMissedCall);
  // Both setters work on the missed flag: true clears it, and false through the other name sets it
  // again.
  f.log.setCallHandled(id, false);
  ASSERT_TRUE(f.log.getCallLogEntry(id, entry));
  EXPECT_TRUE(entry.isMissedCall);
}

TEST(CallLog, MarkingAnsweredTellsOnlyAChangeAndTakesTheCallOutOfTheMissedOnes) {
  LogFixture f;
  const int id = f.add(L"sip:bo@example.com", true);
  // The call is marked as viewed first, so that answering it has to clear this mark as well as the
  // missed flag.
  f.log.setMissedCallViewed(id);
  f.recorder.take();
  EXPECT_TRUE(f.log.markCallAnswered(id, false));
  EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"answered"}));
  Entry entry;
  ASSERT_TRUE(f.log.getCallLogEntry(id, entry));
  EXPECT_FALSE(entry.isMissedCall);
  EXPECT_FALSE(entry.isViewedMissedCall()) << "an answered call would stay in the missed list";
  // True is returned for a real change only. A call already answered, an unknown id and, below, a
  // dialed call all return false and raise no event.
  EXPECT_FALSE(f.log.markCallAnswered(id, true));
  EXPECT_FALSE(f.log.markCallAnswered(id + 50, true));
  const int dialed = f.add(L"sip:cy@example.com", false);
  f.recorder.take();
  EXPECT_FALSE(f.log.markCallAnswered(dialed, true));
  EXPECT_TRUE(f.recorder.take().empty());
}

TEST(CallLog, AViewedMissedCallStaysViewedAcrossARestartAndNobodyIsTold) {
  LogFixture f;
  const int missed = f.add(L"sip:a@example.com", true);
  const int answered = f.add(L"sip:b@example.com", true);
  const int dialed = f.add(L"sip:c@example.com", false);
  f.log.setCallAnswered(answered, true);
  f.recorder.take();
  // Only the first id may take the mark. An answered call, a dialed one and an id the log does not
  // have are passed over silently.
  for (int id : {missed, answered, dialed, 999}) f.log.setMissedCallViewed(id);
  EXPECT_TRUE(f.recorder.take().empty());
  EXPECT_TRUE(f.log.serialize());

  ProfileDatabase again;
  ASSERT_TRUE(again.open(f.folder.file("profile.db")));
  CallLogger fresh;
  ASSERT_TRUE(fresh.attach(&again));
  Entry entry;
  ASSERT_TRUE(fresh.getCallLogEntry(missed, entry));
  EXPECT_TRUE(entry.isViewedMissedCall());
  EXPECT_TRUE(entry.isMissedCall);
  ASSERT_TRUE(fresh.getCallLogEntry(answered, entry));
  EXPECT_FALSE(entry.isViewedMissedCall());
  ASSERT_TRUE(fresh.getCallLogEntry(dialed, entry));
  EXPECT_FALSE(entry.isViewedMissedCall());
}

// Collects the ids in the order of the map and checks on the way that each key is the id of the
// entry stored under it.
std::vector<int> ids(CallLogger::EntryMap::const_iterator begin, CallLogger::EntryMap::const_iterator end) {
  std::vector<int> result;
  for (auto it = begin; it != end; ++it) {
    EXPECT_EQ(it->first, it->second.getID());
    result.push_back(it->first);
  }
  return result;
}

TEST(CallLog, EachDirectionKeepsItsNewestEntriesUpToTheLimit) {
  LogFixture f;
  f.log.setMaxEntriesPerDirection(3);
  std::vector<int> in;
  for (int i = 0; i < 3; ++i) in.push_back(f.add(L"sip:in" + std::to_wstring(i) + L"@example.com", true));
  // The outgoing call does not count against the incoming limit: with three incoming calls and
  // this one, nothing is dropped yet.
  const int out = f.add(L"sip:out@example.com", false);
  f.recorder.take();
  const int fourth = f.add(L"sip:in3@example.com", true);
  // The new entry is reported before the removal it causes, and the recents event comes once,
  // after both.
  EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"new " + std::to_string(fourth),
                                                         "delete " + std::to_string(in[0]) + " in", "recent calls"}));
  EXPECT_EQ(ids(f.log.getIncomingCallBegin(), f.log.getIncomingCallEnd()), (std::vector<int>{in[1], in[2], fourth}));
  EXPECT_EQ(ids(f.log.getOutgoingCallBegin(), f.log.getOutgoingCallEnd()), (std::vector<int>{out}));

  // The dropped entry is gone from the database too.
  ASSERT_TRUE(f.log.serialize());  // what waits to be stored, as at exit
  ProfileDatabase again;
  ASSERT_TRUE(again.open(f.folder.file("profile.db")));
  CallLogger fresh;
  ASSERT_TRUE(fresh.attach(&again));
  EXPECT_EQ(ids(fresh.getIncomingCallBegin(), fresh.getIncomingCallEnd()), (std::vector<int>{in[1], in[2], fourth}));

  // A smaller limit drops at once, oldest first.
  f.log.setMaxEntriesPerDirection(1);
  // Going from three entries to one removes two. Lowering the limit raises no recents event,
  // unlike an addition or a removal by id.
  EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"delete " + std::to_string(in[1]) + " in",
                                                         "delete " + std::to_string(in[2]) + " in"}));
  EXPECT_EQ(ids(f.log.getIncomingCallBegin(), f.log.getIncomingCallEnd()), (std::vector<int>{fourth}));
  // A logger nobody has configured starts with the class constant as its limit.
  EXPECT_EQ(CallLogger::kMaxEntriesPerDirection, CallLogger().getMaxEntriesPerDirection());
}

TEST(CallLog, EachListIsExportedAsGoldenText) {
  // The export writes local times, so the zone is pinned to make the expected text the same on
  // every machine.
  VRQTest::ScopedTimeZone utc("UTC");
  LogFixture f;
  const CallLogger::Time start = 1331111702;  // 2012-03-07 09:15:02 UTC
  const int answered = f.add(L"sip:ann@example.com", true, L"Ann\tB", start);
  f.log.setCallAnswered(answered, true);
  // 3725 seconds are one hour, two minutes and five seconds, exported as 01:02:05.
  f.log.setCallEndTime(answered, true, start + 3725);
  const int missed = f.add(L"sip:bo@example.com", true, L"", start + 60);
  f.log.setCallEndTime(missed, true, 0);
  // Tabs separate the columns and newlines the rows, so either one inside a name is exported as a
  // space. The tab in Ann's name above gets the same treatment.
  const int seen = f.add(L"sip:cy@example.com", true, L"Cy\nNew line", start + 120);
  f.log.setMissedCallViewed(seen);
  const int dialed = f.add(L"sip:dee@example.com", false, L"Dee", start + 180);
  f.log.setCallEndTime(dialed, false, start + 185);
  const int picked = f.add(L"sip:eve@example.com", true, L"Eve", start + 240);
  f.log.setCallPickedup(picked);

  const std::string head = "Time\tName\tAddress\tDuration\tStatus\n";
  const std::string ann = "2012-03-07 09:15:02\tAnn B\tsip:ann@example.com\t01:02:05\tanswered\n";
  // Without a display name the user part of the address takes its place. An end time of 0 leaves
  // the duration column empty.
  const std::string bo = "2012-03-07 09:16:02\tbo\tsip:bo@example.com\t\tmissed\n";
  const std::string cy = "2012-03-07 09:17:02\tCy New line\tsip:cy@example.com\t\tmissed, seen\n";
  const std::string dee = "2012-03-07 09:18:02\tDee\tsip:dee@example.com\t00:00:05\tdialed\n";
  const std::string eve = "2012-03-07 09:19:02\tEve\tsip:eve@example.com\t\tpicked up elsewhere\n";
  const struct {
    int type;
    std::string text;
  } cases[] = {
      {CallLogger::Received, "Call log: Received calls\n" + head + ann + bo + cy + eve},
      {CallLogger::Answered, "Call log: Answered calls\n" + head + ann + eve},
      {CallLogger::Dialed, "Call log: Dialed calls\n" + head + dee},
      {CallLogger::Missed, "Call log: Missed calls\n" + head + bo + cy},
  };
  // Received holds the four incoming calls in the order they were added. A call picked up
  // elsewhere is listed with the answered ones and not with the missed ones, even though it has no
  // duration.
  for (const auto& c : cases) {
    const std::string file = f.folder.file("export" + std::to_string(c.type) + ".txt");
    ASSERT_TRUE(f.log.saveCallLogsToTextFile(VRQ::fromUtf8(file), c.type));
    EXPECT_EQ(c.text, VRQTest::fileContents(file)) << c.type;
  }
}

TEST(CallLog, AnExportThatCannotBeWrittenLeavesTheOldFile) {
  LogFixture f;
  f.add(L"sip:ann@example.com", true);
  const std::string file = f.folder.write("export.txt", "older export");
  // The first path could be written, but the type is refused. The second path treats the existing
  // file as a folder, so nothing can be created there. Neither attempt may touch the older export.
  EXPECT_FALSE(f.log.saveCallLogsToTextFile(VRQ::fromUtf8(file), 7));
  EXPECT_FALSE(f.log.saveCallLogsToTextFile(VRQ::fromUtf8(file + "/inside"), CallLogger::Received));
  EXPECT_EQ("older export", VRQTest::fileContents(file));
}

TEST(CallLog, TheMissedCallRule) {
  struct Case {
    bool missedFlag;
    CallLogger::Time start;
    CallLogger::Time end;
    bool missed;
  };
  const Case cases[] = {
      {true, 100, 0, true},     // rang, nobody answered, no duration
      {false, 100, 0, false},   // answered
      {true, 0, 0, false},      // never rang
      {true, 100, 200, false},  // had a duration
      {false, 0, 200, false},
  };
  // The stored flag alone does not make a missed call. The start time must be set and the end time
  // must be 0 as well: flag, 100 and 0 count as missed, while flag, 100 and 200 do not.
  for (const Case& c : cases) {
    Entry entry;
    entry.isIncoming = true;
    entry.isMissedCall = c.missedFlag;
    entry.startTime = c.start;
    entry.endTime = c.end;
    EXPECT_EQ(c.missed, entry.isMissed()) << c.missedFlag << " " << c.start << " " << c.end;
  }
}

TEST(CallLog, MissedCallCountsFollowTheEntriesAndSurviveALoad) {
  LogFixture f;
  const int answered = f.add(L"sip:a@example.com", true);
  const int missed = f.add(L"sip:b@example.com", true);
  f.add(L"sip:c@example.com", false);
  f.log.setCallAnswered(answered, true);
  f.log.setCallEndTime(answered, true, 5000);
  // An end time of 0 means the call never had a duration, so it still meets the rule for a missed
  // call and is counted.
  f.log.setCallEndTime(missed, true, 0);
  EXPECT_EQ(1, f.log.getMissedCallsCount());
  EXPECT_EQ(1, f.log.getNewMissedCallsCount());
  f.recorder.take();
  // Clears only the count of new missed calls. The total stays, as the check after the next
  // addMissedCall shows: it goes from 1 to 2, while the new ones go from 0 to 1.
  f.log.resetNewMissedCalls();
  f.log.resetNewMissedCalls();  // nothing new: no second event
  EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"log"}));
  EXPECT_EQ(0, f.log.getNewMissedCallsCount());
  f.log.addMissedCall();
  EXPECT_EQ(2, f.log.getMissedCallsCount());
  EXPECT_EQ(1, f.log.getNewMissedCallsCount());

  ASSERT_TRUE(f.log.serialize());  // what waits to be stored, as at exit
  CallLogger fresh;
  ASSERT_TRUE(fresh.attach(&f.database));
  EXPECT_EQ(2, fresh.getMissedCallsCount());
  // The number of new missed calls is stored with the profile and is not started again at a load.
  EXPECT_EQ(1, fresh.getNewMissedCallsCount());
  std::vector<int> incoming;
  for (auto it = fresh.getIncomingCallBegin(); it != fresh.getIncomingCallEnd(); ++it) incoming.push_back(it->first);
  // The test added two incoming calls itself. The third entry was made by addMissedCall, which
  // therefore does more than raise a counter.
  EXPECT_EQ(3u, incoming.size());
  EXPECT_TRUE(std::is_sorted(incoming.begin(), incoming.end()));
}

TEST(CallLog, RecentListsAreNewestFirstEachPartyOnceAndLimited) {
  LogFixture f;
  f.add(L"sip:a@example.com", true, L"A");
  f.add(L"sip:b@example.com", true, L"B");
  // The same party as the first call: letter case and URI parameters do not count. The later call
  // replaces the earlier one and brings its own display name.
  f.add(L"sip:A@EXAMPLE.com;transport=tcp", true, L"A again");
  f.add(L"sip:c@example.com", true, L"C");
  f.add(L"sip:out@example.com", false, L"Out");
  const auto names = [](const std::deque<CallLogger::MostRecentEntry>& list) {
    std::vector<std::wstring> result;
    for (const auto& e : list) result.push_back(e.displayName);
    return result;
  };
  EXPECT_EQ(names(f.log.getRecentCallers(10)), (std::vector<std::wstring>{L"C", L"A again", L"B"}));
  // The limit applies after repeated parties are merged, so two means two different parties.
  EXPECT_EQ(names(f.log.getRecentCallers(2)), (std::vector<std::wstring>{L"C", L"A again"}));
  EXPECT_TRUE(f.log.getRecentCallers(0).empty());
  EXPECT_EQ(names(f.log.getRecentCallees(10)), (std::vector<std::wstring>{L"Out"}));

  f.recorder.take();
  // The repeated party raises an event each time but takes one place in the list, moved to the
  // front. That is why the fresh load below finds x before y and only two names.
  for (const wchar_t* who : {L"sip:x@example.com", L"sip:y@example.com", L"sip:x@example.com"}) {
    f.log.addCollabLogEntry({who, who});
  }
  // Parked calls raise no event: the three lines checked next all come from the collaborations.
  f.log.addCallParkLogEntry({L"sip:lot1@example.com", 0});
  f.log.addCallParkLogEntry({L"tel:4711", 2});
  EXPECT_EQ(f.recorder.take(), (std::vector<std::string>{"recent collabs", "recent collabs", "recent collabs"}));

  ASSERT_TRUE(f.log.serialize());  // what waits to be stored, as at exit
  CallLogger fresh;
  ASSERT_TRUE(fresh.attach(&f.database));
  EXPECT_EQ(names(fresh.getRecentCollaborators(5)),
            (std::vector<std::wstring>{L"sip:x@example.com", L"sip:y@example.com"}));
  const auto parks = fresh.getRecentCallParks(10);
  ASSERT_EQ(2u, parks.size());
  EXPECT_EQ(L"tel:4711", parks[0].address);
  EXPECT_EQ(2, parks[0].protocol);
  EXPECT_EQ(1u, fresh.getRecentCallParks(1).size());
  // The callers survive the load with the same order and the same merging as before it.
  EXPECT_EQ(names(fresh.getRecentCallers(10)), (std::vector<std::wstring>{L"C", L"A again", L"B"}));
}

TEST(CallLog, MatchingSearch) {
  LogFixture f;
  replacePlusWith("00");
  f.add(L"sip:alice@example.com", true, L"Alice Liddell");
  f.add(L"sip:+4989123@example.com", true, L"Munich desk");
  f.add(L"sip:bob@example.com", false, L"Bob");
  f.add(L"sip:o'brien@example.com", true, L"50% O'Brien");
  // Fifteen calls that all match one search text. With a limit of 3 the results are user14, user13
  // and user12, so the search goes from the newest entry backwards.
  for (int i = 0; i < 15; ++i) f.add(L"sip:user" + std::to_wstring(i) + L"@many.example", true);
  struct Case {
    const wchar_t* text;
    std::size_t limit;
    bool received;
    std::vector<std::wstring> addresses;
  };
  const Case cases[] = {
      {L"ALICE", 10, true, {L"sip:alice@example.com"}},
      {L"liddell", 10, true, {L"sip:alice@example.com"}},
      {L"004989", 10, true, {L"sip:+4989123@example.com"}},  // the replacement finds the plus
      {L"+4989", 10, true, {L"sip:+4989123@example.com"}},
      {L"bob", 10, true, {}},  // a placed call is not among the received ones
      {L"bob", 10, false, {L"sip:bob@example.com"}},
      {L"nobody", 10, true, {}},
      {L"", 10, true, {}},
      {L"many.example", 3, true, {L"sip:user14@many.example", L"sip:user13@many.example", L"sip:user12@many.example"}},
      {L"alice", 0, true, {}},
      // Hostile texts are plain text: no pattern, no SQL.
      {L"50%", 10, true, {L"sip:o'brien@example.com"}},
      {L"%", 10, true, {L"sip:o'brien@example.com"}},
      {L"_", 10, true, {}},
      {L"o'brien", 10, true, {L"sip:o'brien@example.com"}},
      {L"' OR 1=1 --", 10, true, {}},
      {L"\"; DROP TABLE call_log; --", 10, true, {}},
  };
  for (const Case& c : cases) {
    Directory::ContactList results;
    // The last argument picks the direction: true searches the received calls, false the placed
    // ones.
    f.log.getMatchingResults(c.text, c.limit, results, c.received);
    std::vector<std::wstring> addresses;
    for (const auto& contact : results) addresses.push_back(contact.primaryContact);
    EXPECT_EQ(c.addresses, addresses) << VRQ::toUtf8(c.text) << " limit " << c.limit;
  }
  // The results are appended, the log is still whole after the hostile texts.
  Directory::ContactList results(1);
  f.log.getMatchingResults(L"alice", 10, results, true);
  EXPECT_EQ(2u, results.size());
  EXPECT_EQ(L"Alice Liddell", results.back().nickname);
  ASSERT_TRUE(f.log.serialize());  // what waits to be stored, as at exit
  CallLogger fresh;
  ASSERT_TRUE(fresh.attach(&f.database));
  // Bob's is the only placed call, and it can still be loaded after the searches.
  EXPECT_EQ(1u, fresh.getRecentCallees(10).size());
}

TEST(CallLog, EqualAfterPlusSignReplace) {
  struct Case {
    const char* replacement;
    const wchar_t* a;
    const wchar_t* b;
    bool equal;
  };
  const Case cases[] = {
      {"", L"sip:ann@example.com", L"SIP:Ann@Example.com;user=phone", true},
      {"", L"sip:+4989@example.com", L"sip:004989@example.com", false},
      {"00", L"sip:+4989@example.com", L"sip:004989@example.com", true},
      {"00", L"sip:004989@example.com", L"sip:+4989@example.com", true},
      {"00", L"sip:+4989@example.com", L"sip:+4989@example.com", true},
      {"00", L"sip:+4989@example.com", L"sip:4989@example.com", false},
      {"00", L"sip:+4989@example.com", L"sip:004989@other.example", false},
  };
  for (const Case& c : cases) {
    // Set for every row, since the shared ini would otherwise keep the value of the row before.
    // With 00, +4989 and 004989 are equal whichever side has the plus, but 4989 alone is not equal
    // to them. The host has to match too, while case and parameters are ignored.
    replacePlusWith(c.replacement);
    EXPECT_EQ(c.equal, CallLogger::equalAfterPlusSignReplace(FullSipAddress(c.a), FullSipAddress(c.b)))
        << VRQ::toUtf8(c.a) << " " << VRQ::toUtf8(c.b) << " with " << c.replacement;
  }
}

TEST(CallLog, ANewEntryIsDatedByTheProgramClock) {
  win::UseManualClock(7000000);
  CallLogger::CallParty party;
  party.address = L"sip:ann@example.com";
  const Entry first = createCallLogEntry(party);
  // The clock advances in milliseconds and entries are dated in seconds, so 90000 appears as a
  // difference of 90.
  win::AdvanceClock(90000);
  const Entry second = createCallLogEntry(party);
  EXPECT_EQ(90, second.time - first.time) << "a minute and a half on the clock, however long the test took";
  EXPECT_EQ(second.time, second.startTime);
}

TEST(CallLog, WithoutADatabaseTheLogLivesInMemory) {
  CallLogger log;
  // A null database is accepted. Ids are then handed out by the logger itself, starting at 1.
  ASSERT_TRUE(log.attach(nullptr));
  CallLogger::CallParty party;
  party.address = L"sip:ann@example.com";
  party.incoming = true;
  Entry first = createCallLogEntry(party);
  Entry second = createCallLogEntry(party);
  EXPECT_EQ(1, log.addCallLogEntry(first));
  EXPECT_EQ(2, log.addCallLogEntry(second));
  // Both entries have the same address, so the recent callers show one party.
  EXPECT_EQ(1u, log.getRecentCallers(10).size());
}

// The ids and rows of the call log as a fresh load of the file reads them.
std::vector<int> storedIds(const std::string& file) {
  ProfileDatabase database;
  EXPECT_TRUE(database.open(file));
  std::vector<ProfileDatabase::CallLogRow> rows;
  EXPECT_TRUE(database.loadCallLog(rows));
  std::vector<int> result;
  for (const auto& row : rows) result.push_back(row.id);
  return result;
}

// Changes are written behind, in one transaction, once the main queue runs
// the work after the one that made them: additions, changes, removals and
// the recents of a burst all land together, and nothing before.
TEST(CallLog, ABurstOfChangesIsStoredTogetherOnceTheMainQueueRuns) {
  VRQTest::ManualActionQueue queue;
  // Set before the fixture exists, so its logger finds a queue to defer its stores to.
  VRQ::setMainActionQueue(&queue);
  {
    LogFixture f;
    const int first = f.add(L"sip:a@example.com", true);
    const int second = f.add(L"sip:b@example.com", false);
    f.log.setCallDisplayName(first, true, L"Ann");
    f.log.addCollabLogEntry({L"sip:c@example.com", L"Cy"});
    EXPECT_TRUE(f.log.deleteCallLogEntry(second, false));
    // Four kinds of change have been made and the file is still empty. They share a single queued
    // store.
    EXPECT_TRUE(storedIds(f.folder.file("profile.db")).empty());
    EXPECT_EQ(1u, queue.size()) << "one store for the whole burst";
    queue.runAll();
    const std::vector<int> stored = storedIds(f.folder.file("profile.db"));
    // The two rows are the first call and the collaboration, which is kept in the same table. The
    // second call was added and removed within the burst, so its id must not be in the file.
    EXPECT_EQ(2u, stored.size());
    EXPECT_TRUE(std::find(stored.begin(), stored.end(), second) == stored.end());
    CallLogger fresh;
    ProfileDatabase again;
    ASSERT_TRUE(again.open(f.folder.file("profile.db")));
    ASSERT_TRUE(fresh.attach(&again));
    Entry entry;
    ASSERT_TRUE(fresh.getCallLogEntry(first, entry));
    EXPECT_EQ(L"Ann", entry.displayName);
    ASSERT_EQ(1u, fresh.getRecentCollaborators(5).size());
    EXPECT_EQ(L"Cy", fresh.getRecentCollaborators(5)[0].displayName);

    // A removal waiting alone is stored the same way.
    EXPECT_TRUE(f.log.deleteCallLogEntry(first, true));
    queue.runAll();
    // What remains is the row of the collaboration.
    EXPECT_EQ(1u, storedIds(f.folder.file("profile.db")).size());
  }
  // A store queued for a logger that went does nothing.
  {
    LogFixture f;
    f.add(L"sip:a@example.com", true);
  }
  // The logger has been destroyed with its store still in the queue. Running that work now must
  // not reach into the destroyed logger or its database.
  queue.runAll();
}

// Without a queue to defer to, a long burst is stored every kBatchRows
// changes; what is left is stored when the logger goes (a normal exit).
TEST(CallLog, WithoutAQueueChangesAreStoredByTheBatchAndWhenTheLoggerGoes) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("profile.db");
  // Three more than a full batch, so that a rest is left waiting after the batch has been written.
  const int count = int(CallLogger::kBatchRows) + 3;
  {
    ProfileDatabase database;
    ASSERT_TRUE(database.open(file));
    CallLogger log;
    ASSERT_TRUE(log.attach(&database));
    // The limit is raised well out of the way, since dropped entries would change the number of
    // rows.
    log.setMaxEntriesPerDirection(10000);
    for (int i = 0; i < count; ++i) {
      Entry entry = createCallLogEntry(CallLogger::CallParty{});
      ASSERT_GT(log.addCallLogEntry(entry), 0);
    }
    // Only the full batch is on file while the logger lives.
    EXPECT_EQ(CallLogger::kBatchRows, storedIds(file).size());
  }
  // The logger is declared after the database and so is destroyed before it. It can still write
  // the remaining three on its way out.
  const std::vector<int> stored = storedIds(file);
  ASSERT_EQ(std::size_t(count), stored.size());
  EXPECT_EQ(1, stored.front());
  // The ids run from 1 to count, so both writes together lost and repeated none.
  EXPECT_EQ(count, stored.back());
}

// A write that fails loses nothing: the changes wait for the next write, and
// serialize says they are not stored. A closed database takes no change.
TEST(CallLog, AWriteThatFailsKeepsItsChangesForTheNextOne) {
  LogFixture f;
  const int id = f.add(L"sip:ann@example.com", true, L"Ann");
  ASSERT_TRUE(f.log.serialize());
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(f.folder.file("profile.db").c_str(), &db));
  // Renaming the table through another connection makes the logger's next write fail while its own
  // database stays open.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "ALTER TABLE call_log RENAME TO kept", nullptr, nullptr, nullptr));
  f.log.setCallDisplayName(id, true, L"Changed");
  EXPECT_FALSE(f.log.serialize());
  Entry entry;
  // Memory already has the new name although the file does not: a failed store does not undo the
  // change.
  ASSERT_TRUE(f.log.getCallLogEntry(id, entry));
  EXPECT_EQ(L"Changed", entry.displayName);
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, "ALTER TABLE kept RENAME TO call_log", nullptr, nullptr, nullptr));
  sqlite3_close(db);
  // With the table back, the same change is written without being made again.
  EXPECT_TRUE(f.log.serialize());
  CallLogger fresh;
  ASSERT_TRUE(fresh.attach(&f.database));
  ASSERT_TRUE(fresh.getCallLogEntry(id, entry));
  EXPECT_EQ(L"Changed", entry.displayName);

  // A closed database is treated differently from a failed write. The change is refused outright:
  // the old name stays and no event is raised.
  f.database.close();
  f.recorder.take();
  f.log.setCallDisplayName(id, true, L"Closed");
  ASSERT_TRUE(f.log.getCallLogEntry(id, entry));
  EXPECT_EQ(L"Changed", entry.displayName);
  EXPECT_TRUE(f.recorder.take().empty());
  Entry added = createCallLogEntry(CallLogger::CallParty{});
  EXPECT_EQ(-1, f.log.addCallLogEntry(added));
  // The caller's entry gets the -1 as well, so it cannot be taken for a stored one.
  EXPECT_EQ(-1, added.id);
}

TEST(ProfileDatabase, AnOlderProfileKeepsItsPreferencesAndGainsTheCallLog) {
  VRQTest::ScratchFolder folder;
  const std::string file = folder.file("profile.db");
  {
    // A profile as the first schema made it.
    ASSERT_TRUE(VRQTest::writeOldProfile(file, 1,
                                         "INSERT INTO prefs VALUES ('User', 'UserName', 'ann');"
                                         "INSERT INTO secrets VALUES ('User', 'Password', x'7365637265743132');"));
  }
  ProfileDatabase database;
  // Opening brings the old schema up to date. The preference and the secret must come through it,
  // and the call log must be ready for writing.
  ASSERT_TRUE(database.open(file)) << database.getLastError();
  ProfileDatabase::Values values;
  ProfileDatabase::Secrets secrets;
  ASSERT_TRUE(database.load(values, secrets));
  EXPECT_EQ("ann", (values[{"User", "UserName"}]));
  EXPECT_EQ(1u, secrets.size());
  std::vector<ProfileDatabase::CallLogRow> rows(1);
  rows[0].address = "sip:bo@example.com";
  ASSERT_TRUE(database.writeCallLog(rows));
  // The row goes in without an id, and the write fills in the one the database gave it.
  EXPECT_GT(rows[0].id, 0);
  database.close();

  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(file.c_str(), &db));
  sqlite3_stmt* read = nullptr;
  sqlite3_prepare_v2(db, "SELECT version FROM schema_version", -1, &read, nullptr);
  // Read with plain SQLite, past the class under test. The first step gives the version, and the
  // second has to report the end, since the upgrade must replace the old version row and not add
  // one beside it.
  ASSERT_EQ(SQLITE_ROW, sqlite3_step(read));
  EXPECT_EQ(ProfileDatabase::kSchemaVersion, sqlite3_column_int(read, 0));
  EXPECT_EQ(SQLITE_DONE, sqlite3_step(read));  // one version row
  sqlite3_finalize(read);
  sqlite3_close(db);

  // Opened again: nothing to migrate, the entry is still there.
  ASSERT_TRUE(database.open(file));
  ASSERT_TRUE(database.loadCallLog(rows));
  // The vector still held the row written earlier, so a size of one also shows that loading
  // replaces its contents and does not append.
  ASSERT_EQ(1u, rows.size());
  EXPECT_EQ("sip:bo@example.com", rows[0].address);
}

}  // namespace
