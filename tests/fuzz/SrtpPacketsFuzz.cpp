// Datagrams through the SRTP path of a session's sockets: the libsrtp packet
// processor's key setup and the sockets' hook, both ways. The first byte
// picks the keys: odd, the next 60 bytes are the sending and the receiving
// master key and salt (any bytes make a key); even, one fixed key both ways,
// so that what is sent comes back and authenticates. Then records of a kind
// byte (0 RTP in, 1 RTCP in, 2 RTP out and back, 3 RTCP out and back), a
// two-byte length and that many bytes. Out and back goes through a loopback
// socket that sends to itself: protected by the hook on the way out,
// received and unprotected as a datagram from the network. Setting up keys
// costs libsrtp milliseconds, so a processor is kept while its keys are and
// forgets, after each input, the streams of every SSRC the input named: each
// input starts from the same state.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "SocketWrapper.h"
#include "SrtpPacketProc.h"

namespace {

constexpr std::size_t kKeyLength = 30;
// What comes back must fit one slot of a receive batch whatever the trailer.
constexpr std::size_t kLongestSent = ferrow::ReceiveBatch::kSlotSize - 160;

// A socket of the session, bound to loopback and sending to itself.
struct Looped {
  explicit Looped(bool isRtcp) : wrapper(isRtcp) {
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (socket < 0) std::abort();
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      std::abort();
    wrapper.attach(socket);
  }
  ferrow::SocketWrapper wrapper;
  sockaddr_in address{};
};

struct Path {
  Looped rtp{false};
  Looped rtcp{true};
  ferrow::ReceiveBatch batch;
  unsigned char scratch[65536];
};

Path& path() {
  static Path* const p = new Path;
  return *p;
}

SrtpPacketProc& fixedKey() {
  static SrtpPacketProc* const processor = new SrtpPacketProc(srtpKeyFrom("a fixed key for both ways"),
                                                               srtpKeyFrom("a fixed key for both ways"));
  return *processor;
}

std::uint32_t readSsrc(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) | bytes[3];
}

// What the receive side makes of batch slot 0, read to the end so that a
// length beyond the buffer shows.
unsigned received(Path& p, Looped& socket) {
  int length = 0;
  const unsigned char* packet = socket.wrapper.processed(p.batch, 0, p.scratch, length);
  unsigned sum = 0;
  for (int i = 0; i < length; ++i) sum += packet[i];
  return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Path& p = path();
  std::size_t at = 1;
  SrtpPacketProc* processor = &fixedKey();
  if ((data[0] & 1) != 0) {
    if (size < 1 + 2 * kKeyLength) return 0;
    // The last input's keys are kept with their processor: a mutation
    // mostly leaves the keys as they were.
    static std::string lastKeys;
    static std::unique_ptr<SrtpPacketProc> lastOwn;
    const std::string keys(reinterpret_cast<const char*>(data + 1), 2 * kKeyLength);
    if (!lastOwn || keys != lastKeys) {
      lastOwn = std::make_unique<SrtpPacketProc>(keys.substr(0, kKeyLength), keys.substr(kKeyLength));
      lastKeys = keys;
    }
    processor = lastOwn.get();
    at += 2 * kKeyLength;
  }
  if (!processor->ok()) std::abort();
  ferrow::setPacketProcessor(processor);
  std::set<std::uint32_t> named;
  unsigned sum = 0;
  while (at + 3 <= size) {
    const int kind = data[at] % 4;
    const std::size_t length = std::min<std::size_t>((std::size_t{data[at + 1]} << 8) | data[at + 2], size - at - 3);
    const std::uint8_t* bytes = data + at + 3;
    at += 3 + length;
    // Where an RTP or RTCP packet keeps its SSRC.
    const std::size_t ssrcAt = kind % 2 == 0 ? 8 : 4;
    if (length >= ssrcAt + 4) named.insert(readSsrc(bytes + ssrcAt));
    Looped& socket = kind % 2 == 0 ? p.rtp : p.rtcp;
    if (kind < 2) {
      const std::size_t kept = std::min<std::size_t>(length, ferrow::ReceiveBatch::kSlotSize);
      std::memcpy(p.batch.data[0], bytes, kept);
      p.batch.length[0] = static_cast<int>(kept);
      p.batch.tooLong[0] = kept < length;
      sum += received(p, socket);
      continue;
    }
    const int sent = socket.wrapper.sendTo(bytes, static_cast<int>(std::min(length, kLongestSent)), socket.address);
    if (sent < 0) continue;
    // Loopback delivers at once; the wait only guards against a datagram lost.
    pollfd ready{socket.wrapper.handle(), POLLIN, 0};
    if (::poll(&ready, 1, 1000) != 1) continue;
    if (socket.wrapper.recvFrom(p.batch) >= 1) sum += received(p, socket);
  }
  ferrow::setPacketProcessor(nullptr);
  for (std::uint32_t ssrc : named) processor->forgetStream(ssrc);
  return sum == 0xFFFFFFFFu ? 1 : 0;
}
