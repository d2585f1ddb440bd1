#include "UI/MainWindow/DynamicAlerts.h"

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "UI/MainWindow/MainWindowControls.h"
#include "UI/MainWindow/MainWindowText.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {

// The name to show for a forwarded caller: the display name without its
// quotes, else the address without its scheme and parameters.
std::wstring forwardedCallerName(const DynamicAlerts::ForwardedCall& call) {
  std::wstring name = call.displayName;
  if (name.size() >= 2 && name.front() == L'"' && name.back() == L'"') name = name.substr(1, name.size() - 2);
  if (!name.empty()) return name;
  std::wstring address = call.identity;
  if (address.size() > 1 && address.front() == L'<' && address.back() == L'>') address = address.substr(1, address.size() - 2);
  for (const wchar_t* scheme : {L"sip:", L"sips:", L"tel:"}) {
    if (address.compare(0, wcslen(scheme), scheme) == 0) {
      address.erase(0, wcslen(scheme));
      break;
    }
  }
  return address.substr(0, address.find(L';'));
}

}  // namespace

DynamicAlerts::DynamicAlerts(IMainWindowControls& controls, Host& host, VRQ::TimerScheduler& scheduler,
                             VRQ::ActionQueue* queue, VRQ::ActionQueue* modalQueue)
    : controls_(controls), host_(host), scheduler_(scheduler), queue_(queue), modalQueue_(modalQueue) {}

DynamicAlerts::~DynamicAlerts() { cancelCallForwardTimer(); }

void DynamicAlerts::dynamicAlertVisible() {
  const std::uint32_t f = host_.enabledFeatures();
  const bool missed = (f & VRQ::Data::ServicePackage::Calls) && missedCallsAlert_;
  const bool voiceMail = (f & VRQ::Data::ServicePackage::VoiceMail) && voiceMailAlert_;
  const bool parked = (f & VRQ::Data::ServicePackage::CallPark) && callsParkedAlert_;
  controls_.showControl(Id::mainWindowDynamicAlertMissedCallsButton, missed);
  controls_.showControl(Id::mainWindowDynamicAlertVoiceMailButton, voiceMail);
  controls_.showControl(Id::mainWindowDynamicAlertCallsParkedButton, parked);
  controls_.collapseControl(Id::mainWindowDynamicAlertContainer, !(missed || voiceMail || parked));
}

void DynamicAlerts::missedCallsDynamicAlert(int count) {
  missedCallsAlert_ = count != 0;
  if (count != 0) {
    std::wstring dynamicAlertFormat = MainWindowText::text(L"DYNAMICALERT_MISSEDCALLS");
    VRQ_ASSERT(!dynamicAlertFormat.empty());
    controls_.setControlText(Id::mainWindowDynamicAlertMissedCallsButton, VRQ::formatString(dynamicAlertFormat, count));
  }
  dynamicAlertVisible();
}

void DynamicAlerts::voiceMailDynamicAlert(bool value) {
  voiceMailAlert_ = value;
  dynamicAlertVisible();
}

void DynamicAlerts::callsParkedDynamicAlert(bool value) {
  callsParkedAlert_ = value;
  dynamicAlertVisible();
}

void DynamicAlerts::blinkNewCallsButton(bool blink) {
  if (blink) {
    newCallsBlinking_ = true;
    controls_.blinkControl(Id::mainWindowNewCalls, true);
  } else if (newCallsBlinking_ || newCallsBlinkingAtSignOut_) {
    controls_.blinkControl(Id::mainWindowNewCalls, false);
    newCallsBlinking_ = false;
    newCallsBlinkingAtSignOut_ = false;
  }
  int count = host_.newMissedCallsCount();
  controls_.setControlProperty(Id::mainWindowNewCalls, L"tooltip",
                               count != 0 ? VRQ::formatString(MainWindowText::text(L"TOOLTIP_NEWCALLS"), count)
                                          : MainWindowText::text(L"TOOLTIP_NONEWCALLS"));
}

void DynamicAlerts::blinkNewCallPickupButton(bool blink) {
  if (blink) {
    newCallPickupBlinking_ = true;
    controls_.setControlProperty(Id::mainWindowNewCallPickup, L"tooltip",
                                 MainWindowText::text(L"TOOLTIP_NEWCALLPICKUP"));
    controls_.blinkControl(Id::mainWindowNewCallPickup, true);
  } else if (newCallPickupBlinking_) {
    controls_.setControlProperty(Id::mainWindowNewCallPickup, L"tooltip",
                                 MainWindowText::text(L"TOOLTIP_NONEWCALLPICKUP"));
    controls_.blinkControl(Id::mainWindowNewCallPickup, false);
    newCallPickupBlinking_ = false;
  }
}

void DynamicAlerts::onReceivingCall() {
  if (host_.bringForwardOnCall()) host_.showMainWindow();
  blinkNewCallsButton(true);
  if (!voiceMailWaiting_) host_.setSystrayIconTooltip(MainWindowText::text(L"TOOLTIP_NEWCALLSSTATUS"));
  voiceMailDynamicAlert(voiceMailWaiting_);
}

void DynamicAlerts::restoreTooltipAfterNewCalls() {
  if (host_.systrayTooltip() == MainWindowText::text(L"TOOLTIP_NEWCALLSSTATUS"))
    host_.setSystrayIconTooltip(host_.standardSystrayTooltip());
}

void DynamicAlerts::onCallAnswerered() {
  blinkNewCallsButton(false);
  restoreTooltipAfterNewCalls();
}

void DynamicAlerts::onNewCalls() {
  blinkNewCallsButton(false);
  restoreTooltipAfterNewCalls();
  host_.openCallLogs(&missedCallsList_);
}

void DynamicAlerts::onMissedCalls() {
  blinkNewCallsButton(false);
  restoreTooltipAfterNewCalls();
  if (host_.autoHideMissedCallsButton()) {
    controls_.collapseControl(Id::mainWindowDynamicAlertMissedCallsButton, true);
    missedCallsAlert_ = false;
    dynamicAlertVisible();
  }
  host_.expandDockArea();
  host_.openCallLogs(&missedCallsList_);
}

void DynamicAlerts::onCallPickupCommand() {
  blinkNewCallPickupButton(false);
  host_.openCallPickup();
}

void DynamicAlerts::onVoiceMailWaiting(bool waiting) {
  voiceMailWaiting_ = waiting;
  controls_.blinkControl(Id::mainWindowVoiceMail, waiting);
  controls_.setControlProperty(Id::mainWindowVoiceMail, L"accname",
                               waiting ? L"ACCESSIBILITY_VOICEMAIL_WAITING" : L"ACCESSIBILITY_NO_VOICEMAIL_WAITING");
  host_.setKeypadMessageWaiting(waiting);
  if (waiting) {
    host_.setSystrayIconTooltip(MainWindowText::text(L"TOOLTIP_NEWMESSAGESSTATUS"));
    voiceMailDynamicAlert(true);
    return;
  }
  voiceMailDynamicAlert(false);
  host_.setSystrayIconTooltip(newCallsBlinking_ ? MainWindowText::text(L"TOOLTIP_NEWCALLSSTATUS")
                                                : host_.standardSystrayTooltip());
}

void DynamicAlerts::onParkedCallWaiting(bool waiting) {
  controls_.blinkControl(Id::mainWindowParkedCalls, waiting);
  controls_.setControlProperty(Id::mainWindowParkedCalls, L"tooltip",
                               MainWindowText::text(waiting ? L"TOOLTIP_PARKEDCALLS" : L"TOOLTIP_NOPARKEDCALLS"));
  callsParkedDynamicAlert(waiting);
}

void DynamicAlerts::onCallCountChange(int count) {
  controls_.setControlText(Id::mainWindowActiveCallStatic,
                           count > 0 ? MainWindowText::text(L"MAINWINDOW_STATUS_ACTIVESESSION") : L"");
}

void DynamicAlerts::onSignOut() {
  newCallsBlinkingAtSignOut_ = newCallsBlinking_;
  newCallsBlinking_ = false;
  newCallPickupBlinking_ = false;
  voiceMailWaiting_ = false;
  voiceMailDynamicAlert(false);
}

void DynamicAlerts::onWatchedUserRemoved(const std::wstring& user) {
  // The box is modal: never from inside the listener.
  if (modalQueue_)
    modalQueue_->push_back(bindToLife(life_, this, &DynamicAlerts::displayWatchedUserRemovedWarning, user), 5);
}

void DynamicAlerts::displayWatchedUserRemovedWarning(std::wstring user) {
  host_.showWarningBox(VRQ::formatString(MainWindowText::text(L"MAINWINDOW_ATTENDED_REMOVED"), user));
}

void DynamicAlerts::cancelCallForwardTimer() {
  if (callForwardCloseTimer_) scheduler_.cancel(callForwardCloseTimer_);
  callForwardCloseTimer_ = nullptr;
}

void DynamicAlerts::onCallForwarded(const std::vector<ForwardedCall>& calls) {
  if (calls.empty()) {
    VRQ_TRACE_ERROR("A forwarded-call event without a call");
    return;
  }
  controls_.setControlText(Id::mainWindowCallForwardTitle, MainWindowText::text(L"MAINWINDOW_CALL_FORWARDED_TITLE"));
  controls_.setControlText(Id::mainWindowCallForwardDisplayName,
                           VRQ::formatString(MainWindowText::text(L"MAINWINDOW_CALL_FORWARDED_NOTIFICATION"),
                                             forwardedCallerName(calls.front())));
  if (!host_.placeCallForwardNotification()) return;  // no free place on the screen
  host_.slideCallForwardNotification();
}

void DynamicAlerts::animationCompleted(int position) {
  if (position == 1) {
    cancelCallForwardTimer();
    if (!queue_) return;  // no UI queue to run the close on
    callForwardCloseTimer_ =
        scheduler_.schedule(bindToLife(life_, this, &DynamicAlerts::onCallForwardNotificationTimeout), queue_,
                            ACE_Time_Value(kCallForwardSeconds));
  } else {
    host_.hideCallForwardNotification();
  }
}

void DynamicAlerts::onCallForwardNotificationTimeout() {
  callForwardCloseTimer_ = nullptr;
  host_.slideCallForwardNotification();
}

void DynamicAlerts::onCallForwardNotificationClose() {
  // A timer left running would slide out whatever notification shows next.
  cancelCallForwardTimer();
  host_.hideCallForwardNotification();
}

}  // namespace UI
}  // namespace VRQ
