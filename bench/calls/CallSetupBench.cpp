// A call set up through the simulated service alone (newCall until media
// flows both ways, the scenario's step delays at 0, then hung up and its far
// end gone) against a bare Ferrow session between two processes (two peer
// programs started until each has received packets, then ended). The
// end-to-end call benchmark takes this pair as its baseline. Goal: within
// twice the bare session's time.
#include <benchmark/benchmark.h>

#include "../BenchPair.h"
#include "StandInCall.h"

namespace {

using namespace VRQ::Net;
using benchcalls::StandIn;
using benchcalls::waitUntil;

// Two peer programs talking to each other until each has heard the other.
void bareSession() {
  const std::string program = CallPeerProcess::defaultProgram();
  CallPeerProcess a, b;
  if (!a.start(program, 34000, 34002, "tone", 440) || !b.start(program, 34002, 34000, "tone", 880)) std::abort();
  waitUntil([&] { return a.report(false).received > 0 && b.report(false).received > 0; });
  a.stop();
  b.stop();
}

void BM_CallSetupVsBareFerrowSession(benchmark::State& state) {
  StandIn standIn;
  bench::PairResult r;
  for (auto _ : state) r = bench::comparePair([&] { standIn.call(); }, [] { bareSession(); }, 2, 2, 7);
  bench::reportPair(state, r, 2, true);
}
BENCHMARK(BM_CallSetupVsBareFerrowSession)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
