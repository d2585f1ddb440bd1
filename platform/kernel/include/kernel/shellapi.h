#pragma once
// Shell execute: URLs and documents go to the desktop's opener (xdg-open)
// as one argument; programs are started with their parameters split by the
// argument rules of kernel/cmdline.h. Nothing passes through a shell.

#include <kernel/base.h>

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

namespace win {

// Receives the argument vector that would be started (argv[0] is the
// program) and the working folder (empty for ours); true when it started.
typedef std::function<bool(const std::vector<std::string>& argv, const std::string& directory)> ShellLauncher;
// Replaces the starting of programs by shell execute (tests record what
// would have run); an empty launcher restores the real one. Returns the
// previous launcher.
ShellLauncher setShellLauncher(ShellLauncher launcher);

}  // namespace win
