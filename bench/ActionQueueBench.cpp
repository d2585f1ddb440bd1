// An action thread against a bare condition-variable hand-off (a mutex, a
// condition variable, a deque of std::function and one worker):
// - throughput: a burst of 1,000 pushes, then the wait until the last has
//   run (goal: within 4 times the hand-off's time);
// - latency: one push, waited for until it has run (goal: within 3 times).
#include <benchmark/benchmark.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "BenchPair.h"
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

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  long count_ = 0;
  long target_ = 0;
};

// The baseline: the least a queue handing work to another thread does.
class HandOff {
 public:
  HandOff() : worker_([this] { run(); }) {}
  ~HandOff() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    ready_.notify_one();
    worker_.join();
  }
  void push(std::function<void()> work) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      work_.push_back(std::move(work));
    }
    ready_.notify_one();
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      ready_.wait(lock, [&] { return stop_ || !work_.empty(); });
      if (work_.empty()) return;
      std::function<void()> next = std::move(work_.front());
      work_.pop_front();
      lock.unlock();
      next();
      lock.lock();
    }
  }
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> work_;
  bool stop_ = false;
  std::thread worker_;
};

const long kBurst = 1000;

struct Pair {
  Pair() { worker.start("BenchWorker"); }
  ~Pair() { worker.stop(VRQ::ActionThread::FinishQueue, VRQ::ActionThread::WaitForThread); }
  VRQ::ActionThread worker;
  Counter queueCounter;
  VRQ::Functor hit = VRQ::makeFunctor(&queueCounter, &Counter::hit);
  long queueExpected = 0;
  HandOff handOff;
  Counter handOffCounter;
  long handOffExpected = 0;

  void queueBurst(long n) {
    for (long i = 0; i < n; ++i) worker.push_back(hit);
    queueExpected += n;
    queueCounter.waitFor(queueExpected);
  }
  void handOffBurst(long n) {
    for (long i = 0; i < n; ++i) handOff.push([this] { handOffCounter.hit(); });
    handOffExpected += n;
    handOffCounter.waitFor(handOffExpected);
  }
};

void BM_ActionThreadThroughputVsHandOff(benchmark::State& state) {
  Pair pair;
  bench::PairResult r;
  for (auto _ : state) {
    r = bench::comparePair([&] { pair.queueBurst(kBurst); }, [&] { pair.handOffBurst(kBurst); }, 20, 20);
  }
  bench::reportPair(state, r, 4, true);
}
BENCHMARK(BM_ActionThreadThroughputVsHandOff)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ActionThreadLatencyVsHandOff(benchmark::State& state) {
  Pair pair;
  bench::PairResult r;
  for (auto _ : state) {
    r = bench::comparePair([&] { pair.queueBurst(1); }, [&] { pair.handOffBurst(1); }, 2000, 2000);
  }
  bench::reportPair(state, r, 3, true);
}
BENCHMARK(BM_ActionThreadLatencyVsHandOff)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Absolute figures, for reference.
void BM_ActionThreadThroughput(benchmark::State& state) {
  Pair pair;
  for (auto _ : state) pair.queueBurst(kBurst);
  state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(BM_ActionThreadThroughput)->UseRealTime();

void BM_ActionThreadLatency(benchmark::State& state) {
  Pair pair;
  for (auto _ : state) pair.queueBurst(1);
}
BENCHMARK(BM_ActionThreadLatency)->UseRealTime();

}  // namespace
