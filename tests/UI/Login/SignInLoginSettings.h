#pragma once
// The sign-in dialog's settings over the main controller's in-memory sign-in
// preferences and the network library, for a controller run in a test. What
// those preferences do not hold (forwarding from the mobile phone, the
// web-client mode) reads as off.

#include <functional>

#include "UI/Login/ILoginSettings.h"

namespace VRQ {
namespace Net {
class INetwork;
}
namespace Controller {

class SignInSettings;

class SignInLoginSettings : public ILoginSettings {
 public:
  // `connected` tells whether the client is signed in; none of the three is
  // owned and all outlive this object.
  SignInLoginSettings(SignInSettings& settings, Net::INetwork* network, std::function<bool()> connected);

  std::wstring getUserName() override;
  bool getRememberPassword() override;
  SelfCleanWString getPassword() override;
  std::wstring getActiveDomain() override;
  std::wstring getActiveProxyAddress() override;
  bool getAutoSignIn() override;
  bool isForwardFromMobile() override { return false; }
  void setForwardFromMobile(bool) override {}
  bool getAllowAutoSignIn() override { return true; }
  bool getUseLocation() override;
  bool isForwardFromMobileAllowed() override { return false; }
  bool getNewPresenceAlgorithm() override;
  bool isNivoMode() override { return false; }
  bool isBuildSecure() override;
  bool isConnected() override;
  void authCancelled() override;

 private:
  SignInSettings& settings_;
  Net::INetwork* network_;
  std::function<bool()> connected_;
};

}  // namespace Controller
}  // namespace VRQ
