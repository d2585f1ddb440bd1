#pragma once
// The simulated service's collaborations: the scripted parties accept or
// reject sessions and tasks, take the user's files at their rate, send files
// and clipboard data of their own, push pages, draw on the whiteboard, share
// applications and serve plug-in collaborations. Received bytes go into a
// private folder under the client's profile cache, which the service empties
// once the client has taken them or the session ends. Everything runs on
// the service's thread and clock.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "vrqnetwork/CollabBackend.h"

namespace VRQ {
namespace Net {

class SimulatedService;
struct CollabScript;

class SimulatedCollab : public CollabBackend {
 public:
  explicit SimulatedCollab(SimulatedService& service);
  ~SimulatedCollab() override;

  // The table plug-in collaborations hand over (tests supply it).
  void setPluginFunctions(CollabPluginFunctions* functions) { plugin_ = functions; }
  // What the parties saw: whiteboard lines ("sip:ann@example.test line"),
  // web pushes, files stored by the client and task confirmations.
  std::vector<std::string> seen() const;
  // The files the service wrote for the client and still holds.
  std::vector<std::string> heldFiles() const;

  // The service's thread.
  void signedIn(unsigned generation);
  void signedOut();
  void releaseAll();

  void startCollab(Events* events) override;
  void startCollaboration(const std::wstring& address, bool video) override;
  void startAppSharing(const std::wstring& address) override;
  void sendWebPage(const std::wstring& address, const std::wstring& url) override;
  void accept(CollaborationHandler* handler) override;
  void reject(CollaborationHandler* handler, int reason) override;
  void stop(CollaborationHandler* handler) override;
  void startTask(CollaborationHandler* handler, int type, const std::wstring& data) override;
  void stopTask(CollaborationHandler* handler, int type, bool outgoing, std::uint64_t id) override;
  void taskDone(CollaborationHandler* handler, int type, std::uint64_t id) override;
  void sendWhiteboardData(CollaborationHandler* handler, const std::string& line) override;
  void fileStored(CollaborationHandler* handler, std::uint64_t id, const std::wstring& target) override;

 private:
  struct Task {
    int type = 0;
    bool incoming = false;
    bool running = true;
    std::int64_t size = 0;
    std::int64_t done = 0;
    std::string bytes;    // an incoming task's
    std::string written;  // the file written for the client, until taken
  };
  struct Session {
    std::wstring party;
    int type = 5;
    std::uint64_t id = 0;
    bool incoming = false;
    bool active = false;
    std::string text;
    std::map<std::uint64_t, Task> tasks;
    std::size_t nextDraw = 0;
    bool answered = false;  // the answering files went after the user's first file
    SipDialog dialog;
  };

  const CollabScript* script(const std::wstring& party) const;
  // The party's script, or that of a party that takes nothing.
  const CollabScript& rules(const std::wstring& party) const;
  RemotePartyInfo partyInfo(const std::wstring& address) const;
  void schedule(std::int64_t atMs, std::function<void()> work);
  // The party pushes a page to the user.
  void pushPage(const std::wstring& party, const std::wstring& url);
  // Work for a session that still exists when it runs.
  void later(CollaborationHandler* h, std::int64_t atMs, std::function<void(Session&)> work);
  void open(const std::wstring& address, int type, bool incoming, const std::string& text);
  void activate(CollaborationHandler* h);
  void finish(CollaborationHandler* h, int code);
  void taskEnds(CollaborationHandler* h, std::uint64_t id, int code);
  void sendFile(CollaborationHandler* h, std::size_t index);
  void step(CollaborationHandler* h, std::uint64_t id);
  void deliver(CollaborationHandler* h, std::uint64_t id);
  void forget(Task& task);
  Session* find(CollaborationHandler* h);
  void saw(const std::string& line);
  // A message of the session's (or a push's) dialog, logged and told to the
  // facade for the handle.
  void sipOf(std::uintptr_t handle, SipDialog& dialog, bool sent, const std::string& startLine,
             const std::string& method, bool newRequest, const std::string& extra = std::string());

  SimulatedService& service_;
  Events* events_ = nullptr;
  unsigned generation_ = 0;
  std::atomic<CollabPluginFunctions*> plugin_{nullptr};
  std::map<CollaborationHandler*, Session> sessions_;
  std::uint64_t nextId_ = 0;
  mutable std::mutex seenMutex_;
  std::vector<std::string> seen_;
  std::set<std::string> held_;
};

}  // namespace Net
}  // namespace VRQ
