#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

#include "ViewKit/Dialogs/UIUtils.h"
#include "Shell/NetworkErrorBox.h"

namespace {

// Polls, with a generous guard against hangs, for what another thread does.
bool eventually(const std::function<bool()>& condition) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > guard) return false;
    std::this_thread::yield();
  }
  return true;
}

TEST(NetworkErrorBox, ShownOnItsOwnThreadFoundByItsCaptionAndClosedFromOutside) {
  const wchar_t* const title = L"NETCONNECTIONS_TITLE";
  EXPECT_FALSE(VRQ::bringNetworkConnectionErrorBoxToFront());

  VRQ::showNetworkConnectionErrorBox();
  ASSERT_TRUE(eventually([&] { return VRQ::findOwnWindowByCaptionId(title) != nullptr; }));
  HWND box = VRQ::findOwnWindowByCaptionId(title);
  EXPECT_TRUE(VRQ::bringNetworkConnectionErrorBoxToFront());

  VRQ::closeNetworkConnectionErrorBox();
  EXPECT_TRUE(eventually([&] { return !::IsWindow(box); })) << "closed, its thread ends";
  EXPECT_FALSE(VRQ::bringNetworkConnectionErrorBoxToFront());
}

}  // namespace
