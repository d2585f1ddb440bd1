// One party of a call between two processes, each with its own Ferrow:
// records from the WAV microphone and plays out into the WAV speaker named
// by the environment, sends DTMF digits and mutes at given times, and
// prints what the statistics exports said, one "key=value" a line.
//
//   ferrow_peer --local PORT --remote PORT --seconds N [--digits 123#]
//               [--digits-at MS] [--mute-at MS] [--srtp-send TEXT --srtp-receive TEXT]

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <voiceengine/SoundDeviceTable.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "RtpApi.h"
#include "SrtpPacketProc.h"

namespace {

// Rebuilds the struct form of a GUID from its 16 raw bytes. The first three fields are read least
// significant byte first, so bytes 33 22 11 00 give a Data1 of 0x00112233. The last eight bytes
// are a plain sequence without byte order and are copied as they stand.
GUID toGuid(const voiceengine::SoundDeviceGuid& g) {
  GUID out{};
  out.Data1 = DWORD(g.bytes[0]) | DWORD(g.bytes[1]) << 8 | DWORD(g.bytes[2]) << 16 | DWORD(g.bytes[3]) << 24;
  out.Data2 = static_cast<WORD>(g.bytes[4] | g.bytes[5] << 8);
  out.Data3 = static_cast<WORD>(g.bytes[6] | g.bytes[7] << 8);
  std::memcpy(out.Data4, g.bytes + 8, 8);
  return out;
}

// Tests a UDP port by binding it on the loopback address: the bind fails while another socket
// still holds the port. No address reuse option is set, since that could let the bind succeed
// beside a live socket. The probe is closed before returning, so the test does not occupy the port
// itself.
bool portFree(int port) {
  int s = ::socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<unsigned short>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bool ok = ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  ::close(s);
  return ok;
}

// Maps a dialled character to its telephone event code: '7' gives 7, '*' gives 10 and '#' gives
// 11. Any other character gives -1.
int digitEvent(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return c == '*' ? 10 : (c == '#' ? 11 : -1);
}

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Every export, so that the program links only against a library that
// exports them all.
bool allExportsPresent() {
  // Taking a function's address makes the linker resolve its name, so an export left out of this
  // table is not covered by the check. A new export has to be added here by hand.
  const void* exports[] = {
      reinterpret_cast<const void*>(&MixerInitialize),
      reinterpret_cast<const void*>(&RtpTerminateGips),
      reinterpret_cast<const void*>(&RtpGetVersion),
      reinterpret_cast<const void*>(&RtpOpenSession),
      reinterpret_cast<const void*>(&RtpCloseSession),
      reinterpret_cast<const void*>(&RtpOpenSession2),
      reinterpret_cast<const void*>(&RtpCloseSession2),
      reinterpret_cast<const void*>(&RtpReceiveOnlySession),
      reinterpret_cast<const void*>(&RtpMuteTransmitter),
      reinterpret_cast<const void*>(&RtpMuteTransmitter2),
      reinterpret_cast<const void*>(&RtpSetRtcpCname),
      reinterpret_cast<const void*>(&RtpSetPacketProc),
      reinterpret_cast<const void*>(&GipsSetExternalTransport),
      reinterpret_cast<const void*>(&RefreshAudioStreamingQos),
      reinterpret_cast<const void*>(&AudioSetFormat),
      reinterpret_cast<const void*>(&AudioSetDeviceGuid),
      reinterpret_cast<const void*>(&GetWaveIDFromDSoundGUID),
      reinterpret_cast<const void*>(&GetDSDeviceNameFromGUID),
      reinterpret_cast<const void*>(&CheckAudioInUse),
      reinterpret_cast<const void*>(&AudioOpenPlayer),
      reinterpret_cast<const void*>(&AudioOpenRecorder),
      reinterpret_cast<const void*>(&AudioStreamSendStatus),
      reinterpret_cast<const void*>(&AudioStreamReEnableRecorder),
      reinterpret_cast<const void*>(&AudioStreamSendWave),
      reinterpret_cast<const void*>(&MixerGetMicLevel),
      reinterpret_cast<const void*>(&MixerSetMicLevel),
      reinterpret_cast<const void*>(&MixerGetPlaybackLevel),
      reinterpret_cast<const void*>(&MixerSetPlaybackLevel),
      reinterpret_cast<const void*>(&AudioEnableDTMFComfortTone),
      reinterpret_cast<const void*>(&AudioPlayDTMFComfortTone),
      reinterpret_cast<const void*>(&AudioStreamSendDTMF),
      reinterpret_cast<const void*>(&AudioSetDTMF2833Codec),
      reinterpret_cast<const void*>(&AudioStreamSendDTMF2833),
      reinterpret_cast<const void*>(&RtpSetAGC),
      reinterpret_cast<const void*>(&RtpSetMicBoost),
      reinterpret_cast<const void*>(&SetSpeakerPhoneParameters),
      reinterpret_cast<const void*>(&RtpSetVADStatus),
      reinterpret_cast<const void*>(&RtpGetVADStatus),
      reinterpret_cast<const void*>(&RtpGetVoiceActivityIndicator),
      reinterpret_cast<const void*>(&RtpSetHPFilter),
      reinterpret_cast<const void*>(&RtpEnablePlc),
      reinterpret_cast<const void*>(&RtpVerifySourcePort),
      reinterpret_cast<const void*>(&SetBackgroundNoise),
      reinterpret_cast<const void*>(&RtpLastRecvLostPacketPercent1),
      reinterpret_cast<const void*>(&RtpLastRecvPacketCount1),
      reinterpret_cast<const void*>(&RtpLastRecvLostPacketCount1),
      reinterpret_cast<const void*>(&RtpTotalRecvLostPacketPercent1),
      reinterpret_cast<const void*>(&RtpTotalRecvPacketCount1),
      reinterpret_cast<const void*>(&RtpTotalRecvLostPacketCount1),
      reinterpret_cast<const void*>(&RtpTotalRecvOutOfOrderPacketCount1),
      reinterpret_cast<const void*>(&RtpLastRecvLostPacketPercent2),
      reinterpret_cast<const void*>(&RtpLastRecvPacketCount2),
      reinterpret_cast<const void*>(&RtpLastRecvLostPacketCount2),
      reinterpret_cast<const void*>(&RtpTotalRecvLostPacketPercent2),
      reinterpret_cast<const void*>(&RtpTotalRecvPacketCount2),
      reinterpret_cast<const void*>(&RtpTotalRecvLostPacketCount2),
      reinterpret_cast<const void*>(&RtpTotalRecvOutOfOrderPacketCount2),
      reinterpret_cast<const void*>(&RtpGetLocalVoiceActivity1),
      reinterpret_cast<const void*>(&RtpGetRemoteVoiceActivity1),
      reinterpret_cast<const void*>(&RtpGetLocalVoiceActivity2),
      reinterpret_cast<const void*>(&RtpGetRemoteVoiceActivity2),
      reinterpret_cast<const void*>(&RtpGetQoSWarning),
      reinterpret_cast<const void*>(&RtpHadMicBoostDisablingSession),
      reinterpret_cast<const void*>(&RtpSetAudioFlowSpec),
      reinterpret_cast<const void*>(&RtpSetFlowSpec),
      reinterpret_cast<const void*>(&RtpEnableGQOSDiffServRegistryKeys),
      reinterpret_cast<const void*>(&ReleaseAudioEventLogFile),
      reinterpret_cast<const void*>(&SetRtpApiLogPath),
      reinterpret_cast<const void*>(&WinXP_or_2000),
      reinterpret_cast<const void*>(&WinXP),
      reinterpret_cast<const void*>(&WinVista),
  };
  for (const void* e : exports)
    if (e == nullptr) return false;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Handled before anything is initialised, so the export check needs neither ports nor audio
  // devices. The option has to come with some value, because exactly three arguments are expected;
  // the value itself is not looked at.
  if (argc == 3 && std::string(argv[1]) == "--check-exports") {
    std::printf("exports=%s\n", allExportsPresent() ? "ok" : "missing");
    return 0;
  }
  // These defaults hold for options that are not given. A muteAt of -1 means the call is not
  // muted, and ports left at 0 are refused below.
  int local = 0, remote = 0, seconds = 3, digitsAt = 1000, muteAt = -1;
  std::string digits, srtpSend, srtpReceive;
  // Options are taken in pairs of name and value. An unknown name is skipped together with its
  // value, and a last option without a value is ignored.
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i], value = argv[i + 1];
    if (option == "--local")
      local = std::atoi(value.c_str());
    else if (option == "--remote")
      remote = std::atoi(value.c_str());
    else if (option == "--seconds")
      seconds = std::atoi(value.c_str());
    else if (option == "--digits")
      digits = value;
    else if (option == "--digits-at")
      digitsAt = std::atoi(value.c_str());
    else if (option == "--mute-at")
      muteAt = std::atoi(value.c_str());
    else if (option == "--srtp-send")
      srtpSend = value;
    else if (option == "--srtp-receive")
      srtpReceive = value;
  }
  // atoi gives 0 for text that is not a number, so a malformed port ends here just like a missing
  // one. The exit code 2 makes finish() in the test report a failure.
  if (local == 0 || remote == 0) {
    std::fprintf(stderr, "usage: ferrow_peer --local PORT --remote PORT ...\n");
    return 2;
  }

  std::printf("devices=%d\n", MixerInitialize(0, nullptr));
  // The devices by the GUIDs the system's device list gives them.
  auto& table = voiceengine::SoundDeviceTable::instance();
  // The flag true selects the recording side and false the playout side, both in the device table
  // and in AudioSetDeviceGuid, so the two calls for one device must use the same value.
  voiceengine::SoundDeviceInfo microphone, speaker;
  table.device(true, table.defaultIndex(true), microphone);
  table.device(false, table.defaultIndex(false), speaker);
  AudioSetDeviceGuid(toGuid(microphone.guid), true);
  AudioSetDeviceGuid(toGuid(speaker.guid), false);
  std::printf("format=%d\n", AudioSetFormat(0, 0));

  // Declared at this level so that the processor outlives the session: the library is given only a
  // raw pointer, and the object is destroyed when main returns, after RtpCloseSession and
  // RtpTerminateGips.
  std::unique_ptr<SrtpPacketProc> srtp;
  // The send text alone decides whether SRTP is used; a receive text without it has no effect. For
  // a call to work, each side's send text must be the other side's receive text. The processor is
  // registered before the session opens, so that packets are protected from the first one on.
  if (!srtpSend.empty()) {
    srtp = std::make_unique<SrtpPacketProc>(srtpKeyFrom(srtpSend), srtpKeyFrom(srtpReceive));
    std::printf("packetproc=%d\n", srtp->ok() ? RtpSetPacketProc(srtp.get()) : -1);
  }
  char host[] = "127.0.0.1";
  // The remote port is passed before the local one. The peers get the same two numbers in opposite
  // roles, so swapping them here would leave each bound to the other's port.
  std::printf("open=%d\n",
              RtpOpenSession(host, host, static_cast<unsigned>(remote), static_cast<unsigned>(local), 20, 46, 0, true));
  // Standard output is a file when the test starts this program, so it is buffered in blocks.
  // Flushing here keeps the setup results readable even if the process is killed during the call.
  std::fflush(stdout);

  // Digit times, mute time and call length all count from here, after the session has opened. The
  // steady clock keeps them unaffected by changes to the system time.
  auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  };
  std::size_t nextDigit = 0;
  bool muted = false;
  int level = 0;
  while (elapsed() < seconds * 1000) {
    // Digits are due 300 ms apart: "159#" with a start of 1000 goes out at 1000, 1300, 1600 and
    // 1900 ms. At most one digit is sent in a pass, so after a delay the overdue ones follow one
    // by one in their order. Digits due after the end of the call are not sent.
    if (nextDigit < digits.size() && elapsed() >= digitsAt + static_cast<int>(nextDigit) * 300) {
      std::printf("dtmf=%d\n", AudioStreamSendDTMF2833(digitEvent(digits[nextDigit]), 0));
      ++nextDigit;
    }
    // The muted flag makes this happen once, whatever the call returns. In the test's plain case
    // the mute comes at 2400 ms, after the last digit at 1900 ms.
    if (muteAt >= 0 && !muted && elapsed() >= muteAt) {
      std::printf("mute=%d\n", RtpMuteTransmitter(1));
      muted = true;
    }
    // The remote level is a momentary value, so its peak over the call is kept. A single reading
    // at the end could fall into silence.
    level = std::max(level, RtpGetRemoteVoiceActivity1());
    sleepMs(10);
  }
  // The statistics are read while the session is still open, before RtpCloseSession below.
  std::printf("received=%d\n", RtpTotalRecvPacketCount1());
  std::printf("lost=%d\n", RtpTotalRecvLostPacketCount1());
  std::printf("lost_percent=%d\n", RtpTotalRecvLostPacketPercent1());
  std::printf("last_lost_percent=%d\n", RtpLastRecvLostPacketPercent1());
  std::printf("remote_level=%d\n", level);
  std::printf("close=%d\n", RtpCloseSession());
  // Checked after the close, as the session's own sockets would make the bind fail before it. Both
  // ports of the pair count: the RTP port and the RTCP port one above it.
  std::printf("ports_released=%d\n", portFree(local) && portFree(local + 1) ? 1 : 0);
  // This line is missing from the output of a call without SRTP; the test's number() then yields
  // -999 for the key.
  if (srtp) std::printf("srtp_rejected=%u\n", srtp->rejected());
  std::printf("terminate=%d\n", RtpTerminateGips());
  return 0;
}
