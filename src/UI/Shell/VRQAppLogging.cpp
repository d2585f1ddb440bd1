// Logging and crash texts of the start-up, the look back at the previous run,
// and the log capture the crash handling and the shutdown rely on.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "Misc/ActionWindow.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "UI/Dialogs/ModelessMessageBox.h"
#include "UI/Shell/VRQApp.h"
#include "UI/Support/AdvUserLogger.h"
#include "UI/Support/CrashFilter.h"
#include "UI/Support/CrashReport.h"
#include "UI/Support/LogCapture.h"
#include "vrqdata/LogMessages.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/MiscPaths.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {

namespace {

// The crash report goes to a log file of its own beside the others, so that
// the next start's recovered archive carries it.
const char kCrashLogName[] = "Crash.log";

class AppLogCaptureUi : public ILogCaptureUi {
 public:
  void showNotice(const std::wstring& title, const std::wstring& message) override {
    UI::ModelessMessageBox::showOnOwnThread(title, message);
  }
  void showInformation(const std::wstring& title, const std::wstring& message) override {
    MessageBoxW(nullptr, message.c_str(), title.c_str(), MB_ICONINFORMATION);
  }
  void displayFolder(const std::wstring& folder) override { VRQ::displayFolder(folder); }
};

}  // namespace

ILogCaptureUi& VRQApp::logCaptureUi() {
  if (!logCaptureUi_) logCaptureUi_ = std::make_unique<AppLogCaptureUi>();
  return *logCaptureUi_;
}

std::wstring VRQApp::captureLogs(const std::wstring& title, const std::wstring& message, const std::wstring& prefix) {
  return VRQ::captureLogs(logCaptureUi(), title, message, prefix);
}

void VRQApp::setCrashTexts() {
  // The filter may not allocate or look anything up: its text is copied now.
  const std::wstring crash = Data::ResourcesManager::instance().getString(
      L"APPLICATION_CRASH", L"The application has detected an unrecoverable error and must shut down.");
  CrashFilter::setCrashText(toUtf8(crash).c_str());
}

void VRQApp::startLogging() {
  DbgMsg::initChannels(std::getenv("VRQ_TRACE_CHANNELS"));
  const Data::KeswinIni& ini = Data::KeswinIni::instance();
  Data::LogMessages& logs = Data::LogMessages::instance();
  if (ini.captureCrashLogs()) {
    earlierRunUnstable_ = captureEarlierRunLogs(logCaptureUi(), ini.isLogRecoverySilent()) == EarlierRun::Unstable;
  }
  logs.deleteOldLogs();
  logs.start();

  advUserLogger_ = std::make_unique<AdvUserLogger>(
      [](const std::string& line) { Data::LogMessages::instance().addToLogs(line); },
      [] { return Data::LogMessages::getDateTime(AdvUserLogger::kTimeStampFormat); }, *actionWindow_);
  DbgMsg::setAdvUserLogDest(advUserLogger_.get());

  Net::INetwork* network = Net::INetwork::instance();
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
  Data::ResourcesManager& texts = Data::ResourcesManager::instance();
  const Data::KeswinIni& ini = Data::KeswinIni::instance();
  CrashReportSettings settings;
  settings.logFolder = Data::LogMessages::instance().getLogPath();
  settings.supportFolder = Data::LogMessages::instance().getSupportLogPath();
  settings.profileDataPath = Data::ProfilesManager::instance().getCurrentProfileDataPath();
  settings.title = texts.getString(L"MAINWINDOW_TITLE", L"Orvelle");
  settings.crashText = texts.getString(
      L"APPLICATION_CRASH", L"The application has detected an unrecoverable error and must shut down.");
  settings.archiveText = texts.getString(L"MAINWINDOW_CAPTURELOGS_MSG2",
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
