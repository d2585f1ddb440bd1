#include "vrqdata/UserList.h"

#include <algorithm>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

bool UserList::contains(const std::wstring& uri) const {
  return std::any_of(users_.begin(), users_.end(), [&](const std::wstring& u) { return equalsIgnoreCase(u, uri); });
}

bool UserList::add(const std::wstring& uri) {
  if (uri.empty() || contains(uri)) return false;
  users_.push_back(uri);
  return true;
}

bool UserList::remove(const std::wstring& uri) {
  auto it =
      std::find_if(users_.begin(), users_.end(), [&](const std::wstring& u) { return equalsIgnoreCase(u, uri); });
  if (it == users_.end()) return false;
  users_.erase(it);
  return true;
}

void UserList::assign(const std::vector<std::wstring>& uris, std::vector<std::wstring>& removed,
                      std::vector<std::wstring>& added) {
  UserList next;
  for (const std::wstring& uri : uris) next.add(uri);
  for (const std::wstring& u : users_)
    if (!next.contains(u)) removed.push_back(u);
  for (const std::wstring& u : next.users_)
    if (!contains(u)) added.push_back(u);
  users_ = std::move(next.users_);
}

}  // namespace Data
}  // namespace VRQ
