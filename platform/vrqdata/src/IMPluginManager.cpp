#include "vrqdata/IMPluginManager.h"

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

IMPluginManager& IMPluginManager::instance() {
  static IMPluginManager* const manager = new IMPluginManager;
  return *manager;
}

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

bool IMPluginManager::managesContact(const std::wstring& address) const {
  const std::wstring::size_type colon = address.find(L':');
  if (colon == std::wstring::npos || colon == 0) return false;
  std::wstring scheme = address.substr(0, colon);
  lowercase(scheme);
  if (scheme == L"sip" || scheme == L"sips" || scheme == L"tel") return false;
  std::lock_guard<std::mutex> lock(mutex_);
  return schemes_.count(scheme) != 0;
}

}  // namespace Data
}  // namespace VRQ
