// The library's TLS questions and notices: an untrusted server certificate
// (the security alert), a request for a client certificate, a client
// certificate the server refused, and a failed entry into FIPS mode. The
// library's thread waits on the first two until the user-interface side has
// written the answer and woken it, exactly once.

#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/Texts.h"
#include "vrqmisc/ClientCertificateSelector.h"
#include "vrqmisc/SSLEvent.h"

namespace VRQ {
namespace Controller {

namespace {

const wchar_t* const kClientAuthenticationTitle = L"TLS_CLIENT_AUTHENTICATION_WARNING_TITLE";

const wchar_t* alertReasonKey(int reason) {
  switch (reason) {
    case 2:
      return L"CERT_ALERT_REASON_OWNER_MISMATCH";
    case 3:
      return L"CERT_ALERT_REASON_TIME_NOT_VALID";
    case 4:
      return L"CERT_ALERT_REASON_REVOKED";
    case 5:
      return L"CERT_ALERT_REASON_CRL_NOT_AVAILABLE";
    case 8:
      return L"CERT_ALERT_REASON_INVALID_KEY_USAGE";
    default:
      return L"CERT_ALERT_REASON_UNTRUSTED_OR_UNKNOWN";
  }
}

}  // namespace

// On the library's thread: only thread-neutral work before queuing.
void MainWindowController::onSSLCertificateAlert(VRQ::SSLCertificateAlertEvent* event) {
  views_.closeNetworkConnectionErrorDialog();
  certificateAlertActive_ = true;
  services_.recursiveQueue->push_back(bindToLife(life_, this, &MainWindowController::onSSLCertificateAlertImpl, event),
                                      5);
}

void MainWindowController::onSSLClientCertRequired(VRQ::SSLClientCertRequestEvent* event) {
  views_.closeNetworkConnectionErrorDialog();
  certificateAlertActive_ = true;
  services_.recursiveQueue->push_back(
      bindToLife(life_, this, &MainWindowController::onSSLClientCertRequiredImpl, event), 5);
}

void MainWindowController::onSSLClientCertificateRefusedByServer() {
  services_.recursiveQueue->push_back(
      bindToLife(life_, this, &MainWindowController::onSSLClientCertificateRefusedByServerImpl), 5);
}

void MainWindowController::onFIPSModeFailed() {
  services_.recursiveQueue->push_back(bindToLife(life_, this, &MainWindowController::onFIPSModeFailedImpl), 5);
}

void MainWindowController::onSSLCertificateAlertImpl(VRQ::SSLCertificateAlertEvent* event) {
  VRQ_TRACE_FUNCTION();
  if (event == nullptr) {
    VRQ_TRACE_ERROR("Invalid ssl certificate alert event pointer");
    return;
  }
  const wchar_t* key = alertReasonKey(event->reason);
  const std::wstring alertText = Data::text(key);
  // Whatever ends the dialog other than Yes refuses; the acceptance holds
  // for this connection only.
  const bool accepted =
      views_.askSecurityAlert(alertText, event->certificates, event->certificateSizes, event->certificateCount);
  event->reason = accepted ? VRQ::SSLCertificateAlertEvent::kAccept : VRQ::SSLCertificateAlertEvent::kRefuse;
  event->wake();
}

void MainWindowController::onSSLClientCertRequiredImpl(VRQ::SSLClientCertRequestEvent* event) {
  VRQ_TRACE_FUNCTION();
  if (event == nullptr) {
    VRQ_TRACE_ERROR("The client authentication event pointer is null");
    return;
  }
  ClientCertificateSelector selector;
  const std::wstring title = Data::text(L"CLIENT_CERTIFICATES_DIALOG_TITLE_SIG");
  selector.select(nullptr, event, title);
  const bool secure = settings_.isBuildSecure();
  const wchar_t* notice = nullptr;
  switch (event->selectionResult) {
    case 2:
      if (!secure) notice = L"TLS_STANDARD_CLIENT_AUTHENTICATION_WARNING_CERT_NOT_SELECTED";
      break;
    case 3:
      notice = L"TLS_STANDARD_CLIENT_AUTHENTICATION_WARNING_BAD_KEY";
      break;
    case 5:
      notice = secure ? L"TLS_SECURE_CLIENT_AUTHENTICATION_WARNING_NO_CERT"
                      : L"TLS_STANDARD_CLIENT_AUTHENTICATION_WARNING_NO_CERT";
      break;
    default:
      break;
  }
  if (notice != nullptr) views_.infoBox(notice, kClientAuthenticationTitle, 0, 0);
  // The box is queued: the library's thread does not wait for it.
  event->wake();
}

void MainWindowController::onSSLClientCertificateRefusedByServerImpl() {
  VRQ_TRACE_FUNCTION();
  views_.infoBox(settings_.isBuildSecure() ? L"TLS_SECURE_CLIENT_AUTHENTICATION_WARNING_CERT_REFUSED"
                                           : L"TLS_STANDARD_CLIENT_AUTHENTICATION_WARNING_CERT_REFUSED",
                 kClientAuthenticationTitle, 0, 0);
}

void MainWindowController::onFIPSModeFailedImpl() {
  VRQ_TRACE_FUNCTION();
  views_.infoBox(L"OPENSSSL_FIPS_MODE_ERROR", L"MAINWINDOW_SERVICETEMPORARILYUNAVAILABLE_TITLE", 3, 10);
}

}  // namespace Controller
}  // namespace VRQ
