// The USB keypad and the main window: with no call to act on, MinMax shows
// the window in front, or closes it when it is the active window; the
// keypad forgets the window when it goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using Calls = std::vector<std::string>;
using VRQ::UI::USBKeypadHandler;

// The call dock, not docked anywhere.
class LooseDock : public USBKeypadHandler::ICallDockWindow {
 public:
  // The null window is what makes this dock undocked. It still reports itself visible, so being
  // hidden cannot be why it gets no calls.
  HWND keypadWindow() override { return nullptr; }
  bool isVisible() override { return true; }
  void toggleRedialList() override { calls.push_back("toggleRedialList"); }
  void dialActiveNumber() override { calls.push_back("dialActiveNumber"); }
  void onCancel() override { calls.push_back("onCancel"); }
  void selectPreviousRedialEntry() override { calls.push_back("selectPreviousRedialEntry"); }
  void selectNextRedialEntry() override { calls.push_back("selectNextRedialEntry"); }
  Calls calls;
};

// The keypad handler is a shared instance, so the constructor copies its shell before changing it
// and the destructor puts the copy back. keypad_ must stay declared before saved_, which is
// initialized through it.
class MainWindowKeypadTest : public ::testing::Test {
 protected:
  MainWindowKeypadTest() : keypad_(USBKeypadHandler::instance()), saved_(keypad_.shell()) {
    keypad_.keypadWindowKeys = true;
    USBKeypadHandler::Shell shell = saved_;
    // The lambda captures nothing and reads the static, so a test can change the foreground window
    // after the shell is set.
    shell.foregroundWindow = [] { return foreground; };
    shell.showMakeCallDialog = nullptr;
    keypad_.setShell(shell);
  }
  ~MainWindowKeypadTest() override {
    keypad_.setShell(saved_);
    // A test's dock is a local that is already destroyed when this runs, so the handler must not
    // keep its pointer.
    keypad_.setCallDockWindow(nullptr);
  }

  static HWND foreground;
  USBKeypadHandler& keypad_;
  USBKeypadHandler::Shell saved_;
};
HWND MainWindowKeypadTest::foreground = nullptr;

TEST_F(MainWindowKeypadTest, MinMaxShowsTheHiddenWindowThenClosesItWhenActive) {
  MainWindowFixture fixture;
  VRQ::UI::MainWindow& window = fixture.open();
  // Empties the record of what opening did, so later comparisons see only what the key presses
  // cause.
  fixture.ops.take();
  ASSERT_FALSE(window.IsWindowVisible());
  keypad_.onButtonPressed(USBKeypadHandler::MinMax);
  pumpUntilIdle();
  EXPECT_TRUE(window.IsWindowVisible());
  // The second press depends on this: it closes the window only because the first left it active.
  EXPECT_EQ(window.GetSafeHwnd(), ::GetActiveWindow());
  fixture.ops.take();

  keypad_.onButtonPressed(USBKeypadHandler::MinMax);
  pumpUntilIdle();
  EXPECT_EQ(fixture.ops.take(), Calls{"close"});

  // Gone: the keypad no longer reaches it.
  fixture.close();
  // Discards whatever closing recorded, so the empty list expected below speaks for the last press
  // alone.
  fixture.ops.take();
  keypad_.onButtonPressed(USBKeypadHandler::MinMax);
  pumpUntilIdle();
  EXPECT_EQ(fixture.ops.take(), Calls{});
}

TEST_F(MainWindowKeypadTest, ACallDockNotDockedInTheWindowGetsNoKeysThroughIt) {
  MainWindowFixture fixture;
  VRQ::UI::MainWindow& window = fixture.open();
  window.showView(VRQ::UI::IManagedView::SHOW);
  pumpUntilIdle();
  LooseDock dock;
  keypad_.setCallDockWindow(&dock);
  // Puts the main window in front, the case in which keys might be passed through it to the
  // registered dock.
  foreground = window.GetSafeHwnd();
  for (int key : {USBKeypadHandler::Up, USBKeypadHandler::Down, USBKeypadHandler::Release}) keypad_.onButtonPressed(key);
  // The static outlives this test and its window, so the handle is cleared.
  foreground = nullptr;
  EXPECT_EQ(dock.calls, Calls{});
}

}  // namespace
}  // namespace VRQTest
