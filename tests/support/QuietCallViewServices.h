#pragma once
// The call panels' own services with session routing's counts of a client
// that has no other call, for rigs that have no network behind session
// routing.

#include "UI/CallView/CallViewServices.h"

namespace VRQTest {

class QuietCallViewServices : public VRQ::UI::CallViewServices {
 public:
  int incomingDL3CallCount() override { return 0; }
  int activeCallCount() override { return 0; }
  int sessionCallCount() override { return 0; }
};

}  // namespace VRQTest
