// The lists the main window joins while it lives, and the handlers of the
// account events that decide something here.
#include "Controller/MainWindow/MainWindowDevices.h"
#include "Controller/MainWindow/MainWindowExit.h"
#include "Controller/MainWindow/MainWindowNotices.h"
#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/MainWindow/MainWindowPresence.h"
#include "Controller/MainWindow/MainWindowSignIn.h"
#include "Misc/DbgMsg.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace UI {

// Neither this method nor joinLists looks at handlersRegistered_, so pairing each registration
// with one unregistration is up to the caller. The flag is set after the lists are joined.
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

// One body serves both joining and leaving, so the two cannot drift apart: a list added here is
// also left again. The lists are handed this window itself, so it must leave them before it is
// destroyed, and while controller_ and ops_ are still the ones it joined through; if either is
// null by then, its lists are skipped.
void MainWindow::joinLists(bool join) {
  // The generic parameter lets one lambda serve lists of different handler types; this converts to
  // whatever interface the given list takes.
  auto in = [this, join](auto& list) {
    if (join)
      list.add(this);
    else
      list.remove(this);
  };
  Controller::MainWindowController* c = controller_;
  if (c != nullptr) {
    in(Controller::presencePart(*c).userStatusChangedHandlers_);
    in(Controller::signInPart(*c).userNameChangedHandlers_);
    in(Controller::noticesPart(*c).adHocPickupInfoUpdatedHandlers_);
    in(Controller::noticesPart(*c).groupPickupInfoUpdatedHandlers_);
    in(Controller::signInPart(*c).userConnectedHandlers_);
    in(Controller::noticesPart(*c).receivingCallHandlers_);
    in(Controller::presencePart(*c).doNotDisturbChangedHandlers_);
    in(Controller::devicesPart(*c).videoConfigurationChangedHandlers_);
    in(Controller::noticesPart(*c).voiceMailEventHandlers_);
    in(Controller::devicesPart(*c).k700xStateChangedHandlers_);
  }
  if (ops_ != nullptr) {
    if (join)
      ops_->addEnabledFeaturesListener(this);
    else
      ops_->removeEnabledFeaturesListener(this);
  }
  // The repeated null checks keep one fixed order across lists owned by the controller, the
  // preferences and the services, while the service lists are still joined without a controller.
  if (c != nullptr) in(Controller::noticesPart(*c).parkedCallEventHandlers_);
  in(services_.prefs->getNetworkPrefs().locationHandlers_);
  if (c != nullptr) {
    in(Controller::noticesPart(*c).asuStateChangedHandlers_);
    in(Controller::signInPart(*c).proxyChangedHandlers_);
    in(Controller::presencePart(*c).blockCallIDEventHandlers_);
    in(Controller::exitPart(*c).exitEventHandlers_);
    in(Controller::noticesPart(*c).dynamicAlertEventHandlers_);
  }
  if (join)
    services_.assistantRoute->addEventHandler(this);
  else
    services_.assistantRoute->removeEventHandler(this);
  in(services_.telvoxModes->telvoxModeEventHandlers_);
  in(services_.forwardedCalls->forwardedCallManagerEventListeners_);
  in(services_.userStatus->pbxPresenceChangeHandlers_);
  if (c != nullptr) in(Controller::signInPart(*c).xcapUpdateHandlers_);
}

void MainWindow::onGroupPickupInfoUpdated() {
  VRQ_TRACE_FUNCTION();
  // Follows the current list rather than counting events: the button blinks while at least one
  // group pickup call is left, and an update with an empty list stops it.
  blinkNewCallPickupButton(!services_.callPickup->getGroupPickupCalls().empty());
}

void MainWindow::onCallMissed() {
  VRQ_TRACE_FUNCTION();
  blinkNewCallsButton(true);
}

void MainWindow::animationStarted(SkinFloaterContainer* /*floater*/, bool /*towardB*/) {}

void MainWindow::blinkNewCallsButton(bool blink) {
  // The wish is recorded before the window check, so it is kept even when the button has no window
  // to show it.
  newCallsBlinking_ = blink;
  if (!::IsWindow(newCalls_.GetSafeHwnd())) return;
  static const unsigned int kBlink[] = {0, 1};
  if (blink) {
    newCalls_.startSequence(kBlink, 500, -1);
  } else {
    newCalls_.stopSequence();
    // The sequence alternates between states 0 and 1, so the state is set explicitly to leave the
    // button on 0 whichever one was showing when it stopped.
    newCalls_.setState(0);
  }
}

void MainWindow::blinkNewCallPickupButton(bool blink) {
  // Works like blinkNewCallsButton, but with its own flag and button, so missed calls and pickup
  // calls blink independently.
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
