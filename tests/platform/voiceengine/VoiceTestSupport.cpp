/*
 * Gives the voice engine tests a ready engine, a network that lives in memory, and helpers for
 * temporary and WAV files. A packet one engine sends is passed within the same call to the peer
 * engine's network interface, unless a test's hook drops it or holds it back. Failures in
 * tear-down or in reading a WAV file are reported as test failures, not returned to the caller.
 */
#include "VoiceTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "voiceengine/WavFile.h"

namespace voicetest {

Engine::Engine(bool manualClock) {
  engine = GIPSVoiceEngine::Create();
  engine->UseManualClock(manualClock);
  base = GIPSVEBase::GetInterface(engine);
  codec = GIPSVECodec::GetInterface(engine);
  vqe = GIPSVEVQE::GetInterface(engine);
  network = GIPSVENetwork::GetInterface(engine);
  volume = GIPSVEVolumeControl::GetInterface(engine);
  hardware = GIPSVEHardware::GetInterface(engine);
  dtmf = GIPSVEDTMF::GetInterface(engine);
  rtp = GIPSVERTP_RTCP::GetInterface(engine);
  encryption = GIPSVEEncryption::GetInterface(engine);
}

// The order matters: the engine is terminated through its base interface while that is still held,
// then the interfaces are released, and the engine they came from is deleted last.
Engine::~Engine() {
  base->GIPSVE_Terminate();
  base->Release();
  codec->Release();
  vqe->Release();
  network->Release();
  volume->Release();
  hardware->Release();
  dtmf->Release();
  rtp->Release();
  encryption->Release();
  EXPECT_TRUE(GIPSVoiceEngine::Delete(engine));
}

int MemoryTransport::SendRtpPacket(int, const void* data, int length) {
  // The index also counts packets that are dropped or held back, so hooks can rely on it as the
  // position in the sent stream.
  std::uint32_t index = rtpSent++;
  auto bytes = static_cast<const std::uint8_t*>(data);
  if (keepRtp && !keepRtp(index, bytes)) {
    ++rtpDropped;
    // A dropped packet still returns its full length, so the sender sees a successful send, as
    // with loss on a real network.
    return length;
  }
  // Only one packet waits at a time, and holdBack is not asked while one does. Holding index 3
  // gives the order 2, 4, 3; if 4 is dropped, 3 goes out after 5.
  if (holdBack && held_.empty() && holdBack(index)) {
    held_.assign(bytes, bytes + length);
    return length;
  }
  peer_->GIPSVE_ReceivedRTPPacket(peerChannel_, data, length);
  if (!held_.empty()) {
    std::vector<std::uint8_t> late;
    // The swap empties held_ before the peer is called, so a send triggered by that delivery would
    // not find the same packet again.
    late.swap(held_);
    peer_->GIPSVE_ReceivedRTPPacket(peerChannel_, late.data(), static_cast<int>(late.size()));
  }
  return length;
}

int MemoryTransport::SendRtcpPacket(int, const void* data, int length) {
  ++rtcpSent;
  if (seeRtcp) seeRtcp(static_cast<const std::uint8_t*>(data), length);
  peer_->GIPSVE_ReceivedRTCPPacket(peerChannel_, data, length);
  return length;
}

namespace {
// One private folder per test program, removed when it exits.
struct TempFolder {
  std::string path;
  TempFolder() {
    char pattern[] = "/tmp/voicetest-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) path = pattern;
  }
  ~TempFolder() {
    // The error_code form of remove_all reports file system errors without throwing, which matters
    // inside a destructor.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};
}  // namespace

std::string tempPath(const std::string& name) {
  // Made on the first call and shared by later ones, so the same name gives the same path
  // throughout the program.
  static TempFolder folder;
  return folder.path + "/" + name;
}

std::vector<std::int16_t> readWav(const std::string& path) {
  std::vector<std::int16_t> samples;
  std::string error;
  EXPECT_TRUE(voiceengine::readWavFile(path, samples, &error)) << path << ": " << error;
  return samples;
}

}  // namespace voicetest
