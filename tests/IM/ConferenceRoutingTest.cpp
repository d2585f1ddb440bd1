// The parties whose messages go to a conference are the profile's: a party
// moved to a conference in one run is still routed there in the next.
#include <gtest/gtest.h>

#include "Controller/IM/ChatServices.h"
#include "Misc/Runtime.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ConferencePrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace {

// Each run of the client a runtime of its own inside the test's, both
// ended before the profile's folder goes.
TEST(ConferenceRoutingTest, APartyMovedToAConferenceStaysThereAfterARestart) {
  VRQTest::ScratchFolder folder;
  {
    VRQ::Misc::Runtime first;
    auto& prefs = VRQ::Data::PreferencesManager::instance();
    ASSERT_TRUE(prefs.loadPrefs(folder.wfile("profile"), false)) << prefs.getLastError();
    VRQ::Controller::ChatServices chat;
    chat.routeToConference(L"sip:ann@example.test");
    // As the program's exit closes its profile.
    prefs.close();
  }
  VRQ::Misc::Runtime next;
  auto& prefs = VRQ::Data::PreferencesManager::instance();
  ASSERT_TRUE(prefs.loadPrefs(folder.wfile("profile"), false)) << prefs.getLastError();
  VRQ::Controller::ChatServices chat;
  EXPECT_TRUE(chat.routedToConference(L"SIP:Ann@example.test"));
  EXPECT_FALSE(chat.routedToConference(L"sip:bob@example.test"));
  VRQ::Data::ConferencePrefs::AddressSet stored;
  prefs.getConferencePrefs().getAddressSet(stored);
  EXPECT_EQ(VRQ::Data::ConferencePrefs::AddressSet{L"sip:ann@example.test"}, stored);
}

}  // namespace
