// The pairing over the client's own services: preferences, the connection
// manager, the network library, the boxes and the preferences window.
#include "Controller/Devices/PellinetInterface.h"

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PrefsHandlers.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Controller {

namespace {

// The preferences window's view, as the skin names it.
constexpr unsigned long kPreferencesWindowId = Skin::ControlId::preferencesWindowID;

class ClientViews : public PellinetInterface::IViews {
 public:
  void infoBox(const std::wstring& message, const std::wstring& titleKey, int icon, int boxKey) override {
    VRQ::infoBox(message, titleKey, icon, static_cast<InfoBoxKeys::Enum>(boxKey));
  }
  void closeMessageBoxByCaption(const std::wstring& titleKey) override { VRQ::closeMessageBoxByCaptionId(titleKey); }
  // Yes and No with No the default: a stray Enter must not take a call
  // somebody else chose to hand over.
  int askYesNo(const std::wstring& message, const std::wstring& titleKey) override {
    return VRQ::messageBox(nullptr, message, titleKey, kYesNoDefaultNo, 0, 0);
  }
  void showPreferencesPage(const std::wstring& pageTitle) override {
    auto& views = UI::ViewManager::instance();
    const unsigned long id = kPreferencesWindowId;
    if (!views.hasView(id)) {
      std::wstring page = pageTitle;
      views.createView(id, &page, true);
    }
    views.showView(id, UI::IManagedView::SHOW);
  }

 private:
  static constexpr int kYesNoDefaultNo = 4;
};

// The pairing's faces on the lists of the rest of the client.
class Hooks : public Data::Prefs::IUsernameHandler, public Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener {
 public:
  explicit Hooks(PellinetInterface* pairing) : pairing_(pairing) {
    features_.addEnabledFeaturesListener(this);
    Data::ConnectionManager::instance().connectivityHandlers_.add(pairing_);
    Data::PreferencesManager::instance().getUserPrefs().usernameHandlers_.add(this);
  }
  ~Hooks() override {
    Data::PreferencesManager::instance().getUserPrefs().usernameHandlers_.remove(this);
    Data::ConnectionManager::instance().connectivityHandlers_.remove(pairing_);
    features_.removeEnabledFeaturesListener(this);
  }
  void onUsernameChanged() override { pairing_->onUsernameChanged(); }
  void onEnabledFeaturesChanged() override { pairing_->onServicePackageUpdated(); }
  unsigned features() const { return features_.getEnabledFeatures(); }

 private:
  PellinetInterface* pairing_;
  Data::EnabledFeaturesHelper features_;
};

std::unique_ptr<Hooks>& hooks() {
  static std::unique_ptr<Hooks> instance;
  return instance;
}

}  // namespace

PellinetInterface::IViews& PellinetInterface::clientViews() {
  static ClientViews views;
  return views;
}

PellinetInterface::Environment PellinetInterface::defaultEnvironment() {
  auto& prefs = Data::PreferencesManager::instance();
  Environment env;
  env.prefs = &prefs.getk700xPrefs();
  env.views = &clientViews();
  env.queue = getMainActionQueue();
  env.pluginFolder = getInstallationPath() + L"/plugins";
  env.enabledFeatures = [] { return hooks() ? hooks()->features() : 0u; };
  env.userName = [] { return Data::PreferencesManager::instance().getUserPrefs().getUserName(); };
  env.localAddress = [] { return Data::PreferencesManager::instance().getUserPrefs().getActiveIPAddr(); };
  env.domain = [] {
    const auto& network = Data::PreferencesManager::instance().getNetworkPrefs();
    const auto proxies = network.getProxies();
    const int active = network.getActiveProxy();
    return active >= 0 && active < static_cast<int>(proxies.size()) ? proxies[active].domain : std::wstring();
  };
  env.clientVersion = [] { return Data::KeswinIni::instance().getUserAgentVersionNumber(); };
  // The device library names its texts by plain ASCII keys.
  env.text = [](const char* key) { return Data::text(fromLatin1(key)); };
  env.converged = [] { return Data::TelvoxModeManager::instance().isConverged(); };
  env.hasActiveOrHeldCall = [] {
    auto& sessions = SessionListenersManager::instance();
    return sessions.hasActiveCall() || sessions.hasHeldCall();
  };
  env.callForwardOff = [] { Data::PreferencesManager::instance().getUserSettings().setCallForward(false, L""); };
  env.registerCallEventListener = [](Net::CallHandler* call, Net::ICallEventListener* listener) {
    SessionListenersManager::instance().registerCallEventListener(call, listener);
  };
  env.switchController = [](int port, const std::string& mac, Net::ISwitchControllerHandler* handler) {
    if (auto* network = Net::INetwork::instance()) network->switchPellinetController(port, mac, handler);
  };
  env.completeTransfer = [](Net::CallHandler* call, bool accept, unsigned id, const Net::MlppResourcePriority& p) {
    if (auto* network = Net::INetwork::instance()) network->completeTransfer(call, accept, id, p);
  };
  env.addRef = [](Net::CallHandler* call) {
    if (auto* network = Net::INetwork::instance()) network->callHandler_AddRef(call);
  };
  env.release = [](Net::CallHandler* call) {
    if (auto* network = Net::INetwork::instance()) network->callHandler_Release(call);
  };
  env.advancedLog = [](const std::string& line) { VRQ_TRACE(DbgMsg::AdvUserLogId, line); };
  env.routeCalls = [](INewCallListener* pairing) { SessionListenersManager::instance().setDeskPhone(pairing); };
  env.joinLists = [](PellinetInterface* pairing, bool join) {
    if (join) {
      hooks() = std::make_unique<Hooks>(pairing);
    } else {
      hooks().reset();
    }
  };
  return env;
}

}  // namespace Controller
}  // namespace VRQ
