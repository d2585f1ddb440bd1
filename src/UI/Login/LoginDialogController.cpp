#include "UI/Login/LoginDialogController.h"

#include "Controller/SignIn/LoginRequest.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Login/ILoginSettings.h"

namespace VRQ {
namespace Controller {

LoginDialogController::LoginDialogController(LoginRequest* request, ILoginSettings& settings)
    : viewId_(0), request_(request), settings_(settings) {
  VRQ_TRACE_FUNCTION();
}

LoginDialogController::~LoginDialogController() { VRQ_TRACE_FUNCTION(); }

void LoginDialogController::viewAttached(int viewId) {
  VRQ_TRACE_FUNCTION();
  viewId_ = viewId;
  VRQ_ASSERT(Skin::ControlId::loginOnlyDialogID == viewId || settings_.getUseLocation());
}

void LoginDialogController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void LoginDialogController::viewDetached() { VRQ_TRACE_FUNCTION(); }

std::wstring LoginDialogController::getUserName() { return settings_.getUserName(); }

std::wstring LoginDialogController::getDomainName() { return settings_.getActiveDomain(); }

std::wstring LoginDialogController::getProxy() {
  const std::wstring proxy =
      request_ != nullptr && !request_->proxy.empty() ? request_->proxy : settings_.getActiveProxyAddress();
  if (proxy.empty()) return std::wstring();
  return L"(" + Data::ResourcesManager::instance().getString(L"LOGIN_PROXY") + L" " + proxy + L")";
}

std::wstring LoginDialogController::getAccount() {
  const std::wstring user = getUserName(), domain = getDomainName();
  if (user.empty() || domain.empty()) return user + domain;
  return user + L"@" + domain;
}

bool LoginDialogController::getRememberMyPasswordValue() { return settings_.getRememberPassword(); }

bool LoginDialogController::getSignMeInAutomaticalyValue() { return settings_.getAutoSignIn(); }

SelfCleanWString LoginDialogController::getPasswordValue() {
  return getRememberMyPasswordValue() ? settings_.getPassword() : SelfCleanWString();
}

bool LoginDialogController::isForwardFromMobileAllowed() { return settings_.isForwardFromMobileAllowed(); }

bool LoginDialogController::isForwardFromMobile() { return settings_.isForwardFromMobile(); }

void LoginDialogController::setForwardFromMobile(bool forward) { settings_.setForwardFromMobile(forward); }

bool LoginDialogController::loggedInAndPasswordChallenged() {
  return request_ != nullptr && request_->passwordChallenged && settings_.isConnected();
}

bool LoginDialogController::canShowLogoutButton() { return request_ == nullptr || !request_->logoutWithheld; }

void LoginDialogController::setDialogResult(const std::wstring& userName, const SelfCleanWString& password,
                                            bool remember, bool signIn, std::uint32_t locationId) {
  VRQ_TRACE_FUNCTION();
  if (request_ == nullptr) return;
  if (viewId_ == Skin::ControlId::loginOnlyDialogID || viewId_ == Skin::ControlId::loginLocationDialogID) {
    request_->userName = userName;
    request_->password.set(password);
    request_->rememberPassword = remember;
    request_->signInAutomatically = signIn;
  }
  if (viewId_ == Skin::ControlId::loginLocationDialogID || viewId_ == Skin::ControlId::selectLocationDialogID)
    request_->locationId = locationId;
}

void LoginDialogController::CancelButtonClicked() {
  VRQ_TRACE_FUNCTION();
  settings_.authCancelled();
}

}  // namespace Controller
}  // namespace VRQ
