#pragma once
// Instant-message plug-ins carry the contacts of other IM networks: each
// plug-in claims the address schemes it serves ("aim:", "xmpp:"...). Such
// contacts can be messaged but not called, shared with or watched.

#include <mutex>
#include <set>
#include <string>

namespace VRQ {
namespace Data {

class IMPluginManager {
 public:
  static IMPluginManager& instance();

  // A plug-in serves addresses of `scheme` (without ":", any case).
  void addManagedScheme(const std::wstring& scheme);
  void removeManagedScheme(const std::wstring& scheme);
  // True when a plug-in serves the address; SIP addresses never are.
  bool managesContact(const std::wstring& address) const;

 private:
  mutable std::mutex mutex_;
  std::set<std::wstring> schemes_;
};

}  // namespace Data
}  // namespace VRQ
