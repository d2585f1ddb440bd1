#pragma once
// One installation run: what it changed is kept as undo steps so that a
// failure or a cancel leaves the prefix and the store as they were.

#include <sys/stat.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Conditions.h"
#include "Products.h"

namespace msi {

class Database;

class Run {
 public:
  Run();
  ~Run();
  // The run's result for the caller: ERROR_SUCCESS, 3010, 1602 or 1603...
  UINT install(const std::wstring& packagePath, const std::map<std::wstring, std::wstring>& commandLine);
  UINT reinstall(Product& product, DWORD mode);

 private:
  struct Directory {
    std::wstring parent;
    std::wstring target;  // the name part of DefaultDir for the target
    std::wstring source;
  };
  struct FileRow {
    std::wstring key, component, name;
    int sequence = 0;
  };

  UINT runInstall(const std::wstring& packagePath, std::map<std::wstring, std::wstring> properties);
  UINT openWorkingCopy(const std::wstring& packagePath, const std::string& sourceFolder,
                       const std::map<std::wstring, std::wstring>& given,
                       std::map<std::wstring, std::wstring>& properties, Database& db, std::wstring& cached);
  UINT placeDirectories(Database& db, const std::string& sourceFolder, std::map<std::wstring, std::wstring>& properties,
                        std::map<std::wstring, std::wstring>& targets, std::map<std::wstring, std::wstring>& sources);
  UINT runRemove(Product& product);
  UINT runReinstall(Product& product, DWORD mode);
  // Undoes a run that did not succeed; the run's answer to the caller.
  UINT finish(UINT result);
  bool action(const std::wstring& name, const std::wstring& description);
  bool progress(const std::wstring& text);
  void fail(UINT code, const std::wstring& text);
  // With `mayMove`, the source is the run's own (unpacked for it alone): it
  // is renamed into place where both are on one file system, and a rollback
  // renames it back.
  // `sourceLink`: the source's lstat when the caller has it already.
  bool copyFile(const std::string& source, const std::string& target, bool* inUse, bool mayMove = false,
                const struct stat* sourceLink = nullptr);
  bool removeFile(const std::string& target);
  // Moves an existing file into the backup folder, to be taken back by a
  // rollback.
  bool moveAside(const std::string& target);
  bool makeFolders(const std::string& folder, std::vector<std::wstring>* created);
  bool setRegistryValue(const std::wstring& entry);
  bool removeRegistryValue(const std::wstring& entry);
  void rollback();

  std::vector<std::function<void()>> undo_;
  std::string backupFolder_;
  // The folder makeFolders last found or made.
  std::string lastFolder_;
  std::vector<std::string> backups_;
  bool cancelled_ = false;
  bool reboot_ = false;
  UINT error_ = 0;
};

// A wide path as the file system takes it.
std::string posix(const std::wstring& path);
// The pieces between the separators, empty ones included.
std::vector<std::wstring> split(const std::wstring& text, wchar_t separator);


}  // namespace msi
