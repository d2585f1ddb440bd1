#pragma once
// The notice shown while the client signs out: a skinned frame without
// buttons, which the user cannot close. The main controller opens it when
// signing out begins and destroys it when signing out is over.

#include "Controls/SkinFrameWnd.h"
#include "Misc/Liveness.h"
#include "Misc/SchedulingForward.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/IManagedView.h"

namespace VRQ {
namespace UI {

class ViewManager;

class LoggingOutDialog : public SkinFrameWnd, public IManagedView {
 public:
  enum { VIEW_ID = 6462 };

  // Creates the (hidden) window; `parent` is where it centres, may be null.
  // Throws CreateLoggingOutDialogException.
  explicit LoggingOutDialog(CWnd* parent);
  ~LoggingOutDialog() override;

  // 0 centres and shows, 1 centres and hides; others are refused (true).
  bool showView(int showState) override;

  // The main controller's two commands: create the view when it is not open
  // and show it; destroy it, without keeping its placement, when it is.
  static void open(ViewManager& views);
  static void close(ViewManager& views);

 protected:
  // Nobody closes this notice but the end of signing out: a close request
  // (the window manager's, a stray WM_CLOSE) would leave the view manager
  // holding a destroyed window.
  afx_msg void OnClose();
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* parent_;
};

// The main controller's side of the notice. Should the end of signing out
// never be reported (a service gone silent), the notice, which the user
// cannot close, goes away by itself after the time-out.
class LoggingOutNotice {
 public:
  // Longer than a sign-out that is merely slow: the unregistration gives up
  // after about half a minute.
  static constexpr int kDefaultTimeoutSeconds = 60;

  // None is owned; `queue` is the UI thread's, where open and close run.
  LoggingOutNotice(ViewManager& views, TimerScheduler& timers, ActionQueue& queue,
                   int timeoutSeconds = kDefaultTimeoutSeconds);
  ~LoggingOutNotice();
  LoggingOutNotice(const LoggingOutNotice&) = delete;
  LoggingOutNotice& operator=(const LoggingOutNotice&) = delete;

  void open();
  void close();

 private:
  void cancelTimer();
  void onTimeout();

  ViewManager& views_;
  TimerScheduler& timers_;
  ActionQueue& queue_;
  int timeoutSeconds_;
  Timer* timer_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace UI
}  // namespace VRQ
