#pragma once
// Paths taken apart and normalised, files and folders tested, created,
// deleted and copied, file URLs, the installation folder and ini values.
// Both "\" and "/" count as separators wherever a function looks for one
// (paths from skins, ini files and scripts use "\"); functions that append a
// separator append "\", which the file layer reads as "/". None of them
// throws: failures come back in the result.

#include <string>

namespace VRQ {

namespace PathNormalizer {
// A fixed underlying type: a caller's unknown value is a value to refuse,
// not one the enumeration cannot hold.
enum Enum : int { Backslash = 0, Slash = 1 };
}  // namespace PathNormalizer

// The folder part, ending in its separator; a name without one comes back whole.
std::string getPathFromPath(const std::string& filePath);
std::wstring getPathFromPath(const std::wstring& filePath);
// Every "\" and "/" becomes the separator `mode` names.
std::wstring& normalizeFilePath(std::wstring& path, PathNormalizer::Enum mode);
// Widened byte by byte; past 255 characters "\\?\" goes in front; then
// normalised to backslashes.
std::wstring fixLongFilePath(const std::string& path);
std::string& ensureTrailingPathSeparator(std::string& path);
std::wstring& ensureTrailingPathSeparator(std::wstring& path);

bool fileExists(const std::string& path);
bool fileExists(const std::wstring& path);
bool dirExists(const std::string& path);
bool dirExists(const std::wstring& path);
// A drive path ("C:\x", at least four characters) or a path rooted at "/".
bool isFullLocalPath(const std::string& path);
bool isFullLocalPath(const std::wstring& path);
std::wstring getFullPath(const std::wstring& path);

// Creates the folder and every missing folder above it, outermost first.
// 0, or the Windows error code of the creation that failed.
int createPath(const std::string& path);
int createPath(const std::wstring& path);

// Silent shell operations; 0 or the shell's error code.
int deleteDir(const std::wstring& path);
int deleteFile(const std::wstring& name);
int copyFileSH(const std::wstring& source, const std::wstring& target);

// The local path of a file URL; false (and an empty path) otherwise.
bool createPathFromUrl(const std::wstring& url, std::wstring& path);

// The folder above the running program's own folder, without a separator.
std::wstring getInstallationPath();

// A value of an ini file, cut to 1023 characters; the default when missing.
std::wstring readPreferenceString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& defaultValue, const std::wstring& iniFile);

}  // namespace VRQ
