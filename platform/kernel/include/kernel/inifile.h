#pragma once
// Private profile (ini) files: "[section]" lines and "key=value" lines, with
// section and key names compared without regard to case. Files are UTF-8
// (UTF-16 with a byte-order mark is read and kept as well).

#include <kernel/base.h>

// Copies the value (or, with a null section, the section names; with a null
// key, the section's key names, each ended by a zero and the list by a second
// zero) into `buffer`, cut to `size` - 1 characters. A missing value gives
// `defaultValue` without its trailing blanks. Returns the characters copied.
DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer, DWORD size,
                               LPCWSTR fileName);
UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, INT defaultValue, LPCWSTR fileName);
// Sets `key` in `section`, creating both (and the file) when missing; a null
// value removes the key, a null key the whole section. The file is replaced
// as a whole, so a reader never sees it half written.
BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR fileName);
