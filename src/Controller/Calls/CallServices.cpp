#include "Controller/Calls/CallServices.h"

#include "Controller/Devices/PellinetInterface.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/ResourcesManager.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqnetwork/NewCallParams.h"
#include "vrqnetwork/SoundEffect.h"
#include "Misc/FileUtils.h"
#include "ViewKit/Dialogs/UIUtilsServices.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/Sound.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/QuickDialPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqmisc/FullSipAddress.h"
#include "vrqmisc/RingtoneIni.h"
#include "vrqmisc/SipAddress.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SessionLog.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ServicePackage.h"

#include <ctime>
#include <cwchar>

#include <kernel/thread.h>

namespace VRQ {
namespace Controller {

namespace {

Data::PreferencesManager& prefs() { return Data::PreferencesManager::instance(); }

Data::Sound soundOf(CallServices::Sound sound) {
  const Data::AudioPrefs& audio = prefs().getAudioPrefs();
  switch (sound) {
    case CallServices::SoundRingin:
    case CallServices::SoundPrecedenceRingin: return audio.getRinginSound();
    case CallServices::SoundCallWaiting:
    case CallServices::SoundPrecedenceCallWaiting: return audio.getCWToneSound();
    case CallServices::SoundCallPickup: return audio.getCallPickupSound();
    case CallServices::SoundRingback:
    case CallServices::SoundPrecedenceRingback: return audio.getRingbackSound();
    case CallServices::SoundBusy: return audio.getBusyToneSound();
    case CallServices::SoundCallDone: return audio.getCallDoneSound();
    case CallServices::SoundIncomingIM: return audio.getIncomingIMSound();
    case CallServices::SoundPreemption: return audio.getPreemptionTone(true);
    case CallServices::SoundPreemptionHeld: return audio.getPreemptionTone(false);
  }
  return Data::Sound();
}
}  // namespace

CallServices::~CallServices() = default;

Net::INetwork& CallServices::network() { return *Net::INetwork::instance(); }
SessionListenersManager& CallServices::sessions() { return SessionListenersManager::instance(); }
ActionQueue* CallServices::mainQueue() { return getMainActionQueue(); }

int CallServices::autoAnswer() { return Data::KeswinIni::instance().getAutoAnswer(); }
bool CallServices::callWaitingToneOnce() { return Data::KeswinIni::instance().getCallWaitingToneOnce(); }
int CallServices::lingeringSessionsLimit() { return Data::KeswinIni::instance().getLingeringSessionsLimit(); }
bool CallServices::redirectWithQuickDials() { return Data::KeswinIni::instance().getRedirectWithQuickDials(); }
std::wstring CallServices::plusPrefixReplacement() { return Data::KeswinIni::instance().getPlusPrefixReplacement(); }

bool CallServices::hangupClose() { return prefs().getUserIntfPrefs().getHangupClose(); }
int CallServices::skinMode() { return prefs().getUserIntfPrefs().getSkinMode(); }
bool CallServices::ignoreButtonStopsRingTone() { return prefs().getUserIntfPrefs().getIgnoreButtonStopsRingTone(); }
bool CallServices::ignoreButtonDeclines() { return prefs().getMiscPrefs().getIgnoreButton() == 1; }
bool CallServices::autoTransmitVideo() { return prefs().getVideoPrefs().getAutoTransmit(); }
int CallServices::telvoxMode() { return Data::TelvoxModeManager::instance().getTelvoxMode(); }
std::uint32_t CallServices::enabledFeatures() {
  static Data::EnabledFeaturesHelper features;
  return features.getEnabledFeatures();
}
std::wstring CallServices::mailboxId() { return prefs().getVoiceMailPrefs().getMailboxID(); }
std::wstring CallServices::mailboxPassword() {
  return std::wstring(prefs().getVoiceMailPrefs().getPassword().c_str());
}

std::wstring CallServices::voiceMailKey(VoiceMailKey key) {
  const Data::VoiceMailPrefs& vm = prefs().getVoiceMailPrefs();
  switch (key) {
    case KeyReply: return vm.getReplyDigits();
    case KeyCallBack: return vm.getCallBack();
    case KeyPrevious: return vm.getPrevious();
    case KeyNext: return vm.getNext();
    case KeyPlay: return vm.getPlay();
    case KeyDelete: return vm.getDelete();
    case KeyMem1: return vm.getMem1Digits();
    case KeyMem2: return vm.getMem2Digits();
  }
  return std::wstring();
}

std::wstring CallServices::voiceMailAddress() {
  const std::wstring number = prefs().getVoiceMailPrefs().getPhoneNumber();
  if (number.empty()) return std::wstring();
  const Data::NetworkPrefs& network = prefs().getNetworkPrefs();
  const auto proxies = network.getProxies();
  const int active = network.getActiveProxy();
  if (active < 0 || active >= static_cast<int>(proxies.size())) return number;
  return number + L"@" + proxies[static_cast<std::size_t>(active)].domain;
}

bool CallServices::deskPhoneActive() { return PellinetInterface::pairingActive(); }

bool CallServices::isPrecedenceCall(const Net::MlppResourcePriority& priority) {
  return priority.hasPriority() && priority.getValue() > 0;
}

int CallServices::connectionSpeed() { return prefs().getConnectionPrefs().getConnectionSpeed(); }
bool CallServices::videoReceiveOnly() { return prefs().getVideoPrefs().getReceiveOnly(); }
bool CallServices::videoEnabled() { return prefs().getVideoPrefs().isVideoEnabled(); }
bool CallServices::canOfferVideo() { return prefs().getVideoPrefs().canOfferVideo(); }
bool CallServices::callerIdBlocking() { return prefs().getUserSettings().getCallerIdBlocking(); }
std::wstring CallServices::deskPhoneInstance() { return prefs().getk700xPrefs().getSipPhoneInstance(); }
bool CallServices::transferWithQuickDials() { return Data::KeswinIni::instance().getAllowQuickDial(); }

// A package that names no ports has the bridge's usual four.
int CallServices::conferencePorts() {
  auto pack = Data::ProvisioningManager::instance().getServicePackage();
  if (!pack) return -1;
  const std::wstring ports = pack->getValue(L"ConferencePorts");
  return ports.empty() ? 4 : static_cast<int>(std::wcstol(ports.c_str(), nullptr, 10));
}
bool CallServices::mlppEnabled() {
  auto pack = Data::ProvisioningManager::instance().getServicePackage();
  return pack && pack->isMLPPEnabled();
}
bool CallServices::callLogMissing() {
  auto pack = Data::ProvisioningManager::instance().getServicePackage();
  return pack && pack->getValue(L"CallLogMissing") == L"1";
}

std::map<std::wstring, std::wstring> CallServices::quickDials() { return prefs().getQuickDialPrefs().getQuickDialMap(); }
void CallServices::directoryMatches(const std::wstring& text, std::size_t limit, Data::Directory::ContactList& out) {
  Data::Directory::instance().getMatchingResults(text, limit, out);
}
void CallServices::callLogMatches(const std::wstring& text, std::size_t limit, Data::Directory::ContactList& out,
                                  bool flag) {
  Data::SessionLog::instance().getMatchingResults(text, limit, out, flag);
}

std::wstring CallServices::contactRingTone(const std::wstring& address, bool phoneUser) {
  Data::Directory& directory = Data::Directory::instance();
  Data::Directory::ContactList found = directory.getContactsUsingSipInfo(address, phoneUser, false);
  if (found.empty()) found = directory.getContactsUsingSipInfo(extractUserAtDomain(address, true), phoneUser, false);
  return found.empty() ? std::wstring() : found.front().ringSoundPath;
}

bool CallServices::distinctiveTone(const std::wstring& alertInfo, bool firstCall, std::wstring& file, bool& loop,
                                   bool& device) {
  Data::DistinctiveTone tone;
  if (!Data::RingtoneIni::instance().getTone(alertInfo, tone)) return false;
  const Data::DistinctiveTone::Tone& chosen = firstCall ? tone.first : tone.waiting;
  const Data::AudioPrefs& audio = prefs().getAudioPrefs();
  // Without a root of the user's the files are the theme's, as the ini
  // says; never a file of whatever folder the client started in.
  const std::wstring root = audio.getRingtoneThemePathRoot();
  const std::wstring themeFolder = audio.getRingtoneThemeFolder();
  if (chosen.file.empty() || (root.empty() && themeFolder.empty())) return false;
  const std::wstring path = root.empty() ? themeFolder + L"/" + chosen.file : root + chosen.file;
  if (!fileExists(path)) return false;
  file = path;
  loop = chosen.loop;
  device = chosen.device;
  return true;
}

void CallServices::onLocalTransferInitiated(bool announced) {
  VRQ_TRACE(DbgMsg::EntryId, std::string("local transfer initiated, announced ") + (announced ? "1" : "0"));
}
void CallServices::ignorePickupCall(const Data::CallPickupEntry& entry) {
  Data::CallPickupManager::instance().ignorePickupCall(entry);
}
namespace {
bool isRingTone(CallServices::Sound sound) {
  switch (sound) {
    case CallServices::SoundRingin:
    case CallServices::SoundCallWaiting:
    case CallServices::SoundCallPickup:
    case CallServices::SoundPrecedenceRingin:
    case CallServices::SoundPrecedenceCallWaiting:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Only a ring tone plays at the level the slider gave it while the call
// rang; every other tone plays at full volume.
void CallServices::playSound(Sound sound, bool loop, bool always) {
  if (!always && !prefs().getAudioPrefs().getCallSoundsEnabled()) return;
  if (!isRingTone(sound)) setSoundVolume(100);
  soundOf(sound).play(loop);
}

void CallServices::stopSound() { Data::Sound::stopPlaying(); }

void CallServices::playSoundFile(const std::wstring& file, bool loop, bool /*device*/) {
  if (!prefs().getAudioPrefs().getCallSoundsEnabled()) return;
  Data::Sound(file).play(loop);
}

// The call sounds play through the data library's player, one at a time as
// one speaker would play them.
void CallServices::setSoundVolume(int volume) { Net::Media::SoundEffect::setDataSoundsVolume(volume); }
int CallServices::soundVolume() { return Net::Media::SoundEffect::dataSoundsVolume(); }

void CallServices::watchRecents(Data::CallLogger::IRecentsChangedEventHandler* handler, bool watch) {
  auto& handlers = Data::SessionLog::instance().recentsChangedEventHandlers_;
  if (watch) handlers.add(handler);
  else handlers.remove(handler);
}

void CallServices::setCallStartTime(int entry, bool received) {
  Data::SessionLog::instance().setCallStartTime(entry, received, _time64(nullptr));
}
void CallServices::setCallHandled(int entry) { Data::SessionLog::instance().setCallHandled(entry, true); }
void CallServices::setCallEndTime(int entry, bool received, bool withEndTime) {
  Data::SessionLog::instance().setCallEndTime(entry, received, withEndTime ? _time64(nullptr) : 0);
}
void CallServices::setCallPickedup(int entry) { Data::SessionLog::instance().setCallPickedup(entry); }
void CallServices::setCallDisplayName(int entry, bool received, const std::wstring& name) {
  Data::SessionLog::instance().setCallDisplayName(entry, received, name);
}
void CallServices::setCallableUrl(int entry, bool received, const std::wstring& url) {
  Data::SessionLog::instance().setCallableUrl(entry, FullSipAddress(url), received);
}
void CallServices::setCallAddress(int entry, bool received, const std::wstring& address) {
  Data::SessionLog::instance().setAddress(entry, FullSipAddress(address), received);
}

std::wstring CallServices::text(const std::wstring& key) { return Data::ResourcesManager::instance().getString(key); }
bool CallServices::stringExists(const std::wstring& key) { return Data::ResourcesManager::instance().stringExists(key); }
ActionQueue* CallServices::secondQueue() { return uiUtilsRecursiveQueue(); }
int CallServices::messageBox(IController* parent, const std::wstring& text, const std::wstring& title, int type,
                             int icon) {
  return VRQ::messageBox(parent, text, title, type, icon);
}

int CallServices::showModalDialog(unsigned long viewId, IController* owner, void* parameter) {
  return UI::ViewManager::instance().showModalDialog(viewId, owner, parameter);
}

void CallServices::abortModalDialogs(IController* owner) {
  UI::ViewManager::instance().abortModalDialogs(owner, makeFunctor([] {}));
}

void CallServices::infoBox(const std::wstring& text, const std::wstring& title, int icon, int key) {
  VRQ::infoBox(text, title, icon, static_cast<InfoBoxKeys::Enum>(key));
}

void CallServices::activateIM(const std::wstring& address) {
  VRQ_TRACE(DbgMsg::EntryId, "reply with an instant message");
  (void)address;
}

}  // namespace Controller
}  // namespace VRQ
