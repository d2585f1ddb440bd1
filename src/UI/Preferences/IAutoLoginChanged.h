#pragma once
// The user and network pages both carry the automatic sign-in box: a click
// on one moves the other's, through this listener.

namespace VRQ {
namespace UI {

class IAutoLoginChanged {
 public:
  virtual ~IAutoLoginChanged() = default;
  // The state the box on the other page was just clicked to.
  virtual void onAutoLoginChanged(bool autoLogin) = 0;
};

}  // namespace UI
}  // namespace VRQ
