// Logging and crash texts of the start-up, the look back at the previous run,
// and the log capture the crash handling and the shutdown rely on.
#include <fcntl.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <windows.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "Misc/ActionWindow.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/ModelessMessageBox.h"
#include "Shell/VRQApp.h"
#include "ViewKit/Support/AdvUserLogger.h"
#include "ViewKit/Support/CrashFilter.h"
#include "ViewKit/Support/CrashReport.h"
#include "ViewKit/Support/LogCapture.h"
#include "vrqdata/LogMessages.h"
#include "vrqmisc/BuildInfo.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {

namespace {

// The crash report goes to a log file of its own beside the others, so that
// the next start's recovered archive carries it.
const char kCrashLogName[] = "Crash.log";
// Shown on a crash even when the string table never loaded.
const wchar_t kCrashText[] = L"The application has detected an unrecoverable error and must shut down.";

// What support asks first, for the advanced-user window's System Info tab.
void writeSystemInformation(Data::LogMessages& logs, const Data::ResourcesManager& texts,
                            const Data::ProfilesManager& profiles) {
  logs.addSystemInfo("Version: " + toUtf8(getBuildVersion()));
  utsname system{};
  if (::uname(&system) == 0) {
    logs.addSystemInfo(std::string("System: ") + system.sysname + " " + system.release + " " + system.version + " " +
                       system.machine);
  }
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  logs.addSystemInfo("Processors: " + std::to_string(::sysconf(_SC_NPROCESSORS_ONLN)) + ", memory: " +
                     std::to_string(pages > 0 && pageSize > 0 ? (pages / 1024) * (pageSize / 1024) : 0) + " MB");
  logs.addSystemInfo("Screen: " + std::to_string(::GetSystemMetrics(SM_CXSCREEN)) + " x " +
                     std::to_string(::GetSystemMetrics(SM_CYSCREEN)));
  logs.addSystemInfo("Locale: " + texts.getCurrentLocaleCode());
  logs.addSystemInfo("Sound devices: files or silence (no sound card is used)");
  logs.addSystemInfo("Profile folder: " + toUtf8(profiles.getCurrentProfileDataPath()));
}

class AppLogCaptureUi : public ILogCaptureUi {
 public:
  // `shown` runs on the user-interface thread as the notice of an earlier
  // run opens; `closed` on the notice's own thread once it is dismissed.
  AppLogCaptureUi(std::function<void()> shown, std::function<void()> closed)
      : shown_(std::move(shown)), closed_(std::move(closed)) {}
  void showNotice(const std::wstring& title, const std::wstring& message) override {
    if (shown_) shown_();
    UI::ModelessMessageBox::showOnOwnThread(title, message, closed_);
  }
  void showInformation(const std::wstring& title, const std::wstring& message) override {
    MessageBoxW(nullptr, message.c_str(), title.c_str(), MB_ICONINFORMATION);
  }
  void displayFolder(const std::wstring& folder) override { VRQ::displayFolder(folder); }

 private:
  std::function<void()> shown_;
  std::function<void()> closed_;
};

}  // namespace

struct VRQApp::NoticeLink {
  std::mutex mutex;
  ActionQueue* queue = nullptr;
  Functor closed;
};

ILogCaptureUi& VRQApp::logCaptureUi() {
  if (!logCaptureUi_) {
    // The notice may outlive the application: it reaches the re-entrant
    // queue only while the application still has it.
    noticeLink_ = std::make_shared<NoticeLink>();
    noticeLink_->queue = recursiveActionWindow_;
    noticeLink_->closed = makeFunctor(this, &VRQApp::onCrashNoticeClosed);
    std::shared_ptr<NoticeLink> link = noticeLink_;
    logCaptureUi_ = std::make_unique<AppLogCaptureUi>([this] { crashNoticeOpen_ = true; },
                                                      [link] {
                                                        std::lock_guard<std::mutex> lock(link->mutex);
                                                        if (link->queue != nullptr) link->queue->push_back(link->closed);
                                                      });
  }
  return *logCaptureUi_;
}

void VRQApp::cutNoticeLink() {
  if (!noticeLink_) return;
  std::lock_guard<std::mutex> lock(noticeLink_->mutex);
  noticeLink_->queue = nullptr;
}

void VRQApp::onCrashNoticeClosed() {
  crashNoticeOpen_ = false;
  // The tip of the day, held back while the notice was up, is asked for
  // now, or once the sign-in window at start has closed.
  if (tipAfterNotice_) {
    tipAfterNotice_ = false;
    if (signingInAtStart_)
      tipAfterSignIn_ = true;
    else
      showTipAtStart();
  }
}

std::wstring VRQApp::captureLogs(const std::wstring& title, const std::wstring& message, const std::wstring& prefix) {
  return VRQ::captureLogs(logCaptureUi(), title, message, prefix);
}

void VRQApp::setCrashTexts() {
  // The filter may not allocate or look anything up: its text is copied now.
  const std::wstring crash = Data::textOr(L"APPLICATION_CRASH", kCrashText);
  CrashFilter::setCrashText(toUtf8(crash).c_str());
}

void VRQApp::startLogging() {
  DbgMsg::initChannels(std::getenv("VRQ_TRACE_CHANNELS"));
  const Data::KeswinIni& ini = managers_->ini;
  Data::LogMessages& logs = managers_->logs;
  if (ini.captureCrashLogs()) {
    earlierRunUnstable_ = captureEarlierRunLogs(logCaptureUi(), ini.isLogRecoverySilent()) == EarlierRun::Unstable;
  }
  logs.deleteOldLogs();
  logs.start();
  writeSystemInformation(logs, managers_->texts, managers_->profiles);

  advUserLogger_ = std::make_unique<AdvUserLogger>(
      [&store = logs](const std::string& line) { store.addToLogs(line); },
      [] { return Data::LogMessages::getDateTime(AdvUserLogger::kTimeStampFormat); }, *actionWindow_);
  DbgMsg::setAdvUserLogDest(advUserLogger_.get());

  Net::INetwork* network = network_;
  network->setMediaLogPath(logs.getLogPath());
  network->initAudioEngine(logs.getAudioEngineLogFileName());
  network->setSipMessageHandler(&logs);

  setCrashReporter();

  const std::string crashLog = toCurrentCodePage(logs.getLogPath()) + kCrashLogName;
  crashLogFd_ = ::open(crashLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (crashLogFd_ >= 0) CrashFilter::setReportFd(crashLogFd_);
}

void VRQApp::setCrashReporter() {
  // Only a program that watches for crashes starts itself as their reporter.
  if (!CrashFilter::isInstalled()) return;
  char program[4096];
  const ssize_t length = ::readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) return;
  const Data::KeswinIni& ini = managers_->ini;
  CrashReportSettings settings;
  settings.logFolder = managers_->logs.getLogPath();
  settings.supportFolder = managers_->logs.getSupportLogPath();
  settings.profileDataPath = managers_->profiles.getCurrentProfileDataPath();
  settings.title = Data::textOr(L"MAINWINDOW_TITLE", L"Orvelle");
  settings.crashText = Data::textOr(L"APPLICATION_CRASH", kCrashText);
  settings.archiveText = Data::textOr(L"MAINWINDOW_CAPTURELOGS_MSG2",
                                      L"Please send the following zip file to your next level of support:");
  settings.captureCrashLogs = ini.captureCrashLogs();
  settings.clearPrivateDataEnabled = ini.clearPrivateDataEnabled();
  const std::string path(program, static_cast<std::size_t>(length));
  CrashFilter::setCrashReporter(crashReporterArguments(path, settings));
}

void VRQApp::stopLogging() {
  DbgMsg::setAdvUserLogDest(nullptr);
  if (crashLogFd_ >= 0) {
    CrashFilter::setReportFd(STDERR_FILENO);
    ::close(crashLogFd_);
    crashLogFd_ = -1;
  }
}

}  // namespace VRQ
