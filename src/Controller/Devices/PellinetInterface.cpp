#include "Controller/Devices/PellinetInterface.h"

#include <ace/DLL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cerrno>
#include <sstream>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/PluginLibrary.h"
#include "Misc/StringUtils.h"
#include "Misc/ThreadUtils.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "vrqdata/ServicePackage.h"
#include "Misc/Runtime.h"

namespace VRQ {
namespace Controller {

namespace {
// The run's pairing, made by initInstance.
std::unique_ptr<PellinetInterface>& theInstance() { return Misc::Runtime::current().place<PellinetInterface>(); }
}  // namespace

const char* const PellinetInterface::kLibraryName = "libVRQIpcm.so";

void PellinetInterface::initInstance() { initInstance(defaultEnvironment()); }

void PellinetInterface::initInstance(Environment environment) {
  VRQ_ASSERT_MSG(!theInstance().get(), "PellinetInterface instance has already initialized!");
  theInstance() = std::make_unique<PellinetInterface>(std::move(environment));
}

PellinetInterface* PellinetInterface::instance() {
  VRQ_ASSERT_MSG(theInstance().get(), "PellinetInterface instance not initialized!");
  return theInstance().get();
}

void PellinetInterface::exitInstance() { theInstance().reset(); }

void PellinetInterface::joinPhoneStatusListeners(IPhoneStatusListener* listener, bool join) {
  PellinetInterface* pairing = theInstance().get();
  if (pairing == nullptr) return;
  if (join) {
    pairing->phoneStatusListeners_.add(listener);
  } else {
    pairing->phoneStatusListeners_.remove(listener);
  }
}

void PellinetInterface::releasePhone() {
  if (PellinetInterface* pairing = theInstance().get()) pairing->deactivate(false, false);
}

bool PellinetInterface::pairingActive() {
  const PellinetInterface* pairing = theInstance().get();
  return pairing != nullptr && pairing->isActive();
}

PellinetInterface::PellinetInterface(Environment environment)
    : env_(std::move(environment)), scheduler_(std::make_unique<TimerScheduler>()), alive_(std::make_shared<bool>(true)) {
  VRQ_TRACE_FUNCTION();
  if (env_.prefs != nullptr) {
    env_.prefs->k700xPrefsHandlers_.add(this);
    networkControlsPhone_ = env_.prefs->getNetworkControlsPhone();
  }
  if (env_.joinLists) env_.joinLists(this, true);
  // By absolute path only: a library found on the search path, or in the
  // folder the client starts in, must never become the phone's driver.
  if (!env_.pluginFolder.empty() && env_.pluginFolder[0] == L'/') {
    const std::string path = toUtf8(env_.pluginFolder) + "/" + kLibraryName;
    auto library = std::make_unique<ACE_DLL>(false);
    if (openPluginLibrary(*library, path) == 0) {
      driverLibrary_ = std::move(library);
      driverLibraryLoaded_ = true;
    }
  }
  log(driverLibraryLoaded_ ? "PellinetInterface: driver library loaded"
                           : "PellinetInterface: driver library not loaded");
}

PellinetInterface::~PellinetInterface() {
  VRQ_TRACE_FUNCTION();
  *alive_ = false;
  VRQ_ASSERT_MSG(false == isActive(), "PellinetInterface destroyed while active!");
  cancelReconnect();
  scheduler_.reset();
  if (env_.routeCalls) env_.routeCalls(nullptr);
  if (env_.joinLists) env_.joinLists(this, false);
  if (env_.prefs != nullptr) env_.prefs->k700xPrefsHandlers_.remove(this);
  if (quorbelDriver_ != nullptr && driverLibraryLoaded_) {
    if (auto release = reinterpret_cast<Net::VRQIpcmApiReleaseDriverFn>(driverLibrary_->symbol("VRQIpcmApiReleaseDriver"))) {
      release(quorbelDriver_);
    }
  }
  quorbelDriver_ = nullptr;
  driverLibrary_.reset();
}

void PellinetInterface::log(const std::string& line) {
  if (env_.advancedLog) env_.advancedLog(line);
}

bool PellinetInterface::isActive() const { return quorbelDriver_ != nullptr && quorbelDriver_->isActive(); }
bool PellinetInterface::isKeepAlive() const { return quorbelDriver_ != nullptr && quorbelDriver_->isKeepAlive(); }

void PellinetInterface::loadResources() {
  if (quorbelDriver_ != nullptr) quorbelDriver_->loadResources();
}

bool PellinetInterface::phoneUsable() const {
  return env_.prefs != nullptr && env_.prefs->getUsePhone() &&
         env_.prefs->getPellinetType() == Data::IPellinetPrefs::StimulusPhone;
}

void PellinetInterface::tellState(int state) {
  phoneStatusListeners_.callHandlers(&IPhoneStatusListener::onPhoneStateChanged, state);
}

void PellinetInterface::activate(int nextState) {
  VRQ_TRACE_FUNCTION_ARGS("nextState=" << nextState);
  log("PellinetInterface::activate(): nextState=" + std::to_string(nextState));
  const unsigned features = env_.enabledFeatures ? env_.enabledFeatures() : 0;
  if ((features & VRQ::Data::ServicePackage::DeskPhone) == 0) return;
  const std::wstring domain = env_.domain ? env_.domain() : std::wstring();
  if (quorbelDriver_ == nullptr && driverLibraryLoaded_) {
    if (auto get = reinterpret_cast<Net::VRQIpcmApiGetDriverFn>(driverLibrary_->symbol("VRQIpcmApiGetDriver"))) {
      quorbelDriver_ = get();
    }
    if (quorbelDriver_ != nullptr) {
      quorbelDriver_->setPrefs(env_.prefs);
      quorbelDriver_->setClientVersion(env_.clientVersion ? env_.clientVersion() : std::wstring());
      quorbelDriver_->setListener(this);
    }
  }
  if (quorbelDriver_ == nullptr) return;
  state_ = nextState;
  if (env_.routeCalls) env_.routeCalls(this);
  tellState(nextState);
  const std::wstring user = (env_.userName ? env_.userName() : std::wstring()) + L"@" + domain;
  quorbelDriver_->activate(env_.prefs != nullptr ? env_.prefs->getPort() : 0,
                           env_.localAddress ? env_.localAddress() : std::wstring(), user, L"Pellinet");
}

void PellinetInterface::deactivate(bool withoutHandBack, bool forReLogin) {
  VRQ_TRACE_FUNCTION_ARGS("withoutHandBack=" << withoutHandBack << " forReLogin=" << forReLogin);
  cancelReconnect();
  if (state_ == Net::PellinetIdle) return;
  tellState(Net::PellinetIdle);
  state_ = Net::PellinetIdle;
  if (env_.routeCalls) env_.routeCalls(nullptr);
  if (quorbelDriver_ != nullptr) quorbelDriver_->deactivate(!forReLogin && !withoutHandBack && networkControlsPhone_);
}

bool PellinetInterface::onUiThread() const { return env_.queue == nullptr || env_.queue->tid() == currentThread(); }

void PellinetInterface::onUi(void (PellinetInterface::*member)()) {
  if (onUiThread()) {
    (this->*member)();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  env_.queue->push_back(makeFunctor([this, alive, member] {
    if (auto still = alive.lock(); still && *still) (this->*member)();
  }));
}

void PellinetInterface::onActivateResult(int result) {
  VRQ_TRACE_FUNCTION_ARGS("result=" << result);
  if (onUiThread()) {
    handleActivateResult(result);
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  env_.queue->push_back(makeFunctor([this, alive, result] {
    if (auto still = alive.lock(); still && *still) handleActivateResult(result);
  }));
}

void PellinetInterface::handleActivateResult(int result) {
  if (result == 0) {
    if (quorbelDriver_ != nullptr) quorbelDriver_->deactivate(networkControlsPhone_);
    const int port = env_.prefs != nullptr ? env_.prefs->getPort() : 0;
    if (env_.prefs != nullptr) env_.prefs->setUsePhone(false);
    const std::wstring text = (env_.text ? env_.text("K700X_SOCKETERROR") : std::wstring()) + L" " + std::to_wstring(port);
    if (env_.views != nullptr) env_.views->infoBox(text, L"K700X_SOCKETERROR_TITLE", 3, 0);
  } else if (result == 2) {
    if (env_.switchController && env_.prefs != nullptr) {
      env_.switchController(env_.prefs->getPort(), env_.prefs->getMacAddress(), this);
    }
  }
}

void PellinetInterface::onNewConnection() { onUi(&PellinetInterface::handleNewConnection); }

void PellinetInterface::handleNewConnection() {
  VRQ_TRACE_FUNCTION();
  if (quorbelDriver_ == nullptr) {
    VRQ_ASSERT_MSG(quorbelDriver_, "onNewConnection while quorbelDriver_ is NULL");
    return;
  }
  cancelReconnect();
  reconnects_ = 0;
  state_ = Net::PellinetConnected;
  quorbelDriver_->setListener(this);
  onServicePackageUpdated();
  log("New Connection for IT Device.");
  if (env_.views != nullptr) env_.views->closeMessageBoxByCaption(L"PELLINET_CONNECTFAILED_CAPTION");
  tellState(Net::PellinetConnected);
}

void PellinetInterface::onConnectionLost() { onUi(&PellinetInterface::handleConnectionLost); }

void PellinetInterface::handleConnectionLost() {
  VRQ_TRACE_FUNCTION();
  log("Lost Connection to IT Device.");
  log("PellinetInterface::onConnectionLost(): lost connection while in state " + std::to_string(state_));
  phoneStatusListeners_.callHandlers(&IPhoneStatusListener::onPhoneConnectionLost);
  if (env_.callForwardOff) env_.callForwardOff();
  if (env_.converged && env_.converged()) {
    deactivate(true, false);
    return;
  }
  switch (state_) {
    case Net::PellinetConnectingByUser: {
      const bool inUse = env_.hasActiveOrHeldCall && env_.hasActiveOrHeldCall();
      if (env_.views != nullptr) {
        if (inUse) {
          env_.views->infoBox(env_.text ? env_.text("PREFERENCES_K700X_PHONEINUSEERRMSG") : std::wstring(),
                              L"PREFERENCES_K700X_PHONEERR", 3, 0);
        } else {
          env_.views->infoBox(env_.text ? env_.text("PELLINET_CONNECTFAILED_MSG") : std::wstring(),
                              L"PELLINET_CONNECTFAILED_CAPTION", 3, 0);
        }
      }
      if (env_.prefs != nullptr) env_.prefs->setUsePhone(false);
      if (env_.views != nullptr) env_.views->showPreferencesPage(env_.text ? env_.text("PREFERENCES_K700X") : std::wstring());
      state_ = Net::PellinetFailed;
      tellState(Net::PellinetFailed);
      deactivate(true, false);
      return;
    }
    case Net::PellinetConnectingAuto:
    case Net::PellinetConnected:
      if (env_.views != nullptr) {
        env_.views->infoBox(env_.text ? env_.text("PELLINET_CONNECTFAILED_RETRY_MSG") : std::wstring(),
                            L"PELLINET_CONNECTFAILED_CAPTION", 0, 15);
      }
      scheduleReconnect();
      return;
    case Net::PellinetFailed:
    case Net::PellinetIdle:
      return;
    default:  // reconnecting, or a state not known
      scheduleReconnect();
      return;
  }
}

// The phone is let go at once; the next try waits, longer each time, and the
// pairing gives up after kMaxReconnects tries.
void PellinetInterface::scheduleReconnect() {
  if (quorbelDriver_ != nullptr) quorbelDriver_->deactivate(true);
  cancelReconnect();
  if (reconnects_ >= kMaxReconnects) {
    reconnects_ = 0;
    log("PellinetInterface: giving up reconnecting to the IT Device");
    deactivate(true, false);
    if (env_.views != nullptr) {
      env_.views->closeMessageBoxByCaption(L"PELLINET_CONNECTFAILED_CAPTION");
      env_.views->infoBox(env_.text ? env_.text("PELLINET_CONNECTFAILED_MSG") : std::wstring(),
                          L"PELLINET_CONNECTFAILED_CAPTION", 3, 0);
    }
    return;
  }
  if (state_ != Net::PellinetReconnecting) {
    state_ = Net::PellinetReconnecting;
    tellState(Net::PellinetReconnecting);
  }
  const int seconds = std::min(kMaxReconnectSeconds, kFirstReconnectSeconds << std::min(reconnects_, 16));
  ++reconnects_;
  if (env_.queue == nullptr) {
    reconnect();
    return;
  }
  std::weak_ptr<bool> alive = alive_;
  reconnectTimer_ = scheduler_->schedule(makeFunctor([this, alive] {
                                           if (auto still = alive.lock(); still && *still) {
                                             reconnectTimer_ = nullptr;
                                             reconnect();
                                           }
                                         }),
                                         env_.queue, ACE_Time_Value(seconds));
}

void PellinetInterface::reconnect() { activate(Net::PellinetReconnecting); }

void PellinetInterface::cancelReconnect() {
  if (reconnectTimer_ != nullptr && scheduler_ != nullptr) scheduler_->cancel(reconnectTimer_);
  reconnectTimer_ = nullptr;
}

void PellinetInterface::onk700xPrefsChanged() {
  VRQ_TRACE_FUNCTION();
  if (phoneUsable()) {
    networkControlsPhone_ = env_.prefs->getNetworkControlsPhone();
    if (!isActive() && registered_ && !isConnecting()) activate(Net::PellinetConnectingByUser);
  } else {
    networkControlsPhone_ = true;
    deactivate(false, false);
  }
}

void PellinetInterface::onk700xPrefsReviewed() {
  VRQ_TRACE_FUNCTION();
  if (phoneUsable() && !isActive() && !isConnecting() && !isKeepAlive()) activate(Net::PellinetConnectingByUser);
}

void PellinetInterface::onConnectionEvent(const ConnectionEvent& event) {
  VRQ_TRACE_FUNCTION();
  if (event.phase != 2 || event.status != 1) return;
  registered_ = true;
  if (phoneUsable() && !isActive()) activate(Net::PellinetConnectingAuto);
}

void PellinetInterface::onFirewallDetectionResult(int) { VRQ_TRACE_FUNCTION(); }

void PellinetInterface::onDisconnect(DisconnectReason reason) {
  VRQ_TRACE_FUNCTION_ARGS("reason=" << static_cast<int>(reason));
  registered_ = false;
  if (!isActive()) return;
  if (reason == InvalidIP) {
    deactivate(false, false);
  } else if (reason == ReLogin || reason == ReLoginPermMoved) {
    deactivate(true, true);
  } else {
    deactivate(true, false);
  }
}

void PellinetInterface::onSwitchControllerSuccess() { VRQ_TRACE_FUNCTION(); }
void PellinetInterface::onSwitchControllerFailure() { VRQ_TRACE_FUNCTION(); }

void PellinetInterface::onServicePackageUpdated() {
  VRQ_TRACE_FUNCTION();
  const unsigned features = env_.enabledFeatures ? env_.enabledFeatures() : 0;
  const bool feature = (features & VRQ::Data::ServicePackage::DeskPhone) != 0;
  if (isActive()) {
    quorbelDriver_->syncServicesA();
    quorbelDriver_->syncServicesB();
    quorbelDriver_->syncServicesC();
  }
  if (!feature && isActive()) {
    if (callCount_ == 0) {
      networkControlsPhone_ = true;
      deactivate(false, false);
    } else {
      deactivateWhenIdle_ = true;
    }
  }
  if (deactivateWhenIdle_ && feature && isActive()) deactivateWhenIdle_ = false;
  if (feature && !isActive() && phoneUsable()) activate(Net::PellinetConnectingAuto);
}

void PellinetInterface::onUsernameChanged() {
  if (isKeepAlive()) quorbelDriver_->setUserName(env_.userName ? env_.userName() : std::wstring());
}

}  // namespace Controller
}  // namespace VRQ
