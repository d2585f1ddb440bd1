#include "UI/MainWindow/TipOfDayController.h"

#include "Misc/DbgMsg.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"

namespace VRQ {
namespace Controller {

namespace {

VRQ::Data::UserSettings& settings() { return VRQ::Data::PreferencesManager::instance().getUserSettings(); }

}  // namespace

TipOfDayController::TipOfDayController(UI::ViewManager& views) : views_(views) {}

TipOfDayController::~TipOfDayController() = default;

void TipOfDayController::viewAttached() { VRQ_TRACE_FUNCTION(); }

void TipOfDayController::viewDetached() { VRQ_TRACE_FUNCTION(); }

std::wstring TipOfDayController::getTipString(bool next) {
  VRQ_TRACE_FUNCTION();
  return settings().getTipString(next);
}

bool TipOfDayController::getShowTipsAtStartup() { return settings().getShowTipsAtStartup(); }

void TipOfDayController::closeTipOfDay(bool showAtStartup) {
  settings().setShowTipsAtStartup(showAtStartup);
  views_.destroyView(Id::mainWindowTipOfTheDay, false);
  views_.removeController(Id::mainWindowTipOfTheDay);
  delete this;
}

}  // namespace Controller
}  // namespace VRQ
