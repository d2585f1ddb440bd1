// The connection and identity display: what each connection event leaves on
// the controls, the working dots on the manual clock, the Duoline title,
// the tooltips with the proxy and the authorization requests of new
// pending watchers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeMainWindowControls.h"
#include "DisplaysFixture.h"
#include "UI/MainWindow/ConnectionDisplay.h"
#include "vrqdata/TelvoxModeManager.h"

namespace {

using Menu = VRQ::UI::IMainWindowControls::Menu;
using VRQ::Net::XCAPTypes::ListEntry;
using VRQ::UI::ConnectionDisplay;

// The test is its own host: the display asks it for the proxy, the features and the pending lists,
// and reports back through setters that only record. Tests change the answers through the fields
// and then read what was recorded.
class ConnectionDisplayTest : public VRQTest::DisplaysFixture, public ConnectionDisplay::Host {
 protected:
  // controls_ is declared before display_ because the display is given it here. The host fields
  // from features_ on are initialized after display_, so the display's constructor must not ask
  // the host for them.
  ConnectionDisplayTest() : display_(controls_, *this, *timers_, &queue_) {}

  std::wstring proxy() override { return L"proxy.example.com"; }
  std::uint32_t enabledFeatures() override { return features_; }
  bool manageNotes() override { return true; }
  void enableStatusMenu(bool enable) override { statusMenu_ = enable; }
  void enableSystrayManageNotesMenuItem(bool enable) override { trayManageNotes_ = enable; }
  void setSystrayIconConnected(bool connected) override { trayConnected_ = connected ? 1 : 0; }
  void onPBXPhoneConnectedStatus(bool connected) override { pbx_ = connected ? 1 : 0; }
  void onEnabledFeaturesChanged() override { ++featureRuns_; }
  void updateK700xButtons() override { ++k700xUpdates_; }
  bool connectionStatus() override { return true; }
  void setConverged(bool converged) override { converged_ = converged; }
  void setWindowTitle(const std::wstring& key) override { title_ = key; }
  bool displayContactRequestButton() override { return true; }
  int xcapMode() override { return xcapMode_; }
  std::vector<ListEntry> pendingList() override { return pending_; }
  std::vector<ListEntry> oldPendingList() override { return old_; }
  bool openView(int viewId, const std::wstring& data) override {
    opened_.push_back(std::to_wstring(viewId) + L" " + data);
    return true;
  }
  bool isPresenceRefreshTimerExpired() override { return false; }
  void refreshPresence() override {}

  // Looking up a control that was not touched creates a record with the default values, so it
  // reads as enabled and not collapsed.
  VRQTest::FakeMainWindowControls::Control& control(UINT id) { return controls_.controls[id]; }
  bool item(Menu menu, UINT id) { return controls_.items[{menu, id}].enabled; }

  VRQTest::FakeMainWindowControls controls_;
  ConnectionDisplay display_;
  // With this value the chat controls follow the connection; a test sets it to 0 to have them left
  // alone.
  std::uint32_t features_ = 0x4;
  bool statusMenu_ = false;
  bool trayManageNotes_ = false;
  // -1 means the display has not called the setter, which a plain bool could not tell from a
  // false.
  int trayConnected_ = -1;
  int pbx_ = -1;
  int featureRuns_ = 0;
  int k700xUpdates_ = 0;
  bool converged_ = false;
  std::wstring title_;
  int xcapMode_ = 0;
  std::vector<ListEntry> pending_, old_;
  std::vector<std::wstring> opened_;
};

// Each row gives an event and the full state it must leave, including what it must not touch.
TEST_F(ConnectionDisplayTest, EachEventSetsItsControls) {
  struct Row {
    int event;
    bool connect, disconnect;  // Login menu
    bool statusMenu;
    int button;
    bool chat;
    int tray;  // -1: untouched
    const wchar_t* tooltip;
  };
  const Row rows[] = {
      {0, true, false, false, 0, false, 0, L"Connect to proxy.example.com"},
      {1, false, true, true, 2, true, 1, L"Disconnect from proxy.example.com"},
      {2, false, false, true, 2, true, -1, L"Disconnect from proxy.example.com"},
      {3, false, true, true, 2, true, -1, L"Disconnect from proxy.example.com"},
      {4, false, true, false, 1, false, 0, L"Connect to proxy.example.com"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << "event " << r.event);
    // Starts every row from the connected state, so that no row depends on what the one before it
    // left.
    display_.onUserConnectionEvent(ConnectionDisplay::Events::ConnectionEvent_Connected, L"Connected");
    // Forgets the tray call of the connected event above. Rows 2 and 3 expect -1, meaning that
    // their own event makes no tray call.
    trayConnected_ = -1;
    display_.onUserConnectionEvent(r.event, L"Signing in");
    EXPECT_EQ(r.connect, item(Menu::Login, ConnectionDisplay::kMenuConnect));
    EXPECT_EQ(r.connect, item(Menu::Login, ConnectionDisplay::kMenuConnectDialog));
    EXPECT_EQ(r.disconnect, item(Menu::Login, ConnectionDisplay::kMenuDisconnect));
    EXPECT_EQ(r.statusMenu, statusMenu_);
    EXPECT_EQ(r.statusMenu, trayManageNotes_);
    EXPECT_EQ(r.button, control(ConnectionDisplay::Id::mainWindowConnectTo).state);
    EXPECT_EQ(r.tooltip, control(ConnectionDisplay::Id::mainWindowConnectTo).properties[L"tooltip"]);
    EXPECT_EQ(r.chat, control(ConnectionDisplay::Id::mainWindowChat).enabled);
    EXPECT_EQ(r.chat, control(ConnectionDisplay::Id::mainWindowChatView).enabled);
    EXPECT_EQ(r.chat, item(Menu::Tools, ConnectionDisplay::Id::mainWindowChat));
    EXPECT_EQ(r.tray, trayConnected_);
    EXPECT_EQ(L"Signing in", control(ConnectionDisplay::Id::mainWindowConnStatic).text);
  }
  // No row uses event 7. The last row left Disconnect enabled, so the check below shows that it
  // was grayed, and the label must keep "Signing in" instead of taking "Bogus".
  display_.onUserConnectionEvent(7, L"Bogus");
  EXPECT_FALSE(item(Menu::Login, ConnectionDisplay::kMenuConnect)) << "a bad event only grays the Login commands";
  EXPECT_FALSE(item(Menu::Login, ConnectionDisplay::kMenuDisconnect));
  EXPECT_EQ(L"Signing in", control(ConnectionDisplay::Id::mainWindowConnStatic).text);
}

TEST_F(ConnectionDisplayTest, WithoutChatTheChatButtonsKeepTheirState) {
  features_ = 0;
  // A new record starts enabled, so it is turned off by hand; a display that enabled chat on
  // connecting would then be noticed.
  control(ConnectionDisplay::Id::mainWindowChat).enabled = false;
  display_.onUserConnectionEvent(ConnectionDisplay::Events::ConnectionEvent_Connected, L"Connected");
  EXPECT_FALSE(control(ConnectionDisplay::Id::mainWindowChat).enabled);
  display_.onUserConnectionEvent(ConnectionDisplay::Events::ConnectionEvent_Disconnected, L"Offline");
  // The count covers both events, so the features are expected to be refreshed once in total.
  EXPECT_EQ(1, featureRuns_) << "a sign-out brings the features in line";
}

TEST_F(ConnectionDisplayTest, TheWorkingTextCountsDotsUntilTheNextEvent) {
  display_.onUserConnectionEvent(ConnectionDisplay::Events::ConnectionEvent_Registering, L"Registering");
  EXPECT_EQ(L"Registering", control(ConnectionDisplay::Id::mainWindowConnStatic).text);
  // The dots run in a cycle of four ticks, half a second each: one, two, three, then the bare text
  // again.
  for (const wchar_t* expected : {L"Registering.", L"Registering..", L"Registering...", L"Registering"}) {
    ASSERT_TRUE(advanceAndRun(0, 500));
    EXPECT_EQ(expected, control(ConnectionDisplay::Id::mainWindowConnStatic).text);
  }
  display_.onUserConnectionEvent(ConnectionDisplay::Events::ConnectionEvent_Connected, L"Connected");
  EXPECT_FALSE(display_.progressTimerPending());
  // Two seconds would cover four more ticks. The text must still be "Connected" without dots, so
  // no tick may be left to run after the timer was cancelled.
  clock_.advance(ACE_Time_Value(2));
  queue_.runAll();
  EXPECT_EQ(L"Connected", control(ConnectionDisplay::Id::mainWindowConnStatic).text);
}

// The mode decides what convergence does: with mode 3 the window keeps its plain title and the
// video control is collapsed, with mode 1 it takes the converged title and the video control
// stays.
TEST_F(ConnectionDisplayTest, TheDuolineModeRetitlesTheWindow) {
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(3);
  display_.onConvergence(true);
  EXPECT_EQ(L"MAINWINDOW_TITLE", title_);
  EXPECT_FALSE(control(ConnectionDisplay::Id::mainWindowK700X).shown());
  EXPECT_FALSE(control(ConnectionDisplay::Id::mainWindowK700XNoDisconnect).shown());
  EXPECT_TRUE(control(ConnectionDisplay::Id::mainWindowVideoReceive).collapsed);

  // Drops the records of the first mode, where the video control was collapsed. New records count
  // as shown, so the K700X check passes only if the display hides that button again.
  controls_.controls.clear();
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(1);
  display_.onConvergence(true);
  EXPECT_EQ(L"MAINWINDOW_CONVERGEDTITLE", title_);
  EXPECT_EQ(L"MAINWINDOW_CONVERGEDTITLE", control(ConnectionDisplay::Id::mainWindowTitle).properties[L"text"]);
  EXPECT_FALSE(control(ConnectionDisplay::Id::mainWindowK700X).shown());
  EXPECT_FALSE(control(ConnectionDisplay::Id::mainWindowVideoReceive).collapsed);

  // Leaving convergence restores the plain title. The counter runs over the whole test, so 1 means
  // that the two converging calls and this one updated the K700X buttons just once.
  display_.onConvergence(false);
  EXPECT_FALSE(converged_);
  EXPECT_EQ(L"MAINWINDOW_TITLE", title_);
  EXPECT_EQ(1, k700xUpdates_);
  EXPECT_EQ(1, trayConnected_);
}

TEST_F(ConnectionDisplayTest, TheNameAndTheConnectButtonNameTheProxy) {
  display_.onUserNameChanged(L"Ann Smith");
  EXPECT_EQ(L"Ann Smith [proxy.example.com]",
            control(ConnectionDisplay::Id::mainWindowLoginName).properties[L"tooltip"]);
  display_.onUserConnectionEvent(ConnectionDisplay::Events::ConnectionEvent_Connected, L"Connected");
  // The connected event leaves "Disconnect from proxy.example.com" on the button, so the text
  // checked below can only come from this call.
  display_.onProxyChanged();
  EXPECT_EQ(L"Connect to proxy.example.com",
            control(ConnectionDisplay::Id::mainWindowConnectTo).properties[L"tooltip"]);
}

// An entry counts as new when it is not in the old list and its third field is "false" in either
// letter case. One new entry opens a window for that address, several open one common window.
TEST_F(ConnectionDisplayTest, NewPendingWatchersOpenOneWindow) {
  pending_ = {{L"sip:ann@example.com", L"Ann", L"false"}};
  display_.onXCAPUpdate(4);
  EXPECT_TRUE(opened_.empty()) << "the first update after a sign-in opens nothing";

  // Ann is now in the old list and Cy carries "true", which leaves Bob as the one new entry and
  // gives view 6408 with his address.
  old_ = pending_;
  pending_.push_back({L"sip:bob@example.com", L"Bob", L"False"});
  pending_.push_back({L"sip:cy@example.com", L"Cy", L"true"});
  display_.onXCAPUpdate(4);
  EXPECT_EQ(std::vector<std::wstring>{L"6408 sip:bob@example.com"}, opened_);

  // With an empty old list Ann, Bob and Dan all count as new, while Cy still does not. Three
  // entries give a single request for view 6463 with no data.
  old_ = {};
  pending_.push_back({L"sip:dan@example.com", L"Dan", L"false"});
  display_.onXCAPUpdate(4);
  EXPECT_EQ(L"6463 ", opened_.back()) << "several at once: the one window that lists them";
  EXPECT_EQ(2u, opened_.size());

  xcapMode_ = 2;
  display_.onXCAPUpdate(0);
  EXPECT_FALSE(control(ConnectionDisplay::Id::mainWindowContactRequest).visible);
  EXPECT_FALSE(control(ConnectionDisplay::Id::mainWindowRefresh).enabled);
  // Signing out sets the first-update state again, so the first list after the next sign-in opens
  // nothing, as at the start of this test.
  display_.onUserConnectionEvent(ConnectionDisplay::Events::ConnectionEvent_Disconnected, L"Offline");
  EXPECT_TRUE(display_.firstListUpdate());
}

}  // namespace
