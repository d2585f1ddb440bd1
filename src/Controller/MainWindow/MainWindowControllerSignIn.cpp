// The sign-in road: the command, the choice whether to ask for credentials,
// the password challenge and the answer of the authentication plug-in.

#include <ace/Time_Value.h>

#include "Controller/SignIn/AuthenticationManager.h"
#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/SignIn/LoginRequest.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/TimerScheduler.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

bool MainWindowController::onLoginCommand(bool showDialog) {
  VRQ_TRACE_FUNCTION();
  loggedOutByUser_ = false;
  return login(showDialog, false);
}

VRQ::SelfCleanWString MainWindowController::passwordForSignIn() const {
  // Credentials still waiting for their first successful registration count
  // too: a re-login after a passing failure needs no new dialog.
  if (pending_.present) return pending_.password.get();
  VRQ::SelfCleanWString stored = settings_.getPassword();
  if (!stored.empty()) return stored;
  return sessionPassword_.get();
}

bool MainWindowController::login(bool showDialog, bool reconnect) {
  VRQ_TRACE_FUNCTION();
  if (settings_.isBuildSecure() && !settings_.isOSFIPSMode()) {
    views_.infoBox(L"OS_FIPS_MODE_ERROR", L"MAINWINDOW_SERVICETEMPORARILYUNAVAILABLE_TITLE", 3, 10);
    return false;
  }
  if (registering_ || authenticating_) return true;
  checkUnavailablePresence_ = true;
  if (!useDefaultProxy_ && settings_.getUseSRVRecords() && !settings_.getDNSServer().empty() &&
      srvQueryState_ == Idle) {
    lookupDnsSrvProxy();
    return true;
  }
  int view = IControllerViews::Id::loginOnlyDialogID;
  bool ask;
  if (showDialog) {
    ask = true;
  } else if (!reconnect && !settings_.getAutoSignIn() && getProxy() != lastRegisteredProxy_) {
    ask = true;
  } else {
    ask = passwordForSignIn().empty();
  }
  if (!ask) {
    registerWithProxy();
    checkAndDoEmergencyWarning();
    return true;
  }
  bool result;
  {
    LoginRequest request;
    request.locationInfo = settings_.getActiveCachedLocationInfo();
    request.locationId = settings_.getActiveLocationId();
    request.proxy = getProxy();
    if (!request.locationInfo.isEmpty() && settings_.ini().useLocation)
      view = IControllerViews::Id::loginLocationDialogID;
    if (views_.hasView(view)) return false;
    const int answer = views_.showModalDialog(view, &request);
    signInWindowAborted_ = answer < 0;
    if (answer != 0) {
      tellConnection(IUserConnectedHandler::ConnectionEvent_Disconnected, L"MAINWINDOW_STATUS_DISCONNECTED");
      result = false;
    } else {
      tellConnection(IUserConnectedHandler::ConnectionEvent_Authenticating, L"MAINWINDOW_STATUS_AUTHENTICATING");
      authenticating_ = true;
      // What is not secret is stored at once; the password waits for the
      // registration to succeed, and is stored then only when asked.
      holdCredentials(request);
      settings_.setUserName(request.userName);
      settings_.setAutoSignIn(request.signInAutomatically);
      settings_.setActiveLocationId(request.locationId);
      settings_.setDisplayName(L"");
      settings_.setSipUserName(request.userName);
      settings_.savePrefs();
      authenticationManager_->authenticate(request.userName, request.password.get(), L"");
      result = true;
    }
  }
  // Only a sign-in that goes ahead warns: a cancelled one ends without a box.
  if (result) checkAndDoEmergencyWarning();
  return result;
}

void MainWindowController::promptForPassword(bool signOutAfterPrompt, bool withholdLogout) {
  VRQ_TRACE_FUNCTION();
  LoginRequest request;
  request.locationInfo = settings_.getActiveCachedLocationInfo();
  request.proxy = getProxy();
  request.logoutWithheld = withholdLogout;
  request.passwordChallenged = true;
  if (views_.hasView(IControllerViews::Id::loginOnlyDialogID)) return;
  if (ipConnectivity_->isSuspended() || networkStopFlag_) {
    cancelTimer(suspendTimer_);
    passwordPromptTimer_ =
        timerScheduler_->schedule(bindToLife(life_, this, &MainWindowController::onRequestNewPasswordTimeout),
                                  services_.mainQueue, ACE_Time_Value(30));
    suspendTimer_ = timerScheduler_->schedule(bindToLife(life_, this, &MainWindowController::onSuspendTimeout),
                                              services_.mainQueue, ACE_Time_Value(40));
  }
  // The dialog's own note speaks only to a user who was signed in: a
  // password refused on the way in is told first, or the window would just
  // come back empty.
  if (!connected_ && passwordPromptTimer_ == nullptr) displayLoginIncorrectMsgBox();
  const int answer = views_.showModalDialog(IControllerViews::Id::loginOnlyDialogID, &request);
  net_.setNewPassword(request.password, answer == 0);
  if (answer == 0) {
    // The server accepted nothing yet: hold the new password until the
    // registration it is for succeeds.
    holdCredentials(request);
    settings_.setAutoSignIn(request.signInAutomatically);
    settings_.savePrefs();
  }
  cancelTimer(passwordPromptTimer_);
  if (signOutAfterPrompt) onPasswordPromptResult(answer == 1, true);
}

void MainWindowController::onPasswordPromptResult(bool cancelled, bool signOutAfterPrompt) {
  if (!cancelled && !signOutAfterPrompt) return;
  if (exiting_) {
    net_.stop(false);
  } else {
    logout(true);
  }
}

void MainWindowController::onRequestNewPasswordTimeout() {
  passwordPromptTimer_ = nullptr;
  passwordPromptTimedOut_ = true;
  views_.abortModalDialogs();
}

void MainWindowController::onAuthenticationDone(const AuthnResponse& response) {
  VRQ_TRACE_FUNCTION();
  authenticating_ = false;
  switch (response.status) {
    case AuthnResponse::KeepStoredCredentials:
      VRQ_TRACE(DbgMsg::AdvUserLogId, "Authentication succeeded with old credentials");
      break;
    case AuthnResponse::NewCredentials: {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "Authentication succeeded with new credentials");
      settings_.updateActiveProxy(response.proxy);
      settings_.setUseSRVRecords(false);
      useDefaultProxy_ = true;
      settings_.setSipUserName(response.proxy.sipUserName);
      if (!pending_.present) {
        pending_.present = true;
        pending_.rememberPassword = settings_.getRememberPassword();
      }
      pending_.sipPassword = response.proxy.password;
      settings_.setDisplayName(response.displayName);
      settings_.setPrimaryDid(response.primaryDid);
      break;
    }
    case AuthnResponse::Failed: {
      // A refused user is never registered with what was stored before.
      VRQ_TRACE_ERROR("Authetication failed. Error: " + toUtf8(response.errorText));
      dropPendingCredentials();
      tellConnection(IUserConnectedHandler::ConnectionEvent_Disconnected, L"MAINWINDOW_STATUS_DISCONNECTED");
      const std::wstring pattern = Data::text(L"ERROR_AUTHENTICATION_FAILED");
      views_.infoBox(VRQ::formatString(pattern, settings_.getUserName()), L"LOGIN_ERROR_TITLE", 3, 0, false);
      return;
    }
    default:
      VRQ_TRACE_ERROR("Invalid case:" + std::to_string(response.status));
      break;
  }
  registerWithProxy();
}

void MainWindowController::commitPendingCredentials() {
  if (!pending_.present) return;
  if (pending_.rememberPassword) {
    settings_.setLoginInfo(pending_.password.get(), true);
    settings_.setSipPassword(pending_.sipPassword.get());
    sessionPassword_.clear();
  } else {
    // Not to be stored: kept in memory for this run's re-logins only.
    settings_.setLoginInfo(VRQ::SelfCleanWString(), false);
    settings_.setSipPassword(VRQ::SelfCleanWString());
    sessionPassword_ = pending_.sipPassword;
  }
  settings_.savePrefs();
  pending_ = PendingCredentials();
}

void MainWindowController::holdCredentials(const LoginRequest& request) {
  pending_ = PendingCredentials();
  pending_.present = true;
  pending_.rememberPassword = request.rememberPassword;
  pending_.password = request.password;
  pending_.sipPassword = request.password;
}

void MainWindowController::dropPendingCredentials() { pending_ = PendingCredentials(); }

}  // namespace Controller
}  // namespace VRQ
