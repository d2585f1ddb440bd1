// The advanced-user window under a flood: 100,000 trace lines written by
// four threads and 10,000 SIP messages from a network-library thread into
// the log store (its files written as the client writes them), with the
// window open, against the same flood with the window closed (the store and
// its files alone), in the same run. Printed: the producers' CPU ratio
// (goal: at most 2), the longest wait of a message posted to the UI thread
// during the flood (goal: within 50 ms), the resident growth, and whether
// the window's lists and the store kept within their bounds; and, as the
// machine's load stretches the waits, the UI thread's CPU in its longest
// message.
#include <afxwin.h>
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "BenchPair.h"
#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/AdvancedUser/AdvancedUserWindow.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "vrqdata/LogMessages.h"

namespace {

using VRQ::Data::LogMessages;
using VRQ::UI::AdvancedUserWindow;

constexpr int kTraceThreads = 4;
constexpr int kTraceLines = 100000;
constexpr int kSipMessages = 10000;
constexpr UINT kPing = WM_APP + 71;

struct Host : VRQ::UI::IViewManagerHost {
  VRQ::ActionQueue* getActionWindow() override { return &queue; }
  bool isActionWindowExecuting() override { return false; }
  VRQTest::ManualActionQueue queue;
};

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

long residentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// A window of the UI thread that answers pings: the time from the post to
// the answer, the longest kept.
class Pinged : public CWnd {
 public:
  std::atomic<double> longestMs{0};

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != kPing) return CWnd::WindowProc(message, wParam, lParam);
    const auto sent = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(
        static_cast<std::chrono::steady_clock::rep>(static_cast<std::uint64_t>(wParam) << 32 | static_cast<std::uint32_t>(lParam))));
    const double waited = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count();
    if (waited > longestMs.load()) longestMs.store(waited);
    return 0;
  }
};

struct FloodResult {
  double producersCpuMs = 0;
  double longestWaitMs = 0;
  double longestMessageCpuMs = 0;
};

// The flood from five threads while this thread runs its messages (the
// window's, when it is open); pings posted every 5 ms meanwhile.
FloodResult flood(Pinged& pinged) {
  std::atomic<int> running{kTraceThreads + 1};
  std::atomic<double> cpu{0};
  auto addCpu = [&cpu](double ms) {
    double was = cpu.load();
    while (!cpu.compare_exchange_weak(was, was + ms)) {
    }
  };
  std::vector<std::thread> producers;
  for (int t = 0; t < kTraceThreads; ++t)
    producers.emplace_back([t, &running, &addCpu] {
      const double start = threadCpuMs();
      LogMessages& logs = LogMessages::instance();
      for (int i = 0; i < kTraceLines / kTraceThreads; ++i)
        logs.addToLogs("12-19/26 10:00:00:000 [thread " + std::to_string(t) + "] VRQApp - trace line " +
                       std::to_string(i) + " of the flood, as long as a line of the client's own log");
      addCpu(threadCpuMs() - start);
      --running;
    });
  producers.emplace_back([&running, &addCpu] {
    const double start = threadCpuMs();
    LogMessages& logs = LogMessages::instance();
    for (int i = 0; i < kSipMessages; ++i)
      logs.logSipMessage(i % 2 == 0, "REGISTER sip:demo.quenby.test SIP/2.0\r\nVia: SIP/2.0/UDP 192.0.2.2:5060;branch=z9hG4bK" +
                                         std::to_string(i) + "\r\nCSeq: " + std::to_string(i) + " REGISTER\r\nContent-Length: 0\r\n\r\n");
    addCpu(threadCpuMs() - start);
    --running;
  });
  pinged.longestMs.store(0);
  const HWND target = pinged.GetSafeHwnd();
  std::atomic<bool> pinging{true};
  std::thread pinger([&pinging, target] {
    while (pinging.load()) {
      const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
      ::PostMessageW(target, kPing, static_cast<WPARAM>(now >> 32), static_cast<LPARAM>(now & 0xffffffffu));
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // The messages run one by one, the CPU of each on this thread kept: what
  // the window's own work costs a message, whatever the machine's load does
  // to the waits.
  double longestCpuMs = 0;
  while (running.load() > 0) {
    MSG message{};
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      const double start = threadCpuMs();
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
      longestCpuMs = std::max(longestCpuMs, threadCpuMs() - start);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (std::thread& p : producers) p.join();
  pinging.store(false);
  pinger.join();
  VRQTest::pumpUntilIdle(10000000);
  return {cpu.load(), pinged.longestMs.load(), longestCpuMs};
}

void BM_DiagnosticsFlood(benchmark::State& state) {
  VRQTest::ScratchFolder folder;
  VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
  VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  VRQTest::ThemeListener theme;
  VRQTest::useDefaultTheme(theme);
  Host host;
  VRQTest::ManualActionQueue recursive;
  auto views = std::make_unique<VRQ::UI::ViewManager>(&host, VRQ::Skin::SkinManager::instance());
  VRQ::UI::registerAdvancedUserViews(*views);
  VRQ::setUIUtilsServices(views.get(), &recursive);
  LogMessages& logs = LogMessages::instance();
  logs.setLogFolder(VRQ::fromUtf8(folder.file("logs")) + L"/");
  logs.start();
  Pinged pinged;
  pinged.CreateEx(0, nullptr, L"pinged", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);

  std::vector<double> ratios, openCpu, closedCpu, waits, closedWaits, messageCpu;
  long growthKb = 0;
  bool withinBounds = true;
  for (auto _ : state) {
    for (int round = 0; round < 3; ++round) {
      logs.clearLogs();
      logs.clearSipMessages();
      const FloodResult closed = flood(pinged);
      logs.clearLogs();
      logs.clearSipMessages();
      views->createView(AdvancedUserWindow::Id::advancedUserWindowID, nullptr, false);
      views->showView(AdvancedUserWindow::Id::advancedUserWindowID, VRQ::UI::IManagedView::SHOW);
      VRQTest::pumpUntilIdle();
      const long before = residentKb();
      const FloodResult open = flood(pinged);
      growthKb = std::max(growthKb, residentKb() - before);
      auto* window = dynamic_cast<AdvancedUserWindow*>(views->getView(AdvancedUserWindow::Id::advancedUserWindowID));
      if (window == nullptr ||
          static_cast<std::size_t>(window->sipList().GetCount()) > logs.getEntryBound(LogMessages::SIP_MESSAGE) ||
          logs.getLogEntries(LogMessages::LOG_LINE, 0).size() > logs.getEntryBound(LogMessages::LOG_LINE))
        withinBounds = false;
      views->destroyView(AdvancedUserWindow::Id::advancedUserWindowID, false);
      VRQTest::pumpUntilIdle();
      ratios.push_back(open.producersCpuMs / closed.producersCpuMs);
      openCpu.push_back(open.producersCpuMs);
      closedCpu.push_back(closed.producersCpuMs);
      waits.push_back(open.longestWaitMs);
      closedWaits.push_back(closed.longestWaitMs);
      messageCpu.push_back(open.longestMessageCpuMs);
    }
  }
  const double ratio = bench::median(ratios);
  const double longest = *std::max_element(waits.begin(), waits.end());
  state.counters["ratio"] = ratio;
  state.counters["goal_max"] = 2;
  state.counters["open_cpu_ms"] = bench::median(openCpu);
  state.counters["closed_cpu_ms"] = bench::median(closedCpu);
  state.counters["longest_wait_ms"] = longest;
  state.counters["closed_longest_wait_ms"] = *std::max_element(closedWaits.begin(), closedWaits.end());
  state.counters["longest_message_cpu_ms"] = *std::max_element(messageCpu.begin(), messageCpu.end());
  state.counters["rss_growth_kb"] = static_cast<double>(growthKb);
  state.counters["within_bounds"] = withinBounds ? 1 : 0;
  state.SetLabel(ratio <= 2 && longest <= 50 && withinBounds ? "goal met" : "GOAL MISSED");
  std::printf("producers' CPU with the window open / closed: %.2f (%.0f ms / %.0f ms); longest wait of the UI thread "
              "%.1f ms (closed %.1f ms), its longest message %.1f ms of CPU; resident growth %ld kB; lists within their "
              "bounds: %s\n",
              ratio, bench::median(openCpu), bench::median(closedCpu), longest,
              *std::max_element(closedWaits.begin(), closedWaits.end()),
              *std::max_element(messageCpu.begin(), messageCpu.end()), growthKb, withinBounds ? "yes" : "no");

  pinged.DestroyWindow();
  logs.stop(true);
  VRQ::setUIUtilsServices(nullptr, nullptr);
  views->destroyAllViews();
  views->destroyAllControllers();
  views.reset();
  VRQTest::pumpUntilIdle();
  VRQTest::leaveDefaultTheme();
}
BENCHMARK(BM_DiagnosticsFlood)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
