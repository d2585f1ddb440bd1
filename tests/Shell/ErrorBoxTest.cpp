/*
 * Shows the connection error box, then finds, fronts and closes its window from the test's own
 * thread. The box lives on another thread, so its appearance and its end are polled for, not
 * assumed after the call.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ViewKit/Dialogs/UIUtils.h"
#include "Shell/NetworkErrorBox.h"
#include "support/WaitFor.h"

namespace {

TEST(NetworkErrorBox, ShownOnItsOwnThreadFoundByItsCaptionAndClosedFromOutside) {
  const wchar_t* const title = L"NETCONNECTIONS_TITLE";
  EXPECT_FALSE(VRQ::bringNetworkConnectionErrorBoxToFront());

  VRQ::showNetworkConnectionErrorBox();
  ASSERT_TRUE(VRQTest::waitFor([&] { return VRQ::findOwnWindowByCaptionId(title) != nullptr; }));
  // Kept, as the end is checked on this very window, not by a new search.
  HWND box = VRQ::findOwnWindowByCaptionId(title);
  EXPECT_TRUE(VRQ::bringNetworkConnectionErrorBoxToFront());

  VRQ::closeNetworkConnectionErrorBox();
  EXPECT_TRUE(VRQTest::waitFor([&] { return !::IsWindow(box); })) << "closed, its thread ends";
  EXPECT_FALSE(VRQ::bringNetworkConnectionErrorBoxToFront());
}

}  // namespace
