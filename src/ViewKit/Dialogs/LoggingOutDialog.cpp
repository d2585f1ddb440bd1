/*
 * Shows a notice that ignores close requests and takes it down again, either on command or after a
 * time-out. LoggingOutDialog is the window, with static commands that go through the view manager;
 * LoggingOutNotice calls those and runs a timer beside them. The timer handle is non-null only
 * while a time-out is pending, and opening, closing and expiry all keep it so.
 */
#include "ViewKit/Dialogs/LoggingOutDialog.h"

#include <ace/Time_Value.h>

#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/TimerScheduler.h"
#include "Controls/ComponentExceptions.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(LoggingOutDialog, SkinFrameWnd)
  ON_WM_CLOSE()
END_MESSAGE_MAP()

LoggingOutDialog::LoggingOutDialog(CWnd* parent) : parent_(parent) {
  VRQ_TRACE_FUNCTION();
  try {
    // A frame failure is rethrown as this dialog's own exception, with the original text attached.
    create();
  } catch (const CreateSkinFrameWndException& e) {
    VRQ_THROW_INFO(CreateLoggingOutDialogException("LoggingOutDialog creation failed."), e.what());
  }
  // The skin draws the header; without a system caption there is no close
  // or minimise button either.
  ModifyStyle(WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, WS_POPUP | WS_BORDER,
              SWP_FRAMECHANGED);
}

LoggingOutDialog::~LoggingOutDialog() {
  VRQ_TRACE_FUNCTION();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

bool LoggingOutDialog::showView(int showState) {
  VRQ_TRACE_FUNCTION_ARGS("showState=" << showState);
  if (showState != SHOW && showState != HIDE) {
    VRQ_TRACE_ERROR("Invalid show state.");
    return true;
  }
  // Centred on every call, so a notice shown again follows a parent that has moved.
  CenterWindow(parent_);
  ShowWindow(showState == SHOW ? SW_SHOW : SW_HIDE);
  return false;
}

void LoggingOutDialog::OnClose() { VRQ_TRACE(DbgMsg::AdvUserLogId, "LoggingOutDialog: close request ignored"); }

void LoggingOutDialog::open(ViewManager& views) {
  VRQ_TRACE_FUNCTION();
  // The view is created only when there is none, so repeated calls show the same window; a failed
  // creation ends here without a notice.
  if (!views.hasView(VIEW_ID) && views.createView(VIEW_ID, nullptr, false) == ViewManager::INVALID_VIEW_ID) return;
  views.showView(VIEW_ID, SHOW);
}

void LoggingOutDialog::close(ViewManager& views) {
  VRQ_TRACE_FUNCTION();
  if (views.hasView(VIEW_ID)) views.destroyView(VIEW_ID, false);
}

LoggingOutNotice::LoggingOutNotice(ViewManager& views, TimerScheduler& timers, ActionQueue& queue,
                                   int timeoutSeconds)
    : views_(views), timers_(timers), queue_(queue), timeoutSeconds_(timeoutSeconds), timer_(nullptr) {}

// Cancels the time-out only; a notice still on screen is left to the view manager.
LoggingOutNotice::~LoggingOutNotice() { cancelTimer(); }

void LoggingOutNotice::open() {
  LoggingOutDialog::open(views_);
  // No view means there is nothing for a timer to close.
  if (!views_.hasView(LoggingOutDialog::VIEW_ID)) return;
  // Opening again restarts the time: with 60 seconds, a second call after 40 moves the time-out to
  // 100 seconds after the first.
  cancelTimer();
  // The functor is tied to life_ so that it does not reach a destroyed object, and goes through
  // queue_ to run where open() and close() do.
  timer_ =
      timers_.schedule(bindToLife(life_, this, &LoggingOutNotice::onTimeout), &queue_, ACE_Time_Value(timeoutSeconds_));
}

void LoggingOutNotice::close() {
  // The timer goes first, so a time-out from this run cannot close a notice opened later.
  cancelTimer();
  LoggingOutDialog::close(views_);
}

void LoggingOutNotice::cancelTimer() {
  if (timer_ == nullptr) return;
  timers_.cancel(timer_);
  // Cleared so that a second cancel, such as the destructor's after close(), does nothing.
  timer_ = nullptr;
}

void LoggingOutNotice::onTimeout() {
  // The handle is spent once its functor runs.
  timer_ = nullptr;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "LoggingOutNotice: signing out did not end in time; the notice is closed");
  LoggingOutDialog::close(views_);
}

}  // namespace UI
}  // namespace VRQ
