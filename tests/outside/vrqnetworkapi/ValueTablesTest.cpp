/*
 * Pins down how the network layer's numbers turn into the client API's enumerators, one table for
 * each kind of value. Each test lists pairs of a network number and the API value expected from
 * toApi, and many lists end with numbers that have no meaning of their own, to fix what the table
 * falls back to. Two numberings can look alike and still differ, so some tests also check that a
 * number isn't passed through unchanged. The last test goes the other way with toNetwork, where
 * the caller supplies the fallback.
 */
#include <gtest/gtest.h>

#include "vrqnetwork/ApiValueTables.h"

namespace valuetables {
namespace {

using namespace VRQ::ClientAPI::Tables;
using L = VRQ::Net::ICallEventListener;
using namespace VRQClientAPI;

// The network side is a plain int so that rows can hold numbers outside the network's
// enumerations, such as 99 or -1.
struct Row {
  int network;
  int api;
};

template <class Table>
void expectRows(const Table& table, std::initializer_list<Row> rows) {
  // Goes on after a mismatch and names the network number, since the enumerators alone wouldn't
  // tell which row failed.
  for (const Row& r : rows) EXPECT_EQ(table.toApi(r.network), r.api) << "network value " << r.network;
}

// Several network reasons share one API reason: 0 and 13 are both timeouts, 1 and 2 both cancels.
// Numbers without a meaning, here 99 and -1, must come out as HURBye, so a call that ends for an
// unknown reason still looks like an ordinary hangup to the client.
TEST(ApiValueTables, HangupReasons) {
  expectRows(kHangupReason, {{0, HURTimeout},
                             {1, HURCancel},
                             {2, HURCancel},
                             {3, HURLocalCancel},
                             {4, HURBye},
                             {5, HURLocalBye},
                             {6, HURLocalDeclined},
                             {7, HURIgnored},
                             {8, HURMediaError},
                             {9, HURRetrieved},
                             {10, HURTransferred},
                             {11, HURBye},
                             {12, HURBye},
                             {13, HURTimeout},
                             {99, HURBye},
                             {-1, HURBye}});
}

// The fallback is OCFRError, as 77 shows. The rows for 5, 11 and 20 expect the same value, so they
// would still pass if their entries were dropped from the table.
TEST(ApiValueTables, OutgoingCallFailures) {
  expectRows(kOutgoingFailure, {{0, OCFRTimeout},
                                {1, OCFRReject},
                                {2, OCFRUserNotFound},
                                {3, OCFRInvalidDomain},
                                {4, OCFRUserUnavailable},
                                {5, OCFRError},
                                {6, OCFRAuthError},
                                {7, OCFRUserBusy},
                                {8, OCFRBye},
                                {9, OCFRServerInternalError},
                                {10, OCFRServiceUnavailable},
                                {11, OCFRError},
                                {12, OCFRCallParkError},
                                {13, OCFRRegisterError},
                                {14, OCFRForbidden},
                                {15, OCFRBusyEverywhere},
                                {16, OCFRRedirectError},
                                {17, OCFRRedirectedToNonSipUrl},
                                {18, OCFRNotAcceptableHere},
                                {19, OCFRUnsupportedMediaType},
                                {20, OCFRError},
                                {77, OCFRError}});
  // The numberings differ: the network's 5 and 6 are not the API's.
  EXPECT_NE(kOutgoingFailure.toApi(L::FR_AuthError), L::FR_AuthError);
}

TEST(ApiValueTables, CallStatesAndVideo) {
  // Each list here ends with a number past the last known one. The unknown hold type 9 reads as a
  // local hold, and the unknown audio quality 5 as the current quality.
  expectRows(kHoldType, {{0, HTLocal}, {1, HTRemote}, {2, HTParked}, {3, HTParkedonHold}, {9, HTLocal}});
  expectRows(kAudioQuality, {{0, AQHighQuality}, {1, AQLowQuality}, {2, AQCurrentQuality}, {5, AQCurrentQuality}});
  // This numbering starts at 1, so 0 is an unknown size just like 5, and both give the largest
  // window.
  expectRows(kVideoWindowSize, {{1, VWSEmbedded},
                                {2, VWSExternal1x},
                                {3, VWSExternal2x},
                                {4, VWSExternal4x},
                                {5, VWSExternal4x},
                                {0, VWSExternal4x}});
  // An unknown direction must come out as disabled, so it never tells the client that video is
  // being sent or received.
  expectRows(kVideoDirection,
             {{0, VDDisabled}, {1, VDSendOnly}, {2, VDReceiveOnly}, {3, VDSendReceive}, {4, VDDisabled}});
  // The unknown status 7 reads as the remote video having ended, the same answer as for 1.
  expectRows(kVideoStatus, {{0, VSRemoteBegins},
                            {1, VSRemoteEnded},
                            {2, VSLocalRequested},
                            {3, VSLocalBegins},
                            {4, VSLocalEnded},
                            {5, VSDeclined},
                            {6, VSTimeOut},
                            {7, VSRemoteEnded}});
  expectRows(kActivationError, {{0, AEOutgoingCall},
                                {1, AEActivatingCall},
                                {2, AEAudioInUse},
                                {3, AEAudioConfigRunning},
                                {4, AEActivatingCall}});
  // Here 0 and 3 share NCEConverged, while 4 gives the same answer as 2, an active call.
  expectRows(kNewCallError,
             {{0, NCEConverged}, {1, NCEOutgoingCall}, {2, NCEActiveCall}, {3, NCEConverged}, {4, NCEActiveCall}});
}

// Any result the table doesn't know must be an error and never RCOK, or a message that failed
// would look delivered. The rows for 11 and -3 check this above and below the known range.
TEST(ApiValueTables, MessageResults) {
  expectRows(kIMResult, {{0, RCOK},
                         {1, RCUserUnavailable},
                         {2, RCBusyHere},
                         {3, RCUserUnknown},
                         {4, RCTimeout},
                         {5, RCError},
                         {6, RCNotConfirmed},
                         {7, RCServiceUnavailable},
                         {8, RCWebPushServiceUnavailable},
                         {9, RCRegisterError},
                         {10, RCRedirectError},
                         {11, RCError},
                         {-3, RCError}});
}

// Five of the numbers, 1, 3, 8, 12 and 13, end up as CDCFailed, so the client can't tell these
// causes apart.
TEST(ApiValueTables, CollaborationDoneCodesAndTypes) {
  expectRows(kCollabDone, {{0, CDCStopped},
                           {1, CDCFailed},
                           {2, CDCTimedout},
                           {3, CDCFailed},
                           {4, CDCCancelled},
                           {5, CDCCancelledBySender},
                           {6, CDCCancelledByReceiver},
                           {7, CDCRejected},
                           {8, CDCFailed},
                           {9, CDCUnsupportedMedia},
                           {10, CDCNotSupported},
                           {11, CDCCompleted},
                           {12, CDCFailed},
                           {13, CDCFailed}});
  // The network's 3 and 7 are not the API's 3 and 7.
  EXPECT_NE(kCollabDone.toApi(3), CDCCancelled);
  // A rejection sent as 7 must stay a rejection. Handed on as a bare number, it would read as
  // CDCFailedDnd.
  EXPECT_NE(kCollabDone.toApi(7), CDCFailedDnd);
  // Both 0 and 7 lie outside the known types 1 to 6 and give CTUnknown.
  expectRows(kCollabType, {{1, CTFileSharing},
                           {2, CTClipboardSharing},
                           {3, CTWhiteBoard},
                           {4, CTWebPush},
                           {5, CTCollabSession},
                           {6, CTAppSharing},
                           {7, CTUnknown},
                           {0, CTUnknown}});
  // The second argument is what toNetwork returns when the API value has no entry.
  EXPECT_EQ(kCollabType.toNetwork(CTFileSharing, 0), VRQ::Net::Collab::FileTransfer);
}

TEST(ApiValueTables, SignInPhasesStatusesAndLogoutReasons) {
  // Three network phases, 2, 4 and 10, are all LPRegister to the client, so it may hear that phase
  // more than once in a sign-in. Unknown phases such as 7 and 11 give LPPhaseUnset and are not
  // mistaken for a real step.
  expectRows(kLoginPhase, {{0, LPPrePing},
                           {1, LPPing},
                           {2, LPRegister},
                           {3, LPProvisionning},
                           {4, LPRegister},
                           {5, LPAddressBook},
                           {6, LPPresence},
                           {10, LPRegister},
                           {12, LPUnregisterStarted},
                           {13, LPUnregisterComplete},
                           {7, LPPhaseUnset},
                           {11, LPPhaseUnset}});
  // The network's 10 is not the API's 10 (unregister).
  EXPECT_NE(kLoginPhase.toApi(10), LPUnregister);
  // An unknown status counts as a failure, never as a success.
  expectRows(kLoginStatus, {{0, LSStarting}, {1, LSSuccess}, {2, LSFailure}, {3, LSChallenged}, {4, LSFailure}});
  // From 7 on, each listed number reads as a plain forced logout. Only 6 keeps the separate reason
  // that an error caused it.
  expectRows(kLogoutReason, {{0, LRTimeout},
                             {1, LRManual},
                             {2, LRInvalidIP},
                             {3, LRAlreadyDisconnected},
                             {4, LRQuitting},
                             {5, LRForcedLogout},
                             {6, LRForcedLogoutOnError},
                             {7, LRForcedLogout},
                             {8, LRForcedLogout},
                             {9, LRForcedLogout},
                             {10, LRForcedLogout},
                             {11, LRForcedLogout}});
  EXPECT_NE(kLogoutReason.toApi(7), LRIPChanged);
}

// The operations take API values back to the network's.
TEST(ApiValueTables, ApiValuesBackToTheNetwork) {
  // The fallback -1 differs from the results expected here, so a missing entry can't pass
  // unnoticed.
  EXPECT_EQ(kAudioQuality.toNetwork(AQHighQuality, -1), VRQ::Net::AudioQuality::HighBandwidth);
  EXPECT_EQ(kAudioQuality.toNetwork(AQCurrentQuality, -1), VRQ::Net::AudioQuality::Resumed);
  // 42 is no API quality, so the caller's own fallback comes back unchanged.
  EXPECT_EQ(kAudioQuality.toNetwork(42, -1), -1);
  EXPECT_EQ(kVideoWindowSize.toNetwork(VWSEmbedded, -1), VRQ::Net::VideoWindowSize::Embedded);
  // toApi gives VWSExternal4x for unknown sizes too, but the way back must yield the one real
  // size.
  EXPECT_EQ(kVideoWindowSize.toNetwork(VWSExternal4x, -1), VRQ::Net::VideoWindowSize::Separate4x);
}

}  // namespace
}  // namespace valuetables
