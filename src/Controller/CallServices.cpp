/*
 * Supplies the default answers to what a call controller asks of the client, most of them by
 * forwarding to the client's singletons. Callers go through instance(), so an object given to
 * setInstance takes over from the defaults at the next call. Preferences and settings are fetched
 * on each call and not kept here, so a changed preference counts from the next use. The one piece
 * of state of its own is the pointer to the replacement.
 */
#include "Controller/CallServices.h"

#include "Controller/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/ResourcesManager.h"
#include "UI/Dialogs/UIUtils.h"
#include "UI/Views/ViewManager.h"
#include "vrqdata/AudioPrefs.h"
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

namespace VRQ {
namespace Controller {

namespace {
// Null selects the defaults. The object is not owned, so whoever sets a replacement must set null
// again before destroying it.
CallServices* current = nullptr;

Data::PreferencesManager& prefs() { return Data::PreferencesManager::instance(); }

// Maps a call event to the sound chosen in the preferences. The precedence variants share the
// sound of their ordinary counterparts: SoundPrecedenceRingin gives the same one as SoundRingin.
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
  }
  // Reached only by a value outside the enumeration. Leaving out a default case lets a compiler
  // warn when a new sound is not handled.
  return Data::Sound();
}
}  // namespace

CallServices& CallServices::instance() {
  // Built on the first call, even if a replacement is already set, and kept until the program
  // ends.
  static CallServices defaults;
  return current != nullptr ? *current : defaults;
}

void CallServices::setInstance(CallServices* services) { current = services; }

CallServices::~CallServices() = default;

// The network library must have its instance in place before this is called, since the pointer is
// dereferenced here.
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
// The preference is a number, and only the value 1 means that the button declines.
bool CallServices::ignoreButtonDeclines() { return prefs().getMiscPrefs().getIgnoreButton() == 1; }
bool CallServices::autoTransmitVideo() { return prefs().getVideoPrefs().getAutoTransmit(); }
int CallServices::telvoxMode() { return Data::TelvoxModeManager::instance().getTelvoxMode(); }
std::wstring CallServices::mailboxId() { return prefs().getVoiceMailPrefs().getMailboxID(); }
std::wstring CallServices::mailboxPassword() {
  // Makes a separate std::wstring from the characters up to the first null. The result is plain
  // text, so callers must keep it out of traces.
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
  // A value outside the enumeration gives an empty string, the same as a key with no digits set.
  return std::wstring();
}

std::wstring CallServices::voiceMailAddress() {
  const std::wstring number = prefs().getVoiceMailPrefs().getPhoneNumber();
  if (number.empty()) return std::wstring();
  const Data::NetworkPrefs& network = prefs().getNetworkPrefs();
  const auto proxies = network.getProxies();
  const int active = network.getActiveProxy();
  // Both bounds are tested before the cast to size_t, which would turn -1 into a huge index. With
  // two proxies, an active index of -1 or 2 gives the bare number.
  if (active < 0 || active >= static_cast<int>(proxies.size())) return number;
  return number + L"@" + proxies[static_cast<std::size_t>(active)].domain;
}

bool CallServices::deskPhoneActive() { return false; }

bool CallServices::isPrecedenceCall(const Net::MlppResourcePriority& priority) {
  // The value is read only when the priority is known. A known priority of value 0 is an ordinary
  // call; 1 and above is a precedence call.
  return priority.hasPriority() && priority.getValue() > 0;
}

void CallServices::playSound(Sound sound, bool loop, bool always) {
  // The preference can silence a sound only when `always` is false; with it true the preference is
  // not even read.
  if (!always && !prefs().getAudioPrefs().getCallSoundsEnabled()) return;
  soundOf(sound).play(loop);
}

// The preferences' sound player plays each file to its end and has no stop
// of its own yet.
void CallServices::stopSound() {}

void CallServices::setCallStartTime(int entry, bool received) {
  // The time is taken at this moment, so this has to be called when the call starts, not later
  // from a stored event.
  Data::SessionLog::instance().setCallStartTime(entry, received, std::time(nullptr));
}
void CallServices::setCallHandled(int entry) { Data::SessionLog::instance().setCallHandled(entry, true); }
void CallServices::setCallEndTime(int entry, bool received, bool withEndTime) {
  // Without an end time the log is given 0 in its place, which marks an end that yields no
  // duration.
  Data::SessionLog::instance().setCallEndTime(entry, received, withEndTime ? std::time(nullptr) : 0);
}
void CallServices::setCallPickedup(int entry) { Data::SessionLog::instance().setCallPickedup(entry); }

std::wstring CallServices::text(const std::wstring& key) { return Data::ResourcesManager::instance().getString(key); }

int CallServices::showModalDialog(unsigned long viewId, IController* owner, void* parameter) {
  return UI::ViewManager::instance().showModalDialog(viewId, owner, parameter);
}

void CallServices::abortModalDialogs(IController* owner) {
  // The functor is empty because nothing further is to be done here on the abort.
  UI::ViewManager::instance().abortModalDialogs(owner, makeFunctor([] {}));
}

void CallServices::infoBox(const std::wstring& text, const std::wstring& title, int icon, int key) {
  // The VRQ:: prefix is needed: inside the class the bare name would find this member and not the
  // free function. The key is cast unchecked, so callers must pass a value of InfoBoxKeys::Enum.
  VRQ::infoBox(text, title, icon, static_cast<InfoBoxKeys::Enum>(key));
}

void CallServices::activateIM(const std::wstring& address) {
  VRQ_TRACE(DbgMsg::EntryId, "reply with an instant message");
  (void)address;
}

}  // namespace Controller
}  // namespace VRQ
