#pragma once
// A packet processor that protects and unprotects with libsrtp
// (AES counter mode with HMAC-SHA1-80, for RTP and RTCP), as the network
// library's processor does: one master key and salt for sending, one for
// receiving.

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "RtpApi.h"

struct srtp_ctx_t_;

class SrtpPacketProc : public IRtpApiPacketProc {
 public:
  // Keys are 30 bytes: a 16-byte master key and a 14-byte salt.
  SrtpPacketProc(const std::string& sendKey, const std::string& receiveKey);
  ~SrtpPacketProc() override;
  bool ok() const { return send_ != nullptr && receive_ != nullptr; }

  int packetProc(PacketKind kind, const unsigned char* in, int inLength, unsigned char* out, int& outLength) override;

  // Drops what both directions keep of one SSRC (its replay window, its
  // rollover count): its next packet is taken as a new stream's first.
  void forgetStream(std::uint32_t ssrc);

  // Read by the test's thread while the receive threads count.
  unsigned rejected() const { return rejected_.load(); }

 private:
  std::mutex mutex_;  // called from the receive threads and the sending thread at once
  srtp_ctx_t_* send_ = nullptr;
  srtp_ctx_t_* receive_ = nullptr;
  std::atomic<unsigned> rejected_{0};
};

// 30 key bytes from a text: the text's bytes repeated.
std::string srtpKeyFrom(const std::string& text);
