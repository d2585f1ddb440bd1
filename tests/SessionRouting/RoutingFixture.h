#pragma once
// Test sessions, call listeners and windows for the session listeners
// manager; each writes what reaches it as short lines into one journal.

#include <memory>
#include <string>
#include <vector>

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "vrqnetwork/INetwork.h"

#include "support/Lines.h"

namespace VRQTest {

// The calls of the scenario: bob answers, carol calls in after a second.
extern const char* const kCarolCalls;

// Writes every event of a call as "<name> <event>".
class EventLine : public VRQ::Net::ICallEventListener {
 public:
  EventLine(Lines& journal, std::string name) : journal_(journal), name_(std::move(name)) {}
  void onPrackTransaction(bool s) override { put("prack " + std::to_string(s)); }
  void onRinging(bool) override { put("ringing"); }
  void onActivated(int q, bool) override { put("activated " + std::to_string(q)); }
  void onCallAnswered() override { put("answered"); }
  void onCallPartyChanged(const VRQ::Net::RemotePartyInfo&) override { put("party"); }
  void onCallPrecedenceChanged(const VRQ::Net::MlppResourcePriority&) override { put("precedence"); }
  void onHold(int t) override { put("hold " + std::to_string(t)); }
  void onPreempted() override { put("preempted"); }
  void onHangUp(int r) override { put("hangup " + std::to_string(r)); }
  void onCallDone() override { put("done"); }
  void onOutgoingCallFailed(int r, const std::wstring&, const std::wstring&) override {
    put("failed " + std::to_string(r));
  }
  void onPickingUpCallFailed(const std::wstring&) override { put("pickup failed"); }
  void onMuted(bool m) override { put("muted " + std::to_string(m)); }
  void onTransferResult(int r, const std::wstring&, int) override { put("transfer " + std::to_string(r)); }
  void onTransferInitiated() override { put("transfer initiated"); }
  void onActivationFailed(int k) override { put("activation failed " + std::to_string(k)); }
  void onCallParkToken(const std::wstring&) override { put("park token"); }
  void onCallParkEvent(int e) override { put("park " + std::to_string(e)); }
  void onVideoDirectionChanged(int) override { put("video direction"); }
  void onVideoWindowSizeChanged(int) override { put("video size"); }
  void onVideoStatusMessage(int) override { put("video status"); }
  void onVideoPaused(bool) override { put("video paused"); }

 private:
  void put(const std::string& what) { journal_.push_back(name_ + " " + what); }
  Lines& journal_;
  std::string name_;
};

// A call owner that takes a call, registers one or two event listeners and
// gives the handle back when the call is done (or at its end).
class TestCall : public VRQ::Controller::INewCallListener {
 public:
  TestCall(Lines& journal, std::string name, VRQ::Controller::SessionListenersManager& manager,
           VRQ::Net::INetwork& net, int eventListeners = 1);
  ~TestCall() override;
  bool alive = false;
  bool parked = false;
  bool held = false;
  bool retrieving = false;
  bool fullScreen = false;
  VRQ::Net::CallHandler* call = nullptr;

  bool isCallAlive() override { return alive; }
  bool isCallParked() override { return parked; }
  bool isCallonHold() override { return held; }
  bool isRetrievingParkedCall() override { return retrieving; }
  int getCallDirection() override { return alive ? 1 : 0; }
  bool isCallFullScreen() override { return fullScreen; }
  // A Duoline call is kept (and given back at the end) without events.
  void onNewCall(VRQ::Net::ConvergedCall* handle, const VRQ::Net::INewCallListener::CallDetails& details,
                 int callLogId) override;
  void onNewCall(VRQ::Net::CallHandler* handle, const VRQ::Net::INewCallListener::CallDetails& details,
                 int callLogId) override;
  void onNewDL3Call(VRQ::Net::CallHandler* handle, const VRQ::Net::INewCallListener::CallDetails& details,
                    int callLogId) override;
  void onNewCSTACall(VRQ::Net::CallHandler* handle, const VRQ::Net::INewCallListener::CallDetails& details,
                     int callLogId) override;
  VRQ::Net::ConvergedCall* convCall = nullptr;
  VRQ::Net::INewCallListener::CallDetails details;
  void onCallCountChange(int count) override { journal_.push_back(name_ + " count " + std::to_string(count)); }
  void onCallSuspended(bool s) override { journal_.push_back(name_ + (s ? " suspended" : " resumed")); }
  void answerCall() override {}
  void ignoreCall() override {}
  VRQ::Net::CallHandler* getCallHandler() override { return call; }
  void onTransferRequest(VRQ::Net::CallHandler*, const std::wstring&, const std::wstring&, unsigned,
                         const VRQ::Net::MlppResourcePriority&) override {
    journal_.push_back(name_ + " transfer request");
  }

 private:
  class Events;
  void take(const std::string& kind, VRQ::Net::CallHandler* handle,
            const VRQ::Net::INewCallListener::CallDetails& details, int callLogId);
  Lines& journal_;
  std::string name_;
  VRQ::Controller::SessionListenersManager& manager_;
  VRQ::Net::INetwork& net_;
  int eventListeners_;
  std::vector<std::unique_ptr<VRQ::Net::ICallEventListener>> events_;
};

// A session of one party with an optional call owner.
class TestSession : public VRQ::Controller::ISessionListener {
 public:
  TestSession(VRQ::Net::RemotePartyInfo party, TestCall* call) : party_(std::move(party)), call_(call) {}
  VRQ::Controller::INewCallListener* getNewCallListener() override { return call_; }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return nullptr; }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& party) override { party_ = party; }
  void updateCurrentPartyInfo() override { ++updates; }
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return party_; }
  void stopSession(bool) override {}
  int updates = 0;

 private:
  VRQ::Net::RemotePartyInfo party_;
  TestCall* call_;
};

// The windows: a new session window is a TestSession with a TestCall that
// registers itself, as a session controller does.
class TestViews : public VRQ::Controller::ISessionViews {
 public:
  TestViews(Lines& journal, VRQ::Controller::SessionListenersManager& manager, VRQ::Net::INetwork& net)
      : journal_(journal), manager_(manager), net_(net) {}
  ~TestViews() override;
  bool canOpen = true;
  bool failCreate = false;
  VRQ::Controller::SessionViewParams lastParams;
  int eventListeners = 1;
  std::vector<std::unique_ptr<TestCall>> calls;
  std::vector<std::unique_ptr<TestSession>> sessions;

  bool canOpenMoreWindows(int) override { return canOpen; }
  unsigned long createSessionView(int type, VRQ::Controller::SessionViewParams* params, bool converged) override;
  bool showView(unsigned long viewId, int state) override {
    journal_.push_back("show " + std::to_string(viewId) + " " + std::to_string(state));
    return true;
  }
  unsigned long createView(unsigned long viewId, void*, bool) override {
    journal_.push_back("view " + std::to_string(viewId));
    return INVALID_VIEW_ID;
  }
  void infoBox(const std::wstring& text, const std::wstring&, int, int) override;

 private:
  Lines& journal_;
  VRQ::Controller::SessionListenersManager& manager_;
  VRQ::Net::INetwork& net_;
};

}  // namespace VRQTest
