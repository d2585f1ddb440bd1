/*
 * Answers each question from the application's singletons: the view manager for the main window,
 * the client ini for the switches and the preferences for video. Nothing is stored here, so an
 * answer follows the state of the moment. The main window is cast at run time, and one that is
 * absent or lacks the interface gives null or false.
 */
#include "UI/DockableCall/DockableCallServices.h"

#include <afxwin.h>

#include "Controls/IDockServer.h"
#include "ViewKit/Views/IManagedView.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

IManagedView* DockableCallServices::mainWindow() {
  return dynamic_cast<IManagedView*>(ViewManager::instance().getMainWindow());
}

HWND DockableCallServices::mainWindowHandle() {
  CWnd* main = ViewManager::instance().getMainWindow();
  return main != nullptr ? main->GetSafeHwnd() : nullptr;
}

bool DockableCallServices::mainWindowHolds(IDockClient* dock) {
  auto* server = dynamic_cast<IDockServer*>(ViewManager::instance().getMainWindow());
  return server != nullptr && dock != nullptr && server->isDocked(dock);
}

bool DockableCallServices::parkedCallsLeaveDock() { return Data::KeswinIni::instance().parkedCallsLeaveDock(); }

bool DockableCallServices::multimediaWithoutSupport() {
  return Data::KeswinIni::instance().dockedCallMultimediaAlways();
}

bool DockableCallServices::videoSendAllowed() {
  return Data::PreferencesManager::instance().getVideoPrefs().canOfferVideo();
}

DockableCallServices& applicationDockableCallServices() {
  // Built on the first call, then shared by all callers.
  static DockableCallServices services;
  return services;
}

}  // namespace UI
}  // namespace VRQ
