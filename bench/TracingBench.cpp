// Trace points with their channels closed, against an empty function call.
// Goal: a closed trace point costs at most 10 times an empty call, and no
// more while another thread traces at the same moment.
#include <benchmark/benchmark.h>

#include <atomic>
#include <thread>

#include "BenchPair.h"
#include "Misc/DbgMsg.h"

namespace {

int g_sink = 0;

__attribute__((noinline)) void emptyFunction() { benchmark::ClobberMemory(); }

__attribute__((noinline)) void tracedFunction() {
  VRQ_TRACE_FUNCTION();
  benchmark::ClobberMemory();
}

__attribute__((noinline)) void closedLine() {
  VRQ_TRACE_ERROR("value " << g_sink);
  benchmark::ClobberMemory();
}

// Another thread running closed trace points for as long as it lives.
class BusyTracer {
 public:
  BusyTracer()
      : thread_([this] {
          while (!stop_.load(std::memory_order_relaxed)) {
            tracedFunction();
            closedLine();
          }
        }) {}
  ~BusyTracer() {
    stop_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

const long kCalls = 200000;

template <class F>
void againstEmptyCall(benchmark::State& state, F point) {
  bench::PairResult r;
  for (auto _ : state) r = bench::comparePair(point, emptyFunction, kCalls, kCalls);
  bench::reportPair(state, r, 10, true);
}

void BM_ClosedTracedFunctionVsEmptyCall(benchmark::State& state) {
  VRQ::DbgMsg::closeAllChannels();
  againstEmptyCall(state, tracedFunction);
}
BENCHMARK(BM_ClosedTracedFunctionVsEmptyCall)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ClosedLineVsEmptyCall(benchmark::State& state) {
  VRQ::DbgMsg::closeAllChannels();
  againstEmptyCall(state, closedLine);
}
BENCHMARK(BM_ClosedLineVsEmptyCall)->Iterations(1)->Unit(benchmark::kMillisecond);

// ENTRY closed while another channel is open: the channel's own flag decides.
void BM_ClosedTracedFunctionOtherChannelOpenVsEmptyCall(benchmark::State& state) {
  VRQ::DbgMsg::closeAllChannels();
  VRQ::DbgMsg::setChannelOpen(VRQ::DbgMsg::getChannelByName("BENCHOTHER"), true);
  againstEmptyCall(state, tracedFunction);
  VRQ::DbgMsg::closeAllChannels();
}
BENCHMARK(BM_ClosedTracedFunctionOtherChannelOpenVsEmptyCall)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ClosedTracedFunctionWhileAnotherThreadTracesVsEmptyCall(benchmark::State& state) {
  VRQ::DbgMsg::closeAllChannels();
  BusyTracer other;
  againstEmptyCall(state, tracedFunction);
}
BENCHMARK(BM_ClosedTracedFunctionWhileAnotherThreadTracesVsEmptyCall)->Iterations(1)->Unit(benchmark::kMillisecond);

// Absolute figures, for reference.
void BM_TracedFunctionEntryClosed(benchmark::State& state) {
  VRQ::DbgMsg::closeAllChannels();
  for (auto _ : state) tracedFunction();
}
BENCHMARK(BM_TracedFunctionEntryClosed);

void BM_EmptyFunction(benchmark::State& state) {
  for (auto _ : state) emptyFunction();
}
BENCHMARK(BM_EmptyFunction);

}  // namespace
