#pragma once
// Security decisions for Internet requests (a certificate problem, a
// password, a client certificate): a transfer hands the failed request to
// the authenticator and waits for the record's event; the authenticator
// asks the user, accepts by setting the request's security flags, or
// declines by setting the error to ERROR_CANCELLED (1223), and signals.

#include <wininet.h>

namespace VRQ {

struct WinInetAuthenticationEvent {
  HINTERNET request;
  HANDLE event;  // manual reset; signalled when the decision is made
  DWORD error;   // the request's error; ERROR_CANCELLED when declined
};

class IAuthenticator {
 public:
  virtual ~IAuthenticator() = default;
  // May return at once and decide later, on any thread.
  virtual void authenticate(WinInetAuthenticationEvent* event) = 0;
  // SECURITY_FLAG_ bits to add to every request.
  virtual DWORD getInternetOptionSecurityFlags() const = 0;
};

}  // namespace VRQ
