// Collaborations from ann go to a session of hers, or, when none takes
// them, to a share controller of their own that goes when they are done.
#include <gtest/gtest.h>

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/Share/CollabRouting.h"
#include "ShareWorld.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQTest {
namespace {

struct RoutedWorld {
  explicit RoutedWorld(const std::string& collab) : w(collab), routing(sessions) {
    routing.attachNetwork(&w.s.net());
  }
  ~RoutedWorld() { routing.detachNetwork(); }
  ShareWorld w;
  VRQ::Controller::SessionListenersManager sessions;
  VRQ::Controller::CollabRouting routing;
};

TEST(CollabRouting, ASessionOfThePartyTakesTheCollaboration) {
  RoutedWorld r(R"({"offers": [{"at": 100}]})");
  r.sessions.registerListener(&r.w.session);
  r.w.s.advance(100);
  EXPECT_EQ(r.w.listener.take(), (Lines{"new Sharing with ann | Pending... | 6"}));
  r.sessions.unregisterListener(&r.w.session);
}

TEST(CollabRouting, ACollaborationNoSessionTakesIsHandledWithoutAWindowUntilItEnds) {
  // Unanswered, the offer times out at the world's end; the network checks
  // then that every handle came back.
  RoutedWorld r(R"({"offers": [{"at": 100}]})");
  r.w.s.advance(100);
  EXPECT_TRUE(r.w.listener.take().empty());
  EXPECT_EQ(r.w.services.take(), (Lines{"sound sharing"}));  // a controller of its own took it
}

TEST(CollabRouting, CollaborationsSwitchedOffAreRefused) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Features]\nCollabEnabled=0\n");
  {
    RoutedWorld r(R"({"offers": [{"at": 100}]})");
    r.sessions.registerListener(&r.w.session);
    r.w.s.advance(100);
    EXPECT_TRUE(r.w.listener.take().empty());
    EXPECT_TRUE(r.w.services.take().empty());
    r.sessions.unregisterListener(&r.w.session);
  }
}

}  // namespace
}  // namespace VRQTest
