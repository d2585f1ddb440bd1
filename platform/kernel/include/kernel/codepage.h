#pragma once
// Code pages and the two conversions between them and wide text. The ANSI
// code page is UTF-8 here; ISO 8859-1 is the one single-byte page served.

#include <kernel/base.h>

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_LATIN1 28591
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

#ifndef ERROR_NO_UNICODE_TRANSLATION
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#endif

UINT GetACP();
UINT GetOEMCP();
BOOL IsValidCodePage(UINT codePage);

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR multiByteStr, int multiByteCount, LPWSTR wideStr,
                        int wideCount);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR wideStr, int wideCount, LPSTR multiByteStr,
                        int multiByteCount, LPCSTR defaultChar, LPBOOL usedDefaultChar);
