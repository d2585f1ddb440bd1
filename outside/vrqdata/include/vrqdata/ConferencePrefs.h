#pragma once
// The parties whose instant messages go to a conference: their SIP
// addresses, kept with the profile so that a conversation moved to a
// conference stays there in later runs.

#include <set>
#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class ConferencePrefs : public PrefsGroup {
 public:
  class IConferencePrefsHandler {
   public:
    virtual ~IConferencePrefsHandler() = default;
    virtual void onConferencePrefsAddressAdded(const std::wstring& address) = 0;
  };
  using AddressSet = std::set<std::wstring>;

  ConferencePrefs() : PrefsGroup("Conference") {}

  // Fills `addresses` with the stored ones.
  void getAddressSet(AddressSet& addresses) const;
  void setAddressList(const AddressSet& addresses);
  // Stores one more address and tells the listeners when it is new.
  void addSIPAddress(const std::wstring& address);
  // Whether messages from the address go to a conference (letter case
  // aside, as SIP addresses are compared).
  bool isAddressRouted(const std::wstring& address) const;

  HandlerList<IConferencePrefsHandler> conferencePrefsHandlers_;
};

}  // namespace Data
}  // namespace VRQ
