/*
 * Tracks the open elements of a run as a stack of component ids, beside the names pre-defined so
 * far. The top is the current component and the entry below it the parent, so each id pushed must
 * be popped when its element ends. Asking a stack that is too short throws.
 */
#include "Skin/SkinInfo.h"

#include <algorithm>

#include "Skin/SkinningException.h"

namespace VRQ {
namespace Skin {

SkinInfo::SkinInfo()
    : topLevelWndId_(0), parseErrorOccurred_(false), parsingFirstElement_(true), mainContainerCreated_(false) {
  VRQ_TRACE_FUNCTION();
  // Deep enough for any description, in one allocation.
  currentComponentIdStack_.reserve(16);
}

SkinInfo::~SkinInfo() {
  VRQ_TRACE_FUNCTION();
  // The sets stay with the skin manager; only our pointers go.
  propertySetStack_.clear();
}

void SkinInfo::refuseNoCurrent() const {
  VRQ_THROW_INFO(SkinDescriptionException("No current component defined"), "currentComponentIdStack_ is empty");
}

void SkinInfo::removeCurrentComponentId() {
  if (currentComponentIdStack_.empty()) {
    VRQ_THROW_INFO(SkinDescriptionException("No current component ID found"), " currentComponentIdStack_ is empty");
  }
  currentComponentIdStack_.pop_back();
}

void SkinInfo::refuseNoParent() const {
  std::string top;
  // Reached with one id or none: with only 7 on the stack the detail is " componentID: 7"; with an
  // empty stack back() would be undefined, so the detail stays empty.
  if (!currentComponentIdStack_.empty()) top = " componentID: " + std::to_string(currentComponentIdStack_.back());
  VRQ_THROW_INFO(SkinDescriptionException("Component has no specified parent."), top);
}

void SkinInfo::logPreDefinedComponent(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  preDefinedComponents_.insert(name);
}

bool SkinInfo::componentWasPreDefined(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  return preDefinedComponents_.count(name) != 0;
}

}  // namespace Skin
}  // namespace VRQ
