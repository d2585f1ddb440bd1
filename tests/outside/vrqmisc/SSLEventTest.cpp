#include <gtest/gtest.h>

#include <thread>

#include "support/Gate.h"
#include "vrqmisc/SSLEvent.h"

namespace {

TEST(SSLEvent, TheWaitingThreadGoesOnOnceWokenAndASecondWakeChangesNothing) {
  VRQ::SSLCertificateAlertEvent event(4, {{0x30, 0x01}, {0x30}});
  EXPECT_EQ(event.certificateCount, 2);
  EXPECT_EQ(event.certificateSizes[1], 1);
  VRQTest::Gate resumed;
  int seen = 0;
  std::thread network([&] {
    event.wait();
    seen = event.reason;
    resumed.open();
  });
  EXPECT_FALSE(event.isWoken());
  event.reason = VRQ::SSLCertificateAlertEvent::kAccept;
  event.wake();
  EXPECT_TRUE(resumed.wait());
  network.join();
  EXPECT_EQ(seen, 6);
  event.wake();
  EXPECT_EQ(event.wakeCount(), 2);
  event.wait();  // already woken: returns at once
}

}  // namespace
