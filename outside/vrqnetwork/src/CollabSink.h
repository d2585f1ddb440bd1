#pragma once
// The facade's side of collaborations: the listeners of collaboration
// handles, and the backend's reports turned into calls on them and on
// session routing on the callback queue.

#include <memory>

#include "NetworkState.h"
#include "vrqnetwork/CollabBackend.h"

namespace VRQ {
namespace Net {

class MessagingSink;

class CollabSink : public CollabBackend::Events {
 public:
  CollabSink(std::shared_ptr<INetwork::State> state, CollabBackend* backend, MessagingSink* messaging);
  ~CollabSink() override;

  CollabBackend* backend() const { return backend_; }
  // False (traced with `what`) for a handle that is not live or a backend
  // without collaborations.
  bool live(CollaborationHandler* handler, const char* what) const;
  void registerListener(CollaborationHandler* handler, ICollabEventListener* listener);
  long release(CollaborationHandler* handler);

  CollaborationHandler* newCollaboration() override;
  void releaseCollaboration(CollaborationHandler* handler) override;
  void onNewCollaboration(CollaborationHandler* handler, const CollabBackend::Details& details) override;
  InstantMessageHandler* newWebPush() override;
  void onNewWebPush(InstantMessageHandler* handler, const CollabBackend::Details& details, bool keep) override;
  void onWebPushResult(InstantMessageHandler* handler, const IIMEventListener::IMResult& result) override;
  void toCollabListener(CollaborationHandler* handler, const char* what,
                        std::function<void(ICollabEventListener&)> call) override;
  std::wstring profileCachePath() override;
  void onSipDialog(std::uintptr_t handle, const SipDialog& dialog, const std::string& message) override;

  struct Book;

 private:
  std::shared_ptr<INetwork::State> state_;
  std::shared_ptr<Book> book_;
  CollabBackend* backend_;
  MessagingSink* messaging_;
};

}  // namespace Net
}  // namespace VRQ
