#include "AudioEventLog.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <thread>

#include "FerrowPaths.h"
#include "Misc/FileUtils.h"

namespace ferrow {
namespace {

const char* const kNames[le_MaxLogableEvent] = {
    "le_MixerInitialize",
    "le_RtpEnableGQOSDiffServRegistryKeys",
    "le_GIPSVE_MuteMic",
    "le_SetRegValue_setServiceTypeGuaranteed",
    "le_SetRegValue_setEnablePriorityBoost",
    "le_SetRegValue_setEnableRSVP",
    "le_SetRegValue_setDisableUserTOSSetting",
    "le_RtpSetDiffServeCode",
    "le_WinXP_or_2000",
    "le_GIPSVE_SetSendGQOS",
    "le_GIPSVE_SetSendTOS",
    "le_RtpSetTOSByte",
    "le_RtpSetRtcpCname",
    "le_RtpSetAGC",
    "le_GIPSVE_GetECStatus",
    "le_GIPSVE_SetECStatus",
    "le_AudioSetFormat",
    "le_GetWaveDevId_In",
    "le_GetWaveDevId_Out",
    "le_GIPSVE_SetSoundDevices",
    "le_GIPSVE_SetDTMFFeedbackStatus",
    "le_GIPSVE_CreateChannel",
    "le_GIPSVE_SetMicVolume",
    "le_GIPSVE_SetSpeakerVolume",
    "le_GIPSVE_GetInputLevel",
    "le_AudioEnableDTMFComfortTone",
    "le_SetSpeakerPhoneParameters",
    "le_AudioPlayDTMFComfortTone",
    "le_AudioStreamSendDTMF",
    "le_GIPSVE_SendDTMF",
    "le_AudioSetDTMF2833Codec",
    "le_AudioStreamSendDTMF2833",
    "le_GIPSVE_SetDTMFPayloadType",
    "le_CheckAudioInUse",
    "le_GIPSVE_GetPlayoutDeviceStatus",
    "le_GIPSVE_GetRecordingDeviceStatus",
    "le_RtpMuteTransmitter",
    "le_RtpOpenSession",
    "le_GIPSVE_GetCodec",
    "le_GIPSVE_SetAGCStatus",
    "le_GIPSVE_GetAGCStatus",
    "le_GIPSVE_SetSendCodec",
    "le_GIPSVE_SetRecPort",
    "le_GIPSVE_StartListen",
    "le_GIPSVE_SetSendDestination",
    "le_GIPSVE_StartSend",
    "le_GIPSVE_StartPlayout",
    "le_GIPSVE_SetRTCPCNAME",
    "le_GIPSVE_EnableRTCP",
    "le_RtpCloseSession",
    "le_GIPSVE_StopPlayout",
    "le_GIPSVE_StopSend",
    "le_GIPSVE_StopListen",
    "le_GIPSVE_DeleteChannel",
    "le_GIPSVE_RTCPStat",
    "le_GIPSVE_Init",
    "le_RTCPStat_frac_lost",
    "le_RTCPStat_cum_lost",
    "le_RTCPStat_ext_max",
    "le_RTCPStat_jitter",
    "le_RTCPStat_rt_delay",
    "le_GIPSVE_GetOutputLevel",
    "le_GIPSVE_SetRecPayloadType",
    "le_GIPSVE_SetFilterPort",
    "le_GIPSVE_SetRecPort_QOSchk",
    "le_GIPSVE_GetSendGQOS",
    "le_WinXP",
    "le_RtpSetMicBoost",
    "le_GIPSVE_InitEncryption",
    "le_GIPSVE_EnableEncryption",
    "le_GIPSVE_DisableEncryption",
    "le_WinVista",
    "le_GIPSVE_SetChannelOutputVolumeScaling",
};

int g_counts[le_MaxLogableEvent];
int g_values[le_MaxLogableEvent];
std::string g_folder;
std::FILE* g_file = nullptr;

// The lock that keeps the lines of several writers apart: a lock file beside
// the log it guards, shared by every process that writes there (and inside
// the per-user folder, where everything of the user's belongs), and a mutex
// for the threads of this one (a file lock does not tell them apart). With
// no log folder yet there is no file to guard. It is waited for a few
// seconds at most: a writer that hangs must not stop calls, and lines written
// without it are at worst interleaved.
class EventLogLock {
 public:
  EventLogLock() {
    if (!threads().acquire(std::chrono::seconds(5))) return;
    ownsThreads_ = true;
    fd_ = ::open((audioEventLogFolder() + "/ZvAudioEventMutex.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return;
    for (int attempt = 0; attempt < 500; ++attempt) {
      if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::close(fd_);
    fd_ = -1;
  }
  ~EventLogLock() {
    if (fd_ >= 0) {
      ::flock(fd_, LOCK_UN);
      ::close(fd_);
    }
    if (ownsThreads_) threads().release();
  }
  EventLogLock(const EventLogLock&) = delete;
  EventLogLock& operator=(const EventLogLock&) = delete;

 private:
  // A mutex waited for a bounded time, made of a plain mutex and a condition:
  // std::timed_mutex waits through pthread_mutex_clocklock, which the thread
  // sanitizer does not follow, so that each release looked like the unlock
  // of a mutex nobody held.
  class BoundedMutex {
   public:
    bool acquire(std::chrono::seconds patience) {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!freed_.wait_for(lock, patience, [this] { return !held_; })) return false;
      held_ = true;
      return true;
    }
    void release() {
      {
        std::lock_guard<std::mutex> lock(mutex_);
        held_ = false;
      }
      freed_.notify_one();
    }

   private:
    std::mutex mutex_;
    std::condition_variable freed_;
    bool held_ = false;
  };
  static BoundedMutex& threads() {
    static BoundedMutex m;
    return m;
  }
  int fd_ = -1;
  bool ownsThreads_ = false;
};

void WriteAudioEventLine(int event, int value, int count) {
  timeval now{};
  ::gettimeofday(&now, nullptr);
  std::tm local{};
  ::localtime_r(&now.tv_sec, &local);
  EventLogLock lock;
  if (g_file == nullptr) return;
  std::fprintf(g_file, "%50s", kNames[event]);
  std::fprintf(g_file, " %08x", static_cast<unsigned>(value));
  std::fprintf(g_file, " %02d", local.tm_hour);
  std::fprintf(g_file, ":%02d", local.tm_min);
  std::fprintf(g_file, ":%02d", local.tm_sec);
  std::fprintf(g_file, ".%03d", static_cast<int>(now.tv_usec / 1000));
  std::fprintf(g_file, " %8d\n", count);
  std::fflush(g_file);
}

std::FILE* OpenAudioEventLogFile() {
  std::string folder = audioEventLogFolder();
  if (g_folder.empty()) VRQ::createPath(folder);
  std::string older = folder + "/Audio0Env.txt";
  std::string newer = folder + "/Audio1Env.txt";
  std::remove(older.c_str());
  std::rename(newer.c_str(), older.c_str());
  return std::fopen(newer.c_str(), "w");
}

}  // namespace

const char* audioEventName(int event) { return event >= 0 && event < le_MaxLogableEvent ? kNames[event] : ""; }

std::string audioEventLogFolder() {
  // A folder given with backslashes is read as the file layer reads such paths.
  if (!g_folder.empty()) return posixPath(g_folder);
  return userDataFolder() + "/logs";
}

void CountAudioEvent(int event, int value) {
  if (event < 0 || event >= le_MaxLogableEvent) return;
  ++g_counts[event];
  g_values[event] = value;
}

void FlushAudioEvents() {
  for (int event = 0; event < le_MaxLogableEvent; ++event) {
    if (g_counts[event] <= 0) continue;
    WriteAudioEventLine(event, g_values[event], g_counts[event]);
    g_counts[event] = 0;
    g_values[event] = 0;
  }
}

void ReopenAudioEventLog() {
  if (g_folder.empty()) VRQ::createPath(audioEventLogFolder());
  EventLogLock lock;
  if (g_file != nullptr) std::fclose(g_file);
  g_file = OpenAudioEventLogFile();
}

void CloseAudioEventLog() {
  FlushAudioEvents();
  EventLogLock lock;
  if (g_file != nullptr) std::fclose(g_file);
  g_file = nullptr;
}

void setAudioEventLogFolder(const char* folder) {
  if (folder == nullptr || g_folder == folder) return;
  g_folder = folder;
  if (g_file != nullptr) ReopenAudioEventLog();
}

void resetAudioEventLog() {
  {
    EventLogLock lock;
    if (g_file != nullptr) std::fclose(g_file);
    g_file = nullptr;
  }
  g_folder.clear();
  for (int event = 0; event < le_MaxLogableEvent; ++event) g_counts[event] = g_values[event] = 0;
}

int audioEventCount(int event) { return event >= 0 && event < le_MaxLogableEvent ? g_counts[event] : 0; }
int audioEventValue(int event) { return event >= 0 && event < le_MaxLogableEvent ? g_values[event] : 0; }

}  // namespace ferrow
