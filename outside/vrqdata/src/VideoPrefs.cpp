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
  bool changed = setBool("VideoEnabled", enabled, isVideoEnabled());
  changed |= setBool("AutoTransmit", autoTransmit, getAutoTransmit());
  changed |= setBool("ReceiveOnly", receiveOnly, getReceiveOnly());
  if (changed) notifyChanged();
}

void VideoPrefs::setVideoPrefsValues(int videoConfig, bool receiveOnly, bool autoTransmit,
                                     const std::wstring& videoParams) {
  bool changed = setInt("VideoConfig", videoConfig, getVideoConfig());
  // "No video" switches video off for the calls; any other configuration on.
  changed |= setBool("VideoEnabled", videoConfig != 0, isVideoEnabled());
  changed |= setBool("ReceiveOnly", receiveOnly, getReceiveOnly());
  changed |= setBool("AutoTransmit", autoTransmit, getAutoTransmit());
  changed |= setString("VideoParams", videoParams, getVideoParams());
  if (changed) notifyChanged();
}

}  // namespace Data
}  // namespace VRQ
