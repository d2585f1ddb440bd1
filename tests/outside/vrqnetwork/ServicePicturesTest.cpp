#include <gtest/gtest.h>

#include <string>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqnetwork/ServicePictures.h"

namespace {

// The service answers for its pictures folder only, at its users' domains,
// by names that cannot leave the folder.
TEST(ServicePictures, OnlyThePicturesOfTheFolderAreServedAtTheUsersDomains) {
  VRQTest::ScratchFolder folder;
  folder.write("pictures/ann.png", "ann's picture");
  folder.write("pictures/.hidden", "hidden");
  folder.write("secret.txt", "not a picture");
  VRQ::Net::servePictures(VRQ::fromUtf8(folder.file("pictures")), {L"Example.test"});
  struct Case {
    const wchar_t* url;
    bool served;
  };
  const Case cases[] = {
      {L"https://example.test/pictures/ann.png", true},
      {L"HTTPS://EXAMPLE.TEST/pictures/ann.png", true},
      {L"http://example.test/pictures/ann.png", false},
      {L"https://other.test/pictures/ann.png", false},
      {L"https://example.test/pictures/missing.png", false},
      {L"https://example.test/pictures/../secret.txt", false},
      {L"https://example.test/pictures/..%2fsecret.txt", false},
      {L"https://example.test/pictures/.hidden", false},
      {L"https://example.test/pictures/sub/ann.png", false},
      {L"https://example.test/pictures/", false},
      {L"https://example.test/secret.txt", false},
      {L"https://example.test", false},
  };
  for (const Case& c : cases) {
    std::string bytes;
    EXPECT_EQ(c.served, VRQ::Net::readServicePicture(c.url, bytes)) << VRQ::toUtf8(c.url);
    if (c.served) {
      EXPECT_EQ("ann's picture", bytes);
    }
  }
  VRQ::Net::servePictures(L"", {});
  std::string bytes;
  EXPECT_FALSE(VRQ::Net::readServicePicture(L"https://example.test/pictures/ann.png", bytes));
}

}  // namespace
