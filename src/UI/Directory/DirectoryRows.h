#pragma once
// The rows of the directory's list view: what each of the nine columns of a
// row shows, the merge of a new contact list into the grid's rows, and the
// keys under which column order and widths are kept.

#include <functional>
#include <list>
#include <string>

#include "Controls/SkinGrid.h"
#include "vrqdata/Directory.h"

namespace VRQ {
namespace UI {



enum DirectoryColumn {
  DirColFriend = 0,
  DirColTrusted = 1,
  DirColNickname = 2,
  DirColLastName = 3,
  DirColFirstName = 4,
  DirColSipAddress = 5,
  DirColGroup = 6,
  DirColPhone = 7,
  DirColPhoneType = 8,
  DirColCount = 9,
};

// Row user data while a merge runs.
constexpr unsigned int kDirRowUnconfirmed = static_cast<unsigned int>(-1);
constexpr unsigned int kDirRowConfirmed = 0;

// The number of the contact's preferred phone (home, work or mobile) and
// the text key of its type; both empty for any other type.
std::wstring directoryPreferredPhone(const VRQ::Data::Directory::Contact& contact);
std::wstring directoryPreferredPhoneKey(const VRQ::Data::Directory::Contact& contact);

// Writes the contact into the row. Columns 0, 1 and 6 are left alone for
// a global address book (`personal` false). `text` turns a text key into
// the string shown.
void writeDirectoryRow(SkinGrid::Item* row, const VRQ::Data::Directory::Contact& contact, bool personal,
                       const std::function<std::wstring(const std::wstring&)>& text);

// Makes the rows equal to `contacts`: rows whose nickname stays keep their
// place (and selection) and are only rewritten, new contacts get appended
// rows, rows of gone contacts are removed; then the grid sorts again.
void mergeDirectoryRows(SkinGrid& grid, const std::list<VRQ::Data::Directory::Contact>& contacts,
                        const std::function<void(SkinGrid::Item*, const VRQ::Data::Directory::Contact&)>& write);

// "dirColOrder"; "dirColWidth" + column + "_" + theme.
const wchar_t* directoryColumnOrderKey();
std::wstring directoryColumnWidthKey(int column, const std::wstring& theme);

}  // namespace UI
}  // namespace VRQ
