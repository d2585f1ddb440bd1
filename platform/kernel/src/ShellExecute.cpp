#include <sys/stat.h>
#include <kernel/cmdline.h>
#include <kernel/errors.h>
#include <kernel/shellapi.h>

#include <atomic>
#include <condition_variable>
#include <cwctype>
#include <memory>
#include <mutex>

#include "Spawn.h"
#include <kernel/utf8.h>

namespace win {
namespace detail {
namespace {

const char kOpener[] = "xdg-open";

std::mutex& launcherMutex() {
  static std::mutex m;
  return m;
}

ShellLauncher& launcher() {
  static ShellLauncher l;
  return l;
}

// A scheme of two letters or more: "C:" is a drive, not a URL.
bool looksLikeUrl(const std::wstring& text) {
  const std::size_t colon = text.find(L':');
  if (colon == std::wstring::npos || colon < 2 || !std::iswalpha(static_cast<wint_t>(text[0]))) return false;
  for (std::size_t i = 1; i < colon; ++i) {
    const wchar_t c = text[i];
    if (!std::iswalnum(static_cast<wint_t>(c)) && c != L'+' && c != L'-' && c != L'.') return false;
  }
  return true;
}

bool exists(const std::string& path, struct stat& st) { return ::stat(path.c_str(), &st) == 0; }

bool equalsWithoutCase(const std::wstring& a, const wchar_t* b) {
  const std::wstring other = b;
  if (a.size() != other.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(other[i]))) return false;
  return true;
}

// The control panel's sound applet ("rundll32.exe" with "shell32.dll,
// Control_RunDLL mmsys.cpl...") is the desktop's sound settings: the first
// of the usual settings programs found on PATH.
bool soundSettingsProgram(const std::wstring& file, const wchar_t* parameters, std::vector<std::string>& argv) {
  if (!equalsWithoutCase(file, L"rundll32.exe") || parameters == nullptr) return false;
  std::wstring lowered = parameters;
  for (wchar_t& c : lowered) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
  if (lowered.find(L"control_rundll") == std::wstring::npos || lowered.find(L"mmsys.cpl") == std::wstring::npos)
    return false;
  static const std::vector<std::vector<std::string>> kCandidates = {
      {"pavucontrol"}, {"gnome-control-center", "sound"}, {"systemsettings", "kcm_pulseaudio"}};
  for (const auto& candidate : kCandidates) {
    unsigned long error = 0;
    const std::string program = resolveProgram(candidate[0], error);
    if (program.empty()) continue;
    argv = candidate;
    argv[0] = program;
    return true;
  }
  argv = kCandidates.front();
  return true;
}

// Long enough for an opener that finds nothing to say so, short enough that
// the window that asked does not seem to hang while a browser it starts
// keeps the opener in the foreground.
std::atomic<long long> g_openerVerdictWaitMs{500};

// The opener's exit statuses: 2 the document is not there; the others (no
// handler for it, none of the desktop's tools, the handler failed) mean
// nothing could open it.
const unsigned long kOpenerFileNotFound = 2;

// The opener's exit, when it comes.
struct OpenerExit {
  std::mutex mutex;
  std::condition_variable exited;
  bool done = false;
  unsigned long status = 0;
};

// A failed start of a program, as shell execute reports it.
INT_PTR startFailure(unsigned long error, bool opener) {
  if (opener) return SE_ERR_NOASSOC;  // no desktop opener: nothing is associated
  return error == ERROR_ACCESS_DENIED ? SE_ERR_ACCESSDENIED : SE_ERR_FNF;
}

// Starts the program and answers shell execute's result; for the opener also
// waits for its verdict, so that a document or address nothing can open is
// no success.
INT_PTR launch(const std::vector<std::string>& argv, const std::string& directory, bool opener) {
  const INT_PTR started = 42;
  ShellLauncher hook;
  {
    std::lock_guard<std::mutex> lock(launcherMutex());
    hook = launcher();
  }
  if (hook) return hook(argv, directory) ? started : startFailure(ERROR_FILE_NOT_FOUND, opener);
  SpawnRequest request;
  request.program = argv[0];
  request.argv = argv;
  if (!directory.empty()) request.currentDirectory = &directory;
  pid_t pid = 0;
  unsigned long error = 0;
  if (!spawnProgram(request, pid, error)) return startFailure(error, opener);
  if (!opener) {
    watchExit(pid, [](unsigned long) {});
    return started;
  }
  auto exit = std::make_shared<OpenerExit>();
  watchExit(pid, [exit](unsigned long status) {
    std::lock_guard<std::mutex> lock(exit->mutex);
    exit->done = true;
    exit->status = status;
    exit->exited.notify_all();
  });
  std::unique_lock<std::mutex> lock(exit->mutex);
  exit->exited.wait_for(lock, std::chrono::milliseconds(g_openerVerdictWaitMs.load()), [&] { return exit->done; });
  // Still running: it runs the program that opens the document itself.
  if (!exit->done || exit->status == 0) return started;
  return exit->status == kOpenerFileNotFound ? SE_ERR_FNF : SE_ERR_NOASSOC;
}

HINSTANCE result(INT_PTR code) { return reinterpret_cast<HINSTANCE>(code); }

}  // namespace
}  // namespace detail

std::chrono::milliseconds setOpenerVerdictWait(std::chrono::milliseconds wait) {
  return std::chrono::milliseconds(detail::g_openerVerdictWaitMs.exchange(wait.count()));
}

ShellLauncher setShellLauncher(ShellLauncher launcher) {
  std::lock_guard<std::mutex> lock(detail::launcherMutex());
  ShellLauncher previous = std::move(detail::launcher());
  detail::launcher() = std::move(launcher);
  return previous;
}

}  // namespace win

HINSTANCE ShellExecuteW(HWND, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT) {
  using namespace win::detail;
  using win::toUtf8;
  if (file == nullptr || *file == L'\0') return result(SE_ERR_FNF);
  const std::wstring verbText = verb != nullptr ? verb : L"";
  if (!verbText.empty() && verbText != L"open" && verbText != L"explore") return result(SE_ERR_NOASSOC);

  std::wstring target = file;
  if (target.size() >= 2 && target.front() == L'"' && target.back() == L'"')
    target = target.substr(1, target.size() - 2);
  const std::string dir = directory != nullptr ? toUtf8(directory) : std::string();

  std::vector<std::string> argv;
  if (soundSettingsProgram(target, parameters, argv)) {
    // A missing settings program fails as a missing program does.
  } else if (looksLikeUrl(target)) {
    argv = {kOpener, toUtf8(target)};
  } else {
    std::string path = toUtf8(target);
    struct stat st {};
    bool found = exists(path, st);
    if (!found) {
      std::string slashed = path;
      for (char& c : slashed)
        if (c == '\\') c = '/';
      found = exists(slashed, st);
      if (found) path = slashed;
    }
    // A file found here is never confused with a program of that name on PATH.
    if (found && path.find('/') == std::string::npos) path = "./" + path;
    unsigned long error = 0;
    std::string program;
    if (!found || S_ISREG(st.st_mode)) program = resolveProgram(path, error);
    if (!program.empty()) {
      argv.push_back(program);
      if (parameters != nullptr)
        for (const std::wstring& a : win::splitArguments(parameters)) argv.push_back(toUtf8(a));
    } else if (found) {
      argv = {kOpener, path};  // a document or a folder
    } else {
      return result(error == ERROR_ACCESS_DENIED ? SE_ERR_ACCESSDENIED : SE_ERR_FNF);
    }
  }
  return result(launch(argv, dir, argv[0] == kOpener));
}
