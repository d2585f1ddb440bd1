/*
 * Turns the network layer's service package into the data layer's form, keeps the current one and
 * hands it out to the rest of the program. A received package first updates the directory limits
 * and the voice-mail number, then is converted and stored, and the update handlers are called. The
 * package, the proxy, the local permissions, the voice switch and the QoS value share one mutex.
 * Handlers are called with that mutex released, so they can call the getters here. What the user
 * may do is worked out on request from the stored package and the local switches.
 */
#include "vrqdata/ProvisioningManager.h"
#include "Misc/Runtime.h"

#include "Misc/StringUtils.h"
#include "vrqdata/Directory.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/VoiceMailPrefs.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace Data {

ProvisioningManager& ProvisioningManager::instance() {
  return VRQ::Misc::Runtime::current().object<ProvisioningManager>([] { return new ProvisioningManager; });
}

namespace {

// The user calls with the levels of the first namespace that is not the
// emergency network's.
VRQ::Net::ServicePackage::MLPPUserConfig userMLPPConfig(const VRQ::Net::ServicePackage& package) {
  // Starts from a copy, so that the settings other than the priority map reach the result
  // unchanged.
  VRQ::Net::ServicePackage::MLPPUserConfig config = package.getMLPPUserConfig();
  config.priorityMap.clear();
  for (const auto& entry : package.getMLPPNamespaces()) {
    if (VRQ::Net::ServicePackage::isEmergencyDomain(entry.first)) continue;
    for (const VRQ::Net::ServicePackage::MLPPPriorityData& level : entry.second.levels)
      config.priorityMap.emplace(level.value, level);
    // One namespace is enough: with an emergency namespace first, then A and B, the map gets the
    // levels of A alone. With nothing but emergency namespaces it stays empty.
    break;
  }
  return config;
}

}  // namespace

// Most settings travel as named wide strings: flags as "1" or "0", numbers in decimal. Records,
// presence parameters and MLPP data keep their own types and setters.
ServicePackage toDataServicePackage(const VRQ::Net::ServicePackage& package) {
  ServicePackage out(package.getEnabledFeatures(), true);
  out.setValue(L"VoiceMailNumber", package.getVoiceMailNumber());
  out.setValue(L"SimRing", package.isSimRingEnabled() ? L"1" : L"0");
  out.setValue(L"Hotline", package.hasHotlineService() ? L"1" : L"0");
  out.setValue(L"AskPresenceWatch", package.askPresenceWatch() ? L"1" : L"0");
  out.setValue(L"MLPP", package.isMLPPEnabled() ? L"1" : L"0");
  out.setValue(ServicePackage::kConferenceNumbers, package.getConferenceNumbers());
  out.setValue(ServicePackage::kBridgeNumbers, package.getMeetMeAccessCode());
  out.setValue(ServicePackage::kParkService, std::to_wstring(package.getParkService()));
  out.setValue(L"VideoBandwidthLimit", std::to_wstring(package.getVideoBandwidthLimit()));
  out.setValue(L"DefaultServicePackage", package.isDefaultServicePackage() ? L"1" : L"0");
  out.setValue(L"GroupPickup", package.getCallPickupParams().group ? L"1" : L"0");
  out.setValue(L"DirectedPickup", package.getCallPickupParams().directed ? L"1" : L"0");
  out.setValue(L"TargetedPickup", package.getCallPickupParams().targeted ? L"1" : L"0");
  // The VoIP modes' names; the mobile mode's second, when there is one.
  out.setValue(L"FixedModeLabel", fromUtf8(package.getFixedModeText()));
  out.setValue(L"MobileModeLabel", fromUtf8(package.getMobileModeText2().empty() ? package.getMobileModeText()
                                                                               : package.getMobileModeText2()));
  // The caller identity withheld: the user is anonymous to others.
  out.setValue(L"Privacy", package.getCLIDParams().namePrivacy ? L"1" : L"0");
  out.setHaveOldPresence(package.getHaveOldPresence());
  out.setRecords(package.getRecords());
  out.setPresenceRecords(package.getPresenceParams(), package.getPresencePrefs());
  out.setMLPPEnabled(package.isMLPPEnabled());
  out.setMLPPUserConfig(userMLPPConfig(package));
  // Unlike the user configuration above, this passes on the emergency namespaces too.
  for (const auto& entry : package.getMLPPNamespaces()) out.addMLPPNamespace(entry.second);
  std::wstring codecs;
  for (const std::string& codec : package.getAllowedVideoCodecs()) {
    // The comma goes in front of each name after the first, so "A" and "B" give "A,B", and an
    // empty list gives an empty string.
    if (!codecs.empty()) codecs += L',';
    // Widens char by char with no UTF-8 decoding, unlike the mode labels above.
    codecs.append(codec.begin(), codec.end());
  }
  out.setValue(L"VideoCodecs", codecs);
  return out;
}

ProvisioningManager::ProvisioningManager() = default;
ProvisioningManager::~ProvisioningManager() = default;

// The caller shares ownership: its package stays valid and unchanged after a later package or
// reset() replaces the stored one. Null until a package has been set, and again after a reset.
std::shared_ptr<const ServicePackage> ProvisioningManager::getServicePackage() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return package_;
}

void ProvisioningManager::setServicePackage(std::shared_ptr<const ServicePackage> package) {
  {
    // The inner block ends the lock before the handlers run. A handler that calls
    // getServicePackage() would otherwise lock a std::mutex its own thread already holds.
    std::lock_guard<std::mutex> lock(mutex_);
    package_ = std::move(package);
  }
  servicePackageUpdateHandlers_.callHandlers(&IServicePackageUpdateHandler::onServicePackageUpdated);
}

void ProvisioningManager::setProxy(const VRQ::Net::ProxyInfo& proxy) {
  auto copy = std::make_unique<VRQ::Net::ProxyInfo>(proxy);
  std::lock_guard<std::mutex> lock(mutex_);
  proxy_ = std::move(copy);
}

bool ProvisioningManager::getProxy(VRQ::Net::ProxyInfo& out) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Without a proxy, `out` is left as the caller had it.
  if (proxy_ == nullptr) return false;
  out = *proxy_;
  return true;
}

// A null package changes nothing: the stored one stays and no handler is called.
void ProvisioningManager::onServicePackageReceived(const std::shared_ptr<const VRQ::Net::ServicePackage>& package) {
  if (package == nullptr) return;
  // A package that sets the directory's limits does so before its contacts come.
  if (package->getMaxContacts() > 0 || package->getMaxFriends() > 0) {
    Directory& directory = Directory::instance();
    // A limit of zero or less counts as not given. A package with 500 contacts and 0 friends sets
    // 500 and passes the directory's present friends limit back to it.
    directory.setMaxContacts(package->getMaxContacts() > 0 ? package->getMaxContacts() : directory.getMaxContacts(),
                             package->getMaxFriends() > 0 ? package->getMaxFriends() : directory.getMaxFriends());
  }
  // The service's voice-mail access number is the user's until the user gives
  // one of their own; it is in place before the package's listeners look.
  VoiceMailPrefs& voiceMail = PreferencesManager::instance().getVoiceMailPrefs();
  if (voiceMail.getPhoneNumber().empty() && !package->getVoiceMailNumber().empty())
    voiceMail.setPhoneNumber(package->getVoiceMailNumber());
  // The update handlers run inside this call, so before the dictionaries and the display name
  // below are set.
  setServicePackage(std::make_shared<const ServicePackage>(toDataServicePackage(*package)));
  // The dictionaries the service offers join the spell checker's list.
  SpellCheckManager::instance().setOfferedDictionaries(package->getDictionaries());
  // Sign-in clears the display name; the service's provisioning gives it back.
  if (!package->getUserDisplayName().empty())
    PreferencesManager::instance().getUserPrefs().setDisplayName(package->getUserDisplayName());
}

void ProvisioningManager::onContactListReceived(const std::vector<VRQ::Net::XCAPTypes::ListEntry>& contacts) {
  // The contacts are the directory's; their presence follows them.
  Directory::instance().onContactListReceived(contacts);
}

void ProvisioningManager::onLocationListReceived(const VRQ::Net::Opi::LocationInfo& locations) {
  NetworkPrefs& prefs = PreferencesManager::instance().getNetworkPrefs();
  const VRQ::Net::Opi::LocationInfo cached = prefs.getActiveCachedLocationInfo();
  // A new timestamp alone is reason enough to store the list again.
  if (cached != locations || cached.getTimestamp() != locations.getTimestamp())
    prefs.setActiveCachedLocationInfo(locations);
  // Called for an unchanged list as well, so a handler learns that a refresh has ended.
  locationListHandlers_.callHandlers(&ILocationListHandler::onLocationListRefreshed, locations);
}

// Drops the package alone: permissions, voice, proxy and QoS value stay, and no update handler is
// called.
void ProvisioningManager::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  package_.reset();
}

bool ProvisioningManager::getHaveOldPresence() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return package_ != nullptr && package_->getHaveOldPresence();
}

// Like the two setters below, this records a permission without calling handlers; it takes effect
// at the next getAllowedFeatures().
void ProvisioningManager::allowIM(bool allow) {
  std::lock_guard<std::mutex> lock(mutex_);
  imAllowed_ = allow;
}

void ProvisioningManager::allowCollab(bool allow) {
  std::lock_guard<std::mutex> lock(mutex_);
  collabAllowed_ = allow;
}

void ProvisioningManager::allowChat(bool allow) {
  std::lock_guard<std::mutex> lock(mutex_);
  chatAllowed_ = allow;
}

// The switches can only take features away. If the package grants Chat and Calls and chat is
// disallowed, Calls alone is left; allowing chat cannot add it to a package that lacks it.
std::uint32_t ProvisioningManager::getAllowedFeatures() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // Until a received package is there, nothing is allowed, whatever the switches say.
  if (package_ == nullptr || !package_->isReceived()) return 0;
  std::uint32_t features = package_->getFeatures();
  // Typing indications go together with messaging, as file sending does with sharing below.
  if (!imAllowed_) features &= ~(ServicePackage::InstantMessaging | ServicePackage::TypingIndication);
  if (!collabAllowed_) features &= ~(ServicePackage::Sharing | ServicePackage::SendFile);
  if (!chatAllowed_) features &= ~ServicePackage::Chat;
  if (!voice_) features &= ~ServicePackage::Calls;
  return features;
}

void ProvisioningManager::updateVoice(bool voice, bool /*fromService*/) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Handlers hear of real changes only; setting the same value again ends here.
    if (voice_ == voice) return;
    voice_ = voice;
  }
  // Voice is part of the allowed features, so a change is announced like a new package.
  servicePackageUpdateHandlers_.callHandlers(&IServicePackageUpdateHandler::onServicePackageUpdated);
}

bool ProvisioningManager::isVoiceEnabled() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return voice_;
}

// Keeps the bare pointer, so the authenticator must outlive its use through getAuthenticator().
void ProvisioningManager::setAuthenticator(IAuthenticator* authenticator) {
  std::lock_guard<std::mutex> lock(mutex_);
  authenticator_ = authenticator;
}

IAuthenticator* ProvisioningManager::getAuthenticator() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return authenticator_;
}

void ProvisioningManager::setQosValue(int dscp) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (qos_ == dscp) return;
    qos_ = dscp;
  }
  // The handlers get no value; getQosValue() already returns the new one by now.
  qosChangedHandlers_.callHandlers(&IQosChangedHandler::onQosChanged);
}

std::wstring ProvisioningManager::getConferenceNumbers() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return package_ ? package_->getConferenceNumbers() : std::wstring();
}

std::wstring ProvisioningManager::getBridgeNumbers() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // These numbers are the package's meet-me access code, put there by toDataServicePackage().
  return package_ ? package_->getBridgeNumbers() : std::wstring();
}

void ProvisioningManager::callOnPairedPhone(const std::wstring& target, int scheme) {
  // Does nothing when there is no network instance.
  if (VRQ::Net::INetwork* network = VRQ::Net::INetwork::instance()) network->newDeskPhoneCall(target, scheme);
}

int ProvisioningManager::getQosValue() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return qos_;
}

// Passed straight to the handlers; nothing is stored, so no lock is taken.
void ProvisioningManager::onClickToCallFailure(const ClickToCallFailure& failure) {
  clickToCallResultHandlers_.callHandlers(&IClickToCallResultHandler::onClickToCallFailure, failure);
}

void ProvisioningManager::onMeetMeInfoUpdated() {
  meetMeInfoHandlers_.callHandlers(&IMeetMeInfoHandler::onMeetMeInfoUpdated);
}

}  // namespace Data
}  // namespace VRQ
