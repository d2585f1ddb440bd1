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

int API__Hangup(struct soap*, API__DialogId* dialogId, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Hangup " << *dialogId);
  network2().callHandler_Hangup(*dialogId);
  return SOAP_OK;
}

int API__Decline(struct soap*, API__DialogId* dialogId, std::wstring reason, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Decline " << *dialogId << " reason=" << reason);
  network2().callHandler_Decline(*dialogId, reason);
  return SOAP_OK;
}

int API__Ignore(struct soap*, API__DialogId* dialogId, bool everywhere, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Ignore " << *dialogId << " everywhere=" << everywhere);
  network2().callHandler_Ignore(*dialogId, everywhere);
  return SOAP_OK;
}

int API__Mute(struct soap*, API__DialogId* dialogId, bool mute, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Mute " << *dialogId << " mute=" << mute);
  network2().callHandler_Mute(*dialogId, mute);
  return SOAP_OK;
}

int API__Hold(struct soap*, API__DialogId* dialogId, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Hold " << *dialogId);
  network2().callHandler_Hold(*dialogId);
  return SOAP_OK;
}

int API__Redirect(struct soap*, API__DialogId* dialogId, std::wstring target, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Redirect " << *dialogId << " target=" << target);
  network2().callHandler_Redirect(*dialogId, target);
  return SOAP_OK;
}

// The API's audio quality is the library's, passed on unchanged.
int API__Activate(struct soap*, API__DialogId* dialogId, int quality, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Activate " << *dialogId << " quality=" << quality);
  network2().callHandler_Activate(*dialogId, quality);
  return SOAP_OK;
}

int API__SendDTMFTone(struct soap*, API__DialogId* dialogId, int tone, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Send DTMF Tone " << *dialogId << " tone=" << tone);
  network2().callHandler_SendDTMFTone(*dialogId, tone);
  return SOAP_OK;
}

int API__CompleteTransfer(struct soap*, API__DialogId* dialogId, bool accept, unsigned int transferID,
                          API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Complete Transfer did=" << *dialogId << " accept=" << accept
                                                                                    << " transferID=" << transferID);
  network2().completeTransfer(*dialogId, accept, transferID);
  return SOAP_OK;
}

int API__Transfer(struct soap*, API__DialogId* dialogId, std::wstring destination, bool toVoicemail,
                  API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Transfer " << *dialogId << " destination=" << destination
                                                                       << " toVoiceMail=" << toVoicemail);
  network2().callHandler_Transfer(*dialogId, destination, toVoicemail);
  return SOAP_OK;
}

int API__StartConference(struct soap*, API__ConferenceParams* conferenceParams, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (conferenceParams == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: Start Conference " << *conferenceParams);
  network2().startConference(*conferenceParams);
  return SOAP_OK;
}

int API__SetVideoWindows(struct soap*, API__DialogId* dialogId, API__VideoWindows* videoWindows,
                         API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr || videoWindows == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "Soap Remote Method Call: SetVideoWindows " << *dialogId << " videoWindow=" << videoWindows->handle);
  network2().callHandler_SetWindows(*dialogId, *videoWindows);
  return SOAP_OK;
}

int API__ShowVideoPreview(struct soap*, API__DialogId* dialogId, bool showPreview, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: ShowVideoPreview " << *dialogId << " show=" << showPreview);
  network2().callHandler_ShowVideoPreview(*dialogId, showPreview);
  return SOAP_OK;
}

int API__SetVideoWindowSize(struct soap*, API__DialogId* dialogId, int videoWindowSize, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "Soap Remote Method Call: SetVideoWindowSize " << *dialogId << " size=" << videoWindowSize);
  network2().callHandler_SetVideoWindowSize(*dialogId, videoWindowSize);
  return SOAP_OK;
}

int API__ActivateVideoTransmission(struct soap*, API__DialogId* dialogId, bool sendVideo, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "Soap Remote Method Call: ActivateVideoTransmission " << *dialogId << " activate=" << sendVideo);
  network2().callHandler_ActivateVideoTransmission(*dialogId, sendVideo);
  return SOAP_OK;
}

int API__StopCollab(struct soap*, API__DialogId* dialogId, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: StopCollab " << *dialogId);
  network2().collaborationHandler_Stop(*dialogId);
  return SOAP_OK;
}

int API__AcceptCollab(struct soap*, API__DialogId* dialogId, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: AcceptCollab " << *dialogId);
  network2().collaborationHandler_Accept(*dialogId);
  return SOAP_OK;
}

int API__RejectCollab(struct soap*, API__DialogId* dialogId, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: RejectCollab " << *dialogId);
  network2().collaborationHandler_Reject(*dialogId);
  return SOAP_OK;
}

int API__StartCollabTask(struct soap*, API__DialogId* dialogId, int type, std::wstring data, API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "Soap Remote Method Call: StartCollabTask " << *dialogId << " type=" << type << " data=" << data);
  network2().collaborationHandler_StartCollabTask(*dialogId, type, data);
  return SOAP_OK;
}

int API__StopCollabTask(struct soap*, API__DialogId* dialogId, int type, bool cancelOutgoing, ULONG64 taskId,
                        API__NoOutputResponse&) {
  VRQ_TRACE_FUNCTION();
  if (dialogId == nullptr) return SOAP_OK;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Soap Remote Method Call: StopCollabTask " << *dialogId << " type=" << type
                                                                             << " cancelOutgoing=" << cancelOutgoing
                                                                             << " taskId=" << taskId);
  network2().collaborationHandler_StopCollabTask(*dialogId, type, cancelOutgoing, taskId);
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
