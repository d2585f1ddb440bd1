#pragma once
// The library's one process-wide state: the engine and its interfaces, the
// channel, the settings and the flags of the current call.

#include <com/guid.h>

#include <atomic>

#include "Misc/DbgMsg.h"

class GIPSVoiceEngine;
class GIPSVEBase;
class GIPSVECodec;
class GIPSVEVQE;
class GIPSVENetwork;
class GIPSVEVolumeControl;
class GIPSVEHardware;
class GIPSVEDTMF;
class GIPSVERTP_RTCP;
class GIPSVEEncryption;

namespace ferrow {

struct LibraryState {
  GIPSVoiceEngine* engine = nullptr;
  GIPSVEBase* base = nullptr;
  GIPSVECodec* codec = nullptr;
  GIPSVEVQE* vqe = nullptr;
  GIPSVENetwork* network = nullptr;
  GIPSVEVolumeControl* volume = nullptr;
  GIPSVEHardware* hardware = nullptr;
  GIPSVEDTMF* dtmf = nullptr;
  GIPSVERTP_RTCP* rtpRtcp = nullptr;
  GIPSVEEncryption* encryption = nullptr;

  int engineInitResult = -1;
  int channel = 0;
  bool channelCreated = false;
  int recordingDeviceCount = 0;
  std::atomic<bool> formatReady{false};
  std::atomic<bool> sessionOpen{false};
  bool plainSockets = false;
  bool muted = false;
  int codecPayloadType = 0;
  char cname[39] = {};

  bool traceEnabled = false;
  bool gqosEnabled = false;
  bool agcEnabled = false;
  bool sourceFilterEnabled = false;
  bool micBoostDisabled = false;
  int dtmf2833PayloadType = 0;

  GUID captureDevice = {};
  GUID playoutDevice = {};
  unsigned int recordingWaveId = 0xFFFFFFFFu;
  unsigned int playoutWaveId = 0xFFFFFFFFu;
  int playbackLevel = 50;

  bool highPassFilter = false;
  bool lossConcealment = false;
  unsigned int localSpeechLevel = 0;
  unsigned int remoteSpeechLevel = 0;
  bool qosWarning = false;
  bool micBoostDisablingSession = false;
};

// The state, bound to a new engine on first use (at load).
LibraryState& state();
// Forgets everything and binds a fresh engine, as a new load of the library
// would; for tests of the state right after load.
void rebindLibraryForTest();

// Counts the kit operation's failure under its event and returns the kit's
// last error.
int kitFailure(int event);

}  // namespace ferrow

// Every export's scope on the ENTRY channel, named after the export.
#define FERROW_TRACE_EXPORT(name)                                                             \
  ::VRQ::DbgMsg::StackLogger ferrowStackLogger_(                                              \
      ::VRQ::DbgMsg::Locus{::VRQ::DbgMsg::EntryId, "RtpApi", __LINE__, name, "??? ?? ????"}); \
  if (ferrowStackLogger_.traced) {                                                            \
    ::VRQ::DbgMsg::Tracer(ferrowStackLogger_, ::VRQ::DbgMsg::LogLineType::LLT_Default());     \
  }

#define FERROW_ADVUSER(text) VRQ_TRACE(::VRQ::DbgMsg::AdvUserLogId, "[AudioDll] " << text)
