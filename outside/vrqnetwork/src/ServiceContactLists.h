#pragma once
// What the users of the simulated service change in their contact lists,
// kept as a real service keeps it: a deletion or a new friend holds at every
// later sign-in, in this run and, with a folder to keep them in, in the next.

#include <map>
#include <string>
#include <vector>

#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
namespace Net {

class ServiceContactLists {
 public:
  using List = std::vector<XCAPTypes::ListEntry>;

  // One file a user in `folder` (made when first needed); empty keeps the
  // lists for this run only.
  void keepIn(const std::wstring& folder) { folder_ = folder; }
  // The user's list as last changed, else `initial` (the scenario's).
  List listOf(const std::wstring& user, const std::wstring& domain, const List& initial);
  void change(const std::wstring& user, const std::wstring& domain, const List& list);

 private:
  std::string fileOf(const std::wstring& key) const;

  std::wstring folder_;
  std::map<std::wstring, List> lists_;
};

}  // namespace Net
}  // namespace VRQ
