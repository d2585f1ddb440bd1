// What the session shows of its call: new calls, every call status as one
// table, and the call's end that may close the session.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/ParkListController.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "SessionFixture.h"

namespace {

using testing::ElementsAre;
using VRQTest::Lines;
using VRQTest::SessionRig;
using VRQ::Controller::CallController;
using VRQ::Controller::InSessionController;
namespace CS = VRQ::Controller;

// The lines are compared as a whole, so their order counts too: the texts come first and feature 1
// comes last, when the window already has the rest. An empty subject is sent as well, so that an
// older one cannot remain.
TEST(SessionStatus, ANewCallShowsItsDirection) {
  struct Case {
    const char* name;
    bool incoming;
    bool pickup;
    int pickupKind;
    std::wstring subject;
    Lines lines;
  };
  // Incoming rows add event 24 and clear feature 16, which the outgoing row sets as a local
  // change. For pickup calls the kind picks the text: 2 is a targeted pickup, 0 a group pickup.
  const Case cases[] = {
      {"outgoing with subject", false, false, 0, L"Budget",
       {"info <INSESSION_INFO_VOICECONVERSATION>", "status <INSESSION_STATUS_CALLING>",
        "display <INSESSION_CALLSTATUS_CALLING>", "consumer2 <INSESSION_STATUS_CALLING2>", "feature 16 on local",
        "feature 256 off", "subject Budget", "feature 1 on local"}},
      {"incoming", true, false, 0, L"",
       {"info <INSESSION_INFO_VOICECONVERSATION>", "status <INSESSION_STATUS_RECEIVINGCALL>",
        "display <INSESSION_CALLSTATUS_INCOMINGCALL>", "consumer2 <INSESSION_STATUS_PHONERINGING>", "event 24",
        "feature 16 off", "feature 256 off", "subject ", "feature 1 on"}},
      {"targeted pickup", true, true, 2, L"",
       {"info <INSESSION_INFO_VOICECONVERSATION>", "status <INSESSION_STATUS_RECEIVING_TARGET_PICKUPCALL>",
        "display <INSESSION_STATUS_RECEIVING_TARGET_PICKUPCALL>", "consumer2 <INSESSION_STATUS_PHONEPICKUPRINGING>",
        "event 24", "feature 16 off", "feature 256 off", "subject ", "feature 1 on"}},
      {"group pickup", true, true, 0, L"",
       {"info <INSESSION_INFO_VOICECONVERSATION>", "status <INSESSION_STATUS_RECEIVING_GROUP_PICKUPCALL>",
        "display <INSESSION_STATUS_RECEIVING_GROUP_PICKUPCALL>", "consumer2 <INSESSION_STATUS_PHONEPICKUPRINGING>",
        "event 24", "feature 16 off", "feature 256 off", "subject ", "feature 1 on"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionRig rig;
    InSessionController& session = rig.open(0, L"sip:carol@example.test");
    rig.take();
    CallController::CallInfo info;
    info.incoming = c.incoming;
    info.pickupCall = c.pickup;
    info.pickupKind = c.pickupKind;
    // Every row carries this name, yet none of the lines shows it, because the rig's usual texts
    // have no place for it. ThePickupTextNamesWhereTheCallRings supplies one that does.
    info.pickupText = L"Zoe";
    info.subject = c.subject;
    session.handleNewCall(info);
    EXPECT_EQ(c.lines, rig.take());
    // An offered pickup call's later states are not the session's.
    EXPECT_EQ(!c.pickup, session.getCallController()->callEventHandlers_.contains(&session));
  }
}

// Whether the party takes messages is the call's to say, whatever video it
// offers: a window re-reading its features after the new call keeps its
// reply-with-message button.
TEST(SessionStatus, ANewCallTellsWhetherThePartyTakesMultimedia) {
  struct Case {
    const char* name;
    bool multimedia, videoOffered, videoAllowed;
  };
  // The two rows set the multimedia flag opposite to both video flags, so a session that read its
  // answer from the video offer would fail in each of them.
  const Case cases[] = {{"a SIP party, audio only", true, false, false},
                        {"a telephone number offering video", false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionRig rig;
    InSessionController& session = rig.open(0, L"sip:carol@example.test");
    CallController::CallInfo info;
    info.incoming = true;
    info.multimediaCapable = c.multimedia;
    info.remoteOffersVideo = c.videoOffered;
    info.videoAllowed = c.videoAllowed;
    session.handleNewCall(info);
    EXPECT_EQ(c.multimedia, session.getMultimediaFeaturesSupport());
  }
}

// An offered call's states are not the session's, but once the user takes
// it over they are: the offer's text gives way to the pickup's, and then to
// the active call's.
TEST(SessionStatus, ATakenOverPickupCallShowsItsOwnStatesAgain) {
  // The call enters through routing here, which creates the session itself, instead of through a
  // session opened by the test.
  SessionRig rig;
  VRQ::Data::CallPickupEntry entry;
  entry.remoteAddress = L"sip:hank@example.test";
  entry.calleeAddress = L"sip:ida@example.test";
  entry.callId = L"p1";
  VRQ::Controller::ISessionListener* session = rig.manager.onNewPickupCall(entry);
  ASSERT_NE(nullptr, session);
  // The session's new-call listener is its call controller; the cast is needed to give it the
  // user's pickup command.
  auto* call = dynamic_cast<CallController*>(session->getNewCallListener());
  ASSERT_NE(nullptr, call);
  const Lines offered = rig.take();
  EXPECT_NE(std::find(offered.begin(), offered.end(), "consumer2 <INSESSION_STATUS_PHONEPICKUPRINGING>"),
            offered.end());
  call->onCallPickupCommand();
  // The takeover's states come out of queued work, so the queue gets two turns before the lines
  // are read.
  rig.run(0);
  rig.run(0);
  const Lines taken = rig.take();
  const auto retrieving = std::find(taken.begin(), taken.end(), "status <CALL_PICKUP_RETRIEVING>");
  const auto inCall = std::find(taken.begin(), taken.end(), "consumer2 <INSESSION_STATUS_INCALL>");
  EXPECT_NE(retrieving, taken.end()) << ::testing::PrintToString(taken);
  EXPECT_NE(inCall, taken.end()) << ::testing::PrintToString(taken);
  // Both iterators point into the same vector, so this compares positions: the retrieving text
  // must come before the in-call one.
  EXPECT_LT(retrieving, inCall);
  EXPECT_NE(std::find(taken.begin(), taken.end(), "display <INSESSION_CALLSTATUS_ACTIVECALL>"), taken.end());
}

TEST(SessionStatus, ThePickupTextNamesWhereTheCallRings) {
  SessionRig rig;
  // The name takes the place of %s in the targeted text, which kind 2 selects: "Ringing for %s"
  // and Zoe Quartermaine give the status checked below.
  rig.services.textOverride[L"INSESSION_STATUS_RECEIVING_TARGET_PICKUPCALL"] = L"Ringing for %s";
  InSessionController& session = rig.open(0, L"sip:carol@example.test");
  rig.take();
  CallController::CallInfo info;
  info.incoming = true;
  info.pickupCall = true;
  info.pickupKind = 2;
  info.pickupText = L"Zoe Quartermaine";
  session.handleNewCall(info);
  // Index 1 is the status; the conversation's info line comes before it, as in the table of new
  // calls.
  EXPECT_EQ("status Ringing for Zoe Quartermaine", rig.take()[1]);
}

// One status is sent to a fresh session per row, and an empty list means that the window hears
// nothing. Code 99 stands for a status the session does not know, which must be ignored quietly.
TEST(SessionStatus, EachCallStatusAsTheWindowSeesIt) {
  struct Case {
    int status;
    Lines lines;
  };
  // Some rows are best read in pairs. An emergency call shows what an active one does, after a
  // switch to mode 4. A held parked call looks like a local hold. A failed outgoing call shows the
  // end without events 23 and 21, the latter being the one that unmuting sends.
  const Case cases[] = {
      {CS::CS_PrackStarted, {}},
      {CS::CS_PrackCompleted, {}},
      {CS::CS_Ringing, {"feature 256 off"}},
      {CS::CS_PickupOffered, {"feature 256 off"}},
      {CS::CS_PickingUp, {"status <CALL_PICKUP_RETRIEVING>"}},
      {CS::CS_Active,
       {"feature 16 off", "feature 256 on", "status ", "consumer1 ", "display <INSESSION_CALLSTATUS_ACTIVECALL>",
        "consumer2 <INSESSION_STATUS_INCALL>", "event 27"}},
      {CS::CS_EmergencyActive,
       {"mode 4", "feature 16 off", "feature 256 on", "status ", "consumer1 ",
        "display <INSESSION_CALLSTATUS_ACTIVECALL>", "consumer2 <INSESSION_STATUS_INCALL>", "event 27"}},
      {CS::CS_HeldLocally, {"status <INSESSION_STATUS_CALLHOLD>", "consumer1 <INSESSION_STATUS_CALLHOLD>", "event 22"}},
      {CS::CS_HeldRemotely,
       {"status <INSESSION_STATUS_CALLHELDREMOTELY>", "consumer1 <INSESSION_STATUS_CALLHELDREMOTELY>", "event 22"}},
      {CS::CS_Ended,
       {"status ", "display <INSESSION_CALLSTATUS_ENDEDCALL>", "consumer1 ", "consumer2 <INSESSION_STATUS_ENDED>",
        "event 23", "event 21", "event 31"}},
      {CS::CS_Muted, {"consumer1 <INSESSION_STATUS_CALLMUTED>", "event 20"}},
      {CS::CS_Unmuted, {"consumer1 <INSESSION_STATUS_CALLUNMUTED>", "event 21"}},
      {CS::CS_Parked, {"status <INSESSION_STATUS_CALLPARKED>"}},
      {CS::CS_HeldParked, {"status <INSESSION_STATUS_CALLHOLD>", "consumer1 <INSESSION_STATUS_CALLHOLD>", "event 22"}},
      {CS::CS_RetrievingParked, {"status <INSESSION_STATUS_RETRIEVING_CALL>"}},
      {CS::CS_TransferInProgress, {}},
      {CS::CS_ConsultationActive, {}},
      {CS::CS_OutgoingFailed,
       {"status ", "display <INSESSION_CALLSTATUS_ENDEDCALL>", "consumer1 ", "consumer2 <INSESSION_STATUS_ENDED>",
        "event 31"}},
      {CS::CS_TransferCompleted, {}},
      {CS::CS_Preempted, {"status <INSESSION_STATUS_PREEMPTED>", "event 30"}},
      {CS::CS_EndedAwaitingClose, {}},
      {99, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(CS::callStatusName(c.status));
    SessionRig rig;
    InSessionController& session = rig.open(0, L"sip:bob@example.test");
    rig.take();
    session.onCallStatusChanged(c.status);
    EXPECT_EQ(c.lines, rig.take());
    // Of all these statuses, the emergency is the only one that changes the session's mode; the
    // others leave it at 0.
    EXPECT_EQ(c.status == CS::CS_EmergencyActive ? 4 : 0, session.getControllerMode());
  }
}

// An active call normally sends seven lines. While a temporary text is showing, the empty status
// and the empty consumer1 line are left out, which leaves five, so the text can run its full time.
TEST(SessionStatus, AnActiveCallKeepsAPendingTemporaryStatus) {
  SessionRig rig;
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  session.onVideoStatusChanged(10);
  rig.take();
  session.onCallStatusChanged(CS::CS_Active);
  EXPECT_THAT(rig.take(), ElementsAre("feature 16 off", "feature 256 on", "display <INSESSION_CALLSTATUS_ACTIVECALL>",
                                      "consumer2 <INSESSION_STATUS_INCALL>", "event 27"));
  // A hold pins its text: the pending clear is gone.
  session.onCallStatusChanged(CS::CS_HeldRemotely);
  rig.take();
  // 3000 ms is longer than the 2000 ms after which the video tests see a temporary text cleared.
  // No timer firing means that the hold cancelled the clear, which would otherwise wipe the hold's
  // text.
  rig.fire(3000, 0);
  EXPECT_TRUE(rig.take().empty());
}

// The second activation finds the session already in mode 4 and must announce it all the same: the
// mode line is not dropped as a repeat.
TEST(SessionStatus, EveryEmergencyActivationSwitchesTheModeAgain) {
  SessionRig rig;
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  rig.take();
  session.onCallStatusChanged(CS::CS_EmergencyActive);
  session.onCallStatusChanged(CS::CS_EmergencyActive);
  EXPECT_EQ(2u, rig.with("mode 4").size());
}

// Not every report reaches the window. Three audio quality values give two events, and two
// monitoring updates give one video line, so at least one call of each kind stays silent.
TEST(SessionStatus, VoiceMailAudioQualityAndVideoStreamStatus) {
  SessionRig rig;
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  rig.take();
  session.onCallIsVoiceMail();
  session.onAudioQualityChanged(0);
  session.onAudioQualityChanged(1);
  session.onAudioQualityChanged(2);
  session.onNetworkMonitoringUpdated(5, 3);
  session.onNetworkMonitoringUpdated(4, 3);
  EXPECT_THAT(rig.take(), ElementsAre("mode 1", "event 28", "event 29", "video 3"));
  EXPECT_EQ(InSessionController::ModeVoiceMail, session.getControllerMode());
}

// The end of the call in a DL3 session, whose call controller the test
// drives: what keeps the session open and what stops it.
TEST(SessionStatus, TheCallsEndClosesOrKeepsTheSession) {
  struct Case {
    const char* name;
    const wchar_t* party;
    bool mayClose;
    bool preempted;
    bool imActive;
    bool stopFirst;
    bool stops;
  };
  // Each reason is set against its exception. An active IM keeps a session that could otherwise
  // close, but not when the call was preempted. A call park session stops even though closing is
  // not allowed, unless an IM is active. A stop already asked for wins over a running IM.
  const Case cases[] = {
      {"may close", L"sip:bob@example.test", true, false, false, false, true},
      {"may not close", L"sip:bob@example.test", false, false, false, false, false},
      {"IM still active", L"sip:bob@example.test", true, false, true, false, false},
      {"IM active but preempted", L"sip:bob@example.test", true, true, true, false, true},
      {"call park", L"sip:park@example.test;service=callpark", false, false, false, false, true},
      {"call park with IM", L"sip:park@example.test;service=callpark", false, false, true, false, false},
      {"after a stop", L"sip:bob@example.test", false, false, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SessionRig rig;
    rig.services.lingering = 10;
    InSessionController& session = rig.open(3, c.party);
    VRQTest::PairedCall& call = *rig.paired.front();
    // The call has to be active first, so that the later events end a running call.
    call.fireCallStatusChanged(CS::CS_Active);
    call.setCloseAllowed(c.mayClose);
    call.preempted = c.preempted;
    if (c.imActive) session.getInstantMessageController()->onIMActivated(session.getRemotePartyInfo(), false);
    // Checks the row's own setup: if the IM did not start, the result below would say nothing
    // about it.
    ASSERT_EQ(c.imActive, session.getInstantMessageController()->inActiveIM());
    // Stopping during a live call releases the call and takes the session out of routing at once,
    // but the object stays until the call has reported its end.
    if (c.stopFirst) {
      session.stopSession(false);
      ASSERT_TRUE(rig.alive(&session));
      EXPECT_THAT(rig.with("dl3"), ElementsAre("dl3 release"));
      EXPECT_TRUE(rig.manager.getAllSessions().empty()) << "a stopping session has left routing";
    }
    // Drops the lines of the setup, so that the view lines checked at the end can only come from
    // the call's end.
    rig.take();
    // Cleared before the events, so that a session asking its call while it handles them finds it
    // over.
    call.alive = false;
    call.fireCallStatusChanged(CS::CS_Ended);
    call.fireCallStatusChanged(CS::CS_Done);
    // Leaving routing and being destroyed are two steps: the session is off the list when the
    // events return, and the object goes with the next turn of the queue.
    EXPECT_EQ(c.stops, rig.manager.getAllSessions().empty());
    // Never inside the event that asked for it.
    EXPECT_TRUE(rig.alive(&session));
    rig.run(0);
    EXPECT_EQ(!c.stops, rig.alive(&session));
    if (c.stops) {
      // The window is closed once, also in the row that had already been stopped, where the
      // earlier stop and the call's end must not both do it.
      EXPECT_THAT(rig.with("show view"), ElementsAre("show view 100 1"));
      EXPECT_THAT(rig.with("destroy view"), ElementsAre("destroy view 100"));
      EXPECT_THAT(rig.with("remove controller"), ElementsAre("remove controller 100"));
    }
  }
}

}  // namespace

// The Call button's park-list question goes to routing's park list: no
// list, a list without the party, and the party's parked call, which the
// session then selects there.
TEST(SessionStatus, TheParkListIsAskedForThePartysParkedCall) {
  // The smallest set of services a park list needs here: it hands out the rig's session manager
  // and keeps the listeners, so that the test can end the calls itself.
  struct ParkServices : VRQ::Controller::ParkPickupServices {
    VRQ::Controller::SessionListenersManager* manager = nullptr;
    VRQ::Controller::SessionListenersManager& sessions() override { return *manager; }
    void watchUsers(VRQ::Data::IWatchedUserEventListener*, bool) override {}
    // The records listen to their calls; the library's hang-up frees them.
    void registerCallEventListener(VRQ::Net::CallHandler*, VRQ::Net::ICallEventListener* listener) override {
      listeners.push_back(listener);
    }
    std::vector<VRQ::Net::ICallEventListener*> listeners;
  };
  // Records the ids selected in the list, standing in for the list's window.
  struct Selected : VRQ::Controller::ParkListController::IParkListHandler {
    std::vector<std::uint32_t> ids;
    void onNewParkedCall(const VRQ::Net::RemotePartyInfo&, std::uint32_t) override {}
    void onRetrievedParkedCall(std::uint32_t) override {}
    void onParkedCallSelected(std::uint32_t id) override { ids.push_back(id); }
  };
  // Describes a parked call by its party's address; callPark marks it as parked.
  auto parked = [](const wchar_t* address) {
    VRQ::Net::INewCallListener::CallDetails details;
    details.callPark = true;
    details.remoteParty = VRQ::Net::RemotePartyInfo(address, L"");
    return details;
  };
  SessionRig rig;
  InSessionController& session = rig.open(0, L"sip:bob@example.test");
  // Without a park list the answer is a plain no, and selecting does nothing.
  EXPECT_FALSE(session.isRemotePartyInParkListWindow());
  session.findAndSelectParkedCall();  // nothing to ask

  ParkServices services;
  // Set before the list is built, because sessions() dereferences this pointer.
  services.manager = &rig.manager;
  Selected view;
  // Declared after the services and the view, so it is destroyed before both and its pointers to
  // them stay valid for its whole life.
  VRQ::Controller::ParkListController list(&services);
  list.addHandler(&view);
  // Fake handles: the list only keeps them.
  list.addEntry(reinterpret_cast<VRQ::Net::CallHandler*>(0x1010), parked(L"sip:dave@example.test"));
  // The list now exists, but holds Dave's call alone; a parked call of somebody else must be
  // neither reported nor selected.
  EXPECT_FALSE(session.isRemotePartyInParkListWindow());
  session.findAndSelectParkedCall();
  EXPECT_TRUE(view.ids.empty());

  list.addEntry(reinterpret_cast<VRQ::Net::CallHandler*>(0x1020), parked(L"sip:bob@example.test"));
  EXPECT_TRUE(session.isRemotePartyInParkListWindow());
  session.findAndSelectParkedCall();
  // The list numbers its entries from 1 in the order they were added: Dave's call is 1 and Bob's
  // is 2. A single id also shows that the two earlier attempts selected nothing.
  EXPECT_EQ(std::vector<std::uint32_t>{2}, view.ids);
  // The calls end as the library ends them: the hang-up, then the last event.
  for (VRQ::Net::ICallEventListener* call : services.listeners) {
    call->onHangUp(0);
    call->onCallDone();
  }
}
