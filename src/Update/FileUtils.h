#pragma once
// The update engine's file layer: path helpers, file and folder tests, and
// copy, move and delete with a result that tells why an operation failed.
// The engine runs these itself when it has the rights and through the
// elevated helper otherwise; the helper's answers carry the same results.
// Both "\" and "/" are separators. Nothing here throws.

#include <kernel/hresult.h>
#include <kernel/handles.h>

#include <string>
#include <vector>

// Text only, no file access. The folder part through its last separator
// (empty without one); the name after it; the extension after the last dot.
std::wstring directoryOf(const std::wstring& path);
std::string directoryOf(const std::string& path);
std::wstring fileNameOf(const std::wstring& path);
std::string fileNameOf(const std::string& path);
std::string extensionOf(const std::string& path);
// Every separator becomes "/" (`toSlash`) or "\"; changes `path` and returns it.
std::wstring& normalizeSeparators(std::wstring& path, bool toSlash);
std::string& normalizeSeparators(std::string& path, bool toSlash);
// Separators turned into "/" and one "/" at the end (none at all for
// withoutTrailingSlash); an empty path stays empty.
std::wstring& withTrailingSlash(std::wstring& path);
std::string& withTrailingSlash(std::string& path);
std::wstring& withoutTrailingSlash(std::wstring& path);
std::string& withoutTrailingSlash(std::string& path);

namespace FileUtils {

enum FileResult { Done = 0, Failed = 1, AccessDenied = 2, InUse = 3, NotFound = 4 };

struct DirEntry {
  std::wstring name;
  bool isDirectory = false;
};

bool fileExists(const std::wstring& path);
bool isDirectory(const std::wstring& path);
bool isDirectory(const std::string& path);
bool isReadOnly(const std::wstring& path);
bool setReadOnly(const std::wstring& path, bool readOnly);
// Someone holds the (regular) file open.
bool isFileInUse(const std::wstring& path);
bool isVirtualized(const std::wstring& path);
// A file's permission bits (0 when there is no such file), and set: what
// makes a program a program on this system.
unsigned fileMode(const std::wstring& path);
bool setFileMode(const std::wstring& path, unsigned mode);

FileResult deleteFile(const std::wstring& path);
// An existing target is overwritten.
FileResult copyFile(const std::wstring& source, const std::wstring& target);
// An existing target is replaced. Across file systems the file is copied
// beside the target under partialCopyOf(target) and renamed when whole.
FileResult moveFile(const std::wstring& source, const std::wstring& target);
std::wstring partialCopyOf(const std::wstring& target);
bool createDir(const std::wstring& path);
// 0, or the Windows error of the level that could not be made.
unsigned long createDirectories(const std::wstring& path);
unsigned long createDirectories(const std::string& path);
// The whole tree. Links inside are removed as links and never followed;
// ".", ".." and a file-system root are refused.
bool deleteDir(const std::wstring& path);
// Calls the library's DllRegisterServer or DllUnregisterServer.
HRESULT registerDLL(const std::wstring& path, bool doRegister);
// Every entry matching `pattern`, "." and ".." included.
bool listDir(const std::wstring& folder, const std::wstring& pattern, std::vector<DirEntry>& entries);
// The files of `source` (not its folders), stopping at the first failure.
FileResult copyFolderFiles(const std::wstring& source, const std::wstring& target);

std::wstring getSpecialFolder(int csidl);
// The per-user data folder on this platform.
std::wstring getUserProfileFolder();
// ALLUSERSPROFILE; empty when unset.
std::wstring getAllUsersProfileFolder();

// The installation a program file belongs to: the parent of its folder
// (empty when the path has too few separators).
std::wstring installationOf(const std::wstring& program);
// The folders an update may place files in: the running program's
// installation, the per-user data folder and the platform's Windows folder.
std::vector<std::wstring> updateDestinationRoots();

// Whether a folder on the way from `folder` to `folder` + `relative` (the
// last name left out) is a link: what is written there could land
// anywhere.
bool linkOnPath(const std::wstring& folder, const std::wstring& relative);

// Folders that paths are held to: a path is inside when, "." and ".."
// resolved and the links of its existing part followed, it is one of the
// roots or below one. Relative paths are inside none; a root that is the
// whole file system is dropped, since it would allow everything.
class PathRoots {
 public:
  explicit PathRoots(const std::vector<std::wstring>& roots);
  bool contains(const std::wstring& path) const;

 private:
  std::vector<std::string> roots_;
};

// A lock held as an open file no one else may open; the file goes with it.
class AutoFileLock {
 public:
  explicit AutoFileLock(const std::wstring& path);
  virtual ~AutoFileLock();
  AutoFileLock(const AutoFileLock&) = delete;
  AutoFileLock& operator=(const AutoFileLock&) = delete;
  bool isLocked() const;

 private:
  std::wstring path_;
  HANDLE handle_;
};

}  // namespace FileUtils
