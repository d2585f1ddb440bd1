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

// Datagrams received together. A datagram longer than a slot is cut by the
// socket and marked; none that long is of use to the engine.
struct ReceiveBatch {
  static constexpr int kSlots = 16;
  static constexpr int kSlotSize = 2048;
  unsigned char data[kSlots][kSlotSize];
  int length[kSlots];
  bool tooLong[kSlots];
  sockaddr_in from[kSlots];
};

class SocketWrapper {
 public:
  explicit SocketWrapper(bool isRtcp) : isRtcp_(isRtcp) {}
  virtual ~SocketWrapper();
  SocketWrapper(const SocketWrapper&) = delete;
  SocketWrapper& operator=(const SocketWrapper&) = delete;

  void attach(int socket) { socket_ = socket; }
  int handle() const { return socket_; }
  bool isOpen() const { return socket_ >= 0; }

  // Receives the datagrams that wait, as many as the batch holds, in one
  // call and without waiting; returns how many, or -1 on a socket error
  // (errno EAGAIN when nothing waits).
  int recvFrom(ReceiveBatch& batch);
  // Datagram i of the batch as the processor leaves it: in its slot, or in
  // scratch (65,536 bytes) when a processor works on it. length is its new
  // length; 0 or less when the processor kept it back.
  const unsigned char* processed(ReceiveBatch& batch, int i, unsigned char* scratch, int& length);
  int sendTo(const void* data, int length, const sockaddr_in& to);
  int close();

 private:
  std::atomic<int> socket_{-1};
  bool isRtcp_;
};

// The Winsock error code for a C library error number.
int winsockError(int error);

}  // namespace ferrow
