#pragma once
// The 3GPP sign-in settings as one record, as the set-up wizard reads and
// writes them. The encryption key is a secret.

#include <string>

#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Data {

struct Settings3GPP {
  bool signalingEnabled = false;
  // False: user name and password.
  bool useAKA = false;
  std::wstring privateUserId;
  SelfCleanWString encryptionKey;
  bool detectFirewall = false;
};

}  // namespace Data
}  // namespace VRQ
