#include <benchmark/benchmark.h>

#include <condition_variable>
#include <mutex>

#include "Misc/ActionThread.h"
#include "Misc/FunctorExecutors.h"

namespace {

// Counts runs and lets the pushing thread wait for a given count.
class Counter {
 public:
  void hit() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++count_;
    if (count_ >= target_) done_.notify_one();
  }
  void waitFor(long target) {
    std::unique_lock<std::mutex> lock(mutex_);
    target_ = target;
    done_.wait(lock, [&] { return count_ >= target_; });
  }
  long count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  long count_ = 0;
  long target_ = 0;
};

// Functors per second through a worker action thread: a burst of pushes,
// then the wait until the last one has run.
void BM_ActionThreadThroughput(benchmark::State& state) {
  VRQ::ActionThread worker;
  worker.start("BenchWorker");
  Counter counter;
  VRQ::Functor hit = VRQ::makeFunctor(&counter, &Counter::hit);
  const long burst = state.range(0);
  long expected = 0;
  for (auto _ : state) {
    for (long i = 0; i < burst; ++i) worker.push_back(hit);
    expected += burst;
    counter.waitFor(expected);
  }
  worker.stop(VRQ::ActionThread::FinishQueue, VRQ::ActionThread::WaitForThread);
  state.SetItemsProcessed(state.iterations() * burst);
}
BENCHMARK(BM_ActionThreadThroughput)->Arg(1000)->UseRealTime();

// Push-to-run latency: one functor at a time, each waited for.
void BM_ActionThreadLatency(benchmark::State& state) {
  VRQ::ActionThread worker;
  worker.start("BenchWorker");
  Counter counter;
  VRQ::Functor hit = VRQ::makeFunctor(&counter, &Counter::hit);
  long expected = 0;
  for (auto _ : state) {
    worker.push_back(hit);
    counter.waitFor(++expected);
  }
  worker.stop(VRQ::ActionThread::FinishQueue, VRQ::ActionThread::WaitForThread);
}
BENCHMARK(BM_ActionThreadLatency)->UseRealTime();

}  // namespace
