#pragma once
// The registry: a per-user store of keys and typed values kept in one text
// file, "registry.reg" under $QUENBY_HOME (or the per-user data folder).
// Nothing reads a system registry. The file is read again whenever it
// changed on disk, so tests may fill it by hand or through RegSetValueExW.
//
// File layout (UTF-8; lines starting with ';' or '#' are comments):
//   [HKEY_LOCAL_MACHINE\SOFTWARE\Vendor\Key]
//   @="default value"
//   "Name"="text with \" and \\"
//   "Path"=expand:"%HOME%\bin"
//   "List"=multi:"one","two"
//   "Count"=dword:0000002a
//   "Big"=qword:000000010000002a
//   "Blob"=hex:01,02,ff
//   "Raw"=hex(7):...            (any type, bytes as stored)
// String data is kept as the wide API gives it: wchar_t units with a
// terminating zero, so sizes are in bytes of wchar_t.
//
// A file that does not parse is left untouched: its readable lines are
// served, and every write fails with ERROR_BADDB instead of losing the rest.

#include <kernel/base.h>
#include <kernel/handles.h>

#include <string>

struct FILETIME;
typedef FILETIME* PFILETIME;
typedef DWORD REGSAM;
typedef HKEY* PHKEY;
typedef LONG LSTATUS;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)
#define HKEY_USERS ((HKEY)(ULONG_PTR)0x80000003u)

#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_READ 0x20019u
#define KEY_WRITE 0x20006u
#define KEY_ALL_ACCESS 0xF003Fu

#define REG_OPTION_NON_VOLATILE 0u
#define REG_CREATED_NEW_KEY 1u
#define REG_OPENED_EXISTING_KEY 2u

#define ERROR_BADDB 1009L
#define ERROR_KEY_DELETED 1018L

// This is a 64-bit program: the plain view is the 64-bit one, and
// KEY_WOW64_32KEY sees HKEY_LOCAL_MACHINE\SOFTWARE through "WOW6432Node".
LSTATUS RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, PHKEY result);
LSTATUS RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options, REGSAM access,
                        LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition);
LSTATUS RegCloseKey(HKEY key);
LSTATUS RegQueryValueExW(HKEY key, LPCWSTR valueName, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
LSTATUS RegSetValueExW(HKEY key, LPCWSTR valueName, DWORD reserved, DWORD type, const BYTE* data, DWORD dataSize);
LSTATUS RegDeleteValueW(HKEY key, LPCWSTR valueName);
// Deletes a key without sub-keys.
LSTATUS RegDeleteKeyW(HKEY key, LPCWSTR subKey);
LSTATUS RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPWSTR keyClass,
                      LPDWORD classLength, PFILETIME lastWriteTime);
LSTATUS RegEnumValueW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved, LPDWORD type,
                      LPBYTE data, LPDWORD dataSize);
LSTATUS RegQueryInfoKeyW(HKEY key, LPWSTR keyClass, LPDWORD classLength, LPDWORD reserved, LPDWORD subKeys,
                         LPDWORD maxSubKeyLength, LPDWORD maxClassLength, LPDWORD values, LPDWORD maxValueNameLength,
                         LPDWORD maxValueLength, LPDWORD securityDescriptorSize, PFILETIME lastWriteTime);

namespace win {

// The file behind the store for the current environment.
std::string registryStorePath();

}  // namespace win
