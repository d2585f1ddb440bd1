#pragma once
// Reads zip archives: lists entries, streams or reads one, extracts them.
// Names and paths are narrow (the ANSI code page) unless wide. Archives come
// from outside: no entry is ever written outside the folder it is extracted
// into, and an entry read into memory is bounded in size.

#include <unzip.h>

#include <map>
#include <string>
#include <vector>

#include "Update/ZipEntryFiles.h"

// The update engine's own reader; Setup has another of the same name in VRQ.
namespace ASUScriptEngine {

class Unzipper {
 public:
  class DataProcessCallback {
   public:
    virtual ~DataProcessCallback() = default;
    // True for the next chunk, false to stop.
    virtual bool processData(const unsigned char* data, unsigned long length) = 0;
  };

  typedef unz_file_info FileInfo;

  // Watches what extractAll writes: told of each entry, it sees the entry's
  // bytes as they are written and says whether the entry, once whole, may
  // stay.
  class EntryCheck : public ZipEntryFiles::Watcher {
   public:
    virtual void begin(const std::string& name) = 0;
    virtual bool accepted() = 0;
  };

  // Larger entries are not read into memory (manifests and signature files
  // are a few kilobytes).
  static const unsigned long kMaxInMemoryEntry = 8ul * 1024 * 1024;

  Unzipper() = default;
  virtual ~Unzipper();
  Unzipper(const Unzipper&) = delete;
  Unzipper& operator=(const Unzipper&) = delete;

  bool open(const std::string& path);
  bool isOpen() const;
  void close();
  unsigned long getFileCount();
  bool goToFirstFile();
  bool goToNextFile();
  bool getCurrentFileInfo(std::string& name, std::string& comment, FileInfo& info);
  bool getCurrentFileName(std::string& name);
  // Refuses an entry whose name leaves its folder, a link entry, and a
  // target that is a link.
  bool extractCurrentFile(const std::string& filePath);
  // Every entry not named in `exclusions`; stops at the first failure. With
  // a check, an entry it does not accept is a failure, and after a failure
  // none of the files this call wrote stays.
  bool extractAll(const std::wstring& folder, const std::vector<std::string>& exclusions,
                  EntryCheck* check = nullptr);
  bool locateFile(const std::string& name);
  // For a caller walking every entry from the first: the current entry's
  // place noted for locateFile, and after the walk the index taken as made.
  void noteCurrentPosition(const std::string& name);
  void indexNoted();
  bool extractFileTo(const std::string& name, DataProcessCallback& callback);
  // The current entry's bytes handed to the callback.
  bool processCurrentFile(DataProcessCallback& callback);
  bool readCurrentFile(std::vector<unsigned char>& bytes);
  bool readFile(const std::string& name, std::vector<unsigned char>& bytes);

 private:
  // `folder` (ending in "/") is where the entry must stay; empty for a
  // caller-chosen single file.
  bool extractCurrentTo(const std::string& filePath, const std::string& folder, EntryCheck* check = nullptr);

  unzFile handle_ = nullptr;
  // The archive's descriptor, for the entries' raw data.
  int archiveFd_ = -1;
  // Where each entry lies, by its name in lower case (the first of names
  // that differ only in case), made at the first look-up of an open
  // archive: a scan from the first entry for every look-up made checking an
  // archive of n entries cost n * n reads of the central directory.
  std::map<std::string, unz_file_pos> positions_;
  bool indexed_ = false;
  // During extractAll: the folder last found or made, and the files written
  // under a check (removed when the extraction fails).
  std::string madeFolder_;
  std::vector<std::string> writtenFiles_;
};

}  // namespace ASUScriptEngine
