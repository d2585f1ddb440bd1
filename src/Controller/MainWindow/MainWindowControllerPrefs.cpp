// Keeping the network library in line with the preferences (media, identity,
// typing indication), the Telvox mode, and the re-login after a route change
// or a resume.

#include "Controller/MainWindow/MainWindowController.h"
#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {


}  // namespace

void MainWindowController::updateMediaSettings() {
  VRQ_TRACE_FUNCTION();
  const Data::AudioPrefs& audio = prefs_.getAudioPrefs();
  const Data::ConnectionPrefs& connection = prefs_.getConnectionPrefs();
  VRQ::Net::Media::AudioParameters parameters;
  parameters.useHighPassFilter = audio.getUseHighPassFilterValue();
  parameters.noiseReductionLevel = audio.getNoiseReductionValue();
  parameters.useNoiseReducer = audio.getUseReducer();
  parameters.alertDevice = audio.getAlertDevice(&parameters.alertDeviceGuid);
  parameters.microphoneDevice = audio.getMicrophoneDevice(true, &parameters.microphoneGuid);
  parameters.speakerDevice = audio.getSpeakerHeadSetDevice(true, &parameters.speakerGuid);
  parameters.selectedCodecs = connection.getSelectedCodecs();
  static const int kPacketTimes[] = {10, 20, 30, 40, 60};
  const int packetTime = connection.getPacketTime();
  if (packetTime >= 0 && packetTime <= 4) parameters.packetTime = kPacketTimes[packetTime];
  parameters.useAGC = audio.getUseAGC();
  parameters.disableMicBoost = audio.getDisableMicBoost();
  net_.setMediaParameters(parameters);
}

void MainWindowController::onConnectionPrefsChanged() { updateMediaSettings(); }
void MainWindowController::onAudioPrefsChanged() { updateMediaSettings(); }

void MainWindowController::onUsernameChanged() {
  VRQ_TRACE_FUNCTION();
  // What was cached belongs to the previous user.
  const std::wstring cache = data_.profiles->getCurrentProfileCachePath();
  if (!cache.empty()) deleteDir(cache);
  Data::UserPrefs& user = prefs_.getUserPrefs();
  user.resetPreferredIdentity();
  user.resetAssociatedURIs();
}

void MainWindowController::onPreferredIdentityChanged() {
  VRQ_TRACE_FUNCTION();
  net_.setPreferredIdentity(prefs_.getUserPrefs().getPreferredIdentity());
}

void MainWindowController::onAssociatedUrisUpdated() { VRQ_TRACE_FUNCTION(); }

void MainWindowController::onIMPrefsChanged() {
  VRQ_TRACE_FUNCTION();
  // The service offers typing notifications and the user keeps them on.
  net_.updateIsTypingProperties(
      (getEnabledFeatures() & VRQ::Data::ServicePackage::TypingIndication) != 0 && prefs_.getIMPrefs().getIsTypingMode() == 1,
      prefs_.getIMPrefs().getIdleTimeout());
}

void MainWindowController::onMultipleModesAvailable() {
  VRQ_TRACE_FUNCTION();
  services_.recursiveQueue->push_back(bindToLife(life_, this, &MainWindowController::showModeSelectionWindow), 5);
}

void MainWindowController::onRoutingInterfaceChanged() {
  VRQ_TRACE_FUNCTION();
  if (isLogout() && reconnectPending_) onBestInterfaceChanged();
}

}  // namespace Controller
}  // namespace VRQ
