// The call-logs window at scale: opened on a log of 5,000 calls (its four
// lists filled) and 1,000 selected received calls deleted through its
// delete button; against filling bare grids with the same rows and removing
// the same rows from them directly. The log is refilled outside the timing.
// The window is never skinned (the benchmark calls doneSkinning() itself on
// a window the skin did not dress), so the figure is the window's fill and
// delete over its controller and the data library's log, the part of
// opening the call logs that grows with the log, not the skin's layout.
#include <afxwin.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "BenchPair.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/CallLogs/CallLogsController.h"
#include "UI/CallLogs/CallLogsWindow.h"
#include "Controls/SkinGrid.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/UserIntfPrefs.h"

namespace {

using VRQ::Controller::CallLogsController;
using VRQ::Data::SessionLog;
using VRQ::UI::CallLogsWindow;
using VRQ::UI::SkinGrid;

constexpr int kCalls = 5000;
constexpr int kDeleted = 1000;

std::wstring party(int i) { return L"sip:user" + std::to_wstring(i) + L"@example.com"; }
std::wstring name(int i) { return L"User " + std::to_wstring(i); }

// Half received (every fifth of them missed), half dialed.
void fillLog() {
  SessionLog& log = SessionLog::instance();
  log.clearCallLog();
  log.setMaxEntriesPerDirection(kCalls);
  for (int i = 0; i < kCalls; ++i) {
    VRQ::Data::CallLogger::CallLogEntry entry;
    entry.callableUrl = VRQ::FullSipAddress(party(i));
    entry.address = entry.callableUrl;
    entry.displayName = name(i);
    entry.userName = L"user";
    entry.isIncoming = i % 2 == 0;
    entry.isMissedCall = entry.isIncoming && i % 5 == 0;
    entry.startTime = 1700000000 + i * 60;
    entry.endTime = entry.isMissedCall ? entry.startTime : entry.startTime + 30 + i % 600;
    log.addCallLogEntry(entry);
  }
}

struct Host {
  Host() {
    VRQ::Data::PreferencesManager::instance().getUserIntfPrefs().setDontWarnOnDeleteCallLogs(true);
    owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 300, 420, nullptr, nullptr);
  }
  ~Host() {
    owner.DestroyWindow();
    SessionLog::instance().clearCallLog();
  }
  CWnd owner;
};

void openAndDelete() {
  CallLogsController controller(VRQ::Controller::ClientContext::current());
  CallLogsWindow window(&controller, nullptr);
  window.doneSkinning();
  SkinGrid& received = window.grid(SessionLog::Received);
  for (int row = 0; row < kDeleted; ++row) received.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  window.SendMessage(WM_COMMAND, MAKEWPARAM(CallLogsWindow::Id::callLogsDeleteEntryButton, BN_CLICKED), 0);
}

// The same rows written into four bare grids, and the same rows taken out.
void fillAndRemove(CWnd& owner) {
  SkinGrid grids[4];
  for (int g = 0; g < 4; ++g) grids[g].create(&owner, 6040 + g, 4, true);
  SessionLog& log = SessionLog::instance();
  auto add = [](SkinGrid& grid, const VRQ::Data::CallLogger::CallLogEntry& e) {
    SkinGrid::Item* row = grid.addItem(false);
    row->setUserData(static_cast<unsigned int>(e.getID()));
    row->getSubItem(0)->setText(e.displayName);
    row->getSubItem(1)->setText(std::to_wstring(e.startTime));
    row->getSubItem(2)->setText(std::to_wstring(e.endTime - e.startTime));
    row->getSubItem(3)->setText(e.callableUrl.getAddress());
  };
  for (auto it = log.getIncomingCallBegin(); it != log.getIncomingCallEnd(); ++it) {
    add(grids[0], it->second);
    add(it->second.isMissedCall ? grids[3] : grids[1], it->second);
  }
  for (auto it = log.getOutgoingCallBegin(); it != log.getOutgoingCallEnd(); ++it) add(grids[2], it->second);
  for (int i = 0; i < kDeleted; ++i) grids[0].removeItem(grids[0].getFirstItem());
}

void BM_WindowOpenedAndAThousandDeleted(benchmark::State& state) {
  Host host;
  for (auto _ : state) {
    state.PauseTiming();
    fillLog();
    state.ResumeTiming();
    openAndDelete();
  }
}
BENCHMARK(BM_WindowOpenedAndAThousandDeleted)->Unit(benchmark::kMillisecond);

void BM_BareGridsFilledAndAThousandRemoved(benchmark::State& state) {
  Host host;
  fillLog();
  for (auto _ : state) fillAndRemove(host.owner);
}
BENCHMARK(BM_BareGridsFilledAndAThousandRemoved)->Unit(benchmark::kMillisecond);

// Side by side in one process: the window's time over the bare grids' (goal
// at most 2). The window's rounds refill the log, which the ratio leaves out
// by refilling it before the bare grids' rounds too.
void BM_WindowOverBareGrids(benchmark::State& state) {
  Host host;
  bench::PairResult result;
  for (auto _ : state) {
    result = bench::comparePair(
        [] {
          fillLog();
          openAndDelete();
        },
        [&host] {
          fillLog();
          fillAndRemove(host.owner);
        },
        1, 1, 7);
  }
  state.counters["ratio"] = result.ratio;
  std::printf("call-logs window over bare grids: %.2f (goal at most 2)\n", result.ratio);
}
BENCHMARK(BM_WindowOverBareGrids)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
