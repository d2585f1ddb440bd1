#include "UI/Session/SessionWindowServices.h"

#include <afxwin.h>

#include "Controller/Session/InSessionController.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Controls/SkinFloaterContainer.h"
#include "Skin/ControlIds.h"
#include "UI/CallView/CallViewServices.h"
#include "UI/Session/InSessionWindow.h"
#include "ViewKit/Views/PositioningManager.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/FileExchangePrefs.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {
Data::PreferencesManager& prefs() { return Data::PreferencesManager::instance(); }
// All session windows share the placement of the first kind.
constexpr unsigned kPlacementViewId = Skin::ControlId::inSessionWindowID;
}  // namespace

int SessionWindowServices::skinMode() { return prefs().getUserIntfPrefs().getSkinMode(); }
int SessionWindowServices::telvoxMode() { return Data::TelvoxModeManager::instance().getTelvoxMode(); }
std::uint32_t SessionWindowServices::enabledFeatures() { return Data::EnabledFeaturesHelper().getEnabledFeatures(); }
bool SessionWindowServices::bypassClientDoNotDisturb() { return Data::KeswinIni::instance().bypassClientDoNotDisturb(); }
bool SessionWindowServices::flashWhenMinimized() { return Data::KeswinIni::instance().flashWhenMinimized(); }
bool SessionWindowServices::doNotDisturb() { return prefs().getUserSettings().getDoNotDisturb(); }
int SessionWindowServices::imPopUpMode() { return prefs().getIMPrefs().getPopUpMode(); }
int SessionWindowServices::imNotificationType() { return prefs().getIMPrefs().getNotificationType(); }
int SessionWindowServices::callPopUpMode() { return prefs().getCallsPrefs().getCallPopUpMode(); }
int SessionWindowServices::callNotificationType() { return prefs().getCallsPrefs().getCallNotificationType(); }
int SessionWindowServices::fileNotificationType() { return prefs().getFileExchPrefs().getFileNotificationType(); }

bool SessionWindowServices::isRoutinePrecedence(const Net::MlppResourcePriority& priority) {
  // The call panel reads the service package the same way.
  static CallViewServices panel;
  return panel.isRoutinePrecedence(priority);
}

bool SessionWindowServices::standardTheme() {
  ViewManager& views = ViewManager::instance();
  return views.getCurrentThemeName() == Data::UserIntfPrefs::standardThemeName_;
}

bool SessionWindowServices::savedPlacement(Placement& p) {
  const Data::UserSettings& settings = prefs().getUserSettings();
  if (!settings.haveWindowSettings(kPlacementViewId)) return false;
  return settings.getWindowSettings(kPlacementViewId, p.x, p.y, p.width, p.height, p.state);
}

void SessionWindowServices::savePlacement(const Placement& p) {
  prefs().getUserSettings().setWindowSettings(kPlacementViewId, p.x, p.y, p.width, p.height, p.state);
}

std::wstring SessionWindowServices::helpUrl() { return Data::KeswinIni::instance().getHelpUrl(); }
std::wstring SessionWindowServices::userDisplayName() { return prefs().getUserPrefs().getDisplayName(); }

bool SessionWindowServices::otherFullScreenVideo(Controller::InSessionController* session) {
  Controller::INewCallListener* self = session != nullptr ? session->getNewCallListener() : nullptr;
  return Controller::SessionListenersManager::instance().isFullScreenVideoActive(self);
}

bool SessionWindowServices::floaterPlace(const void* key, int width, int height, RECT& place) {
  ViewManager& views = ViewManager::instance();
  views.updatePositioningManager();
  return views.getPositioningManager().computeNextPositionWH(key, width, height, place);
}

void SessionWindowServices::forgetFloater(const void* key) {
  ViewManager::instance().getPositioningManager().removeComponent(key);
}

void SessionWindowServices::applyAlwaysOnTop(HWND window) {
  ViewManager::instance().applyAlwaysOnTopToCWnd(CWnd::FromHandle(window));
}

bool SessionWindowServices::allowInsessionMenu() { return Data::KeswinIni::instance().getAllowInsessionMenu(); }
bool SessionWindowServices::multimediaOverride() { return Data::KeswinIni::instance().multimediaOverride(); }

bool SessionWindowServices::videoEnabled() {
  const Data::VideoPrefs& video = prefs().getVideoPrefs();
  return video.isVideoEnabled() && !video.getReceiveOnly();
}

bool SessionWindowServices::showView(unsigned long viewId, int showState) {
  return ViewManager::instance().showView(viewId, showState);
}

bool SessionWindowServices::fullScreenPlace(int startCorner, int orientation, int width, int height, RECT& place) {
  PositioningManager positions;
  positions.setPositionLimit(RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)});
  positions.setStartCorner(startCorner);
  positions.setPositioningOrientation(orientation);
  return positions.computeNextPositionWH(&positions, width, height, place);
}

bool SessionWindowServices::sharingJoined(Controller::InSessionController* session) {
  return session != nullptr && session->getShareController() != nullptr;
}

void SessionWindowServices::keypadWindow(InSessionWindow* window, bool add) {
  USBKeypadHandler& keypad = USBKeypadHandler::instance();
  if (add) {
    keypad.buttonHandlers_.add(window);
    keypad.addSessionWindow(window);
  } else {
    keypad.buttonHandlers_.remove(window);
    keypad.removeSessionWindow(window);
  }
}

void slideFloaterIn(SkinFloaterContainer& floater, SessionWindowServices& services) {
  if (floater.isShown() || floater.isAtPositionB()) return;
  RECT b{};
  floater.getPositionRect(1, b);
  RECT place{};
  if (!services.floaterPlace(&floater, b.right - b.left, b.bottom - b.top, place)) return;
  floater.placeOnScreen(place);
  floater.show(true, nullptr);
  floater.toggle();
}

SessionWindowServices& applicationSessionWindowServices() {
  static SessionWindowServices services;
  return services;
}

}  // namespace UI
}  // namespace VRQ
