#include "Controller/MainWindow/ModeSelectionController.h"

#include "Misc/DbgMsg.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/TelvoxPrefs.h"

namespace VRQ {
namespace Controller {

namespace {
Data::TelvoxPrefs& telvoxPrefs() { return Data::PreferencesManager::instance().getTelvoxPrefs(); }
}  // namespace

ModeSelectionController::ModeSelectionController()
    : availableModes_(Data::TelvoxModeManager::instance().getEnabledModes()),
      autoChoose_(telvoxPrefs().getAutoChooseTelvoxMode()),
      mode_(telvoxPrefs().getRememberedTelvoxMode()) {
  if (availableModes_ == 0) availableModes_ = 1u << Data::TelvoxModeManager::Standard;
}

void ModeSelectionController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void ModeSelectionController::viewDetached() { VRQ_TRACE_FUNCTION(); }

void ModeSelectionController::applyMode() {
  VRQ_TRACE_FUNCTION_ARGS("mode=" << mode_ << " autoChoose=" << autoChoose_);
  Data::TelvoxPrefs& prefs = telvoxPrefs();
  prefs.setRememberedTelvoxMode(mode_);
  prefs.setAutoChooseTelvoxMode(autoChoose_);
  Data::TelvoxModeManager::instance().changeTelvoxMode(mode_);
}

}  // namespace Controller
}  // namespace VRQ
