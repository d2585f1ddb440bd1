#pragma once
// The user's temporary-files folder and unique names in it.

#include <kernel/base.h>

// TMPDIR when set, else /tmp, with a separator at the end. The length
// written (no terminating zero), or the size needed (with it) when
// `bufferLength` is too small; 0 on failure.
DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer);
// With `unique` 0: creates a new empty file (readable by its owner only)
// named `prefix` (its first three characters), a hexadecimal number and
// ".tmp" in `pathName`, and answers the number; 0 on failure. `tempFileName`
// holds MAX_PATH characters.
UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName);
