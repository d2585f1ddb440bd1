#pragma once
// The client program's application object: start-up (InitInstance), the
// message loop (Run) and the shutdown (ExitInstance, doCleanup). It owns the
// two action queues through which all work of the user-interface thread
// runs, and keeps the markers by which instances of the client find each
// other.
//
// Start-up runs its steps in a fixed order; each step that runs is recorded
// (startupSteps), and a step whose part of the client is not in this build is
// recorded as skipped with one trace line. The step that stops start-up
// says why (stopReason).

#include <afxwin.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Misc/Liveness.h"
#include "Shell/CommandLineArgs.h"
#include "Shell/RunManagers.h"
#include "ViewKit/Views/IViewManagerHost.h"

namespace power {
class SleepWatch;
}

namespace VRQ {

class ActionQueue;
class VRQLink;
class ActionWindow;
class AdvUserLogger;
class CTessalySplash;
class ILogCaptureUi;
class AppControllerViews;
class ClientServices;
class InstanceHandOver;
class SignInWatch;
struct Timer;
class TimerScheduler;
namespace Net {
class INetwork;
}
namespace UI {
class AppMainWindowOps;
class ViewManager;
}
namespace ClientAPI {
struct AppCallerHost;
}
namespace Controller {
class MainWindowController;
class PrefsLoginSettings;
class ProfileSignInSettings;
class SessionListenersManager;
}  // namespace Controller

class VRQApp : public CWinApp, public UI::IViewManagerHost {
 public:
  VRQApp();
  ~VRQApp() override;

  BOOL InitInstance() override;
  int Run() override;
  int ExitInstance() override;

  // The main action queue (not re-entrant), also the network library's
  // callback queue; null, with a failed assertion, before start-up made it.
  ActionQueue* getActionWindow() override;
  // True while the main action queue runs one of its functors: no modal
  // dialog may run then.
  bool isActionWindowExecuting() override;
  // The re-entrant queue, from which modal dialogs run.
  ActionQueue* getRecursiveActionWindow();

  // The mutex handed over on the command line by the program that started
  // this one; null when none was given or its process is gone.
  HANDLE getShutdownMutex();

  // Exit has begun: later starts of the client show the already-exiting box.
  void onExitCommence();
  void doCleanup();
  // The end of the Windows session: clean up and end the process (status 0).
  void endSessionNow();
  void watchSleep();

  // Single instance and the profile choice.
  bool activateExistingInstance();
  void showRunTwiceMessage();
  void showProfileInUseMessage();
  void displayAlreadyExitingMessage();
  bool launchProfileManagerDlg(bool showProfileMgr);
  bool isNewProfile();

  // The process's argument vector (the program first), before InitInstance.
  void setArguments(std::vector<std::wstring> arguments) { arguments_ = std::move(arguments); }
  const CommandLineArgs& commandLineArgs() const { return commandLineArgs_; }
  const std::vector<std::string>& startupSteps() const { return startupSteps_; }
  const std::vector<std::string>& cleanupSteps() const { return cleanupSteps_; }
  const std::string& stopReason() const { return stopReason_; }
  // The main controller, from its start-up step until the clean-up.
  Controller::MainWindowController* mainController() { return mainController_.get(); }
  // What the shell wired around it at start-up: the controller's views and
  // the watch of the sign-in and the exit (null before and after).
  const AppControllerViews* controllerViews() const { return controllerViews_.get(); }
  const SignInWatch* signInWatch() const { return signInWatch_.get(); }

  // Crash handling and support logs. captureLogs packs the logs with the
  // preferences dump (a notice when title and message are both given) and
  // answers the archive's path; startLogging starts the logs and looks back
  // at the previous run.
  std::wstring captureLogs(const std::wstring& title, const std::wstring& message, const std::wstring& prefix);
  void startLogging();

  // Start-up operations: the splash window (nothing with a quiet start),
  // video, an add-in update under way, and the memory-usage line every
  // two minutes.
  void showSplashScreen(const std::wstring& text);
  void updateSplashStatus(const std::wstring& text);
  void closeSplash();
  void initVideo();
  bool findASUProgress();
  void logMemoryUsage();
  // What the splash window has shown, in order (tests).
  const std::vector<std::wstring>& splashTexts() const { return splashTexts_; }
  bool memoryTimerArmed() const { return memoryTimer_ != nullptr; }
  // The machine identity and SIP instance id handed to the network library.
  const std::wstring& sipInstanceId() const { return sipInstanceId_; }

  // The window class of the profile manager dialog ("VRQ_ProfMgr_" and the
  // client's fixed window-class identifier) and of the main window.
  static const wchar_t* profileManagerClassName();
  static const wchar_t* mainWindowClassName();
  // The markers' names.
  static const wchar_t* const kRunningEventName;
  static const wchar_t* const kSameProfileEventPrefix;
  static const wchar_t* const kExitingEventName;

 protected:
  // The boxes and folder windows of the log capture; tests give their own.
  virtual ILogCaptureUi& logCaptureUi();

  // Where the installation is (the parent of the program's folder) and
  // the client ini; tests point them at a folder of their own.
  virtual std::wstring installationPath() const;
  virtual std::wstring keswinIniPath() const;
  // A client ini of this run's own ($QUENBY_CLIENT_INI), read over the
  // installation's so that a run can change settings without touching the
  // installation; empty when none is named.
  static std::wstring runIniPath();

 private:
  // A name inside a folder given with or without its separator.
  static std::wstring inFolder(const std::wstring& folder, const std::wstring& name);
  BOOL runStartup();
  BOOL stop(const char* reason);
  void step(const char* name);
  void cleanupStep(const char* name);

  // Null when this instance may run; else why it may not.
  const char* checkMachineWideInstance();
  bool listenForLaterStarts();
  bool checkProfileInstance(const std::wstring& profile);
  void deleteSoapDebugLogs();
  bool updateLauncherStarted();
  // The mail program runs with the Office add-in registered: an update now
  // would replace the add-in it has loaded.
  bool officeAddInInUse();
  void seedCreatedProfile();
  void chooseLocale();
  void populateThemes();
  void createSingletons();
  void startClientApi();
  // The audio themes, and the start-up sound unless the start is quiet.
  void playStartupSound();
  void createViewManager();
  void createMainController();
  // Made hidden at start-up; shown once the user is signed in.
  bool createMainWindow();
  void showLoginAtStart();
 public:
  // The configuration wizard of a profile without an account, modal on the
  // re-entrant queue; 0 after Finish (its settings stored in one store), 1
  // after Cancel or the close box (nothing stored), -1 when it could not
  // come up.
  int runConfigWizard();
  // A profile the wizard is for: made without -createprofile, or still
  // without a user name or a server.
  bool needsConfigWizard();

 private:
  // The tip of the day at start-up, when the user asked for it.
  void showTipAtStart();
  void signInAtStart();
  void endBeforeSigningIn();
  void destroyMainController();
  void leaveToProcessEnd();
  bool receiveLaterStart(const std::vector<std::wstring>& arguments);
  void errorBox(const wchar_t* messageKey, const wchar_t* titleKey);
  // The same with the message's "%s" filled in.
  void errorBox(const wchar_t* messageKey, const wchar_t* titleKey, const std::vector<std::wstring>& values);
  void rollBackCleanup();
  void setCrashTexts();
  void startMachineIdentity();
  void armMemoryTimer();
  void stopLogging();
  void setCrashReporter();

  // What the run's steps use, each taken once: the data libraries' managers
  // as start-up begins, the network library, the session routing and the
  // view manager at the steps that start them.
  std::optional<RunManagers> managers_;
  Net::INetwork* network_ = nullptr;
  Controller::SessionListenersManager* sessions_ = nullptr;
  UI::ViewManager* views_ = nullptr;

  std::vector<std::wstring> arguments_;
  std::wstring commandLine_;  // the arguments, as m_lpCmdLine shows them
  CommandLineArgs commandLineArgs_;
  VRQLink* vrqLink_ = nullptr;  // the automation object, published while it lives
  HANDLE runningEvent_ = nullptr;
  HANDLE sameProfileEvent_ = nullptr;
  HANDLE exitingEvent_ = nullptr;
  ActionWindow* actionWindow_ = nullptr;
  ActionWindow* recursiveActionWindow_ = nullptr;
  bool authenticationStarted_ = false;
  bool librariesStarted_ = false;
  TimerScheduler* timerScheduler_ = nullptr;
  Timer* memoryTimer_ = nullptr;
  HANDLE shutdownMutex_ = nullptr;
  bool shutdownMutexLooked_ = false;
  bool preferencesLoaded_ = false;
  bool clearPrivateDataAtStart_ = false;
  std::wstring sipInstanceId_;
  // Where later starts hand over their command line (one instance per machine).
  std::unique_ptr<InstanceHandOver> handOver_;
  // The services the controllers and windows ask, for the whole run.
  std::unique_ptr<ClientServices> clientServices_;
  // The sign-in dialog's settings, the main controller with its settings
  // and views, the main window's operations over them, and what shows the
  // main window once the user is signed in.
  std::unique_ptr<Controller::PrefsLoginSettings> loginSettings_;
  std::unique_ptr<Controller::ProfileSignInSettings> signInSettings_;
  std::unique_ptr<AppControllerViews> controllerViews_;
  std::unique_ptr<Controller::MainWindowController> mainController_;
  std::unique_ptr<UI::AppMainWindowOps> mainWindowOps_;
  // What the client API's operations reach of the main controller.
  std::unique_ptr<ClientAPI::AppCallerHost> appCallerHost_;
  std::unique_ptr<SignInWatch> signInWatch_;
  // The sign-in at start went ahead (a lookup may carry it on) and the user
  // has not been signed in yet.
  bool startSignInPending_ = false;
  // The system's sleep and wake, told to the main controller.
  std::unique_ptr<power::SleepWatch> sleepWatch_;

  // Logs, crash texts and the splash window.
  std::unique_ptr<AdvUserLogger> advUserLogger_;
  std::unique_ptr<ILogCaptureUi> logCaptureUi_;
  // The notice of a run that did not exit properly comes first, keeping the
  // keyboard: the sign-in at start opens behind it, and the tip of the day
  // waits until it is dismissed.
  struct NoticeLink;
  std::shared_ptr<NoticeLink> noticeLink_;
  bool crashNoticeOpen_ = false;
  bool tipAfterNotice_ = false;
  void onCrashNoticeClosed();
  // The notice's thread no longer reaches the application.
  void cutNoticeLink();
  bool earlierRunUnstable_ = false;
  int crashLogFd_ = -1;
  CTessalySplash* splashWindow_ = nullptr;
  std::vector<std::wstring> splashTexts_;

  std::vector<std::string> startupSteps_;
  std::vector<std::string> cleanupSteps_;
  std::string stopReason_;
  // Why the profile named on the command line could not be used (the
  // user was told); empty when the choice was only cancelled.
  std::string profileProblem_;
  // What the user is told before the sign-in: preferences that could not be
  // read (and what was kept of them), or a profile without an account.
  std::wstring startNotice_;
  // The demo's scenario could not be read; the password store could not be
  // reached: told before the sign-in with the start notice.
  std::wstring scenarioNotice_;
  std::wstring secretsNotice_;
  void showStartNotices();
  void showNoAccountNotice();
  // The sign-in at start runs the configuration wizard first.
  bool configWizardAtStart_ = false;
  bool tipAfterWizard_ = false;
  // The sign-in at start is queued and has not ended: the tip of the day
  // waits for it, as it would open over the sign-in's boxes.
  bool signingInAtStart_ = false;
  bool tipAfterSignIn_ = false;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace VRQ
