/*
 * Checks which addresses the service answers with files from its pictures and dictionaries
 * folders, and which it refuses. Each test first names a folder and the domains it is served at,
 * then reads by address and looks at the result and the bytes. Those settings are shared by the
 * whole process, so each test ends by setting an empty folder and no domains.
 */
#include <gtest/gtest.h>

#include <string>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/ServicePictures.h"

namespace {

// The service answers for its pictures folder only, at its users' domains,
// by names that cannot leave the folder.
TEST(ServicePictures, OnlyThePicturesOfTheFolderAreServedAtTheUsersDomains) {
  VRQTest::ScratchFolder folder;
  folder.write("pictures/ann.png", "ann's picture");
  folder.write("pictures/.hidden", "hidden");
  // Lies beside the pictures folder and really exists, so the addresses with two dots below are
  // refused for leaving the folder and not for want of a file.
  folder.write("secret.txt", "not a picture");
  // Written with a capital letter on purpose of the check: the addresses below spell the domain in
  // small and in capital letters, and both must match.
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
      // The bytes are compared only for a served address; a refused one is judged by the result
      // alone.
      EXPECT_EQ("ann's picture", bytes);
    }
  }
  VRQ::Net::servePictures(L"", {});
  std::string bytes;
  // The same address was served before the folder was cleared, so the refusal shows that clearing
  // takes effect.
  EXPECT_FALSE(VRQ::Net::readServicePicture(L"https://example.test/pictures/ann.png", bytes));
}

// The dictionaries are served from their own folder, as the pictures are.
TEST(ServicePictures, TheDictionariesAreServedFromTheirOwnFolder) {
  VRQTest::ScratchFolder folder;
  folder.write("pictures/ann.png", "ann's picture");
  folder.write("dictionaries/fr_FR.dic", "1\nbonjour\n");
  VRQ::Net::servePictures(VRQ::fromUtf8(folder.file("pictures")), {L"example.test"});
  VRQ::Net::serveDictionaries(VRQ::fromUtf8(folder.file("dictionaries")), {L"example.test"});
  std::string bytes;
  EXPECT_TRUE(VRQ::Net::readServiceDictionary(L"https://example.test/dictionaries/fr_FR.dic", bytes));
  EXPECT_EQ("1\nbonjour\n", bytes);
  // Both folders share one domain here, so what keeps them apart is the first part of the path and
  // the function asked.
  EXPECT_FALSE(VRQ::Net::readServiceDictionary(L"https://example.test/pictures/ann.png", bytes));
  EXPECT_FALSE(VRQ::Net::readServicePicture(L"https://example.test/dictionaries/fr_FR.dic", bytes));
  EXPECT_FALSE(VRQ::Net::readServiceDictionary(L"https://example.test/dictionaries/../pictures/ann.png", bytes));
  EXPECT_FALSE(VRQ::Net::readServiceDictionary(L"https://other.test/dictionaries/fr_FR.dic", bytes));
  VRQ::Net::servePictures(L"", {});
  VRQ::Net::serveDictionaries(L"", {});
}

// The demo service's package offers its dictionaries, and serves their files.
TEST(ServicePictures, TheDemoServiceServesTheDictionariesItsPackageOffers) {
  const VRQ::Net::Scenario demo = VRQ::Net::Scenario::load(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/scenarios/demo.json"));
  ASSERT_FALSE(demo.users.empty());
  // The package is held by pointer and may be absent, so it is checked before its dictionaries are
  // read.
  ASSERT_NE(nullptr, demo.users[0].servicePackage);
  const auto offered = demo.users[0].servicePackage->getDictionaries();
  EXPECT_EQ(2u, offered.size());
  VRQ::Net::serveDictionaries(VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/scenarios/dictionaries"), {demo.users[0].domain});
  // Each offer holds an address without an extension. A dictionary needs both of its files, so
  // .dic and .aff are each added and read.
  for (const auto& dictionary : offered) {
    for (const wchar_t* extension : {L".dic", L".aff"}) {
      std::string bytes;
      EXPECT_TRUE(VRQ::Net::readServiceDictionary(dictionary.second + extension, bytes))
          << VRQ::toUtf8(dictionary.second + extension);
      EXPECT_FALSE(bytes.empty());
    }
  }
  VRQ::Net::serveDictionaries(L"", {});
}

}  // namespace
