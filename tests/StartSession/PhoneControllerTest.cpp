// The phone panel's controller: the missed calls kept from the call log
// (which entries, in what order, rebuilt on which log events), the
// quick-dial menus and what their commands do, the voice-mail call and the
// message-waiting state a new view learns at once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Controller/CommandTreeText.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/Calls/PhoneController.h"
#include "SessionStartRig.h"
#include "support/CaptureLogger.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/VoiceMailPrefs.h"

namespace startsessiontest::phonecontrollertest {
namespace {

using testing::ElementsAre;
using VRQ::Controller::PhoneController;
using Entry = VRQ::Data::CallLogger::CallLogEntry;
using QuickDial = VRQ::Data::UserPrefs::QuickDialContacts;

// Every call gives the same log, so the entries added by a test and the later changes to them act
// on the one the controller follows.
VRQ::Data::SessionLog& callLog() { return VRQ::Data::SessionLog::instance(); }

// What the phone view hears from its controller.
class ListeningView : public PhoneController::IMissedCallsUpdatedHandler,
                      public PhoneController::IRecentPhoneListUpdatedHandler,
                      public PhoneController::IQuickDialContactEventHandler,
                      public VRQ::Net::IMWIHandler {
 public:
  // Joins the four handler lists of the controller by plain pointer. Being in the lists is not
  // enough to hear log events: the tests call viewAttached() for that.
  explicit ListeningView(PhoneController& c) : c_(c) {
    c_.missedCallsHandlers_.add(this);
    c_.recentPhoneListHandlers_.add(this);
    c_.quickDialHandlers_.add(this);
    c_.mwiHandlers_.add(this);
  }
  // Takes the pointer out of the same four lists while the controller still exists, so the
  // controller must outlive the view.
  ~ListeningView() override {
    c_.missedCallsHandlers_.remove(this);
    c_.recentPhoneListHandlers_.remove(this);
    c_.quickDialHandlers_.remove(this);
    c_.mwiHandlers_.remove(this);
  }
  void onMissedCallsUpdated() override { heard.push_back("missed"); }
  void onRecentPhoneListUpdated() override { heard.push_back("recent"); }
  void onQuickDialChange() override { heard.push_back("quick dials"); }
  void onMWI(bool waiting) override { heard.push_back(waiting ? "mwi on" : "mwi off"); }
  // Swapping empties the record, so a call returns only what was heard since the one before. Tests
  // also use it to throw away what their preparation caused.
  Lines take() {
    Lines out;
    out.swap(heard);
    return out;
  }
  Lines heard;

 private:
  PhoneController& c_;
};

class PhoneControllerTest : public SessionStartRig {
 protected:
  // Runs before the members are destroyed, so the controller is detached while it and the view are
  // both still whole. It also runs for tests that never attached a view.
  ~PhoneControllerTest() override { controller.viewDetached(); }
  // An incoming call as the log keeps it.
  static Entry incoming(const std::wstring& name, VRQ::Data::CallLogger::Time start, bool missed = true,
                        VRQ::Data::CallLogger::Time end = 0) {
    Entry e;
    e.address = VRQ::FullSipAddress(L"sip:" + name + L"@example.test");
    e.displayName = name;
    e.isIncoming = true;
    e.isMissedCall = missed;
    // Both times get the same value, so a start of 0 leaves the entry without either.
    e.time = e.startTime = start;
    e.endTime = end;
    return e;
  }
  // Returns the number of the entry, which later calls such as setCallEndTime() need to name it.
  int add(Entry e) { return callLog().addCallLogEntry(e); }
  // Reads the names from the controller's list at the moment of the call and keeps its order, so a
  // changed display name shows up too.
  std::vector<std::string> missed() {
    std::vector<std::string> names;
    for (auto it = controller.getMissedCallsBegin(); it != controller.getMissedCallsEnd(); ++it)
      names.push_back(VRQ::toUtf8(it->displayName));
    return names;
  }

  // Must stay above the view: members are built in this order and destroyed in reverse, and the
  // view uses the controller in its constructor and its destructor.
  PhoneController controller{VRQ::Controller::ClientData::ofRun(), VRQ::Controller::ClientContext::current()};
  ListeningView view{controller};
};

TEST_F(PhoneControllerTest, AMissedCallIsFlaggedRangAndNeverEnded) {
  struct Case {
    bool flag;
    VRQ::Data::CallLogger::Time start, end;
    bool missed;
  };
  // The first row meets all three conditions and the others each break one: the flag is missing,
  // the start is 0, or there is an end time of 160.
  const Case cases[] = {{true, 100, 0, true}, {false, 100, 0, false}, {true, 0, 0, false}, {true, 100, 160, false}};
  for (const Case& c : cases) {
    Entry e = incoming(L"ann", c.start, c.flag, c.end);
    EXPECT_EQ(c.missed, PhoneController::isMissedCall(e)) << c.flag << " " << c.start << " " << c.end;
  }
}

// Cat drops out for lack of the flag and fay because her call ended at 260. Bob and eve share 300
// and ann and dan share 100, so each pair must keep the order in which it was logged.
TEST_F(PhoneControllerTest, MissedCallsAreNewestFirstAndEqualTimesKeepTheLogOrder) {
  add(incoming(L"ann", 100));
  add(incoming(L"bob", 300));
  add(incoming(L"cat", 200, false));
  add(incoming(L"dan", 100));
  add(incoming(L"eve", 300));
  add(incoming(L"fay", 250, true, 260));
  // No view is attached in this test, so the list is built by asking for it.
  controller.requestUpdate();
  EXPECT_THAT(missed(), ElementsAre("bob", "eve", "ann", "dan"));
}

// The rows build on each other: one starts from the log the row before left, so they cannot be
// reordered or dropped alone. Cat at 200, added by the first row, stays ahead of ann at 100 until
// ann's call counts as answered.
TEST_F(PhoneControllerTest, TheListIsRebuiltExactlyOnTheLogEventsThatCanChangeIt) {
  controller.viewAttached();
  const int listed = add(incoming(L"ann", 100));
  const int answered = add(incoming(L"bob", 150, false));
  // Drops what attaching and the two added entries caused, so the first row starts with nothing
  // heard.
  view.take();
  struct Case {
    const char* event;
    std::function<void()> happen;
    Lines heard;
    std::vector<std::string> after;
  };
  // A new name reaches the list without a "missed" notice, while a changed start time brings one
  // even though that call is not listed and the names stay the same.
  const Case cases[] = {
      {"a new missed call", [&] { add(incoming(L"cat", 200)); }, {"missed"}, {"cat", "ann"}},
      {"a new answered call", [&] { add(incoming(L"dan", 300, false)); }, {}, {"cat", "ann"}},
      {"a listed call's name", [&] { callLog().setCallDisplayName(listed, true, L"Ann Smith"); }, {},
       {"cat", "Ann Smith"}},
      {"an unlisted call ends", [&] { callLog().setCallEndTime(answered, true, 400); }, {}, {"cat", "Ann Smith"}},
      {"a listed call answered elsewhere", [&] { callLog().setCallAnswered(listed, true); }, {"missed"}, {"cat"}},
      {"the log changed", [&] { callLog().setCallStartTime(answered, true, 120); }, {"missed"}, {"cat"}},
      {"an unlisted call deleted", [&] { callLog().deleteCallLogEntry(answered, true); }, {}, {"cat"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    c.happen();
    Lines heard;
    // The same log events can also bring "recent" lines. They are left out, since this test is
    // about the missed calls only.
    for (const std::string& line : view.take())
      if (line == "missed") heard.push_back(line);
    EXPECT_EQ(c.heard, heard);
    EXPECT_EQ(c.after, missed());
  }
}

TEST_F(PhoneControllerTest, TheRecentCallsChangeIsRelayedToTheView) {
  controller.viewAttached();
  view.take();
  add(incoming(L"ann", 100, false));
  const Lines heard = view.take();
  // Counts the one line instead of comparing the whole record, so other notices do not matter, but
  // a doubled relay would fail.
  EXPECT_EQ(1, std::count(heard.begin(), heard.end(), "recent"));
}

// Runs the menu actions of a plain number and of one with a code. The code matters only for calls:
// kinds 1 and 2 give no "dtmf" line for Bridge. Kinds 0 and 7 must act alike.
TEST_F(PhoneControllerTest, QuickDialMenusGiveEachEntryItsActionAndACodeMakesAMeetMe) {
  const std::vector<QuickDial> dials = {{L"Desk", L"5550100"}, {L"Bridge", L"5550199", L"12P34"},
                                        {L"Ann", L"sip:ann@example.test"}};
  // The P in "12P34" turns into fourteen commas between the digits before and after it.
  const std::string meetMe = "dtmf 12" + std::string(14, ',') + "34";
  struct Case {
    int kind;
    Lines desk;
    Lines bridge;
  };
  const Case cases[] = {
      {0, {"call out sip:5550100@example.test"}, {"call out 5550199@example.test", meetMe}},
      {1, {"im sip:5550100@example.test"}, {"im sip:5550199@example.test"}},
      {2, {"collab 1 5550100@example.test"}, {"collab 1 5550199@example.test"}},
      {7, {"call out sip:5550100@example.test"}, {"call out 5550199@example.test", meetMe}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const VRQ::CommandNode root = controller.getPossibleCommands(dials.begin(), dials.end(), c.kind);
    EXPECT_THAT(VRQ::samples::render(root), ElementsAre("0 Desk", "0 Bridge", "0 Ann"));
    for (int at : {0, 1}) {
      // Cleared before each action, so that its result holds nothing from the entry or the kind
      // before.
      services.journal.clear();
      services.newCalls.clear();
      VRQ::Functor action = root.children[at].action;
      action();
      // The clock step of zero and the queue run come before anything is read, so work the action
      // put off is included in the result.
      s.advance(0);
      services.queue.runAll();
      Lines done = services.journal;
      // The result is put together by source: journal, placed calls, then tones. The expected
      // lines follow that order, not the order in time.
      for (const std::string& line : placed()) done.push_back(line);
      for (const auto& call : services.newCalls)
        if (!call.automatedDtmf.empty()) done.push_back("dtmf " + VRQ::toUtf8(call.automatedDtmf));
      EXPECT_EQ(at == 0 ? c.desk : c.bridge, done) << at;
    }
  }
  // Ends the calls the loop placed and lets the clock run on before the fixture is taken down.
  s.net().doHangUpEveryone();
  s.advance(1000);
}

TEST_F(PhoneControllerTest, AnUnknownQuickDialActionDoesNothing) {
  VRQTest::ScopedCapture errors("ERROR");
  // Goes straight to performAction() with a number that none of the menu rows uses. It must leave
  // an error in the log and start no call.
  controller.performAction(9, QuickDial(L"Desk", L"5550100"));
  EXPECT_TRUE(errors.logger().contains("Invalid action type."));
  EXPECT_TRUE(services.newCalls.empty());
}

TEST_F(PhoneControllerTest, VoiceMailIsCalledAtTheActiveServerUnlessThePairedPhoneHasIt) {
  prefs().getVoiceMailPrefs().setPhoneNumber(L"8000");
  struct Case {
    const char* name;
    bool connected;
    int mode;
    VRQ::Data::ConnectionSpeed::Enum speed;
    int quality;  // -1: no call
    Lines boxes;
  };
  // The quality follows the connection speed: 0 for High, 1 for Medium and Low. Mode 1 gives
  // neither a call nor a box, whereas a missing connection gives a box.
  const Case cases[] = {
      {"standard, fast", true, 0, VRQ::Data::ConnectionSpeed::High, 0, {}},
      {"standard, slow", true, 0, VRQ::Data::ConnectionSpeed::Low, 1, {}},
      {"VoIP mobile identity", true, 4, VRQ::Data::ConnectionSpeed::Medium, 1, {}},
      {"Duoline", true, 1, VRQ::Data::ConnectionSpeed::High, -1, {}},
      {"not connected", false, 0, VRQ::Data::ConnectionSpeed::High, -1, {"box not connected"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // State, mode and speed live outside the controller and survive a round, so all three are set
    // every time.
    VRQ::Data::ConnectionManager::instance().setConnectionState(
        c.connected ? VRQ::Data::ConnectionManager::Connected : VRQ::Data::ConnectionManager::Disconnected);
    services.mode = c.mode;
    prefs().getConnectionPrefs().setConnectionSpeed(c.speed);
    services.journal.clear();
    services.newCalls.clear();
    controller.callVoiceMail();
    EXPECT_EQ(c.boxes, services.journal);
    if (c.quality < 0) {
      EXPECT_TRUE(services.newCalls.empty());
      // Without a call there is no first element to look at below.
      continue;
    }
    ASSERT_EQ(1u, services.newCalls.size());
    const VRQ::Net::NewCallParams& call = services.newCalls[0];
    // The stored number "8000" is completed with the server's domain.
    EXPECT_EQ(L"8000@example.test", call.target);
    EXPECT_TRUE(call.voiceMail);
    EXPECT_FALSE(call.video);
    EXPECT_EQ(c.quality, call.quality);
  }
  services.mode = 0;
  prefs().getConnectionPrefs().setConnectionSpeed(VRQ::Data::ConnectionSpeed::Low);
}

TEST_F(PhoneControllerTest, AnAttachedViewLearnsTheMessageWaitingStateAtOnceAndThenEachChange) {
  // Set before the view is attached, so the "mwi on" that follows can only come from attaching.
  VRQ::Data::MWIManager::instance().onMWI(true);
  controller.viewAttached();
  EXPECT_EQ(Lines{"mwi on"}, view.take());
  VRQ::Data::MWIManager::instance().onMWI(false);
  // Preference listeners are switched on just around this change, so that the controller hears
  // about the new quick dials.
  prefs().enableListeners(true);
  prefs().getUserPrefs().assignContacts({QuickDial(L"Desk", L"5550100")});
  prefs().enableListeners(false);
  EXPECT_EQ((Lines{"mwi off", "quick dials"}), view.take());
  // The view stays in the controller's handler lists, yet it hears nothing of the next change:
  // detaching cuts the controller off from its sources.
  controller.viewDetached();
  VRQ::Data::MWIManager::instance().onMWI(true);
  EXPECT_TRUE(view.take().empty());
  controller.viewAttached();
}

// Tries the same address as a call and as a file transfer. A refusal must show the same box both
// ways, and only the call also returns a number for the outcome.
TEST_F(PhoneControllerTest, ARefusedStartShowsItsBox) {
  struct Case {
    const char* name;
    bool connected;
    const wchar_t* address;
    int result;
    Lines boxes;
  };
  const Case cases[] = {
      {"placed", true, L"bob", 0, {}},
      {"not connected", false, L"bob", 1, {"box not connected"}},
      {"not an address", true, L"bob smith@@", 2, {"box invalid address"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VRQ::Data::ConnectionManager::instance().setConnectionState(
        c.connected ? VRQ::Data::ConnectionManager::Connected : VRQ::Data::ConnectionManager::Disconnected);
    services.journal.clear();
    EXPECT_EQ(c.result, controller.makePhoneCall(c.address, L"", false, VRQ::Net::MlppResourcePriority(-1)));
    EXPECT_EQ(c.boxes, services.journal);
    // Cleared between the two attempts, otherwise the box of the call would be counted with that
    // of the transfer.
    services.journal.clear();
    controller.transferFile(c.address);
    services.queue.runAll();
    EXPECT_EQ(c.result == 0 ? Lines{"collab 1 bob@example.test"} : c.boxes, services.journal);
  }
}

}  // namespace
}  // namespace startsessiontest::phonecontrollertest
