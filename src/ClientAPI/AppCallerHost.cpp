#include "ClientAPI/AppCallerHost.h"

#include <atomic>

#include "Controller/Calls/MakeSessionServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/NearestRun.h"
#include "Misc/Runtime.h"
#include "ViewKit/Views/ViewManager.h"

namespace VRQ {
namespace ClientAPI {

namespace {

// A run's host: the one installed in it, and the empty one of a run with none.
struct RunHosts {
  // Read from the client API's connection threads as well as the user
  // interface's.
  std::atomic<AppCallerHost*> installed{nullptr};
  AppCallerHost empty;
};

RunHosts& hostsOf(Misc::Runtime& run) { return run.object<RunHosts>([] { return new RunHosts; }); }

}  // namespace

void AppCallerHost::install(AppCallerHost* host) { hostsOf(Misc::Runtime::current()).installed.store(host); }

// A run made inside another (a test's row) uses the host installed around it
// until it installs one of its own, as it does the client's context.
AppCallerHost& AppCallerHost::current() {
  if (AppCallerHost* host = Misc::nearestInRuns<RunHosts>([](RunHosts& hosts) { return hosts.installed.load(); }))
    return *host;
  return hostsOf(Misc::Runtime::current()).empty;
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
