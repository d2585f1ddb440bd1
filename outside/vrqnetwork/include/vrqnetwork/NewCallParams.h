#pragma once
// How a new call is to be made: to whom, its audio quality, whether video is
// sent, whether the caller's identity is withheld, and the call it relates
// to (the first call of an announced transfer). The library takes over the
// reference of `relatedCall` and gives it back when the call ends.

#include <string>

#include "vrqnetwork/Forward.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Net {

struct NewCallParams {
  int quality = 1;  // 0 high (the connection is fast), 1 reduced
  bool video = false;
  bool callerIdBlocked = false;
  std::wstring target;
  int protocol = 0;  // 0 sip, 1 sips, 2 tel
  std::wstring subject;
  CallHandler* relatedCall = nullptr;
  bool autoHold = false;  // hold the related call while this one is made
  bool deskPhoneActive = false;
  MlppResourcePriority priority;
  // Whether a made call is logged as received (a call-back).
  bool logAsIncoming = false;
  // A call to the user's own voice mail.
  bool voiceMail = false;
  // Which of the party's numbers the target is: 0 its SIP address, 1 home,
  // 2 business, 3 mobile, 4 pager.
  int destinationType = 0;
  // Text the call carries besides its subject.
  std::wstring extraText;
  // The call needs no window of its own, so the window limit does not stop it.
  bool placeWithoutWindow = false;
  bool callerFlag = false;
  // 1 fixed, 2 mobile: the VoIP mode the call is made in; 0 neither.
  int telvoxCallType = 0;
  // Made through the server's computer-telephony link.
  bool cstaMode = false;
  // Digits sent once the call is connected (a meet-me access code); a
  // comma is a pause.
  std::wstring automatedDtmf;
};

}  // namespace Net
}  // namespace VRQ
