// Where the directory keeps its contacts and groups between runs: a
// database of the profile's own (readable by the user only), rewritten in
// one transaction at each change, so that a stop at any moment keeps either
// the old or the new contacts.

#include <filesystem>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ProfileDatabase.h"

namespace VRQ {
namespace Data {
namespace {

using Contact = Directory::Contact;

// Rows: (contact prefix + nickname, field) -> value; groups the user made
// are rows of their own.
const char* const kContactPrefix = "contact:";
// Cannot clash with a contact: one nicknamed "groups" is stored under "contact:groups".
const char* const kGroupsRow = "groups";

// Drives both load and save, so a new text field needs only a row here. The name is the stored
// key: after a rename, load ignores the old rows and the next save drops them.
const struct {
  const char* name;
  std::wstring Contact::*field;
} kTexts[] = {
    {"primaryContact", &Contact::primaryContact},
    {"group", &Contact::group},
    {"firstName", &Contact::firstName},
    {"lastName", &Contact::lastName},
    {"emailAddress", &Contact::emailAddress},
    {"businessPhoneNumber", &Contact::businessPhoneNumber},
    {"homePhoneNumber", &Contact::homePhoneNumber},
    {"mobile", &Contact::mobile},
    {"pager", &Contact::pager},
    {"fax", &Contact::fax},
    {"photoURL", &Contact::photoURL},
    {"localPhotoPath", &Contact::localPhotoPath},
    {"ringSoundPath", &Contact::ringSoundPath},
};

const struct {
  const char* name;
  bool Contact::*field;
} kFlags[] = {
    {"buddy", &Contact::buddy},       {"trusted", &Contact::trusted},     {"favorite", &Contact::favorite},
    {"notWatched", &Contact::notWatched}, {"collapsed", &Contact::collapsed},
};

const char* const kPreferredPhone = "preferredPhoneType";
const char* const kFromService = "fromService";

}  // namespace

void Directory::useStore(const std::wstring& storeFile) {
  // Needed before the path changes: save reuses a store that is open, and load leaves store_ alone
  // when the new file does not exist, so contacts would otherwise go on being written to the
  // previous database.
  closeStore();
  {
    std::lock_guard<std::mutex> lock(storeMutex_);
    storeFile_ = storeFile;
  }
  load();
}

// Keeps storeFile_, so a later save opens the database again.
void Directory::closeStore() {
  std::lock_guard<std::mutex> lock(storeMutex_);
  store_.reset();
}

void Directory::load() {
  ProfileDatabase::Values values;
  {
    std::lock_guard<std::mutex> storeLock(storeMutex_);
    const std::string path = toCurrentCodePage(storeFile_);
    // Reading does not create a database; the first save does.
    if (path.empty() || !std::filesystem::exists(path)) return;
    store_ = std::make_unique<ProfileDatabase>();
    ProfileDatabase::Secrets none;
    // A damaged file is kept aside by the database; the contacts start empty.
    if (!store_->open(path) || !store_->load(values, none)) {
      VRQ_TRACE_ERROR("The contacts could not be read: " << store_->getLastError());
      values.clear();
    }
  }
  // Built in locals, so that mutex_ is held only for the swap and not while rows are decoded.
  std::map<std::wstring, Contact> contacts;
  std::set<std::wstring> fromService;
  std::set<std::wstring> groups;
  const std::string prefix = kContactPrefix;
  for (const auto& row : values) {
    const std::string& owner = row.first.first;
    const std::string& field = row.first.second;
    if (owner == kGroupsRow) {
      // The group's name is the key of the row; its value is empty and not read.
      groups.insert(fromUtf8(field));
      continue;
    }
    if (owner.compare(0, prefix.size(), prefix) != 0) continue;
    const std::wstring nickname = fromUtf8(owner.substr(prefix.size()));
    if (nickname.empty()) continue;
    // The first row of a nickname creates the contact and later rows fill it in. For example,
    // owner "contact:ann" with field "mobile" drops the 8-character prefix and sets the mobile of
    // "ann".
    Contact& contact = contacts[nickname];
    contact.nickname = nickname;
    for (const auto& text : kTexts)
      if (field == text.name) contact.*text.field = fromUtf8(row.second);
    for (const auto& flag : kFlags)
      if (field == flag.name) contact.*flag.field = row.second == "1";
    // Text that is not a number gives 0.
    if (field == kPreferredPhone) contact.preferredPhoneType = std::atoi(row.second.c_str());
    if (field == kFromService && row.second == "1") fromService.insert(nickname);
  }
  {
    // Contacts, their origin and the groups are replaced under one lock, so a reader holding
    // mutex_ does not see new contacts beside old groups.
    std::lock_guard<std::mutex> lock(mutex_);
    contacts_.swap(contacts);
    contactsChangedLocked();
    fromService_.swap(fromService);
    userGroups_.swap(groups);
  }
  // Called with neither mutex held, so a handler can read the directory or cause a save.
  contactsHandlers_.callHandlers(&IDirectoryContactsHandler::onDirectoryContactsUpdated);
  groupsHandlers_.callHandlers(&IDirectoryGroupsHandler::onDirectoryGroupsUpdated);
}

void Directory::save() {
  // Held from the snapshot to the write, so that of two concurrent saves the later snapshot is
  // also written last. The lock order is storeMutex_, then mutex_; a caller already holding mutex_
  // would deadlock.
  std::lock_guard<std::mutex> storeLock(storeMutex_);
  if (storeFile_.empty()) return;
  ProfileDatabase::Values values;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : contacts_) {
      const Contact& contact = entry.second;
      const std::string owner = kContactPrefix + toUtf8(contact.nickname);
      // Empty texts get no row; load then leaves the field at its default.
      for (const auto& text : kTexts)
        if (!(contact.*text.field).empty()) values[{owner, text.name}] = toUtf8(contact.*text.field);
      // Written even when false, so a contact without any text still has rows and is found again
      // by load.
      for (const auto& flag : kFlags) values[{owner, flag.name}] = contact.*flag.field ? "1" : "0";
      values[{owner, kPreferredPhone}] = std::to_string(contact.preferredPhoneType);
      values[{owner, kFromService}] = fromService_.count(contact.nickname) != 0 ? "1" : "0";
    }
    for (const std::wstring& group : userGroups_) values[{kGroupsRow, toUtf8(group)}] = "";
  }
  if (store_ == nullptr || !store_->isOpen()) {
    const std::string path = toCurrentCodePage(storeFile_);
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    store_ = std::make_unique<ProfileDatabase>();
    if (!store_->open(path)) {
      VRQ_TRACE_ERROR("The contacts cannot be kept: " << store_->getLastError());
      // open also returns false after replacing a corrupt file with a fresh database. That one is
      // open and usable, so only a store that stayed closed ends the save.
      if (!store_->isOpen()) return;
    }
  }
  // Replaces all stored rows, which is how removed contacts and groups disappear. mutex_ is
  // already released, so readers do not wait for the disk.
  if (!store_->save(values, ProfileDatabase::Secrets()))
    VRQ_TRACE_ERROR("The contacts could not be written: " << store_->getLastError());
}

}  // namespace Data
}  // namespace VRQ
