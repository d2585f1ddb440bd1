// The lists the main window joins while it lives, and the handlers of the
// account events that decide something here.
#include "Controller/MainWindowController.h"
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
  joinLists(true);
  handlersRegistered_ = true;
}

void MainWindow::unregisterHandlers() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  joinLists(false);
  handlersRegistered_ = false;
}

void MainWindow::joinLists(bool join) {
  auto in = [this, join](auto& list) {
    if (join)
      list.add(this);
    else
      list.remove(this);
  };
  Controller::MainWindowController* c = controller_;
  if (c != nullptr) {
    in(c->userStatusChangedHandlers_);
    in(c->userNameChangedHandlers_);
    in(c->adHocPickupInfoUpdatedHandlers_);
    in(c->groupPickupInfoUpdatedHandlers_);
    in(c->userConnectedHandlers_);
    in(c->receivingCallHandlers_);
    in(c->doNotDisturbChangedHandlers_);
    in(c->videoConfigurationChangedHandlers_);
    in(c->voiceMailEventHandlers_);
    in(c->k700xStateChangedHandlers_);
  }
  if (ops_ != nullptr) {
    if (join)
      ops_->addEnabledFeaturesListener(this);
    else
      ops_->removeEnabledFeaturesListener(this);
  }
  if (c != nullptr) in(c->parkedCallEventHandlers_);
  in(Data::PreferencesManager::instance().getNetworkPrefs().locationHandlers_);
  if (c != nullptr) {
    in(c->asuStateChangedHandlers_);
    in(c->proxyChangedHandlers_);
    in(c->blockCallIDEventHandlers_);
    in(c->exitEventHandlers_);
    in(c->dynamicAlertEventHandlers_);
  }
  if (join)
    Data::AssistantRoute::instance().addEventHandler(this);
  else
    Data::AssistantRoute::instance().removeEventHandler(this);
  in(Data::TelvoxModeManager::instance().telvoxModeEventHandlers_);
  in(Data::ForwardedCallManager::instance().forwardedCallManagerEventListeners_);
  in(Data::UserStatusManager::instance().pbxPresenceChangeHandlers_);
  if (c != nullptr) in(c->xcapUpdateHandlers_);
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
