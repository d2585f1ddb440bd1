#pragma once
// The fixed table from view id to the name of the view's skin description
// file (no folder part, case as written).

#include <cstddef>
#include <map>
#include <string>

namespace VRQ {
namespace Skin {

struct SkinFileRow;

class SkinFilenamesMap {
 public:
  // Built from the program's table on the first call.
  static SkinFilenamesMap& instance();

  // A map over other rows, inserted in order; for tests of the insertion rules.
  // `more` are read after `rows`.
  SkinFilenamesMap(const SkinFileRow* rows, std::size_t count, const SkinFileRow* more = nullptr, std::size_t moreCount = 0);
  ~SkinFilenamesMap();
  SkinFilenamesMap(const SkinFilenamesMap&) = delete;
  SkinFilenamesMap& operator=(const SkinFilenamesMap&) = delete;

  // Empty, and nothing logged, when the id has no file: the caller decides.
  std::wstring getFilenameFromId(int id);

 private:
  void addToMap(int id, const std::wstring& filename);

  std::map<int, std::wstring> idFilenameMap_;
};

}  // namespace Skin
}  // namespace VRQ
