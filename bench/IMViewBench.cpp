// The conversation view as a person uses it: one character typed into the
// entry field, then the message sent until its line is drawn (the send path
// reads the character's format, the controller composes and logs the
// message, the view appends the line and repaints). With 1,000 messages in
// the conversation against the same with 10 at the start (the short one
// grows by the few dozen sends measured). Goal: at most 1.5 times; the HTML
// view's append pair (HtmlConversationBench) is the floor.
// What it times is the view's and the controller's share of a send, not the
// window as the client shows it: the view is never skinned (the benchmark
// places its parts by hand and calls doneSkinning() itself, so the skin's
// layout, fonts and images are outside the figure), and the messages go to
// a plug-in of the benchmark's own, not the network (MessagingBench's share).
#include <afxwin.h>
#include <benchmark/benchmark.h>
#include <html/HtmlDocument.h>
#include <html/HtmlView.h>

#include <clocale>
#include <memory>
#include <string>

#include "BenchPair.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/IM/IMServices.h"
#include "Controller/IM/InstantMessageController.h"
#include "UI/IM/InstantMessageView.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace {

using VRQ::Controller::InstantMessageController;

// Every message goes to an IM plug-in, which takes it at once; nothing else
// of the client is asked.
class PluginServices : public VRQ::Controller::IMServices {
 public:
  std::uint32_t getEnabledFeatures() override { return VRQ::Data::ServicePackage::InstantMessaging; }
  bool pluginManagesContact(const std::wstring&) override { return true; }
  bool pluginSendIM(const std::wstring&, const std::wstring&) override { return true; }
  bool spellCheckInitialized() override { return false; }
  bool soundAlertOn() override { return false; }
};

// The view writes, lays out and paints through posted messages (the page
// loads, a written line is laid out, the changed part painted): a line is
// drawn once the thread's queue is idle, as under the client's own loop.
void drainImViewQueue() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
}

struct Conversation {
  explicit Conversation(int messages)
      : controller(VRQ::Controller::ClientContext::current(), nullptr, nullptr,
                   VRQ::Net::RemotePartyInfo(L"sip:ann@example.test", L"Ann")),
        view(&controller) {
    owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 370, 235, nullptr, nullptr);
    view.create(&owner, VRQ::UI::InstantMessageView::Id::instantMessageID, 0);
    view.setBounds(0, 0, 370, 235);
    view.chatHtml().MoveWindow(0, 0, 370, 140);
    view.messageEdit().MoveWindow(0, 164, 370, 50);
    view.doneSkinning();
    drainImViewQueue();
    for (int i = 0; i < messages; ++i) sendOne();
  }
  ~Conversation() { owner.DestroyWindow(); }
  void sendOne() {
    view.messageEdit().SendMessage(WM_CHAR, L'x', 1);
    view.onSend();
    drainImViewQueue();
  }
  // The lines of the conversation's page: one a message once the view
  // holds what was sent.
  std::size_t linesShown() {
    html::HtmlDocument* document = html::htmlViewDocument(view.chatHtml().browserWindow());
    return document != nullptr ? document->elementsByTagName(L"DIV").size() : 0;
  }
  CWnd owner;
  InstantMessageController controller;
  VRQ::UI::InstantMessageView view;
};

void BM_TypeAndSendInLongAgainstShortConversation(benchmark::State& state) {
  std::setlocale(LC_CTYPE, "C.UTF-8");
  PluginServices services;
  VRQ::Controller::ClientContext context;
  context.use(services);
  VRQ::Controller::ClientContext::install(&context);
  for (auto _ : state) {
    Conversation longOne(1000);
    Conversation shortOne(10);
    if (longOne.linesShown() != 1000 || shortOne.linesShown() != 10) {
      state.SkipWithError("the conversations do not show the messages sent");
      break;
    }
    auto subject = [&] { longOne.sendOne(); };
    auto baseline = [&] { shortOne.sendOne(); };
    bench::reportPair(state, bench::comparePair(subject, baseline, 3, 3, 21), 1.5, true);
  }
  VRQ::Controller::ClientContext::install(nullptr);
}
BENCHMARK(BM_TypeAndSendInLongAgainstShortConversation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
