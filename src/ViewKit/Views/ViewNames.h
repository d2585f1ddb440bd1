#pragma once
// How the view manager's trace lines name a view: its id, "==" and its
// skin element name.

#include <sstream>
#include <string>

#include "Misc/DbgMsg.h"
#include "Skin/StringIdMap.h"

namespace VRQ {
namespace UI {

inline std::string viewName(unsigned long viewId) {
  std::ostringstream text;
  using ::VRQ::operator<<;
  text << viewId << "==" << Skin::StringIdMap::instance().getStringFromId(static_cast<int>(viewId));
  return text.str();
}

}  // namespace UI
}  // namespace VRQ
