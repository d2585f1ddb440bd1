#pragma once
// The record the client lends to the authentication plug-in for one
// authentication: each field a zero-terminated UTF-8 text or null. The
// plug-in fills it in `authenticate` and releases it in `responseFree`.

namespace VRQ {
namespace Controller {

struct AuthPluginResponse {
  const char* proxyAddress;
  const char* proxyPort;  // decimal
  const char* sipDomain;
  const char* sipUserName;
  const char* sipPassword;
  const char* displayName;
  const char* primaryDid;
  const char* errorText;
};

}  // namespace Controller
}  // namespace VRQ
