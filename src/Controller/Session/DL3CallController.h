#pragma once
// The controller of a DL3 call: a call of the paired mobile phone that the
// client drives through the network library's DL3 operations while the
// voice stays outside the client. Besides the call log it keeps session
// routing's counts of ringing DL3 calls and of logged calls, once per call.

#include "Controller/Session/PairedCallController.h"

namespace VRQ {
namespace Controller {

class DL3CallController : public PairedCallController {
 public:
  DL3CallController(InSessionController* owner, ISessionListener* session, CallServices* services = nullptr);
  ~DL3CallController() override;

  // True when `remote` is the voice-mail address `voiceMail` ("number@host"):
  // the same user and the same host, nothing longer.
  static bool isVoiceMailAddress(const std::wstring& remote, const std::wstring& voiceMail);

  // ---- Requests of the call view ----
  void hangUp() override;
  void onHoldCommand() override;
  void onConferenceCommand() override;
  void ignore() override;
  void declineCall(bool askReason) override;

  // ---- Net::ICallEventListener ----
  void onCallAnswered() override;
  void onHold(int holdType) override;
  void onHangUp(int reason) override;
  void onCallDone() override;

 protected:
  void releaseHandle(Net::CallHandler* call) override;
  void closeLog() override;
  void onCallTaken(const Net::INewCallListener::CallDetails& details) override;

 private:
  // Takes the call out of routing's ringing counts.
  void uncountRinging();

  bool parkedCallRetrieval_ = false;
  // The call still counts among the ringing (or the logged) calls.
  bool countedRinging_ = false;
  bool countedLogged_ = false;
};

}  // namespace Controller
}  // namespace VRQ
