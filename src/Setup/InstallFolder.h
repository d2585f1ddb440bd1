#pragma once
// The destination folder page's two helpers: the check of a folder the
// user typed or picked, and the shell's folder picker.

#include <windows.h>

#include <string>

namespace VRQ {
namespace Setup {

// True when `folder` may be installed to: a drive-letter path ("C:\x") or
// an absolute POSIX path below the root ("/a"), with none of : * ? " < > |
// after the root and no ".." among its names. The folder is kept as typed,
// a trailing separator with it.
bool isValidInstallFolder(const std::wstring& folder);

// True when the files can go into `folder`: the nearest folder on its path
// that exists is a folder this process may write in. Otherwise false, with
// `blocking` the path that stands in the way. Nothing is made or written.
bool installFolderCanTakeFiles(const std::wstring& folder, std::wstring& blocking);

// The shell's folder picker over the whole file system, opened at
// `initialFolder`; true, with `folder` set, when the user chose a folder
// that has a file-system path.
bool browseFolder(HWND owner, const std::wstring& title, const std::wstring& initialFolder, std::wstring& folder);

}  // namespace Setup
}  // namespace VRQ
