/*
 * Fills grid rows from contacts and brings a grid in line with a new contact list. The merge finds
 * existing rows by nickname and passes each contact with its row to the caller's function, which
 * may call the row writer here. User data on the rows carries the merge's state from the first
 * loop to the final removal. The phone helpers and the preference keys keep no state.
 */
#include "UI/Directory/DirectoryRows.h"

#include <map>

#include "Misc/VRQException.h"

namespace VRQ {
namespace UI {

using VRQ::Data::Directory;

namespace {
enum { PhoneHome = 1, PhoneWork = 2, PhoneMobile = 3 };
}

// This switch and the one for the text key must cover the same types, or a row would show a number
// without its type or a type without its number.
std::wstring directoryPreferredPhone(const Directory::Contact& contact) {
  switch (contact.preferredPhoneType) {
    case PhoneHome: return contact.homePhoneNumber;
    case PhoneWork: return contact.businessPhoneNumber;
    case PhoneMobile: return contact.mobile;
    default: return std::wstring();
  }
}

std::wstring directoryPreferredPhoneKey(const Directory::Contact& contact) {
  switch (contact.preferredPhoneType) {
    case PhoneHome: return L"PHONE_TYPE_HOME";
    case PhoneWork: return L"PHONE_TYPE_WORK";
    case PhoneMobile: return L"PHONE_TYPE_MOBILE";
    default: return std::wstring();
  }
}

void writeDirectoryRow(SkinGrid::Item* row, const Directory::Contact& contact, bool personal,
                       const std::function<std::wstring(const std::wstring&)>& text) {
  if (personal) {
    SkinGrid::SubItem* friendCell = row->getSubItem(DirColFriend);
    friendCell->setImageIndex(contact.buddy ? 0 : -1);
    friendCell->setImageDescription(text(contact.buddy ? L"YES" : L"NO"));
    SkinGrid::SubItem* trustedCell = row->getSubItem(DirColTrusted);
    trustedCell->setImageIndex(contact.trusted ? 1 : -1);
    trustedCell->setImageDescription(text(contact.trusted ? L"YES" : L"NO"));
    row->getSubItem(DirColGroup)->setText(contact.group);
  }
  // Written for a global address book too, although the view hides this column there: the merge,
  // the selection and the switch to cards all identify a contact by this text.
  row->getSubItem(DirColNickname)->setText(contact.nickname);
  row->getSubItem(DirColLastName)->setText(contact.lastName);
  row->getSubItem(DirColFirstName)->setText(contact.firstName);
  row->getSubItem(DirColSipAddress)->setText(contact.primaryContact);
  row->getSubItem(DirColPhone)->setText(directoryPreferredPhone(contact));
  const std::wstring typeKey = directoryPreferredPhoneKey(contact);
  row->getSubItem(DirColPhoneType)->setText(typeKey.empty() ? typeKey : text(typeKey));
}

void mergeDirectoryRows(SkinGrid& grid, const std::list<Directory::Contact>& contacts,
                        const std::function<void(SkinGrid::Item*, const Directory::Contact&)>& write) {
  // A later row with the same nickname wins, as the earlier one then goes.
  std::map<std::wstring, SkinGrid::Item*> rows;
  for (SkinGrid::Item* row = grid.getFirstItem(); row != nullptr; row = grid.getSuccessor(row)) {
    rows[row->getSubItem(DirColNickname)->text()] = row;
    row->setUserData(kDirRowUnconfirmed);
  }
  // With rows A and B and contacts B and C, B is rewritten in its old row, C gets a new row, and A
  // stays unconfirmed and is removed below.
  for (const Directory::Contact& contact : contacts) {
    auto found = rows.find(contact.nickname);
    SkinGrid::Item* row = found != rows.end() ? found->second : grid.addItem(true);
    if (row == nullptr) {
      // A row the grid could not make: that contact is left out.
      VRQ_ASSERT(row != nullptr);
      continue;
    }
    write(row, contact);
    row->setUserData(kDirRowConfirmed);
  }
  // Must follow the loop, since until then a row still in use may carry the unconfirmed mark.
  grid.removeItems(kDirRowUnconfirmed);
  grid.reSort();
}

const wchar_t* directoryColumnOrderKey() { return L"dirColOrder"; }

// Column 3 under a theme "blue" gives "dirColWidth3_blue"; widths are thus kept per theme, while
// one order serves all themes.
std::wstring directoryColumnWidthKey(int column, const std::wstring& theme) {
  return L"dirColWidth" + std::to_wstring(column) + L"_" + theme;
}

}  // namespace UI
}  // namespace VRQ
