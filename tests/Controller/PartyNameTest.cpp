// The name a person reads for an address handed over bare: the address
// book's name for it, the display name the text carries, or the address.
#include <gtest/gtest.h>

#include "Controller/Contacts/PartyName.h"
#include "Misc/StringUtils.h"
#include "vrqdata/Directory.h"

namespace {

using VRQ::Data::Directory;

class PartyNameTest : public testing::Test {
 protected:
  PartyNameTest() {
    Directory::Contact ana;
    ana.nickname = L"Ana Ribeiro";
    ana.primaryContact = L"sip:ana@example.test";
    Directory::instance().addContact(ana);
  }
};

TEST_F(PartyNameTest, TheBooksNameTheTextsDisplayNameOrTheAddress) {
  const struct {
    const wchar_t* given;
    const wchar_t* shown;
  } cases[] = {
      {L"sip:ana@example.test", L"Ana Ribeiro"},
      {L"SIP:Ana@Example.test;transport=tcp", L"Ana Ribeiro"},
      {L"<sip:ana@example.test>", L"Ana Ribeiro"},
      {L"\"Elena Petrova\" <sip:elena@example.test>", L"Elena Petrova"},
      {L"sip:zed@example.test", L"sip:zed@example.test"},
      {L"", L""},
      {L"<sip:unclosed", L"<sip:unclosed"},
      {L"\"\" <sip:q@example.test>", L"\"\" <sip:q@example.test>"},
  };
  for (const auto& c : cases) EXPECT_EQ(VRQ::Controller::partyNameForAddress(c.given), c.shown) << VRQ::toUtf8(c.given);
}

}  // namespace
