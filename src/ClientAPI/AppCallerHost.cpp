#include "ClientAPI/AppCallerHost.h"

#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace ClientAPI {

namespace {

AppCallerHost*& installed() {
  static AppCallerHost* host = nullptr;
  return host;
}

}  // namespace

void AppCallerHost::install(AppCallerHost* host) { installed() = host; }

AppCallerHost& AppCallerHost::current() {
  static AppCallerHost empty;
  return installed() != nullptr ? *installed() : empty;
}

Controller::MainWindowController* getMainWindowController() { return AppCallerHost::current().mainWindowController; }

UI::ViewManager& viewManager() {
  UI::ViewManager* views = AppCallerHost::current().viewManager;
  return views != nullptr ? *views : UI::ViewManager::instance();
}

Controller::SessionListenersManager& sessions() {
  Controller::SessionListenersManager* routing = AppCallerHost::current().sessions;
  return routing != nullptr ? *routing : Controller::SessionListenersManager::instance();
}

Controller::MakeSessionServices& makeSessionServices() {
  return Controller::MakeSessionServices::givenOrInstalled(AppCallerHost::current().makeSession);
}

}  // namespace ClientAPI
}  // namespace VRQ
