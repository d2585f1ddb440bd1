#pragma once
// Fixtures for the voice engine tests: an engine with its interfaces, an
// in-memory transport between two engines, and measurements of what was
// played out.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/AudioAnalysis.h"
#include "voiceengine/VoiceEngine.h"

namespace voicetest {

struct Engine {
  explicit Engine(bool manualClock = true);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  GIPSVoiceEngine* engine;
  GIPSVEBase* base;
  GIPSVECodec* codec;
  GIPSVEVQE* vqe;
  GIPSVENetwork* network;
  GIPSVEVolumeControl* volume;
  GIPSVEHardware* hardware;
  GIPSVEDTMF* dtmf;
  GIPSVERTP_RTCP* rtp;
  GIPSVEEncryption* encryption;
};

// Hands every packet straight to the peer engine's channel; a filter may
// drop packets (return false) and a packet may be held back to be delivered
// after the next one (reordering).
class MemoryTransport : public GIPS_transport {
 public:
  MemoryTransport(GIPSVENetwork* peer, int peerChannel) : peer_(peer), peerChannel_(peerChannel) {}
  int SendRtpPacket(int channel, const void* data, int length) override;
  int SendRtcpPacket(int channel, const void* data, int length) override;

  // By RTP packet index from 0, and the packet itself.
  std::function<bool(std::uint32_t index, const std::uint8_t* packet)> keepRtp;
  std::function<bool(std::uint32_t index)> holdBack;  // deliver after the next one
  std::function<void(const std::uint8_t* packet, int length)> seeRtcp;
  std::uint32_t rtpSent = 0;
  std::uint32_t rtpDropped = 0;
  std::uint32_t rtcpSent = 0;

 private:
  GIPSVENetwork* peer_;
  int peerChannel_;
  std::vector<std::uint8_t> held_;
};

std::string tempPath(const std::string& name);

using VRQTest::analyse;
using VRQTest::goertzel;
using VRQTest::peakPower;
using VRQTest::ToneAnalysis;

std::vector<std::int16_t> readWav(const std::string& path);

}  // namespace voicetest
