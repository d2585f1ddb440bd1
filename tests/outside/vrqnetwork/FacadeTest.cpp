/*
 * Checks the network facade as a client sees it: the settings it stores, the order it was given
 * them in, and how callbacks travel from the simulated service over a queue to the listener. Most
 * tests read the result back through configurationSteps and values, or through the recorder's
 * lines. The last one starts the library through VRQNetworkApi, which sets and clears the global
 * INetwork instance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "SimulatedNetwork.h"
#include "support/Lines.h"
#include "support/ScratchFolder.h"
#include "vrqnetwork/IConnectivityHandler.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace {

using VRQTest::baseScenario;
using VRQTest::SimulatedNetwork;
using VRQTest::Lines;

TEST(Facade, KeepsTheStartUpConfigurationInTheOrderGiven) {
  SimulatedNetwork s(baseScenario());
  auto& net = s.net();
  net.setGUID(L"{6B29FC40-CA47-1067-B31D-00DD010662DA}");
  net.setSipInstanceId(L"urn:uuid:6b29fc40");
  net.setUseCompactHeaderNames(true);
  net.setRtpPortRange(20000, 20100);
  net.setPrackSupport(true);
  net.setMediaLogPath(L"/tmp/logs");
  EXPECT_TRUE(net.initAudioEngine(L"audio.log"));
  net.terminateAudioEngine();
  // The first two steps are not calls of this test: they were made while SimulatedNetwork was set
  // up.
  EXPECT_EQ(net.configurationSteps(), (Lines{"setCallbackQueue", "setSipMessageHandler", "setGUID", "setSipInstanceId",
                                             "setUseCompactHeaderNames", "setRtpPortRange", "setPrackSupport",
                                             "setMediaLogPath", "initAudioEngine", "terminateAudioEngine"}));
  auto v = net.values();
  EXPECT_EQ(v.sipInstanceId, L"urn:uuid:6b29fc40");
  EXPECT_EQ(v.rtpPortLow, 20000);
  EXPECT_EQ(v.rtpPortHigh, 20100);
  EXPECT_TRUE(v.prackSupport);
  // Terminating the engine clears the running flag but keeps the log file name.
  EXPECT_FALSE(v.audioEngineRunning);
  EXPECT_EQ(v.audioEngineLogFile, L"audio.log");
}

TEST(Facade, KeepsTheLatestValueOfEachPreference) {
  SimulatedNetwork s(baseScenario());
  VRQ::Net::Media::AudioParameters audio;
  audio.selectedCodecs = "PCMU,PCMA";
  audio.packetTime = 30;
  audio.microphoneDevice = L"Headset";
  s.net().setMediaParameters(audio);
  s.net().setPreferredIdentity(L"sip:alice@example.test");
  s.net().updateIsTypingProperties(true, 300);
  s.net().setProfileCachePath(L"/home/alice/cache", true);
  auto v = s.net().values();
  EXPECT_EQ(v.mediaParameters.selectedCodecs, "PCMU,PCMA");
  EXPECT_EQ(v.mediaParameters.packetTime, 30);
  EXPECT_EQ(v.mediaParameterUpdates, 1);
  EXPECT_EQ(v.preferredIdentity, L"sip:alice@example.test");
  EXPECT_TRUE(v.isTypingEnabled);
  EXPECT_EQ(v.imIdleTimeout, 300);
  EXPECT_TRUE(v.subscriptionReuse);
}

TEST(Facade, VideoCodecsComeFromTheLastServicePackage) {
  std::string scenario = baseScenario();
  // The scenario text must contain "enabledFeatures": without it find gives npos and insert throws
  // std::out_of_range. The inserted text ends in a comma to keep the JSON valid.
  scenario.insert(scenario.find("\"enabledFeatures\""), R"("videoCodecs": ["H264", "H263"], )");
  SimulatedNetwork s(scenario);
  // The call takes no list and copies what the service package holds at that moment. Before
  // sign-in that is nothing, so it has to be repeated once the package has come.
  s.net().setAllowedVideoCodecs();
  EXPECT_TRUE(s.net().values().allowedVideoCodecs.empty());
  s.signIn(L"alice", L"secret");
  s.advance(1000);
  s.net().setAllowedVideoCodecs();
  EXPECT_EQ(s.net().values().allowedVideoCodecs, (std::vector<std::string>{"H264", "H263"}));
}

TEST(Facade, CallbacksFindTheirListenerWhenTheyRun) {
  SimulatedNetwork s(baseScenario());
  s.signIn(L"alice", L"secret");
  // Only the service moves here, so the callbacks wait on the queue until runAll. The handler is
  // looked up when a callback runs, not when it is queued.
  s.service().advance(300);
  ASSERT_GT(s.queue().size(), 0u);
  // Cleared on the callback queue's thread before the queued calls run: none reaches it.
  s.net().setConnectivityHandler(nullptr);
  s.queue().runAll();
  EXPECT_TRUE(s.rec().take().empty());
}

TEST(Facade, ADetachedCallbackQueueDropsCallbacks) {
  SimulatedNetwork s(baseScenario());
  s.net().setCallbackQueue(nullptr);
  s.signIn(L"alice", L"secret");
  s.advance(1000);
  // Without a queue the callbacks are neither stored for later nor run directly.
  EXPECT_EQ(s.queue().size(), 0u);
  EXPECT_TRUE(s.rec().take().empty());
}

TEST(VRQNetworkApi, ABadScenarioStartsAnEmptyServiceAndSaysWhy) {
  VRQTest::ScratchFolder folder;
  std::string path = folder.path() + "/broken.json";
  // The temporary stream closes at the end of the statement, so the file is complete before init
  // reads it. The wrong value, a number as name, stands on the third line, hence "broken.json:3:"
  // below.
  std::ofstream(path) << "{\n  \"users\": [\n    {\"name\": 7}\n  ]\n}\n";
  setenv("QUENBY_SCENARIO", path.c_str(), 1);
  EXPECT_FALSE(VRQ::VRQNetworkApi::init());
  // Unset right after init so that later tests in this process don't start from the broken file.
  unsetenv("QUENBY_SCENARIO");
  EXPECT_NE(VRQ::VRQNetworkApi::lastError().find("broken.json:3:"), std::string::npos)
      << VRQ::VRQNetworkApi::lastError();
  // A false result from init still leaves an instance behind, so exit is needed after a failure
  // too.
  ASSERT_NE(VRQ::Net::INetwork::instance(), nullptr);
  VRQ::VRQNetworkApi::exit();
  EXPECT_EQ(VRQ::Net::INetwork::instance(), nullptr);
  VRQ::VRQNetworkApi::exit();  // twice is harmless
}

}  // namespace
