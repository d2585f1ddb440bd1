#pragma once
// Setup's reader of its payload archives: entries are unpacked one by one or
// all at once into the setup files folder. Misuse is reported as a failed
// assertion and the operation goes on; nothing is thrown. Archives come from
// outside: no entry is written outside the folder it is unpacked into, and
// no link is written through.

#include <unzip.h>

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace VRQ {

class Unzipper {
 public:
  typedef unz_file_info FileInfo;

  Unzipper();
  virtual ~Unzipper();
  Unzipper(const Unzipper&) = delete;
  Unzipper& operator=(const Unzipper&) = delete;

  bool open(const std::string& path);
  // An archive of `size` bytes lying at `offset` in the file (a payload
  // read in place).
  bool open(const std::string& path, std::uint64_t offset, std::uint64_t size);
  // The archive `other` has open, on a handle of this reader's own.
  bool openAs(const Unzipper& other);
  // The archive last opened, so that another reader can open it too.
  const std::string& path() const { return path_; }
  bool isOpen();
  void close();
  int getFileCount();
  bool goToFirstFile();
  bool goToNextFile();
  bool getCurrentFileInfo(std::string& name, std::string& comment, FileInfo* info);
  bool getCurrentFileName(std::string& name);
  // The current entry's bytes; false when it is larger than `limit` or
  // cannot be read whole.
  bool readCurrentFile(std::string& bytes, std::size_t limit);
  // The current entry written to `filePath`, a path the caller chose.
  bool extractCurrentFile(const std::string& filePath);
  // The current entry under its own name below `folder`, with every check
  // of extractAll (no link under `folder` is written through); its name and
  // record given back when asked for.
  bool extractCurrentFileInto(const std::string& folder, std::string* name = nullptr, FileInfo* info = nullptr);
  // Every entry not named in `exclusions` (exact names), into `folder`;
  // stops at the first entry that fails.
  bool extractAll(const std::wstring& folder, const std::vector<std::string>& exclusions);

 private:
  // `folder` (ending in "/") is where the entry must stay; empty when the
  // caller chose the target itself.
  bool extractTo(const std::string& filePath, const std::string& folder, const std::string& name,
                 const FileInfo& info);

  unzFile zipFile_;
  // The archive's descriptor and where it starts there, for the entries'
  // raw data.
  int archiveFd_ = -1;
  std::string path_;
  std::uint64_t offset_ = 0;
  std::uint64_t size_ = 0;
  // The folders below `checkedBase_` that this walk of the archive has made
  // or found, none of them a link (an entry can never make one): an entry
  // in one of them needs only its own path looked at.
  std::string checkedBase_;
  std::unordered_set<std::string> checkedFolders_;
};

}  // namespace VRQ
