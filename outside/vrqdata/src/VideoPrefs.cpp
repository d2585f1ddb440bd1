#include "vrqdata/VideoPrefs.h"

#include <ace/Guard_T.h>
#include <windows.h>

#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"

namespace VRQ {
namespace Data {

void VideoPrefs::notifyChanged() {
  if (!listenersEnabled()) return;
  videoPrefsHandlers_.callHandlers(&IVideoPrefsHandler::onVideoPrefsChanged);
}

void VideoPrefs::setVideoPrefsValues(bool enabled, bool autoTransmit, bool receiveOnly) {
  bool changed = setVideoEnabledQuietly(enabled);
  changed |= setAutoTransmitQuietly(autoTransmit);
  changed |= setReceiveOnlyQuietly(receiveOnly);
  if (changed) notifyChanged();
}

void VideoPrefs::setVideoPrefsValues(int videoConfig, bool receiveOnly, bool autoTransmit,
                                     const std::wstring& videoParams) {
  bool changed = setVideoConfigQuietly(videoConfig);
  // "No video" switches video off for the calls; any other configuration on.
  changed |= setVideoEnabledQuietly(videoConfig != 0);
  changed |= setReceiveOnlyQuietly(receiveOnly);
  changed |= setAutoTransmitQuietly(autoTransmit);
  changed |= setVideoParamsQuietly(videoParams);
  if (changed) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
