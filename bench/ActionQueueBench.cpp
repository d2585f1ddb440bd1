// An action thread against a bare condition-variable hand-off (a mutex, a
// condition variable, a deque of std::function and one worker):
// - throughput: a burst of 1,000 pushes, then the wait until the last has
//   run (goal: within 4 times the hand-off's time);
// - latency: one push, waited for until it has run (goal: within 3 times).
#include <benchmark/benchmark.h>

#include "BenchPair.h"
#include "HandOff.h"
#include "Misc/ActionThread.h"
#include "Misc/FunctorExecutors.h"

namespace {

using bench::Counter;
using bench::HandOff;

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
