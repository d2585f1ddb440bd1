#pragma once
// What waits for the user, shown without opening a window: the alert strip
// (voice mail, missed calls, parked calls), the blinking call indicators
// with their tooltips, the tray tooltip lines for new calls and messages,
// the live-call text and the forwarded-call notification that slides in at
// the screen's corner and out again five seconds later.

#include <string>
#include <vector>

#include "Skin/ControlIds.h"
#include "UI/MainWindow/MainWindowPart.h"

namespace VRQ {
namespace UI {

class DynamicAlerts {
 public:
  using Id = Skin::ControlId;
  static constexpr unsigned kCallForwardSeconds = 5;

  // What the alerts need of the main window and its controller.
  class Host {
   public:
    virtual std::uint32_t enabledFeatures() = 0;
    virtual int newMissedCallsCount() = 0;
    virtual std::wstring systrayTooltip() = 0;
    virtual void setSystrayIconTooltip(const std::wstring& text) = 0;
    // "Status:" and the user's status, the tray's usual tooltip.
    virtual std::wstring standardSystrayTooltip() = 0;
    // Docked skin mode, calls notified by the main window, no Do Not
    // Disturb and no full-screen video: an incoming call shows the window.
    virtual bool bringForwardOnCall() = 0;
    virtual void showMainWindow() = 0;
    virtual bool autoHideMissedCallsButton() = 0;
    virtual void expandDockArea() = 0;
    virtual void openCallLogs(int* list) = 0;
    virtual void openCallPickup() = 0;
    virtual void setKeypadMessageWaiting(bool waiting) = 0;
    // The notification floater: a free place for it (false: the screen is
    // full), its slide toward the other end, and hiding it.
    virtual bool placeCallForwardNotification() = 0;
    virtual void slideCallForwardNotification() = 0;
    virtual void hideCallForwardNotification() = 0;
    // A warning in a skinned message box (modal: run from the second queue).
    virtual void showWarningBox(const std::wstring& text) = 0;

   protected:
    ~Host() = default;
  };

  struct ForwardedCall {
    std::wstring displayName;
    std::wstring identity;
  };

  // `queue` runs the timers' work on the UI thread; `modalQueue` (the
  // second action queue) runs what shows a modal box.
  DynamicAlerts(IMainWindowControls& controls, Host& host, VRQ::TimerScheduler& scheduler, VRQ::ActionQueue* queue,
                VRQ::ActionQueue* modalQueue = nullptr);
  ~DynamicAlerts();
  DynamicAlerts(const DynamicAlerts&) = delete;
  DynamicAlerts& operator=(const DynamicAlerts&) = delete;

  void dynamicAlertVisible();
  void missedCallsDynamicAlert(int count);
  void voiceMailDynamicAlert(bool value);
  void callsParkedDynamicAlert(bool value);
  void missedCalls() { onMissedCalls(); }
  void blinkNewCallsButton(bool blink);
  void blinkNewCallPickupButton(bool blink);

  void onReceivingCall();
  void onCallAnswerered();
  void onCallMissed() { blinkNewCallsButton(true); }
  void onNewCalls();
  void onMissedCalls();
  void onCallPickupCommand();
  void onVoiceMailWaiting(bool waiting);
  void onParkedCallWaiting(bool waiting);
  void onCallCountChange(int count);
  // Sign-out: the flags are kept aside and cleared, the animations run on.
  void onSignOut();

  // An attended user's call-park queue can no longer be watched.
  void onWatchedUserRemoved(const std::wstring& user);
  void displayWatchedUserRemovedWarning(std::wstring user);
  void onCallForwarded(const std::vector<ForwardedCall>& calls);
  // The floater reached position 1 (slid in) or 0 (slid out).
  void animationCompleted(int position);
  void onCallForwardNotificationTimeout();
  void onCallForwardNotificationClose();

  bool newCallsBlinking() const { return newCallsBlinking_; }
  bool voiceMailWaiting() const { return voiceMailWaiting_; }
  int* missedCallsList() { return &missedCallsList_; }
  void setMissedCallsList(int list) { missedCallsList_ = list; }
  // The scheduler is going away and takes the timer with it.
  void forgetTimers() { callForwardCloseTimer_ = nullptr; }
  bool callForwardTimerPending() const { return callForwardCloseTimer_ != nullptr; }

 private:
  void restoreTooltipAfterNewCalls();
  void cancelCallForwardTimer();

  IMainWindowControls& controls_;
  Host& host_;
  VRQ::TimerScheduler& scheduler_;
  VRQ::ActionQueue* queue_;
  VRQ::ActionQueue* modalQueue_;
  bool newCallsBlinking_ = false;
  bool newCallPickupBlinking_ = false;
  bool voiceMailWaiting_ = false;
  bool newCallsBlinkingAtSignOut_ = false;
  bool voiceMailAlert_ = false;
  bool missedCallsAlert_ = false;
  bool callsParkedAlert_ = false;
  VRQ::Timer* callForwardCloseTimer_ = nullptr;
  int missedCallsList_ = 0;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace UI
}  // namespace VRQ
