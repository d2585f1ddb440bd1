// The conversation with a scripted party: sending, receiving, the limit,
// delivery results, typing, the close handshake and links.

#include <gtest/gtest.h>

#include "Controller/IM/ViewlessInstantMessageController.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "IMFixture.h"
#include "Misc/StringUtils.h"
#include "vrqdata/IMLog.h"
#include "vrqnetwork/SimulatedMessaging.h"

namespace conversationtest {
namespace {

using VRQTest::IMTest;
using VRQTest::Lines;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The exchange comes back within advance(0), while its delivery result needs more time. That is
// why the first take() shows the four steps of sending without a "done". The order matters to the
// view: the new session is announced first, then the plain text, then the HTML.
TEST_F(IMTest, AMessageOfExactlyTheLimitIsSentAndOneMoreIsRefusedWithALine) {
  type(std::wstring(1000, L'x'));
  s.advance(0);
  Lines seen = view.take();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "view sent");
  EXPECT_EQ(seen[1], "session out");
  EXPECT_EQ(seen[2], "plain " + std::string(1000, 'x'));
  EXPECT_TRUE(contains(seen[3], "out ") && contains(seen[3], std::string(1000, 'x')));
  EXPECT_EQ(im->getMessage(), L"");

  // The refusal happens inside sendMessage, before the network is reached, so there is no second
  // "view sent". The typed text is dropped all the same, as the empty getMessage() at the end
  // shows.
  type(std::wstring(1001, L'x'));
  s.advance(1000);
  seen = view.take();
  // The line at once; then the result of the first message.
  ASSERT_EQ(seen.size(), 2u) << seen.back();
  EXPECT_TRUE(contains(seen[0], "Message too long.") &&
              contains(seen[0], "The message you have typed is too long to send."))
      << seen[0];
  EXPECT_EQ(seen[1], "done 0");
  EXPECT_EQ(im->getMessage(), L"");
}

// 997 is chosen so that the opening tag brings the text to exactly 1000, which would still pass.
// The closing tag added on sending makes it 1004, so the length must be measured after the markup
// is closed. No time needs to pass, because the refusal is immediate.
TEST_F(IMTest, MarkupAddedByTheCloseCountsTowardsTheLimit) {
  im->addTextToMessage(std::wstring(997, L'x'), 1, 0, 0, 0, false);  // "<B>" + 997 + "</B>" = 1004
  im->sendMessage();
  const Lines seen = view.take();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_TRUE(contains(seen[0], "Message too long."));
}

// Ann speaks at 1000 while the fixture's SetUp advances just 300, so the message is still to come
// when a test begins, and the test decides when it arrives.
struct ReceivedTest : IMTest {
  ReceivedTest()
      : IMTest(R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann",
                  "says": [{"at": 1000, "text": "hi <i>you</i>"}]}]})") {}
};

// The view hears of the new session before the message itself, and gets the plain text before the
// HTML. The log line, the sound and the active state follow from the same exchange.
TEST_F(ReceivedTest, AReceivedMessageIsTakenLoggedAnnouncedPlainThenAsHtmlAndSounded) {
  s.advance(1000);
  const Lines seen = view.take();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], "session in");
  EXPECT_EQ(seen[1], "plain hi <i>you</i>");
  EXPECT_TRUE(contains(seen[2], "in ") && contains(seen[2], "hi <i>you</i>")) << seen[2];
  EXPECT_EQ(services.take(), (Lines{"sound"}));
  EXPECT_TRUE(im->inActiveIM());
  ASSERT_EQ(im->getLog()->getLines().size(), 1u);
  EXPECT_EQ(im->getLog()->getLines()[0].kind, VRQ::Data::IMLog::Incoming);
  // No live handle means that the controller took the exchange and has released it.
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::InstantMessage), 0u);
}

// Session routing is the network library's message listener once it is
// attached: a message nobody has a window for reaches the window-less
// controller, which takes it with its sound.
TEST_F(ReceivedTest, SessionRoutingAttachedToTheNetworkTakesTheMessage) {
  // It reports room for more windows but never creates one. Being declared before the sessions
  // object, which is given its address, it also outlives it.
  struct Windows : VRQ::Controller::ISessionViews {
    bool canOpenMoreWindows(int) override { return true; }
    unsigned long createSessionView(int, VRQ::Controller::SessionViewParams*, bool) override {
      return INVALID_VIEW_ID;
    }
    bool showView(unsigned long, int) override { return false; }
    unsigned long createView(unsigned long, void*, bool) override { return INVALID_VIEW_ID; }
    void infoBox(const std::wstring&, const std::wstring&, int, int) override {}
  } windows;
  VRQ::Controller::SessionListenersManager sessions;
  sessions.setNetwork(&s.net());
  sessions.setViews(&windows);
  // The maker returns a bare pointer and the test keeps no copy, so nothing here deletes the
  // controller.
  sessions.setViewlessIMMaker([]() -> VRQ::Controller::IViewlessIMReceiver* {
    return new VRQ::Controller::ViewlessInstantMessageController(VRQ::Controller::ClientContext::current());
  });
  sessions.setViewlessModeForIM(true);
  // From here the message goes to session routing and not to the fixture's Routing, which is why
  // the view below stays empty although its controller is still alive. The network, the views and
  // the maker are set before this call, so that all are in place when a message arrives.
  sessions.attachNetwork();
  s.advance(1000);
  EXPECT_EQ(view.take(), Lines{});
  EXPECT_EQ(services.take(), (Lines{"sound"}));
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::InstantMessage), 0u);
  sessions.shutdown();
}

// The setting silences the sound and nothing else: the same three announcements still reach the
// view.
TEST_F(ReceivedTest, WithTheSoundAlertOffNoSoundPlays) {
  services.soundAlert = false;
  s.advance(1000);
  EXPECT_EQ(services.take(), Lines{});
  EXPECT_EQ(view.take().size(), 3u);
}

TEST_F(IMTest, AMessageSentUnshownOnlyAwaitsItsResult) {
  // Routing rewrites the type of a sent exchange to this value before handing it on. With type 2
  // the controller neither logs nor announces the message, but it still waits for the result and
  // releases the handle, as "done 0" and the live count of zero show.
  routing.sentAs = 2;
  type(L"quiet");
  s.advance(0);
  EXPECT_EQ(view.take(), (Lines{"view sent"}));
  EXPECT_TRUE(im->getLog()->getLines().empty());
  s.advance(1000);
  EXPECT_EQ(view.take(), (Lines{"done 0"}));
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::InstantMessage), 0u);
}

TEST_F(IMTest, AnUnknownTypeIsNeitherTakenNorKept) {
  routing.sentAs = 7;
  // Stands in for Routing to pass on a type the controller does not know, and keeps the handler so
  // that the test can release it itself.
  struct Keep : VRQ::Net::INewMessageListener {
    VRQ::Controller::InstantMessageController* im;
    VRQ::Net::InstantMessageHandler* handler = nullptr;
    void onIM(VRQ::Net::InstantMessageHandler* h, const IMDetails& d) override {
      handler = h;
      IMDetails odd = d;
      odd.type = 7;
      im->onIM(h, odd);
    }
  } keep;
  keep.im = im.get();
  s.net().setIMListeners(&keep);
  type(L"odd");
  s.advance(0);
  ASSERT_NE(keep.handler, nullptr);
  EXPECT_EQ(view.take(), (Lines{"view sent"}));
  EXPECT_TRUE(im->getLog()->getLines().empty());
  EXPECT_EQ(services.take(), Lines{});
  // Still the client's to release: nobody took it or waits for its result.
  s.net().instantMessageHandler_Release(keep.handler);
  // The listener goes back to Routing because Keep is a local, while the fixture's destructor
  // still advances time after it is gone.
  s.net().setIMListeners(&routing);
  s.advance(1000);
  // No "done" arrives, so the controller did not sign up for the result of an exchange it refused.
  EXPECT_EQ(view.take(), Lines{});
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::InstantMessage), 0u);
}

// Ann has no result entry and stands for a successful delivery. The others fail with the kind in
// their name, except "k2r", which adds a reason to kind 2, and "kp", which adds a problem key to
// kind 1.
struct ResultsTest : IMTest {
  ResultsTest()
      : IMTest(R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann"},
          {"address": "sip:k1@example.test", "result": {"kind": 1}},
          {"address": "sip:k2@example.test", "result": {"kind": 2}},
          {"address": "sip:k2r@example.test", "result": {"kind": 2, "reason": "in a meeting"}},
          {"address": "sip:k3@example.test", "result": {"kind": 3}},
          {"address": "sip:k4@example.test", "result": {"kind": 4}},
          {"address": "sip:k5@example.test", "result": {"kind": 5}},
          {"address": "sip:k6@example.test", "result": {"kind": 6}},
          {"address": "sip:k7@example.test", "result": {"kind": 7}},
          {"address": "sip:k8@example.test", "result": {"kind": 8}},
          {"address": "sip:k9@example.test", "result": {"kind": 9}},
          {"address": "sip:k10@example.test", "result": {"kind": 10}},
          {"address": "sip:kp@example.test", "result": {"kind": 1, "problemKey": "INSTANTMESSAGE_UNKNOWNERROR_MSG"}}]})") {}
};

// One table serves the conversation's line and the result handler's box.
const struct {
  // The part of the address before the at sign. It is also the name expected in the texts, since
  // these parties have no display name in the scenario.
  const char* user;
  const char* title;
  // Matched as a part of the line, so it may be just a beginning, as with "k9 ". It is written as
  // HTML, hence the &quot; in the timeout text. For "kp" the problem key takes over: the title is
  // that of kind 9, not "User Unavailable".
  const char* text;
} kResultCases[] = {
    {"k1", "User Unavailable", "k1 is Unavailable. Please try again later."},
    {"k2", "User Busy", "k2 is busy. Please try again later."},
    {"k2r", "User Busy", "k2r is busy due to reason: in a meeting."},
    {"k3", "User Unknown", "k3 is Unknown. Please check the address and try again."},
    {"k4", "Request timed out", "to &quot;k4&quot; timed out."},
    {"k5", "Unknown error", "Unknown error. Contact your next level of support."},
    {"k6", "Instant Message to k6 not Confirmed", "Delivery of your instant message to k6 has not been confirmed."},
    {"k7", "Service unsupported", "k7 does not have support for instant messages."},
    {"k8", "Service unsupported", "k8 does not have support for WebPush."},
    {"k9", "Registration Problem", "k9 "},
    {"k10", "Unknown error", "Unknown error. Contact your next level of support."},
    {"kp", "Registration Problem", "Unknown error. Contact your next level of support."},
};

TEST_F(ResultsTest, EachFailedDeliveryBecomesTheLineOfItsKind) {
  for (const auto& c : kResultCases) {
    // Sent through the network directly, past the controller's own sendMessage. Routing still
    // hands the exchange to the controller, which takes it and hears the result although the
    // address is not its party's.
    s.net().sendIM(VRQ::fromUtf8(std::string("sip:") + c.user + "@example.test"), L"hello");
    s.advance(1000);
    const Lines seen = view.take();
    std::string line;
    // The view also hears of the sending and of the result, so the error line is picked out of the
    // list by its mark.
    for (const std::string& l : seen)
      if (contains(l, "line error")) line = l;
    EXPECT_TRUE(contains(line, c.title) && contains(line, c.text)) << c.user << ": " << line;
  }
  EXPECT_TRUE(boxes.lines.empty());
}

TEST_F(ResultsTest, TheViewlessControllerShowsEachFailureInABoxAndForgetsItsHandlers) {
  VRQ::Controller::ViewlessInstantMessageController viewless(VRQ::Controller::ClientContext::current());
  routing.viewless = &viewless;
  for (const auto& c : kResultCases) {
    s.net().sendIM(VRQ::fromUtf8(std::string("sip:") + c.user + "@example.test"), L"hello");
    s.advance(0);
    // The exchange has been taken but not yet answered. The count drops to zero once the result
    // arrives, so no result handler is left behind.
    EXPECT_EQ(viewless.pendingResults(), 1u);
    s.advance(1000);
    EXPECT_EQ(viewless.pendingResults(), 0u);
    ASSERT_EQ(boxes.lines.size(), 1u) << c.user;
    std::string text = c.text;
    // The box shows plain text where the conversation's line shows HTML, so the escaped quotes
    // would not match. The end of the sentence is enough to recognise it.
    if (contains(text, "&quot;")) text = "timed out.";
    EXPECT_TRUE(contains(boxes.lines[0], std::string("info ") + c.title) && contains(boxes.lines[0], text))
        << boxes.lines[0];
    boxes.lines.clear();
  }
  // A delivery that succeeds opens no box.
  s.net().sendIM(L"sip:ann@example.test", L"delivered");
  s.advance(1000);
  EXPECT_TRUE(boxes.lines.empty());
  // The local controller is about to be destroyed, and Routing prefers it over the window's
  // controller for as long as the pointer is set.
  routing.viewless = nullptr;
}

// advance(0) lets the controller take the exchange and start waiting, and only then is it
// destroyed. The box must still appear, so whatever waits for the result may not depend on the
// controller being alive.
TEST_F(ResultsTest, APendingResultOutlivesTheViewlessControllerAndStillShowsItsBox) {
  auto viewless =
      std::make_unique<VRQ::Controller::ViewlessInstantMessageController>(VRQ::Controller::ClientContext::current());
  routing.viewless = viewless.get();
  s.net().sendIM(L"sip:k1@example.test", L"hello");
  s.advance(0);
  viewless.reset();
  routing.viewless = nullptr;
  s.advance(1000);
  ASSERT_EQ(boxes.lines.size(), 1u);
  EXPECT_TRUE(contains(boxes.lines[0], "User Unavailable"));
}

struct ViewlessReceiveTest : ReceivedTest {};

// Routing gives the exchange to the window-less controller first. The window's controller
// therefore hears nothing and the view stays empty, while the sound plays and the handle is
// released as usual.
TEST_F(ViewlessReceiveTest, TheViewlessControllerTakesAReceivedMessageWithTheSoundAndShowsNothing) {
  VRQ::Controller::ViewlessInstantMessageController viewless(VRQ::Controller::ClientContext::current());
  routing.viewless = &viewless;
  s.advance(1000);
  EXPECT_EQ(services.take(), (Lines{"sound"}));
  EXPECT_EQ(view.take(), Lines{});
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::InstantMessage), 0u);
  routing.viewless = nullptr;
}

struct TypingTest : IMTest {
  // The library asks whether the user is still typing every 1000 ms of simulated time, which sets
  // the rhythm for the typing test below.
  TypingTest() : IMTest(R"({"isComposingPaceMs": 1000, "parties": [{"address": "sip:ann@example.test"}]})") {}
};

TEST_F(TypingTest, TheFirstKeyIsSentAtOnceThenOnlyAtTheLibrarysPace) {
  auto& messaging = s.service().simulatedMessaging();
  im->notifyTyping();
  im->notifyTyping();
  s.advance(0);
  EXPECT_EQ(messaging.typingSeen(), (Lines{"sip:ann@example.test 0"}));
  // Up to the library's next question nothing more goes out.
  auto untilSeen = [&](std::size_t count) {
    for (int step = 0; step < 50 && messaging.typingSeen().size() < count; ++step) s.advance(100);
  };
  untilSeen(2);
  // The second key came after the first report: active once more.
  EXPECT_EQ(messaging.typingSeen(), (Lines{"sip:ann@example.test 0", "sip:ann@example.test 0"}));
  untilSeen(3);  // nothing typed since: idle
  EXPECT_EQ(messaging.typingSeen(),
            (Lines{"sip:ann@example.test 0", "sip:ann@example.test 0", "sip:ann@example.test 1"}));
  s.advance(2000);
  s.advance(0);  // what the library sent at its last question reaches the party
  // The size is taken here because idle reports may have been added during the pause. What counts
  // is that the next key adds exactly one.
  const std::size_t before = messaging.typingSeen().size();
  EXPECT_EQ(messaging.typingSeen().back(), "sip:ann@example.test 1");
  im->notifyTyping();  // after a pause, at once again
  s.advance(0);
  EXPECT_EQ(messaging.typingSeen().size(), before + 1);
  EXPECT_EQ(messaging.typingSeen().back(), "sip:ann@example.test 0");
}

// The typing session is already running, so closing is not possible even before close() is called.
// Asking twice must not end it twice: "can close" appears once, and not before the session has
// ended.
TEST_F(TypingTest, CloseWaitsForTheSessionToEndAndAnnouncesItOnce) {
  EXPECT_FALSE(im->canCloseSession());
  im->close(true);
  im->close(true);
  EXPECT_FALSE(im->canCloseSession());
  EXPECT_EQ(view.take(), Lines{});
  s.advance(5000);
  EXPECT_EQ(view.take(), (Lines{"can close"}));
  EXPECT_TRUE(im->canCloseSession());
  s.advance(5000);
  EXPECT_EQ(view.take(), Lines{});
}

TEST_F(TypingTest, WithTheFeatureOffNothingReachesTheLibrary) {
  services.features = 0;
  // The controller is made again after the feature is switched off, since the fixture's own was
  // made with it on. Without a typing session it can close at once and has no ending to announce.
  makeController(session.party);
  EXPECT_TRUE(im->canCloseSession());
  im->notifyTyping();
  im->close(true);
  s.advance(3000);
  EXPECT_EQ(s.service().simulatedMessaging().typingSeen(), Lines{});
  EXPECT_EQ(view.take(), Lines{});
}

// The scheme is matched without regard to case, as "MAILTO" shows, and is cut off before mail, FTP
// and call addresses are passed on. An unknown "cmd" link does nothing at all. The "refused" marks
// come from the real opener, which the fixture calls for any address that is not a web link.
TEST_F(IMTest, LinksOpenOnlyWhatTheirSchemeAllows) {
  const struct {
    const wchar_t* url;
    Lines services;
    Lines boxes;
  } cases[] = {
      {L"ftp://files.example.test/a", {"ftp files.example.test/a"}, {}},
      {L"MAILTO:ann@example.test", {"mail ann@example.test"}, {}},
      {L"sip:bob@example.test", {}, {"call bob@example.test at 0 precedence -1"}},
      {L"sips:bob@example.test", {}, {"call bob@example.test at 0 precedence -1"}},
      {L"cmd://somethingElse", {}, {}},
      {L"file:///etc/passwd", {"url file:///etc/passwd refused"}, {}},
      {L"javascript:alert(1)", {"url javascript:alert(1) refused"}, {}},
      {L"data:text/html,x", {"url data:text/html,x refused"}, {}},
      {L"FILE:///bin/sh", {"url FILE:///bin/sh refused"}, {}},
      {L"https://example.test/a", {"url https://example.test/a"}, {}},
  };
  for (const auto& c : cases) {
    im->onLinkClicked(c.url);
    EXPECT_EQ(services.take(), c.services) << VRQ::toUtf8(c.url);
    EXPECT_EQ(boxes.lines, c.boxes) << VRQ::toUtf8(c.url);
    boxes.lines.clear();
  }
}

TEST_F(IMTest, TimestampsToggleAndAreAnnounced) {
  // The toggle returns the new state. Timestamps start switched on, so the first call gives false.
  EXPECT_FALSE(im->toggleTimestamp());
  EXPECT_TRUE(im->toggleTimestamp());
  EXPECT_EQ(view.take(), (Lines{"timestamps off", "timestamps on"}));
}

using VRQTest::IMTest;
using VRQTest::Lines;

TEST_F(IMTest, TheViewlessControllerAwaitsTypesOneAndTwoAndLeavesOtherTypesAlone) {
  VRQ::Controller::ViewlessInstantMessageController viewless(VRQ::Controller::ClientContext::current());
  routing.viewless = &viewless;
  // Types 1 and 2 are treated alike here: one pending result, gone after the answer, and no sound,
  // which is kept for received messages.
  for (int type : {1, 2}) {
    routing.sentAs = type;
    s.net().sendIM(L"sip:ann@example.test", L"hello");
    s.advance(0);
    EXPECT_EQ(viewless.pendingResults(), 1u) << type;
    s.advance(1000);
    EXPECT_EQ(viewless.pendingResults(), 0u) << type;
    EXPECT_EQ(services.take(), Lines{}) << "no sound for type " << type;
  }
  // Passes type 3 straight to the window-less controller and keeps the handler, which that
  // controller must leave untouched.
  struct Keep : VRQ::Net::INewMessageListener {
    VRQ::Controller::ViewlessInstantMessageController* viewless;
    VRQ::Net::InstantMessageHandler* handler = nullptr;
    void onIM(VRQ::Net::InstantMessageHandler* h, const IMDetails& d) override {
      handler = h;
      IMDetails odd = d;
      odd.type = 3;
      viewless->onIM(h, odd);
    }
  } keep;
  keep.viewless = &viewless;
  s.net().setIMListeners(&keep);
  s.net().sendIM(L"sip:ann@example.test", L"odd");
  s.advance(0);
  ASSERT_NE(keep.handler, nullptr);
  EXPECT_EQ(viewless.pendingResults(), 0u);
  EXPECT_EQ(services.take(), Lines{});
  s.net().instantMessageHandler_Release(keep.handler);  // nobody else took it
  // Set back before the local listener goes out of scope. The time that passes next would bring a
  // box if the controller had been waiting for the result.
  s.net().setIMListeners(&routing);
  s.advance(1000);
  EXPECT_TRUE(boxes.lines.empty());
  routing.viewless = nullptr;
}

}  // namespace
}  // namespace conversationtest
