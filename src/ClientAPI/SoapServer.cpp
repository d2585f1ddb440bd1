#include "ClientAPI/SoapServer.h"
#include "Misc/Runtime.h"

#include <ace/Guard_T.h>
#include <ace/Reactor.h>
#include <arpa/inet.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <kernel/loopbackpeer.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <system_error>

#include "Misc/ActionThread.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "VRQSoap/ClientApiContext.h"
#include "VRQSoap/ClientApiTypes.h"
#include "VRQSoap/EsvcEventBuffer.h"
#include "VRQSoap/SoapServerTask.h"
#include "vrqmisc/FileSearch.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqnetwork/EsvcFunctorFactory.h"
#include "vrqnetwork/INetwork2.h"
#include "vrqnetwork/IAppCaller.h"
#include "vrqnetwork/SipLayer.h"

#ifndef INVALID_SOCKET
#define INVALID_SOCKET (-1)
#endif

namespace VRQ {
namespace ClientAPI {
namespace SoapServer {

namespace {

using Guard = ACE_Guard<ACE_Thread_Mutex>;

const int kPluginPriority = 5;

// Only the loopback interface: a program of another machine never reaches
// the client.
bool isLoopbackHost(const std::string& host) {
  in_addr address{};
  return inet_pton(AF_INET, host.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

int peerPort(int socket) {
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return 0;
  return ntohs(peer.sin_port);
}

// A library that another user could have written, or could still write,
// runs as the client's user once loaded: only the user's own files and
// root's, in a folder of theirs, none writable by others.
bool pluginFileAllowed(const std::string& file, std::string& reason) {
  const std::size_t separator = file.find_last_of('/');
  const std::string folder = separator == std::string::npos || separator == 0 ? "/" : file.substr(0, separator);
  const std::pair<const std::string*, const char*> checked[] = {{&folder, "its folder"}, {&file, "the file"}};
  for (const auto& [path, what] : checked) {
    struct stat status {};
    if (::stat(path->c_str(), &status) != 0) {
      reason = std::string(what) + " cannot be read";
      return false;
    }
    if (status.st_uid != ::geteuid() && status.st_uid != 0) {
      reason = std::string(what) + " belongs to another user";
      return false;
    }
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
      reason = std::string(what) + " can be written by other users";
      return false;
    }
  }
  return true;
}

std::string dlErrorText() {
  const char* text = ::dlerror();
  return text != nullptr ? text : "";
}

}  // namespace

SoapServer& SoapServer::instance() {
  return VRQ::Misc::Runtime::current().object<SoapServer>([] { return new SoapServer; });
}

SoapServer::SoapServer() : ACE_Event_Handler(nullptr, 0) {
  VRQ_TRACE_FUNCTION();
  eventBuffer_ = new EsvcEventBuffer();
  functorFactory_ = new EsvcFunctorFactory(eventBuffer_);
  peerLookup_ = [](int socket, unsigned& uid) { return win::loopbackPeerUid(socket, uid); };
}

SoapServer::~SoapServer() {
  VRQ_TRACE_FUNCTION();
  Guard guard(lock_);
  leaveReactor();
  freeContext();
  // Connections still served hold the buffer: they end first.
  eventBuffer_->close();
  connections_.stop();
  bool ended = connections_.waitUntilNone(std::chrono::milliseconds(VRQSoap::kStopWaitMilliseconds));
  if (!ended) {
    connections_.shutdownAll();
    ended = connections_.waitUntilNone(std::chrono::milliseconds(VRQSoap::kStopWaitMilliseconds));
  }
  endConnectionThreads(ended);
  if (Net::IAppCaller::instance().functorFactory() == functorFactory_)
    Net::IAppCaller::instance().setFunctorFactory2(nullptr);
  delete functorFactory_;
  delete eventBuffer_;
  endPluginThread();
}

void SoapServer::endPluginThread() {
  if (pluginThread_ == nullptr) return;
  pluginThread_->stop(ActionThread::FinishQueue, ActionThread::WaitForThread);
  delete pluginThread_;
  pluginThread_ = nullptr;
}

void SoapServer::freeContext() {
  if (soap_ == nullptr) return;
  soap_destroy(soap_);
  soap_end(soap_);
  soap_done(soap_);
  soap_free(soap_);
  soap_ = nullptr;
}

void SoapServer::startServer(int port, const std::string& host) {
  VRQ_TRACE_FUNCTION();
  Guard guard(lock_);
  Net::IAppCaller::instance().setFunctorFactory2(functorFactory_);
  if (facade_ != nullptr) facade_->setEventDispatchIF(eventBuffer_);
  INetwork2::instance().setEventDispatchIF(eventBuffer_);
  eventBuffer_->open();
  connections_.restart();

  freeContext();
  soap_ = soap_new2(SOAP_IO_KEEPALIVE, SOAP_IO_KEEPALIVE);
  VRQSoap::configureClientApiContext(*soap_);
  soap_->user = eventBuffer_;
  // A client started again right after it stopped finds its port in
  // TIME_WAIT; a port another program listens on stays refused.
  soap_->bind_flags = SO_REUSEADDR;
  // As many connections wait to be accepted as are served at once: beyond
  // the backlog the kernel drops the attempt, and the sender tries again
  // only a second later.
  const int backlog = static_cast<int>(VRQSoap::kMaxConnections);
  if (!isLoopbackHost(host) || !soap_valid_socket(soap_bind(soap_, host.c_str(), port, backlog)))
    VRQ_THROW_INFO(SoapServerException("SoapServer: unable to bind to the specified port"), port);
  // The reactor's thread never waits in accept: a connection that went
  // before it was taken leaves the accept with nothing.
  ::fcntl(soap_->master, F_SETFL, ::fcntl(soap_->master, F_GETFL) | O_NONBLOCK);
  ::fcntl(soap_->master, F_SETFD, FD_CLOEXEC);
  ACE_Reactor* reactor = Net::SipLayer::getReactor();
  if (reactor == nullptr || reactor->register_handler(this, ACE_Event_Handler::ACCEPT_MASK) == -1)
    VRQ_THROW(SoapServerException("SoapServer: unable to register the event handler with the Reactor"));
  registered_ = true;
  acceptPaused_ = false;

  pluginsEnabled_ = Data::KeswinIni::instance().isClientApiPluginsEnabled();
  if (pluginsEnabled_) {
    if (pluginThread_ == nullptr) {
      pluginThread_ = new ActionThread();
      pluginThread_->start("Plugin thread");
    }
    pluginThread_->push_back(makeFunctor(this, &SoapServer::loadPlugins), kPluginPriority);
  }
}

void SoapServer::stopServer() {
  VRQ_TRACE_FUNCTION();
  Guard guard(lock_);
  if (pluginsEnabled_ && pluginThread_ != nullptr)
    pluginThread_->push_back(makeFunctor(this, &SoapServer::unloadPlugins), kPluginPriority);
  leaveReactor();
  // The clean-up halts the UI thread's queue right after: a detachment
  // queued there would never run, and the facade's listeners would keep a
  // buffer that goes at exit.
  if (facade_ != nullptr) facade_->detachEventDispatchNow();
  INetwork2::instance().setEventDispatchIF(nullptr);
  // A waiting event request answers "Event stream lost".
  eventBuffer_->close();
  freeContext();
  connections_.stop();
  const std::chrono::milliseconds wait(VRQSoap::kStopWaitMilliseconds);
  bool ended = connections_.waitUntilNone(wait);
  if (!ended) {
    VRQ_TRACE(DbgMsg::ErrorId, "SoapServer: " << connections_.count()
                                   << " client API connections still open after the stop, shut down");
    connections_.shutdownAll();
    ended = connections_.waitUntilNone(wait);
  }
  endConnectionThreads(ended);
  // Every plug-in is finalized and unloaded before the stop returns: the
  // program may end right after it, which would cut a thread still
  // unloading off between one plug-in and the next.
  endPluginThread();
}

void SoapServer::joinFinishedConnectionThreads() {
  for (auto it = connectionThreads_.begin(); it != connectionThreads_.end();) {
    if (it->finished->load()) {
      it->thread.join();
      it = connectionThreads_.erase(it);
    } else {
      ++it;
    }
  }
}

void SoapServer::endConnectionThreads(bool connectionsEnded) {
  for (ConnectionThread& connection : connectionThreads_) {
    if (connectionsEnded || connection.finished->load()) {
      connection.thread.join();
    } else {
      // Still inside an operation that does not return: waiting for it
      // would hold the stop, and the program's exit, for as long.
      connection.thread.detach();
    }
  }
  connectionThreads_.clear();
}

ACE_HANDLE SoapServer::get_handle() const {
  VRQ_ASSERT_MSG(soap_, "soap_ is NULL");
  return soap_ != nullptr ? soap_->master : ACE_INVALID_HANDLE;
}

int SoapServer::port() const {
  if (soap_ == nullptr || !soap_valid_socket(soap_->master)) return 0;
  sockaddr_in address{};
  socklen_t length = sizeof address;
  if (::getsockname(soap_->master, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  return ntohs(address.sin_port);
}

void SoapServer::refuse(int socket, const char* why, bool known, unsigned uid) {
  std::ostringstream line;
  line << "Client API connection refused (" << why << "): peer port " << peerPort(socket) << ", user id ";
  if (known)
    line << uid;
  else
    line << "unknown";
  VRQ_TRACE(DbgMsg::ErrorId, line.str());
  VRQ_TRACE(DbgMsg::AdvUserLogId, line.str());
  ::close(socket);
}

int SoapServer::handle_input(ACE_HANDLE) {
  VRQ_TRACE_FUNCTION();
  Guard guard(lock_);
  // Programs that connect at once wait in a short backlog, and one that
  // finds it full tries again only a second later: every connection
  // waiting is taken in one wake-up.
  for (std::size_t taken = 0; taken < connections_.limits().maxConnections + 1; ++taken)
    if (!acceptOne()) break;
  return 0;
}

bool SoapServer::acceptOne() {
  if (soap_ == nullptr) return false;
  sockaddr_in peer{};
  socklen_t length = sizeof peer;
  const int s = ::accept4(soap_->master, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC);
  if (s == INVALID_SOCKET) {
    // None left, or the program gave up first.
    if (errno == EINTR || errno == ECONNABORTED) return true;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return false;
    // The connection waits in the backlog: returning would wake the reactor
    // at once, again and again, while no descriptor is free.
    pauseAccepting(errno);
    return false;
  }
  if (acceptPaused_) {
    acceptPaused_ = false;
    VRQ_TRACE(DbgMsg::ErrorId, "Client API accepting again");
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "New SOAP connection accepted, socket=" << s);
  // Nothing is read from a program of another user, nor from one whose
  // owner cannot be told.
  unsigned uid = 0;
  const bool known = peerLookup_ && peerLookup_(s, uid);
  if (!known || uid != ::geteuid()) {
    refuse(s, known ? "another user" : "owner unknown", known, uid);
    return true;
  }
  if (!connections_.admit(s)) {
    const std::size_t limit = connections_.limits().maxConnections;
    std::ostringstream line;
    line << "Client API connection refused: " << limit << " connections open already, peer port " << peerPort(s);
    VRQ_TRACE(DbgMsg::ErrorId, line.str());
    VRQ_TRACE(DbgMsg::AdvUserLogId, line.str());
    ::close(s);
    return true;
  }
  // Each answer goes out in one write, and a program waits for it before
  // its next request: nothing to gain from holding a small segment back.
  const int noDelay = 1;
  ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
  joinFinishedConnectionThreads();
  auto* task = new SoapServerTask(soap_, s, connections_);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  try {
    connectionThreads_.push_back(ConnectionThread{std::thread([task, finished] {
                                                    task->svc();
                                                    task->close(0);
                                                    finished->store(true);
                                                  }),
                                                  finished});
  } catch (const std::system_error&) {
    VRQ_TRACE(DbgMsg::ErrorId, "SoapServer: no thread for the connection on socket " << s);
    delete task;
  }
  return true;
}

void SoapServer::pauseAccepting(int error) {
  ++failedAccepts_;
  if (!acceptPaused_) {
    VRQ_TRACE(DbgMsg::ErrorId, "Client API accept failed (" << std::strerror(error) << "); accepting paused for "
                                                            << kAcceptPauseMilliseconds << " ms");
  }
  acceptPaused_ = true;
  ACE_Reactor* reactor = Net::SipLayer::getReactor();
  if (reactor == nullptr) return;
  // The handle stays registered with no interest; the timer gives it back.
  reactor->cancel_wakeup(this, ACE_Event_Handler::ACCEPT_MASK);
  reactor->schedule_timer(this, nullptr, ACE_Time_Value(0, kAcceptPauseMilliseconds * 1000));
}

int SoapServer::handle_timeout(const ACE_Time_Value&, const void*) {
  Guard guard(lock_);
  ACE_Reactor* reactor = Net::SipLayer::getReactor();
  if (registered_ && soap_ != nullptr && reactor != nullptr)
    reactor->schedule_wakeup(this, ACE_Event_Handler::ACCEPT_MASK);
  return 0;
}

void SoapServer::leaveReactor() {
  ACE_Reactor* reactor = Net::SipLayer::getReactor();
  if (reactor != nullptr) {
    reactor->cancel_timer(this);
    if (registered_) reactor->remove_handler(this, ACE_Event_Handler::ACCEPT_MASK | ACE_Event_Handler::DONT_CALL);
  }
  registered_ = false;
  acceptPaused_ = false;
}

EsvcEventBuffer* SoapServer::getEventBuffer() { return eventBuffer_; }

void SoapServer::loadPlugins() {
  VRQ_TRACE_FUNCTION();
  const std::wstring folder = pluginsFolder_.empty() ? getPluginsPath() : pluginsFolder_;
  for (const std::wstring& file : getFiles(folder, L"*.so")) {
    const std::string path = toUtf8(file);
    std::string reason;
    if (!pluginFileAllowed(path, reason)) {
      VRQ_TRACE(DbgMsg::ErrorId, "Failure at loading the plugin: " << file << " (" << reason << ")");
      continue;
    }
    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
      VRQ_TRACE(DbgMsg::ErrorId, "Failure at loading the plugin: " << file << "GetLastError() = [" << dlErrorText()
                                                                     << "]");
      continue;
    }
    if (auto initialize = reinterpret_cast<void (*)()>(::dlsym(library, "initialize"))) initialize();
    bool known = false;
    for (const auto& plugin : plugins_) known = known || plugin.first == library;
    if (!known) plugins_.emplace_back(library, file);
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Loaded plugin: " << file);
  }
}

void SoapServer::unloadPlugins() {
  VRQ_TRACE_FUNCTION();
  for (const auto& [library, file] : plugins_) {
    if (auto finalize = reinterpret_cast<void (*)()>(::dlsym(library, "finalize"))) finalize();
    if (::dlclose(library) == 0)
      VRQ_TRACE(DbgMsg::AdvUserLogId, "Successfully unloaded plugin: " << file);
    else
      VRQ_TRACE(DbgMsg::ErrorId, "Failure at unloading the plugin: " << file << "GetLastError() = [" << dlErrorText()
                                                                       << "]");
  }
  // Unloaded, the handles must not be closed a second time.
  plugins_.clear();
}

}  // namespace SoapServer
}  // namespace ClientAPI
}  // namespace VRQ
