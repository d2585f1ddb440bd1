#pragma once
// Paths at the file boundary: full path names, the program's own file name
// and folder creation.

#include <kernel/base.h>
#include <kernel/handles.h>
#include <kernel/pathrules.h>

#ifndef ERROR_GEN_FAILURE
#define ERROR_GEN_FAILURE 31L
#endif
#ifndef ERROR_DIR_NOT_EMPTY
#define ERROR_DIR_NOT_EMPTY 145L
#endif
#ifndef ERROR_FILENAME_EXCED_RANGE
#define ERROR_FILENAME_EXCED_RANGE 206L
#endif
#ifndef ERROR_MOD_NOT_FOUND
#define ERROR_MOD_NOT_FOUND 126L
#endif
#ifndef ERROR_DISK_FULL
#define ERROR_DISK_FULL 112L
#endif

// The name made absolute against the current folder, with "." and ".."
// resolved and "/" as separator. Returns the length written, or the size
// needed (terminating zero included) when `bufferLength` is too small.
DWORD GetFullPathNameW(LPCWSTR fileName, DWORD bufferLength, LPWSTR buffer, LPWSTR* filePart);
// Only the running program (a null module) is known.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);
// The Windows folder: machine-wide data such as the installer's cache.
// QUENBY_WINDOWS_FOLDER when set, else "Windows" in the per-user data
// folder. The length written (no terminating zero), or the size needed
// (with it) when `size` is too small.
UINT GetWindowsDirectoryW(LPWSTR buffer, UINT size);
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);

#include <string>

namespace win {

// The per-user data folder (profiles, preferences, logs, the registry
// store): QUENBY_HOME when set, else the XDG data folder's "Corvane Orvelle"
// (~/.local/share/Corvane Orvelle by default). No separator at the end.
std::string userDataFolder();

// The folder GetWindowsDirectoryW answers, without a separator at the end.
std::string windowsFolder();

}  // namespace win
