#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "Misc/StringUtils.h"
#include "UI/Directory/DirectoryCardLayout.h"
#include "support/ScratchFolder.h"

namespace {

typedef VRQ::Data::Directory::Contact Contact;

TEST(DirectoryCardLayoutTest, NameAndNicknameBoxesStopBeforeTheRightEdge) {
  struct Case {
    int cardWidth, nameWidth, nickWidth;
    int nameBox, nickLeft, nickBox;
  } cases[] = {
      {400, 100, 40, 100, 195, 40},  // both fit
      {200, 300, 40, 110, 205, 0},   // a long name takes the line: no nickname
      {260, 100, 80, 100, 195, 60},  // the nickname is cut
      {80, 50, 20, 0, 95, 0},        // narrower than the text column
  };
  for (const Case& c : cases) {
    const VRQ::UI::DirectoryCardTop top = VRQ::UI::directoryCardTop(c.cardWidth, c.nameWidth, 16, c.nickWidth, 14);
    EXPECT_EQ(85, top.name.left);
    EXPECT_EQ(4, top.name.top);
    EXPECT_EQ(c.nameBox, top.name.width) << c.cardWidth;
    EXPECT_EQ(c.nickLeft, top.nickname.left) << c.cardWidth;
    EXPECT_EQ(c.nickBox, top.nickname.width) << c.cardWidth;
    EXPECT_EQ(16, top.name.height);
    EXPECT_EQ(14, top.nickname.height);
  }
}

TEST(DirectoryCardLayoutTest, NameOrderAndValues) {
  Contact c;
  c.firstName = L"Ann";
  c.lastName = L"Lee";
  EXPECT_EQ(L"Ann Lee", VRQ::UI::directoryCardName(c, true));
  EXPECT_EQ(L"Lee Ann", VRQ::UI::directoryCardName(c, false));
  c.lastName.clear();
  EXPECT_EQ(L"Ann", VRQ::UI::directoryCardName(c, false));
  c.businessPhoneNumber = L"1";
  c.homePhoneNumber = L"2";
  c.mobile = L"3";
  c.group = L"G";
  c.emailAddress = L"a@x";
  c.primaryContact = L"sip:a@x";
  EXPECT_EQ(L"1\r\n2\r\n3\r\nG\r\na@x\r\nsip:a@x", VRQ::UI::directoryCardValues(c));
}

TEST(DirectoryCardLayoutTest, PhotoFilesAndRequests) {
  VRQTest::ScratchFolder scratch;
  const std::string file = scratch.path() + "/photo.png";
  std::ofstream(file) << "x";
  Contact c;
  c.photoURL = L"file://" + VRQ::fromUtf8(file);
  // A personal contact's file URL is its own choice; a global result's never is.
  EXPECT_EQ(VRQ::fromUtf8(file), VRQ::UI::directoryCardPhotoFile(c, true));
  EXPECT_EQ(L"", VRQ::UI::directoryCardPhotoFile(c, false));
  EXPECT_FALSE(VRQ::UI::directoryCardWantsPhoto(c, false));

  c.photoURL = L"http://gab.example.com/p/ann.jpg";
  EXPECT_EQ(L"", VRQ::UI::directoryCardPhotoFile(c, false));
  EXPECT_TRUE(VRQ::UI::directoryCardWantsPhoto(c, false));
  EXPECT_FALSE(VRQ::UI::directoryCardWantsPhoto(c, true));
  c.localPhotoPath = L"/cache/ann.jpg";
  EXPECT_EQ(L"/cache/ann.jpg", VRQ::UI::directoryCardPhotoFile(c, false));
  c.photoURL.clear();
  c.localPhotoPath.clear();
  EXPECT_FALSE(VRQ::UI::directoryCardWantsPhoto(c, false));
}

}  // namespace
