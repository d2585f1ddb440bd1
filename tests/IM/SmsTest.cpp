// The SMS controller: the counters, the sender list, requests and answers
// through the SMS manager and the simulated service, the SOAP log lines and
// the connection events.

#include <gtest/gtest.h>

#include <functional>

#include "Controller/IM/SmsController.h"
#include "IMFixture.h"
#include "Misc/StringUtils.h"
#include "support/ClientState.h"
#include "support/FileContents.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SmsPrefs.h"

namespace {

using VRQ::Controller::SmsController;
using VRQTest::Lines;

// Texts of up to 160 characters take one message. Two messages hold 305 together, and the third
// and fourth add 152 each: 306 characters open the third and leave 151, since 306 + 151 = 457. A
// text longer than maxLength, such as 161 of 160, gives the same 0 and 160 as an empty one.
TEST(SmsCounters, TheMessagesAndTheCharactersLeftFollowTheLengthOfTheText) {
  struct Case {
    int length;
    int maxLength;
    int messages;
    int left;
  };
  const Case cases[] = {
      {0, 1000, 0, 160},   {1, 1000, 1, 159},   {160, 1000, 1, 0},   {161, 1000, 2, 144}, {305, 1000, 2, 0},
      {306, 1000, 3, 151}, {457, 1000, 3, 0},   {458, 1000, 4, 151}, {609, 1000, 4, 0},   {161, 160, 0, 160},
      {160, 160, 1, 0},
  };
  for (const Case& c : cases) {
    // No case expects -1, so an output that countMessages() left unset would fail the comparison.
    int messages = -1;
    int left = -1;
    SmsController::countMessages(c.length, c.maxLength, messages, left);
    EXPECT_EQ(messages, c.messages) << c.length << " of " << c.maxLength;
    EXPECT_EQ(left, c.left) << c.length << " of " << c.maxLength;
  }
}

// What the window hears; it may close the controller when told.
class StateListener : public SmsController::ISmsControllerEventHandler {
 public:
  // Must be set before the listener is registered, as the callback reads the state from it without
  // a null check.
  SmsController* controller = nullptr;
  std::vector<int> states;
  std::function<void()> onChange;
  void onSmsStateChanged() override {
    states.push_back(controller->getSmsState());
    // Runs last because the callback may close the controller. The state is already recorded by
    // then, and nothing after this line touches the controller.
    if (onChange) onChange();
  }
};

// The view manager's destruction of the window, which unregisters it.
class WindowServices : public VRQ::samples::RecordingServices {
 public:
  // Points to the fixture's pointer rather than to a controller, so it follows whichever
  // controller open() made last and sees when a test clears it.
  SmsController** controller = nullptr;
  void destroyView(unsigned long viewId) override {
    RecordingServices::destroyView(viewId);
    if (controller != nullptr && *controller != nullptr) (*controller)->setSmsStateListener(nullptr);
  }
};

class SmsTest : public VRQTest::IMTest {
 protected:
  // The simulated service accepts two destinations and answers after 500 ms, which is why the
  // tests advance the clock by 500. The "%s" in the rejection has to come out unchanged in the
  // status text and in the log, which fails if the text is ever used as a format string.
  SmsTest()
      : IMTest(R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann"}],
                   "sms": {"senders": ["+15550100"], "destinations": ["+15550111", "+15550122"], "answerMs": 500,
                           "rejection": "Not a %s destination"}})") {}
  // No controller is made here; a test calls open() when its preferences are in place. The SMS
  // manager and the preferences are shared by the whole process, so whatever is set here has to be
  // undone in TearDown().
  void SetUp() override {
    IMTest::SetUp();
    windows.controller = &controller;
    client_.context.use(windows);
    VRQ::Data::SmsManager::instance().setNetwork(&s.net());
    VRQ::Data::SmsManager::instance().enableListeners(true);
    sms().setSenderDns({{L"+15550100", L"Office"}, {L"+15550199", L"Desk"}});
    sms().setPreferredPhoneNumber(L"+15550100");
  }
  // Closes a controller that the test left open, while the manager still has its network. A test
  // whose controller was closed on the way must set the pointer to null, or it would be closed a
  // second time here.
  void TearDown() override {
    if (controller != nullptr) controller->close();
    sms().setSenderDns({});
    sms().setPreferredPhoneNumber(L"");
    VRQ::Data::SmsManager::instance().enableListeners(false);
    VRQ::Data::SmsManager::instance().setNetwork(nullptr);
  }
  static VRQ::Data::SmsPrefs& sms() { return VRQ::Data::PreferencesManager::instance().getSmsPrefs(); }
  // Attaches the view id 15007 that the recorded window lines show, then registers the listener,
  // whose own pointer has to be set first. An earlier controller is not closed here, so a test
  // that opens twice closes the first one itself.
  SmsController& open(const std::wstring& destination = L"") {
    controller = new SmsController(VRQ::Controller::ClientContext::current(), destination);
    controller->viewAttached(15007L);
    listener.controller = controller;
    controller->setSmsStateListener(&listener);
    return *controller;
  }

  SmsController* controller = nullptr;
  StateListener listener;
  WindowServices windows;
  VRQTest::ClientState client_;
};

TEST_F(SmsTest, ThePreferredSenderIsListedFirstAndWithoutOneTheFirstEntryIsEmpty) {
  EXPECT_EQ(open(L"+15550111").getSenderDns(),
            (std::vector<std::wstring>{L"Office: +15550100", L"Desk: +15550199"}));
  EXPECT_EQ(controller->getDefaultReceiverDn(), L"+15550111");
  controller->close();
  // This number is not among the two senders, so no entry can be moved to the front and an empty
  // one takes that place.
  sms().setPreferredPhoneNumber(L"+15550000");
  EXPECT_EQ(open().getSenderDns(), (std::vector<std::wstring>{L"", L"Office: +15550100", L"Desk: +15550199"}));
}

TEST_F(SmsTest, AnAcceptedRequestIsSendingUntilItsAnswerAndEachAnswerIsLogged) {
  const std::string logs = folder.file("logs");
  VRQ::Data::LogMessages& log = VRQ::Data::LogMessages::instance();
  log.setLogFolder(VRQ::fromUtf8(logs));
  ASSERT_TRUE(log.start());
  // The second recipient is not among the service's destinations, and that one number is enough to
  // have the whole request rejected.
  open().sendSms(L"Office: +15550100", L"+15550111;+15550999", L"hello");
  // The clock has not moved yet, so Sending is reported by sendSms() itself and the answer is
  // still to come.
  EXPECT_EQ(listener.states, std::vector<int>{SmsController::Sending});
  s.advance(500);
  EXPECT_EQ(listener.states, (std::vector<int>{SmsController::Sending, SmsController::Rejected}));
  EXPECT_EQ(controller->getSmsStatusDescription(), L"Not a %s destination");

  controller->sendSms(L"Office: +15550100", L"+15550111", L"hello again");
  s.advance(500);
  EXPECT_EQ(listener.states.back(), SmsController::Sent);
  // The log is stopped before its file is read, so that the search does not run on a file still
  // being written.
  log.stop(false);
  const std::string soap = VRQTest::fileContents(logs + "/Soap.log");
  EXPECT_NE(soap.find("SND >> [SMS] Request=smsTextSubmitReq Sender=Office: +15550100 Recipients=+15550111;+15550999 "
                      "DeliveryReport= DeliveryReportUrl= serverUrl=  SMSClass=0"),
            std::string::npos)
      << soap;
  // The ids go on across the tests of the process.
  const std::size_t answer = soap.find("RCV >> [SMS] Request=smsTextSubmitReqResponse Id=");
  // The search must have succeeded before the line is cut out, as substr() throws when it starts
  // at npos.
  ASSERT_NE(answer, std::string::npos) << soap;
  const std::string line = soap.substr(answer, soap.find('\n', answer) - answer);
  const std::string tail = " Status=400 Details=Not a %s destination";
  // Guards the subtraction below, which is unsigned and would wrap around for a line shorter than
  // the tail. Comparing just the tail leaves the varying id out.
  ASSERT_GT(line.size(), tail.size());
  EXPECT_EQ(line.substr(line.size() - tail.size()), tail) << line;
  EXPECT_NE(soap.find("Status=1000\n"), std::string::npos) << soap;
}

TEST_F(SmsTest, ASenderThatDoesNotSplitInTwoFailsWithoutARequest) {
  // A sender has to split into exactly a label and a number. The first gives one part, the second
  // three, and the last is empty.
  for (const wchar_t* sender : {L"+15550100", L"Office: Desk: +15550100", L""}) {
    listener.states.clear();
    // One controller serves all three senders, which also shows that a failed send does not block
    // the next attempt.
    if (controller == nullptr) open();
    controller->sendSms(sender, L"+15550111", L"hello");
    EXPECT_EQ(listener.states, std::vector<int>{SmsController::SendFailed}) << VRQ::toUtf8(sender);
  }
  // Twice the answer time passes without a new state, so no request reached the service.
  s.advance(1000);
  EXPECT_EQ(listener.states, std::vector<int>{SmsController::SendFailed});
}

TEST_F(SmsTest, AnAnswerForAnotherRequestChangesNothing) {
  open().sendSms(L"Office: +15550100", L"+15550111", L"hello");
  VRQ::Data::SmsSubmitResponse foreign;
  foreign.status = 1000;
  // The status alone would count as a success, so the state can stay at Sending only if the id is
  // compared with that of the pending request.
  foreign.requestId = 4711;
  controller->handleResponse(foreign);
  EXPECT_EQ(controller->getSmsState(), SmsController::Sending);
}

TEST_F(SmsTest, AnAnswerThatClosesTheWindowLeavesNothingOfTheControllerInUse) {
  open().sendSms(L"Office: +15550100", L"+15550111", L"bye");
  // The close happens inside the controller's own notification, so after telling its listener the
  // controller may not touch its members again.
  listener.onChange = [this] {
    if (controller->getSmsState() == SmsController::Sent) {
      controller->close();
      // Cleared after close(), because destroyView() still needs the pointer to unregister the
      // listener, and before TearDown(), which would close again.
      controller = nullptr;
    }
  };
  s.advance(500);
  EXPECT_EQ(controller, nullptr);
  EXPECT_EQ(windows.lines, (Lines{"show 15007 1", "destroy 15007", "forget 15007"}));
}

TEST_F(SmsTest, ConnectionEventsDisableAndEnableSendingAndAManualDisconnectCloses) {
  using Handler = VRQ::Net::IConnectivityHandler;
  VRQ::Data::ConnectionManager& connection = VRQ::Data::ConnectionManager::instance();
  open();
  connection.onDisconnect(Handler::Timeout);
  EXPECT_EQ(controller->getSmsState(), SmsController::Disconnected);
  // Progress in the registering phase is not enough to allow sending again; the success that
  // follows is.
  Handler::ConnectionEvent progress{Handler::Phase_Registering, Handler::Status_Progress, 0, L""};
  connection.onConnectionEvent(progress);
  EXPECT_EQ(controller->getSmsState(), SmsController::Disconnected);
  Handler::ConnectionEvent registered{Handler::Phase_Registering, Handler::Status_Success, 200, L""};
  connection.onConnectionEvent(registered);
  EXPECT_EQ(controller->getSmsState(), SmsController::Ready);

  controller->sendSms(L"Office: +15550100", L"+15550111", L"hello");
  // Unlike the timeout above, a disconnect for a new login leaves the pending request in its
  // Sending state.
  connection.onDisconnect(Handler::ReLogin);
  EXPECT_EQ(controller->getSmsState(), SmsController::Sending);
  windows.lines.clear();
  connection.onDisconnect(Handler::Manual);
  controller = nullptr;
  // The list was emptied just before the disconnect, so all three lines come from the closing, the
  // "show" included.
  EXPECT_EQ(windows.lines, (Lines{"show 15007 1", "destroy 15007", "forget 15007"}));
  s.advance(1000);  // the answer of the request comes for nobody
}

}  // namespace
