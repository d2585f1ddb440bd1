#pragma once
// Precedence (MLPP) preemption: when no further session may open for a new
// incoming call, the manager decides by precedence whether the call is
// refused, simply proceeds, or waits while an existing session gives way.
// A handler keeps each waiting call until its session is gone and then
// routes it again as a fresh new call. UI thread only.

#include <list>
#include <memory>

#include "Controller/Context/ClientData.h"
#include "Controller/SessionRouting/SessionListener.h"
#include "Misc/Liveness.h"
#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Net {
class INetwork;
}
namespace Controller {

class PreemptionManager;
class SessionListenersManager;

// One preemption in progress: the waiting precedence call and the session
// being preempted for it.
class PreemptionHandler : public IPreemptionHandler {
 public:
  using CallDetails = Net::INewCallListener::CallDetails;
  enum Kind { PreemptCall = 0, PreemptCollab = 1 };

  // Takes a reference of its own on `call`: the call stays valid while it
  // waits, even when its caller gives up meanwhile.
  PreemptionHandler(Net::CallHandler* call, const CallDetails& details, ISessionListener* session, int callLogId,
                    int kind, Net::INetwork& network);
  ~PreemptionHandler() override;
  PreemptionHandler(const PreemptionHandler&) = delete;
  PreemptionHandler& operator=(const PreemptionHandler&) = delete;

  bool start();
  // A still higher precedence call takes the place of the waiting one,
  // which the network preempts.
  void preempt(Net::CallHandler* call, const CallDetails& details, int callLogId);
  void onPreempted() override;

  Net::CallHandler* getCallHandler() const { return callHandler_; }
  const CallDetails& getCallDetails() const { return callDetails_; }
  ISessionListener* getSession() const { return sessionListener_; }
  int getCallLogId() const { return callLogId_; }
  // Hands the waiting call, with the reference held on it, to the caller.
  Net::CallHandler* takeCall();

 private:
  Net::CallHandler* callHandler_;
  CallDetails callDetails_;
  ISessionListener* sessionListener_;
  int callLogId_;
  int kind_;
  Net::INetwork& network_;
};

class PreemptionManager {
 public:
  using CallDetails = Net::INewCallListener::CallDetails;
  // The answers of startPreemption; the routing's own values.
  enum Result { PreemptionFailed = 0, NoPreemption = 1, PreemptionInProgress = 2 };
  enum Comparison {
    NoServicePackage = 0,
    NotComparable = 1,
    FirstUnknown = 2,
    SecondUnknown = 3,
    SamePrecedence = 4,
    FirstLower = 5,
    FirstHigher = 6,
  };

  // The application's: over the routing's singleton and the library's facade.
  static void initInstance();
  // Over the given routing and network (null: the library's facade).
  static void initInstance(SessionListenersManager& sessions, Net::INetwork* network);
  static void exitInstance();
  static PreemptionManager* instance();
  // The routing's way in while an instance exists.
  static int startPreemptionOfInstance(Net::CallHandler* call, const CallDetails& details, int callLogId);

  PreemptionManager(SessionListenersManager& sessions, Net::INetwork& network);
  virtual ~PreemptionManager();
  PreemptionManager(const PreemptionManager&) = delete;
  PreemptionManager& operator=(const PreemptionManager&) = delete;

  int startPreemption(Net::CallHandler* call, const CallDetails& details, int callLogId);
  bool canPreempt(const Net::MlppResourcePriority& preemptor, const Net::MlppResourcePriority& target) const;
  int comparePrecedence(const Net::MlppResourcePriority& first, const Net::MlppResourcePriority& second) const;
  int preemptUnansweredSessions(Net::CallHandler* call, const CallDetails& details, int callLogId);
  int preemptSession(Net::CallHandler* call, const CallDetails& details, int callLogId);
  int createPreemptionHandler(Net::CallHandler* call, const CallDetails& details, ISessionListener* session,
                              int callLogId, int kind);
  void preemptionComplete(PreemptionHandler* handler);

  const std::list<std::unique_ptr<PreemptionHandler>>& preemptionsInProgress() const { return handlers_; }

 private:
  SessionListenersManager& sessions_;
  Net::INetwork& network_;
  ClientData data_;
  std::list<std::unique_ptr<PreemptionHandler>> handlers_;
  // A hand-back queued after the manager went does nothing but release its
  // call.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
