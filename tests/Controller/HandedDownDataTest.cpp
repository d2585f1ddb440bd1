// The controllers read the data they were made with: a directory of the
// test's own stands in for the run's, which holds nobody.

#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>

#include "BuddyListSamples.h"
#include "Controller/Contacts/FriendsOnlineController.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/Context/ClientData.h"
#include "Controller/Directory/DirectoryController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "vrqdata/Directory.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace {

using VRQ::Controller::ClientData;
using VRQ::Data::Directory;

// The run's parts but for the directory.
ClientData withDirectory(Directory& directory) {
  const ClientData run = ClientData::ofRun();
  return ClientData{directory, run.sessionLog, run.prefs,     run.ini,        run.provisioning, run.connection,
                    run.modes, run.imPlugins,  run.fileCache, run.callPickup, run.mwi,          run.texts};
}

class HandedDownDataTest : public testing::Test {
 protected:
  void SetUp() override {
    own_.addContact(VRQ::samples::sampleContact(L"ann", L"sip:ann@example.test"));
    own_.addGroup(L"Team");
  }

  Directory own_;
  ClientData data_ = withDirectory(own_);
};

TEST_F(HandedDownDataTest, TheBuddyListShowsTheFriendsOfItsDirectory) {
  VRQ::Controller::FriendsOnlineController friends(data_, VRQ::Controller::ClientContext::current().buddyList());
  const auto shown = friends.getFriends();
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ(L"ann", shown.front().nickname);
}

TEST_F(HandedDownDataTest, TheDirectoryViewOffersTheGroupsOfItsDirectory) {
  VRQ::Controller::DirectoryController directory(data_, VRQ::Controller::ClientContext::current().buddyList(), nullptr);
  const std::list<std::wstring> lookIn = directory.getGroupFilterStrings();
  const auto team = std::find_if(lookIn.begin(), lookIn.end(), [](const std::wstring& entry) {
    return entry.size() >= 4 && entry.compare(entry.size() - 4, 4, L"Team") == 0;
  });
  EXPECT_NE(lookIn.end(), team);
}

TEST_F(HandedDownDataTest, TheRoutingNamesAPartyFromItsDirectory) {
  VRQ::Controller::SessionListenersManager routing(data_);
  EXPECT_EQ(L"ann", routing.findMatchingNickName(VRQ::Net::RemotePartyInfo(L"sip:ann@example.test", L"")));
}

}  // namespace
