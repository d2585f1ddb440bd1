/*
 * Keeps the user's preferred SIP identity and the list of URIs it may be chosen from, both held in
 * the user preferences and not in the controller. For display, one outer pair of angle brackets is
 * taken off; on the way back the chosen text is matched against the stored URIs trimmed the same
 * way, and the untrimmed URI is stored. A list from the service arrives through
 * onAssociatedUrisReceived, which also picks an identity when none is stored yet.
 * onOKButtonClicked only sets the choice in the preferences, and close() then has them saved.
 */
#include "Controller/MainWindow/IdentityDialogController.h"

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqmisc/SipAddress.h"
#include "vrqmisc/TextWrap.h"

namespace VRQ {
namespace Controller {

namespace {

Data::UserPrefs& userPrefs() { return Data::PreferencesManager::instance().getUserPrefs(); }

// Only a pair that encloses the whole text is removed: "<sip:a@b>" becomes "sip:a@b", while "Bob
// <sip:a@b>" stays as it is. The size test comes first because front() and back() may not be
// called on an empty string.
std::wstring trimOuterBrackets(const std::wstring& uri) {
  if (uri.size() >= 2 && uri.front() == L'<' && uri.back() == L'>') return uri.substr(1, uri.size() - 2);
  return uri;
}

// user@domain: the SIP user name (else the user name) at the active
// server entry's domain; a name that carries its own domain keeps it.
std::wstring userSipAddress(Data::PreferencesManager& prefs) {
  std::wstring user = prefs.getUserPrefs().getSipUserName();
  if (user.empty()) user = prefs.getUserPrefs().getUserName();
  user = removeSipUrlScheme(user);
  if (user.find(L'@') != std::wstring::npos) return user;
  const Data::NetworkPrefs& network = prefs.getNetworkPrefs();
  const std::vector<Data::NetworkConfig> proxies = network.getProxies();
  const int active = network.getActiveProxy();
  // The stored index may lie outside the list, so both ends are tested before it is used. Without
  // a usable entry or domain the result is the bare user name, with no "@".
  if (active < 0 || static_cast<size_t>(active) >= proxies.size() || proxies[active].domain.empty()) return user;
  return user + L"@" + proxies[active].domain;
}

std::wstring joined(const std::vector<std::wstring>& uris) {
  std::wstring text;
  for (size_t i = 0; i < uris.size(); ++i) text += (i == 0 ? L"" : L",") + uris[i];
  return text;
}

}  // namespace

void IdentityDialogController::viewAttached() { VRQ_TRACE_FUNCTION(); }
void IdentityDialogController::viewDetached() { VRQ_TRACE_FUNCTION(); }

std::wstring IdentityDialogController::getPreferredIdentityForDisplay() {
  const std::wstring identity = userPrefs().getPreferredIdentity();
  if (!identity.empty()) return trimOuterBrackets(identity);
  return addSipUrlScheme(userSipAddress(Data::PreferencesManager::instance()), 0);
}

std::vector<std::wstring> IdentityDialogController::getAssociatedUrisForDisplay() {
  std::vector<std::wstring> uris = userPrefs().getAssociatedURIs();
  for (std::wstring& uri : uris) uri = trimOuterBrackets(uri);
  return uris;
}

void IdentityDialogController::onAssociatedUrisReceived(const std::vector<std::wstring>& uris,
                                                        Data::PreferencesManager* prefs) {
  Data::PreferencesManager& manager = prefs != nullptr ? *prefs : Data::PreferencesManager::instance();
  Data::UserPrefs& user = manager.getUserPrefs();
  std::wstring current = user.getPreferredIdentity();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "IdentityDialogController::onAssociatedUrisReceived(): "
                                      << joined(uris) << " Current identity: " << current);
  if (current.empty()) {
    // The last URI naming the user's own address is the one that stays.
    const std::wstring needle = L":" + userSipAddress(manager);
    for (const std::wstring& uri : uris) {
      if (uri.find(needle) == std::wstring::npos) continue;
      current = uri;
      user.setPreferredIdentity(current);
    }
  }
  // The list is stored and saved before the checks below, so it is kept even when no identity
  // could be found and the method returns early.
  user.setAssociatedURIs(uris);
  manager.savePrefs(false);
  if (current.empty()) {
    VRQ_TRACE_ERROR("Subscriber SIP address was not received in the list of associated URIs.");
    return;
  }
  bool listed = false;
  // Whole URIs are compared here, brackets and parameters included. An identity chosen in the loop
  // above came from this very list, so it always counts as listed.
  for (const std::wstring& uri : uris) listed = listed || uri == current;
  // An empty list brings up no box: there would be nothing to choose from.
  if (!uris.empty() && !listed)
    infoBox(L"SELECT_IDENTITY", L"SELECT_IDENTITY_TITLE", kWarningIcon, InfoBoxKeys::NONE);
}

void IdentityDialogController::onOKButtonClicked(const std::wstring& preferredIdentityForDisplay) {
  VRQ_TRACE(DbgMsg::EntryId, "preferredIdentityForDisplay=" << preferredIdentityForDisplay);
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "IdentityDialogController::onOKButtonClicked(): preferredIdentityForDisplay=" << preferredIdentityForDisplay);
  Data::UserPrefs& user = userPrefs();
  const std::vector<std::wstring> uris = user.getAssociatedURIs();
  // The row's own URI first: a URI that merely holds the row's text (one
  // that adds parameters to it) is not the one the user picked.
  for (const std::wstring& uri : uris) {
    // With the same trim as in getAssociatedUrisForDisplay, the row "sip:a@b" finds the stored
    // "<sip:a@b>". The URI is stored untrimmed, which the exact comparison in
    // onAssociatedUrisReceived relies on.
    if (trimOuterBrackets(uri) == preferredIdentityForDisplay) {
      user.setPreferredIdentity(uri);
      return;
    }
  }
  for (const std::wstring& uri : uris) {
    if (stringContains(uri, preferredIdentityForDisplay)) {
      user.setPreferredIdentity(uri);
      return;
    }
  }
  VRQ_TRACE_ERROR("Could not find a matching preferred identity. The previous preferred identity is kept.");
}

void IdentityDialogController::close() {
  VRQ_TRACE_FUNCTION();
  Data::PreferencesManager::instance().savePrefs(false);
}

}  // namespace Controller
}  // namespace VRQ
