#pragma once
// The attributes of one line of shape text, by exact name.

#include <map>
#include <string>

namespace VRQ {
namespace Data {

using AttributeMap = std::map<std::string, std::string>;

}  // namespace Data
}  // namespace VRQ
