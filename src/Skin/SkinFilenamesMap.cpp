/*
 * Fills a map from view id to skin file name out of two row tables during construction, and
 * afterwards only answers lookups from it.
 */
#include "Skin/SkinFilenamesMap.h"

#include "Misc/VRQException.h"
#include "Skin/SkinIdTables.h"

namespace VRQ {
namespace Skin {

SkinFilenamesMap& SkinFilenamesMap::instance() {
  VRQ_TRACE_FUNCTION();
  static SkinFilenamesMap map(skinFileRows, skinFileRowCount, ownSkinFileRows, ownSkinFileRowCount);
  return map;
}

SkinFilenamesMap::SkinFilenamesMap(const SkinFileRow* rows, std::size_t count, const SkinFileRow* more, std::size_t moreCount) {
  VRQ_TRACE_FUNCTION();
  for (std::size_t i = 0; i < count; ++i) addToMap(rows[i].viewId, rows[i].filename);
  for (std::size_t i = 0; i < moreCount; ++i) addToMap(more[i].viewId, more[i].filename);
}

SkinFilenamesMap::~SkinFilenamesMap() { VRQ_TRACE_FUNCTION(); }

void SkinFilenamesMap::addToMap(int id, const std::wstring& filename) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "id=" << id << " filename=" << filename);
  // insert does not overwrite: given the rows {5, a.xml} and then {5, b.xml}, id 5 keeps a.xml and
  // the assertion's condition is false for the second. A row in `more` therefore cannot replace
  // one from `rows`.
  const auto ret = idFilenameMap_.insert(std::make_pair(id, filename));
  VRQ_ASSERT(ret.second == true);
}

std::wstring SkinFilenamesMap::getFilenameFromId(int id) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "id=" << id);
  const auto it = idFilenameMap_.find(id);
  return it != idFilenameMap_.end() ? it->second : std::wstring();
}

}  // namespace Skin
}  // namespace VRQ
