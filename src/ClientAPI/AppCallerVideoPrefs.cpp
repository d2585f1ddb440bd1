// The video preferences. A new configuration is not stored as asked: the
// configurator sets it up, and what it reached is saved once it is done,
// whose notification answers the caller. While the configurator is busy, or
// a call's video runs, the request is refused with the stored values.
#include <algorithm>

#include "ClientAPI/ApiReports.h"
#include "ClientAPI/AppCaller2Impl.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {
namespace ClientAPI {

namespace {

using Net::Media::ZvVideo::TessalyVideoConfigurator;

// The selections that switch receive-only on and off.
constexpr int kReceiveOnlyType = 6;
constexpr int kSendAndReceiveType = 7;
// The sixth preference configuration, which the API does not name.
constexpr int kSixthConfig = 6;
constexpr int kSixthConfigType = 12;

}  // namespace

int toPrefsConfigType(VRQClientAPI::API__VideoConfig videoConfig, const Data::ProvisioningManager& provisioning,
                      const Data::ConnectionPrefs& connection) {
  const auto package = provisioning.getServicePackage();
  if (package != nullptr && package->isReceived() && !package->hasFeature(Data::ServicePackage::Video)) return 0;
  // The connection allows no more than its class; nothing bounds it below.
  switch (connection.getConnectionSpeed()) {
    case Data::ConnectionSpeed::Low:
      return std::min(videoConfig, 1);
    case Data::ConnectionSpeed::Medium:
      return std::min(videoConfig, 2);
    default:
      return videoConfig;
  }
}

int toPrefsConfigType(TessalyVideoConfigurator::VideoConfigurationState state) {
  const int s = static_cast<int>(state);
  if (s < 0 || s > 29) return 0;
  // The configurator's states repeat every eight; six of them are ours.
  static const int kByState[8] = {2, 3, 4, 1, 5, 6, 0, 0};
  return kByState[s % 8];
}

TessalyVideoConfigurator::VideoConfigurationType toTvcConfigType(int prefsConfig) {
  if (prefsConfig >= 0 && prefsConfig <= 5) return TessalyVideoConfigurator::VideoConfigurationType(prefsConfig);
  if (prefsConfig == kSixthConfig) return TessalyVideoConfigurator::VideoConfigurationType(kSixthConfigType);
  VRQ_TRACE_ERROR("Invalid VideoConfig: " << prefsConfig);
  return TessalyVideoConfigurator::VideoConfigurationType(0);
}

void AppCaller2Impl::retrieveVideoPrefsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated VideoPrefs retrieval");
  reportVideoPrefs(dispatch_, managers_.data.prefs.getVideoPrefs());
}

void AppCaller2Impl::setVideoPrefsImpl(VRQClientAPI::API__VideoConfig videoConfig, bool receiveOnly,
                                       bool autoTransmit) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "VideoPrefs changes from API: videoConfig="
                                      << videoConfig << " receiveOnly=" << (receiveOnly ? 1 : 0)
                                      << " autoTransmit=" << (autoTransmit ? 1 : 0));
  TessalyVideoConfigurator& tvc = managers_.videoConfigurator;
  if (tvc.configuringVideo() || tvc.isVideoInProgress()) {
    reportVideoPrefs(dispatch_, managers_.data.prefs.getVideoPrefs());
    return;
  }
  setPendingAutoTransmit(autoTransmit);
  tvc.selectConfiguration(toTvcConfigType(toPrefsConfigType(videoConfig, managers_.data.provisioning,
                                                            managers_.data.prefs.getConnectionPrefs())),
                          Functor());
  tvc.selectConfiguration(receiveOnly ? kReceiveOnlyType : kSendAndReceiveType,
                          bindToLife(life_, this, &AppCaller2Impl::saveVideoPrefs));
}

// What the configurator reached, which may differ from the request.
void AppCaller2Impl::saveVideoPrefs() {
  VRQ_TRACE_FUNCTION();
  TessalyVideoConfigurator& tvc = managers_.videoConfigurator;
  const int direction = tvc.getSupportedVideoDirection();
  // Only directions 1 and 2 send.
  const bool receiveOnly = direction != 1 && direction != 2;
  const std::wstring params = fromUtf8(tvc.save());
  const int config =
      toPrefsConfigType(TessalyVideoConfigurator::VideoConfigurationState(tvc.getVideoConfigurationState()));
  Data::VideoPrefs& video = managers_.data.prefs.getVideoPrefs();
  setAnswered(video, dispatch_, reportVideoPrefs,
              [&] { video.setVideoPrefsValues(config, receiveOnly, pendingAutoTransmit(), params); });
}

void AppCaller2Impl::onVideoPrefsChanged() { reportVideoPrefs(dispatch_, managers_.data.prefs.getVideoPrefs()); }

void AppCaller2Impl::setPendingAutoTransmit(bool autoTransmit) {
  std::lock_guard<std::mutex> lock(stateMutex_);
  pendingAutoTransmit_ = autoTransmit;
}

bool AppCaller2Impl::pendingAutoTransmit() const {
  std::lock_guard<std::mutex> lock(stateMutex_);
  return pendingAutoTransmit_;
}

}  // namespace ClientAPI
}  // namespace VRQ
