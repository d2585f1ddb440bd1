#pragma once
// The SQLite database of one profile: preferences as text values by group and
// key, and secrets (passwords, PINs, keys) in a table of their own. The file
// is readable by the user only. Each save is one transaction, so a stop at
// any moment leaves either the old or the new values. A file that fails its
// integrity check at open is moved aside and a fresh one started.

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "vrqmisc/SecureWString.h"

struct sqlite3;

namespace VRQ {
namespace Data {

class ProfileDatabase {
 public:
  using Key = std::pair<std::string, std::string>;  // group, key
  using Values = std::map<Key, std::string>;
  using Secrets = std::map<Key, WipedString>;

  static constexpr int kSchemaVersion = 1;

  ProfileDatabase();
  ~ProfileDatabase();
  ProfileDatabase(const ProfileDatabase&) = delete;
  ProfileDatabase& operator=(const ProfileDatabase&) = delete;

  // Opens or creates the database file. False with getLastError() when it
  // cannot be used; a corrupt file is first kept aside under
  // getCorruptCopyPath() and a new, empty database opened in its place (the
  // result is still false, so the caller can tell the user).
  bool open(const std::string& path);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  // True when open made the file (no earlier preferences).
  bool isNew() const { return isNew_; }

  bool load(Values& values, Secrets& secrets);
  // Replaces everything stored by these values, in one transaction.
  bool save(const Values& values, const Secrets& secrets);
  // Moves what the write-ahead log holds into the file and empties the log,
  // so that pages overwritten by the last save are gone from both.
  bool checkpoint();
  const std::string& path() const { return path_; }

  const std::string& getLastError() const { return lastError_; }
  const std::string& getCorruptCopyPath() const { return corruptCopy_; }

 private:
  bool openFile(const std::string& path, bool& corrupt);
  bool exec(const char* sql);
  void fail(const std::string& what);

  sqlite3* db_ = nullptr;
  std::string path_;
  std::string lastError_;
  std::string corruptCopy_;
  bool isNew_ = false;
};

}  // namespace Data
}  // namespace VRQ
