// The default theme's main window: skinned without a parse error, with the
// menu bar, the status and presence area, the contact pane and the
// quick-start strip laid out where a person looks for them.
#include <gtest/gtest.h>

#include "MainWindowFixture.h"
#include "Misc/StringUtils.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::UI::MainWindow;

RECT placeOf(MainWindow& window, int id) {
  RECT r{};
  CWnd* control = window.GetDescendantWindow(id);
  if (control == nullptr) return r;
  control->GetWindowRect(&r);
  window.ScreenToClient(&r);
  return r;
}

TEST(MainWindowLookTest, TheThemePlacesEachAreaOfTheWindow) {
  MainWindowFixture fixture{true};
  fixture.ops.features = 0x800000;  // calls: the make-a-call button shows
  MainWindow& window = fixture.open();
  window.ShowWindow(SW_SHOWNA);
  pumpUntilIdle();
  EXPECT_TRUE(fixture.listener.errors.empty()) << (fixture.listener.errors.empty() ? std::string() : VRQ::toUtf8(fixture.listener.errors.front()));
  RECT client;
  window.GetClientRect(&client);
  struct Area {
    int id;
    bool visible;
  };
  const Area areas[] = {
      {MainWindow::Id::mainWindowLoginMenuButton, true}, {MainWindow::Id::mainWindowHelpMenuButton, true},
      {MainWindow::Id::mainWindowLoginName, true},       {MainWindow::Id::mainWindowStatus, true},
      {MainWindow::Id::mainWindowDockContainer, true},   {MainWindow::Id::mainWindowConnectTo, true},
      {MainWindow::Id::mainWindowQuickStart, true},      {MainWindow::Id::mainWindowMakeACall, true},
  };
  for (const Area& a : areas) {
    const RECT r = placeOf(window, a.id);
    EXPECT_GT(r.right - r.left, 0) << a.id;
    EXPECT_GT(r.bottom - r.top, 0) << a.id;
    EXPECT_GE(r.left, 0) << a.id;
    EXPECT_LE(r.right, client.right) << a.id;
    EXPECT_LE(r.bottom, client.bottom) << a.id;
    EXPECT_TRUE(window.GetDescendantWindow(a.id)->IsWindowVisible()) << a.id;
  }
  // The menu bar above the name, the name above the contacts, the sign-in below them.
  EXPECT_LT(placeOf(window, MainWindow::Id::mainWindowLoginMenuButton).bottom,
            placeOf(window, MainWindow::Id::mainWindowLoginName).top);
  EXPECT_LT(placeOf(window, MainWindow::Id::mainWindowLoginName).bottom,
            placeOf(window, MainWindow::Id::mainWindowDockContainer).top);
  EXPECT_LT(placeOf(window, MainWindow::Id::mainWindowDockContainer).bottom,
            placeOf(window, MainWindow::Id::mainWindowConnectTo).top);
}

}  // namespace
}  // namespace VRQTest
