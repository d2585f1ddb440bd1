#pragma once
// A component that can paint itself into its parent's background, so a
// container draws it there instead of over it.

#include <kernel/base.h>

class CDC;

namespace VRQ {
namespace UI {

class ICompositable {
 public:
  virtual ~ICompositable() = default;
  // True when the component's `composite` look property is set.
  virtual bool isComposite() = 0;
  // Paints the component into `dc` within `rect`.
  virtual void paintComposite(CDC* dc, const RECT* rect) = 0;
};

}  // namespace UI
}  // namespace VRQ
