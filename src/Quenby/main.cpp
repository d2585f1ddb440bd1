// The client program. Two static objects, in this order: the run's runtime,
// then the application object. Static destruction runs them the other way
// round: the application goes while every object of the run lives; then
// the runtime ends the outside libraries, the data library before the
// network library (the network's threads and the libraries' exit functions
// call into the data library's managers), and only then are the run's
// objects destroyed, last made first.
#include <afxwin.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Misc/ProgramStart.h"
#include "Misc/Runtime.h"
#include "Misc/StringUtils.h"
#include "Shell/CommandLineArgs.h"
#include "Shell/VRQApp.h"
#include "ViewKit/Support/CrashFilter.h"
#include "ViewKit/Support/CrashReport.h"
#include "display/Display.h"
#include "vrqdata/VRQDataApi.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace {

class ProgramRuntime {
 public:
  ~ProgramRuntime() {
    VRQ::VRQDataApi::exit();
    VRQ::VRQNetworkApi::exit();
  }

 private:
  VRQ::Misc::Runtime runtime_;
};

ProgramRuntime programRuntime;

}  // namespace

VRQ::VRQApp theApp;

namespace {

// A close asked for from outside (the terminal's interrupt, a hang-up, a
// termination request) ends the message loop, so that the client cleans up
// as after any other close: its markers and lock files go with it. The
// signals are blocked before any thread starts, so only this waiter takes them.
void quitOnCloseRequests() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, s);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  const DWORD uiThread = GetCurrentThreadId();
  std::thread([signals, uiThread] {
    for (;;) {
      int received = 0;
      if (sigwait(&signals, &received) == 0) PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
    }
  }).detach();
}

}  // namespace

// The program started again by the crash filter of a crashed client: packs
// its logs and shows the crash box.
int reportCrash(int argc, char** argv) {
  VRQ::initProgram();
  VRQ::CrashReportSettings settings;
  if (!VRQ::parseCrashReporterArguments(std::vector<std::string>(argv + 2, argv + argc), settings)) return 2;
  const bool screen = display::installFromEnvironment(true) == display::Kind::X11;
  const std::wstring message = VRQ::reportCrash(settings, screen);
  if (!screen) std::fprintf(stderr, "quenby: %s\n", VRQ::toUtf8(message).c_str());
  return 0;
}

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], VRQ::kCrashReportOption) == 0) return reportCrash(argc, argv);
  std::vector<std::wstring> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(VRQ::fromCurrentCodePage(argv[i]));
  std::vector<const wchar_t*> words;
  for (const std::wstring& argument : arguments) words.push_back(argument.c_str());
  if (VRQ::CommandLineArgs::asksForHelp(argc, words.data())) {
    std::fputs(VRQ::CommandLineArgs::helpText(), stdout);
    return 0;
  }
  // The crash filter watches the whole run; start-up points its report at
  // the profile's logs once they are open.
  VRQ::CrashFilter::install(STDERR_FILENO);
  quitOnCloseRequests();
  VRQ::initProgram();
  // Without a screen the client's windows and boxes would wait for a user
  // who cannot see them; a run without one is asked for by name.
  const char* chosen = std::getenv("QUENBY_DISPLAY");
  const bool headlessAskedFor = chosen != nullptr && std::strcmp(chosen, "headless") == 0;
  if (display::installFromEnvironment(true) != display::Kind::X11 && !headlessAskedFor) {
    std::fprintf(stderr,
                 "quenby: no X11 screen: set DISPLAY, or start it under a virtual screen with "
                 "\"xvfb-run -a quenby\" (QUENBY_DISPLAY=headless runs it without one)\n");
    return 2;
  }
  theApp.setArguments(arguments);
  const int code = AfxWinMain(nullptr, nullptr, nullptr, SW_SHOWNORMAL);
  if (const int lost = display::lostScreenExitCode()) {
    // Ended as a termination request ends it, but not by anyone's choice.
    const char* name = std::getenv("DISPLAY");
    std::fprintf(stderr, "quenby: the connection to the X display %s was lost; the client ended\n",
                 name != nullptr ? name : "");
    return lost;
  }
  if (!theApp.stopReason().empty()) std::fprintf(stderr, "quenby: start-up ended: %s\n", theApp.stopReason().c_str());
  return code;
}
