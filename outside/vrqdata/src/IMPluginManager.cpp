/*
 * Decides by the scheme of an address whether an IM plugin handles it, and passes messages,
 * display requests and friend removals to the listeners. Schemes and plugin ids are kept in lower
 * case, and the lookups lower their input in the same way. The mutex covers only the two
 * containers; it is released before listeners are called, so they can call back into the manager.
 */
#include "vrqdata/IMPluginManager.h"
#include "Misc/Runtime.h"

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

IMPluginManager& IMPluginManager::instance() {
  return VRQ::Misc::Runtime::current().object<IMPluginManager>([] { return new IMPluginManager; });
}

// This makes a scheme managed without registering a plugin: sendIM accepts its addresses, but
// notifyPluginDisplayListeners does not know it as an id.
void IMPluginManager::addManagedScheme(const std::wstring& scheme) {
  std::wstring key = scheme;
  lowercase(key);
  std::lock_guard<std::mutex> lock(mutex_);
  schemes_.insert(key);
}

void IMPluginManager::removeManagedScheme(const std::wstring& scheme) {
  std::wstring key = scheme;
  lowercase(key);
  std::lock_guard<std::mutex> lock(mutex_);
  schemes_.erase(key);
}

std::wstring IMPluginManager::pluginFor(const std::wstring& address) const {
  const std::wstring::size_type colon = address.find(L':');
  // An address without a colon, or with nothing before it, has no scheme and belongs to no plugin.
  if (colon == std::wstring::npos || colon == 0) return std::wstring();
  std::wstring scheme = address.substr(0, colon);
  lowercase(scheme);
  // These stay outside the plugins even if addManagedScheme was given one of them. With "xmpp"
  // managed, "XMPP:a" gives "xmpp", while "SIP:100" gives an empty string.
  if (scheme == L"sip" || scheme == L"sips" || scheme == L"tel") return std::wstring();
  std::lock_guard<std::mutex> lock(mutex_);
  return schemes_.count(scheme) != 0 ? scheme : std::wstring();
}

bool IMPluginManager::managesContact(const std::wstring& address) const { return !pluginFor(address).empty(); }

void IMPluginManager::registerIMPlugin(const std::wstring& id, const std::wstring& label) {
  std::wstring key = id;
  lowercase(key);
  // An empty or reserved id is ignored, and the listeners are not told.
  if (key.empty() || key == L"sip" || key == L"sips" || key == L"tel") return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Registering an id again replaces its label and notifies the listeners once more.
    plugins_[key] = label;
    schemes_.insert(key);
  }
  registrationListeners_.callHandlers(&IIMPluginResistrationListener::onIMPluginRegistrationChanged);
}

void IMPluginManager::unregisterIMPlugin(const std::wstring& id) {
  std::wstring key = id;
  lowercase(key);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // An unknown id changes nothing and sends no notification; a scheme that was only added
    // through addManagedScheme stays managed.
    if (plugins_.erase(key) == 0) return;
    schemes_.erase(key);
  }
  registrationListeners_.callHandlers(&IIMPluginResistrationListener::onIMPluginRegistrationChanged);
}

std::map<std::wstring, std::wstring> IMPluginManager::getRegisterredIMPlugins() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return plugins_;
}

bool IMPluginManager::sendIM(const std::wstring& address, const std::wstring& html) {
  const std::wstring plugin = pluginFor(address);
  if (plugin.empty()) return false;
  pluginListeners_.callHandlers(&IIMPluginListener::onSendIM, plugin, address, html);
  sendIMListeners_.callHandlers(&ISendIMListener::onSendIM, address, html);
  // True means that the scheme is managed, not that a listener has sent the message.
  return true;
}

bool IMPluginManager::notifyPluginDisplayListeners(const std::wstring& id, const std::wstring& what) {
  std::wstring key = id;
  lowercase(key);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (plugins_.count(key) == 0) return false;
  }
  // Listeners get the lower-case id, whatever spelling the caller used.
  pluginListeners_.callHandlers(&IIMPluginListener::onPluginDisplay, key, what);
  displayListeners_.callHandlers(&IPluginDisplayListener::onPluginDisplay, key, what);
  return true;
}

bool IMPluginManager::removeFriend(const std::wstring& address) {
  if (pluginFor(address).empty()) return false;
  // The listeners do the removal; this class keeps no list of friends.
  removeFriendListeners_.callHandlers(&IPluginRemoveFriendListener::onPluginRemoveFriend, address);
  return true;
}

}  // namespace Data
}  // namespace VRQ
