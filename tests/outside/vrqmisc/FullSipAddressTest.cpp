/*
 * Runs typed addresses through the FullSipAddress constructor and checks, row by row, which text
 * comes out. The first test gives no protocol and looks at validity and toString; the second
 * passes a protocol number and looks at the stored text. Each row builds its own object, so rows
 * share no state.
 */
#include <gtest/gtest.h>

#include "vrqmisc/FullSipAddress.h"

using VRQ::FullSipAddress;

TEST(FullSipAddress, WhatCanBeCalled) {
  struct Case {
    const wchar_t* address;
    bool valid;
    // Compared only when valid is true, so in a row for a refused address this text does not
    // decide the result.
    const wchar_t* text;
  };
  const Case cases[] = {
      {L"sip:ann@example.com", true, L"sip:ann@example.com"},
      {L"  ann@example.com ", true, L"sip:ann@example.com"},
      {L"sips:ann@example.com:5061", true, L"sips:ann@example.com:5061"},
      {L"+49 (30) 123-45", true, L"+493012345"},
      {L"tel:+4930", true, L"tel:+4930"},
      {L"", false, L""},
      {L"ann", false, L"sip:ann"},
      {L"sip:@example.com", false, L"sip:@example.com"},
      {L"aim:ann@example.com", false, L"sip:aim:ann@example.com"},
      {L"ann smith@example.com", false, L"sip:ann smith@example.com"},
  };
  for (const Case& c : cases) {
    const FullSipAddress address(c.address);
    EXPECT_EQ(c.valid, address.isValid()) << c.address;
    if (c.valid) {
      EXPECT_EQ(c.text, address.toString()) << c.address;
    }
  }
  EXPECT_TRUE(FullSipAddress(L"").isEmpty());
}

TEST(FullSipAddress, MadeWithTheSchemeOfAProtocol) {
  struct Case {
    const wchar_t* address;
    int protocol;
    const wchar_t* kept;
  };
  // Protocol 0 adds sip:, 1 sips: and 2 tel:, while 9 is none of these and falls back to sip:. An
  // empty address stays empty instead of becoming a bare "tel:".
  const Case cases[] = {
      {L"ann@example.com", 0, L"sip:ann@example.com"},
      {L"ann@example.com", 1, L"sips:ann@example.com"},
      {L" +15550100 ", 2, L"tel:+15550100"},
      {L"sips:ann@example.com", 2, L"sips:ann@example.com"},  // a scheme of its own stays
      {L"ann@example.com", 9, L"sip:ann@example.com"},
      {L"", 2, L""},
  };
  for (const Case& c : cases) {
    const FullSipAddress address(c.address, c.protocol);
    EXPECT_EQ(c.kept, address.getAddress()) << c.address << " " << c.protocol;
    EXPECT_EQ(c.kept, address.getFullSipAddress()) << c.address;
  }
  EXPECT_EQ(L"sip:bo@example.com", FullSipAddress(L"bo@example.com").getFullSipAddress());
}
