// The session between its window and its IM and share controllers: the
// message and collaboration events as the window sees them, and the
// window's commands with their connection check.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SessionFixture.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Controller::InSessionController;
using VRQTest::Lines;
using VRQTest::SessionRig;

// A package with or without MLPP for the life of the scope.
struct Package {
  explicit Package(bool mlpp) {
    auto package = std::make_shared<VRQ::Data::ServicePackage>();
    package->setMLPPEnabled(mlpp);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
  }
  ~Package() { VRQ::Data::ProvisioningManager::instance().setServicePackage(nullptr); }
};

bool registered(SessionRig& rig, InSessionController* session) {
  const auto& all = rig.manager.getAllSessions();
  return std::find(all.begin(), all.end(), session) != all.end();
}

}  // namespace

TEST(SessionMessages, MessageEventsAnnounceTheirFeatureAndTheConversation) {
  struct Case {
    const char* name;
    bool mlpp;
    void (*event)(InSessionController&);
    Lines lines;
  };
  const Case cases[] = {
      {"incoming session", false, [](InSessionController& s) { s.onNewIMSession(true); },
       {"info <INSESSION_INFO_IMCONVERSATION>", "status ", "feature 4 on"}},
      {"outgoing session", false, [](InSessionController& s) { s.onNewIMSession(false); },
       {"info <INSESSION_INFO_IMCONVERSATION>", "status ", "feature 2 on local"}},
      {"incoming message under MLPP", true, [](InSessionController& s) { s.onNewMessage(L"<p>hi</p>", true); },
       {"info <INSESSION_INFO_IMCONVERSATION>", "status ", "feature 260 on"}},
      {"outgoing message under MLPP", true, [](InSessionController& s) { s.onNewMessage(L"<p>hi</p>", false); },
       {"info <INSESSION_INFO_IMCONVERSATION>", "status ", "feature 258 on local"}},
      {"collaboration", false, [](InSessionController& s) { s.onCollaborationActivated(); },
       {"info <INSESSION_INFO_SHARINGCONVERSATION>", "status ", "feature 8 on local"}},
      {"collaboration under MLPP", true, [](InSessionController& s) { s.onCollaborationActivated(); },
       {"info <INSESSION_INFO_SHARINGCONVERSATION>", "status ", "feature 264 on local"}},
      {"time stamps on", false, [](InSessionController& s) { s.onTimeStampChange(true); }, {"event 25"}},
      {"time stamps off", false, [](InSessionController& s) { s.onTimeStampChange(false); }, {"event 26"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Package package(c.mlpp);
    // A Duoline session without a call: the conversation becomes the
    // session's information.
    {
      SessionRig rig;
      InSessionController& session = rig.open(2, L"sip:bob@example.test");
      rig.take();
      c.event(session);
      EXPECT_EQ(c.lines, rig.take());
    }
    // With the call controller's call not ended only the feature shows (one
    // rig at a time: each installs the session's services).
    SessionRig withCall;
    InSessionController& calling = withCall.open(0, L"sip:bob@example.test");
    withCall.take();
    c.event(calling);
    Lines features;
    for (const std::string& line : c.lines)
      if (line.rfind("info", 0) != 0 && line.rfind("status", 0) != 0) features.push_back(line);
    EXPECT_EQ(features, withCall.take());
  }
}

TEST(SessionMessages, AMessageResultShowsOnlyTheBusyReason) {
  SessionRig rig;
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  rig.take();
  VRQ::Net::IIMEventListener::IMResult result;
  for (int kind : {0, 1, 3, 5}) {
    result.kind = kind;
    result.reason = "In a meeting";
    session.onIMSessionDone(result);
  }
  EXPECT_THAT(rig.take(), IsEmpty());
  result.kind = VRQ::Net::IIMEventListener::IMResult::BusyHere;
  result.reason = "Busy \xC3\xA0 midi";
  session.onIMSessionDone(result);
  EXPECT_THAT(rig.take(), ElementsAre("status Busy \xC3\xA0 midi"));
}

TEST(SessionMessages, ACollaborationsEndShowsBusyOrStopsTheSession) {
  struct Case {
    int code;
    bool stops;
    Lines lines;
  };
  const Case cases[] = {
      {0, false, {"info <INSESSION_INFO_SHARINGCONVERSATION>"}},
      {8, false, {"info <INSESSION_INFO_SHARINGCONVERSATION>", "status <INSESSION_STATUS_USERBUSY>"}},
      {12, true, {"info <INSESSION_INFO_SHARINGCONVERSATION>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    SessionRig rig;
    InSessionController& session = rig.open(2, L"sip:bob@example.test");
    rig.take();
    session.onCollaborationDone(c.code);
    EXPECT_EQ(c.stops, !registered(rig, &session));
    Lines got = rig.take();
    got.erase(std::remove_if(got.begin(), got.end(), [](const std::string& l) { return l.rfind("info", 0) != 0 &&
                                                                                         l.rfind("status", 0) != 0; }),
              got.end());
    EXPECT_EQ(c.lines, got);
  }
}

TEST(SessionMessages, CommandsCheckTheConnectionAndUnknownIdsDoNothing) {
  SessionRig rig;
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  rig.take();
  for (unsigned int id : {5100u, 5113u, 5106u, 5108u, 5109u, 5110u}) session.onMenuCommands(id);
  EXPECT_THAT(rig.take(), IsEmpty()) << "no share controller, and 5100 and 5113 are nobody's";

  rig.boxes.connected = false;
  session.startIM();
  EXPECT_THAT(rig.take(), ElementsAre("box not connected"));
  rig.boxes.connected = true;
  session.startIM();
  EXPECT_THAT(rig.with("box"), IsEmpty());
}
