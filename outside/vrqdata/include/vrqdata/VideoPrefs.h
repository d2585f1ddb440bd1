#pragma once
// Video in calls.

#include <string>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsGroup.h"

namespace VRQ {
namespace Data {

class VideoPrefs : public PrefsGroup {
 public:
  class IVideoPrefsHandler {
   public:
    virtual ~IVideoPrefsHandler() = default;
    virtual void onVideoPrefsChanged() = 0;
  };

  VideoPrefs() : PrefsGroup("Video") {}

  VRQ_PREF_BOOL(getAutoTransmit, setAutoTransmit, "AutoTransmit", false)
  VRQ_PREF_BOOL(getReceiveOnly, setReceiveOnly, "ReceiveOnly", false)
  VRQ_PREF_BOOL(isVideoEnabled, setVideoEnabled, "VideoEnabled", true)
  VRQ_PREF_INT(getVideoConfig, setVideoConfig, "VideoConfig", 0)
  VRQ_PREF_STRING(getVideoParams, setVideoParams, "VideoParams", L"")
  HandlerList<IVideoPrefsHandler> videoPrefsHandlers_;

  // Video may be offered: enabled and not receive-only.
  bool canOfferVideo() const { return isVideoEnabled() && !getReceiveOnly(); }
  void setVideoPrefsValues(bool enabled, bool autoTransmit, bool receiveOnly);
  // What the preferences window's video page commits: the configuration
  // (0 none, 1 to 4 and 6 the bandwidth classes, 5 custom), the two boxes
  // and the configurator's parameters; one notification. Video is enabled
  // exactly when the configuration is not "no video".
  void setVideoPrefsValues(int videoConfig, bool receiveOnly, bool autoTransmit, const std::wstring& videoParams);

 protected:
  void notifyChanged() override;
};

}  // namespace Data
}  // namespace VRQ
