/*
 * Runs a network library over a simulated service inside the process and times one call at a time
 * on it. StandIn builds the service, the library and a Client, and its constructor returns only
 * once the sign-in has gone through, so call() can be used straight away. Client notes what the
 * library reports in two atomics, which the thread inside call() polls together with the service's
 * own counters. Client has room for a single handler, so calls must follow one another and never
 * overlap.
 */
#pragma once
// A call through the simulated service alone, as the client's network
// library makes it: newCall until media flows both ways (the scenario's step
// delays at 0), then hung up and its far end gone. The baseline of the call
// benchmarks.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>

#include "CallMedia.h"
#include "Misc/ActionThread.h"
#include "SimulatedCalls.h"
#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedService.h"

namespace benchcalls {

using namespace VRQ::Net;

// The user, domain and password must match what StandIn registers with, and the party's address
// must match the target call() dials.
inline const char* const kStandInScenario = R"({
  "service": {"stepMs": 0, "timeoutMs": 5000, "dnsMs": 0},
  "proxies": [{"address": "127.0.0.1"}],
  "users": [{"name": "bench", "domain": "bench.test", "password": "bench", "challenge": 0}],
  "calls": {"media": true, "parties": [{"address": "sip:far@bench.test", "ring": 0}]}
})";

// Polls on the caller's thread, testing before the first sleep, so a condition already true costs
// no delay. Otherwise the change is seen at the next poll: media that flows 50 microseconds after
// a test is noticed about 150 microseconds late, and that lands in the measured time.
template <class F>
inline void waitUntil(F condition) {
  // A generous guard: a setup that never completes ends the run.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) {
      std::fprintf(stderr, "a call did not come up\n");
      std::abort();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// The client: takes each new call, listens to it and gives it back when done.
class Client : public INewCallListener, public ICallEventListener {
 public:
  explicit Client(INetwork& net) : net_(net) {}
  std::atomic<CallHandler*> call{nullptr};
  // Counts ended calls and is never reset, so a waiter compares it with a value taken earlier.
  std::atomic<int> done{0};

  void onNewCall(CallHandler* c, const CallDetails&) override {
    // Listen first, publish second: once `call` is set, the waiting thread may go on to hang up,
    // and onCallDone must find its listener.
    net_.callHandler_RegisterListener(c, this);
    call = c;
  }
  void onCallDone() override {
    // Released before the count goes up, because the count lets call() return and the next call
    // overwrite `call`.
    net_.callHandler_Release(call.load());
    ++done;
  }
  void onConvergedCall(ConvergedCall*, const CallDetails&) override {}
  void onDL3Call(CallHandler*, const CallDetails&) override {}
  void onCSTACall(CallHandler*, const CallDetails&) override {}
  void onPickupCall(CallHandler*, void*) override {}
  // Ignored, so a call refused here shows only as waitUntil running out and aborting.
  void onNewCallError(const std::wstring&, int) override {}
  void onCallCountChange(int) override {}
  void onTransferRequest(CallHandler*, const std::wstring&, const std::wstring&, unsigned,
                         const MlppResourcePriority&) override {}
  void onCallLogEvent(const CallLogEvent&) override {}
  void onClosingHandlers() override {}
  void onCallsSuspended(bool) override {}
  void onPrackTransaction(bool) override {}
  void onRinging(bool) override {}
  void onActivated(int, bool) override {}
  void onCallAnswered() override {}
  void onCallPartyChanged(const RemotePartyInfo&) override {}
  void onCallPrecedenceChanged(const MlppResourcePriority&) override {}
  void onHold(int) override {}
  void onPreempted() override {}
  void onHangUp(int) override {}
  void onOutgoingCallFailed(int, const std::wstring&, const std::wstring&) override {}
  void onPickingUpCallFailed(const std::wstring&) override {}
  void onMuted(bool) override {}
  void onTransferResult(int, const std::wstring&, int) override {}
  void onTransferInitiated() override {}
  void onActivationFailed(int) override {}
  void onCallParkToken(const std::wstring&) override {}
  void onCallParkEvent(int) override {}
  void onVideoDirectionChanged(int) override {}
  void onVideoWindowSizeChanged(int) override {}
  void onVideoStatusMessage(int) override {}
  void onVideoPaused(bool) override {}

 private:
  INetwork& net_;
};

struct StandIn {
  VRQ::ActionThread callbacks;
  // Owned by `net`, so it is valid only until `net` is reset.
  SimulatedService* service = nullptr;
  std::unique_ptr<INetwork> net;
  std::unique_ptr<Client> client;

  StandIn() {
    callbacks.start("BenchCallbacks");
    auto s = std::make_unique<SimulatedService>(Scenario::parse(kStandInScenario, "bench.json"), SimulatedService::RealClock);
    service = s.get();
    net = std::make_unique<INetwork>(std::move(s));
    net->setCallbackQueue(&callbacks);
    net->setRtpPortRange(33000, 33999);
    client = std::make_unique<Client>(*net);
    net->setNewCallListener(client.get());
    ProxyInfo info;
    info.domain = L"bench.test";
    info.sipUserName = L"bench";
    info.password.set(VRQ::SelfCleanWString(L"bench"));
    info.proxyAddress = "127.0.0.1";
    net->registerWithProxy(info);
    waitUntil([&] { return service->isRegistered(); });
  }
  ~StandIn() {
    // The library goes while its listener and callback thread still exist; left to member order,
    // `client` would be destroyed before `net`.
    net->stop(false);
    net.reset();
    callbacks.stop(VRQ::ActionThread::FinishQueue, VRQ::ActionThread::WaitForThread);
  }

  // One call, up and hung up; with `setUpNs`, the time from newCall until
  // media flowed both ways is stored there: the first packets received each
  // way, or, with `flowing`, until it says so.
  void call(double* setUpNs = nullptr, const std::function<bool()>& flowing = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    // Still holds the previous call's released handler, which would satisfy the first wait at
    // once.
    client->call = nullptr;
    const int ended = client->done;
    NewCallParams p;
    p.target = L"sip:far@bench.test";
    net->newCall(p, false);
    waitUntil([&] { return client->call.load() != nullptr; });
    // Kept as a value, since the last wait needs it after the handler is released.
    auto id = reinterpret_cast<CallId>(client->call.load());
    SimulatedCalls& calls = service->simulatedCalls();
    waitUntil([&] {
      if (flowing) return flowing();
      // mediaStatistics() takes no call, so the session is first checked to be this one.
      return calls.sessionCall() == id && calls.mediaStatistics().received > 0 &&
             calls.peerReport(id, false).received > 0;
    });
    if (setUpNs != nullptr)
      *setUpNs = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    net->callHandler_Hangup(client->call.load());
    // With three calls behind it, this waits for a fourth end and for the far end to go, so the
    // next call starts with neither pending.
    waitUntil([&] { return client->done > ended && calls.peerPid(id) == -1; });
  }
};

}  // namespace benchcalls
