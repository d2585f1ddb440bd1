#pragma once
// The answer of the authentication plug-in host, delivered on the UI thread.

#include <string>

#include "vrqnetwork/ProxyInfo.h"

namespace VRQ {
namespace Controller {

class IAuthenticationResponseHandler {
 public:
  struct AuthnResponse {
    enum Status { KeepStoredCredentials = 0, NewCredentials = 1, Failed = 2 };
    int status = KeepStoredCredentials;
    VRQ::Net::ProxyInfo proxy;
    std::wstring displayName;
    std::wstring primaryDid;
    std::wstring errorText;
  };

  virtual void onAuthenticationDone(const AuthnResponse& response) = 0;

 protected:
  ~IAuthenticationResponseHandler() = default;
};

}  // namespace Controller
}  // namespace VRQ
