/*
 * Connects the wizard pages to the profile's preferences, the media manager and the video
 * configurator, all reached through singletons. Settings pass straight through to the preference
 * groups, with no copy held here. The audio test runs as a chain of one-shot timers:
 * startAudioConfig begins it, each getAudioActivity reports the levels and schedules the next, and
 * stopAudioConfig breaks it. Camera set-up finishes later through a callback. Both kinds of
 * callback are bound to life_, so they do not reach a destroyed controller.
 */
#include "Controller/Wizards/ConfigWizardController.h"

#include <map>

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/LocalAddresses.h"
#include "vrqnetwork/MediaManager.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {
namespace Controller {

namespace {

Data::PreferencesManager& prefs() { return Data::PreferencesManager::instance(); }
Net::Media::MediaManager& media() { return Net::Media::MediaManager::instance(); }
Net::Media::ZvVideo::TessalyVideoConfigurator& configurator() {
  return Net::Media::ZvVideo::TessalyVideoConfigurator::instance();
}

// The video configurations the connection speeds select.
const int kNoVideo = 0;
const int kCustomVideo = 5;

// Only the directions 1 and 2 count as sending; every other value is treated as unable to send.
bool canSend(int direction) { return direction == 1 || direction == 2; }

// The entry the active index names; an empty one when it names none (a new
// profile has no entry).
Data::NetworkConfig activeEntry() {
  // Returns a copy, since the list is a local one that is gone when the function returns. The
  // index is checked at both ends because the stored value may be negative or lie past the list.
  const Data::NetworkPrefs& network = prefs().getNetworkPrefs();
  const std::vector<Data::NetworkConfig> entries = network.getProxies();
  const int index = network.getActiveProxy();
  return index >= 0 && index < static_cast<int>(entries.size()) ? entries[index] : Data::NetworkConfig();
}

}  // namespace

// Both sources have working defaults that the setters can replace. The call state is asked afresh
// at each use, not captured here.
ConfigWizardController::ConfigWizardController()
    : localAddresses_(&VRQ::getLocalAddresses),
      hasActiveCall_([] { return SessionListenersManager::instance().hasActiveCall(); }) {
  VRQ_TRACE_FUNCTION();
}

// Liveness ends before the timer is cancelled, so a reading already queued cannot get in between.
ConfigWizardController::~ConfigWizardController() {
  VRQ_TRACE_FUNCTION();
  // A camera configuration still running finds nobody to tell.
  life_.end();
  stopMonitoring();
}

void ConfigWizardController::viewAttached() { VRQ_TRACE_FUNCTION(); }
void ConfigWizardController::viewDetached() { VRQ_TRACE_FUNCTION(); }

std::wstring ConfigWizardController::getUserName() const {
  VRQ_TRACE_FUNCTION();
  return prefs().getUserPrefs().getUserName();
}

void ConfigWizardController::setUserName(const std::wstring& name) {
  VRQ_TRACE_FUNCTION();
  prefs().getUserPrefs().setUserName(name);
}

Data::Settings3GPP ConfigWizardController::get3GPPSettings() const {
  VRQ_TRACE_FUNCTION();
  const Data::NetworkPrefs& network = prefs().getNetworkPrefs();
  Data::Settings3GPP settings;
  settings.use3gpp = network.use3gppMode(false);
  settings.useAka = network.useAkaAuth(false);
  settings.privateUserId = network.getPrivateUserId();
  settings.encryptionKey = network.getEncryptionKey();
  settings.detectFirewall = network.detectFirewall(false);
  return settings;
}

// The firewall flag has a setter of its own, so storing the settings takes two calls.
void ConfigWizardController::set3GPPSettings(const Data::Settings3GPP& settings) {
  VRQ_TRACE_FUNCTION();
  Data::NetworkPrefs& network = prefs().getNetworkPrefs();
  network.set3GPPSettings(settings.use3gpp, settings.useAka, settings.privateUserId, settings.encryptionKey);
  network.setDetectFirewall(settings.detectFirewall);
}

std::wstring ConfigWizardController::getProxyAddress() const {
  VRQ_TRACE_FUNCTION();
  return activeEntry().proxyAddress;
}

std::wstring ConfigWizardController::getDomainName() const {
  VRQ_TRACE_FUNCTION();
  return activeEntry().domain;
}

// Builds a complete entry from just two strings: the keep-alive timer comes from KeswinIni and the
// three ports from the network defaults.
void ConfigWizardController::setNetworkValues(const std::wstring& proxy, const std::wstring& domain) {
  VRQ_TRACE_FUNCTION();
  Data::NetworkPrefs& network = prefs().getNetworkPrefs();
  Data::NetworkConfig entry;
  entry.proxyAddress = proxy;
  entry.domain = domain;
  entry.firewallKeepAliveTimer = Data::KeswinIni::instance().getDefaultFireTimer();
  entry.tlsPort = network.getDefaultTLSPort();
  entry.tcpPort = network.getDefaultTCPPort();
  entry.udpPort = network.getDefaultUDPPort();
  // The wizard's entry is the profile's only one, so it is the default.
  entry.isDefault = true;
  // The domain is entered with an explicit "no location" selection.
  std::map<std::wstring, Data::LocationSelection> locations;
  Data::LocationSelection none;
  none.locationId = Data::LocationSelection::kNoLocation;
  locations[domain] = none;
  // Index 0 names the single entry in the list as the active one, which is where getProxyAddress
  // and getDomainName look.
  network.setNetworkPrefsValues({entry}, 0, locations, false, false);
}

std::vector<std::string> ConfigWizardController::getAllIPAddr() const {
  VRQ_TRACE_FUNCTION();
  // Calling an empty std::function would throw, so a cleared source means no addresses.
  return localAddresses_ ? localAddresses_() : std::vector<std::string>();
}

void ConfigWizardController::setCurrentIPAddr(const std::wstring& ipAddy) {
  VRQ_TRACE_FUNCTION();
  prefs().getUserPrefs().setActiveIPAddr(ipAddy);
}

int ConfigWizardController::getConnectionSpeed() const {
  VRQ_TRACE_FUNCTION();
  return prefs().getConnectionPrefs().getStoredConnectionSpeed();
}

// The speed is stored first and unconditionally; the video part may still be skipped, either for
// the present configuration or for a speed outside the three known ones.
void ConfigWizardController::setConnectionSpeed(int speed) {
  VRQ_TRACE_FUNCTION_ARGS("speed=" << speed);
  prefs().getConnectionPrefs().setConnectionSpeed(static_cast<Data::ConnectionSpeed::Enum>(speed));
  Data::VideoPrefs& video = prefs().getVideoPrefs();
  const int config = video.getVideoConfig();
  // No video and custom video are not tied to the speed, so a new speed must not overwrite them.
  if (config == kNoVideo || config == kCustomVideo) return;
  int selected = 0;
  switch (speed) {
    case Data::ConnectionSpeed::Low:
      selected = 1;
      break;
    case Data::ConnectionSpeed::Medium:
      selected = 2;
      break;
    case Data::ConnectionSpeed::High:
      selected = 3;
      break;
    // An unknown speed leaves the video configuration as it was.
    default:
      return;
  }
  video.setVideoConfig(selected);
  // The empty Functor means nobody is told when the selection completes.
  configurator().selectConfiguration(selected, Functor());
}

// The checks run from the most specific reason to the least, so that the user sees the box that
// fits. Polling begins only once the media manager has accepted the start, so isAudioConfigRunning
// stays false after a refusal.
bool ConfigWizardController::startAudioConfig() {
  VRQ_TRACE_FUNCTION();
  // With no source set, the call check is skipped.
  if (hasActiveCall_ && hasActiveCall_()) {
    messageBox(this, L"AUDIOWIZARD_ACTIVECALL_MSG", L"AUDIOWIZARD_ACTIVECALL_TITLE", 0, 3, 0);
    return false;
  }
  if (!media().isAudioAvailable()) {
    messageBox(this, L"AUDIOWIZARD_SOUNDCARDINUSE_MSG", L"AUDIOWIZARD_SOUNDCARDINUSE_TITLE", 0, 3, 0);
    return false;
  }
  if (!media().startAudioConfiguration()) {
    // Refused below us all the same (a call the library holds, no devices).
    messageBox(this, L"AUDIOWIZARD_SOUNDCARDINUSE_MSG", L"AUDIOWIZARD_SOUNDCARDINUSE_TITLE", 0, 3, 0);
    return false;
  }
  startMonitoring();
  return true;
}

// Polling ends before the media side does, so no new reading is scheduled against a stopped
// configuration.
void ConfigWizardController::stopAudioConfig() {
  VRQ_TRACE_FUNCTION();
  stopMonitoring();
  media().stopAudioConfiguration();
}

// Schedules a single reading, 185 * 1000 = 185000 microseconds ahead; getAudioActivity calls this
// again for the next one. Because the next wait starts after the handlers return, slow handlers
// stretch the interval and readings do not pile up.
void ConfigWizardController::startMonitoring() {
  monitoring_ = true;
  ActionQueue* queue = timerQueue_ != nullptr ? timerQueue_ : getMainActionQueue();
  monitorTimer_ = timerScheduler_.schedule(bindToLife(life_, this, &ConfigWizardController::getAudioActivity), queue,
                                           ACE_Time_Value(0, kAudioPollMs * 1000), false);
}

// Cancelling covers a timer still waiting; clearing the flag covers a reading that is already on
// its way and will find monitoring_ false.
void ConfigWizardController::stopMonitoring() {
  if (monitorTimer_ != nullptr) timerScheduler_.cancel(monitorTimer_);
  monitorTimer_ = nullptr;
  monitoring_ = false;
}

void ConfigWizardController::getAudioActivity() {
  // The timer that brought us here has run: its handle is spent.
  monitorTimer_ = nullptr;
  if (!monitoring_) return;
  const int mic = media().getLocalVoiceActivity();
  const int speakers = media().getRemoteVoiceActivity();
  // A handler may call stopAudioConfig from here. The handle was cleared above, so that stop does
  // not cancel the timer that has just run.
  audioActivityHandlers_.callHandlers(&IAudioActivityEventHandler::onAudioActivityValuesChanged, mic, speakers);
  // Checked again because a handler may have ended the test.
  if (monitoring_) startMonitoring();
}

void ConfigWizardController::launchAudioPropertyPage() {
  VRQ_TRACE_FUNCTION();
  showAudioSettingsDialog();
}

// Makes three selections in a row, and only the last carries a callback, so the handlers hear
// once, after configuration 8. The result does not come back from this call but through
// onCameraConfigFinished.
void ConfigWizardController::configureTwoWayVideo() {
  VRQ_TRACE_FUNCTION();
  configurator().selectConfiguration(2, Functor());
  configurator().selectConfiguration(7, Functor());
  configurator().selectConfiguration(
      8, bindToLife(life_, this, &ConfigWizardController::notifyCameraConfigFinishedHandlers));
}

void ConfigWizardController::notifyCameraConfigFinishedHandlers() {
  VRQ_TRACE_FUNCTION();
  // Success needs both a connected camera and a direction that can send; a camera alone is not
  // enough.
  const bool success = configurator().isCameraConnected() && canSend(configurator().getSupportedVideoDirection());
  cameraConfigFinishedHandlers_.callHandlers(&ICameraConfigFinishedHandler::onCameraConfigFinished, success);
}

// Reads what the configurator supports now, so it belongs after the camera configuration has
// finished. Automatic transmission is switched on even when the profile becomes receive-only.
void ConfigWizardController::updateVideoPrefs() {
  VRQ_TRACE_FUNCTION();
  const bool receiveOnly = !canSend(configurator().getSupportedVideoDirection());
  Data::VideoPrefs& video = prefs().getVideoPrefs();
  video.setReceiveOnly(receiveOnly);
  video.setAutoTransmit(true);
  // The configurator's state is kept as one opaque string, widened from UTF-8 for the preferences.
  video.setVideoParams(fromUtf8(configurator().save()));
}

}  // namespace Controller
}  // namespace VRQ
