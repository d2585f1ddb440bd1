/*
 * Builds and tears down the controllers of one session, subscribes the session to their events and
 * passes its state on to the window's listeners. The constructor chooses the call controller by
 * mode, and viewAttached(int) enters this object in the handler lists of whichever controllers
 * exist. What they report comes back through the session's handler methods and leaves through the
 * firing methods, which call statusChangedHandlers_. Controllers may be absent, so getters can
 * return null and callers test for it. statusTimer_ is non-null only while a temporary status is
 * pending, and the call status handling relies on that.
 */
#include "Controller/Session/InSessionController.h"

#include <ace/Time_Value.h>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Calls/CallServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/TimerScheduler.h"
#include "vrqdata/Directory.h"

namespace VRQ {
namespace Controller {

namespace {
// Shared by all sessions and read while one is being constructed, so it has to be set before the
// first paired-phone session is made.
InSessionController::IPairedCallMaker* pairedCallMaker = nullptr;
}

void InSessionController::setPairedCallMaker(IPairedCallMaker* maker) { pairedCallMaker = maker; }
InSessionController::IPairedCallMaker* InSessionController::getPairedCallMaker() { return pairedCallMaker; }

// Derives the mode flags once from the kind: ModeDL3 gives converged_ and dl3_ true and csta_
// false, while ModeCall leaves all three false. They matter later because controllerMode_ can
// change to voice mail or emergency during a call, after which it no longer tells which controller
// the session has.
InSessionController::InSessionController(ClientContext& context, const SessionViewParams& params)
    : context_(context),
      callServices_(context.calls()),
      buddyListServices_(context.buddyList()),
      controllerMode_(params.kind),
      converged_(params.kind == ModeDuoline || params.kind == ModeDL3 || params.kind == ModeCSTA),
      dl3_(params.kind == ModeDL3),
      csta_(params.kind == ModeCSTA),
      remotePartyInfo_(params.remoteParty),
      reportedPartyInfo_(params.reportedParty),
      timerScheduler_(std::make_unique<TimerScheduler>()) {
  VRQ_TRACE_FUNCTION_ARGS("mode " << controllerMode_ << (params.docked ? " docked" : ""));
  // Routing knows this object from here on, so the destructor has to take it out again.
  services().sessions().registerListener(this);
  // The docked call makes its own call controller.
  if (services().skinMode() != 1) {
    if (!converged_) {
      callController_ = std::make_unique<CallController>(this, this, &callServices_);
    } else if (pairedCallMaker == nullptr) {
      // A missing maker is only traced. The session carries on without a call controller, and its
      // call getters return null.
      VRQ_TRACE_ERROR("no paired-phone call controller for a session of mode " << controllerMode_);
    } else if (dl3_) {
      // The maker returns a raw pointer and the unique_ptr takes ownership of it, as in the two
      // branches below.
      dl3CallController_.reset(pairedCallMaker->makeDL3(this, this));
    } else if (csta_) {
      cstaCallController_.reset(pairedCallMaker->makeCSTA(this, this));
    } else {
      convergedCallController_.reset(pairedCallMaker->makeConverged(this));
    }
  }
  // A docked session gets neither of these, so its message and share getters return null unless a
  // derived class overrides them.
  if (!params.docked) {
    imController_ = std::make_unique<InstantMessageController>(context, this, this, params.remoteParty);
    shareController_ = std::make_unique<ShareController>(context, this, this);
  }
}

InSessionController::~InSessionController() {
  VRQ_TRACE_FUNCTION();
  // Routing lets go first, so that it can't reach a session whose controllers are already gone.
  services().sessions().unregisterListener(this);
  VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
  // The directory entry is made when a window attaches, so a session that never had one has
  // nothing to remove.
  if (directory.hasDirectoryContactsHandler(this)) directory.removeDirectoryContactsHandler(this);
  // The controllers are released here and not left to member destruction, so that the handler
  // lists, texts and timer members still exist while they shut down.
  callController_.reset();
  convergedCallController_.reset();
  dl3CallController_.reset();
  cstaCallController_.reset();
  imController_.reset();
  shareController_.reset();
  // The scheduler goes before the rest: it cancels a pending status timer.
  timerScheduler_.reset();
}


std::wstring InSessionController::text(const std::wstring& key) { return services().text(key); }

// ---- Window attachment ----

void InSessionController::viewAttached() { VRQ_TRACE_FUNCTION(); }

// Only the view id is forgotten, -1 meaning no window. The subscriptions made on attaching stay,
// so call and message events keep arriving.
void InSessionController::viewDetached() {
  VRQ_TRACE_FUNCTION();
  attachedViewId_ = -1;
}

// Ties the session to its window: stores the id, then subscribes to the controllers that exist.
// Until this has run, the session is in none of their handler lists and call statuses don't reach
// it.
void InSessionController::viewAttached(int viewId) {
  VRQ_TRACE_FUNCTION_ARGS(viewId);
  attachedViewId_ = viewId;
  if (CallController* call = getCallController()) call->setSessionViewId(static_cast<unsigned long>(viewId));
  // The lists refuse a second copy, so attaching again adds nothing.
  auto subscribe = [this](CallController* c, bool audioQuality) {
    if (!c->newCallHandlers_.contains(this)) c->newCallHandlers_.add(this);
    if (!c->callEventHandlers_.contains(this)) c->callEventHandlers_.add(this);
    if (!c->stopSessionRequestListeners_.contains(this)) c->stopSessionRequestListeners_.add(this);
    // Only the SIP controller is subscribed with audioQuality true; DL3 and CSTA sessions get no
    // quality events through this list.
    if (audioQuality && !c->audioQualityChangedHandlers_.contains(this)) c->audioQualityChangedHandlers_.add(this);
  };
  // DL3 and CSTA controllers are CallControllers and can share the lambda. The plain paired-phone
  // controller is another type with its own convCallListeners_, so it is subscribed by hand.
  if (converged_ && (dl3_ || csta_)) {
    if (CallController* c = dl3_ ? getDL3CallController() : getCSTACallController()) subscribe(c, false);
  } else if (converged_) {
    if (ConvergedCallController* c = getConvergedCallController()) {
      if (!c->convCallListeners_.contains(this)) c->convCallListeners_.add(this);
      if (!c->callEventHandlers_.contains(this)) c->callEventHandlers_.add(this);
    }
  } else if (CallController* c = getCallController()) {
    subscribe(c, true);
  }
  if (InstantMessageController* im = getInstantMessageController()) {
    if (!im->imEventHandlers_.contains(this)) im->imEventHandlers_.add(this);
    if (!im->newMessageHandlers_.contains(this)) im->newMessageHandlers_.add(this);
  }
  if (ShareController* share = getShareController()) {
    if (!share->collabEventHandlers_.contains(this)) share->collabEventHandlers_.add(this);
  }
  VRQ::Data::Directory& directory = VRQ::Data::Directory::instance();
  if (!directory.hasDirectoryContactsHandler(this)) directory.addDirectoryContactsHandler(this);
  // Sent even though the mode may not have changed, so that a window already in the list reads the
  // current mode on attaching.
  fireModeChanged();
}

void InSessionController::viewDetached(int viewId) {
  VRQ_TRACE_FUNCTION_ARGS(viewId);
  attachedViewId_ = -1;
}

// ---- Getters ----

CallController* InSessionController::getCallController() { return callController_.get(); }
ConvergedCallController* InSessionController::getConvergedCallController() { return convergedCallController_.get(); }
CallController* InSessionController::getDL3CallController() { return dl3CallController_.get(); }
CallController* InSessionController::getCSTACallController() { return cstaCallController_.get(); }
InstantMessageController* InSessionController::getInstantMessageController() { return imController_.get(); }
ShareController* InSessionController::getShareController() { return shareController_.get(); }

// Chooses strictly by the mode flags, without falling back to another controller: a DL3 session
// whose controller is missing yields null.
INewCallListener* InSessionController::sessionCallListener() {
  if (converged_) {
    if (dl3_) return getDL3CallController();
    if (csta_) return getCSTACallController();
    return getConvergedCallController();
  }
  return getCallController();
}

INewCallListener* InSessionController::getNewCallListener() { return sessionCallListener(); }

IActivatedIMHandler* InSessionController::getActivatedIMHandler() { return getInstantMessageController(); }

INewInstantMessageHandler* InSessionController::getNewInstantMessageHandler() {
  return getInstantMessageController();
}

IActivatedCollabHandler* InSessionController::getActivatedCollabHandler() { return getShareController(); }
INewCollabHandler* InSessionController::getNewCollabHandler() { return getShareController(); }

// Goes by presence, not by mode flags. In a DL3 session the SIP pointer is empty and the second
// test finds the controller; a plain paired-phone session gets null, and onCallDone then works
// with its defaults.
CallController* InSessionController::judgingCallController() {
  if (CallController* c = getCallController()) return c;
  if (CallController* c = getDL3CallController()) return c;
  return getCSTACallController();
}

// ---- Firing ----

void InSessionController::fireModeChanged() { modeChangedHandlers_.callHandlers(&IModeChangedHandler::onModeChanged); }

void InSessionController::fireSessionInfoChanged(const std::wstring& info) {
  VRQ_TRACE_FUNCTION_ARGS("newSessionInfo:" << info);
  sessionInfo_ = info;
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onSessionInfoChanged, info);
}

void InSessionController::fireSessionStatusChanged(const std::wstring& status) {
  VRQ_TRACE_FUNCTION_ARGS("newSessionStatus:" << status);
  // Session status and info are kept as well as sent, whereas the call display and consumer texts
  // further down are passed on without a copy.
  sessionStatus_ = status;
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onSessionStatusChanged, status);
}

void InSessionController::fireFeatureActivated(const FeatureActivation& record) {
  VRQ_TRACE_FUNCTION_ARGS(record.features << (record.active ? " on" : " off"));
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onActivated, record);
}

// Packs the arguments into one record, and several bits may travel together: feature(FeatureCall |
// FeatureVideo, false, false) sends features 33, inactive, not local, with notify at its default
// of true.
void InSessionController::feature(std::uint32_t features, bool active, bool local, bool notify) {
  FeatureActivation record;
  record.features = features;
  record.active = active;
  record.local = local;
  record.notify = notify;
  fireFeatureActivated(record);
}

void InSessionController::fireVideoStreamStatus(int status) {
  VRQ_TRACE_FUNCTION_ARGS("status:" << status);
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onVideoStreamStatus, status);
}

void InSessionController::callDisplayStatusChanged(const std::wstring& status) {
  VRQ_TRACE_FUNCTION_ARGS("status: " << status);
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onCallDisplayStatusChanged, status);
}

void InSessionController::consumerStatus1Changed(const std::wstring& status) {
  VRQ_TRACE_FUNCTION_ARGS("status: " << status);
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onConsumerStatus1Changed, status);
}

void InSessionController::consumerStatus2Changed(const std::wstring& status) {
  VRQ_TRACE_FUNCTION_ARGS("status: " << status);
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onConsumerStatus2Changed, status);
}

void InSessionController::eventStatusChanged(int code) {
  VRQ_TRACE_FUNCTION_ARGS("status: " << code);
  statusChangedHandlers_.callHandlers(&ISessionStatusChangedHandler::onEventStatusChanged, code);
}

// ---- The temporary status ----

void InSessionController::showTemporaryStatus(const std::wstring& status) {
  // The earlier timer has to go first. With one text shown at 0 ms and another at 1500 ms, the
  // first timer would otherwise blank the second text at 2000 ms, after only 500 ms.
  cancelStatusTimer();
  fireSessionStatusChanged(status);
  ACE_Time_Value delay;
  delay.msec(kTemporaryStatusMs);
  // The callback arrives through the main queue and could come up after this object has ended;
  // being bound to life_, it then does nothing.
  statusTimer_ = timerScheduler_->schedule(bindToLife(life_, this, &InSessionController::onStatusTimer),
                                           services().mainQueue(), delay);
}

void InSessionController::onStatusTimer() {
  // Reset before firing, so that a listener that answers by showing a new temporary status keeps
  // its timer; resetting afterwards would lose that pointer.
  statusTimer_ = nullptr;
  fireSessionStatusChanged(L"");
}

// Does nothing harmful when no timer is pending and leaves the displayed text alone, so callers
// set the text that is to stay themselves.
void InSessionController::cancelStatusTimer() {
  if (statusTimer_ != nullptr) timerScheduler_->cancel(statusTimer_);
  statusTimer_ = nullptr;
}

// The call brings no party data with it, so remotePartyInfo_ isn't assigned here, and only the
// message state is brought up to date.
void InSessionController::updateCurrentPartyInfo() {
  VRQ_TRACE_FUNCTION();
  updateIMState();
}

}  // namespace Controller
}  // namespace VRQ
