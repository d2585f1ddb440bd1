// Sendral (QUENBY_SHARING_SIDE 1) and Viewral (0) as they stand here. The
// client starts one with seven items on its command line (the program, the
// address and port, the second number, the screen program, the party's name
// in as many words as it has, 0, the language file); it keeps a notification
// window of its side's class, published to the user's other processes, and
// ends when the stop message comes with wParam 100 or when the client that
// started it is gone. When QUENBY_SHARING_RECORD names a file inside
// QUENBY_HOME, it writes its arguments there, one a line, and "ended" as it
// ends; it writes nothing anywhere else.

#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <unistd.h>
#include <win/crossprocess.h>
#include <windows.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

namespace {

const wchar_t* const kClass = QUENBY_SHARING_SIDE ? L"VNCAPI.Server.Notify.Window" : L"VNCAPI.Client.Notify.Window";
UINT stopMessage = 0;
pid_t parent = 0;

// The record file, when it lies inside QUENBY_HOME; empty otherwise.
std::string recordFile() {
  const char* record = std::getenv("QUENBY_SHARING_RECORD");
  const char* home = std::getenv("QUENBY_HOME");
  if (record == nullptr || home == nullptr || *record == '\0' || *home == '\0') return "";
  const std::string path(record);
  const std::size_t slash = path.find_last_of('/');
  char folder[PATH_MAX];
  char root[PATH_MAX];
  if (slash == std::string::npos || realpath(path.substr(0, slash).c_str(), folder) == nullptr ||
      realpath(home, root) == nullptr)
    return "";
  const std::string inside = std::string(folder) + "/";
  const std::string base = std::string(root) + "/";
  const std::string name = path.substr(slash + 1);
  if (inside.compare(0, base.size(), base) != 0 || name.empty() || name == "." || name == "..") {
    std::fprintf(stderr, "QUENBY_SHARING_RECORD lies outside QUENBY_HOME; nothing recorded\n");
    return "";
  }
  return inside + name;
}

LRESULT CALLBACK notify(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == stopMessage && stopMessage != 0) {
    if (wParam == 100) PostQuitMessage(0);
    return 0;
  }
  if (message == WM_TIMER && getppid() != parent) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  parent = getppid();
  // A client that ends, however it ends, takes its sharing program along.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  sigset_t signals;
  sigemptyset(&signals);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, s);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  if (getppid() != parent) return 0;
  if (argc < 7) {
    std::fprintf(stderr, "usage: %s address:port number program name... 0 language-file\n", argv[0]);
    return 2;
  }
  const std::string record = recordFile();
  if (!record.empty()) {
    std::ofstream out(record, std::ios::trunc);
    for (int i = 0; i < argc; ++i) out << argv[i] << '\n';
  }

  stopMessage = RegisterWindowMessageW(L"VNCAPI.Notify.Message");
  WNDCLASSW wc{};
  wc.lpfnWndProc = notify;
  wc.lpszClassName = kClass;
  HWND window = RegisterClassW(&wc) != 0
                    ? CreateWindowExW(0, kClass, L"", 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr)
                    : nullptr;
  if (window == nullptr || !win::PublishWindowAcrossProcesses(window)) {
    std::fprintf(stderr, "cannot make the notification window\n");
    return 1;
  }
  const DWORD uiThread = GetCurrentThreadId();
  std::thread([signals, uiThread] {
    int received = 0;
    if (sigwait(&signals, &received) == 0) PostThreadMessageW(uiThread, WM_QUIT, 0, 0);
  }).detach();
  // The death signal follows the thread that started us; a look now and then
  // catches a client whose other threads live on.
  SetTimer(window, 1, 250, nullptr);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
  win::UnpublishWindow(window);
  DestroyWindow(window);
  if (!record.empty()) std::ofstream(record, std::ios::app) << "ended\n";
  return 0;
}
