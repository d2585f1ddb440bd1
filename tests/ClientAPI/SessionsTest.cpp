// Calls, messages, collaborations, the meet-me conference and the Outlook
// add-in's state through the client API.
#include <gtest/gtest.h>

#include "ApiFixture.h"
#include "ClientAPI/ApiReports.h"
#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "support/CaptureLogger.h"
#include "support/ClientState.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqmisc/KeswinIni.h"
#include "SimulatedCalls.h"
#include "outside/vrqnetwork/NewCallCapture.h"
#include "vrqnetwork/INetwork2.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/SimulatedService.h"
#include "Misc/Runtime.h"

namespace VRQTest {
namespace {

using VRQ::Controller::ISessionViews;
using VRQ::Controller::SessionListenersManager;

// The calls placed, as the call placement hands them to the network.
class PlacedCalls : public VRQ::Controller::MakeSessionServices {
 public:
  // Holds a reference, so the sessions manager must outlive this object; SessionsFixture declares
  // it earlier for that reason.
  explicit PlacedCalls(SessionListenersManager& sessions) : sessions_(sessions) {}
  void newCall(const VRQ::Net::NewCallParams& params) override { calls.push_back(params); }
  SessionListenersManager& sessions() override { return sessions_; }
  int telvoxMode() override { return 0; }
  bool canOpenMoreWindows(int) override { return true; }
  // Answers false throughout, so a call marked for the desk phone can have got that mark from the
  // request alone.
  bool deskPhoneActive() override { return false; }
  std::vector<VRQ::Net::NewCallParams> calls;

 private:
  SessionListenersManager& sessions_;
};

// The session windows routing asks for, as lines; none is made.
class SessionWindows : public ISessionViews {
 public:
  bool canOpenMoreWindows(int) override { return true; }
  unsigned long createSessionView(int sessionType, VRQ::Controller::SessionViewParams* params, bool) override {
    lines.push_back("session " + std::to_string(sessionType) + " " + VRQ::toUtf8(params->remoteParty.getSipAddress()));
    return INVALID_VIEW_ID;
  }
  bool showView(unsigned long, int) override { return false; }
  unsigned long createView(unsigned long, void*, bool) override { return INVALID_VIEW_ID; }
  void infoBox(const std::wstring& textKey, const std::wstring&, int, int) override {
    lines.push_back("box " + VRQ::toUtf8(textKey));
  }
  Lines lines;
};

// The window-less IM controller routing makes while the mode is on.
struct ViewlessIM : VRQ::Controller::IViewlessIMReceiver {
  // The count goes up on construction and down on destruction, which lets a test see when routing
  // makes a receiver and when it deletes it.
  ViewlessIM() { ++alive; }
  ~ViewlessIM() override { --alive; }
  void onIM(VRQ::Net::InstantMessageHandler*, const VRQ::Net::INewMessageListener::IMDetails&) override {}
  static int alive;
};
int ViewlessIM::alive = 0;

// The windows, the placement and the routing are put in place before the sign-in, so the client
// starts with the doubles already connected. The event sink follows afterwards.
struct SessionsFixture {
  SessionsFixture() {
    routing.setViews(&windows);
    client.context.use(placed);
    a.host.sessions = &routing;
    a.startSignedIn();
    a.api.setEventDispatchIF(&a.events);
  }
  ApiFixture a;
  // The order of these members matters: routing keeps a pointer to windows, and placed a reference
  // to routing. Members are destroyed in reverse, so each user goes before what it uses.
  SessionWindows windows;
  SessionListenersManager routing;
  PlacedCalls placed{routing};
  ClientState client;
};

TEST(ApiSessions, NewCallPlacesTheRequestsCallWithTheDeskPhoneFlagPassed) {
  for (bool deskPhone : {false, true}) {
    // Declared ahead of the fixture, so it is destroyed after it and the managers outlast the
    // fixture that uses them.
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(deskPhone);
    SessionsFixture s;
    VRQClientAPI::API__NewCallParams request;
    request.contact = L"sip:ana.ribeiro@demo.quenby.test";
    request.subject = L"Budget";
    request.video = true;
    request.quality = VRQClientAPI::AQLowQuality;
    request.autohold = true;
    request.voiceMail = false;
    request.automatedDTMF = L"12#";
    // An identity that matches no call; the placed call must then have a null related call, and
    // the request still goes through.
    request.relatedCall.callId = "unrelated";
    s.a.api.newCallImpl(request, deskPhone);
    EXPECT_TRUE(s.placed.calls.empty()) << "deferred";
    // The request was just queued; running the queue stands for the UI thread's next turn and
    // places the call.
    s.a.f.recursiveQueue.runAll();
    ASSERT_EQ(1u, s.placed.calls.size());
    const VRQ::Net::NewCallParams& call = s.placed.calls[0];
    EXPECT_EQ(L"sip:ana.ribeiro@demo.quenby.test", call.target);
    EXPECT_EQ(L"Budget", call.subject);
    EXPECT_TRUE(call.video);
    // The API's AQLowQuality reaches the network parameters as the number 1.
    EXPECT_EQ(1, call.quality);
    EXPECT_TRUE(call.autoHold);
    EXPECT_FALSE(call.voiceMail);
    EXPECT_EQ(L"12#", call.automatedDtmf);
    // Checked for both values, against a placement that itself reports no active desk phone.
    EXPECT_EQ(deskPhone, call.deskPhoneActive);
    EXPECT_EQ(nullptr, call.relatedCall);
  }
}

TEST(ApiSessions, WithoutAMainControllerNoCallIsPlaced) {
  SessionsFixture s;
  // Removed after the sign-in, so the missing controller is the sole difference from a working
  // client.
  s.a.host.mainWindowController = nullptr;
  ScopedCapture capture("ERROR");
  VRQClientAPI::API__NewCallParams request;
  request.contact = L"sip:ana.ribeiro@demo.quenby.test";
  s.a.api.newCallImpl(request, false);
  s.a.api.clickToCall(L"sip:ben.okafor@demo.quenby.test");
  // The queue is run even though nothing should be in it; a call deferred by mistake would
  // otherwise go unnoticed.
  s.a.f.recursiveQueue.runAll();
  EXPECT_TRUE(s.placed.calls.empty());
  // One line for each of the two requests: neither fails silently.
  EXPECT_EQ(2u, capture.logger().linesWith("MainWindowController is NULL").size());
}

TEST(ApiSessions, ClickToCallPlacesTheCallLater) {
  SessionsFixture s;
  // The address comes without a scheme, and the placed call has "sip:" in front of it.
  s.a.api.clickToCall(L"ben.okafor@demo.quenby.test");
  EXPECT_TRUE(s.placed.calls.empty());
  s.a.f.recursiveQueue.runAll();
  ASSERT_EQ(1u, s.placed.calls.size());
  EXPECT_EQ(L"sip:ben.okafor@demo.quenby.test", s.placed.calls[0].target);
  EXPECT_TRUE(s.placed.calls[0].subject.empty());
  EXPECT_FALSE(s.placed.calls[0].video);
}

TEST(ApiSessions, SessionWindowsAreAskedForByKind) {
  SessionsFixture s;
  // Routing receives a raw pointer and takes over its ownership, as the count returning to 0 below
  // shows.
  s.routing.setViewlessIMMaker([]() -> VRQ::Controller::IViewlessIMReceiver* { return new ViewlessIM; });
  // The flags stand for calls, messages and sharing, in that order, and true means that the client
  // shows its windows. Viewless mode is the opposite, so true, false, true makes messages alone
  // viewless; the second call flips each of the three.
  s.a.api.enableSessionWindowImpl(true, false, true);
  EXPECT_FALSE(s.routing.isViewlessModeForCall());
  EXPECT_EQ(1, ViewlessIM::alive) << "messages without a window";
  EXPECT_FALSE(s.routing.isViewlessModeForSharing());
  s.a.api.enableSessionWindowImpl(false, true, false);
  EXPECT_TRUE(s.routing.isViewlessModeForCall());
  // Turning the message windows on again destroys the viewless receiver.
  EXPECT_EQ(0, ViewlessIM::alive);
  EXPECT_TRUE(s.routing.isViewlessModeForSharing());
}

TEST(ApiSessions, MessagesAndTheFourCollaborationsOpenTheirSessions) {
  SessionsFixture s;
  s.a.api.activateIMImpl(L"sip:ana.ribeiro@demo.quenby.test");
  EXPECT_EQ(Lines{"session 1 sip:ana.ribeiro@demo.quenby.test"}, s.windows.lines);
  // Runs past both ends of the supported range: 0, 5 and 6 must open nothing and log an error,
  // while 1 to 4 open a session and log none.
  for (int type = 0; type <= 6; ++type) {
    SCOPED_TRACE(type);
    s.windows.lines.clear();
    ScopedCapture capture("ERROR");
    s.a.api.activateCollabSession(L"sip:ana.ribeiro@demo.quenby.test", type);
    const bool supported = type >= 1 && type <= 4;
    EXPECT_EQ(supported, !s.windows.lines.empty());
    EXPECT_EQ(!supported, capture.logger().contains("Unsupported collaboration type"));
  }
}

TEST(ApiSessions, AnExternalMessageIsShownOnlyWithTheClientsSwitchOn) {
  for (bool on : {false, true}) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(on);
    // Read before the fixture is built, so the switch is in place by the time the client signs in.
    // The other row reads an empty text, which leaves the feature off.
    VRQ::Data::KeswinIni::instance().readKeswinIniText(on ? "[Features]\nExternalIMEnabled=1\n" : "");
    SessionsFixture s;
    VRQClientAPI::API__Contact from;
    from.nickname = L"ann";
    from.primaryContact = L"sip:ann@jabber.example";
    s.a.api.receivedIMImpl(from, L"hello from afar");
    // The session is opened for the primary contact; the nickname is not used as the address.
    EXPECT_EQ(on ? Lines{"session 1 sip:ann@jabber.example"} : Lines{}, s.windows.lines);
  }
}

TEST(ApiSessions, AParkedCallIsRetrievedOnlyWithAnId) {
  SessionsFixture s;
  // Captures each category and not just errors, so that an empty id can be shown to leave no trace
  // whatsoever.
  ScopedCapture capture("*");
  s.a.api.retrieveParkedCallWithIDImpl(L"");
  EXPECT_TRUE(capture.logger().lines().empty()) << "nothing, not even a line";
  // Without a controller, a request that gets past the id check leaves an error line. That proves
  // "park-7" was acted on, with no parked call needed.
  s.a.host.mainWindowController = nullptr;
  s.a.api.retrieveParkedCallWithIDImpl(L"park-7");
  EXPECT_TRUE(capture.logger().contains("MainWindowController is NULL"));
}

TEST(ApiSessions, MeetMeInformationIsSentWhenAskedAndOnEachChange) {
  SessionsFixture s;
  // Discards what was recorded so far, so each take below belongs to a single trigger.
  s.a.events.take();
  // The pin set here shows up in the event, while the access code, numbers and address are those
  // of the demo's package. It differs from the package's own 2468, so the source of the pin can be
  // told.
  VRQ::Data::PreferencesManager::instance().getMeetMePrefs().setChairPin(VRQ::SelfCleanWString(L"1357"));
  const std::string info = "meet-me 4711 +15550100,conference 1357 https://meet.demo.quenby.test/dana";
  EXPECT_EQ(Lines{info}, s.a.events.take()) << "the meet-me preferences' change";
  // Called directly with no value changed: the notification alone sends the information again.
  VRQ::Data::ProvisioningManager::instance().onMeetMeInfoUpdated();
  EXPECT_EQ(Lines{info}, s.a.events.take()) << "the provisioning's change";
  s.a.api.retrieveMeetMeInfoImpl();
  EXPECT_EQ(Lines{info}, s.a.events.take()) << "asked";
  // Empties the pin in the shared preferences, so it does not reach later tests.
  VRQ::Data::PreferencesManager::instance().getMeetMePrefs().setChairPin(VRQ::SelfCleanWString());
}

TEST(ApiSessions, HostingTheMeetMeConferenceAndThePlugInStateGoThroughTheMainController) {
  ApiFixture a;
  int launched = 0;
  // Replaces the launch with a counter, and is set before the client starts.
  a.f.extras.launchMeetMe = [&launched] { ++launched; };
  a.startSignedIn();
  a.api.hostMeetmeConferenceImpl();
  EXPECT_EQ(1, launched);
  // True comes first, so the false row has to overwrite a stored true and cannot pass on a default
  // value.
  for (bool running : {true, false}) {
    a.api.setPluginStateImpl(running);
    // Drained before the preference is read, so a store that was deferred counts as well.
    a.f.recursiveQueue.runAll();
    EXPECT_EQ(running, a.f.prefs().getMSOfficePrefs().getOutlookPluginIsRunning());
  }
  a.host.mainWindowController = nullptr;
  a.api.hostMeetmeConferenceImpl();
  // Still 1: without a controller the request launches nothing.
  EXPECT_EQ(1, launched);
}

// Ben's call of the demo rings; "API:Answer" with its dialog identity
// answers it at the simulated service with the desk-phone state of that
// moment (no pairing here) and the request's header, and the network
// library's activation event follows with the same identity. An identity
// that names no call answers nothing and raises the not-found event.
TEST(ApiSessions, AnswerAnswersTheCallTheIdentityNames) {
  using namespace VRQClientAPI;
  const wchar_t* const ben = L"sip:ben.okafor@demo.quenby.test";
  for (bool known : {true, false}) {
    VRQ::Misc::Runtime run;  // the row starts with the managers new
    SCOPED_TRACE(known ? "the ringing call's identity" : "an identity of no call");
    NewCallCapture routing;  // outlives the network that reports to it
    ApiFixture a(demoScenario(), ControllerFixture::NetworkLife::Library);
    a.startSignedIn();
    a.f.net->setNewCallListener(&routing);
    // Feeds the network library's events into the same recorder as the client's, so activation and
    // not-found events can be read from one place.
    NetworkLibraryEvents tap(a.events);
    a.api.setEventDispatchIF(&a.events);
    // Gives the scenario's incoming call time to ring; the assertion below stops the row if it has
    // not.
    a.advance(10000);
    const auto rung = a.events.eventsOf<API__NewCallEvent>();
    ASSERT_EQ(1u, rung.size());
    EXPECT_EQ(ben, rung[0].dialogId.fromAddress);
    API__DialogId id = rung[0].dialogId;
    // Just the call id is altered; address and tag remain those of the ringing call. A match on
    // these alone would answer the wrong identity.
    if (!known) id.callId = "no-such-call";
    a.api.answerImpl(id, false, L"X-Agent: api 7");
    a.advance(1000);
    const auto activated = a.events.eventsOf<API__CallActivatedEvent>();
    const auto notFound = a.events.eventsOf<API__CallNotFoundEvent>();
    // Read from the simulated service, so it shows what reached the far side and not merely what
    // the client reported.
    const auto answer = a.f.service->simulatedCalls().answerOf(ben);
    if (known) {
      ASSERT_EQ(1u, activated.size());
      EXPECT_EQ(id.callId, activated[0].dialogId.callId);
      EXPECT_EQ(id.fromTag, activated[0].dialogId.fromTag);
      EXPECT_TRUE(notFound.empty());
      EXPECT_FALSE(answer.deskPhoneActive);
      EXPECT_EQ(L"X-Agent: api 7", answer.customHeader);
    } else {
      EXPECT_TRUE(activated.empty());
      ASSERT_EQ(1u, notFound.size());
      EXPECT_EQ("no-such-call", notFound[0].dialogId.callId);
      // The service's record keeps its empty header, whereas an answer would have left "X-Agent:
      // api 7" there.
      EXPECT_EQ(L"", answer.customHeader) << "nothing answered";
    }
  }
}

}  // namespace
}  // namespace VRQTest
