#pragma once
// Types shared by the engine's interfaces: codec records, the transport the
// caller registers, the DTMF observer, statistics and error codes.

#include <cstdint>

// One entry of the codec list. Audio is 8 kHz mono throughout the engine.
struct GIPS_CodecInst {
  int pltype;       // RTP payload type
  char plname[32];  // "PCMU", "PCMA", "telephone-event"
  int plfreq;       // sampling (clock) rate in Hz
  int pacsize;      // samples per packet
  int channels;
  int rate;  // bits per second
};

// The caller's transport in external-transport mode: every outgoing RTP and
// RTCP packet of a channel is handed here. Both return the bytes sent or -1.
class GIPS_transport {
 public:
  virtual int SendRtpPacket(int channel, const void* data, int length) = 0;
  virtual int SendRtcpPacket(int channel, const void* data, int length) = 0;
  virtual ~GIPS_transport() = default;
};

// Given each engine trace line as it is written (without the file's time
// stamp), on the thread that wrote it, whether or not a trace file is open.
// It must not call back into the engine.
class GIPSVETraceCallback {
 public:
  virtual void Print(const char* line) = 0;
  virtual ~GIPSVETraceCallback() = default;
};

// Told of telephone events received on a channel, in the order they arrive,
// on the thread that handed the packet in.
class GIPSVEDTMFObserver {
 public:
  virtual void OnReceivedDTMF(int channel, int eventCode, bool endOfEvent) = 0;
  virtual ~GIPSVEDTMFObserver() = default;
};

// What a channel knows about its streams beyond the five RTCP figures.
struct GIPS_RTPStatistics {
  // Receive side, from the packets handed in.
  std::uint32_t packetsReceived;
  std::uint32_t packetsLost;        // expected minus received, never below 0
  std::uint32_t packetsOutOfOrder;  // arrived after a later sequence number
  std::uint32_t packetsDuplicated;
  std::uint32_t packetsLate;       // arrived after their playout time
  std::uint32_t packetsInvalid;    // malformed or of an unknown payload type
  std::uint32_t samplesConcealed;  // played by loss concealment
  std::uint32_t samplesSilent;     // nothing to play or conceal
  // The interval closed by the channel's last report.
  std::uint32_t intervalExpected;
  std::uint32_t intervalLost;
  // Send side.
  std::uint32_t packetsSent;
  std::uint32_t octetsSent;  // payload octets, as in a sender report
  std::uint32_t rtcpSent;
  std::uint32_t rtcpReceived;
  // The last report block the remote party sent about our stream.
  bool remoteReportValid;
  std::uint8_t remoteFractionLost;  // units of 1/256
  std::uint32_t remoteCumulativeLost;
  std::uint32_t remoteExtendedMax;
  std::uint32_t remoteJitter;
  bool remoteBye;
  char remoteCname[256];
};

// Codes returned by GIPSVE_LastError.
enum GIPSVE_ErrorCode {
  GIPSVE_ERR_NONE = 0,
  GIPSVE_ERR_NOT_INITIALISED = 8001,
  GIPSVE_ERR_CHANNEL_NOT_VALID = 8002,
  GIPSVE_ERR_INVALID_ARGUMENT = 8003,
  GIPSVE_ERR_CODEC_NOT_SUPPORTED = 8004,
  GIPSVE_ERR_DEVICE_NOT_AVAILABLE = 8005,
  GIPSVE_ERR_NO_TRANSPORT = 8006,
  GIPSVE_ERR_INVALID_PACKET = 8007,
  GIPSVE_ERR_NOT_SENDING = 8008,
  GIPSVE_ERR_TOO_MANY_CHANNELS = 8009,
  GIPSVE_ERR_NOT_PLAYING = 8010,
  GIPSVE_ERR_FILE = 8011,
  GIPSVE_ERR_BUFFER_TOO_SMALL = 8012,
  GIPSVE_ERR_CANNOT_SET_TOS = 9010,
};
