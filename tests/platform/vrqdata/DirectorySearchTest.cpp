/*
 * Searches a small address book by SIP or telephone address and by free text, and compares the
 * nicknames found. The fixture fills the directory with four contacts and sets a replacement for
 * the plus sign in the shared KeswinIni instance, which number matching depends on. Both tests
 * walk a table of inputs against the same contacts, so the order of insertion is also the order
 * expected in the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "vrqdata/Directory.h"
#include "vrqmisc/KeswinIni.h"

using VRQ::Data::Directory;
using VRQ::Data::KeswinIni;

namespace {

struct Fixture {
  Fixture() {
    // With 00 standing for the plus sign, 0049 89 finds a number stored as +49 89. It must be in
    // place before the searches run.
    KeswinIni::instance().readKeswinIniText("[Client]\nPlusPrefixReplacement=00\n");
    add(L"Ann", L"sip:ann@example.com", L"Ann", L"Lee", L"+49 89 123-45", L"", true);
    add(L"Bo", L"sip:bo@example.com;transport=tls", L"Bo", L"Berg", L"", L"(555) 0100", false);
    add(L"Cy", L"sips:CY@Example.com", L"Cyrus", L"O'Neil", L"", L"", true);
    add(L"Dee", L"", L"Dee", L"Dee", L"", L"", false);
  }
  // The settings object is shared by the whole process, so it is reset to keep the replacement out
  // of other tests.
  ~Fixture() { KeswinIni::instance().reset(); }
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
  static std::vector<std::wstring> nicknames(const Directory::ContactList& contacts) {
    std::vector<std::wstring> out;
    for (const auto& c : contacts) out.push_back(c.nickname);
    return out;
  }
  Directory directory;
};

TEST(DirectorySearch, ContactsBySipInformation) {
  Fixture f;
  struct Case {
    const wchar_t* address;
    bool phoneUser;
    bool friendsOnly;
    std::vector<std::wstring> found;
  };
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
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.found, Fixture::nicknames(f.directory.getContactsUsingSipInfo(c.address, c.phoneUser, c.friendsOnly)))
        << VRQ::toUtf8(c.address);
  }
}

TEST(DirectorySearch, MatchingResults) {
  Fixture f;
  struct Case {
    const wchar_t* text;
    std::size_t limit;
    std::vector<std::wstring> found;
  };
  // The text is matched anywhere in a contact and without regard to case. A percent sign is an
  // ordinary character and not a wildcard, and empty text finds nothing instead of everyone. With
  // limit 2 the first two of three matches are kept.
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

}  // namespace
