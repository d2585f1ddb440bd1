// A call that no session takes, handled by the view-less call controller:
// answered, refused and ended by the call logic, gone after its last event.

#include <gtest/gtest.h>

#include "CallFixture.h"
#include "Controller/Calls/ViewlessCallController.h"

namespace {

using VRQ::Controller::ViewlessCallController;
using VRQTest::CallRig;

VRQTest::TestCallServices* gServices = nullptr;
ViewlessCallController* last = nullptr;

VRQ::Controller::INewCallListener* makeViewless() {
  last = new ViewlessCallController(gServices);
  return last;
}

// Hands the service's calls to routing marked as window-less calls.
class Windowless : public VRQ::Net::INewCallListener {
 public:
  explicit Windowless(VRQ::Controller::SessionListenersManager& m) : m_(m) {}
  void onNewCall(VRQ::Net::CallHandler* call, const CallDetails& details) override {
    CallDetails d = details;
    d.windowless = true;
    m_.onNewCall(call, d);
  }
  void onConvergedCall(VRQ::Net::ConvergedCall* c, const CallDetails& d) override { m_.onConvergedCall(c, d); }
  void onDL3Call(VRQ::Net::CallHandler* c, const CallDetails& d) override { m_.onDL3Call(c, d); }
  void onCSTACall(VRQ::Net::CallHandler* c, const CallDetails& d) override { m_.onCSTACall(c, d); }
  void onPickupCall(VRQ::Net::CallHandler* c, void* r) override { m_.onPickupCall(c, r); }
  void onNewCallError(const std::wstring& c, int code) override { m_.onNewCallError(c, code); }
  void onCallCountChange(int count) override { m_.onCallCountChange(count); }
  void onTransferRequest(VRQ::Net::CallHandler* c, const std::wstring& f, const std::wstring& t, unsigned id,
                         const VRQ::Net::MlppResourcePriority& p) override {
    m_.onTransferRequest(c, f, t, id, p);
  }
  void onCallLogEvent(const CallLogEvent& e) override { m_.onCallLogEvent(e); }
  void onClosingHandlers() override { m_.onClosingHandlers(); }
  void onCallsSuspended(bool s) override { m_.onCallsSuspended(s); }

 private:
  VRQ::Controller::SessionListenersManager& m_;
};

struct ViewlessRig : CallRig {
  Windowless relay{manager};
  const int before = ViewlessCallController::liveCount();
  ViewlessRig() {
    gServices = &services;
    last = nullptr;
    manager.setViewlessModeForCall(true);
    manager.setViewlessCallMaker(&makeViewless);
    s.net().setNewCallListener(&relay);
    run(3000);
  }
  ~ViewlessRig() {
    s.net().setNewCallListener(&manager);
    gServices = nullptr;
  }
};

TEST(ViewlessCall, AnsweredThenEndedAndGoneAfterItsLastEvent) {
  ViewlessRig r;
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(ViewlessCallController::liveCount(), r.before + 1);
  EXPECT_EQ(last->getCallStatus(), 3);
  EXPECT_TRUE(last->answerRingingCall());
  r.run(0);
  EXPECT_EQ(last->getCallStatus(), 6);
  last->hangUp();
  r.run(0);
  r.run(0);
  EXPECT_EQ(ViewlessCallController::liveCount(), r.before);
  // The handles balance: the simulated network checks them at its end.
}

TEST(ViewlessCall, RefusedAndGone) {
  ViewlessRig r;
  ASSERT_NE(last, nullptr);
  last->declineCall(false);
  r.run(0);
  r.run(0);
  EXPECT_EQ(ViewlessCallController::liveCount(), r.before);
}

TEST(ViewlessCall, IgnoredAndGone) {
  ViewlessRig r;
  ASSERT_NE(last, nullptr);
  last->ignore();
  r.run(0);
  r.run(0);
  EXPECT_EQ(ViewlessCallController::liveCount(), r.before);
}

}  // namespace
