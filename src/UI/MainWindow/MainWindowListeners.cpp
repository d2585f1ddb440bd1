// The lists the main window joins while it lives, and the handlers of the
// account events that decide something here.
#include "Misc/DbgMsg.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace UI {

void MainWindow::registerHandlers() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) {
    Controller::MainWindowController& c = *controller_;
    c.userStatusChangedHandlers_.add(this);
    c.userNameChangedHandlers_.add(this);
    c.adHocPickupInfoUpdatedHandlers_.add(this);
    c.groupPickupInfoUpdatedHandlers_.add(this);
    c.userConnectedHandlers_.add(this);
    c.receivingCallHandlers_.add(this);
    c.doNotDisturbChangedHandlers_.add(this);
    c.videoConfigurationChangedHandlers_.add(this);
    c.voiceMailEventHandlers_.add(this);
    c.k700xStateChangedHandlers_.add(this);
  }
  if (ops_ != nullptr) ops_->addEnabledFeaturesListener(this);
  if (controller_ != nullptr) controller_->parkedCallEventHandlers_.add(this);
  Data::PreferencesManager::instance().getNetworkPrefs().locationHandlers_.add(this);
  if (controller_ != nullptr) {
    Controller::MainWindowController& c = *controller_;
    c.asuStateChangedHandlers_.add(this);
    c.proxyChangedHandlers_.add(this);
    c.blockCallIDEventHandlers_.add(this);
    c.exitEventHandlers_.add(this);
    c.dynamicAlertEventHandlers_.add(this);
  }
  Data::AssistantRoute::instance().addEventHandler(this);
  Data::TelvoxModeManager::instance().telvoxModeEventHandlers_.add(this);
  Data::ForwardedCallManager::instance().forwardedCallManagerEventListeners_.add(this);
  Data::UserStatusManager::instance().pbxPresenceChangeHandlers_.add(this);
  if (controller_ != nullptr) controller_->addIXCAPUpdateHandler(this);
  handlersRegistered_ = true;
}

void MainWindow::unregisterHandlers() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) {
    Controller::MainWindowController& c = *controller_;
    c.userStatusChangedHandlers_.remove(this);
    c.userNameChangedHandlers_.remove(this);
    c.adHocPickupInfoUpdatedHandlers_.remove(this);
    c.groupPickupInfoUpdatedHandlers_.remove(this);
    c.userConnectedHandlers_.remove(this);
    c.receivingCallHandlers_.remove(this);
    c.doNotDisturbChangedHandlers_.remove(this);
    c.videoConfigurationChangedHandlers_.remove(this);
    c.voiceMailEventHandlers_.remove(this);
    c.k700xStateChangedHandlers_.remove(this);
  }
  if (ops_ != nullptr) ops_->removeEnabledFeaturesListener(this);
  if (controller_ != nullptr) controller_->parkedCallEventHandlers_.remove(this);
  Data::PreferencesManager::instance().getNetworkPrefs().locationHandlers_.remove(this);
  if (controller_ != nullptr) {
    Controller::MainWindowController& c = *controller_;
    c.asuStateChangedHandlers_.remove(this);
    c.proxyChangedHandlers_.remove(this);
    c.blockCallIDEventHandlers_.remove(this);
    c.exitEventHandlers_.remove(this);
    c.dynamicAlertEventHandlers_.remove(this);
  }
  Data::AssistantRoute::instance().removeEventHandler(this);
  Data::TelvoxModeManager::instance().telvoxModeEventHandlers_.remove(this);
  Data::ForwardedCallManager::instance().forwardedCallManagerEventListeners_.remove(this);
  Data::UserStatusManager::instance().pbxPresenceChangeHandlers_.remove(this);
  if (controller_ != nullptr) controller_->removeIXCAPUpdateHandler(this);
  handlersRegistered_ = false;
}

void MainWindow::onGroupPickupInfoUpdated() {
  VRQ_TRACE_FUNCTION();
  blinkNewCallPickupButton(!Data::CallPickupManager::instance().getGroupPickupCalls().empty());
}

void MainWindow::onCallMissed() {
  VRQ_TRACE_FUNCTION();
  blinkNewCallsButton(true);
}

void MainWindow::animationStarted(SkinFloaterContainer* /*floater*/, bool /*towardB*/) {}

void MainWindow::blinkNewCallsButton(bool blink) {
  newCallsBlinking_ = blink;
  if (!::IsWindow(newCalls_.GetSafeHwnd())) return;
  static const unsigned int kBlink[] = {0, 1};
  if (blink) {
    newCalls_.startSequence(kBlink, 500, -1);
  } else {
    newCalls_.stopSequence();
    newCalls_.setState(0);
  }
}

void MainWindow::blinkNewCallPickupButton(bool blink) {
  newCallPickupBlinking_ = blink;
  if (!::IsWindow(newCallPickup_.GetSafeHwnd())) return;
  static const unsigned int kBlink[] = {0, 1};
  if (blink) {
    newCallPickup_.startSequence(kBlink, 500, -1);
  } else {
    newCallPickup_.stopSequence();
    newCallPickup_.setState(0);
  }
}

}  // namespace UI
}  // namespace VRQ
