// A conversation of received messages, each logged and handed to the view,
// against appending the same fragments to a plain string. The time per
// message should not grow with the conversation: compare the per-message
// figures of 10 and 1,000 messages.

#include <benchmark/benchmark.h>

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

void BM_ConversationReceived(benchmark::State& state) {
  QuietServices services;
  VRQ::Controller::IMServices::setInstance(&services);
  VRQ::Net::RemotePartyInfo party;
  party.setUserInfo(L"sip:ann@example.test", 0);
  VRQ::Data::Directory::Contact sender;
  sender.primaryContact = L"sip:ann@example.test";
  for (auto _ : state) {
    InstantMessageController im(nullptr, nullptr, party);
    View view;
    im.newMessageHandlers_.add(&view);
    for (int64_t i = 0; i < state.range(0); ++i) im.onReceivedExternalIM(nullptr, sender, kFragment);
    benchmark::DoNotOptimize(view.html.data());
    im.newMessageHandlers_.remove(&view);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  VRQ::Controller::IMServices::setInstance(nullptr);
}
BENCHMARK(BM_ConversationReceived)->Arg(10)->Arg(1000);

void BM_PlainStringAppend(benchmark::State& state) {
  for (auto _ : state) {
    std::wstring html;
    for (int64_t i = 0; i < state.range(0); ++i) html += kFragment;
    benchmark::DoNotOptimize(html.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainStringAppend)->Arg(10)->Arg(1000);

}  // namespace
