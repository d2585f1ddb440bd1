#include <benchmark/benchmark.h>

#include "Misc/DbgMsg.h"

namespace {

int g_sink = 0;

void tracedFunction() {
  VRQ_TRACE_FUNCTION();
  ++g_sink;
}

// A line on a closed channel: the check alone, no text is built.
void BM_ClosedChannelLine(benchmark::State& state) {
  VRQ::DbgMsg::closeAllChannels();
  for (auto _ : state) {
    VRQ_TRACE_ERROR("value " << g_sink);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClosedChannelLine);

// A traced function with ENTRY closed: the stack push and pop only.
void BM_TracedFunctionEntryClosed(benchmark::State& state) {
  VRQ::DbgMsg::closeAllChannels();
  for (auto _ : state) tracedFunction();
}
BENCHMARK(BM_TracedFunctionEntryClosed);

void BM_UntracedBaseline(benchmark::State& state) {
  for (auto _ : state) {
    ++g_sink;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_UntracedBaseline);

}  // namespace
