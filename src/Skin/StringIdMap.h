#pragma once
// The fixed two-way table between the element names that skin descriptions
// give their windows and controls and the ids the program uses for them.

#include <cstddef>
#include <map>
#include <string>

namespace VRQ {
namespace Skin {

struct ControlIdRow;

class StringIdMap {
 public:
  // Built from the program's table on the first call.
  static StringIdMap& instance();

  // A map over other rows, inserted in order; for tests of the insertion rules.
  // `more` are read after `rows`.
  StringIdMap(const ControlIdRow* rows, std::size_t count, const ControlIdRow* more = nullptr, std::size_t moreCount = 0);
  ~StringIdMap();
  StringIdMap(const StringIdMap&) = delete;
  StringIdMap& operator=(const StringIdMap&) = delete;

  // Any case; -1 and an advanced-user log line when the name is unknown.
  int getIdFromString(const std::wstring& name);
  // The name in lower case; empty and an advanced-user log line when unknown.
  std::wstring getStringFromId(int id);

 private:
  void addToMaps(std::wstring name, int id);

  std::map<std::wstring, int> stringIdMap_;
  std::map<int, std::wstring> idStringMap_;
};

}  // namespace Skin
}  // namespace VRQ
