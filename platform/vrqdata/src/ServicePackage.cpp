#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace Data {

std::wstring ServicePackage::getValue(const std::wstring& name) const {
  const auto it = values_.find(name);
  return it == values_.end() ? std::wstring() : it->second;
}

}  // namespace Data
}  // namespace VRQ
