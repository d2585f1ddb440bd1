#pragma once
// Receiver of the events of executable-launching links. The skinned exe-path
// link control names it as its nested SkinExePathLink::IExeLauncherEvents;
// it lives here so that the skin globals can keep the default one without
// depending on the control layer.

#include <string>

namespace VRQ {
namespace UI {

class IExeLauncherEvents {
 public:
  // Called once for each program start that fails.
  virtual void onLaunchFailed(const std::wstring& path) = 0;
  virtual ~IExeLauncherEvents() = default;
};

}  // namespace UI
}  // namespace VRQ
