/*
 * Copies a node reference and checks its kind during construction.
 */
#include "Skin/ComponentNodePtr.h"

#include "Misc/VRQException.h"

namespace VRQ {
namespace Skin {

ComponentNodePtr::ComponentNodePtr(const SkinDomNodePtr& node) : SkinDomNodePtr(node) {
  // An empty reference is accepted and skips the check.
  if (node_ != nullptr) {
    VRQ_ASSERT(isComponentNode());
  }
}

ComponentNodePtr::~ComponentNodePtr() {}

}  // namespace Skin
}  // namespace VRQ
