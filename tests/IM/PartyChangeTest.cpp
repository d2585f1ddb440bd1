// A party change that comes with a message: the identity, the picture and
// the name it brings are handed to the session, unless a call, a
// collaboration or another session owns the party.

#include <gtest/gtest.h>

#include "IMFixture.h"
#include "Misc/StringUtils.h"

namespace partychangetest {
namespace {

using VRQTest::IMTest;
using VRQTest::Lines;
using VRQ::Net::PartyId;
using VRQ::Net::RemotePartyInfo;

// Each test sets who owns the party through services.matchingSession, hands an updated party to
// onIMPartyChanged, and reads the outcome from the fake session: its party, and one recorded line
// if the update reached it. The identity rules run as a table with a new fixture for each row, so
// no row sees another's party. The last test shows that the picture and the name follow the same
// ownership rule.
enum class Owner { None, ThisSession, OtherSession };

struct IdCase {
  const char* name;
  PartyId current;
  PartyId updated;
  Owner owner;
  bool callAlive;
  bool takesId;
};

class PartyIdTest : public IMTest, public ::testing::WithParamInterface<IdCase> {};

// A refused update must leave no trace: the old identity stays and no line is recorded, so an
// update that merely repeats the current values would fail too.
TEST_P(PartyIdTest, TheSessionTakesAValidNewIdentityOnlyWhenNoOtherSessionOwnsIt) {
  const IdCase& c = GetParam();
  int other = 0;
  session.party.setPartyId(c.current);
  // The session offers a call listener in every row, so callAlive alone decides whether a call
  // holds the party.
  session.hasCall = true;
  session.callAlive = c.callAlive;
  // Ownership is told by the object's address, so the address of any other object, here a local
  // int, can stand for another session.
  services.matchingSession = c.owner == Owner::None          ? nullptr
                             : c.owner == Owner::ThisSession ? static_cast<const void*>(&session)
                                                             : static_cast<const void*>(&other);
  RemotePartyInfo updated = VRQTest::party(L"sip:ann@example.test", L"Ann");
  updated.setPartyId(c.updated);
  im->onIMPartyChanged(updated);
  EXPECT_EQ(session.party.getPartyId(), c.takesId ? c.updated : c.current) << c.name;
  EXPECT_EQ(session.lines.size(), c.takesId ? 1u : 0u) << c.name;
}

const PartyId kAnn(PartyId::SipParty, L"sip:ann@example.test");
const PartyId kAnnDesk(PartyId::SipParty, L"sip:ann-desk@example.test");

// Apart from the first, each row starts from a valid setup and varies one thing. Moving from kAnn
// to kAnnDesk is taken when this session is the match and refused when another is. The last row
// repeats the first with a live call, which is enough to refuse the identity although no session
// owns it.
INSTANTIATE_TEST_SUITE_P(
    Table, PartyIdTest,
    ::testing::Values(IdCase{"new id, no session owns it", PartyId(), kAnn, Owner::None, false, true},
                      IdCase{"new id owned by this session", kAnn, kAnnDesk, Owner::ThisSession, false, true},
                      IdCase{"new id owned by another session", kAnn, kAnnDesk, Owner::OtherSession, false, false},
                      IdCase{"an id without a To identity", kAnn, PartyId(PartyId::PstnParty), Owner::None, false,
                             false},
                      IdCase{"the same id", kAnn, kAnn, Owner::None, false, false},
                      IdCase{"a live call owns the party", PartyId(), kAnn, Owner::None, true, false}));

TEST_F(IMTest, AnotherSessionOwningTheIdentityKeepsThePictureAndNameFromChangingToo) {
  int other = 0;
  services.matchingSession = &other;
  RemotePartyInfo updated = VRQTest::party(L"sip:ann@example.test", L"Annie");
  updated.setPictureUrl(L"http://pictures.example.test/ann.png");
  updated.setPartyId(kAnn);
  im->onIMPartyChanged(updated);
  EXPECT_TRUE(session.lines.empty());
  EXPECT_EQ(session.party.getRawDisplayName(), L"Ann");

  // The same update is sent again with only the owner gone, which shows that ownership alone held
  // it back. Identity, picture and name then arrive as a single update, hence one line and not
  // three.
  services.matchingSession = nullptr;
  im->onIMPartyChanged(updated);
  ASSERT_EQ(session.lines.size(), 1u);
  EXPECT_EQ(session.party.getRawDisplayName(), L"Annie");
  EXPECT_EQ(session.party.getPictureUrl(), L"http://pictures.example.test/ann.png");
  EXPECT_EQ(session.party.getPartyId(), kAnn);
}

}  // namespace
}  // namespace partychangetest
