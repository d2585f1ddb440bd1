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

// A bare name is looked for in the additional library folder first, then
// as the dynamic loader finds it.
HMODULE LoadLibraryW(LPCWSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
// Null or an empty text clears the additional folder.
BOOL SetDllDirectoryW(LPCWSTR pathName);
// The additional folder's length; copies it when `buffer` has room.
DWORD GetDllDirectoryW(DWORD bufferLength, LPWSTR buffer);
