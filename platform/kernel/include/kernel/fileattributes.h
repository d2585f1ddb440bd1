#pragma once
// File attributes as the file system reports them for a path: whether it is
// a folder, read-only or hidden (a dot file).

#include <kernel/base.h>

#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define FILE_ATTRIBUTE_READONLY 0x00000001
#define FILE_ATTRIBUTE_HIDDEN 0x00000002
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010

// INVALID_FILE_ATTRIBUTES with ERROR_FILE_NOT_FOUND (or ERROR_PATH_NOT_FOUND)
// when nothing is there. Links are followed. A plain file answers 0x80
// (ACE names 0 as its "normal" attributes, so the name is left to it).
DWORD GetFileAttributesW(LPCWSTR path);
