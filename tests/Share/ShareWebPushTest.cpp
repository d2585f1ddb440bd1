// Web pages pushed to ann and received from her: typed and browser
// addresses, the automatic push on the manual clock, the delivery results on
// the row, and what a received page may be opened as.
#include <gtest/gtest.h>

#include "Controller/Share/DDEManager.h"
#include "ShareWorld.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "support/ManualTimerClock.h"
#include "vrqnetwork/SimulatedCollab.h"

namespace VRQTest {
namespace {

using VRQ::Controller::SingleEditRequest;
using VRQ::Controller::WebPushRequest;

// The 100 ms leave room to see a row pending before its result arrives.
const char* const kTakesPushes = R"({"taskMs": 100})";

// The pushes ann's service saw.
Lines pushesSeen(ShareWorld& w) {
  Lines pushes;
  for (const std::string& line : w.s.service().simulatedCollab().seen()) {
    // Keeps the log's order and skips its other lines; 5 is the length of "push ", so the space
    // has to match as well.
    if (line.compare(0, 5, "push ") == 0) pushes.push_back(line);
  }
  return pushes;
}

TEST(ShareWebPush, ATypedAddressIsPushedWithHttpUnlessItNamesItsKind) {
  const struct {
    const wchar_t* typed;
    const char* pushed;
    const char* row;
  } cases[] = {
      {L"example.test/a", "http://example.test/a", "Web page http://example.test/a | Web page sent | 0"},
      {L"https://example.test/b", "https://example.test/b", "Web page https://example.test/b | Web page sent | 0"},
      {L"mailto:bob@example.test", "mailto:bob@example.test", "mailto:bob@example.test | E-mail link sent | 0"},
      {L"example.test:8080", "http://example.test:8080", "Web page http://example.test:8080 | Web page sent | 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(u8(c.typed));
    ShareWorld w(kTakesPushes);
    // No browser page: the one-line dialog asks, without a length limit.
    w.boxes.dialog = [&](unsigned long id, void* data) {
      auto* request = static_cast<SingleEditRequest*>(data);
      EXPECT_EQ(id, 6121u);
      EXPECT_EQ(request->maxLength, std::wstring::npos);
      request->text = c.typed;
      // Zero confirms the dialog; the cancelled case in the next test returns 1.
      return 0;
    };
    // The result tells whether the automatic push is now running, so a single push gives false.
    EXPECT_FALSE(w.share->onSendWebPage());
    w.s.advance(0);
    ASSERT_EQ(w.listener.entries.size(), 1u);
    // Pending until ann's service answers.
    const std::string row = c.row;
    EXPECT_EQ(describe(*w.listener.entries[0]), row.substr(0, row.find(" | ")) + " | Pending... | 0");
    w.s.advance(100);
    EXPECT_EQ(describe(*w.listener.entries[0]), c.row);
    EXPECT_EQ(pushesSeen(w), (Lines{std::string("push sip:ann@example.test ") + c.pushed}));
  }
}

TEST(ShareWebPush, NothingIsPushedWhenTheDialogIsCancelledOrLeftEmptyOrTheServiceIsDown) {
  ShareWorld w(kTakesPushes);
  w.boxes.dialog = [](unsigned long, void*) { return 1; };
  w.share->onSendWebPage();
  w.boxes.dialog = [](unsigned long, void*) { return 0; };  // confirmed empty
  w.share->onSendWebPage();
  w.boxes.connected = false;
  w.share->onSendWebPage();
  // Far longer than the 100 ms a push takes, so one that was merely late would show up here.
  w.s.advance(1000);
  EXPECT_TRUE(w.listener.entries.empty());
  EXPECT_TRUE(pushesSeen(w).empty());
}

TEST(ShareWebPush, TheBrowsersPageIsOfferedForConfirmationAndABlankPageCountsAsNone) {
  ShareWorld w(kTakesPushes);
  std::vector<unsigned long> asked;
  w.boxes.dialog = [&](unsigned long id, void* data) {
    asked.push_back(id);
    // The dialog's id decides which request type stands behind the void pointer, so the cast has
    // to wait for this test. For 6121 the text is left empty and confirmed, which pushes nothing;
    // that is why a single push is expected at the end.
    if (id == 6128) {
      auto* request = static_cast<WebPushRequest*>(data);
      EXPECT_EQ(request->text, L"http://example.test/seen");
      EXPECT_FALSE(request->autoPushAvailable);  // no call with ann
      // The edited address must be the one sent, which shows that the text is read back from the
      // request after the dialog closes.
      request->text = L"http://example.test/edited";
    }
    return 0;
  };
  w.services.browserPage = L"http://example.test/seen";
  w.share->onSendWebPage();
  w.services.browserPage = L"about:blank";
  w.share->onSendWebPage();
  EXPECT_EQ(asked, (std::vector<unsigned long>{6128, 6121}));
  w.s.advance(100);
  EXPECT_EQ(pushesSeen(w), (Lines{"push sip:ann@example.test http://example.test/edited"}));
}

TEST(ShareWebPush, TheAutomaticPushSendsEachNewPageEveryThreeSecondsWhileTheCallLasts) {
  // Declared before the world so that it is destroyed after it, and timers started by the
  // controller do not outlive their clock.
  ManualTimerClock clock;
  ShareWorld w(kTakesPushes);
  // The live call is what makes the automatic push available in the dialog.
  w.services.liveCall = true;
  w.services.browserPage = L"http://example.test/1";
  w.boxes.dialog = [](unsigned long id, void* data) {
    EXPECT_EQ(id, 6128u);
    auto* request = static_cast<WebPushRequest*>(data);
    EXPECT_TRUE(request->autoPushAvailable);
    request->autoPush = true;
    return 0;
  };
  EXPECT_TRUE(w.share->onSendWebPage());
  // The service announces each push on the same queue from its own thread;
  // settled first, so that a tick waits on the scheduler's functor alone.
  w.s.advance(0);
  w.boxes.dialog = [](unsigned long, void*) {
    ADD_FAILURE() << "the automatic push asks nothing";
    return 1;
  };
  // One tick: the scheduler queues the push on the modal queue.
  auto tick = [&] {
    clock.advance(ACE_Time_Value(3));
    ASSERT_TRUE(w.s.queue().waitForFunctors(1));
    w.s.queue().runAll();
    w.s.advance(0);
  };
  tick();  // the same page: not pushed again
  w.services.browserPage = L"http://example.test/2";
  tick();
  w.services.browserPage = L"";  // no page this time: skipped, still running
  tick();
  EXPECT_TRUE(w.share->isAutoWebPush());
  w.services.liveCall = false;
  // A page not yet sent is put in place, so a tick that ignored the end of the call would be seen
  // pushing it.
  w.services.browserPage = L"http://example.test/3";
  tick();  // the call is over: the push stops and sends nothing
  EXPECT_FALSE(w.share->isAutoWebPush());
  w.s.advance(100);
  EXPECT_EQ(pushesSeen(w), (Lines{"push sip:ann@example.test http://example.test/1",
                                  "push sip:ann@example.test http://example.test/2"}));
}

TEST(ShareWebPush, StoppingTheAutomaticPushCancelsItsNextTick) {
  ManualTimerClock clock;
  ShareWorld w(kTakesPushes);
  w.services.liveCall = true;
  w.services.browserPage = L"http://example.test/1";
  w.boxes.dialog = [](unsigned long, void* data) {
    static_cast<WebPushRequest*>(data)->autoPush = true;
    return 0;
  };
  w.share->onSendWebPage();
  w.s.advance(0);
  w.share->stopAutoWebPush();
  EXPECT_FALSE(w.share->isAutoWebPush());
  // A tick after the stop: a push of its own, on the same queue, comes first
  // if the cancelled one were still there.
  w.services.browserPage = L"http://example.test/2";
  // The page has just changed because an unchanged one is not pushed again; with the old page a
  // surviving tick would go unseen.
  clock.advance(ACE_Time_Value(3));
  // With the tick cancelled, the queue could stay empty and the wait below would have nothing to
  // count, so a default functor is queued to satisfy it.
  w.s.queue().push_back(VRQ::Functor(), 0);
  ASSERT_TRUE(w.s.queue().waitForFunctors(1));
  w.s.queue().runAll();
  w.s.advance(100);
  EXPECT_EQ(pushesSeen(w), (Lines{"push sip:ann@example.test http://example.test/1"}));
}

TEST(ShareWebPush, TheDeliveryResultShowsOnTheRowAndARefusedMessageAsNoWebPush) {
  // Results 1 and 7 leave the same row and differ in the box. For 1 only the start of the line is
  // given, which leaves the message itself open; a null box means that none may appear.
  const struct {
    int result;
    const char* row;
    const char* box;
  } cases[] = {
      {0, "Web page http://example.test/ | Web page sent | 0", nullptr},
      {1, "Web page http://example.test/ | Web page could not be sent | 0", "info"},
      // The service refusing the message: the box says pushes are not taken.
      {7, "Web page http://example.test/ | Web page could not be sent | 0",
       "info Service unsupported ann does not have support for WebPush. 0/0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    ShareWorld w(R"({"taskMs": 100, "pushResult": )" + std::to_string(c.result) + "}");
    w.boxes.dialog = [](unsigned long, void* data) {
      static_cast<SingleEditRequest*>(data)->text = L"http://example.test/";
      return 0;
    };
    w.share->onSendWebPage();
    w.s.advance(100);
    ASSERT_EQ(w.listener.entries.size(), 1u);
    EXPECT_EQ(describe(*w.listener.entries[0]), c.row);
    Lines boxes;
    for (const std::string& line : w.boxes.lines) {
      if (line.compare(0, 5, "info ") == 0) boxes.push_back(line);
    }
    if (c.box == nullptr) {
      EXPECT_TRUE(boxes.empty());
    } else {
      ASSERT_EQ(boxes.size(), 1u);
      // Compares as many characters as the expected text has, so it is a test of the beginning and
      // the rest of the line is free.
      EXPECT_EQ(boxes[0].compare(0, std::string(c.box).size(), c.box), 0) << boxes[0];
    }
  }
}

TEST(ShareWebPush, AResultAfterTheConversationEndedChangesNothingAndIsStillShown) {
  // A failing result is used because, as the test before shows, a successful one brings up no box
  // that could be looked for.
  ShareWorld w(R"({"taskMs": 100, "pushResult": 1})");
  w.boxes.dialog = [](unsigned long, void* data) {
    static_cast<SingleEditRequest*>(data)->text = L"example.test";
    return 0;
  };
  w.share->onSendWebPage();
  w.s.advance(0);
  w.share.reset();
  // Empties the listener of what the push and the end of the conversation reported, so that
  // anything found later comes from the result alone.
  w.listener.take();
  w.s.advance(100);
  EXPECT_TRUE(w.listener.take().empty());
  EXPECT_EQ(w.boxes.lines.back().compare(0, 5, "info "), 0);
}

// What arrives, and what is opened with automatic opening off (the user is
// asked, and answers no) and on (opened as it arrives).
struct Received {
  const char* url;
  const char* row;  // nullptr: refused, no row
  const char* opened;
  // True for accepted web pages; a mail link is opened without the question.
  bool asks;
};
// The first entry has to be an accepted web page, because the automatic opening test answers the
// question on it. The refused ones include a scheme in mixed case, one followed by "//", and http
// without its slashes.
const Received kReceived[] = {
    {"http://example.test/a", "Web page http://example.test/a | Web page received | 1", "http://example.test/a", true},
    {"https://example.test/b", "Web page https://example.test/b | Web page received | 1", "https://example.test/b",
     true},
    {"example.test/c", "Web page http://example.test/c | Web page received | 1", "http://example.test/c", true},
    {"mailto:ann@example.test", "mailto:ann@example.test | E-mail link received | 1", "mailto:ann@example.test", false},
    {"javascript:alert(1)", nullptr, nullptr, false},
    {"JavaScript://%0aalert(1)", nullptr, nullptr, false},
    {"file:///etc/passwd", nullptr, nullptr, false},
    {"quenby:call?sip:eve@example.test", nullptr, nullptr, false},
    {"http:example.test", nullptr, nullptr, false},
};

std::string pushScript() {
  std::string pushes;
  int at = 100;
  for (const Received& r : kReceived) {
    pushes +=
        std::string(pushes.empty() ? "" : ",") + R"({"at": )" + std::to_string(at) + R"(, "url": ")" + r.url + "\"}";
    // Spaced by 100 so that each advance(100) in the tests below delivers exactly the next entry
    // of the table.
    at += 100;
  }
  return R"({"pushes": [)" + pushes + "]}";
}

TEST(ShareWebPush, ReceivedPagesOpenOnlyAsHttpHttpsOrMailAndAreAskedForUnlessAutomatic) {
  ShareWorld w(pushScript());
  w.boxes.answer = 3;  // No: every page asks again
  w.s.advance(0);
  for (const Received& r : kReceived) {
    SCOPED_TRACE(r.url);
    const std::size_t before = w.listener.entries.size();
    w.s.advance(100);
    if (r.row == nullptr) {
      EXPECT_EQ(w.listener.entries.size(), before);
      continue;
    }
    ASSERT_EQ(w.listener.entries.size(), before + 1);
    TaskEntry* entry = w.listener.entries.back();
    EXPECT_EQ(describe(*entry), r.row);
    EXPECT_TRUE(w.services.take().empty());  // nothing opens by itself
    // Cleared so that the count after the action covers its own question alone.
    w.boxes.lines.clear();
    w.share->performAction(entry->getId(), TaskEntry::Open);
    EXPECT_EQ(w.boxes.lines.size(), r.asks ? 1u : 0u);
    if (r.asks) {
      EXPECT_EQ(w.boxes.lines[0],
                "box Web page received Open the web pages this contact sends without asking, until the sharing session "
                "ends? 2/2");
    }
    // The page opens even though the answer was No: that answer declines automatic opening for
    // later pages, not the page being opened.
    EXPECT_EQ(w.services.take(), (Lines{std::string("open ") + r.opened}));
    EXPECT_FALSE(w.share->isOpenWebPageAuto());
  }
}

TEST(ShareWebPush, WithAutomaticOpeningReceivedPagesOpenAsTheyArriveButOtherSchemesNever) {
  ShareWorld w(pushScript());
  w.s.advance(0);
  w.s.advance(100);
  // Yes to the first question: the pages after it open by themselves.
  w.share->performAction(w.listener.entries.back()->getId(), TaskEntry::Open);
  EXPECT_TRUE(w.share->isOpenWebPageAuto());
  // Drops the opening of the first page, which was asked for by hand, before the automatic ones
  // are counted.
  w.services.take();
  // Starts at 1 because the first entry has already arrived. A refused address must leave the list
  // of openings empty even now.
  for (std::size_t i = 1; i < sizeof kReceived / sizeof kReceived[0]; ++i) {
    const Received& r = kReceived[i];
    SCOPED_TRACE(r.url);
    w.s.advance(100);
    EXPECT_EQ(w.services.take(), r.opened ? Lines{std::string("open ") + r.opened} : Lines{});
  }
}

TEST(ShareWebPush, TheBrowserQueryAnswersEmptyHereAndReadsTheUrlOutOfAReply) {
  EXPECT_EQ(VRQ::UI::DDEManager::instance().getCurrentBrowserURL(1000), L"");
  // The address is the first quoted field, without its quotes, and what follows it is ignored. A
  // lone quote and an empty reply both give an empty address.
  const struct {
    const wchar_t* reply;
    const wchar_t* url;
  } replies[] = {
      {L"\"http://example.test/\",\"Example\",\"0x1\"", L"http://example.test/"},
      {L"\"http://example.test/\"", L"http://example.test/"},
      {L"\"", L""},
      {L"", L""},
  };
  for (const auto& r : replies) EXPECT_EQ(VRQ::UI::DDEManager::urlFromWindowInfo(r.reply), r.url) << u8(r.reply);
}

}  // namespace
}  // namespace VRQTest
