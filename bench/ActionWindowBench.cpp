// An action window (the user-interface thread's queue, served by a message
// loop) against a bare condition-variable hand-off:
// - bursts: 1,024 functors pushed by 1, 4 and 16 producer threads at once,
//   then the wait until the last has run (goal: within 4 times the
//   hand-off's time at each count);
// - urgent latency: one urgent push, waited for until it has run (goal:
//   within 3 times one hand-off).
// Absolute figures follow, for reference.
#include <benchmark/benchmark.h>
#include <windows.h>

#include <future>
#include <thread>

#include "BenchPair.h"
#include "HandOff.h"
#include "Misc/ActionWindow.h"
#include "Misc/FunctorExecutors.h"

namespace {

using bench::Counter;
using bench::HandOff;
using bench::ProducerPool;

// A user-interface thread: an action window and the message loop that
// serves it.
class UiLoop {
 public:
  UiLoop() {
    std::promise<void> ready;
    thread_ = std::thread([this, &ready] {
      window.init();
      ready.set_value();
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    });
    ready.get_future().wait();
  }
  ~UiLoop() {
    window.push_back(VRQ::makeFunctor([this] {
      window.halt();
      PostQuitMessage(0);
    }));
    thread_.join();
  }

  VRQ::ActionWindow window{false};

 private:
  std::thread thread_;
};

const long kBurst = 1024;

// Both sides of a pair, with the producers they share.
struct Pair {
  explicit Pair(int producers) : pool(producers) {}
  UiLoop ui;
  Counter windowCounter;
  VRQ::Functor hit = VRQ::makeFunctor(&windowCounter, &Counter::hit);
  long windowExpected = 0;
  HandOff handOff;
  Counter handOffCounter;
  long handOffExpected = 0;
  ProducerPool pool;

  void windowBurst(long n) {
    const long share = n / pool.size();
    pool.run([&](int) {
      for (long i = 0; i < share; ++i) ui.window.push_back(hit);
    });
    windowExpected += share * pool.size();
    windowCounter.waitFor(windowExpected);
  }
  void handOffBurst(long n) {
    const long share = n / pool.size();
    pool.run([&](int) {
      for (long i = 0; i < share; ++i) handOff.push([this] { handOffCounter.hit(); });
    });
    handOffExpected += share * pool.size();
    handOffCounter.waitFor(handOffExpected);
  }
  void windowUrgent() {
    ui.window.pushHighPriority(hit);
    windowCounter.waitFor(++windowExpected);
  }
  void handOffOne() {
    handOff.push([this] { handOffCounter.hit(); });
    handOffCounter.waitFor(++handOffExpected);
  }
};

void BM_ActionWindowBurstVsHandOff(benchmark::State& state) {
  Pair pair(static_cast<int>(state.range(0)));
  bench::PairResult r;
  for (auto _ : state) {
    r = bench::comparePair([&] { pair.windowBurst(kBurst); }, [&] { pair.handOffBurst(kBurst); }, 20, 20);
  }
  bench::reportPair(state, r, 4, true);
}
BENCHMARK(BM_ActionWindowBurstVsHandOff)
    ->ArgName("producers")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_ActionWindowUrgentLatencyVsHandOff(benchmark::State& state) {
  Pair pair(1);
  bench::PairResult r;
  for (auto _ : state) r = bench::comparePair([&] { pair.windowUrgent(); }, [&] { pair.handOffOne(); }, 1000, 1000);
  bench::reportPair(state, r, 3, true);
}
BENCHMARK(BM_ActionWindowUrgentLatencyVsHandOff)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Functors per second through an action window: a burst of pushes from
// another thread, then the wait until the last one has run.
void BM_ActionWindowThroughput(benchmark::State& state) {
  UiLoop ui;
  Counter counter;
  VRQ::Functor hit = VRQ::makeFunctor(&counter, &Counter::hit);
  const long burst = state.range(0);
  long expected = 0;
  for (auto _ : state) {
    for (long i = 0; i < burst; ++i) ui.window.push_back(hit);
    expected += burst;
    counter.waitFor(expected);
  }
  state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_ActionWindowThroughput)->Arg(1000)->UseRealTime();

// Push-to-run latency of an ordinary and of an urgent functor.
void BM_ActionWindowLatency(benchmark::State& state) {
  UiLoop ui;
  Counter counter;
  VRQ::Functor hit = VRQ::makeFunctor(&counter, &Counter::hit);
  const bool urgent = state.range(0) != 0;
  long expected = 0;
  for (auto _ : state) {
    if (urgent) {
      ui.window.pushHighPriority(hit);
    } else {
      ui.window.push_back(hit);
    }
    counter.waitFor(++expected);
  }
  state.SetLabel(urgent ? "urgent" : "ordinary");
}
BENCHMARK(BM_ActionWindowLatency)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
