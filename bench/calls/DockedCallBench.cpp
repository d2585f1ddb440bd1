// An incoming call in the docked skin mode, from the network's new-call
// report (routing, the docked session and its call controller, the docked
// call made and skinned, docked and given its row, the dock resized) until
// the dock is painted with the docked call in it; against skinning the same
// two windows alone (a call dock and a docked call over an idle session,
// each created, skinned, shown and painted) in the same run. Each caller
// gives up after two seconds of the service's manual clock, outside the
// measured part, which takes the docked call away again. Goal: at most 2
// times.
#include <afxwin.h>
#include <benchmark/benchmark.h>
#include <gdi/VisualStyle.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "../BenchPair.h"
#include "Controller/Context/ClientContext.h"
#include "DockedCallRoad.h"
#include "Skin/SkinManager.h"
#include "support/MessagePump.h"

namespace {

using DockBenchClock = std::chrono::steady_clock;

// Every call rings ten seconds of the service's clock after the one before
// and its caller gives up two seconds after it rang.
constexpr int kDockBenchCalls = 200;
constexpr long long kDockBenchSpacingMs = 10000;

std::string dockBenchCallers() {
  std::string calls = R"("calls": {"incoming": [)";
  for (int i = 0; i < kDockBenchCalls; ++i) {
    if (i > 0) calls += ",";
    calls += R"({"at": )" + std::to_string(800 + i * kDockBenchSpacingMs) +
             R"(, "from": "sip:carol@example.test", "name": "Carol Lewis", "cancelAfter": 2000})";
  }
  return calls + "]},";
}

// Notes when the network reports a new call, then hands everything on to
// routing unchanged.
class NewCallStopwatch : public VRQ::Net::INewCallListener {
 public:
  explicit NewCallStopwatch(VRQ::Net::INewCallListener& routing) : routing_(routing) {}
  DockBenchClock::time_point reported{};
  bool seen = false;

  void onNewCall(VRQ::Net::CallHandler* call, const CallDetails& details) override {
    reported = DockBenchClock::now();
    seen = true;
    routing_.onNewCall(call, details);
  }
  void onConvergedCall(VRQ::Net::ConvergedCall* call, const CallDetails& details) override {
    routing_.onConvergedCall(call, details);
  }
  void onDL3Call(VRQ::Net::CallHandler* call, const CallDetails& details) override {
    routing_.onDL3Call(call, details);
  }
  void onCSTACall(VRQ::Net::CallHandler* call, const CallDetails& details) override {
    routing_.onCSTACall(call, details);
  }
  void onPickupCall(VRQ::Net::CallHandler* call, void* requester) override { routing_.onPickupCall(call, requester); }
  void onNewCallError(const std::wstring& contact, int code) override { routing_.onNewCallError(contact, code); }
  void onCallCountChange(int count) override { routing_.onCallCountChange(count); }
  void onTransferRequest(VRQ::Net::CallHandler* call, const std::wstring& from, const std::wstring& target,
                         unsigned transferId, const VRQ::Net::MlppResourcePriority& priority) override {
    routing_.onTransferRequest(call, from, target, transferId, priority);
  }
  void onCallLogEvent(const CallLogEvent& event) override { routing_.onCallLogEvent(event); }
  void onClosingHandlers() override { routing_.onClosingHandlers(); }
  void onCallsSuspended(bool suspended) override { routing_.onCallsSuspended(suspended); }

 private:
  VRQ::Net::INewCallListener& routing_;
};

[[noreturn]] void dockBenchFail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The main window with the call dock in its place, signed in to the
// simulated service whose callers ring one after another.
class DockBenchRoad : public VRQTest::DockedCallRoadTest {
 public:
  DockBenchRoad() : DockedCallRoadTest(dockBenchCallers()), stopwatch_(rig->manager) {
    rig->s.net().setNewCallListener(&stopwatch_);
    // The sign-in took the service's clock to 500 ms: each call's turn
    // starts 300 ms before its caller rings.
  }
  ~DockBenchRoad() override { rig->s.net().setNewCallListener(&rig->manager); }
  void TestBody() override {}

  // The next caller's call until the dock is painted with it; the time from
  // the network's report.
  double nextCall() {
    if (++calls_ > kDockBenchCalls) dockBenchFail("the scenario has no more callers");
    stopwatch_.seen = false;
    run(1000);
    if (!stopwatch_.seen || window == nullptr) dockBenchFail("the call was not docked");
    callDock->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::chrono::duration<double, std::nano> spent = DockBenchClock::now() - stopwatch_.reported;
    // The caller gives up; the docked call and its row go.
    run(kDockBenchSpacingMs - 1000);
    if (window != nullptr) dockBenchFail("the docked call stayed after its caller gave up");
    return spent.count();
  }

  // A call dock and a docked call over an idle session, each skinned alone
  // and painted; the time until both are painted.
  double skinAlone() {
    const auto start = DockBenchClock::now();
    VRQ::UI::CallDock dock(&dockController, nullptr);
    VRQ::Skin::SkinManager::instance().skinWindow(&dock, VRQ::UI::CallDock::Id::callDockID);
    CWnd& frame = dock.getUndockFrame();
    frame.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dock.ShowWindow(SW_SHOWNA);
    frame.ShowWindow(SW_SHOWNA);
    frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    VRQ::Controller::SessionViewParams params;
    params.remoteParty = VRQ::Net::RemotePartyInfo(L"sip:carol@example.test", L"Carol Lewis");
    params.reportedParty = params.remoteParty;
    auto* idle = new VRQ::Controller::DockableCallController(VRQ::Controller::ClientContext::current(), params);
    const unsigned long id = rig->nextView++;
    rig->live[id] = idle;
    auto call = std::make_unique<VRQ::UI::DockableCall>(static_cast<int>(id), idle, nullptr, &services);
    VRQ::Skin::SkinManager::instance().skinWindow(call.get(), VRQ::UI::DockableCall::viewIdFor(false, 0));
    call->SetWindowPos(nullptr, 40, 300, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    call->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const std::chrono::duration<double, std::nano> spent = DockBenchClock::now() - start;
    call.reset();
    rig->live.erase(id);
    delete idle;
    dock.DestroyWindow();
    VRQTest::pumpUntilIdle();
    return spent.count();
  }

 private:
  NewCallStopwatch stopwatch_;
  int calls_ = 0;
};

void BM_DockedCallAgainstSkinningItsWindows(benchmark::State& state) {
  DockBenchRoad road;
  bench::PairResult r;
  // 1 warm-up and 11 rounds of 8 calls: 97 of the scenario's callers.
  for (auto _ : state) r = bench::compareMeasuredPair([&] { return road.nextCall(); }, [&] { return road.skinAlone(); }, 8);
  bench::reportPair(state, r, 2, true);
}
BENCHMARK(BM_DockedCallAgainstSkinningItsWindows)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

// Its own main, ahead of the test support's: the client's locale, the
// classic look and a file secret store, as the test programs run.
int main(int argc, char** argv) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  gdi::setClassicLook(true);
  ::setenv("QUENBY_SECRET_STORE", "file", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
