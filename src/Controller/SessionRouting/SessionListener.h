#pragma once
// The faces of one open session and of everything that owns a call, towards
// the session listeners manager, and the record a new session is built from.

#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/CallTypes.h"
#include "vrqnetwork/CollabListeners.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Data {
struct CallPickupEntry;
}
namespace Controller {

class IActivatedIMHandler;
class INewInstantMessageHandler;
class IPreemptionHandler;

// The collaboration face of a session: the routing hands it the session's
// collaborations and web pushes and asks it what is alive. The slot order is
// fixed.
class INewCollabHandler {
 public:
  virtual ~INewCollabHandler() = default;
  virtual bool isCollabAlive() const = 0;
  virtual bool hasActiveCollab() const = 0;
  virtual bool isAppSharingCollabAlive() const = 0;
  virtual bool isMultiCollabAlive() const = 0;
  virtual bool isCollabPluginAlive() const = 0;
  virtual void onNewCollaboration(Net::CollaborationHandler* handler,
                                  const Net::INewCollabListener::CollabDetails& details) = 0;
  virtual void onNewWebPush(Net::InstantMessageHandler* handler,
                            const Net::INewCollabListener::CollabDetails& details) = 0;
  virtual bool setPreemptionHandler(IPreemptionHandler* handler) = 0;
};

// A collaboration of a kind the user started with the session's party from
// elsewhere.
class IActivatedCollabHandler {
 public:
  virtual ~IActivatedCollabHandler() = default;
  virtual void onCollabActivated(int type) = 0;
};

// A preemption waiting for a session to let go of what it holds.
class IPreemptionHandler {
 public:
  virtual ~IPreemptionHandler() = default;
  virtual void onPreempted() = 0;
};

// Everything that can own a call. The slot order is fixed.
class INewCallListener {
 public:
  virtual ~INewCallListener() = default;
  // 0 no call, 1 incoming being set up, 2 outgoing being set up, 3 held or
  // parked, 4 any other live state, 5 ended, 6 preempted.
  virtual int getCallState() { return 0; }
  virtual bool isCallAlive() = 0;
  virtual bool isCallParked() = 0;
  virtual bool isCallonHold() = 0;
  virtual bool isRetrievingParkedCall() = 0;
  // 1 incoming, 2 outgoing, 0 no live call.
  virtual int getCallDirection() = 0;
  virtual bool isCallFullScreen() { return false; }
  virtual bool isCallPreempted() { return false; }
  virtual Net::MlppResourcePriority getCallPriority() { return Net::MlppResourcePriority(-1); }
  virtual void onNewCall(Net::ConvergedCall* call, const Net::INewCallListener::CallDetails& details,
                         int callLogId) = 0;
  virtual void onNewCall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                         int callLogId) = 0;
  virtual void onNewPickupCall(const Data::CallPickupEntry& /*entry*/) {}
  virtual void onNewDL3Call(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                            int callLogId) = 0;
  virtual void onNewCSTACall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                             int callLogId) = 0;
  virtual void onSessionRefresh() {}
  virtual bool preemptCall(IPreemptionHandler* /*handler*/) { return false; }
  virtual void onCallCountChange(int count) = 0;
  virtual void onCallSuspended(bool /*suspended*/) {}
  virtual void answerCall() = 0;
  virtual void ignoreCall() = 0;
  virtual Net::CallHandler* getCallHandler() = 0;
  virtual void onTransferRequest(Net::CallHandler* call, const std::wstring& from, const std::wstring& target,
                                 unsigned transferId, const Net::MlppResourcePriority& priority) = 0;
};

// A call listener that holds a call offered for pickup is passed over when
// sessions are matched to a party (the call controller implements it).
class IPickupOfferHolder {
 public:
  virtual ~IPickupOfferHolder() = default;
  virtual bool holdsPickupOffer() const = 0;
};

// The call controller's face for a taken-over call: the call goes back to the
// holder whose pickup request named it.
class IPickupTaker : public IPickupOfferHolder {
 public:
  // The owner its pickup request gave the network library.
  virtual const void* pickupRequester() const = 0;
  virtual const Data::CallPickupEntry& pickupOffer() const = 0;
  virtual void pickingUpCall(Net::CallHandler* handler, int callLogId) = 0;
};

// One open session (one remote party). The slot order is fixed.
class ISessionListener {
 public:
  virtual ~ISessionListener() = default;
  virtual INewCallListener* getNewCallListener() = 0;
  virtual IActivatedIMHandler* getActivatedIMHandler() = 0;
  virtual INewInstantMessageHandler* getNewInstantMessageHandler() = 0;
  virtual IActivatedCollabHandler* getActivatedCollabHandler() = 0;
  virtual INewCollabHandler* getNewCollabHandler() = 0;
  virtual void updateRemotePartyInfo(const Net::RemotePartyInfo& party) = 0;
  virtual void updateCurrentPartyInfo() = 0;
  virtual Net::RemotePartyInfo getRemotePartyInfo() = 0;
  virtual void stopSession(bool flag) = 0;
};

// What a new session controller is built from.
struct SessionViewParams {
  // 0 call session, 1 voice-mail call, 2 Duoline, 3 DL3, 5 CSTA.
  int kind = 0;
  Net::RemotePartyInfo remoteParty;    // possibly enriched from the address book
  Net::RemotePartyInfo reportedParty;  // as the network reported it
  bool incoming = false;
  bool parked = false;
  bool docked = false;  // set by the view manager for the call dock
  int pickupKind = 0;   // 0 none, 1 group pickup, 2 directed pickup
};

}  // namespace Controller
}  // namespace VRQ
