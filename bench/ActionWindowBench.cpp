#include <benchmark/benchmark.h>
#include <windows.h>

#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

#include "Misc/ActionWindow.h"
#include "Misc/FunctorExecutors.h"

namespace {

// Counts runs and lets the pushing thread wait for a given count.
class Counter {
 public:
  void hit() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (++count_ >= target_) done_.notify_one();
  }
  void waitFor(long target) {
    std::unique_lock<std::mutex> lock(mutex_);
    target_ = target;
    done_.wait(lock, [&] { return count_ >= target_; });
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  long count_ = 0;
  long target_ = 0;
};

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
