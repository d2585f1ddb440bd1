#include "MessagingSink.h"

#include "CallbackQueue.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Net {

struct MessagingSink::Book {
  std::mutex mutex;
  std::map<InstantMessageHandler*, IIMEventListener*> imListeners;
  // Results that came before their handle had a listener.
  std::map<InstantMessageHandler*, std::vector<IIMEventListener::IMResult>> waitingResults;
  std::map<std::uint64_t, IBroadcastIMHandler*> broadcasts;
  std::uint64_t nextBroadcast = 0;
  struct Composing {
    IIMIsComposingListener* listener;
    bool closing;
  };
  std::map<std::uint64_t, Composing> composing;
  std::uint64_t nextComposing = 0;
  std::map<ChatSessionHandler*, IChatEventListener*> chatListeners;
  std::map<std::uint64_t, IChatEventListener*> chatCreations;
  std::uint64_t nextChatCreation = 0;
  std::map<long, ISmsResponseListener*> sms;
};

namespace {

using StatePtr = std::shared_ptr<INetwork::State>;

template <class Run>
bool queue(const StatePtr& state, const char* what, Run run) {
  return queueCallback(state, what, std::move(run));
}

// Is-composing handles are numbers the facade gives out; they never reach
// the registry, as nothing counts references on them.
IMIsComposingHandler* composingHandle(std::uint64_t session) {
  return reinterpret_cast<IMIsComposingHandler*>(static_cast<std::uintptr_t>(0x70000000u + (session << 4)));
}

using BookPtr = std::shared_ptr<MessagingSink::Book>;

// The library's (or a dropped client's) reference on a message handle.
void dropMessage(const StatePtr& state, const BookPtr& book, InstantMessageHandler* handler) {
  if (state->handles.release(handler) != 0) return;
  std::lock_guard<std::mutex> lock(book->mutex);
  book->imListeners.erase(handler);
  book->waitingResults.erase(handler);
}

long dropSession(const StatePtr& state, const BookPtr& book, ChatSessionHandler* session) {
  long left = state->handles.release(session);
  if (left == 0) {
    std::lock_guard<std::mutex> lock(book->mutex);
    book->chatListeners.erase(session);
  }
  return left;
}

template <class Map, class Key>
typename Map::mapped_type take(Map& map, const Key& key) {
  auto it = map.find(key);
  if (it == map.end()) return typename Map::mapped_type();
  typename Map::mapped_type value = std::move(it->second);
  map.erase(it);
  return value;
}

}  // namespace

MessagingSink::MessagingSink(std::shared_ptr<INetwork::State> state, MessagingBackend* backend)
    : state_(std::move(state)), book_(std::make_shared<Book>()), backend_(backend) {}

MessagingSink::~MessagingSink() = default;

// --- Instant messages -------------------------------------------------------

void MessagingSink::sendIM(const std::wstring& address, const std::wstring& message) {
  if (backend_ == nullptr) {
    VRQ_TRACE_ERROR("sendIM: the backend has no messaging");
    return;
  }
  backend_->sendIM(address, message);
}

void MessagingSink::accept(InstantMessageHandler* handler) {
  if (state_->handles.refCount(handler) == 0) {
    VRQ_TRACE_ERROR("Accept of a message handle that is not live");
    return;
  }
  if (backend_ != nullptr) backend_->acceptIM(handler);
}

long MessagingSink::release(InstantMessageHandler* handler) {
  long left = state_->handles.release(handler);
  if (left == 0) {
    std::lock_guard<std::mutex> lock(book_->mutex);
    book_->imListeners.erase(handler);
    book_->waitingResults.erase(handler);
  }
  return left;
}

void MessagingSink::registerListener(InstantMessageHandler* handler, IIMEventListener* listener) {
  if (state_->handles.refCount(handler) == 0) {
    VRQ_TRACE_ERROR("A listener for a message handle that is not live");
    return;
  }
  std::vector<IIMEventListener::IMResult> waiting;
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    book_->imListeners[handler] = listener;
    if (listener != nullptr) waiting = take(book_->waitingResults, handler);
  }
  for (const auto& result : waiting) onMessageResult(handler, result);
}

InstantMessageHandler* MessagingSink::newInstantMessage() { return state_->handles.create<InstantMessageHandler>(); }

void MessagingSink::releaseInstantMessage(InstantMessageHandler* handler) { dropMessage(state_, book_, handler); }

void MessagingSink::onSipDialog(InstantMessageHandler* handler, const SipDialog& dialog, const std::string& message) {
  noteSession(*state_, reinterpret_cast<std::uintptr_t>(handler), dialog, message, false);
}

bool MessagingSink::sipTextRead() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->sipLogger != nullptr || state_->apiTap != nullptr;
}

void MessagingSink::onIM(InstantMessageHandler* handler, std::shared_ptr<const INewMessageListener::IMDetails> details) {
  state_->handles.addRef(handler);
  auto state = state_;
  auto book = book_;
  const std::uintptr_t id = reinterpret_cast<std::uintptr_t>(handler);
  // A received message's exchange is over for the client API once told; the
  // client API's record of it is taken only while the API listens, so a
  // burst with nobody listening copies none.
  std::shared_ptr<const ClientApiTap::SessionInfo> info;
  if (details->type == INewMessageListener::IMDetails::Received) {
    if (auto taken = takeSessionIfTapped(*state_, id)) {
      taken->party = details->remoteParty;
      info = std::move(taken);
    }
  } else {
    const bool tapped = tapOf(*state_) != nullptr;
    // A sent message's party is kept for its result.
    notePartyOf(*state_, id, details->remoteParty);
    if (tapped) info = std::make_shared<const ClientApiTap::SessionInfo>(sessionOf(*state_, id));
  }
  // Moved into the functor: a message's references are counted once.
  bool queued = queue(state_, "onIM", [state = std::move(state), book = std::move(book), handler,
                                       details = std::move(details), info = std::move(info)] {
    INewMessageListener* listener;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      listener = state->im;
    }
    if (listener != nullptr) {
      listener->onIM(handler, *details);
      if (ClientApiTap* tap = tapOf(*state)) tap->onIM(*details, info != nullptr ? *info : ClientApiTap::SessionInfo());
      return;
    }
    VRQ_TRACE(DbgMsg::EntryId, "No listener for onIM; message dropped");
    dropMessage(state, book, handler);
  });
  if (!queued) dropMessage(state_, book_, handler);
}

void MessagingSink::onBroadcastIM(std::uint64_t broadcast, InstantMessageHandler* handler,
                                  std::shared_ptr<const INewMessageListener::IMDetails> details) {
  state_->handles.addRef(handler);
  auto book = book_;
  auto state = state_;
  bool queued = queue(state_, "onBroadcastIM", [state, book, broadcast, handler, details] {
    IBroadcastIMHandler* sender;
    {
      std::lock_guard<std::mutex> lock(book->mutex);
      auto it = book->broadcasts.find(broadcast);
      sender = it == book->broadcasts.end() ? nullptr : it->second;
    }
    if (sender != nullptr) {
      sender->onBroadcastIM(handler, *details);
      return;
    }
    VRQ_TRACE(DbgMsg::EntryId, "The sender of a broadcast is gone; its exchange dropped");
    dropMessage(state, book, handler);
  });
  if (!queued) dropMessage(state_, book_, handler);
}

void MessagingSink::onMessageResult(InstantMessageHandler* handler, const IIMEventListener::IMResult& result) {
  auto book = book_;
  auto state = state_;
  const ClientApiTap::SessionInfo info = sessionOf(*state_, reinterpret_cast<std::uintptr_t>(handler));
  forgetSession(*state_, reinterpret_cast<std::uintptr_t>(handler));
  queue(state_, "onMessageResult", [book, state, handler, result, info] {
    if (ClientApiTap* tap = tapOf(*state)) tap->onIMResult(result, info.party, info);
    IIMEventListener* listener = nullptr;
    {
      std::lock_guard<std::mutex> lock(book->mutex);
      auto it = book->imListeners.find(handler);
      if (it != book->imListeners.end()) listener = it->second;
      // Kept for a listener still to come, while the client holds the handle.
      if (listener == nullptr && state->handles.refCount(handler) > 0) {
        book->waitingResults[handler].push_back(result);
        return;
      }
    }
    if (listener != nullptr) listener->onMessageResult(result);
  });
}

void MessagingSink::onIMPartyChanged(InstantMessageHandler* handler, const RemotePartyInfo& party) {
  auto book = book_;
  auto state = state_;
  notePartyOf(*state_, reinterpret_cast<std::uintptr_t>(handler), party);
  const ClientApiTap::SessionInfo info = sessionOf(*state_, reinterpret_cast<std::uintptr_t>(handler));
  queue(state_, "onIMPartyChanged", [book, state, handler, party, info] {
    if (ClientApiTap* tap = tapOf(*state)) tap->onIMPartyChanged(party, info);
    IIMEventListener* listener = nullptr;
    {
      std::lock_guard<std::mutex> lock(book->mutex);
      auto it = book->imListeners.find(handler);
      if (it != book->imListeners.end()) listener = it->second;
    }
    if (listener != nullptr) listener->onIMPartyChanged(party);
  });
}

void MessagingSink::sendBroadcastIM(const std::vector<std::wstring>& recipients, const std::wstring& message,
                                    IBroadcastIMHandler* handler) {
  if (backend_ == nullptr || handler == nullptr) {
    VRQ_TRACE_ERROR("sendBroadcastIM without " << (handler == nullptr ? "a handler" : "messaging"));
    return;
  }
  std::uint64_t id;
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    id = ++book_->nextBroadcast;
    book_->broadcasts[id] = handler;
  }
  backend_->sendBroadcastIM(id, recipients, message);
}

void MessagingSink::forgetBroadcastIMHandler(IBroadcastIMHandler* handler) {
  std::lock_guard<std::mutex> lock(book_->mutex);
  for (auto it = book_->broadcasts.begin(); it != book_->broadcasts.end();)
    it = it->second == handler ? book_->broadcasts.erase(it) : std::next(it);
}

// --- Is-composing -------------------------------------------------------------

void MessagingSink::registerIsComposing(IIMIsComposingListener* listener, const RemotePartyInfo& party) {
  if (backend_ == nullptr || listener == nullptr) {
    VRQ_TRACE_ERROR("registerIMIsComposingListeners without " << (listener == nullptr ? "a listener" : "messaging"));
    return;
  }
  std::uint64_t id;
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    id = ++book_->nextComposing;
    book_->composing[id] = Book::Composing{listener, false};
  }
  backend_->registerIsComposing(id, party.getSipAddress());
}

void MessagingSink::unregisterIsComposing(IIMIsComposingListener* listener, IMIsComposingHandler* handler) {
  std::uint64_t id = 0;
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    // Without a handle, the listener's registration still outstanding.
    for (auto& entry : book_->composing)
      if (entry.second.listener == listener && !entry.second.closing &&
          (handler == nullptr || composingHandle(entry.first) == handler)) {
        id = entry.first;
        entry.second.closing = true;
      }
  }
  if (id == 0) {
    VRQ_TRACE_ERROR("unRegisterIMIsComposingListeners: no such is-composing session");
    return;
  }
  backend_->unregisterIsComposing(id);
}

void MessagingSink::forgetIsComposing(IIMIsComposingListener* listener) {
  std::lock_guard<std::mutex> lock(book_->mutex);
  for (auto& entry : book_->composing)
    if (entry.second.listener == listener) entry.second.listener = nullptr;
}

std::uint64_t MessagingSink::composingSession(IMIsComposingHandler* handler, const char* what) {
  std::lock_guard<std::mutex> lock(book_->mutex);
  for (const auto& entry : book_->composing)
    if (composingHandle(entry.first) == handler && !entry.second.closing) return entry.first;
  VRQ_TRACE_ERROR(what << ": not a live is-composing session");
  return 0;
}

namespace {

// Runs `call` on the listener of an is-composing session, unless it is
// closing; `last` forgets the session first.
template <class Book, class Call>
void toComposing(const StatePtr& state, const std::shared_ptr<Book>& book, std::uint64_t session, const char* what,
                 bool last, Call call) {
  queue(state, what, [book, session, last, call] {
    IIMIsComposingListener* listener = nullptr;
    {
      std::lock_guard<std::mutex> lock(book->mutex);
      auto it = book->composing.find(session);
      if (it == book->composing.end()) return;
      if (last || !it->second.closing) listener = it->second.listener;
      if (last) book->composing.erase(it);
    }
    if (listener != nullptr) call(*listener);
  });
}

}  // namespace

void MessagingSink::onIsComposingSessionCreated(std::uint64_t session) {
  toComposing(state_, book_, session, "onIsComposingSessionCreated", false,
              [session](IIMIsComposingListener& l) { l.onIsComposingSessionCreated(composingHandle(session)); });
}

void MessagingSink::onFailedToCreateIsComposingSession(std::uint64_t session) {
  toComposing(state_, book_, session, "onFailedToCreateIMIsComposingSession", true,
              [](IIMIsComposingListener& l) { l.onFailedToCreateIMIsComposingSession(); });
}

void MessagingSink::onIsComposingSessionDestroyed(std::uint64_t session) {
  toComposing(state_, book_, session, "onIsComposingSessionDestroyed", true,
              [](IIMIsComposingListener& l) { l.onIsComposingSessionDestroyed(); });
}

void MessagingSink::onIsComposingStatusChange(std::uint64_t session,
                                              const IIMIsComposingListener::IsComposingStatusInfo& status) {
  toComposing(state_, book_, session, "onIsComposingStatusChange", false,
              [status](IIMIsComposingListener& l) { l.onIsComposingStatusChange(status); });
}

void MessagingSink::onIsComposingReadyForStatusUpdate(std::uint64_t session) {
  toComposing(state_, book_, session, "onIsComposingReadyForStatusUpdate", false,
              [](IIMIsComposingListener& l) { l.onIsComposingReadyForStatusUpdate(); });
}

// --- Chat sessions --------------------------------------------------------------

void MessagingSink::createChatSession(IChatEventListener* listener) {
  if (backend_ == nullptr || listener == nullptr) {
    VRQ_TRACE_ERROR("createChatSession without " << (listener == nullptr ? "a listener" : "messaging"));
    return;
  }
  std::uint64_t id;
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    id = ++book_->nextChatCreation;
    book_->chatCreations[id] = listener;
  }
  backend_->createChatSession(id);
}

bool MessagingSink::live(ChatSessionHandler* session, const char* what) const {
  if (backend_ != nullptr && state_->handles.refCount(session) > 0) return true;
  VRQ_TRACE_ERROR(what << ": not a live chat session");
  return false;
}

void MessagingSink::setChatListener(ChatSessionHandler* session, IChatEventListener* listener) {
  if (!live(session, "chatSessionHandler_setListener")) return;
  IChatEventListener* old;
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    IChatEventListener*& slot = book_->chatListeners[session];
    old = slot;
    slot = listener;
  }
  // The notice goes to the listener itself: the session has another by now.
  if (old != nullptr && old != listener)
    queue(state_, "onChatSessionListenerRemoved", [old] { old->onChatSessionListenerRemoved(); });
}

long MessagingSink::releaseSession(ChatSessionHandler* session) { return dropSession(state_, book_, session); }

void MessagingSink::endChatSession(ChatSessionHandler* session) {
  if (!live(session, "chatSessionHandler_endSession")) return;
  // An ended session has nobody to listen to it.
  setChatListener(session, nullptr);
  backend_->endChatSession(session);
}

ChatSessionHandler* MessagingSink::newChatSession() { return state_->handles.create<ChatSessionHandler>(); }

void MessagingSink::releaseChatSession(ChatSessionHandler* session) { releaseSession(session); }

void MessagingSink::onChatSessionCreated(std::uint64_t request, ChatSessionHandler* session) {
  state_->handles.addRef(session);
  auto book = book_;
  auto state = state_;
  bool queued = queue(state_, "onChatSessionCreated", [state, book, request, session] {
    IChatEventListener* listener;
    {
      std::lock_guard<std::mutex> lock(book->mutex);
      listener = take(book->chatCreations, request);
    }
    if (listener != nullptr) {
      listener->onChatSessionCreated(session);
      return;
    }
    dropSession(state, book, session);
  });
  if (!queued) releaseSession(session);
}

void MessagingSink::onChatSessionCreateFailed(std::uint64_t request, const std::wstring& reason) {
  auto book = book_;
  queue(state_, "onChatSessionExpired", [book, request, reason] {
    IChatEventListener* listener;
    {
      std::lock_guard<std::mutex> lock(book->mutex);
      listener = take(book->chatCreations, request);
    }
    if (listener != nullptr) listener->onChatSessionExpired(reason);
  });
}

void MessagingSink::onChatInvitation(const std::wstring& inviter, const std::wstring& roomName,
                                     ChatSessionHandler* session) {
  state_->handles.addRef(session);
  auto state = state_;
  auto book = book_;
  bool queued = queue(state_, "onInvite", [state, book, inviter, roomName, session] {
    IIncomingChatInvitationHandler* handler;
    {
      std::lock_guard<std::mutex> lock(state->mutex);
      handler = state->chatInvitation;
    }
    if (handler != nullptr) {
      handler->onInvite(inviter, roomName, session);
      return;
    }
    VRQ_TRACE(DbgMsg::EntryId, "No invitation handler; invitation left unanswered");
    dropSession(state, book, session);
  });
  if (!queued) releaseSession(session);
}

void MessagingSink::toChatListener(ChatSessionHandler* session, const char* what,
                                   std::function<void(IChatEventListener&)> call) {
  queueToListener(state_, book_, &Book::chatListeners, session, what, std::move(call));
}

// --- SMS ------------------------------------------------------------------------

bool MessagingSink::sendSms(long requestId, const std::wstring& sender, const std::wstring& recipients,
                            const std::wstring& message, ISmsResponseListener* listener) {
  if (backend_ == nullptr) {
    VRQ_TRACE_ERROR("sendSms: the backend has no messaging");
    return false;
  }
  {
    std::lock_guard<std::mutex> lock(book_->mutex);
    book_->sms[requestId] = listener;
  }
  backend_->sendSms(requestId, sender, recipients, message);
  return true;
}

void MessagingSink::onSmsResponse(long requestId, int status, const std::wstring& details) {
  auto book = book_;
  queue(state_, "onSmsResponse", [book, requestId, status, details] {
    ISmsResponseListener* listener;
    {
      std::lock_guard<std::mutex> lock(book->mutex);
      listener = take(book->sms, requestId);
    }
    if (listener != nullptr) listener->onSmsResponse(requestId, status, details);
  });
}

}  // namespace Net
}  // namespace VRQ
