#pragma once
// The facade's side of the calls: the book of live calls with their
// listeners, and the sink that turns the backend's call reports into
// listener calls on the callback queue under the event contract.

#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "ClientApiTap.h"
#include "NetworkState.h"
#include "vrqnetwork/CallBackend.h"

namespace VRQ {
namespace Net {

struct CallRecord {
  CallMode mode = CallMode::Sip;
  ICallEventListener* listener = nullptr;
  IMediaFeedbackListener* media = nullptr;
  IConvCallEventListener* conv = nullptr;
  bool hungUp = false;
  int reason = 0;
  bool done = false;
  // A listener registered after the hang-up was told the end by a replay
  // of its own; the call's own done is not told it again.
  ICallEventListener* replayed = nullptr;
  IConvCallEventListener* replayedConv = nullptr;
  // Only watched here (a parked call of the park list): after
  // callHandler_ReleaseCall nothing more is reported.
  bool watchedOnly = false;
  bool silenced = false;
  bool libraryRef = true;
  // What the client API names and describes the call by.
  ClientApiTap::CallInfo info;
};

class INetwork::CallSink : public CallBackend::Events {
 public:
  CallSink(std::shared_ptr<State> state, CallBackend* backend);

  CallId newCallHandle(CallMode mode) override;
  void onNewCall(CallId call, CallMode mode, const INewCallListener::CallDetails& details) override;
  void onPickupCall(CallId call, const NewPickUpCallParams& params) override;
  void onCallEvent(CallId call, const CallEvent& event) override;
  void onNewCallError(const std::wstring& contact, int code) override;
  void onCallCountChange(int count) override;
  void onTransferRequest(CallId call, const std::wstring& from, const std::wstring& target, unsigned transferId,
                         const MlppResourcePriority& priority) override;
  void onCallLogEvent(const INewCallListener::CallLogEvent& event) override;
  void onCallsSuspended(bool suspended) override;
  void onMonitoringData(const std::vector<IMediaMonitoringListener::MonitoringData>& data) override;
  void releaseTakenOver(CallId call) override;
  void onSipDialog(CallId call, const SipDialog& dialog, const std::string& message) override;

  CallBackend* backend() const { return backend_; }
  // The record of a live call of one of `modes`, under the book's lock; an
  // ERROR line naming `operation` when there is none.
  bool check(CallId call, const char* operation, std::initializer_list<CallMode> modes) const;
  void request(CallId call, const char* operation, std::initializer_list<CallMode> modes, CallRequest request);
  void registerListener(CallId call, ICallEventListener* listener);
  void registerConvListener(CallId call, IConvCallEventListener* listener);
  void registerMediaListener(CallId call, IMediaFeedbackListener* listener);
  void releaseCall(CallId call);
  // A reference of the client given back; forgets the call at 0.
  long release(CallId call, CallMode mode);
  long addRef(CallId call, CallMode mode);
  // The live call whose dialog `dialog` names (Call-ID and both tags); 0
  // when none does.
  CallId findByDialog(const SipDialog& dialog) const;
  // The library's knowledge of a live call; false when it is not live.
  bool infoOf(CallId call, ClientApiTap::CallInfo& info) const;
  // Gives back references the client handed over, when no backend takes them.
  void giveBack(const std::vector<CallHandler*>& calls);

  struct Book {
    mutable std::mutex mutex;
    std::map<CallId, CallRecord> calls;
  };

 private:
  void queue(std::function<void()> work);
  template <class L, class TellEnd>
  void registerOn(CallId call, L* listener, L* CallRecord::*slot, L* CallRecord::*replayed, bool duolineOnly,
                  const char* operation, TellEnd tellEnd);
  void releaseLibraryRef(CallId call, CallMode mode);

  std::shared_ptr<State> state_;
  std::shared_ptr<Book> book_;
  CallBackend* backend_;
};

}  // namespace Net
}  // namespace VRQ
