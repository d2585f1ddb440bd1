// Server redirects, the account's associated identities, the login-failure
// box and the SMS responses that no SMS window waits for.

#include <cstdio>

#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/IdentityDialogController.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/UrlKinds.h"

namespace VRQ {
namespace Controller {

void MainWindowController::onUrlRedirect(const std::string& url) {
  VRQ_TRACE(DbgMsg::EntryId, toUtf8(urlWithoutCredentials(fromUtf8(url))));
  // The server names the target; only a web page or a mail address is
  // opened, and displayURL passes it as one argument, never to a shell.
  if (isWebUrl(url)) {
    displayURL(fromUtf8(url), false, std::wstring());
  } else if (isMailUrl(url)) {
    sendEmail(fromUtf8(url));
  } else {
    VRQ_TRACE_ERROR("unsupported protocol in URL: " << urlWithoutCredentials(fromUtf8(url)));
  }
}

void MainWindowController::onRedirectFailed() {
  VRQ_TRACE_FUNCTION();
  views_.infoBox(L"REDIRECTERROR_MSG", L"REDIRECTERROR_TITLE", 3, 0);
}

void MainWindowController::onAssociatedUrisReceived(const std::vector<std::wstring>& uris) {
  VRQ_TRACE(DbgMsg::EntryId, "uris=" + std::to_string(uris.size()));
  IdentityDialogController::onAssociatedUrisReceived(uris, &prefs_);
}

void MainWindowController::displayLoginIncorrectMsgBox() {
  VRQ_TRACE_FUNCTION();
  views_.messageBox(L"MESSAGE_LOGIN_INCORRECT", L"REGISTRATION_PROBLEM_TITLE", 0, 3);
}

void MainWindowController::handleResponse(const Data::SmsSubmitResponse& response) {
  const auto decimal = [](int value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%i", value);
    return std::string(buffer);
  };
  std::string line = "RCV >>";
  line += " [SMS] Request=smsTextSubmitReqResponse";
  line += " Id=" + decimal(response.requestId);
  line += " Status=" + decimal(response.status);
  if (response.status != 1000) {
    // The service's error text is shown as it came, never as a text key.
    views_.infoBox(response.details, L"MAINWINDOW_SMS_ERR", 0, 0, false);
    line += " Details=" + toUtf8(response.details);
  }
  data_.logMessages->addToSoapLog(line);
}

}  // namespace Controller
}  // namespace VRQ
