#include "RtpStream.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>
#include <voiceengine/VoiceEngine.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "LibraryState.h"
#include "RtpApiInternal.h"

namespace ferrow {
namespace {

constexpr int kWsaHostNotFound = 11001;
constexpr int kWsaMessageSize = 10040;
constexpr int kWsaAddressNotAvailable = 10049;
// What a receive step returns when the engine's network interface is gone:
// it ends the thread.
constexpr int kNoNetwork = -2;

std::shared_ptr<RtpStream> g_streams[2];
std::mutex g_streamsMutex;
std::atomic<unsigned> g_truncated{0};
std::atomic<int> g_stopTimeoutMs{30000};
std::mutex g_runningMutex;
std::condition_variable g_runningChanged;
int g_running = 0;

void setCurrent(bool rtcp, std::shared_ptr<RtpStream> stream) {
  std::lock_guard<std::mutex> lock(g_streamsMutex);
  g_streams[rtcp ? 1 : 0] = std::move(stream);
}

int resolve(const char* host, in_addr& address) {
  if (host != nullptr && ::inet_pton(AF_INET, host, &address) == 1) return 0;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (host == nullptr || ::getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr) {
    return kWsaHostNotFound;
  }
  address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  ::freeaddrinfo(found);
  return 0;
}

// Datagram i of the stream's batch to the engine.
int deliver(RtpStream& stream, int i) {
  stream.setLastSource(stream.batch.from[i]);
  if (stream.batch.tooLong[i]) {
    // Never hand the engine a cut packet: it would decode garbage.
    ++g_truncated;
    return kWsaMessageSize;
  }
  int length = 0;
  const unsigned char* packet = stream.socket.processed(stream.batch, i, stream.scratch, length);
  if (length <= 0) return 0;  // the packet processor kept it back
  if (length > RtpStream::kBufferSize) {
    ++g_truncated;
    return kWsaMessageSize;
  }
  stream.length = length;
  LibraryState& s = state();
  if (s.network == nullptr) return kNoNetwork;
  // The engine copies what it keeps: the datagram is handed over in place.
  int result = stream.isRtcp ? s.network->GIPSVE_ReceivedRTCPPacket(s.channel, packet, length)
                             : s.network->GIPSVE_ReceivedRTPPacket(s.channel, packet, length);
  if (result != -1) return 0;
  int error = s.base != nullptr ? s.base->GIPSVE_LastError() : -1;
  return error == -1 ? 0 : error;
}

// The receive thread. It holds the stream, so a thread that outlives its
// close still works on live state; the socket closes when the last holder
// lets go. It sleeps until a datagram or the close's signal arrives, then
// reads the socket empty, many datagrams to a system call: one wake-up per
// burst, none while the line is idle.
void receiveLoop(std::shared_ptr<RtpStream> held) {
  struct Running {
    Running() {
      std::lock_guard<std::mutex> lock(g_runningMutex);
      ++g_running;
    }
    ~Running() {
      std::lock_guard<std::mutex> lock(g_runningMutex);
      --g_running;
      g_runningChanged.notify_all();
    }
  } running;
  // Let go of the stream (and maybe its socket) before counting the thread out.
  std::shared_ptr<RtpStream> stream = std::move(held);
  {
    std::unique_lock<std::mutex> lock(stream->mutex);
    stream->changed.wait(lock, [&] { return stream->active || stream->stop; });
  }
  pollfd wanted[2] = {{stream->socket.handle(), POLLIN, 0}, {stream->wake, POLLIN, 0}};
  bool ended = false;
  while (!ended && !stream->stop) {
    if (::poll(wanted, 2, -1) < 0) {
      if (errno == EINTR) continue;
      // Out of resources for the moment: try again a little later.
      std::unique_lock<std::mutex> lock(stream->mutex);
      stream->changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return stream->stop.load(); });
      continue;
    }
    if (wanted[0].revents & POLLNVAL) break;
    if (wanted[0].revents == 0) continue;
    // Read until the socket is empty: a batch that is not full emptied it.
    // Receive errors do not end the thread; a socket that keeps failing is
    // left to the next wake-up rather than spun on.
    for (int failures = 0; !ended && !stream->stop && failures < 8;) {
      int received = stream->socket.recvFrom(stream->batch);
      if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        ++failures;
        continue;
      }
      for (int i = 0; i < received && !ended; ++i) ended = deliver(*stream, i) == kNoNetwork;
      if (received < ReceiveBatch::kSlots) break;
    }
  }
  std::lock_guard<std::mutex> lock(stream->mutex);
  stream->finished = true;
  stream->changed.notify_all();
}

int openStream(bool rtcp, unsigned int sendPort, const char* sendToHost, const char* localHost, unsigned int recvPort) {
  auto stream = std::make_shared<RtpStream>(rtcp);
  setCurrent(rtcp, stream);
  if (sendPort != 0) {
    stream->destination.sin_family = AF_INET;
    stream->destination.sin_port = htons(static_cast<unsigned short>(sendPort));
    if (int error = resolve(sendToHost, stream->destination.sin_addr)) return error;
  }
  if (recvPort == 0) {
    stream->stop = false;
    stream->active = true;
    return 0;
  }
  int socket = CreateUdpSocket(state().plainSockets);
  if (socket < 0) return winsockError(errno);
  stream->socket.attach(socket);
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_port = htons(static_cast<unsigned short>(recvPort));
  // The local address is dotted text or nothing: no name lookup here.
  if (localHost == nullptr || ::inet_pton(AF_INET, localHost, &local.sin_addr) != 1) return kWsaAddressNotAvailable;
  if (::bind(socket, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return winsockError(errno);
  stream->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (stream->wake < 0) return errno;
  stream->stop = false;
  try {
    stream->thread = std::thread(receiveLoop, stream);
  } catch (const std::system_error& e) {
    return e.code().value();
  }
  // Named for whoever looks at the process's threads.
  ::pthread_setname_np(stream->thread.native_handle(), rtcp ? "ferrow rtcp rx" : "ferrow rtp rx");
  stream->started = true;
  {
    std::lock_guard<std::mutex> lock(stream->mutex);
    stream->active = true;
  }
  stream->changed.notify_all();
  return 0;
}

int closeStream(bool rtcp) {
  std::shared_ptr<RtpStream> stream = currentStream(rtcp);
  if (!stream) return 0;
  if (stream->started) {
    bool finished;
    {
      std::unique_lock<std::mutex> lock(stream->mutex);
      stream->stop = true;
      stream->changed.notify_all();
      stream->wakeThread();
      finished = stream->changed.wait_for(lock, std::chrono::milliseconds(g_stopTimeoutMs.load()),
                                          [&] { return stream->finished; });
    }
    stream->active = false;
    stream->started = false;
    if (!finished) {
      // The thread keeps the stream and its socket until it ends; closing
      // the socket under it could hand its number to another open.
      stream->thread.detach();
      setCurrent(rtcp, nullptr);
      return 0;
    }
    stream->thread.join();
  }
  return stream->socket.close();
}

}  // namespace

RtpStream::~RtpStream() {
  if (wake >= 0) ::close(wake);
}

void RtpStream::wakeThread() {
  if (wake < 0) return;
  std::uint64_t one = 1;
  // A full counter already wakes the thread: the result needs no check.
  [[maybe_unused]] ssize_t written = ::write(wake, &one, sizeof one);
}

sockaddr_in RtpStream::lastSource() {
  std::uint64_t packed = lastSource_.load(std::memory_order_relaxed);
  sockaddr_in source{};
  if (packed != 0) source.sin_family = AF_INET;
  source.sin_addr.s_addr = static_cast<std::uint32_t>(packed);
  source.sin_port = static_cast<std::uint16_t>(packed >> 32);
  return source;
}

void RtpStream::setLastSource(const sockaddr_in& source) {
  // Both halves as they stand in network order; bit 48 tells a source that
  // was seen from none.
  std::uint64_t packed = source.sin_addr.s_addr | (std::uint64_t(source.sin_port) << 32) | (std::uint64_t(1) << 48);
  lastSource_.store(packed, std::memory_order_relaxed);
}

std::shared_ptr<RtpStream> currentStream(bool rtcp) {
  std::lock_guard<std::mutex> lock(g_streamsMutex);
  return g_streams[rtcp ? 1 : 0];
}

int OpenRtpSocket(unsigned int sendPort, const char* sendToHost, const char* localHost, unsigned int recvPort) {
  return openStream(false, sendPort, sendToHost, localHost, recvPort);
}

int OpenRtcpSocket(unsigned int sendPort, const char* sendToHost, const char* localHost, unsigned int recvPort) {
  return openStream(true, sendPort, sendToHost, localHost, recvPort);
}

int CloseRtpSocket() { return closeStream(false); }
int CloseRtcpSocket() { return closeStream(true); }

int sendOnStream(bool rtcp, const void* data, int length) {
  std::shared_ptr<RtpStream> stream = currentStream(rtcp);
  if (!stream || !stream->socket.isOpen()) return -1;
  return stream->socket.sendTo(data, length, stream->destination);
}

bool receiveThreadExists() {
  for (bool rtcp : {false, true}) {
    auto stream = currentStream(rtcp);
    if (stream && stream->started) return true;
  }
  return false;
}

bool GetStreamingAddresses(char* rtpSource, char* rtcpSource, char* rtpDestination, char* rtcpDestination) {
  auto write = [](char* out, const sockaddr_in& address) {
    if (out != nullptr) ::inet_ntop(AF_INET, &address.sin_addr, out, 16);
  };
  auto rtp = currentStream(false), rtcp = currentStream(true);
  sockaddr_in none{};
  write(rtpSource, rtp ? rtp->lastSource() : none);
  write(rtcpSource, rtcp ? rtcp->lastSource() : none);
  write(rtpDestination, rtp ? rtp->destination : none);
  write(rtcpDestination, rtcp ? rtcp->destination : none);
  return rtpSource != nullptr && rtcpSource != nullptr && rtpDestination != nullptr && rtcpDestination != nullptr;
}

unsigned int truncatedDatagrams() { return g_truncated.load(); }

bool waitForReceiveThreadsToEnd(int milliseconds) {
  std::unique_lock<std::mutex> lock(g_runningMutex);
  return g_runningChanged.wait_for(lock, std::chrono::milliseconds(milliseconds), [] { return g_running == 0; });
}

void setThreadStopTimeoutForTest(int milliseconds) { g_stopTimeoutMs = milliseconds; }

}  // namespace ferrow
