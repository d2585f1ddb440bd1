// Messages from a scripted party: a burst of 1,000 that the simulated
// service writes on its thread, through the backend's reports and the
// facade onto the callback queue, each then accepted and released by the
// listener as the client does; against 1,000 pushes of a bare functor onto
// the same queue from a thread of the same kind, run there (goal: within 3
// times). Both sides hand over to their thread and wait for it once a burst.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchPair.h"
#include "HandOff.h"
#include "Misc/ActionQueue.h"
#include "Misc/ActionThread.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ThreadUtils.h"
#include "vrqnetwork/IMListeners.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedService.h"

namespace {

using namespace VRQ::Net;

const int kBurst = 1000;
const int kBursts = 100;

// The callback queue, run by the benchmark's own thread.
class DrainedQueue : public VRQ::ActionQueue {
 public:
  unsigned long tid() override { return tid_; }
  void drain() {
    ACE_Guard<ACE_Thread_Mutex> guard(lock_);
    while (!empty()) runNext(guard);
  }

 protected:
  void signal() override {}

 private:
  unsigned long tid_ = VRQ::currentThread();
};

class Receiver : public INewMessageListener {
 public:
  explicit Receiver(INetwork& net) : net_(net) {}
  void onIM(InstantMessageHandler* handler, const IMDetails& details) override {
    received += details.type == IMDetails::Received;
    net_.instantMessageHandler_Accept(handler);
    net_.instantMessageHandler_Release(handler);
  }
  long received = 0;

 private:
  INetwork& net_;
};

std::string burstScenario() {
  std::string says;
  for (int i = 1; i <= kBursts; ++i)
    says += (i > 1 ? "," : "") + std::string(R"({"at": )") + std::to_string(i * 1000) +
            R"(, "text": "Build <b>4711</b> is green", "count": )" + std::to_string(kBurst) + "}";
  return R"({"proxies": [{"address": "10.0.0.1"}],
    "users": [{"name": "alice", "domain": "example.test", "password": "secret", "challenge": 0}],
    "messaging": {"parties": [{"address": "sip:ann@example.test", "name": "Ann", "says": [)" +
         says + "]}]}}";
}

struct World {
  World() {
    auto owned = std::make_unique<SimulatedService>(Scenario::parse(burstScenario(), "bench.json"),
                                                    SimulatedService::ManualClock);
    service = owned.get();
    net = std::make_unique<INetwork>(std::move(owned));
    net->setCallbackQueue(&queue);
    receiver = std::make_unique<Receiver>(*net);
    net->setIMListeners(receiver.get());
    ProxyInfo info;
    info.domain = L"example.test";
    info.sipUserName = L"alice";
    info.proxyAddress = "10.0.0.1";
    net->registerWithProxy(info);
    service->advance(999);
    queue.drain();
    library.start("BenchLibrary");
  }
  ~World() {
    library.stop(VRQ::ActionThread::FinishQueue, VRQ::ActionThread::WaitForThread);
    net->setIMListeners(nullptr);
    net.reset();
    queue.drain();
  }
  void burst() {
    service->advance(1000);
    queue.drain();
  }
  void bareBurst() {
    library.push_back(VRQ::makeFunctor([this] {
      for (int i = 0; i < kBurst; ++i) queue.push_back(hit);
      pushed.hit();
    }));
    pushed.waitFor(++bursts);
    queue.drain();
  }

  DrainedQueue queue;
  SimulatedService* service = nullptr;
  std::unique_ptr<INetwork> net;
  std::unique_ptr<Receiver> receiver;
  VRQ::ActionThread library;
  bench::Counter pushed;
  long bursts = 0;
  bench::Counter counter;
  VRQ::Functor hit = VRQ::makeFunctor(&counter, &bench::Counter::hit);
};

void BM_PartyBurstThroughFacadeVsBareFunctors(benchmark::State& state) {
  World world;
  bench::PairResult r;
  for (auto _ : state) r = bench::comparePair([&] { world.burst(); }, [&] { world.bareBurst(); }, 4, 4);
  bench::reportPair(state, r, 3, true);
  state.counters["messages"] = static_cast<double>(world.receiver->received);
  state.counters["message_ns"] = r.subjectNs / kBurst;
}
BENCHMARK(BM_PartyBurstThroughFacadeVsBareFunctors)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
