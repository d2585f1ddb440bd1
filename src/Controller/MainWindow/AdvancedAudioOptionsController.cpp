#include "Controller/MainWindow/AdvancedAudioOptionsController.h"

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"

namespace VRQ {
namespace Controller {

AdvancedAudioOptionsController::AdvancedAudioOptionsController(AdvancedAudioOptions* options)
    : options_(options != nullptr ? options : &fallback_),
      initialAGC_(options_->useAGC),
      initialNoMicBoost_(options_->disableMicBoost),
      initialEchoReducer_(options_->useEchoReducer) {
  VRQ_ASSERT(options != 0);
}

void AdvancedAudioOptionsController::setAdvancedAudioOptionsAGC(bool use) { options_->useAGC = use; }
bool AdvancedAudioOptionsController::isHaveAdvancedAudioOptionsAGC() const { return options_->useAGC; }
void AdvancedAudioOptionsController::setAdvancedAudioOptionsNoMicBoost(bool disable) {
  options_->disableMicBoost = disable;
}
bool AdvancedAudioOptionsController::isDisabledAdvancedAudioOptionsMicBoost() const {
  return options_->disableMicBoost;
}
void AdvancedAudioOptionsController::setAdvancedAudioOptionsUseEchoReducer(bool use) { options_->useEchoReducer = use; }
bool AdvancedAudioOptionsController::isUsedAdvancedAudioOptionsEchoReducer() const { return options_->useEchoReducer; }

bool AdvancedAudioOptionsController::isHaveAGCDirty() const { return options_->useAGC != initialAGC_; }
bool AdvancedAudioOptionsController::isHaveMicBoostDirty() const {
  return options_->disableMicBoost != initialNoMicBoost_;
}
bool AdvancedAudioOptionsController::isHaveUseEchoReducerDirty() const {
  return options_->useEchoReducer != initialEchoReducer_;
}

bool AdvancedAudioOptionsController::collapseAGCGroup() const { return !options_->showAGC; }
bool AdvancedAudioOptionsController::collapseMicBoostGroup() const { return !options_->showMicBoost; }
bool AdvancedAudioOptionsController::collapseEchoReducerGroup() const { return !options_->showEchoReducer; }

}  // namespace Controller
}  // namespace VRQ
