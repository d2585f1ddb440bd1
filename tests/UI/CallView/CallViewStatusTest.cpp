// What the panel shows of its call: the statuses, the meters, the party.

#include <kernel/thread.h>

#include "CallViewFixture.h"
#include "Misc/StringUtils.h"
#include "Controls/WindowText.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallView;
using VRQ::UI::SkinMultiStateButton;
using VRQ::UI::SkinProgressBar;
using VRQ::UI::SkinToggleButton;

// Drives the panel through call statuses and monitoring reports and reads the result from its
// buttons, sliders, meters and texts. Most tests open the panel, start a call, bring it to status
// 6 and then send the status or report in question. A status reaches the panel in two steps, first
// stored in the controller and then told, and some tests tell one without storing it to show that
// the call's own status stays. Reports go straight to the view as a kind and a value.
class CallViewStatusTest : public CallViewTest {
 protected:
  // Stores the status before telling it, so that a panel asking the controller during the
  // notification finds the same value.
  void callStatus(int status) {
    controller.setStatus(status);
    controller.tellStatus(status);
  }
  // This lookup and the ones below cast without a check, so the id has to name a control of the
  // matching class.
  SkinToggleButton& toggle(int id) { return static_cast<SkinToggleButton&>(view().control(id)); }
  SkinMultiStateButton& multi(int id) { return static_cast<SkinMultiStateButton&>(view().control(id)); }
  std::wstring text(int id) { return VRQ::UI::windowTextOf(view().control(id)); }
  int sliderPos(int id) { return static_cast<CSliderCtrl&>(view().control(id)).GetPos(); }
};

TEST_F(CallViewStatusTest, MuteBlinksAndStopsWithoutChangingTheHoldDisplay) {
  open();
  newCall(false);
  callStatus(6);
  callStatus(8);
  // The hold display has to be on before mute is reported, or the later checks that it stays on
  // would prove nothing.
  ASSERT_TRUE(toggle(CallView::Id::callViewHoldButton).isChecked());
  // Mute reports are told to the panel but never become the call's status.
  controller.tellStatus(11);
  EXPECT_TRUE(multi(CallView::Id::callViewMuteButton).isSequenceRunning());
  EXPECT_TRUE(toggle(CallView::Id::callViewAudioMuteButton).isChecked());
  EXPECT_TRUE(toggle(CallView::Id::callViewHoldButton).isChecked());
  // The 6 outlasts both the hold status 8 and the mute report 11.
  EXPECT_EQ(6, view().activeStatus());
  controller.tellStatus(12);
  EXPECT_FALSE(multi(CallView::Id::callViewMuteButton).isSequenceRunning());
  EXPECT_EQ(0u, multi(CallView::Id::callViewMuteButton).getState());
  EXPECT_FALSE(toggle(CallView::Id::callViewAudioMuteButton).isChecked());
  // Unmuting clears the mute buttons only; both hold buttons still show the held call.
  EXPECT_TRUE(toggle(CallView::Id::callViewHoldButton).isChecked());
  EXPECT_TRUE(toggle(CallView::Id::callViewVoiceMailHoldButton).isChecked());
}

TEST_F(CallViewStatusTest, HoldingByTheParkServiceAndByMusicOnHold) {
  // The same park address gives opposite results: status 9 leaves New call enabled and Park
  // disabled, status 8 the reverse. Music on hold at status 8 gives the same pair as status 9, and
  // a plain party held with status 8 keeps both buttons enabled.
  const struct {
    const wchar_t* address;
    bool musicOnHold;
    int status;
    bool newCallEnabled;
    bool parkEnabled;
  } cases[] = {
      {L"sip:callpark@example.com", false, 9, true, false},
      {L"sip:callpark@example.com", false, 8, false, true},
      {L"sip:ana@example.com", false, 9, true, false},
      {L"sip:moh@example.com", true, 8, true, false},
      {L"sip:ana@example.com", false, 8, true, true},
  };
  open();
  for (const auto& c : cases) {
    // The party and the music on hold flag are set before the call starts, because the button
    // states checked below depend on them when the status is told.
    controller.party = VRQ::Net::RemotePartyInfo(c.address, L"");
    controller.setMusicOnHold(c.musicOnHold);
    newCall(false);
    // Each row passes through status 6, so its hold begins from an active call and not from the
    // previous row's held one.
    callStatus(6);
    callStatus(c.status);
    EXPECT_EQ(c.newCallEnabled, enabled(CallView::Id::callViewNewCallButton)) << c.address << " " << c.status;
    EXPECT_EQ(c.parkEnabled, enabled(CallView::Id::callViewParkCallButton)) << c.address << " " << c.status;
  }
}

TEST_F(CallViewStatusTest, VoiceActivityAndSignalMetersFollowTheirFormulas) {
  // The voice texts are the bar position as a share of 16, cut to a whole number: position 8 gives
  // 50%, and 15 gives 93.75, shown as 93%. A huge value stops at 16 and 100%. The loss bar takes
  // the value itself while its text shows what is left, so a loss of 2 reads 98%.
  const struct {
    int kind;
    int value;
    int barId;
    int textId;
    int position;
    const wchar_t* text;
  } cases[] = {
      {2, 0, CallView::Id::localVoiceActivityProgress, CallView::Id::localVoiceActivityProgressText, 0, L"0%"},
      {2, 1, CallView::Id::localVoiceActivityProgress, CallView::Id::localVoiceActivityProgressText, 0, L"0%"},
      {2, 900, CallView::Id::localVoiceActivityProgress, CallView::Id::localVoiceActivityProgressText, 8, L"50%"},
      {3, 20000, CallView::Id::remoteVoiceActivityProgress, CallView::Id::remoteVoiceActivityProgressText, 15, L"93%"},
      {3, 1000000, CallView::Id::remoteVoiceActivityProgress, CallView::Id::remoteVoiceActivityProgressText, 16,
       L"100%"},
      {4, 2, CallView::Id::callViewSignalLossProgress, CallView::Id::callViewSignalLossProgressText, 2, L"98%"},
      {4, 100, CallView::Id::callViewSignalLossProgress, CallView::Id::callViewSignalLossProgressText, 100, L"0%"},
  };
  open();
  newCall(false);
  for (const auto& c : cases) {
    view().onNetworkMonitoringUpdated(c.kind, c.value);
    EXPECT_EQ(c.position, static_cast<SkinProgressBar&>(view().control(c.barId)).getPos()) << c.kind << "/" << c.value;
    EXPECT_EQ(c.text, text(c.textId)) << c.kind << "/" << c.value;
  }
}

TEST_F(CallViewStatusTest, TheVoiceMetersFallToNothingWhenTheCallIsHeldOrEnds) {
  open();
  for (int status : {8, 9, 10, 13, 14, 18}) {
    newCall(false);
    callStatus(6);
    // Both meters are raised first, the local one to 93% and the remote one to 100%, so that the
    // zeros below can only come from the status.
    view().onNetworkMonitoringUpdated(2, 20000);
    view().onNetworkMonitoringUpdated(3, 1000000);
    callStatus(status);
    EXPECT_EQ(0, static_cast<SkinProgressBar&>(view().control(CallView::Id::remoteVoiceActivityProgress)).getPos())
        << status;
    EXPECT_EQ(L"0%", text(CallView::Id::remoteVoiceActivityProgressText)) << status;
    EXPECT_EQ(L"0%", text(CallView::Id::localVoiceActivityProgressText)) << status;
  }
}

TEST_F(CallViewStatusTest, WhileRingingTheSpeakerSliderShowsTheRingVolume) {
  open();
  // The ring volume is in place before the ringing status is told, since the slider is checked
  // straight after it.
  controller.soundEffectVolume = 70;
  newCall(true);
  callStatus(3);
  EXPECT_EQ(70, sliderPos(CallView::Id::callViewSpeakersVolumeSlider));
  // Kind 1 reports the speaker level. During ringing it must not move the slider off 70, while
  // kind 0, the microphone level, goes through at once.
  view().onNetworkMonitoringUpdated(1, 30);
  EXPECT_EQ(70, sliderPos(CallView::Id::callViewSpeakersVolumeSlider));
  view().onNetworkMonitoringUpdated(0, 45);
  EXPECT_EQ(45, sliderPos(CallView::Id::callViewMicVolumeSlider));
  callStatus(6);
  EXPECT_FALSE(view().ringVolumeShown());
  // The same report that was held back during ringing now moves the slider, which shows that
  // status 6 ended the ring volume display.
  view().onNetworkMonitoringUpdated(1, 30);
  EXPECT_EQ(30, sliderPos(CallView::Id::callViewSpeakersVolumeSlider));
}

// The first video report of a call puts the keyboard on the in-call panel,
// but only within the window that is active: a keypad open over the call
// keeps it (losing its activation would close it).
TEST_F(CallViewStatusTest, AVideoReportGivesTheFocusToTheInCallPanelOnlyInTheActiveWindow) {
  open();
  host->ShowWindow(SW_SHOW);
  newCall(false);
  callStatus(6);
  CWnd keypad;
  // The keypad is a popup owned by the host window, so it can be the active window while the call
  // panel stays visible behind it.
  ASSERT_TRUE(keypad.CreateEx(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP | WS_VISIBLE, CRect(0, 0, 80, 80),
                              host.get(), 0));
  keypad.SetActiveWindow();
  ASSERT_EQ(keypad.m_hWnd, ::GetActiveWindow());

  view().onNetworkMonitoringUpdated(5, 0);
  // Pumping lets focus changes that were posted, not made at once, happen before the activation is
  // checked.
  pumpUntilIdle();
  EXPECT_EQ(keypad.m_hWnd, ::GetActiveWindow()) << "the report took the activation from the keypad";
  EXPECT_TRUE(view().isPanelShown(CallView::Id::callViewInCallSubView));

  // Remote video that stops and starts again, with the call's window active.
  keypad.DestroyWindow();
  host->SetActiveWindow();
  host->SetFocus();
  // The stop report comes first so that the 0 after it counts as video starting again.
  view().onNetworkMonitoringUpdated(5, 0x100);
  view().onNetworkMonitoringUpdated(5, 0);
  // The panel may pass the keyboard on to one of its children, so either the panel or a window
  // inside it is accepted.
  const HWND focus = ::GetFocus();
  const HWND panel = view().control(CallView::Id::callViewInCallSubView).m_hWnd;
  EXPECT_TRUE(focus == panel || ::IsChild(panel, focus)) << "the in-call panel did not get the keyboard";
}

TEST_F(CallViewStatusTest, ThePartyLineShowsTheNameAndTheNumberWithoutItsParameters) {
  // Parameters are cut from the semicolon on. A sip number keeps its plus sign, while a tel number
  // loses each one, so "+1+555" becomes "1555". Without a display name the name line takes the
  // user part of the address, and there the plus stays even for tel.
  const struct {
    const wchar_t* address;
    const wchar_t* displayName;
    const wchar_t* name;
    const wchar_t* number;
  } cases[] = {
      {L"sip:+15550142;isub=12@example.com", L"Ana Ribeiro", L"Ana Ribeiro", L"+15550142"},
      {L"tel:+15550142;phone-context=example.com", L"", L"+15550142", L"15550142"},
      {L"tel:+1+555", L"Desk", L"Desk", L"1555"},
      {L"sip:jonas@example.com", L"", L"jonas", L"jonas"},
  };
  open();
  for (const auto& c : cases) {
    view().onCallInfoChanged(VRQ::Net::RemotePartyInfo(c.address, c.displayName));
    EXPECT_EQ(c.name, text(CallView::Id::callViewCallerName)) << c.address;
    EXPECT_EQ(c.number, text(CallView::Id::callViewCallerNumber)) << c.address;
  }
}

TEST_F(CallViewStatusTest, AVoiceMailCallWithoutPresenceShowsTheVoiceMailIcon) {
  open();
  // No presence icon is available, so the icon checked below comes from the voice mail call alone.
  services.presenceIcon = 0;
  newCall(false, true);
  // The flag is stored in the call's info before the view is told, so that both agree when the
  // icon is chosen.
  controller.info().voiceMailCall = true;
  view().onCallIsVoiceMail();
  EXPECT_TRUE(view().isVoiceMail());
  auto& icon = static_cast<VRQ::UI::SkinPhotoUrl&>(view().control(CallView::Id::callViewCallIcon));
  EXPECT_EQ(VRQ::UI::SkinPhotoUrl::STATUS_VOICE_MAIL, icon.getStatusImage());
  std::wstring tooltip;
  icon.getProperty(L"tooltip", tooltip);
  EXPECT_EQ(L"Voice Mail", tooltip);
}

TEST_F(CallViewStatusTest, AStatusOutsideTheTableOnlyTellsTheKeypadAndStopsTransfers) {
  open();
  newCall(false);
  callStatus(6);
  view().transferCombo().SetWindowText(L"2001");
  click(CallView::Id::callViewTransContainerButton);
  // The button must be enabled first, which takes a target and an open panel, or finding it
  // disabled later would say nothing.
  ASSERT_TRUE(enabled(CallView::Id::callViewTransferDirectButton));
  for (int status : {0, 23, -1, 99}) {
    services.keypadStatuses.clear();
    // The status is told but not stored, so the controller still holds 6 for the call.
    controller.tellStatus(status);
    EXPECT_EQ(std::vector<int>{status}, services.keypadStatuses) << status;
    EXPECT_EQ(6, view().activeStatus()) << status;
    EXPECT_TRUE(shown(CallView::Id::callViewInCallSubView)) << status;
    // Status 0 disables the button on the first pass; the later passes check that the other values
    // do not enable it again.
    EXPECT_FALSE(enabled(CallView::Id::callViewTransferDirectButton)) << status;
  }
}

TEST_F(CallViewStatusTest, TheEndOfACallStopsTheTimerAndOffersRedial) {
  open();
  newCall(false);
  callStatus(6);
  win::AdvanceClock(3000);
  pumpUntilIdle();
  callStatus(10);
  // The time is read after the end of the call, so the five seconds that follow must leave exactly
  // this text.
  const std::wstring shownTime = text(CallView::Id::callViewCallTimer);
  win::AdvanceClock(5000);
  pumpUntilIdle();
  EXPECT_EQ(shownTime, text(CallView::Id::callViewCallTimer));
  EXPECT_TRUE(shown(CallView::Id::callViewEndCallSubView));
  EXPECT_TRUE(enabled(CallView::Id::callViewRedialButton));
  EXPECT_TRUE(shown(CallView::Id::callViewRedialContainer));
  EXPECT_FALSE(enabled(CallView::Id::callViewParkCallButton));
}

TEST_F(CallViewStatusTest, CallCountAndAudioQualityChooseTheButtonStates) {
  open();
  const struct {
    int count;
    // The conference button changes state from two calls on: 0 and 1 give state 0, 2 and 5 give
    // state 1.
    unsigned state;
  } counts[] = {{0, 0}, {1, 0}, {2, 1}, {5, 1}};
  for (const auto& c : counts) {
    // The count goes through the controller's handler list, so this also checks that the panel
    // registered itself there.
    controller.callEventHandlers_.callHandlers(&VRQ::Controller::CallController::ICallEventHandler::onCallCountChange,
                                               c.count);
    EXPECT_EQ(c.state, multi(CallView::Id::callViewConferenceButton).getState()) << c.count;
  }
  view().onAudioQualityChanged(0);
  EXPECT_EQ(1u, multi(CallView::Id::callViewAudioQualityButton).getState());
  // A value other than 1 gives the same state as 0; only 1 brings the button back to state 0.
  view().onAudioQualityChanged(7);
  EXPECT_EQ(1u, multi(CallView::Id::callViewAudioQualityButton).getState());
  view().onAudioQualityChanged(1);
  EXPECT_EQ(0u, multi(CallView::Id::callViewAudioQualityButton).getState());
}

}  // namespace
}  // namespace VRQTest
