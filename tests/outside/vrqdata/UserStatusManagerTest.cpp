/*
 * Drives a UserStatusManager through the user's own presence and the list of states a user can
 * choose, with and without a profile on disk. The fixture's tests build the manager on preferences
 * that load no file, and a listener turns each callback into a line of text, so one comparison
 * checks content, order and absence of events. The store tests load preferences from a scratch
 * folder, let manager and preferences go at the end of a block, and load the same path into new
 * ones to act as the next run. The last test needs no manager, only the text chosen for a state
 * and a note.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresencePrefs.h"
#include "vrqdata/UserStatusManager.h"

using testing::ElementsAre;
using VRQ::Data::UserStatusManager;
using VRQ::Net::PresenceStatusInfo;

namespace {

// Both handler interfaces write to one list, so the order between presence and PBX events is
// checked too. The state is written as its number and the note follows a space, so an empty note
// leaves the line ending in a space, as in "presence 1 ".
struct StatusListener : UserStatusManager::IDataPresenceChangeHandler, UserStatusManager::IPBXPresenceChangeHandler {
  std::vector<std::wstring> lines;
  void onUpdatePresence(const PresenceStatusInfo& s) override {
    lines.push_back(L"presence " + std::to_wstring(s.getPresenceState()) + L" " + s.getNote());
  }
  // One callback carries both texts: "added At lunch/" means no state had to go, "added one
  // more/note 0" names the one that did.
  void onStatusAdded(const std::wstring& add, const std::wstring& remove) override {
    lines.push_back(L"added " + add + L"/" + remove);
  }
  void onStatusRemoved(const std::wstring& remove) override { lines.push_back(L"removed " + remove); }
  void onPBXPhoneConnectedStatus(bool connected) override { lines.push_back(connected ? L"pbx on" : L"pbx off"); }
};

class UserStatusManagerTest : public testing::Test {
 protected:
  UserStatusManagerTest() {
    manager_.dataPresenceChangeHandlers_.add(&listener_);
    manager_.pbxPresenceChangeHandlers_.add(&listener_);
  }
  // Declared before manager_ because members are built in this order: the manager's initializer
  // already calls getPresencePrefs() on it. Destruction runs the other way, so the preferences
  // also outlast the manager.
  VRQ::Data::PreferencesManager prefs_;
  UserStatusManager manager_{&prefs_.getPresencePrefs()};  // no network library runs: nothing is published
  StatusListener listener_;
};

TEST_F(UserStatusManagerTest, TheOwnPresenceIsToldOnlyWhenItChanges) {
  EXPECT_EQ(PresenceStatusInfo(), manager_.getMyStatus());
  const PresenceStatusInfo away(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Away_);
  manager_.setSelfPresence(away);
  // The same state and note a second time add no line; the expected list holds a single "presence
  // 2 Away" for the two calls.
  manager_.setSelfPresence(away);
  manager_.setSelfPresence(PresenceStatusInfo(PresenceStatusInfo::Unavailable, L""));
  EXPECT_THAT(listener_.lines, ElementsAre(L"presence 2 Away", L"presence 1 "));
  EXPECT_EQ(PresenceStatusInfo::Unavailable, manager_.getMyStatus().getPresenceState());

  manager_.setPBXPhoneConnected(true);
  // The PBX flag follows the same rule: on, on, off gives just "pbx on" and "pbx off".
  manager_.setPBXPhoneConnected(true);
  manager_.setPBXPhoneConnected(false);
  EXPECT_THAT(listener_.lines, ElementsAre(L"presence 2 Away", L"presence 1 ", L"pbx on", L"pbx off"));

  manager_.deactivate();
  // After deactivate() a new presence is neither told nor stored: the list stays at its four lines
  // and the state remains Unavailable.
  manager_.setSelfPresence(away);
  EXPECT_EQ(4u, listener_.lines.size());
  EXPECT_EQ(PresenceStatusInfo::Unavailable, manager_.getMyStatus().getPresenceState());
}

TEST_F(UserStatusManagerTest, ManualStatesArePredefinedFirstThenTheUsersOwn) {
  // User states come after the predefined ones in getManualStatuses(), so this count is also the
  // index of the first one added.
  const std::size_t predefined = manager_.getPredefinedStatusCount();
  ASSERT_GE(predefined, 2u);
  std::vector<PresenceStatusInfo> manual = manager_.getManualStatuses();
  ASSERT_EQ(predefined, manual.size());
  EXPECT_EQ(L"Available", UserStatusManager::presenceInfoToString(manual[0]));
  EXPECT_EQ(PresenceStatusInfo::Unavailable, manual[1].getPresenceState());

  const unsigned lunch = manager_.addStatus(PresenceStatusInfo(PresenceStatusInfo::Connected, L"At lunch"));
  EXPECT_EQ(predefined, lunch);
  // A text already offered (ignoring case) is not added twice.
  EXPECT_EQ(lunch, manager_.addStatus(PresenceStatusInfo(PresenceStatusInfo::Connected, L"at LUNCH")));
  // addStatus returns the index of the matching entry, predefined ones included. "available"
  // matches manual[0], shown as "Available", so the result is 0 and, as the list below shows, no
  // event is sent.
  EXPECT_EQ(0u, manager_.addStatus(PresenceStatusInfo(PresenceStatusInfo::Connected, L"available")));
  EXPECT_THAT(listener_.lines, ElementsAre(L"added At lunch/"));
  EXPECT_EQ(L"At lunch", manager_.getManualStatuses()[lunch].getNote());
}

TEST_F(UserStatusManagerTest, PastTheMaximumTheOldestUserStateGoes) {
  const std::uint32_t most = UserStatusManager::getMaximumNumberUserNotes();
  // Fills the user's list exactly to its limit. Were the limit 3, this would add note 0, note 1
  // and note 2, and the next addition would push out note 0.
  for (std::uint32_t i = 0; i < most; ++i)
    manager_.addStatus(PresenceStatusInfo(PresenceStatusInfo::Connected, L"note " + std::to_wstring(i)));
  // Drops the lines of the filling loop, so that the comparison below sees the one addition past
  // the limit.
  listener_.lines.clear();
  manager_.addStatus(PresenceStatusInfo(PresenceStatusInfo::Connected, L"one more"));
  EXPECT_THAT(listener_.lines, ElementsAre(L"added one more/note 0"));
  EXPECT_EQ(most, manager_.getUserDefinedStatuses().size());
}

TEST_F(UserStatusManagerTest, ManagedNotesTellWhatWentAndWhatCame) {
  manager_.addStatus(PresenceStatusInfo(PresenceStatusInfo::Connected, L"Gym"));
  manager_.addStatus(PresenceStatusInfo(PresenceStatusInfo::Connected, L"Travel"));
  listener_.lines.clear();
  // The new list replaces Gym and Travel. Travel is in both and causes no event, Gym is missing
  // and is told as removed, Garden is new. The second garden, the predefined Busy and the empty
  // note are passed over, which leaves two states. Removals are told before additions.
  manager_.setManagedNotes({PresenceStatusInfo(PresenceStatusInfo::Connected, L"Travel"),
                            PresenceStatusInfo(PresenceStatusInfo::Connected, L"Garden"),
                            PresenceStatusInfo(PresenceStatusInfo::Connected, L"garden"),  // a duplicate
                            PresenceStatusInfo(PresenceStatusInfo::Connected, L"Busy"),    // predefined
                            PresenceStatusInfo(PresenceStatusInfo::Connected, L"")});
  EXPECT_THAT(listener_.lines, ElementsAre(L"removed Gym", L"added Garden/"));
  ASSERT_EQ(2u, manager_.getUserDefinedStatuses().size());
  EXPECT_EQ(L"Garden", manager_.getUserDefinedStatuses()[1].getNote());
  listener_.lines.clear();
  // Handing the manager its own current list must be silent, since nothing goes and nothing comes.
  manager_.setManagedNotes(manager_.getUserDefinedStatuses());
  EXPECT_TRUE(listener_.lines.empty());
}

TEST(UserStatusStore, TheUsersOwnStatesAreTheProfilesAndSurviveARestart) {
  VRQTest::ScratchFolder folder;
  const std::wstring path = VRQ::fromUtf8(folder.file("Profiles/me/Data"));
  // The stored form, as set by hand further down, parts fields with tabs and entries with line
  // breaks. A note holding both, and a backslash as well, therefore comes back whole only if
  // storing escapes them.
  PresenceStatusInfo odd(PresenceStatusInfo::Connected, L"Tab\there, new\nline \\ and \u00e9t\u00e9");
  odd.setPermanent(true);
  {
    // Inside the block the manager is declared last and so goes first, while the preferences it
    // points to still exist. Both are gone before the file is loaded again.
    VRQ::Data::PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(path, false)) << prefs.getLastError();
    UserStatusManager manager(&prefs.getPresencePrefs());
    manager.addStatus(PresenceStatusInfo(PresenceStatusInfo::Unavailable, L"Holiday"));
    manager.addStatus(odd);
    ASSERT_TRUE(prefs.savePrefs(true));
  }
  VRQ::Data::PreferencesManager prefs;
  ASSERT_TRUE(prefs.loadPrefs(path, false)) << prefs.getLastError();
  UserStatusManager manager(&prefs.getPresencePrefs());
  const std::vector<PresenceStatusInfo> statuses = manager.getUserDefinedStatuses();
  ASSERT_EQ(2u, statuses.size());
  EXPECT_EQ(PresenceStatusInfo(PresenceStatusInfo::Unavailable, L"Holiday"), statuses[0]);
  EXPECT_EQ(odd, statuses[1]);
  EXPECT_TRUE(statuses[1].isPermanent());
  EXPECT_EQ(manager.getPredefinedStatusCount() + 2, manager.getManualStatuses().size());

  // A damaged stored value loses its bad lines only.
  prefs.getPresencePrefs().setUserNotes(L"garbage\n2\t0\tKept\nx\t1\tbad state\n");
  ASSERT_EQ(1u, manager.getUserDefinedStatuses().size());
  EXPECT_EQ(L"Kept", manager.getUserDefinedStatuses()[0].getNote());
}

// The presence chosen last is the profile's: the next run, also after one
// that never exited (nothing saved), takes it again at its sign-in, and the
// service is told of it then; a run's later sign-ins tell the one in force.
TEST(UserStatusStore, TheChosenPresenceComesBackAtTheNextRunsSignIn) {
  VRQTest::ScratchFolder folder;
  const std::wstring path = VRQ::fromUtf8(folder.file("Profiles/me/Data"));
  const PresenceStatusInfo busy(PresenceStatusInfo::Connected, PresenceStatusInfo::Note_Busy_);
  {
    VRQ::Data::PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(path, false)) << prefs.getLastError();
    UserStatusManager manager(&prefs.getPresencePrefs());
    manager.onSignedIn();  // a new profile: nothing to take again
    EXPECT_EQ(PresenceStatusInfo(), manager.getMyStatus());
    // No savePrefs call follows, so the choice has to be on disk by the time this block ends, or
    // the second load would not find it.
    manager.setSelfPresence(busy);
  }
  VRQ::Data::PreferencesManager prefs;
  ASSERT_TRUE(prefs.loadPrefs(path, false)) << prefs.getLastError();
  UserStatusManager manager(&prefs.getPresencePrefs());
  StatusListener listener;
  manager.dataPresenceChangeHandlers_.add(&listener);
  // Loading the profile alone changes nothing; the stored presence is taken when onSignedIn()
  // runs.
  EXPECT_EQ(PresenceStatusInfo(), manager.getMyStatus()) << "before the sign-in";
  manager.onSignedIn();
  EXPECT_EQ(busy, manager.getMyStatus());
  manager.setSelfPresence(PresenceStatusInfo(PresenceStatusInfo::Unavailable, L""));
  manager.onSignedIn();
  // Line one is the stored Busy taken at the first sign-in, line two the change to Unavailable.
  // Line three comes from the second sign-in, which tells the state in force again although it did
  // not change, unlike a repeated setSelfPresence.
  EXPECT_THAT(listener.lines, ElementsAre(L"presence 2 Busy", L"presence 1 ", L"presence 1 "));

  // Only a state a user takes is kept; a damaged stored value is no state.
  for (const wchar_t* stored : {L"0\t0\tConnecting...", L"garbage", L"7\t0\tx"}) {
    prefs.getPresencePrefs().setOwnPresence(stored);
    // Each stored value gets a manager of its own, because only a manager's first sign-in takes
    // the stored presence. "0\t0\tConnecting..." is well formed, but state 0 is not one a user
    // picks, and 7 is refused too; all three leave the default status.
    UserStatusManager next(&prefs.getPresencePrefs());
    next.onSignedIn();
    EXPECT_EQ(PresenceStatusInfo(), next.getMyStatus()) << VRQ::toUtf8(stored);
  }
}

TEST(UserStatusText, TheNoteOrTheStatesName) {
  // A note wins over the state: state 2 with "In a meeting" gives the note, state 2 without one
  // gives "Available". A number with no name, such as 42, gives the same "Unknown" as state 0.
  const struct {
    int state;
    const wchar_t* note;
    const wchar_t* text;
  } cases[] = {
      {2, L"In a meeting", L"In a meeting"},
      {0, L"", L"Unknown"},
      {1, L"", L"Unavailable"},
      {2, L"", L"Available"},
      {5, L"", L"Not Connected (Forbidden)"},
      {6, L"", L"Pending Authorization"},
      {42, L"", L"Unknown"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.text, UserStatusManager::presenceInfoToString(PresenceStatusInfo(c.state, c.note))) << c.state;
}

}  // namespace
