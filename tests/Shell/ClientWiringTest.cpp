// The program's own wiring, as the shell makes it: every hook of the main
// controller's services is set, and each answers from the client's parts.

#include <gtest/gtest.h>

#include <vector>

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Shell/ClientWiring.h"
#include "support/IdleCallListener.h"
#include "support/RecordHooks.h"
#include "vrqnetwork/RemotePartyInfo.h"
#include "vrqnetwork/VideoDLL.h"

namespace {

using VRQ::Controller::SessionListenersManager;

class OneSession : public VRQ::Controller::ISessionListener {
 public:
  explicit OneSession(SessionListenersManager& routing) : routing_(routing) {}
  VRQTest::IdleCallListener call;
  int stops = 0;
  VRQ::Controller::INewCallListener* getNewCallListener() override { return &call; }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return nullptr; }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo&) override {}
  void updateCurrentPartyInfo() override {}
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return VRQ::Net::RemotePartyInfo(); }
  void stopSession(bool) override {
    ++stops;
    routing_.unregisterListener(this);
  }

 private:
  SessionListenersManager& routing_;
};

TEST(ClientWiring, EveryHookOfTheMainControllersServicesIsSet) {
  const VRQ::Controller::ControllerServices services = VRQ::makeControllerServices(VRQ::ShellParts());
  const VRQTest::RecordHooks hooks = VRQTest::recordHooks(services);
  EXPECT_GE(hooks.hooks, 14u) << "the record's hooks were not found by their types";
  EXPECT_TRUE(hooks.unset.empty()) << ::testing::PrintToString(hooks.unset);
}

// The routing the shell hands down answers, not the process's.
TEST(ClientWiring, TheCallsAndSessionsAreSessionRoutings) {
  SessionListenersManager routing;
  VRQ::ShellParts parts;
  parts.sessions = &routing;
  const VRQ::Controller::ControllerServices services = VRQ::makeControllerServices(parts);
  OneSession session(routing);
  routing.registerListener(&session);
  EXPECT_FALSE(services.hasActiveCall());
  session.call.alive = true;
  EXPECT_TRUE(services.hasActiveCall()) << "Log Out and Exit see the call";
  EXPECT_EQ(std::vector<int>{0}, services.sessionCallStates()) << "the reminder sees the session's call";
  EXPECT_FALSE(services.hasActiveCollab());
  EXPECT_FALSE(services.isDeskPhonePairingActive()) << "no pairing is made here";
  services.stopIMSessions();
  EXPECT_EQ(session.stops, 0) << "a call session is not an instant-message one";
  services.shutdownSessions();
  EXPECT_EQ(session.stops, 1) << "exit ends every session";
  if (session.stops == 0) routing.unregisterListener(&session);
}

TEST(ClientWiring, TheCameraCheckRunsTheVideoConfiguratorsCheck) {
  const VRQ::Controller::ControllerServices services = VRQ::makeControllerServices(VRQ::ShellParts());
  auto& video = VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator::instance();
  const int before = video.cameraChecks();
  video.setCameraConnected(false);
  EXPECT_FALSE(services.cameraCheck());
  video.setCameraConnected(true);
  EXPECT_TRUE(services.cameraCheck());
  EXPECT_EQ(video.cameraChecks(), before + 2);
}

}  // namespace
