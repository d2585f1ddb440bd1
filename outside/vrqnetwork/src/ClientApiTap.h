#pragma once
// Where the facade's sinks tell the client API's side of the library what
// the client's own listeners just heard, on the callback queue, right after
// them: that side turns each happening into an API event. The sinks know
// only this interface, so a program without the client API links none of
// its classes.

#include <string>

#include "vrqnetwork/CallBackend.h"
#include "vrqnetwork/SipDialog.h"

namespace VRQ {
namespace Net {

class ClientApiTap {
 public:
  // What the library knows of one call when one of its happenings is told.
  struct CallInfo {
    CallMode mode = CallMode::Sip;
    SipDialog dialog;
    std::string sipMessage;  // the last SIP message of its dialog
    RemotePartyInfo party;
  };

  virtual ~ClientApiTap();
  virtual void onNewCall(CallId call, const CallInfo& info, const INewCallListener::CallDetails& details) = 0;
  virtual void onCallEvent(CallId call, const CallInfo& info, const CallEvent& event) = 0;
  // The far end of the call's dialog changed (a forward reached another
  // party): `old` is the identity the client knew.
  virtual void onDialogUpdated(CallId call, const CallInfo& info, const SipDialog& old) = 0;
  virtual void onNewCallError(const std::wstring& contact, int code) = 0;
  virtual void onCallCountChange(int count) = 0;
  virtual void onTransferRequest(CallId call, const CallInfo& info, const std::wstring& from,
                                 const std::wstring& target, unsigned transferId) = 0;
};

}  // namespace Net
}  // namespace VRQ
