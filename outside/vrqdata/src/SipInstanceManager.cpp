/*
 * Keeps a list of instance ids and a list of registration contacts behind one mutex, and tells two
 * separate groups of listeners about updates. Instance ids are accepted only while the manager is
 * active; contacts are stored at any time. Updates are written under the lock and announced after
 * its release, because a listener that calls a getter locks the same non-recursive mutex.
 */
#include "vrqdata/SipInstanceManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

SipInstanceManager& SipInstanceManager::instance() {
  return VRQ::Misc::Runtime::current().object<SipInstanceManager>([] { return new SipInstanceManager; });
}

void SipInstanceManager::activate(const std::wstring& ownInstanceId) {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = true;
  own_ = ownInstanceId;
}

void SipInstanceManager::deactivate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
  // own_ and contacts_ stay, so getOwnInstance can still return an id while isActive is false.
  instances_.clear();
}

bool SipInstanceManager::isActive() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return active_;
}

std::wstring SipInstanceManager::getOwnInstance() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return own_;
}

void SipInstanceManager::setInstances(const std::vector<std::wstring>& instances) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The comparison includes the order: {a, b} followed by {b, a} counts as a change and is
    // announced.
    if (!active_ || instances_ == instances) return;
    instances_ = instances;
  }
  sipInstancesListeners_.callHandlers(&Data::ISipInstancesListener::onSipInstancesChanged);
}

std::vector<std::wstring> SipInstanceManager::getInstances() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return instances_;
}

std::vector<Net::RegContact> SipInstanceManager::getContacts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return contacts_;
}

void SipInstanceManager::onContactsUpdated(const std::vector<Net::RegContact>& contacts) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    contacts_ = contacts;
  }
  // Unlike setInstances, this announces a list even when it equals the stored one.
  contactsListeners_.callHandlers(&Net::ISipInstancesListener::onContactsUpdated, contacts);
}

void SipInstanceManager::onContactsLost() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    contacts_.clear();
  }
  contactsListeners_.callHandlers(&Net::ISipInstancesListener::onContactsLost);
}

// The instance id stands in for a missing display name, so a contact with neither gives an empty
// string.
std::wstring SipInstanceManager::getRegContactString(const Net::RegContact& contact) {
  return contact.displayName.empty() ? contact.instanceId : contact.displayName;
}

std::wstring SipInstanceManager::getRegContactDeviceId(const Net::RegContact& contact) { return contact.deviceId; }

// The first match wins; without one, found keeps what the caller put in it.
bool SipInstanceManager::findRegContactByInstance(const std::vector<Net::RegContact>& contacts,
                                                  const std::wstring& instance, Net::RegContact& found) {
  for (const Net::RegContact& c : contacts)
    if (c.instanceId == instance) {
      found = c;
      return true;
    }
  return false;
}

// Compares through getRegContactString, so a text made by that method leads back to a contact. If
// two contacts share a display name, the first is returned.
bool SipInstanceManager::findRegContactByString(const std::vector<Net::RegContact>& contacts, const std::wstring& text,
                                                Net::RegContact& found) {
  for (const Net::RegContact& c : contacts)
    if (getRegContactString(c) == text) {
      found = c;
      return true;
    }
  return false;
}

}  // namespace Data
}  // namespace VRQ
