// The session between its window and its IM and share controllers: the
// message and collaboration events as the window sees them, and the
// window's commands with their connection check.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "Controller/Share/CollabRouting.h"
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
      // The status is the share controller's account of the end: none here,
      // as no collaboration ran.
      {0, false, {"info <INSESSION_INFO_SHARINGCONVERSATION>", "status "}},
      {8, false, {"info <INSESSION_INFO_SHARINGCONVERSATION>", "status ", "status <INSESSION_STATUS_USERBUSY>"}},
      {12, true, {"info <INSESSION_INFO_SHARINGCONVERSATION>", "status "}},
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
  for (unsigned int id : {5100u, 5113u}) session.onMenuCommands(id);
  EXPECT_THAT(rig.take(), IsEmpty()) << "5100 and 5113 are nobody's";
  // The session's share controller takes the sharing commands, after the
  // same connection check.
  session.onMenuCommands(5106);
  EXPECT_THAT(rig.take(), ElementsAre("choose file"));
  rig.boxes.connected = false;
  session.onMenuCommands(5106);
  EXPECT_THAT(rig.take(), ElementsAre("box not connected"));
  rig.boxes.connected = true;

  rig.boxes.connected = false;
  session.startIM();
  EXPECT_THAT(rig.take(), ElementsAre("box not connected"));
  rig.boxes.connected = true;
  session.startIM();
  EXPECT_THAT(rig.with("box"), IsEmpty());
}

// A collaboration from the party of an open session reaches that session's
// share controller through routing, and the session announces it to its
// window; accepted, it becomes the session's sharing conversation.
TEST(SessionMessages, ACollaborationOfThePartyReachesTheSessionsShareController) {
  SessionRig rig("", R"("messaging": {"parties": [{"address": "sip:bob@example.test", "name": "Bob",
                                                    "collab": {"offers": [{"at": 1000}]}}]},)");
  VRQ::Controller::CollabRouting routing(rig.manager);
  routing.attachNetwork(&rig.s.net());
  InSessionController& session = rig.open(2, L"sip:bob@example.test");
  rig.take();
  VRQ::Controller::ShareController* share = session.getShareController();
  ASSERT_NE(nullptr, share);
  // The share view's place: it hears the offer's task row.
  struct Tasks : VRQ::Controller::ShareController::ICollabEventHandler {
    std::vector<VRQ::Controller::TaskEntry*> seen;
    void onCollaborationActivated() override {}
    void handleNewCollaborationTask(VRQ::Controller::TaskEntry* entry) override { seen.push_back(entry); }
    void onCollaborationDone(VRQ::Controller::ShareController::DoneCode) override {}
  } view;
  share->collabEventHandlers_.add(&view);
  rig.run(1000);
  EXPECT_EQ(VRQ::Controller::ShareController::Pending, share->getCollabState());
  EXPECT_THAT(rig.with("feature"), ElementsAre("feature 8 on"));
  EXPECT_THAT(rig.with("info"), ElementsAre("info <INSESSION_INFO_SHARINGCONVERSATION>"));

  ASSERT_EQ(1u, view.seen.size());
  share->performAction(view.seen.front()->getId(), VRQ::Controller::TaskEntry::Accept);
  rig.run(0);
  EXPECT_EQ(VRQ::Controller::ShareController::Active, share->getCollabState());
  EXPECT_TRUE(share->inActiveCollab());
  share->stopCollaboration();
  rig.run(0);
  share->collabEventHandlers_.remove(&view);
  routing.detachNetwork();
}
