// The client API as controlling programs load it: the client on a private X
// server, signed in to the demo and otherwise idle, driven over loopback by
// the SOAP client code generated from the client's schema (the road's
// driver's), the client pinned to two cores and the benchmark's connections
// to two others; each figure the median of three runs.
//
// - "API:GetDndStatus", a cheap operation: requests a second on one
//   kept-alive connection and on ten at once; the latency of the response
//   (p50, p90, p99) and of its API:DndStatusEvent at the event connection;
//   against a bare loopback exchange of the same request and response bytes
//   (a minimal server here that reads the request and writes the client's
//   recorded response). Goals: p50 within 3 and p99 within 5 times the bare
//   exchange's; 5,000 requests a second on one connection, twice that on
//   ten; the event within 1 ms at p50 and 5 ms at p99 of its request.
// - events a second: 10,000 events (the answers to a burst of
//   "API:GetDndStatus" sent on other connections) drained by the one
//   program that owns the event stream, alone and while ten more programs
//   send commands without events ("API:RetrieveParkedCallWithID" with no
//   id) as fast as they can. Goals: 5,000 a second, half that with the busy
//   programs, none of whose responses exceeds 20 ms at p99.
// - "API:RetrieveCallLogs", a heavy operation, over a call log of 1,000
//   calls (a first run makes the profile and ends through the API, the
//   calls are added to its database, a second run signs in on it): its
//   response and its API:CallLogsRefreshEvent (p50, p99), with the event's
//   size; beside them a cheap request sent in the same place (first after
//   the last event, in the other rounds) and one sent while the event is
//   built and written. Goals: the event within 50 ms at p50 and 150 ms at
//   p99, the response as fast as the cheap one's.
// - the client's CPU and wake-ups over an idle minute with an event request
//   waiting, against the same minute without the client API connected
//   (QUENBY_BENCH_IDLE_SECONDS shortens it). Goal: within 1.1 times.
// - pipelined rounds: ten event-less requests written at once on one
//   connection, their ten answers read in order (p50, p99 of a round, the
//   requests a second). Goal: every round wholly answered.
//
// Each timed response on one connection is waited for by polling the
// socket, the bare exchange's as the client's (see Wait); one that the
// benchmark read late, its own thread or processor held as the bytes came,
// ends when they came into its socket (see timedRequest). The call logs'
// figures count such rounds (response_read_late, cheap_read_late).
//
// Pinned by hand as the other benchmarks: taskset -c 2-14 build/bench/ClientApiBench
// QUENBY_BENCH_PROGRAM runs another build of the client (a copy kept from
// before a change, for runs that take turns); QUENBY_BENCH_THREADS=1 prints
// the client's threads' CPU and run-queue waits over the busy events;
// QUENBY_BENCH_ROUNDS=<file> writes each call logs' round's requests with
// what the polled wait saw of its own thread, for tools/bench_sched_rounds.py
// alone or beside a scheduler trace (see noteRound).
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BenchPair.h"
#include "DemoScenario.h"
#include "VRQClientAPIStub.h"
#include "VRQSoap/ClientApiContext.h"
#include "sqlite3.h"
#include "desk/SignedInDemo.h"
#include "desk/XDesk.h"
#include "support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace VRQClientAPI;

constexpr int kRuns = 3;
constexpr int kCheapRequests = 3000;
constexpr int kConnections = 10;
constexpr int kEvents = 10000;
constexpr int kPacedRequests = 500;

// The client this benchmark runs: its own build, or another one named.
std::string clientProgram() {
  const char* other = std::getenv("QUENBY_BENCH_PROGRAM");
  return other != nullptr && *other != '\0' ? other : QUENBY_PROGRAM;
}

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t at = std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())));
  return v[at];
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "ClientApiBench: %s\n", what.c_str());
  std::exit(1);
}

int freePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof at;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&at), &length) == 0)
    port = ntohs(at.sin_port);
  ::close(s);
  return port;
}

// How a timed request waits for its response.
//
// Polled: the socket read without blocking, again and again, on the
// benchmark's own core. A blocked receive is woken by the response, and on
// this virtual machine waking an idle processor waits for the host (it
// takes 15-26% of these cores), most while the client computes beside it:
// that wake-up is the benchmark's, not the client's, and must not count in
// the client's latency. Every figure compared (the bare exchange, the cheap
// requests, the call logs' and the cheap ones beside them) is waited for so,
// which keeps the ratios fair. No pause instruction in the loop: the host
// may take a virtual processor that spins on it.
// Blocking: where threads share the benchmark's two cores (ten connections,
// the busy programs) a spinning thread would hold back the others, and the
// untimed waits (warm-ups, the event stream and its idle minute, whose
// figure is the client's wake-ups) have nothing to measure.
enum class Wait { Blocking, Polled };

// What a polled wait saw: when the last bytes it read came into the socket
// (the kernel's receive time, SO_TIMESTAMPNS, on CLOCK_REALTIME) and when
// the loop read them, and the loop's own gaps: two clock reads further apart
// than kHeldMs mean its thread or processor was held (the host, another
// thread on the core), not the client.
constexpr double kHeldMs = 0.2;
struct PolledRead {
  long long arrivedNs = 0;
  Clock::time_point readAt;
  // The gap that ended with the last read.
  double lastGapMs = 0;
  double longestGapMs = 0, heldMs = 0;
};
thread_local PolledRead polledRead;

long long realNowNs() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The runtime's read, polled; failed after two minutes without a byte.
size_t pollingReceive(struct soap* soap, char* buffer, size_t length) {
  soap->errnum = 0;
  auto last = Clock::now();
  const auto guard = last + std::chrono::minutes(2);
  for (;;) {
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    iovec part{buffer, length};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(soap->socket, &message, MSG_DONTWAIT);
    const auto now = Clock::now();
    const double gap = ms(now - last);
    last = now;
    polledRead.longestGapMs = std::max(polledRead.longestGapMs, gap);
    if (gap > kHeldMs) polledRead.heldMs += gap;
    if (n >= 0) {
      polledRead.readAt = now;
      polledRead.lastGapMs = gap;
      polledRead.arrivedNs = 0;
      for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMPNS) {
          timespec at{};
          std::memcpy(&at, CMSG_DATA(c), sizeof at);
          polledRead.arrivedNs = static_cast<long long>(at.tv_sec) * 1000000000LL + at.tv_nsec;
        }
      return static_cast<size_t>(n);
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    if (now > guard) {
      errno = ETIMEDOUT;
      break;
    }
  }
  soap->errnum = errno;
  return 0;
}

// One program's connection, as the driver keeps it.
struct Connection {
  // `timed`: how timedRequest waits for the responses.
  explicit Connection(Wait timed = Wait::Polled) : timedWait(timed) {
    soap_init(&context);
    VRQSoap::configureClientApiContext(context);
  }
  ~Connection() {
    soap_destroy(&context);
    soap_end(&context);
    soap_done(&context);
  }
  void clean() {
    soap_destroy(&context);
    soap_end(&context);
  }
  soap context;
  Wait timedWait;
  // The socket whose reads carry the kernel's receive time.
  int stamped = SOAP_INVALID_SOCKET;
};

// The last timed request, for noteRound: the time it took as the loop saw
// it, how much of that the loop was late after the response had come, its
// gaps, its thread's context switches (voluntary and not) while it waited,
// and its processor when sent and when answered.
struct TimedRequestNote {
  double polledMs = 0, lateMs = 0;
  PolledRead read;
  long switches = 0, preempted = 0;
  int sentOn = -1, answeredOn = -1;
};
thread_local TimedRequestNote lastTimed;

bool notingRounds();

void threadSwitches(long& voluntary, long& involuntary) {
  rusage usage{};
  ::getrusage(RUSAGE_THREAD, &usage);
  voluntary = usage.ru_nvcsw;
  involuntary = usage.ru_nivcsw;
}

// One timed request: `call` sends it on `c` and reads its response (SOAP_OK
// or a failure), waited for as the connection says. Its time in ms, -1 if
// it failed; `sentAt` notes when it was sent.
//
// Polled, the time is the loop's, unless the loop was held (its last gap
// over kHeldMs) while the response's last bytes came: then they were read
// late by the benchmark's own thread or processor, and the response ends
// when they came into the socket, with the benchmark's reading after its
// last read (the runtime's parse) as in every other request. Without the
// kernel's time (a connection's first request) the loop's own.
template <typename Call>
double timedRequest(Connection& c, Call call, Clock::time_point* sentAt = nullptr) {
  const auto blocking = c.context.frecv;
  const bool polled = c.timedWait == Wait::Polled;
  if (polled) {
    c.context.frecv = pollingReceive;
    if (soap_valid_socket(c.context.socket) && c.stamped != c.context.socket) {
      const int on = 1;
      if (::setsockopt(c.context.socket, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on) == 0)
        c.stamped = c.context.socket;
    }
  }
  const bool noting = notingRounds();
  long voluntary = 0, involuntary = 0;
  if (noting) {
    threadSwitches(voluntary, involuntary);
    lastTimed.sentOn = ::sched_getcpu();
  }
  polledRead = PolledRead{};
  const auto sent = Clock::now();
  const long long sentNs = polled ? realNowNs() : 0;
  const int result = call();
  const auto end = Clock::now();
  c.context.frecv = blocking;
  const double polledMs = ms(end - sent);
  double took = polledMs;
  if (polled && polledRead.arrivedNs != 0 && polledRead.lastGapMs > kHeldMs) {
    const double byArrival = (polledRead.arrivedNs - sentNs) / 1e6 + ms(end - polledRead.readAt);
    // The kernel's time can only be earlier than the loop's read; a clock
    // stepped meanwhile gives something else, and the loop's time stands.
    if (byArrival > 0 && byArrival < took) took = byArrival;
  }
  lastTimed.polledMs = polledMs;
  lastTimed.lateMs = polledMs - took;
  if (noting) {
    lastTimed.answeredOn = ::sched_getcpu();
    lastTimed.read = polledRead;
    long v = 0, i = 0;
    threadSwitches(v, i);
    lastTimed.switches = v - voluntary;
    lastTimed.preempted = i - involuntary;
  }
  if (sentAt != nullptr) *sentAt = sent;
  return result == SOAP_OK ? took : -1;
}

void pin(pid_t task, int first, int second) {
  cpu_set_t set;
  CPU_ZERO(&set);
  CPU_SET(first, &set);
  CPU_SET(second, &set);
  ::sched_setaffinity(task, sizeof set, &set);
}

// Every thread of the process, the threads it makes later included.
void pinProcess(pid_t pid, int first, int second) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* tasks = ::opendir(folder.c_str())) {
    while (const dirent* entry = ::readdir(tasks))
      if (entry->d_name[0] != '.') pin(std::atoi(entry->d_name), first, second);
    ::closedir(tasks);
  }
}

// The client on the first two of the cores the run may use, the
// benchmark's own threads on the next two.
void pinClientAndPrograms(pid_t client) {
  // The run's cores as it started: a benchmark before has pinned this thread.
  static const std::vector<int> cores = [] {
    cpu_set_t allowed;
    ::sched_getaffinity(0, sizeof allowed, &allowed);
    std::vector<int> all;
    for (int c = 0; c < CPU_SETSIZE; ++c)
      if (CPU_ISSET(c, &allowed)) all.push_back(c);
    return all;
  }();
  if (cores.size() < 4) fail("four cores are needed (taskset -c 2-14)");
  pinProcess(client, cores[0], cores[1]);
  pin(0, cores[2], cores[3]);
}

// The client's CPU time (ms) and context switches (its wake-ups) so far,
// over all its threads.
struct Usage {
  double cpuMs = 0;
  long long wakeUps = 0;
};
// Calls `each` with the id and the /proc folder of every thread of `pid`.
template <typename Each>
void forEachThread(pid_t pid, Each each) {
  const std::string folder = "/proc/" + std::to_string(pid) + "/task";
  DIR* tasks = ::opendir(folder.c_str());
  if (tasks == nullptr) return;
  while (const dirent* entry = ::readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    each(std::atoi(entry->d_name), folder + "/" + entry->d_name);
  }
  ::closedir(tasks);
}

Usage usageOf(pid_t pid) {
  Usage u;
  forEachThread(pid, [&u](int, const std::string& task) {
    // The time on a CPU in nanoseconds, finer than the clock ticks of stat.
    std::ifstream schedstat(task + "/schedstat");
    double onCpuNs = 0;
    if (schedstat >> onCpuNs) u.cpuMs += onCpuNs / 1e6;
    std::ifstream status(task + "/status");
    for (std::string line; std::getline(status, line);)
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 || line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        u.wakeUps += std::atoll(line.substr(line.find(':') + 1).c_str());
  });
  return u;
}

// Each thread's time on a CPU and waiting for one (ns), for the threads'
// print: which of them the busy programs hold back.
struct ThreadTimes {
  std::string name;
  int nice = 0;
  double cpuNs = 0, waitNs = 0;
};
std::vector<std::pair<int, ThreadTimes>> threadTimesOf(pid_t pid) {
  std::vector<std::pair<int, ThreadTimes>> all;
  forEachThread(pid, [&all](int tid, const std::string& task) {
    ThreadTimes t;
    std::ifstream(task + "/schedstat") >> t.cpuNs >> t.waitNs;
    std::ifstream(task + "/comm") >> t.name;
    std::ifstream stat(task + "/stat");
    std::string line;
    std::getline(stat, line);
    // Gone meanwhile.
    if (line.rfind(')') == std::string::npos || line.rfind(')') + 2 > line.size()) return;
    // The fields after the name in parentheses: the nice value is the 17th.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 0; i < 17 && fields >> field; ++i) {
    }
    t.nice = std::atoi(field.c_str());
    all.emplace_back(tid, t);
  });
  return all;
}

void printThreadTimes(pid_t pid, const std::vector<std::pair<int, ThreadTimes>>& before, double wallMs,
                      const char* what) {
  if (std::getenv("QUENBY_BENCH_THREADS") == nullptr) return;
  std::fprintf(stderr, "%s over %.0f ms (thread, nice, CPU ms, run-queue wait ms):\n", what, wallMs);
  double commandsCpu = 0, commandsWait = 0;
  int commands = 0;
  for (const auto& [tid, now] : threadTimesOf(pid)) {
    double cpu = now.cpuNs, wait = now.waitNs;
    for (const auto& [was, then] : before)
      if (was == tid) cpu -= then.cpuNs, wait -= then.waitNs;
    if (cpu < 1e6) continue;
    if (now.nice > 0) {
      commandsCpu += cpu, commandsWait += wait, ++commands;
      continue;
    }
    std::fprintf(stderr, "  %d%s %s nice %d: %.1f / %.1f\n", tid, tid == pid ? " (main)" : "", now.name.c_str(),
                 now.nice, cpu / 1e6, wait / 1e6);
  }
  std::fprintf(stderr, "  %d lowered threads: %.1f / %.1f\n", commands, commandsCpu / 1e6, commandsWait / 1e6);
}

// ---- Raw HTTP over loopback: one message read whole ----

int connectTo(int port) {
  const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  at.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(s, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) fail("no connection to the client");
  return s;
}

// One HTTP message (headers and Content-Length body) from `s`, `pending`
// keeping what came after it; empty at the end of the connection.
std::string readMessage(int s, std::string& pending) {
  for (;;) {
    const auto headersEnd = pending.find("\r\n\r\n");
    if (headersEnd != std::string::npos) {
      std::size_t length = 0;
      std::string headers = pending.substr(0, headersEnd);
      std::transform(headers.begin(), headers.end(), headers.begin(), ::tolower);
      const auto at = headers.find("content-length:");
      if (at != std::string::npos) length = std::strtoul(headers.c_str() + at + 15, nullptr, 10);
      const std::size_t whole = headersEnd + 4 + length;
      if (pending.size() >= whole) {
        std::string message = pending.substr(0, whole);
        pending.erase(0, whole);
        return message;
      }
    }
    char buffer[65536];
    const ssize_t n = ::recv(s, buffer, sizeof buffer, 0);
    if (n <= 0) return std::string();
    pending.append(buffer, static_cast<std::size_t>(n));
  }
}

bool sendAll(int s, const std::string& bytes) {
  std::size_t sent = 0;
  while (sent < bytes.size()) {
    const ssize_t n = ::send(s, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<std::size_t>(n);
  }
  return true;
}

// An HTTP POST of an operation without arguments ("GetDndStatus"), with
// `headers` ("Connection: close\r\n") among its own.
std::string rawRequest(int port, const std::string& operation, const std::string& headers) {
  const std::string body =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><SOAP-ENV:Envelope "
      "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:API=\"urn:quenby:client-api\">"
      "<SOAP-ENV:Body><API:" +
      operation + "></API:" + operation + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
  return "POST / HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
         "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" +
         headers + "SOAPAction: \"\"\r\n\r\n" + body;
}

// The client's own answer to one "API:GetDndStatus", as bytes.
std::string recordedDndResponse(int port) {
  const std::string request = rawRequest(port, "GetDndStatus", "Connection: close\r\n");
  const int s = connectTo(port);
  std::string pending;
  if (!sendAll(s, request)) fail("the recorded request was not sent");
  std::string response = readMessage(s, pending);
  ::close(s);
  if (response.find(" 200 ") == std::string::npos) fail("the client did not answer GetDndStatus: " + response);
  // The bare server keeps its connection.
  const auto close = response.find("Connection: close");
  if (close != std::string::npos) response.replace(close, 17, "Connection: keep-alive");
  return response;
}

// Reads each request and writes the recorded response, on every connection.
class BareServer {
 public:
  explicit BareServer(std::string response) : response_(std::move(response)) {
    listening_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof at;
    ::bind(listening_, reinterpret_cast<sockaddr*>(&at), sizeof at);
    ::listen(listening_, 64);
    ::getsockname(listening_, reinterpret_cast<sockaddr*>(&at), &length);
    port_ = ntohs(at.sin_port);
    acceptor_ = std::thread([this] {
      for (;;) {
        const int s = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0) return;
        std::lock_guard<std::mutex> lock(mutex_);
        served_.emplace_back([this, s] {
          std::string pending;
          while (!readMessage(s, pending).empty())
            if (!sendAll(s, response_)) break;
          ::close(s);
        });
      }
    });
  }
  ~BareServer() {
    ::shutdown(listening_, SHUT_RDWR);
    ::close(listening_);
    acceptor_.join();
    for (std::thread& t : served_) t.join();
  }
  int port() const { return port_; }

 private:
  std::string response_;
  int listening_ = -1;
  int port_ = 0;
  std::mutex mutex_;
  std::thread acceptor_;
  std::vector<std::thread> served_;
};

// ---- The event connection ----

// Asks for the next event again and again; notes when each
// API:DndStatusEvent arrived.
bool isDndStatus(const API__Event* e) { return dynamic_cast<const API__DndStatusEvent*>(e) != nullptr; }

class EventListener {
 public:
  // Notes the events `counted` accepts; the entries of the last call-logs
  // event's lists are kept.
  explicit EventListener(const std::string& endpoint, bool (*counted)(const API__Event*) = isDndStatus)
      : endpoint_(endpoint), counted_(counted) {
    thread_ = std::thread([this] { run(); });
    // The stream is this program's once the ready event came.
    while (!ready_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~EventListener() {
    stop_ = true;
    // The waiting request ends when the stream goes to another program.
    { Connection other; API__GetNextEventResponse r{}; soap_call_API__GetNextEvent(&other.context, endpoint_.c_str(), "", r); }
    thread_.join();
  }
  // The arrival times of the DndStatusEvents so far, from `from` on.
  std::vector<Clock::time_point> arrivals(std::size_t from = 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::vector<Clock::time_point>(arrivals_.begin() + static_cast<long>(std::min(from, arrivals_.size())),
                                          arrivals_.end());
  }
  std::atomic<std::size_t> logEntries_{0};
  std::size_t count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return arrivals_.size();
  }
  bool waitForCount(std::size_t n) {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(120), [&] { return arrivals_.size() >= n || lost_; }) &&
           arrivals_.size() >= n;
  }

 private:
  void run() {
    tid_ = static_cast<int>(::gettid());
    Connection c;
    while (!stop_) {
      API__GetNextEventResponse response{};
      if (soap_call_API__GetNextEvent(&c.context, endpoint_.c_str(), "", response) != SOAP_OK) {
        std::lock_guard<std::mutex> lock(mutex_);
        lost_ = true;
        ready_ = true;
        arrived_.notify_all();
        return;
      }
      const auto now = Clock::now();
      if (dynamic_cast<API__EventSvrReady*>(response.event) != nullptr) ready_ = true;
      if (auto* logs = dynamic_cast<API__CallLogsRefreshEvent*>(response.event))
        logEntries_ = logs->incomingList.listMember.size() + logs->outgoingList.listMember.size();
      if (counted_(response.event)) {
        std::lock_guard<std::mutex> lock(mutex_);
        arrivals_.push_back(now);
        arrived_.notify_all();
      }
      c.clean();
    }
  }
  std::string endpoint_;
  bool (*counted_)(const API__Event*);
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Clock::time_point> arrivals_;
  std::condition_variable arrived_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> stop_{false};
  std::atomic<bool> lost_{false};

 public:
  // The listener's own thread, for the threads' print.
  std::atomic<int> tid_{0};
};

// ---- The measured exchanges ----

struct Requests {
  double perSecond = 0;
  std::vector<double> latencyMs;
};

// `count` GetDndStatus requests in turn on one kept connection.
Requests dndRequests(const std::string& endpoint, int count, Wait wait = Wait::Polled) {
  Connection c(wait);
  Requests r;
  r.latencyMs.reserve(static_cast<std::size_t>(count));
  const auto begin = Clock::now();
  for (int i = 0; i < count; ++i) {
    API__NoOutputResponse response;
    const double took =
        timedRequest(c, [&] { return soap_call_API__GetDndStatus(&c.context, endpoint.c_str(), "", response); });
    if (took < 0) fail("GetDndStatus failed");
    r.latencyMs.push_back(took);
    c.clean();
  }
  r.perSecond = count / (ms(Clock::now() - begin) / 1000.0);
  return r;
}

// The same on `connections` connections at once.
Requests dndRequestsAtOnce(const std::string& endpoint, int connections, int each) {
  std::vector<Requests> parts(static_cast<std::size_t>(connections));
  std::vector<std::thread> threads;
  const auto begin = Clock::now();
  for (int i = 0; i < connections; ++i)
    threads.emplace_back(
        [&, i] { parts[static_cast<std::size_t>(i)] = dndRequests(endpoint, each, Wait::Blocking); });
  for (std::thread& t : threads) t.join();
  Requests all;
  for (const Requests& p : parts) all.latencyMs.insert(all.latencyMs.end(), p.latencyMs.begin(), p.latencyMs.end());
  all.perSecond = connections * each / (ms(Clock::now() - begin) / 1000.0);
  return all;
}

struct Figures {
  double onePerSecond = 0, tenPerSecond = 0;
  double p50 = 0, p90 = 0, p99 = 0;
  double bareP50 = 0, bareP90 = 0, bareP99 = 0;
  double eventP50 = 0, eventP99 = 0;
  double eventsAlone = 0, eventsBusy = 0, busyP99 = 0;
  double idleCpuRatio = 0, idleWakeRatio = 0;
  double idleCpuMs = 0, idleWakeUps = 0;
  // The client's CPU (all its threads) per request, its event included, on
  // one connection and on ten: less bent by a loaded machine than the rates.
  double oneCpuUs = 0, tenCpuUs = 0;
  // Ten requests written at once on one connection, their ten answers read:
  // the round's p50 and p99, the requests a second, the rounds not wholly
  // answered.
  double pipelinedP50 = 0, pipelinedP99 = 0, pipelinedPerSecond = 0, pipelinedLost = 0;
};

constexpr int kPipelined = 10;
constexpr int kPipelinedRounds = 300;

// Rounds of ten event-less requests ("API:RetrieveParkedCallWithID" without
// an id) in one write, each round's ten answers read in order before the
// next; a round whose answers stop coming (a guard of 2 s) ends them.
void pipelinedRounds(int port, Figures& f) {
  std::string burst;
  for (int i = 0; i < kPipelined; ++i) burst += rawRequest(port, "RetrieveParkedCallWithID", "");
  const int s = connectTo(port);
  timeval guard{2, 0};
  ::setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
  std::string pending;
  std::vector<double> rounds;
  const auto begin = Clock::now();
  int answered = 0;
  for (int round = 0; round < kPipelinedRounds; ++round) {
    const auto sent = Clock::now();
    if (!sendAll(s, burst)) break;
    int got = 0;
    while (got < kPipelined && readMessage(s, pending).find("NoOutputResponse") != std::string::npos) ++got;
    answered += got;
    if (got < kPipelined) break;
    rounds.push_back(ms(Clock::now() - sent));
  }
  const double took = ms(Clock::now() - begin);
  ::close(s);
  f.pipelinedLost = kPipelinedRounds - static_cast<double>(rounds.size());
  f.pipelinedP50 = rounds.empty() ? 0 : percentile(rounds, 0.50);
  f.pipelinedP99 = rounds.empty() ? 0 : percentile(rounds, 0.99);
  f.pipelinedPerSecond = rounds.empty() ? 0 : answered / (took / 1000.0);
}

double medianOf(const std::vector<Figures>& runs, double Figures::*field) {
  std::vector<double> v;
  for (const Figures& f : runs) v.push_back(f.*field);
  return bench::median(v);
}

// 10,000 events drained by `listener`, from the burst's first request to
// its last event; with `busy`, ten programs send event-less commands all
// the while (their response times in `busyLatency`).
double eventsPerSecond(const std::string& endpoint, EventListener& listener, bool busy,
                       std::vector<double>& busyLatency, pid_t client) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> programs;
  std::mutex latencyMutex;
  if (busy) {
    for (int i = 0; i < kConnections; ++i)
      programs.emplace_back([&] {
        Connection c(Wait::Blocking);
        std::vector<double> mine;
        while (!stop) {
          API__NoOutputResponse response;
          const double took = timedRequest(c, [&] {
            return soap_call_API__RetrieveParkedCallWithID(&c.context, endpoint.c_str(), "", L"", response);
          });
          if (took < 0) fail("RetrieveParkedCallWithID failed");
          mine.push_back(took);
          c.clean();
        }
        std::lock_guard<std::mutex> lock(latencyMutex);
        busyLatency.insert(busyLatency.end(), mine.begin(), mine.end());
      });
  }
  const std::size_t before = listener.count();
  const auto threads = threadTimesOf(client);
  const auto listenerBefore = threadTimesOf(::getpid());
  const auto begin = Clock::now();
  dndRequestsAtOnce(endpoint, kConnections, kEvents / kConnections);
  const auto answered = Clock::now();
  const std::size_t eventsThen = listener.count() - before;
  if (!listener.waitForCount(before + kEvents)) fail("the burst's events did not all come");
  const auto end = listener.arrivals(before + kEvents - 1).front();
  printThreadTimes(client, threads, ms(Clock::now() - begin), busy ? "events with the busy programs" : "events alone");
  if (std::getenv("QUENBY_BENCH_THREADS") != nullptr)
    for (const auto& [tid, now] : threadTimesOf(::getpid()))
      if (tid == listener.tid_)
        for (const auto& [was, then] : listenerBefore)
          if (was == tid)
            std::fprintf(stderr, "  the listener's thread: %.1f / %.1f\n", (now.cpuNs - then.cpuNs) / 1e6,
                         (now.waitNs - then.waitNs) / 1e6);
  if (std::getenv("QUENBY_BENCH_THREADS") != nullptr)
    std::fprintf(stderr, "  the burst answered after %.0f ms with %zu events come, the last event at %.0f ms\n",
                 ms(answered - begin), eventsThen, ms(end - begin));
  stop = true;
  for (std::thread& t : programs) t.join();
  return kEvents / (ms(end - begin) / 1000.0);
}

Figures oneRun(const std::string& endpoint, int port, pid_t client, int idleSeconds) {
  Figures f;
  // The idle client without the client API connected first, then with an
  // event request waiting.
  {
    const Usage a = usageOf(client);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const Usage b = usageOf(client);
    EventListener waiting(endpoint);
    const Usage c = usageOf(client);
    std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
    const Usage d = usageOf(client);
    const double bareCpu = b.cpuMs - a.cpuMs, waitCpu = d.cpuMs - c.cpuMs;
    const double bareWake = static_cast<double>(b.wakeUps - a.wakeUps);
    const double waitWake = static_cast<double>(d.wakeUps - c.wakeUps);
    f.idleCpuMs = waitCpu;
    f.idleWakeUps = waitWake;
    // A millisecond either way is no measurable difference.
    f.idleCpuRatio = (waitCpu + 1.0) / (bareCpu + 1.0);
    f.idleWakeRatio = (waitWake + 1.0) / (bareWake + 1.0);
  }
  EventListener listener(endpoint);
  // Warm the connection's task and the UI thread's queue.
  dndRequests(endpoint, 200, Wait::Blocking);
  listener.waitForCount(200);
  std::size_t before = listener.count();
  Usage cpuBefore = usageOf(client);
  const Requests one = dndRequests(endpoint, kCheapRequests);
  if (!listener.waitForCount(before + kCheapRequests)) fail("the DndStatusEvents did not all come");
  f.oneCpuUs = (usageOf(client).cpuMs - cpuBefore.cpuMs) * 1000.0 / kCheapRequests;
  // The event's own latency, each request sent once the last one's event
  // came: back to back, the events of a faster stream of requests would
  // wait behind each other.
  std::vector<double> eventLatency;
  {
    Connection c;
    for (int i = 0; i < kPacedRequests; ++i) {
      before = listener.count();
      API__NoOutputResponse response;
      const auto sent = Clock::now();
      if (soap_call_API__GetDndStatus(&c.context, endpoint.c_str(), "", response) != SOAP_OK) fail("GetDndStatus failed");
      c.clean();
      if (!listener.waitForCount(before + 1)) fail("a DndStatusEvent did not come");
      eventLatency.push_back(ms(listener.arrivals(before).front() - sent));
    }
  }
  f.onePerSecond = one.perSecond;
  f.p50 = percentile(one.latencyMs, 0.50);
  f.p90 = percentile(one.latencyMs, 0.90);
  f.p99 = percentile(one.latencyMs, 0.99);
  f.eventP50 = percentile(eventLatency, 0.50);
  f.eventP99 = percentile(eventLatency, 0.99);
  const std::size_t beforeTen = listener.count();
  cpuBefore = usageOf(client);
  f.tenPerSecond = dndRequestsAtOnce(endpoint, kConnections, kCheapRequests / kConnections).perSecond;
  listener.waitForCount(beforeTen + kCheapRequests);
  f.tenCpuUs = (usageOf(client).cpuMs - cpuBefore.cpuMs) * 1000.0 / kCheapRequests;
  {
    BareServer bare(recordedDndResponse(port));
    const std::string bareEndpoint = "http://127.0.0.1:" + std::to_string(bare.port()) + "/";
    dndRequests(bareEndpoint, 200, Wait::Blocking);
    const Requests b = dndRequests(bareEndpoint, kCheapRequests);
    f.bareP50 = percentile(b.latencyMs, 0.50);
    f.bareP90 = percentile(b.latencyMs, 0.90);
    f.bareP99 = percentile(b.latencyMs, 0.99);
  }
  pipelinedRounds(port, f);
  std::vector<double> none;
  f.eventsAlone = eventsPerSecond(endpoint, listener, false, none, client);
  std::vector<double> busyLatency;
  f.eventsBusy = eventsPerSecond(endpoint, listener, true, busyLatency, client);
  f.busyP99 = percentile(busyLatency, 0.99);
  return f;
}

void BM_ClientApiCheapRequestsAndEvents(benchmark::State& state) {
  static VRQTest::XDesk desk("1024x768x24");
  const int port = freePort();
  const char* idle = std::getenv("QUENBY_BENCH_IDLE_SECONDS");
  const int idleSeconds = idle != nullptr && std::atoi(idle) > 0 ? std::atoi(idle) : 60;
  VRQTest::SignedInDemo::Options options;
  options.program = clientProgram();
  options.scenario = bench::quietDemoScenario(QUENBY_DEMO_SCENARIO).dump();
  options.prepareHome = [port](const std::string& home, VRQTest::SignedInDemo::Environment& environment) {
    std::ofstream(home + "/client.ini") << "[Client]\nClientApiPort=" << port << "\n";
    environment.emplace_back("QUENBY_CLIENT_INI", home + "/client.ini");
  };
  VRQTest::SignedInDemo client(desk, options);
  if (!client.signedIn()) fail("the sign-in: " + client.why());
  pinClientAndPrograms(client.client().pid());
  const std::string endpoint = "http://127.0.0.1:" + std::to_string(port) + "/";
  std::vector<Figures> runs;
  for (auto _ : state)
    for (int run = 0; run < kRuns; ++run) runs.push_back(oneRun(endpoint, port, client.client().pid(), idleSeconds));

  const auto put = [&](const char* name, double Figures::*field) { state.counters[name] = medianOf(runs, field); };
  put("one_conn_per_s", &Figures::onePerSecond);
  put("ten_conn_per_s", &Figures::tenPerSecond);
  put("p50_ms", &Figures::p50);
  put("p90_ms", &Figures::p90);
  put("p99_ms", &Figures::p99);
  put("bare_p50_ms", &Figures::bareP50);
  put("bare_p90_ms", &Figures::bareP90);
  put("bare_p99_ms", &Figures::bareP99);
  put("event_p50_ms", &Figures::eventP50);
  put("event_p99_ms", &Figures::eventP99);
  put("events_alone_per_s", &Figures::eventsAlone);
  put("events_busy_per_s", &Figures::eventsBusy);
  put("busy_p99_ms", &Figures::busyP99);
  put("idle_cpu_ratio", &Figures::idleCpuRatio);
  put("idle_wake_ratio", &Figures::idleWakeRatio);
  put("idle_cpu_ms", &Figures::idleCpuMs);
  put("idle_wakeups", &Figures::idleWakeUps);
  put("one_conn_cpu_us", &Figures::oneCpuUs);
  put("ten_conn_cpu_us", &Figures::tenCpuUs);
  put("pipelined_p50_ms", &Figures::pipelinedP50);
  put("pipelined_p99_ms", &Figures::pipelinedP99);
  put("pipelined_per_s", &Figures::pipelinedPerSecond);
  put("pipelined_lost", &Figures::pipelinedLost);
  const auto c = [&](const char* name) { return state.counters[name].value; };
  std::vector<std::string> missed;
  const auto goal = [&](bool met, const char* what) {
    if (!met) missed.push_back(what);
  };
  goal(c("p50_ms") <= 3 * c("bare_p50_ms"), "p50");
  goal(c("p99_ms") <= 5 * c("bare_p99_ms"), "p99");
  goal(c("one_conn_per_s") >= 5000, "one connection");
  goal(c("ten_conn_per_s") >= 2 * 5000, "ten connections");
  goal(c("event_p50_ms") <= 1, "event p50");
  goal(c("event_p99_ms") <= 5, "event p99");
  goal(c("events_alone_per_s") >= 5000, "events");
  goal(c("events_busy_per_s") >= 2500, "events while busy");
  goal(c("busy_p99_ms") <= 20, "busy responses");
  goal(c("idle_cpu_ratio") <= 1.1, "idle CPU");
  goal(c("idle_wake_ratio") <= 1.1, "idle wake-ups");
  goal(c("pipelined_lost") == 0, "pipelined rounds");
  std::string label = missed.empty() ? "goals met" : "GOAL MISSED:";
  for (const std::string& m : missed) label += " " + m + ",";
  if (!missed.empty()) label.pop_back();
  state.SetLabel(label);
}
BENCHMARK(BM_ClientApiCheapRequestsAndEvents)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

namespace {

// ---- The heavy operation: the call logs of a prepared profile ----

constexpr int kLogEntries = 1000;
// The call logs' request first after the last event in every other round:
// enough that the p99 of each half is not its single slowest round.
constexpr int kHeavyRounds = 301;

// With QUENBY_BENCH_ROUNDS set to a file: a line per request of the call
// logs' rounds (its kind, when it was sent on the steady clock in ns, its
// response's time in ms and what its wait saw of the benchmark's own thread),
// read by tools/bench_sched_rounds.py alone or beside a trace of the
// scheduler taken with `perf record -k CLOCK_MONOTONIC`, whose clock is the
// same.
FILE* roundsFile() {
  static FILE* const rounds = [] {
    const char* file = std::getenv("QUENBY_BENCH_ROUNDS");
    return file != nullptr && *file != '\0' ? std::fopen(file, "a") : nullptr;
  }();
  return rounds;
}

bool notingRounds() { return roundsFile() != nullptr; }

void noteRound(const char* kind, Clock::time_point sent, double tookMs) {
  FILE* const rounds = roundsFile();
  if (rounds == nullptr) return;
  const TimedRequestNote& own = lastTimed;
  // kind, sent (ns), took, the loop's own time and its lateness after the
  // response had come, its longest gap and its held gaps (ms), the thread's
  // voluntary and involuntary switches, its processors when sent and when
  // answered.
  std::fprintf(rounds, "%s %lld %.4f %.4f %.4f %.4f %.4f %ld %ld %d %d\n", kind,
               static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(sent.time_since_epoch()).count()),
               tookMs, own.polledMs, own.lateMs, own.read.longestGapMs, own.read.heldMs, own.switches, own.preempted,
               own.sentOn, own.answeredOn);
}

std::string profileDatabaseIn(const std::string& home) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
    if (entry.path().filename() == "profile.db") return entry.path().string();
  return std::string();
}

// Outgoing calls of a minute each, one a minute, to the demo's contacts.
void addCalls(const std::string& database, int count) {
  sqlite3* db = nullptr;
  if (sqlite3_open(database.c_str(), &db) != SQLITE_OK) fail("the profile's database did not open");
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* add = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO call_log (kind, flags, start_time, end_time, time, address, callable_url,"
                     " display_name, user_name) VALUES (0, 0, ?, ?, ?, ?, ?, ?, '')",
                     -1, &add, nullptr);
  const char* names[] = {"ana.ribeiro", "ben.okafor", "chloe.martin", "david.kim"};
  for (int i = 0; i < count; ++i) {
    const long long start = 1767225600LL + 60LL * i;
    const std::string address = std::string("sip:") + names[i % 4] + "@demo.quenby.test";
    sqlite3_bind_int64(add, 1, start);
    sqlite3_bind_int64(add, 2, start + 60);
    sqlite3_bind_int64(add, 3, start);
    sqlite3_bind_text(add, 4, address.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(add, 5, address.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(add, 6, names[i % 4], -1, SQLITE_TRANSIENT);
    if (sqlite3_step(add) != SQLITE_DONE) fail(std::string("a call was not added: ") + sqlite3_errmsg(db));
    sqlite3_reset(add);
  }
  sqlite3_finalize(add);
  if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) fail("the calls were not stored");
  sqlite3_close(db);
}

bool isCallLogs(const API__Event* e) { return dynamic_cast<const API__CallLogsRefreshEvent*>(e) != nullptr; }

// The bytes of the next event's whole HTTP response, on a raw connection
// that takes the stream first.
std::size_t nextEventBytes(int port, const std::string& command) {
  const std::string request = rawRequest(port, "GetNextEvent", "");
  const int s = connectTo(port);
  std::string pending;
  if (!sendAll(s, request) || readMessage(s, pending).find("EventSvrReady") == std::string::npos)
    fail("the raw event connection got no ready event");
  if (!sendAll(s, request)) fail("the raw event request was not sent");
  {
    Connection c;
    API__NoOutputResponse r;
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(port) + "/";
    if (soap_call_API__RetrieveCallLogs(&c.context, endpoint.c_str(), "", r) != SOAP_OK) fail(command + " failed");
  }
  const std::string event = readMessage(s, pending);
  ::close(s);
  if (event.find("CallLogsRefreshEvent") == std::string::npos) fail("another event came first");
  return event.size();
}

void BM_ClientApiCallLogsOfAThousandCalls(benchmark::State& state) {
  static VRQTest::XDesk desk("1024x768x24");
  const int port = freePort();
  const std::string endpoint = "http://127.0.0.1:" + std::to_string(port) + "/";
  VRQTest::ScratchFolder kept;
  VRQTest::SignedInDemo::Options options;
  options.program = clientProgram();
  options.scenario = bench::quietDemoScenario(QUENBY_DEMO_SCENARIO).dump();
  options.home = kept.file("home");
  std::filesystem::create_directories(options.home);
  std::ofstream(options.home + "/client.ini") << "[Client]\nClientApiPort=" << port << "\n";
  options.environment = {{"QUENBY_CLIENT_INI", options.home + "/client.ini"}};
  // A first run makes the profile and ends through the client API.
  {
    VRQTest::SignedInDemo first(desk, options);
    if (!first.signedIn()) fail("the first run's sign-in: " + first.why());
    Connection c;
    API__NoOutputResponse r;
    soap_call_API__ExitProcess(&c.context, endpoint.c_str(), "", r);
    if (first.client().waitForExit(120) != 0) fail("the first run did not end with status 0");
  }
  const std::string database = profileDatabaseIn(options.home);
  if (database.empty()) fail("the first run made no profile database");
  addCalls(database, kLogEntries);
  options.arguments = {};
  VRQTest::SignedInDemo client(desk, options);
  if (!client.signedIn()) fail("the second run's sign-in: " + client.why());
  pinClientAndPrograms(client.client().pid());

  std::vector<double> response, event, cheap, during, entries, bytes;
  // Every run's rounds together: a run's p99 is its second slowest round of
  // 150, which one slow wake-up of the machine decides.
  std::vector<double> allResponses, allCheap;
  // Rounds whose response the benchmark read late, its thread or processor
  // held as the bytes came (no longer counted in their time).
  int lateResponses = 0, lateCheap = 0;
  const auto late = [] { return lastTimed.lateMs > kHeldMs ? 1 : 0; };
  for (auto _ : state) {
    for (int run = 0; run < kRuns; ++run) {
      std::vector<double> responses, events, cheapResponses, duringResponses;
      const auto threads = threadTimesOf(client.client().pid());
      const auto runBegin = Clock::now();
      {
        EventListener listener(endpoint, isCallLogs);
        Connection c;
        // The connection, its thread and the first reading of the log come
        // before the timed rounds, as the cheap requests' warm-up.
        {
          const std::size_t before = listener.count();
          API__NoOutputResponse r;
          if (soap_call_API__RetrieveCallLogs(&c.context, endpoint.c_str(), "", r) != SOAP_OK)
            fail("RetrieveCallLogs failed");
          c.clean();
          if (!listener.waitForCount(before + 1)) fail("no call-logs event came");
        }
        // A cheap request, timed: its response's time.
        const auto cheapRequest = [&](const char* kind) {
          API__NoOutputResponse d;
          Clock::time_point sent;
          const double took =
              timedRequest(c, [&] { return soap_call_API__GetDndStatus(&c.context, endpoint.c_str(), "", d); }, &sent);
          if (took < 0) fail("GetDndStatus failed");
          noteRound(kind, sent, took);
          c.clean();
          return took;
        };
        for (int i = 0; i < kHeavyRounds; ++i) {
          // Every other round the cheap request comes first after the last
          // event, where the call logs' request comes in the others: both
          // meet the client's cores alike after the pause of a round, and
          // every round ends alike (a cheap request during the event and its
          // event behind the call logs'), so neither meets a quieter round
          // before it.
          const bool cheapFirst = i % 2 == 1;
          if (cheapFirst) {
            cheapResponses.push_back(cheapRequest("cheap"));
            lateCheap += late();
          }
          const std::size_t before = listener.count();
          API__NoOutputResponse r;
          Clock::time_point sent;
          const double took =
              timedRequest(c, [&] { return soap_call_API__RetrieveCallLogs(&c.context, endpoint.c_str(), "", r); }, &sent);
          if (took < 0) fail("RetrieveCallLogs failed");
          if (!cheapFirst) {
            responses.push_back(took);
            lateResponses += late();
          }
          noteRound(cheapFirst ? "logs-after-cheap" : "logs", sent, took);
          c.clean();
          // Another while the event is built and written.
          duringResponses.push_back(cheapRequest("during"));
          if (!listener.waitForCount(before + 1)) fail("no call-logs event came");
          events.push_back(ms(listener.arrivals(before).front() - sent));
        }
        entries.push_back(static_cast<double>(listener.logEntries_.load()));
        // While the connections' threads are still there.
        printThreadTimes(client.client().pid(), threads, ms(Clock::now() - runBegin), "the call logs' rounds");
      }
      response.push_back(percentile(responses, 0.5));
      response.push_back(percentile(responses, 0.99));
      event.push_back(percentile(events, 0.5));
      event.push_back(percentile(events, 0.99));
      cheap.push_back(percentile(cheapResponses, 0.5));
      cheap.push_back(percentile(cheapResponses, 0.99));
      allResponses.insert(allResponses.end(), responses.begin(), responses.end());
      allCheap.insert(allCheap.end(), cheapResponses.begin(), cheapResponses.end());
      during.push_back(percentile(duringResponses, 0.5));
      during.push_back(percentile(duringResponses, 0.99));
      bytes.push_back(static_cast<double>(nextEventBytes(port, "RetrieveCallLogs")));
    }
  }
  // Each run's p50 then p99, side by side: the medians of each.
  auto every = [](const std::vector<double>& v, std::size_t first) {
    std::vector<double> out;
    for (std::size_t i = first; i < v.size(); i += 2) out.push_back(v[i]);
    return bench::median(out);
  };
  state.counters["entries"] = bench::median(entries);
  state.counters["response_p50_ms"] = every(response, 0);
  state.counters["response_p99_ms"] = every(response, 1);
  state.counters["event_p50_ms"] = every(event, 0);
  state.counters["event_p99_ms"] = every(event, 1);
  state.counters["cheap_p50_ms"] = every(cheap, 0);
  state.counters["cheap_p99_ms"] = every(cheap, 1);
  state.counters["response_p99_all_ms"] = percentile(allResponses, 0.99);
  state.counters["cheap_p99_all_ms"] = percentile(allCheap, 0.99);
  state.counters["response_read_late"] = lateResponses;
  state.counters["cheap_read_late"] = lateCheap;
  state.counters["during_p50_ms"] = every(during, 0);
  state.counters["during_p99_ms"] = every(during, 1);
  state.counters["event_kb"] = bench::median(bytes) / 1024.0;
  const bool met = every(event, 0) <= 50 && every(event, 1) <= 150;
  state.SetLabel(met ? "event goals met (the response's is the cheap one's: compare)" : "GOAL MISSED: event");
}
BENCHMARK(BM_ClientApiCallLogsOfAThousandCalls)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
