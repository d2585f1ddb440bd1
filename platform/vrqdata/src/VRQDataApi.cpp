#include "vrqdata/VRQDataApi.h"

#include <atomic>

#include "vrqdata/LogMessages.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace {
std::atomic<bool> initialized{false};
}  // namespace

void VRQDataApi::init() {
  Data::PreferencesManager::instance();
  initialized = true;
}

void VRQDataApi::exit() {
  if (!initialized.exchange(false)) return;
  Data::PreferencesManager::instance().enableListeners(false);
  Data::PreferencesManager::instance().close();
  // The running mark stays: only an orderly stop clears it.
  Data::LogMessages::instance().close();
}

bool VRQDataApi::isInitialized() { return initialized; }

}  // namespace VRQ
