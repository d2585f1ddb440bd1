/*
 * Ties the public interfaces to one engine. VoiceEngineImpl owns the EngineCore and the nine faces
 * by value, and the faces that need the core hold a reference to it, so a setting made through one
 * is seen by the others. Each face counts its own references, while its storage lasts as long as
 * the engine object. The clock calls bypass the faces and go straight to the core.
 */
#pragma once
// The engine object and its nine interfaces, each a thin face over the
// shared EngineCore with a reference count of its own.

#include <atomic>

#include "EngineCore.h"
#include "voiceengine/GIPSVEBase.h"
#include "voiceengine/GIPSVECodec.h"
#include "voiceengine/GIPSVECommon.h"
#include "voiceengine/GIPSVEDTMF.h"
#include "voiceengine/GIPSVEEncryption.h"
#include "voiceengine/GIPSVEHardware.h"
#include "voiceengine/GIPSVENetwork.h"
#include "voiceengine/GIPSVERTP_RTCP.h"
#include "voiceengine/GIPSVEVQE.h"
#include "voiceengine/GIPSVEVolumeControl.h"
#include "voiceengine/GIPSVoiceEngine.h"

namespace voiceengine {

// Reference counting shared by the nine faces.
class InterfaceRefs {
 public:
  void addRef() { ++refs_; }
  // Serves as the result of every face's Release().
  int releaseRef();
  int refs() const { return refs_.load(); }

 private:
  // Starts at 0: constructing a face does not count as holding it. Atomic, so that threads can
  // take and drop references without a lock.
  std::atomic<int> refs_{0};
};

// Supplies the parts that eight of the faces share: constructor, Release(), the count and the core
// reference. It switches to private for core_ and back to public at the end, so the methods
// declared after it stay callable. The core is held by reference and must outlive the face.
#define VOICEENGINE_FACE(Name)                         \
  explicit Name(EngineCore& core) : core_(core) {}     \
  int Release() override { return refs.releaseRef(); } \
  InterfaceRefs refs;                                  \
                                                       \
 private:                                              \
  EngineCore& core_;                                   \
                                                       \
 public:

class BaseFace final : public GIPSVEBase {
 public:
  VOICEENGINE_FACE(BaseFace)
  int GIPSVE_Init(int month, int day, int year, bool recordAEC, bool multiCore, int audiolib) override;
  int GIPSVE_Terminate() override;
  int GIPSVE_GetVersion(char* version, int length) override;
  int GIPSVE_LastError() override;
  int GIPSVE_SetTraceStatus(int enable, int mode) override;
  int GIPSVE_SetTraceFileName(const char* fileName) override;
  int GIPSVE_SetTraceCallback(GIPSVETraceCallback* callback) override;
  int GIPSVE_CreateChannel() override;
  int GIPSVE_DeleteChannel(int channel) override;
  int GIPSVE_StartPlayout(int channel) override;
  int GIPSVE_StopPlayout(int channel) override;
  int GIPSVE_StartSend(int channel) override;
  int GIPSVE_StopSend(int channel) override;
};

// The codec count and list come from a fixed table and need no channel; the other calls act on one
// channel and fail if its id is unknown.
class CodecFace final : public GIPSVECodec {
 public:
  VOICEENGINE_FACE(CodecFace)
  int GIPSVE_NumOfCodecs() override;
  int GIPSVE_GetCodec(int index, GIPS_CodecInst& codec) override;
  int GIPSVE_SetSendCodec(int channel, const GIPS_CodecInst& codec) override;
  int GIPSVE_GetSendCodec(int channel, GIPS_CodecInst& codec) override;
  int GIPSVE_SetVADStatus(int channel, bool enable, int mode, bool disableDTX) override;
  int GIPSVE_GetVADStatus(int channel, bool& enabled, int& mode, bool& disabledDTX) override;
};

class VqeFace final : public GIPSVEVQE {
 public:
  VOICEENGINE_FACE(VqeFace)
  int GIPSVE_SetAGCStatus(bool enable, int mode) override;
  int GIPSVE_GetAGCStatus(bool& enabled, int& mode) override;
  int GIPSVE_SetECStatus(bool enable, int mode, int AESmode, int AESattn) override;
  int GIPSVE_GetECStatus(bool& enabled, int& mode, int& AESmode, int& AESattn) override;
  int GIPSVE_GetVoiceActivityIndicator(int channel) override;
};

class NetworkFace final : public GIPSVENetwork {
 public:
  VOICEENGINE_FACE(NetworkFace)
  int GIPSVE_SetExternalTransport(int channel, bool enable, GIPS_transport* transport) override;
  int GIPSVE_ReceivedRTPPacket(int channel, const void* data, int length) override;
  int GIPSVE_ReceivedRTCPPacket(int channel, const void* data, int length) override;
};

class VolumeFace final : public GIPSVEVolumeControl {
 public:
  VOICEENGINE_FACE(VolumeFace)
  int GIPSVE_SetMicVolume(unsigned int volume) override;
  int GIPSVE_GetMicVolume() override;
  int GIPSVE_SetInputMute(int channel, bool enable) override;
  int GIPSVE_GetSpeechInputLevel() override;
  int GIPSVE_GetSpeechOutputLevel(int channel) override;
  int GIPSVE_GetSpeechInputPeak() override;
  int GIPSVE_GetSpeechOutputPeak(int channel) override;
  int GIPSVE_SetChannelOutputVolumeScaling(int channel, float scaling) override;
};

// The device choice is engine-wide, shared by all channels, so no call here takes a channel id.
class HardwareFace final : public GIPSVEHardware {
 public:
  VOICEENGINE_FACE(HardwareFace)
  int GIPSVE_SetSoundDevices(int recordingIndex, int playoutIndex, bool disableMicBoost, bool enableStereoPlayout,
                             int recordingChannel) override;
  int GIPSVE_GetPlayoutDeviceStatus(bool& isAvailable) override;
  int GIPSVE_GetRecordingDeviceStatus(bool& isAvailable) override;
};

// The feedback status and PlayDTMFTone concern the whole engine; the remaining calls need a valid
// channel.
class DtmfFace final : public GIPSVEDTMF {
 public:
  VOICEENGINE_FACE(DtmfFace)
  int GIPSVE_SendDTMF(int channel, int eventCode, bool outBand, int lengthMs, int attenuationDb) override;
  int GIPSVE_SetSendDTMFPayloadType(int channel, unsigned char type) override;
  int GIPSVE_SetDTMFFeedbackStatus(bool enable, bool directFeedback) override;
  int GIPSVE_PlayDTMFTone(int eventCode, int lengthMs, int attenuationDb) override;
  int GIPSVE_RegisterDTMFObserver(int channel, GIPSVEDTMFObserver& observer) override;
  int GIPSVE_DeRegisterDTMFObserver(int channel) override;
};

class RtpRtcpFace final : public GIPSVERTP_RTCP {
 public:
  VOICEENGINE_FACE(RtpRtcpFace)
  int GIPSVE_SetRTCPStatus(int channel, bool enable) override;
  int GIPSVE_SetRTCP_CNAME(int channel, const char* cname) override;
  int GIPSVE_RTCPStatistics(int channel, unsigned short& fractionLost, unsigned int& cumulativeLost,
                            unsigned int& extendedMax, unsigned int& jitterSamples, int& rttMs) override;
  int GIPSVE_GetRTPStatistics(int channel, GIPS_RTPStatistics& statistics) override;
};

// Calls nothing of the engine's, so it keeps no reference to it.
class EncryptionFace final : public GIPSVEEncryption {
 public:
  // Takes the core, unnamed and unused, so that it is constructed like the other faces.
  explicit EncryptionFace(EngineCore&) {}
  int Release() override { return refs.releaseRef(); }
  InterfaceRefs refs;
};

#undef VOICEENGINE_FACE

// The members' order matters: core is declared before the faces, so it is constructed before they
// bind to it and destroyed after them. Moving it below them would leave them referring to an
// object whose lifetime has already ended during destruction.
class VoiceEngineImpl final : public GIPSVoiceEngine {
 public:
  VoiceEngineImpl();
  ~VoiceEngineImpl() override;

  void UseManualClock(bool manual) override { core.useManualClock(manual); }
  // Does nothing unless the manual clock is on and milliseconds is positive. Due channel ticks run
  // on the calling thread before this returns.
  void AdvanceClock(int milliseconds) override { core.advanceClock(milliseconds); }
  // Milliseconds since the engine was created, or the manual clock's time when that is in use.
  std::int64_t ClockNow() const override { return core.now(); }
  // Zero and negative values are ignored and the previous interval stays, 5000 ms at first.
  void SetRTCPInterval(int milliseconds) override { core.setRtcpInterval(milliseconds); }

  bool interfacesHeld() const;

  // Public, as are the faces, so code holding the implementation can reach them directly.
  EngineCore core;
  BaseFace base{core};
  CodecFace codec{core};
  VqeFace vqe{core};
  NetworkFace network{core};
  VolumeFace volume{core};
  HardwareFace hardware{core};
  DtmfFace dtmf{core};
  RtpRtcpFace rtpRtcp{core};
  EncryptionFace encryption{core};
};

}  // namespace voiceengine
