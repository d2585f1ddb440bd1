// The signed-in main window at its least width, with the demo service's
// contacts in the buddy list: nothing in it cut.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/MainWindow/MainWindowSignIn.h"
#include "ControllerFixture.h"
#include "MainWindowFixture.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"

namespace VRQTest {
namespace {

std::string demoScenario() {
  std::ifstream in(VRQ::toUtf8(VRQ::getInstallationPath() + L"/scenarios/demo.json"));
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(MainWindowMinimumTest, AtItsLeastWidthTheWindowIsDrawnAsItsReferencePicture) {
  ReferenceLook look;
  ControllerFixture f{demoScenario()};
  f.setActiveEntry(L"127.0.0.1", L"demo.quenby.test");
  f.answerDialog(L"demo", L"demo1234", false);
  MainWindowFixture fixture{std::getenv("QUENBY_LOOK_PICTURES") == nullptr};
  fixture.ops.userName = L"Dana Demo";
  fixture.ops.features = 0x00800000 | 0x20 | 0x4 | 0x2000;
  VRQ::Controller::MainWindowController& controller = f.start();
  VRQ::UI::MainWindow& window = fixture.open(&controller);
  ASSERT_TRUE(VRQ::Controller::signInPart(controller).onLoginCommand(true));
  f.advance(3000);
  ASSERT_TRUE(f.service->isRegistered());
  fixture.ops.signedOut = false;
  window.showView(VRQ::UI::IManagedView::SHOW);
  pumpUntilIdle();
  // Asked for no width at all, the window keeps its least one.
  CRect placed;
  window.GetWindowRect(&placed);
  window.SetWindowPos(nullptr, 10, 10, 1, placed.Height(), SWP_NOZORDER);
  pumpUntilIdle();
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window.m_hWnd, QUENBY_UIMAINWINDOW_DATA, "main-least-width.png"));
}

}  // namespace
}  // namespace VRQTest
