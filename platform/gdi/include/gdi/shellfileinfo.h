#pragma once
// The shell's icon of a file by its type. The desktop's MIME database and
// icon theme answer when they are installed; otherwise every file gets a
// plain document page, so a file always has a picture.

#include <gdi/types.h>

#include <string>

// As the kernel layer's files header has it (ACE may have put 0 there).
#undef FILE_ATTRIBUTE_NORMAL
#define FILE_ATTRIBUTE_NORMAL 0x00000080

#define SHGFI_LARGEICON 0x000000000
#define SHGFI_SMALLICON 0x000000001
#define SHGFI_USEFILEATTRIBUTES 0x000000010
#define SHGFI_ICON 0x000000100

struct SHFILEINFOW {
  HICON hIcon;
  int iIcon;
  DWORD dwAttributes;
  WCHAR szDisplayName[MAX_PATH];
  WCHAR szTypeName[80];
};

// Only SHGFI_ICON with SHGFI_USEFILEATTRIBUTES (the file need not exist) is
// answered: 32 by 32 pixels, or 16 with SHGFI_SMALLICON; the caller destroys
// the icon. 0 for anything else or an empty path.
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD fileAttributes, SHFILEINFOW* info, UINT infoSize, UINT flags);

namespace gdi {
// Where the MIME database and icon themes are looked up ("/usr/share" by
// default); tests point it at a folder of their own.
void setShellDataFolder(const std::string& folder);
}  // namespace gdi
