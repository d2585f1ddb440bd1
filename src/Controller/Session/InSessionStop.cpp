// Ending a session: the user's close with its warning, the stop that asks
// whatever is live to end and waits for it, and the end itself, which
// destroys the window and the controller.

#include "Controller/Calls/CallServices.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Session/InSessionController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/IManagedView.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"

namespace VRQ {
namespace Controller {

void InSessionController::close() {
  VRQ_TRACE_FUNCTION();
  if (isActive()) unsubscribe();
  if (InstantMessageController* im = getInstantMessageController()) im->close(false);
  CallController* call = judgingCallController();
  // Closing hangs up just when the judging controller is the CSTA one; in other cases stopSession
  // is asked to release the call instead.
  const bool hangUp = call != nullptr && call == getCSTACallController();
  // Duoline is a converged session that is neither DL3 nor CSTA. Closing its window asks no
  // question.
  const bool duoline = converged_ && !dl3_ && !csta_;
  bool ask = !duoline && inActiveCall() && !inParkedCall();
  if (call != nullptr) {
    const int status = call->getCallStatus();
    // A failed outgoing call or an incoming one still ringing is no conversation to lose, so the
    // question is dropped.
    if (status == CS_OutgoingFailed || (status == CS_Ringing && call->getCallInfo().incoming)) ask = false;
  }
  if (ask) {
    VRQ::Data::PreferencesManager& prefs = VRQ::Data::PreferencesManager::instance();
    VRQ::Data::UserSettings& settings = prefs.getUserSettings();
    // With the warning turned off, the remembered answer decides: anything but 2 keeps the session
    // open. If no answer was remembered, closing goes on.
    if (prefs.getUserIntfPrefs().getDontWarnOnCloseValue()) {
      if (settings.findMessageBoxResult(kCloseWarningBox) && settings.getMessageBoxResult(kCloseWarningBox) != 2)
        return;
    } else {
      bool checked = false;
      const int answer = boxes().messageBox(this, L"INSESSION_WARNONACTIVE_TEXT", L"INSESSION_WARNONACTIVE_TITLE", 2,
                                            0, L"INSESSION_DISABLEWARNONACTIVE_CHECKBOX", checked);
      if (checked) {
        // The answer and the flag are stored together because the branch above reads both.
        // Unchecked, an older answer is removed so that it cannot apply later.
        settings.setMessageBoxResult(kCloseWarningBox, answer);
        prefs.getUserIntfPrefs().setDontWarnOnClose(true);
      } else {
        settings.remMessageBoxResult(kCloseWarningBox);
      }
      if (answer != 2) return;
    }
  }
  static_cast<ISessionListener*>(this)->stopSession(hangUp);
}

// A stop usually takes two passes. The first asks the live parts to end and returns; when the last
// of them has ended, triggerStopSession queues another pass, which finds nothing to wait for and
// destroys the session.
void InSessionController::stopSession(bool hangUp) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "InSessionController::stopSession with:" << getRemotePartyInfo().getSipAddress());
  // A stop that is under way makes no second request of the same kind.
  if (inActiveCall() && !waitingForCallEnd_) {
    // The flag is set before the call is told to end, so that an end event arriving during hangUp
    // already finds the wait.
    waitingForCallEnd_ = true;
    if (converged_ && dl3_) {
      CallController* call = getDL3CallController();
      VRQ_ASSERT_MSG(getDL3CallController(), "This is a DL3 Session, it MUST have a DL3CallControlller!");
      if (call != nullptr) hangUp ? call->hangUp() : call->releaseCall();
    } else if (converged_ && csta_) {
      CallController* call = getCSTACallController();
      VRQ_ASSERT_MSG(getCSTACallController(), "This is a CSTA Session, it MUST have a CSTACallControlller!");
      if (call != nullptr) hangUp ? call->hangUp() : call->releaseCall();
    } else if (converged_) {
      ConvergedCallController* call = getConvergedCallController();
      VRQ_ASSERT_MSG(getConvergedCallController(),
                     "Session has converged_ set, it MUST have a convergedCallControlller!");
      // A Duoline call is hung up whatever the hangUp argument says; the other kinds choose
      // between hanging up and releasing.
      if (call != nullptr) call->hangUp();
    } else if (CallController* call = getCallController()) {
      hangUp ? call->hangUp() : call->releaseCall();
    }
  }
  // The IM is awaited just when the TypingIndication bit is set and its controller cannot close
  // yet; onCanCloseIMSession then ends the wait. Without the bit a wait already set is dropped.
  if (getEnabledFeatures() & VRQ::Data::ServicePackage::TypingIndication) {
    InstantMessageController* im = getInstantMessageController();
    if (im != nullptr && !waitingForIMClose_ && !im->canCloseSession()) {
      waitingForIMClose_ = true;
      im->close(true);
    }
  } else {
    waitingForIMClose_ = false;
  }
  if (waitingForCallEnd_ || waitingForCollabEnd_ || waitingForIMClose_) {
    // While it waits, the session is taken out of the manager's listeners, though the object and
    // its window stay alive for the end events.
    services().sessions().unregisterListener(this);
    return;
  }
  VRQ_ASSERT(attachedViewId_ != -1);
  const unsigned long view = static_cast<unsigned long>(static_cast<long>(attachedViewId_));
  // The view is hidden, destroyed and forgotten before the object goes, and the id is copied
  // first. After delete this no member may be touched, so a caller of stopSession must return
  // without using the session again.
  boxes().showView(view, UI::IManagedView::HIDE);
  boxes().destroyView(view);
  boxes().removeController(view);
  delete this;
}

void InSessionController::triggerStopSession() {
  VRQ_TRACE_FUNCTION();
  // The stop is queued rather than run because callers are still inside their event handlers:
  // onCollaborationDone, for one, goes on using members after this call.
  services().sessions().unregisterListener(this);
  // One stop queued at a time; it never reaches a controller that ended
  // meanwhile.
  if (queuedStop_) return;
  // The controller holds the sole lasting reference and the queued job a weak one. If the
  // controller is destroyed first, lock() yields nothing and the job does nothing.
  queuedStop_ = std::make_shared<InSessionController*>(this);
  std::weak_ptr<InSessionController*> stop = queuedStop_;
  auto run = [stop] {
    if (std::shared_ptr<InSessionController*> self = stop.lock()) {
      // The pointer is copied out before both references are dropped, because that frees its
      // holder. Clearing queuedStop_ lets a later stop be queued if this one still has to wait.
      InSessionController* controller = *self;
      self.reset();
      controller->queuedStop_.reset();
      static_cast<ISessionListener*>(controller)->stopSession(true);
    }
  };
  if (ActionQueue* queue = services().mainQueue())
    queue->push_back(makeFunctor(run), ActionQueue::kNormalPriority);
  else
    VRQ_TRACE_ERROR("no main queue to stop the session on");
}

void InSessionController::onStopSessionRequest() {
  VRQ_TRACE_FUNCTION();
  // This stop runs at once, not through the queue, so the session may already be destroyed when
  // the call returns.
  static_cast<ISessionListener*>(this)->stopSession(true);
}

void InSessionController::onCanCloseIMSession() {
  VRQ_TRACE_FUNCTION();
  waitingForIMClose_ = false;
  // With the call or the collaboration still awaited, nothing happens here; their own end handlers
  // start the stop.
  if (!waitingForCallEnd_ && !waitingForCollabEnd_) triggerStopSession();
}

}  // namespace Controller
}  // namespace VRQ
