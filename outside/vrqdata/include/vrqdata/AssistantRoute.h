#pragma once
// The assistant services route: when on, the user's calls go to their
// assistant first. Offered when the service package has the assistant
// console; toggled by the user while connected. Handlers hear each change
// and each refusal (with its reason).

#include <mutex>
#include <string>

#include "Misc/HandlerList.h"

namespace VRQ {
namespace Data {

class AssistantRoute {
 public:
  class IAssistantRouteEventHandler {
   public:
    virtual ~IAssistantRouteEventHandler() = default;
    virtual void onAssistantRouteStateChanged(bool enabled) = 0;
    virtual void onAssistantRouteStateChangeFailed(const std::wstring& reason) = 0;
  };

  static const wchar_t* const kNotSupportedReason;
  static const wchar_t* const kNotConnectedReason;

  static AssistantRoute& instance();
  AssistantRoute() = default;
  AssistantRoute(const AssistantRoute&) = delete;
  AssistantRoute& operator=(const AssistantRoute&) = delete;

  // The provisioning manager's allowed features have the assistant console.
  bool isAssistantRouteSupported() const;
  bool isAssistantRouteEnabled() const;
  // Turns the route over; refused (handlers told why) when not supported,
  // not connected or deactivated.
  void toggleAssistantRoute();
  // From the service: the route's state as it holds it.
  void setAssistantRouteEnabled(bool enabled);

  void addEventHandler(IAssistantRouteEventHandler* handler) { handlers_.add(handler); }
  void removeEventHandler(IAssistantRouteEventHandler* handler) { handlers_.remove(handler); }

  void deactivate();

 private:
  mutable std::mutex mutex_;
  bool active_ = true;
  bool enabled_ = false;
  HandlerList<IAssistantRouteEventHandler> handlers_;
};

}  // namespace Data
}  // namespace VRQ
