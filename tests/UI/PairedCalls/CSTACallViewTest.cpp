// The CSTA call panel: its panels and buttons by status, call kind and
// Telvox mode as one table; the conference button by the number of calls;
// the refusals of what the desk phone's call cannot do.

#include <memory>
#include <sstream>

#include "PairedPanelFixture.h"
#include "UI/PairedCalls/CSTACallView.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallView;
using VRQ::UI::CSTACallView;

// The names go into the strings of panelsAndButtons() in table order, so moving, adding or
// renaming a row changes what the expected strings must say.
const struct {
  const char* name;
  int id;
} kCstaPanels[] = {{"incall", CSTACallView::Id::cstaViewInCallSubView},
                   {"incoming", CSTACallView::Id::cstaViewIncomingCallSubView},
                   {"voicemail", CSTACallView::Id::cstaViewVoiceMailSubView},
                   {"redial", CallView::Id::callViewRedialContainer}};

const struct {
  const char* name;
  int id;
} kCstaButtons[] = {
    {"hangup", CallView::Id::callViewHangUpButton},      {"hold", CallView::Id::callViewHoldButton},
    {"park", CallView::Id::callViewParkCallButton},      {"newcall", CallView::Id::callViewNewCallButton},
    {"conf", CallView::Id::callViewConfContainerButton}, {"transfer", CallView::Id::callViewTransContainerButton},
    {"answer", CallView::Id::callViewAnswerButton},      {"reply", CallView::Id::callViewReplyWithIMButton},
    {"ignore", CallView::Id::callViewIgnoreButton},      {"decline", CallView::Id::callViewDeclineButton},
    {"redirect", CallView::Id::callViewRedirectButton},  {"vmhangup", CallView::Id::callViewVoiceMailHangUpButton},
    {"redial", CallView::Id::callViewRedialButton}};

// Each case of the status table builds a panel with open() and drops it with close(), so no row
// inherits the buttons of the row before.
class CSTACallViewTest : public PairedPanelTest {
 protected:
  // The mode is set before the view is constructed and its window created, so either step that
  // reads it finds this case's value.
  void open(int telvox) {
    services.telvox = telvox;
    controller = std::make_unique<RecordingCallController>();
    view = std::make_unique<CSTACallView>(controller.get(), &services);
    openPanel(*view, CSTACallView::Id::cstaCallViewID);
  }
  // The host goes first, while the view whose window it parents still exists. The controller goes
  // last because the view was given a raw pointer to it.
  void close() {
    host.reset();
    view.reset();
    controller.reset();
  }
  // The status is 3 before the call is announced, so a handler that asks the controller during the
  // announcement gets the same answer as the status message that follows.
  void newCall(bool incoming, bool voiceMail = false, int protocol = 1) {
    VRQ::Controller::CallController::CallInfo info;
    info.incoming = incoming;
    info.voiceMailCall = voiceMail;
    info.addressProtocol = protocol;
    controller->setStatus(3);
    controller->tellNewCall(info);
    controller->tellStatus(3);
  }
  // Sets the controller's own status before telling it, so the panel sees one value whether it
  // uses the argument or asks back.
  void status(int s) {
    controller->setStatus(s);
    controller->tellStatus(s);
  }
  // Tells just the button's own enabled flag, not whether it can be seen. An outgoing call at
  // status 3 therefore lists reply, ignore and decline although the incoming panel is hidden.
  bool enabled(int id) { return view->control(id).IsWindowEnabled() != FALSE; }
  // Reads the control's own style bit. IsWindowVisible would also ask the parents, so a host that
  // is not shown would make every control look hidden.
  bool shown(int id) { return (view->control(id).GetStyle() & WS_VISIBLE) != 0; }
  // Writes each shown panel with a space after it, then the bar, then each enabled button with a
  // space before it. With no panel shown the string starts at the bar, as in "| vmhangup".
  std::string panelsAndButtons() {
    std::ostringstream out;
    for (const auto& p : kCstaPanels) {
      if (shown(p.id)) out << p.name << " ";
    }
    out << "|";
    for (const auto& b : kCstaButtons) {
      if (enabled(b.id)) out << " " << b.name;
    }
    return out.str();
  }

  // Declared before the view so that it is destroyed after it, also when a test ends without
  // close().
  std::unique_ptr<RecordingCallController> controller;
  std::unique_ptr<CSTACallView> view;
};

TEST_F(CSTACallViewTest, PanelsAndButtonsByStatusCallKindAndTelvoxMode) {
  const struct {
    int telvox;
    bool incoming;
    bool voiceMail;
    // Protocol 2 differs from 1 in one button: the first two rows are the same incoming call, and
    // the second lacks reply.
    int protocol;
    int status;
    const char* expected;
  } cases[] = {
      {3, true, false, 1, 3, "incoming | hangup answer reply ignore decline redirect"},
      {3, true, false, 2, 3, "incoming | hangup answer ignore decline redirect"},
      {3, false, false, 1, 3, "incall | hangup reply ignore decline redirect"},
      {3, false, false, 1, 6, "incall | hangup hold park newcall conf transfer"},
      {3, true, true, 1, 6, "voicemail | vmhangup"},
      {3, true, true, 1, 10, "| vmhangup"},
      // Mode 6: never a park button; the redial after any status but 6 and 3.
      {6, false, false, 1, 3, "incall | hangup reply ignore decline redirect"},
      {6, false, false, 1, 6, "incall | hangup hold newcall conf transfer"},
      {6, false, false, 1, 7, "incall redial | redial"},
      {6, false, false, 1, 10, "redial | redial"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.telvox) + " status " + std::to_string(c.status) +
                 (c.incoming ? " incoming" : " outgoing") + (c.voiceMail ? " voice mail" : "") + " protocol " +
                 std::to_string(c.protocol));
    open(c.telvox);
    newCall(c.incoming, c.voiceMail, c.protocol);
    // newCall() has already told status 3, so a row with 3 checks the panel as the new call leaves
    // it.
    if (c.status != 3) status(c.status);
    EXPECT_EQ(c.expected, panelsAndButtons());
    close();
  }
}

TEST_F(CSTACallViewTest, Mode6KeepsTheParkButtonHiddenAndTheRedialOnlyBetweenCalls) {
  open(6);
  EXPECT_FALSE(shown(CallView::Id::callViewParkCallButton));
  newCall(false);
  EXPECT_FALSE(shown(CallView::Id::callViewRedialContainer));
  // Neither a hold (8) nor the return to 6 may enable the park button in this mode.
  for (int s : {6, 8, 6}) {
    status(s);
    EXPECT_FALSE(enabled(CallView::Id::callViewParkCallButton)) << s;
  }
  // Status 18 leaves the redial hidden and status 10 brings it. The next call must both hide the
  // container and disable its button.
  status(18);
  EXPECT_FALSE(shown(CallView::Id::callViewRedialContainer));
  status(10);
  EXPECT_TRUE(shown(CallView::Id::callViewRedialContainer));
  EXPECT_TRUE(enabled(CallView::Id::callViewRedialButton));
  newCall(true);
  EXPECT_FALSE(shown(CallView::Id::callViewRedialContainer));
  EXPECT_FALSE(enabled(CallView::Id::callViewRedialButton));
}

TEST_F(CSTACallViewTest, TheConferenceButtonHidesWithThreeCallsAndComesBackWithTwo) {
  services.sessionCalls = 3;
  open(3);
  newCall(false);
  status(6);
  EXPECT_FALSE(shown(CallView::Id::callViewConferenceButton));
  EXPECT_FALSE(enabled(CallView::Id::callViewConferenceButton));
  controller->onCallCountChange(2);
  EXPECT_TRUE(shown(CallView::Id::callViewConferenceButton));
  EXPECT_TRUE(enabled(CallView::Id::callViewConferenceButton));
  // Changed before the count is told, so the panel sees it when it handles the count. With ad hoc
  // conferences off the button stays visible but disabled, unlike the three-call case, which hides
  // it.
  controller->adHoc = false;
  controller->onCallCountChange(1);
  EXPECT_TRUE(shown(CallView::Id::callViewConferenceButton));
  EXPECT_FALSE(enabled(CallView::Id::callViewConferenceButton));
}

TEST_F(CSTACallViewTest, InMode3AnIncomingCallIsAnswerableFromThePanelOnlyWhileCallsAreCounted) {
  open(3);
  newCall(true);
  // The cast is unchecked and relies on the skin building this id as a multi-state button.
  auto& answer = static_cast<VRQ::UI::SkinMultiStateButton&>(view->control(CallView::Id::callViewAnswerButton));
  // Just the sequence is checked here, not the enabled flag: the table above has answer enabled in
  // this same state, mode 3 with an incoming call at status 3.
  EXPECT_FALSE(answer.isSequenceRunning()) << "no call counted yet: the desk phone answers";
  controller->onCallCountChange(1);
  EXPECT_TRUE(enabled(CallView::Id::callViewAnswerButton));
  EXPECT_TRUE(answer.isSequenceRunning());
  // Falling back to 0 stops the sequence and also disables the button, which the state before the
  // first count does not do.
  controller->onCallCountChange(0);
  EXPECT_FALSE(enabled(CallView::Id::callViewAnswerButton));
  EXPECT_FALSE(answer.isSequenceRunning());
}

TEST_F(CSTACallViewTest, AParkedCallIsNotHeldAndDeclineAndExitNeedNoMenu) {
  services.declineWithout = false;
  open(3);
  newCall(true);
  pressIn(*view, CallView::Id::callViewDeclineButton);
  status(6);
  // The panel is not told of 13; it last heard 6. The refusals below therefore show that the press
  // handlers ask the controller for the status at that moment.
  controller->setStatus(13);
  pressIn(*view, CallView::Id::callViewHoldButton);
  pressIn(*view, CallView::Id::callViewVoiceMailHoldButton);
  pressIn(*view, CallView::Id::inSessionStopButton);
  // The decline is the single call that got through: the two hold buttons each gave a park box and
  // the stop button gave the exit box.
  EXPECT_EQ(std::vector<std::string>{"declineCall(false)"}, controller->calls);
  EXPECT_EQ((std::vector<std::string>{
                "info INSESSION_STATUS_CALLPARK_ERROR_CP2 INSESSION_STATUS_CALLPARK_ERROR_TITLE 0",
                "info INSESSION_STATUS_CALLPARK_ERROR_CP2 INSESSION_STATUS_CALLPARK_ERROR_TITLE 0",
                "error Exit: You have selected to exit this session. This functionality is not enabled at this time."}),
            services.boxes);
  // Again set without telling the panel; with 8 the same hold button reaches the controller.
  controller->setStatus(8);
  pressIn(*view, CallView::Id::callViewHoldButton);
  EXPECT_EQ("onHoldCommand", controller->last());
}

}  // namespace
}  // namespace VRQTest
