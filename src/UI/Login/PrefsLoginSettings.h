#pragma once
// The sign-in dialog's settings as the program reads them: the profile's
// user and network preferences and user settings, the client ini, the
// connection manager and the network library, each read afresh on every call.

#include "UI/Login/ILoginSettings.h"

namespace VRQ {
namespace Data {
class PreferencesManager;
}
namespace Net {
class INetwork;
}
namespace Controller {

class PrefsLoginSettings : public ILoginSettings {
 public:
  // Neither is owned; a null network makes Cancel tell nobody.
  PrefsLoginSettings(Data::PreferencesManager& prefs, Net::INetwork* network);

  std::wstring getUserName() override;
  bool getRememberPassword() override;
  SelfCleanWString getPassword() override;
  std::wstring getActiveDomain() override;
  std::wstring getActiveProxyAddress() override;
  bool getAutoSignIn() override;
  bool isForwardFromMobile() override;
  void setForwardFromMobile(bool forward) override;
  bool getAllowAutoSignIn() override;
  bool getUseLocation() override;
  bool isForwardFromMobileAllowed() override;
  bool getNewPresenceAlgorithm() override;
  bool isNivoMode() override;
  bool isBuildSecure() override;
  bool isConnected() override;
  void authCancelled() override;

 private:
  Data::PreferencesManager& prefs_;
  Net::INetwork* network_;
};

}  // namespace Controller
}  // namespace VRQ
