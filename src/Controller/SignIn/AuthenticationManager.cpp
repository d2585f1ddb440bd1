/*
 * Runs credential checks inside a plug-in library without making the caller wait. authenticate()
 * enters an id in the pending map, schedules a time-out and starts a detached worker, which calls
 * the plug-in, copies its record into a response and posts it to the result queue. Answer and
 * time-out both end in deliver(), where the first to remove the id reaches the handler and the
 * other is dropped. Until load() has succeeded, authenticate() answers with KeepStoredCredentials.
 * Workers share ownership of the plug-in and the Shared block, so they can outlast the manager.
 */
#include "Controller/SignIn/AuthenticationManager.h"

#include <ace/DLL.h>
#include <ace/Time_Value.h>

#include <atomic>
#include <cctype>
#include <climits>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/PluginLibrary.h"
#include "Misc/StringUtils.h"
#include "Misc/ThreadUtils.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace Controller {

namespace {

using InitializeFn = void (*)();
using SetDbgLoggerFn = void (*)(void*);
using ResponseInitFn = bool (*)(AuthPluginResponse*);
using AuthenticateFn = int (*)(const char*, const char*, const char*, AuthPluginResponse*);
using ResponseFreeFn = void (*)(AuthPluginResponse*);
using FinalizeFn = void (*)();

// Other codes are treated like InvalidArgs and end in a Failed answer. OutOfMemory posts no answer
// at all and leaves it to the time-out.
enum PluginResult { Success = 0, InvalidArgs = 2, OutOfMemory = 3 };

// Never destroyed: a worker still inside the plug-in at process exit must
// not find the library's handle gone.
std::shared_ptr<AuthenticationPlugin>& processPlugin() {
  static auto* plugin = new std::shared_ptr<AuthenticationPlugin>(std::make_shared<AuthenticationPlugin>());
  return *plugin;
}

// Raised by authenticate() before the thread starts and lowered as the worker's last step, across
// all managers.
std::atomic<int> runningWorkers{0};

// The plug-in may leave fields null, and building a std::string from a null pointer is undefined.
std::string text(const char* field) { return field == nullptr ? std::string() : std::string(field); }

}  // namespace

const char* const AuthenticationPlugin::kFileName = "libPalisor.so";

AuthenticationPlugin::AuthenticationPlugin() = default;

AuthenticationPlugin::~AuthenticationPlugin() = default;

bool AuthenticationPlugin::load(const std::wstring& folder) {
  // A repeated call succeeds without running the plug-in's initialize again, whatever folder it
  // names.
  if (loaded_) return true;
  if (folder.empty() || folder[0] != L'/') {
    // A relative name would let the loader search its path: refuse it.
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Authentication dll not loaded, reason: the plug-in folder is not absolute");
    return false;
  }
  const std::string path = toUtf8(folder) + "/" + kFileName;
  auto dll = std::make_unique<ACE_DLL>(false);
  // Cleared so that the reason logged below is not left over from an earlier call.
  errno = 0;
  if (openPluginLibrary(*dll, path) != 0) {
    std::ostringstream line;
    line << "Authentication dll not loaded, reason: " << errno;
    VRQ_TRACE(DbgMsg::AdvUserLogId, line.str());
    return false;
  }
  // Kept only after a successful open, so a failed load can be tried again. It must be set before
  // the symbol() calls below, which return null while dll_ is empty.
  dll_ = std::move(dll);
  loaded_ = true;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Authentication DLL loaded");
  if (auto init = reinterpret_cast<InitializeFn>(symbol("initialize"))) {
    init();
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Authentication dll initialization complete");
  } else {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Authentication dll has no initialization required.");
  }
  if (symbol("setDbgLogger") == nullptr)
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Authentication DLL doesn't support logging");
  return true;
}

void AuthenticationPlugin::finalize() {
  if (!loaded_) return;
  if (auto setLogger = reinterpret_cast<SetDbgLoggerFn>(symbol("setDbgLogger"))) {
    setLogger(nullptr);
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Logger removed from authentication plug-in");
  }
  if (auto fin = reinterpret_cast<FinalizeFn>(symbol("finalize"))) {
    fin();
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Authentication plug-in finalized");
  } else {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Authentication plug-in requires no finalization");
  }
}

void* AuthenticationPlugin::symbol(const char* name) const {
  if (!dll_) return nullptr;
  // The 1 tells ACE not to treat a missing name as an error, as several entries are optional.
  return dll_->symbol(name, 1);
}

// Examples: " 5060/tcp" gives 5060, "-5" gives -5, "99999999999" gives 2147483647, and null or
// "tcp" gives 0.
int parsePluginPort(const char* text) {
  if (text == nullptr) return 0;
  const char* p = text;
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  long long value = 0;
  while (std::isdigit(static_cast<unsigned char>(*p))) {
    value = value * 10 + (*p++ - '0');
    // Capped at each digit, so long input cannot overflow the long long. The cap is one above
    // INT_MAX so that a negative text can still reach INT_MIN.
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

// What the UI thread and the workers share. A worker that comes back late
// (after a time-out, a change of handler or the manager's end) finds its
// authentication gone from `pending` and drops its answer.
struct AuthenticationManager::Shared {
  // Guards the handler, the ids and the pending map between the threads. It is not held while the
  // handler runs.
  std::mutex mutex;
  VRQ::ActionQueue* queue = nullptr;
  IAuthenticationResponseHandler* handler = nullptr;
  // Incremented before use and not reset when the handler changes, so a late answer cannot match a
  // newer authentication.
  std::uint64_t nextId = 0;
  // Authentications still waiting for an answer, each with its time-out timer; null until the
  // timer is scheduled, and for answers given without a plug-in. Removing an entry settles that
  // authentication.
  std::map<std::uint64_t, Timer*> pending;
  VRQ::TimerScheduler* timers = nullptr;
};

namespace {

using Shared = AuthenticationManager::Shared;

// On the result queue's thread.
void deliver(const std::shared_ptr<Shared>& shared, std::uint64_t id, const IAuthenticationResponseHandler::AuthnResponse& response,
             bool timedOut) {
  IAuthenticationResponseHandler* handler = nullptr;
  Timer* timer = nullptr;
  {
    std::lock_guard<std::mutex> lock(shared->mutex);
    auto it = shared->pending.find(id);
    // Already settled by the other of answer and time-out, or dropped by a new handler or the
    // manager's end.
    if (it == shared->pending.end()) return;
    timer = it->second;
    shared->pending.erase(it);
    handler = shared->handler;
  }
  if (timedOut) {
    VRQ_TRACE_ERROR("The authentication plug-in did not answer in time");
  } else if (timer != nullptr && shared->timers != nullptr) {
    shared->timers->cancel(timer);
  }
  // Called after the lock is released: a handler that starts another authentication takes the same
  // non-recursive mutex.
  if (handler != nullptr) handler->onAuthenticationDone(response);
}

void post(const std::shared_ptr<Shared>& shared, std::uint64_t id,
          const IAuthenticationResponseHandler::AuthnResponse& response) {
  // Held across the push, so the manager's destructor cannot clear the queue pointer between the
  // test and its use. deliver() looks up the id again, because the entry may go while the answer
  // waits in the queue.
  std::lock_guard<std::mutex> lock(shared->mutex);
  if (shared->queue == nullptr || shared->pending.count(id) == 0) return;
  shared->queue->push_back(makeFunctor([shared, id, response] { deliver(shared, id, response, false); }), 5);
}

// On the worker thread.
void startAuthentication(const std::shared_ptr<AuthenticationPlugin>& plugin, const std::shared_ptr<Shared>& shared,
                         std::uint64_t id, const std::wstring& userName, const VRQ::SelfCleanWString& password,
                         const std::wstring& extra) {
  auto authenticate = reinterpret_cast<AuthenticateFn>(plugin->symbol("authenticate"));
  auto responseInit = reinterpret_cast<ResponseInitFn>(plugin->symbol("responseInit"));
  auto responseFree = reinterpret_cast<ResponseFreeFn>(plugin->symbol("responseFree"));
  IAuthenticationResponseHandler::AuthnResponse response;
  if (authenticate == nullptr || responseInit == nullptr || responseFree == nullptr) {
    // A plug-in without its required entries cannot check anyone.
    VRQ_TRACE_ERROR("The authentication plug-in lacks a required entry");
    response.status = IAuthenticationResponseHandler::AuthnResponse::Failed;
    // Posted at once, so the user does not have to sit through the time-out.
    post(shared, id, response);
    return;
  }
  AuthPluginResponse record{};
  if (!responseInit(&record)) {
    VRQ_TRACE_ERROR("Could not initialize the authentication reponse");
    // Nothing is posted here; the id stays pending until the timer delivers the failure.
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "AuthenticationManager::startAuthentication(), authentication started");
  int result;
  {
    std::string user = toUtf8(userName);
    VRQ::WipedString secret = password.toUtf8();
    std::string extraText = toUtf8(extra);
    // The strings are named locals because the plug-in receives raw pointers, which must stay
    // valid for the whole call. An empty extra is passed as null, not as "".
    result = authenticate(user.c_str(), secret.c_str(), extra.empty() ? nullptr : extraText.c_str(), &record);
  }
  if (result == OutOfMemory) {
    VRQ_TRACE_ERROR("Authentication DLL returned an out-of-memory error");
    responseFree(&record);
    // As with a failed responseInit, the time-out gives the answer, but here the record has to be
    // released first.
    return;
  }
  if (result == InvalidArgs) VRQ_TRACE_ERROR("Assertion failed: result != Result::InvalidArgs");
  if (result == Success) {
    response.status = IAuthenticationResponseHandler::AuthnResponse::NewCredentials;
    response.proxy.proxyAddress = text(record.proxyAddress);
    const int port = parsePluginPort(record.proxyPort);
    // TLS is taken as the port after the plug-in's: "5060" gives TLS 5061, and 5060 for TCP and
    // UDP.
    response.proxy.tlsPort = static_cast<std::uint16_t>(port + 1);
    response.proxy.tcpPort = static_cast<std::uint16_t>(port);
    response.proxy.udpPort = static_cast<std::uint16_t>(port);
    response.proxy.domain = fromUtf8(text(record.sipDomain));
    response.proxy.sipUserName = fromUtf8(text(record.sipUserName));
    {
      std::wstring pw = fromUtf8(text(record.sipPassword));
      response.proxy.password.set(VRQ::SelfCleanWString(pw));
      wipeString(pw);
    }
    response.displayName = fromUtf8(text(record.displayName));
    response.primaryDid = fromUtf8(text(record.primaryDid));
  } else {
    response.status = IAuthenticationResponseHandler::AuthnResponse::Failed;
    response.errorText = fromUtf8(text(record.errorText));
  }
  // Only after the fields have been copied, since the record's texts belong to the plug-in.
  responseFree(&record);
  post(shared, id, response);
}

}  // namespace

std::wstring AuthenticationManager::defaultPluginFolder() { return VRQ::getInstallationPath() + L"/plugins"; }

bool AuthenticationManager::initialize(const std::wstring& pluginFolder) {
  return processPlugin()->load(pluginFolder);
}

int AuthenticationManager::runningAuthentications() { return runningWorkers.load(); }

bool AuthenticationManager::haveDll() { return processPlugin()->loaded(); }

// Does not wait for workers; runningAuthentications() tells whether some are still inside the
// plug-in.
void AuthenticationManager::finalize() { processPlugin()->finalize(); }

AuthenticationManager::AuthenticationManager(VRQ::ActionQueue& resultQueue)
    : AuthenticationManager(resultQueue, processPlugin()) {}

AuthenticationManager::AuthenticationManager(VRQ::ActionQueue& resultQueue,
                                             std::shared_ptr<AuthenticationPlugin> plugin)
    : plugin_(std::move(plugin)), shared_(std::make_shared<Shared>()), timers_(std::make_unique<TimerScheduler>()) {
  // Kept as a plain pointer, so the queue must outlive the manager.
  shared_->queue = &resultQueue;
  shared_->timers = timers_.get();
}

AuthenticationManager::~AuthenticationManager() {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  // Emptied so that workers and queued answers find nothing to deliver; they keep the Shared block
  // itself alive.
  shared_->pending.clear();
  shared_->handler = nullptr;
  shared_->queue = nullptr;
  shared_->timers = nullptr;
}

void AuthenticationManager::setResponseHandler(IAuthenticationResponseHandler* handler) {
  std::ostringstream line;
  line << "handler=" << static_cast<const void*>(handler);
  VRQ_TRACE(DbgMsg::EntryId, line.str());
  std::map<std::uint64_t, Timer*> dropped;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // Setting the same handler again keeps its pending answers.
    if (handler == shared_->handler) return;
    shared_->handler = handler;
    // Taken out under the lock, so answers arriving from here on are dropped, and their timers are
    // cancelled after it is released.
    dropped.swap(shared_->pending);
  }
  for (auto& entry : dropped) timers_->cancel(entry.second);
}

void AuthenticationManager::authenticate(const std::wstring& userName, const VRQ::SelfCleanWString& password,
                                         const std::wstring& extra) {
  VRQ_TRACE_FUNCTION();
  std::uint64_t id;
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    // With nobody to answer, the plug-in is not even asked.
    if (shared_->handler == nullptr) return;
    id = ++shared_->nextId;
    // Entered before anything can be posted, because post() and deliver() ignore unknown ids.
    shared_->pending[id] = nullptr;
  }
  if (!plugin_ || !plugin_->loaded()) {
    IAuthenticationResponseHandler::AuthnResponse response;
    response.status = IAuthenticationResponseHandler::AuthnResponse::KeepStoredCredentials;
    // Goes through the queue like other answers, so the handler is not called from inside
    // authenticate().
    post(shared_, id, response);
    return;
  }
  std::shared_ptr<Shared> shared = shared_;
  IAuthenticationResponseHandler::AuthnResponse timedOut;
  timedOut.status = IAuthenticationResponseHandler::AuthnResponse::Failed;
  timedOut.errorText = L"The authentication service did not answer.";
  // The time-out is split into seconds and microseconds: 2500 ms becomes 2 s and 500000 us.
  Timer* timer = timers_->schedule(makeFunctor([shared, id, timedOut] { deliver(shared, id, timedOut, true); }),
                                   shared_->queue, ACE_Time_Value(timeoutMs_ / 1000, (timeoutMs_ % 1000) * 1000));
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    auto it = shared_->pending.find(id);
    // Only an entry still present gets its timer. With a short time-out it may already be settled,
    // and assigning through pending[id] would bring it back.
    if (it != shared_->pending.end()) it->second = timer;
  }
  // The worker may outlive the manager when the plug-in hangs: it holds what
  // it needs itself and is never waited for.
  std::shared_ptr<AuthenticationPlugin> plugin = plugin_;
  ++runningWorkers;
  // The password is captured through an initializer to get a non-const copy; a plain capture of
  // the const reference would stay const even in a mutable lambda, and clear() could not be
  // called.
  std::thread worker([plugin, shared, id, userName, password = VRQ::SelfCleanWString(password), extra]() mutable {
    setThreadName("AuthPlugin");
    startAuthentication(plugin, shared, id, userName, password, extra);
    // The worker's references go before the count drops, so a count of 0 means no worker still
    // holds the plug-in.
    plugin.reset();
    shared.reset();
    password.clear();
    --runningWorkers;
  });
  // Needed because destroying a std::thread that is still joinable ends the process.
  worker.detach();
}

}  // namespace Controller
}  // namespace VRQ
