#pragma once
// The records of calls: how a call is joined into a conference or picked
// up, its audio quality and where its video is drawn (the far party is a
// RemotePartyInfo).

#include <cstdint>
#include <string>
#include <vector>

#include "vrqnetwork/Forward.h"
#include "vrqnetwork/RemotePartyInfo.h"
#include "vrqnetwork/ServicePackage.h"

// The window handle as the platform layer declares it; repeated here so the
// network library's headers need no window header.
struct HWND__;
typedef HWND__* HWND;

namespace VRQ {
namespace Net {

class ICallEventListener;
class IMediaFeedbackListener;
class IConvCallEventListener;

// The codec bandwidth of a call, passed when it is made, answered, resumed
// or re-activated.
struct AudioQuality {
  enum Enum { HighBandwidth = 0, LowBandwidth = 1, Resumed = 2 };
};

// Where the remote video is shown.
struct VideoWindowSize {
  enum Enum { Embedded = 1, Separate1x = 2, Separate2x = 3, Separate4x = 4, FullScreen = 5 };
};

// The windows a call's video is drawn into, and the window told of size and
// resolution changes (WM_USER+25, WM_USER+26). Any may be null.
struct VideoWindows {
  HWND remote = nullptr;
  HWND preview = nullptr;
  HWND notify = nullptr;
};

// A conference to start: the library takes over the references of the calls
// in `calls` (each handed in with one reference of its own) and gives them
// back when the conference is set up or refused.
struct ConferenceParams {
  int quality = AudioQuality::LowBandwidth;
  bool videoOffered = false;
  bool deskPhoneActive = false;
  bool callerIdBlocked = false;
  // Built by the conference command: the bridge is called with no calls yet.
  bool fromCommand = false;
  std::vector<CallHandler*> calls;
  bool last = false;
};

// A call ringing elsewhere to pick up.
struct NewPickUpCallParams {
  std::wstring callId;     // the entry's identifying text
  std::string dialogId;    // the entry's other identifying text, UTF-8
  int calleeProtocol = 0;  // 0 sip, 1 sips, 2 tel
  ICallEventListener* listener = nullptr;
  void* owner = nullptr;  // handed back untouched with INewCallListener::onPickupCall
  VideoWindows* videoWindows = nullptr;
  IMediaFeedbackListener* mediaListener = nullptr;
};

}  // namespace Net

using Net::VideoWindows;

}  // namespace VRQ
