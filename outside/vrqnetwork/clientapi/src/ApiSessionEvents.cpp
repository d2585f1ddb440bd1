// The API events of instant messages, web pushes and collaborations, built
// from what the facade's listeners hear.

#include "ApiCallEvents.h"
#include "ApiConvert.h"
#include "Misc/StringUtils.h"
#include "vrqnetwork/ApiValueTables.h"
#include "vrqnetwork/INetwork2.h"

namespace VRQ {
namespace ClientAPI {

using namespace VRQClientAPI;
using Net::ICollabEventListener;

namespace {

// A template, so that any event with these four members fits, whether or not the types share a
// base. The contact is the SIP address even where remotePartyInfo's partyId is a multimedia URL.
template <class Event>
void fillMessage(Event& e, const Net::RemotePartyInfo& party, bool incoming,
                 const Net::ClientApiTap::SessionInfo& info) {
  e.contact = party.getSipAddress();
  e.incoming = incoming;
  e.remotePartyInfo = toApi(party);
  e.sipMessage = apiSipMessage(info.sipMessage);
}

// Takes the party from the session record. Callers that were told a more specific party must set
// remotePartyInfo after this call, or it would be overwritten.
void fillCollab(API__CollabEventBase& e, const Net::ClientApiTap::SessionInfo& info, const char* state) {
  e.dialogId = toApi(info.dialog);
  e.remotePartyInfo = toApi(info.party);
  e.stateName = state;
  e.sipMessage = apiSipMessage(info.sipMessage);
}

// The details' id is not copied here; for a task it travels in the event's taskId instead.
API__CollabDetails detailsOf(const Net::INewCollabListener::CollabDetails& d) {
  API__CollabDetails out;
  out.incoming = d.incoming;
  out.type = Tables::kCollabType.toApi(d.type);
  out.description = d.data;
  return out;
}

// Hears a collaboration's listener calls as the client's listener does and
// raises their API events.
class CollabEvents : public ICollabEventListener {
 public:
  // Both arguments are kept as references, so the object must not outlive `info`. onCollabEvent
  // meets this by creating one on its stack for each forwarded call.
  CollabEvents(INetwork2& network2, const Net::ClientApiTap::SessionInfo& info) : network2_(network2), info_(info) {}

  // The id is dropped: clients recognise a collaboration by the dialog identity that fillCollab
  // sets.
  void onCollaborationActivated(std::uint64_t) override {
    API__CollabActivatedEvent e;
    fillCollab(e, info_, "Active");
    network2_.raise(e);
  }
  void onCollaborationDone(std::uint64_t, DoneCode code) override {
    API__CollabDoneEvent e;
    fillCollab(e, info_, "Done");
    // The same table serves whole collaborations and single tasks, so a client reads both done
    // codes alike.
    e.doneCode = Tables::kCollabDone.toApi(code);
    network2_.raise(e);
  }
  void onCollaborationPartyChanged(const Net::RemotePartyInfo& party) override {
    API__CollabPartyChangedEvent e;
    fillCollab(e, info_, "Active");
    // Has to follow fillCollab, which has just written the party held in the session record.
    e.remotePartyInfo = toApi(party);
    network2_.raise(e);
  }
  // The id in these details is the task's. It becomes the taskId that the progress, done and
  // transfer events repeat, so a client can follow one task through them.
  void onNewCollaborationTask(const Net::INewCollabListener::CollabDetails& details) override {
    API__NewCollabTaskEvent e;
    task(e, details.id);
    e.collabDetails = detailsOf(details);
    network2_.raise(e);
  }
  void onCollaborationTaskDone(std::uint64_t id, DoneCode code) override {
    API__CollabTaskDoneEvent e;
    task(e, id);
    e.doneCode = Tables::kCollabDone.toApi(code);
    network2_.raise(e);
  }
  // The percentage is passed on unchanged, with no check of its range.
  void onCollaborationTaskProgress(std::uint64_t id, int percent) override {
    API__CollabTaskProgressEvent e;
    task(e, id);
    e.progress = percent;
    network2_.raise(e);
  }
  // The path arrives as UTF-8 bytes and the API field takes wide text, hence the conversion; the
  // clipboard event below does the same.
  void onIncomingFileTransferDone(std::uint64_t id, const std::string& tempPath) override {
    API__IncomingFileTransferDoneEvent e;
    task(e, id);
    e.filename = fromUtf8(tempPath);
    network2_.raise(e);
  }
  void onIncomingClipboardTransferDone(std::uint64_t id, const std::string& fileName) override {
    API__IncomingClipboardTransferDoneEvent e;
    task(e, id);
    e.tempFile = fromUtf8(fileName);
    network2_.raise(e);
  }
  // Whiteboard lines, sharing and plug-in sessions have no API event.
  void onIncomingWhiteboardPacket(std::uint64_t, const std::string&) override {}
  void onAppSharingActivated(const Net::RemotePartyInfo&, const Net::AppSharingActivation&) override {}
  void onAppSharingDeactivated() override {}
  void onCollabPluginActivated(const Net::RemotePartyInfo&, const Net::CollabPluginActivation&) override {}
  void onCollabPluginDeactivated() override {}

 private:
  // Sets just the dialog identity and the task id. Task events get no party, state name or SIP
  // message from here, unlike those filled by fillCollab.
  void task(API__CollabTaskEventBase& e, std::uint64_t id) const {
    e.dialogId = toApi(info_.dialog);
    e.taskId = id;
  }
  INetwork2& network2_;
  const Net::ClientApiTap::SessionInfo& info_;
};

}  // namespace

void ApiCallEvents::onIM(const Net::INewMessageListener::IMDetails& details, const SessionInfo& info) {
  // A broadcast's exchanges are its sender's own business.
  if (details.type == Net::INewMessageListener::IMDetails::SentUnshown) return;
  API__NewIMEvent e;
  // The incoming flag follows from the type: Received gives true, and any other type that got past
  // the check above gives false.
  fillMessage(e, details.remoteParty, details.type == Net::INewMessageListener::IMDetails::Received, info);
  e.message = details.message;
  network2_.raise(e);
}

// Instant messages and web pushes share this listener, and `info.webPush` picks which event is
// raised. The code and text are worked out once before the branch, so both kinds report a result
// in the same terms. The incoming flag is false because a result concerns something sent from
// here.
void ApiCallEvents::onIMResult(const Net::IIMEventListener::IMResult& result, const Net::RemotePartyInfo& party,
                               const SessionInfo& info) {
  const int code = Tables::kIMResult.toApi(result.kind);
  const std::wstring text = fromUtf8(result.reason);
  if (info.webPush) {
    API__WebPushResultEvent e;
    fillMessage(e, party, false, info);
    e.resultCode = code;
    e.resultText = text;
    network2_.raise(e);
    return;
  }
  API__IMResultEvent e;
  fillMessage(e, party, false, info);
  e.resultCode = code;
  e.resultText = text;
  network2_.raise(e);
}

// Splits by `info.webPush` as onIMResult does; the new party reaches the event through
// fillMessage.
void ApiCallEvents::onIMPartyChanged(const Net::RemotePartyInfo& party, const SessionInfo& info) {
  if (info.webPush) {
    API__WebPushPartyChangedEvent e;
    fillMessage(e, party, false, info);
    network2_.raise(e);
    return;
  }
  API__IMPartyChangedEvent e;
  fillMessage(e, party, false, info);
  network2_.raise(e);
}

void ApiCallEvents::onNewWebPush(const Net::INewCollabListener::CollabDetails& details, const SessionInfo& info) {
  API__NewWebPushEvent e;
  fillMessage(e, details.remoteParty, details.incoming, info);
  // A web push has no message field of its own in the details; its content comes in `data`.
  e.message = details.data;
  network2_.raise(e);
}

void ApiCallEvents::onNewCollaboration(Net::CollaborationHandler*,
                                       const Net::INewCollabListener::CollabDetails& details, const SessionInfo& info) {
  API__NewCollabEvent e;
  // A new collaboration starts under the same state names as a new call; later events move it on
  // to "Active" and "Done".
  fillCollab(e, info, details.incoming ? "Incoming" : "Calling");
  // The party from the details replaces the one fillCollab took from the session record, so the
  // order of these lines matters.
  e.remotePartyInfo = toApi(details.remoteParty);
  e.collabDetails = detailsOf(details);
  network2_.raise(e);
}

// `call` holds the listener call to be made and is run against a CollabEvents in place of the
// client's own listener. It runs before this method returns, so the references to `info` stay
// valid throughout.
void ApiCallEvents::onCollabEvent(Net::CollaborationHandler*, const SessionInfo& info,
                                  const std::function<void(ICollabEventListener&)>& call) {
  CollabEvents events(network2_, info);
  call(events);
}

}  // namespace ClientAPI
}  // namespace VRQ
