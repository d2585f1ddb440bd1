// Start-up as a person waits for it, on a private X server: from starting
// the program to its first window shown with its pixels on the screen. The
// client against the demo service (a first run that makes the profile, and a
// later run on it) is measured beside skinview showing the sample window, in
// the same run, so that the machine's load weighs on both alike.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "desk/ClientRun.h"
#include "desk/XDesk.h"
#include "support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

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

struct Start {
  std::string program;
  std::vector<std::string> arguments;
  std::string title;
};

// Seconds from the start to the window shown; negative when it never came.
double timeToWindow(const Start& what, const std::string& home, const std::string& scratch) {
  VRQTest::ClientStart start;
  start.program = what.program;
  start.arguments = what.arguments;
  start.outputFile = scratch + "/output.txt";
  start.environment = {{"DISPLAY", desk().displayName()}, {"QUENBY_DISPLAY", "x11"}, {"QUENBY_HOME", home}};
  const auto began = Clock::now();
  VRQTest::ClientRun run(start);
  const unsigned long window = desk().waitForWindow(what.title, kGuard);
  const bool shown = window != 0 && desk().waitForPicture(what.title, painted, kGuard);
  const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
  run.interrupt();
  run.waitForExit(kGuard);
  desk().waitUntilGone(what.title, kGuard);
  return shown ? seconds : -1;
}

void measure(benchmark::State& state, const Start& what, bool freshProfile) {
  if (!desk().ready()) {
    state.SkipWithError(desk().why().c_str());
    return;
  }
  VRQTest::ScratchFolder scratch;
  std::string home = scratch.file("home");
  if (!freshProfile) timeToWindow(what, home, scratch.path());  // makes the profile
  int run = 0;
  for (auto _ : state) {
    if (freshProfile) home = scratch.file("home" + std::to_string(++run));
    const double seconds = timeToWindow(what, home, scratch.path());
    if (seconds < 0) {
      state.SkipWithError(("\"" + what.title + "\" was not shown").c_str());
      return;
    }
    state.SetIterationTime(seconds);
  }
}

const Start kClientFirstRun{QUENBY_PROGRAM,
                            {"-createprofile:Default,demo,demo.quenby.test,5060,sip.demo.quenby.test"},
                            "Authorization Required"};
const Start kClientLaterRun{QUENBY_PROGRAM, {}, "Authorization Required"};
const Start kSkinviewSample{SKINVIEW_PROGRAM, {"--window", "sample"}, "Quenby skin sample"};

void BM_SkinviewToSampleWindow(benchmark::State& state) { measure(state, kSkinviewSample, true); }
void BM_ClientFirstRunToSignInWindow(benchmark::State& state) { measure(state, kClientFirstRun, true); }
void BM_ClientToSignInWindow(benchmark::State& state) { measure(state, kClientLaterRun, false); }

BENCHMARK(BM_SkinviewToSampleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientFirstRunToSignInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientToSignInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
