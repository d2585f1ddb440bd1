// The commands carried out on the connection's thread: call control,
// collaboration, own presence, IM, web push and the new password go to the
// network library at once, without waiting for what the UI thread has queued.
#include <string>

#include "ClientAPI/IAppCaller2.h"
#include "Misc/StringUtils.h"
#include "Misc/DbgMsg.h"
#include "VRQSoap/ClientApiTypes.h"
#include "vrqmisc/SecureWString.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/INetwork2.h"

namespace VRQClientAPI {

namespace DbgMsg = VRQ::DbgMsg;
using VRQ::ClientAPI::INetwork2;

namespace {

INetwork2& network2() { return INetwork2::instance(); }

// The library's facade; null only before the client started it or after
// it stopped, when a command has nothing to reach.
VRQ::Net::INetwork* network(const char* command) {
  VRQ::Net::INetwork* net = VRQ::Net::INetwork::instance();
  if (net == nullptr) VRQ_TRACE_ERROR(command << ": the network library is not running; nothing done");
  return net;
}

}  // namespace

// The call and collaboration commands, one line each:
//   CLIENT_API_CALL_COMMAND(Wire, call, record, (, parameters), (arguments), text)
// defines API__Wire with the parameters the generated header declares: a
// request without its record does nothing; otherwise the advanced-user log
// gets the text (a stream expression over the parameters) and the network
// library's member `call` the arguments.
#define CLIENT_API_LIST(...) __VA_ARGS__
#define CLIENT_API_CALL_COMMAND(wire, call, record, params, args, text)          \
  int API__##wire(struct soap* CLIENT_API_LIST params, API__NoOutputResponse&) { \
    VRQ_TRACE_FUNCTION();                                                        \
    if (record == nullptr) return SOAP_OK;                                       \
    VRQ_TRACE(DbgMsg::AdvUserLogId, text);                                       \
    network2().call args;                                                        \
    return SOAP_OK;                                                              \
  }

// clang-format off
CLIENT_API_CALL_COMMAND(Hangup, callHandler_Hangup, dialogId, (, API__DialogId* dialogId), (*dialogId), "Soap Remote Method Call: Hangup " << *dialogId)
CLIENT_API_CALL_COMMAND(Decline, callHandler_Decline, dialogId, (, API__DialogId* dialogId, std::wstring reason), (*dialogId, reason), "Soap Remote Method Call: Decline " << *dialogId << " reason=" << reason)
CLIENT_API_CALL_COMMAND(Ignore, callHandler_Ignore, dialogId, (, API__DialogId* dialogId, bool everywhere), (*dialogId, everywhere), "Soap Remote Method Call: Ignore " << *dialogId << " everywhere=" << everywhere)
CLIENT_API_CALL_COMMAND(Mute, callHandler_Mute, dialogId, (, API__DialogId* dialogId, bool mute), (*dialogId, mute), "Soap Remote Method Call: Mute " << *dialogId << " mute=" << mute)
CLIENT_API_CALL_COMMAND(Hold, callHandler_Hold, dialogId, (, API__DialogId* dialogId), (*dialogId), "Soap Remote Method Call: Hold " << *dialogId)
CLIENT_API_CALL_COMMAND(Redirect, callHandler_Redirect, dialogId, (, API__DialogId* dialogId, std::wstring target), (*dialogId, target), "Soap Remote Method Call: Redirect " << *dialogId << " target=" << target)
// The API's audio quality is the library's, passed on unchanged.
CLIENT_API_CALL_COMMAND(Activate, callHandler_Activate, dialogId, (, API__DialogId* dialogId, int quality), (*dialogId, quality), "Soap Remote Method Call: Activate " << *dialogId << " quality=" << quality)
CLIENT_API_CALL_COMMAND(SendDTMFTone, callHandler_SendDTMFTone, dialogId, (, API__DialogId* dialogId, int tone), (*dialogId, tone), "Soap Remote Method Call: Send DTMF Tone " << *dialogId << " tone=" << tone)
CLIENT_API_CALL_COMMAND(CompleteTransfer, completeTransfer, dialogId, (, API__DialogId* dialogId, bool accept, unsigned int transferID), (*dialogId, accept, transferID), "Soap Remote Method Call: Complete Transfer did=" << *dialogId << " accept=" << accept << " transferID=" << transferID)
CLIENT_API_CALL_COMMAND(Transfer, callHandler_Transfer, dialogId, (, API__DialogId* dialogId, std::wstring destination, bool toVoicemail), (*dialogId, destination, toVoicemail), "Soap Remote Method Call: Transfer " << *dialogId << " destination=" << destination << " toVoiceMail=" << toVoicemail)
CLIENT_API_CALL_COMMAND(StartConference, startConference, conferenceParams, (, API__ConferenceParams* conferenceParams), (*conferenceParams), "Soap Remote Method Call: Start Conference " << *conferenceParams)
CLIENT_API_CALL_COMMAND(ShowVideoPreview, callHandler_ShowVideoPreview, dialogId, (, API__DialogId* dialogId, bool showPreview), (*dialogId, showPreview), "Soap Remote Method Call: ShowVideoPreview " << *dialogId << " show=" << showPreview)
CLIENT_API_CALL_COMMAND(SetVideoWindowSize, callHandler_SetVideoWindowSize, dialogId, (, API__DialogId* dialogId, int videoWindowSize), (*dialogId, videoWindowSize), "Soap Remote Method Call: SetVideoWindowSize " << *dialogId << " size=" << videoWindowSize)
CLIENT_API_CALL_COMMAND(ActivateVideoTransmission, callHandler_ActivateVideoTransmission, dialogId, (, API__DialogId* dialogId, bool sendVideo), (*dialogId, sendVideo), "Soap Remote Method Call: ActivateVideoTransmission " << *dialogId << " activate=" << sendVideo)
CLIENT_API_CALL_COMMAND(StopCollab, collaborationHandler_Stop, dialogId, (, API__DialogId* dialogId), (*dialogId), "Soap Remote Method Call: StopCollab " << *dialogId)
CLIENT_API_CALL_COMMAND(AcceptCollab, collaborationHandler_Accept, dialogId, (, API__DialogId* dialogId), (*dialogId), "Soap Remote Method Call: AcceptCollab " << *dialogId)
CLIENT_API_CALL_COMMAND(RejectCollab, collaborationHandler_Reject, dialogId, (, API__DialogId* dialogId), (*dialogId), "Soap Remote Method Call: RejectCollab " << *dialogId)
CLIENT_API_CALL_COMMAND(StartCollabTask, collaborationHandler_StartCollabTask, dialogId, (, API__DialogId* dialogId, int type, std::wstring data), (*dialogId, type, data), "Soap Remote Method Call: StartCollabTask " << *dialogId << " type=" << type << " data=" << data)
CLIENT_API_CALL_COMMAND(StopCollabTask, collaborationHandler_StopCollabTask, dialogId, (, API__DialogId* dialogId, int type, bool cancelOutgoing, ULONG64 taskId), (*dialogId, type, cancelOutgoing, taskId), "Soap Remote Method Call: StopCollabTask " << *dialogId << " type=" << type << " cancelOutgoing=" << cancelOutgoing << " taskId=" << taskId)
// clang-format on

#undef CLIENT_API_CALL_COMMAND
#undef CLIENT_API_LIST

int API__SetVideoWindows(struct soap*, API__DialogId* dialogId, API__VideoWindows* videoWindows,
                         API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr || videoWindows == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "Soap Remote Method Call: SetVideoWindows " << *dialogId << " videoWindow=" << videoWindows->handle);
  network2().callHandler_SetWindows(*dialogId, *videoWindows);
  return SOAP_OK;
}

// The API's presence state is the library's, passed on unchanged; 20 is the
// publication's priority.
int API__SetSelfPresence(struct soap*, int presenceState, std::wstring presenceNote, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetSelfPresence " << presenceState << " " << presenceNote);
  if (VRQ::Net::INetwork* net = network("SetSelfPresence")) net->setSelfPresence(presenceState, presenceNote, 20);
  return SOAP_OK;
}

// The message's text is the user's conversation: the log gets its length.
int API__SendIM(struct soap*, std::wstring contact, std::wstring message, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "Soap Remote Method Call: SendIM to " << contact << ": message of " << message.size() << " characters");
  if (VRQ::Net::INetwork* net = network("SendIM")) net->sendIM(contact, message);
  return SOAP_OK;
}

int API__SendWebPush(struct soap*, std::wstring contact, std::wstring url, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SendWebPush to " << contact << ": " << VRQ::urlWithoutCredentials(url));
  if (VRQ::Net::INetwork* net = network("SendWebPush")) net->sendWebPage(contact, url);
  return SOAP_OK;
}

int API__StartCollab(struct soap*, std::wstring contact, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: StartCollab: contact=" << contact);
  if (VRQ::Net::INetwork* net = network("StartCollab")) net->startCollaboration(contact, true);
  return SOAP_OK;
}

// No entry trace and no password in any line. The network library has the
// new password before the UI thread stores it.
int API__SetPassword(struct soap*, std::wstring password, API__NoOutputResponse&) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: SetPassword");
  if (VRQ::Net::INetwork* net = network("SetPassword")) {
    const VRQ::SelfCleanWString secret(password);
    net->setNewPassword(secret, true);
  }
  VRQ::ClientAPI::IAppCaller2::instance().setPassword(password);
  VRQ::wipeString(password);
  return SOAP_OK;
}

}  // namespace VRQClientAPI
