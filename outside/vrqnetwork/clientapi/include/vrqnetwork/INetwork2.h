#pragma once
// The network library's client-API entry point: calls and collaborations
// steered by the dialog identity the controlling program got in an event,
// and the sink the library raises its client-API events into. Every
// operation may be called from any thread (the client API's connection
// threads) and returns at once; outcomes come back as API events. An
// identity that names no live session acts on nothing and raises an
// API__CallNotFoundEvent.

#include <cstdint>
#include <memory>
#include <string>

#include "VRQSoap/IEventDispatchIF.h"

namespace VRQ {
namespace ClientAPI {

class INetwork2 {
 public:
  static INetwork2& instance();
  ~INetwork2();

  // Events go to `dispatch` from now on, on the callback queue; null stops
  // them (events already queued for the old interface are dropped).
  void setEventDispatchIF(IEventDispatchIF* dispatch);
  IEventDispatchIF* eventDispatchIF() const;

  void callHandler_Answer(const VRQClientAPI::API__DialogId& dialogId, bool video, bool deskPhoneActive,
                          const std::wstring& customHeader);
  void callHandler_Hangup(const VRQClientAPI::API__DialogId& dialogId);
  void callHandler_Decline(const VRQClientAPI::API__DialogId& dialogId, const std::wstring& reason);
  void callHandler_Ignore(const VRQClientAPI::API__DialogId& dialogId, bool everywhere);
  void callHandler_Mute(const VRQClientAPI::API__DialogId& dialogId, bool mute);
  void callHandler_Hold(const VRQClientAPI::API__DialogId& dialogId);
  void callHandler_Redirect(const VRQClientAPI::API__DialogId& dialogId, const std::wstring& target);
  void callHandler_Activate(const VRQClientAPI::API__DialogId& dialogId, int audioQuality);
  void callHandler_SendDTMFTone(const VRQClientAPI::API__DialogId& dialogId, int tone);
  void completeTransfer(const VRQClientAPI::API__DialogId& dialogId, bool accept, unsigned transferId);
  void callHandler_Transfer(const VRQClientAPI::API__DialogId& dialogId, const std::wstring& destination,
                            bool toVoiceMail);
  void startConference(const VRQClientAPI::API__ConferenceParams& params);
  void callHandler_SetWindows(const VRQClientAPI::API__DialogId& dialogId,
                              const VRQClientAPI::API__VideoWindows& windows);
  void callHandler_ShowVideoPreview(const VRQClientAPI::API__DialogId& dialogId, bool show);
  void callHandler_SetVideoWindowSize(const VRQClientAPI::API__DialogId& dialogId, int size);
  void callHandler_ActivateVideoTransmission(const VRQClientAPI::API__DialogId& dialogId, bool send);

  void collaborationHandler_Stop(const VRQClientAPI::API__DialogId& dialogId);
  void collaborationHandler_Accept(const VRQClientAPI::API__DialogId& dialogId);
  void collaborationHandler_Reject(const VRQClientAPI::API__DialogId& dialogId);
  // `type` is an "API:CollabType".
  void collaborationHandler_StartCollabTask(const VRQClientAPI::API__DialogId& dialogId, int type,
                                            const std::wstring& data);
  void collaborationHandler_StopCollabTask(const VRQClientAPI::API__DialogId& dialogId, int type, bool cancelOutgoing,
                                           std::uint64_t taskId);

  // Hands `event` to the installed interface, on the callback queue
  // (nothing when none is installed). The library's own reports use it.
  void raise(const VRQClientAPI::API__Event& event);

  // The call ended: what was kept for it goes (the tap calls it).
  void forgetCall(std::uintptr_t call);

  struct Impl;

 private:
  INetwork2();
  std::unique_ptr<Impl> impl_;
};

}  // namespace ClientAPI
}  // namespace VRQ
