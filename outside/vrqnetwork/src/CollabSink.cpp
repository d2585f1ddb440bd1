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
  bool queued = queueCallback(state_, "onNewCollaboration", [state, book, handler, details] {
    INewCollabListener* listener;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      listener = state->newCollab;
    }
    if (listener != nullptr) {
      listener->onNewCollaboration(handler, details);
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
  bool queued = queueCallback(state_, "onNewWebPush", [state, messaging, handler, details] {
    INewCollabListener* listener;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      listener = state->newCollab;
    }
    if (listener != nullptr) {
      listener->onNewWebPush(handler, details);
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
  queueToListener(state_, book_, &Book::listeners, handler, what, std::move(call));
}

std::wstring CollabSink::profileCachePath() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->values.profileCachePath;
}

}  // namespace Net
}  // namespace VRQ
