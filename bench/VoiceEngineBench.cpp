// CPU cost of carrying audio through the voice engine: one minute of a WAV
// recording encoded, packetised, sent, received, decoded and mixed into the
// playout of a second engine, against the raw loop over the same recording
// already in memory (G.711-encode each 20 ms frame behind an RTP header,
// read the header back, decode). Goal: the call within 3 times the raw
// loop. For information, the call against the minimal pipeline, which also
// reads the recording from its file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "voiceengine/VoiceEngine.h"
#include "voiceengine/WavFile.h"

namespace {

constexpr int kSeconds = 60;

struct Loopback : GIPS_transport {
  GIPSVENetwork* peer = nullptr;
  int channel = 0;
  int SendRtpPacket(int, const void* data, int length) override {
    return peer->GIPSVE_ReceivedRTPPacket(channel, data, length) == 0 ? length : -1;
  }
  int SendRtcpPacket(int, const void* data, int length) override {
    return peer->GIPSVE_ReceivedRTCPPacket(channel, data, length) == 0 ? length : -1;
  }
};

struct Side {
  GIPSVoiceEngine* engine = GIPSVoiceEngine::Create();
  GIPSVEBase* base = GIPSVEBase::GetInterface(engine);
  GIPSVENetwork* network = GIPSVENetwork::GetInterface(engine);
  GIPSVEHardware* hardware = GIPSVEHardware::GetInterface(engine);
  GIPSVERTP_RTCP* rtp = GIPSVERTP_RTCP::GetInterface(engine);
  int channel = -1;
  Loopback transport;
  Side() {
    engine->UseManualClock(true);
    base->GIPSVE_Init();
    channel = base->GIPSVE_CreateChannel();
    rtp->GIPSVE_SetRTCPStatus(channel, true);
  }
  ~Side() {
    base->GIPSVE_Terminate();
    base->Release();
    network->Release();
    hardware->Release();
    rtp->Release();
    GIPSVoiceEngine::Delete(engine);
  }
};

struct BenchFile {
  std::string path = "/tmp/voicebench-" + std::to_string(::getpid()) + ".wav";
  bool written = false;
  ~BenchFile() { std::remove(path.c_str()); }
};

std::string speechLikeWav() {
  static BenchFile file;
  const std::string& path = file.path;
  if (file.written) return path;
  file.written = true;
  std::vector<std::int16_t> samples(8000u * kSeconds);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double t = double(i) / 8000.0;
    // Voiced bursts: a few harmonics under a syllable-rate envelope.
    double envelope = 0.5 + 0.5 * std::sin(2 * M_PI * 3.0 * t);
    double v = std::sin(2 * M_PI * 180 * t) + 0.5 * std::sin(2 * M_PI * 360 * t) + 0.25 * std::sin(2 * M_PI * 900 * t);
    samples[i] = static_cast<std::int16_t>(6000.0 * envelope * v);
  }
  voiceengine::WavWriter writer;
  writer.open(path);
  writer.write(samples.data(), samples.size());
  writer.close();
  return path;
}

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Textbook mu-law, used to fill the minimal pipeline's tables.
std::uint8_t textbookUlaw(int value) {
  int sign = value < 0 ? 0x80 : 0;
  int magnitude = std::min(value < 0 ? -value : value, 32635) + 0x84;
  int exponent = 7;
  while (exponent > 0 && (magnitude & (0x4000 >> (7 - exponent))) == 0) --exponent;
  return static_cast<std::uint8_t>(~(sign | (exponent << 4) | ((magnitude >> (exponent + 3)) & 0x0F)));
}

struct MinimalTables {
  std::vector<std::uint8_t> encode = std::vector<std::uint8_t>(65536);
  std::int16_t decode[256];
  MinimalTables() {
    for (int v = -32768; v <= 32767; ++v) encode[static_cast<std::uint16_t>(v)] = textbookUlaw(v);
    for (int code = 0; code < 256; ++code) {
      int u = ~code & 0xFF;
      int magnitude = ((((u & 0x0F) << 3) + 0x84) << ((u >> 4) & 7)) - 0x84;
      decode[code] = static_cast<std::int16_t>((u & 0x80) ? -magnitude : magnitude);
    }
  }
};

// The recording's samples, read once.
std::vector<std::int16_t> recordingSamples(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::fseek(f, 0, SEEK_END);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(std::ftell(f)));
  std::rewind(f);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
  std::fclose(f);
  const std::size_t kHeader = 44;  // the canonical header WavWriter writes
  std::vector<std::int16_t> samples((bytes.size() - kHeader) / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(bytes[kHeader + 2 * i] | (bytes[kHeader + 2 * i + 1] << 8));
  return samples;
}

// The least the call has to do with the samples, in one loop: encode each
// frame behind an RTP header, check the header on the way in, decode.
void rawLoop(const std::int16_t* pcm, std::size_t samples) {
  static const MinimalTables tables;
  unsigned char packet[12 + 160];
  std::int16_t played[160];
  std::uint16_t sequence = 0;
  std::uint32_t timestamp = 0;
  std::int64_t sum = 0;
  for (std::size_t at = 0; at + 160 <= samples; at += 160) {
    packet[0] = 0x80;
    packet[1] = 0;
    packet[2] = static_cast<unsigned char>(sequence >> 8);
    packet[3] = static_cast<unsigned char>(sequence++);
    for (int i = 0; i < 4; ++i) packet[4 + i] = static_cast<unsigned char>(timestamp >> (24 - 8 * i));
    for (int i = 8; i < 12; ++i) packet[i] = 0x5A;
    timestamp += 160;
    for (std::size_t i = 0; i < 160; ++i) packet[12 + i] = tables.encode[static_cast<std::uint16_t>(pcm[at + i])];
    benchmark::DoNotOptimize(packet);
    if (packet[0] != 0x80 || (packet[1] & 0x7F) != 0) continue;
    for (std::size_t i = 0; i < 160; ++i) played[i] = tables.decode[packet[12 + i]];
    for (std::int16_t s : played) sum += s;
  }
  benchmark::DoNotOptimize(sum);
}

double rawLoopCpu(const std::vector<std::int16_t>& pcm) {
  double start = cpuSeconds();
  rawLoop(pcm.data(), pcm.size());
  return cpuSeconds() - start;
}

// The raw loop behind the reading of the recording from its file.
double minimalPipelineCpu(const std::string& path) {
  double start = cpuSeconds();
  const std::vector<std::int16_t> pcm = recordingSamples(path);
  rawLoop(pcm.data(), pcm.size());
  return cpuSeconds() - start;
}

// One channel's minute of audio, both directions of the engine's work: the
// sender records and encodes, the receiver decodes, conceals and mixes.
double callMinuteCpu(int microphone) {
  Side a, b;
  a.hardware->GIPSVE_SetSoundDevices(microphone, 0, false, false, 2);
  b.hardware->GIPSVE_SetSoundDevices(0, 0, false, false, 2);
  a.transport.peer = b.network;
  a.transport.channel = b.channel;
  b.transport.peer = a.network;
  b.transport.channel = a.channel;
  a.network->GIPSVE_SetExternalTransport(a.channel, true, &a.transport);
  b.network->GIPSVE_SetExternalTransport(b.channel, true, &b.transport);
  b.base->GIPSVE_StartPlayout(b.channel);
  double start = cpuSeconds();
  a.base->GIPSVE_StartSend(a.channel);
  for (int ms = 0; ms < kSeconds * 1000; ms += 20) {
    a.engine->AdvanceClock(20);
    b.engine->AdvanceClock(20);
  }
  a.base->GIPSVE_StopSend(a.channel);
  b.base->GIPSVE_StopPlayout(b.channel);
  return cpuSeconds() - start;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The call, the raw loop and the minimal pipeline in alternating rounds;
// the ratio of the call's median to the raw loop's is the figure to watch.
void BM_G711CallAgainstRawLoop(benchmark::State& state) {
  std::string path = speechLikeWav();
  const std::vector<std::int16_t> pcm = recordingSamples(path);
  auto& table = voiceengine::SoundDeviceTable::instance();
  int microphone = table.addWavRecordingDevice(path, "Bench recording");
  std::vector<double> call, raw, minimal;
  for (auto _ : state) {
    call.push_back(callMinuteCpu(microphone));
    raw.push_back(rawLoopCpu(pcm));
    minimal.push_back(minimalPipelineCpu(path));
  }
  double callCpu = median(call), rawCpu = median(raw), minimalCpu = median(minimal);
  state.counters["call_cpu_ms"] = callCpu * 1e3;
  state.counters["raw_cpu_ms"] = rawCpu * 1e3;
  state.counters["ratio"] = callCpu / rawCpu;
  state.counters["goal_max"] = 3;
  // The old pair, for information.
  state.counters["minimal_cpu_ms"] = minimalCpu * 1e3;
  state.counters["ratio_to_minimal"] = callCpu / minimalCpu;
  state.SetLabel(callCpu / rawCpu <= 3 ? "goal met" : "GOAL MISSED");
}
BENCHMARK(BM_G711CallAgainstRawLoop)->Unit(benchmark::kMillisecond)->Iterations(15);

}  // namespace
