#pragma once
// Files of one folder by a wildcard pattern.

#include <string>
#include <vector>

namespace VRQ {

// The full paths of the regular files of `folder` whose names match
// `pattern` ("*" and "?" wildcards, letter case ignored as Windows does),
// sorted by name; empty when the folder cannot be read.
std::vector<std::wstring> getFiles(const std::wstring& folder, const std::wstring& pattern);

}  // namespace VRQ
