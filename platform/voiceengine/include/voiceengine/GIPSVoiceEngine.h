#pragma once
// The voice engine object. Its nine interfaces are obtained from it with
// each interface's GetInterface and given back with Release.

#include <cstdint>

class GIPSVoiceEngine {
 public:
  static GIPSVoiceEngine* Create();
  // Fails (false) while an interface is still held; the pointer is cleared
  // on success.
  static bool Delete(GIPSVoiceEngine*& engine);

  // Media clocks. By default every running channel has a thread of its own
  // that ticks at the channel's packet interval. With the manual clock,
  // nothing runs until AdvanceClock, which runs every tick that falls due,
  // in time order, on the calling thread. Choose before creating channels.
  virtual void UseManualClock(bool manual) = 0;
  virtual void AdvanceClock(int milliseconds) = 0;
  // Milliseconds of engine time since creation.
  virtual std::int64_t ClockNow() const = 0;

  // Nominal time between RTCP reports (5000 ms unless set).
  virtual void SetRTCPInterval(int milliseconds) = 0;

 protected:
  virtual ~GIPSVoiceEngine() = default;
};
