#include "Controller/Context/ClientContext.h"

#include <atomic>

namespace VRQ {
namespace Controller {

namespace {
// Read from the network library's threads as well as the user interface's.
std::atomic<ClientContext*> installedContext{nullptr};
}  // namespace

ClientContext& ClientContext::current() {
  static ClientContext defaults;
  ClientContext* context = installedContext.load();
  return context != nullptr ? *context : defaults;
}

void ClientContext::install(ClientContext* context) { installedContext.store(context); }

ClientContext* ClientContext::installed() { return installedContext.load(); }

}  // namespace Controller
}  // namespace VRQ
