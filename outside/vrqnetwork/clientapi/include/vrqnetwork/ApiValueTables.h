#pragma once
// How the network library's values become the client API's: one table per
// kind, written out row by row, since the two numberings differ. A value
// with no row takes the table's fallback, named beside it.

#include <cstddef>

#include "VRQSoap/IEventDispatchIF.h"
#include "vrqnetwork/CallListeners.h"
#include "vrqnetwork/CallTypes.h"
#include "vrqnetwork/CollabListeners.h"
#include "vrqnetwork/IConnectivityHandler.h"
#include "vrqnetwork/IMListeners.h"

namespace VRQ {
namespace ClientAPI {

struct ValueRow {
  int network;
  int api;
};

template <std::size_t N>
struct ValueTable {
  ValueRow rows[N];
  int fallback;
  // The API value of a network value.
  constexpr int toApi(int network) const {
    for (const ValueRow& r : rows)
      if (r.network == network) return r.api;
    return fallback;
  }
  // The network value of an API value (the first row that gives it).
  constexpr int toNetwork(int api, int otherwise) const {
    for (const ValueRow& r : rows)
      if (r.api == api) return r.network;
    return otherwise;
  }
};

namespace Tables {

// The tables keep one row a line.
// clang-format off

using L = Net::ICallEventListener;
using namespace VRQClientAPI;

// Hang-up reasons. Without a counterpart: picked up elsewhere is the
// caller's cancel, the desk phone's early bye and a preemption are a bye,
// an expired session a time-out; anything else is a bye (HURBye).
constexpr ValueTable<14> kHangupReason{{
    {L::HUR_Timeout, HURTimeout},
    {L::HUR_Cancel, HURCancel},
    {L::HUR_Pickedup, HURCancel},
    {L::HUR_LocalCancel, HURLocalCancel},
    {L::HUR_Bye, HURBye},
    {L::HUR_LocalBye, HURLocalBye},
    {L::HUR_LocalDeclined, HURLocalDeclined},
    {L::HUR_Ignored, HURIgnored},
    {L::HUR_MediaError, HURMediaError},
    {L::HUR_Retrieved, HURRetrieved},
    {L::HUR_Transferred, HURTransferred},
    {L::HUR_ConvergedByeBeforeNotify, HURBye},
    {L::HUR_Preempted, HURBye},
    {L::HUR_SessionExpires, HURTimeout},
}, HURBye};

// Outgoing-call failures. Without a counterpart (a missing call log, an
// active call present, anything new): the general error (OCFRError).
constexpr ValueTable<21> kOutgoingFailure{{
    {L::FR_Timeout, OCFRTimeout},
    {L::FR_Declined, OCFRReject},
    {L::FR_UserNotFound, OCFRUserNotFound},
    {L::FR_InvalidDomain, OCFRInvalidDomain},
    {L::FR_UserUnavailable, OCFRUserUnavailable},
    {L::FR_CallLogMissing, OCFRError},
    {L::FR_AuthError, OCFRAuthError},
    {L::FR_UserBusy, OCFRUserBusy},
    {L::FR_RequestTerminated, OCFRBye},
    {L::FR_ServerInternalError, OCFRServerInternalError},
    {L::FR_ServiceUnavailable, OCFRServiceUnavailable},
    {L::FR_Error, OCFRError},
    {L::FR_CallParkError, OCFRCallParkError},
    {L::FR_RegisterError, OCFRRegisterError},
    {L::FR_Forbidden, OCFRForbidden},
    {L::FR_BusyEverywhere, OCFRBusyEverywhere},
    {L::FR_RedirectError, OCFRRedirectError},
    {L::FR_RedirectedToNonSipUrl, OCFRRedirectedToNonSipUrl},
    {L::FR_NotAcceptableHere, OCFRNotAcceptableHere},
    {L::FR_UnsupportedMediaType, OCFRUnsupportedMediaType},
    {L::FR_ActiveCallPresent, OCFRError},
}, OCFRError};

// Hold kinds; anything new is held here (HTLocal).
constexpr ValueTable<4> kHoldType{{
    {L::HeldLocally, HTLocal},
    {L::HeldRemotely, HTRemote},
    {L::Parked, HTParked},
    {L::ParkedOnHold, HTParkedonHold},
}, HTLocal};

// Audio quality, both ways; anything new is the current quality.
constexpr ValueTable<3> kAudioQuality{{
    {Net::AudioQuality::HighBandwidth, AQHighQuality},
    {Net::AudioQuality::LowBandwidth, AQLowQuality},
    {Net::AudioQuality::Resumed, AQCurrentQuality},
}, AQCurrentQuality};

// Video window sizes, both ways; full screen, which the API lacks, is the
// largest window (VWSExternal4x).
constexpr ValueTable<5> kVideoWindowSize{{
    {Net::VideoWindowSize::Embedded, VWSEmbedded},
    {Net::VideoWindowSize::Separate1x, VWSExternal1x},
    {Net::VideoWindowSize::Separate2x, VWSExternal2x},
    {Net::VideoWindowSize::Separate4x, VWSExternal4x},
    {Net::VideoWindowSize::FullScreen, VWSExternal4x},
}, VWSExternal4x};

// Video directions (0 none, 1 sent only, 2 received only, 3 both ways);
// anything else is no video (VDDisabled).
constexpr ValueTable<4> kVideoDirection{{
    {0, VDDisabled},
    {1, VDSendOnly},
    {2, VDReceiveOnly},
    {3, VDSendReceive},
}, VDDisabled};

// The video's status messages; anything else is the far end's video ended
// (VSRemoteEnded).
constexpr ValueTable<7> kVideoStatus{{
    {0, VSRemoteBegins},
    {1, VSRemoteEnded},
    {2, VSLocalRequested},
    {3, VSLocalBegins},
    {4, VSLocalEnded},
    {5, VSDeclined},
    {6, VSTimeOut},
}, VSRemoteEnded};

// Why a call could not be made active; anything else is an activation
// failure (AEActivatingCall).
constexpr ValueTable<4> kActivationError{{
    {0, AEOutgoingCall},
    {1, AEActivatingCall},
    {2, AEAudioInUse},
    {3, AEAudioConfigRunning},
}, AEActivatingCall};

// New-call errors: 3 is the desk phone's session down (converged); any
// other code is too many calls (NCEActiveCall).
constexpr ValueTable<4> kNewCallError{{
    {0, NCEConverged},
    {1, NCEOutgoingCall},
    {2, NCEActiveCall},
    {3, NCEConverged},
}, NCEActiveCall};

using R = Net::IIMEventListener::IMResult;
using C = Net::ICollabEventListener;

// Message and web-push results to "API:ResultCode". The numberings part at
// 7: not supported is the service unavailable, a push not supported the
// push service unavailable, a registration problem the register error, a
// redirect error the API's own; anything else the general error (RCError).
constexpr ValueTable<11> kIMResult{{
    {R::Delivered, RCOK},
    {R::UserUnavailable, RCUserUnavailable},
    {R::BusyHere, RCBusyHere},
    {R::UserUnknown, RCUserUnknown},
    {R::RequestTimedOut, RCTimeout},
    {R::UnknownError, RCError},
    {R::NotConfirmed, RCNotConfirmed},
    {R::NotSupported, RCServiceUnavailable},
    {R::WebPushNotSupported, RCWebPushServiceUnavailable},
    {R::RegistrationProblem, RCRegisterError},
    {R::RedirectError, RCRedirectError},
}, RCError};

// Collaboration and task done codes to "API:CollabDoneCode". The network's
// 3 (session expired), 8 (failed otherwise) and 12 (transfer failed) have
// no counterpart: the general failure (CDCFailed), as has anything new.
constexpr ValueTable<13> kCollabDone{{
    {C::Stopped, CDCStopped},
    {C::Failed, CDCFailed},
    {C::TimedOut, CDCTimedout},
    {C::SessionExpired, CDCFailed},
    {C::Cancelled, CDCCancelled},
    {C::CancelledBySender, CDCCancelledBySender},
    {C::CancelledByReceiver, CDCCancelledByReceiver},
    {C::Rejected, CDCRejected},
    {C::FailedOther, CDCFailed},
    {C::UnsupportedMedia, CDCUnsupportedMedia},
    {C::NotSupported, CDCNotSupported},
    {C::Completed, CDCCompleted},
    {C::FailedTransfer, CDCFailed},
}, CDCFailed};

// Task and collaboration types to "API:CollabType", both ways; a plug-in
// collaboration (7) has no API type: unknown (CTUnknown).
constexpr ValueTable<7> kCollabType{{
    {Net::Collab::FileTransfer, CTFileSharing},
    {Net::Collab::ClipboardTransfer, CTClipboardSharing},
    {Net::Collab::Whiteboard, CTWhiteBoard},
    {Net::Collab::WebPush, CTWebPush},
    {Net::Collab::CollabSession, CTCollabSession},
    {Net::Collab::AppSharing, CTAppSharing},
    {Net::Collab::CollabPlugin, CTUnknown},
}, CTUnknown};

using N = Net::IConnectivityHandler;

// Sign-in phases to "API:LoginPhase". The numberings part at 4: a challenge
// is told in the registration phase (its status says it), the locating of
// friends is the presence phase, and the network's 10 (a challenge while
// registered) is a registration again, not the API's 10 (unregister);
// anything else is the unset phase (LPPhaseUnset).
constexpr ValueTable<10> kLoginPhase{{
    {N::Phase_Connecting0, LPPrePing},
    {N::Phase_Connecting, LPPing},
    {N::Phase_Registering, LPRegister},
    {N::Phase_ServicePackage, LPProvisionning},
    {N::Phase_Challenge, LPRegister},
    {N::Phase_AddressBook, LPAddressBook},
    {N::Phase_LocatingFriends, LPPresence},
    {N::Phase_ChallengeWhileRegistered, LPRegister},
    {N::Phase_SignOutStart, LPUnregisterStarted},
    {N::Phase_SignOutEnd, LPUnregisterComplete},
}, LPPhaseUnset};

// Phase statuses; anything else is a failure (LSFailure).
constexpr ValueTable<4> kLoginStatus{{
    {N::Status_Progress, LSStarting},
    {N::Status_Success, LSSuccess},
    {N::Status_Failure, LSFailure},
    {N::Status_Challenge, LSChallenged},
}, LSFailure};

// Why the client was signed out. The service's re-login requests, a forced
// logout for active calls and a mode change are forced logouts to the API;
// so is anything else (LRForcedLogout).
constexpr ValueTable<11> kLogoutReason{{
    {N::Timeout, LRTimeout},
    {N::Manual, LRManual},
    {N::InvalidIP, LRInvalidIP},
    {N::AlreadyDisconnected, LRAlreadyDisconnected},
    {N::Quitting, LRQuitting},
    {N::ConvergedForcedLogout, LRForcedLogout},
    {N::ConvergedForcedLogoutOnError, LRForcedLogoutOnError},
    {N::ReLogin, LRForcedLogout},
    {N::ConvergedForcedLogoutOnActiveCalls, LRForcedLogout},
    {N::ReLoginPermMoved, LRForcedLogout},
    {N::ModeChange, LRForcedLogout},
}, LRForcedLogout};

// clang-format on

}  // namespace Tables
}  // namespace ClientAPI
}  // namespace VRQ
