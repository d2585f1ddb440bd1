#include "SocketWrapper.h"

#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include "RtpApi.h"

namespace ferrow {
namespace {
constexpr int kScratch = 65536;
std::atomic<IRtpApiPacketProc*> g_processor{nullptr};
}  // namespace

void setPacketProcessor(IRtpApiPacketProc* processor) { g_processor = processor; }
IRtpApiPacketProc* packetProcessor() { return g_processor.load(); }

SocketWrapper::~SocketWrapper() { close(); }

int SocketWrapper::recvFrom(ReceiveBatch& batch) {
  mmsghdr messages[ReceiveBatch::kSlots];
  iovec vectors[ReceiveBatch::kSlots];
  std::memset(messages, 0, sizeof messages);
  for (int i = 0; i < ReceiveBatch::kSlots; ++i) {
    vectors[i] = {batch.data[i], ReceiveBatch::kSlotSize};
    messages[i].msg_hdr.msg_name = &batch.from[i];
    messages[i].msg_hdr.msg_namelen = sizeof(sockaddr_in);
    messages[i].msg_hdr.msg_iov = &vectors[i];
    messages[i].msg_hdr.msg_iovlen = 1;
  }
  int received = ::recvmmsg(socket_, messages, ReceiveBatch::kSlots, MSG_DONTWAIT, nullptr);
  for (int i = 0; i < received; ++i) {
    batch.length[i] = static_cast<int>(messages[i].msg_len);
    batch.tooLong[i] = (messages[i].msg_hdr.msg_flags & MSG_TRUNC) != 0;
  }
  return received;
}

const unsigned char* SocketWrapper::processed(ReceiveBatch& batch, int i, unsigned char* scratch, int& length) {
  length = batch.length[i];
  IRtpApiPacketProc* processor = g_processor.load();
  if (processor == nullptr || batch.tooLong[i] || length <= 0) return batch.data[i];
  // The processor works in place in a buffer of the full 64 KiB.
  std::memcpy(scratch, batch.data[i], static_cast<std::size_t>(length));
  processor->packetProc(isRtcp_ ? PK_RtcpIn : PK_RtpIn, scratch, length, scratch, length);
  return scratch;
}

int SocketWrapper::sendTo(const void* data, int length, const sockaddr_in& to) {
  if (socket_ < 0) return -1;
  // Sends come from the engine's clock thread and, at the end of a call,
  // from the caller's: each thread has a scratch buffer of its own, made at
  // its first processed send (a buffer in the thread's static storage would
  // be zeroed, and kept, in every thread of the program).
  thread_local std::unique_ptr<unsigned char[]> ownScratch;
  const void* packet = data;
  int packetLength = length;
  if (IRtpApiPacketProc* processor = g_processor.load()) {
    if (!ownScratch) ownScratch.reset(new unsigned char[kScratch]);
    unsigned char* const scratch = ownScratch.get();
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
