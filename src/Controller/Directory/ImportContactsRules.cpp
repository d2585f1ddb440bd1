// Which imported records become contacts, the address a contact without one
// is given, and adding the chosen contacts to the directory.

#include <kernel/utf8.h>
#include <strings.h>

#include <array>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactPhones.h"
#include "Controller/Directory/ImportContactsController.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SipAddress.h"

namespace VRQ {
namespace Controller {

namespace {

using Directory = Data::Directory;


// The words of the import priority list, by phone kind 1 to 5.
constexpr std::array<const wchar_t*, 5> kPriorityWords = {L"HomePhone", L"BusinessPhone", L"MobilePhone", L"Pager",
                                                           L"Fax"};

// Text made up of spaces counts as blank; the argument itself is not changed.
bool blank(const std::wstring& text) { return trim(text).empty(); }

// The answers of the import-conflict dialog.
enum ConflictAnswer { Ignore = 0, Replace = 1, IgnoreAll = 2, ReplaceAll = 3 };

}  // namespace

// The outer loop follows the list, so its order decides, not the order of the kinds. With the list
// "Pager", "mobilephone" and a contact that has just a mobile number, "Pager" gives kind 4, whose
// field is empty; "mobilephone" matches index 2 regardless of case, so kind 3 is stored and
// returned. Unknown words match nothing and are passed over. The contact is changed only on a hit.
int ImportContactsController::setPreferredPhoneUsingPriorityList(Contact& contact,
                                                                 const std::vector<std::wstring>& priorityList) {
  for (const std::wstring& entry : priorityList) {
    const std::wstring word = trim(entry);
    for (std::size_t i = 0; i < kPriorityWords.size(); ++i) {
      if (strcasecmp(toUtf8(word).c_str(), toUtf8(kPriorityWords[i]).c_str()) != 0) continue;
      const int kind = static_cast<int>(i) + 1;
      if (!contactPhoneField(contact, kind)->empty()) {
        contact.preferredPhoneType = kind;
        return kind;
      }
    }
  }
  return 0;
}

// The result does not say which field it came from, so it may belong to another kind than the one
// asked for; onImportedContactsAvailable compares it with the e-mail address for that reason.
std::wstring ImportContactsController::findPrimaryContact(const Contact& contact, int kind) const {
  const std::wstring preferred = data_.directory.getPreferredPhoneNumber(contact, kind);
  if (!preferred.empty()) return preferred;
  for (const std::wstring* field : {&contact.mobile, &contact.businessPhoneNumber, &contact.homePhoneNumber,
                                    &contact.emailAddress, &contact.pager, &contact.fax}) {
    if (!field->empty()) return *field;
  }
  return std::wstring();
}

// Replaces what the source had stored, so an empty delivery empties the preview. A primary contact
// the plug-in supplied is kept as it is. A missing one is derived, from the priority list if one
// is configured and otherwise from the default kind with its fallbacks; a contact for which
// nothing is found is left out.
void ImportContactsController::onImportedContactsAvailable(const ContactList& contacts, ContactSources source) {
  VRQ_TRACE_FUNCTION_ARGS("source=" << source << " contacts=" << contacts.size());
  const int defaultKind = data_.prefs.getMiscPrefs().getDefaultPreferredPhoneType();
  const std::vector<std::wstring> priorityList = data_.ini.getImportPriorityList();
  const bool usePriorityList = !priorityList.empty();
  {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::map<std::wstring, Contact>& stored = importedContacts_[source];
    stored.clear();
    int kind = defaultKind;
    for (const Contact& delivered : contacts) {
      // The nickname is the key of the stored map, so a record without one cannot be kept.
      if (delivered.nickname.empty()) continue;
      Contact contact = delivered;
      std::wstring address = contact.primaryContact;
      const bool derived = address.empty();
      if (derived) {
        if (usePriorityList) {
          // Works on the local copy before it is stored, so the kept contact carries the chosen
          // preferred phone type. A result of 0 leaves the address empty, and the contact is
          // dropped below: the list has no further fallback.
          kind = setPreferredPhoneUsingPriorityList(contact, priorityList);
          if (kind != 0) address = data_.directory.getPreferredPhoneNumber(contact, kind);
        } else {
          address = findPrimaryContact(contact, kind);
        }
      }
      if (address.empty()) {
        VRQ_TRACE(DbgMsg::AdvUserLogId,
                  "The following contact could not be imported because no contact information was available: "
                      << toUtf8(contact.nickname));
        continue;
      }
      // Of equal nicknames the first delivered stays, unlike in updateImportedContacts, where the
      // last one wins.
      auto inserted = stored.emplace(contact.nickname, contact);
      if (!inserted.second || !derived) continue;
      Contact& kept = inserted.first->second;
      std::wstring* field = contactPhoneField(kept, kind);
      // Tested before the null check, so a SIP address is taken as it stands whether or not that
      // kind has a phone field.
      if (kind == Directory::SipAddress) {
        kept.primaryContact = address;
      } else if (field == nullptr) {
        // The contact stays in the preview without a primary contact, and addContactsToDirectory
        // will turn it away with a box.
        VRQ_TRACE_ERROR("unhandled preferred phone type: " << kind);
      } else if (address == kept.emailAddress && !isPstnNumber(address)) {
        // The fallback found only the e-mail address: it is where the
        // contact is reached, never a telephone number.
        kept.primaryContact = address;
      } else {
        *field = address;
        kept.primaryContact = getPrimaryContactFromNumber(address);
      }
    }
  }
  // Called after the lock is released; the window is expected to fetch the contacts again.
  notifyContactsDisplay();
}

// Works in two stages: the loop sorts the chosen contacts into additions and replacements, asking
// where needed, and the directory is changed only afterwards, in one call per batch. Contacts that
// are skipped or ignored remain in the preview.
void ImportContactsController::addContactsToDirectory(const std::vector<std::wstring>& nicknames) {
  VRQ_TRACE_FUNCTION_ARGS("nicknames=" << nicknames.size());
  if (nicknames.empty()) return;
  Directory& directory = data_.directory;
  int count = directory.getNumContacts();
  const int maximum = directory.getMaxContacts();
  ContactList toAdd;
  std::vector<std::pair<std::wstring, Contact>> toReplace;
  bool ignoreAll = false;
  bool replaceAll = false;
  // Fixed for the whole call, so lookup, removal and putBack use the same map even if the source
  // is switched while a dialog is open.
  const ContactSources source = currentSource_;

  for (const std::wstring& nickname : nicknames) {
    // count includes the additions gathered so far, because the directory does not know them yet.
    // With 498 contacts and a maximum of 500, two new ones pass and the third nickname shows the
    // box and ends the loop; the two are still added.
    if (count >= maximum) {
      buddyListServices_.showTooManyContactsBox(this, maximum);
      break;
    }
    Contact contact;
    {
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      std::map<std::wstring, Contact>& stored = importedContacts_[source];
      const auto found = stored.find(nickname);
      // Also met when a nickname is listed twice, since its first turn has already removed the
      // entry.
      if (found == stored.end()) {
        VRQ_TRACE_ERROR("Assertion failed: contactIt != contactsMap.end() " << toUtf8(nickname));
        continue;
      }
      Contact& kept = found->second;
      // Changes the stored record itself, so the clean-up and the group set below stay with a
      // contact that is later skipped.
      for (std::wstring* field : {&kept.homePhoneNumber, &kept.homeAddress, &kept.mobile, &kept.pager, &kept.fax})
        if (blank(*field)) field->clear();
      // NoGroup and an index beyond the list both give an empty group name.
      kept.group = currentGroupItem_ > NoGroup && static_cast<std::size_t>(currentGroupItem_) < groupItems_.size()
                       ? groupItems_[static_cast<std::size_t>(currentGroupItem_)].first
                       : std::wstring();
      contact = kept;
    }
    // The boxes and the dialog run with no lock held.
    if (blank(contact.nickname)) {
      buddyListServices_.messageBox(this, formatString(Data::text(L"IMPORTCONTACTS_NONICKNAME"), contact.nickname),
                            L"IMPORTCONTACTS_NONICKNAMETITLE", 0, 3);
      continue;
    }
    if (blank(contact.primaryContact)) {
      buddyListServices_.messageBox(this,
                                    formatString(Data::text(L"IMPORTCONTACTS_NOPRIMARYCONTACT"), contact.nickname),
                                    L"IMPORTCONTACTS_NOPRIMARYCONTACTTITLE", 0, 3);
      continue;
    }
    bool replace = false;
    if (directory.contactExists(nickname)) {
      if (ignoreAll) continue;
      if (!replaceAll) {
        std::wstring asked = contact.nickname;
        const int answer = buddyListServices_.showModalDialog(CONFLICT_DIALOG_ID, this, &asked);
        // The "all" answers settle this nickname and the later conflicts: IgnoreAll skips this one
        // below, ReplaceAll lets it through, and neither asks again during this call.
        if (answer == IgnoreAll) ignoreAll = true;
        if (answer == ReplaceAll) replaceAll = true;
        // Any other answer (the dialog closed, or not run) keeps the
        // directory's contact.
        if (answer != Replace && answer != ReplaceAll) continue;
      }
      replace = true;
    }
    {
      // Reached just by contacts that are going to a batch.
      std::lock_guard<std::recursive_mutex> lock(mutex_);
      importedContacts_[source].erase(nickname);
    }
    // A replacement is paired with the nickname that identifies the existing entry, and does not
    // raise count because the directory does not grow.
    if (replace) {
      toReplace.emplace_back(nickname, contact);
    } else {
      toAdd.push_back(contact);
      ++count;
    }
  }

  // A batch the directory refuses goes back to the preview, so nothing the
  // user chose is lost.
  auto putBack = [this, source](const Contact& contact) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // emplace leaves an entry alone that has meanwhile been stored under the same nickname.
    importedContacts_[source].emplace(contact.nickname, contact);
  };
  // The batches fail independently: refused replacements return to the preview and the additions
  // are still tried.
  if (!toReplace.empty()) {
    try {
      directory.modifyContacts(toReplace);
    } catch (const Data::DirectoryOperationException& e) {
      VRQ_TRACE_ERROR("Directory operation failed: " << e.what());
      for (const auto& entry : toReplace) putBack(entry.second);
    }
  }
  if (!toAdd.empty()) {
    try {
      directory.addContacts(toAdd);
    } catch (const Data::DirectoryOperationException& e) {
      VRQ_TRACE_ERROR("Directory operation failed: " << e.what());
      for (const Contact& contact : toAdd) putBack(contact);
    }
  }
  // One refresh for the whole call, after any contacts put back, so the window shows what is
  // really left.
  notifyContactsDisplay();
}

}  // namespace Controller
}  // namespace VRQ
