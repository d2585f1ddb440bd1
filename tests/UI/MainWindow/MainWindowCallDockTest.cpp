// The call dock in the main window's view container, pinned to the bottom
// with the contact pane above it: sizing the window by hand moves the dock
// with the bottom edge, and the height the dock asks for grows the window
// (or, maximised, comes from the contacts) with nothing covering the dock.
#include <gtest/gtest.h>
#include <win/display.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Controller/Calls/CallDockController.h"
#include "MainWindowFixture.h"
#include "Misc/MainActionQueue.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "support/ClientState.h"
#include "support/MainWindowCallDock.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallDock;
using VRQ::UI::MainWindow;

// Where a window lies in the main window's client area.
struct Place {
  int top, bottom, height;
};

class MainWindowCallDockTest : public ::testing::Test {
 public:
  MainWindowCallDockTest() {
    VRQ::setMainActionQueue(&queue);
    client_.context.use(views);
    // Calls, messages and files: the dock's buttons show as in the demo.
    using Package = VRQ::Data::ServicePackage;
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<Package>(Package::Calls | Package::InstantMessaging | Package::SendFile, true));
    fixture.ops.features = Package::Calls | Package::InstantMessaging | Package::SendFile;
  }
  ~MainWindowCallDockTest() override {
    if (dock) dock->DestroyWindow();
    dock.reset();
    fixture.close();
  }

  // The main window with the call dock docked in its view container, as the
  // view manager builds them, shown at (10, 10).
  MainWindow& open() {
    MainWindow& window = fixture.open();
    dock = std::make_unique<CallDock>(&controller, nullptr);
    container = dockIntoMainWindow(window, *dock);
    window.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    window.ShowWindow(SW_SHOWNA);
    pumpUntilIdle();
    return window;
  }
  Place place(HWND hwnd) {
    CRect r;
    ::GetWindowRect(hwnd, &r);
    fixture.window->ScreenToClient(&r);
    return Place{r.top, r.bottom, r.Height()};
  }
  Place dockArea() { return place(container->GetSafeHwnd()); }
  Place contacts() {
    return place(fixture.window->GetDescendantWindow(MainWindow::Id::mainWindowDockContainer)->m_hWnd);
  }
  Place strip() {
    return place(::GetParent(fixture.window->GetDescendantWindow(MainWindow::Id::mainWindowConnectTo)->m_hWnd));
  }
  int clientHeight() {
    CRect client;
    fixture.window->GetClientRect(&client);
    return client.Height();
  }
  // The dock asks for `dy` more height, as its panels and lists do.
  void dockAsks(int dy) {
    dock->resizeCallDock(0, dy, nullptr);
    pumpUntilIdle();
  }
  // The dock window fills its place, and the strip at the bottom, the
  // dock and the contacts lie one above the other without overlapping.
  void expectStacked(const char* when) {
    SCOPED_TRACE(when);
    const Place area = dockArea();
    EXPECT_EQ(area.height, place(dock->GetSafeHwnd()).height) << "the dock fills its place";
    EXPECT_EQ(clientHeight() - bottomMargin, area.bottom) << "the dock keeps to the bottom";
    EXPECT_LE(area.bottom, strip().top) << "the bottom strip never covers the dock";
    EXPECT_EQ(area.top - gap, contacts().bottom) << "the contacts end just above the dock";
  }

  MainWindowFixture fixture{std::getenv("QUENBY_LOOK_PICTURES") == nullptr};
  ManualActionQueue queue;
  QuietCallDockViews views;
  VRQ::Controller::CallDockController controller{VRQ::Controller::ClientData::ofRun(),
                                                 VRQ::Controller::ClientContext::current()};
  VRQ::UI::SkinContainer* container = nullptr;
  std::unique_ptr<CallDock> dock;
  // As the theme places them: below the dock, and between it and the contacts.
  int bottomMargin = 0;
  int gap = 0;

  void measure() {
    bottomMargin = clientHeight() - dockArea().bottom;
    gap = dockArea().top - contacts().bottom;
  }
  VRQTest::ClientState client_;
};

TEST_F(MainWindowCallDockTest, SizedByHandTheDockStaysAtTheBottomAndTheContactsTakeTheRest) {
  ReferenceLook look;
  MainWindow& window = open();
  measure();
  EXPECT_GT(gap, 0);
  const int dockHeight = dockArea().height;
  const int contactsHeight = contacts().height;
  CRect frame;
  window.GetWindowRect(&frame);
  for (int change : {120, -90, 0}) {
    window.SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height() + change, SWP_NOMOVE | SWP_NOZORDER);
    pumpUntilIdle();
    expectStacked(("sized by " + std::to_string(change)).c_str());
    EXPECT_EQ(dockHeight, dockArea().height);
    EXPECT_EQ(contactsHeight + change, contacts().height);
  }
  window.SetWindowPos(nullptr, 0, 0, frame.Width(), frame.Height() + 120, SWP_NOMOVE | SWP_NOZORDER);
  pumpUntilIdle();
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window.m_hWnd, QUENBY_UIMAINWINDOW_DATA, "main-call-dock-taller.png"));
}

TEST_F(MainWindowCallDockTest, RowsTheDockAsksForGrowTheWindowOrMaximisedComeFromTheContacts) {
  struct Case {
    const char* name;
    bool maximised;
    int rows;
  };
  const Case cases[] = {
      {"one row", false, 1}, {"two rows", false, 2}, {"one row, maximised", true, 1}, {"two rows, maximised", true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainWindow& window = open();
    measure();
    if (c.maximised) window.ShowWindow(SW_SHOWMAXIMIZED);
    pumpUntilIdle();
    const int row = dock->callList().getItemHeight();
    ASSERT_GT(row, 0);
    const int windowHeight = clientHeight();
    const Place before = dockArea();
    const int contactsHeight = contacts().height;
    dockAsks(c.rows * row);
    expectStacked("grown");
    EXPECT_EQ(before.height + c.rows * row, dockArea().height);
    EXPECT_EQ(c.maximised ? windowHeight : windowHeight + c.rows * row, clientHeight());
    EXPECT_EQ(c.maximised ? contactsHeight - c.rows * row : contactsHeight, contacts().height);
    dockAsks(-c.rows * row);
    expectStacked("shrunk back");
    EXPECT_EQ(before.height, dockArea().height);
    EXPECT_EQ(windowHeight, clientHeight());
    EXPECT_EQ(contactsHeight, contacts().height);
    dock->DestroyWindow();
    dock.reset();
  }
}

// Near the bottom of the screen the window first moves up, then grows only
// as far as the work area reaches; the contacts give the rest, and get it
// back first when the dock shrinks again.
TEST_F(MainWindowCallDockTest, NearTheScreensBottomTheWindowMovesUpAndTheContactsGiveWhatDoesNotFit) {
  const RECT monitor = win::VirtualMonitor(), work = win::VirtualWorkArea();
  MainWindow& window = open();
  measure();
  CRect frame;
  window.GetWindowRect(&frame);
  ASSERT_EQ(10, frame.top);
  // Room for 30 pixels more: 20 below the window and the 10 above it.
  win::SetVirtualMonitor(RECT{0, 0, 1600, frame.bottom + 20}, RECT{0, 0, 1600, frame.bottom + 20});
  const int windowHeight = clientHeight();
  const Place before = dockArea();
  const int contactsHeight = contacts().height;

  dockAsks(54);
  expectStacked("grown");
  CRect grown;
  window.GetWindowRect(&grown);
  EXPECT_EQ(0, grown.top) << "moved up to the top of the work area";
  EXPECT_EQ(frame.bottom + 20, grown.bottom) << "down to its bottom and no further";
  EXPECT_EQ(windowHeight + 30, clientHeight());
  EXPECT_EQ(before.height + 54, dockArea().height);
  EXPECT_EQ(contactsHeight - 24, contacts().height);

  dockAsks(-20);
  expectStacked("shrunk by less than the contacts gave");
  EXPECT_EQ(windowHeight + 30, clientHeight());
  EXPECT_EQ(contactsHeight - 4, contacts().height);
  dockAsks(-34);
  expectStacked("shrunk back");
  EXPECT_EQ(windowHeight, clientHeight());
  EXPECT_EQ(contactsHeight, contacts().height);
  EXPECT_EQ(before.height, dockArea().height);
  win::SetVirtualMonitor(monitor, work);
}

TEST_F(MainWindowCallDockTest, GrownByTwoRowsTheWindowIsDrawnAsItsReferencePicture) {
  ReferenceLook look;
  MainWindow& window = open();
  dockAsks(2 * dock->callList().getItemHeight());
  window.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window.m_hWnd, QUENBY_UIMAINWINDOW_DATA, "main-call-dock-two-rows.png"));
}

}  // namespace
}  // namespace VRQTest
