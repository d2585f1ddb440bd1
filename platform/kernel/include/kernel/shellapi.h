#pragma once
// Shell execute: URLs and documents go to the desktop's opener (xdg-open)
// as one argument; programs are started with their parameters split by the
// argument rules of kernel/cmdline.h. Nothing passes through a shell.

#include <kernel/base.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>


#define SE_ERR_FNF 2
#define SE_ERR_PNF 3
#define SE_ERR_ACCESSDENIED 5
#define SE_ERR_OOM 8
#define SE_ERR_NOASSOC 31

// A result above 32 is success; otherwise one of the SE_ERR_ values.
HINSTANCE ShellExecuteW(HWND owner, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, INT show);

#define SEE_MASK_DEFAULT 0x00000000u
#define SEE_MASK_NOCLOSEPROCESS 0x00000040u
#define SEE_MASK_NOASYNC 0x00000100u
#define SEE_MASK_FLAG_NO_UI 0x00000400u

struct SHELLEXECUTEINFOW {
  DWORD cbSize;
  ULONG fMask;
  HWND hwnd;
  LPCWSTR lpVerb;
  LPCWSTR lpFile;
  LPCWSTR lpParameters;
  LPCWSTR lpDirectory;
  int nShow;
  HINSTANCE hInstApp;
  void* lpIDList;
  LPCWSTR lpClass;
  HKEY hkeyClass;
  DWORD dwHotKey;
  HANDLE hIcon;
  HANDLE hProcess;
};
typedef SHELLEXECUTEINFOW* LPSHELLEXECUTEINFOW;

// Programs only (verb "open", "runas" or none), started as CreateProcessW
// starts them, the parameters split by the argument rules. A program whose
// manifest beside it ("<program>.manifest") asks for administrator rights,
// or the verb "runas", starts elevated (kernel/elevation.h): from a process
// that is not elevated only with the desktop's consent, else it fails with
// ERROR_CANCELLED. With SEE_MASK_NOCLOSEPROCESS, hProcess receives the new
// process's handle.
BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info);

namespace win {

// Receives the argument vector that would be started (argv[0] is the
// program) and the working folder (empty for ours); true when it started.
typedef std::function<bool(const std::vector<std::string>& argv, const std::string& directory)> ShellLauncher;
// Replaces the starting of programs by shell execute (tests record what
// would have run); an empty launcher restores the real one. Returns the
// previous launcher.
ShellLauncher setShellLauncher(ShellLauncher launcher);

// How long shell execute waits for the desktop's opener to say whether it
// could open a document or address: one that fails says so at once, one
// that runs the program in the foreground has started it when the wait
// ends. Returns the previous wait.
std::chrono::milliseconds setOpenerVerdictWait(std::chrono::milliseconds wait);

}  // namespace win
