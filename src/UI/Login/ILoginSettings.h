#pragma once
// What the sign-in dialog's controller reads and writes outside the dialog:
// the user and network preferences, the client ini, the connection and the
// network library. The program's implementation reads each value afresh on
// every call; tests hand in their own.

#include <string>

#include <vrqmisc/SecureWString.h>

namespace VRQ {
namespace Controller {

class ILoginSettings {
 public:
  virtual ~ILoginSettings() = default;

  // User preferences.
  virtual std::wstring getUserName() = 0;
  virtual bool getRememberPassword() = 0;
  virtual SelfCleanWString getPassword() = 0;
  // Network preferences; the active server entry's domain and proxy address
  // are empty when the active index names no entry.
  virtual std::wstring getActiveDomain() = 0;
  virtual std::wstring getActiveProxyAddress() = 0;
  virtual bool getAutoSignIn() = 0;
  virtual bool isForwardFromMobile() = 0;
  virtual void setForwardFromMobile(bool forward) = 0;
  // Client ini.
  virtual bool getAllowAutoSignIn() = 0;
  virtual bool getUseLocation() = 0;
  virtual bool isForwardFromMobileAllowed() = 0;
  virtual bool getNewPresenceAlgorithm() = 0;
  // The client runs in the web-client mode (user settings).
  virtual bool isNivoMode() = 0;
  // A secure build never offers to remember a password.
  virtual bool isBuildSecure() = 0;
  // The client is connected (connection manager).
  virtual bool isConnected() = 0;
  // Tells the network library that the user cancelled the authentication.
  virtual void authCancelled() = 0;
};

}  // namespace Controller
}  // namespace VRQ
