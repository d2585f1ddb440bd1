// What the presence rules decide for a watcher, the rules the allowed page
// lists, and how the authorization windows find a requester's contact.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UI/Presence/PresenceAuthorizationRules.h"

namespace {

using testing::ElementsAre;
using VRQ::Data::Directory;
using VRQ::Net::XCAPTypes::PresRules;
using VRQ::UI::sipAddressPresRulesTest;

PresRules rules(std::vector<std::wstring> allow, std::map<std::wstring, VRQ::Net::XCAPTypes::IdentityList> allowDomains,
                std::vector<std::wstring> block, std::map<std::wstring, VRQ::Net::XCAPTypes::IdentityList> blockDomains) {
  PresRules r;
  for (auto& a : allow) r.allowedIdentities.push_back({a});
  for (auto& b : block) r.blockedIdentities.push_back({b});
  r.allowedDomains = std::move(allowDomains);
  r.blockedDomains = std::move(blockDomains);
  return r;
}

TEST(PresRulesPrecedenceTest, GlobalBeforeAdminDomainsBeforeIdentitiesAllowBeforeBlock) {
  const PresRules global = rules({L"sip:vip@blocked.test"}, {{L"Corp.test", {{L"sip:ex@corp.test"}}}},
                                 {L"sip:eve@corp.test"}, {{L"blocked.test", {}}});
  const PresRules admin = rules({L"eve@other.test"}, {{L"other.test", {}}}, {L"sip:ex@corp.test"},
                                {{L"sub.corp.test", {}}});
  struct {
    const wchar_t* address;
    int want;
  } cases[] = {
      {L"anna@corp.test", 1},        // global domain, case aside
      {L"eve@corp.test", 1},         // the domain rule is tested before the identity
      {L"vip@blocked.test", 2},      // the blocked domain before the allowed identity
      {L"ex@corp.test", 2},          // excepted from the global domain: the admin's block applies
      {L"x@sub.corp.test", 2},       // a parent domain does not cover its subdomain
      {L"eve@other.test", 1},        // admin's domain
      {L"nobody@elsewhere.test", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.address, c.address + wcslen(c.address)));
    EXPECT_EQ(sipAddressPresRulesTest(c.address, global, admin), c.want);
  }
}

TEST(PresRulesPrecedenceTest, TheAllowedPageListsWhatTheRulesAllow) {
  const PresRules global = rules({L"sip:boss@corp.test", L"sip:spam@bad.test"}, {{L"corp.test", {}}},
                                 {}, {{L"bad.test", {}}, {L"shady.test", {}}});
  const PresRules admin = rules({L"sip:boss@corp.test", L"sip:x@shady.test", L"y@mine.test"},
                                {{L"corp.test", {}}, {L"shady.test", {}}, {L"partner.test", {}}}, {}, {});
  EXPECT_THAT(VRQ::UI::allowedRuleRows(global, admin),
              ElementsAre(L"@corp.test", L"@corp.test", L"@partner.test", L"boss@corp.test", L"boss@corp.test",
                          L"y@mine.test"));
}

Directory::Contact contact(const wchar_t* nickname, const wchar_t* address, bool favorite = false) {
  Directory::Contact c;
  c.nickname = nickname;
  c.primaryContact = address;
  c.favorite = favorite;
  return c;
}

TEST(RequesterLookupTest, OnlyAContactWithTheVeryAddressNamesTheRequester) {
  Directory directory;
  directory.addContact(contact(L"Boss", L"sip:boss@corp.test.evil.test"));
  directory.addContact(contact(L"Carol", L"sip:Carol@Corp.test", true));
  struct {
    const wchar_t* requester;
    const wchar_t* name;
    bool favorite;
  } cases[] = {
      {L"sip:carol@corp.test", L"Carol", true},
      {L"carol@CORP.test", L"Carol", true},
      {L"sip:stranger@corp.test", L"sip:stranger@corp.test", false},
      // A look-alike that only contains a contact's address, or is contained
      // in one, is a stranger.
      {L"sip:boss@corp.test", L"sip:boss@corp.test", false},
      {L"sip:arol@corp.test", L"sip:arol@corp.test", false},
      {L"", L"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.requester, c.requester + wcslen(c.requester)));
    EXPECT_EQ(VRQ::UI::requesterName(directory, c.requester), c.name);
    EXPECT_EQ(VRQ::UI::isFavoriteAddress(directory, c.requester), c.favorite);
  }
}

}  // namespace
