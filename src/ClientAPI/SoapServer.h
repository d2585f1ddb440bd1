#pragma once
// The client API's SOAP server: listens on the loopback interface at the
// client ini's port, accepts on the network library's reactor, serves every
// connection of the client's own user on a task of its own, owns the event
// buffer, and loads the client-API plug-ins.
//
// The shell starts it once (`startServer` with the port and "127.0.0.1")
// and stops it once in its clean-up, before the action windows halt.

#include <ace/Event_Handler.h>
#include <ace/Thread_Mutex.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "Misc/VRQException.h"
#include "VRQSoap/SoapConnections.h"

struct soap;

namespace VRQ {
class ActionThread;
namespace ClientAPI {
class EsvcEventBuffer;
class EsvcFunctorFactory;
class IEventDispatchIF;

namespace SoapServer {

VRQ_DECLARE_EXCEPTION(SoapServerException, VRQException);

// The command facade as the server hands it the event sink.
class FacadeLink {
 public:
  virtual ~FacadeLink() = default;
  // Queued for the UI thread, like every facade operation.
  virtual void setEventDispatchIF(IEventDispatchIF* dispatch) = 0;
  // On the UI thread, at once: the clean-up halts the queue right after.
  virtual void detachEventDispatchNow() = 0;
};

class SoapServer : public ACE_Event_Handler {
 public:
  // Who owns the far end of an accepted connection; false when unknown.
  using PeerLookup = std::function<bool(int socket, unsigned& uid)>;

  static SoapServer& instance();

  SoapServer();
  ~SoapServer() override;
  SoapServer(const SoapServer&) = delete;
  SoapServer& operator=(const SoapServer&) = delete;

  // Binds `host` (a loopback address) at `port` (0: one the system picks)
  // and accepts from then on. Throws SoapServerException.
  void startServer(int port, const std::string& host);
  // Stops accepting, detaches the event sinks, ends the event stream and
  // every connection (waiting up to 2 s for them), unloads the plug-ins.
  void stopServer();

  ACE_HANDLE get_handle() const override;
  int handle_input(ACE_HANDLE handle) override;
  // The pause after a failed accept is over: accepting again.
  int handle_timeout(const ACE_Time_Value& now, const void* act) override;

  void loadPlugins();
  void unloadPlugins();

  virtual EsvcEventBuffer* getEventBuffer();

  // The port listened on, 0 when not listening.
  int port() const;
  std::size_t connectionCount() const { return connections_.count(); }
  // True once every connection has ended, false when `timeout` ran out.
  bool waitUntilNoConnection(std::chrono::milliseconds timeout) { return connections_.waitUntilNone(timeout); }
  bool hasPluginThread() const { return pluginThread_ != nullptr; }
  // Accepts that failed for want of descriptors or memory since the start.
  std::size_t failedAccepts() const { return failedAccepts_; }
  // How long accepting pauses after such a failure.
  static constexpr int kAcceptPauseMilliseconds = 250;

  // Set before the start.
  void setFacade(FacadeLink* facade) { facade_ = facade; }
  void setPeerLookup(PeerLookup lookup) { peerLookup_ = std::move(lookup); }
  void setLimits(const SoapConnections::Limits& limits) { connections_.setLimits(limits); }
  // In place of the installation's plug-ins folder.
  void setPluginsFolder(const std::wstring& folder) { pluginsFolder_ = folder; }

 private:
  // With lock_ held.
  void freeContext();
  void refuse(int socket, const char* why, bool known, unsigned uid);
  // With lock_ held, on the reactor's thread: takes one waiting connection;
  // false when none is left or accepting paused.
  bool acceptOne();
  void pauseAccepting(int error);
  // With lock_ held: neither the accept nor its pause stays with the reactor.
  void leaveReactor();
  // With lock_ held: joins the connections' threads that have finished.
  void joinFinishedConnectionThreads();
  // With lock_ held, after a stop's wait: joins every connection's thread
  // when all connections have ended (each thread then only leaves its
  // task), else those that have finished, and lets the others go.
  void endConnectionThreads(bool connectionsEnded);
  // Runs what the plug-in thread holds (the unloading a stop queued), then
  // ends it.
  void endPluginThread();

  struct soap* soap_ = nullptr;
  EsvcEventBuffer* eventBuffer_;
  EsvcFunctorFactory* functorFactory_;
  ACE_Thread_Mutex lock_;
  // Handle and file of each plug-in, in the order loaded.
  std::vector<std::pair<void*, std::wstring>> plugins_;
  ActionThread* pluginThread_ = nullptr;
  bool pluginsEnabled_ = false;
  bool registered_ = false;
  bool acceptPaused_ = false;
  std::atomic<std::size_t> failedAccepts_{0};
  SoapConnections connections_;
  // One thread a connection, joined: the next accept joins those that have
  // finished, and a stop joins the rest, so that none runs on past it.
  struct ConnectionThread {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::vector<ConnectionThread> connectionThreads_;
  PeerLookup peerLookup_;
  FacadeLink* facade_ = nullptr;
  std::wstring pluginsFolder_;
};

}  // namespace SoapServer
}  // namespace ClientAPI
}  // namespace VRQ
