#pragma once
// One UDP socket of the session, passing every datagram through the
// caller's packet processor when one is installed.

#include <netinet/in.h>

#include <atomic>

class IRtpApiPacketProc;

namespace ferrow {

// The processor both sockets use; it persists across sessions.
void setPacketProcessor(IRtpApiPacketProc* processor);
IRtpApiPacketProc* packetProcessor();

class SocketWrapper {
 public:
  explicit SocketWrapper(bool isRtcp) : isRtcp_(isRtcp) {}
  virtual ~SocketWrapper();
  SocketWrapper(const SocketWrapper&) = delete;
  SocketWrapper& operator=(const SocketWrapper&) = delete;

  void attach(int socket) { socket_ = socket; }
  int handle() const { return socket_; }
  bool isOpen() const { return socket_ >= 0; }

  // Receives one datagram into a 64 KiB scratch buffer, hands it to the
  // processor, and returns its (new) length; -1 on a socket error. The
  // datagram stays in scratch, which must hold 65,536 bytes.
  int recvFrom(unsigned char* scratch, sockaddr_in* from);
  int sendTo(const void* data, int length, const sockaddr_in& to);
  int close();

 private:
  std::atomic<int> socket_{-1};
  bool isRtcp_;
};

// The Winsock error code for a C library error number.
int winsockError(int error);

}  // namespace ferrow
