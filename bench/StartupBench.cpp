// Start-up as a person waits for it, on a private X server: from starting
// the program to its first window shown with its pixels on the screen. The
// client against the demo service (a first run that makes the profile, and a
// later run on it) is measured beside skinview showing the sample window, in
// the same run, so that the machine's load weighs on both alike; and from
// the start to the main window shown, with the password typed and the button
// clicked as soon as the sign-in window shows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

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

BENCHMARK(BM_SkinviewToSampleWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientFirstRunToSignInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientToSignInWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ClientToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
