// The services' context: a service nobody put in is its library's default,
// handed to the context by the service's header, whatever context asks.

#include <gtest/gtest.h>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/IM/ChatServices.h"
#include "Controller/IM/IMServices.h"
#include "Misc/Runtime.h"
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
  EXPECT_EQ(&bare.im(), &over.im()) << "one default for the whole run";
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

// The installed context and the defaults are the run's: what a run installs
// goes with it, a run inside it sees the one installed around it until it
// installs its own, and the defaults of each run are its own.
TEST(ClientContext, TheInstalledContextAndTheDefaultsAreTheRunsOwn) {
  IMServices* const testsDefault = &ClientContext::current().im();
  {
    VRQ::Misc::Runtime row;
    EXPECT_EQ(nullptr, ClientContext::installed());
    EXPECT_NE(testsDefault, &ClientContext::current().im()) << "a run's defaults are its own";
  }
  VRQTest::ClientState outer;
  {
    VRQ::Misc::Runtime row;
    EXPECT_EQ(&outer.context, &ClientContext::current()) << "the context installed around the row";
    VRQTest::ClientState own;
    EXPECT_EQ(&own.context, &ClientContext::current());
  }
  EXPECT_EQ(&outer.context, &ClientContext::current());
  {
    VRQ::Misc::Runtime next;
    {
      VRQ::Misc::Runtime test;
      ClientContext left;
      // Installed and never put back: it goes with its run all the same.
      ClientContext::install(&left);
    }
    EXPECT_EQ(&outer.context, ClientContext::installed()) << "nothing of the run before is left for the next";
  }
  EXPECT_EQ(testsDefault, &VRQ::Controller::madeDefault<IMServices>()) << "the run's own defaults stay";
}

}  // namespace
