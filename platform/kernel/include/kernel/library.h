#pragma once
// Shared libraries loaded at run time, with Windows' errors: a missing
// library is ERROR_MOD_NOT_FOUND, a file that is no library for this
// process (another ELF class, no ELF at all) ERROR_BAD_EXE_FORMAT, a missing
// entry point ERROR_PROC_NOT_FOUND.

#include <kernel/base.h>
#include <kernel/errors.h>

#ifndef ERROR_MOD_NOT_FOUND
#define ERROR_MOD_NOT_FOUND 126L
#endif
#ifndef ERROR_PROC_NOT_FOUND
#define ERROR_PROC_NOT_FOUND 127L
#endif
#ifndef ERROR_BAD_EXE_FORMAT
#define ERROR_BAD_EXE_FORMAT 193L
#endif

typedef long long(WINAPI* FARPROC)();

// The folders a bare name is looked for in once SetDefaultDllDirectories
// has set an order: the program's own folder, the folders added with
// AddDllDirectory (and the additional folder), and the system's libraries
// (as the dynamic loader finds them, through the program's run path too).
#define LOAD_LIBRARY_SEARCH_APPLICATION_DIR 0x00000200u
#define LOAD_LIBRARY_SEARCH_USER_DIRS 0x00000400u
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800u
#define LOAD_LIBRARY_SEARCH_DEFAULT_DIRS 0x00001000u
typedef void* DLL_DIRECTORY_COOKIE;

// A path is loaded as it stands. A bare name is looked for, with no order
// set, in the additional library folder first, then as the dynamic loader
// finds it; with an order set, only in the folders that order names, the
// current folder never among them.
HMODULE LoadLibraryW(LPCWSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
// Null or an empty text clears the additional folder.
BOOL SetDllDirectoryW(LPCWSTR pathName);
// The additional folder's length; copies it when `buffer` has room.
DWORD GetDllDirectoryW(DWORD bufferLength, LPWSTR buffer);
// The order for bare names, a combination of the LOAD_LIBRARY_SEARCH_ flags
// above; no flag, or one of no such name: ERROR_INVALID_PARAMETER.
BOOL SetDefaultDllDirectories(DWORD directoryFlags);
// Adds an absolute folder to those searched with LOAD_LIBRARY_SEARCH_USER_DIRS,
// in the order added; a relative or empty one: null, ERROR_INVALID_PARAMETER.
DLL_DIRECTORY_COOKIE AddDllDirectory(LPCWSTR newDirectory);
BOOL RemoveDllDirectory(DLL_DIRECTORY_COOKIE cookie);

namespace win {
// For tests: back to no order and no added folder (the additional folder stays).
void resetLibrarySearchOrder();
}  // namespace win
