/*
 * Turns key texts into fixed-length keys and runs RTP and RTCP packets through two libsrtp
 * sessions, one for each direction. The sessions are created with the object and freed with it,
 * and ok() tells whether both exist, which must hold before packets are processed. One mutex
 * covers packet processing and the forgetting of streams, because both change the sessions' state.
 */
#include "SrtpPacketProc.h"

#include <arpa/inet.h>
#include <srtp2/srtp.h>

#include <cstring>

namespace {

srtp_t createSession(const std::string& key, bool outbound) {
  // The static makes srtp_init run once per process, however many sessions are created, and keeps
  // its result for later calls.
  static bool initialised = srtp_init() == srtp_err_status_ok;
  if (!initialised || key.size() != 30) return nullptr;
  srtp_policy_t policy;
  std::memset(&policy, 0, sizeof policy);
  srtp_crypto_policy_set_rtp_default(&policy.rtp);
  srtp_crypto_policy_set_rtcp_default(&policy.rtcp);
  // The wildcard lets one session serve whatever SSRC turns up, so streams need not be announced
  // beforehand.
  policy.ssrc.type = outbound ? ssrc_any_outbound : ssrc_any_inbound;
  unsigned char material[30];
  std::memcpy(material, key.data(), 30);
  policy.key = material;
  policy.window_size = 128;
  srtp_t session = nullptr;
  if (srtp_create(&session, &policy) != srtp_err_status_ok) return nullptr;
  return session;
}

}  // namespace

std::string srtpKeyFrom(const std::string& text) {
  std::string key;
  while (key.size() < 30) key += text.empty() ? std::string(1, '\0') : text;
  // The last repetition may overshoot and is cut: "key one" has 7 bytes, so five copies make 35,
  // of which 30 are kept.
  return key.substr(0, 30);
}

SrtpPacketProc::SrtpPacketProc(const std::string& sendKey, const std::string& receiveKey)
    : send_(createSession(sendKey, true)), receive_(createSession(receiveKey, false)) {}

SrtpPacketProc::~SrtpPacketProc() {
  if (send_ != nullptr) srtp_dealloc(send_);
  if (receive_ != nullptr) srtp_dealloc(receive_);
}

void SrtpPacketProc::forgetStream(std::uint32_t ssrc) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Fails harmlessly for a stream never seen.
  if (send_ != nullptr) srtp_remove_stream(send_, htonl(ssrc));
  if (receive_ != nullptr) srtp_remove_stream(receive_, htonl(ssrc));
}

int SrtpPacketProc::packetProc(PacketKind kind, const unsigned char* in, int inLength, unsigned char* out,
                               int& outLength) {
  std::lock_guard<std::mutex> lock(mutex_);
  int length = inLength;
  srtp_err_status_t status;
  switch (kind) {
    case PK_RtpOut:
    case PK_RtcpOut:
      // Protection works in place and appends a tag, so the packet is copied first and out needs
      // room beyond inLength.
      std::memcpy(out, in, static_cast<std::size_t>(inLength));
      status = kind == PK_RtpOut ? srtp_protect(send_, out, &length) : srtp_protect_rtcp(send_, out, &length);
      break;
    default:
      status = kind == PK_RtpIn ? srtp_unprotect(receive_, out, &length) : srtp_unprotect_rtcp(receive_, out, &length);
      break;
  }
  if (status != srtp_err_status_ok) {
    ++rejected_;
    // An incoming packet that does not authenticate is dropped.
    outLength = 0;
    return -1;
  }
  outLength = length;
  return 0;
}
