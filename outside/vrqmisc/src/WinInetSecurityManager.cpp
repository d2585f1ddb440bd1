#include "vrqmisc/WinInetSecurityManager.h"

#include <wininet.h>

#include "Misc/DbgMsg.h"

namespace VRQ {

WinInetSecurityManager::WinInetSecurityManager() = default;
WinInetSecurityManager::~WinInetSecurityManager() = default;

void WinInetSecurityManager::authenticate(WinInetAuthenticationEvent* event) { authenticateImpl(event, nullptr); }

DWORD WinInetSecurityManager::getInternetOptionSecurityFlags() const {
  return ignoreRevocation_ ? SECURITY_FLAG_IGNORE_REVOCATION : 0;
}

void WinInetSecurityManager::setPrompt(Prompt prompt) { prompt_ = std::move(prompt); }

void WinInetSecurityManager::ignoreRevokeStatusCheck(bool ignore) { ignoreRevocation_ = ignore; }

DWORD WinInetSecurityManager::ignoreFlagFor(DWORD error) {
  switch (error) {
    case ERROR_INTERNET_SEC_CERT_DATE_INVALID:
      return SECURITY_FLAG_IGNORE_CERT_DATE_INVALID;
    case ERROR_INTERNET_SEC_CERT_CN_INVALID:
      return SECURITY_FLAG_IGNORE_CERT_CN_INVALID;
    case ERROR_INTERNET_INVALID_CA:
      return SECURITY_FLAG_IGNORE_UNKNOWN_CA;
    case ERROR_INTERNET_SEC_CERT_REV_FAILED:
      return SECURITY_FLAG_IGNORE_REVOCATION;
    case ERROR_INTERNET_HTTP_TO_HTTPS_ON_REDIR:
      return SECURITY_FLAG_IGNORE_REDIRECT_TO_HTTPS;
    case ERROR_INTERNET_HTTPS_TO_HTTP_ON_REDIR:
      return SECURITY_FLAG_IGNORE_REDIRECT_TO_HTTP;
    default:
      return 0;
  }
}

void WinInetSecurityManager::authenticateImpl(WinInetAuthenticationEvent* event, HWND owner) {
  VRQ_TRACE_FUNCTION();
  if (event == nullptr) return;
  const DWORD answer = prompt_ ? prompt_(owner, event->request, event->error) : static_cast<DWORD>(ERROR_CANCELLED);
  if (answer == ERROR_SUCCESS) {
    const DWORD flag = ignoreFlagFor(event->error);
    if (flag != 0 && event->request != nullptr) {
      DWORD flags = 0;
      DWORD length = sizeof(flags);
      InternetQueryOptionW(event->request, INTERNET_OPTION_SECURITY_FLAGS, &flags, &length);
      flags |= flag | getInternetOptionSecurityFlags();
      InternetSetOptionW(event->request, INTERNET_OPTION_SECURITY_FLAGS, &flags, sizeof(flags));
    }
  }
  event->error = answer;
  if (event->event != nullptr) SetEvent(event->event);
}

}  // namespace VRQ
