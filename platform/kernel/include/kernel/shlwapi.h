#pragma once
// The lightweight shell helpers for URLs and paths that the system calls.

#include <kernel/base.h>
#include <kernel/hresult.h>

#define URL_ESCAPE_PERCENT 0x00001000
#define URL_ESCAPE_SEGMENT_ONLY 0x00002000
#define URL_ESCAPE_AS_UTF8 0x00040000
#define URL_DONT_ESCAPE_EXTRA_INFO 0x02000000
#define URL_ESCAPE_SPACES_ONLY 0x04000000
#define URL_BROWSER_MODE URL_DONT_ESCAPE_EXTRA_INFO

#define INTERNET_MAX_URL_LENGTH 2084

typedef enum {
  URLIS_URL = 0,
  URLIS_OPAQUE,
  URLIS_NOHISTORY,
  URLIS_FILEURL,
  URLIS_APPLIABLE,
  URLIS_DIRECTORY,
  URLIS_HASQUERY
} URLIS;

// `*size` holds the buffer's size on entry and the characters written (no
// terminating zero) on success; E_POINTER when too small, with `*size` the
// size needed.
HRESULT UrlEscapeW(LPCWSTR url, LPWSTR escaped, DWORD* size, DWORD flags);
BOOL UrlIsW(LPCWSTR url, URLIS what);
BOOL PathIsURLW(LPCWSTR path);
// A file URL as a local path: "file:///home/a%20b" gives "/home/a b"; a
// drive form ("file:///C:/x") gives "C:\x". URLs of other schemes and of
// other hosts are refused with E_INVALIDARG.
HRESULT PathCreateFromUrlW(LPCWSTR url, LPWSTR path, DWORD* size, DWORD reserved);
