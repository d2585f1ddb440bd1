/*
 * Runs one channel's media: a clock tick records, encodes and packetises one frame, pulls one
 * frame of received audio for the mixer, and adds RTCP when it is due. Packets arriving through
 * receivedRtp feed the statistics and jitter buffer that the playout half of the tick reads.
 * mutex_ guards the state shared by ticks, received packets and configuration calls, and methods
 * ending in Locked expect it to be held. Packets gather in outgoing_ under that lock and are
 * handed to the transport after it is released. The clock has a mutex of its own, clockMutex_.
 */
#include "Channel.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "Codecs.h"
#include "EngineCore.h"
#include "G711.h"
#include "RtpPacket.h"
#include "Samples.h"
#include "SoundDevices.h"

namespace voiceengine {
namespace {
// Voice activity: frames louder than 40 dB below full scale, held for 200 ms.
constexpr double kVoiceThresholdDb = 40.0;
// Louder than that: voice.
const double kVoiceMeanSquare = meanSquareAt(kVoiceThresholdDb);
constexpr std::size_t kHangoverSamples = 1600;
// The end of a telephone event is sent this many more times after the first.
constexpr int kEndRepeats = 2;
// Events are kept apart by at least 40 ms of audio.
constexpr std::size_t kEventGapSamples = 320;
// A telephone event whose end never arrives stops sounding after a second.
constexpr std::size_t kMaxReceivedToneSamples = 8000;
constexpr int kSamplesPerMs = 8;
}  // namespace

// The SSRC, first sequence number and first timestamp are random, as RTP expects. The frame
// buffers are sized for the largest packet setSendCodec accepts, so a change of packet size needs
// no resizing.
Channel::Channel(EngineCore& core, int id)
    : core_(core), id_(id), random_(std::random_device{}() ^ static_cast<unsigned>(id * 7919)) {
  codec_ = codecAt(0);
  ssrc_ = random_();
  sequence_ = static_cast<std::uint16_t>(random_());
  timestamp_ = random_();
  cname_ = "channel" + std::to_string(id) + "." + std::to_string(ssrc_ % 100000) + "@voiceengine";
  outgoing_.reserve(4);
  flushBuffer_.reserve(4);
  frame_.resize(kMaxPacketSamples);
  playFrame_.resize(kMaxPacketSamples);
  encoded_.resize(kMaxPacketSamples);
  decoded_.resize(1500);
}

// The clock thread uses the members, so it has to end before they are destroyed.
Channel::~Channel() { stopClock(); }

// Only the packet size is taken from the caller; the rest comes from the codec table's entry. The
// size must be a whole number of milliseconds, because the clock runs on intervalMs: 160 samples
// make 20 ms, while 165 would be refused. A running channel uses the new size from its next tick.
int Channel::setSendCodec(const GIPS_CodecInst& codec) {
  const GIPS_CodecInst* known = findAudioCodec(codec);
  if (known == nullptr || codec.plfreq != kSampleRate || codec.channels != 1) return GIPSVE_ERR_CODEC_NOT_SUPPORTED;
  if (codec.pacsize < kMinPacketSamples || codec.pacsize > kMaxPacketSamples || codec.pacsize % kSamplesPerMs != 0) {
    return GIPSVE_ERR_INVALID_ARGUMENT;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  codec_ = *known;
  codec_.pacsize = codec.pacsize;
  return 0;
}

GIPS_CodecInst Channel::sendCodec() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return codec_;
}

// The transport is borrowed, not owned, and disabling forgets it. While none is set, ticks still
// run but their packets are discarded in flush.
int Channel::setExternalTransport(bool enable, GIPS_transport* transport) {
  if (enable && transport == nullptr) return GIPSVE_ERR_INVALID_ARGUMENT;
  std::lock_guard<std::mutex> lock(mutex_);
  external_ = enable;
  transport_ = enable ? transport : nullptr;
  return 0;
}

void Channel::setVad(bool enable, int mode, bool disableDtx) {
  std::lock_guard<std::mutex> lock(mutex_);
  vadEnabled_ = enable;
  vadMode_ = mode;
  dtxDisabled_ = disableDtx;
}

void Channel::vad(bool& enabled, int& mode, bool& disabledDtx) const {
  std::lock_guard<std::mutex> lock(mutex_);
  enabled = vadEnabled_;
  mode = vadMode_;
  disabledDtx = dtxDisabled_;
}

void Channel::setMute(bool mute) {
  std::lock_guard<std::mutex> lock(mutex_);
  muted_ = mute;
}

void Channel::setOutputScaling(float scaling) {
  std::lock_guard<std::mutex> lock(mutex_);
  outputScaling_ = scaling;
}

int Channel::setDtmfPayloadType(int type) {
  if (type < 96 || type > 127) return GIPSVE_ERR_INVALID_ARGUMENT;
  std::lock_guard<std::mutex> lock(mutex_);
  dtmfPayloadType_ = type;
  return 0;
}

void Channel::setObserver(GIPSVEDTMFObserver* observer) {
  std::lock_guard<std::mutex> lock(mutex_);
  observer_ = observer;
}

void Channel::setRtcpEnabled(bool enable) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Turning reports on again makes the next tick draw a fresh time for the first one instead of
  // using a stale one.
  if (enable && !rtcpEnabled_) rtcpScheduled_ = false;
  rtcpEnabled_ = enable;
}

void Channel::setCname(const std::string& cname) {
  std::lock_guard<std::mutex> lock(mutex_);
  cname_ = cname;
}

int Channel::startSend(std::unique_ptr<RecordingSource> source) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (sending_) return 0;
    // Checked before any state changes, so a refused start leaves the channel as it was.
    if (!external_ || transport_ == nullptr) return GIPSVE_ERR_NO_TRANSPORT;
    source_ = std::move(source);
    sending_ = true;
    firstSentTraced_ = false;
    // The first audio packet after a start carries the marker bit, like the first after a silence.
    marker_ = true;
    voice_ = false;
    hangover_ = 0;
    // Ties the current RTP timestamp to the engine clock, so that a sender report built before the
    // first tick has a base to count from.
    rtpAnchorUs_ = core_.nowUs();
    rtpAnchorTimestamp_ = timestamp_;
  }
  // Called after the lock is released: stopping a clock joins its thread, and that thread's tick
  // needs mutex_ to finish.
  core_.updateClock(*this);
  return 0;
}

int Channel::stopSend() {
  GIPS_transport* transport = nullptr;
  std::vector<Packet> bye;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!sending_) return 0;
    sending_ = false;
    source_.reset();
    dtmfQueue_.clear();
    eventActive_ = false;
    inbandTone_.stop();
    voice_ = false;
    // A goodbye is sent only if media went out before. tick empties outgoing_ before it releases
    // the lock, so the vector taken here holds just this report. It is flushed from a local vector
    // because flushBuffer_ may be in use by a tick at the same moment.
    if (rtcpEnabled_ && packetsSent_ > 0) {
      buildRtcpLocked(core_.now(), true);
      transport = transport_;
      bye.swap(outgoing_);
    }
  }
  if (transport != nullptr) flush(bye, transport);
  core_.updateClock(*this);
  return 0;
}

bool Channel::sending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sending_;
}

int Channel::startPlayout() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (playing_) return 0;
    playing_ = true;
    firstPlayedTraced_ = false;
  }
  core_.updateClock(*this);
  return 0;
}

int Channel::stopPlayout() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!playing_) return 0;
    playing_ = false;
    rxTone_.stop();
    // The level is cleared here because no further frame will be played to bring it down.
    outputMeanSquare_ = 0.0;
    outputPeak_ = 0;
  }
  core_.updateClock(*this);
  return 0;
}

bool Channel::playing() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return playing_;
}

// Requests wait in order and are started by produceSendLocked, one at a time. stopSend discards
// those still waiting.
int Channel::queueDtmf(int event, bool outBand, int lengthMs, int attenuationDb) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!sending_) return GIPSVE_ERR_NOT_SENDING;
  dtmfQueue_.push_back(DtmfRequest{event, outBand, lengthMs, attenuationDb});
  return 0;
}

int Channel::voiceActivity() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sending_ && voice_ ? 1 : 0;
}

// Reads codec_ without locking, so callers hold mutex_.
int Channel::intervalMs() const { return codec_.pacsize / kSamplesPerMs; }

// The reference is good until the next call, since adding a packet may move the vector's storage.
Channel::Packet& Channel::nextPacketLocked() {
  outgoing_.emplace_back();
  return outgoing_.back();
}

// One packet interval of work: the send half, the playout half, then RTCP, so that a report counts
// the packet just sent. The transport pointer and the packets are taken under the lock and used
// after it.
void Channel::tick(std::int64_t nowMs) {
  GIPS_transport* transport = nullptr;
  std::size_t played = 0;
  bool firstSent = false, firstPlayed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::size_t count = static_cast<std::size_t>(codec_.pacsize);
    if (sending_) {
      // Comparing the count before and after tells whether this tick made a packet; a frame
      // suppressed as silence does not count as the first one sent.
      const std::uint32_t before = packetsSent_;
      produceSendLocked(nowMs, count);
      firstSent = !firstSentTraced_ && packetsSent_ != before;
      firstSentTraced_ = firstSentTraced_ || firstSent;
    }
    if (playing_) {
      firstPlayed = producePlayoutLocked(count);
      played = count;
    }
    if (rtcpEnabled_ && (sending_ || playing_)) {
      if (!rtcpScheduled_) scheduleRtcpLocked(nowMs, true);
      // A report that falls due before anything was sent or received stays due, and goes out on
      // the first tick after that changes.
      if (nowMs >= nextRtcp_ && (packetsSent_ > 0 || stats_.started())) {
        buildRtcpLocked(nowMs, false);
        scheduleRtcpLocked(nowMs, false);
      }
    }
    transport = external_ ? transport_ : nullptr;
    // Swapping keeps the storage of both vectors in use from tick to tick.
    flushBuffer_.swap(outgoing_);
    outgoing_.clear();
  }
  // The mix and the transport are reached without the channel's lock, so a
  // transport that hands packets straight back to this engine cannot deadlock.
  if (played > 0) core_.mixer().add(id_, playFrame_.data(), played);
  flush(flushBuffer_, transport);
  if (firstSent) core_.trace("channel %d first packet sent", id_);
  if (firstPlayed) core_.trace("channel %d first packet played", id_);
}

// Without a transport the packets are dropped, yet their sequence numbers and counts have already
// been used. The vector is left empty either way.
void Channel::flush(std::vector<Packet>& packets, GIPS_transport* transport) {
  for (const Packet& p : packets) {
    if (transport == nullptr) break;
    const void* data = p.data;
    int size = static_cast<int>(p.size);
    if (p.rtcp) {
      transport->SendRtcpPacket(id_, data, size);
    } else {
      transport->SendRtpPacket(id_, data, size);
    }
  }
  packets.clear();
}

void Channel::produceSendLocked(std::int64_t, std::size_t count) {
  // The next digit waits until the previous one and its gap are over. An in-band tone has no
  // active flag, so its gap includes its own length: 100 ms gives 800 + 320 = 1120 samples, which
  // frames of 160 use up in seven ticks, and the eighth can start another digit.
  if (!eventActive_ && eventGap_ == 0 && !dtmfQueue_.empty()) {
    DtmfRequest request = dtmfQueue_.front();
    dtmfQueue_.pop_front();
    if (core_.dtmfFeedback.load()) core_.mixer().playTone(request.event, request.lengthMs, request.attenuationDb);
    if (request.outBand) {
      eventActive_ = true;
      event_ = request;
      eventTimestamp_ = timestamp_;
      eventElapsed_ = 0;
      endRepeatsLeft_ = 0;
    } else {
      inbandTone_.startDtmf(request.event, request.attenuationDb,
                            static_cast<std::size_t>(request.lengthMs) * kSamplesPerMs);
      eventGap_ = static_cast<std::size_t>(request.lengthMs) * kSamplesPerMs + kEventGapSamples;
    }
  }

  std::int16_t* frame = frame_.data();
  if (source_) {
    source_->read(frame, count);
  } else {
    std::fill(frame, frame + count, 0);
  }
  // The gain comes before the tone is mixed in, so the microphone setting does not change the
  // loudness of in-band digits.
  applyGain(frame, count, core_.micGain());
  inbandTone_.mix(frame, count);
  // One measurement of the frame serves the level meter and voice activity.
  const double power = meanSquare(frame, count);
  core_.inputMeanSquare = power;
  core_.inputPeak = peakAmplitude(frame, count);
  // A loud frame refills the hangover. With frames of 160 samples, nine quiet frames bring 1600
  // down to 160 while voice_ holds, and the tenth ends it.
  if (power > kVoiceMeanSquare) {
    voice_ = true;
    hangover_ = kHangoverSamples;
  } else if (hangover_ > count) {
    hangover_ -= count;
  } else {
    hangover_ = 0;
    voice_ = false;
  }
  // Muting comes after the measurement, so the input meter and voice activity still follow the
  // microphone. It silences in-band tones too.
  if (muted_) std::fill(frame, frame + count, 0);

  // A telephone event takes the place of this interval's audio packet, but the timestamp still
  // moves on so that later audio keeps its place in time.
  if (eventActive_ && sendTelephoneEventLocked(count)) {
    advanceTimestampLocked(count);
    return;
  }
  eventGap_ = eventGap_ > count ? eventGap_ - count : 0;

  if (vadEnabled_ && !dtxDisabled_ && !voice_) {
    // Silence is not sent; the next talkspurt starts with the marker bit.
    marker_ = true;
    advanceTimestampLocked(count);
    return;
  }
  // G.711 makes one byte of each sample, so count serves as sample count, payload size and
  // timestamp step alike.
  G711Law law = codec_.pltype == kPayloadPcma ? G711Law::Alaw : G711Law::Ulaw;
  Packet& packet = nextPacketLocked();
  RtpHeader header;
  header.marker = marker_;
  header.payloadType = static_cast<std::uint8_t>(codec_.pltype);
  header.sequence = sequence_++;
  header.timestamp = timestamp_;
  header.ssrc = ssrc_;
  std::size_t headerSize = writeRtpHeader(header, packet.data);
  g711Encode(law, frame, count, packet.data + headerSize);
  packet.size = headerSize + count;
  marker_ = false;
  advanceTimestampLocked(count);
  ++packetsSent_;
  octetsSent_ += static_cast<std::uint32_t>(count);
  sentSinceReport_ = true;
}

// Moves the timestamp whether or not a packet was sent, which lets the far end see the length of a
// silence. The anchor moves with it, for sender reports.
void Channel::advanceTimestampLocked(std::size_t count) {
  timestamp_ += static_cast<std::uint32_t>(count);
  rtpAnchorUs_ = core_.nowUs();
  rtpAnchorTimestamp_ = timestamp_;
}

// Sends one packet of the current event; its packets share the timestamp of the event's start
// while the duration grows. An event of 100 ms in frames of 160 samples reports 160, 320, 480, 640
// and 800, the last with the end flag, and then repeats that end twice: seven packets in all.
bool Channel::sendTelephoneEventLocked(std::size_t count) {
  std::size_t total = static_cast<std::size_t>(event_.lengthMs) * kSamplesPerMs;
  bool first = eventElapsed_ == 0;
  bool repeat = endRepeatsLeft_ > 0;
  // Repeats must not lengthen the event, so the elapsed count stands still while they go out.
  if (!repeat) eventElapsed_ += count;
  bool end = eventElapsed_ >= total;
  TelephoneEvent te;
  te.event = static_cast<std::uint8_t>(event_.event);
  te.end = end;
  te.volume = static_cast<std::uint8_t>(std::min(event_.attenuationDb, 63));
  // The end reports the requested length rather than whole frames: 50 ms is 400 samples, though
  // the third frame of 160 reaches 480. The cap keeps the value within the 16-bit field.
  te.duration = static_cast<std::uint16_t>(std::min<std::size_t>(end ? total : eventElapsed_, 0xFFFF));
  RtpHeader header;
  header.marker = first;
  header.payloadType = static_cast<std::uint8_t>(dtmfPayloadType_);
  header.sequence = sequence_++;
  header.timestamp = eventTimestamp_;
  header.ssrc = ssrc_;
  Packet& packet = nextPacketLocked();
  std::size_t headerSize = writeRtpHeader(header, packet.data);
  writeTelephoneEvent(te, packet.data + headerSize);
  packet.size = headerSize + kTelephoneEventSize;
  ++packetsSent_;
  octetsSent_ += kTelephoneEventSize;
  sentSinceReport_ = true;
  if (!end) return true;
  // The end goes out three times, one packet interval apart and each with a
  // sequence number of its own, so that one lost packet does not leave the
  // far end's tone running; the interval's audio waits until the last copy.
  if (!repeat) {
    endRepeatsLeft_ = kEndRepeats;
  } else if (--endRepeatsLeft_ == 0) {
    eventActive_ = false;
    eventGap_ = kEventGapSamples;
    marker_ = true;
  }
  return true;
}

bool Channel::producePlayoutLocked(std::size_t count) {
  std::int16_t* frame = playFrame_.data();
  const std::uint64_t before = jitter_.playedSamples();
  // The buffer is pulled even while a received tone sounds, so that playout of the stream keeps
  // pace.
  jitter_.pull(frame, count);
  if (rxTone_.active()) rxTone_.render(frame, count);
  applyGain(frame, count, outputScaling_);
  outputMeanSquare_ = meanSquare(frame, count);
  outputPeak_ = peakAmplitude(frame, count);
  const bool first = !firstPlayedTraced_ && jitter_.playedSamples() != before;
  firstPlayedTraced_ = firstPlayedTraced_ || first;
  return first;
}

// The level and peak are atomics, so these two readers do not take mutex_.
int Channel::outputLevel() const { return speechLevel(meanSquareDb(outputMeanSquare_.load())); }
int Channel::outputPeak() const { return outputPeak_.load(); }

int Channel::receivedRtp(const void* data, int length) {
  if (data == nullptr || length <= 0) return GIPSVE_ERR_INVALID_ARGUMENT;
  GIPSVEDTMFObserver* observer = nullptr;
  // A note is an event number and 0 for its start or 1 for its end. Notes are collected under the
  // lock and delivered after it, so an observer may call back into the channel.
  int notes[2][2];
  int noteCount = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    RtpView view;
    if (!parseRtp(static_cast<const std::uint8_t*>(data), static_cast<std::size_t>(length), view)) {
      ++invalid_;
      return GIPSVE_ERR_INVALID_PACKET;
    }
    const RtpHeader& h = view.header;
    if (!haveRemote_ || h.ssrc != remoteSsrc_) {
      // A new source: its numbering has nothing to do with the old one's.
      if (haveRemote_) {
        stats_.reset();
        jitter_.reset();
        rxEventSeen_ = rxEventActive_ = false;
        rxTone_.stop();
      }
      haveRemote_ = true;
      remoteSsrc_ = h.ssrc;
    }
    // Arrival is expressed in RTP clock units, 8 per millisecond, to be comparable with the
    // packet's timestamp. It wraps at 32 bits as that does.
    auto arrival = static_cast<std::uint32_t>(core_.now() * kSamplesPerMs);
    // Packets the statistics turn down are dropped without an error to the caller, and reach
    // neither the jitter buffer nor the event state.
    if (stats_.onPacket(h.sequence, h.timestamp, arrival) != ReceiveStatistics::Verdict::Accepted) return 0;

    if (h.payloadType == dtmfPayloadType_) {
      TelephoneEvent te;
      if (!parseTelephoneEvent(view.payload, view.payloadSize, te) || te.event > 15) {
        ++invalid_;
        return GIPSVE_ERR_INVALID_PACKET;
      }
      // The timestamp identifies the event, since its packets all carry that of its start. The
      // same digit pressed twice therefore counts as two events.
      bool sameEvent = rxEventSeen_ && h.timestamp == rxEventTimestamp_;
      if (!sameEvent) {
        // An event older than the last one seen is a straggler.
        if (rxEventSeen_ && static_cast<std::int32_t>(h.timestamp - rxEventTimestamp_) < 0) return 0;
        // A new event has begun while the last one's end was not seen, so that end is reported
        // first and the observer gets a matching pair.
        if (rxEventActive_) {
          notes[noteCount][0] = rxEvent_;
          notes[noteCount++][1] = 1;
        }
        rxEventSeen_ = rxEventActive_ = true;
        rxEventTimestamp_ = h.timestamp;
        rxEvent_ = te.event;
        notes[noteCount][0] = rxEvent_;
        notes[noteCount++][1] = 0;
        if (playing_) rxTone_.startDtmf(te.event, te.volume, kMaxReceivedToneSamples);
      }
      // Repeated copies of the end find the event inactive and are ignored. If just an end packet
      // gets through, the block above has started the event and this one ends it at once.
      if (te.end && rxEventActive_ && h.timestamp == rxEventTimestamp_) {
        rxEventActive_ = false;
        rxTone_.stop();
        if (noteCount < 2) {
          notes[noteCount][0] = rxEvent_;
          notes[noteCount++][1] = 1;
        }
      }
      observer = observer_;
    } else if (h.payloadType == kPayloadPcmu || h.payloadType == kPayloadPcma) {
      // Longer payloads are cut to the decoding buffer. Audio is decoded and queued on arrival,
      // whether or not the channel is playing.
      std::size_t samples = std::min(view.payloadSize, decoded_.size());
      g711Decode(h.payloadType == kPayloadPcma ? G711Law::Alaw : G711Law::Ulaw, view.payload, samples, decoded_.data());
      jitter_.insert(h.timestamp, decoded_.data(), samples);
    } else {
      ++invalid_;
    }
  }
  if (observer != nullptr) {
    for (int i = 0; i < noteCount; ++i) observer->OnReceivedDTMF(id_, notes[i][0], notes[i][1] != 0);
  }
  return 0;
}

void Channel::startClock(bool manual) {
  // Must come before the lock below, because stopClock takes clockMutex_ itself.
  stopClock();
  std::lock_guard<std::mutex> guard(clockMutex_);
  manual_ = manual;
  clockStop_ = false;
  clockRunning_ = true;
  // Makes the first manual tick due at once.
  nextTick_ = core_.now();
  if (!manual) thread_ = std::thread(&Channel::clockLoop, this);
}

// The thread is moved out under the lock and joined without it, since clockLoop needs clockMutex_
// to leave its loop. A call made from the clock thread itself detaches instead, as a thread cannot
// join itself.
void Channel::stopClock() {
  std::thread thread;
  {
    std::lock_guard<std::mutex> guard(clockMutex_);
    if (!clockRunning_) return;
    clockRunning_ = false;
    clockStop_ = true;
    thread.swap(thread_);
  }
  clockWake_.notify_all();
  if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
    thread.join();
  else if (thread.joinable())
    thread.detach();
}

void Channel::runManualTick() {
  std::int64_t due = nextTick_;
  tick(due);
  std::lock_guard<std::mutex> lock(mutex_);
  // Counted from the time the tick was due, not from when it ran, so lateness does not add up. The
  // interval is read after the tick, so it reflects the current packet size.
  nextTick_ = due + intervalMs();
}

void Channel::clockLoop() {
  // Real time: the sound devices play and record in it (see EngineCore).
  using Clock = std::chrono::steady_clock;
  auto next = Clock::now();
  std::unique_lock<std::mutex> guard(clockMutex_);
  while (!clockStop_) {
    // The wait is for an absolute time and ends early when stopClock signals; a true result means
    // stop.
    if (clockWake_.wait_until(guard, next, [this] { return clockStop_; })) break;
    // Released during the tick so that stopClock can set its flag without waiting for the media
    // work.
    guard.unlock();
    tick(core_.now());
    int interval;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      interval = intervalMs();
    }
    guard.lock();
    next += std::chrono::milliseconds(interval);
    // After a long stall, carry on from now rather than catching up in a burst.
    auto now = Clock::now();
    // With 20 ms packets the limit is 200 ms; a shorter lag is made up by ticks that run without
    // waiting.
    if (now - next > std::chrono::milliseconds(10 * interval)) next = now;
  }
}

}  // namespace voiceengine
