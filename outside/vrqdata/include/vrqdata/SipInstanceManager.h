#pragma once
// The SIP instances of the user's account: this client's own (activated with
// its instance id at start-up) and those of the user's other devices that
// the service reports.

#include <mutex>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "vrqnetwork/SipPhones.h"

namespace VRQ {
namespace Data {

class ISipInstancesListener {
 public:
  virtual ~ISipInstancesListener() = default;
  virtual void onSipInstancesChanged() = 0;
};

// Also the network library's listener of the account's registrations: it
// keeps the last list and passes each change on.
class SipInstanceManager : public Net::ISipInstancesListener {
 public:
  static SipInstanceManager& instance();

  void activate(const std::wstring& ownInstanceId);
  void deactivate();
  bool isActive() const;
  std::wstring getOwnInstance() const;

  // From the network side: the other instances of the account.
  void setInstances(const std::vector<std::wstring>& instances);
  std::vector<std::wstring> getInstances() const;

  HandlerList<Data::ISipInstancesListener> sipInstancesListeners_;

  // The registrations of the user's SIP phones, as last reported.
  std::vector<Net::RegContact> getContacts() const;
  std::wstring getSipInstance() const { return getOwnInstance(); }
  void onContactsUpdated(const std::vector<Net::RegContact>& contacts) override;
  void onContactsLost() override;
  HandlerList<Net::ISipInstancesListener> contactsListeners_;

  // What a list shows of a contact: its name, else its instance id.
  static std::wstring getRegContactString(const Net::RegContact& contact);
  // What a test call rings.
  static std::wstring getRegContactDeviceId(const Net::RegContact& contact);
  // Copies the first contact of that instance id (or display string) to
  // `found`; false when there is none.
  static bool findRegContactByInstance(const std::vector<Net::RegContact>& contacts, const std::wstring& instance,
                                       Net::RegContact& found);
  static bool findRegContactByString(const std::vector<Net::RegContact>& contacts, const std::wstring& text,
                                     Net::RegContact& found);

 private:
  mutable std::mutex mutex_;
  bool active_ = false;
  std::wstring own_;
  std::vector<std::wstring> instances_;
  std::vector<Net::RegContact> contacts_;
};

}  // namespace Data
}  // namespace VRQ
