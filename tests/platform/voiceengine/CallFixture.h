#pragma once
// Two engines holding a call: A records a 1 kHz tone, B records silence,
// each plays out into a WAV file of its own.

#include <memory>
#include <string>
#include <vector>

#include "VoiceTestSupport.h"

namespace voicetest {

struct Party {
  Party(const std::string& name, bool manualClock, int recordingDevice);
  Engine e;
  int channel = -1;
  int speaker = -1;
  std::string wav;
};

// Starts both parties over the given transports (owned by the caller).
void startCall(Party& party, GIPS_transport& transport);
void stopCall(Party& party);

int toneDevice();  // 1 kHz, 12 dB below full scale

class CallPair {
 public:
  explicit CallPair(const std::string& name);
  ~CallPair();
  void start();
  // Advances both manual clocks a packet interval at a time.
  void run(int milliseconds);
  // Stops playout and returns what each side played.
  std::vector<std::int16_t> stopAndReadB();

  Party a, b;
  MemoryTransport aToB, bToA;
};

}  // namespace voicetest
