// The call dock's context menus: a call row's menu by the call's state, and
// the More button's menu. The actions are bound at build time and repeat
// their own checks when they run, so a feature withdrawn while a menu is
// open makes its entry do nothing.

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallDockController.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/Texts.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/Command.h"

namespace VRQ {
namespace Controller {

namespace {

// The defaults are set first so that they cannot overwrite the fields filled in after them. An
// empty action is allowed and serves for entries that only open a submenu.
CommandNode entry(int id, const wchar_t* key, const Functor& action) {
  CommandNode node;
  node.defaultValues();
  node.id = id;
  node.text = formatString(Data::text(key));
  node.action = action;
  return node;
}

// The call state categories a row's menu depends on.
enum { kAlertingIncoming = 1, kHeldOrParked = 3, kConnected = 4 };
// A call status, compared with getCallStatus(), unlike the categories above, which are compared
// with getCallState().
constexpr int kOutgoingFailed = 18;

}  // namespace

// Chooses the menu for one row. The pickup offer is tested first because it is shown before a call
// handler exists, so the call state is not what decides its menu. A missing window or call, or a
// state without commands, gives an empty node with no children.
CommandNode CallDockController::getCallCommands(HWND callView, CallController* call) {
  if (callView == nullptr || call == nullptr) return CommandNode();
  if (call->getCallInfo().pickupCall) return getPickupCallListPossibleCommands(callView);
  const int state = call->getCallState();
  if (state == kAlertingIncoming) return getIncomingCallListPossibleCommands(callView);
  // A failed outgoing call gets no menu even when its state category is connected or held.
  if ((state == kConnected || state == kHeldOrParked) && call->getCallStatus() != kOutgoingFailed)
    return getActiveCallListPossibleCommands(callView, call);
  return CommandNode();
}

// The ids are positions counted while building, not fixed names of commands. With redirect
// present, answer is 0, the decline group 1 to 3, redirect 4 and ignore 5; without redirect,
// ignore becomes 4. Code that handles the menu must therefore go by the action, not by the id.
CommandNode CallDockController::getIncomingCallListPossibleCommands(HWND callView) {
  CommandNode root;
  int id = 0;
  root.addChild(entry(id++, L"CALLDOCK_CONTEXTMENU_ANSWER", makeFunctor(this, &CallDockController::onAnswerCommand,
                                                                        callView)));
  // The parent entry has no action of its own. Its two choices are added before it goes into the
  // root, so they are there even if addChild copies the node.
  CommandNode decline = entry(id++, L"CALLDOCK_CONTEXTMENU_DECLINE", Functor());
  decline.addChild(entry(id++, L"CALLDOCK_CONTEXTMENU_DECLINE...",
                         makeFunctor(this, &CallDockController::onDeclineCommand, callView, false)));
  decline.addChild(entry(id++, L"CALLDOCK_CONTEXTMENU_DECLINEWITHREASON",
                         makeFunctor(this, &CallDockController::onDeclineCommand, callView, true)));
  root.addChild(decline);
  // A precedence call may not be sent elsewhere.
  const auto pack = data_.provisioning.getServicePackage();
  // A missing service package counts as no MLPP here, so redirect is offered. Call park in the
  // active menu works the other way round and needs a package that grants it.
  if (!pack || !pack->isMLPPEnabled())
    root.addChild(entry(id++, L"CALLDOCK_CONTEXTMENU_REDIRECT",
                        makeFunctor(this, &CallDockController::onRedirectCommand, callView)));
  root.addChild(entry(id++, L"CALLDOCK_CONTEXTMENU_IGNORE",
                      makeFunctor(this, &CallDockController::onIgnoreCommand, callView)));
  return root;
}

CommandNode CallDockController::getPickupCallListPossibleCommands(HWND callView) {
  CommandNode root;
  root.addChild(entry(0, L"CALLDOCK_PICKUP", makeFunctor(this, &CallDockController::onAnswerPickupCommand, callView)));
  root.addChild(entry(1, L"CALLDOCK_CONTEXTMENU_IGNORE",
                      makeFunctor(this, &CallDockController::onIgnorePickupcallCommand, callView)));
  return root;
}

// Hold and mute are toggles: the label follows the state at build time, but the action is the same
// for both labels, and the row's view decides what it does when the command arrives.
CommandNode CallDockController::getActiveCallListPossibleCommands(HWND callView, CallController* call) {
  CommandNode root;
  const bool held = call != nullptr && call->getCallState() == kHeldOrParked;
  const bool muted = call != nullptr && call->isMuted();
  root.addChild(entry(0, held ? L"CALLDOCK_CONTEXTMENU_UNHOLD" : L"CALLDOCK_CONTEXTMENU_HOLD",
                      makeFunctor(this, &CallDockController::onToggleHold, callView)));
  root.addChild(entry(1, muted ? L"CALLDOCK_CONTEXTMENU_UNMUTE" : L"CALLDOCK_CONTEXTMENU_MUTE",
                      makeFunctor(this, &CallDockController::onMuteCommand, callView)));
  root.addChild(entry(2, L"CALLDOCK_CONTEXTMENU_AUDIO", makeFunctor(this, &CallDockController::onAudioCommand,
                                                                     callView)));
  const auto pack = data_.provisioning.getServicePackage();
  // Park comes last, so leaving it out does not shift the ids of the other entries.
  if (pack && pack->hasFeature(Data::ServicePackage::CallPark))
    root.addChild(entry(3, L"CALLDOCK_CONTEXTMENU_PARKCALL",
                        makeFunctor(this, &CallDockController::onParkCallCommand, callView)));
  return root;
}

// Builds the More menu from the features allowed at this moment. The address is bound into the
// sharing actions here, so they go to the party that was current when the menu was built.
CommandNode CallDockController::getMoreCommands(const std::wstring& address, bool conference) {
  CommandNode root;
  int id = 0;
  auto add = [&](bool condition, const wchar_t* key, const Functor& action) {
    // The id advances only for entries that are added, which leaves no gaps: if only broadcast and
    // the meet-me conference are allowed, they get 0 and 1.
    if (condition) root.addChild(entry(id++, key, action));
  };
  // Sharing goes to one party: not to a conference, not to nobody.
  const bool sharing = !address.empty() && !conference;
  add(instantMessageAllowed(), L"CALLDOCK_BROADCAST_IM", makeFunctor(this, &CallDockController::broadcastIM));
  add(smsAllowed(), L"SMS_TOOLS_MENU", makeFunctor(this, &CallDockController::sendSMS));
  add(chatSessionAllowed(), L"CALLDOCK_CHAT_SESSION", makeFunctor(this, &CallDockController::chatSession));
  add(retrieveWithIdAllowed(), L"CALLDOCK_RETRIEVE_WITH_ID",
      makeFunctor(this, &CallDockController::displayParkedCallDialog));
  add(sharing && sendClipBoardAllowed(), L"CONTEXTMENU_TRANSFERCLIPBOARD",
      makeFunctor(this, &CallDockController::sendClipboard, address));
  add(sharing && sendWebPageAllowed(), L"CONTEXTMENU_SENDWEBPAGE",
      makeFunctor(this, &CallDockController::sendWebPage, address));
  add(sharing && shareWhiteboardAllowed(), L"CONTEXTMENU_SHAREWHITEBOARD",
      makeFunctor(this, &CallDockController::shareWhiteBoard, address));
  add(launchMeetMeAllowed(), L"CONTEXTMENU_MEETMECONF", makeFunctor(this, &CallDockController::launchMeetMeConf));
  return root;
}

}  // namespace Controller
}  // namespace VRQ
