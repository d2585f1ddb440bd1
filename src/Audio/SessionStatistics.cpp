// What the caller polls during and after a call: receive quality and speech
// levels.

#include <voiceengine/VoiceEngine.h>

#include "AudioEventLog.h"
#include "LibraryState.h"
#include "RtpApi.h"
#include "RtpApiInternal.h"

namespace {

using namespace ferrow;

// Asks the engine afresh on every call. False means no RTP interface, no open session or a failed
// engine call; the getters below turn all three into 0, so a 0 from them does not prove a clean
// line. Unlike readRtcpFigures, a failure here is not passed to kitFailure.
bool sessionFigures(GIPS_RTPStatistics& figures) {
  LibraryState& s = state();
  if (s.rtpRtcp == nullptr || !s.sessionOpen) return false;
  return s.rtpRtcp->GIPSVE_GetRTPStatistics(s.channel, figures) == 0;
}

// Whole percent, rounded down: 5 of 200 is 500 / 200 = 2. The product is taken in 64 bits because
// part * 100 outgrows 32 bits once part exceeds 42,949,672. A zero whole gives 0 instead of a
// division by zero.
int percent(std::uint32_t part, std::uint32_t whole) {
  return whole == 0 ? 0 : static_cast<int>(std::uint64_t(part) * 100 / whole);
}

// Reads a speech level 0-9 and scales it to 0-32767; a failed read is 0.
unsigned int speechLevel(int level) {
  // Tested before the scaling, since -1 cast to unsigned would come out as a huge level.
  if (level == -1) {
    kitFailure(le_GIPSVE_GetInputLevel);
    return 0;
  }
  // Multiplying before dividing keeps the precision: level 5 gives 163835 / 9 = 18203, and level 9
  // the full 32767.
  return static_cast<unsigned int>(level) * 32767u / 9u;
}

struct RtcpFigures {
  unsigned short fraction = 0;
  unsigned int cumulative = 0, extendedMax = 0, jitter = 0;
  int rtt = 0;
};
// Kept apart from engine errors so that RtpGetRTCPStat can answer 0 for a missing session and
// still return a real error.
constexpr int kNoSession = -2;

// The channel's five RTCP figures: 0, kNoSession, or the engine's error
// (counted).
int readRtcpFigures(RtcpFigures& f) {
  LibraryState& s = state();
  if (s.rtpRtcp == nullptr || !s.sessionOpen) return kNoSession;
  if (s.rtpRtcp->GIPSVE_RTCPStatistics(s.channel, f.fraction, f.cumulative, f.extendedMax, f.jitter, f.rtt) == -1) {
    return kitFailure(le_GIPSVE_RTCPStat);
  }
  return 0;
}

}  // namespace

namespace ferrow {

int RtpGetRTCPStat() {
  FERROW_TRACE_EXPORT("RtpGetRTCPStat");
  RtcpFigures f;
  int result = readRtcpFigures(f);
  if (result != 0) return result == kNoSession ? 0 : result;
  // Reached only after a successful read, so the zeros that f starts with are not logged as
  // figures when the read fails.
  CountAudioEvent(le_RTCPStat_frac_lost, f.fraction);
  CountAudioEvent(le_RTCPStat_cum_lost, static_cast<int>(f.cumulative));
  CountAudioEvent(le_RTCPStat_ext_max, static_cast<int>(f.extendedMax));
  CountAudioEvent(le_RTCPStat_jitter, static_cast<int>(f.jitter));
  CountAudioEvent(le_RTCPStat_rt_delay, f.rtt);
  return 0;
}

}  // namespace ferrow

int RtpLastRecvLostPacketPercent1() {
  FERROW_TRACE_EXPORT("RtpLastRecvLostPacketPercent1");
  RtcpFigures f;
  // The fraction counts in 256ths: 64 gives 6400 / 256 = 25, and 255 gives 99. No session and a
  // failed read both give 0.
  return readRtcpFigures(f) == 0 ? f.fraction * 100 / 256 : 0;
}

// The first session's counters come from the engine's receive figures: the
// last report interval and the whole call so far.
int RtpLastRecvPacketCount1() {
  FERROW_TRACE_EXPORT("RtpLastRecvPacketCount1");
  GIPS_RTPStatistics f{};
  // What arrived in the interval is expected minus lost: 50 expected and 3 lost give 47.
  return sessionFigures(f) ? static_cast<int>(f.intervalExpected - f.intervalLost) : 0;
}

int RtpLastRecvLostPacketCount1() {
  FERROW_TRACE_EXPORT("RtpLastRecvLostPacketCount1");
  GIPS_RTPStatistics f{};
  return sessionFigures(f) ? static_cast<int>(f.intervalLost) : 0;
}

int RtpTotalRecvLostPacketPercent1() {
  FERROW_TRACE_EXPORT("RtpTotalRecvLostPacketPercent1");
  GIPS_RTPStatistics f{};
  // The loss is taken against lost plus received: 10 lost and 190 received give 5.
  return sessionFigures(f) ? percent(f.packetsLost, f.packetsLost + f.packetsReceived) : 0;
}

int RtpTotalRecvPacketCount1() {
  FERROW_TRACE_EXPORT("RtpTotalRecvPacketCount1");
  GIPS_RTPStatistics f{};
  return sessionFigures(f) ? static_cast<int>(f.packetsReceived) : 0;
}

int RtpTotalRecvLostPacketCount1() {
  FERROW_TRACE_EXPORT("RtpTotalRecvLostPacketCount1");
  GIPS_RTPStatistics f{};
  return sessionFigures(f) ? static_cast<int>(f.packetsLost) : 0;
}

int RtpTotalRecvOutOfOrderPacketCount1() {
  FERROW_TRACE_EXPORT("RtpTotalRecvOutOfOrderPacketCount1");
  GIPS_RTPStatistics f{};
  return sessionFigures(f) ? static_cast<int>(f.packetsOutOfOrder) : 0;
}

// Defines a getter that only traces its call and returns 0, without touching the library state.
// The argument serves as the function's name and, turned into a string, as the trace text.
#define FERROW_SECOND_SESSION_ZERO(name) \
  int name() {                           \
    FERROW_TRACE_EXPORT(#name);          \
    return 0;                            \
  }

FERROW_SECOND_SESSION_ZERO(RtpLastRecvLostPacketPercent2)
FERROW_SECOND_SESSION_ZERO(RtpLastRecvPacketCount2)
FERROW_SECOND_SESSION_ZERO(RtpLastRecvLostPacketCount2)
FERROW_SECOND_SESSION_ZERO(RtpTotalRecvLostPacketPercent2)
FERROW_SECOND_SESSION_ZERO(RtpTotalRecvPacketCount2)
FERROW_SECOND_SESSION_ZERO(RtpTotalRecvLostPacketCount2)
FERROW_SECOND_SESSION_ZERO(RtpTotalRecvOutOfOrderPacketCount2)
FERROW_SECOND_SESSION_ZERO(RtpGetLocalVoiceActivity2)
FERROW_SECOND_SESSION_ZERO(RtpGetRemoteVoiceActivity2)

int RtpGetLocalVoiceActivity1() {
  FERROW_TRACE_EXPORT("RtpGetLocalVoiceActivity1");
  LibraryState& s = state();
  if (s.sessionOpen && s.volume != nullptr) s.localSpeechLevel = speechLevel(s.volume->GIPSVE_GetSpeechInputLevel());
  // Comes after the engine read so that mute overrides the measured level. The 0 is stored as
  // well, replacing the earlier reading.
  if (s.muted) s.localSpeechLevel = 0;
  return static_cast<int>(s.localSpeechLevel);
}

int RtpGetRemoteVoiceActivity1() {
  FERROW_TRACE_EXPORT("RtpGetRemoteVoiceActivity1");
  LibraryState& s = state();
  if (s.sessionOpen && s.volume != nullptr) {
    // Without an open session this is skipped and the last stored level is returned again.
    s.remoteSpeechLevel = speechLevel(s.volume->GIPSVE_GetSpeechOutputLevel(s.channel));
  }
  return static_cast<int>(s.remoteSpeechLevel);
}

int RtpGetQoSWarning() {
  FERROW_TRACE_EXPORT("RtpGetQoSWarning");
  return state().qosWarning ? 1 : 0;
}

int RtpHadMicBoostDisablingSession() {
  FERROW_TRACE_EXPORT("RtpHadMicBoostDisablingSession");
  return state().micBoostDisablingSession ? 1 : 0;
}
