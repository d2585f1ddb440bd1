// Calls as a person makes them, on a private X server: the client signed in
// to the demo service (the shipped theme, its call dock), with the voice
// engine's devices pointed at WAV files and the parties recording what they
// hear. Two figures, each against its baseline in the same run:
// - the time from the double click on a contact to audio flowing both ways
//   (the client's trace lines of the first received packet played and the
//   first packet sent, read as they come and stamped by this program's
//   clock; ring and step delays at 0), against the same call set up through
//   the network stand-in alone, timed by the same lines of the same library
//   in this process, with the same devices (a microphone and a speaker in
//   WAV files). Goal: within 2 times. The party's answer is stamped too, to
//   tell the set-up from the media's start; the tones are then checked in
//   the files, untimed.
// - the client's CPU time during an active call less that of the same time
//   signed in and idle, against one peer program's (the voice engine's
//   minimal pipeline: one Ferrow endpoint sending a tone and playing out what
//   it hears) for the same time. Goal: within 4 times; the idle client under
//   1% of a core. The time is a minute; CALLBENCH_SECONDS shortens it for a
//   quick run.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../BenchPair.h"
#include "../DemoScenario.h"
#include "AudioFlowing.h"
#include "StandInCall.h"
#include "desk/ClientRun.h"
#include "desk/DemoRoad.h"
#include "desk/ToneWav.h"
#include "desk/XDesk.h"
#include "support/AudioAnalysis.h"
#include "support/ScratchFolder.h"

namespace {

using BenchClock = std::chrono::steady_clock;
// A guard against hangs on a loaded machine, never a pace.
constexpr int kCallBenchGuardS = 120;
// In the main window's coordinates (the shipped theme, test font): the first
// two rows of the buddy list, Ana Ribeiro (a 440 Hz tone) and Ben Okafor (an
// echo).
constexpr int kCallBenchRowX = 100, kAnaRowY = 214, kBenRowY = 234;

int callBenchSeconds() {
  const char* text = std::getenv("CALLBENCH_SECONDS");
  const int seconds = text != nullptr ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 60;
}

VRQTest::XDesk& callBenchDesk() {
  static VRQTest::XDesk instance("1024x768x24");
  return instance;
}

// The last 100 ms of the file hold the tone, at a speaking level.
bool endsWithTone(const std::string& path, double hz) {
  const std::vector<std::int16_t> s = VRQTest::wavSamples(path);
  if (s.size() < 800) return false;
  const VRQTest::ToneAnalysis a = VRQTest::analyse(s, s.size() - 800, s.size());
  return std::abs(a.frequencyHz - hz) < hz * 0.03 && a.rmsDbFs > -25 && a.rmsDbFs < -5;
}

// What /proc tells of a process: its parent and the CPU seconds (user and
// system) it has used.
struct ProcStat {
  pid_t parent = 0;
  std::string name;
  double cpuSeconds = 0;
};
bool readProcStat(pid_t pid, ProcStat& out) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto open = text.find('('), close = text.rfind(')');
  if (open == std::string::npos || close == std::string::npos) return false;
  out.name = text.substr(open + 1, close - open - 1);
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; fields >> field; ++i) {
    if (i == 4) out.parent = static_cast<pid_t>(std::stol(field));
    if (i == 14) utime = std::stoull(field);
    if (i == 15) {
      stime = std::stoull(field);
      break;
    }
  }
  out.cpuSeconds = static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
  return true;
}
double cpuSecondsOf(pid_t pid) {
  ProcStat s;
  return readProcStat(pid, s) ? s.cpuSeconds : 0;
}

// The client of the moment, ended with the run when a wait fails, so that
// no client or X server outlives it.
pid_t g_callBenchClient = -1;

template <class F>
void waitOrAbort(F done, const char* what) {
  const auto end = BenchClock::now() + std::chrono::seconds(kCallBenchGuardS);
  while (!done()) {
    if (BenchClock::now() > end) {
      std::fprintf(stderr, "%s did not come\n", what);
      if (g_callBenchClient > 0) ::kill(g_callBenchClient, SIGKILL);
      std::exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

// The demo's scenario as the roads run it (presence held still, its one-off
// events left out), with media, no ring or step delays, and the parties
// recording into the folder.
nlohmann::json callBenchScenario(const std::string& recordings) {
  nlohmann::json scenario = bench::quietDemoScenario(QUENBY_DEMO_SCENARIO);
  scenario["service"]["stepMs"] = 0;
  nlohmann::json& calls = scenario["calls"];
  calls["media"] = true;
  calls["recordings"] = recordings;
  for (nlohmann::json& party : calls["parties"]) party["ring"] = 0;
  return scenario;
}

// The client signed in on the desk, its parties answering at once.
class SignedInClient {
 public:
  SignedInClient() : home_(scratch_.file("home")) {
    std::filesystem::create_directories(home_ + "/recordings");
    std::ofstream(scratch_.file("scenario.json")) << callBenchScenario(home_ + "/recordings").dump(2);
    VRQTest::writeToneWav(home_ + "/microphone.wav", 1000, 8230);
    std::ofstream(home_ + "/voice.ini") << "[devices]\nrecordWav=" << home_ << "/microphone.wav\nloopRecording=1\nplayoutWav="
                                        << speaker() << "\n";
    VRQTest::ClientStart start;
    start.program = QUENBY_PROGRAM;
    start.arguments = VRQTest::demo::firstRunArguments();
    start.outputFile = scratch_.file("output.txt");
    start.environment = {{"DISPLAY", callBenchDesk().displayName()},
                         {"QUENBY_DISPLAY", "x11"},
                         {"QUENBY_HOME", home_},
                         // Its own devices, not the stand-in's of this process.
                         {"QUENBY_VOICE_INI", home_ + "/voice.ini"},
                         {"QUENBY_SCENARIO", scratch_.file("scenario.json")},
                         // The test font: the rows are where the benchmark finds them.
                         {"QUENBY_TEST_FONT", "1"},
                         // The engine's lines of audio flowing each way.
                         {"VRQ_TRACE_CHANNELS", "MEDIA"},
                         {"QUENBY_DRAWN_TEXT", scratch_.file("drawn.txt")}};
    client_ = std::make_unique<VRQTest::ClientRun>(start);
    g_callBenchClient = client_->pid();
    signIn();
  }
  ~SignedInClient() {
    client_->killNow();
    g_callBenchClient = -1;
  }

  pid_t pid() const { return client_->pid(); }

  // From the double click on Ana to audio both ways, in nanoseconds.
  double callAna() {
    const std::string heard = recording("ana.ribeiro", 1);
    // The client's log, where its trace lines go once it has started.
    std::ifstream trace(home_ + "/Profiles/Default/Logs/Quenby.log", std::ios::binary);
    trace.seekg(0, std::ios::end);
    std::string partial;
    const auto start = BenchClock::now();
    doubleClickRow(kAnaRowY);
    // Where the time goes, each stamped when first seen: Ana's recording
    // opened (she answered: the call's set-up is done), then the client's
    // lines of audio flowing each way.
    CallAnaStamps stamps;
    auto sinceClick = [&] { return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count(); };
    waitOrAbort(
        [&] {
          if (stamps.answeredMs < 0 && std::filesystem::exists(heard)) stamps.answeredMs = sinceClick();
          trace.clear();
          char chunk[4096];
          while (trace.read(chunk, sizeof chunk) || trace.gcount() > 0) {
            partial.append(chunk, static_cast<std::size_t>(trace.gcount()));
            trace.clear();
          }
          for (std::size_t nl; (nl = partial.find('\n')) != std::string::npos; partial.erase(0, nl + 1))
            stamps.flow.see(partial.substr(0, nl), sinceClick());
          return stamps.flow.bothWays();
        },
        ("audio both ways in " + home_).c_str());
    const double ns = std::chrono::duration<double, std::nano>(BenchClock::now() - start).count();
    stamps_ = stamps;
    // The audio is what it should be: each side's tone in the other's file.
    waitOrAbort([&] { return endsWithTone(speaker(), 440) && endsWithTone(heard, 1000); },
                ("the tones both ways in " + home_).c_str());
    return ns;
  }
  struct CallAnaStamps {
    double answeredMs = -1;
    benchcalls::AudioFlowStamps flow;
  };
  const CallAnaStamps& stamps() const { return stamps_; }

  // Ben's call, up with audio both ways; it stays until the client ends.
  void callBen() {
    doubleClickRow(kBenRowY);
    waitOrAbort([&] { return endsWithTone(recording("ben.okafor", 1), 1000); }, "Ben's audio");
  }

 private:
  std::string speaker() const { return home_ + "/speaker.wav"; }
  std::string recording(const std::string& user, int call) const {
    return home_ + "/recordings/" + user + "-" + std::to_string(call) + ".wav";
  }
  void signIn() {
    using namespace VRQTest::demo;
    auto& desk = callBenchDesk();
    waitOrAbort([&] { return desk.findWindow(kSignInTitle) != 0; }, "the sign-in window");
    clickIn(kSignInTitle, kPasswordX, kPasswordY);
    desk.type(kPassword);
    clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
    waitOrAbort([&] { return desk.findWindow(kEmergencyWarningTitle) != 0; }, "the emergency-services warning");
    clickIn(kEmergencyWarningTitle, 8, 8);
    desk.press("Return");
    // The main window is disabled under the warning: clicks reach it once
    // the warning has gone.
    waitOrAbort([&] { return desk.findWindow(kEmergencyWarningTitle) == 0; }, "the warning's end");
    waitOrAbort([&] { return desk.findWindow(kMainWindowTitle) != 0; }, "the main window");
    // The buddy list fills once the service's lists arrive: its first row
    // has been drawn.
    waitOrAbort(
        [&] {
          std::ifstream in(scratch_.file("drawn.txt"));
          const std::string drawn((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
          return drawn.find("Ana Ribeiro") != std::string::npos;
        },
        "the buddy list");
  }
  void clickIn(const std::string& title, int x, int y) {
    const VRQTest::ScreenRect at = callBenchDesk().geometry(callBenchDesk().findWindow(title));
    callBenchDesk().click(at.x + x, at.y + y);
  }
  void doubleClickRow(int y) {
    const VRQTest::ScreenRect at =
        callBenchDesk().geometry(callBenchDesk().findWindow(VRQTest::demo::kMainWindowTitle));
    callBenchDesk().doubleClick(at.x + kCallBenchRowX, at.y + y);
  }

  VRQTest::ScratchFolder scratch_;
  std::string home_;
  CallAnaStamps stamps_;
  std::unique_ptr<VRQTest::ClientRun> client_;
};

// The stand-in's devices, as the client's: a microphone tone read from a
// WAV file and a speaker written to one.
class StandInDevices {
 public:
  StandInDevices() {
    VRQTest::writeToneWav(scratch_.file("microphone.wav"), 1000, 8230);
    std::ofstream(scratch_.file("voice.ini")) << "[devices]\nrecordWav=" << scratch_.file("microphone.wav")
                                              << "\nloopRecording=1\nplayoutWav=" << scratch_.file("speaker.wav") << "\n";
    ::setenv("QUENBY_VOICE_INI", scratch_.file("voice.ini").c_str(), 1);
  }
  ~StandInDevices() { ::unsetenv("QUENBY_VOICE_INI"); }

 private:
  VRQTest::ScratchFolder scratch_;
};

// One call per client: a party's hang-up of a docked call crashes the
// client, and a second client on the same desk did not get its call placed
// yet; the stand-in's set-up is the median of five beside it.
void BM_ClickToAudioVsStandInCall(benchmark::State& state) {
  StandInDevices devices;
  benchcalls::MediaLines media;
  benchcalls::StandIn standIn;
  double subject = 0;
  std::vector<double> baselines;
  SignedInClient::CallAnaStamps stamps;
  benchcalls::AudioFlowStamps standInFlow;
  for (auto _ : state) {
    {
      SignedInClient client;
      subject = client.callAna();
      stamps = client.stamps();
    }
    for (int round = 0; round < 5; ++round) {
      double baseline = 0;
      media.arm();
      standIn.call(&baseline, [&] { return media.stamps().bothWays(); });
      baselines.push_back(baseline);
      standInFlow = media.stamps();
    }
  }
  const double baseline = bench::median(baselines);
  bench::reportPair(state, {subject / baseline, subject, baseline}, 2, true);
  state.counters["answered_ms"] = stamps.answeredMs;
  state.counters["played_ms"] = stamps.flow.playedMs;
  state.counters["sent_ms"] = stamps.flow.sentMs;
  state.counters["stand_in_played_ms"] = standInFlow.playedMs;
  state.counters["stand_in_sent_ms"] = standInFlow.sentMs;
}
BENCHMARK(BM_ClickToAudioVsStandInCall)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ActiveCallCpuVsMinimalPipeline(benchmark::State& state) {
  const int seconds = callBenchSeconds();
  const auto span = std::chrono::seconds(seconds);
  SignedInClient client;
  double idle = 0, active = 0, pipeline = 0;
  for (auto _ : state) {
    // A span of wall time is what is measured here: the client is left alone
    // for it.
    double before = cpuSecondsOf(client.pid());
    std::this_thread::sleep_for(span);
    idle = cpuSecondsOf(client.pid()) - before;
    client.callBen();
    before = cpuSecondsOf(client.pid());
    std::this_thread::sleep_for(span);
    active = cpuSecondsOf(client.pid()) - before;
    // Two peer programs talking: one of them is the minimal pipeline.
    VRQ::Net::CallPeerProcess a, b;
    const std::string program = VRQ::Net::CallPeerProcess::defaultProgram();
    if (!a.start(program, 34100, 34102, "tone", 440) || !b.start(program, 34102, 34100, "tone", 880)) std::abort();
    before = cpuSecondsOf(a.pid());
    std::this_thread::sleep_for(span);
    pipeline = cpuSecondsOf(a.pid()) - before;
  }
  const double ratio = pipeline > 0 ? (active - idle) / pipeline : 0;
  const double idlePercent = 100 * idle / seconds;
  state.counters["ratio"] = ratio;
  state.counters["goal_max"] = 4;
  state.counters["seconds"] = seconds;
  state.counters["idle_core_percent"] = idlePercent;
  state.counters["call_cpu_s"] = active - idle;
  state.counters["pipeline_cpu_s"] = pipeline;
  state.SetLabel(ratio <= 4 && idlePercent < 1 ? "goals met" : "GOAL MISSED");
}
BENCHMARK(BM_ActiveCallCpuVsMinimalPipeline)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
