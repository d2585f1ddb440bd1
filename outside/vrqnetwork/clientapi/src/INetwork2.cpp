// The client API's entry point of the network library: its operations find
// the call by the dialog identity and do what the facade's handle operation
// does; its tap turns what the facade's listeners hear into API events.

#include "vrqnetwork/INetwork2.h"
#include "Misc/Runtime.h"

#include <map>
#include <mutex>

#include "ApiCallEvents.h"
#include "ApiConvert.h"
#include "CallSink.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "NetworkState.h"
#include "vrqnetwork/ApiValueTables.h"
#include "vrqnetwork/EsvcFunctorFactory.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace ClientAPI {

using namespace VRQClientAPI;

// `mutex` guards `dispatch` and `previewHidden`; the tap has a lock of its own for its state
// names. The tap receives the owner while that is still being constructed, which works because its
// constructor only stores the reference.
struct INetwork2::Impl {
  mutable std::mutex mutex;
  // Borrowed, not owned; null means nobody listens and raise drops events.
  IEventDispatchIF* dispatch = nullptr;
  // Whether each call's preview shows (the facade only toggles it).
  std::map<Net::CallId, bool> previewHidden;
  // The network state holds this member's address while an interface is installed, so it has to
  // stay at one place for as long as the tap may be called.
  ApiCallEvents tap;
  explicit Impl(INetwork2& owner) : tap(owner) {}
};

INetwork2& INetwork2::instance() {
  return VRQ::Misc::Runtime::current().object<INetwork2>([] { return new INetwork2; });
}

INetwork2::INetwork2() : impl_(std::make_unique<Impl>(*this)) {}
// Defaulted here and not in the header because destroying `impl_` needs the complete Impl, which
// only this source defines.
INetwork2::~INetwork2() = default;

// The two mutexes are taken one after the other, never nested. On installing, the interface is
// stored before the tap is connected, so the first happening already finds it; on clearing, a
// happening that slips in between is dropped by raise. Without a network instance only the pointer
// is stored.
void INetwork2::setEventDispatchIF(IEventDispatchIF* dispatch) {
  VRQ_TRACE_FUNCTION_ARGS((dispatch != nullptr ? "installed" : "cleared"));
  {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->dispatch = dispatch;
  }
  // The facade tells its happenings to the tap only while somebody hears
  // the events.
  if (Net::INetwork* net = Net::INetwork::instance()) {
    std::lock_guard<std::mutex> lock(net->state()->mutex);
    net->state()->apiTap = dispatch != nullptr ? &impl_->tap : nullptr;
  }
}

IEventDispatchIF* INetwork2::eventDispatchIF() const {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  return impl_->dispatch;
}

// The event is turned into a functor before this returns, so callers may pass a local. The
// interface is checked twice: now, to skip the work when nobody listens, and again when the queued
// action runs. That action captures `this`, so the object must still exist at its turn.
void INetwork2::raise(const API__Event& event) {
  IEventDispatchIF* dispatch = eventDispatchIF();
  if (dispatch == nullptr) return;
  Net::IAppCaller& caller = Net::IAppCaller::instance();
  Net::IAppCaller::FunctorFactory* factory = caller.functorFactory();
  // The server's factory serves its own event buffer; an interface set
  // apart from it gets functors of the same kind of its own.
  Functor handOver = factory != nullptr && factory->dispatchIF() == dispatch
                         ? factory->makeEventFunctor(event)
                         : EsvcFunctorFactory(dispatch).makeEventFunctor(event);
  // An interface cleared or replaced before the functor's turn hears
  // nothing more.
  caller.queueArbitraryAction(makeFunctor([this, dispatch, handOver] {
    // Compares addresses only: an event queued for one interface is dropped once another is
    // installed, but delivered if the same one is back by then. eventDispatchIF has released the
    // mutex before handOver runs, so the interface may call back into this class.
    if (eventDispatchIF() == dispatch) handOver();
  }));
}

namespace {

// The live call the identity names, or 0 with an API__CallNotFoundEvent
// raised. The identity is the controlling program's: of any length and
// content, it is only compared.
Net::CallId findCall(INetwork2& network2, const API__DialogId& dialogId, const char* operation) {
  Net::INetwork* net = Net::INetwork::instance();
  // Without a network library the failure is only traced, and no event tells the client.
  if (net == nullptr) {
    VRQ_TRACE_ERROR(operation << ": the network library is not running");
    return 0;
  }
  Net::CallId call = net->callSink().findByDialog(toDialog(dialogId));
  if (call == 0) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, operation << ": the dialog identity names no live call");
    API__CallNotFoundEvent notFound;
    // The identity goes back exactly as the client sent it, so it can tell which request failed.
    notFound.dialogId = dialogId;
    network2.raise(notFound);
  }
  return call;
}

// A call id and a call handle are the same bits under two types; the tap casts the other way for
// related calls.
Net::CallHandler* handleOf(Net::CallId call) { return reinterpret_cast<Net::CallHandler*>(call); }

}  // namespace

// Opens an operation: it declares `call`, `net` and `handle`, or returns when the call is not
// found. It needs a parameter named `dialogId` and a void function, and being several statements
// it cannot be the body of an unbraced `if`. Dereferencing the instance relies on findCall, which
// returns 0 when there is none.
#define VRQ_WITH_CALL(operation)                           \
  Net::CallId call = findCall(*this, dialogId, operation); \
  if (call == 0) return;                                   \
  Net::INetwork& net = *Net::INetwork::instance();         \
  Net::CallHandler* handle = handleOf(call)

void INetwork2::callHandler_Answer(const API__DialogId& dialogId, bool video, bool deskPhoneActive,
                                   const std::wstring& customHeader) {
  VRQ_WITH_CALL("callHandler_Answer");
  // The false and the header are passed by position; the API operation has no parameter for the
  // former.
  net.callHandler_Answer(handle, video, deskPhoneActive, false, customHeader);
}

void INetwork2::callHandler_Hangup(const API__DialogId& dialogId) {
  VRQ_WITH_CALL("callHandler_Hangup");
  net.callHandler_Hangup(handle);
}

void INetwork2::callHandler_Decline(const API__DialogId& dialogId, const std::wstring& reason) {
  VRQ_WITH_CALL("callHandler_Decline");
  net.callHandler_Decline(handle, reason);
}

void INetwork2::callHandler_Ignore(const API__DialogId& dialogId, bool everywhere) {
  VRQ_WITH_CALL("callHandler_Ignore");
  net.callHandler_Ignore(handle, everywhere);
}

void INetwork2::callHandler_Mute(const API__DialogId& dialogId, bool mute) {
  VRQ_WITH_CALL("callHandler_Mute");
  net.callHandler_Mute(handle, mute);
}

void INetwork2::callHandler_Hold(const API__DialogId& dialogId) {
  VRQ_WITH_CALL("callHandler_Hold");
  net.callHandler_Hold(handle);
}

void INetwork2::callHandler_Redirect(const API__DialogId& dialogId, const std::wstring& target) {
  VRQ_WITH_CALL("callHandler_Redirect");
  net.callHandler_Redirect(handle, target);
}

void INetwork2::callHandler_Activate(const API__DialogId& dialogId, int audioQuality) {
  VRQ_WITH_CALL("callHandler_Activate");
  // Resumed is the fallback handed to the table for a quality it does not know.
  net.callHandler_Activate(handle, Tables::kAudioQuality.toNetwork(audioQuality, Net::AudioQuality::Resumed));
}

void INetwork2::callHandler_SendDTMFTone(const API__DialogId& dialogId, int tone) {
  VRQ_WITH_CALL("callHandler_SendDTMFTone");
  net.callHandler_SendDTMFTone(handle, tone);
}

// `transferId` is the one the transfer request event carried. The API has no precedence to offer,
// so a default MlppResourcePriority goes along.
void INetwork2::completeTransfer(const API__DialogId& dialogId, bool accept, unsigned transferId) {
  VRQ_WITH_CALL("completeTransfer");
  net.completeTransfer(handle, accept, transferId, Net::MlppResourcePriority());
}

void INetwork2::callHandler_Transfer(const API__DialogId& dialogId, const std::wstring& destination, bool toVoiceMail) {
  VRQ_WITH_CALL("callHandler_Transfer");
  net.callHandler_Transfer(handle, destination, toVoiceMail, nullptr);
}

void INetwork2::callHandler_SetWindows(const API__DialogId& dialogId, const API__VideoWindows& windows) {
  VRQ_WITH_CALL("callHandler_SetWindows");
  // The video stand-in draws only into windows that exist (IsWindow).
  VideoWindows w;
  // The API carries the window handle as a number, widened or narrowed to pointer size before it
  // becomes an HWND. `w` is a local, so the pointer passed below is good only during the call.
  w.remote = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(windows.handle));
  net.callHandler_SetWindows(handle, &w);
}

// Turns the API's absolute show or hide into the facade's toggle by remembering the last wish. A
// new entry starts as false, not hidden: show=true then differs from it and nothing is toggled,
// while show=false equals it, so the preview is toggled and true is stored. Repeating show=false
// finds true and toggles nothing.
void INetwork2::callHandler_ShowVideoPreview(const API__DialogId& dialogId, bool show) {
  VRQ_WITH_CALL("callHandler_ShowVideoPreview");
  bool toggle;
  {
    // The lock covers reading and updating the flag together, so two requests cannot both decide
    // from the same old value. It is released before the facade is called.
    std::lock_guard<std::mutex> lock(impl_->mutex);
    bool& hidden = impl_->previewHidden[call];
    toggle = hidden == show;
    hidden = !show;
  }
  if (toggle) net.callHandler_TogglePreview(handle);
}

void INetwork2::callHandler_SetVideoWindowSize(const API__DialogId& dialogId, int size) {
  VRQ_WITH_CALL("callHandler_SetVideoWindowSize");
  net.callHandler_SetVideoWindowSize(handle, Tables::kVideoWindowSize.toNetwork(size, Net::VideoWindowSize::Embedded));
}

void INetwork2::callHandler_ActivateVideoTransmission(const API__DialogId& dialogId, bool send) {
  VRQ_WITH_CALL("callHandler_ActivateVideoTransmission");
  net.callHandler_ActivateVideoTransmission(handle, send);
}

#undef VRQ_WITH_CALL

// Builds the conference from the participants that are still live. Each other identity raises its
// own API__CallNotFoundEvent and is skipped, so three identities with one dead give two calls and
// one event, and the conference is still requested.
void INetwork2::startConference(const API__ConferenceParams& params) {
  VRQ_TRACE_FUNCTION_ARGS("participants=" << params.participants.listMember.size());
  Net::INetwork* net = Net::INetwork::instance();
  if (net == nullptr) {
    VRQ_TRACE_ERROR("startConference: the network library is not running");
    return;
  }
  Net::ConferenceParams p;
  p.quality = Tables::kAudioQuality.toNetwork(params.quality, Net::AudioQuality::LowBandwidth);
  p.videoOffered = params.video;
  // Judged by the list as given, not by the calls found: a list whose identities all fail leaves
  // `p.calls` empty but fromCommand false.
  p.fromCommand = params.participants.listMember.empty();
  for (const API__DialogId& participant : params.participants.listMember) {
    Net::CallId call = findCall(*this, participant, "startConference");
    if (call == 0) continue;
    // The facade takes over one reference of each call it is handed.
    if (net->callHandler_AddRef(handleOf(call)) > 0) p.calls.push_back(handleOf(call));
  }
  net->startConference(p);
}

namespace {

// The live collaboration the identity names, or null with an
// API__CallNotFoundEvent raised.
Net::CollaborationHandler* findCollab(INetwork2& network2, const API__DialogId& dialogId, const char* operation) {
  Net::INetwork* net = Net::INetwork::instance();
  if (net == nullptr) {
    VRQ_TRACE_ERROR(operation << ": the network library is not running");
    return nullptr;
  }
  const Net::SipDialog wanted = toDialog(dialogId);
  Net::CollaborationHandler* found = nullptr;
  // An empty identity skips the search and is reported as not found, so it cannot match a session
  // whose dialog is empty too.
  if (!wanted.empty()) {
    Net::INetwork::State& state = *net->state();
    // Held for the scan only; the block ends before raise is called below.
    std::lock_guard<std::mutex> lock(state.mutex);
    for (const auto& s : state.apiSessions) {
      auto* h = reinterpret_cast<Net::CollaborationHandler*>(s.first);
      // The table also holds web pushes, which are no collaborations, and sessions may remain
      // whose handle has no references left; both are passed over.
      if (!s.second.webPush && s.second.dialog.sameDialog(wanted) && state.handles.refCount(h) > 0) {
        found = h;
        break;
      }
    }
  }
  if (found == nullptr) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, operation << ": the dialog identity names no live collaboration");
    API__CallNotFoundEvent notFound;
    notFound.dialogId = dialogId;
    network2.raise(notFound);
  }
  return found;
}

}  // namespace

// Dereferencing the instance relies on findCollab, which returns null when there is no network
// library. The collaboration operations below depend on the same check.
void INetwork2::collaborationHandler_Stop(const API__DialogId& dialogId) {
  if (Net::CollaborationHandler* h = findCollab(*this, dialogId, "collaborationHandler_Stop"))
    Net::INetwork::instance()->collaborationHandler_Stop(h);
}

void INetwork2::collaborationHandler_Accept(const API__DialogId& dialogId) {
  if (Net::CollaborationHandler* h = findCollab(*this, dialogId, "collaborationHandler_Accept"))
    Net::INetwork::instance()->collaborationHandler_Accept(h);
}

// The API has no parameter for a reason, so the rejection is reported as the user's.
void INetwork2::collaborationHandler_Reject(const API__DialogId& dialogId) {
  if (Net::CollaborationHandler* h = findCollab(*this, dialogId, "collaborationHandler_Reject"))
    Net::INetwork::instance()->collaborationHandler_Reject(h, Net::Collab::RejectedByUser);
}

namespace {

// A task type of the API as the network's; an unknown one names no task
// (0), never the plug-in collaborations that share its row.
int taskTypeOf(int apiType) { return apiType == CTUnknown ? 0 : Tables::kCollabType.toNetwork(apiType, 0); }

}  // namespace

void INetwork2::collaborationHandler_StartCollabTask(const API__DialogId& dialogId, int type,
                                                     const std::wstring& data) {
  if (Net::CollaborationHandler* h = findCollab(*this, dialogId, "collaborationHandler_StartCollabTask"))
    Net::INetwork::instance()->collaborationHandler_StartCollabTask(h, taskTypeOf(type), data);
}

// `taskId` is the number the task events carry, so a client stops a task with the id it received
// there.
void INetwork2::collaborationHandler_StopCollabTask(const API__DialogId& dialogId, int type, bool cancelOutgoing,
                                                    std::uint64_t taskId) {
  if (Net::CollaborationHandler* h = findCollab(*this, dialogId, "collaborationHandler_StopCollabTask"))
    Net::INetwork::instance()->collaborationHandler_StopCollabTask(h, taskTypeOf(type), cancelOutgoing, taskId);
}

// Called by the tap when a call is done. Without it the map would grow with each call whose
// preview was set, and a later call given the same id would inherit the old flag. Erasing a call
// that has no entry does nothing.
void INetwork2::forgetCall(std::uintptr_t call) {
  std::lock_guard<std::mutex> lock(impl_->mutex);
  impl_->previewHidden.erase(call);
}

}  // namespace ClientAPI
}  // namespace VRQ
