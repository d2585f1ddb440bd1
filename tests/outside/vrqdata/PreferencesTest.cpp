/*
 * Exercises the preference groups of a profile through the manager that owns them. A typical test
 * loads a profile in a scratch folder, sets values through the group getters, saves, and then
 * opens the same files with a second manager to see what reached the disk. Others stay within one
 * run and check change events, the unsaved-changes flag, text parsing or defaults. A load comes
 * before any use of the manager's groups, and events flow only after enableListeners(true). Some
 * tests also go to the SQLite file directly, to check permissions, to search its raw bytes or to
 * plant rows in an older form.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <functional>

#include "Misc/StringUtils.h"
#include "support/FileContents.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/ColumnPrefs.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/DisplayPrefs.h"
#include "vrqdata/FileExchangePrefs.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresenceAuthorizationForListsPrefs.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/QuickDialPrefs.h"
#include "vrqdata/SmsPrefs.h"
#include "vrqdata/SystemPrefs.h"
#include "vrqdata/TelvoxPrefs.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqdata/k700xPrefs.h"

using testing::ElementsAre;
using namespace VRQ::Data;

namespace {

// GoogleTest builds a new fixture object for each test, so no test sees values, listeners or files
// that another one left behind.
class PreferencesTest : public testing::Test {
 protected:
  // The manager takes the folder as wide text, while sqlite3_open and stat need the narrow path
  // from databaseFile(). Both must name the same folder, or the direct checks would look at a
  // different file from the one the manager wrote.
  std::wstring dataPath() const { return VRQ::fromUtf8(folder_.file("Profiles/me/Data")); }
  std::string databaseFile() const { return folder_.file("Profiles/me/Data/profile.db"); }

  // A second manager, as the next run of the client sees the profile.
  std::unique_ptr<PreferencesManager> reload() {
    // prefs_ is still alive here, so two managers have the profile open at once, and the new one
    // can know a value only if it was saved. The check is an EXPECT because an ASSERT returns
    // without a value, which does not compile in a function that returns a pointer.
    auto next = std::make_unique<PreferencesManager>();
    EXPECT_TRUE(next->loadPrefs(dataPath(), false)) << next->getLastError();
    return next;
  }

  // Declared before prefs_ and therefore destroyed after it: the manager is gone before the folder
  // that holds its database is.
  VRQTest::ScratchFolder folder_;
  PreferencesManager prefs_;
};

// No save precedes these reads, so the getters must supply their values for a profile that has
// nothing stored.
TEST_F(PreferencesTest, ANewProfileHasTheDefaults) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  EXPECT_TRUE(prefs_.isNewProfile());
  EXPECT_TRUE(prefs_.getAudioPrefs().getCallSoundsEnabled());
  EXPECT_EQ(ConnectionSpeed::High, prefs_.getConnectionPrefs().getConnectionSpeed());
  EXPECT_FALSE(prefs_.getDisplayPrefs().getAlwaysOnTop());
  EXPECT_EQ(std::wstring(UserIntfPrefs::standardThemeName_), prefs_.getUserIntfPrefs().getTheme());
  EXPECT_EQ(L"", prefs_.getUserPrefs().getUserName());
  EXPECT_TRUE(prefs_.getUserPrefs().getPassword().empty());
  EXPECT_EQ(53, prefs_.getNetworkPrefs().getDNSPort());
  EXPECT_TRUE(prefs_.getUserSettings().getShowTipsAtStartup());
}

// Where the test above pins a default, this one stores something else, such as Medium against High
// or always-on-top true against false. A value that was never written would therefore come back as
// the default and fail.
TEST_F(PreferencesTest, EveryGroupRoundTripsThroughSaveAndAFreshLoad) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  prefs_.getAudioPrefs().setUseAGC(false);
  prefs_.getAudioPrefs().setNoiseReductionValue(3);
  // A device is a display name plus an identifier. Both must survive, and the identifier is read
  // back below through the pointer argument.
  prefs_.getAudioPrefs().setMicrophoneDevice(L"USB Mic", L"{mic-guid}");
  prefs_.getConnectionPrefs().setConnectionSpeed(ConnectionSpeed::Medium);
  prefs_.getConnectionPrefs().setPacketTime(4);
  prefs_.getConnectionPrefs().setSelectedCodecs("PCMA");
  prefs_.getDisplayPrefs().setAlwaysOnTop(true);
  prefs_.getIMPrefs().setIdleTimeout(42);
  prefs_.getMiscPrefs().setClearPrivateData(true);
  prefs_.getMSOfficePrefs().setMSOfficePrefsValues(false, true, true, true);
  NetworkConfig entry;
  entry.proxyAddress = L"proxy.example.com";
  entry.domain = L"example.com";
  entry.udpPort = 5060;
  entry.tlsPort = 5061;
  // The 0 picks the first entry as the active one. Its domain, example.com, is also the key in the
  // location map, which is how location 7, "Floor 7", comes to be the active location after the
  // reload.
  prefs_.getNetworkPrefs().setNetworkPrefsValues({entry}, 0, {{L"example.com", {7, L"Floor 7"}}}, true, false);
  prefs_.getNetworkPrefs().setDNSServer(L"10.0.0.53");
  prefs_.getPresencePrefs().setReportInactive(false);
  prefs_.getSystemPrefs().setLanguageValue(L"de");
  prefs_.getUserIntfPrefs().setTheme(L"Dark");
  prefs_.getUserPrefs().setUserName(L"ann@example.com");
  // The letter outside ASCII shows that the conversion between wide text and the stored form loses
  // nothing.
  prefs_.getUserPrefs().setDisplayName(L"Ann \u00c5berg");
  prefs_.getUserPrefs().setAssociatedURIs({L"sip:ann@example.com", L"tel:+4912"});
  prefs_.getUserPrefs().setInstabilityDetected(true);
  prefs_.getVideoPrefs().setVideoPrefsValues(false, true, true);
  prefs_.getk700xPrefs().setUsePhone(true);
  prefs_.getUserSettings().setMainWindowView(5);
  prefs_.setCurrentCategoryName(L"Audio");
  ASSERT_TRUE(prefs_.savePrefs(false)) << prefs_.getLastError();

  auto next = reload();
  // The save has left a profile behind, so the second manager must not take it for a new one,
  // although prefs_ did when it loaded the empty folder.
  EXPECT_FALSE(next->isNewProfile());
  EXPECT_FALSE(next->getAudioPrefs().getUseAGC());
  EXPECT_EQ(3, next->getAudioPrefs().getNoiseReductionValue());
  std::wstring guid;
  EXPECT_EQ(L"USB Mic", next->getAudioPrefs().getMicrophoneDevice(true, &guid));
  EXPECT_EQ(L"{mic-guid}", guid);
  // The speaker was never set. It must still read as its default, unaffected by the microphone
  // stored in the same group.
  EXPECT_EQ(L"Default", next->getAudioPrefs().getSpeakerHeadSetDevice(true));
  EXPECT_EQ(ConnectionSpeed::Medium, next->getConnectionPrefs().getConnectionSpeed());
  EXPECT_EQ(4, next->getConnectionPrefs().getPacketTime());
  EXPECT_EQ("PCMA", next->getConnectionPrefs().getSelectedCodecs());
  EXPECT_TRUE(next->getDisplayPrefs().getAlwaysOnTop());
  EXPECT_EQ(42, next->getIMPrefs().getIdleTimeout());
  EXPECT_TRUE(next->getMiscPrefs().getClearPrivateData());
  EXPECT_TRUE(next->getMSOfficePrefs().outlookIsManagingPAB());
  EXPECT_FALSE(next->getMSOfficePrefs().getQuintarsValue());
  // An ASSERT, since the next line indexes element 0 and would read past the end of an empty list.
  ASSERT_EQ(1u, next->getNetworkPrefs().getProxies().size());
  EXPECT_EQ(entry, next->getNetworkPrefs().getProxies()[0]);
  EXPECT_EQ(7u, next->getNetworkPrefs().getActiveLocationId());
  EXPECT_EQ(L"Floor 7", next->getNetworkPrefs().getActiveLocationString());
  EXPECT_EQ(L"10.0.0.53", next->getNetworkPrefs().getDNSServer());
  EXPECT_TRUE(next->getNetworkPrefs().getAttemptReconnection());
  EXPECT_FALSE(next->getPresencePrefs().getReportInactive());
  EXPECT_EQ(L"de", next->getSystemPrefs().getLanguageValue());
  EXPECT_EQ(L"Dark", next->getUserIntfPrefs().getTheme());
  EXPECT_EQ(L"Ann \u00c5berg", next->getUserPrefs().getDisplayName());
  EXPECT_THAT(next->getUserPrefs().getAssociatedURIs(), ElementsAre(L"sip:ann@example.com", L"tel:+4912"));
  EXPECT_TRUE(next->getUserPrefs().getInstabilityDetected());
  EXPECT_FALSE(next->getVideoPrefs().isVideoEnabled());
  EXPECT_FALSE(next->getVideoPrefs().canOfferVideo());
  EXPECT_TRUE(next->getk700xPrefs().getUsePhone());
  EXPECT_EQ(5, next->getUserSettings().getMainWindowView());
  EXPECT_EQ(L"Audio", next->getCurrentCategoryName());
}

// A list is kept as one text with a line for each item, which explains the odd cases. An empty
// item in front or in the middle is still an empty line and returns, but {"a", ""} ends in an
// empty line that the reader does not count, so {"a"} comes back. A line break inside an item
// becomes a space, since otherwise "line\nbreak" would return as two items. No manager is needed:
// the group works on its own in memory.
TEST(PrefsGroupLists, EmptyItemsKeepTheirPlaceButALastEmptyOneIsLost) {
  UserPrefs prefs;
  struct Case {
    std::vector<std::wstring> stored;
    std::vector<std::wstring> read;
  } cases[] = {
      {{L"", L"b"}, {L"", L"b"}},
      {{L"a", L"", L"c"}, {L"a", L"", L"c"}},
      {{L"a", L""}, {L"a"}},
      {{L"line\nbreak"}, {L"line break"}},
  };
  // One UserPrefs serves all cases, so each set must replace the former list completely.
  for (const Case& c : cases) {
    prefs.setAssociatedURIs(c.stored);
    EXPECT_EQ(c.read, prefs.getAssociatedURIs());
  }
}

// A single object stands in for six handler interfaces and keeps a counter for each event it
// checks, so that an event sent to the wrong list shows up as a wrong count.
struct CountingListener : AudioPrefs::IAudioPrefsHandler,
                          UserPrefs::IDisplayNameHandler,
                          Prefs::IUsernameHandler,
                          Prefs::INetworkPrefsHandler,
                          NetworkPrefs::ILocationHandler,
                          Prefs::ICallFeatureChangeHandler {
  void onAudioPrefsChanged() override { ++audio; }
  void onDisplayNameChanged() override { ++displayName; }
  void onUsernameChanged() override { ++userName; }
  void onNetworkPrefsChanged() override { ++network; }
  // Keeps the arguments as "id name", for example "0 Other", so the test can check what was
  // reported as well as how often.
  void onLocationChanged(unsigned long id, const std::wstring& name) override {
    ++location;
    lastLocation = std::to_wstring(id) + L" " + name;
  }
  // Must be overridden for the struct to be instantiable, but the test makes no claim about list
  // updates.
  void onLocationListUpdated(bool) override {}
  void onCallFeatureChanged() override { ++callFeature; }
  int audio = 0, displayName = 0, userName = 0, network = 0, location = 0, callFeature = 0;
  std::wstring lastLocation;
};

// Each setter is called with a new value and mostly once more with the same one. A count of 1 then
// means that the change was told and the repetition was not.
TEST_F(PreferencesTest, ListenersHearChangesOnlyAndOnlyWhileEnabled) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  CountingListener listener;
  prefs_.getAudioPrefs().audioPrefsHandlers_.add(&listener);
  prefs_.getUserPrefs().displayNameHandlers_.add(&listener);
  prefs_.getUserPrefs().usernameHandlers_.add(&listener);
  prefs_.getNetworkPrefs().networkPrefsHandlers_.add(&listener);
  prefs_.getNetworkPrefs().locationHandlers_.add(&listener);
  prefs_.getUserSettings().callFeatureChangeHandlers_.add(&listener);

  prefs_.getAudioPrefs().setUseAGC(false);  // start-up loads with listeners off
  EXPECT_EQ(0, listener.audio);
  prefs_.enableListeners(true);

  // The silent call above left the value false, so true is a real change here. Had that call been
  // ignored instead of stored, this one might have been equal to the old value and raised nothing.
  prefs_.getAudioPrefs().setUseAGC(true);
  prefs_.getAudioPrefs().setUseAGC(true);  // equal: nobody told
  prefs_.getUserPrefs().setDisplayName(L"Ann");
  prefs_.getUserPrefs().setDisplayName(L"Ann");
  prefs_.getUserPrefs().setUserName(L"ann");
  prefs_.getUserSettings().setDoNotDisturb(true);
  prefs_.getUserSettings().setDoNotDisturb(true);
  // Shares the call-feature event with do-not-disturb. Of the three calls on the settings, the
  // first and this one change something, which gives the count of 2.
  prefs_.getUserSettings().setCallerIdBlocking(true);
  NetworkConfig entry;
  entry.domain = L"example.com";
  // An empty location map goes in, and the location count of 1 below shows that neither of these
  // two calls raises a location event. The one event comes from the first
  // setActiveLocationToOther().
  prefs_.getNetworkPrefs().setNetworkPrefsValues({entry}, 0, {}, true, false);
  prefs_.getNetworkPrefs().setNetworkPrefsValues({entry}, 0, {}, true, false);
  prefs_.getNetworkPrefs().setActiveLocationToOther();
  prefs_.getNetworkPrefs().setActiveLocationToOther();

  EXPECT_EQ(1, listener.audio);
  EXPECT_EQ(1, listener.displayName);
  EXPECT_EQ(1, listener.userName);
  EXPECT_EQ(2, listener.callFeature);
  EXPECT_EQ(1, listener.network);
  EXPECT_EQ(1, listener.location);
  EXPECT_EQ(L"0 Other", listener.lastLocation) << "the location as it now is";
  EXPECT_EQ(NetworkPrefs::kOtherLocationId, prefs_.getNetworkPrefs().getActiveLocationId());

  // The listener is a local and dies before prefs_, a member of the fixture. Its address has to
  // leave the handler lists first, or they would point to a dead object.
  prefs_.getAudioPrefs().audioPrefsHandlers_.remove(&listener);
  prefs_.getUserPrefs().displayNameHandlers_.remove(&listener);
  prefs_.getUserPrefs().usernameHandlers_.remove(&listener);
  prefs_.getNetworkPrefs().networkPrefsHandlers_.remove(&listener);
  prefs_.getNetworkPrefs().locationHandlers_.remove(&listener);
  prefs_.getUserSettings().callFeatureChangeHandlers_.remove(&listener);
}

// Changes and failures arrive through separate interfaces and are counted apart, so one cannot be
// mistaken for the other.
struct PresenceListener : Prefs::IPresencePrefsHandler, PresencePrefs::IPresencePrefsErrorHandler {
  void onPresencePrefsChanged() override { ++changes; }
  void onPresencePrefsError() override { ++errors; }
  int changes = 0;
  int errors = 0;
};

TEST_F(PreferencesTest, PresenceValuesAreStoredAtOnceAndTheirFailuresTold) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  prefs_.enableListeners(true);
  PresencePrefs& presence = prefs_.getPresencePrefs();
  PresenceListener listener;
  presence.presencePrefsHandlers_.add(&listener);
  presence.presencePrefsErrorHandlers_.add(&listener);
  // All seven values go in as one call and produce one event, not one for each value. The
  // identical second call adds none.
  presence.setPresencePrefsValues(false, 15, false, true, false, 1, 2);
  presence.setPresencePrefsValues(false, 15, false, true, false, 1, 2);
  EXPECT_EQ(1, listener.changes);
  EXPECT_EQ(15, presence.getInactiveTimer());
  EXPECT_TRUE(presence.getEnhancedAuthorization());
  EXPECT_FALSE(presence.getWarnWhenSelectingPermanentStates());
  EXPECT_EQ(2, presence.getNotificationType());
  // Raises the failure event directly, without a real storage error. As the counter is first read
  // after this, a result of 1 also shows that the two calls above reported no failure.
  presence.reportStoreFailure();
  EXPECT_EQ(1, listener.errors);
  presence.presencePrefsHandlers_.remove(&listener);
  presence.presencePrefsErrorHandlers_.remove(&listener);
}

// Placements are keyed by view number and answers by message number. Both kinds get an entry that
// is removed again before the save, to show that a removal lasts into the next run.
TEST_F(PreferencesTest, WindowSettingsPerViewAndRememberedAnswers) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  UserSettings& settings = prefs_.getUserSettings();
  settings.setWindowSettings(5326, 10, 20, 300, 400, 1);
  // A window may lie partly off the left edge or on a monitor to the left, so a negative position
  // must keep its sign.
  settings.setWindowSettings(5046, -5, 0, 640, 480, 0);
  settings.setMessageBoxResult(3, 1);
  settings.setMessageBoxResult(7, 0);
  settings.remMessageBoxResult(7);
  settings.setWindowSettings(6000, 1, 1, 1, 1, 1);
  settings.remWindowSettings(6000);
  ASSERT_TRUE(prefs_.savePrefs(false));

  auto reloaded = reload();
  // A reference into the reloaded manager, which therefore has to stay in a variable of its own.
  // Calling through a temporary would leave it dangling.
  UserSettings& next = reloaded->getUserSettings();
  int left = 0, top = 0, width = 0, height = 0, state = 0;
  ASSERT_TRUE(next.getWindowSettings(5326, left, top, width, height, state));
  EXPECT_EQ((std::vector<int>{10, 20, 300, 400, 1}), (std::vector<int>{left, top, width, height, state}));
  ASSERT_TRUE(next.getWindowSettings(5046, left, top, width, height, state));
  EXPECT_EQ(-5, left);
  EXPECT_FALSE(next.haveWindowSettings(6000));
  EXPECT_FALSE(next.getWindowSettings(6000, left, top, width, height, state));
  EXPECT_TRUE(next.findMessageBoxResult(3));
  EXPECT_EQ(1, next.getMessageBoxResult(3));
  EXPECT_FALSE(next.findMessageBoxResult(7));
  // -1 stands for no remembered answer and differs from a stored 0, which is what message 7 held
  // before it was removed.
  EXPECT_EQ(-1, next.getMessageBoxResult(7));
}

// Secrets have to come back after a reload and yet stay out of the support dump, and the files
// that hold them must be closed to other users of the machine.
TEST_F(PreferencesTest, SecretsAreStoredApartInAFileOfTheUserAlone) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  prefs_.getUserPrefs().setUserName(L"ann");
  prefs_.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(L"Pa55-word!"), true);
  prefs_.getNetworkPrefs().set3GPPSettings(true, true, L"ann-private", VRQ::SelfCleanWString(L"KEY-0123456789"));
  ASSERT_TRUE(prefs_.savePrefs(false));

  struct stat info {};
  // SQLite keeps recent writes in the -wal file and its index in -shm, so both need the same
  // protection as the database. They exist at this point because prefs_ still holds the database
  // open; closing the last connection normally removes them.
  for (const std::string& file : {databaseFile(), databaseFile() + "-wal", databaseFile() + "-shm"}) {
    ASSERT_EQ(0, ::stat(file.c_str(), &info)) << file;
    // The mask leaves the permission bits and drops the file type. 0600 is read and write for the
    // owner and nothing for group or others.
    EXPECT_EQ(0600u, info.st_mode & 0777) << file;
  }

  const std::string dump = folder_.file("dump.txt");
  ASSERT_TRUE(prefs_.savePrefsForSupport(VRQ::fromUtf8(dump)));
  const std::string text = VRQTest::fileContents(dump);
  ASSERT_EQ(0, ::stat(dump.c_str(), &info));
  EXPECT_EQ(0600u, info.st_mode & 0777);
  // Finding the user name proves that the dump has real content. Without it, the two searches for
  // secrets below would also pass on an empty file.
  EXPECT_NE(std::string::npos, text.find("UserName=ann"));
  EXPECT_EQ(std::string::npos, text.find("Pa55-word!"));
  EXPECT_EQ(std::string::npos, text.find("KEY-0123456789"));

  auto next = reload();
  EXPECT_EQ(VRQ::SelfCleanWString(L"Pa55-word!"), next->getUserPrefs().getPassword());
  // No separate SIP password was set, so the login password must be returned for it as well.
  EXPECT_EQ(VRQ::SelfCleanWString(L"Pa55-word!"), next->getUserPrefs().getSipPassword());
  EXPECT_EQ(VRQ::SelfCleanWString(L"KEY-0123456789"), next->getNetworkPrefs().getEncryptionKey());
}

// The second argument of setLoginInfo says whether the password may be stored. Passing false must
// do two things: keep the new password out of the file and remove the one that an earlier save put
// there.
TEST_F(PreferencesTest, APasswordNotRememberedIsKeptForTheRunOnly) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  prefs_.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(L"remembered"), true);
  ASSERT_TRUE(prefs_.savePrefs(false));
  prefs_.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(L"only-now"), false);
  // Still usable in this run, before the save and without being stored.
  EXPECT_EQ(VRQ::SelfCleanWString(L"only-now"), prefs_.getUserPrefs().getPassword());
  ASSERT_TRUE(prefs_.savePrefs(false));
  // Empty rules out both passwords: "only-now" must not have been written, and "remembered" must
  // not have come back.
  EXPECT_TRUE(reload()->getUserPrefs().getPassword().empty());
  // A deleted row can leave its bytes behind in the pages of a database file, where no query finds
  // them, so the raw content is searched as well.
  EXPECT_EQ(std::string::npos, VRQTest::fileContents(databaseFile()).find("remembered"));
}

TEST_F(PreferencesTest, ClearingPrivateDataForgetsSecretsAndSaves) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  prefs_.getUserPrefs().setLoginInfo(VRQ::SelfCleanWString(L"secret"), true);
  prefs_.getUserSettings().addSubject(L"Budget");
  prefs_.getUserPrefs().setUserName(L"ann");
  // No savePrefs() follows. The user name was set but not yet saved, so finding "ann" after the
  // reload shows that clearing writes the profile itself and leaves data that is not private in
  // place.
  prefs_.clearPrivateData();
  auto next = reload();
  EXPECT_TRUE(next->getUserPrefs().getPassword().empty());
  EXPECT_TRUE(next->getUserSettings().getSubjects().empty());
  EXPECT_EQ(L"ann", next->getUserPrefs().getUserName());
}

TEST_F(PreferencesTest, SavingWritesOnlyWhenSomethingChangedUnlessForced) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  EXPECT_FALSE(prefs_.hasUnsavedChanges());
  // Unsaved means different from what is stored, not different from the default. Nothing is stored
  // yet, so false counts as a change here, while the same call after the save does not.
  prefs_.getDisplayPrefs().setAlwaysOnTop(false);  // the default, but now stored
  EXPECT_TRUE(prefs_.hasUnsavedChanges());
  ASSERT_TRUE(prefs_.savePrefs(false));
  EXPECT_FALSE(prefs_.hasUnsavedChanges());
  prefs_.getDisplayPrefs().setAlwaysOnTop(false);
  EXPECT_FALSE(prefs_.hasUnsavedChanges());
  // Nothing is pending at this point, and a forced save must still succeed.
  EXPECT_TRUE(prefs_.savePrefs(true));
}

TEST_F(PreferencesTest, TheFeatureGroupsRoundTripToo) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  prefs_.getCallsPrefs().setUseDialingPrefix(true);
  prefs_.getCallsPrefs().setDialingPrefixes({L"9", L"0"});
  // Sender names map to numbers. The reload checks the number of entries first and then looks one
  // up with at(), which would throw if the name were missing.
  prefs_.getSmsPrefs().setSenderDns({{L"Office", L"+4930123"}, {L"Mobile", L"+49170"}});
  prefs_.getVoiceMailPrefs().setVoiceMailPrefsValues(L"*86", L"1234", true);
  prefs_.getTelvoxPrefs().setRememberedTelvoxMode(3);
  prefs_.getFileExchPrefs().setFileExchPath(L"/home/ann/Received");
  prefs_.getPresenceAuthorizationForListsPrefs().setRemoveRequestsOlderThanValue(7);
  ASSERT_TRUE(prefs_.savePrefs(false));

  auto next = reload();
  EXPECT_TRUE(next->getCallsPrefs().getUseDialingPrefix());
  EXPECT_THAT(next->getCallsPrefs().getDialingPrefixes(), ElementsAre(L"9", L"0"));
  const auto senders = next->getSmsPrefs().getSenderDns();
  ASSERT_EQ(2u, senders.size());
  EXPECT_EQ(L"+4930123", senders.at(L"Office"));
  EXPECT_EQ(L"*86", next->getVoiceMailPrefs().getPhoneNumber());
  EXPECT_TRUE(next->getVoiceMailPrefs().getSendReply());
  EXPECT_EQ(3, next->getTelvoxPrefs().getRememberedTelvoxMode());
  EXPECT_EQ(L"/home/ann/Received", next->getFileExchPrefs().getFileExchPath());
  EXPECT_EQ(7, next->getPresenceAuthorizationForListsPrefs().getRemoveRequestsOlderThanValue());
  // An empty entry is allowed, as are digits with * and #, and a + in front. A + further back,
  // letters and spaces are refused.
  for (const wchar_t* good : {L"", L"*86", L"+4930123#"}) EXPECT_TRUE(VoiceMailPrefs::validateEntry(good)) << good;
  for (const wchar_t* bad : {L"86+", L"voice", L"1 2"}) EXPECT_FALSE(VoiceMailPrefs::validateEntry(bad)) << bad;
}

// The caller fills in the key, and the getter fills in the rest and returns whether that key was
// stored. An unknown key gives false, as the two reads before the first set show.
TEST_F(PreferencesTest, ColumnLayoutsByKeySurviveAFreshLoad) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  ColumnPrefs& columns = prefs_.getColumnPrefs();
  ColOrder order{L"inboxColOrder", {}};
  EXPECT_FALSE(columns.getColOrder(order));
  ColData width{L"dirColWidth3_Blue", 0, 0};
  EXPECT_FALSE(columns.getColData(width));
  columns.setColOrder({L"inboxColOrder", {2, 0, 1, 3}});
  // An empty order is a stored value in its own right and not the same as no order. After the
  // reload the getter must return true and also empty the list it was given, which is why that one
  // starts with a 9.
  columns.setColOrder({L"outboxColOrder", {}});
  columns.setColData({L"dirColWidth3_Blue", 120, 640});
  ASSERT_TRUE(prefs_.savePrefs(false));

  auto next = reload();
  ASSERT_TRUE(next->getColumnPrefs().getColOrder(order));
  EXPECT_THAT(order.order, ElementsAre(2, 0, 1, 3));
  ColOrder empty{L"outboxColOrder", {9}};
  ASSERT_TRUE(next->getColumnPrefs().getColOrder(empty));
  EXPECT_TRUE(empty.order.empty());
  ASSERT_TRUE(next->getColumnPrefs().getColData(width));
  EXPECT_EQ(120, width.width);
  EXPECT_EQ(640, width.gridWidth);
  // On an unknown key the caller's values must stay as they were, so 5 is still there afterwards.
  // A caller can thus put its fallback into the struct before asking.
  ColData other{L"dirColWidth3_Green", 5, 6};
  EXPECT_FALSE(next->getColumnPrefs().getColData(other));
  EXPECT_EQ(5, other.width);
}

TEST_F(PreferencesTest, TheInstantMessageValuesTheConversationWindowReads) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  IMPrefs& im = prefs_.getIMPrefs();
  EXPECT_EQ(DefaultColor, im.getIMFontColor());
  EXPECT_EQ(VRQ::FontStyleNone, im.getIMFontStyle());
  EXPECT_TRUE(im.isSpellCheckerEnabled());
  EXPECT_TRUE(im.getSoundAlertOn());
  im.setIMColor(OrangeIM);
  // Values outside the colour range are dropped without an error. The colour set before stays, and
  // OrangeIM is what gets saved.
  im.setIMColor(15);  // refused
  im.setIMColor(-1);  // refused
  // The three switches are combined into one set of flags: on, off, on must read back as bold and
  // underline with nothing for the middle one.
  im.setIMFontStyle(true, false, true);
  im.setCurrentDictionary(L"de_DE");
  ASSERT_TRUE(prefs_.savePrefs(false));

  auto next = reload();
  EXPECT_EQ(OrangeIM, next->getIMPrefs().getIMFontColor());
  EXPECT_EQ(VRQ::FontStyleBold | VRQ::FontStyleUnderline, next->getIMPrefs().getIMFontStyle());
  EXPECT_EQ(L"de_DE", next->getIMPrefs().getCurrentDictionary());
}

TEST_F(PreferencesTest, ReceivedFilesGoUnderThePerUserFolderUntilTheUserChoosesAnother) {
  // Set up before the load, so that the default folder lies under the temporary home and not under
  // that of the person running the tests.
  VRQTest::ScopedQuenbyHome home;
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  EXPECT_EQ(VRQ::fromUtf8(home.path() + "/Received Files"), prefs_.getFileExchPrefs().getFileExchPath());
  prefs_.getFileExchPrefs().setFileExchPath(L"/data/in");
  EXPECT_EQ(L"/data/in", prefs_.getFileExchPrefs().getFileExchPath());
}

// Matching accepts "low" in lower case and ignores blanks around " Medium ". Text that fits no
// value throws and leaves the target alone, so the speed is still Medium after "fast".
TEST(PreferenceText, ConnectionSpeedsAndIntegersFromText) {
  ConnectionSpeed::Enum speed = ConnectionSpeed::High;
  unmarshallPreference(L"low", speed);
  EXPECT_EQ(ConnectionSpeed::Low, speed);
  unmarshallPreference(L" Medium ", speed);
  EXPECT_EQ(ConnectionSpeed::Medium, speed);
  EXPECT_THROW(unmarshallPreference(L"fast", speed), InvalidParameterException);
  EXPECT_EQ(ConnectionSpeed::Medium, speed);
  int port = 0;
  unmarshallPreference(L"5060", port);
  EXPECT_EQ(5060, port);
  // The whole text has to be a number. Reading the leading 50 from "50x" and ignoring the rest
  // would hide a damaged value.
  EXPECT_THROW(unmarshallPreference(L"50x", port), InvalidParameterException);
}

// What the call windows read before the user changed anything.
TEST_F(PreferencesTest, TheDefaultsTheCallsAssume) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  PreferencesManager& p = prefs_;
  // Each entry pairs a label with a function that turns one getter's result into text, so that
  // flags, enums, counts and strings fit in one table. Flags read "1" or "0". Secrets are not
  // turned into text: their entries tell whether they are empty, so "1" means that none is set.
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
  // Matched to the table by position, so a new row needs its value at the same place here. For
  // example, the fifteenth entry is the connection speed and expects "2", the number of High, and
  // the "-1" near the end is the missing message-box answer.
  const std::vector<std::string> expected{"1", "",  "1", "0", "0", "1", "",  "",  "1",  "0", "0",
                                          "0", "0", "0", "2", "0", "1", "1", "0", "0",  "0", "0",
                                          "0", "0", "0", "0", "",  "0", "0", "0", "-1", "1"};
  // The loop takes its bound from the expected list and indexes the table with it, so unequal
  // lengths must stop the test before it reads out of bounds.
  ASSERT_EQ(expected.size(), sizeof(cases) / sizeof(cases[0]));
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(expected[i], cases[i].second()) << cases[i].first;
}

struct QuickDialListener : UserPrefs::IQuickDialEventHandler {
  void onQuickDialContactChange() override { ++changes; }
  int changes = 0;
};

// An entry has a name, a number and optional digits. The first half covers events and the present
// stored form, and the second half replaces that form with the older one and reads it.
TEST_F(PreferencesTest, QuickDialsKeepTheirDigitsTellOnceAndReadAnOlderProfile) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  prefs_.enableListeners(true);
  QuickDialListener listener;
  UserPrefs& user = prefs_.getUserPrefs();
  user.quickDialEventHandlers_.add(&listener);
  user.addQuickDial({L"Bridge", L"+15550100", L"4711#"});
  // Replaces the whole list, so Bridge, already added above, appears once and not twice. With the
  // add this makes two changes, and the repeated call must not raise a third event.
  user.assignContacts({{L"Ann", L"100"}, {L"Bridge", L"+15550100", L"4711#"}});
  user.assignContacts({{L"Ann", L"100"}, {L"Bridge", L"+15550100", L"4711#"}});  // the same: no event
  EXPECT_EQ(2, listener.changes);
  // Copied through the iterator pair, so that this way of reading is checked too. The copy is
  // compared with the reloaded list further down.
  std::vector<UserPrefs::QuickDialContacts> walked(user.getBeginningOfContacts(), user.getEndOfContacts());
  EXPECT_EQ(walked, (std::vector<UserPrefs::QuickDialContacts>{{L"Ann", L"100"}, {L"Bridge", L"+15550100", L"4711#"}}));
  prefs_.getQuickDialPrefs().setQuickDialMap({{L"*2", L"200"}, {L"*1", L"100"}});
  ASSERT_TRUE(prefs_.savePrefs(true));
  user.quickDialEventHandlers_.remove(&listener);

  auto next = reload();
  EXPECT_EQ(walked, next->getUserPrefs().getQuickDials());
  EXPECT_EQ((std::map<std::wstring, std::wstring>{{L"*1", L"100"}, {L"*2", L"200"}}),
            next->getQuickDialPrefs().getQuickDialMap());
  // Lets go of the reloaded manager before the table is edited by hand. The next reload() then
  // starts from the edited rows and not from values already read.
  next.reset();

  // A profile from before the DTMF digits: name and number, two lines an entry.
  sqlite3* db = nullptr;
  ASSERT_EQ(SQLITE_OK, sqlite3_open(databaseFile().c_str(), &db));
  // The entries saved above have to go, or the profile would still hold the newer form. The older
  // row is then the single text "Old", line break, "300", which must be read as one entry without
  // digits.
  ASSERT_EQ(SQLITE_OK, sqlite3_exec(db,
                                    "DELETE FROM prefs WHERE key = 'QuickDialEntries';"
                                    "INSERT INTO prefs VALUES ('User', 'QuickDials', 'Old' || char(10) || '300');",
                                    nullptr, nullptr, nullptr));
  sqlite3_close(db);
  next = reload();
  EXPECT_EQ(next->getUserPrefs().getQuickDials(), (std::vector<UserPrefs::QuickDialContacts>{{L"Old", L"300"}}));
  // Adding to a list that came from the older form must keep what was there: Old stays in front,
  // and New follows with its digits.
  next->getUserPrefs().addQuickDial({L"New", L"400", L"9"});
  EXPECT_EQ(next->getUserPrefs().getQuickDials(),
            (std::vector<UserPrefs::QuickDialContacts>{{L"Old", L"300"}, {L"New", L"400", L"9"}}));
}

// Checks that both values survive a save and that clearing private data covers them, as it does
// the login password.
TEST_F(PreferencesTest, TheVoiceMailPasswordAndTheChairPinAreSecrets) {
  ASSERT_TRUE(prefs_.loadPrefs(dataPath(), false));
  prefs_.getVoiceMailPrefs().setPassword(VRQ::SelfCleanWString(L"9182"));
  prefs_.getMeetMePrefs().setChairPin(VRQ::SelfCleanWString(L"5566"));
  ASSERT_TRUE(prefs_.savePrefs(true));
  auto next = reload();
  // Copied into a plain wide string, so that it can be compared with a literal.
  EXPECT_EQ(L"9182", std::wstring(next->getVoiceMailPrefs().getPassword().c_str()));
  EXPECT_EQ(L"5566", std::wstring(next->getMeetMePrefs().getChairPin().c_str()));
  // Read back from the same manager without a reload: the values must be gone from memory at once,
  // not just from the file.
  next->clearPrivateData();
  EXPECT_TRUE(next->getVoiceMailPrefs().getPassword().empty());
  EXPECT_TRUE(next->getMeetMePrefs().getChairPin().empty());
}

}  // namespace
