#pragma once
// One engine channel: the send path (recording source, DTMF, encoder,
// packetiser), the receive path (statistics, jitter buffer, decoder,
// telephone events) and RTCP, run by the channel's media clock.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "JitterBuffer.h"
#include "ReceiveStatistics.h"
#include "RtcpPacket.h"
#include "ToneGenerator.h"
#include "voiceengine/GIPSVECommon.h"

namespace voiceengine {

class EngineCore;
class RecordingSource;

class Channel {
 public:
  Channel(EngineCore& core, int id);
  ~Channel();
  Channel(const Channel&) = delete;
  Channel& operator=(const Channel&) = delete;

  int id() const { return id_; }

  // Configuration; each returns a GIPSVE error code, 0 on success.
  int setSendCodec(const GIPS_CodecInst& codec);
  GIPS_CodecInst sendCodec() const;
  int setExternalTransport(bool enable, GIPS_transport* transport);
  void setVad(bool enable, int mode, bool disableDtx);
  void vad(bool& enabled, int& mode, bool& disabledDtx) const;
  void setMute(bool mute);
  void setOutputScaling(float scaling);
  int setDtmfPayloadType(int type);
  void setObserver(GIPSVEDTMFObserver* observer);
  void setRtcpEnabled(bool enable);
  void setCname(const std::string& cname);

  // Send and playout. The recording source comes from the engine's device.
  int startSend(std::unique_ptr<RecordingSource> source);
  int stopSend();
  bool sending() const;
  int startPlayout();
  int stopPlayout();
  bool playing() const;
  int queueDtmf(int event, bool outBand, int lengthMs, int attenuationDb);

  int receivedRtp(const void* data, int length);
  int receivedRtcp(const void* data, int length);

  int outputLevel() const;
  int outputPeak() const;
  int voiceActivity() const;
  void rtcpStatistics(unsigned short& fractionLost, unsigned int& cumulativeLost, unsigned int& extendedMax,
                      unsigned int& jitter, int& rttMs) const;
  void statistics(GIPS_RTPStatistics& statistics) const;

  // The media clock: a thread of the channel's own, or ticks run by the
  // engine's manual clock. nextTick and interval are for the manual clock.
  void startClock(bool manual);
  void stopClock();
  bool clockRunning() const { return clockRunning_; }
  std::int64_t nextTick() const { return nextTick_; }
  // Runs the tick that is due under the manual clock and schedules the next.
  void runManualTick();
  void tick(std::int64_t nowMs);

 private:
  struct Packet {
    // Written before it is read: not cleared for every frame.
    Packet() {}
    std::uint8_t data[1500];
    std::size_t size = 0;
    bool rtcp = false;
  };
  struct DtmfRequest {
    int event;
    bool outBand;
    int lengthMs;
    int attenuationDb;
  };

  int intervalMs() const;
  void produceSendLocked(std::int64_t nowMs, std::size_t count);
  void advanceTimestampLocked(std::size_t count);
  bool sendTelephoneEventLocked(std::size_t count);
  // True when received audio was played for the first time since playout
  // started.
  bool producePlayoutLocked(std::size_t count);
  void buildRtcpLocked(std::int64_t nowMs, bool bye);
  void scheduleRtcpLocked(std::int64_t nowMs, bool first);
  Packet& nextPacketLocked();
  void flush(std::vector<Packet>& packets, GIPS_transport* transport);
  void clockLoop();

  EngineCore& core_;
  const int id_;
  mutable std::mutex mutex_;
  std::mt19937 random_;

  // Transport.
  GIPS_transport* transport_ = nullptr;
  bool external_ = false;
  std::vector<Packet> outgoing_;     // filled under the lock, sent outside it
  std::vector<Packet> flushBuffer_;  // used by one sender at a time, outside the lock

  // Send path.
  GIPS_CodecInst codec_;
  bool sending_ = false;
  std::unique_ptr<RecordingSource> source_;
  std::uint32_t ssrc_ = 0;
  std::uint16_t sequence_ = 0;
  std::uint32_t timestamp_ = 0;
  bool marker_ = true;
  bool muted_ = false;
  bool vadEnabled_ = false;
  int vadMode_ = 0;
  bool dtxDisabled_ = false;
  bool voice_ = false;
  std::size_t hangover_ = 0;
  std::uint32_t packetsSent_ = 0;
  // The first media packet of a send, and the first received audio of a
  // playout, are traced: they tell when audio starts to flow each way.
  bool firstSentTraced_ = false;
  std::uint32_t octetsSent_ = 0;
  bool sentSinceReport_ = false;
  bool sentBeforeLastReport_ = false;  // media in the interval before the last report
  // The RTP timestamp current at a moment of the engine clock, from which a
  // sender report reads the timestamp of its own moment.
  std::int64_t rtpAnchorUs_ = 0;
  std::uint32_t rtpAnchorTimestamp_ = 0;
  int dtmfPayloadType_ = 106;
  std::deque<DtmfRequest> dtmfQueue_;
  bool eventActive_ = false;
  DtmfRequest event_{};
  std::uint32_t eventTimestamp_ = 0;
  std::size_t eventElapsed_ = 0;
  int endRepeatsLeft_ = 0;  // copies of the event's end still to send
  std::size_t eventGap_ = 0;
  ToneGenerator inbandTone_;
  std::vector<std::int16_t> frame_;
  std::vector<std::uint8_t> encoded_;

  // Receive path.
  bool playing_ = false;
  bool firstPlayedTraced_ = false;
  bool haveRemote_ = false;
  std::uint32_t remoteSsrc_ = 0;
  ReceiveStatistics stats_;
  JitterBuffer jitter_;
  std::uint32_t invalid_ = 0;
  float outputScaling_ = 1.0f;
  // The mean square of the last played frame; the level is read from it.
  std::atomic<double> outputMeanSquare_{0.0};
  std::atomic<int> outputPeak_{0};
  std::vector<std::int16_t> decoded_;
  std::vector<std::int16_t> playFrame_;
  GIPSVEDTMFObserver* observer_ = nullptr;
  bool rxEventSeen_ = false;
  bool rxEventActive_ = false;
  std::uint32_t rxEventTimestamp_ = 0;
  int rxEvent_ = 0;
  ToneGenerator rxTone_;

  // RTCP.
  bool rtcpEnabled_ = false;
  std::string cname_;
  std::int64_t nextRtcp_ = 0;
  bool rtcpScheduled_ = false;
  std::uint32_t rtcpSent_ = 0;
  std::uint32_t rtcpReceived_ = 0;
  std::uint32_t lastSrMiddle_ = 0;
  std::int64_t lastSrArrival_ = 0;
  bool remoteReportValid_ = false;
  ReportBlock remoteReport_;
  int rttMs_ = 0;
  bool remoteBye_ = false;
  std::string remoteCname_;

  // Clock.
  bool clockRunning_ = false;
  bool manual_ = false;
  std::int64_t nextTick_ = 0;
  std::thread thread_;
  std::mutex clockMutex_;
  std::condition_variable clockWake_;
  bool clockStop_ = false;
};

}  // namespace voiceengine
