// CPU cost of carrying audio through the voice engine: one minute of a WAV
// recording encoded, packetised, sent, received, decoded and mixed into the
// playout of a second engine, against reading the same WAV bytes once.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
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

double readBytesOnce(const std::string& path) {
  std::vector<char> bytes(1 << 16);
  double start = cpuSeconds();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  std::size_t total = 0, n;
  while ((n = std::fread(bytes.data(), 1, bytes.size(), f)) > 0) total += n;
  std::fclose(f);
  benchmark::DoNotOptimize(total);
  return cpuSeconds() - start;
}

void BM_ReadWavBytesOnce(benchmark::State& state) {
  std::string path = speechLikeWav();
  for (auto _ : state) benchmark::DoNotOptimize(readBytesOnce(path));
}
BENCHMARK(BM_ReadWavBytesOnce)->Unit(benchmark::kMicrosecond);

// One channel's minute of audio, both directions of the engine's work: the
// sender records and encodes, the receiver decodes, conceals and mixes.
void BM_CallMinutePerChannel(benchmark::State& state) {
  std::string path = speechLikeWav();
  auto& table = voiceengine::SoundDeviceTable::instance();
  int microphone = table.addWavRecordingDevice(path, "Bench recording");
  double callCpu = 0;
  for (auto _ : state) {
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
    callCpu += cpuSeconds() - start;
  }
  double readCpu = 0;
  const int reads = 50;
  for (int i = 0; i < reads; ++i) readCpu += readBytesOnce(path);
  readCpu /= reads;
  state.counters["call_cpu_s"] = callCpu / double(state.iterations());
  state.counters["wav_read_cpu_s"] = readCpu;
  state.counters["ratio"] = (callCpu / double(state.iterations())) / readCpu;
}
BENCHMARK(BM_CallMinutePerChannel)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
