#pragma once
// The state of one skinning run: the stack of open elements, the pre-defined
// names, the open view container and property sets, and whether the parser
// reported an error. The skin manager makes a fresh one for every run.

#include <map>
#include <string>
#include <unordered_set>
#include <vector>

namespace VRQ {
namespace Skin {

class SkinInfo {
 public:
  // A named property set; the sets belong to the skin manager.
  typedef std::map<std::wstring, std::wstring> PropertySet;

  SkinInfo();
  ~SkinInfo();
  SkinInfo(const SkinInfo&) = delete;
  SkinInfo& operator=(const SkinInfo&) = delete;

  void setCurrentComponentId(int id) { currentComponentIdStack_.push_back(id); }
  // These three throw SkinDescriptionException when the stack is too short.
  // Inline: every property of every element asks.
  int getCurrentComponentId() {
    if (currentComponentIdStack_.empty()) refuseNoCurrent();
    return currentComponentIdStack_.back();
  }
  void removeCurrentComponentId();
  int getCurrentParentId() {
    if (currentComponentIdStack_.size() < 2) refuseNoParent();
    return currentComponentIdStack_[currentComponentIdStack_.size() - 2];
  }

  void logPreDefinedComponent(const std::wstring& name);
  // Exact comparison: the parser lower-cases both kinds of name.
  bool componentWasPreDefined(const std::wstring& name);

  bool isParsingFirstElement() { return parsingFirstElement_; }
  void setIsParsingFirstElement(bool parsingFirstElement) { parsingFirstElement_ = parsingFirstElement; }
  bool isMainContainerCreated() { return mainContainerCreated_; }
  void setIsMainContainerCreated(bool mainContainerCreated) { mainContainerCreated_ = mainContainerCreated; }

  const std::wstring& getCurrentElementViewContainerId() { return currentElementViewContainerId_; }
  void setCurrentElementViewContainerId(const std::wstring& id) { currentElementViewContainerId_ = id; }

  int topLevelWndId_;
  bool parseErrorOccurred_;

 private:
  [[noreturn]] void refuseNoCurrent() const;
  [[noreturn]] void refuseNoParent() const;

  std::vector<int> currentComponentIdStack_;  // outermost first

 public:
  // The open `properties` elements, innermost at the back; not owned.
  std::vector<PropertySet*> propertySetStack_;

 private:
  std::unordered_set<std::wstring> preDefinedComponents_;
  bool parsingFirstElement_;
  bool mainContainerCreated_;
  std::wstring currentElementViewContainerId_;
};

}  // namespace Skin
}  // namespace VRQ
