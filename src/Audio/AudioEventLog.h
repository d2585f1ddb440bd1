#pragma once
// The library's log of what happened in a call: events counted in memory
// (how often, and the last value), written one line per event at fixed
// points into "Audio1Env.txt" in the log folder; the call before stays
// beside it as "Audio0Env.txt".

#include <string>

enum AudioEvent {
  le_MixerInitialize,
  le_RtpEnableGQOSDiffServRegistryKeys,
  le_GIPSVE_MuteMic,
  le_SetRegValue_setServiceTypeGuaranteed,
  le_SetRegValue_setEnablePriorityBoost,
  le_SetRegValue_setEnableRSVP,
  le_SetRegValue_setDisableUserTOSSetting,
  le_RtpSetDiffServeCode,
  le_WinXP_or_2000,
  le_GIPSVE_SetSendGQOS,
  le_GIPSVE_SetSendTOS,
  le_RtpSetTOSByte,
  le_RtpSetRtcpCname,
  le_RtpSetAGC,
  le_GIPSVE_GetECStatus,
  le_GIPSVE_SetECStatus,
  le_AudioSetFormat,
  le_GetWaveDevId_In,
  le_GetWaveDevId_Out,
  le_GIPSVE_SetSoundDevices,
  le_GIPSVE_SetDTMFFeedbackStatus,
  le_GIPSVE_CreateChannel,
  le_GIPSVE_SetMicVolume,
  le_GIPSVE_SetSpeakerVolume,
  le_GIPSVE_GetInputLevel,
  le_AudioEnableDTMFComfortTone,
  le_SetSpeakerPhoneParameters,
  le_AudioPlayDTMFComfortTone,
  le_AudioStreamSendDTMF,
  le_GIPSVE_SendDTMF,
  le_AudioSetDTMF2833Codec,
  le_AudioStreamSendDTMF2833,
  le_GIPSVE_SetDTMFPayloadType,
  le_CheckAudioInUse,
  le_GIPSVE_GetPlayoutDeviceStatus,
  le_GIPSVE_GetRecordingDeviceStatus,
  le_RtpMuteTransmitter,
  le_RtpOpenSession,
  le_GIPSVE_GetCodec,
  le_GIPSVE_SetAGCStatus,
  le_GIPSVE_GetAGCStatus,
  le_GIPSVE_SetSendCodec,
  le_GIPSVE_SetRecPort,
  le_GIPSVE_StartListen,
  le_GIPSVE_SetSendDestination,
  le_GIPSVE_StartSend,
  le_GIPSVE_StartPlayout,
  le_GIPSVE_SetRTCPCNAME,
  le_GIPSVE_EnableRTCP,
  le_RtpCloseSession,
  le_GIPSVE_StopPlayout,
  le_GIPSVE_StopSend,
  le_GIPSVE_StopListen,
  le_GIPSVE_DeleteChannel,
  le_GIPSVE_RTCPStat,
  le_GIPSVE_Init,
  le_RTCPStat_frac_lost,
  le_RTCPStat_cum_lost,
  le_RTCPStat_ext_max,
  le_RTCPStat_jitter,
  le_RTCPStat_rt_delay,
  le_GIPSVE_GetOutputLevel,
  le_GIPSVE_SetRecPayloadType,
  le_GIPSVE_SetFilterPort,
  le_GIPSVE_SetRecPort_QOSchk,
  le_GIPSVE_GetSendGQOS,
  le_WinXP,
  le_RtpSetMicBoost,
  le_GIPSVE_InitEncryption,
  le_GIPSVE_EnableEncryption,
  le_GIPSVE_DisableEncryption,
  le_WinVista,
  le_GIPSVE_SetChannelOutputVolumeScaling,
  le_MaxLogableEvent
};

namespace ferrow {

const char* audioEventName(int event);

// Numbers outside the enumeration are ignored.
void CountAudioEvent(int event, int value);
// Writes a line for every counted event, then clears them all.
void FlushAudioEvents();
void CloseAudioEventLog();
void ReopenAudioEventLog();
void setAudioEventLogFolder(const char* folder);

// With no folder set, the log goes to the user's log folder.
std::string audioEventLogFolder();
// Back to the state at load: no folder, nothing counted, no file open.
void resetAudioEventLog();
// For tests: the count and last value of one event.
int audioEventCount(int event);
int audioEventValue(int event);

}  // namespace ferrow
