#pragma once
// The sign-in record: what the caller hands to a sign-in dialog and reads
// back after the dialog has ended. The caller owns it; the dialog's
// controller only points at it while the dialog runs.

#include <cstdint>
#include <string>

#include <vrqmisc/SecureWString.h>
#include <vrqnetwork/LocationInfo.h>

namespace VRQ {
namespace Controller {

struct LoginRequest {
  static constexpr std::uint32_t kNoLocation = 0xFFFFFFFFu;

  Net::Opi::LocationInfo locationInfo;
  // Preselected on entry, the chosen leaf after OK; kNoLocation for none.
  std::uint32_t locationId = kNoLocation;
  // Shown instead of the active server entry's proxy when not empty.
  std::wstring proxy;
  std::wstring userName;
  SecureWString password;
  bool rememberPassword = false;
  bool signInAutomatically = false;
  // The server refused the stored password while the user was signed in.
  bool passwordChallenged = false;
  // Logging out must not be offered in place of Cancel.
  bool logoutWithheld = false;
};

}  // namespace Controller
}  // namespace VRQ
