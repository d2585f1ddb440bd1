#include "Controller/Share/DDEManager.h"
#include "Misc/Runtime.h"

#include "Misc/DbgMsg.h"

namespace VRQ {
namespace UI {

DDEManager& DDEManager::instance() {
  return VRQ::Misc::Runtime::current().object<DDEManager>([] { return new DDEManager; });
}

DDEManager::DDEManager() { initialize(); }

DDEManager::~DDEManager() { uninitialize(); }

void DDEManager::initialize() {
  uninitialize();
  // No conversation service to join here; the query's empty answer is the
  // path for a machine without one.
  instanceId_ = 0;
}

void DDEManager::uninitialize() { initialized_ = false; }

std::wstring DDEManager::getCurrentBrowserURL(unsigned timeoutMs) {
  VRQ_TRACE_FUNCTION_ARGS("timeout:" << timeoutMs);
  if (!initialized_ || instanceId_ == 0) initialize();
  // Still not initialized: no browser can be asked.
  return std::wstring();
}

std::wstring DDEManager::urlFromWindowInfo(const std::wstring& reply) {
  const std::wstring first = reply.substr(0, reply.find(L','));
  if (reply.empty() || first.size() < 2) return std::wstring();
  return first.substr(1, first.size() - 2);
}

}  // namespace UI
}  // namespace VRQ
