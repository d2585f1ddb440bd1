#include "CallFixture.h"

#include <gtest/gtest.h>

namespace voicetest {

int toneDevice() {
  // The device-table tests reload the table, which forgets what was added:
  // the tone is added again when its place no longer holds it.
  static const char* const kDescription = "1 kHz tone";
  static int index = -1;
  voiceengine::SoundDeviceTable& table = voiceengine::SoundDeviceTable::instance();
  voiceengine::SoundDeviceInfo info;
  if (index < 0 || !table.device(true, index, info) || info.kind != voiceengine::SoundDeviceKind::Tone ||
      info.description != kDescription)
    index = table.addToneRecordingDevice(1000, 12.0, kDescription);
  return index;
}

Party::Party(const std::string& name, bool manualClock, int recordingDevice) : e(manualClock) {
  wav = tempPath(name + ".wav");
  speaker = voiceengine::SoundDeviceTable::instance().addWavPlayoutDevice(wav, name + " speaker");
  EXPECT_EQ(e.base->GIPSVE_Init(), 0);
  channel = e.base->GIPSVE_CreateChannel();
  EXPECT_EQ(e.hardware->GIPSVE_SetSoundDevices(recordingDevice, speaker, false, false, 2), 0);
  EXPECT_EQ(e.rtp->GIPSVE_SetRTCPStatus(channel, true), 0);
  EXPECT_EQ(e.dtmf->GIPSVE_SetSendDTMFPayloadType(channel, 110), 0);
}

void startCall(Party& party, GIPS_transport& transport) {
  ASSERT_EQ(party.e.network->GIPSVE_SetExternalTransport(party.channel, true, &transport), 0);
  ASSERT_EQ(party.e.base->GIPSVE_StartPlayout(party.channel), 0);
  ASSERT_EQ(party.e.base->GIPSVE_StartSend(party.channel), 0);
}

void stopCall(Party& party) {
  party.e.base->GIPSVE_StopSend(party.channel);
  party.e.base->GIPSVE_StopPlayout(party.channel);
}

CallPair::CallPair(const std::string& name)
    : a(name + "-a", true, toneDevice()),
      b(name + "-b", true, 0),
      aToB(b.e.network, b.channel),
      bToA(a.e.network, a.channel) {}

CallPair::~CallPair() {
  // A test's hooks capture its locals, which are gone by now; the packets of
  // the close (the BYE) must not reach them.
  for (MemoryTransport* transport : {&aToB, &bToA}) {
    transport->keepRtp = nullptr;
    transport->seeRtcp = nullptr;
  }
  stopCall(a);
  stopCall(b);
}

void CallPair::start() {
  startCall(a, aToB);
  startCall(b, bToA);
}

void CallPair::run(int milliseconds) {
  for (int t = 0; t < milliseconds; t += 10) {
    a.e.engine->AdvanceClock(10);
    b.e.engine->AdvanceClock(10);
  }
}

std::vector<std::int16_t> CallPair::stopAndReadB() {
  stopCall(a);
  stopCall(b);
  return readWav(b.wav);
}

}  // namespace voicetest
