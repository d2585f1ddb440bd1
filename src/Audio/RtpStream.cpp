#include "RtpStream.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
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

// One datagram from the socket to the engine.
int receivePacket(RtpStream& stream) {
  sockaddr_in from{};
  int length = stream.socket.recvFrom(stream.scratch, &from);
  if (length < 0) return winsockError(errno);
  stream.setLastSource(from);
  if (length == 0) return 0;  // the packet processor kept it back
  if (length > RtpStream::kBufferSize) {
    // Never hand the engine a cut packet: it would decode garbage.
    ++g_truncated;
    return kWsaMessageSize;
  }
  std::memcpy(stream.buffer, stream.scratch, static_cast<std::size_t>(length));
  stream.length = length;
  LibraryState& s = state();
  if (s.network == nullptr) return -2;
  int result = stream.isRtcp ? s.network->GIPSVE_ReceivedRTCPPacket(s.channel, stream.buffer, length)
                             : s.network->GIPSVE_ReceivedRTPPacket(s.channel, stream.buffer, length);
  if (result != -1) return 0;
  int error = s.base != nullptr ? s.base->GIPSVE_LastError() : -1;
  return error == -1 ? 0 : error;
}

// The receive thread. It holds the stream, so a thread that outlives its
// close still works on live state; the socket closes when the last holder lets go.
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
  const int waitMs = stream->isRtcp ? 100 : 5;
  while (!stream->stop) {
    if (!stream->active) {
      std::unique_lock<std::mutex> lock(stream->mutex);
      stream->finishedSignal.wait_for(lock, std::chrono::milliseconds(20));
      continue;
    }
    pollfd wanted{stream->socket.handle(), POLLIN, 0};
    if (::poll(&wanted, 1, waitMs) > 0 && receivePacket(*stream) == -2) break;
  }
  std::lock_guard<std::mutex> lock(stream->mutex);
  stream->finished = true;
  stream->finishedSignal.notify_all();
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
  stream->stop = false;
  try {
    stream->thread = std::thread(receiveLoop, stream);
  } catch (const std::system_error& e) {
    return e.code().value();
  }
  stream->started = true;
  stream->active = true;
  return 0;
}

int closeStream(bool rtcp) {
  std::shared_ptr<RtpStream> stream = currentStream(rtcp);
  if (!stream) return 0;
  if (stream->started) {
    stream->stop = true;
    bool finished;
    {
      std::unique_lock<std::mutex> lock(stream->mutex);
      stream->finishedSignal.notify_all();
      finished = stream->finishedSignal.wait_for(lock, std::chrono::milliseconds(g_stopTimeoutMs.load()),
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

sockaddr_in RtpStream::lastSource() {
  std::lock_guard<std::mutex> lock(mutex);
  return lastSource_;
}

void RtpStream::setLastSource(const sockaddr_in& source) {
  std::lock_guard<std::mutex> lock(mutex);
  lastSource_ = source;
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
