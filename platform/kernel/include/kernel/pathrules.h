#pragma once
// The rules by which Windows-style paths from skins, ini files and scripts
// reach the POSIX file system. Free of Win32 types, so that any code may use
// them.

#include <string>

#include <kernel/base.h>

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
