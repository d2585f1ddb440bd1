/*
 * Computes the geometry and texts of a card without touching a device context. The caller measures
 * the texts, passes the sizes in and draws at the boxes it gets back. Labels and values are two
 * separate multi-line strings that line up only because both list the same six fields in the same
 * order.
 */
#include "UI/Directory/DirectoryCardLayout.h"

#include <algorithm>

#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/Contacts/ContactPhotoRule.h"

namespace VRQ {
namespace UI {

namespace {
// Cuts a measured width to the room left before the margin; no room gives 0.
int boxWidth(int left, int measured, int cardWidth) {
  return std::max(0, std::min(measured, cardWidth - kDirectoryCardRightMargin - left));
}

std::wstring trimmed(const std::wstring& text) {
  const auto first = text.find_first_not_of(L" \t\r\n");
  if (first == std::wstring::npos) return std::wstring();
  const auto last = text.find_last_not_of(L" \t\r\n");
  return text.substr(first, last - first + 1);
}
}  // namespace

// On a card 300 wide with texts of 120 and 100, the name gets 85 to 205. The nickname starts at
// 215 and is cut to 80, ending at 295. A name of 400 is cut to 210, which leaves the nickname a
// width of 0.
DirectoryCardTop directoryCardTop(int cardWidth, int nameWidth, int nameHeight, int nickWidth, int nickHeight) {
  DirectoryCardTop top;
  top.name.left = kDirectoryCardTextLeft;
  top.name.top = kDirectoryCardTextTop;
  top.name.width = boxWidth(top.name.left, nameWidth, cardWidth);
  top.name.height = nameHeight;
  top.nickname.left = kDirectoryCardTextLeft + top.name.width + 10;
  top.nickname.top = kDirectoryCardTextTop;
  top.nickname.width = boxWidth(top.nickname.left, nickWidth, cardWidth);
  top.nickname.height = nickHeight;
  return top;
}

// Trimming also removes the joining space when one of the names is empty.
std::wstring directoryCardName(const VRQ::Data::Directory::Contact& contact, bool firstNameFirst) {
  return trimmed(firstNameFirst ? contact.firstName + L" " + contact.lastName
                                : contact.lastName + L" " + contact.firstName);
}

std::wstring directoryCardLabels() {
  using VRQ::Data::text;
  return text(L"DIRECTORY_CARDVIEW_BUSINESS") + L"\r\n" + text(L"DIRECTORY_CARDVIEW_HOME") + L"\r\n" +
         text(L"DIRECTORY_CARDVIEW_MOBILE") + L"\r\n" + text(L"DIRECTORY_CARDVIEW_GROUP") + L"\r\n" +
         text(L"DIRECTORY_CARDVIEW_EMAIL") + L"\r\n" + text(L"DIRECTORY_CARDVIEW_SIP");
}

// An empty field still yields its line, which keeps later values beside their labels.
std::wstring directoryCardValues(const VRQ::Data::Directory::Contact& contact) {
  return contact.businessPhoneNumber + L"\r\n" + contact.homePhoneNumber + L"\r\n" + contact.mobile + L"\r\n" +
         contact.group + L"\r\n" + contact.emailAddress + L"\r\n" + contact.primaryContact;
}

std::wstring directoryCardPhotoFile(const VRQ::Data::Directory::Contact& contact, bool personal) {
  return contactPhotoFile(contact, personal ? ContactOrigin::Personal : ContactOrigin::GlobalAddressBook);
}

bool directoryCardWantsPhoto(const VRQ::Data::Directory::Contact& contact, bool ownPhotoShown) {
  return !ownPhotoShown && !contact.photoURL.empty() && !isFileUrl(contact.photoURL);
}

}  // namespace UI
}  // namespace VRQ
