#include "Skin/StringIdMap.h"

#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "Skin/SkinIdTables.h"

namespace VRQ {
namespace Skin {

StringIdMap& StringIdMap::instance() {
  VRQ_TRACE_FUNCTION();
  static StringIdMap map(controlIdRows, controlIdRowCount, ownControlIdRows, ownControlIdRowCount);
  return map;
}

StringIdMap::StringIdMap(const ControlIdRow* rows, std::size_t count, const ControlIdRow* more, std::size_t moreCount) {
  VRQ_TRACE_FUNCTION();
  for (std::size_t i = 0; i < count; ++i) addToMaps(rows[i].name, rows[i].id);
  for (std::size_t i = 0; i < moreCount; ++i) addToMaps(more[i].name, more[i].id);
}

StringIdMap::~StringIdMap() { VRQ_TRACE_FUNCTION(); }

void StringIdMap::addToMaps(std::wstring name, int id) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "string=" << name << " id=" << id);
  lowercase(name);
  const auto ret_si_map = stringIdMap_.insert(std::make_pair(name, id));
  VRQ_ASSERT(ret_si_map.second == true);
  // An id given to two names answers with the first.
  idStringMap_.insert(std::make_pair(id, name));
}

int StringIdMap::getIdFromString(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "string=" << name);
  std::wstring lower = name;
  lowercase(lower);
  const auto it = stringIdMap_.find(lower);
  if (it != stringIdMap_.end()) return it->second;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "StringIDMap : Could not retrieve the component ID " << lower << " from the map.");
  return -1;
}

std::wstring StringIdMap::getStringFromId(int id) {
  VRQ_TRACE_FUNCTION();
  const auto it = idStringMap_.find(id);
  if (it != idStringMap_.end()) return it->second;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "StringIdMap::getStringFromId: Cannot find a string pair for ViewID: " << id);
  return std::wstring();
}

}  // namespace Skin
}  // namespace VRQ
