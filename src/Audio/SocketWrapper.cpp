#include "SocketWrapper.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "RtpApi.h"

namespace ferrow {
namespace {
constexpr int kScratch = 65536;
std::atomic<IRtpApiPacketProc*> g_processor{nullptr};
}  // namespace

void setPacketProcessor(IRtpApiPacketProc* processor) { g_processor = processor; }
IRtpApiPacketProc* packetProcessor() { return g_processor.load(); }

SocketWrapper::~SocketWrapper() { close(); }

int SocketWrapper::recvFrom(unsigned char* scratch, sockaddr_in* from) {
  socklen_t fromLength = sizeof(sockaddr_in);
  ssize_t received = ::recvfrom(socket_, scratch, kScratch - 1, 0, reinterpret_cast<sockaddr*>(from), &fromLength);
  if (received <= 0) return static_cast<int>(received);
  int length = static_cast<int>(received);
  if (IRtpApiPacketProc* processor = g_processor.load()) {
    processor->packetProc(isRtcp_ ? PK_RtcpIn : PK_RtpIn, scratch, length, scratch, length);
  }
  return length;
}

int SocketWrapper::sendTo(const void* data, int length, const sockaddr_in& to) {
  if (socket_ < 0) return -1;
  // Sends come from the engine's clock thread and, at the end of a call,
  // from the caller's: each thread has a scratch buffer of its own.
  thread_local unsigned char scratch[kScratch];
  const void* packet = data;
  int packetLength = length;
  if (IRtpApiPacketProc* processor = g_processor.load()) {
    int outLength = 0;
    int result = processor->packetProc(isRtcp_ ? PK_RtcpOut : PK_RtpOut, static_cast<const unsigned char*>(data),
                                       length, scratch, outLength);
    // A processor that reports failure (it could not protect the packet) must
    // not let the packet leave in clear: it is dropped and the send fails.
    if (result < 0 || outLength > kScratch) return -1;
    if (outLength > 0) {
      packet = scratch;
      packetLength = outLength;
    }
  }
  ssize_t sent = ::sendto(socket_, packet, static_cast<std::size_t>(packetLength), 0,
                          reinterpret_cast<const sockaddr*>(&to), sizeof to);
  if (sent < 0) return -1;
  return sent > length ? length : static_cast<int>(sent);
}

int SocketWrapper::close() {
  int socket = socket_.exchange(-1);
  if (socket < 0) return 0;
  int result = ::close(socket);
  return result == 0 ? 0 : winsockError(errno);
}

int winsockError(int error) {
  switch (error) {
    case EINTR:
      return 10004;
    case EBADF:
      return 10009;
    case EACCES:
      return 10013;
    case EFAULT:
      return 10014;
    case EINVAL:
      return 10022;
    case EMFILE:
      return 10024;
    case EWOULDBLOCK:
      return 10035;
    case EMSGSIZE:
      return 10040;
    case EAFNOSUPPORT:
      return 10047;
    case EADDRINUSE:
      return 10048;
    case EADDRNOTAVAIL:
      return 10049;
    case ENETUNREACH:
      return 10051;
    case ENOBUFS:
      return 10055;
    case ECONNREFUSED:
      return 10061;
    default:
      return error == 0 ? 0 : 10000 + error;
  }
}

}  // namespace ferrow
