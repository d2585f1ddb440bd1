#pragma once
// The shell's folder query, as "ShFolder.dll" exports it; callers load the
// library at run time and bind "SHGetFolderPathW".
//
// Only the Program Files folder is known: QUENBY_PROGRAM_FILES when set,
// else /opt for root and ~/.local/opt for anyone else.

#include <kernel/base.h>
#include <kernel/hresult.h>

#define CSIDL_PROGRAM_FILES 0x0026
#define SHGFP_TYPE_CURRENT 0
#define SHGFP_TYPE_DEFAULT 1

extern "C" HRESULT WINAPI SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
typedef decltype(&SHGetFolderPathW) PFNSHGETFOLDERPATHW;
