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
  std::uint32_t index = rtpSent++;
  auto bytes = static_cast<const std::uint8_t*>(data);
  if (keepRtp && !keepRtp(index, bytes)) {
    ++rtpDropped;
    return length;
  }
  if (holdBack && held_.empty() && holdBack(index)) {
    held_.assign(bytes, bytes + length);
    return length;
  }
  peer_->GIPSVE_ReceivedRTPPacket(peerChannel_, data, length);
  if (!held_.empty()) {
    std::vector<std::uint8_t> late;
    late.swap(held_);
    peer_->GIPSVE_ReceivedRTPPacket(peerChannel_, late.data(), static_cast<int>(late.size()));
  }
  return length;
}

int MemoryTransport::SendRtcpPacket(int, const void* data, int length) {
  ++rtcpSent;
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
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
};
}  // namespace

std::string tempPath(const std::string& name) {
  static TempFolder folder;
  return folder.path + "/" + name;
}

ToneAnalysis analyse(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  ToneAnalysis result;
  if (to > samples.size()) to = samples.size();
  if (from >= to) return result;
  double energy = 0;
  std::size_t crossings = 0, run = 0;
  std::size_t firstCrossing = 0, lastCrossing = 0;
  int lastSign = 0;  // of the last sample that was not zero
  for (std::size_t i = from; i < to; ++i) {
    double v = samples[i];
    energy += v * v;
    int sign = samples[i] > 0 ? 1 : (samples[i] < 0 ? -1 : 0);
    if (sign != 0) {
      if (lastSign != 0 && sign != lastSign) {
        if (crossings == 0) firstCrossing = i;
        lastCrossing = i;
        ++crossings;
      }
      lastSign = sign;
    }
    run = std::abs(samples[i]) < 64 ? run + 1 : 0;
    if (run > result.longestGap) result.longestGap = run;
  }
  double rms = std::sqrt(energy / double(to - from));
  result.rmsDbFs = rms > 0 ? 20.0 * std::log10(rms / 32768.0) : -200.0;
  if (crossings > 1) result.frequencyHz = (crossings - 1) / 2.0 * 8000.0 / double(lastCrossing - firstCrossing);
  return result;
}

double goertzel(const std::int16_t* samples, std::size_t count, double hz) {
  double coefficient = 2.0 * std::cos(2.0 * M_PI * hz / 8000.0);
  double s1 = 0, s2 = 0;
  for (std::size_t i = 0; i < count; ++i) {
    double s0 = samples[i] + coefficient * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / (double(count) * count);
}

std::vector<std::int16_t> readWav(const std::string& path) {
  std::vector<std::int16_t> samples;
  std::string error;
  EXPECT_TRUE(voiceengine::readWavFile(path, samples, &error)) << path << ": " << error;
  return samples;
}

}  // namespace voicetest
