#pragma once
// One parked call of the park list: the call's handle and the details it
// came with, and the listener of its events. The park list lists it until
// the call hangs up; the call's last event (done) deletes it, whether or not
// it is still listed. A record still listed when the list goes (its call
// parked at the exit) goes with the list.

#include "vrqnetwork/CallListeners.h"

namespace VRQ {
namespace Controller {

class ParkListController;

class ParkDetails : public Net::ICallEventListener {
 public:
  ParkDetails(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details, ParkListController* owner);
  ~ParkDetails() override;
  ParkDetails(const ParkDetails&) = delete;
  ParkDetails& operator=(const ParkDetails&) = delete;

  // The owner no longer lists this record (or is gone): never call it again.
  void markDeleted() { deleted_ = true; }
  bool isDeleted() const { return deleted_; }
  Net::CallHandler* getParkedCallHandler() const { return call_; }
  const Net::INewCallListener::CallDetails& getCallDetails() const { return details_; }

  void onPrackTransaction(bool) override {}
  void onRinging(bool) override {}
  void onActivated(int, bool) override {}
  void onCallAnswered() override {}
  void onCallPartyChanged(const Net::RemotePartyInfo&) override {}
  void onCallPrecedenceChanged(const Net::MlppResourcePriority&) override {}
  void onHold(int) override {}
  void onPreempted() override {}
  // Ends the entry; the record stays for the call's last event.
  void onHangUp(int reason) override;
  // Deletes the record.
  void onCallDone() override;
  void onOutgoingCallFailed(int, const std::wstring&, const std::wstring&) override {}
  void onPickingUpCallFailed(const std::wstring& reasonPhrase) override;
  void onMuted(bool) override {}
  void onTransferResult(int, const std::wstring&, int) override {}
  void onTransferInitiated() override {}
  void onActivationFailed(int) override {}
  void onCallParkToken(const std::wstring&) override {}
  // 1 (retrieved) and 2 (gone elsewhere) end the entry.
  void onCallParkEvent(int event) override;
  void onVideoDirectionChanged(int) override {}
  void onVideoWindowSizeChanged(int) override {}
  void onVideoStatusMessage(int) override {}
  void onVideoPaused(bool) override {}

 private:
  Net::CallHandler* call_;
  Net::INewCallListener::CallDetails details_;
  ParkListController* owner_;
  bool deleted_ = false;
};

}  // namespace Controller
}  // namespace VRQ
