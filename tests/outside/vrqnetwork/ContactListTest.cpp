// The service keeps what the user changes in the contact list, as a real
// service does: the changed list comes at every later sign-in, and in the
// next run too when the service keeps its lists in a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "SimulatedNetwork.h"
#include "support/ScratchFolder.h"

namespace VRQTest {
namespace {

using Uris = std::vector<std::wstring>;
using VRQ::Net::IConnectivityHandler;
using VRQ::Net::XCAPTypes::ListEntry;

const std::vector<ListEntry> kChanged = {{L"sip:dave@example.test", L"Dave", L""}};

Uris signInAndList(SimulatedNetwork& s, const std::wstring& user, const std::wstring& password) {
  s.signIn(user, password);
  s.advance(1000);
  return s.rec().contactUris;
}

TEST(ContactList, WhatTheUserChangedIsTheListOfEveryLaterSignInAndOfTheNextRun) {
  ScratchFolder folder;
  const std::wstring kept = VRQ::fromUtf8(folder.file("service"));
  {
    SimulatedNetwork s(baseScenario());
    s.service().keepContactListsIn(kept);
    EXPECT_EQ((Uris{L"sip:carol@example.test"}), signInAndList(s, L"alice", L"secret"));
    // Carol deleted, Dave made a friend.
    s.net().updateContactList(kChanged);
    s.advance(0);
    s.net().unregister(IConnectivityHandler::Manual);
    s.advance(1000);
    EXPECT_EQ((Uris{L"sip:dave@example.test"}), signInAndList(s, L"alice", L"secret"));
  }
  SimulatedNetwork next(baseScenario());
  next.service().keepContactListsIn(kept);
  EXPECT_EQ((Uris{L"sip:dave@example.test"}), signInAndList(next, L"alice", L"secret"));
}

TEST(ContactList, OnlyTheSignedInUsersListChangesAndOnlyWhileSignedIn) {
  SimulatedNetwork s(baseScenario());
  // Signed out, a change has no user to belong to.
  s.net().updateContactList(kChanged);
  s.advance(0);
  EXPECT_EQ((Uris{L"sip:carol@example.test"}), signInAndList(s, L"alice", L"secret"));
  s.net().updateContactList({});
  s.advance(0);
  s.net().unregister(IConnectivityHandler::Manual);
  s.advance(1000);
  // Bob's list is his own: still the scenario's (none).
  s.rec().contactUris = {L"unset"};
  EXPECT_EQ(Uris{}, signInAndList(s, L"bob", L"hunter2"));
  s.net().unregister(IConnectivityHandler::Manual);
  s.advance(1000);
  EXPECT_EQ(Uris{}, signInAndList(s, L"alice", L"secret"));
}

TEST(ContactList, ADamagedKeptListGivesTheServicesFirstList) {
  ScratchFolder folder;
  const std::string kept = folder.file("service");
  std::filesystem::create_directories(kept);
  std::ofstream(kept + "/alice@example.test.json") << "{\"contacts\": [{\"name\": 3";
  SimulatedNetwork s(baseScenario());
  s.service().keepContactListsIn(VRQ::fromUtf8(kept));
  EXPECT_EQ((Uris{L"sip:carol@example.test"}), signInAndList(s, L"alice", L"secret"));
}

}  // namespace
}  // namespace VRQTest
