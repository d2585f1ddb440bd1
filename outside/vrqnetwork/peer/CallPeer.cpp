// The far end of a call of the simulated service: a Ferrow endpoint of its
// own (Ferrow keeps one engine per process), started per call by the
// service and driven over its standard input, one command a line:
//
//   quenby_call_peer --local PORT --remote PORT --media tone|echo|silence
//                    [--tone HZ] [--dtmf-payload PT] [--record WAV]
//
//   hold | resume | tone HZ | echo | silence | dtmf DIGITS | report
//
// "report" answers one line on descriptor 3 (standard output is left to the
// libraries' own notices):
//   report received=N sent=N rx_hz=F rx_db=D digits=N
// and, only on "report digits", the digits themselves (the service asks for
// them in tests; they never reach a trace). The session is bound to
// loopback only; the peer ends when its input closes, so none outlives the
// service that started it. It writes no file of its own but the recording
// it is asked for: what it hears, played out into a WAV file in real time
// (silence while nothing comes), as a person's speaker would sound.

#include <unistd.h>
#include <voiceengine/SoundDeviceTable.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <vector>

#include "Audio/RtpApi.h"
#include "vrqnetwork/DeviceGuid.h"

namespace {

int ulawToLinear(unsigned char u) {
  u = static_cast<unsigned char>(~u);
  int t = ((u & 0x0F) << 3) + 0x84;
  t <<= (u & 0x70) >> 4;
  return (u & 0x80) ? (0x84 - t) : (t - 0x84);
}

int rtpHeaderLength(const unsigned char* p, int n) {
  if (n < 12) return -1;
  int length = 12 + 4 * (p[0] & 0x0F);
  if ((p[0] & 0x10) && n >= length + 4) length += 4 + 4 * ((p[length + 2] << 8) | p[length + 3]);
  return length <= n ? length : -1;
}

// Watches the packets both ways: counts them, measures what arrives (PCMU),
// takes the telephone events, and in echo mode sends back what came in.
class Watcher : public IRtpApiPacketProc {
 public:
  explicit Watcher(int dtmfPayload) : dtmfPayload_(dtmfPayload) {}
  std::atomic<bool> echo{false};

  int packetProc(PacketKind kind, const unsigned char* in, int inLength, unsigned char* out,
                 int& outLength) override {
    if (kind == PK_RtpIn) {
      onIncoming(in, inLength);
    } else if (kind == PK_RtpOut) {
      ++sent_;
      if (echo) echoInto(in, inLength, out, outLength);
    }
    return 0;
  }

  std::string report(bool withDigits) {
    std::lock_guard<std::mutex> lock(mutex_);
    double hz = samples_ > 0 ? crossings_ * 8000.0 / (2.0 * samples_) : 0;
    double rms = samples_ > 0 ? std::sqrt(energy_ / samples_) : 0;
    double db = rms > 0 ? 20 * std::log10(rms / 32768.0) : -120;
    char line[200];
    std::snprintf(line, sizeof line, "report received=%ld sent=%ld rx_hz=%.0f rx_db=%.1f digits=%zu", received_,
                  sent_.load(), hz, db, digits_.size());
    std::string text = line;
    if (withDigits) text += " dtmf=" + digits_;
    // A fresh measure for the next report.
    samples_ = 0;
    crossings_ = 0;
    energy_ = 0;
    return text;
  }

 private:
  void onIncoming(const unsigned char* p, int n) {
    int h = rtpHeaderLength(p, n);
    if (h < 0) return;
    int payloadType = p[1] & 0x7F;
    std::lock_guard<std::mutex> lock(mutex_);
    ++received_;
    if (payloadType == dtmfPayload_ && n - h >= 4) {
      unsigned timestamp = (unsigned(p[4]) << 24) | (unsigned(p[5]) << 16) | (unsigned(p[6]) << 8) | p[7];
      int event = p[h];
      // One digit per event, whatever the number of its packets.
      if (timestamp != lastEventTimestamp_ && event >= 0 && event <= 11) {
        lastEventTimestamp_ = timestamp;
        digits_ += "0123456789*#"[event];
      }
      return;
    }
    if (payloadType != 0) return;
    int previous = last_;
    for (int i = h; i < n; ++i) {
      int s = ulawToLinear(p[i]);
      energy_ += double(s) * s;
      if ((s >= 0) != (previous >= 0)) ++crossings_;
      previous = s;
      ++samples_;
    }
    last_ = previous;
    echoPayload_.assign(p + h, p + n);
  }

  void echoInto(const unsigned char* in, int n, unsigned char* out, int& outLength) {
    int h = rtpHeaderLength(in, n);
    if (h < 0 || (in[1] & 0x7F) != 0) return;
    std::lock_guard<std::mutex> lock(mutex_);
    if (echoPayload_.empty()) return;
    std::memcpy(out, in, static_cast<std::size_t>(h));
    std::memcpy(out + h, echoPayload_.data(), echoPayload_.size());
    outLength = h + static_cast<int>(echoPayload_.size());
  }

  int dtmfPayload_;
  std::mutex mutex_;
  long received_ = 0;
  std::atomic<long> sent_{0};
  long samples_ = 0;
  long crossings_ = 0;
  double energy_ = 0;
  int last_ = 0;
  std::string digits_;
  unsigned lastEventTimestamp_ = 0xFFFFFFFF;
  std::vector<unsigned char> echoPayload_;
};

int digitEvent(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  return c == '*' ? 10 : (c == '#' ? 11 : -1);
}

// The microphone of the mode: the voice engine's tone microphone at the
// frequency, or its silent one.
void useMicrophone(const std::string& media) {
  auto& table = voiceengine::SoundDeviceTable::instance();
  const auto wanted = media == "tone" ? voiceengine::SoundDeviceKind::Tone : voiceengine::SoundDeviceKind::Silence;
  voiceengine::SoundDeviceInfo mic;
  for (int i = 0; i < table.count(true); ++i)
    if (table.device(true, i, mic) && mic.kind == wanted) break;
  AudioSetDeviceGuid(VRQ::Net::Media::toGuid(mic.guid), true);
}

}  // namespace

int main(int argc, char** argv) {
  int local = 0, remote = 0, hz = 440, dtmfPayload = 101;
  std::string media = "tone";
  std::string recording;
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string option = argv[i], value = argv[i + 1];
    if (option == "--local")
      local = std::atoi(value.c_str());
    else if (option == "--remote")
      remote = std::atoi(value.c_str());
    else if (option == "--media")
      media = value;
    else if (option == "--tone")
      hz = std::atoi(value.c_str());
    else if (option == "--dtmf-payload")
      dtmfPayload = std::atoi(value.c_str());
    else if (option == "--record")
      recording = value;
  }
  if (local <= 0 || local > 65535 || remote <= 0 || remote > 65535 || hz < 50 || hz > 4000) {
    std::fprintf(stderr, "usage: quenby_call_peer --local PORT --remote PORT [--media tone|echo|silence]\n");
    return 2;
  }
  // The peer plays out only into the recording it was asked for (what the
  // packets carry is measured either way), and its tone microphone sounds at
  // the party's frequency. The devices of the client's voice settings are
  // not the peer's: it shares the client's home, and must neither play into
  // the client's speaker file nor record from its microphone file.
  setenv("QUENBY_VOICE_INI", "/dev/null", 1);
  if (recording.empty())
    unsetenv("QUENBY_VOICE_PLAYOUT_WAV");
  else
    setenv("QUENBY_VOICE_PLAYOUT_WAV", recording.c_str(), 1);
  unsetenv("QUENBY_VOICE_RECORD_WAV");
  unsetenv("QUENBY_VOICE_LOOP");
  setenv("QUENBY_VOICE_TONE_HZ", std::to_string(hz).c_str(), 1);
  voiceengine::SoundDeviceTable::instance().reload();
  int devices = MixerInitialize(0, nullptr);
  auto& table = voiceengine::SoundDeviceTable::instance();
  voiceengine::SoundDeviceInfo speaker;
  table.device(false, table.defaultIndex(false), speaker);
  AudioSetDeviceGuid(VRQ::Net::Media::toGuid(speaker.guid), false);
  useMicrophone(media);
  Watcher watcher(dtmfPayload);
  watcher.echo = media == "echo";
  int format = AudioSetFormat(0, 0);
  AudioSetDTMF2833Codec(dtmfPayload);
  RtpSetPacketProc(&watcher);
  char host[] = "127.0.0.1";
  int open = RtpOpenSession(host, host, static_cast<unsigned>(remote), static_cast<unsigned>(local), 20, 46, 0, true);
  FILE* reports = ::fdopen(3, "w");
  if (reports == nullptr) reports = stdout;
  std::fprintf(reports, "ready devices=%d format=%d open=%d\n", devices, format, open);
  std::fflush(reports);

  std::string line;
  while (std::getline(std::cin, line)) {
    if (line == "hold") {
      RtpReceiveOnlySession(1);
    } else if (line == "resume") {
      RtpReceiveOnlySession(0);
    } else if (line == "echo") {
      watcher.echo = true;
    } else if (line == "silence") {
      watcher.echo = false;
      RtpMuteTransmitter(1);
    } else if (line.rfind("dtmf ", 0) == 0) {
      for (char c : line.substr(5))
        if (digitEvent(c) >= 0) AudioStreamSendDTMF2833(digitEvent(c), 0);
    } else if (line == "report" || line == "report digits") {
      std::fprintf(reports, "%s\n", watcher.report(line == "report digits").c_str());
      std::fflush(reports);
    }
  }
  RtpCloseSession();
  RtpTerminateGips();
  return 0;
}
