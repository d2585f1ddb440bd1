#pragma once
// The two streams of a session, RTP and RTCP: a socket, where it sends to,
// who sent last, and the receive thread that hands datagrams to the engine.

#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "SocketWrapper.h"

namespace ferrow {

struct RtpStream {
  // The longest datagram handed to the engine: room for the largest packet
  // it sends (12 + 960 bytes) and for the few bytes a packet processor may
  // leave around it.
  static constexpr int kBufferSize = 1500;

  explicit RtpStream(bool rtcp) : isRtcp(rtcp), socket(rtcp) {}
  ~RtpStream();
  RtpStream(const RtpStream&) = delete;
  RtpStream& operator=(const RtpStream&) = delete;

  const bool isRtcp;
  SocketWrapper socket;
  sockaddr_in destination{};
  std::atomic<bool> active{false};
  std::atomic<bool> stop{true};
  std::atomic<bool> started{false};

  sockaddr_in lastSource();
  void setLastSource(const sockaddr_in& source);

  ReceiveBatch batch;                 // what one read of the socket took in
  int length = 0;                     // of the last datagram received
  unsigned char scratch[65536] = {};  // where the packet processor works

  // The receive thread sleeps in poll() on the socket and on this eventfd,
  // which a close signals: no time-out, so an idle stream costs nothing.
  int wake = -1;
  void wakeThread();

  std::thread thread;
  std::mutex mutex;
  std::condition_variable changed;  // active, stop or finished changed
  bool finished = false;

 private:
  // Address and port in one word, written per datagram without a lock.
  std::atomic<std::uint64_t> lastSource_{0};
};

// The current stream of each kind (null before the first open).
std::shared_ptr<RtpStream> currentStream(bool rtcp);

int OpenRtpSocket(unsigned int sendPort, const char* sendToHost, const char* localHost, unsigned int recvPort);
int OpenRtcpSocket(unsigned int sendPort, const char* sendToHost, const char* localHost, unsigned int recvPort);
int CloseRtpSocket();
int CloseRtcpSocket();
// Sends through the stream's socket to its destination; -1 while it is not open.
int sendOnStream(bool rtcp, const void* data, int length);
bool receiveThreadExists();

// Dotted text of the last RTP and RTCP sources and of both destinations;
// false when an output is missing.
bool GetStreamingAddresses(char* rtpSource, char* rtcpSource, char* rtpDestination, char* rtcpDestination);

// How long a closing stream waits for its thread (30 s unless a test says).
void setThreadStopTimeoutForTest(int milliseconds);

}  // namespace ferrow
