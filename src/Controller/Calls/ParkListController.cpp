#include "Controller/Calls/ParkListController.h"

#include <vector>

#include "Controller/Calls/AudioQuality.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/Calls/MakeSessionUtils.h"
#include "Controller/Calls/ParkDetails.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "Controller/SessionRouting/CallEventProxy.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Controller {

namespace {
// The collaboration session's kind; the park list offers only it and the file.
constexpr int kCollaborationSession = 5;
}  // namespace

ParkListController::ParkListController(ParkPickupServices* services)
    : services_(services != nullptr ? services : &ClientContext::current().parkPickup()) {
  VRQ_TRACE_FUNCTION();
  services_->sessions().setParkListController(this);
  services_->watchUsers(this, true);
}

ParkListController::~ParkListController() {
  VRQ_TRACE_FUNCTION();
  services_->watchUsers(this, false);
  services_->sessions().setParkListController(nullptr);
  // A call still parked is not done before the exit: its record goes with
  // the list. The call's session listens too, so the record always hears
  // the call through a proxy, which must not call it any more (one the
  // sessions' shutdown ended no longer holds it).
  for (auto& entry : entries_) {
    CallEventProxy::forget(entry.second);
    delete entry.second;
  }
  entries_.clear();
}

void ParkListController::addEntry(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details) {
  auto* record = new ParkDetails(call, details, this);
  const std::uint32_t id = ++lastId_;
  entries_[id] = record;
  services().registerCallEventListener(call, record);
  handlers_.callHandlers(&IParkListHandler::onNewParkedCall, details.remoteParty, id);
}

void ParkListController::removeEntry(ParkDetails* record) {
  const std::uint32_t id = getID(record);
  if (id == 0) {
    VRQ_TRACE_ERROR("No corresponding park details found.");
    return;
  }
  entries_.erase(id);
  handlers_.callHandlers(&IParkListHandler::onRetrievedParkedCall, id);
  record->markDeleted();
}

std::uint32_t ParkListController::getID(const ParkDetails* record) const {
  for (const auto& entry : entries_)
    if (entry.second == record) return entry.first;
  return 0;
}

std::wstring ParkListController::getUsername() const { return services().ownDisplayName(); }

std::wstring ParkListController::callerName(const Net::RemotePartyInfo& party) const {
  std::wstring name = services().nickName(party);
  if (name.empty()) name = party.getNormalizedDisplayName(false, false);
  if (name.empty()) name = party.getUserName(false);
  return name;
}

std::uint32_t ParkListController::findParty(const Net::RemotePartyInfo& party) const {
  const std::wstring user = party.getUserName(false);
  for (const auto& entry : entries_)
    if (entry.second->getCallDetails().remoteParty.getUserName(false) == user) return entry.first;
  return 0;
}

bool ParkListController::isRemotePartyParked(Net::RemotePartyInfo party) const { return findParty(party) != 0; }

void ParkListController::findAndSelectParkedCall(Net::RemotePartyInfo party) {
  const std::uint32_t id = findParty(party);
  if (id != 0) handlers_.callHandlers(&IParkListHandler::onParkedCallSelected, id);
}

ParkDetails* ParkListController::find(std::uint32_t id, bool needHandle) const {
  const auto it = entries_.find(id);
  if (it == entries_.end() || it->second == nullptr) return nullptr;
  if (needHandle && it->second->getParkedCallHandler() == nullptr) return nullptr;
  return it->second;
}

void ParkListController::retrieveCall(std::uint32_t id) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ParkListController::retrieveCall - retrieving ID: " << id);
  ParkDetails* record = find(id, true);
  if (record == nullptr) {
    VRQ_TRACE_ERROR("retrieveCall failed with id = " << id);
    return;
  }
  if (services().sessions().isParkedCallRetrievalPossible())
    services().retrieveCall(record->getParkedCallHandler(), kLowAudioQuality);
  else
    services().infoBox(L"INSESSION_STATUS_CALLPARK_ERROR_CP2", L"INSESSION_STATUS_CALLPARK_ERROR_TITLE", 0);
}

void ParkListController::hangupCall(std::uint32_t id) {
  ParkDetails* record = find(id, true);
  if (record == nullptr) {
    VRQ_TRACE_ERROR("hangupCall failed with id = " << id);
    return;
  }
  services().hangupCall(record->getParkedCallHandler());
}

void ParkListController::transferCall(std::uint32_t id) {
  MakeSessionParams params;
  params.parkedCall = true;
  const int result = services().showModalDialog(kTransferDialogId, this, &params);
  if (result != DirectTransfer && result != AnnounceCaller && result != TransferToVoiceMail) return;
  // The call may have ended while the dialog was open.
  ParkDetails* record = find(id, true);
  if (record == nullptr) {
    VRQ_TRACE_ERROR("transferCall failed with id = " << id);
    return;
  }
  if (result == AnnounceCaller) {
    services().infoBox(L"CALLVIEW_TRANSFER_NOT_ALLOWED_PARKED_CALL", L"CALLVIEW_TRANSFER_NOT_ALLOWED_TITLE", 3);
    return;
  }
  const std::wstring target = params.targets.empty() ? std::wstring() : params.targets.front();
  services().transferCall(record->getParkedCallHandler(), target, result == TransferToVoiceMail);
}

void ParkListController::sendIM(std::uint32_t id) {
  ParkDetails* record = find(id, false);
  if (record == nullptr) {
    VRQ_TRACE_ERROR("sendIM failed with id = " << id);
    return;
  }
  services().activateIM(record->getCallDetails().remoteParty.getSipAddressForIM().getFullSipAddress());
}

void ParkListController::sendFile(std::uint32_t id) {
  ParkDetails* record = find(id, false);
  if (record == nullptr) {
    VRQ_TRACE_ERROR("sendFile failed with id = " << id);
    return;
  }
  services().collaborate(record->getCallDetails().remoteParty.getSipAddress(), MakeSessionUtils::FileTransfer);
}

void ParkListController::share(std::uint32_t id) {
  ParkDetails* record = find(id, false);
  if (record == nullptr) {
    VRQ_TRACE_ERROR("share failed with id = " << id);
    return;
  }
  services().collaborate(record->getCallDetails().remoteParty.getSipAddress(), kCollaborationSession);
}

void ParkListController::onWatchedUserRemoved(const std::wstring& user) {
  VRQ_TRACE_FUNCTION_ARGS("user=" << toUtf8(user));
  std::vector<ParkDetails*> released;
  for (const auto& entry : entries_)
    if (entry.second->getCallDetails().watchedUser == user) released.push_back(entry.second);
  // The entries stay until their calls' events end them.
  for (ParkDetails* record : released) services().releaseCall(record->getParkedCallHandler());
}

}  // namespace Controller
}  // namespace VRQ
