#include "Controller/MainWindow/PreferencesController.h"

#include "Controller/Devices/PellinetInterface.h"
#include "Controller/MainWindow/DeskPhoneType.h"
#include "Controller/MainWindow/IControllerViews.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controller/SignIn/LoginRequest.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/ConnectionPrefs.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SipInstanceManager.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/LocalAddresses.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/LocationInfo.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {
namespace Controller {

namespace {
constexpr int kPhoneIdle = 5;
constexpr int kReceiveOnlyOn = 6;
constexpr int kReceiveOnlyOff = 7;

Net::Media::ZvVideo::TessalyVideoConfigurator& configurator() {
  return Net::Media::ZvVideo::TessalyVideoConfigurator::instance();
}
}  // namespace

namespace {
// The boxes over the controller as their parent, the dialogs through the
// view manager that made the window.
class ViewDialogs : public PreferencesController::IDialogs {
 public:
  ViewDialogs(PreferencesController* parent, UI::ViewManager* views) : parent_(parent), views_(views) {}
  int messageBox(const std::wstring& text, const std::wstring& title, int type, int icon) override {
    return VRQ::messageBox(parent_, text, title, type, icon);
  }
  std::pair<int, bool> messageBoxWithCheck(const std::wstring& text, const std::wstring& title, int type, int icon,
                                           const std::wstring& checkBoxText) override {
    const MessageBoxResult answer = VRQ::messageBox(parent_, text, title, type, icon, checkBoxText, false, 0);
    return {answer.result, answer.checkBoxValue};
  }
  int showModalDialog(unsigned long viewId, void* data) override {
    return views_ != nullptr ? views_->showModalDialog(viewId, parent_, data) : -1;
  }

 private:
  PreferencesController* parent_;
  UI::ViewManager* views_;
};
}  // namespace

PreferencesController::IDialogs& PreferencesController::dialogs() {
  if (dialogs_ == nullptr) {
    ownDialogs_ = std::make_unique<ViewDialogs>(this, views_);
    dialogs_ = ownDialogs_.get();
  }
  return *dialogs_;
}

int ConvertConfig(int videoConfig) {
  if (videoConfig >= 0 && videoConfig <= 5) return videoConfig;
  if (videoConfig == 6) return 12;
  VRQ_TRACE_ERROR("Invalid VideoConfig: " << videoConfig);
  return 0;
}

PreferencesController::PreferencesController()
    : PreferencesController(PellinetInterface::instance(), Data::PreferencesManager::instance().getk700xPrefs(),
                            Data::SipTerminalControlManager::instance()) {}

PreferencesController::PreferencesController(PellinetInterface* pairing, Data::k700xPrefs& prefs,
                                             Data::SipTerminalControlManager& sip)
    : pairing_(pairing),
      prefs_(prefs),
      sip_(sip),
      connectionSpeed_(Data::PreferencesManager::instance().getConnectionPrefs().getConnectionSpeed()),
      videoConfig_(Data::PreferencesManager::instance().getVideoPrefs().getVideoConfig()) {
  VRQ_TRACE_FUNCTION();
  if (prefs_.getPhoneType() == kSipDeskPhone) {
    pellinetState_ = sip_.getPhoneStatus();
  } else if (pairing_ != nullptr) {
    pellinetState_ = pairing_->getPhoneState();
  } else {
    pellinetState_ = kPhoneIdle;
  }
  contacts_ = Data::SipInstanceManager::instance().getContacts();
  if (Net::INetwork* net = Net::INetwork::instance()) net->setTR87TestCallListener(this);
  if (pairing_ != nullptr) pairing_->phoneStatusListeners_.add(this);
  prefs_.k700xPrefsHandlers_.add(this);
  sip_.sipTerminalControlManagerListeners_.add(this);
  Data::SipInstanceManager::instance().contactsListeners_.add(this);
  Data::TelvoxModeManager::instance().telvoxModeEventHandlers_.add(this);
}

PreferencesController::PreferencesController(UI::ViewManager* views, const std::wstring* category)
    : PreferencesController() {
  views_ = views;
  initialCategory_ = category != nullptr && !category->empty()
                         ? *category
                         : Data::PreferencesManager::instance().getCurrentCategoryName();
}

PreferencesController::~PreferencesController() {
  Data::TelvoxModeManager::instance().telvoxModeEventHandlers_.remove(this);
  Data::SipInstanceManager::instance().contactsListeners_.remove(this);
  sip_.sipTerminalControlManagerListeners_.remove(this);
  prefs_.k700xPrefsHandlers_.remove(this);
  if (pairing_ != nullptr) pairing_->phoneStatusListeners_.remove(this);
  if (Net::INetwork* net = Net::INetwork::instance()) net->setTR87TestCallListener(nullptr);
}

void PreferencesController::startTR87TestCall(const std::wstring& deviceId) {
  VRQ_TRACE_FUNCTION();
  if (Net::INetwork* net = Net::INetwork::instance()) net->startTR87TestCall(deviceId);
}

void PreferencesController::stopTR87TestCall() {
  VRQ_TRACE_FUNCTION();
  if (tr87State_ == Net::ITR87Listener::Ended) return;
  if (Net::INetwork* net = Net::INetwork::instance()) net->stopTR87TestCall();
}

void PreferencesController::onContactsUpdated(const std::vector<Net::RegContact>& contacts) {
  if (&contacts != &contacts_) contacts_ = contacts;
  refreshk700xPhoneHandlers_.callHandlers(&IRefreshk700xPhone::onSipInstanceContactsUpdated, contacts);
}

void PreferencesController::onTR87StateChanged(int state, int) {
  VRQ_TRACE(DbgMsg::EntryId, "state=" + std::to_string(state));
  tr87State_ = state;
  refreshTR87TestCallHandlers_.callHandlers(&IRefreshTR87TestCall::onStateChanged, state);
}

void PreferencesController::onTR87Failed(int value, int) {
  refreshTR87TestCallHandlers_.callHandlers(&IRefreshTR87TestCall::onFailed, value);
}

// The pages keep their own copy of the state; the one read at opening stays.
void PreferencesController::onPhoneStateChanged(int state) {
  VRQ_TRACE(DbgMsg::EntryId, "state=" + std::to_string(state));
  refreshk700xPhoneHandlers_.callHandlers(&IRefreshk700xPhone::onPhoneStateChanged, state);
}

void PreferencesController::onPhoneConnectionLost() {
  VRQ_TRACE_FUNCTION();
  refreshk700xPhoneHandlers_.callHandlers(&IRefreshk700xPhone::onPhoneStateChanged, kPhoneIdle);
}

void PreferencesController::onPhoneControlFailed(const std::wstring&) { VRQ_TRACE_FUNCTION(); }

void PreferencesController::onk700xPrefsChanged() {
  refreshk700xPhoneHandlers_.callHandlers(&IRefreshk700xPhone::onk700xPrefsChanged);
}

void PreferencesController::close() {
  VRQ_TRACE_FUNCTION();
  if (views_ != nullptr) {
    views_->destroyView(Id::preferencesWindowID, true);
    views_->removeController(Id::preferencesWindowID);
  }
  delete this;
}

bool PreferencesController::serializePreferences() {
  VRQ_TRACE_FUNCTION();
  Data::PreferencesManager& manager = prefs();
  if (manager.savePrefs(false)) return true;
  const std::wstring error = fromUtf8(manager.getLastError());
  VRQ_TRACE_ERROR("The preferences could not be stored: " << manager.getLastError());
  dialogs().messageBox(formatString(Data::text(L"PREFERENCES_SAVE_FAILED"), error.c_str()),
                       L"PREFERENCES_SAVE_FAILED_TITLE", kOk, kErrorIcon);
  return false;
}

bool PreferencesController::isConfiguringVideo() const {
  return Net::Media::ZvVideo::TessalyVideoConfigurator::instance().configuringVideo();
}

bool PreferencesController::hasOpenSessions() const {
  if (SessionListenersManager::instance().hasOpenSessions()) return true;
  return views_ != nullptr && (views_->hasOpenChatroomFrame() || views_->hasOpenBroadcastIMFrame());
}

bool PreferencesController::canStopAllSessionsWithoutWarning() const {
  if (!SessionListenersManager::instance().canStopAllSessionsWithoutWarning()) return false;
  return views_ == nullptr || (!views_->hasOpenChatroomFrame() && !views_->hasOpenBroadcastIMFrame());
}

bool PreferencesController::hasIMSessions() const { return views_ != nullptr && views_->hasOpenIMFrame(); }

bool PreferencesController::hasActiveCall() const { return SessionListenersManager::instance().hasActiveCall(); }

void PreferencesController::setConnectionSpeed(Data::ConnectionSpeed::Enum speed) {
  changingSpeed_ = true;
  connectionSpeed_ = speed;
  connectionSpeedChangedHandlers_.callHandlers(&IConnectionSpeedChangedHandler::onConnectionSpeedChanged, speed);
  changingSpeed_ = false;
}

bool PreferencesController::isInVideoCall() const { return configurator().isVideoInProgress() && !changingSpeed_; }

int PreferencesController::getVideoCapabilities() const {
  const auto package = Data::ProvisioningManager::instance().getServicePackage();
  if (package != nullptr && package->isReceived() && !package->hasFeature(Data::ServicePackage::Video)) return 0;
  if (!Net::Media::VideoDLL::instance().isLoaded()) return 0;
  switch (configurator().getSupportedVideoDirection()) {
    case 0:
      return 0;
    case 3:
    case 4:
      return 1;
    default:
      return 2;
  }
}

std::wstring PreferencesController::getVideoParams() const { return fromUtf8(configurator().save()); }

void PreferencesController::backupVideoConfig() { configurator().backupVideoConfig(); }

void PreferencesController::restoreVideoConfig() { configurator().restoreVideoConfig(); }

void PreferencesController::enableVideoPrefs(bool enable) {
  enableVideoPrefsHandlers_.callHandlers(&IEnableVideoPrefs::onEnableVideoPrefs, enable);
}

void PreferencesController::refreshVideoPrefs() {
  refreshVideoPrefsHandlers_.callHandlers(&IRefreshVideoPrefs::onRefreshVideoPrefs);
}

void PreferencesController::selectVideoConfig(int videoConfig, bool withoutCompletion) {
  VRQ_TRACE_FUNCTION_ARGS("config=" << videoConfig << " withoutCompletion=" << withoutCompletion);
  const Functor completion =
      withoutCompletion ? Functor() : bindToLife(life_, this, &PreferencesController::postVideoConfig);
  enableVideoPrefs(false);
  configurator().selectConfiguration(ConvertConfig(videoConfig), completion);
}

void PreferencesController::setRecieveOnly(bool receiveOnly) {
  enableVideoPrefs(false);
  configurator().selectConfiguration(receiveOnly ? kReceiveOnlyOn : kReceiveOnlyOff,
                                     bindToLife(life_, this, &PreferencesController::postVideoConfig));
}

void PreferencesController::configureVideoCodec(bool configure) {
  configurator().configureCodec(!configure, bindToLife(life_, this, &PreferencesController::postVideoConfig));
}

void PreferencesController::postVideoConfig() {
  const int state = configurator().getVideoConfigurationState();
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  static const int kConfigOfState[8] = {2, 3, 4, 1, 5, 6, -1, -1};
  if (state >= 0 && state <= 31) {
    const int config = kConfigOfState[state & 7];
    if (config >= 0) videoConfig_ = config;
  } else if (state == 128 || state == 256) {
    videoConfig_ = 0;
  }
  enableVideoPrefs(true);
  refreshVideoPrefs();
}

bool PreferencesController::removeNetworkConfig(const std::wstring& address, int count) {
  VRQ_TRACE_FUNCTION();
  Data::NetworkPrefs& network = getNetworkPrefs();
  const std::vector<Data::NetworkConfig> proxies = network.getProxies();
  const int active = network.getActiveProxy();
  const std::wstring activeAddress = active >= 0 && static_cast<size_t>(active) < proxies.size()
                                         ? proxies[static_cast<size_t>(active)].proxyAddress
                                         : L"";
  const std::wstring title = L"REMOVE_NETWORK_CONFIG";
  if (address == network.getDefaultProxyAddr()) {
    dialogs().messageBox(L"REMOVE_NETWORK_CONFIG_ERROR2", title, kOk, kErrorIcon);
    return false;
  }
  if (address == activeAddress && Data::ConnectionManager::instance().getConnectionStatus()) {
    dialogs().messageBox(Data::text(L"REMOVE_NETWORK_CONFIG_ERROR0") + L" " + address + L" " +
                             Data::text(L"REMOVE_NETWORK_CONFIG_ERROR1"),
                         title, kOk, kErrorIcon);
    return false;
  }
  if (count <= 1) {
    dialogs().messageBox(L"REMOVE_NETWORK_CONFIG_ERROR3", title, kOk, kErrorIcon);
    return false;
  }
  Data::UserIntfPrefs& ui = getUserIntfPrefs();
  if (!ui.getDontWarnOnRemoveNetworkConfigValue()) {
    const std::pair<int, bool> answer =
        dialogs().messageBoxWithCheck(formatString(Data::text(L"REMOVE_NETWORK_CONFIG_CONFIRM"), address.c_str()),
                                      title, kYesNo, kQuestionIcon, L"MAINWINDOW_DONTSHOWAGAIN");
    ui.setDontWarnOnRemoveNetworkConfig(answer.second);
    if (answer.first != kAnswerYes) return false;
  }
  return true;
}

void PreferencesController::launchSelectLocationDialog() {
  VRQ_TRACE_FUNCTION();
  if (!Data::KeswinIni::instance().getUseLocation()) return;
  Data::NetworkPrefs& network = getNetworkPrefs();
  LoginRequest request;
  request.locationInfo = network.getActiveCachedLocationInfo();
  if (request.locationInfo.isEmpty()) {
    dialogs().messageBox(L"LOCATION_NOINFO_MSG", L"LOCATION_NOINFO_CAPTION", kOk, kInformationIcon);
    return;
  }
  request.locationId = network.getActiveLocationId();
  dialogs().showModalDialog(IControllerViews::Id::selectLocationDialogID, &request);
  const Net::Opi::LocationInfo::Location* chosen = request.locationInfo.find(request.locationId);
  network.setActiveLocationId(request.locationId,
                              chosen != nullptr ? fromUtf8(chosen->name) : Net::Opi::LocationInfo::otherLocation_);
}

namespace {
enum DialogId : unsigned long {
  kIdentityDialog = 5323,
  kAdvancedAudioOptions = Skin::ControlId::advancedAudioOptionsWindowID,
  kAudioWizard = Skin::ControlId::audioWizardDialogID,
  kNetworkConfig = Skin::ControlId::networkConfigWindowID,
  kLdapSchemaMap = 6185,
  kDictionaryOptions = Skin::ControlId::dictionaryConfigDialogID
};
}  // namespace

bool PreferencesController::addEditNetworkConfig(void* data) {
  return dialogs().showModalDialog(kNetworkConfig, data) == 0;
}

bool PreferencesController::editDisplayLDAPSchemaMapConfig(void* data) {
  return dialogs().showModalDialog(kLdapSchemaMap, data) == 0;
}

void PreferencesController::launchAudioWizard() { dialogs().showModalDialog(kAudioWizard, nullptr); }

int PreferencesController::launchAudioAdvancedOptions(void* data) {
  return dialogs().showModalDialog(kAdvancedAudioOptions, data);
}

void PreferencesController::launchSelectIdentityDialog() { dialogs().showModalDialog(kIdentityDialog, nullptr); }

int PreferencesController::launchDictionaryOptionsDialog() {
  return dialogs().showModalDialog(kDictionaryOptions, nullptr);
}

bool PreferencesController::isAddRemoveProxyAllowed() const {
  return Data::KeswinIni::instance().isAddRemoveProxyAllowed();
}

std::vector<std::string> PreferencesController::getAllIPAddr() const {
  return localAddresses_ ? localAddresses_() : getLocalAddresses();
}

std::wstring PreferencesController::getCurrentDictionary() const {
  return Data::SpellCheckManager::instance().getSelectedDictionary();
}

bool PreferencesController::spellCheckInitialized() const {
  return Data::SpellCheckManager::instance().isInitialized();
}

void PreferencesController::onMultipleModesAvailable() {
  telvoxModeEventHandlers_.callHandlers(&Data::ITelvoxModeEventHandler::onMultipleModesAvailable);
}

void PreferencesController::onTelvoxModeChanged() {
  telvoxModeEventHandlers_.callHandlers(&Data::ITelvoxModeEventHandler::onTelvoxModeChanged);
}

}  // namespace Controller
}  // namespace VRQ
