/*
 * Runs a table of typed addresses through FullSipAddress and checks which ones are valid and what
 * text the valid ones turn into.
 */
#include <gtest/gtest.h>

#include "vrqmisc/FullSipAddress.h"

using VRQ::FullSipAddress;

TEST(FullSipAddress, WhatCanBeCalled) {
  struct Case {
    const wchar_t* address;
    bool valid;
    const wchar_t* text;
  };
  // A bare user@domain gains sip:, while a phone number loses its spaces, brackets and dashes but
  // gains no scheme.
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
    // The text column counts only for valid rows.
    if (c.valid) {
      EXPECT_EQ(c.text, address.toString()) << c.address;
    }
  }
  EXPECT_TRUE(FullSipAddress(L"").isEmpty());
}
