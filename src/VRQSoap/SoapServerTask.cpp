#include "VRQSoap/SoapServerTask.h"

#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "Misc/DbgMsg.h"
#include "Misc/VRQException.h"
#include "VRQSoap/AfterResponse.h"
#include "VRQSoap/ClientApiBounds.h"
#include "VRQSoap/ClientApiTypes.h"
#include "VRQSoap/EsvcEventBuffer.h"

namespace VRQ {
namespace ClientAPI {
namespace SoapServer {

namespace {

// The connections of the task whose thread this is: the runtime's close
// hook tells them when it closes the socket.
thread_local SoapConnections* currentConnections = nullptr;

}  // namespace

thread_local SoapServerTask* SoapServerTask::currentTask = nullptr;

namespace {

int microseconds(std::chrono::milliseconds time) {
  // The runtime reads a negative time-out as microseconds.
  return -static_cast<int>(std::chrono::duration_cast<std::chrono::microseconds>(time).count());
}

// Adds `steps` to this thread's nice value (only this thread's: it ends
// with its connection); false, with errno, when it could not.
bool lowerThisThread(int steps, int& lowered) {
  const id_t thread = static_cast<id_t>(::gettid());
  errno = 0;
  const int nice = ::getpriority(PRIO_PROCESS, thread);
  if (errno != 0) return false;
  lowered = std::min(19, nice + steps);
  return ::setpriority(PRIO_PROCESS, thread, lowered) == 0;
}

}  // namespace

// Serves the stream's requests whose event is bulky, one at a time on the
// connection's context while the connection's thread waits, at a lower
// priority than the command connections: a thread cannot raise its own
// priority again once lowered, so the stream's thread keeps its own for
// the small events, and the order of the stream is kept.
class SoapServerTask::BulkyWriter {
 public:
  explicit BulkyWriter(SoapServerTask& task) : task_(task), thread_([this] { loop(); }) {}
  ~BulkyWriter() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
  }
  BulkyWriter(const BulkyWriter&) = delete;
  BulkyWriter& operator=(const BulkyWriter&) = delete;

  // Runs `serve` on the context and returns its result.
  int run(int (*serve)(struct soap*)) {
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = serve;
    done_ = false;
    changed_.notify_all();
    changed_.wait(lock, [this] { return done_; });
    return result_;
  }

 private:
  void loop() {
    // The hooks find the task as on the connection's own thread.
    currentTask = &task_;
    currentConnections = &task_.connections_;
    lowerPriority();
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return stop_ || job_ != nullptr; });
      if (job_ == nullptr) return;
      int (*serve)(struct soap*) = job_;
      job_ = nullptr;
      lock.unlock();
      const int result = serve(task_.soap_);
      lock.lock();
      result_ = result;
      done_ = true;
      changed_.notify_all();
    }
  }

  static void lowerPriority() {
    int lowered = 0;
    if (lowerThisThread(kBulkyEventNice, lowered))
      VRQ_TRACE(DbgMsg::AdvUserLogId, "SoapServerTask: bulky events written at nice " << lowered);
    else
      VRQ_TRACE(DbgMsg::AdvUserLogId, "SoapServerTask: bulky events written at the stream's priority (" << errno << ")");
  }

  SoapServerTask& task_;
  std::mutex mutex_;
  std::condition_variable changed_;
  int (*job_)(struct soap*) = nullptr;
  bool done_ = false;
  bool stop_ = false;
  int result_ = 0;
  // Last: started once the rest is set.
  std::thread thread_;
};

SoapServerTask::SoapServerTask(struct soap* listening, int socket, SoapConnections& connections)
    : soap_(soap_copy(listening)),
      connections_(connections),
      counted_(true),
      shape_(VRQSoap::kMaxNesting, VRQSoap::kMaxListItems) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(0 != soap_, "SoapServerTask has null struct soap");
  if (soap_ == nullptr) {
    connections_.detach(socket);
    ::close(socket);
    return;
  }
  soap_->user = listening->user;
  // The copy serves one connection: the listening socket stays the server's.
  soap_->master = SOAP_INVALID_SOCKET;
  soap_->socket = socket;
  soap_->keep_alive = -1;
  soap_->fclosesocket = closeSocket;
  parse_ = soap_->fparse;
  soap_->frecv = receive;
  soap_->fsend = send;
  soap_->fparse = parseHeaders;
  parseHeader_ = soap_->fparsehdr;
  soap_->fparsehdr = parseHeader;
  soap_->fget = refuseGet;
  const SoapConnections::Limits limits = connections_.limits();
  soap_->recv_timeout = microseconds(limits.stall);
  soap_->send_timeout = microseconds(limits.stall);
  // The runtime keeps its time-outs on a socket that never blocks.
  ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
}

SoapServerTask::~SoapServerTask() {
  releaseContext();
  if (counted_) connections_.ended();
}

int SoapServerTask::closeSocket(struct soap*, int socket) {
  if (currentConnections != nullptr) currentConnections->detach(socket);
  return ::close(socket);
}

void SoapServerTask::releaseContext() {
  if (soap_ == nullptr) return;
  if (soap_valid_socket(soap_->socket)) {
    connections_.detach(soap_->socket);
    ::close(soap_->socket);
    soap_->socket = SOAP_INVALID_SOCKET;
  }
  soap_destroy(soap_);
  soap_end(soap_);
  soap_free(soap_);
  soap_ = nullptr;
}

int SoapServerTask::svc() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT_MSG(0 != soap_, "SoapServerTask has null struct soap");
  if (soap_ == nullptr) return 0;
  currentConnections = &connections_;
  currentTask = this;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SoapServerTask: started");
  serve();
  auto* buffer = static_cast<EsvcEventBuffer*>(soap_->user);
  VRQ_ASSERT_MSG(buffer, "soap.user is NULL");
  if (buffer != nullptr) buffer->releaseOwnership(soap_);
  bulkyWriter_.reset();
  releaseContext();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "SoapServerTask: ended");
  currentConnections = nullptr;
  currentTask = nullptr;
  return 0;
}

int SoapServerTask::close(u_long) {
  delete this;
  return 0;
}

bool SoapServerTask::waitForRequest() {
  if (!soap_valid_socket(soap_->socket) || !skipBodyRest()) return false;
  // What the runtime still holds is the last body's: the next request is
  // read through `receive`, from what was read ahead first.
  soap_->bufidx = soap_->buflen = 0;
  inHead_ = true;
  requestBytes_ = 0;
  if (ahead_.empty()) {
    pollfd wait{soap_->socket, POLLIN, 0};
    const int idle = static_cast<int>(connections_.limits().idle.count());
    int ready = 0;
    do {
      ready = ::poll(&wait, 1, idle);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0) {
      VRQ_TRACE(DbgMsg::AdvUserLogId, "SoapServerTask: connection idle for " << idle << " ms, closed");
      return false;
    }
    // Readable or hung up: the read tells which.
    if (ready < 0) return false;
  }
  headDeadline_ = std::chrono::steady_clock::now() + connections_.limits().stall;
  return true;
}

bool SoapServerTask::skipBodyRest() {
  if (bodyLeft_ == kUnbounded) {
    // A chunked body ends where the runtime's reading ended: the rest of
    // its buffer is the next request's.
    ahead_.insert(0, soap_->buf + soap_->bufidx, soap_->buflen - soap_->bufidx);
    bodyLeft_ = 0;
    return true;
  }
  char rest[4096];
  while (bodyLeft_ > 0) {
    const size_t n = take(rest, std::min(bodyLeft_, sizeof rest),
                          std::chrono::steady_clock::now() + connections_.limits().stall);
    if (n == 0) return false;
    bodyLeft_ -= n;
  }
  return true;
}

int SoapServerTask::serve() {
  VRQ_TRACE_FUNCTION();
  struct soap* soap = soap_;
  VRQSoap::HeldWork held;
  // Once per connection: soap_begin_recv frees the last request's temporary
  // records and sets up the next read. Each of these calls clears the
  // runtime's id and pointer tables (1,999 and 4,096 buckets), a cost that
  // more calls per request would only repeat.
  soap_begin(soap);
  for (;;) {
    if (!connections_.beginRead(soap->socket) || !waitForRequest()) return 0;
    shape_.reset();
    // The request line, the headers and the envelope up to the body. A
    // failure ends the connection, answered with its fault when it is the
    // request's (the runtime answered its own HTTP exchanges already).
    if (soap_begin_recv(soap)) return answerFault(false);
    if (soap_envelope_begin_in(soap) || soap_recv_header(soap) || soap_body_begin_in(soap)) return answerFault(true);
    if (!connections_.beginOperation(soap->socket)) return 0;
    int served = 0;
    if (bulkyEventNext() && startBulkyWriter())
      served = bulkyWriter_->run(VRQClientAPI::soap_serve_request);
    else
      served = VRQClientAPI::soap_serve_request(soap);
    // The answer has gone, or failed: what the operation handed on goes now.
    held.runHeld();
    if (served && soap->error) return answerFault(false);
    if (!firstServed_) settlePriority();
    // Nothing refers to the request's data or its event once answered: a
    // connection that lives for hours keeps none of them. The runtime's
    // temporary records of the message (its id table, namespaces and
    // attributes) are cleared by the next soap_begin_recv, or by the
    // soap_end of the context's release: soap_end here would clear the
    // tables once more for every request.
    soap_destroy(soap);
    soap_dealloc(soap, nullptr);
    if (requestBytes_ >= kReleaseAfterBytes) {
      // Every arena of the process, this thread's and the UI thread's that
      // took the copies handed on.
      ::malloc_trim(0);
      VRQ_TRACE(DbgMsg::AdvUserLogId, "SoapServerTask: memory released after a request of " << requestBytes_ << " bytes");
    }
    if (!soap->keep_alive) return 0;
  }
}

bool SoapServerTask::startBulkyWriter() {
  if (bulkyWriter_) return true;
  try {
    bulkyWriter_ = std::make_unique<BulkyWriter>(*this);
  } catch (const std::system_error& error) {
    // Out of threads: the stream's own thread writes it.
    VRQ_TRACE(DbgMsg::AdvUserLogId, "SoapServerTask: no writer for bulky events (" << error.what() << ")");
  }
  return bulkyWriter_ != nullptr;
}

bool SoapServerTask::bulkyEventNext() {
  auto* buffer = static_cast<EsvcEventBuffer*>(soap_->user);
  if (buffer == nullptr) return false;
  // The dispatcher's own peek finds the element peeked here. Commands do
  // not take the buffer's lock.
  if (soap_peek_element(soap_) != SOAP_OK || soap_match_tag(soap_, soap_->tag, "API:GetNextEvent") != SOAP_OK)
    return false;
  return buffer->nextIsBulky(soap_);
}

void SoapServerTask::settlePriority() {
  firstServed_ = true;
  auto* buffer = static_cast<EsvcEventBuffer*>(soap_->user);
  if (buffer == nullptr || buffer->owner() == soap_) return;
  // Programs that send commands as fast as they can would otherwise take
  // the client's processors from the UI thread, which runs every command,
  // and from the event stream, which waits for each event's round trip.
  int lowered = 0;
  if (lowerThisThread(kCommandNice, lowered))
    VRQ_TRACE(DbgMsg::AdvUserLogId, "SoapServerTask: a command connection, its thread at nice " << lowered);
  else
    VRQ_TRACE(DbgMsg::AdvUserLogId, "SoapServerTask: a command connection, its thread's priority kept (" << errno << ")");
}

int SoapServerTask::answerFault(bool inEnvelope) {
  // A bound passed reads as the end of the input to the runtime.
  if (shape_.error() != 0) soap_->error = shape_.error();
  if (soap_->error == SOAP_TAG_MISMATCH && shape_.error() == SOAP_TAG_MISMATCH)
    std::snprintf(soap_->tag, sizeof soap_->tag, "%s", shape_.mismatchedTag().c_str());
  // The whole body read and its XML not ended: it does not parse.
  if (soap_->error == SOAP_EOF && !inHead_ && bodyLeft_ == 0) soap_->error = SOAP_SYNTAX_ERROR;
  // XML posted without a SOAP envelope: the runtime leaves it to a handler
  // of plain XML, which the client API has not.
  if (inEnvelope && soap_->error == SOAP_POST) soap_->error = SOAP_VERSIONMISMATCH;
  const int error = soap_->error;
  if (error < SOAP_STOP) soap_send_fault(soap_);
  return error;
}

int SoapServerTask::parseHeaders(struct soap* soap) {
  // The hooks run inside serve, on the task's own thread.
  SoapServerTask* task = currentTask;
  task->keepAliveAsked_ = false;
  const int result = task->parse_(soap);
  task->inHead_ = false;
  // The runtime closes every HTTP/1.0 connection, also one whose request
  // asked to keep it.
  if (result == SOAP_OK && task->keepAliveAsked_ && soap->keep_alive == 0) soap->keep_alive = 1;
  // The body ends at its length; what was read beyond it is the next
  // request's, kept for it. Without a length (or chunked) the runtime
  // reads to the end of the input.
  const size_t inBuffer = soap->buflen - soap->bufidx;
  task->bodyLeft_ = kUnbounded;
  if (result == SOAP_OK && soap->length > 0 && (soap->imode & SOAP_IO) != SOAP_IO_CHUNK) {
    const size_t length = static_cast<size_t>(std::min<ULONG64>(soap->length, kUnbounded - 1));
    if (inBuffer > length) {
      task->ahead_.insert(0, soap->buf + soap->bufidx + length, inBuffer - length);
      soap->buflen = soap->bufidx + length;
    }
    task->bodyLeft_ = length - std::min(length, inBuffer);
  }
  // What came with the headers is the body's beginning.
  task->shape_.reset();
  if (result == SOAP_OK && soap->bufidx < soap->buflen &&
      !task->shape_.feed(soap->buf + soap->bufidx, soap->buflen - soap->bufidx))
    return task->shape_.error();
  return result;
}

bool SoapServerTask::waitForSocket(struct soap* soap, short events, std::chrono::steady_clock::time_point deadline) {
  pollfd wait{soap->socket, events, 0};
  int ready = 0;
  do {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    ready = ::poll(&wait, 1, static_cast<int>(std::min<std::chrono::milliseconds::rep>(left.count() + 1, INT32_MAX)));
  } while (ready < 0 && errno == EINTR);
  // Ready, hung up or failed: the next call tells which.
  return ready > 0;
}

namespace {

// The runtime's time-outs: negative in microseconds, else in seconds; none
// at all waits as long as it takes.
std::chrono::steady_clock::time_point deadlineOf(int timeout) {
  const auto now = std::chrono::steady_clock::now();
  if (timeout < 0) return now + std::chrono::microseconds(-static_cast<long long>(timeout));
  if (timeout > 0) return now + std::chrono::seconds(timeout);
  return std::chrono::steady_clock::time_point::max();
}

}  // namespace

size_t SoapServerTask::take(char* buffer, size_t length, std::chrono::steady_clock::time_point deadline) {
  const size_t n = takeRaw(buffer, length, deadline);
  requestBytes_ += n;
  return n;
}

size_t SoapServerTask::takeRaw(char* buffer, size_t length, std::chrono::steady_clock::time_point deadline) {
  if (!ahead_.empty()) {
    const size_t n = std::min(length, ahead_.size());
    ahead_.copy(buffer, n);
    ahead_.erase(0, n);
    return n;
  }
  // The socket never blocks: the read is tried first, and only when nothing
  // has come yet is it waited for (the runtime's own read selects before
  // every call, one more system call for each message).
  soap_->errnum = 0;
  for (;;) {
    const ssize_t n = ::recv(soap_->socket, buffer, length, 0);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      soap_->errnum = errno;
      return 0;
    }
    // The stall bound passed: the end of the input, as the runtime reads it.
    if (!waitForSocket(soap_, POLLIN, deadline)) return 0;
  }
}

size_t SoapServerTask::receive(struct soap* soap, char* buffer, size_t length) {
  SoapServerTask* task = currentTask;
  if (task->inHead_) {
    // The request line and headers within the bound from the request's
    // start, however they trickle in.
    if (std::chrono::steady_clock::now() >= task->headDeadline_) return 0;
    return task->take(buffer, length, task->headDeadline_);
  }
  // The end of the body is the end of the request's input.
  if (task->bodyLeft_ == 0) return 0;
  const size_t received = task->take(buffer, std::min(length, task->bodyLeft_), deadlineOf(soap->recv_timeout));
  if (task->bodyLeft_ != kUnbounded) task->bodyLeft_ -= received;
  if (received > 0 && !task->shape_.feed(buffer, received)) return 0;
  return received;
}

int SoapServerTask::send(struct soap* soap, const char* data, size_t length) {
  // As the read: written first, waited for only when the socket is full.
  soap->errnum = 0;
  while (length > 0) {
    const ssize_t n = ::send(soap->socket, data, length, soap->socket_flags);
    if (n >= 0) {
      data += n;
      length -= static_cast<size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      soap->errnum = errno;
      return SOAP_EOF;
    }
    if (!waitForSocket(soap, POLLOUT, deadlineOf(soap->send_timeout))) return SOAP_EOF;
  }
  return SOAP_OK;
}

namespace {

// A length of decimal digits alone, within the request bound. The runtime
// reads a sign, or a number past any size, as a huge length and asks for
// that much memory to hold the body.
bool isAcceptableLength(const char* value) {
  unsigned long long length = 0;
  const char* at = value;
  while (*at == ' ' || *at == '\t') ++at;
  if (*at < '0' || *at > '9') return false;
  for (; *at >= '0' && *at <= '9'; ++at) {
    length = length * 10 + static_cast<unsigned>(*at - '0');
    if (length > VRQSoap::kMaxRequestBytes) return false;
  }
  while (*at == ' ' || *at == '\t') ++at;
  return *at == '\0';
}

}  // namespace

int SoapServerTask::parseHeader(struct soap* soap, const char* key, const char* value) {
  SoapServerTask* task = currentTask;
  if (!soap_tag_cmp(key, "Connection")) task->keepAliveAsked_ = !soap_tag_cmp(value, "keep-alive");
  if (!soap_tag_cmp(key, "Content-Length") && !isAcceptableLength(value))
    return soap_sender_fault(soap, "Invalid Content-Length", nullptr);
  return task->parseHeader_(soap, key, value);
}

int SoapServerTask::refuseGet(struct soap* soap) {
  // A fault like any other, sent with "500 Internal Server Error".
  return soap_sender_fault(soap, "HTTP GET method not implemented", nullptr);
}

}  // namespace SoapServer
}  // namespace ClientAPI
}  // namespace VRQ
