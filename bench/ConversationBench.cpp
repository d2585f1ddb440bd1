// A conversation of received messages, each logged and handed to the view,
// against appending the same fragments to a plain string. The time per
// message should not grow with the conversation: compare the per-message
// figures of 10 and 1,000 messages.
// On a private X server, the same as a person meets it: the client signed in
// to the demo service, a conversation with Ana of 1,000 messages against one
// of 10 (she sends them as a burst); the time from Enter (through the X test
// extension) to the sent line drawn, and to her answer drawn, read from the
// client's record of drawn texts.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchPair.h"
#include "DemoScenario.h"
#include "desk/SignedInDemo.h"
#include "desk/XDesk.h"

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
  VRQ::Controller::ClientContext context;
  context.use(services);
  VRQ::Controller::ClientContext::install(&context);
  for (auto _ : state) converse(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
  VRQ::Controller::ClientContext::install(nullptr);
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
  VRQ::Controller::ClientContext context;
  context.use(services);
  VRQ::Controller::ClientContext::install(&context);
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
  VRQ::Controller::ClientContext::install(nullptr);
}
BENCHMARK(BM_PerMessageRatio);

// ---- On a private X server ----

VRQTest::XDesk& conversationDesk() {
  static VRQTest::XDesk instance("1024x768x24");
  return instance;
}

constexpr const char* kDeskAnaAddress = "sip:ana.ribeiro@demo.quenby.test";
// The session window bears her name, and her presence once it knows it.
constexpr const char* kDeskConversationTitles[] = {"Ana Ribeiro (Available)", "Ana Ribeiro"};
// The session window's entry field, in the window's coordinates.
constexpr int kDeskEntryX = 160, kDeskEntryY = 312;
constexpr int kDeskRounds = 7;
constexpr const char* kDeskTipTitle = "Tip of the Day";
constexpr int kDeskTipCloseX = 321, kDeskTipCloseY = 16;

// A word of its own for each round: what is drawn is found by it.
std::string roundWord(const char* stem, int round) { return stem + std::string(1, static_cast<char>('a' + round)); }

// Ana sends `notes` messages as one burst soon after the sign-in, and answers
// each message at once with the next of her replies.
std::string burstScenario(int notes) {
  nlohmann::json scenario = bench::quietDemoScenario(QUENBY_DEMO_SCENARIO);
  // The service answers at once: its own pace is not the client's.
  scenario["service"]["stepMs"] = 0;
  for (nlohmann::json& party : scenario["messaging"]["parties"]) {
    if (party["address"] != kDeskAnaAddress) continue;
    party["replyMs"] = 0;
    party["typingMs"] = 0;
    party["replies"] = nlohmann::json::array();
    for (int round = 0; round < kDeskRounds; ++round) party["replies"].push_back(roundWord("answer", round));
    party["says"] = nlohmann::json::array();
    for (int i = 1; i <= notes; ++i) party["says"].push_back({{"at", 1000}, {"text", "Note " + std::to_string(i)}});
  }
  return scenario.dump();
}

struct DeskFigures {
  double sentNs = 0;
  double answeredNs = 0;
};

// One client: the burst drawn, then rounds of a message typed and sent.
DeskFigures conversationOf(int notes) {
  using Clock = std::chrono::steady_clock;
  VRQTest::SignedInDemo::Options options;
  options.program = QUENBY_PROGRAM;
  options.scenario = burstScenario(notes);
  VRQTest::SignedInDemo client(conversationDesk(), options);
  auto need = [&](bool ok, const std::string& what) {
    if (ok) return;
    std::string titles;
    for (const std::string& title : client.desk().shownTitles()) titles += " [" + title + "]";
    std::fprintf(stderr, "%s did not come (%s); windows:%s\n", what.c_str(), client.why().c_str(), titles.c_str());
    std::exit(1);
  };
  need(client.signedIn(), "the sign-in");
  std::string conversation;
  need(client.waitUntil([&] {
    for (const char* title : kDeskConversationTitles)
      if (client.desk().findWindow(title) != 0) return !(conversation = title).empty();
    return false;
  }),
       "Ana's conversation");
  need(client.waitUntilDrawnAfter(0, "Note\n" + std::to_string(notes) + "\n"), "the burst's last message");
  // The tip of the day a new profile shows would stand over the window.
  if (client.desk().findWindow(kDeskTipTitle) != 0) {
    client.clickIn(kDeskTipTitle, kDeskTipCloseX, kDeskTipCloseY);
    need(client.desk().waitUntilGone(kDeskTipTitle, 120), "the tip of the day's end");
  }
  client.clickIn(conversation, kDeskEntryX, kDeskEntryY);
  std::vector<double> sent, answered;
  for (int round = 0; round < kDeskRounds; ++round) {
    const std::string word = roundWord("ping", round);
    size_t offset = client.drawnSize();
    client.desk().type(word);
    // The field shows the word before Enter, so that its own drawing is not
    // taken for the sent line.
    need(client.waitUntilDrawnAfter(offset, word), "the typed word");
    offset = client.drawnSize();
    const auto start = Clock::now();
    client.desk().press("Return");
    need(client.waitUntilDrawnAfter(offset, "Me:\n" + word + "\n"), "the sent line");
    sent.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
    need(client.waitUntilDrawnAfter(offset, "Ribeiro:\n" + roundWord("answer", round) + "\n"), "Ana's answer");
    answered.push_back(std::chrono::duration<double, std::nano>(Clock::now() - start).count());
  }
  return {bench::median(sent), bench::median(answered)};
}

void BM_DeskConversationLongAgainstShort(benchmark::State& state) {
  DeskFigures small, large;
  for (auto _ : state) {
    small = conversationOf(10);
    large = conversationOf(1000);
  }
  bench::reportSizedFigures(state, {{"sent", small.sentNs, large.sentNs}, {"answered", small.answeredNs, large.answeredNs}},
                            "10", "1000", 1.5);
}
BENCHMARK(BM_DeskConversationLongAgainstShort)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
