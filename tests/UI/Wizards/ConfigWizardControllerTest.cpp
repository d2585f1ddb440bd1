// The wizard's controller over a temporary profile: the speed and video
// settings, the one server entry it writes, the audio test's refusals and
// polling on the manual clock, and the camera configuration's result.
#include <map>

#include "Controller/Wizards/ConfigWizardController.h"
#include "WizardFixture.h"
#include "support/ManualTimerClock.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/VideoPrefs.h"

namespace wizardtest {
namespace {

struct Readings : ConfigWizardController::IAudioActivityEventHandler {
  void onAudioActivityValuesChanged(int mic, int speakers) override { seen.emplace_back(mic, speakers); }
  std::vector<std::pair<int, int>> seen;
};

struct Results : ConfigWizardController::ICameraConfigFinishedHandler {
  void onCameraConfigFinished(bool success) override { seen.push_back(success); }
  std::vector<bool> seen;
};

class ConfigWizardControllerTest : public WizardTest {
 protected:
  ConfigWizardControllerTest() {
    controller_.setActiveCallSource([this] { return callUp_; });
    controller_.setLocalAddressSource([this] { return addresses_; });
    controller_.setTimerQueue(&host_.queue);
  }
  ~ConfigWizardControllerTest() override { controller_.stopAudioConfig(); }

  // Selecting configuration type 5 leaves the configurator in state 4, a
  // state no speed selects.
  static void markConfigurator() { configurator().selectConfiguration(5, VRQ::Functor()); }

  ConfigWizardController controller_;
};

TEST_F(ConfigWizardControllerTest, TheSpeedMovesASpeedBoundVideoConfigurationWithIt) {
  const struct {
    int speed;
    int videoBefore;
    int videoAfter;
    int configuratorState;  // 4: untouched
  } cases[] = {
      {2, 4, 3, 1}, {1, 4, 2, 0}, {0, 6, 1, 3}, {0, 1, 1, 3},
      // No video and a custom setting are the user's own.
      {2, 0, 0, 4}, {0, 5, 5, 4},
      // A speed outside the three is stored; video is left alone.
      {7, 4, 4, 4}, {-1, 2, 2, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " video " << c.videoBefore);
    prefs().getVideoPrefs().setVideoConfig(c.videoBefore);
    markConfigurator();
    controller_.setConnectionSpeed(c.speed);
    EXPECT_EQ(c.speed, prefs().getConnectionPrefs().getStoredConnectionSpeed());
    EXPECT_EQ(c.speed, controller_.getConnectionSpeed());
    EXPECT_EQ(c.videoAfter, prefs().getVideoPrefs().getVideoConfig());
    EXPECT_EQ(c.configuratorState, configurator().getVideoConfigurationState() & 0x7f);
  }
}

TEST_F(ConfigWizardControllerTest, TheServerEntryIsTheProfilesOnlyOneWithTheIniDefaults) {
  ini("[SIP]\nTLSPort=5161\nTCPPort=5160\nUDPPort=5162\nDefaultFireTimer=45\n");
  VRQ::Data::NetworkConfig before;
  before.proxyAddress = L"old.example.test";
  before.domain = L"old.test";
  prefs().getNetworkPrefs().setNetworkPrefsValues({before, before}, 1, {{L"old.test", {}}}, true, true);
  controller_.setNetworkValues(L"sip.demo.test", L"demo.test");
  const auto& network = prefs().getNetworkPrefs();
  const auto entries = network.getProxies();
  ASSERT_EQ(1u, entries.size());
  EXPECT_EQ(L"sip.demo.test", entries[0].proxyAddress);
  EXPECT_EQ(L"demo.test", entries[0].domain);
  EXPECT_EQ(5161, entries[0].tlsPort);
  EXPECT_EQ(5160, entries[0].tcpPort);
  EXPECT_EQ(5162, entries[0].udpPort);
  EXPECT_EQ(45, entries[0].firewallKeepAliveTimer);
  EXPECT_EQ(0, network.getActiveProxy());
  const auto locations = network.getLocations();
  ASSERT_EQ(1u, locations.size());
  EXPECT_EQ(L"demo.test", locations.begin()->first);
  EXPECT_EQ(VRQ::Data::LocationSelection::kNoLocation, locations.begin()->second.locationId);
  EXPECT_FALSE(network.getAutoSignIn());
  EXPECT_FALSE(network.getAttemptReconnection());
  EXPECT_EQ(L"sip.demo.test", controller_.getProxyAddress());
  EXPECT_EQ(L"demo.test", controller_.getDomainName());
}

TEST_F(ConfigWizardControllerTest, ANewProfileHasNoProxyOrDomain) {
  EXPECT_EQ(L"", controller_.getProxyAddress());
  EXPECT_EQ(L"", controller_.getDomainName());
}

TEST_F(ConfigWizardControllerTest, TheAudioTestIsRefusedDuringACallAndWhileTheDevicesAreHeld) {
  auto& media = VRQ::Net::Media::MediaManager::instance();
  auto& table = voiceengine::SoundDeviceTable::instance();
  const struct {
    const char* name;
    bool call;
    bool held;
    const wchar_t* box;
  } cases[] = {
      {"call", true, false, L"Audio testing is not available while in a call."},
      {"held", false, true, L"Another application is playing audio. Audio testing is not available."},
      {"both", true, true, L"Audio testing is not available while in a call."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    boxes_.clear();
    callUp_ = c.call;
    table.setBusy(true, table.defaultIndex(true), c.held);
    EXPECT_FALSE(controller_.startAudioConfig());
    table.setBusy(true, table.defaultIndex(true), false);
    EXPECT_FALSE(controller_.isAudioConfigRunning());
    EXPECT_FALSE(media.isAudioConfigurationRunning());
    ASSERT_EQ(1u, boxes_.size());
    EXPECT_NE(std::wstring::npos, boxes_[0].find(c.box)) << VRQ::toUtf8(boxes_[0]);
  }
  callUp_ = false;
  EXPECT_TRUE(controller_.startAudioConfig());
  EXPECT_TRUE(media.isAudioConfigurationRunning());
}

TEST_F(ConfigWizardControllerTest, EveryReadingArmsTheNextAndStopSkipsOneAlreadyQueued) {
  VRQTest::ManualTimerClock clock;
  Readings readings;
  controller_.audioActivityHandlers_.add(&readings);
  ASSERT_TRUE(controller_.startAudioConfig());
  for (int i = 1; i <= 3; ++i) {
    clock.advance(ACE_Time_Value(0, 184000));
    EXPECT_EQ(0u, host_.queue.runAll()) << "not before 185 ms";
    clock.advance(ACE_Time_Value(0, 1000));
    ASSERT_TRUE(host_.queue.waitForFunctors(1));
    EXPECT_EQ(1u, host_.queue.runAll());
    EXPECT_EQ(static_cast<size_t>(i), readings.seen.size());
    EXPECT_TRUE(controller_.isAudioConfigRunning());
  }
  // An expiry on the queue when the test stops is skipped.
  clock.advance(ACE_Time_Value(0, 185000));
  ASSERT_TRUE(host_.queue.waitForFunctors(1));
  controller_.stopAudioConfig();
  host_.queue.runAll();
  EXPECT_EQ(3u, readings.seen.size());
  EXPECT_FALSE(controller_.isAudioConfigRunning());
  EXPECT_FALSE(VRQ::Net::Media::MediaManager::instance().isAudioConfigurationRunning());
  clock.advance(ACE_Time_Value(1));
  host_.queue.runAll();
  EXPECT_EQ(3u, readings.seen.size()) << "nothing is armed after Stop";
  controller_.audioActivityHandlers_.remove(&readings);
}

TEST_F(ConfigWizardControllerTest, TheVideoPreferencesFollowTheCamerasDirection) {
  for (const bool camera : {true, false}) {
    SCOPED_TRACE(camera ? "camera" : "no camera");
    configurator().setCameraConnected(camera);
    prefs().getVideoPrefs().setVideoConfig(4);
    prefs().getVideoPrefs().setReceiveOnly(camera);
    prefs().getVideoPrefs().setAutoTransmit(false);
    controller_.updateVideoPrefs();
    EXPECT_EQ(!camera, prefs().getVideoPrefs().getReceiveOnly());
    EXPECT_TRUE(prefs().getVideoPrefs().getAutoTransmit());
    EXPECT_EQ(4, prefs().getVideoPrefs().getVideoConfig()) << "kept";
    EXPECT_EQ(VRQ::fromUtf8(configurator().save()), prefs().getVideoPrefs().getVideoParams());
  }
}

TEST_F(ConfigWizardControllerTest, TheCameraConfigurationTellsItsResultAndNothingOnceTheControllerWent) {
  Results results;
  controller_.cameraConfigFinishedHandlers_.add(&results);
  configurator().setCameraConnected(true);
  controller_.configureTwoWayVideo();
  configurator().setCameraConnected(false);
  controller_.configureTwoWayVideo();
  EXPECT_EQ((std::vector<bool>{true, false}), results.seen);
  controller_.cameraConfigFinishedHandlers_.remove(&results);

  // A configuration that completes after the wizard closed finds nobody.
  VRQTest::ManualActionQueue later;
  configurator().setCallbackQueue(&later);
  Results late;
  {
    ConfigWizardController gone;
    gone.cameraConfigFinishedHandlers_.add(&late);
    gone.configureTwoWayVideo();
  }
  later.runAll();
  configurator().setCallbackQueue(nullptr);
  EXPECT_TRUE(late.seen.empty());
}

TEST_F(ConfigWizardControllerTest, TheAddressesAndTheSettingsGoStraightToTheProfile) {
  EXPECT_EQ(addresses_, controller_.getAllIPAddr());
  controller_.setCurrentIPAddr(L"198.51.100.7");
  EXPECT_EQ(L"198.51.100.7", user().getActiveIPAddr());
  controller_.setUserName(L"bea");
  EXPECT_EQ(L"bea", controller_.getUserName());
  VRQ::Data::Settings3GPP settings;
  settings.use3gpp = true;
  settings.useAka = true;
  settings.privateUserId = L"bea@ims.test";
  settings.encryptionKey = VRQ::SelfCleanWString(L"k3y");
  settings.detectFirewall = true;
  controller_.set3GPPSettings(settings);
  const VRQ::Data::Settings3GPP back = controller_.get3GPPSettings();
  EXPECT_TRUE(back.use3gpp);
  EXPECT_TRUE(back.useAka);
  EXPECT_EQ(L"bea@ims.test", back.privateUserId);
  EXPECT_EQ(VRQ::SelfCleanWString(L"k3y"), back.encryptionKey);
  EXPECT_TRUE(back.detectFirewall);
}

}  // namespace
}  // namespace wizardtest
