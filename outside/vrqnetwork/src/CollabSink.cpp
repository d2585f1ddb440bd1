#include "CollabSink.h"

#include <map>
#include <mutex>

#include "CallbackQueue.h"
#include "MessagingSink.h"

namespace VRQ {
namespace Net {

INewCollabListener::~INewCollabListener() = default;
ICollabEventListener::~ICollabEventListener() = default;
CollabBackend::~CollabBackend() = default;
CollabBackend::Events::~Events() = default;
void CollabBackend::Events::onSipDialog(std::uintptr_t, const SipDialog&, const std::string&) {}

struct CollabSink::Book {
  std::mutex mutex;
  std::map<CollaborationHandler*, ICollabEventListener*> listeners;
};

namespace {

using StatePtr = std::shared_ptr<INetwork::State>;
using BookPtr = std::shared_ptr<CollabSink::Book>;

long drop(const StatePtr& state, const BookPtr& book, CollaborationHandler* handler) {
  long left = state->handles.release(handler);
  if (left == 0) {
    std::lock_guard<std::mutex> lock(book->mutex);
    book->listeners.erase(handler);
  }
  return left;
}

}  // namespace

CollabSink::CollabSink(std::shared_ptr<INetwork::State> state, CollabBackend* backend, MessagingSink* messaging)
    : state_(std::move(state)), book_(std::make_shared<Book>()), backend_(backend), messaging_(messaging) {}

CollabSink::~CollabSink() = default;

bool CollabSink::live(CollaborationHandler* handler, const char* what) const {
  if (backend_ == nullptr) {
    VRQ_TRACE_ERROR(what << ": the backend has no collaborations");
    return false;
  }
  if (state_->handles.refCount(handler) == 0) {
    VRQ_TRACE_ERROR(what << ": the collaboration handle is not live");
    return false;
  }
  return true;
}

void CollabSink::registerListener(CollaborationHandler* handler, ICollabEventListener* listener) {
  if (state_->handles.refCount(handler) == 0) {
    VRQ_TRACE_ERROR("A listener for a collaboration handle that is not live");
    return;
  }
  std::lock_guard<std::mutex> lock(book_->mutex);
  book_->listeners[handler] = listener;
}

long CollabSink::release(CollaborationHandler* handler) { return drop(state_, book_, handler); }

CollaborationHandler* CollabSink::newCollaboration() { return state_->handles.create<CollaborationHandler>(); }

void CollabSink::releaseCollaboration(CollaborationHandler* handler) { drop(state_, book_, handler); }

void CollabSink::onNewCollaboration(CollaborationHandler* handler, const CollabBackend::Details& details) {
  state_->handles.addRef(handler);
  auto state = state_;
  auto book = book_;
  notePartyOf(*state_, reinterpret_cast<std::uintptr_t>(handler), details.remoteParty);
  const ClientApiTap::SessionInfo info = sessionOf(*state_, reinterpret_cast<std::uintptr_t>(handler));
  bool queued = queueCallback(state_, "onNewCollaboration", [state, book, handler, details, info] {
    INewCollabListener* listener;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      listener = state->newCollab;
    }
    if (listener != nullptr) {
      listener->onNewCollaboration(handler, details);
      if (ClientApiTap* tap = tapOf(*state)) tap->onNewCollaboration(handler, details, info);
      return;
    }
    VRQ_TRACE(DbgMsg::EntryId, "No listener for onNewCollaboration; collaboration dropped");
    drop(state, book, handler);
  });
  if (!queued) drop(state_, book_, handler);
}

InstantMessageHandler* CollabSink::newWebPush() { return messaging_->newInstantMessage(); }

void CollabSink::onNewWebPush(InstantMessageHandler* handler, const CollabBackend::Details& details, bool keep) {
  state_->handles.addRef(handler);
  if (!keep) messaging_->releaseInstantMessage(handler);
  auto state = state_;
  MessagingSink* messaging = messaging_;
  notePartyOf(*state_, reinterpret_cast<std::uintptr_t>(handler), details.remoteParty);
  const ClientApiTap::SessionInfo info = sessionOf(*state_, reinterpret_cast<std::uintptr_t>(handler));
  // A received push is over once told; a sent one at its result.
  if (details.incoming) forgetSession(*state_, reinterpret_cast<std::uintptr_t>(handler));
  bool queued = queueCallback(state_, "onNewWebPush", [state, messaging, handler, details, info] {
    INewCollabListener* listener;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      listener = state->newCollab;
    }
    if (listener != nullptr) {
      listener->onNewWebPush(handler, details);
      if (ClientApiTap* tap = tapOf(*state)) tap->onNewWebPush(details, info);
      return;
    }
    VRQ_TRACE(DbgMsg::EntryId, "No listener for onNewWebPush; push dropped");
    messaging->releaseInstantMessage(handler);
  });
  if (!queued) messaging_->releaseInstantMessage(handler);
}

void CollabSink::onWebPushResult(InstantMessageHandler* handler, const IIMEventListener::IMResult& result) {
  messaging_->onMessageResult(handler, result);
  messaging_->releaseInstantMessage(handler);
}

void CollabSink::toCollabListener(CollaborationHandler* handler, const char* what,
                                  std::function<void(ICollabEventListener&)> call) {
  // The client API's side hears the same call, with the session's identity
  // as it stood when the event was reported.
  auto state = state_;
  const ClientApiTap::SessionInfo info = sessionOf(*state_, reinterpret_cast<std::uintptr_t>(handler));
  const bool done = std::string(what) == "onCollaborationDone";
  if (done) forgetSession(*state_, reinterpret_cast<std::uintptr_t>(handler));
  queueToListener(state_, book_, &Book::listeners, handler, what,
                  std::function<void(ICollabEventListener&)>([state, handler, info, call](ICollabEventListener& l) {
                    call(l);
                    if (ClientApiTap* tap = tapOf(*state)) tap->onCollabEvent(handler, info, call);
                  }));
}

void CollabSink::onSipDialog(std::uintptr_t handle, const SipDialog& dialog, const std::string& message) {
  // A push's handle is a message's: its result comes through messaging.
  const bool webPush = state_->handles.refCount(reinterpret_cast<InstantMessageHandler*>(handle)) > 0;
  noteSession(*state_, handle, dialog, message, webPush);
}

std::wstring CollabSink::profileCachePath() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->values.profileCachePath;
}

}  // namespace Net
}  // namespace VRQ
