/*
 * Checks two validators against tables of accepted and refused texts: one for user names, one for
 * the proxy address of an account.
 */
#include <gtest/gtest.h>

#include <string>

#include "vrqmisc/AccountNames.h"

namespace {

TEST(AccountNames, UserNames) {
  const std::wstring longest(VRQ::getMaxUserNameLength(), L'a');
  // A name starts with an ASCII letter or digit and goes on with these, dots, hyphens or
  // underscores. One letter is enough, 64 characters are the most, and a trailing line break is
  // refused like other foreign characters.
  const struct {
    std::wstring name;
    bool valid;
  } cases[] = {
      {L"ann", true},
      {L"Ann.Smith-2_x", true},
      {L"7eleven", true},
      {L"a", true},
      {longest, true},
      {longest + L"a", false},
      {L"", false},
      {L".ann", false},
      {L"-ann", false},
      {L"_ann", false},
      {L"ann smith", false},
      {L"ann@example.com", false},
      {L"ann;drop", false},
      {L"j\u00f6rg", false},
      {L"ann\n", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.valid, VRQ::isValidUserName(c.name)) << std::string(c.name.begin(), c.name.end());
  EXPECT_EQ(64u, VRQ::getMaxUserNameLength());
}

TEST(AccountNames, ProxyAddresses) {
  const std::wstring longLabel(63, L'a');
  // Only a bare host is accepted, without scheme, port or spaces. Text made of numbers and dots
  // has to be a full IPv4 address, so "1.2.3" does not pass as a host name. Brackets are for IPv6
  // alone and have to be closed. A label may have 63 characters, not 64.
  const struct {
    std::wstring address;
    bool valid;
  } cases[] = {
      {L"proxy.example.com", true},
      {L"sip-proxy1", true},
      {L"12.34.56.78", true},
      {L"2001:db8::1", true},
      {L"[2001:db8::1]", true},
      {L"::1", true},
      {longLabel + L".example", true},
      {longLabel + L"a.example", false},
      {L"", false},
      {L"12.34.56.789", false},
      {L"1.2.3", false},
      {L"proxy.example.com:5060", false},
      {L"sip:proxy.example.com", false},
      {L" proxy.example.com", false},
      {L"proxy..example.com", false},
      {L"proxy.example.com.", false},
      {L"-proxy.example.com", false},
      {L"proxy-.example.com", false},
      {L"prox_y.example.com", false},
      {L"[12.34.56.78]", false},
      {L"[2001:db8::1", false},
      {L"pr\u00f6xy.example", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.valid, VRQ::validateProxyAddress(c.address)) << std::string(c.address.begin(), c.address.end());
}

}  // namespace
