#include "Controller/Presence/InstantPresenceController.h"

#include "Controller/Contacts/BuddyListServices.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "ViewKit/Dialogs/InstantPresenceWindowManager.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQ {
namespace Controller {

using VRQ::Net::PresenceStatusInfo;

namespace {
constexpr int kForbidden = 403;
}  // namespace

InstantPresenceController::InstantPresenceController(const Contact* contact) {
  VRQ_TRACE_FUNCTION();
  if (contact != nullptr) contact_ = *contact;
  if (!contact_.primaryContact.empty())
    subscribe(contact_.primaryContact, Data::KeswinIni::instance().getInstantPresenceExpireTime(), false);
}

InstantPresenceController::~InstantPresenceController() {
  VRQ_TRACE_FUNCTION();
  cancelGuardTimer();
}

void InstantPresenceController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void InstantPresenceController::viewDetached() { viewId_ = -1; }

void InstantPresenceController::attachWindow(int viewId) {
  viewId_ = viewId;
  viewAttached();
}

bool InstantPresenceController::isPresenceEnabled() const {
  return (getEnabledFeatures() & VRQ::Data::ServicePackage::Presence) != 0;
}

void InstantPresenceController::setPresenceChangedListener(IPresenceChangedListener* listener) {
  listener_ = listener;
}

void InstantPresenceController::cancelGuardTimer() {
  if (guardTimer_ == nullptr) return;
  scheduler_.cancel(guardTimer_);
  guardTimer_ = nullptr;
}

void InstantPresenceController::notifyPresenceChange(int state, const std::wstring& note) {
  // The timer that brought us here has fired, or there is none.
  guardTimer_ = nullptr;
  // The window shows the contact as this controller holds it.
  contact_.summaryPresence = PresenceStatusInfo(state, note, false);
  if (listener_ != nullptr) listener_->onPresenceChanged(state, note);
}

void InstantPresenceController::onPresenceChange(const VRQ::Net::ServicePackages::PresenceChange& change) {
  // Reports of another address are another query's.
  if (change.address != getAddress()) return;
  AdhocPresenceQuery::onPresenceChange(change);
  contact_.multiPresence = Data::SimpleMultiPresenceInfo(change.devices);
  if (isPresenceEnabled() && listener_ != nullptr) {
    const auto aggregate = change.devices.find(AggregatedDevice);
    if (aggregate == change.devices.end()) return;
    cancelGuardTimer();
    const PresenceStatusInfo& status = aggregate->second;
    if (Data::KeswinIni::instance().getImmediatePresenceNotify() || !status.isAutomaticPresence()) {
      notifyPresenceChange(status.getPresenceState(), status.getNote());
    } else {
      guardTimer_ = scheduler_.schedule(
          bindToLife(life_, this, &InstantPresenceController::notifyPresenceChange, status.getPresenceState(),
                     status.getNote()),
          getMainActionQueue(), ACE_Time_Value(Data::PresenceSubscriptionManager::autoPresenceGuardTime_), false);
    }
  }
  Data::Directory::instance().onContactMultiPresenceChanged(change.address, contact_.multiPresence);
}

void InstantPresenceController::onSubscribeError(const VRQ::Net::ServicePackages::Subscription& subscription,
                                                 int error) {
  if (subscription.address != getAddress()) return;
  AdhocPresenceQuery::onSubscribeError(subscription, error);
  if (error == kForbidden) {
    notifyPresenceChange(PresenceStatusInfo::Forbidden, PresenceStatusInfo::Note_NotConnectedForbidden_);
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "InstantPresenceController::onSubscribeError, errorCode = "
                                      << error << "No action required for the error codes different from 403.");
}

void InstantPresenceController::onPresenceInfoLoss(const std::wstring& address) {
  if (address != getAddress()) return;
  AdhocPresenceQuery::onPresenceInfoLoss(address);
  if (listener_ == nullptr) return;
  if (isPresenceEnabled()) {
    listener_->onPresenceChanged(PresenceStatusInfo::Unknown, std::wstring());
  } else {
    listener_->onPresenceDisabled();
  }
}

void InstantPresenceController::onTerminalNotifyReceived(const std::wstring& address) {
  if (address != getAddress() || viewId_ < 0) return;
  ClientContext::current().buddyList().closeView(static_cast<unsigned long>(viewId_));
}

void InstantPresenceController::close(bool destroyView) {
  VRQ_TRACE_FUNCTION();
  if (!contact_.primaryContact.empty() && isActive()) unsubscribe();
  UI::InstantPresenceWindowManager::instance().removeManagedContact(contact_);
  if (!destroyView) return;
  const int viewId = viewId_;
  if (viewId >= 0) {
    BuddyListServices& services = ClientContext::current().buddyList();
    services.destroyView(static_cast<unsigned long>(viewId));
    services.removeController(static_cast<unsigned long>(viewId));
  }
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
