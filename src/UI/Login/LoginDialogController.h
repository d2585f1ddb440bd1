#pragma once
// The controller of a sign-in dialog: reads the preferences for it and
// writes the user's answers into the caller's sign-in record.

#include <cstdint>
#include <string>

#include <vrqmisc/SecureWString.h>

#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

class ILoginSettings;
struct LoginRequest;

class LoginDialogController : public IController {
 public:
  // Neither is owned; both outlive the controller.
  LoginDialogController(LoginRequest* request, ILoginSettings& settings);
  ~LoginDialogController() override;

  // Learns the view; a location view without the location feature is
  // reported (and works all the same).
  void viewAttached(int viewId);
  void viewAttached() override;
  void viewDetached() override;

  std::wstring getUserName();
  std::wstring getDomainName();
  // "(Proxy: address)": the request's proxy when set, else the active
  // server entry's proxy address; empty when neither is set (a profile
  // without an account), rather than a label with nothing after it.
  std::wstring getProxy();
  // "user@domain", or whichever of the two is set; empty when neither is.
  std::wstring getAccount();
  bool getRememberMyPasswordValue();
  bool getSignMeInAutomaticalyValue();
  // The stored password only when the user asked to remember it.
  SelfCleanWString getPasswordValue();
  bool isForwardFromMobileAllowed();
  bool isForwardFromMobile();
  void setForwardFromMobile(bool forward);
  bool loggedInAndPasswordChallenged();
  bool canShowLogoutButton();
  void setDialogResult(const std::wstring& userName, const SelfCleanWString& password, bool remember, bool signIn,
                       std::uint32_t locationId);
  void CancelButtonClicked();

  const LoginRequest* getRequest() const { return request_; }
  ILoginSettings& settings() { return settings_; }

 private:
  int viewId_;
  LoginRequest* request_;
  ILoginSettings& settings_;
};

}  // namespace Controller
}  // namespace VRQ
