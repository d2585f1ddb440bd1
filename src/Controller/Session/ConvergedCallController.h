#pragma once
// The controller of a call of the paired desk phone (Duoline): the phone
// carries the voice, the client follows the call, adds video and lets the
// user hang up. It keeps the call's call-log entry and republishes every
// event to its session, the docked call and the Duoline call panel.

#include "Controller/SessionRouting/SessionListener.h"
#include "Misc/HandlerList.h"
#include "ViewKit/Views/IController.h"
#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/RemotePartyInfo.h"

namespace VRQ {
namespace Net {
class ConvCallHandler;
}
namespace Controller {

class CallServices;

class InSessionController;

class IConvCallListener {
 public:
  virtual ~IConvCallListener() = default;
  virtual void convCallBegins(bool incoming) = 0;
  virtual void convCallAnswered() = 0;
  virtual void convCallEnds() = 0;
  virtual void convCallHoldEvent(bool heldRemotely) = 0;
  virtual void convCallVideoEvent(unsigned event) = 0;
  virtual void convCallVideoSizeEvent(int size) = 0;
  virtual void convCallRemotePartyChanged(const VRQ::Net::RemotePartyInfo& party) = 0;
};

class ConvergedCallController : public IController, public INewCallListener, public Net::IConvCallEventListener {
 public:
  class IConvCallEventHandler {
   public:
    virtual ~IConvCallEventHandler() = default;
    virtual void onVideoStatusChanged(unsigned status) = 0;
    virtual void onNetworkMonitoringUpdated(int type, int value) = 0;
  };

  explicit ConvergedCallController(CallServices& services, InSessionController* owner = nullptr);
  ~ConvergedCallController() override;
  ConvergedCallController(const ConvergedCallController&) = delete;
  ConvergedCallController& operator=(const ConvergedCallController&) = delete;

  // ---- IController ----
  void viewAttached() override;
  void viewDetached() override;

  // ---- The user's requests; without a call each is refused with a line ----
  virtual void hangUp();
  virtual void togglePreview();
  virtual void setVideoWindowSize(int size);
  virtual void toggleCamera(bool start);
  virtual void endVideo();
  virtual void updateVideoWindowSize();
  // Remembered without a call too: the next call gets them.
  virtual void setWindows(Net::VideoWindows* windows);
  // The video status the media monitoring reports for the Duoline call.
  virtual void onVideoStatus(int status);
  // The Duoline call's own handle, as the media monitoring names it.
  virtual VRQ::Net::ConvCallHandler* getConvCallHandler() { return callHandler_; }
  void fireVideoStatusChanged(unsigned status);
  // The party of the current (or last) call, as the network last told it.
  const Net::RemotePartyInfo& getRemoteParty() const { return remoteParty_; }
  void fireNetworkMonitoringUpdated(int type, int value);

  // ---- INewCallListener ----
  int getCallState() override;
  bool isCallAlive() override { return callHandler_ != nullptr; }
  bool isCallParked() override { return false; }
  bool isCallonHold() override { return onHold_; }
  bool isRetrievingParkedCall() override { return false; }
  int getCallDirection() override;
  void onNewCall(Net::ConvergedCall* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  void onNewCall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details, int callLogId) override;
  void onNewDL3Call(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                    int callLogId) override;
  void onNewCSTACall(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details,
                     int callLogId) override;
  void onCallCountChange(int) override {}
  void answerCall() override {}
  void ignoreCall() override {}
  Net::CallHandler* getCallHandler() override { return nullptr; }
  void onTransferRequest(Net::CallHandler* call, const std::wstring& from, const std::wstring& target,
                         unsigned transferId, const Net::MlppResourcePriority& priority) override;

  // ---- Net::IConvCallEventListener ----
  void onCallDone() override;
  void onHangup(int reason) override;
  void onCallAnswered() override;
  void onHoldEvent(bool onHold) override;
  void onVideoStateChange(int state) override;
  void onVideoSizeChange(int size) override;
  void onVideoDirectionChanged(int direction) override;
  void onConvCallPartyChanged(const Net::RemotePartyInfo& party) override;
  void onVideoStatusMessage(int state) override;

  HandlerList<IConvCallListener> convCallListeners_;
  HandlerList<IConvCallEventHandler> callEventHandlers_;

 protected:
  CallServices& callServices_;
  // The video status a network video state stands for; false: none.
  bool videoStatusOf(int state, unsigned& status);

  Net::ConvergedCall* callHandler_ = nullptr;
  bool incoming_ = false;
  int callLogId_ = -1;
  Net::VideoWindows* windows_ = nullptr;
  bool answered_ = false;
  bool onHold_ = false;
  Net::RemotePartyInfo remoteParty_;
};

}  // namespace Controller
}  // namespace VRQ
