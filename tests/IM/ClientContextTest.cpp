// The services' context: a service nobody put in is its library's default,
// handed to the context by the service's header, whatever context asks.

#include <gtest/gtest.h>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/IM/ChatServices.h"
#include "Controller/IM/IMServices.h"
#include "support/ClientState.h"

namespace {

using VRQ::Controller::BuddyListServices;
using VRQ::Controller::ChatServices;
using VRQ::Controller::ClientContext;
using VRQ::Controller::IMServices;

class OwnIM : public IMServices {};

TEST(ClientContext, AServiceNobodyPutInIsTheOneDefaultAndOnePutInBeneathIsFoundFromAbove) {
  ClientContext bare;
  ClientContext over(&bare);
  // The defaults of the libraries above the context's own.
  EXPECT_EQ(&VRQ::Controller::madeDefault<IMServices>(), &bare.im());
  EXPECT_EQ(&VRQ::Controller::madeDefault<ChatServices>(), &bare.chat());
  EXPECT_EQ(&bare.im(), &over.im()) << "one default for the whole program";
  EXPECT_EQ(&VRQ::Controller::madeDefault<BuddyListServices>(), &over.buddyList());

  OwnIM own;
  bare.use(own);
  EXPECT_EQ(&own, &over.im()) << "the context beneath answers what this one leaves unset";
  EXPECT_EQ(&VRQ::Controller::madeDefault<ChatServices>(), &over.chat());
  OwnIM nearer;
  over.use(nearer);
  EXPECT_EQ(&nearer, &over.im());
  EXPECT_EQ(&own, &bare.im());
}

TEST(ClientContext, AMakerHandedNoContextBuildsOverTheInstalledOne) {
  VRQTest::ClientState state;
  ClientContext handed;
  EXPECT_EQ(&handed, &ClientContext::given(&handed));
  EXPECT_EQ(&state.context, &ClientContext::given(nullptr));
}

}  // namespace
