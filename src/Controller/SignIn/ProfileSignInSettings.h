#pragma once
// Sign-in and registration values over the profile's preferences (the data
// library's network, user, connection and IM groups, saved through the
// preferences manager) and the client ini, which is read on every call. The
// password reaches the profile's file only through UserPrefs::setLoginInfo
// with "remember"; the controller calls that only after a successful
// sign-in.

#include "Controller/SignIn/SignInSettings.h"

namespace VRQ {
namespace Data {
class KeswinIni;
class PreferencesManager;
}  // namespace Data
namespace Controller {

// The client ini's values that a registration copies.
RegistrationIni readRegistrationIni(const VRQ::Data::KeswinIni& ini);

class ProfileSignInSettings : public SignInSettings {
 public:
  // Null: the process-wide instances.
  explicit ProfileSignInSettings(VRQ::Data::PreferencesManager* preferences = nullptr,
                                 VRQ::Data::KeswinIni* ini = nullptr);

  VRQ::Data::PreferencesManager& preferences() const { return prefs_; }
  VRQ::Data::KeswinIni& keswinIni() const { return ini_; }

  std::vector<ServerEntry> getProxies() const override;
  int getActiveProxy() const override;
  // The plug-in's proxy becomes the active entry: an entry of the same
  // address and domain takes its ports, otherwise it is added. The entry it
  // replaces as the active one is kept for revertToBackupedProxy.
  void updateActiveProxy(const VRQ::Net::ProxyInfo& proxy) override;
  void revertToBackupedProxy() override;
  bool getUseSRVRecords() const override;
  void setUseSRVRecords(bool use) override;
  std::wstring getDNSServer() const override;
  int getDNSPort() const override;
  bool getAutoSignIn() const override;
  void setAutoSignIn(bool on) override;
  bool getAttemptReconnection() const override;
  std::uint32_t getActiveLocationId() const override;
  void setActiveLocationId(std::uint32_t id) override;
  std::wstring getActiveLocationString() const override;
  // The location list the service sent, as the profile keeps it.
  VRQ::Net::Opi::LocationInfo getActiveCachedLocationInfo() const override;
  bool isActiveLocationIdValid() const override;
  void setActiveLocationToOther() override;

  std::wstring getUserName() const override;
  void setUserName(const std::wstring& name) override;
  VRQ::SelfCleanWString getPassword() const override;
  void setLoginInfo(const VRQ::SelfCleanWString& pw, bool remember) override;
  bool getRememberPassword() const override;
  std::wstring getSipUserName() const override;
  void setSipUserName(const std::wstring& name) override;
  VRQ::SelfCleanWString getSipPassword() const override;
  void setSipPassword(const VRQ::SelfCleanWString& pw) override;
  std::wstring getDisplayName() const override;
  void setDisplayName(const std::wstring& name) override;
  void setPrimaryDid(const std::wstring& did) override;
  std::wstring getPreferredIdentity() const override;
  void resetPreferredIdentity() override;
  std::wstring getActiveIPAddr() const override;
  void setActiveIPAddr(const std::wstring& address) override;
  void savePrefs() override;

  bool getUseAkaAuth() const override;
  bool getUse3gppMode() const override;
  bool getDetectFirewall() const override;
  bool getForwardFromMobile() const override;
  bool getCrlCheckingDisabled() const override;
  std::wstring getPrivateUserId() const override;
  VRQ::SelfCleanWString getEncryptionKey() const override;
  int getConnectionSpeed() const override;
  int getImIdleTimeout() const override;
  std::string getLocaleCode() const override;

  RegistrationIni ini() const override;
  CommandIni commandIni() const override;

 private:
  VRQ::Data::PreferencesManager& prefs_;
  VRQ::Data::KeswinIni& ini_;
};

}  // namespace Controller
}  // namespace VRQ
