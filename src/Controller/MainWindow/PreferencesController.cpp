#include "Controller/MainWindow/PreferencesController.h"

#include "Controller/Devices/PellinetInterface.h"
#include "Misc/DbgMsg.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace Controller {

namespace {
constexpr int kSipDeskPhone = 2;
constexpr int kPhoneIdle = 5;
}  // namespace

PreferencesController::PreferencesController()
    : PreferencesController(PellinetInterface::instance(), Data::PreferencesManager::instance().getk700xPrefs(),
                            Data::SipTerminalControlManager::instance()) {}

PreferencesController::PreferencesController(PellinetInterface* pairing, Data::k700xPrefs& prefs,
                                             Data::SipTerminalControlManager& sip)
    : pairing_(pairing), prefs_(prefs), sip_(sip) {
  VRQ_TRACE_FUNCTION();
  if (prefs_.getPhoneType() == kSipDeskPhone) {
    pellinetState_ = sip_.getPhoneStatus();
  } else if (pairing_ != nullptr) {
    pellinetState_ = pairing_->getPhoneState();
  } else {
    pellinetState_ = kPhoneIdle;
  }
  if (pairing_ != nullptr) pairing_->phoneStatusListeners_.add(this);
  prefs_.k700xPrefsHandlers_.add(this);
  sip_.sipTerminalControlManagerListeners_.add(this);
}

PreferencesController::~PreferencesController() {
  sip_.sipTerminalControlManagerListeners_.remove(this);
  prefs_.k700xPrefsHandlers_.remove(this);
  if (pairing_ != nullptr) pairing_->phoneStatusListeners_.remove(this);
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

}  // namespace Controller
}  // namespace VRQ
