#include "vrqdata/TelvoxModeManager.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Data {

TelvoxModeManager& TelvoxModeManager::instance() {
  return VRQ::Misc::Runtime::current().object<TelvoxModeManager>([] { return new TelvoxModeManager; });
}

int TelvoxModeManager::getTelvoxMode() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return mode_;
}

bool TelvoxModeManager::isConvergedMode(int mode) {
  return mode == Duoline || mode == MobileDuoline || mode == Pbx || mode == RaroDO;
}

bool TelvoxModeManager::isConverged() const { return isConvergedMode(getTelvoxMode()); }

void TelvoxModeManager::onNetworkMode(int mode, const Net::tagModeOptions& options) {
  if (options.enabledModes != 0) setEnabledModes(options.enabledModes);
  setTelvoxMode(mode);
  if (options.multipleModesAvailable) {
    telvoxModeEventHandlers_.callHandlers(&ITelvoxModeEventHandler::onMultipleModesAvailable);
  }
}

void TelvoxModeManager::setTelvoxMode(int mode) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (mode < Standard || mode > LastMode || mode_ == mode) return;
    mode_ = mode;
  }
  telvoxModeEventHandlers_.callHandlers(&ITelvoxModeEventHandler::onTelvoxModeChanged);
}

void TelvoxModeManager::changeTelvoxMode(int mode, int options) {
  if (mode < Standard || mode > LastMode) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    mode_ = mode;
  }
  telvoxModeEventHandlers_.callHandlers(&ITelvoxModeEventHandler::onTelvoxModeChanged);
  if ((options & MultipleModesAvailable) != 0) {
    telvoxModeEventHandlers_.callHandlers(&ITelvoxModeEventHandler::onMultipleModesAvailable);
  }
}

void TelvoxModeManager::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  mode_ = Standard;
  enabledModes_ = 1u << Standard;
}

unsigned TelvoxModeManager::getEnabledModes() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return enabledModes_;
}

void TelvoxModeManager::setEnabledModes(unsigned modes) {
  std::lock_guard<std::mutex> lock(mutex_);
  enabledModes_ = modes;
}

int EnabledTelvoxModes::getModeCount(unsigned modes) {
  int count = 0;
  for (int mode = TelvoxModeManager::Standard; mode <= TelvoxModeManager::LastMode; ++mode)
    if (isModeValid(modes, mode)) ++count;
  return count;
}

bool EnabledTelvoxModes::isModeValid(unsigned modes, int mode) {
  return mode >= TelvoxModeManager::Standard && mode <= TelvoxModeManager::LastMode && (modes & (1u << mode)) != 0;
}

}  // namespace Data
}  // namespace VRQ
