#pragma once
// Between the preferences and their database: the secrets a secret store
// takes are replaced in the database by a reference to them, and brought
// back from it at the next load. Secrets the store will not take stay in the
// database's own table.

#include <map>
#include <set>
#include <string>

#include "vrqdata/ProfileDatabase.h"

namespace VRQ {
namespace Data {

class ISecretStore;

class SecretVault {
 public:
  // Null: the desktop's store.
  void setStore(ISecretStore* store) { store_ = store; }

  // After a load from the database file `database`: references are replaced
  // by the secrets they name (a secret no longer in the store comes back
  // empty). True when secrets kept in the database could move to the store.
  bool bringBack(const std::string& database, ProfileDatabase::Secrets& secrets);
  // Before a save: the secrets the store took are replaced by references;
  // those it held before that are gone now are removed from it. True when a
  // secret left the database file (its old pages should be overwritten).
  bool keepOutside(const std::string& database, ProfileDatabase::Secrets& secrets);

  static bool isReference(const WipedString& value);
  // The last load found secrets kept in the desktop's secret service while
  // this run has none to ask (no service answered): they stay there.
  bool storeUnreachable() const { return storeUnreachable_; }

 private:
  ISecretStore& store() const;
  static std::string account(const std::string& database, const ProfileDatabase::Key& key);

  ISecretStore* store_ = nullptr;
  // Accounts kept in the store, as the last load or save left them.
  std::set<std::string> outside_;
  // References whose secret could not be had (the store was not reachable
  // this run): kept as they are, so that the secret is there again when
  // the store is.
  std::map<ProfileDatabase::Key, WipedString> unresolved_;
  // Secrets were in the database at the last load.
  bool plainInDatabase_ = false;
  bool storeUnreachable_ = false;
};

}  // namespace Data
}  // namespace VRQ
