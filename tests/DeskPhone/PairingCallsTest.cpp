#include <gtest/gtest.h>

#include "PairingFixture.h"
#include "support/CaptureLogger.h"
#include "support/Lines.h"
#include "vrqdata/ServicePackage.h"

namespace VRQTest {
namespace {

class PairingCalls : public PairingFixture {
 protected:
  VRQ::Net::CallHandler* call(int n) { return reinterpret_cast<VRQ::Net::CallHandler*>(static_cast<intptr_t>(0x100 * n)); }
  VRQ::Net::INewCallListener::CallDetails details;
};

TEST_F(PairingCalls, NewCallReachesTheDriverOnlyWhileActive) {
  make();
  pairing->onNewCall(call(1), details, 11);
  EXPECT_EQ(Lines{}, control->take());
  connect();
  pairing->onNewCall(call(1), details, 12);
  EXPECT_EQ(Lines{"onNewCall 12"}, control->take());
  pairing->registerCallEventListener(call(1), nullptr);
  EXPECT_EQ(Lines{"registerCallEventListener"}, control->take());
  pairing->onLocalTransferInitiated(true);
  EXPECT_EQ(Lines{"transfer 1"}, control->take());
  EXPECT_EQ(0, references);
}

TEST_F(PairingCalls, RoutingSendsCallsToThePairingOnlyWhilePaired) {
  make();
  EXPECT_EQ(nullptr, routedTo);
  features = 0;
  pairing->activate(1);  // the feature is off: not paired
  EXPECT_EQ(nullptr, routedTo);
  features = VRQ::Data::ServicePackage::DeskPhone;
  pairing->activate(1);
  EXPECT_EQ(pairing.get(), routedTo);
  pairing->deactivate(false, false);
  EXPECT_EQ(nullptr, routedTo);
  pairing->activate(1);
  pairing->deactivate(false, false);
  pairing->phoneStatusListeners_.remove(this);
  pairing.reset();
  EXPECT_EQ(nullptr, routedTo);
}

TEST_F(PairingCalls, OtherCallKindsOnlyAssert) {
  ScopedCapture capture("ERROR");
  make();
  connect();
  pairing->onNewCall(static_cast<VRQ::Net::ConvergedCall*>(nullptr), details, 1);
  pairing->onNewDL3Call(call(1), details, 2);
  pairing->onNewCSTACall(call(1), details, 3);
  EXPECT_EQ(Lines{}, control->take());
  for (const char* text : {"PellinetInterface received a Converged call!", "PellinetInterface received a DL3 call!",
                           "PellinetInterface received a CSTA call!"}) {
    EXPECT_TRUE(capture.logger().contains(text)) << text;
  }
}

TEST_F(PairingCalls, StatusQueriesAnswerNoAndSayNoOneShouldAsk) {
  ScopedCapture capture("ERROR");
  make();
  EXPECT_FALSE(pairing->isCallAlive());
  EXPECT_FALSE(pairing->isCallParked());
  EXPECT_FALSE(pairing->isCallonHold());
  EXPECT_FALSE(pairing->isRetrievingParkedCall());
  EXPECT_EQ(4u, capture.logger().linesWith("No one should ever call this").size());
  EXPECT_EQ(0, pairing->getCallDirection());
  EXPECT_EQ(0, pairing->getCallState());
  EXPECT_EQ(nullptr, pairing->getCallHandler());
  pairing->answerCall();
  pairing->ignoreCall();
  EXPECT_EQ(Lines{}, control->take());
}

TEST_F(PairingCalls, CallCountIsKeptOnlyWhileActive) {
  make();
  pairing->onCallCountChange(0);
  connect();
  pairing->onCallCountChange(0);  // nothing pending: nothing happens
  EXPECT_EQ(Lines{}, control->take());
  EXPECT_TRUE(pairing->isActive());
}

TEST_F(PairingCalls, TransferRequestAsksWithTheTransferringPartyFirst) {
  make();
  answer({2, 3});
  const VRQ::Net::MlppResourcePriority priority(4);
  pairing->onTransferRequest(call(1), L"Ann <sip:ann@x>", L"Bob %s%n", 7, priority);
  pairing->onTransferRequest(call(2), L"Cy", L"Di", 8, priority);
  EXPECT_TRUE(questions.empty());  // never inside the caller
  EXPECT_EQ(2, references);
  ASSERT_TRUE(queue.runOne());
  EXPECT_EQ(1, references);
  ASSERT_TRUE(queue.runOne());
  ASSERT_EQ(2u, questions.size());
  EXPECT_EQ(L"Ann <sip:ann@x> transfering you to Bob %s%n. Accept? (active call will be placed on hold)", questions[0]);
  EXPECT_EQ(L"Cy transfering you to Di. Accept? (active call will be placed on hold)", questions[1]);
  ASSERT_EQ(2u, completed.size());
  EXPECT_EQ(call(1), completed[0].call);
  EXPECT_TRUE(completed[0].accepted);
  EXPECT_EQ(7u, completed[0].id);
  EXPECT_EQ(4, completed[0].priority);
  EXPECT_EQ(call(2), completed[1].call);
  EXPECT_FALSE(completed[1].accepted);
  EXPECT_EQ(8u, completed[1].id);
  EXPECT_EQ(0, references);
}

TEST_F(PairingCalls, QueuedTransferQuestionOutlivingThePairingIsRefused) {
  make();
  pairing->onTransferRequest(call(1), L"A", L"B", 1, VRQ::Net::MlppResourcePriority(-1));
  pairing->phoneStatusListeners_.remove(this);
  pairing.reset();
  queue.runAll();
  EXPECT_TRUE(questions.empty());
  ASSERT_EQ(1u, completed.size());
  EXPECT_FALSE(completed[0].accepted);
  EXPECT_EQ(0, references);
}

}  // namespace
}  // namespace VRQTest
