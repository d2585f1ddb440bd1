#pragma once
// Lets the user choose the client certificate a server asked for and writes
// the outcome into the request. This platform keeps no system certificate
// store with client certificates, so the choice always ends in "no client
// certificate found" (5), which the caller reports to the user.

#include <string>

#include <windows.h>

namespace VRQ {

class SSLClientCertRequestEvent;

class ClientCertificateSelector {
 public:
  // Returns once the outcome is in the request; a null request is ignored.
  void select(HWND owner, SSLClientCertRequestEvent* request, const std::wstring& title);
};

}  // namespace VRQ
