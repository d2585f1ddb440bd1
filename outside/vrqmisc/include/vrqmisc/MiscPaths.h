#pragma once
// Folders of the installation and of the user that the client asks the misc
// library for, and opening a folder for the user.

#include <string>

namespace VRQ {

// The string tables: "lang" in the installation folder, ending in a separator.
std::wstring getStringTablesPath();
// The client-API plug-ins: "plugins" in the installation folder, ending in a
// separator.
std::wstring getPluginsPath();
// Where the software update keeps its scripts and logs: "ASU" in the
// per-user data folder, ending in a separator.
std::wstring getASUScratchLocation();
// The last part of a path ("b.txt" of "a/b.txt"); "\" counts as separator.
std::wstring getFileFromPath(const std::wstring& path);
// The folder above `path` (a trailing separator ignored), without separator.
std::wstring moveUpToParent(const std::wstring& path);
// Opens the folder in the desktop's file manager; false when it is no folder
// or nothing could open it.
bool displayFolder(const std::wstring& folder);

}  // namespace VRQ
