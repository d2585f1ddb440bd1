#pragma once
// The SQLite database of one profile: preferences as text values by group and
// key, and secrets (passwords, PINs, keys) in a table of their own. The file
// is readable by the user only. Each save is one transaction, so a stop at
// any moment leaves either the old or the new values. A file that fails its
// integrity check at open is moved aside and a fresh one started.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "vrqmisc/SecureWString.h"

struct sqlite3;

namespace VRQ {
namespace Data {

class ProfileDatabase {
 public:
  using Key = std::pair<std::string, std::string>;  // group, key
  using Values = std::map<Key, std::string>;
  using Secrets = std::map<Key, WipedString>;

  // 2: the call log; 3: the directory's contacts; 4: the two-party
  // conversation history.
  static constexpr int kSchemaVersion = 4;

  // One stored entry of the call log (texts UTF-8); `kind` tells calls,
  // collaborations and call parks apart.
  struct CallLogRow {
    int id = 0;  // 0 or below: not stored yet
    int kind = 0;
    int flags = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t time = 0;
    std::string address;
    std::string callableUrl;
    std::string displayName;
    std::string userName;
  };

  // One stored line of a two-party conversation (texts UTF-8).
  struct MessageRow {
    int id = 0;  // 0 or below: not stored yet
    int kind = 0;
    int flags = 0;
    std::int64_t time = 0;
    std::string sender;
    std::string text;
  };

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
  // One value written, or removed, at once: a setting changed lasts even
  // when the program never reaches its next save.
  bool putValue(const Key& key, const std::string& value);
  bool putSecret(const Key& key, const WipedString& value);
  bool erase(const Key& key);

  // The directory's contacts: (nickname, field) -> value, texts UTF-8.
  bool loadContacts(Values& rows);
  // Replaces the contacts and the preference rows in one transaction.
  bool saveContacts(const Values& rows, const Values& values);

  // The call log, by ascending id.
  bool loadCallLog(std::vector<CallLogRow>& rows);
  // Stores the rows in one transaction; a row without an id is added and
  // gets its id.
  bool writeCallLog(std::vector<CallLogRow>& rows);
  // The same, removing the rows of `removals` in the same transaction.
  bool writeCallLog(std::vector<CallLogRow>& rows, const std::vector<int>& removals);
  // Removes one row, or every row for an id below 0.
  bool deleteCallLog(int id);

  // Moves what the write-ahead log holds into the file and empties the log,
  // so that pages overwritten by the last save are gone from both.
  bool checkpoint();
  const std::string& path() const { return path_; }

  // The conversation history with one party, by ascending id.
  bool loadMessages(const std::string& address, std::vector<MessageRow>& rows);
  // True when lines with the party are stored.
  bool hasMessages(const std::string& address);
  // Adds the rows without an id in one transaction; each gets its id.
  bool writeMessages(const std::string& address, std::vector<MessageRow>& rows);
  // Forgets the history with one party.
  bool deleteMessages(const std::string& address);

  const std::string& getLastError() const { return lastError_; }
  const std::string& getCorruptCopyPath() const { return corruptCopy_; }
  // The last failure was the disk's (or the user's quota) being full: the
  // file itself is sound and was left as it was.
  bool diskFull() const { return diskFull_; }

 private:
  bool openFile(const std::string& path, bool& corrupt);
  bool exec(const char* sql);
  bool migrate(int from);
  // Runs `work` in one immediate transaction: committed when it answers
  // true, rolled back (and `failure` the error) otherwise.
  bool transaction(const char* failure, const std::function<bool()>& work);
  void fail(const std::string& what);

  // `value` null: a statement of the key alone.
  bool runOnRow(const char* sql, const Key& key, const char* value, std::size_t size, bool asBlob);
  bool putRow(const char* sql, const Key& key, const char* value, std::size_t size, bool asBlob);

  // Saves, single writes, the call log and the conversation history come
  // from different threads over this one connection: one at a time.
  // Recursive: a transaction's work may call a locked write.
  std::recursive_mutex writeMutex_;
  sqlite3* db_ = nullptr;
  std::string path_;
  std::string lastError_;
  std::string corruptCopy_;
  bool isNew_ = false;
  bool diskFull_ = false;
};

}  // namespace Data
}  // namespace VRQ
