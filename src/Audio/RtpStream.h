#pragma once
// The two streams of a session, RTP and RTCP: a socket, where it sends to,
// who sent last, and the receive thread that hands datagrams to the engine.

#include <netinet/in.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "SocketWrapper.h"

namespace ferrow {

struct RtpStream {
  // Room for the largest packet the engine sends (12 + 960 bytes) and for
  // the few bytes a packet processor may leave around it.
  static constexpr int kBufferSize = 1500;

  explicit RtpStream(bool rtcp) : isRtcp(rtcp), socket(rtcp) {}

  const bool isRtcp;
  SocketWrapper socket;
  sockaddr_in destination{};
  std::atomic<bool> active{false};
  std::atomic<bool> stop{true};
  std::atomic<bool> started{false};

  sockaddr_in lastSource();
  void setLastSource(const sockaddr_in& source);

  unsigned char buffer[kBufferSize] = {};
  int length = 0;
  unsigned char scratch[65536] = {};

  std::thread thread;
  std::mutex mutex;
  std::condition_variable finishedSignal;
  bool finished = false;

 private:
  sockaddr_in lastSource_{};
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
