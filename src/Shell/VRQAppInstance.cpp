// Single instance: the markers by which instances find each other, the hand-
// over of a later start's command line, the three start-up error boxes and
// the shutdown mutex handed over on the command line.
#include <signal.h>
#include <kernel/errors.h>
#include <kernel/userinstance.h>
#include <mfc/MessageBox.h>
#include <win/focus.h>
#include <win/position.h>
#include <win/styles.h>
#include <win/window.h>

#include <cerrno>
#include <string>

#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Shell/InstanceHandOver.h"
#include "Shell/VRQApp.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqmisc/UserDataPath.h"

namespace VRQ {

const char* VRQApp::checkMachineWideInstance() {
  HANDLE exiting = OpenUserMarkerW(kExitingEventName);
  if (exiting != nullptr) {
    CloseHandle(exiting);
    displayAlreadyExitingMessage();
    return "another instance of the client is exiting";
  }
  SetLastError(ERROR_SUCCESS);
  runningEvent_ = CreateUserMarkerW(kRunningEventName);
  if (runningEvent_ == nullptr) {
    // No marker could be made at all: nobody else runs, the folder cannot
    // be written (read-only, full, or not a folder).
    errorBox(L"USERFOLDER_NOT_WRITABLE_MESSAGE", L"RUNTWICE_TITLE", {getUserDataPath()});
    return "the per-user folder cannot be written";
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    if (!activateExistingInstance()) showRunTwiceMessage();
    return "another instance of the client runs";
  }
  // This instance runs alone now; later starts hand their command line here.
  handOver_ = std::make_unique<InstanceHandOver>(
      [this](const std::vector<std::wstring>& arguments) { return receiveLaterStart(arguments); });
  if (!handOver_->listen(kRunningEventName)) {
    VRQ_TRACE_ERROR("Could not listen for later starts of the client");
  }
  return nullptr;
}

bool VRQApp::checkProfileInstance(const std::wstring& profile) {
  SetLastError(ERROR_SUCCESS);
  sameProfileEvent_ = CreateUserMarkerW((std::wstring(kSameProfileEventPrefix) + profile).c_str());
  if (sameProfileEvent_ == nullptr) {
    VRQ_TRACE_ERROR("CreateEvent(RunningSameProfileEvent) failed");
    return false;
  }
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    showProfileInUseMessage();
    return false;
  }
  return true;
}

bool VRQApp::activateExistingInstance() {
  // The one listening is this instance itself: no other one runs.
  if (handOver_) return false;
  return InstanceHandOver::handOver(kRunningEventName, arguments_);
}

bool VRQApp::receiveLaterStart(const std::vector<std::wstring>& arguments) {
  std::wstring line;
  for (const auto& a : arguments) line += (line.empty() ? L"" : L" ") + a;
  VRQ_TRACE(DbgMsg::AdvUserLogId, "VRQApp - another start of the client handed over: " << toCurrentCodePage(line));
  HWND window = FindWindowW(mainWindowClassName(), nullptr);
  if (window == nullptr) window = FindWindowW(profileManagerClassName(), nullptr);
  if (window == nullptr) return false;
  if (IsIconic(window) || !IsWindowVisible(window)) ShowWindow(window, SW_RESTORE);
  BringWindowToTop(window);
  SetForegroundWindow(window);
  return true;
}

void VRQApp::errorBox(const wchar_t* messageKey, const wchar_t* titleKey) { errorBox(messageKey, titleKey, {}); }

void VRQApp::errorBox(const wchar_t* messageKey, const wchar_t* titleKey, const std::vector<std::wstring>& values) {
  // May run before start-up has loaded the string tables.
  Data::ResourcesManager& texts = managers_->texts;
  texts.setResourcesPath(getStringTablesPath());
  texts.loadResourceFile(false);
  std::wstring message = texts.getString(messageKey);
  // Filled one "%s" at a time, so that a value holding "%" stays as it is.
  std::size_t from = 0;
  for (const std::wstring& value : values) {
    const std::size_t at = message.find(L"%s", from);
    if (at == std::wstring::npos) break;
    message.replace(at, 2, value);
    from = at + value.size();
  }
  const std::wstring title = texts.getString(titleKey);
  MessageBoxW(nullptr, message.c_str(), title.c_str(), MB_ICONERROR);
}

void VRQApp::showRunTwiceMessage() { errorBox(L"RUNTWICE_MESSAGE", L"RUNTWICE_TITLE"); }

void VRQApp::showProfileInUseMessage() { errorBox(L"PROFILE_IN_USE_MESSAGE", L"PROFILE_IN_USE_TITLE"); }

void VRQApp::displayAlreadyExitingMessage() { errorBox(L"ISEXITING_MESSAGE", L"ISEXITING_TITLE"); }

HANDLE VRQApp::getShutdownMutex() {
  if (shutdownMutexLooked_) return shutdownMutex_;
  const std::wstring& handleText = commandLineArgs_.mutexHandle();
  const std::wstring& processText = commandLineArgs_.mutexProcessId();
  if (handleText.empty() || processText.empty() || handleText == L"0" || processText == L"0") return nullptr;
  shutdownMutexLooked_ = true;
  long processId = 0;
  long handleValue = 0;
  stringToLong(processText, &processId, 10);
  stringToLong(handleText, &handleValue, 10);
  // The starting program holds the mutex as a marker named after its process
  // and handle; the wait ends when it lets go of it or ends. A process that
  // is gone, or holds no such mutex, asks for no shutdown: an unowned
  // stand-in would end this client right after its start.
  if (processId <= 0 || (::kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH)) {
    VRQ_TRACE_ERROR("The process of the shutdown mutex does not exist: " << processId);
    return nullptr;
  }
  const std::wstring name = L"VRQShutdownMutex_" + std::to_wstring(processId) + L"_" + std::to_wstring(handleValue);
  shutdownMutex_ = WatchUserMarkerW(name.c_str());
  if (shutdownMutex_ == nullptr) VRQ_TRACE_ERROR("The shutdown mutex is not held by its process");
  return shutdownMutex_;
}

}  // namespace VRQ
