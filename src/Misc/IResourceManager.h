#pragma once
// The text table seen by those that only look texts up.

#include <string>

namespace VRQ {
namespace Data {

class IResourceManager {
 public:
  // The text of `key`, or `defaultValue` when the table has no such key.
  virtual std::wstring getString(const std::wstring& key, const std::wstring& defaultValue) = 0;
  // The text of `key`, or the key itself when the table has no such key.
  virtual std::wstring getString(const std::wstring& key) = 0;

  // The process's text table.
  static IResourceManager& instance();

 protected:
  ~IResourceManager() = default;
};

}  // namespace Data
}  // namespace VRQ
