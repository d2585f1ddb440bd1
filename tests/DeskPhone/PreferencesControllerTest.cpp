// The preferences window's controller towards the desk phone: the state it
// reads when the window opens, and what it passes on to the pages while the
// window lives.
#include <gtest/gtest.h>

#include "Controller/MainWindow/PreferencesController.h"
#include "PairingFixture.h"
#include "vrqdata/SipInstanceManager.h"

#include "support/Lines.h"

namespace VRQTest {
namespace {

using VRQ::Controller::PreferencesController;

class Page : public PreferencesController::IRefreshk700xPhone {
 public:
  void onPhoneStateChanged(const int& state) override { lines.push_back("state " + std::to_string(state)); }
  void onk700xPrefsChanged() override { lines.push_back("prefs changed"); }
  void onSipInstanceContactsUpdated(const std::vector<VRQ::Net::RegContact>& contacts) override {
    lines.push_back("contacts " + std::to_string(contacts.size()));
  }
  Lines lines;
};

class PreferencesDeskPhone : public PairingFixture {
 protected:
  VRQ::Data::SipTerminalControlManager sip;
};

TEST_F(PreferencesDeskPhone, TheStateReadAtOpeningComesFromThePhoneTypesSource) {
  const struct {
    const char* name;
    int phoneType;
    bool pairing;
    int expected;
  } cases[] = {
      {"stimulus phone: the pairing's state", 1, true, 3},
      {"no phone chosen: the pairing's state", 0, true, 3},
      {"SIP phone: the terminal control's state", 2, true, 2},
      {"no pairing started", 1, false, 5},
  };
  make();
  connect();
  sip.initInstance();
  sip.activate();
  sip.setPhoneStatus(VRQ::Data::SipTerminalControlManager::Connected, L"desk");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    prefs.setPhoneType(c.phoneType);
    PreferencesController controller(c.pairing ? pairing.get() : nullptr, prefs, sip);
    EXPECT_EQ(c.expected, controller.getPellinetState());
  }
}

TEST_F(PreferencesDeskPhone, ThePagesFollowThePairingWhileTheWindowLives) {
  make();
  Page page;
  {
    PreferencesController controller(pairing.get(), prefs, sip);
    controller.refreshk700xPhoneHandlers_.add(&page);
    pairing->activate(1);
    pairing->onNewConnection();
    pairing->onConnectionLost();
    prefs.k700xPrefsHandlers_.callHandlers(&VRQ::Data::k700xPrefs::Ik700xPrefsHandler::onk700xPrefsChanged);
    // The state read at opening stays; the pages keep their own copy.
    EXPECT_EQ(5, controller.getPellinetState());
    sip.onPhoneConnectionLost();
    controller.refreshk700xPhoneHandlers_.remove(&page);
  }
  EXPECT_EQ((Lines{"state 1", "state 3", "state 5", "state 2", "prefs changed", "state 5"}), page.lines);
  // Closed: the pairing no longer reaches it.
  page.lines.clear();
  pairing->deactivate(false, false);
  EXPECT_EQ(Lines{}, page.lines);
}

// The account's SIP phones: read when the window opens, replaced by each
// report of the service and passed on to the pages.
TEST_F(PreferencesDeskPhone, TheSipPhonesFollowTheServicesReports) {
  make();
  VRQ::Net::RegContact desk;
  desk.instanceId = L"urn:uuid:desk-1";
  desk.displayName = L"Desk phone";
  VRQ::Net::RegContact lab = desk;
  lab.instanceId = L"urn:uuid:lab-2";
  lab.displayName = L"Lab phone";
  auto& instances = VRQ::Data::SipInstanceManager::instance();
  instances.onContactsUpdated({desk});
  Page page;
  {
    PreferencesController controller(pairing.get(), prefs, sip);
    ASSERT_EQ(1u, controller.getSipInstanceContacts().size());
    controller.refreshk700xPhoneHandlers_.add(&page);
    instances.onContactsUpdated({desk, lab});
    ASSERT_EQ(2u, controller.getSipInstanceContacts().size());
    EXPECT_EQ(L"urn:uuid:lab-2", controller.getSipInstanceContacts()[1].instanceId);
    controller.refreshk700xPhoneHandlers_.remove(&page);
  }
  EXPECT_EQ(Lines{"contacts 2"}, page.lines);
  instances.onContactsLost();
  EXPECT_TRUE(instances.getContacts().empty());
}

class TestCallPage : public PreferencesController::IRefreshTR87TestCall {
 public:
  void onStateChanged(const int& state) override { lines.push_back("state " + std::to_string(state)); }
  void onFailed(const int& value) override { lines.push_back("failed " + std::to_string(value)); }
  Lines lines;
};

TEST_F(PreferencesDeskPhone, TheTestCallsProgressReachesThePage) {
  make();
  TestCallPage page;
  PreferencesController controller(pairing.get(), prefs, sip);
  controller.refreshTR87TestCallHandlers_.add(&page);
  // No test call reported yet: a stop asks the service nothing.
  controller.stopTR87TestCall();
  controller.onTR87StateChanged(2, 0);
  controller.onTR87StateChanged(6, 0);
  controller.onTR87Failed(1, 0);
  controller.refreshTR87TestCallHandlers_.remove(&page);
  EXPECT_EQ((Lines{"state 2", "state 6", "failed 1"}), page.lines);
}

}  // namespace
}  // namespace VRQTest
