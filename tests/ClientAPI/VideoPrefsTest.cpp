// The video preferences through the client API: a request is handed to the
// configurator as the connection and the service allow, and what the
// configurator reached is stored and reported by the group.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ApiFixture.h"
#include "ClientAPI/AppCaller2Impl.h"
#include "Misc/DbgMsg.h"
#include "support/CaptureLogger.h"
#include "support/ManualActionQueue.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqnetwork/VideoDLL.h"
#include "Misc/Runtime.h"

namespace VRQTest {
namespace {

namespace ConnectionSpeed = VRQ::Data::ConnectionSpeed;
using VRQ::Net::Media::ZvVideo::TessalyVideoConfigurator;

TessalyVideoConfigurator& configurator() { return TessalyVideoConfigurator::instance(); }
// Looked up on each call, not kept, because a row that starts a new Runtime works with new
// managers.
VRQ::Data::VideoPrefs& video() { return VRQ::Data::PreferencesManager::instance().getVideoPrefs(); }

// An idle configurator that completes at once, a camera, and stored values
// every accepted request changes (so the group notifies).
struct VideoScene {
  // Both members are built before this body runs, so the fixture exists when the singletons are
  // set. The queue, the busy flag and the camera are set afresh, so what an earlier scene left in
  // them does not carry over.
  explicit VideoScene(ConnectionSpeed::Enum speed, bool packageHasVideo = true) {
    TessalyVideoConfigurator& tvc = configurator();
    tvc.setCallbackQueue(nullptr);
    tvc.setSelectionDelay(std::chrono::milliseconds(0));
    tvc.setConfiguringVideo(false);
    tvc.setCameraConnected(true);
    VRQ::Data::PreferencesManager::instance().getConnectionPrefs().setConnectionSpeed(speed);
    // In an event these values read "video 3 1 0", the answer expected when a request starts
    // nothing.
    video().setVideoPrefsValues(3, true, false, L"stored");
    // Empties the record of selections, so that the first one a test takes holds what its own
    // request asked for.
    tvc.takeSelections();
    if (!packageHasVideo) {
      // This package has the Calls bit and no Video bit. With packageHasVideo true nothing is
      // installed, and the package already in place counts.
      VRQ::Data::ProvisioningManager::instance().setServicePackage(
          std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::Calls, true));
    }
    // Connected last, so that notifications from the setup above do not land among the events a
    // test takes.
    a.api.setEventDispatchIF(&a.events);
  }
  ApiFixture a;
  LivePrefs live;
};

// The configurator completes within the call, so selections, event, stored text and log line can
// be checked right after it. High bandwidth at low speed, for example, selects 1 and is then
// reported as 1.
TEST(ApiVideoPrefs, ARequestAsksTheConfiguratorForWhatTheSpeedAndServiceAllowAndTheGroupReportsTheResult) {
  const struct Case {
    const char* name;
    ConnectionSpeed::Enum speed;
    bool packageHasVideo;
    bool camera;
    VRQClientAPI::API__VideoConfig request;
    bool receiveOnly;
    // What the configurator was asked for, in order: a number for the allowed configuration (equal
    // to it in these rows, except that 6 is asked for as 12), then 6 if receive-only was requested
    // and 7 if not.
    std::vector<int> selections;
    // Configuration, receive-only and auto-transmit: "video 2 1 1" is configuration 2 with both
    // flags on.
    const char* event;
  } cases[] = {
      {"low speed caps high bandwidth to very low", ConnectionSpeed::Low, true, true, VRQClientAPI::VCVideoHighBW,
       false, {1, 7}, "video 1 0 1"},
      {"medium speed caps medium bandwidth to low", ConnectionSpeed::Medium, true, true,
       VRQClientAPI::VCVideoMediumBW, false, {2, 7}, "video 2 0 1"},
      {"medium speed keeps low bandwidth", ConnectionSpeed::Medium, true, true, VRQClientAPI::VCVideoLowBW, false,
       {2, 7}, "video 2 0 1"},
      {"high speed keeps custom", ConnectionSpeed::High, true, true, VRQClientAPI::VCVideoCustom, false, {5, 7},
       "video 5 0 1"},
      {"a package without video at low speed", ConnectionSpeed::Low, false, true, VRQClientAPI::VCVideoHighBW, false,
       {0, 7}, "video 0 0 1"},
      {"a package without video at medium speed", ConnectionSpeed::Medium, false, true, VRQClientAPI::VCVideoLowBW,
       false, {0, 7}, "video 0 0 1"},
      {"a package without video at high speed", ConnectionSpeed::High, false, true, VRQClientAPI::VCVideoCustom,
       false, {0, 7}, "video 0 0 1"},
      // The camera sends: receive-only is what the configurator reached.
      {"receive only asked for, the camera there", ConnectionSpeed::High, true, true, VRQClientAPI::VCVideoLowBW,
       true, {2, 6}, "video 2 0 1"},
      {"receive only asked for, no camera", ConnectionSpeed::High, true, false, VRQClientAPI::VCVideoLowBW, true,
       {2, 6}, "video 2 1 1"},
      {"the sixth configuration, which the API does not name", ConnectionSpeed::High, true, true, 6, false, {12, 7},
       "video 6 0 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    VideoScene scene(c.speed, c.packageHasVideo);
    // Must follow the scene, whose constructor connects the camera.
    configurator().setCameraConnected(c.camera);
    ScopedCapture capture("ADVUSERLOG");
    VRQ::DbgMsg::setAdvUserLogDest(&capture.logger());
    scene.a.api.setVideoPrefsImpl(c.request, c.receiveOnly, true);
    EXPECT_EQ(c.selections, configurator().takeSelections());
    EXPECT_EQ(Lines{c.event}, scene.a.events.take()) << "one event: the group's, after saving";
    // The parameters must be the text for the state reached, so the "stored" left by the setup
    // would fail here.
    EXPECT_EQ(L"state=" + std::to_wstring(configurator().getVideoConfigurationState()), video().getVideoParams());
    // The log line shows the request as it came in, before the speed or the package lowers it.
    EXPECT_TRUE(capture.logger().contains("VideoPrefs changes from API: videoConfig=" + std::to_string(c.request) +
                                          " receiveOnly=" + (c.receiveOnly ? "1" : "0") + " autoTransmit=1"));
  }
}

// One value above and one below the known configurations. Both become configuration 0, and the
// request still goes to the configurator as {0, 7} instead of being dropped.
TEST(ApiVideoPrefs, AnUnknownConfigurationAsksForNoVideoAfterAnErrorLine) {
  for (int request : {9, -1}) {
    SCOPED_TRACE(request);
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    VideoScene scene(ConnectionSpeed::High);
    ScopedCapture capture("ERROR");
    scene.a.api.setVideoPrefsImpl(request, false, false);
    EXPECT_EQ((std::vector<int>{0, 7}), configurator().takeSelections());
    EXPECT_TRUE(capture.logger().contains("Invalid VideoConfig: " + std::to_string(request)));
  }
}

// If accepted, this request would select {2, 7} and report "video 2 0 1". Here nothing is
// selected, and the event carries the stored values, so the caller still gets an answer.
TEST(ApiVideoPrefs, WhileTheConfiguratorIsBusyOrACallsVideoRunsTheStoredValuesAnswerAtOnce) {
  for (bool configuring : {true, false}) {
    SCOPED_TRACE(configuring ? "a configuration running" : "a video call");
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    VideoScene scene(ConnectionSpeed::High);
    if (configuring)
      configurator().setConfiguringVideo(true);
    else
      configurator().videoStarted();
    scene.a.api.setVideoPrefsImpl(VRQClientAPI::VCVideoLowBW, false, true);
    // The call ends before the checks, so a request merely held back until then would show among
    // the selections.
    if (!configuring) configurator().videoStopped();
    EXPECT_TRUE(configurator().takeSelections().empty()) << "nothing started";
    EXPECT_EQ(Lines{"video 3 1 0"}, scene.a.events.take());
    EXPECT_EQ(3, video().getVideoConfig());
  }
}

TEST(ApiVideoPrefs, TheStateTheConfigurationReachedIsStoredAndReportedOnceItCompletes) {
  VideoScene scene(ConnectionSpeed::High);
  ManualActionQueue completions;
  // Must follow the scene, whose constructor sets a null queue. From here on completions wait for
  // runOne(), which lets the test change the state between two of them.
  configurator().setCallbackQueue(&completions);
  scene.a.api.setVideoPrefsImpl(VRQClientAPI::VCVideoLowBW, false, true);
  EXPECT_TRUE(scene.a.events.take().empty()) << "the request sends nothing itself";
  ASSERT_TRUE(completions.runOne());
  // The configurator ends somewhere else than asked: state 11.
  TessalyVideoConfigurator::load("state=11", false);
  ASSERT_TRUE(completions.runOne());
  // State 11 means configuration 1 (11 modulo 8 is 3), so what is stored is where the configurator
  // ended, not the 2 that was asked for.
  EXPECT_EQ(1, video().getVideoConfig());
  EXPECT_EQ(Lines{"video 1 0 1"}, scene.a.events.take());
  scene.a.api.retrieveVideoPrefsImpl();
  EXPECT_EQ(Lines{"video 1 0 1"}, scene.a.events.take());
}

TEST(ApiVideoPrefs, ConfiguratorStatesAsPreferenceConfigurations) {
  using State = TessalyVideoConfigurator::VideoConfigurationState;
  // From 0 to 31 the state modulo 8 decides: 19 leaves 3 and gives 1, while remainders 6 and 7
  // give 0. Outside that range the answer is 0 even where the low bits match, as with 35, which
  // also leaves 3.
  const struct Row {
    std::vector<int> states;
    int config;
  } rows[] = {
      {{0, 8, 16, 24}, 2},
      {{1, 9, 17, 25}, 3},
      {{2, 10, 18, 26}, 4},
      {{3, 11, 19, 27}, 1},
      {{4, 12, 20, 28}, 5},
      {{5, 13, 21, 29}, 6},
      {{6, 7, 14, 15, 22, 23, 30, 31, 35, 128, -1, -8}, 0},
  };
  for (const Row& row : rows) {
    for (int s : row.states) EXPECT_EQ(row.config, VRQ::ClientAPI::toPrefsConfigType(State(s))) << "state " << s;
  }
}

// A request whose configuration ends as stored changes nothing in the group,
// and is answered all the same.
TEST(ApiVideoPrefs, ARequestThatEndsAsStoredIsAnsweredByTheEventOnce) {
  VideoScene scene(ConnectionSpeed::High);
  // The first pass moves the group from 3 to 2, and the second ends on the 2 already there. The
  // expected list has one entry, so a doubled event fails in either pass.
  for (int i = 1; i <= 2; ++i) {
    scene.a.api.setVideoPrefsImpl(VRQClientAPI::VCVideoLowBW, false, true);
    EXPECT_EQ((std::vector<int>{2, 7}), configurator().takeSelections()) << "request " << i;
    EXPECT_EQ(Lines{"video 2 0 1"}, scene.a.events.take()) << "request " << i;
  }
}

// What the service package event says of video is what a video request
// meets: one flag of the package, whatever its video record says.
TEST(ApiVideoPrefs, TheServicePackageEventsVideoFlagIsTheOneARequestChecks) {
  // The two combinations where flag and record disagree show which of them decides.
  for (const bool feature : {true, false}) {
    for (const bool record : {true, false}) {
      SCOPED_TRACE(std::string("feature bit ") + (feature ? "on" : "off") + ", record " + (record ? "on" : "off"));
      VRQ::Misc::Runtime run;  // the row starts with the managers new
      VideoScene scene(ConnectionSpeed::High);
      auto package = std::make_shared<VRQ::Data::ServicePackage>(
          VRQ::Data::ServicePackage::Calls | (feature ? VRQ::Data::ServicePackage::Video : 0u), true);
      VRQ::Net::ServicePackage::Records records;
      records.videoAllowed = record;
      package->setRecords(records);
      VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
      // Drops whatever installing the package sent, so the events read below come from the
      // retrieve call.
      scene.a.events.take();
      scene.a.api.retrieveServicePackageImpl();
      const auto sent = scene.a.events.eventsOf<VRQClientAPI::API__ServicePackageEvent>();
      ASSERT_FALSE(sent.empty());
      EXPECT_EQ(feature, sent.back().haveVideo);
      // The three-argument overload turns a request into the allowed configuration. At high speed
      // with the feature bit on it must not be 0, so a 0 here comes from the package and not from
      // the speed.
      EXPECT_EQ(sent.back().haveVideo, VRQ::ClientAPI::toPrefsConfigType(
                                         VRQClientAPI::VCVideoHighBW, VRQ::Data::ProvisioningManager::instance(),
                                         VRQ::Data::PreferencesManager::instance().getConnectionPrefs()) != 0);
    }
  }
}

}  // namespace
}  // namespace VRQTest
