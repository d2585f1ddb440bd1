// The voice session: the channel's codec and processing, its two UDP streams,
// the engine's external transport, and their tear-down.

#include <arpa/inet.h>
#include <voiceengine/VoiceEngine.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "AudioEventLog.h"
#include "LibraryState.h"
#include "RtpApi.h"
#include "RtpApiInternal.h"
#include "RtpStream.h"

namespace ferrow {
namespace {

// The transport the engine hands every outgoing packet to.
class AudioGIPSTransport : public GIPS_transport {
 public:
  // The engine's channel number is ignored, as there is one session; the flag alone picks the RTP
  // or the RTCP stream.
  int SendRtpPacket(int, const void* data, int length) override { return sendOnStream(false, data, length); }
  int SendRtcpPacket(int, const void* data, int length) override { return sendOnStream(true, data, length); }
};

// Its address is handed to the engine, so it has to outlive any sending. It holds no data of its
// own.
AudioGIPSTransport g_transport;

// Gathers what setQos needs for one stream. The destination points into the stream and is not
// copied, so the result is for immediate use while the stream is open. Without a stream the socket
// is -1, which setQos accepts as nothing to mark.
QosTarget markingOf(bool rtcp, const char* address, unsigned short port, int dscp, int rate) {
  QosTarget target;
  auto stream = currentStream(rtcp);
  target.socket = stream ? stream->socket.handle() : -1;
  target.destination = stream ? &stream->destination : nullptr;
  // A string cannot be built from null, so null becomes empty. Longer names are cut to 63
  // characters.
  target.markingAddress = std::string(address != nullptr ? address : "").substr(0, 63);
  target.markingPort = port;
  target.transportKind = 0;
  target.dscp = dscp;
  target.rate = rate;
  target.useTos = state().plainSockets;
  return target;
}

// Marks one stream with the address and port of the last datagram it received.
bool markFromLastSource(bool rtcp, int dscp, int rate) {
  auto stream = currentStream(rtcp);
  sockaddr_in source = stream ? stream->lastSource() : sockaddr_in{};
  // Sixteen bytes hold the longest dotted address, 15 characters, and its terminator.
  char address[16] = "0.0.0.0";
  ::inet_ntop(AF_INET, &source.sin_addr, address, sizeof address);
  return setQos(markingOf(rtcp, address, ntohs(source.sin_port), dscp, rate));
}

}  // namespace

void clearQosWarning() { state().qosWarning = false; }

}  // namespace ferrow

using namespace ferrow;

// Returns -2 without a network interface, otherwise 0 or the engine's last error. A last error of
// -1 is reported as 0, as is a failure when there is no base interface to ask.
int GipsSetExternalTransport(bool enable) {
  LibraryState& s = state();
  if (s.network == nullptr) return -2;
  if (s.network->GIPSVE_SetExternalTransport(s.channel, enable, &g_transport) == -1) {
    int error = s.base != nullptr ? s.base->GIPSVE_LastError() : 0;
    return error == -1 ? 0 : error;
  }
  return 0;
}

// Sets up the channel from codec to sockets, marks the sockets, then starts the engine. A step
// that fails returns its code at once and leaves the earlier steps standing; RtpCloseSession is
// what takes them down.
int RtpOpenSession(char* sendToHost, char* localHost, unsigned int sendPort, unsigned int recvPort,
                   unsigned int frameRate, int dscp, int rate, bool plainSockets) {
  FERROW_TRACE_EXPORT("RtpOpenSession");
  FERROW_ADVUSER("RtpOpenSession sendToHost:" << (sendToHost ? sendToHost : "") << " localHost:"
                                              << (localHost ? localHost : "") << " sendPort:" << sendPort
                                              << " recvPort:" << recvPort << " frameRate:" << frameRate);
  LibraryState& s = state();
  // Stored before the sockets are marked, because markingOf reads it back as useTos.
  s.plainSockets = plainSockets;
  clearQosWarning();
  CountAudioEvent(le_RtpOpenSession, s.engineInitResult);
  FlushAudioEvents();
  // The result starts at -1 and becomes 0 when MixerInitialize gets as far as starting the engine,
  // so a session without that ends here.
  if (s.engineInitResult != 0) return s.engineInitResult;

  if (s.codec == nullptr || s.codec->GIPSVE_NumOfCodecs() <= 0) return 3199;
  GIPS_CodecInst codec{};
  bool found = false;
  for (int index = 0; index < s.codec->GIPSVE_NumOfCodecs(); ++index) {
    if (s.codec->GIPSVE_GetCodec(index, codec) == -1) return kitFailure(le_GIPSVE_GetCodec);
    // On a match the loop stops with the engine's own description still in codec, and that is what
    // gets adjusted and set below. If no payload type matches, the answer is 3199, the same as for
    // an empty codec list.
    if (codec.pltype == s.codecPayloadType) {
      found = true;
      break;
    }
  }
  if (!found) return 3199;

  if (s.vqe != nullptr) {
    bool enabled;
    int mode, aesMode, aesAttn;
    // The values read are not used; a failure of the query is what counts.
    if (s.vqe->GIPSVE_GetECStatus(enabled, mode, aesMode, aesAttn) == -1) return kitFailure(le_GIPSVE_GetECStatus);
    if (s.vqe->GIPSVE_SetAGCStatus(s.agcEnabled, 0) == -1) return kitFailure(le_GIPSVE_SetAGCStatus);
    // Read back after setting, so the log shows what the engine reports and not what was asked
    // for.
    if (s.vqe->GIPSVE_GetAGCStatus(enabled, mode) == -1) return kitFailure(le_GIPSVE_GetAGCStatus);
    CountAudioEvent(le_GIPSVE_GetAGCStatus, enabled ? 1 : 0);
  }
  // Eight for each unit of frameRate, with 0 taken as 20: 20 gives 160 and 30 gives 240.
  codec.pacsize = 8 * static_cast<int>(frameRate != 0 ? frameRate : 20);
  if (s.codec->GIPSVE_SetSendCodec(s.channel, codec) == -1) return kitFailure(le_GIPSVE_SetSendCodec);
  if (s.dtmf != nullptr) {
    CountAudioEvent(le_AudioSetDTMF2833Codec, s.dtmf2833PayloadType);
    if (s.dtmf->GIPSVE_SetSendDTMFPayloadType(s.channel, static_cast<unsigned char>(s.dtmf2833PayloadType)) == -1) {
      return kitFailure(le_GIPSVE_SetDTMFPayloadType);
    }
  }
  // Has to come before sending starts, so that the engine's packets go through g_transport to the
  // sockets opened next.
  if (int result = GipsSetExternalTransport(true)) {
    VRQ_TRACE_ERROR("Error encountered while trying to set GIPS external transport mode!");
    return result;
  }
  if (int result = OpenRtpSocket(sendPort, sendToHost, localHost, recvPort)) {
    VRQ_TRACE_ERROR("Error encountered while trying to create RTP/SRTP session!");
    return result;
  }
  // RTCP takes the port after RTP on both sides, so 5004 pairs with 5005.
  if (int result = OpenRtcpSocket(sendPort + 1, sendToHost, localHost, recvPort + 1)) {
    VRQ_TRACE_ERROR("Error encountered while trying to create RTCP/SRTCP session!");
    return result;
  }
  // Both sockets must exist by now, as markingOf takes them from the current streams. Marking
  // before playout and sending start means the first packets already carry the code point. The
  // address and port passed are the local ones, since no datagram may have arrived yet.
  if (!setQos(markingOf(false, localHost, static_cast<unsigned short>(recvPort), dscp, rate))) {
    VRQ_TRACE_ERROR("Error encountered while trying to set DSCP values for RTP/SRTP!");
    return 1;
  }
  if (!setQos(markingOf(true, localHost, static_cast<unsigned short>(recvPort + 1), dscp, rate))) {
    VRQ_TRACE_ERROR("Error encountered while trying to set DSCP values for RTCP/SRTCP!");
    return 1;
  }
  if (s.base != nullptr) {
    if (s.base->GIPSVE_StartPlayout(s.channel) == -1) return kitFailure(le_GIPSVE_StartPlayout);
    if (s.base->GIPSVE_StartSend(s.channel) == -1) {
      int error = kitFailure(le_GIPSVE_StartSend);
      // The engine's failure to set the type of service is tolerated, as setQos has already dealt
      // with the sockets. It is still counted by kitFailure; other errors end the opening.
      if (error != 9010) return error;
      FERROW_ADVUSER("GIPSVE_StartSend returned message 9010 cannot set TOS for ougoing stream.");
    }
  }
  if (s.rtpRtcp != nullptr) {
    if (s.rtpRtcp->GIPSVE_SetRTCP_CNAME(s.channel, s.cname) == -1) return kitFailure(le_GIPSVE_SetRTCPCNAME);
    if (s.rtpRtcp->GIPSVE_SetRTCPStatus(s.channel, true) == -1) return kitFailure(le_GIPSVE_EnableRTCP);
  }
  // Set after the last step that can fail. RtpMuteTransmitter passes its setting to the engine
  // only while this is true.
  s.sessionOpen = true;
  return 0;
}

// Stops the engine first, then clears the marking, closes the sockets, detaches the transport and
// deletes the channel. A failure to stop or delete is counted and passed over, but one in between
// returns 1 and leaves the remaining steps undone.
int RtpCloseSession() {
  FERROW_TRACE_EXPORT("RtpCloseSession");
  FERROW_ADVUSER("RtpCloseSession");
  LibraryState& s = state();
  // Comes first, while the channel still exists.
  RtpGetRTCPStat();
  FlushAudioEvents();
  s.micBoostDisablingSession = s.micBoostDisabled;
  // Both flags fall before the early returns, so even a close that fails leaves the session marked
  // as closed. RtpSetRtcpCname and RtpSetPacketProc then refuse until a format is ready again.
  s.sessionOpen = false;
  s.formatReady = false;
  if (s.engineInitResult != 0) return s.engineInitResult;
  if (s.base == nullptr) {
    CountAudioEvent(le_RtpCloseSession, 0);
    CloseAudioEventLog();
    return 0;
  }
  if (s.base->GIPSVE_StopSend(s.channel) == -1) kitFailure(le_GIPSVE_StopSend);
  if (s.base->GIPSVE_StopPlayout(s.channel) == -1) kitFailure(le_GIPSVE_StopPlayout);

  // A code point of 0 removes the marking. It must be done before the sockets close, and it uses
  // the last sender's address where opening used the local one.
  if (!markFromLastSource(false, 0, 0)) {
    VRQ_TRACE_ERROR("Error encountered while trying to unset DSCP values for RTP/SRTP!");
    return 1;
  }
  if (!markFromLastSource(true, 0, 0)) {
    VRQ_TRACE_ERROR("Error encountered while trying to unset DSCP values for RTCP/SRTCP!");
    return 1;
  }
  // The streams close in the reverse of the order they were opened in.
  if (CloseRtcpSocket() != 0) {
    VRQ_TRACE_ERROR("Error encountered while trying to destroy RTCP/SRTCP session!");
    return 1;
  }
  if (CloseRtpSocket() != 0) {
    VRQ_TRACE_ERROR("Error encountered while trying to destroy RTP/SRTP session!");
    return 1;
  }
  if (GipsSetExternalTransport(false) != 0) {
    VRQ_TRACE_ERROR("Error encountered while trying to unset GIPS external transport mode!");
    return 1;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (s.base->GIPSVE_DeleteChannel(s.channel) == -1) kitFailure(le_GIPSVE_DeleteChannel);
  // Cleared even if the engine refused the deletion.
  s.channelCreated = false;
  CountAudioEvent(le_RtpCloseSession, 0);
  CloseAudioEventLog();
  return 0;
}

// The calls for a second session trace their name, ignore their arguments and report success.
int RtpOpenSession2(char*, unsigned int, unsigned int, unsigned int) {
  FERROW_TRACE_EXPORT("RtpOpenSession2");
  return 0;
}

int RtpCloseSession2() {
  FERROW_TRACE_EXPORT("RtpCloseSession2");
  return 0;
}

int RtpMuteTransmitter2(int) {
  FERROW_TRACE_EXPORT("RtpMuteTransmitter2");
  return 0;
}

int RtpReceiveOnlySession(int receiveOnly) {
  FERROW_TRACE_EXPORT("RtpReceiveOnlySession");
  FERROW_ADVUSER("RtpReceiveOnlySession " << receiveOnly);
  LibraryState& s = state();
  if (s.base == nullptr) return 0;
  // Non-zero stops sending and zero starts it again; playout and the sockets are left alone.
  int result = receiveOnly != 0 ? s.base->GIPSVE_StopSend(s.channel) : s.base->GIPSVE_StartSend(s.channel);
  // The caller learns when the engine refused, instead of a success.
  return result == -1 ? kitFailure(le_GIPSVE_StopSend) : 0;
}

int RtpMuteTransmitter(int mute) {
  FERROW_TRACE_EXPORT("RtpMuteTransmitter");
  LibraryState& s = state();
  s.muted = mute != 0;
  CountAudioEvent(le_RtpMuteTransmitter, s.muted ? 1 : 0);
  // Outside a session the wish is stored in the state and 0 is returned without asking the engine.
  if (s.volume != nullptr && s.sessionOpen) {
    if (s.volume->GIPSVE_SetInputMute(s.channel, s.muted) == -1) return kitFailure(le_GIPSVE_MuteMic);
  }
  return 0;
}

int RtpSetRtcpCname(char* cname) {
  FERROW_TRACE_EXPORT("RtpSetRtcpCname");
  LibraryState& s = state();
  std::size_t length = cname != nullptr ? std::strlen(cname) : 0;
  // Needs a ready format and a name that is neither null nor empty; otherwise the old name stays
  // and the result is 1. The name reaches the engine when RtpOpenSession runs, so a change during
  // a session waits for the next one.
  if (s.formatReady && length > 0) {
    std::memset(s.cname, 0, sizeof s.cname);
    // At most 38 of the 39 bytes are filled, and the zeroing above supplies the terminator: a name
    // of 45 characters keeps its first 38.
    std::strncpy(s.cname, cname, sizeof s.cname - 1);
    CountAudioEvent(le_RtpSetRtcpCname, 0);
    return 0;
  }
  CountAudioEvent(le_RtpSetRtcpCname, static_cast<int>(length));
  return 1;
}

// Returns 2099 before a format is ready and 1 once a receive thread exists, since those threads
// call the processor and it must not change under them. Null is accepted but leaves the current
// processor in place.
int RtpSetPacketProc(IRtpApiPacketProc* processor) {
  if (!state().formatReady) return 2099;
  if (receiveThreadExists()) return 1;
  if (processor != nullptr) setPacketProcessor(processor);
  return 0;
}

int RefreshAudioStreamingQos(int dscp, int rate) {
  char rtpSource[16], rtcpSource[16], rtpDestination[16], rtcpDestination[16];
  // A failure here is traced and nothing more, because the marking below finds its own addresses
  // from the last datagram received.
  if (!GetStreamingAddresses(rtpSource, rtcpSource, rtpDestination, rtcpDestination)) {
    VRQ_TRACE_ERROR("FAILED to fetch streaming RTP/RTCP info!");
  }
  // The result is kept instead of returned at once, so that RTCP is still marked when RTP fails.
  bool rtpMarked = markFromLastSource(false, dscp, rate);
  if (!rtpMarked) VRQ_TRACE_ERROR("FAILED to refresh AUDIO RTP streaming DSCP marking value!");
  if (!markFromLastSource(true, dscp, rate)) {
    VRQ_TRACE_ERROR("FAILED to refresh AUDIO RTCP streaming DSCP marking value!");
    return 1;
  }
  // A failed RTP marking is a failure too, not a success.
  return rtpMarked ? 0 : 1;
}
