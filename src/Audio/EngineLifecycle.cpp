// Engine initialisation and termination, the version, and the audio keys of
// the client ini file.

#include <strings.h>
#include <unistd.h>
#include <voiceengine/VoiceEngine.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "AudioEventLog.h"
#include "FerrowPaths.h"
#include "LibraryState.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "RtpApi.h"
#include "RtpApiInternal.h"

namespace ferrow {
namespace {

// The engine's own lines (channels made, playout started, the first packet
// each way) on the client's MEDIA trace channel.
class EngineLines : public GIPSVETraceCallback {
 public:
  void Print(const char* line) override {
    static const int channel = ::VRQ::DbgMsg::getChannelByName("MEDIA");
    VRQ_TRACE(channel, "[Engine] " << line);
  }
};
// Never destroyed: the engine's threads may trace while the process ends.
EngineLines* const g_engineLines = new EngineLines;

void setFlag(bool& setting, const char* value) { setting = value[0] != '0'; }

// The key's value when the line holds it: the text before the first "=" is
// the key (blanks count), the text up to the next "=" or the line's end is
// the value. A key with nothing after it has no value.
bool matchKey(const std::string& line, const char* key, bool& hasValue, std::string& value) {
  std::size_t equals = line.find('=');
  std::string first = line.substr(0, equals);
  if (first.empty() || ::strcasecmp(first.c_str(), key) != 0) return false;
  hasValue = false;
  if (equals == std::string::npos) return true;
  std::size_t end = line.find('=', equals + 1);
  value = line.substr(equals + 1, end == std::string::npos ? std::string::npos : end - equals - 1);
  hasValue = !value.empty();
  return true;
}

}  // namespace

std::string iniFileCandidate(int which) {
  switch (which) {
    case 0:
      return "./data/Keswin.ini";
    case 1:
      return "../data/Keswin.ini";
    default: {
      // The folder above the program's own: bin/ and data/ lie side by side.
      std::wstring installation = VRQ::getInstallationPath();
      return posixPath(VRQ::toCurrentCodePage(installation)) + "/data/Keswin.ini";
    }
  }
}

void ParseIniFile() {
  FERROW_TRACE_EXPORT("`anonymous namespace'::ParseIniFile");
  std::FILE* file = nullptr;
  for (int which = 0; which < 3 && file == nullptr; ++which) file = std::fopen(iniFileCandidate(which).c_str(), "r");
  if (file == nullptr) return;

  LibraryState& s = state();
  static const char* const keys[] = {"audioTrace", "audioGQOS", "audioFilter", "audioDisableMicBoost", "audio2833PT"};
  int recognised = 0;
  char piece[256];
  while (recognised < 5 && std::fgets(piece, sizeof piece, file) != nullptr) {
    std::string line(piece);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    for (int k = 0; k < 5; ++k) {
      bool hasValue = false;
      std::string value;
      if (!matchKey(line, keys[k], hasValue, value)) continue;
      ++recognised;
      if (!hasValue) break;
      switch (k) {
        case 0:
          setFlag(s.traceEnabled, value.c_str());
          break;
        case 1:
          setFlag(s.gqosEnabled, value.c_str());
          break;
        case 2:
          setFlag(s.sourceFilterEnabled, value.c_str());
          break;
        case 3:
          setFlag(s.micBoostDisabled, value.c_str());
          break;
        case 4: {
          char* end = nullptr;
          errno = 0;
          long number = std::strtol(value.c_str(), &end, 0);
          if (end != value.c_str() && *end == '\0' && errno == 0) s.dtmf2833PayloadType = static_cast<int>(number);
          break;
        }
      }
      break;
    }
  }
  std::fclose(file);
}

}  // namespace ferrow

using namespace ferrow;

int MixerInitialize(int, char* traceFile) {
  FERROW_TRACE_EXPORT("MixerInitialize");
  LibraryState& s = state();
  s.traceEnabled = false;
  s.gqosEnabled = true;
  s.agcEnabled = false;
  s.sourceFilterEnabled = true;
  s.micBoostDisabled = true;
  s.dtmf2833PayloadType = 110;
  ParseIniFile();

  s.recordingDeviceCount = waveInGetNumDevs();
  CountAudioEvent(le_MixerInitialize, s.recordingDeviceCount);
  if (s.recordingDeviceCount == 0) return 0;
  if (s.base == nullptr) return s.recordingDeviceCount;

  s.engineInitResult = 0;
  if (s.base->GIPSVE_Init(0, 0, 0, false, false, 1) == -1) {
    s.engineInitResult = s.base->GIPSVE_LastError();
    CountAudioEvent(le_GIPSVE_Init, s.engineInitResult);
    FlushAudioEvents();
    return s.recordingDeviceCount;
  }
  s.base->GIPSVE_SetTraceCallback(g_engineLines);
  if (s.traceEnabled) {
    if (traceFile != nullptr && *traceFile != '\0') s.base->GIPSVE_SetTraceFileName(traceFile);
    s.base->GIPSVE_SetTraceStatus(1, 0);
  }
  return s.recordingDeviceCount;
}

int RtpTerminateGips() {
  FERROW_TRACE_EXPORT("RtpTerminateGips");
  FERROW_ADVUSER("RtpTerminateGips");
  LibraryState& s = state();
  if (s.base == nullptr) return 0;
  if (s.traceEnabled) s.base->GIPSVE_SetTraceStatus(0, 0);
  return s.base->GIPSVE_Terminate();
}

int RtpGetVersion(char* buffer, int length) {
  FERROW_TRACE_EXPORT("RtpGetVersion");
  LibraryState& s = state();
  if (s.base == nullptr) return 0;
  return s.base->GIPSVE_GetVersion(buffer, length);
}
