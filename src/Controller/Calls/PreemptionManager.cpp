#include "Controller/Calls/PreemptionManager.h"

#include <algorithm>

#include "Controller/Calls/CallServices.h"
#include "Controller/SessionRouting/IMSessionHandlers.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Controller {

namespace {

// The run's manager, made by initInstance.
std::unique_ptr<PreemptionManager>& theInstance() { return Misc::Runtime::current().place<PreemptionManager>(); }

using Priority = Net::MlppResourcePriority;
using PriorityData = Net::ServicePackage::MLPPPriorityData;

bool priorityData(const Data::ServicePackage& package, const Priority& p, PriorityData& out) {
  return package.getMlppPriorityData(p.getValue(), p.getNetworkDomain(), out);
}

}  // namespace

// ---- PreemptionHandler --------------------------------------------------------

PreemptionHandler::PreemptionHandler(Net::CallHandler* call, const CallDetails& details, ISessionListener* session,
                                     int callLogId, int kind, Net::INetwork& network)
    : callHandler_(call),
      callDetails_(details),
      sessionListener_(session),
      callLogId_(callLogId),
      kind_(kind),
      network_(network) {
  if (callHandler_ != nullptr) network_.callHandler_AddRef(callHandler_);
}

PreemptionHandler::~PreemptionHandler() {
  if (callHandler_ != nullptr) network_.callHandler_Release(callHandler_);
}

Net::CallHandler* PreemptionHandler::takeCall() {
  Net::CallHandler* call = callHandler_;
  callHandler_ = nullptr;
  return call;
}

bool PreemptionHandler::start() {
  VRQ_ASSERT_MSG(sessionListener_, "Session listener is invalid");
  if (sessionListener_ == nullptr) return false;
  if (callHandler_ != nullptr) network_.callHandler_Ringing(callHandler_);
  if (kind_ == PreemptCall) {
    INewCallListener* callListener = sessionListener_->getNewCallListener();
    VRQ_ASSERT_MSG(sessionListener_->getNewCallListener(), "Call listener is invalid");
    return callListener != nullptr && callListener->preemptCall(this);
  }
  if (kind_ == PreemptCollab) {
    INewCollabHandler* collab = sessionListener_->getNewCollabHandler();
    VRQ_ASSERT_MSG(sessionListener_->getNewCollabHandler(), "Collab handler is invalid");
    if (collab != nullptr && collab->setPreemptionHandler(this)) {
      sessionListener_->stopSession(true);
      return true;
    }
    return false;
  }
  return false;
}

void PreemptionHandler::preempt(Net::CallHandler* call, const CallDetails& details, int callLogId) {
  if (callHandler_ != nullptr) {
    network_.callHandler_Preempt(callHandler_);
    network_.callHandler_Release(callHandler_);
  }
  callHandler_ = call;
  if (callHandler_ != nullptr) network_.callHandler_AddRef(callHandler_);
  callDetails_ = details;
  callLogId_ = callLogId;
}

void PreemptionHandler::onPreempted() {
  if (PreemptionManager* manager = PreemptionManager::instance()) manager->preemptionComplete(this);
}

// ---- PreemptionManager --------------------------------------------------------

void PreemptionManager::initInstance() { initInstance(SessionListenersManager::instance(), nullptr); }

void PreemptionManager::initInstance(SessionListenersManager& sessions, Net::INetwork* network) {
  theInstance().reset();
  Net::INetwork* net = network != nullptr ? network : Net::INetwork::instance();
  theInstance() = std::make_unique<PreemptionManager>(sessions, *net);
  sessions.setPreemptionStarter(&PreemptionManager::startPreemptionOfInstance);
}

void PreemptionManager::exitInstance() { theInstance().reset(); }

PreemptionManager* PreemptionManager::instance() {
  VRQ_ASSERT_MSG(theInstance().get(), "PreemptionManager instance not initialized!");
  return theInstance().get();
}

int PreemptionManager::startPreemptionOfInstance(Net::CallHandler* call, const CallDetails& details, int callLogId) {
  PreemptionManager* manager = instance();
  return manager != nullptr ? manager->startPreemption(call, details, callLogId) : NoPreemption;
}

PreemptionManager::PreemptionManager(SessionListenersManager& sessions, Net::INetwork& network)
    : sessions_(sessions), network_(network), data_(sessions.data()) {}

// Handlers still waiting give their calls back with them.
PreemptionManager::~PreemptionManager() {
  sessions_.setPreemptionStarter(nullptr);
  handlers_.clear();
}

bool PreemptionManager::canPreempt(const Priority& preemptor, const Priority& target) const {
  if (!preemptor.hasPriority() || !target.hasPriority()) return false;
  if (!equalsIgnoreCase(preemptor.getPrecedenceDomain(), target.getPrecedenceDomain())) return false;
  const auto package = data_.provisioning.getServicePackage();
  if (!package) return false;
  PriorityData preemptorData;
  if (!priorityData(*package, preemptor, preemptorData)) return false;
  PriorityData targetData;
  if (!priorityData(*package, target, targetData)) return true;
  return preemptorData.canPreempt(targetData);
}

int PreemptionManager::comparePrecedence(const Priority& first, const Priority& second) const {
  if (!first.hasPriority() || !second.hasPriority()) return NotComparable;
  const auto package = data_.provisioning.getServicePackage();
  if (!package) return NoServicePackage;
  PriorityData a;
  if (!priorityData(*package, first, a)) return FirstUnknown;
  PriorityData b;
  if (!priorityData(*package, second, b)) return SecondUnknown;
  if (a.order == b.order) return SamePrecedence;
  return a.order > b.order ? FirstLower : FirstHigher;
}

int PreemptionManager::startPreemption(Net::CallHandler* call, const CallDetails& details, int callLogId) {
  const SessionListenersManager::SessionList& sessions = sessions_.getAllSessions();
  if (data_.ini.preemptUnansweredFirst()) {
    const int result = preemptUnansweredSessions(call, details, callLogId);
    if (result != NoPreemption) return result;
  }
  for (const auto& handler : handlers_) {
    if (handler->getCallHandler() != nullptr && canPreempt(details.priority, handler->getCallDetails().priority)) {
      handler->preempt(call, details, callLogId);
      return PreemptionInProgress;
    }
  }
  if (static_cast<int>(sessions.size()) < data_.ini.maxSessions()) return NoPreemption;
  return preemptSession(call, details, callLogId);
}

int PreemptionManager::preemptUnansweredSessions(Net::CallHandler* call, const CallDetails& details, int callLogId) {
  int result = NoPreemption;
  const Priority& priority = details.priority;
  const auto package = data_.provisioning.getServicePackage();
  Net::ServicePackage::MLPPNamespaceConfig space;
  if (!priority.hasPriority() || !package || !package->getMLPPNamespace(priority.getNetworkDomain(), space))
    return NoPreemption;
  bool handlerCreated = false;
  // Stopping a session can change the registry: walk a copy.
  const SessionListenersManager::SessionList sessions = sessions_.getAllSessions();
  for (ISessionListener* session : sessions) {
    INewCallListener* callListener = session->getNewCallListener();
    if (callListener == nullptr) continue;
    const bool alive = callListener->isCallAlive();
    const Priority existing = callListener->getCallPriority();
    if (alive && callListener->getCallDirection() == 1 &&
        Data::ServicePackage::isEmergencyDomain(existing.getNetworkDomain()) &&
        package->getMLPPUserConfig().isRoutine(priority.getValue())) {
      VRQ_ASSERT_MSG(result != PreemptionInProgress, "Precedence call blocked by 911 is awaiting preemption");
      return PreemptionFailed;
    }
    if (!alive || callListener->getCallState() != 1) continue;
    const int comparison = comparePrecedence(priority, existing);
    if (comparison == FirstLower) {
      VRQ_ASSERT_MSG(result != PreemptionInProgress, "blocked call priority is awaiting preemption");
      return PreemptionFailed;
    }
    if (comparison != FirstHigher || !canPreempt(priority, existing)) continue;
    if (handlerCreated) {
      network_.callHandler_Preempt(callListener->getCallHandler());
      continue;
    }
    handlerCreated = true;
    auto handler = std::make_unique<PreemptionHandler>(call, details, session, callLogId,
                                                       PreemptionHandler::PreemptCall, network_);
    if (handler->start()) {
      handlers_.push_back(std::move(handler));
      result = PreemptionInProgress;
    } else {
      handler.reset();
      network_.callHandler_Preempt(callListener->getCallHandler());
    }
  }
  return result;
}

int PreemptionManager::preemptSession(Net::CallHandler* call, const CallDetails& details, int callLogId) {
  const SessionListenersManager::SessionList sessions = sessions_.getAllSessions();
  VRQ_ASSERT_MSG(!sessions.empty(), "preemptSession - there are no sessions to preempt!");
  ISessionListener* idleSession = nullptr;
  ISessionListener* collabOnlySession = nullptr;
  ISessionListener* imOnlySession = nullptr;
  ISessionListener* imCollabSession = nullptr;
  ISessionListener* candidate = nullptr;
  int candidateState = 0;
  Priority candidatePriority;
  for (ISessionListener* session : sessions) {
    INewCallListener* callListener = session->getNewCallListener();
    if (callListener != nullptr && callListener->isCallAlive()) {
      if (callListener->isCallPreempted())
        return createPreemptionHandler(call, details, session, callLogId, PreemptionHandler::PreemptCall);
      if (imCollabSession != nullptr || collabOnlySession != nullptr || imOnlySession != nullptr) continue;
      const int state = callListener->getCallState();
      const Priority priority = callListener->getCallPriority();
      if (state == 5 || state == 6 || !canPreempt(details.priority, priority)) continue;
      if (candidate == nullptr) {
        candidate = session;
      } else if (comparePrecedence(candidatePriority, priority) == SamePrecedence) {
        if (state >= candidateState) continue;
        candidate = session;
      } else if (canPreempt(candidatePriority, priority)) {
        candidate = session;
      } else {
        continue;
      }
      candidateState = state;
      candidatePriority = priority;
      continue;
    }
    INewCollabHandler* collab = session->getNewCollabHandler();
    INewInstantMessageHandler* im = session->getNewInstantMessageHandler();
    if (callListener == nullptr && collab == nullptr && im == nullptr) {
      session->stopSession(true);
      return NoPreemption;
    }
    const bool collabAlive = collab != nullptr && collab->isCollabAlive();
    const bool imActive = im != nullptr && im->inActiveIM();
    ISessionListener*& kind = collabAlive && imActive ? imCollabSession
                              : collabAlive           ? collabOnlySession
                              : imActive              ? imOnlySession
                                                      : idleSession;
    if (kind == nullptr) kind = session;
  }
  // A session whose collaboration is alive waits for it; any other gives
  // way at once.
  auto giveWay = [&](ISessionListener* session, INewCollabHandler* collab) {
    if (collab != nullptr && collab->isCollabAlive())
      return createPreemptionHandler(call, details, session, callLogId, PreemptionHandler::PreemptCollab);
    session->stopSession(true);
    return static_cast<int>(NoPreemption);
  };
  if (idleSession != nullptr) return giveWay(idleSession, nullptr);
  if (collabOnlySession != nullptr) {
    VRQ_ASSERT_MSG(collabOnlySession->getNewCollabHandler(), "collab only handler is NULL");
    return giveWay(collabOnlySession, collabOnlySession->getNewCollabHandler());
  }
  if (imOnlySession != nullptr) return giveWay(imOnlySession, nullptr);
  if (imCollabSession != nullptr) {
    VRQ_ASSERT_MSG(imCollabSession->getNewCollabHandler(), "imcollab handler is NULL");
    return giveWay(imCollabSession, imCollabSession->getNewCollabHandler());
  }
  if (candidate != nullptr)
    return createPreemptionHandler(call, details, candidate, callLogId, PreemptionHandler::PreemptCall);
  return PreemptionFailed;
}

int PreemptionManager::createPreemptionHandler(Net::CallHandler* call, const CallDetails& details,
                                               ISessionListener* session, int callLogId, int kind) {
  auto handler = std::make_unique<PreemptionHandler>(call, details, session, callLogId, kind, network_);
  if (!handler->start()) return PreemptionFailed;
  handlers_.push_back(std::move(handler));
  return PreemptionInProgress;
}

void PreemptionManager::preemptionComplete(PreemptionHandler* handler) {
  if (handler == nullptr) return;
  auto it = std::find_if(handlers_.begin(), handlers_.end(),
                         [handler](const std::unique_ptr<PreemptionHandler>& h) { return h.get() == handler; });
  if (it == handlers_.end()) return;
  std::shared_ptr<PreemptionHandler> done = std::move(*it);
  handlers_.erase(it);
  // The preempted session stops on the main queue once its call has ended;
  // the waiting call follows it there, so that it arrives after that
  // session is gone, as any new call does, and finds its room.
  const Functor handBack = bindToLife(life_, [this, done] {
    // The routing owns the reference from here, as with any new call.
    if (Net::CallHandler* call = done->takeCall())
      sessions_.handleNewCall(nullptr, call, done->getCallDetails(), done->getCallLogId());
  });
  if (ActionQueue* queue = ClientContext::current().calls().mainQueue())
    queue->push_back(handBack, ActionQueue::kNormalPriority);
  else
    handBack();
}

}  // namespace Controller
}  // namespace VRQ
