#include <gtest/gtest.h>

#include "SimulatedNetwork.h"

#include "support/Lines.h"

namespace {

using VRQTest::baseScenario;
using VRQTest::SimulatedNetwork;
using VRQTest::Lines;

// What a full sign-in reports after the 200: services, address book, friends.
const Lines kAfterSuccess = {"event 3/0/0", "package 0x00803000", "event 5/0/0", "contacts 1", "event 6/0/0"};

Lines concat(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(Registration, SucceedsThroughTheProxyChallengeWithTheStoredPassword) {
  SimulatedNetwork s(baseScenario());
  s.signIn(L"alice", L"secret");
  s.advance(0);
  EXPECT_TRUE(s.rec().take().empty()) << "nothing arrives before the clock moves";
  s.advance(1000);
  EXPECT_EQ(s.rec().take(), concat({"event 1/0/0", "event 2/0/0", "event 2/1/200"}, kAfterSuccess));
  EXPECT_TRUE(s.service().isRegistered());

  // The challenge was answered by the library; the password never reached the log.
  std::string log;
  for (const auto& m : s.rec().sipMessages) log += m + "\n";
  EXPECT_NE(log.find("407 Proxy Authentication Required"), std::string::npos);
  EXPECT_EQ(log.find("secret"), std::string::npos);
}

TEST(Registration, AWrongPasswordIsChallengedAndANewOneCompletesTheSignIn) {
  SimulatedNetwork s(baseScenario());
  s.signIn(L"alice", L"wrong");
  s.advance(1000);
  EXPECT_EQ(s.rec().take(), (Lines{"event 1/0/0", "event 2/0/0", "event 4/3/0"}));
  EXPECT_FALSE(s.service().isRegistered());

  VRQ::SecureWString entered;
  entered.set(VRQ::SelfCleanWString(L"secret"));
  s.net().setNewPassword(entered, true);
  s.advance(1000);
  EXPECT_EQ(s.rec().take(), concat({"event 2/0/0", "event 2/1/200"}, kAfterSuccess));
}

TEST(Registration, AChallengeAnsweredWithoutAPasswordFailsWithItsCode) {
  for (bool viaCancel : {true, false}) {
    SimulatedNetwork s(baseScenario());
    s.signIn(L"alice", L"wrong");
    s.advance(1000);
    s.rec().take();
    if (viaCancel)
      s.net().authCancelled();
    else
      s.net().setNewPassword(VRQ::SelfCleanWString(L"secret"), false);
    s.advance(1000);
    EXPECT_EQ(s.rec().take(), (Lines{"event 2/2/407"})) << "cancel=" << viaCancel;
  }
}

struct Refusal {
  const char* attempts;
  const wchar_t* user;
  Lines expected;
};

TEST(Registration, AChallengeWhileRegisteredIsAnsweredWithTheNewPassword) {
  SimulatedNetwork s(baseScenario(R"("events": [{"at": 2000, "type": "challenge"}])"));
  s.signIn(L"alice", L"secret");
  s.advance(2300);
  Lines lines = s.rec().take();
  EXPECT_EQ(lines.back(), "event 10/3/0");
  s.net().setNewPassword(VRQ::SelfCleanWString(L"guess"), true);
  s.advance(0);
  EXPECT_EQ(s.rec().take(), (Lines{"event 10/3/0"})) << "a wrong password is challenged again";
  s.net().setNewPassword(VRQ::SelfCleanWString(L"secret"), true);
  s.advance(0);
  EXPECT_EQ(s.rec().take(), (Lines{"refreshed"}));
  EXPECT_TRUE(s.service().isRegistered());
}

TEST(Registration, RefusalsReachTheClientWithTheirCodeInTheRegistrationPhase) {
  const Refusal cases[] = {
      {R"("attempts": [{"respond": 403}])", L"alice", {"event 1/0/0", "event 2/0/0", "event 2/2/403"}},
      {R"("attempts": [{"respond": 403, "reason": "Account locked"}])",
       L"alice",
       {"event 1/0/0", "event 2/0/0", "event 2/2/403 Account locked"}},
      {"", L"mallory", {"event 1/0/0", "event 2/0/0", "event 2/2/404"}},
      {R"("attempts": [{"respond": 503}])", L"alice", {"event 1/0/0", "event 2/0/0", "event 2/2/503"}},
      {R"("attempts": [{"respond": 302}])", L"alice", {"event 1/0/0", "event 2/0/0", "event 2/2/302"}},
  };
  for (const Refusal& c : cases) {
    SimulatedNetwork s(baseScenario(c.attempts));
    s.signIn(c.user, L"secret");
    s.advance(1000);
    EXPECT_EQ(s.rec().take(), c.expected) << c.attempts;
    EXPECT_FALSE(s.service().isRegistered());
  }
}

TEST(Registration, TheServicesAndLocationsFollowTheRegistrationOrItsPhaseFails) {
  SimulatedNetwork s(
      baseScenario(R"("locations": [{"id": 1, "name": "Head office"}, {"id": 7, "parent": 1, "name": "Floor 2"}])"));
  s.signIn(L"alice", L"secret");
  s.advance(1000);
  EXPECT_EQ(s.rec().take(), concat({"event 1/0/0", "event 2/0/0", "event 2/1/200", "event 3/0/0", "package 0x00803000",
                                    "locations 1:Head office 7<1:Floor 2"},
                                   Lines(kAfterSuccess.begin() + 2, kAfterSuccess.end())));

  SimulatedNetwork t(baseScenario(R"("servicePackageFails": true)"));
  t.signIn(L"alice", L"secret");
  t.advance(1000);
  EXPECT_EQ(t.rec().take(), concat({"event 1/0/0", "event 2/0/0", "event 2/1/200", "event 3/0/0", "event 3/2/500"},
                                   Lines(kAfterSuccess.begin() + 2, kAfterSuccess.end())));
  EXPECT_TRUE(t.service().isRegistered()) << "the registration itself stands";
}

TEST(Registration, ARedirectToAKnownProxyIsFollowed) {
  SimulatedNetwork s(baseScenario(R"("attempts": [{"respond": 302, "contact": "10.0.0.2"}, {"respond": 200}])"));
  s.signIn(L"alice", L"secret");
  s.advance(2000);
  EXPECT_EQ(s.rec().take(),
            concat({"event 1/0/0", "event 2/0/0", "event 1/0/0", "event 2/0/0", "event 2/1/200"}, kAfterSuccess));
  bool redirected = false;
  for (const auto& m : s.rec().sipMessages)
    redirected = redirected || m.find("Contact: <sip:10.0.0.2>") != std::string::npos;
  EXPECT_TRUE(redirected);
}

TEST(Registration, A503ThenASecondAttemptSucceeds) {
  SimulatedNetwork s(baseScenario(R"("attempts": [{"respond": 503}, {"respond": 200}])"));
  s.signIn(L"alice", L"secret");
  s.advance(1000);
  EXPECT_EQ(s.rec().take(), (Lines{"event 1/0/0", "event 2/0/0", "event 2/2/503"}));
  s.signIn(L"alice", L"secret");
  s.advance(1000);
  EXPECT_EQ(s.rec().take(), concat({"event 1/0/0", "event 2/0/0", "event 2/1/200"}, kAfterSuccess));
}

TEST(Registration, AProxyThatNeverAnswersTimesOutOnTheClock) {
  SimulatedNetwork s(baseScenario());
  s.signIn(L"alice", L"secret", "10.0.0.9");
  s.advance(4000);
  EXPECT_EQ(s.rec().take(), (Lines{"event 1/0/0"}));
  s.advance(2000);
  EXPECT_EQ(s.rec().take(), (Lines{"event 1/2/408", "disconnect Timeout"}));

  SimulatedNetwork t(baseScenario(R"("attempts": [{"respond": "timeout"}])"));
  t.signIn(L"alice", L"secret");
  t.advance(6000);
  EXPECT_EQ(t.rec().take(), (Lines{"event 1/0/0", "event 2/0/0", "event 2/2/408", "disconnect Timeout"}));
}

TEST(Registration, StopEndsInQuittingAndRefusesLaterSignIns) {
  for (bool signedIn : {true, false}) {
    SimulatedNetwork s(baseScenario());
    if (signedIn) {
      s.signIn(L"alice", L"secret");
      s.advance(2000);
      s.rec().take();
    }
    s.net().stop(false);
    s.advance(0);
    Lines expected =
        signedIn ? Lines{"event 12/0/0", "event 13/0/0", "disconnect Quitting"} : Lines{"disconnect Quitting"};
    EXPECT_EQ(s.rec().take(), expected);
    s.signIn(L"alice", L"secret");
    s.advance(5000);
    EXPECT_TRUE(s.rec().take().empty());
  }
}

TEST(Registration, UnregisterSignsOutWithTheReasonGiven) {
  SimulatedNetwork s(baseScenario());
  s.net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  s.advance(0);
  EXPECT_EQ(s.rec().take(), (Lines{"disconnect AlreadyDisconnected"}));

  s.signIn(L"alice", L"secret");
  s.advance(2000);
  s.rec().take();
  s.net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  s.advance(0);
  EXPECT_EQ(s.rec().take(), (Lines{"event 12/0/0", "event 13/0/0", "disconnect Manual"}));
  EXPECT_FALSE(s.service().isRegistered());
}

TEST(Registration, ASignOutDuringTheRoadEndsIt) {
  SimulatedNetwork s(baseScenario());
  s.signIn(L"alice", L"secret");
  s.advance(150);
  s.net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  s.advance(5000);
  EXPECT_EQ(s.rec().take(), (Lines{"event 1/0/0", "event 12/0/0", "event 13/0/0", "disconnect Manual"}));
}

}  // namespace
