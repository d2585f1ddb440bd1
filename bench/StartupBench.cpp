// Start-up as a person waits for it, on a private X server: from starting
// the program to its first window shown with its pixels on the screen. The
// client against the demo service (a first run that makes the profile, and a
// later run on it) is measured beside skinview showing the sample window, in
// the same run, so that the machine's load weighs on both alike; and from
// the start to the main window shown, with the password typed and the button
// clicked as soon as the sign-in window shows. Then the client's memory at
// the sign-in window and signed in to the demo: its resident size and its
// proportional share (PSS, the shared libraries' pages divided among their
// users), read from /proc once it is quiet.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desk/ClientRun.h"
#include "desk/DemoRoad.h"
#include "desk/XDesk.h"
#include "support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using VRQTest::ClientRun;

constexpr double kGuard = 120;

VRQTest::XDesk& desk() {
  static VRQTest::XDesk instance("1280x1024x24");
  return instance;
}

// Shown: the window is mapped and the screen has its pixels, not the blank
// X window behind them.
bool painted(const VRQTest::Picture& picture) {
  for (std::uint32_t p : picture.pixels) {
    if (p != picture.pixels.front()) return true;
  }
  return false;
}

bool shown(const std::string& title) {
  return desk().waitForWindow(title, kGuard) != 0 && desk().waitForPicture(title, painted, kGuard);
}

struct Start {
  std::string program;
  std::vector<std::string> arguments;
  // The window whose showing ends the time.
  std::string title;
  // What else the time waits for once the window shows; true when it came.
  std::function<bool(ClientRun&)> then;
};

// Seconds from the start to the end of `what`; negative when it never came.
double timeIt(const Start& what, const std::string& home, const std::string& scratch) {
  VRQTest::ClientStart start;
  start.program = what.program;
  start.arguments = what.arguments;
  start.outputFile = scratch + "/output.txt";
  start.environment = {{"DISPLAY", desk().displayName()}, {"QUENBY_DISPLAY", "x11"}, {"QUENBY_HOME", home}};
  const auto began = Clock::now();
  ClientRun run(start);
  const bool done = shown(what.title) && (!what.then || what.then(run));
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  run.interrupt();
  run.waitForExit(kGuard);
  desk().waitUntilGone(what.title, kGuard);
  return done ? seconds : -1;
}

void measure(benchmark::State& state, const Start& what, bool freshProfile) {
  if (!desk().ready()) {
    state.SkipWithError(desk().why().c_str());
    return;
  }
  VRQTest::ScratchFolder scratch;
  std::string home = scratch.file("home");
  // A later run needs the profile a first run makes.
  if (!freshProfile) {
    timeIt(Start{QUENBY_PROGRAM, VRQTest::demo::firstRunArguments(), VRQTest::demo::kSignInTitle, nullptr}, home,
           scratch.path());
  }
  int run = 0;
  for (auto _ : state) {
    if (freshProfile) home = scratch.file("home" + std::to_string(++run));
    const double seconds = timeIt(what, home, scratch.path());
    if (seconds < 0) {
      state.SkipWithError(("\"" + what.title + "\" was not shown").c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

// A person types the password and clicks the button; the client then signs
// in against the demo service.
bool signIn(ClientRun& run) {
  using namespace VRQTest::demo;
  const unsigned long window = desk().findWindow(kSignInTitle);
  const VRQTest::ScreenRect at = desk().geometry(window);
  desk().click(at.x + kPasswordX, at.y + kPasswordY);
  desk().type(kPassword);
  desk().click(at.x + kSignInButtonX, at.y + kSignInButtonY);
  return waitForSignedIn(desk(), run, kGuard) && shown(kMainWindowTitle);
}

void BM_SkinviewToSampleWindow(benchmark::State& state) {
  measure(state, Start{SKINVIEW_PROGRAM, {"--window", "sample"}, "Quenby skin sample", nullptr}, true);
}

void BM_ClientFirstRunToSignInWindow(benchmark::State& state) {
  measure(state, Start{QUENBY_PROGRAM, VRQTest::demo::firstRunArguments(), VRQTest::demo::kSignInTitle, nullptr},
          true);
}

void BM_ClientToSignInWindow(benchmark::State& state) {
  measure(state, Start{QUENBY_PROGRAM, {}, VRQTest::demo::kSignInTitle, nullptr}, false);
}

void BM_ClientToMainWindow(benchmark::State& state) {
  measure(state, Start{QUENBY_PROGRAM, {}, VRQTest::demo::kSignInTitle, &signIn}, false);
}

// ---- Memory ----

struct Memory {
  long rssKb = 0;
  long pssKb = 0;
};

Memory memoryOf(pid_t pid) {
  Memory m;
  std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
  std::string line;
  while (std::getline(rollup, line)) {
    if (line.rfind("Rss:", 0) == 0) m.rssKb = std::stol(line.substr(4));
    if (line.rfind("Pss:", 0) == 0) m.pssKb = std::stol(line.substr(4));
  }
  return m;
}

double cpuSecondsOf(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  if (close == std::string::npos) return 0;
  std::vector<std::string> fields;
  std::size_t at = close + 2;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    fields.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  // utime and stime are the 14th and 15th fields, the 12th and 13th after the name.
  if (fields.size() < 13) return 0;
  return (std::stod(fields[11]) + std::stod(fields[12])) / double(sysconf(_SC_CLK_TCK));
}

// Waits until the client has used no CPU over half a second (start-up's
// work done, its windows drawn), then reads its memory.
Memory quietMemory(ClientRun& run) {
  double last = cpuSecondsOf(run.pid());
  for (int i = 0; i < 40 && run.running(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const double now = cpuSecondsOf(run.pid());
    if (now - last < 0.011) break;
    last = now;
  }
  // STARTUP_SMAPS=<prefix> keeps the client's map of its memory, to see
  // what is resident (<prefix>-<n>.txt, one a measurement).
  if (const char* prefix = std::getenv("STARTUP_SMAPS")) {
    static int measured = 0;
    std::ifstream from("/proc/" + std::to_string(run.pid()) + "/smaps");
    std::ofstream to(std::string(prefix) + "-" + std::to_string(++measured) + ".txt");
    to << from.rdbuf();
  }
  return memoryOf(run.pid());
}

// The client's memory once quiet at the window `title`, after `then`.
void measureMemory(benchmark::State& state, const std::function<bool(ClientRun&)>& then, double goalMb) {
  if (!desk().ready()) {
    state.SkipWithError(desk().why().c_str());
    return;
  }
  VRQTest::ScratchFolder scratch;
  const std::string home = scratch.file("home");
  // The profile of a first run, as a person has it from then on.
  timeIt(Start{QUENBY_PROGRAM, VRQTest::demo::firstRunArguments(), VRQTest::demo::kSignInTitle, nullptr}, home,
         scratch.path());
  std::vector<double> rss, pss;
  for (auto _ : state) {
    VRQTest::ClientStart start;
    start.program = QUENBY_PROGRAM;
    start.outputFile = scratch.file("output.txt");
    start.environment = {{"DISPLAY", desk().displayName()}, {"QUENBY_DISPLAY", "x11"}, {"QUENBY_HOME", home}};
    ClientRun run(start);
    bool done = shown(VRQTest::demo::kSignInTitle) && (!then || then(run));
    Memory m;
    if (done) m = quietMemory(run);
    run.interrupt();
    run.waitForExit(kGuard);
    desk().waitUntilGone(VRQTest::demo::kSignInTitle, kGuard);
    desk().waitUntilGone(VRQTest::demo::kMainWindowTitle, kGuard);
    if (!done || m.rssKb == 0) {
      state.SkipWithError("the client's window was not shown");
      return;
    }
    rss.push_back(m.rssKb / 1024.0);
    pss.push_back(m.pssKb / 1024.0);
  }
  std::sort(rss.begin(), rss.end());
  std::sort(pss.begin(), pss.end());
  const double rssMb = rss[rss.size() / 2];
  state.counters["rss_mb"] = rssMb;
  state.counters["pss_mb"] = pss[pss.size() / 2];
  if (goalMb > 0) {
    state.counters["goal_max"] = goalMb;
    state.SetLabel(rssMb <= goalMb ? "goal met" : "GOAL MISSED");
  }
}

// Goal: at most 36 MB resident at the sign-in window.
void BM_ClientMemoryAtSignInWindow(benchmark::State& state) { measureMemory(state, nullptr, 36); }

void BM_ClientMemorySignedIn(benchmark::State& state) { measureMemory(state, &signIn, 0); }

BENCHMARK(BM_ClientMemoryAtSignInWindow)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClientMemorySignedIn)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_SkinviewToSampleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientFirstRunToSignInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientToSignInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
