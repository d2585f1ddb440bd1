// The session's instant messages and collaborations: the window's commands
// go to the session's IM or share controller (after the connection check),
// their events become the session's information, status and features, and
// the window's menu commands are dispatched to the controller that owns
// them.

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/Session/InSessionController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/Share/ShareController.h"
#include "Controller/Share/TaskEntry.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/FullSipAddress.h"

namespace VRQ {
namespace Controller {

namespace {

// These are single bits, so kMlpp can be added to the others without disturbing them: 8 + 256 =
// 264 still holds the bit 8.
constexpr std::uint32_t kOutgoingIM = 2;
constexpr std::uint32_t kIncomingIM = 4;
constexpr std::uint32_t kCollaboration = 8;
constexpr std::uint32_t kMlpp = 256;
// These completion codes are compared for equality in onCollaborationDone. They are not feature
// bits, so this 8 has nothing to do with kCollaboration.
constexpr int kDoneUserBusy = 8;
constexpr int kDoneSessionEnded = 12;

// The bit is added, not or-ed, so callers must pass features that do not yet hold kMlpp. With MLPP
// enabled 4 becomes 260; with MLPP off, or no service package at all, 4 stays 4.
std::uint32_t withMlpp(std::uint32_t features) {
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  return package != nullptr && package->isMLPPEnabled() ? features + kMlpp : features;
}

// The window's menu ids.
enum MenuCommand : unsigned int {
  MenuAnswer = 5095,
  MenuDecline = 5096,
  MenuDeclineWithReason = 5097,
  MenuIgnore = 5098,
  MenuRedirect = 5099,
  MenuHangUp = 5101,
  MenuMute = 5102,
  MenuHold = 5103,
  MenuTransfer = 5104,
  MenuConference = 5105,
  MenuSendFile = 5106,
  MenuParkCall = 5107,
  MenuSendWebPage = 5108,
  MenuShareWhiteboard = 5109,
  MenuTransferClipboard = 5110,
  MenuHighQuality = 5111,
  MenuLowQuality = 5112,
  MenuPrint = 5114,
  MenuTimeStamps = 5115,
  MenuClearMessages = 5116,
  MenuSave = 5117,
  MenuStartVideo = 5119,
  MenuStopVideo = 5120,
  MenuPauseVideo = 5121,
  MenuPreviewVideo = 5122,
  MenuAbout = 5126,
};

}  // namespace

// ---- Commands of the window ----

void InSessionController::startIM() {
  VRQ_TRACE_FUNCTION();
  // A session without an IM controller returns before the connection check is made. The
  // conversation itself is opened by address through the session manager, not on the controller
  // tested here.
  if (getInstantMessageController() == nullptr || !boxes().verifyConnection()) return;
  services().sessions().activateIM(remotePartyInfo_.getSipAddressForIM().getFullSipAddress());
}

// The share controller is looked up before the connection is verified, so without one the command
// ends quietly. The three commands that follow keep the same order.
void InSessionController::onSendFile() {
  if (ShareController* share = getShareController())
    if (boxes().verifyConnection()) share->onSendFile();
}

void InSessionController::onShareWhiteBoard() {
  if (ShareController* share = getShareController())
    if (boxes().verifyConnection()) share->onShareWhiteBoard();
}

void InSessionController::onTransferClipboard() {
  if (ShareController* share = getShareController())
    if (boxes().verifyConnection()) share->onTransferClipboard();
}

void InSessionController::onSendWebPage() {
  if (ShareController* share = getShareController())
    if (boxes().verifyConnection()) share->onSendWebPage();
}

void InSessionController::onSendFiles(const std::list<std::wstring>& paths) {
  ShareController* share = getShareController();
  // This entry brings its own paths and so tests the SendFile feature bit itself; onSendFile makes
  // no such test. Both conditions come before the connection check.
  if (share == nullptr || (getEnabledFeatures() & VRQ::Data::ServicePackage::SendFile) == 0) return;
  if (boxes().verifyConnection()) share->onSendFiles(paths);
}

// Either the IM controller or its menu handler may be null, and the command is then dropped. The
// id is passed on unchanged for the handler to interpret.
void InSessionController::onFontIM(unsigned int command) {
  if (InstantMessageController* im = getInstantMessageController())
    if (InstantMessageController::IMenuEventHandler* menu = im->getMenuEventHandler()) menu->onFontMenu(command);
}

void InSessionController::onFontColorIM(unsigned int command) {
  if (InstantMessageController* im = getInstantMessageController())
    if (InstantMessageController::IMenuEventHandler* menu = im->getMenuEventHandler())
      menu->onFontColorMenu(command);
}

void InSessionController::onMenuCommands(unsigned int commandId) {
  VRQ_TRACE_FUNCTION_ARGS("command=" << commandId);
  // The three blocks are independent, not alternatives: an id that one switch does not know falls
  // to its default and reaches the next block. No id appears in two of the switches, so a command
  // runs at most once. Keep it that way when adding ids.
  if (CallController* call = getCallController()) {
    switch (commandId) {
      case MenuAnswer: call->onAnswerCommand(); break;
      case MenuDecline: call->declineCall(false); break;
      case MenuDeclineWithReason: call->declineCall(true); break;
      // The cast makes the call through the INewCallListener interface instead of looking the name
      // up in CallController.
      case MenuIgnore: static_cast<INewCallListener*>(call)->ignoreCall(); break;
      case MenuRedirect: call->redirectCall(); break;
      case MenuHangUp: call->hangUp(); break;
      case MenuMute: call->onMuteCommand(); break;
      case MenuHold: call->onHoldCommand(); break;
      case MenuTransfer: call->showViewTransfer(); break;
      case MenuConference: call->showViewConference(); break;
      case MenuParkCall: call->parkCall(); break;
      // Both ids end in the same call without an argument, so the controller is not told which of
      // the two was chosen.
      case MenuHighQuality:
      case MenuLowQuality: call->changeAudioQuality(); break;
      case MenuStartVideo: call->startCamera(); break;
      case MenuStopVideo: call->stopCamera(); break;
      // Pause and preview go to the session's own methods and do not use call, but standing in
      // this block they still need a call controller to exist.
      case MenuPauseVideo: onVideoPause(); break;
      case MenuPreviewVideo: onVideoPreview(); break;
      case MenuAbout: call->showBox(); break;
      default: break;
    }
  }
  // The session's own commands are called here, not the controller's, because they add the
  // connection check. They fetch the share controller again for themselves.
  if (getShareController() != nullptr) {
    switch (commandId) {
      case MenuSendFile: onSendFile(); break;
      case MenuSendWebPage: onSendWebPage(); break;
      case MenuShareWhiteboard: onShareWhiteBoard(); break;
      case MenuTransferClipboard: onTransferClipboard(); break;
      default: break;
    }
  }
  // Clearing works on the controller directly and needs no menu handler; the other three commands
  // are dropped when the handler is null.
  if (InstantMessageController* im = getInstantMessageController()) {
    InstantMessageController::IMenuEventHandler* menu = im->getMenuEventHandler();
    switch (commandId) {
      case MenuPrint: if (menu) menu->onPrintMsgMenu(); break;
      case MenuTimeStamps: if (menu) menu->onTimestampMenu(); break;
      case MenuClearMessages: im->clearChat(); break;
      case MenuSave: if (menu) menu->onSaveMsgMenu(); break;
      default: break;
    }
  }
}

// ---- The IM controller's events ----

void InSessionController::onNewIMSession(bool incoming) {
  VRQ_TRACE_FUNCTION_ARGS(incoming);
  // During an active call the information and status lines stay with the call. The IM feature is
  // switched on in either case.
  if (!inActiveCall()) {
    fireInfoKey(L"INSESSION_INFO_IMCONVERSATION");
    fireSessionStatusChanged(L"");
  }
  // An incoming conversation gives 4, or 260 with MLPP; an outgoing one gives 2 or 258. The third
  // argument is true just for the outgoing case.
  feature(withMlpp(incoming ? kIncomingIM : kOutgoingIM), true, !incoming, true);
}

// The text is not used here. Each message repeats the whole handling of a new conversation, so the
// information line and the feature bit are set again even if the session was already marked. A
// view must be attached by then.
void InSessionController::onNewMessage(const std::wstring&, bool incoming) {
  VRQ_TRACE_FUNCTION_ARGS(incoming);
  VRQ_ASSERT(attachedViewId_ != -1);
  onNewIMSession(incoming);
}

void InSessionController::onIMSessionDone(const VRQ::Net::IIMEventListener::IMResult& result) {
  VRQ_TRACE_FUNCTION_ARGS("result=" << result.kind);
  // Busy is the one result that changes the status line, using the reason converted from UTF-8.
  // Other results are just traced.
  if (result.kind == VRQ::Net::IIMEventListener::IMResult::BusyHere)
    fireSessionStatusChanged(fromUtf8(result.reason));
}

void InSessionController::onTimeStampChange(bool on) { eventStatusChanged(on ? EventTimeStampsOn : EventTimeStampsOff); }

void InSessionController::updateIMState() {
  InstantMessageController* im = getInstantMessageController();
  if (im == nullptr) return;
  // Another window of the same party owns the conversation when the IM
  // controller talks to another address than the party's.
  bool anotherWindow = false;
  // When the addresses agree the flag stays false and the session manager is not asked. Otherwise
  // the search can return this session too, so it is skipped: a result holding just this one still
  // leaves the flag false.
  if (im->getRemoteSipAddress().getAddress() != remotePartyInfo_.getSipAddressForIM().getAddress()) {
    for (ISessionListener* session : services().sessions().findMatchingSessions(remotePartyInfo_))
      if (session != this) anotherWindow = true;
  }
  // The window's handlers and the IM controller get the same flag, the handlers first.
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onCollapseIMRequest, anotherWindow);
  im->onPartyInfoChanged(anotherWindow);
}

// ---- The share controller's events ----

void InSessionController::onCollaborationActivated() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(attachedViewId_ != -1);
  // As with messages, an active call keeps its own information and status lines; collaboration
  // takes them over just when there is no call.
  if (!inActiveCall()) {
    fireInfoKey(L"INSESSION_INFO_SHARINGCONVERSATION");
    fireSessionStatusChanged(L"");
  }
  feature(withMlpp(kCollaboration), true, true, true);
}

void InSessionController::handleNewCollaborationTask(TaskEntry* task) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(attachedViewId_ != -1);
  // Without a task neither the lines nor the features are touched.
  if (task == nullptr) return;
  if (!inActiveCall()) {
    fireInfoKey(L"INSESSION_INFO_SHARINGCONVERSATION");
    fireSessionStatusChanged(L"");
  }
  // A page that opens by itself needs no notice.
  const ShareController* share = getShareController();
  // A WebPush task with either automatic setting on makes this true, so the last argument below
  // becomes false. Another kind of task, or a missing share controller, leaves it false and the
  // notice stays.
  const bool quietWebPage = task->getType() == TaskEntry::WebPush && share != nullptr &&
                            (share->isAutoWebPush() || share->isOpenWebPageAuto());
  // The third argument is true for a task started on this side, matching the outgoing case of an
  // IM session.
  feature(withMlpp(kCollaboration), true, !task->getIncoming(), !quietWebPage);
}

void InSessionController::onCollaborationDone(int code) {
  VRQ_TRACE_FUNCTION_ARGS("code=" << code);
  if (!inActiveCall()) {
    fireInfoKey(L"INSESSION_INFO_SHARINGCONVERSATION");
    // The status text comes from the share controller; if that is already gone, the previous
    // status stays.
    if (const ShareController* share = getShareController()) fireSessionStatusChanged(share->getCollabDoneDetails());
  }
  // The end of the whole session cancels every wait, so the stop no longer depends on the call or
  // the IM. With waitingForCollabEnd_ cleared here, the next block is skipped and does not ask for
  // a second stop.
  if (code == kDoneSessionEnded) {
    waitingForCallEnd_ = false;
    waitingForCollabEnd_ = false;
    waitingForIMClose_ = false;
    triggerStopSession();
  }
  if (waitingForCollabEnd_) {
    waitingForCollabEnd_ = false;
    // Whichever awaited end comes last starts the stop. If the call is still awaited, for example,
    // this does nothing and convCallEnds goes on from there.
    if (!waitingForCallEnd_ && !waitingForIMClose_) triggerStopSession();
  }
  // This comes last so that the busy text replaces the details shown above. Unlike them, it is
  // shown during an active call too. It also relies on triggerStopSession merely queuing the stop,
  // because the object is still used here.
  if (code == kDoneUserBusy) fireStatusKey(L"INSESSION_STATUS_USERBUSY");
}

}  // namespace Controller
}  // namespace VRQ
