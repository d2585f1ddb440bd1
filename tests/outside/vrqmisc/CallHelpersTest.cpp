/*
 * Checks how a typed contact is judged and rewritten before a call, and how the packed integer of
 * a video stream's status is taken apart and put together again. Both tests are tables with one
 * loop, so a new case is one more row.
 */
#include <gtest/gtest.h>

#include <string>

#include "Misc/StringUtils.h"
#include "vrqmisc/SipAddress.h"
#include "vrqmisc/VideoStreamStatus.h"

namespace {

TEST(ContactNames, WhatIsValidAndHowATypedContactIsFixedForACall) {
  // Valid and callable are separate answers. "+49 (89) 123-45" is not a valid contact name but can
  // be called once it is cut down to "+498912345". In this table every valid text is callable, and
  // the texts that cannot be called are also invalid.
  const struct {
    const wchar_t* typed;
    bool valid;
    bool callable;
    const wchar_t* fixed;  // after fixContactForCall; the typed text when not callable
  } cases[] = {
      {L"ann", true, true, L"ann"},
      {L"  ann@example.com ", true, true, L"ann@example.com"},
      {L"sip:ann@example.com;transport=tls", true, true, L"sip:ann@example.com;transport=tls"},
      {L"+49 (89) 123-45", false, true, L"+498912345"},
      {L"tel:+1 555 0100", false, true, L"tel:+15550100"},
      {L"555.0100", true, true, L"5550100"},
      {L"sip:5550100@example.com;user=phone", true, true, L"sip:5550100@example.com;user=phone"},
      {L"ann smith", false, false, L"ann smith"},
      {L"ann@", false, false, L"ann@"},
      {L"@example.com", false, false, L"@example.com"},
      {L"a@b@c", false, false, L"a@b@c"},
      {L"<sip:ann@example.com>", false, false, L"<sip:ann@example.com>"},
      {L"\"ann\"@example.com", false, false, L"\"ann\"@example.com"},
      {L"mailto:ann@example.com", false, false, L"mailto:ann@example.com"},
      {L"ann\x01", false, false, L"ann\x01"},
      {L"tel:", false, false, L"tel:"},
      {L"+", false, false, L"+"},
      {L"   ", false, false, L"   "},
      {L"", false, false, L""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.valid, VRQ::isContactNameValid(c.typed)) << VRQ::toUtf8(c.typed);
    // fixContactForCall changes its argument in place, so each case works on a copy. A refused
    // text comes back as typed, outer spaces included.
    std::wstring contact = c.typed;
    EXPECT_EQ(c.callable, VRQ::fixContactForCall(contact)) << VRQ::toUtf8(c.typed);
    EXPECT_EQ(std::wstring(c.fixed), contact) << VRQ::toUtf8(c.typed);
  }
}

TEST(VideoStreamStatus, TheRawValueDecodesIntoTheRecord) {
  // The low bits hold the state, the 0x0F00 digit the size, 0x1000 means active, 0x2000 full
  // screen known and 0x4000 full screen capable. So 0x3402 is state 2, size 4, active and known
  // but not capable. Size 4 counts as full screen.
  const struct {
    int raw;
    int state;
    int sizeIndex;
    bool active;
    bool known;
    bool capable;
    bool fullScreen;
  } cases[] = {
      {0, 0, 0, false, false, false, false},
      {0x0002, 2, 0, false, false, false, false},
      {0x0003, 3, 0, false, false, false, false},
      {0x1100, 0, 1, true, false, false, false},
      {0x7400, 0, 4, true, true, true, true},
      {0x2300, 0, 3, false, true, false, false},
      {0x4000, 0, 0, false, false, true, false},
      {0x0900, 0, 0, false, false, false, false},  // size out of range: embedded
      {0x3402, 2, 4, true, true, false, true},
  };
  for (const auto& c : cases) {
    const VRQ::VideoStreamStatus s = VRQ::getVideoStreamStatus(c.raw);
    EXPECT_EQ(c.state, s.state) << std::hex << c.raw;
    EXPECT_EQ(c.sizeIndex, s.sizeIndex) << std::hex << c.raw;
    EXPECT_EQ(c.active, s.streamActive) << std::hex << c.raw;
    EXPECT_EQ(c.known, s.fullScreenKnown) << std::hex << c.raw;
    EXPECT_EQ(c.capable, s.fullScreenCapable) << std::hex << c.raw;
    EXPECT_EQ(c.fullScreen, s.isVideoFullScreen()) << std::hex << c.raw;
    // The size digit 9 was read as 0, so encoding the record cannot give 0x0900 back; the other
    // values have to survive the round trip.
    if (c.raw != 0x0900) {
      EXPECT_EQ(c.raw, VRQ::makeVideoStreamStatus(s)) << std::hex << c.raw;
    }
  }
}

}  // namespace
