#pragma once
// The fields of a directory contact by name: what the store writes, what two
// records compare by, and which fields a global address book delivers.

#include "vrqdata/Directory.h"

namespace VRQ {
namespace Data {

struct ContactTextField {
  const char* name;  // the store's row name: never renamed
  std::wstring Directory::Contact::*field;
  bool delivered;  // a global address book sends it; else the client's own
};

inline const ContactTextField kContactTexts[] = {
    {"primaryContact", &Directory::Contact::primaryContact, true},
    {"group", &Directory::Contact::group, false},
    {"firstName", &Directory::Contact::firstName, true},
    {"lastName", &Directory::Contact::lastName, true},
    {"emailAddress", &Directory::Contact::emailAddress, true},
    {"businessPhoneNumber", &Directory::Contact::businessPhoneNumber, true},
    {"homePhoneNumber", &Directory::Contact::homePhoneNumber, true},
    {"mobile", &Directory::Contact::mobile, true},
    {"pager", &Directory::Contact::pager, true},
    {"fax", &Directory::Contact::fax, true},
    {"extension", &Directory::Contact::extension, true},
    {"homeAddress", &Directory::Contact::homeAddress, true},
    {"city", &Directory::Contact::city, true},
    {"state", &Directory::Contact::state, true},
    {"zip", &Directory::Contact::zip, true},
    {"notes", &Directory::Contact::notes, true},
    {"webAddress", &Directory::Contact::webAddress, true},
    {"photoURL", &Directory::Contact::photoURL, true},
    {"localPhotoPath", &Directory::Contact::localPhotoPath, false},
    {"ringSoundPath", &Directory::Contact::ringSoundPath, false},
    {"entryID", &Directory::Contact::entryID, true},
};

struct ContactFlagField {
  const char* name;
  bool Directory::Contact::*field;
};

inline const ContactFlagField kContactFlags[] = {
    {"buddy", &Directory::Contact::buddy},         {"flagged", &Directory::Contact::flagged},
    {"trusted", &Directory::Contact::trusted},     {"favorite", &Directory::Contact::favorite},
    {"notWatched", &Directory::Contact::notWatched}, {"collapsed", &Directory::Contact::collapsed},
};

}  // namespace Data
}  // namespace VRQ
