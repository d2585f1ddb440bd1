/*
 * These tests build a small directory of contacts and check what its three searches return: by SIP
 * address or number, by free text with a limit, and by field and group filters. Each test makes
 * its own Fixture, and most run a table of cases through one search, comparing nicknames with the
 * expected list, order included. Phone number matching also depends on a setting in the KeswinIni
 * singleton, which outlives a test, so the Fixture sets it afresh each time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "vrqdata/Directory.h"
#include "vrqmisc/KeswinIni.h"

namespace directorysearchtest {
namespace {

using VRQ::Data::Directory;
using VRQ::Data::KeswinIni;

// The ini text makes "00" the replacement for a leading plus, which the number cases below rely
// on. The contacts differ on purpose: Ann and Cy are buddies, Bo has a URI parameter and a mobile
// number, Cy has a sips address in mixed case, and Dee has neither address nor number.
struct Fixture {
  Fixture() {
    KeswinIni::instance().readKeswinIniText("[Client]\nPlusPrefixReplacement=00\n");
    add(L"Ann", L"sip:ann@example.com", L"Ann", L"Lee", L"+49 89 123-45", L"", true);
    add(L"Bo", L"sip:bo@example.com;transport=tls", L"Bo", L"Berg", L"", L"(555) 0100", false);
    add(L"Cy", L"sips:CY@Example.com", L"Cyrus", L"O'Neil", L"", L"", true);
    add(L"Dee", L"", L"Dee", L"Dee", L"", L"", false);
  }
  // The nickname must be new for each contact, because getContact, modifyContact and deleteContact
  // find a contact by it.
  void add(const std::wstring& nick, const std::wstring& sip, const std::wstring& first, const std::wstring& last,
           const std::wstring& business, const std::wstring& mobile, bool buddy) {
    Directory::Contact c;
    c.nickname = nick;
    c.primaryContact = sip;
    c.firstName = first;
    c.lastName = last;
    c.businessPhoneNumber = business;
    c.mobile = mobile;
    c.buddy = buddy;
    directory.addContact(c);
  }
  // Keeps the order of the list, so a comparison fails on a wrong order as well as on a wrong
  // contact.
  static std::vector<std::wstring> nicknames(const Directory::ContactList& contacts) {
    std::vector<std::wstring> out;
    for (const auto& c : contacts) out.push_back(c.nickname);
    return out;
  }
  Directory directory;
};

TEST(DirectorySearch, ContactsBySipInformation) {
  Fixture f;
  // Xan shares the user part "ann" with Ann but has another host, so a search that compared user
  // parts alone would return the wrong contact.
  f.add(L"Xan", L"ann@x.test", L"", L"", L"", L"", false);
  struct Case {
    const wchar_t* address;
    bool phoneUser;
    bool friendsOnly;
    std::vector<std::wstring> found;
  };
  // A worked number: the user part "0049891234 5" without its space is 00498912345, and Ann's "+49
  // 89 123-45" becomes the same digits once the plus turns into 00 and the separators go.
  // Addresses match regardless of case, scheme, port and parameters.
  const Case cases[] = {
      {L"ann@example.com", false, false, {L"Ann"}},
      {L"SIP:Ann@EXAMPLE.com;user=phone", false, false, {L"Ann"}},
      {L"sip:bo@example.com", false, false, {L"Bo"}},
      {L"sip:cy@example.com:5061", false, false, {L"Cy"}},
      {L"sip:bo@example.com", false, true, {}},  // not a friend
      {L"sip:0049891234 5@example.com", true, false, {L"Ann"}},
      {L"tel:+4989123-45", true, false, {L"Ann"}},
      {L"tel:+4989123-45", false, false, {}},  // numbers only for a phone user
      {L"sip:5550100@example.com;user=phone", true, false, {L"Bo"}},
      {L"sip:nobody@example.com", true, false, {}},
      {L"", true, false, {}},
      // Who someone is: the whole address, never a part of it.
      {L"sip:ANN@x.test", false, false, {L"Xan"}},
      {L"ann@x.test", true, false, {L"Xan"}},
      {L"ann@x.test.evil", false, false, {}},
      {L"jo.ann@x.test", false, false, {}},
      {L"ann", false, false, {}},
      {L"ann", true, false, {}},
      {L"sip:ann@x.tes", false, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.found, Fixture::nicknames(f.directory.getContactsUsingSipInfo(c.address, c.phoneUser, c.friendsOnly)))
        << VRQ::toUtf8(c.address);
  }
}

// The look-up goes through indexes of the addresses and numbers: they follow
// every change of the contacts and of the plus replacement, and a contact
// found by both its address and a number comes once, in nickname order.
TEST(DirectorySearch, ContactsBySipInformationFollowTheChanges) {
  Fixture f;
  // Holds the fixture by reference, so each call sees the contacts as they are at that moment.
  auto found = [&f](const wchar_t* address, bool phoneUser) {
    return Fixture::nicknames(f.directory.getContactsUsingSipInfo(address, phoneUser, false));
  };
  // Ask first, so that the changes below come after the indexes are made.
  ASSERT_EQ(std::vector<std::wstring>{L"Ann"}, found(L"sip:ann@example.com", false));
  // Eve's address is Ann's number; Abe has Ann's address and the number twice.
  f.add(L"Eve", L"sip:0049891234 5@example.com", L"", L"", L"", L"", false);
  // Both of Abe's numbers reduce to 00498912345, so a look-up by number meets Abe twice, and the
  // expected list still has Abe once.
  f.add(L"Abe", L"sip:ANN@example.com", L"", L"", L"+49 89 12345", L"0049 89 123 45", false);
  EXPECT_EQ((std::vector<std::wstring>{L"Abe", L"Ann"}), found(L"sip:ann@example.com", false));
  EXPECT_EQ((std::vector<std::wstring>{L"Abe", L"Ann", L"Eve"}), found(L"sip:0049891234 5@example.com", true));
  EXPECT_EQ((std::vector<std::wstring>{L"Eve"}), found(L"sip:0049891234 5@example.com", false));

  // This is a local copy, so the directory and its indexes change only through modifyContact. The
  // old address must stop finding Bo and the new one must start to.
  Directory::Contact moved = f.directory.getContact(L"Bo");
  moved.primaryContact = L"sip:bo@elsewhere.test";
  f.directory.modifyContact(L"Bo", moved);
  EXPECT_EQ(std::vector<std::wstring>{}, found(L"sip:bo@example.com", false));
  EXPECT_EQ(std::vector<std::wstring>{L"Bo"}, found(L"bo@ELSEWHERE.test", false));

  // modifyContact takes the old nickname as the key while the contact carries the new one. Ann's
  // number must now lead to Zoe, and Abe's deletion must remove both of Abe's entries.
  Directory::Contact renamed = f.directory.getContact(L"Ann");
  renamed.nickname = L"Zoe";
  f.directory.modifyContact(L"Ann", renamed);
  f.directory.deleteContact(L"Abe");
  EXPECT_EQ((std::vector<std::wstring>{L"Eve", L"Zoe"}), found(L"sip:0049891234 5@example.com", true));

  // Without the replacement "0049..." is another number than "+49...".
  KeswinIni::instance().readKeswinIniText("[Client]\nPlusPrefixReplacement=\n");
  // Zoe's number now keeps its plus and no longer equals 00498912345. Eve is still found because
  // the match is on the address, which the replacement does not touch.
  EXPECT_EQ(std::vector<std::wstring>{L"Eve"}, found(L"sip:0049891234 5@example.com", true));
}

TEST(DirectorySearch, MatchingResults) {
  Fixture f;
  struct Case {
    const wchar_t* text;
    std::size_t limit;
    std::vector<std::wstring> found;
  };
  // The limit cuts the list in nickname order: "example.com" fits three contacts, and a limit of 2
  // leaves Ann and Bo. An empty text finds nobody here, unlike in a FieldFilter, and "%" is an
  // ordinary character, not a wildcard.
  const Case cases[] = {
      {L"ann", 10, {L"Ann"}},
      {L"BERG", 10, {L"Bo"}},
      {L"example.com", 10, {L"Ann", L"Bo", L"Cy"}},
      {L"example.com", 2, {L"Ann", L"Bo"}},
      {L"0049 89", 10, {L"Ann"}},
      {L"+49", 10, {L"Ann"}},
      {L"o'neil", 10, {L"Cy"}},
      {L"%", 10, {}},
      {L"", 10, {}},
      {L"zzz", 10, {}},
  };
  for (const Case& c : cases) {
    Directory::ContactList results;
    f.directory.getMatchingResults(c.text, c.limit, results);
    EXPECT_EQ(c.found, Fixture::nicknames(results)) << VRQ::toUtf8(c.text) << " limit " << c.limit;
  }
}

TEST(DirectorySearch, FieldFilters) {
  Fixture f;
  // The nickname "zozo" does not contain "zoe", so the accent cases can match only through the
  // name fields they select.
  f.add(L"zozo", L"sip:zoe@x.test", L"Zoë", L"Ångström", L"", L"", false);
  using D = Directory;
  // The fields value is a sum of bits. As the cases show, 1 is the first and last name together, 2
  // the phone numbers, 4 the address, 8 the first name, 16 the last name and 32 the nickname. With
  // several bits a match in one field is enough: 5 is 1 plus 4, so "example" is found in
  // addresses.
  struct Case {
    unsigned fields;
    const wchar_t* text;
    std::vector<std::wstring> found;
  };
  const std::vector<std::wstring> everyone = {L"Ann", L"Bo", L"Cy", L"Dee", L"zozo"};
  // An empty text keeps everyone even with no field chosen, while a text with no field finds
  // nobody. A bare "sip:", "+" or "-" also finds nobody, although stored values contain them.
  const Case cases[] = {
      {63, L"", everyone},
      {0, L"", everyone},
      {0, L"ann", {}},
      // Each field alone.
      {1, L"lee", {L"Ann"}},
      {1, L"ann lee", {L"Ann"}},
      {1, L"bo", {L"Bo"}},
      {8, L"lee", {}},
      {8, L"CYR", {L"Cy"}},
      {16, L"lee", {L"Ann"}},
      {16, L"ann", {}},
      {32, L"bo", {L"Bo"}},
      {32, L"cyrus", {}},
      {4, L"sip:ANN@", {L"Ann"}},
      {4, L"sips:cy@example", {L"Cy"}},
      {4, L"example.com", {L"Ann", L"Bo", L"Cy"}},
      {4, L"sip:", {}},
      {4, L"transport=tls", {L"Bo"}},
      {2, L"555 0100", {L"Bo"}},
      {2, L"555-0100", {L"Bo"}},
      {2, L"(555) 01", {L"Bo"}},
      {2, L"+49 89", {L"Ann"}},
      {2, L"0049 89", {L"Ann"}},
      {2, L"89 12", {L"Ann"}},
      {2, L"lee", {}},
      {2, L"5a", {}},
      {2, L"+", {}},
      {2, L"-", {}},
      // What the automatic choice passes: "ann@x" 4, "ann lee" 1, "ann" 5,
      // "555 0100" 2, "5550100" 6.
      {5, L"ann", {L"Ann"}},
      {5, L"example", {L"Ann", L"Bo", L"Cy"}},
      {6, L"5550100", {L"Bo"}},
      {6, L"4989", {L"Ann"}},
      {3, L"dee", {L"Dee"}},
      // Accents and case.
      {1, L"zoe", {L"zozo"}},
      {1, L"ZOË", {L"zozo"}},
      {16, L"angstrom", {L"zozo"}},
      {1, L"zoë ÅNGSTRÖM", {L"zozo"}},
      {63, L"%", {}},
      {63, L"o'neil", {L"Cy"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.found, Fixture::nicknames(f.directory.getContacts(D::FieldFilter(c.fields, c.text))))
        << c.fields << " " << VRQ::toUtf8(c.text);
  }
  // Both filters at once.
  EXPECT_EQ((std::vector<std::wstring>{L"Ann", L"Cy"}),
            Fixture::nicknames(f.directory.getContacts(D::GroupFilter(D::GroupFilter::Friends, L""),
                                                       D::FieldFilter(4, L"example.com"))));
  // 6 is 2 plus 4, so Bo is found through the mobile number "(555) 0100", whose punctuation does
  // not count.
  D::FieldFilter automatic(6, L"555 0100");
  automatic.searchField = 63;  // the Search-for entry stays; the fields chosen decide
  EXPECT_EQ(std::vector<std::wstring>{L"Bo"}, Fixture::nicknames(f.directory.getContacts(automatic)));
}

}  // namespace
}  // namespace directorysearchtest
