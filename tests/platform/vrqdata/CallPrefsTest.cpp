/*
 * Checks the preference groups used around calls: their values in a new profile, and what survives
 * a save and a fresh load. The fixture owns a scratch folder and one PreferencesManager; a test
 * loads from the folder, changes values through the group objects, saves, and reads the result
 * with a second manager. One test also edits the SQLite file directly to imitate a profile in an
 * older layout.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/FileContents.h"
#include "support/ScratchFolder.h"
#include "support/ZipEntries.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/QuickDialPrefs.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqdata/k700xPrefs.h"

using namespace VRQ::Data;

namespace {

// The folder is declared before the manager, so it is destroyed after it and the manager never
// outlives the directory its data path points to.
class CallPrefsTest : public testing::Test {
 protected:
  std::wstring dataPath() const { return VRQ::fromUtf8(folder_.file("Data")); }
  // Builds a new manager on the same folder, so what it returns can only have come from disk and
  // not from the state of prefs_. A failed load is reported but the manager is still returned, so
  // the caller's own checks run too.
  std::unique_ptr<PreferencesManager> reload() {
    auto next = std::make_unique<PreferencesManager>();
    EXPECT_TRUE(next->loadPrefs(dataPath(), false)) << next->getLastError();
    return next;
  }
  VRQTest::ScratchFolder folder_;
  PreferencesManager prefs_;
};

// What the call windows read before the user changed anything.
TEST_F(CallPrefsTest, TheDefaultsTheCallsAssume) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  PreferencesManager& p = prefs_;
  // Each getter is wrapped in a function that returns text, so booleans, numbers, sizes and
  // strings fit in one table. A boolean becomes "1" or "0". The functions run in the loop at the
  // end, after the load.
  const std::pair<const char*, std::function<std::string()>> cases[] = {
      {"call sounds", [&] { return std::to_string(p.getAudioPrefs().getCallSoundsEnabled()); }},
      {"ring-tone theme root", [&] { return VRQ::toUtf8(p.getAudioPrefs().getRingtoneThemePathRoot()); }},
      {"video", [&] { return std::to_string(p.getVideoPrefs().isVideoEnabled()); }},
      {"receive only", [&] { return std::to_string(p.getVideoPrefs().getReceiveOnly()); }},
      {"auto transmit", [&] { return std::to_string(p.getVideoPrefs().getAutoTransmit()); }},
      {"offer video", [&] { return std::to_string(p.getVideoPrefs().canOfferVideo()); }},
      {"mailbox", [&] { return VRQ::toUtf8(p.getVoiceMailPrefs().getMailboxID()); }},
      {"voice-mail number", [&] { return VRQ::toUtf8(p.getVoiceMailPrefs().getPhoneNumber()); }},
      {"voice-mail password", [&] { return std::to_string(p.getVoiceMailPrefs().getPassword().empty()); }},
      {"dialing prefix", [&] { return std::to_string(p.getCallsPrefs().getUseDialingPrefix()); }},
      {"dialing prefixes", [&] { return std::to_string(p.getCallsPrefs().getDialingPrefixes().size()); }},
      {"pop-up mode", [&] { return std::to_string(p.getCallsPrefs().getCallPopUpMode()); }},
      {"notification", [&] { return std::to_string(p.getCallsPrefs().getCallNotificationType()); }},
      {"decline without reason", [&] { return std::to_string(p.getUserIntfPrefs().getDeclineWithoutReason()); }},
      {"connection speed", [&] { return std::to_string(p.getConnectionPrefs().getConnectionSpeed()); }},
      {"skin mode", [&] { return std::to_string(p.getUserIntfPrefs().getSkinMode()); }},
      {"close on hang-up", [&] { return std::to_string(p.getUserIntfPrefs().getHangupClose()); }},
      {"ignore stops ring", [&] { return std::to_string(p.getUserIntfPrefs().getIgnoreButtonStopsRingTone()); }},
      {"no close warning", [&] { return std::to_string(p.getUserIntfPrefs().getDontWarnOnCloseValue()); }},
      {"ignore button", [&] { return std::to_string(p.getMiscPrefs().getIgnoreButton()); }},
      {"quick dials", [&] { return std::to_string(p.getUserPrefs().getQuickDials().size()); }},
      {"quick-dial keys", [&] { return std::to_string(p.getQuickDialPrefs().getQuickDialMap().size()); }},
      {"sms senders", [&] { return std::to_string(p.getSmsPrefs().getSenderDns().size()); }},
      {"desk phone", [&] { return std::to_string(p.getk700xPrefs().getUsePhone()); }},
      {"dnd", [&] { return std::to_string(p.getUserSettings().getDoNotDisturb()); }},
      {"forward", [&] { return std::to_string(p.getUserSettings().getCallForward()); }},
      {"forward to", [&] { return VRQ::toUtf8(p.getUserSettings().getCallForwardTo()); }},
      {"block caller id", [&] { return std::to_string(p.getUserSettings().getCallerIdBlocking()); }},
      {"subjects", [&] { return std::to_string(p.getUserSettings().getSubjects().size()); }},
      {"window placement", [&] { return std::to_string(p.getUserSettings().haveWindowSettings(5046)); }},
      {"message-box answer", [&] { return std::to_string(p.getUserSettings().getMessageBoxResult(7)); }},
      {"chair pin", [&] { return std::to_string(p.getMeetMePrefs().getChairPin().empty()); }},
  };
  // Matched to the cases by position, so a new case needs its value at the same place here. For
  // the voice-mail password and the chair pin the "1" means empty, since those cases report
  // empty() and not the value itself. The "-1" is what message box 7 gives when no answer was
  // stored.
  const std::vector<std::string> expected{"1", "", "1", "0", "0", "1", "", "", "1", "0", "0", "0", "0", "0",
                                          "2", "0", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "", "0",
                                          "0", "0", "-1", "1"};
  // This has to stop the test on a mismatch, because the loop uses the length of expected to index
  // into cases.
  ASSERT_EQ(expected.size(), sizeof(cases) / sizeof(cases[0]));
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], cases[i].second()) << cases[i].first;
}

// Keeps only a count, which is enough to tell one event per real change from an event per call.
struct QuickDialListener : UserPrefs::IQuickDialEventHandler {
  void onQuickDialContactChange() override { ++changes; }
  int changes = 0;
};

TEST_F(CallPrefsTest, QuickDialsKeepTheirDigitsTellOnceAndReadAnOlderProfile) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  // Listening begins after the load, so the count covers the edits below and nothing from reading
  // the profile.
  prefs_.enableListeners(true);
  QuickDialListener listener;
  UserPrefs& user = prefs_.getUserPrefs();
  user.quickDialEventHandlers_.add(&listener);
  user.addQuickDial({L"Bridge", L"+15550100", L"4711#"});
  user.assignContacts({{L"Ann", L"100"}, {L"Bridge", L"+15550100", L"4711#"}});
  user.assignContacts({{L"Ann", L"100"}, {L"Bridge", L"+15550100", L"4711#"}});  // the same: no event
  // One event for addQuickDial and one for the first assignContacts, which puts Ann in front of
  // Bridge. The second assignContacts brings an equal list and adds none.
  EXPECT_EQ(2, listener.changes);
  // Walking the iterator pair has to give the entries in the order they were assigned. The copy is
  // kept to compare with the reloaded profile further down.
  std::vector<UserPrefs::QuickDialContacts> walked(user.getBeginningOfContacts(), user.getEndOfContacts());
  EXPECT_EQ(walked, (std::vector<UserPrefs::QuickDialContacts>{{L"Ann", L"100"}, {L"Bridge", L"+15550100", L"4711#"}}));
  prefs_.getQuickDialPrefs().setQuickDialMap({{L"*2", L"200"}, {L"*1", L"100"}});
  ASSERT_TRUE(prefs_.savePrefs(true));
  // The listener is a local variable while prefs_ belongs to the fixture and lives longer, so it
  // must be taken off before the test body ends.
  user.quickDialEventHandlers_.remove(&listener);

  auto next = reload();
  EXPECT_EQ(walked, next->getUserPrefs().getQuickDials());
  EXPECT_EQ((std::map<std::wstring, std::wstring>{{L"*1", L"100"}, {L"*2", L"200"}}),
            next->getQuickDialPrefs().getQuickDialMap());
  // Lets go of the reloaded manager before the database is changed behind its back; a new one is
  // made after the edit.
  next.reset();

  // A profile from before the DTMF digits: name and number, two lines an entry.
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open((folder_.file("Data") + "/" + PreferencesManager::kDatabaseFileName).c_str(), &db));
  // Removes the entries saved above under the newer key, so the list can only come from the older
  // one. The value is "Old", a line feed and "300", which must be read as a single entry with that
  // name and number.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db,
                                    "DELETE FROM prefs WHERE key = 'QuickDialEntries';"
                                    "INSERT INTO prefs VALUES ('User', 'QuickDials', 'Old' || char(10) || '300');",
                                    nullptr, nullptr, nullptr));
  sqlite3_close(db);
  next = reload();
  // The expected entry is built without digits, so an old entry must come back with that field at
  // its default and not filled from a neighbouring line.
  EXPECT_EQ(next->getUserPrefs().getQuickDials(), (std::vector<UserPrefs::QuickDialContacts>{{L"Old", L"300"}}));
  // An entry with digits can be appended to a list read from the old form, and the old entry stays
  // unchanged in front of it.
  next->getUserPrefs().addQuickDial({L"New", L"400", L"9"});
  EXPECT_EQ(next->getUserPrefs().getQuickDials(),
            (std::vector<UserPrefs::QuickDialContacts>{{L"Old", L"300"}, {L"New", L"400", L"9"}}));
}

TEST_F(CallPrefsTest, TheVoiceMailPasswordAndTheChairPinAreSecrets) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  prefs_.getVoiceMailPrefs().setPassword(VRQ::SelfCleanWString(L"9182"));
  prefs_.getMeetMePrefs().setChairPin(VRQ::SelfCleanWString(L"5566"));
  ASSERT_TRUE(prefs_.savePrefs(true));
  // Reading through a second manager proves that both values were written and can be read back; a
  // value that lived only in memory would come up empty.
  auto next = reload();
  EXPECT_EQ(L"9182", std::wstring(next->getVoiceMailPrefs().getPassword().c_str()));
  EXPECT_EQ(L"5566", std::wstring(next->getMeetMePrefs().getChairPin().c_str()));
  // Clears the values in the manager that has just loaded them, so the empty results are an effect
  // of this call and not of a failed load.
  next->clearPrivateData();
  EXPECT_TRUE(next->getVoiceMailPrefs().getPassword().empty());
  EXPECT_TRUE(next->getMeetMePrefs().getChairPin().empty());
}

}  // namespace
