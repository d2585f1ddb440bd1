#pragma once
// The shell's folder picker over the whole file system, as the client's
// and Setup's choosers open it.

#include <windows.h>

#include <string>

namespace VRQ {

// Opens the picker at `initialFolder` with the browser flags `flags`; true,
// with `folder` set, when the user chose a folder that has a file-system
// path, else false with `folder` untouched.
bool pickFolder(HWND owner, const std::wstring& title, const std::wstring& initialFolder, UINT flags,
                std::wstring& folder);

}  // namespace VRQ
