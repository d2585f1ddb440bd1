#include "Skin/StringIdMap.h"

#include <algorithm>
#include <cwctype>
#include <utility>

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

namespace {

wchar_t lowered(wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c))); }

// Ordered as the names' lower-case forms are.
bool lessNoCase(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    const wchar_t x = lowered(*a), y = lowered(*b);
    if (x != y) return x < y;
    if (x == 0) return false;
  }
}

std::wstring lowerCopy(const wchar_t* name) {
  std::wstring text(name);
  lowercase(text);
  return text;
}

}  // namespace

StringIdMap::StringIdMap(const ControlIdRow* rows, std::size_t count, const ControlIdRow* more, std::size_t moreCount) {
  VRQ_TRACE_FUNCTION();
  std::vector<Entry> all;
  all.reserve(count + moreCount);
  for (std::size_t i = 0; i < count; ++i) all.push_back(Entry{rows[i].name, rows[i].id});
  for (std::size_t i = 0; i < moreCount; ++i) all.push_back(Entry{more[i].name, more[i].id});
  for (const Entry& e : all) VRQ_TRACE(DbgMsg::EntryId, "string=" << std::wstring(e.name) << " id=" << e.id);

  byName_ = all;
  std::stable_sort(byName_.begin(), byName_.end(),
                   [](const Entry& a, const Entry& b) { return lessNoCase(a.name, b.name); });
  auto sameName = [](const Entry& a, const Entry& b) { return !lessNoCase(a.name, b.name) && !lessNoCase(b.name, a.name); };
  for (std::size_t i = 1; i < byName_.size(); ++i) {
    // A name twice is a fault of the table; the first one stays.
    const std::pair<const Entry*, bool> ret_si_map{&byName_[i], !sameName(byName_[i - 1], byName_[i])};
    VRQ_ASSERT(ret_si_map.second == true);
  }
  byName_.erase(std::unique(byName_.begin(), byName_.end(), sameName), byName_.end());
  byName_.shrink_to_fit();

  // An id given to two names answers with the first.
  byId_ = std::move(all);
  std::stable_sort(byId_.begin(), byId_.end(), [](const Entry& a, const Entry& b) { return a.id < b.id; });
  byId_.erase(std::unique(byId_.begin(), byId_.end(), [](const Entry& a, const Entry& b) { return a.id == b.id; }),
              byId_.end());
}

StringIdMap::~StringIdMap() { VRQ_TRACE_FUNCTION(); }

int StringIdMap::getIdFromString(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "string=" << name);
  std::wstring lower = name;
  lowercase(lower);
  const auto it = std::lower_bound(byName_.begin(), byName_.end(), lower.c_str(),
                                   [](const Entry& e, const wchar_t* key) { return lessNoCase(e.name, key); });
  if (it != byName_.end() && !lessNoCase(lower.c_str(), it->name)) return it->id;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "StringIDMap : Could not retrieve the component ID " << lower << " from the map.");
  return -1;
}

std::wstring StringIdMap::getStringFromId(int id) {
  VRQ_TRACE_FUNCTION();
  const auto it = std::lower_bound(byId_.begin(), byId_.end(), id, [](const Entry& e, int key) { return e.id < key; });
  if (it != byId_.end() && it->id == id) return lowerCopy(it->name);
  VRQ_TRACE(DbgMsg::AdvUserLogId, "StringIdMap::getStringFromId: Cannot find a string pair for ViewID: " << id);
  return std::wstring();
}

}  // namespace Skin
}  // namespace VRQ
