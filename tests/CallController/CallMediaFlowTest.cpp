// The call controller's commands on calls with real media on loopback: the
// client's side through the voice engine, each far end a peer program. The
// engine keeps one instance per process and ends with it, so each call runs
// in a process of its own (the CallControllerMediaClient tests, run only
// that way). The call events follow the service's manual clock; the media
// runs in real time and is waited for, with generous guards only.

#include <gtest/gtest.h>
#include <voiceengine/SoundDeviceTable.h>
#include <voiceengine/WavFile.h>

#include <cmath>
#include <cstdlib>
#include <chrono>
#include <memory>
#include <thread>

#include "Audio/RtpApi.h"
#include "CallFixture.h"
#include "ParkListRig.h"
#include "SimulatedCalls.h"
#include "support/ChildTest.h"
#include "support/ScopedQuenbyHome.h"
#include "Misc/StringUtils.h"
#include "support/AudioAnalysis.h"
#include "vrqdata/Sound.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqnetwork/SoundEffect.h"

namespace {

using VRQ::Controller::CallController;
using VRQ::Net::CallId;
using VRQTest::CallRig;
using VRQTest::TestController;
using VRQTest::waitFor;

const char* const kMediaScenario = R"("calls": {"media": true, "voiceMail": "sip:vm@example.test",
    "parties": [{"address": "sip:echo@example.test", "ring": 0, "media": "echo"}]},)";

#define ONLY_AS_CLIENT()                                 \
  if (std::getenv("CALL_CONTROLLER_MEDIA") == nullptr) \
  GTEST_SKIP() << "run by the CallControllerMedia tests, in a process of its own"

// The microphone plays a tone, the speaker writes a file in a fresh home.
struct MediaRig {
  VRQTest::ScopedQuenbyHome home;
  std::unique_ptr<CallRig> r;

  explicit MediaRig(const char* scenario = kMediaScenario) {
    std::vector<std::int16_t> samples(16000);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>(8230 * std::sin(2 * M_PI * 1000.0 * double(i) / 8000.0));
    voiceengine::WavWriter w;
    EXPECT_TRUE(w.open(home.file("mic.wav")));
    w.write(samples.data(), samples.size());
    w.close();
    setenv("QUENBY_VOICE_RECORD_WAV", home.file("mic.wav").c_str(), 1);
    setenv("QUENBY_VOICE_LOOP", "1", 1);
    setenv("QUENBY_VOICE_PLAYOUT_WAV", home.file("playout.wav").c_str(), 1);
    voiceengine::SoundDeviceTable::instance().reload();
    r = std::make_unique<CallRig>(scenario);
    r->s.net().setRtpPortRange(33000, 33999);
  }
  ~MediaRig() {
    r.reset();
    RtpTerminateGips();
  }
  VRQ::Net::SimulatedCalls& calls() { return r->s.service().simulatedCalls(); }
  // A call from the controller of a new session with `address`, answered.
  TestController& connect(const std::wstring& address, const std::string& name) {
    return r->connect(address, name, 200);
  }
  static CallId id(TestController& c) { return reinterpret_cast<CallId>(c.getCallHandler()); }
  // Both ways: what the peer got from the client and what the client got.
  long peerReceived(CallId call) { return calls().peerReport(call, false).received; }
  long clientReceived() { return calls().mediaStatistics().received; }
};

TEST(CallControllerMediaClient, HoldStopsThePacketsBothWaysAndResumeRestartsThem) {
  ONLY_AS_CLIENT();
  MediaRig m;
  TestController& c = m.connect(L"sip:echo@example.test", "echo");
  const CallId call = MediaRig::id(c);
  ASSERT_TRUE(waitFor([&] { return m.peerReceived(call) > 20 && m.clientReceived() > 20; }));
  c.onHoldCommand();
  m.r->run(0);
  ASSERT_EQ(c.getCallStatus(), 8);
  // Whatever was on its way has arrived once two readings 200 ms apart
  // agree; from then on nothing more comes either way.
  long peer = m.peerReceived(call), client = m.clientReceived();
  ASSERT_TRUE(waitFor([&] {
    const long p = m.peerReceived(call), k = m.clientReceived();
    const bool same = p == peer && k == client;
    peer = p;
    client = k;
    if (!same) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return m.peerReceived(call) == peer && m.clientReceived() == client;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(m.peerReceived(call), peer);
  EXPECT_EQ(m.clientReceived(), client);
  c.onHoldCommand();  // resumes
  m.r->run(0);
  EXPECT_EQ(c.getCallStatus(), 6);
  EXPECT_TRUE(waitFor([&] { return m.peerReceived(call) > peer + 20 && m.clientReceived() > client + 20; }));
}

// The service starts the call's media as it reports the answer, before the
// client has heard of it and stopped its ring-back, which still loops on the
// speaker then: the call's audio flows both ways all the same, and the
// speaker holds the far end's audio rather than the ring-back.
TEST(CallControllerMediaClient, ARingBackStillPlayingAtTheAnswerGivesWayToTheCallsAudio) {
  ONLY_AS_CLIENT();
  MediaRig m;
  const std::string ringback = m.home.file("ringback.wav");
  {
    std::vector<std::int16_t> samples(8000);
    for (std::size_t i = 0; i < samples.size(); ++i)
      samples[i] = static_cast<std::int16_t>(8230 * std::sin(2 * M_PI * 460.0 * double(i) / 8000.0));
    voiceengine::WavWriter w;
    ASSERT_TRUE(w.open(ringback));
    w.write(samples.data(), samples.size());
  }
  VRQ::Data::Sound::setPlayer(VRQ::Net::Media::SoundEffect::dataSoundPlayer());
  VRQ::Data::Sound(VRQ::fromUtf8(ringback)).play(true);
  const std::string speaker = m.home.file("playout.wav");
  auto played = [&] {
    std::vector<std::int16_t> samples;
    voiceengine::readWavFile(speaker, samples, nullptr);
    return samples;
  };
  ASSERT_TRUE(waitFor([&] { return played().size() > 1600u; })) << "the ring-back plays";
  TestController& c = m.connect(L"sip:echo@example.test", "echo");
  const CallId call = MediaRig::id(c);
  EXPECT_TRUE(waitFor([&] { return m.peerReceived(call) > 20 && m.clientReceived() > 20; }));
  // The echo sends back the microphone's 1000 Hz tone.
  EXPECT_TRUE(waitFor([&] {
    const std::vector<std::int16_t> s = played();
    if (s.size() < 4000) return false;
    const VRQTest::ToneAnalysis last = VRQTest::analyse(s, s.size() - 1600, s.size());
    return std::abs(last.frequencyHz - 1000) < 30 && last.rmsDbFs > -40;
  }));
  VRQ::Data::Sound::setPlayer(nullptr);
}

TEST(CallControllerMediaClient, DtmfDigitsReachTheFarEndInOrderAndPaced) {
  ONLY_AS_CLIENT();
  MediaRig m;
  m.r->services.telvox = 1;  // no mailbox login ahead of the digits
  TestController& c = m.connect(L"sip:vm@example.test", "vm");
  const CallId call = MediaRig::id(c);
  ASSERT_TRUE(waitFor([&] { return m.peerReceived(call) > 10; }));
  c.sendDTMFTonesFromString(L"47,1#");
  m.r->run(0);
  // One digit now, each next one when the controller's timer says so: 300
  // ms between digits, 500 more for the comma.
  ASSERT_TRUE(waitFor([&] { return m.calls().peerReport(call, false).digits >= 1; }));
  const struct {
    long ms;
    int digits;
  } steps[] = {{300, 2}, {300, 2}, {500, 3}, {300, 4}};
  int before = 1;
  for (const auto& step : steps) {
    EXPECT_EQ(m.calls().peerReport(call, false).digits, before);
    m.r->fire(step.ms, 1);
    ASSERT_TRUE(waitFor([&] { return m.calls().peerReport(call, false).digits >= step.digits; }));
    before = step.digits;
  }
  EXPECT_EQ(m.calls().peerReport(call, true).dtmf, "471#");
}

TEST(CallControllerMediaClient, AParkedCallRetrievedByItsTokenHasMediaAgain) {
  ONLY_AS_CLIENT();
  MediaRig m;
  TestController& c = m.connect(L"sip:echo@example.test", "echo");
  ASSERT_TRUE(waitFor([&] { return m.peerReceived(MediaRig::id(c)) > 10; }));
  m.r->services.dialog = [](unsigned long, void* target) {
    *static_cast<std::wstring*>(target) = L"sip:lot@example.test";
    return CallController::kParkConfirmed;
  };
  c.parkCall();
  m.r->run(0);
  ASSERT_EQ(c.getCallStatus(), 13);
  // The token comes back as a new call of a new session of the party's.
  m.r->manager.unregisterListener(m.r->sessions.front().get());
  TestController& again = m.r->add(L"sip:echo@example.test", "again");
  VRQ::Net::NewCallParams params;
  m.r->s.net().retrieveCallWithToken(L"71", params);
  m.r->run(200);
  ASSERT_EQ(again.getCallStatus(), 6);
  EXPECT_FALSE(c.isCallAlive());
  const CallId call = MediaRig::id(again);
  EXPECT_TRUE(waitFor([&] { return m.peerReceived(call) > 20; }));
}

// Calls parked by others as the service reports them, one in the general
// lot and one against a watched user, reach the park list through session
// routing; the park list retrieves one and its media flows again.
const char* const kParkedScenario = R"("calls": {"media": true, "parkTimeout": 0,
    "parties": [{"address": "sip:echo@example.test", "ring": 0, "media": "echo"},
                {"address": "sip:echo2@example.test", "ring": 0, "media": "echo"}],
    "parked": [{"at": 1000, "from": "sip:echo@example.test", "name": "Echo", "token": "501"},
               {"at": 1200, "from": "sip:echo2@example.test", "name": "Other Echo", "lot": "sip:boss@example.test",
                "token": "502"}]},)";

TEST(CallControllerMediaClient, ParkedCallsReachTheParkListAndOneRetrievedThereHasMedia) {
  ONLY_AS_CLIENT();
  // The VoIP modes show parked calls in the park list.
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(4);
  MediaRig m(kParkedScenario);
  TestController& echo = m.r->add(L"sip:echo@example.test", "echo");
  m.r->add(L"sip:echo2@example.test", "echo2");
  VRQTest::RigParkServices services(*m.r);
  VRQTest::ParkListLines lines;
  {
    VRQ::Controller::ParkListController list(&services);
    list.addHandler(&lines);
    m.r->run(1000);  // from the sign-in on
    ASSERT_EQ(list.getParkedCallCount(), 2u);
    EXPECT_EQ(echo.getCallStatus(), 13) << "parked";
    list.retrieveCall(1);
    m.r->run(200);
    EXPECT_EQ(echo.getCallStatus(), 6);
    const CallId call = MediaRig::id(echo);
    EXPECT_TRUE(waitFor([&] { return m.peerReceived(call) > 20 && m.clientReceived() > 20; }));
    // Listed until the call's own events end the entry: here its hang-up.
    echo.hangUp();
    m.r->run(0);
    m.r->run(0);
    EXPECT_EQ(list.getParkedCallCount(), 1u);
  }
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(0);
  EXPECT_EQ(lines.lines, (std::vector<std::string>{"new 1 echo", "new 2 echo2", "gone 1"}));
}

// A call ringing at a colleague of the user's pickup group, offered as the
// service reports it, and picked up: its audio flows both ways.
const char* const kGroupCallScenario = R"("calls": {"media": true,
    "parties": [{"address": "sip:echo@example.test", "ring": 0, "media": "echo"}],
    "pickupGroups": [{"name": "front-desk", "dirNumber": "4100"}],
    "pickups": [{"callId": "p1", "from": "sip:echo@example.test", "name": "Echo", "at": 0, "group": "front-desk",
                 "callee": "sip:ida@example.test"}]},)";

TEST(CallControllerMediaClient, AGroupCallPickedUpHasMedia) {
  ONLY_AS_CLIENT();
  MediaRig m(kGroupCallScenario);
  TestController& c = m.r->add(L"sip:echo@example.test", "echo");
  VRQ::Data::CallPickupEntry entry;
  entry.remoteAddress = L"sip:echo@example.test";
  entry.displayName = L"Echo";
  entry.calleeAddress = L"sip:ida@example.test";
  entry.callId = L"p1";
  entry.dialogId = L"p1";
  entry.groupName = L"front-desk";
  c.onNewPickupCall(entry);
  c.onCallPickupCommand();
  m.r->run(0);
  m.r->run(0);
  ASSERT_EQ(c.getCallStatus(), 6);
  EXPECT_FALSE(c.getCallInfo().pickupCall) << "an ordinary call once taken over";
  const CallId call = MediaRig::id(c);
  EXPECT_TRUE(waitFor([&] { return m.peerReceived(call) > 20 && m.clientReceived() > 20; }));
}

TEST(CallControllerMedia, HoldStopsThePacketsBothWaysAndResumeRestartsThem) {
  VRQTest::runChildTest("CallControllerMediaClient", "HoldStopsThePacketsBothWaysAndResumeRestartsThem",
                        {"CALL_CONTROLLER_MEDIA=1"});
}

TEST(CallControllerMedia, ARingBackStillPlayingAtTheAnswerGivesWayToTheCallsAudio) {
  VRQTest::runChildTest("CallControllerMediaClient", "ARingBackStillPlayingAtTheAnswerGivesWayToTheCallsAudio",
                        {"CALL_CONTROLLER_MEDIA=1"});
}

TEST(CallControllerMedia, DtmfDigitsReachTheFarEndInOrderAndPaced) {
  VRQTest::runChildTest("CallControllerMediaClient", "DtmfDigitsReachTheFarEndInOrderAndPaced",
                        {"CALL_CONTROLLER_MEDIA=1"});
}

TEST(CallControllerMedia, AParkedCallRetrievedByItsTokenHasMediaAgain) {
  VRQTest::runChildTest("CallControllerMediaClient", "AParkedCallRetrievedByItsTokenHasMediaAgain",
                        {"CALL_CONTROLLER_MEDIA=1"});
}

TEST(CallControllerMedia, ParkedCallsReachTheParkListAndOneRetrievedThereHasMedia) {
  VRQTest::runChildTest("CallControllerMediaClient", "ParkedCallsReachTheParkListAndOneRetrievedThereHasMedia",
                        {"CALL_CONTROLLER_MEDIA=1"});
}

TEST(CallControllerMedia, AGroupCallPickedUpHasMedia) {
  VRQTest::runChildTest("CallControllerMediaClient", "AGroupCallPickedUpHasMedia", {"CALL_CONTROLLER_MEDIA=1"});
}

}  // namespace
