/*
 * Keeps a set of conference addresses as one stored list, reads it afresh for each question and
 * tells handlers when an address is added.
 */
#include "vrqdata/ConferencePrefs.h"

#include <ace/Guard_T.h>

#include <vector>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

namespace {
const char* const kAddresses = "Addresses";
}  // namespace

void ConferencePrefs::getAddressSet(AddressSet& addresses) const {
  const std::vector<std::wstring> stored = getList(kAddresses);
  // Adds to what the caller's set already holds; it isn't cleared first.
  addresses.insert(stored.begin(), stored.end());
}

void ConferencePrefs::setAddressList(const AddressSet& addresses) {
  setList(kAddresses, std::vector<std::wstring>(addresses.begin(), addresses.end()));
}

void ConferencePrefs::addSIPAddress(const std::wstring& address) {
  bool added = false;
  {
    // Held over the read, the insert and the write, so that two adds at once can't lose one
    // another's address.
    ACE_Guard<ACE_Recursive_Thread_Mutex> guard(mutex_);
    AddressSet addresses;
    getAddressSet(addresses);
    if (addresses.insert(address).second) {
      setAddressList(addresses);
      added = true;
    }
  }
  // Told after the guard is gone, and only for an address that wasn't in the set.
  if (added && listenersEnabled())
    conferencePrefsHandlers_.callHandlers(&IConferencePrefsHandler::onConferencePrefsAddressAdded, address);
}

bool ConferencePrefs::isAddressRouted(const std::wstring& address) const {
  AddressSet addresses;
  getAddressSet(addresses);
  // Walks the whole set because the match ignores case.
  for (const std::wstring& routed : addresses)
    if (equalsIgnoreCase(routed, address)) return true;
  return false;
}

}  // namespace Data
}  // namespace VRQ
