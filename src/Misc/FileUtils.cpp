#include "Misc/FileUtils.h"

#include <sys/stat.h>

#include <cctype>
#include <vector>

#include <windows.h>

#include "Misc/StringUtils.h"
#include "Misc/VRQException.h"

namespace VRQ {

namespace {

template <class Char>
bool isSeparator(Char c) {
  return c == Char('\\') || c == Char('/');
}

template <class String>
String folderPart(const String& filePath) {
  for (std::size_t i = filePath.size(); i > 0; --i) {
    if (isSeparator(filePath[i - 1])) return filePath.substr(0, i);
  }
  return filePath;
}

template <class String>
String& withTrailingSeparator(String& path) {
  if (!path.empty() && !isSeparator(path.back())) path.push_back(typename String::value_type('\\'));
  return path;
}

// The file system's view of a path: "\" is a separator there too.
bool statPath(const std::string& path, struct stat& st) {
  return ::stat(winpath::toPosix(path).c_str(), &st) == 0;
}

template <class String, class CreateFolder>
int createChain(String path, CreateFolder createFolder) {
  if (path.empty() || dirExists(path)) return 0;
  while (!path.empty() && isSeparator(path.back())) path.pop_back();
  std::size_t last = String::npos;
  for (std::size_t i = path.size(); i > 0; --i) {
    if (isSeparator(path[i - 1])) {
      last = i - 1;
      break;
    }
  }
  if (last == String::npos) {
    if (path.size() == 2 && path[1] == typename String::value_type(':')) return 0;  // a bare drive
  } else if (const int rc = createChain(path.substr(0, last), createFolder)) {
    return rc;
  }
  if (path.empty()) return 0;  // the root itself
  if (!createFolder(path)) {
    const int rc = static_cast<int>(GetLastError());
    // Made meanwhile by another thread or process: there all the same.
    if (!dirExists(path)) return rc;
  }
  return 0;
}

std::wstring withoutTrailingSeparator(std::wstring path) {
  if (!path.empty() && isSeparator(path.back())) path.pop_back();
  return path;
}

// The shell takes lists of names: each name ends in a zero, the list in a
// second one (the string's own terminator).
int runShellOperation(UINT function, const std::wstring& from, const std::wstring* to) {
  const std::wstring fromList = from + L'\0';
  const std::wstring toList = to ? *to + L'\0' : std::wstring();
  SHFILEOPSTRUCTW operation = {};
  operation.hwnd = nullptr;
  operation.wFunc = function;
  operation.pFrom = fromList.c_str();
  operation.pTo = to ? toList.c_str() : nullptr;
  operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
  return SHFileOperationW(&operation);
}

}  // namespace

std::string getPathFromPath(const std::string& filePath) {
  VRQ_TRACE_FUNCTION_ARGS("filePath=" << filePath);
  return folderPart(filePath);
}

std::wstring getPathFromPath(const std::wstring& filePath) {
  VRQ_TRACE_FUNCTION_ARGS("filePath=" << filePath);
  return folderPart(filePath);
}

std::wstring& normalizeFilePath(std::wstring& path, PathNormalizer::Enum mode) {
  VRQ_TRACE_FUNCTION();
  wchar_t separator = L'/';
  if (mode == PathNormalizer::Backslash) {
    separator = L'\\';
  } else if (mode != PathNormalizer::Slash) {
    VRQ_ASSERT_MSG(false, "Unknown PathNormalizer::Enum");
  }
  for (wchar_t& c : path) {
    if (isSeparator(c)) c = separator;
  }
  return path;
}

std::wstring fixLongFilePath(const std::string& path) {
  VRQ_TRACE_FUNCTION();
  std::wstring wide(path.size(), L'\0');
  for (std::size_t i = 0; i < path.size(); ++i) wide[i] = static_cast<wchar_t>(path[i]);
  if (wide.size() > 255) wide.insert(0, L"\\\\?\\");
  return normalizeFilePath(wide, PathNormalizer::Backslash);
}

std::string& ensureTrailingPathSeparator(std::string& path) {
  VRQ_TRACE_FUNCTION();
  return withTrailingSeparator(path);
}

std::wstring& ensureTrailingPathSeparator(std::wstring& path) {
  VRQ_TRACE_FUNCTION();
  return withTrailingSeparator(path);
}

bool fileExists(const std::string& path) {
  VRQ_TRACE_FUNCTION();
  struct stat st;
  return statPath(path, st) && S_ISREG(st.st_mode);
}

bool fileExists(const std::wstring& path) { return fileExists(toCurrentCodePage(path)); }

bool dirExists(const std::string& path) {
  VRQ_TRACE_FUNCTION();
  std::string p = path;
  // "/" alone stays: it is the root, not a folder name with a separator.
  if (p.size() > 1 && isSeparator(p.back())) p.pop_back();
  struct stat st;
  return statPath(p, st) && S_ISDIR(st.st_mode);
}

bool dirExists(const std::wstring& path) { return dirExists(toCurrentCodePage(path)); }

bool isFullLocalPath(const std::string& path) {
  VRQ_TRACE_FUNCTION();
  if (path.size() >= 4 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' &&
      isSeparator(path[2])) {
    return true;
  }
  // A POSIX path rooted at "/" that names something below the root.
  return path.size() >= 2 && path[0] == '/' && !isSeparator(path[1]);
}

bool isFullLocalPath(const std::wstring& path) { return isFullLocalPath(toCurrentCodePage(path)); }

std::wstring getFullPath(const std::wstring& path) {
  VRQ_TRACE_FUNCTION();
  const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return std::wstring();
  std::vector<wchar_t> buffer(needed + 1, L'\0');
  GetFullPathNameW(path.c_str(), needed + 1, buffer.data(), nullptr);
  return std::wstring(buffer.data());
}

int createPath(const std::string& path) {
  VRQ_TRACE_FUNCTION();
  return createChain(path, [](const std::string& p) { return CreateDirectoryA(p.c_str(), nullptr) != FALSE; });
}

int createPath(const std::wstring& path) {
  VRQ_TRACE_FUNCTION();
  return createChain(path, [](const std::wstring& p) { return CreateDirectoryW(p.c_str(), nullptr) != FALSE; });
}

int deleteDir(const std::wstring& path) {
  VRQ_TRACE_FUNCTION();
  if (path.empty()) return 0;
  std::wstring folder = withoutTrailingSeparator(path);
  normalizeFilePath(folder, PathNormalizer::Backslash);
  return runShellOperation(FO_DELETE, folder, nullptr);
}

int deleteFile(const std::wstring& name) {
  VRQ_TRACE_FUNCTION_ARGS("name=" << name);
  if (name.empty()) return 0;
  return runShellOperation(FO_DELETE, withoutTrailingSeparator(name), nullptr);
}

int copyFileSH(const std::wstring& source, const std::wstring& target) {
  VRQ_TRACE_FUNCTION_ARGS("source=" << source << " target=" << target);
  if (source.empty() || target.empty()) return 0;
  const std::wstring to = withoutTrailingSeparator(target);
  return runShellOperation(FO_COPY, withoutTrailingSeparator(source), &to);
}

bool createPathFromUrl(const std::wstring& url, std::wstring& path) {
  VRQ_TRACE_FUNCTION();
  wchar_t buffer[MAX_PATH] = {};
  DWORD size = MAX_PATH;
  const HRESULT hr = PathCreateFromUrlW(url.c_str(), buffer, &size, 0);
  if (hr != S_OK) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "Failed to create url from path, hresult " << static_cast<long>(hr));
    path.clear();
  } else {
    path.assign(buffer, size);
  }
  return !path.empty();
}

std::wstring getInstallationPath() {
  wchar_t buffer[1024] = {};
  GetModuleFileNameW(nullptr, buffer, 1024);
  const std::wstring name(buffer);
  const std::size_t last = name.find_last_of(L"\\/");
  if (last == std::wstring::npos || last == 0) return name;
  const std::size_t before = name.find_last_of(L"\\/", last - 1);
  if (before == std::wstring::npos) return name;
  return name.substr(0, before);
}

std::wstring readPreferenceString(const std::wstring& section, const std::wstring& key,
                                  const std::wstring& defaultValue, const std::wstring& iniFile) {
  wchar_t buffer[1024] = {};
  GetPrivateProfileStringW(section.c_str(), key.c_str(), defaultValue.c_str(), buffer, 1024, iniFile.c_str());
  return buffer;
}

}  // namespace VRQ
