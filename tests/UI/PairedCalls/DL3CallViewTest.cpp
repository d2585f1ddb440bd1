// The DL3 call panel: the answer rule across calls (first call, audio path,
// outgoing call), the decline without a menu, the blinking completion of an
// announced transfer and the refusals while a DL3 call rings.

#include "PairedPanelFixture.h"
#include "UI/PairedCalls/DL3CallView.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallView;
using VRQ::UI::DL3CallView;

class DL3CallViewTest : public PairedPanelTest {
 protected:
  DL3CallViewTest() {
    // The flags are static and shared by all DL3 panels, so a value left by another test would
    // change the answer rule here.
    DL3CallView::resetSharedFlags();
    // The view member is already constructed when this runs, so the mode takes effect for what the
    // panel reads from open() onwards.
    services.telvox = 2;
  }
  ~DL3CallViewTest() override { DL3CallView::resetSharedFlags(); }

  void open() { openPanel(view, CallView::Id::callViewID); }
  // The three flags describe the call itself; how many calls ring or are active comes from
  // services, which a test sets before calling this.
  void ring(bool incoming, bool firstCall, bool voiceMail = false) {
    VRQ::Controller::CallController::CallInfo info;
    info.incoming = incoming;
    info.firstCall = firstCall;
    info.voiceMailCall = voiceMail;
    controller.setStatus(3);
    controller.tellNewCall(info);
    controller.tellStatus(3);
  }
  void status(int s) {
    controller.setStatus(s);
    controller.tellStatus(s);
  }
  bool enabled(int id) { return view.control(id).IsWindowEnabled() != FALSE; }
  bool shown(int id) { return (view.control(id).GetStyle() & WS_VISIBLE) != 0; }
  // The cast is unchecked and relies on the skin building this id as a multi-state button.
  VRQ::UI::SkinMultiStateButton& completeTransfer() {
    return static_cast<VRQ::UI::SkinMultiStateButton&>(view.control(CallView::Id::callViewCompleteTransferButton));
  }

  RecordingCallController controller;
  DL3CallView view{&controller, &services};
};

TEST_F(DL3CallViewTest, TheAnswerButtonFollowsTheFirstCallAndTheAudioPathAcrossCalls) {
  open();
  // The mobile phone's own controls are gone; the DL3 timer text shows.
  EXPECT_TRUE(shown(CallView::Id::callViewDL3TimerTextContainer));
  // A control passes if it is hidden or disabled; it fails when it is both shown and enabled.
  for (int id :
       {CallView::Id::callViewMuteButton, CallView::Id::callViewDialPadButton, CallView::Id::callViewStartCameraButton,
        CallView::Id::callViewAudioSettingsButton, CallView::Id::callViewRedialButton})
    EXPECT_FALSE(shown(id) && enabled(id)) << id;

  enum Step { RingIn, RingInLater, RingOut, Active, CountZero, CountOne };
  // The rows are one continuous history, so inserting or moving one changes the rows after it. For
  // example, answering the first call gives the audio path, and with it the second call (1
  // ringing, 2 active) can be answered from the panel. When the count falls to 0 the path is lost,
  // so the next first call cannot be answered there.
  const struct {
    const char* what;
    Step step;
    int incomingDL3;
    int activeCalls;
    bool answer;
    bool missed;
    bool outgoing;
    bool audioPath;
  } steps[] = {
      {"the first call rings alone", RingIn, 1, 1, false, false, false, false},
      {"it is answered on the phone", Active, 0, 1, false, false, false, true},
      {"a second call rings beside it", RingInLater, 1, 2, true, false, false, true},
      // The button keeps its look until the next call decides it.
      {"the count falls to 0", CountZero, 0, 0, true, false, false, false},
      {"the next first call rings alone", RingIn, 1, 1, false, false, false, false},
      {"a call after a missed first call", RingInLater, 1, 1, true, true, false, true},
      {"any call counted", CountOne, 1, 1, true, false, false, true},
      {"an outgoing call rings", RingOut, 0, 1, true, false, true, true},
      {"it is answered", Active, 0, 1, false, false, false, true},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    // Both numbers are in place before the step, since the panel asks for them while it handles
    // the event.
    services.incomingDL3 = s.incomingDL3;
    services.activeCalls = s.activeCalls;
    switch (s.step) {
      case RingIn: ring(true, true); break;
      case RingInLater: ring(true, false); break;
      case RingOut: ring(false, false); break;
      case Active: status(6); break;
      case CountZero: controller.onCallCountChange(0); break;
      case CountOne: controller.onCallCountChange(1); break;
    }
    EXPECT_EQ(s.answer, enabled(CallView::Id::callViewAnswerButton));
    // These three are read from the class and not from the view, since they must hold across calls
    // and panels.
    EXPECT_EQ(s.missed, DL3CallView::missedTheFirstCall());
    EXPECT_EQ(s.outgoing, DL3CallView::outgoingCallPresent());
    EXPECT_EQ(s.audioPath, DL3CallView::haveAudioPath());
  }
  // An outgoing call shows the in-call panel while it rings.
  ring(false, false);
  EXPECT_TRUE(shown(CallView::Id::callViewInCallSubView));
  EXPECT_FALSE(shown(CallView::Id::callViewIncomingCallSubView));
}

TEST_F(DL3CallViewTest, AVoiceMailCallIsNeverAnsweredFromThePanelAndShowsItsOwnPanel) {
  open();
  // Two active calls and one ringing are the numbers with which the table's second call could be
  // answered; a voice mail call must keep the button disabled all the same.
  services.activeCalls = 2;
  services.incomingDL3 = 1;
  ring(true, false, true);
  EXPECT_FALSE(enabled(CallView::Id::callViewAnswerButton));
  EXPECT_TRUE(shown(CallView::Id::callViewVoiceMailSubView));
  EXPECT_TRUE(enabled(CallView::Id::callViewVoiceMailHangUpButton));
  // The voice mail panel brings its own hang up button, so the ordinary one is disabled.
  EXPECT_FALSE(enabled(CallView::Id::callViewHangUpButton));
  status(10);
  EXPECT_FALSE(shown(CallView::Id::callViewVoiceMailSubView));
}

TEST_F(DL3CallViewTest, DeclineIsAtOnceWithoutAMenuWhateverThePreference) {
  services.declineWithout = false;
  open();
  ring(true, false);
  pressIn(view, CallView::Id::callViewDeclineButton);
  EXPECT_EQ(std::vector<std::string>{"declineCall(false)"}, controller.calls);
  // GetMenuItemCount gives -1 when there is no menu and 0 for an empty one; both mean that nothing
  // was built.
  EXPECT_GE(0, view.declineMenu().GetMenuItemCount()) << "no decline menu is built";
}

TEST_F(DL3CallViewTest, Status17BlinksTheCompleteTransferButtonUntil19Or10) {
  open();
  ring(false, false);
  status(6);
  for (int undo : {19, 10}) {
    SCOPED_TRACE(undo);
    // Each round starts again from the in-call status, so the second does not depend on what 19
    // left behind.
    status(6);
    status(17);
    EXPECT_TRUE(shown(CallView::Id::callViewCompleteTransferButton));
    EXPECT_TRUE(completeTransfer().isSequenceRunning());
    // The completion button takes the place of both transfer buttons, the plain one and the
    // container's, so they must not show beside it.
    EXPECT_FALSE(shown(CallView::Id::callViewTransferButton));
    EXPECT_FALSE(shown(CallView::Id::callViewTransContainerButton));
    status(undo);
    EXPECT_FALSE(completeTransfer().isSequenceRunning());
    EXPECT_FALSE(shown(CallView::Id::callViewCompleteTransferButton));
  }
}

TEST_F(DL3CallViewTest, WhileADL3CallRingsConferenceAndRetrievalAreRefusedWithABox) {
  open();
  ring(false, false);
  status(6);
  // Set without any event to the panel, so the refusals show that it asks for the ringing calls
  // when a button is pressed.
  services.incomingDL3 = 1;
  pressIn(view, CallView::Id::callViewConferenceButton);
  controller.setStatus(13);
  pressIn(view, CallView::Id::callViewHoldButton);
  pressIn(view, CallView::Id::inSessionStopButton);
  EXPECT_EQ((std::vector<std::string>{
                "info CALLVIEW_CONFWHILERINGING_MSG MAINWINDOW_CLICKTOCALL_ERROR_TITLE 0",
                "info INSESSION_STATUS_CALLPARK_ERROR_CP2 INSESSION_STATUS_CALLPARK_ERROR_TITLE 0",
                "error Exit: You have selected to exit this session. This functionality is not enabled at this time."}),
            services.boxes);
  // Every press above ended in a box, and none was passed on to the controller as well.
  EXPECT_TRUE(controller.calls.empty());
  // Nothing rings any more: both go to the controller.
  services.incomingDL3 = 0;
  pressIn(view, CallView::Id::callViewConferenceButton);
  // The status is still 13 from above. The hold now passes because no DL3 call rings, so 13 alone
  // does not refuse it on this panel.
  pressIn(view, CallView::Id::callViewHoldButton);
  EXPECT_EQ((std::vector<std::string>{"onConferenceCommand", "onHoldCommand"}), controller.calls);
}

}  // namespace
}  // namespace VRQTest
