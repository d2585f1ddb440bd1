// The preferences window's controller towards the desk phone: the state it
// reads when the window opens, and what it passes on to the pages while the
// window lives.
#include <gtest/gtest.h>

#include "Controller/MainWindow/PreferencesController.h"
#include "PairingFixture.h"

namespace VRQTest {
namespace {

using Lines = std::vector<std::string>;
using VRQ::Controller::PreferencesController;

class Page : public PreferencesController::IRefreshk700xPhone {
 public:
  void onPhoneStateChanged(const int& state) override { lines.push_back("state " + std::to_string(state)); }
  void onk700xPrefsChanged() override { lines.push_back("prefs changed"); }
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

}  // namespace
}  // namespace VRQTest
