// Ferrow's receive path against the least a receiver can do. In alternating
// rounds the same PCMU packets are queued on a loopback socket and drained,
// once by a plain thread in a blocking recv() loop and once by an open
// session's RTP receive thread, which hands each packet to the voice engine;
// each receiving thread is charged the CPU it used for the drain. Both are
// held back while the packets are queued (the session by a packet processor
// that waits at its first packet), so that neither races the sender and both
// read a full queue. Goal: the session handles at least 0.7 of the plain
// loop's packets per CPU-second (the median of the ratios of round pairs). Then the session sits idle for a few
// seconds: its receive threads should wake at most once a second.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <netinet/in.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>
#include <voiceengine/VoiceEngine.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "LibraryState.h"
#include "RtpApi.h"
#include "RtpStream.h"

namespace {

// Fits in a receive buffer of 4 MiB with room to spare.
constexpr int kPacketsPerRound = 4000;
constexpr int kRounds = 31;
constexpr std::size_t kPacketSize = 12 + 160;
constexpr int kReceiveBuffer = 4 << 20;

using Packet = std::array<unsigned char, kPacketSize>;

// One stream of PCMU packets, numbered on from round to round.
class PacketSource {
 public:
  const std::vector<Packet>& next() {
    packets_.resize(kPacketsPerRound);
    for (Packet& p : packets_) {
      p.fill(0xFF);
      p[0] = 0x80;
      p[1] = 0;
      p[2] = static_cast<unsigned char>(sequence_ >> 8);
      p[3] = static_cast<unsigned char>(sequence_);
      for (int i = 0; i < 4; ++i) p[4 + i] = static_cast<unsigned char>(timestamp_ >> (24 - 8 * i));
      for (int i = 0; i < 4; ++i) p[8 + i] = static_cast<unsigned char>(0x5EED0001u >> (24 - 8 * i));
      ++sequence_;
      timestamp_ += 160;
    }
    return packets_;
  }

 private:
  std::vector<Packet> packets_;
  std::uint16_t sequence_ = 1;
  std::uint32_t timestamp_ = 1000;
};

// Holds a receiving thread back while its queue fills; an open gate costs
// one atomic load.
class Gate {
 public:
  void close() { open_ = false; }
  void open() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      open_ = true;
    }
    changed_.notify_all();
  }
  void pass() {
    if (open_) return;
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return open_.load(); });
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::atomic<bool> open_{true};
};

// The session's processor: leaves every packet as it is, and holds the
// receive thread at the gate.
class GateProc : public IRtpApiPacketProc {
 public:
  explicit GateProc(Gate& gate) : gate_(gate) {}
  int packetProc(PacketKind kind, const unsigned char*, int, unsigned char*, int&) override {
    if (kind == PK_RtpIn) gate_.pass();
    return 0;
  }

 private:
  Gate& gate_;
};

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<unsigned short>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

int boundSocket(int port) {
  int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a = loopback(port);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  return s;
}

int portOf(int socket) {
  sockaddr_in a{};
  socklen_t length = sizeof a;
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&a), &length);
  return ntohs(a.sin_port);
}

void send(const std::vector<Packet>& packets, int port) {
  int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to = loopback(port);
  for (const Packet& p : packets) ::sendto(s, p.data(), p.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  ::close(s);
}

// A thread of this process by its name, and what the kernel counts for it.
std::string taskFile(long tid, const char* file) { return "/proc/self/task/" + std::to_string(tid) + "/" + file; }

long findThread(const std::string& name) {
  DIR* tasks = ::opendir("/proc/self/task");
  long found = 0;
  while (dirent* entry = ::readdir(tasks)) {
    long tid = std::atol(entry->d_name);
    if (tid == 0) continue;
    std::string comm;
    std::getline(std::ifstream(taskFile(tid, "comm")), comm);
    if (comm == name) found = tid;
  }
  ::closedir(tasks);
  return found;
}

double threadCpuSeconds(long tid) {
  unsigned long long ns = 0;
  std::ifstream(taskFile(tid, "schedstat")) >> ns;
  return ns * 1e-9;
}

long voluntarySwitches(long tid) {
  std::ifstream status(taskFile(tid, "status"));
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("voluntary_ctxt_switches:", 0) == 0) return std::atol(line.c_str() + 24);
  }
  return 0;
}

double threadCpuNow() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// The plain receiver: blocking recv() until a one-byte datagram says stop.
double plainRound(const std::vector<Packet>& packets, long& received) {
  int s = boundSocket(0);
  ::setsockopt(s, SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer, sizeof kReceiveBuffer);
  Gate gate;
  gate.close();
  double cpu = 0;
  long count = 0;
  std::thread receiver([&] {
    ::pthread_setname_np(::pthread_self(), "plain rx");
    gate.pass();
    double start = threadCpuNow();
    unsigned char buffer[2048];
    while (::recv(s, buffer, sizeof buffer, 0) > 1) ++count;
    cpu = threadCpuNow() - start;
  });
  send(packets, portOf(s));
  unsigned char stop = 0;
  int t = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to = loopback(portOf(s));
  ::sendto(t, &stop, 1, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  ::close(t);
  gate.open();
  receiver.join();
  ::close(s);
  received = count;
  return cpu;
}

struct Session {
  Gate gate;
  GateProc processor{gate};
  int far = boundSocket(0);  // where the session's own media goes
  int farRtcp = boundSocket(portOf(far) + 1);
  int local = 0;
  long rtpThread = 0, rtcpThread = 0;

  Session() {
    MixerInitialize(0, nullptr);
    AudioSetFormat(0, 0);
    RtpSetPacketProc(&processor);
    int probe = boundSocket(0);
    local = portOf(probe) & ~1;
    ::close(probe);
    char host[] = "127.0.0.1";
    if (RtpOpenSession(host, host, static_cast<unsigned>(portOf(far)), static_cast<unsigned>(local), 20, 0, 0, true) !=
        0) {
      return;
    }
    ::setsockopt(ferrow::currentStream(false)->socket.handle(), SOL_SOCKET, SO_RCVBUF, &kReceiveBuffer,
                 sizeof kReceiveBuffer);
    for (int i = 0; i < 200 && (rtpThread == 0 || rtcpThread == 0); ++i) {
      rtpThread = findThread("ferrow rtp rx");
      rtcpThread = findThread("ferrow rtcp rx");
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  ~Session() {
    RtpCloseSession();
    ::close(far);
    ::close(farRtcp);
  }
  long received() {
    GIPS_RTPStatistics figures{};
    ferrow::state().rtpRtcp->GIPSVE_GetRTPStatistics(ferrow::state().channel, figures);
    return static_cast<long>(figures.packetsReceived);
  }
  // The packets that reached the engine and the receive thread's CPU for them.
  double round(const std::vector<Packet>& packets, long& handled) {
    long before = received();
    gate.close();
    send(packets, local);
    double cpuBefore = threadCpuSeconds(rtpThread);
    gate.open();
    // Done when every packet is in, or when the count stands still (a full
    // buffer may have dropped some, as in the plain round).
    long last = -1, now = received();
    while (now - before < long(packets.size()) && now != last) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      last = now;
      now = received();
    }
    handled = now - before;
    return threadCpuSeconds(rtpThread) - cpuBefore;
  }
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void BM_ReceivePathAgainstBlockingRecv(benchmark::State& state) {
  Session session;
  if (session.rtpThread == 0) {
    state.SkipWithError("the session did not open");
    return;
  }
  // The session sees one unbroken stream; the plain loop the same packets.
  PacketSource source;
  std::vector<double> plainRate, sessionRate, ratio;
  long plainLost = 0, sessionLost = 0;
  for (auto _ : state) {
    for (int round = 0; round < kRounds; ++round) {
      const std::vector<Packet>& packets = source.next();
      long handled = 0;
      double cpu = plainRound(packets, handled);
      plainRate.push_back(handled / cpu);
      plainLost += kPacketsPerRound - handled;
      cpu = session.round(packets, handled);
      sessionRate.push_back(handled / cpu);
      sessionLost += kPacketsPerRound - handled;
      // Each pair of rounds ran under the same conditions of the machine.
      ratio.push_back(sessionRate.back() / plainRate.back());
    }
  }
  // Idle: nothing arrives, the session only sends.
  long before = voluntarySwitches(session.rtpThread) + voluntarySwitches(session.rtcpThread);
  const int idleSeconds = 3;
  std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
  long wakes = voluntarySwitches(session.rtpThread) + voluntarySwitches(session.rtcpThread) - before;

  double plain = median(plainRate), ferrow = median(sessionRate);
  state.counters["plain_packets_per_cpu_s"] = plain;
  state.counters["session_packets_per_cpu_s"] = ferrow;
  state.counters["ratio"] = median(ratio);
  state.counters["dropped"] = double(plainLost + sessionLost);
  state.counters["idle_wakes_per_s"] = double(wakes) / idleSeconds;
}
BENCHMARK(BM_ReceivePathAgainstBlockingRecv)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
