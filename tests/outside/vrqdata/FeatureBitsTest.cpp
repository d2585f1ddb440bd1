// The bits of the service package's feature word, checked against the bit
// numbers the service gives them rather than against the names themselves:
// a name on the wrong bit turns one feature on where another was granted.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "vrqdata/ServicePackage.h"

namespace {

using VRQ::Data::ServicePackage;

struct Bit {
  int bit;
  const char* meaning;
  std::uint32_t named;
};

// Bit number (counted from 0) and what the service grants with it.
const Bit kBits[] = {
    {0, "call park", ServicePackage::CallPark},
    {1, "assistant console", ServicePackage::AssistantConsole},
    {2, "chat rooms", ServicePackage::Chat},
    {3, "routes", ServicePackage::Routes},
    {4, "software update", ServicePackage::SoftwareUpdate},
    {5, "instant messages", ServicePackage::InstantMessaging},
    {6, "sending files", ServicePackage::SendFile},
    {7, "whiteboard", ServicePackage::ShareWhiteboard},
    {8, "clipboard transfer", ServicePackage::TransferClipboard},
    {9, "web-page push", ServicePackage::SendWebPage},
    {10, "parked-calls window share button", ServicePackage::ParkedCallShare},
    {11, "desk phone", ServicePackage::DeskPhone},
    {12, "voice mail", ServicePackage::VoiceMail},
    {13, "presence", ServicePackage::Presence},
    {14, "ad-hoc conference", ServicePackage::AdHocConference},
    {15, "Do-Not-Disturb", ServicePackage::DoNotDisturb},
    {16, "attended users", ServicePackage::AttendedUsers},
    {18, "precedence (MLPP)", ServicePackage::Precedence},
    {19, "network presence", ServicePackage::NetworkPresence},
    {20, "meet-me conference", ServicePackage::MeetMe},
    {21, "SMS", ServicePackage::Sms},
    {22, "call pickup", ServicePackage::CallPickup},
    {23, "calls (soft phone)", ServicePackage::Calls},
    {25, "presence watchers", ServicePackage::PresenceWatchers},
    {26, "typing indication", ServicePackage::TypingIndication},
};

TEST(FeatureBits, EachFeatureIsNamedOnTheBitTheServiceGrantsItWith) {
  std::uint32_t seen = 0;
  for (const Bit& b : kBits) {
    SCOPED_TRACE(b.meaning);
    EXPECT_EQ(std::uint32_t{1} << b.bit, b.named);
    EXPECT_EQ(0u, seen & b.named) << "two features on one bit";
    seen |= b.named;
  }
  EXPECT_EQ((1u << 7) | (1u << 8) | (1u << 9), std::uint32_t{ServicePackage::Sharing});
  EXPECT_EQ((1u << 6) | (1u << 7) | (1u << 8) | (1u << 9), std::uint32_t{ServicePackage::Collaboration});
}

// What a package granting one bit alone offers, bit by bit over the whole word.
TEST(FeatureBits, APackageOffersExactlyTheFeatureOfEachBitItGrants) {
  struct Offer {
    int bit;
    const char* offers;
  } offers[] = {
      {5, "im"}, {6, "file"}, {7, "whiteboard"}, {8, "clipboard"}, {9, "webpage"}, {21, "sms"}, {23, "phone"},
  };
  for (int bit = 0; bit < 32; ++bit) {
    SCOPED_TRACE("bit " + std::to_string(bit));
    std::string expected;
    for (const Offer& o : offers)
      if (o.bit == bit) expected = o.offers;
    const ServicePackage package(std::uint32_t{1} << bit, true);
    const ServicePackage::CollabParams collab = package.getCollabParams();
    std::string got;
    const auto note = [&got](bool on, const char* name) {
      if (on) got += std::string(got.empty() ? "" : " ") + name;
    };
    note(package.haveInstantMessage(), "im");
    note(collab.haveSendFile, "file");
    note(collab.haveShareWhiteboard, "whiteboard");
    note(collab.haveTransferClipboard, "clipboard");
    note(collab.haveSendWebPage, "webpage");
    note(package.getSms() != 0, "sms");
    note(package.haveSoftphone(), "phone");
    EXPECT_EQ(expected, got);
  }
}

}  // namespace
