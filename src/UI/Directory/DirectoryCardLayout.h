#pragma once
// What a normal directory card shows and where: the name and nickname boxes
// on the top line, the label and value columns, the photo file and when to
// ask for a photo from the network.

#include <string>

#include "vrqdata/Directory.h"

namespace VRQ {
namespace UI {

constexpr int kDirectoryCardHeight = 120;
constexpr int kDirectoryCardTextLeft = 85;
constexpr int kDirectoryCardTextTop = 4;
constexpr int kDirectoryCardLabelsTop = 27;
constexpr int kDirectoryCardRightMargin = 5;

struct DirectoryCardBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

struct DirectoryCardTop {
  DirectoryCardBox name;
  DirectoryCardBox nickname;
};

// The name and nickname boxes of a card `cardWidth` wide, from the measured
// sizes of both texts; each ends at least 5 pixels before the right edge and
// is never narrower than 0.
DirectoryCardTop directoryCardTop(int cardWidth, int nameWidth, int nameHeight, int nickWidth, int nickHeight);

// "First Last" or "Last First" by the ini's name order, trimmed.
std::wstring directoryCardName(const VRQ::Data::Directory::Contact& contact, bool firstNameFirst);

// The label column (business, home, mobile, group, e-mail, SIP) and the
// value column in the same order, lines joined by CR LF.
std::wstring directoryCardLabels();
std::wstring directoryCardValues(const VRQ::Data::Directory::Contact& contact);

// The file that shows the contact's photo; empty when none may be shown. A
// file named by a global-address-book result's URL is never opened.
std::wstring directoryCardPhotoFile(const VRQ::Data::Directory::Contact& contact, bool personal);

// Whether a card that could not show the contact's own photo asks for it:
// only for a web address.
bool directoryCardWantsPhoto(const VRQ::Data::Directory::Contact& contact, bool ownPhotoShown);

}  // namespace UI
}  // namespace VRQ
