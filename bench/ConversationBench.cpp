// A conversation of received messages, each logged and handed to the view,
// against appending the same fragments to a plain string. The time per
// message should not grow with the conversation: compare the per-message
// figures of 10 and 1,000 messages.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "Controller/IM/IMServices.h"
#include "Controller/IM/InstantMessageController.h"
#include "vrqdata/Directory.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace {

using VRQ::Controller::InstantMessageController;

class QuietServices : public VRQ::Controller::IMServices {
 public:
  std::uint32_t getEnabledFeatures() override { return 0; }
  bool soundAlertOn() override { return false; }
  bool spellCheckInitialized() override { return false; }
};

class View : public InstantMessageController::INewMessageHandler {
 public:
  std::wstring html;
  void onNewMessage(const std::wstring& line, bool) override { html += line; }
};

const std::wstring kFragment = L"<B>Hello</B> there, <FONT COLOR=#ff0000>how</FONT> are you today?";

// One conversation of `count` messages, logged and handed to the view.
void converse(std::int64_t count) {
  VRQ::Net::RemotePartyInfo party;
  party.setUserInfo(L"sip:ann@example.test", 0);
  VRQ::Data::Directory::Contact sender;
  sender.primaryContact = L"sip:ann@example.test";
  InstantMessageController im(nullptr, nullptr, party);
  View view;
  im.newMessageHandlers_.add(&view);
  for (std::int64_t i = 0; i < count; ++i) im.onReceivedExternalIM(nullptr, sender, kFragment);
  benchmark::DoNotOptimize(view.html.data());
  im.newMessageHandlers_.remove(&view);
}

void BM_ConversationReceived(benchmark::State& state) {
  QuietServices services;
  VRQ::Controller::IMServices::setInstance(&services);
  for (auto _ : state) converse(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  VRQ::Controller::IMServices::setInstance(nullptr);
}
BENCHMARK(BM_ConversationReceived)->Arg(10)->Arg(1000);

void BM_PlainStringAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::wstring html;
    for (std::int64_t i = 0; i < state.range(0); ++i) html += kFragment;
    benchmark::DoNotOptimize(html.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainStringAppend)->Arg(10)->Arg(1000);

// The time per message at 1,000 against that at 10, in alternating rounds.
void BM_PerMessageRatio(benchmark::State& state) {
  QuietServices services;
  VRQ::Controller::IMServices::setInstance(&services);
  using Clock = std::chrono::steady_clock;
  double small = 0, large = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int round = 0; round < 100; ++round) converse(10);
    auto t1 = Clock::now();
    converse(1000);
    auto t2 = Clock::now();
    small += std::chrono::duration<double, std::nano>(t1 - t0).count() / 1000;
    large += std::chrono::duration<double, std::nano>(t2 - t1).count() / 1000;
  }
  state.counters["ns_per_message_10"] = small / state.iterations();
  state.counters["ns_per_message_1000"] = large / state.iterations();
  state.counters["ratio"] = large / small;
  state.counters["goal_max"] = 1.5;
  state.SetLabel(large / small <= 1.5 ? "goal met" : "GOAL MISSED");
  VRQ::Controller::IMServices::setInstance(nullptr);
}
BENCHMARK(BM_PerMessageRatio);

}  // namespace
