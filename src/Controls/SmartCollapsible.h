#pragma once
// Makes any skin component collapsible and lets its skin description set how
// ("collapsetype") and whether its container's owner grows and shrinks with
// it ("affectparentsize"). The collapsed state survives a re-skin: the
// component is collapsed again from its newly skinned bounds.

#include <string>
#include <utility>

#include "Skin/PropertyMarshaller.h"
#include "Controls/CollapsibleImpl.h"
#include "Controls/PropertyTable.h"

namespace VRQ {
namespace UI {

template <class T>
class SmartCollapsible : public T, public CollapsibleImpl<SmartCollapsible<T>> {
  using Collapsible = CollapsibleImpl<SmartCollapsible<T>>;

 public:
  // Further arguments go to T's constructor.
  template <class... Args>
  explicit SmartCollapsible(bool startCollapsed = false, Args&&... args)
      : T(std::forward<Args>(args)...), Collapsible(startCollapsed), typeToRestore_(0) {}

  void setProperty(const std::wstring& name, const std::wstring& value) override {
    using Value = const std::wstring&;
    static const PropertyTable<SmartCollapsible> table{
        {L"collapsetype",
         [](SmartCollapsible& s, Value, Value value) {
           VRQ::Skin::Gradient type = VRQ::Skin::GRADIENT_NONE;
           VRQ::Skin::PropertyMarshaller::unmarshalProperty(value, type);
           s.setDefaultCollapseType(type);
           if (s.typeToRestore_ != COLLAPSE_NONE) s.typeToRestore_ = type;
         }},
        {L"affectparentsize",
         [](SmartCollapsible& s, Value, Value value) {
           bool affects = false;
           VRQ::Skin::PropertyMarshaller::unmarshalProperty(value, affects);
           s.setAffectsParentSize(affects);
         }},
    };
    if (!table.dispatch(*this, name, value)) T::setProperty(name, value);
  }

  void resetProperties() override {
    typeToRestore_ = this->getCollapsedState();
    this->clearCollapsedState();
    T::resetProperties();
    this->resetCollapsibleProperties();
  }

  void doneSkinning() override {
    T::doneSkinning();
    this->collapse(typeToRestore_);
  }

  virtual void enable(bool flag) {
    this->EnableWindow(flag ? TRUE : FALSE);
    if (flag) {
      this->uncollapse();
    } else {
      this->collapse();
    }
  }
  virtual void disable() { enable(false); }

  // The ICollapsible face belongs to the collapsing part, whatever T declares.
  using Collapsible::collapse;
  using Collapsible::getCollapsedState;
  using Collapsible::uncollapse;

 private:
  int typeToRestore_;
};

}  // namespace UI
}  // namespace VRQ
