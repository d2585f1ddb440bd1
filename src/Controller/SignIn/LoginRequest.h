#pragma once
// The sign-in record the controller hands to the sign-in dialog and reads
// back. The password lives only in the self-wiping store.

#include <cstdint>
#include <string>

#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/LocationInfo.h"

namespace VRQ {
namespace Controller {

struct LoginRequest {
  LoginRequest() = default;
  LoginRequest(const LoginRequest&) = delete;
  LoginRequest& operator=(const LoginRequest&) = delete;
  ~LoginRequest() { password.clear(); }

  VRQ::Net::Opi::LocationInfo locationInfo;
  std::uint32_t locationId = 0;
  std::wstring proxy;
  std::wstring userName;
  VRQ::SecureWString password;
  bool rememberPassword = false;
  bool signInAutomatically = false;
  bool passwordChallenged = false;
  bool logoutWithheld = false;
};

}  // namespace Controller
}  // namespace VRQ
