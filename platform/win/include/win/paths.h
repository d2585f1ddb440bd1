#pragma once
// Paths at the file boundary: full path names, the program's own file name,
// folder creation, and the rules by which Windows-style paths from skins, ini
// files and scripts reach the POSIX file system.

#include <string>

#include <win/base.h>
#include <win/handles.h>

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
BOOL CreateDirectoryA(LPCSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);
BOOL CreateDirectoryW(LPCWSTR pathName, LPSECURITY_ATTRIBUTES securityAttributes);

namespace winpath {

// A path as the file system takes it: "\" becomes "/" and a leading "\\?\"
// (the long-path prefix) is dropped. Wide paths are written in UTF-8.
std::string toPosix(const std::string& path);
std::string toPosix(const std::wstring& path);

// The existing file or folder that `path` names when letter case is ignored,
// as the Windows file system finds resource files whatever case they are
// named in; the exact name wins, and `path` comes back when nothing matches.
std::string findIgnoringCase(const std::string& path);

// The Win32 error code for a C library error number.
DWORD errorFromErrno(int error);

}  // namespace winpath
