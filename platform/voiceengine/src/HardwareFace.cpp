/*
 * Passes the choice of sound devices to the core and reports whether the chosen ones are
 * available.
 */
#include "Interfaces.h"

namespace voiceengine {

int HardwareFace::GIPSVE_SetSoundDevices(int recordingIndex, int playoutIndex, bool disableMicBoost, bool,
                                         int recordingChannel) {
  if (recordingChannel < 0 || recordingChannel > 2) return core_.fail(GIPSVE_ERR_INVALID_ARGUMENT);
  return core_.setSoundDevices(recordingIndex, playoutIndex, disableMicBoost);
}

// The return value is 0 even for an unavailable device; the answer is in isAvailable.
int HardwareFace::GIPSVE_GetPlayoutDeviceStatus(bool& isAvailable) {
  isAvailable = core_.deviceAvailable(false);
  return 0;
}

int HardwareFace::GIPSVE_GetRecordingDeviceStatus(bool& isAvailable) {
  isAvailable = core_.deviceAvailable(true);
  return 0;
}

}  // namespace voiceengine
