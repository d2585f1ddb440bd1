#pragma once
// The collaboration half of a backend. Requests come from the facade on any
// thread; the backend answers on its own thread through `Events`, which the
// facade turns into calls on the client's listeners on the callback queue.

#include <cstdint>
#include <functional>
#include <string>

#include "vrqnetwork/CollabListeners.h"
#include "vrqnetwork/IMListeners.h"
#include "vrqnetwork/SipDialog.h"

namespace VRQ {
namespace Net {

class CollabBackend {
 public:
  using Details = INewCollabListener::CollabDetails;
  class Events {
   public:
    virtual ~Events();
    // A collaboration handle with the library's reference, given back with
    // releaseCollaboration once the collaboration is over.
    virtual CollaborationHandler* newCollaboration() = 0;
    virtual void releaseCollaboration(CollaborationHandler* handler) = 0;
    // For session routing; the client gets a reference of its own.
    virtual void onNewCollaboration(CollaborationHandler* handler, const Details& details) = 0;
    // A web push with a new message handle; the library's reference is
    // given back once its result went out (sent) or at once (received).
    virtual InstantMessageHandler* newWebPush() = 0;
    virtual void onNewWebPush(InstantMessageHandler* handler, const Details& details, bool keep) = 0;
    virtual void onWebPushResult(InstantMessageHandler* handler, const IIMEventListener::IMResult& result) = 0;
    // An event of the handle for its listener at the time it runs.
    virtual void toCollabListener(CollaborationHandler* handler, const char* what,
                                  std::function<void(ICollabEventListener&)> call) = 0;
    // The SIP dialog of a collaboration or web push (its handle's number) as
    // its last message `message` left it; told before the report it brought.
    virtual void onSipDialog(std::uintptr_t handle, const SipDialog& dialog, const std::string& message);
    // Where the client keeps its profile's cache (setProfileCachePath).
    virtual std::wstring profileCachePath() = 0;
  };

  virtual ~CollabBackend();
  // Before the backend's thread starts.
  virtual void startCollab(Events* events) = 0;

  virtual void startCollaboration(const std::wstring& address, bool video) = 0;
  virtual void startAppSharing(const std::wstring& address) = 0;
  virtual void sendWebPage(const std::wstring& address, const std::wstring& url) = 0;
  virtual void accept(CollaborationHandler* handler) = 0;
  virtual void reject(CollaborationHandler* handler, int reason) = 0;
  virtual void stop(CollaborationHandler* handler) = 0;
  virtual void startTask(CollaborationHandler* handler, int type, const std::wstring& data) = 0;
  virtual void stopTask(CollaborationHandler* handler, int type, bool outgoing, std::uint64_t id) = 0;
  virtual void taskDone(CollaborationHandler* handler, int type, std::uint64_t id) = 0;
  virtual void sendWhiteboardData(CollaborationHandler* handler, const std::string& line) = 0;
  virtual void fileStored(CollaborationHandler* handler, std::uint64_t id, const std::wstring& target) = 0;
};

}  // namespace Net
}  // namespace VRQ
