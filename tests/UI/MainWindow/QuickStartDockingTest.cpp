// The quick-start panel in the program: docked into the main window's dock
// area, with its buttons running the main window's feature commands.

#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "Skin/SkinManager.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowDisplays.h"
#include "UI/MainWindow/QuickStartPanelController.h"
#include "UI/MainWindow/QuickStartView.h"
#include "support/MessagePump.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQTest {
namespace {

// Docks a skinned quick-start view into a real main window, clicks one of its buttons by message,
// then undocks and closes it. The fixture's recorded operations show which command ran, and the
// docking state is asked of both windows. The view uses the controller through a raw pointer that
// the test owns, so the view has to be destroyed first.
TEST(QuickStartDocking, ThePanelDocksInTheMainWindowAndRunsItsCommands) {
  MainWindowFixture fixture;
  VRQ::UI::MainWindow& window = fixture.open();
  VRQ::Data::EnabledFeaturesHelper features;
  bool closed = false;
  auto* controller = new VRQ::UI::QuickStartPanelController([&] { closed = true; }, fixture.ops, features);
  std::unique_ptr<VRQ::UI::QuickStartView> panel(new VRQ::UI::QuickStartView(controller, &window, window.services()));
  VRQ::Skin::SkinManager::instance().skinWindow(panel.get(), VRQ::UI::QuickStartView::Id::quickStartID);
  pumpUntilIdle();

  ASSERT_TRUE(window.initiateDocking(0, 0, panel.get()));
  EXPECT_TRUE(panel->isDocked());
  EXPECT_TRUE(window.isDocked(panel.get()));
  EXPECT_EQ(panel.get(), window.displays()->docking().dockedClient());

  // Empties the record, so that the exact comparison below sees the click's command and nothing
  // from opening or docking.
  fixture.ops.take();
  panel->SendMessage(WM_COMMAND, MAKEWPARAM(5738, BN_CLICKED), 0);
  EXPECT_EQ(std::vector<std::string>{"onPreferencesCommand"}, fixture.ops.take());

  window.initiateUndocking(0, 0, panel.get());
  EXPECT_FALSE(panel->isDocked());
  panel->closeWindow();
  EXPECT_TRUE(closed) << "closing goes to the view manager";
  panel.reset();
  delete controller;
  pumpUntilIdle();
}

}  // namespace
}  // namespace VRQTest
