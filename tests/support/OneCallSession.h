#pragma once
// A session of session routing that holds one call and nothing else: the
// call answers as the test sets it, and stopping the session takes it out
// of the routing.

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "support/IdleCallListener.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQTest {

template <class Call = IdleCallListener>
class OneCallSession : public VRQ::Controller::ISessionListener {
 public:
  explicit OneCallSession(VRQ::Controller::SessionListenersManager& routing) : routing_(routing) {}
  Call call;
  int stops = 0;
  VRQ::Controller::INewCallListener* getNewCallListener() override { return &call; }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return nullptr; }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo&) override {}
  void updateCurrentPartyInfo() override {}
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return VRQ::Net::RemotePartyInfo(); }
  void stopSession(bool) override {
    ++stops;
    routing_.unregisterListener(this);
  }

 private:
  VRQ::Controller::SessionListenersManager& routing_;
};

}  // namespace VRQTest
