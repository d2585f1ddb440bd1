/*
 * Answers the sign-in dialog's questions by forwarding each one to the live sign-in settings, the
 * network library or a callback. Nothing is cached here, so a change in those sources shows at the
 * next call.
 */
#include "SignInLoginSettings.h"

#include <utility>

#include "Controller/SignIn/SignInSettings.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

SignInLoginSettings::SignInLoginSettings(SignInSettings& settings, Net::INetwork* network,
                                         std::function<bool()> connected)
    : settings_(settings), network_(network), connected_(std::move(connected)) {}

std::wstring SignInLoginSettings::getUserName() { return settings_.getUserName(); }

bool SignInLoginSettings::getRememberPassword() { return settings_.getRememberPassword(); }

SelfCleanWString SignInLoginSettings::getPassword() { return settings_.getPassword(); }

// An active index that names no entry shows an empty domain and proxy.
std::wstring SignInLoginSettings::getActiveDomain() {
  // activeEntry() fills this local and reports whether it found an entry; its fields are used only
  // on success.
  ServerEntry entry;
  return settings_.activeEntry(entry) ? entry.domain : std::wstring();
}

std::wstring SignInLoginSettings::getActiveProxyAddress() {
  ServerEntry entry;
  return settings_.activeEntry(entry) ? entry.proxyAddress : std::wstring();
}

bool SignInLoginSettings::getAutoSignIn() { return settings_.getAutoSignIn(); }

bool SignInLoginSettings::getUseLocation() { return settings_.ini().useLocation; }

bool SignInLoginSettings::getNewPresenceAlgorithm() { return settings_.ini().newPresenceAlgorithm; }

bool SignInLoginSettings::isBuildSecure() { return settings_.buildSecure; }

// An empty callback reads as not connected; calling it would throw std::bad_function_call.
bool SignInLoginSettings::isConnected() { return connected_ && connected_(); }

void SignInLoginSettings::authCancelled() {
  // Without a network the cancellation is dropped, so null is a valid constructor argument.
  if (network_ != nullptr) network_->authCancelled();
}

}  // namespace Controller
}  // namespace VRQ
