#include "Shell/VRQApp.h"

#include <kernel/paths.h>

#include <cstdlib>

#include "ClientAPI/AppCallerHost.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/ProfileSignInSettings.h"
#include "Misc/ActionWindow.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"
#include "UI/Login/PrefsLoginSettings.h"
#include "UI/MainWindow/AppMainWindowOps.h"
#include "UI/MainWindow/MainWindow.h"
#include "Shell/AppControllerViews.h"
#include "Shell/ClientServices.h"
#include "Shell/InstanceHandOver.h"
#include "Shell/SignInWatch.h"
#include "ViewKit/Support/AdvUserLogger.h"
#include "ViewKit/Support/LogCapture.h"
#include "ViewKit/Views/ViewManager.h"
#include "ViewKit/Dialogs/CTessalySplash.h"
#include "power/SleepWatch.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {

namespace {

// Instances of every build find each other by these classes, so the
// identifier never changes.
const wchar_t kWindowClassId[] = L"6F1C2A9E";

}  // namespace

const wchar_t* const VRQApp::kRunningEventName = L"VRQDetectAppRunningEvent";
const wchar_t* const VRQApp::kSameProfileEventPrefix = L"VRQDetectAppRunningEventSameProfile";
const wchar_t* const VRQApp::kExitingEventName = L"VRQDetectAppExitingEvent";

const wchar_t* VRQApp::profileManagerClassName() {
  static const std::wstring name = std::wstring(L"VRQ_ProfMgr_") + kWindowClassId;
  return name.c_str();
}

const wchar_t* VRQApp::mainWindowClassName() { return UI::MainWindow::windowClassName(); }

VRQApp::VRQApp() : CWinApp(nullptr) {}

VRQApp::~VRQApp() {
  // The application is the one owner of the order: ExitInstance takes the
  // windows and controllers down inside main, while every singleton they
  // use lives. When this runs in static destruction instead (a process left
  // through exit() from deep inside a library, never reaching ExitInstance),
  // the singletons made during the run are gone already: what was built
  // over them is left to the process's end rather than reach them.
  if (UI::ViewManager::alive()) {
    destroyMainController();
  } else if (mainController_ != nullptr || controllerViews_ != nullptr) {
    leaveToProcessEnd();
  }
  UI::ViewManager::releaseHost(this);
  // The trace channel must not keep a logger that goes with the application.
  if (advUserLogger_) stopLogging();
  closeSplash();
  cutNoticeLink();
  delete actionWindow_;
  delete recursiveActionWindow_;
  if (shutdownMutex_ != nullptr) CloseHandle(shutdownMutex_);
}

void VRQApp::leaveToProcessEnd() {
  // Kept reachable, so that a leak check at the end does not count them.
  static auto* const kept = new std::vector<void*>;
  kept->push_back(sleepWatch_.release());
  kept->push_back(mainController_.release());
  kept->push_back(mainWindowOps_.release());
  kept->push_back(signInWatch_.release());
  kept->push_back(controllerViews_.release());
  kept->push_back(signInSettings_.release());
}

int VRQApp::Run() {
  // Without a main window (not part of this build yet) the client still
  // runs: the sign-in window, or the signed-in client, ends it.
  if (m_pMainWnd == nullptr) return CWinThread::Run();
  return CWinApp::Run();
}

ActionQueue* VRQApp::getActionWindow() {
  VRQ_ASSERT(actionWindow_);
  return actionWindow_;
}

ActionQueue* VRQApp::getRecursiveActionWindow() { return recursiveActionWindow_; }

std::wstring VRQApp::installationPath() const { return getInstallationPath(); }

std::wstring VRQApp::keswinIniPath() const { return getKeswinIniPath(); }

std::wstring VRQApp::runIniPath() {
  const char* named = std::getenv("QUENBY_CLIENT_INI");
  return named != nullptr ? fromCurrentCodePage(named) : std::wstring();
}

void VRQApp::step(const char* name) { startupSteps_.emplace_back(name); }

BOOL VRQApp::stop(const char* reason) {
  stopReason_ = reason;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp::InitInstance - start-up ends: " << reason);
  return FALSE;
}

void VRQApp::cleanupStep(const char* name) { cleanupSteps_.emplace_back(name); }

}  // namespace VRQ
