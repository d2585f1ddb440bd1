#pragma once
// Ferrow's exported functions, as callers link against them (C++ linkage).
// 0 means success; see each family's source for its own result codes.

#include <com/guid.h>
#include <kernel/base.h>

#define FERROW_API __attribute__((visibility("default")))

// The Winsock QoS flow specification stored by RtpSetAudioFlowSpec.
typedef ULONG SERVICETYPE;
struct FLOWSPEC {
  ULONG TokenRate;
  ULONG TokenBucketSize;
  ULONG PeakBandwidth;
  ULONG Latency;
  ULONG DelayVariation;
  SERVICETYPE ServiceType;
  ULONG MaxSduSize;
  ULONG MinimumPolicedSize;
};

// What a packet processor is handed.
enum PacketKind { PK_RtpOut = 0, PK_RtpIn = 1, PK_RtcpOut = 2, PK_RtcpIn = 3 };

// The caller's packet processor, called for every packet in both directions,
// from the receive threads and the engine's sending thread at once. Incoming
// packets: in and out are the same 64 KiB buffer holding the datagram,
// outLength starts at its length; the processor works in place and leaves
// the new length (0 or less drops the packet). Outgoing packets: out is a
// 64 KiB scratch buffer and outLength starts at 0; a positive outLength sends
// the first outLength bytes of out instead of the packet, and a negative
// result drops the packet (a protection that failed never sends it in clear).
class FERROW_API IRtpApiPacketProc {
 public:
  virtual int packetProc(PacketKind kind, const unsigned char* in, int inLength, unsigned char* out,
                         int& outLength) = 0;

 protected:
  virtual ~IRtpApiPacketProc() = default;
};

// Engine life cycle.
FERROW_API int MixerInitialize(int unused, char* traceFile);
FERROW_API int RtpTerminateGips();
FERROW_API int RtpGetVersion(char* buffer, int length);

// RTP session and transport.
FERROW_API int RtpOpenSession(char* sendToHost, char* localHost, unsigned int sendPort, unsigned int recvPort,
                              unsigned int frameRate, int dscp, int rate, bool plainSockets);
FERROW_API int RtpCloseSession();
FERROW_API int RtpOpenSession2(char*, unsigned int, unsigned int, unsigned int);
FERROW_API int RtpCloseSession2();
FERROW_API int RtpReceiveOnlySession(int receiveOnly);
FERROW_API int RtpMuteTransmitter(int mute);
FERROW_API int RtpMuteTransmitter2(int mute);
FERROW_API int RtpSetRtcpCname(char* cname);
FERROW_API int RtpSetPacketProc(IRtpApiPacketProc* processor);
FERROW_API int GipsSetExternalTransport(bool enable);
FERROW_API int RefreshAudioStreamingQos(int dscp, int rate);

// Audio format and devices.
FERROW_API int AudioSetFormat(unsigned int waveFormat, int codecType);
FERROW_API void AudioSetDeviceGuid(const GUID& device, bool isCapture);
FERROW_API unsigned int GetWaveIDFromDSoundGUID(GUID device);
FERROW_API long GetDSDeviceNameFromGUID(GUID device, wchar_t* description, int descriptionLength,
                                        wchar_t* interfaceName, int interfaceLength);
FERROW_API int CheckAudioInUse();
FERROW_API int AudioOpenPlayer();
FERROW_API int AudioOpenRecorder();
FERROW_API int AudioStreamSendStatus();
FERROW_API int AudioStreamReEnableRecorder();
FERROW_API int AudioStreamSendWave(char*, int);

// Mixer levels.
FERROW_API int MixerGetMicLevel();
FERROW_API int MixerSetMicLevel(int level);
FERROW_API int MixerGetPlaybackLevel();
FERROW_API int MixerSetPlaybackLevel(int level);

// DTMF.
FERROW_API int AudioEnableDTMFComfortTone(int enable);
FERROW_API int AudioPlayDTMFComfortTone(int event);
FERROW_API int AudioStreamSendDTMF(int event);
FERROW_API int AudioSetDTMF2833Codec(int payloadType);
FERROW_API int AudioStreamSendDTMF2833(int event, int unused);

// Voice processing.
FERROW_API int RtpSetAGC(int agc);
FERROW_API int RtpSetMicBoost(int value);
FERROW_API int SetSpeakerPhoneParameters(int enable, int, int, int);
FERROW_API int RtpSetVADStatus(int enable);
FERROW_API int RtpGetVADStatus();
FERROW_API int RtpGetVoiceActivityIndicator();
FERROW_API int RtpSetHPFilter(int on);
FERROW_API int RtpEnablePlc(int mode);
FERROW_API int RtpVerifySourcePort(int on);
FERROW_API int SetBackgroundNoise(int level);

// Session statistics.
FERROW_API int RtpLastRecvLostPacketPercent1();
FERROW_API int RtpLastRecvPacketCount1();
FERROW_API int RtpLastRecvLostPacketCount1();
FERROW_API int RtpTotalRecvLostPacketPercent1();
FERROW_API int RtpTotalRecvPacketCount1();
FERROW_API int RtpTotalRecvLostPacketCount1();
FERROW_API int RtpTotalRecvOutOfOrderPacketCount1();
FERROW_API int RtpLastRecvLostPacketPercent2();
FERROW_API int RtpLastRecvPacketCount2();
FERROW_API int RtpLastRecvLostPacketCount2();
FERROW_API int RtpTotalRecvLostPacketPercent2();
FERROW_API int RtpTotalRecvPacketCount2();
FERROW_API int RtpTotalRecvLostPacketCount2();
FERROW_API int RtpTotalRecvOutOfOrderPacketCount2();
FERROW_API int RtpGetLocalVoiceActivity1();
FERROW_API int RtpGetRemoteVoiceActivity1();
FERROW_API int RtpGetLocalVoiceActivity2();
FERROW_API int RtpGetRemoteVoiceActivity2();
FERROW_API int RtpGetQoSWarning();
FERROW_API int RtpHadMicBoostDisablingSession();

// QoS marking.
FERROW_API void RtpSetAudioFlowSpec(const FLOWSPEC* spec);
FERROW_API void RtpSetFlowSpec(const FLOWSPEC* spec);
FERROW_API int RtpEnableGQOSDiffServRegistryKeys(int dscp);

// Event log and system queries.
FERROW_API void ReleaseAudioEventLogFile();
FERROW_API void SetRtpApiLogPath(const char* folder);
FERROW_API int WinXP_or_2000();
FERROW_API int WinXP();
FERROW_API int WinVista();
