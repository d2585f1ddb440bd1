#pragma once
// A list of user addresses without repeats (compared without case), kept by
// a manager under its own lock.

#include <string>
#include <vector>

namespace VRQ {
namespace Data {

class UserList {
 public:
  // False when the address is empty or already on the list.
  bool add(const std::wstring& uri);
  // False when the address is not on the list.
  bool remove(const std::wstring& uri);
  bool contains(const std::wstring& uri) const;
  const std::vector<std::wstring>& users() const { return users_; }
  // Makes the list `uris` (repeats left out); what went and what came.
  void assign(const std::vector<std::wstring>& uris, std::vector<std::wstring>& removed,
              std::vector<std::wstring>& added);
  void clear() { users_.clear(); }

 private:
  std::vector<std::wstring> users_;
};

}  // namespace Data
}  // namespace VRQ
