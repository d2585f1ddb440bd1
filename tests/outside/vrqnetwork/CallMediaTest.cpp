// Real calls on loopback: the client's side through Ferrow, each far end a
// peer program of its own. Ferrow keeps one engine per process, and its
// playout file is complete only once the engine ends, so each call runs in
// a process of its own: this program again, playing the client (the
// CallMediaClient tests, run only that way). Conditions are waited for,
// with generous guards; nothing here depends on the machine's pace.

#include <gtest/gtest.h>
#include <dirent.h>
#include <signal.h>
#include <unistd.h>
#include <voiceengine/SoundDeviceTable.h>
#include <voiceengine/WavFile.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "Audio/RtpApi.h"
#include "CallRecorder.h"
#include "Misc/StringUtils.h"
#include "SimulatedCalls.h"
#include "SimulatedNetwork.h"
#include "support/AudioAnalysis.h"
#include "support/CaptureLogger.h"
#include "support/ChildTest.h"
#include "support/ScopedQuenbyHome.h"
#include "vrqnetwork/Media.h"

namespace {

using VRQTest::baseScenario;
using VRQTest::CallRecorder;
using VRQTest::SimulatedNetwork;
using VRQTest::waitFor;
using VRQ::Net::CallMedia;

bool alive(pid_t pid) { return pid > 0 && ::kill(pid, 0) == 0; }

// True when no UDP socket of the process has a datagram waiting to be read
// (the kernel's receive queues, as /proc lists them).
bool udpQueuesEmpty(pid_t pid) {
  std::set<std::string> inodes;
  std::string dir = "/proc/" + std::to_string(pid) + "/fd";
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      char target[128];
      ssize_t n = ::readlink((dir + "/" + e->d_name).c_str(), target, sizeof target - 1);
      if (n <= 0) continue;
      std::string t(target, static_cast<std::size_t>(n));
      if (t.rfind("socket:[", 0) == 0) inodes.insert(t.substr(8, t.size() - 9));
    }
    ::closedir(d);
  }
  for (const char* table : {"/proc/net/udp", "/proc/net/udp6"}) {
    std::ifstream in(table);
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
      std::istringstream row(line);
      std::string sl, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
      row >> sl >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
      // "tx_queue:rx_queue" in hexadecimal
      if (inodes.count(inode) && std::stoul(queues.substr(queues.find(':') + 1), nullptr, 16) != 0) return false;
    }
  }
  return true;
}

void writeTone(const std::string& path, double hz, int seconds) {
  std::vector<std::int16_t> samples(8000u * static_cast<unsigned>(seconds));
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(8230 * std::sin(2 * M_PI * hz * double(i) / 8000.0));
  voiceengine::WavWriter w;
  ASSERT_TRUE(w.open(path));
  w.write(samples.data(), samples.size());
  w.close();
}

const char* kScenario = R"("calls": {"media": true, "voiceMail": "sip:vm@example.test",
    "parties": [{"address": "sip:bob@example.test", "ring": 0, "media": "tone", "toneHz": 440},
                {"address": "sip:echo@example.test", "ring": 0, "media": "echo"}]},)";

// The client tests run only in a process of their own.
#define ONLY_AS_CLIENT()                     \
  if (std::getenv("CALL_MEDIA_CLIENT") == nullptr) \
  GTEST_SKIP() << "run by the CallMedia tests, in a process of its own"

// The client's microphone plays a 1000 Hz tone; its speaker writes a file.
struct MediaCall {
  VRQTest::ScopedQuenbyHome home;
  std::string playout = home.file("playout.wav");
  std::unique_ptr<SimulatedNetwork> s;
  std::unique_ptr<CallRecorder> rec;

  MediaCall() {
    writeTone(home.file("mic.wav"), 1000, 2);
    setenv("QUENBY_VOICE_RECORD_WAV", home.file("mic.wav").c_str(), 1);
    setenv("QUENBY_VOICE_LOOP", "1", 1);
    if (const char* out = std::getenv("CALL_MEDIA_PLAYOUT")) playout = out;
    setenv("QUENBY_VOICE_PLAYOUT_WAV", playout.c_str(), 1);
    voiceengine::SoundDeviceTable::instance().reload();
    s = std::make_unique<SimulatedNetwork>(baseScenario("", kScenario));
    rec = std::make_unique<CallRecorder>(s->net());
    s->net().setNewCallListener(rec.get());
    s->net().setRtpPortRange(31000, 31999);
    s->signIn(L"alice", L"secret");
    s->advance(300);
  }
  ~MediaCall() {
    s->net().stop(false);
    s->advance(0);
    s->net().setNewCallListener(nullptr);
    s.reset();
    // The engine ends with this process: its playout file is complete.
    RtpTerminateGips();
  }
  VRQ::Net::SimulatedCalls& calls() { return s->service().simulatedCalls(); }
  VRQ::Net::CallId call(const std::wstring& to) {
    VRQ::Net::NewCallParams p;
    p.target = to;
    s->net().newCall(p, false);
    s->advance(200);
    return reinterpret_cast<VRQ::Net::CallId>(rec->last());
  }
};

TEST(CallMediaClient, PacketsFlowBothWaysAndTheFarEndHearsTheMicrophone) {
  ONLY_AS_CLIENT();
  MediaCall m;
  VRQ::Net::CallId id = m.call(L"sip:bob@example.test");
  ASSERT_EQ(m.calls().sessionCall(), id);
  CallMedia::PeerReport r;
  EXPECT_TRUE(waitFor([&] {
    r = m.calls().peerReport(id, false);
    // Each report measures what came since the one before: a report right
    // after another can have heard nothing yet.
    return r.received > 50 && r.sent > 50 && m.calls().mediaStatistics().received > 50 && r.rxDb > -120;
  })) << "peer received " << r.received << ", sent " << r.sent;
  // The client's microphone tone, as the far end measured it.
  EXPECT_NEAR(r.rxHz, 1000, 30);
  EXPECT_GT(r.rxDb, -30);
  pid_t peer = m.calls().peerPid(id);
  EXPECT_TRUE(alive(peer));
  m.s->net().callHandler_Hangup(m.rec->last());
  m.s->advance(0);
  EXPECT_FALSE(alive(peer)) << "the peer ends with the call";
}

// The microphone the preferences name is what the far end hears; one that
// is not there leaves the default (the 1000 Hz file) in its place.
TEST(CallMediaClient, TheMicrophoneThePreferencesNameIsWhatTheFarEndHears) {
  ONLY_AS_CLIENT();
  MediaCall m;
  auto& table = voiceengine::SoundDeviceTable::instance();
  voiceengine::SoundDeviceInfo chosen;
  ASSERT_TRUE(table.device(true, table.addToneRecordingDevice(700, 6.0, "Desk microphone"), chosen));
  struct Row {
    std::wstring guid, name;
    double hz;
  } rows[] = {
      {VRQ::fromUtf8(chosen.guid.toString()), L"", 700},
      {L"", L"Desk microphone", 700},  // by name when the GUID is not given
      {L"{00000000-0000-0000-0000-000000000001}", L"Gone", 1000},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(VRQ::toUtf8(row.name));
    VRQ::Net::Media::AudioParameters devices;
    devices.microphoneGuid = row.guid;
    devices.microphoneDevice = row.name;
    m.s->net().setMediaParameters(devices);
    VRQ::Net::CallId id = m.call(L"sip:bob@example.test");
    CallMedia::PeerReport r;
    EXPECT_TRUE(waitFor([&] {
      r = m.calls().peerReport(id, false);
      return r.received > 50 && std::abs(r.rxHz - row.hz) < 30;
    })) << "the far end hears " << r.rxHz << " Hz";
    m.s->net().callHandler_Hangup(m.rec->last());
    m.s->advance(0);
  }
}

TEST(CallMediaClient, AHeldCallSendsNothingAndSendsAgainOnResume) {
  ONLY_AS_CLIENT();
  MediaCall m;
  VRQ::Net::CallId id = m.call(L"sip:echo@example.test");
  ASSERT_TRUE(waitFor([&] { return m.calls().peerReport(id, false).received > 20; }));
  m.s->net().callHandler_Hold(m.rec->last());
  m.s->advance(0);
  EXPECT_EQ(m.calls().sessionCall(), 0u) << "a held call holds no session";
  // Whatever was on its way has arrived once the far end's sockets hold
  // nothing and two of its reports agree (a starved far end can leave a
  // backlog queued for longer than any pause); from then on nothing more
  // comes while the call is held.
  pid_t peer = m.calls().peerPid(id);
  long now = -1;
  ASSERT_TRUE(waitFor([&] {
    if (!udpQueuesEmpty(peer)) return false;
    long first = m.calls().peerReport(id, false).received;
    if (!udpQueuesEmpty(peer)) return false;
    now = m.calls().peerReport(id, false).received;
    return now == first;
  }));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(m.calls().peerReport(id, false).received, now);
  m.s->net().callHandler_Activate(m.rec->last(), 2);
  m.s->advance(0);
  EXPECT_EQ(m.calls().sessionCall(), id);
  EXPECT_TRUE(waitFor([&] { return m.calls().peerReport(id, false).received > now + 20; }));
}

TEST(CallMediaClient, DtmfDigitsArriveInOrderAndOnlyTheirCountIsTraced) {
  ONLY_AS_CLIENT();
  VRQTest::ScopedCapture capture("ERROR ENTRY ADVUSER");
  MediaCall m;
  VRQ::Net::CallId id = m.call(L"sip:vm@example.test");
  ASSERT_TRUE(waitFor([&] { return m.calls().peerReport(id, false).received > 10; }));
  for (int tone : {4, 7, 1, 1, 11}) {
    m.s->net().callHandler_SendDTMFTone(m.rec->last(), tone);
    m.s->advance(0);
    // One digit at a time, as the keypad sends them.
    std::size_t want = m.s->service().digitsReceivedBy(L"sip:vm@example.test").size();
    ASSERT_TRUE(waitFor([&] { return m.calls().peerReport(id, false).digits >= static_cast<int>(want); }));
  }
  EXPECT_EQ(m.calls().peerReport(id, true).dtmf, "4711#");
  EXPECT_TRUE(capture.logger().linesWith("4711").empty());
}

TEST(CallMediaClient, HoldsACallUntilKilled) {
  ONLY_AS_CLIENT();
  MediaCall m;
  VRQ::Net::CallId id = m.call(L"sip:bob@example.test");
  ASSERT_TRUE(waitFor([&] { return m.calls().peerReport(id, false).received > 10; }));
  std::printf("peer=%d\n", static_cast<int>(m.calls().peerPid(id)));
  std::fflush(stdout);
  for (;;) ::pause();  // killed here
}

void runClient(const std::string& test, const std::vector<std::string>& environment = {}) {
  std::vector<std::string> env{"CALL_MEDIA_CLIENT=1"};
  env.insert(env.end(), environment.begin(), environment.end());
  VRQTest::runChildTest("CallMediaClient", test, env);
}

TEST(CallMedia, APortPairHeldByOneClientIsNotHandedToAnother) {
  // Clients started together check the same free ports before any binds
  // them; the hold is what keeps the second from taking the first's pair.
  int first = VRQ::Net::holdRtpPortPair(20500);
  ASSERT_GE(first, 0);
  EXPECT_LT(VRQ::Net::holdRtpPortPair(20500), 0);
  int other = VRQ::Net::holdRtpPortPair(20502);
  EXPECT_GE(other, 0);
  ::close(first);
  int again = VRQ::Net::holdRtpPortPair(20500);
  EXPECT_GE(again, 0) << "a pair given up is free again";
  ::close(other);
  ::close(again);
}

TEST(CallMedia, PacketsFlowBothWaysAndEachSideHearsTheOther) {
  VRQTest::ScopedQuenbyHome home;
  runClient("PacketsFlowBothWaysAndTheFarEndHearsTheMicrophone",
            {"CALL_MEDIA_PLAYOUT=" + home.file("playout.wav")});
  // The far end's 440 Hz tone in the client's playout.
  std::vector<std::int16_t> heard;
  ASSERT_TRUE(voiceengine::readWavFile(home.file("playout.wav"), heard, nullptr));
  int toneBlocks = 0;
  for (std::size_t at = 0; at + 800 <= heard.size(); at += 800)
    toneBlocks += std::abs(VRQTest::analyse(heard, at, at + 800).frequencyHz - 440.0) < 10.0;
  EXPECT_GE(toneBlocks, 1);
}

TEST(CallMedia, TheMicrophoneThePreferencesNameIsWhatTheFarEndHears) {
  runClient("TheMicrophoneThePreferencesNameIsWhatTheFarEndHears");
}

TEST(CallMedia, AHeldCallSendsNothingAndSendsAgainOnResume) { runClient("AHeldCallSendsNothingAndSendsAgainOnResume"); }

TEST(CallMedia, DtmfDigitsArriveInOrderAndOnlyTheirCountIsTraced) {
  runClient("DtmfDigitsArriveInOrderAndOnlyTheirCountIsTraced");
}

TEST(CallMedia, APeerEndsWhenTheClientIsKilled) {
  VRQTest::ChildTest client("CallMediaClient", "HoldsACallUntilKilled", {"CALL_MEDIA_CLIENT=1"});
  pid_t peer = -1;
  client.read([&](const std::string& line) {
    if (line.rfind("peer=", 0) != 0) return false;
    peer = std::atoi(line.c_str() + 5);
    return true;
  });
  ASSERT_GT(peer, 0);
  EXPECT_TRUE(alive(peer));
  client.kill();
  // The peer was the client's child: once it ends it is reaped by init, and
  // kill(0) on it fails.
  EXPECT_TRUE(waitFor([&] { return !alive(peer); })) << "the peer outlived its client";
}

}  // namespace
