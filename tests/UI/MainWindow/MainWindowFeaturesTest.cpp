// The main window's feature and mode state: what an empty and a full
// feature set leave shown, the buddy-list buttons by presence switches, the
// mode indicator, the software-update looks, the Office preferences and the
// video button's single and double click on the manual clock.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "DisplaysFixture.h"
#include "FakeMainWindowControls.h"
#include "UI/MainWindow/MainWindowFeatures.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using Menu = VRQ::UI::IMainWindowControls::Menu;
using F = VRQ::UI::MainWindowFeatures;

// The test object is itself the Host: features_ asks it for state, which it answers from plain
// fields, and tells it what to open, close or build, which it writes down. A test sets the fields,
// the KeswinIni text or the mode first and then calls a handler of features_, since setting a
// field alone changes nothing shown. GoogleTest makes a new object for each test, so the fields
// start at their defaults.
class MainWindowFeaturesTest : public VRQTest::DisplaysFixture, public F::Host {
 protected:
  MainWindowFeaturesTest() : features_(controls_, *this, *timers_, &queue_, VRQTest::runMainWindowServices()) {}

  std::uint32_t enabledFeatures() override { return bits_; }
  bool isLogout() override { return false; }
  bool connectionStatus() override { return signedIn_; }
  bool haveOldPresence() override { return oldPresence_; }
  int retrieveWithIdType() override { return 0; }
  std::wstring mobileModeLabel() override { return L"Mobile 2"; }
  std::wstring fixedModeLabel() override { return L"Office"; }
  bool dockedSkinMode() override { return docked_; }
  // Closing and opening share one log with the menu and video calls, so a test can compare their
  // order as well as their presence.
  void closeView(int viewId) override { log_.push_back("close " + std::to_string(viewId)); }
  void openView(int viewId) override { log_.push_back("open " + std::to_string(viewId)); }
  void createStatusMenu() override { log_.push_back("status menu"); }
  void removeStatusMenu() override { log_.push_back("no status menu"); }
  // Answers from what the insert and remove calls below left, as a real menu would; with a fixed
  // answer the insert count would mean nothing.
  bool statusMenuHasDoNotDisturb() override { return dndEntry_; }
  void insertStatusMenuDoNotDisturb(bool) override { dndEntry_ = true; ++dndInserts_; }
  void removeStatusMenuDoNotDisturb() override { dndEntry_ = false; }
  void clearDoNotDisturbState() override {}
  void updateK700xButtons() override {}
  void dynamicAlertVisible() override { log_.push_back("alerts"); }
  void undockChatroom() override { log_.push_back("undock chat"); }
  void setPresenceViewItems(bool watchers, int separators, bool authorization) override {
    watchers_ = watchers;
    separators_ = separators;
    authorization_ = authorization;
  }
  bool displayContactRequestButton() override { return false; }
  void refreshMenus() override { ++refreshes_; }
  void setMenuText(UINT id, const std::wstring& text) override { menuTexts_[id] = text; }
  void updateMSOfficeSettings() override {}
  bool outlookIsManagingPAB() override { return outlook_; }
  void onVideoReceive() override { log_.push_back("video preferences"); }
  void onVideoCheck() override { log_.push_back("camera check"); }

  bool shown(UINT id) { return controls_.controls[id].shown(); }
  bool item(Menu menu, UINT id) { return controls_.items[{menu, id}].enabled; }
  bool logged(const std::string& line) { return std::find(log_.begin(), log_.end(), line) != log_.end(); }

  // Declared before features_, which is handed it: members are built in this order and destroyed
  // in reverse. The fields after features_ are not yet set while its constructor runs, so that
  // constructor must not ask the host anything.
  VRQTest::FakeMainWindowControls controls_;
  F features_;
  std::uint32_t bits_ = 0;
  bool signedIn_ = true;
  bool oldPresence_ = false;
  bool docked_ = false;
  bool outlook_ = false;
  bool dndEntry_ = false;
  int dndInserts_ = 0;
  bool watchers_ = false, authorization_ = false;
  // -1 is no count of separators, so a value never set can be told from a real 0.
  int separators_ = -1;
  int refreshes_ = 0;
  std::map<UINT, std::wstring> menuTexts_;
  std::vector<std::string> log_;
};

TEST_F(MainWindowFeaturesTest, AnEmptyFeatureSetLeavesOnlyWhatNeedsNoService) {
  features_.onEnabledFeaturesChanged();
  for (UINT id : std::initializer_list<UINT>{F::Id::mainWindowMakeACall,        F::Id::mainWindowCallLogs,
                                             F::Id::mainWindowNewCalls,         F::Id::mainWindowVideoReceive,
                                             F::Id::mainWindowAssistantConsole, F::Id::mainWindowParkedCalls,
                                             F::Id::mainWindowRetrieveWithId,   F::Id::mainWindowASU,
                                             F::Id::mainWindowInstantMessaging, F::Id::mainWindowChat,
                                             F::Id::mainWindowChatView,         F::Id::mainWindowRoutes,
                                             F::Id::mainWindowSendFile,         F::Id::mainWindowCallPickup,
                                             F::Id::mainWindowSharing,          F::Id::mainWindowVoiceMail,
                                             F::Id::mainWindowSmsMessaging,     F::Id::mainWindowDoNotDisturb,
                                             F::Id::mainWindowFriendsOnline,    F::Id::mainWindowNetworkPresence,
                                             F::Id::mainWindowFavorites,        F::Id::mainWindowFavoritesPresence})
    EXPECT_FALSE(shown(id)) << id;
  EXPECT_TRUE(controls_.controls[F::Id::mainWindowNewCallPickup].collapsed);
  EXPECT_TRUE(shown(F::Id::mainWindowK700X)) << "the desk phone follows the mode, not the features";
  EXPECT_TRUE(controls_.controls[F::Id::mainWindowModeIndicator].collapsed) << "the standard mode shows no indicator";
  for (UINT id : std::initializer_list<UINT>{
           F::Id::mainWindowInstantMessaging, F::Id::mainWindowChat, F::Id::mainWindowRoutes, F::Id::mainWindowSendFile,
           F::Id::mainWindowSharing, F::Id::mainWindowVoiceMail, F::kRetrieveWithIdItem, F::kMeetMeItem})
    EXPECT_FALSE(item(Menu::Tools, id)) << id;
  for (const char* line : {"close 6028", "close 5803", "close 6206", "close 6405", "undock chat", "no status menu"})
    EXPECT_TRUE(logged(line)) << line;
  EXPECT_FALSE(features_.statusMenuBuilt());
  EXPECT_FALSE(dndEntry_);
  EXPECT_FALSE(controls_.controls[F::Id::mainWindowRefresh].visible);
  EXPECT_EQ(1, refreshes_);
}

TEST_F(MainWindowFeaturesTest, AllFeaturesShowEverythingOnce) {
  bits_ = 0xFFFFFFFF;
  // The switch is in place before the features are told, because the handler takes it into account
  // as it runs; the second half of the test changes it and has to tell them again.
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nNewPresenceAlgorithm=1\n");
  // Marked as not built so that the change has to build the menu, which the "status menu" line
  // below shows.
  features_.setStatusMenuBuilt(false);
  features_.onEnabledFeaturesChanged();
  for (UINT id : std::initializer_list<UINT>{
           F::Id::mainWindowMakeACall, F::Id::mainWindowCallLogs, F::Id::mainWindowNewCalls,
           F::Id::mainWindowVideoReceive, F::Id::mainWindowAssistantConsole, F::Id::mainWindowParkedCalls,
           F::Id::mainWindowRetrieveWithId, F::Id::mainWindowASU, F::Id::mainWindowInstantMessaging,
           F::Id::mainWindowChat, F::Id::mainWindowChatView, F::Id::mainWindowRoutes, F::Id::mainWindowSendFile,
           F::Id::mainWindowCallPickup, F::Id::mainWindowSharing, F::Id::mainWindowVoiceMail,
           F::Id::mainWindowSmsMessaging, F::Id::mainWindowFavorites})
    EXPECT_TRUE(shown(id)) << id;
  for (UINT id : std::initializer_list<UINT>{
           F::Id::mainWindowInstantMessaging, F::Id::mainWindowChat, F::Id::mainWindowRoutes, F::Id::mainWindowSendFile,
           F::Id::mainWindowSharing, F::Id::mainWindowVoiceMail, F::kRetrieveWithIdItem, F::kMeetMeItem})
    EXPECT_TRUE(item(Menu::Tools, id)) << id;
  EXPECT_TRUE(logged("status menu"));
  EXPECT_FALSE(logged("undock chat"));
  EXPECT_FALSE(shown(F::Id::mainWindowDoNotDisturb))
      << "with the server-stored lists only the Duoline modes give Do Not Disturb";
  EXPECT_TRUE(authorization_) << "signed in with presence: presence authorization";
  EXPECT_FALSE(watchers_);
  EXPECT_EQ(1, separators_);
  EXPECT_TRUE(controls_.controls[F::Id::mainWindowRefresh].visible);

  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nNewPresenceAlgorithm=0\n");
  features_.onEnabledFeaturesChanged();
  // This call finds the entry already there through statusMenuHasDoNotDisturb(). The count below
  // spans all three calls of the test, so one insert too many in any of them would make it 2.
  features_.onEnabledFeaturesChanged();
  EXPECT_TRUE(shown(F::Id::mainWindowDoNotDisturb));
  EXPECT_EQ(1, dndInserts_) << "the Do Not Disturb entry is there once however often the features come";
}

TEST_F(MainWindowFeaturesTest, TheBuddyListButtonsFollowThePresenceSwitches) {
  // One line of a truth table: x is NewPresenceAlgorithm, n is AllowMultiPresence and o is the
  // host's old presence; the second line holds the four buttons expected to be shown.
  struct Row {
    bool x, n, o, docked;
    bool friends, network, favorites, favoritesPresence;
  };
  // With x set, n picks Favorites Presence when on and Favorites when off, and Friends Online
  // needs docked. Without x no favorites button shows, and without o either, nothing does; with o,
  // n brings Network Presence, and Friends Online needs docked or n off. So the seventh row, with
  // n, o and docked, expects friends and network.
  const Row rows[] = {
      {true, true, false, false, false, false, false, true},  {true, false, true, false, false, false, true, false},
      {true, true, false, true, true, false, false, true},    {true, false, false, true, true, false, true, false},
      {false, true, true, false, false, true, false, false},  {false, false, true, false, true, false, false, false},
      {false, true, true, true, true, true, false, false},    {false, false, true, true, true, false, false, false},
      {false, true, false, true, false, false, false, false}, {false, false, false, false, false, false, false, false},
  };
  // The same single bit for every row, so that only the switches can make the rows differ.
  bits_ = 0x00002000;
  // One features_ object goes through all rows, so buttons must also be taken away again: the
  // eighth row still shows Friends Online, the ninth must hide it.
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "X " << r.x << " N " << r.n << " O " << r.o << " docked " << r.docked);
    // Both switches are written out each time, also when 0, so that no row depends on what the row
    // before left in the shared instance.
    std::string ini = std::string("[Presence]\nNewPresenceAlgorithm=") + (r.x ? "1" : "0") +
                      "\nAllowMultiPresence=" + (r.n ? "1" : "0") + "\n";
    VRQ::Data::KeswinIni::instance().readKeswinIniText(ini);
    oldPresence_ = r.o;
    docked_ = r.docked;
    features_.onEnabledFeaturesChanged();
    EXPECT_EQ(r.friends, shown(F::Id::mainWindowFriendsOnline));
    EXPECT_EQ(r.network, shown(F::Id::mainWindowNetworkPresence));
    EXPECT_EQ(r.favorites, shown(F::Id::mainWindowFavorites));
    EXPECT_EQ(r.favoritesPresence, shown(F::Id::mainWindowFavoritesPresence));
    if (r.x) {
      bool visible = controls_.items[{Menu::View, F::Id::mainWindowFriendsOnline}].visible;
      EXPECT_FALSE(visible) << "never the View item";
    }
  }
}

TEST_F(MainWindowFeaturesTest, TheModeIndicatorFollowsTheModeAndThePbxPhone) {
  auto& modes = VRQ::Data::TelvoxModeManager::instance();
  // The mode handler gets the mode as its argument, but the TR/87 handlers get none and depend on
  // the manager's, so both are set alike here.
  modes.setTelvoxMode(3);
  features_.onTelvoxModeChanged(3);
  auto& indicator = controls_.controls[F::Id::mainWindowModeIndicator];
  EXPECT_EQ(2, indicator.state);
  EXPECT_EQ(L"MODEINDICATOR_PBX_OFF", indicator.properties[L"tooltip"]);
  EXPECT_FALSE(indicator.collapsed);
  features_.onTR87StateChanged(2);
  EXPECT_EQ(1, indicator.state);
  features_.onTR87Failed();
  EXPECT_EQ(2, indicator.state);

  // Only the manager moves to mode 5; the indicator still has the 2 left by the failure. Had the
  // TR/87 state counted, it would now be 1, as it was in mode 3.
  modes.setTelvoxMode(5);
  features_.onTR87StateChanged(2);
  EXPECT_EQ(2, indicator.state) << "TR/87 only counts in the PBX mode";
  // The manager still says 5, so the tooltip shows that this handler goes by its argument. The end
  // of the text is the label from mobileModeLabel().
  features_.onTelvoxModeChanged(4);
  EXPECT_EQ(L"Mobile VoIP Mode: Mobile 2", indicator.properties[L"tooltip"]);
  features_.onTelvoxModeChanged(1);
  EXPECT_TRUE(indicator.collapsed);
}

TEST_F(MainWindowFeaturesTest, TheSoftwareUpdateStateSetsButtonAndHelpItem) {
  features_.onASUStateChanged(4);
  EXPECT_EQ(1, controls_.controls[F::Id::mainWindowASU].state);
  EXPECT_EQ(L"Software &Update (Updates Available)", menuTexts_[F::kSoftwareUpdateItem]);
  features_.onASUStateChanged(2);
  EXPECT_EQ(L"Software &Update (Checking...)", menuTexts_[F::kSoftwareUpdateItem]);
  // A state without a look of its own falls back to the plain one, and must replace the text that
  // state 2 left.
  features_.onASUStateChanged(42);
  EXPECT_EQ(0, controls_.controls[F::Id::mainWindowASU].state);
  EXPECT_EQ(L"ASU_SOFTWAREUPDATE", controls_.controls[F::Id::mainWindowASU].properties[L"tooltip"]);
  EXPECT_EQ(L"Check for Software &Update", menuTexts_[F::kSoftwareUpdateItem]);
}

TEST_F(MainWindowFeaturesTest, OutlookManagingTheAddressBookTakesTheDirectoryAwayOnce) {
  outlook_ = true;
  oldPresence_ = true;
  features_.onMSOfficePrefsChanged();
  EXPECT_FALSE(shown(F::Id::mainWindowDirectory));
  // The whole log is compared, so the order counts: four views are closed before 6079 is opened.
  EXPECT_EQ((std::vector<std::string>{"close 5912", "close 6014", "close 6001", "close 5877", "open 6079"}), log_);
  features_.onMSOfficePrefsChanged();
  EXPECT_EQ(5u, log_.size()) << "the same preference again does nothing";
  outlook_ = false;
  features_.onMSOfficePrefsChanged();
  EXPECT_TRUE(shown(F::Id::mainWindowDirectory));
  EXPECT_EQ(5u, log_.size()) << "coming back opens no window";
}

TEST_F(MainWindowFeaturesTest, AVideoClickWaitsOutTheDoubleClickTime) {
  features_.onVideoReceive();
  features_.onVideoReceive();  // a second single click while one waits
  // GetDoubleClickTime() gives milliseconds and ACE_Time_Value takes seconds and microseconds, so
  // 500 ms becomes 500000. At exactly that time nothing is due yet; only the small step after it
  // lets the click through.
  clock_.advance(ACE_Time_Value(0, GetDoubleClickTime() * 1000));
  EXPECT_EQ(0u, queue_.runAll());
  ASSERT_TRUE(advanceAndRun(0, 50));
  EXPECT_EQ(std::vector<std::string>{"video preferences"}, log_);

  log_.clear();
  features_.onVideoReceive();
  features_.onVideoCheck();  // the double click
  EXPECT_FALSE(features_.videoClickPending());
  // Time goes on and the queue is run dry to show that the cancelled click does not arrive late.
  clock_.advance(ACE_Time_Value(1));
  queue_.runAll();
  EXPECT_EQ(std::vector<std::string>{"camera check"}, log_);
}

}  // namespace
