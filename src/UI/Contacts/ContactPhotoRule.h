#pragma once
// Which local file shows a contact's picture, for the card, the directory's
// card view and the contact windows alike. A downloaded picture is shown as
// it is. A photo URL that names a local file is the user's own choice only
// in a personal contact, and then only a regular file is opened: a global
// address book's record is the server's data, and its file URLs are never
// opened on this machine.

#include <string>

#include "vrqdata/Directory.h"

namespace VRQ {
namespace UI {

enum class ContactOrigin { Personal, GlobalAddressBook };

// A "file:" URL, case ignored.
bool isFileUrl(const std::wstring& url);

// The picture file of the contact, or empty when it has none that may be
// shown; the reasons are logged.
std::wstring contactPhotoFile(const Data::Directory::Contact& contact, ContactOrigin origin);

}  // namespace UI
}  // namespace VRQ
