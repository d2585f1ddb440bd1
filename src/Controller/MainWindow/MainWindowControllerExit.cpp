// The ways out: signing out, the exit with its confirmation, stopping the
// services and ending once the network library has stopped, preparing a
// system suspend, and the wait for a parent process's shutdown request.

#include <ace/Time_Value.h>

#include "Controller/SignIn/AuthenticationManager.h"
#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/AsyncOpManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/Texts.h"
#include "Misc/TimerScheduler.h"
#include "kernel/errors.h"
#include "kernel/handles.h"
#include "vrqdata/AssistantRoute.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqdata/WatchedUsersManager.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

using VRQ::Data::text;

constexpr long kSuspendDelaySeconds = 10;

}  // namespace

bool MainWindowController::logout(bool byUser) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "LOGOUT");
  loggedOutByUser_ = byUser;
  if (byUser) {
    reconnectPending_ = false;
    // A re-login already waiting would sign the user in again.
    cancelTimer(reLoginTimer_);
  }
  if (isLogout()) return true;
  // Before the disconnect, which would let the phone go without handing it
  // back.
  if (services_.releaseDeskPhone) services_.releaseDeskPhone();
  if (byUser && prefs_.getMiscPrefs().getClearPrivateData()) clearPrivateData();
  checkUnavailablePresence_ = false;
  VRQ::Net::PresenceStatusInfo status;
  status.setPresenceState(0);
  status.setNote(text(L"CONNECTION_STATUS_DISCONNECFROM") + L" " + getProxy() + L"...");
  tellStatus(status);
  useDefaultProxy_ = !settings_.getUseSRVRecords();
  net_.unregister(Manual);
  if (byUser) data_.telvoxModes->reset();
  if (settings_.isBuildSecure()) settings_.setLoginInfo(VRQ::SelfCleanWString(), false);
  return false;
}

bool MainWindowController::exit(bool showExitDlg, bool endingSession, bool networkStopFlag) {
  VRQ_TRACE(DbgMsg::EntryId, std::string("showExitDlg=") + (showExitDlg ? "1" : "0") +
                                 " endingSession=" + (endingSession ? "1" : "0"));
  // A question is asked only where its answer counts: a refusal stops the
  // exit, whoever asked for it. When the session ends the system does not
  // wait for an answer, so nobody is asked.
  if (!endingSession) {
    Data::UserIntfPrefs& ui = prefs_.getUserIntfPrefs();
    if (!ui.getDontWarnOnExitValue()) {
      std::wstring question = L"MAINWINDOW_EXIT_QUESTION";
      if (onACall()) {
        question = text(L"MAINWINDOW_EXIT_ACTIVECALLS") + L"\n" + text(L"MAINWINDOW_EXIT_QUESTION");
      } else if (hasCollab()) {
        question = L"MAINWINDOW_ENDYOURCOLLAB";
      }
      const IControllerViews::BoxAnswer answer =
          views_.askBox(question, L"MAINWINDOW_EXIT_QUESTION_TITLE", 2, 0, L"MAINWINDOW_DONTSHOWAGAIN", 0);
      ui.setDontWarnOnExit(answer.checked);
      if (answer.result != 2) return false;
    }
  }
  if (views_.hasView(Id::preferencesWindowID) && !views_.closeVideoConfigurationWindow()) {
    views_.askBox(L"CLOSE_VIDEO_CONFIG_WINDOW", L"CLOSE_PREFS_WINDOW_TITLE", 0, 0, std::wstring(), 0);
    return false;
  }
  views_.onExitCommence();
  views_.hideAllViews();
  networkStopFlag_ = networkStopFlag;
  exiting_ = true;
  endingSession_ = endingSession;
  cancelWaitForShutdown();
  stopServices();
  return true;
}

void MainWindowController::stopServices() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::stopServices");
  authenticationManager_->setResponseHandler(nullptr);
  cancelTimer(reLoginTimer_);
  cancelTimer(errorDialogTimer_);
  cancelTimer(passwordPromptTimer_);
  if (services_.shutdownSessions) services_.shutdownSessions();
  // While still its listener: the phone's last state reaches the window.
  if (services_.releaseDeskPhone) services_.releaseDeskPhone();
  if (registered_) unregisterHandlers();
  userStatus().deactivate();
  data_.assistedUsers->deactivate();
  data_.assistantRoute->deactivate();
  data_.watchedUsers->deactivate();
  // The library answers with the disconnect `Quitting`, which ends the client.
  net_.stop(networkStopFlag_);
}

void MainWindowController::keepWhatExitKeeps() {
  VRQ_TRACE_FUNCTION();
  exitEventHandlers_.callHandlers(&IExitEventHandler::onExitEvent, 1);
  if (prefs_.getMiscPrefs().getClearPrivateData()) clearPrivateData();
}

void MainWindowController::exitNow() {
  VRQ_TRACE_FUNCTION();
  keepWhatExitKeeps();
  if (endingSession_) {
    // The session ends: no message loop will run again. Does not return in
    // the program.
    views_.endProcessNow();
    return;
  }
  views_.destroyAllViews();
}

void MainWindowController::suspend() {
  VRQ_TRACE_FUNCTION();
  const bool signedOut = isLogout();
  ipConnectivity_->onSuspend();
  if (signedOut) {
    notifySuspendComplete();
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "OS suspend request to be accepted in " + std::to_string(kSuspendDelaySeconds * 1000) + "msec");
  cancelTimer(suspendTimer_);
  suspendTimer_ = timerScheduler_->schedule(bindToLife(life_, this, &MainWindowController::onSuspendTimeout),
                                            services_.mainQueue, ACE_Time_Value(kSuspendDelaySeconds));
}

void MainWindowController::resume() {
  VRQ_TRACE_FUNCTION();
  if (passwordPromptTimedOut_) {
    reconnectPending_ = true;
    passwordPromptTimedOut_ = false;
  }
  ipConnectivity_->onResume();
}

void MainWindowController::onSuspendTimeout() {
  suspendTimer_ = nullptr;
  notifySuspendComplete();
}

void MainWindowController::notifySuspendComplete() {
  VRQ_TRACE_FUNCTION();
  exitEventHandlers_.callHandlers(&IExitEventHandler::onExitEvent, 0);
}

// --- The parent process's shutdown request ---

void MainWindowController::startShutdownWaiter() {
  // Without a mutex there is nothing to wait for: no thread is spent on it.
  if (services_.shutdownMutex == nullptr) return;
  shutdownCancelEvent_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  shutdownWaiter_ = std::make_unique<AsyncOpManager>(*services_.mainQueue, 1);
  shutdownWaiter_->startOp(makeFunctor(this, &MainWindowController::waitingForShutdown, services_.shutdownMutex));
}

void MainWindowController::waitingForShutdown(void* mutex) {
  bool failed = true;
  if (mutex != nullptr && shutdownCancelEvent_ != nullptr) {
    HANDLE handles[2] = {shutdownCancelEvent_, mutex};
    if (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_FAILED) {
      VRQ_TRACE_ERROR("MainWindowController::waitingForShutdown - failed to wait on mutex " +
                      std::to_string(GetLastError()));
    } else {
      failed = false;
    }
  }
  shutdownWaiter_->reportResult(bindToLife(life_, this, &MainWindowController::onWaitingForShutdownResult, failed));
}

void MainWindowController::onWaitingForShutdownResult(bool failed) {
  VRQ_TRACE(DbgMsg::EntryId, std::string("failed=") + (failed ? "1" : "0"));
  if (!failed && !exiting_) exit(true, false, false);
  if (shutdownCancelEvent_ != nullptr) {
    CloseHandle(shutdownCancelEvent_);
    shutdownCancelEvent_ = nullptr;
  }
}

void MainWindowController::cancelWaitForShutdown() {
  if (shutdownWaiter_ == nullptr) return;
  // Signalled first, so that the worker leaves its wait and terminate does
  // not block.
  if (shutdownCancelEvent_ != nullptr) SetEvent(shutdownCancelEvent_);
  shutdownWaiter_->terminate();
  shutdownWaiter_.reset();
  if (shutdownCancelEvent_ != nullptr) {
    CloseHandle(shutdownCancelEvent_);
    shutdownCancelEvent_ = nullptr;
  }
}

}  // namespace Controller
}  // namespace VRQ
