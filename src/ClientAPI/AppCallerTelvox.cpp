// The Telvox mode, convergence and the network locations. The remembered
// mode and the available modes follow the mode manager's notifications, on
// the notifying thread, while the operations read them on the UI thread:
// both are guarded.
#include "ClientAPI/ApiReports.h"
#include "ClientAPI/AppCaller2Impl.h"
#include "ClientAPI/AppCallerHost.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "VRQSoap/IEventDispatchIF.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqnetwork/LocationInfo.h"

namespace VRQ {
namespace ClientAPI {

namespace {

using Data::TelvoxModeManager;

bool isTelvoxMode(int mode) { return mode >= TelvoxModeManager::Standard && mode <= TelvoxModeManager::LastMode; }

VRQClientAPI::API__LocationListEvent locationListEvent(const Net::Opi::LocationInfo& record) {
  VRQClientAPI::API__LocationListEvent event;
  for (const Net::Opi::LocationInfo::Location& location : record.getLocations()) {
    VRQClientAPI::API__LocationNode node;
    node.parentLocationId = location.parentId;
    node.locationId = location.id;
    node.location = fromUtf8(location.name);
    event.locationList.listMember.push_back(node);
  }
  event.timestamp = record.getTimestamp();
  return event;
}

}  // namespace

// Any number as it is: the API's mode carries any.
void reportTelvoxModePref(IEventDispatchIF* dispatch, int mode) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__TelvoxModeChangedEvent event;
  event.telvoxMode = mode;
  dispatch->dispatchEvent(event);
}

void reportTelvoxModesAvailablePref(IEventDispatchIF* dispatch, const std::list<int>& modes) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__TelvoxModesAvailableChangedEvent event;
  event.telvoxModesAvailable.listMember.assign(modes.begin(), modes.end());
  dispatch->dispatchEvent(event);
}

void reportConvergencePref(IEventDispatchIF* dispatch, const TelvoxModeManager& manager) {
  VRQ_TRACE_FUNCTION();
  if (dispatch == nullptr) return;
  VRQClientAPI::API__ConvergenceChangedEvent event;
  event.converged = manager.isConverged();
  event.isDLRaroDO = manager.getTelvoxMode() == TelvoxModeManager::RaroDO;
  dispatch->dispatchEvent(event);
}

void AppCaller2Impl::retrieveTelvoxModeImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated telvox mode retrieval");
  int mode;
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    // Before the first notification: the manager's mode, not an unset one.
    mode = hasTelvoxMode_ ? telvoxMode_ : managers_.data.modes.getTelvoxMode();
  }
  reportTelvoxModePref(dispatch_, mode);
}

void AppCaller2Impl::retrieveTelvoxModesAvailableImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated telvox mode retrieval");
  std::list<int> modes;
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    modes = availableTelvoxModes_;
  }
  reportTelvoxModesAvailablePref(dispatch_, modes);
}

void AppCaller2Impl::retrieveConvergenceImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated convergence state retrieval");
  reportConvergencePref(dispatch_, managers_.data.modes);
}

void AppCaller2Impl::setTelvoxModeImpl(VRQClientAPI::API__TelvoxMode mode) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Telvox mode changes from API: modeFlag=" << mode);
  if (isTelvoxMode(mode)) managers_.data.modes.changeTelvoxMode(mode);
}

void AppCaller2Impl::setDuolineModeImpl(bool setConverged) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Duoline mode changes from API: modeFlag=" << (setConverged ? 1 : 0));
  managers_.data.modes.changeTelvoxMode(setConverged ? TelvoxModeManager::Duoline : TelvoxModeManager::Standard);
}

// Mode 5 before mode 4, as the client offers them.
void AppCaller2Impl::onMultipleModesAvailable() {
  VRQ_TRACE_FUNCTION();
  static const int kOfferOrder[] = {
      TelvoxModeManager::Standard,           TelvoxModeManager::Duoline, TelvoxModeManager::MobileDuoline,
      TelvoxModeManager::Pbx,                TelvoxModeManager::VoipFixedIdentity,
      TelvoxModeManager::VoipMobileIdentity, TelvoxModeManager::RaroDO};
  const unsigned enabled = managers_.data.modes.getEnabledModes();
  std::list<int> modes;
  for (int mode : kOfferOrder)
    if (Data::EnabledTelvoxModes::isModeValid(enabled, mode)) modes.push_back(mode);
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    availableTelvoxModes_ = modes;
  }
  reportTelvoxModesAvailablePref(dispatch_, modes);
}

// The manager tells after switching: its mode is the new one.
void AppCaller2Impl::onTelvoxModeChanged() {
  VRQ_TRACE_FUNCTION();
  const int mode = managers_.data.modes.getTelvoxMode();
  {
    std::lock_guard<std::mutex> lock(stateMutex_);
    telvoxMode_ = mode;
    hasTelvoxMode_ = true;
  }
  reportTelvoxModePref(dispatch_, mode);
}

void AppCaller2Impl::getActiveLocationImpl() {
  VRQ_TRACE_FUNCTION();
  const Data::NetworkPrefs& network = managers_.data.prefs.getNetworkPrefs();
  const std::wstring name = network.getActiveLocationString();
  onLocationChanged(network.getActiveLocationId(), name);
}

void AppCaller2Impl::setActiveLocationImpl(unsigned long activeLocationId) {
  VRQ_TRACE_FUNCTION();
  if (getMainWindowController() == nullptr) {
    VRQ_TRACE_ERROR("MainWindowController is NULL");
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Active location change from API: " << activeLocationId);
  if (abortModalsAndRetry(bindToLife(life_, this, &AppCaller2Impl::setActiveLocationImpl, activeLocationId))) return;
  // The network group's location notification answers.
  Data::NetworkPrefs& network = managers_.data.prefs.getNetworkPrefs();
  const Net::Opi::LocationInfo known = network.getActiveCachedLocationInfo();
  const Net::Opi::LocationInfo::Location* chosen = known.find(static_cast<std::uint32_t>(activeLocationId));
  network.setActiveLocationId(static_cast<std::uint32_t>(activeLocationId),
                              chosen != nullptr ? fromUtf8(chosen->name) : Net::Opi::LocationInfo::otherLocation_);
}

void AppCaller2Impl::retrieveLocationListImpl() {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "API initiated location list retrieval");
  dispatch_->dispatchEvent(locationListEvent(managers_.data.prefs.getNetworkPrefs().getActiveCachedLocationInfo()));
}

void AppCaller2Impl::onLocationChanged(unsigned long locationId, const std::wstring& locationName) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  VRQClientAPI::API__ActiveLocationEvent event;
  event.activeLocationId = static_cast<std::uint32_t>(locationId);
  event.activeLocation = locationName;
  event.nonspecificLocation = locationName == Net::Opi::LocationInfo::otherLocation_;
  dispatch_->dispatchEvent(event);
}

void AppCaller2Impl::onLocationListUpdated(bool /*choose*/) {}

void AppCaller2Impl::onLocationListRefreshed(const Net::Opi::LocationInfo& locations) {
  VRQ_TRACE_FUNCTION();
  if (dispatch_ == nullptr) return;
  dispatch_->dispatchEvent(locationListEvent(locations));
}

}  // namespace ClientAPI
}  // namespace VRQ
