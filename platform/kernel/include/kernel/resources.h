#pragma once
// A program's custom resources (type and id, such as "BINARY" 130). On this
// platform they are a table appended to the program's file: the data of
// every resource, a directory, and a trailer that finds the directory from
// the end of the file. The running program's file is mapped read-only on
// first use, so that a resource is handed out straight from the mapping.

#include <kernel/base.h>

#include <cstdint>
#include <string>
#include <vector>

typedef struct HRSRC__* HRSRC;

#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#endif
#ifndef ERROR_RESOURCE_TYPE_NOT_FOUND
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#endif

#ifndef MAKEINTRESOURCEW
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#endif

// Only the running program (a null module) is known. Names are numeric
// (MAKEINTRESOURCEW); types are texts compared without regard to case.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);

namespace win {

struct ResourceEntry {
  std::string type;  // at most 15 bytes
  WORD id = 0;
  std::string data;
};

// Appends the table of `entries` to the file (or makes it); false when it
// cannot be written. A file that already carries a table keeps it and gets
// a second one, which hides the first: build steps start from a clean file.
bool appendResourceTable(const std::string& file, const std::vector<ResourceEntry>& entries);

// Where a resource found by FindResourceW lies: the file it is read from
// and its offset there, so that a large one can be read in place instead of
// being copied out first. False for a handle this table did not give.
bool resourceLocation(HRSRC resource, std::string* file, std::uint64_t* offset);

// Tests read the resources of another file than the running program (an
// empty path goes back to the program).
void useResourceFile(const std::string& file);

}  // namespace win
