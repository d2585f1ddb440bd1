// Registration with the proxy, the connection's events, and the automatic
// re-login after a loss.

#include <ace/Time_Value.h>

#include <sstream>

#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/RegistrationRecord.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/TimerScheduler.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ProxyInfo.h"

namespace VRQ {
namespace Controller {

namespace {

using VRQ::Data::text;

}  // namespace

// Builds one registration record from the settings, the best interface and, where it applies, the
// current SRV record, and hands it to the network library. The outcome arrives later through
// onConnectionEvent. Until then registering_ keeps isLogout() false, so attemptReLogin does not
// start a second sign-in.
void MainWindowController::registerWithProxy() {
  VRQ_TRACE_FUNCTION();
  tellConnection(IUserConnectedHandler::ConnectionEvent_Registering, L"MAINWINDOW_STATUS_REGISTERING");
  const std::wstring best = ipConnectivity_->getBestInterface();
  RegistrationTarget target;
  // All four conditions must hold before the SRV address is used; otherwise the target keeps its
  // defaults and fillProxyInfo works from the settings. onRegistrationSucceeded sets the state
  // back to Idle, so a resolved record serves only until a registration succeeds.
  if (!useDefaultProxy_ && settings_.getUseSRVRecords() && !settings_.getDNSServer().empty() &&
      srvQueryState_ == Resolved) {
    target.fromSrvRecord = true;
    target.proxyAddress = currentSrvRecord_.address;
    target.tcpPort = target.udpPort = currentSrvRecord_.port;
    // TLS is taken to listen one port above the record's port: a record with port 5060 gives 5060
    // for TCP and UDP and 5061 for TLS.
    target.tlsPort = static_cast<std::uint16_t>(currentSrvRecord_.port + 1);
  }
  VRQ::SelfCleanWString password;
  // Credentials still being tried come first, because they are not stored until the server accepts
  // them. Otherwise the stored password is used, and the session's password only when the stored
  // one is empty.
  if (pending_.present) {
    password = pending_.sipPassword.get();
  } else {
    password = settings_.getSipPassword();
    if (password.empty()) password = sessionPassword_.get();
  }
  VRQ::Net::ProxyInfo info;
  fillProxyInfo(settings_, best, ipConnectivity_->getMtuSizeForInterface(best), password, target, info);
  xcapSuppressTime_ = settings_.ini().xcapSuppressNotificationTime;
  // Cleared for each attempt. Left set from an earlier one, it would keep onRegistrationFailed
  // from scheduling the network error dialog.
  certificateAlertActive_ = false;
  // Set before the library is called, so that a result reported during the call is not overwritten
  // afterwards.
  registering_ = true;
  // The record's trace form masks every secret.
  std::ostringstream line;
  line << info;
  VRQ_TRACE(DbgMsg::EntryId, line.str());
  net_.registerWithProxy(info);
  // Listeners hear of a proxy change only when the address came from an SRV record, not for the
  // proxy in the settings.
  if (target.fromSrvRecord) proxyChangedHandlers_.callHandlers(&IProxyChangedHandler::onProxyChanged);
  settings_.setActiveIPAddr(ipConnectivity_->getBestInterface());
}

// Turns each event into a presence status for the views. The status starts as the user's own;
// progress and some failures change it, and the single tellStatus after the switch publishes it.
// Success and challenge leave it as it was read here.
void MainWindowController::onConnectionEvent(const ConnectionEvent& event) {
  {
    std::ostringstream line;
    line << "event.phase=" << event.phase << " status=" << event.status << " responseCode=" << event.responseCode;
    VRQ_TRACE(DbgMsg::EntryId, line.str());
  }
  VRQ::Net::PresenceStatusInfo status = settings_.getMyStatus();
  switch (event.status) {
    case Status_Progress:
      // State 0 applies to every progress event, even one with an unknown phase. Such a phase is
      // logged and keeps the note that came with the user's own status.
      status.setPresenceState(0);
      switch (event.phase) {
        case 1:
          status.setNote(text(L"CONNECTION_STATUS_CONNECTING") + L" " + getProxy() + L"...");
          break;
        case 2:
          status.setNote(text(L"CONNECTION_STATUS_TRYINGREGISTER"));
          break;
        case 3:
          status.setNote(text(L"CONNECTION_STATUS_RETREIVINGSERVICEPACKAGE"));
          break;
        case 5:
          status.setNote(text(L"CONNECTION_STATUS_UPDATINGADDRBOOK"));
          break;
        case 6:
          status.setNote(text(L"CONNECTION_STATUS_LOCATINGFRIEND"));
          break;
        default:
          VRQ_TRACE_ERROR("unknown connection event.phase:" + std::to_string(event.phase));
          break;
      }
      break;
    case Status_Success:
      if (event.phase == Phase_Registering) {
        onRegistrationSucceeded();
      } else if (event.phase == Phase_SignOutStart) {
        // Opening and closing the dialog go through the same queue instead of being done inside
        // the event.
        services_.recursiveQueue->push_back(makeFunctor(&views_, &IControllerViews::openLoggingOutDialog), 5);
      } else if (event.phase == Phase_SignOutEnd) {
        services_.recursiveQueue->push_back(makeFunctor(&views_, &IControllerViews::closeLoggingOutDialog), 5);
      } else {
        VRQ_TRACE(DbgMsg::AdvUserLogId,
                  "MainWindowController::onConnectionEvent: Do nothing about success phase " +
                      std::to_string(event.phase));
      }
      break;
    case Status_Failure:
      onRegistrationFailed(event, status);
      break;
    case Status_Challenge:
      // Only a challenge with response code 0 asks for a password. The prompt is queued, so this
      // handler returns without waiting for the user; the two flags tell promptForPassword in
      // which phase the challenge came.
      if (event.responseCode == 0) {
        services_.recursiveQueue->push_back(
            bindToLife(life_, this, &MainWindowController::promptForPassword,
                       event.phase == Phase_ChallengeWhileRegistered, event.phase == Phase_Challenge),
            5);
      }
      break;
    default:
      VRQ_TRACE_ERROR("Invalid case");
      VRQ_TRACE_ERROR("Assertion failed: false && \"Invalid Case\"");
      break;
  }
  tellStatus(status);
  if (!event.reasonText.empty()) {
    // The reason phrase comes from the server: shown as text, never as a key.
    views_.infoBox(event.reasonText, L"REGISTRATION_PROBLEM_TITLE", 3, 0, false);
  }
}

// Ends everything that was waiting for a connection: the SRV lookup, the pending reconnect, the
// timers and the error box. The state flags are set first, so isLogout() is already false for the
// calls that follow.
void MainWindowController::onRegistrationSucceeded() {
  tellConnection(IUserConnectedHandler::ConnectionEvent_Connected, L"MAINWINDOW_STATUS_CONNECTED2");
  registering_ = false;
  connected_ = true;
  lastRegisteredProxy_ = getProxy();
  // Idle also changes how a later failure is handled: onRegistrationFailed then reports it instead
  // of moving on to the next SRV record.
  if (srvQueryState_ == Resolved) {
    srvRecords_.clear();
    net_.closeDNS();
    srvQueryState_ = Idle;
  }
  reconnectPending_ = false;
  cancelTimer(reLoginTimer_);
  // A dialog scheduled by an earlier failure would otherwise appear up to 30 seconds later, while
  // the user is connected.
  cancelTimer(errorDialogTimer_);
  cancelTimer(listsErrorTimer_);
  // Re-arms the Timeout case of onDisconnect, which schedules a re-login only while this flag is
  // false.
  reLoginScheduled_ = false;
  loggedOutByUser_ = false;
  reLoginBackoff_.reset();
  // The server has now accepted the credentials, so this is the moment to keep them. The
  // counterpart is dropPendingCredentials after a refusal.
  commitPendingCredentials();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::closeNetworkConnectionErrorDialog");
  views_.closeNetworkConnectionErrorDialog();
  settings_.setActiveIPAddr(ipConnectivity_->getBestInterface());
}

// Phases 0 to 2 mean that the sign-in itself failed and leave the client logged out. Phase 3 only
// shows a message and leaves the connection flags alone; other phases do nothing here. The status
// is changed in place, and the caller publishes it after the return.
void MainWindowController::onRegistrationFailed(const ConnectionEvent& event, VRQ::Net::PresenceStatusInfo& status) {
  if (event.phase == 0 || event.phase == 1 || event.phase == 2) {
    lastRegisteredProxy_.clear();
    registering_ = false;
    connected_ = false;
    if (event.phase == 2) settings_.revertToBackupedProxy();
    // After a sign-out by the user nothing may sign in again on its own. In other cases the flag
    // lets onBestInterfaceChanged or a Manual disconnect start a re-login.
    reconnectPending_ = !loggedOutByUser_;
    // Code 401 drops the credentials too but has no branch of its own below: without a resolved
    // SRV record it ends in the general one, with the plain disconnected text and perhaps the
    // delayed error dialog.
    if (event.phase == 2 && (event.responseCode == 401 || event.responseCode == 403 || event.responseCode == 407)) {
      // The server refused these credentials: they are not kept.
      dropPendingCredentials();
    }
    // While SRV records are in use, a failure moves on to the next record before anything is
    // shown. This check has to come first, or one dead server would be reported as a lost
    // connection.
    if (srvQueryState_ == Resolved) {
      resolveNextSRVRecord();
    } else if (event.phase == 2 && event.responseCode == 404) {
      status.setPresenceState(4);
      status.setNote(text(L"PRESENCE_CANNOTFINDUSER"));
      tellConnectionText(IUserConnectedHandler::ConnectionEvent_Disconnected, status.getNote());
      ipConnectivity_->updateBestInterface();
    } else if (event.phase == 2 && (event.responseCode == 403 || event.responseCode == 407)) {
      const std::wstring key = event.responseCode == 403 ? L"REGISTER_ERROR_403" : L"PRESENCE_FORBIDDEN";
      status.setPresenceState(5);
      status.setNote(text(key));
      tellConnectionText(IUserConnectedHandler::ConnectionEvent_Disconnected,
                         text(event.reasonText.empty() ? key : event.reasonText));
      ipConnectivity_->updateBestInterface();
    } else {
      tellConnection(IUserConnectedHandler::ConnectionEvent_Disconnected, L"MAINWINDOW_STATUS_DISCONNECTED");
      // Codes 503 and 302 have their own message at once, so the delayed network error dialog is
      // not scheduled for them.
      if (event.responseCode == 503) {
        views_.infoBox(L"MAINWINDOW_SERVICETEMPORARILYUNAVAILABLE_TEXT",
                       L"MAINWINDOW_SERVICETEMPORARILYUNAVAILABLE_TITLE", 3, 10);
      } else if (event.responseCode == 302) {
        if (event.reasonText.empty()) {
          views_.infoBox(L"REDIRECTERROR_MSG", L"REDIRECTERROR_TITLE", 3, 11);
        } else {
          views_.infoBox(event.reasonText, L"REDIRECTERROR_TITLE", 3, 11, false);
        }
      } else if (!certificateAlertActive_ && !loggedOutByUser_) {
        scheduleErrorDialog();
      }
      ipConnectivity_->updateBestInterface();
    }
  } else if (event.phase == 3) {
    views_.infoBox(L"ERROR_SERVICE_PACKAGE", L"ERROR_SERVICE_PACKAGE_TITLE", 0, 3);
  }
}

// Clears the connection state, then decides by the reason whether to sign in again, leave the
// program or only tell the user. The flags must be cleared before the switch, because
// attemptReLogin refuses to run unless isLogout() is true.
void MainWindowController::onDisconnect(DisconnectReason reason) {
  VRQ_TRACE(DbgMsg::EntryId, "reason=" + std::to_string(static_cast<int>(reason)));
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            std::string("MainWindowController::onDisconnect, reason: ") + VRQ::Net::disconnectReasonName(reason));
  registering_ = false;
  connected_ = false;
  xcapConnectionEnded();
  // With ReLoginPermMoved the proxy now in the settings has to stay, since the re-login is meant
  // to use it. Every other reason goes back to the backed-up one.
  if (reason != ReLoginPermMoved) settings_.revertToBackupedProxy();
  switch (reason) {
    case Timeout:
      // The reconnection setting counts only for a timeout; the re-login reasons below do not ask
      // it. The flag stays set until a registration succeeds, so a further timeout does not
      // restart the wait.
      if (settings_.getAttemptReconnection() && !reLoginScheduled_) {
        reLoginScheduled_ = true;
        scheduleReLogin();
        reconnectPending_ = true;
      }
      break;
    case InvalidIP:
    case ReLogin:
    case ReLoginPermMoved:
      scheduleReLogin();
      reconnectPending_ = true;
      break;
    case Manual:
      // A pending reconnect is tried at once, without the backoff delay. logout(true) clears the
      // flag before it unregisters, so a user's sign-out does not lead back into a sign-in.
      if (reconnectPending_) {
        attemptReLogin();
      } else if (ipConnectivity_->isSuspended()) {
        reconnectPending_ = true;
      }
      // The password prompt belongs to the connection that has just ended, so an answer to it
      // would have no use.
      if (views_.hasView(IControllerViews::Id::loginOnlyDialogID)) {
        VRQ_TRACE(DbgMsg::AdvUserLogId, "Client got disconnected, cancelling the password prompt");
        views_.abortModalDialogs();
      }
      break;
    case Quitting:
      if (views_.hasView(IControllerViews::Id::loginOnlyDialogID)) {
        VRQ_TRACE(DbgMsg::AdvUserLogId, "Client got disconnected, cancelling the password prompt");
        views_.abortModalDialogs();
      }
      // exit() sets exiting_ before it stops the library. If the reason arrives without that, it
      // is logged, and the client still ends.
      if (!exiting_) VRQ_TRACE_ERROR("Assertion failed: exiting_");
      exitNow();
      // Returns instead of breaking: exitNow has taken the views down or ended the process, so no
      // Disconnected event may follow.
      return;
    case ConvergedForcedLogout: {
      // The notice names what the same user id was registered as elsewhere.
      const int mode = data_.telvoxModes->getTelvoxMode();
      // The local name hides the text() function in this block; it holds a key, not the translated
      // message. Modes other than 3, 4 and 5 get the general message.
      const wchar_t* text = mode == 3   ? L"MAINWINDOW_DEREGISTERING_PBX_USER_MSG"
                            : mode == 4 ? L"MAINWINDOW_DEREGISTERING_MOBILEVOIP_USER_MSG"
                            : mode == 5 ? L"MAINWINDOW_DEREGISTERING_FIXEDVOIP_USER_MSG"
                                        : L"MAINWINDOW_DEREGISTERING_USER_MSG";
      views_.infoBox(text, L"MAINWINDOW_DEREGISTERING_USER_TITLE", 0, 0);
      break;
    }
    case ConvergedForcedLogoutOnError:
      views_.infoBox(L"MAINWINDOW_DEREGISTERING_ON_ERROR_USER_MSG", L"MAINWINDOW_DEREGISTERING_USER_TITLE", 0, 0);
      break;
    case ConvergedForcedLogoutOnActiveCalls:
      views_.infoBox(L"MAINWINDOW_DEREGISTERING_USER_ACTIVECALL_MSG", L"MAINWINDOW_DEREGISTERING_USER_TITLE", 0, 0);
      break;
    default:
      break;
  }
  if (!endingSession_)
    tellConnection(IUserConnectedHandler::ConnectionEvent_Disconnected, L"MAINWINDOW_STATUS_DISCONNECTED");
}

// Only informs the listeners. connected_ and registering_ stay as they are, so the client still
// counts as signed in and no re-login is scheduled.
void MainWindowController::onProxyReachabilityChanged(bool reachable) {
  if (reachable) {
    tellConnection(IUserConnectedHandler::ConnectionEvent_Connected, L"MAINWINDOW_STATUS_CONNECTION_RESTORED");
  } else {
    tellConnection(IUserConnectedHandler::ConnectionEvent_Reconnecting,
                   L"MAINWINDOW_STATUS_RE_ESTABLISHING_CONNECTION");
  }
}

// Keeps at most one re-login waiting: a new request replaces the old timer. Each call takes the
// next backoff delay, also when it replaces a timer that has not fired.
void MainWindowController::scheduleReLogin() {
  if (reLoginTimer_ != nullptr) {
    cancelTimer(reLoginTimer_);
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Existing relogin timer cancelled");
  }
  // Each failed attempt waits longer (5 s doubling up to 5 minutes, less a
  // random part), so a server that is down is not asked every 5 s forever.
  lastReLoginDelayMs_ = reLoginBackoff_.nextDelayMs();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Attempting relogin in " + std::to_string(lastReLoginDelayMs_) + "msec");
  reLoginTimer_ = timerScheduler_->schedule(
      bindToLife(life_, this, &MainWindowController::attemptReLogin), services_.recursiveQueue,
      ACE_Time_Value(static_cast<time_t>(lastReLoginDelayMs_ / 1000),
                     static_cast<suseconds_t>((lastReLoginDelayMs_ % 1000) * 1000)));
}

// Runs from the timer, or directly from a Manual disconnect. The early returns leave
// reconnectPending_ set, so the attempt can be made later.
void MainWindowController::attemptReLogin() {
  // The timer that led here has fired; scheduleReLogin must not take it for one still waiting.
  reLoginTimer_ = nullptr;
  if (ipConnectivity_->isSuspended()) return;
  if (!isLogout()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "User not logged out, unable to attempt relogin.");
    return;
  }
  const std::wstring best = ipConnectivity_->getBestInterface();
  // With no interface there is nothing to register from. No new timer is started:
  // onBestInterfaceChanged schedules the re-login when the interface changes.
  if (best.empty()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "No interface available for relogin.");
    scheduleErrorDialog();
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Attempting relogin with:" + toUtf8(best));
  settings_.setActiveIPAddr(best);
  // The attempt is now under way. If it fails, onRegistrationFailed sets the flag again.
  reconnectPending_ = false;
  login(false, true);
}

void MainWindowController::onBestInterfaceChanged() {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::onBestInterfaceChanged");
  if (isLogout()) {
    // Without a pending reconnect the client stays signed out, whatever happens to the network.
    if (reconnectPending_) scheduleReLogin();
    return;
  }
  if (ipConnectivity_->isSuspended()) {
    // InvalidIP is a reason for which onDisconnect schedules a re-login, unlike Manual, which
    // needs a reconnect already pending.
    net_.unregister(InvalidIP);
    return;
  }
  const std::wstring best = ipConnectivity_->getBestInterface();
  // The registration is kept here; only the local address and its MTU are replaced.
  net_.updateLocalAddress(toUtf8(best), ipConnectivity_->getMtuSizeForInterface(best));
}

// A registration in progress does not count as logged out, so logout() still unregisters during
// one.
bool MainWindowController::isLogout() const { return !connected_ && !registering_; }

// Gives the connection 30 seconds to come back before the user is bothered. Repeated failures do
// not extend the wait: if the first comes at 0 s and another at 20 s, the dialog still appears at
// 30 s. A box already open is brought to the front instead.
void MainWindowController::scheduleErrorDialog() {
  if (views_.bringNetworkConnectionErrorBoxToFront()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::scheduleErrorDialog - restoring focus");
    return;
  }
  if (errorDialogTimer_ != nullptr) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::scheduleErrorDialog - network error dialog already scheduled");
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "MainWindowController::scheduleErrorDialog - scheduling network error dialog to appear");
  errorDialogTimer_ = timerScheduler_->schedule(bindToLife(life_, this, &MainWindowController::createErrorDialog),
                                                services_.recursiveQueue, ACE_Time_Value(30));
}

void MainWindowController::createErrorDialog() {
  // Without this, scheduleErrorDialog would take the dialog for still scheduled and never show
  // another.
  errorDialogTimer_ = nullptr;
  // Not waited for: the box lives on its own thread until it is closed.
  views_.showNetworkConnectionErrorBox();
}

void MainWindowController::onFirewallDetectionResult(int result) {
  VRQ_TRACE(DbgMsg::EntryId, "result=" + std::to_string(result));
}
void MainWindowController::onNetworkModeChanged(int mode, const Net::tagModeOptions& options) {
  VRQ_TRACE(DbgMsg::EntryId, "mode=" + std::to_string(mode) + " enabledModes=" + std::to_string(options.enabledModes));
  // The mode manager updated here is the one onDisconnect asks when it picks the forced logout
  // message.
  data_.telvoxModes->onNetworkMode(mode, options);
}

}  // namespace Controller
}  // namespace VRQ
