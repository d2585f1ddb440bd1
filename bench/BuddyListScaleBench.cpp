// The buddy list at scale, as a person runs the client: on a private X
// server, signed in against the simulated service with a scenario of 100
// and of 5,000 contacts (the demo's contacts repeated under new names, with
// a service package that allows 5,000), presence held still or changing as
// the demo's does (each copy's cycle started at a point of its own, so the
// changes are spread over time from the first minute).
// - quiet: the time from the start until the client uses less than 2% of a
//   core over a second, and the CPU it used until then, per contact at 5,000
//   against per contact at 100 (goal: within 1.5 times for both);
// - memory: the resident size once quiet, per contact beyond the 100, at
//   1,000 (held still) and at 5,000 (goal: at most 8 KB at both, so that
//   what a list costs beyond its first hundred contacts does not hide a
//   fixed cost in the larger count);
// - idle: the CPU and wake-ups over 10 s once quiet with presence changing
//   at 5,000 (goal: at most 0.2% of a core and 6 wake-ups a second); for
//   information against the same list held still, also without the
//   simulated service's thread, which does the presence server's work as
//   well as the network library's.
// Each figure is the median of the runs (--benchmark_repetitions is not
// needed: the runs are made here); pin the program (taskset -c 2-7).
// BUDDY_SCALE_IDLE_S lengthens the idle window (10 s), so that a profiler
// has time to attach to an idle client; BUDDY_SCALE_SHOT=<prefix> saves
// what the main window shows once quiet, as <prefix>-<contacts>-<kind>.png;
// BUDDY_SCALE_SMAPS=<prefix> keeps the client's /proc/<pid>/smaps once
// quiet, as <prefix>-<contacts>-<kind>.txt; BUDDY_SCALE_RUNS sets the number
// of runs (3); BUDDY_SCALE_THREADS prints each thread's CPU and wake-ups over
// the idle window; BUDDY_SCALE_WRAP starts the client under a profiler
// ("heaptrack -o /tmp/list", say).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desk/ClientRun.h"
#include "desk/DemoRoad.h"
#include "desk/XDesk.h"
#include "support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

constexpr double kGuard = 300;
// The goals beside the ratios: memory per contact, and the idle list's cost
// with presence changing (a ceiling; the ratio against a still list is
// reported, not held).
constexpr double kMaxKbPerContact = 8;
constexpr double kMaxIdleChangingPercent = 0.2;
constexpr double kMaxIdleChangingWakeUps = 6;

VRQTest::XDesk& desk() {
  static VRQTest::XDesk instance("1280x1024x24");
  return instance;
}

// The demo scenario with its contacts repeated to `count`, the copies named
// "<name> <k>" at "<user><k>@<domain>". The demo's one-off events (the
// incoming call, the call ringing in the pickup group, the attended user's
// calls, requests to watch and watchers waiting from before, invitations)
// are left out: they fall in the idle
// window of both runs alike, and each costs a walk of the whole list, so
// they would hide what the changing presence itself costs.
std::string scaledScenario(int count, bool presenceChanging) {
  std::ifstream in(QUENBY_DEMO_SCENARIO);
  json scenario = json::parse(in);
  if (scenario.contains("calls")) {
    scenario["calls"].erase("incoming");
    scenario["calls"].erase("pickups");
  }
  if (scenario.contains("messaging") && scenario["messaging"].contains("parties"))
    for (json& party : scenario["messaging"]["parties"]) party.erase("invites");
  for (json& user : scenario["users"]) {
    user.erase("watchRequests");
    if (user.contains("lists")) user["lists"].erase("pending");
    if (user.contains("attendedUsers"))
      for (json& attended : user["attendedUsers"]) attended.erase("calls");
    const json demo = user["contacts"];
    if (demo.empty()) continue;
    user["servicePackage"]["maxContacts"] = 5000;
    json contacts = json::array();
    for (int k = 0; static_cast<int>(contacts.size()) < count; ++k) {
      for (const json& original : demo) {
        if (static_cast<int>(contacts.size()) >= count) break;
        json c = original;
        if (k > 0) {
          std::string uri = c["uri"];
          const std::size_t at = uri.find('@');
          c["uri"] = uri.substr(0, at) + std::to_string(k) + uri.substr(at);
          c["name"] = c["name"].get<std::string>() + " " + std::to_string(k);
        }
        json steps = c["presence"];
        const long long repeat = c.value("repeatMs", 0LL);
        if (!presenceChanging || repeat <= 0) {
          // Held still: the first state for good.
          c["presence"] = json::array({steps[0]});
          c.erase("repeatMs");
        } else {
          // The same cycle entered at a point of this copy's own.
          const long long phase = (static_cast<long long>(contacts.size()) * 7919) % repeat;
          json current = steps[0];
          for (const json& s : steps)
            if (s["at"].get<long long>() <= phase) current = s;
          json rotated = json::array();
          current["at"] = 0;
          rotated.push_back(current);
          for (const json& s : steps) {
            const long long at = s["at"].get<long long>();
            if (at > phase) {
              json moved = s;
              moved["at"] = at - phase;
              rotated.push_back(moved);
            }
          }
          for (const json& s : steps) {
            const long long at = s["at"].get<long long>();
            if (at > 0 && at <= phase) {
              json moved = s;
              moved["at"] = at - phase + repeat;
              rotated.push_back(moved);
            }
          }
          c["presence"] = rotated;
        }
        contacts.push_back(c);
      }
    }
    user["contacts"] = contacts;
  }
  return scenario.dump();
}

struct ProcessTimes {
  double cpuSeconds = 0;
  // Of that, the simulated service's thread: it stands for the presence
  // server (the scenario's steps) as well as the network library's receive.
  double serviceCpuSeconds = 0;
  long residentKb = 0;
  long long wakeUps = 0;  // voluntary context switches of all its threads
  struct Thread {
    double cpuSeconds = 0;
    long long wakeUps = 0;
  };
  std::map<std::string, Thread> threads;  // by "name/tid"
};

// CPU to the nanosecond from every thread's scheduler figures (the clock
// ticks of /proc/<pid>/stat are too coarse for an idle client).
ProcessTimes readProcess(pid_t pid) {
  ProcessTimes t;
  const std::string base = "/proc/" + std::to_string(pid);
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(base + "/task", error)) {
    std::ifstream schedstat(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (schedstat >> ns) t.cpuSeconds += double(ns) * 1e-9;
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name == "VRQNetwork") t.serviceCpuSeconds += double(ns) * 1e-9;
    std::ifstream taskStatus(task.path() / "status");
    std::string line;
    long long wakeUps = 0;
    while (std::getline(taskStatus, line))
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0) wakeUps = std::stoll(line.substr(24));
    t.wakeUps += wakeUps;
    t.threads[name + "/" + task.path().filename().string()] = {double(ns) * 1e-9, wakeUps};
  }
  std::ifstream status(base + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) t.residentKb = std::stol(line.substr(6));
  return t;
}

struct RunFigures {
  bool ok = false;
  double quietSeconds = 0;  // from the start
  double quietCpu = 0;      // CPU seconds until then
  long residentKb = 0;
  double idleCpuShare = 0;  // of one core, over the idle window
  double idleClientShare = 0;  // the same without the simulated service's thread
  double idleWakeUps = 0;   // per second, over the idle window
};

// One run: start, sign in, wait until quiet, then watch the idle client.
RunFigures run(int contacts, bool presenceChanging, double idleSeconds) {
  RunFigures figures;
  VRQTest::ScratchFolder scratch;
  const std::string scenarioPath = scratch.file("scenario.json");
  std::ofstream(scenarioPath) << scaledScenario(contacts, presenceChanging);
  VRQTest::ClientStart start;
  start.program = QUENBY_PROGRAM;
  start.arguments = VRQTest::demo::firstRunArguments();
  if (const char* wrap = std::getenv("BUDDY_SCALE_WRAP")) {
    // A profiler that starts the client: its words, then the client's.
    std::istringstream words(wrap);
    std::vector<std::string> wrapper;
    for (std::string word; words >> word;) wrapper.push_back(word);
    if (!wrapper.empty()) {
      start.arguments.insert(start.arguments.begin(), start.program);
      start.arguments.insert(start.arguments.begin(), wrapper.begin() + 1, wrapper.end());
      start.program = wrapper.front();
    }
  }
  start.outputFile = scratch.file("output.txt");
  start.environment = {{"DISPLAY", desk().displayName()},
                       {"QUENBY_DISPLAY", "x11"},
                       {"QUENBY_HOME", scratch.file("home")},
                       {"QUENBY_SCENARIO", scenarioPath}};
  const auto began = Clock::now();
  VRQTest::ClientRun client(start);
  using namespace VRQTest::demo;
  const unsigned long window = desk().waitForWindow(kSignInTitle, kGuard);
  if (window != 0) {
    const VRQTest::ScreenRect at = desk().geometry(window);
    desk().click(at.x + kPasswordX, at.y + kPasswordY);
    desk().type(kPassword);
    desk().click(at.x + kSignInButtonX, at.y + kSignInButtonY);
  }
  // The first sign-in's emergency warning is answered, as a person does
  // before using the client.
  if (window != 0 && desk().waitForWindow(kEmergencyWarningTitle, kGuard) != 0) {
    // Its OK may lie under the tip of the day: the keyboard answers instead.
    const VRQTest::ScreenRect box = desk().geometry(desk().findWindow(kEmergencyWarningTitle));
    desk().click(box.x + 8, box.y + 8);
    desk().press("Return");
    desk().waitUntilGone(kEmergencyWarningTitle, kGuard);
  }
  if (window != 0 && waitForSignedIn(desk(), client, kGuard)) {
    // Quiet: under 2% of a core over the last second, sampled every 100 ms.
    std::vector<std::pair<double, double>> samples;  // (seconds from start, CPU seconds)
    for (;;) {
      const double now = std::chrono::duration<double>(Clock::now() - began).count();
      samples.emplace_back(now, readProcess(client.pid()).cpuSeconds);
      const auto& last = samples.back();
      const auto first = std::find_if(samples.begin(), samples.end(),
                                      [&](const std::pair<double, double>& s) { return s.first >= last.first - 1.0; });
      if (last.first - samples.front().first >= 1.0 && first != samples.begin() &&
          last.second - std::prev(first)->second < 0.02) {
        figures.quietSeconds = std::prev(first)->first;
        figures.quietCpu = std::prev(first)->second;
        figures.ok = true;
        break;
      }
      if (now > kGuard || !client.running()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (figures.ok) {
      if (const char* shot = std::getenv("BUDDY_SCALE_SHOT"))
        VRQTest::savePicture(desk().capture(desk().findWindow(kMainWindowTitle)),
                             std::string(shot) + "-" + std::to_string(contacts) +
                                 (presenceChanging ? "-changing.png" : "-still.png"));
      figures.residentKb = readProcess(client.pid()).residentKb;
      if (const char* maps = std::getenv("BUDDY_SCALE_SMAPS")) {
        std::ifstream from("/proc/" + std::to_string(client.pid()) + "/smaps");
        std::ofstream(std::string(maps) + "-" + std::to_string(contacts) +
                      (presenceChanging ? "-changing.txt" : "-still.txt"))
            << from.rdbuf();
      }
      const ProcessTimes before = readProcess(client.pid());
      const auto idleStart = Clock::now();
      std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
      const double spent = std::chrono::duration<double>(Clock::now() - idleStart).count();
      const ProcessTimes after = readProcess(client.pid());
      figures.idleCpuShare = (after.cpuSeconds - before.cpuSeconds) / spent;
      figures.idleClientShare =
          (after.cpuSeconds - after.serviceCpuSeconds - before.cpuSeconds + before.serviceCpuSeconds) / spent;
      figures.idleWakeUps = double(after.wakeUps - before.wakeUps) / spent;
      // For a closer look: each thread's share of the idle window.
      if (std::getenv("BUDDY_SCALE_THREADS") != nullptr) {
        for (const auto& [thread, at] : after.threads) {
          const auto from = before.threads.find(thread);
          if (from == before.threads.end()) continue;
          std::fprintf(stderr, "%d contacts, presence %s: %s %.4f%% of a core, %.2f wake-ups/s\n", contacts,
                       presenceChanging ? "changing" : "still", thread.c_str(),
                       (at.cpuSeconds - from->second.cpuSeconds) / spent * 100,
                       double(at.wakeUps - from->second.wakeUps) / spent);
        }
      }
    }
  }
  client.interrupt();
  client.waitForExit(kGuard);
  desk().waitUntilGone(kMainWindowTitle, 30);
  return figures;
}

double idleWindowSeconds() {
  const char* asked = std::getenv("BUDDY_SCALE_IDLE_S");
  const double seconds = asked != nullptr ? std::atof(asked) : 0;
  return seconds > 0 ? seconds : 10;
}

int runCount() {
  const char* asked = std::getenv("BUDDY_SCALE_RUNS");
  const int runs = asked != nullptr ? std::atoi(asked) : 0;
  return runs > 0 ? runs : 3;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void BM_BuddyListAtScale(benchmark::State& state) {
  if (!desk().ready()) {
    state.SkipWithError(desk().why().c_str());
    return;
  }
  std::vector<double> timeRatio, cpuRatio, memoryPerContact, memoryPerContact1000, idleRatio, quiet100, quiet5000, cpu100, cpu5000,
      idleStill, idleChanging, wakeUpsStill, wakeUpsChanging, clientIdleRatio;
  for (auto _ : state) {
    for (int r = 0, runs = runCount(); r < runs; ++r) {
      const RunFigures small = run(100, false, 2);
      const RunFigures middle = run(1000, false, 2);
      const RunFigures still = run(5000, false, idleWindowSeconds());
      const RunFigures changing = run(5000, true, idleWindowSeconds());
      if (!small.ok || !middle.ok || !still.ok || !changing.ok) {
        state.SkipWithError("a run did not sign in or never became quiet");
        return;
      }
      quiet100.push_back(small.quietSeconds);
      quiet5000.push_back(still.quietSeconds);
      cpu100.push_back(small.quietCpu);
      cpu5000.push_back(still.quietCpu);
      timeRatio.push_back((still.quietSeconds / 5000) / (small.quietSeconds / 100));
      cpuRatio.push_back((still.quietCpu / 5000) / (small.quietCpu / 100));
      memoryPerContact.push_back(double(still.residentKb - small.residentKb) / 4900);
      memoryPerContact1000.push_back(double(middle.residentKb - small.residentKb) / 900);
      // Each run's memory, as the goal holds for every run, not the median alone.
      std::fprintf(stderr, "run %d: %.2f KB a contact at 1,000, %.2f at 5,000 (resident %ld / %ld / %ld KB)\n", r + 1,
                   memoryPerContact1000.back(), memoryPerContact.back(), small.residentKb, middle.residentKb,
                   still.residentKb);
      idleStill.push_back(still.idleCpuShare);
      idleChanging.push_back(changing.idleCpuShare);
      wakeUpsStill.push_back(still.idleWakeUps);
      wakeUpsChanging.push_back(changing.idleWakeUps);
      idleRatio.push_back(changing.idleCpuShare / std::max(still.idleCpuShare, 1e-9));
      clientIdleRatio.push_back(changing.idleClientShare / std::max(still.idleClientShare, 1e-9));
    }
  }
  state.counters["quiet_s_100"] = median(quiet100);
  state.counters["quiet_s_5000"] = median(quiet5000);
  state.counters["cpu_s_100"] = median(cpu100);
  state.counters["cpu_s_5000"] = median(cpu5000);
  state.counters["time_per_contact_ratio"] = median(timeRatio);
  state.counters["cpu_per_contact_ratio"] = median(cpuRatio);
  state.counters["kb_per_contact"] = median(memoryPerContact);
  state.counters["kb_per_contact_1000"] = median(memoryPerContact1000);
  state.counters["idle_still_pct"] = median(idleStill) * 100;
  state.counters["idle_changing_pct"] = median(idleChanging) * 100;
  state.counters["idle_ratio"] = median(idleRatio);
  // For information: the client's own threads, the simulated server left out.
  state.counters["idle_ratio_without_service"] = median(clientIdleRatio);
  state.counters["wakeups_per_s_still"] = median(wakeUpsStill);
  state.counters["wakeups_per_s_changing"] = median(wakeUpsChanging);
  state.counters["goal_max"] = 1.5;
  state.counters["goal_max_kb_per_contact"] = kMaxKbPerContact;
  state.counters["goal_max_idle_changing_pct"] = kMaxIdleChangingPercent;
  state.counters["goal_max_wakeups_per_s_changing"] = kMaxIdleChangingWakeUps;
  const bool met = median(timeRatio) <= 1.5 && median(cpuRatio) <= 1.5 &&
                   median(memoryPerContact) <= kMaxKbPerContact && median(memoryPerContact1000) <= kMaxKbPerContact &&
                   median(idleChanging) * 100 <= kMaxIdleChangingPercent &&
                   median(wakeUpsChanging) <= kMaxIdleChangingWakeUps;
  state.SetLabel(met ? "goal met" : "GOAL MISSED");
}
BENCHMARK(BM_BuddyListAtScale)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
