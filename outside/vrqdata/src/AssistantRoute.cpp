#include "vrqdata/AssistantRoute.h"
#include "Misc/Runtime.h"

#include "vrqdata/ConnectionManager.h"
#include "vrqdata/ProvisioningManager.h"

namespace VRQ {
namespace Data {

const wchar_t* const AssistantRoute::kNotSupportedReason = L"The assistant services route is not part of your service.";
const wchar_t* const AssistantRoute::kNotConnectedReason =
    L"The assistant services route can be changed only while you are signed in.";

AssistantRoute& AssistantRoute::instance() {
  return VRQ::Misc::Runtime::current().object<AssistantRoute>([] { return new AssistantRoute; });
}

bool AssistantRoute::isAssistantRouteSupported() const {
  return (ProvisioningManager::instance().getAllowedFeatures() & ServicePackage::AssistantConsole) != 0;
}

bool AssistantRoute::isAssistantRouteEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return enabled_;
}

void AssistantRoute::toggleAssistantRoute() {
  std::wstring refusal;
  bool enabled = false;
  if (!isAssistantRouteSupported()) {
    refusal = kNotSupportedReason;
  } else if (!ConnectionManager::instance().getConnectionStatus()) {
    refusal = kNotConnectedReason;
  } else {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_) return;
    enabled_ = !enabled_;
    enabled = enabled_;
  }
  if (!refusal.empty())
    handlers_.callHandlers(&IAssistantRouteEventHandler::onAssistantRouteStateChangeFailed, refusal);
  else
    handlers_.callHandlers(&IAssistantRouteEventHandler::onAssistantRouteStateChanged, enabled);
}

void AssistantRoute::setAssistantRouteEnabled(bool enabled) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!active_ || enabled_ == enabled) return;
    enabled_ = enabled;
  }
  handlers_.callHandlers(&IAssistantRouteEventHandler::onAssistantRouteStateChanged, enabled);
}

void AssistantRoute::deactivate() {
  std::lock_guard<std::mutex> lock(mutex_);
  active_ = false;
}

}  // namespace Data
}  // namespace VRQ
