#pragma once
// A node reference that should hold a component-like element; any other node
// is reported as a failed assertion and kept all the same.

#include "Skin/SkinDomNodePtr.h"

namespace VRQ {
namespace Skin {

class ComponentNodePtr : public SkinDomNodePtr {
 public:
  explicit ComponentNodePtr(const SkinDomNodePtr& node);
  ~ComponentNodePtr() override;
};

}  // namespace Skin
}  // namespace VRQ
