// The parties whose messages go to a conference are the profile's: a party
// moved to a conference in one run is still routed there in the next.
#include <gtest/gtest.h>

#include "Controller/IM/ChatServices.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ConferencePrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace {

TEST(ConferenceRoutingTest, APartyMovedToAConferenceStaysThereAfterARestart) {
  VRQTest::ScratchFolder folder;
  auto& prefs = VRQ::Data::PreferencesManager::instance();
  ASSERT_TRUE(prefs.loadPrefs(folder.wfile("profile"), false)) << prefs.getLastError();
  VRQ::Controller::ChatServices chat;
  chat.routeToConference(L"sip:ann@example.test");
  prefs.close();

  ASSERT_TRUE(prefs.loadPrefs(folder.wfile("profile"), false)) << prefs.getLastError();
  EXPECT_TRUE(chat.routedToConference(L"SIP:Ann@example.test"));
  EXPECT_FALSE(chat.routedToConference(L"sip:bob@example.test"));
  VRQ::Data::ConferencePrefs::AddressSet stored;
  prefs.getConferencePrefs().getAddressSet(stored);
  EXPECT_EQ(VRQ::Data::ConferencePrefs::AddressSet{L"sip:ann@example.test"}, stored);
  prefs.close();
  // The group outlives the profile in this process: the next test starts
  // without the party.
  prefs.getConferencePrefs().setAddressList({});
}

}  // namespace
