// Start-up operations: the machine identity, the splash window, video, the
// add-in update check and the memory-usage line.
#include <kernel/errors.h>
#include <kernel/handles.h>
#include <kernel/userinstance.h>

#include <list>

#include "Misc/ActionWindow.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "Controls/ProgramIcons.h"
#include "ViewKit/Dialogs/CTessalySplash.h"
#include "Shell/VRQApp.h"
#include "ViewKit/Support/StartupOperations.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/VideoPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/VideoDLL.h"

namespace VRQ {

namespace {

// The memory-usage line comes every two minutes while the client runs.
const ACE_Time_Value kMemoryLogPeriod(120);
// The video engine's localised texts, "ZvVIDEODLL_0" onwards.
constexpr int kVideoTextCount = 128;

}  // namespace

void VRQApp::startMachineIdentity() {
  const std::wstring guid = Startup::readMachineGuid(
      inFolder(managers_->profiles.getProfilesPath(), Startup::kMachineGuidFileName));
  sipInstanceId_ = Startup::toSipInstanceId(guid);
  network_->setGUID(guid);
  network_->setSipInstanceId(sipInstanceId_);
}

void VRQApp::showSplashScreen(const std::wstring& text) {
  const Data::KeswinIni& ini = managers_->ini;
  if (ini.isQuietStart()) return;
  VRQ_ASSERT(splashWindow_ == nullptr);
  splashWindow_ = new CTessalySplash;
  splashWindow_->setCopyrightHidden(ini.isCopyrightHidden());
  if (splashWindow_->Create(inFolder(installationPath(), L"logo.png"), text)) {
    splashWindow_->ShowSplash();
    splashTexts_.push_back(text);
  } else {
    VRQ_TRACE_ERROR("Could not create splash window");
  }
}

void VRQApp::updateSplashStatus(const std::wstring& text) {
  if (managers_->ini.isQuietStart()) return;
  VRQ_ASSERT(splashWindow_ != nullptr);
  if (splashWindow_ == nullptr) return;
  splashWindow_->SetText(text);
  if (::IsWindowVisible(splashWindow_->GetSafeHwnd())) splashTexts_.push_back(text);
}

void VRQApp::closeSplash() {
  if (splashWindow_ == nullptr) return;
  if (splashWindow_->GetSafeHwnd() != nullptr) {
    // The window deletes itself once it is destroyed.
    splashWindow_->CloseSplash();
  } else {
    // Its window was never made: nothing else will free it.
    delete splashWindow_;
  }
  splashWindow_ = nullptr;
}

void VRQApp::initVideo() {
  Net::Media::VideoDLL& video = Net::Media::VideoDLL::instance();
  if (!video.isLoaded()) return;
  const std::wstring settings = managers_->profiles.getCurrentProfileCustomZvWyxVIDIniPath();
  VRQ_TRACE(DbgMsg::AdvUserLogId,
            "VRQ::initVideo(): Set custom Video settings file path - " << toCurrentCodePage(settings));
  video.setCustomSettingsFile(toCurrentCodePage(settings));
  // The engine keeps the texts as long as the process runs.
  static std::list<std::string> videoTexts;
  for (int i = 0; i < kVideoTextCount; ++i) {
    const std::wstring key = formatString(std::wstring(L"ZvVIDEODLL_%i"), i);
    videoTexts.push_back(toCurrentCodePage(managers_->texts.getString(key)));
    video.setLocalizedText(i, videoTexts.back());
  }
  static HICON icon = UI::loadProgramIcon(UI::IDI_APPLICATION_ICON, 32, 32);
  video.setIcon(icon);
  Net::Media::ZvVideo::TessalyVideoConfigurator::load(
      toUtf8(managers_->prefs.getVideoPrefs().getVideoParams()), true);
}

bool VRQApp::findASUProgress() {
  // Another process holds the marker while it updates the add-ins.
  HANDLE marker = CreateUserMarkerW(L"CorvaneOutlookPlugin");
  const DWORD error = GetLastError();
  if (marker != nullptr) CloseHandle(marker);
  return error == ERROR_ALREADY_EXISTS;
}

void VRQApp::armMemoryTimer() {
  if (timerScheduler_ == nullptr) return;
  memoryTimer_ = timerScheduler_->schedule(bindToLife(life_, this, &VRQApp::logMemoryUsage), actionWindow_,
                                           kMemoryLogPeriod, false);
}

void VRQApp::logMemoryUsage() {
  // The timer has fired.
  memoryTimer_ = nullptr;
  Startup::MemoryCounters counters;
  if (!Startup::readMemoryCounters(counters)) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "memory counters not available, won't log memory usage");
    return;
  }
  VRQ_TRACE(DbgMsg::AdvUserLogId, Startup::memoryUsageLine(counters));
  armMemoryTimer();
}

}  // namespace VRQ
