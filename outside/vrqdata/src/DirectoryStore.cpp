// Where the directory keeps its contacts and groups between runs: a
// database of the profile's own (readable by the user only), rewritten in
// one transaction at each change, so that a stop at any moment keeps either
// the old or the new contacts.

#include <filesystem>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "ContactFields.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ProfileDatabase.h"

namespace VRQ {
namespace Data {
namespace {

using Contact = Directory::Contact;

// Contacts are rows of (nickname, field) -> value; the groups the user made
// are preference rows of their own.
const char* const kGroupsRow = "groups";

// These names are stored in the database. Renaming one would make load() pass over the rows
// already written under the old name.
const char* const kPreferredPhone = "preferredPhoneType";
const char* const kFromService = "fromService";
const char* const kTimestamp = "timestamp";

}  // namespace

void Directory::useStore(const std::wstring& storeFile) {
  // The old database must go first: save() reopens only when none is open, and would otherwise go
  // on writing to the previous file.
  closeStore();
  {
    std::lock_guard<std::mutex> lock(storeMutex_);
    storeFile_ = storeFile;
  }
  load();
}

// The file name is kept, so the next save() opens the store again.
void Directory::closeStore() {
  std::lock_guard<std::mutex> lock(storeMutex_);
  store_.reset();
}

// Reads under storeMutex_, builds new maps with no lock held, then swaps them in under mutex_, so
// readers see either the old contacts or the complete new ones.
void Directory::load() {
  ProfileDatabase::Values values;
  ProfileDatabase::Values rows;
  {
    std::lock_guard<std::mutex> storeLock(storeMutex_);
    const std::string path = toCurrentCodePage(storeFile_);
    // With no file yet, the contacts in memory stay as they are and no handler is called; the
    // first save() creates the file.
    if (path.empty() || !std::filesystem::exists(path)) return;
    store_ = std::make_unique<ProfileDatabase>();
    ProfileDatabase::Secrets none;
    // A damaged file is kept aside by the database; the contacts start empty.
    if (!store_->open(path) || !store_->load(values, none) || !store_->loadContacts(rows)) {
      VRQ_TRACE_ERROR("The contacts could not be read: " << store_->getLastError());
      // A later step can fail after an earlier one has filled its map, so both are emptied rather
      // than used half read.
      values.clear();
      rows.clear();
    }
  }
  std::map<std::wstring, Contact> contacts;
  std::set<std::wstring> fromService;
  std::set<std::wstring> groups;
  for (const auto& row : values)
    if (row.first.first == kGroupsRow) groups.insert(fromUtf8(row.first.second));
  for (const auto& row : rows) {
    const std::wstring nickname = fromUtf8(row.first.first);
    const std::string& field = row.first.second;
    if (nickname.empty()) continue;
    // The first row of a nickname creates the contact and the later rows fill it in. A field name
    // that matches nothing below is ignored.
    Contact& contact = contacts[nickname];
    contact.nickname = nickname;
    for (const auto& text : kContactTexts)
      if (field == text.name) contact.*text.field = fromUtf8(row.second);
    for (const auto& flag : kContactFlags)
      if (field == flag.name) contact.*flag.field = row.second == "1";
    // Text that is not a number reads as 0.
    if (field == kPreferredPhone) contact.preferredPhoneType = std::atoi(row.second.c_str());
    if (field == kTimestamp) contact.timestamp = std::strtoull(row.second.c_str(), nullptr, 10);
    if (field == kFromService && row.second == "1") fromService.insert(nickname);
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    contacts_.swap(contacts);
    contactsChangedLocked();
    fromService_.swap(fromService);
    userGroups_.swap(groups);
  }
  contactsHandlers_.callHandlers(&IDirectoryContactsHandler::onDirectoryContactsUpdated);
  groupsHandlers_.callHandlers(&IDirectoryGroupsHandler::onDirectoryGroupsUpdated);
}

void Directory::save() {
  // Takes storeMutex_ before mutex_, an order other code must keep. It is held to the end, so two
  // saves cannot write their snapshots in the wrong order. Callers must not hold mutex_.
  std::lock_guard<std::mutex> storeLock(storeMutex_);
  if (storeFile_.empty()) return;
  ProfileDatabase::Values values;
  ProfileDatabase::Values rows;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : contacts_) {
      const Contact& contact = entry.second;
      const std::string owner = toUtf8(contact.nickname);
      // Empty texts get no row; on loading, the field keeps its default.
      for (const auto& text : kContactTexts)
        if (!(contact.*text.field).empty()) rows[{owner, text.name}] = toUtf8(contact.*text.field);
      for (const auto& flag : kContactFlags) rows[{owner, flag.name}] = contact.*flag.field ? "1" : "0";
      rows[{owner, kPreferredPhone}] = std::to_string(contact.preferredPhoneType);
      rows[{owner, kTimestamp}] = std::to_string(contact.timestamp);
      rows[{owner, kFromService}] = fromService_.count(contact.nickname) != 0 ? "1" : "0";
    }
    // The group's name is in the key, the only part load() reads.
    for (const std::wstring& group : userGroups_) values[{kGroupsRow, toUtf8(group)}] = "";
  }
  if (store_ == nullptr || !store_->isOpen()) {
    const std::string path = toCurrentCodePage(storeFile_);
    std::error_code error;
    // The error code form does not throw on a file system error; a directory that could not be
    // made shows up when open() fails.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    store_ = std::make_unique<ProfileDatabase>();
    if (!store_->open(path)) {
      VRQ_TRACE_ERROR("The contacts cannot be kept: " << store_->getLastError());
      // A failed open() may still leave a usable database, and then the contacts are written all
      // the same.
      if (!store_->isOpen()) return;
    }
  }
  if (!store_->saveContacts(rows, values))
    VRQ_TRACE_ERROR("The contacts could not be written: " << store_->getLastError());
}

}  // namespace Data
}  // namespace VRQ
