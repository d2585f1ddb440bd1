#pragma once
// The fixed two-way table between the element names that skin descriptions
// give their windows and controls and the ids the program uses for them.

#include <cstddef>
#include <string>
#include <vector>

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
  // A row's name as its table writes it (the tables are static: no copy is
  // made of their 1,300 names), and its id.
  struct Entry {
    const wchar_t* name;
    int id;
  };
  // By name whatever its case, then by id; each keeps the first of equals.
  std::vector<Entry> byName_;
  std::vector<Entry> byId_;
};

}  // namespace Skin
}  // namespace VRQ
