#pragma once
// A component that can be collapsed to zero width or height and expanded
// again. Containers and keyboard navigation read its collapsed state.

namespace VRQ {
namespace UI {

// How a component collapses; the skin names them with the gradient keywords.
enum CollapseType {
  COLLAPSE_NONE = 0,           // "none": expanded
  COLLAPSE_LEFT_RIGHT = 1,     // "left-right": width 0 at its right edge
  COLLAPSE_RIGHT_LEFT = 2,     // "right-left": width 0 at its left edge
  COLLAPSE_TOP_BOTTOM = 3,     // "top-bottom": height 0 at its bottom edge
  COLLAPSE_BOTTOM_TOP = 4,     // "bottom-top": height 0 at its top edge
  COLLAPSE_VERT_CURTAINS = 5,  // "vert-curtains": height 0 at its middle line
  COLLAPSE_HORZ_CURTAINS = 6   // "horz-curtains": width 0 at its middle line
};

// True for the types that take the width away.
inline bool isHorizontalCollapse(int type) {
  return type == COLLAPSE_LEFT_RIGHT || type == COLLAPSE_RIGHT_LEFT || type == COLLAPSE_HORZ_CURTAINS;
}
// True for the types that take the height away.
inline bool isVerticalCollapse(int type) {
  return type == COLLAPSE_TOP_BOTTOM || type == COLLAPSE_BOTTOM_TOP || type == COLLAPSE_VERT_CURTAINS;
}

class ICollapsible {
 public:
  virtual void collapse(int type) = 0;
  // Collapses with the default type.
  virtual void collapse() = 0;
  virtual void uncollapse() = 0;
  // 0 while expanded, else the type it was collapsed with.
  virtual int getCollapsedState() = 0;
  virtual void setDefaultCollapseType(int type) = 0;
  virtual int getDefaultCollapseType() = 0;
  virtual void setAffectsParentSize(bool affects) = 0;
  virtual bool getAffectsParentSize() = 0;
  virtual void resetCollapsibleProperties() = 0;
  virtual ~ICollapsible() = default;
};

// Collapsed with its default type while `collapsed`, else expanded.
inline void collapseIf(ICollapsible& component, bool collapsed) {
  if (collapsed)
    component.collapse();
  else
    component.uncollapse();
}

}  // namespace UI
}  // namespace VRQ
