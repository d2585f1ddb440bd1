// A conversation of received messages as the session window shows them:
// each logged by the conversation controller and handed to the conversation
// view, which appends it to its HTML view, lays it out and paints it (the
// thread's posted messages run until its queue is idle, as under the
// client's own loop). The time per message should not grow with the
// conversation: compare the per-message figures of 10 and 1,000 messages.
// This in-process pair times the view's and the controller's share only: the
// view is never skinned (the benchmark places its parts by hand and calls
// doneSkinning() itself, so the skin's layout, fonts and images are outside
// the figure) and the messages are handed to the controller directly.
// On a private X server, the same as a person meets it: the client signed in
// to the demo service, a conversation with Ana of 1,000 messages against one
// of 10 (she sends them as a burst); the time from Enter (through the X test
// extension) to the sent line drawn, and to her answer drawn, read from the
// client's record of drawn texts.

#include <afxwin.h>
#include <benchmark/benchmark.h>
#include <html/HtmlDocument.h>
#include <html/HtmlView.h>

#include <chrono>
#include <clocale>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Controller/Context/ClientContext.h"
#include "BenchPair.h"
#include "DemoScenario.h"
#include "desk/SignedInDemo.h"
#include "desk/XDesk.h"

#include "Controller/IM/IMServices.h"
#include "Controller/IM/InstantMessageController.h"
#include "UI/IM/InstantMessageView.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace {

using VRQ::Controller::InstantMessageController;
using Clock = std::chrono::steady_clock;

class QuietServices : public VRQ::Controller::IMServices {
 public:
  std::uint32_t getEnabledFeatures() override { return VRQ::Data::ServicePackage::InstantMessaging; }
  bool soundAlertOn() override { return false; }
  bool spellCheckInitialized() override { return false; }
};

// The client context the controller asks, installed for a benchmark's run.
class QuietContext {
 public:
  QuietContext() {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    context_.use(services_);
    VRQ::Controller::ClientContext::install(&context_);
  }
  ~QuietContext() { VRQ::Controller::ClientContext::install(nullptr); }

 private:
  QuietServices services_;
  VRQ::Controller::ClientContext context_;
};

const std::wstring kFragment = L"<B>Hello</B> there, <FONT COLOR=#ff0000>how</FONT> are you today?";

void drainQueue() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

// The session window's conversation view at its size, over its controller.
struct Conversation {
  Conversation() : controller(VRQ::Controller::ClientContext::current(), nullptr, nullptr, party()), view(&controller) {
    sender.primaryContact = L"sip:ann@example.test";
    owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 370, 235, nullptr, nullptr);
    view.create(&owner, VRQ::UI::InstantMessageView::Id::instantMessageID, 0);
    view.setBounds(0, 0, 370, 235);
    view.chatHtml().MoveWindow(0, 0, 370, 140);
    view.messageEdit().MoveWindow(0, 164, 370, 50);
    view.doneSkinning();
    drainQueue();
  }
  ~Conversation() { owner.DestroyWindow(); }
  static VRQ::Net::RemotePartyInfo party() { return VRQ::Net::RemotePartyInfo(L"sip:ann@example.test", L"Ann"); }
  // One message received: logged, handed to the view, laid out and painted.
  void receive() {
    controller.onReceivedExternalIM(nullptr, sender, kFragment);
    drainQueue();
  }
  // The thread's CPU nanoseconds `count` messages take to arrive and be
  // shown (all of it is this thread's work; a loaded machine's waits are
  // left out).
  double receiveTimed(std::int64_t count) {
    const double start = threadCpuNs();
    for (std::int64_t i = 0; i < count; ++i) receive();
    return threadCpuNs() - start;
  }
  static double threadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e9 + double(now.tv_nsec);
  }
  std::size_t linesShown() {
    html::HtmlDocument* document = html::htmlViewDocument(view.chatHtml().browserWindow());
    return document != nullptr ? document->elementsByTagName(L"DIV").size() : 0;
  }
  CWnd owner;
  VRQ::Data::Directory::Contact sender;
  InstantMessageController controller;
  VRQ::UI::InstantMessageView view;
};

// One conversation of `count` messages; the view's making is not timed.
double converse(std::int64_t count, bool* shown = nullptr) {
  Conversation conversation;
  const double ns = conversation.receiveTimed(count);
  if (shown != nullptr) *shown = conversation.linesShown() == static_cast<std::size_t>(count);
  return ns;
}

void BM_ConversationReceived(benchmark::State& state) {
  QuietContext context;
  double ns = 0;
  for (auto _ : state) {
    bool shown = false;
    ns = converse(state.range(0), &shown);
    state.SetIterationTime(ns * 1e-9);
    if (!shown) {
      state.SkipWithError("the view does not show the messages received");
      break;
    }
  }
  state.counters["ns_per_message"] = ns / double(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConversationReceived)->Arg(10)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The CPU time per message at 1,000 against that at 10, in alternating
// rounds (the order swapped each round); the median of the rounds' ratios.
void BM_PerMessageRatio(benchmark::State& state) {
  QuietContext context;
  constexpr int kShortOnes = 20;
  std::vector<double> ratios, smalls, larges;
  for (auto _ : state) {
    for (int round = 0; round < 5; ++round) {
      double small = 0, large = 0;
      auto shortOnes = [&] {
        for (int i = 0; i < kShortOnes; ++i) small += converse(10) / (10.0 * kShortOnes);
      };
      if (round % 2 != 0) shortOnes();
      large = converse(1000) / 1000;
      if (round % 2 == 0) shortOnes();
      ratios.push_back(large / small);
      smalls.push_back(small);
      larges.push_back(large);
    }
  }
  const double ratio = bench::median(ratios);
  state.counters["ns_per_message_10"] = bench::median(smalls);
  state.counters["ns_per_message_1000"] = bench::median(larges);
  state.counters["ratio"] = ratio;
  state.counters["goal_max"] = 1.5;
  state.SetLabel(ratio <= 1.5 ? "goal met" : "GOAL MISSED");
}
BENCHMARK(BM_PerMessageRatio)->Iterations(1)->Unit(benchmark::kMillisecond);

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
  if (client.desk().findWindow(VRQTest::demo::kTipTitle) != 0) {
    client.clickIn(VRQTest::demo::kTipTitle, VRQTest::demo::kTipCloseX, VRQTest::demo::kTipCloseY);
    need(client.desk().waitUntilGone(VRQTest::demo::kTipTitle, 120), "the tip of the day's end");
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
