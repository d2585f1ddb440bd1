#pragma once
// Files with Windows' rules: handles opened with share modes, deletion,
// copying and moving that refuse a file another handle holds, folder
// enumeration and the read-only attribute. Paths may use either separator.
//
// Share modes: every handle holds an open-file-description lock on its
// file, shared when the handle allows sharing and exclusive when it does
// not, so that a file held without sharing by any process of ours cannot be
// opened, deleted, replaced or renamed (ERROR_SHARING_VIOLATION), as a file
// "in use" behaves on Windows.

#include <kernel/base.h>
#include <kernel/errors.h>
#include <kernel/fileattributes.h>
#include <kernel/handles.h>

#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// ACE, off Windows, defines a few of these names as 0 for its own
// portability: the values here are the ones the callers pass.
#undef GENERIC_READ
#undef FILE_SHARE_READ
#undef OPEN_EXISTING
#undef FILE_ATTRIBUTE_NORMAL
#define GENERIC_READ 0x80000000u
#define GENERIC_WRITE 0x40000000u

#define FILE_SHARE_READ 0x00000001u
#define FILE_SHARE_WRITE 0x00000002u
#define FILE_SHARE_DELETE 0x00000004u

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_NORMAL 0x00000080
#define FILE_FLAG_RANDOM_ACCESS 0x10000000
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400
// Set by the file-system virtualization of older Windows; nothing sets it here.
#define FILE_ATTRIBUTE_VIRTUAL 0x00010000

#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)

#ifndef ERROR_NOT_SAME_DEVICE
#define ERROR_NOT_SAME_DEVICE 17L
#endif
#ifndef ERROR_SHARING_VIOLATION
#define ERROR_SHARING_VIOLATION 32L
#endif
#ifndef ERROR_LOCK_VIOLATION
#define ERROR_LOCK_VIOLATION 33L
#endif
#ifndef ERROR_HANDLE_DISK_FULL
#define ERROR_HANDLE_DISK_FULL 39L
#endif
#ifndef ERROR_DISK_FULL
#define ERROR_DISK_FULL 112L
#endif
#ifndef ERROR_DIRECTORY
#define ERROR_DIRECTORY 267L
#endif
#ifndef ERROR_DIR_NOT_EMPTY
#define ERROR_DIR_NOT_EMPTY 145L
#endif

struct FILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD dwReserved0;
  DWORD dwReserved1;
  WCHAR cFileName[MAX_PATH];
  WCHAR cAlternateFileName[14];
};
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;

// Access 0 opens for no access (the in-use test). Only regular files are
// opened; a folder, a device or a pipe gives ERROR_ACCESS_DENIED, so that
// opening never blocks.
HANDLE CreateFileW(LPCWSTR fileName, DWORD desiredAccess, DWORD shareMode, LPSECURITY_ATTRIBUTES securityAttributes,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read, void* overlapped);

union LARGE_INTEGER {
  struct {
    DWORD LowPart;
    LONG HighPart;
  } u;
  LONGLONG QuadPart;
};
typedef LARGE_INTEGER* PLARGE_INTEGER;
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
BOOL GetFileSizeEx(HANDLE file, PLARGE_INTEGER size);
BOOL SetFilePointerEx(HANDLE file, LARGE_INTEGER distance, PLARGE_INTEGER newPosition, DWORD moveMethod);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written, void* overlapped);

// A read-only file is refused with ERROR_ACCESS_DENIED; a link is removed as
// a link.
BOOL DeleteFileW(LPCWSTR fileName);
// Overwrites an existing target unless `failIfExists`; a read-only target is
// ERROR_ACCESS_DENIED. The copy keeps the source's modification time.
BOOL CopyFileW(LPCWSTR existingFileName, LPCWSTR newFileName, BOOL failIfExists);
// Never replaces an existing target (ERROR_ALREADY_EXISTS); across file
// systems it fails with ERROR_NOT_SAME_DEVICE rather than copying.
BOOL MoveFileW(LPCWSTR existingFileName, LPCWSTR newFileName);
// A link to a folder is removed as a link.
BOOL RemoveDirectoryW(LPCWSTR pathName);
// Read-only sets or clears the write permissions; the other flags are
// accepted and kept nowhere.
BOOL SetFileAttributesW(LPCWSTR fileName, DWORD fileAttributes);

// "folder/pattern" with "*" and "?" wildcards. Entries come sorted by name,
// "." and ".." first; links carry FILE_ATTRIBUTE_REPARSE_POINT and are not
// followed. No match: ERROR_FILE_NOT_FOUND; no folder: ERROR_PATH_NOT_FOUND.
HANDLE FindFirstFileW(LPCWSTR fileName, LPWIN32_FIND_DATAW findFileData);
// FALSE with ERROR_NO_MORE_FILES after the last entry.
BOOL FindNextFileW(HANDLE findFile, LPWIN32_FIND_DATAW findFileData);
BOOL FindClose(HANDLE findFile);
