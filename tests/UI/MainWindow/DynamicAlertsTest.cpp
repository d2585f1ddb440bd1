// The alert strip, the blinking call indicators and the forwarded-call
// notification's timeline on the manual clock.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeMainWindowControls.h"
#include "DisplaysFixture.h"
#include "UI/MainWindow/DynamicAlerts.h"

namespace {

using VRQ::UI::DynamicAlerts;

// The test plays the host of the alerts. Actions such as placing, sliding or opening go into log_
// in call order, so a test can check the sequence as well as the calls.
class DynamicAlertsTest : public VRQTest::DisplaysFixture, public DynamicAlerts::Host {
 protected:
  // The alerts get two queues: queue_ for timer work and modalQueue_ for warning boxes.
  // modalQueue_ and controls_ are declared before alerts_ so that they exist first and are
  // destroyed after it.
  DynamicAlertsTest() : alerts_(controls_, *this, *timers_, &queue_, &modalQueue_) {}

  std::uint32_t enabledFeatures() override { return features_; }
  int newMissedCallsCount() override { return missed_; }
  std::wstring systrayTooltip() override { return tooltip_; }
  // Writes the same field that systrayTooltip() reads, so the alerts can see which line is in the
  // tray before they replace or restore it.
  void setSystrayIconTooltip(const std::wstring& text) override { tooltip_ = text; }
  std::wstring standardSystrayTooltip() override { return L"Status: Available"; }
  bool bringForwardOnCall() override { return bringForward_; }
  void showMainWindow() override { log_.push_back("show window"); }
  bool autoHideMissedCallsButton() override { return autoHide_; }
  void expandDockArea() override { log_.push_back("expand dock"); }
  // A null list is logged as -1, which keeps it apart from a real list number.
  void openCallLogs(int* list) override { log_.push_back("call logs " + std::to_string(list ? *list : -1)); }
  void openCallPickup() override { log_.push_back("call pickup"); }
  void setKeypadMessageWaiting(bool waiting) override { log_.push_back(waiting ? "lamp on" : "lamp off"); }
  bool placeCallForwardNotification() override {
    log_.push_back("place");
    return screenHasRoom_;
  }
  void slideCallForwardNotification() override { log_.push_back("slide"); }
  void hideCallForwardNotification() override { log_.push_back("hide"); }
  void showWarningBox(const std::wstring& text) override { boxes_.push_back(text); }

  const VRQTest::FakeMainWindowControls::Control& control(UINT id) { return controls_.controls[id]; }

  VRQTest::FakeMainWindowControls controls_;
  VRQTest::ManualActionQueue modalQueue_;
  DynamicAlerts alerts_;
  // The strip test sets these bits singly: 0x00800000 alone lets the missed calls button show, and
  // 0x00001000 alone the voice mail button.
  std::uint32_t features_ = 0x00800000 | 0x00001000 | 0x00000001;
  int missed_ = 0;
  std::wstring tooltip_ = L"Status: Available";
  bool bringForward_ = false;
  bool autoHide_ = false;
  bool screenHasRoom_ = true;
  std::vector<std::string> log_;
  std::vector<std::wstring> boxes_;
};

TEST_F(DynamicAlertsTest, TheForwardedCallNotificationSlidesInAndOutAgainFiveSecondsLater) {
  // The quotes around the display name must not reach the text: "\"Ann Smith\"" is shown as Ann
  // Smith.
  alerts_.onCallForwarded({{L"\"Ann Smith\"", L"sip:ann@example.com"}});
  EXPECT_EQ(L"Call forward notification", control(DynamicAlerts::Id::mainWindowCallForwardTitle).text);
  EXPECT_EQ(L"A call from Ann Smith has been forwarded.",
            control(DynamicAlerts::Id::mainWindowCallForwardDisplayName).text);
  EXPECT_EQ((std::vector<std::string>{"place", "slide"}), log_);

  // Argument 1 reports that the notification has arrived, and only then does the five-second timer
  // start. Argument 0 further down reports that it is out again, which hides it.
  alerts_.animationCompleted(1);  // in place
  EXPECT_TRUE(alerts_.callForwardTimerPending());
  // 4.9 seconds must not be enough; the 100 ms added below make exactly five.
  clock_.advance(ACE_Time_Value(4, 900000));
  EXPECT_EQ(0u, queue_.runAll()) << "not yet";
  ASSERT_TRUE(advanceAndRun(0, 100));
  EXPECT_FALSE(alerts_.callForwardTimerPending());
  // The host has one slide call for both directions, so the way out appears as a second "slide".
  EXPECT_EQ((std::vector<std::string>{"place", "slide", "slide"}), log_) << "sliding back out";
  alerts_.animationCompleted(0);
  EXPECT_EQ("hide", log_.back());
}

TEST_F(DynamicAlertsTest, TheCloseButtonHidesTheNotificationAndDisarmsItsTimer) {
  // With no display name the address is shown instead, without the brackets, the "sip:" prefix and
  // the ";user=phone" parameter.
  alerts_.onCallForwarded({{L"", L"<sip:bob@example.com;user=phone>"}});
  EXPECT_EQ(L"A call from bob@example.com has been forwarded.",
            control(DynamicAlerts::Id::mainWindowCallForwardDisplayName).text);
  alerts_.animationCompleted(1);
  alerts_.onCallForwardNotificationClose();
  EXPECT_EQ("hide", log_.back());
  EXPECT_FALSE(alerts_.callForwardTimerPending());
  log_.clear();
  // This notification gets no animationCompleted(1), so it has no timer of its own yet. Six
  // seconds would set off the first one's timer if closing had left it armed, and a further
  // "slide" would be logged.
  alerts_.onCallForwarded({{L"Cy", L"sip:cy@example.com"}});
  clock_.advance(ACE_Time_Value(6));
  EXPECT_EQ(0u, queue_.runAll());
  EXPECT_EQ((std::vector<std::string>{"place", "slide"}), log_) << "the next notification stays until its own timer";
}

// An empty list stops before the host is asked for a place. When the host finds no room, the
// notification is placed but never slid in.
TEST_F(DynamicAlertsTest, NoRecordOrNoRoomShowsNoNotification) {
  alerts_.onCallForwarded({});
  EXPECT_TRUE(log_.empty());
  screenHasRoom_ = false;
  alerts_.onCallForwarded({{L"Ann", L"sip:ann@example.com"}});
  EXPECT_EQ((std::vector<std::string>{"place"}), log_);
}

// Whether an alert is wanted and whether its feature is enabled are kept apart; a button shows
// only when both hold, and the container collapses when no button is left.
TEST_F(DynamicAlertsTest, TheStripShowsTheWantedAlertsOfEnabledFeatures) {
  alerts_.missedCallsDynamicAlert(3);
  EXPECT_EQ(L"3 missed call(s)", control(DynamicAlerts::Id::mainWindowDynamicAlertMissedCallsButton).text);
  EXPECT_TRUE(control(DynamicAlerts::Id::mainWindowDynamicAlertMissedCallsButton).shown());
  EXPECT_FALSE(control(DynamicAlerts::Id::mainWindowDynamicAlertContainer).collapsed);

  alerts_.missedCallsDynamicAlert(0);
  EXPECT_FALSE(control(DynamicAlerts::Id::mainWindowDynamicAlertMissedCallsButton).shown());
  EXPECT_EQ(L"3 missed call(s)", control(DynamicAlerts::Id::mainWindowDynamicAlertMissedCallsButton).text)
      << "the last text stays";
  EXPECT_TRUE(control(DynamicAlerts::Id::mainWindowDynamicAlertContainer).collapsed);

  // All three alerts are now wanted, so the differences below come from features_ alone.
  alerts_.callsParkedDynamicAlert(true);
  alerts_.voiceMailDynamicAlert(true);
  alerts_.missedCallsDynamicAlert(1);
  features_ = 0x00001000;  // voice mail only
  // Changing features_ does nothing by itself; the strip reads it again in this call.
  alerts_.dynamicAlertVisible();
  EXPECT_FALSE(control(DynamicAlerts::Id::mainWindowDynamicAlertMissedCallsButton).shown());
  EXPECT_FALSE(control(DynamicAlerts::Id::mainWindowDynamicAlertCallsParkedButton).shown());
  EXPECT_TRUE(control(DynamicAlerts::Id::mainWindowDynamicAlertVoiceMailButton).shown());
  features_ = 0;
  alerts_.dynamicAlertVisible();
  EXPECT_TRUE(control(DynamicAlerts::Id::mainWindowDynamicAlertContainer).collapsed);
  features_ = 0x00800000;
  alerts_.dynamicAlertVisible();
  EXPECT_TRUE(control(DynamicAlerts::Id::mainWindowDynamicAlertMissedCallsButton).shown())
      << "the wish was kept through the feature change";
}

// The tray has one line for several causes: new calls may replace the status line but not the
// voice mail line, and each cause takes away only its own text.
TEST_F(DynamicAlertsTest, NewCallsBlinkUntilSeenAndOwnTheTrayTooltipMeanwhile) {
  bringForward_ = true;
  alerts_.onReceivingCall();
  EXPECT_EQ("show window", log_.front());
  EXPECT_TRUE(control(DynamicAlerts::Id::mainWindowNewCalls).blinking);
  EXPECT_EQ(L"There are new calls.", tooltip_);
  // The button's tooltip follows the host's missed call count, still 0 here, while the tray line
  // already announces the ringing call.
  EXPECT_EQ(L"No new calls", control(DynamicAlerts::Id::mainWindowNewCalls).properties.at(L"tooltip"));

  missed_ = 2;
  alerts_.onCallMissed();
  EXPECT_EQ(L"2 new call(s)", control(DynamicAlerts::Id::mainWindowNewCalls).properties.at(L"tooltip"));
  // The list number set here is handed on when the button is pressed, hence "call logs 3".
  alerts_.setMissedCallsList(3);
  alerts_.onNewCalls();
  EXPECT_FALSE(control(DynamicAlerts::Id::mainWindowNewCalls).blinking);
  EXPECT_EQ(L"Status: Available", tooltip_);
  EXPECT_EQ("call logs 3", log_.back());

  alerts_.onVoiceMailWaiting(true);
  alerts_.onReceivingCall();
  EXPECT_EQ(L"There are new messages.", tooltip_) << "voice mail keeps its line";
  // Answering ends the new-calls state, but the tray holds the voice mail line at this point, so
  // the standard text must wait until the voice mail is cleared.
  alerts_.onCallAnswerered();
  EXPECT_EQ(L"There are new messages.", tooltip_) << "restored only from the new-calls line";
  alerts_.onVoiceMailWaiting(false);
  EXPECT_EQ(L"Status: Available", tooltip_);
}

TEST_F(DynamicAlertsTest, ABlinkingThatOutlivedASignOutStopsWhenSeen) {
  alerts_.onReceivingCall();
  // Signing out clears the flag but does not stop the control. blinkNewCallsButton(false) must
  // therefore reach the control even when the flag is already false.
  alerts_.onSignOut();
  EXPECT_FALSE(alerts_.newCallsBlinking());
  EXPECT_TRUE(control(DynamicAlerts::Id::mainWindowNewCalls).blinking) << "the animation runs on";
  alerts_.blinkNewCallsButton(false);
  EXPECT_FALSE(control(DynamicAlerts::Id::mainWindowNewCalls).blinking);

  alerts_.blinkNewCallPickupButton(true);
  EXPECT_EQ(L"New Pickup Call", control(DynamicAlerts::Id::mainWindowNewCallPickup).properties.at(L"tooltip"));
  // Opening the pickup window counts as having seen the call, so it also stops the blinking and
  // resets the tooltip.
  alerts_.onCallPickupCommand();
  EXPECT_FALSE(control(DynamicAlerts::Id::mainWindowNewCallPickup).blinking);
  EXPECT_EQ(L"There are no calls to pick up",
            control(DynamicAlerts::Id::mainWindowNewCallPickup).properties.at(L"tooltip"));
  EXPECT_EQ("call pickup", log_.back());
}

TEST_F(DynamicAlertsTest, ARemovedAttendedUserIsToldFromTheSecondQueue) {
  alerts_.onWatchedUserRemoved(L"Ann");
  EXPECT_TRUE(boxes_.empty()) << "never from inside the listener";
  // The box appears only when this queue is run, after the listener call has returned. Exactly one
  // entry is expected, so one removal gives one box.
  ASSERT_EQ(1u, modalQueue_.runAll());
  EXPECT_EQ(std::vector<std::wstring>{L"The Ann call park queue can not be monitored anymore."}, boxes_);
}

}  // namespace
