// Docking in the main window: the limits and window rectangle a docked view
// asks for, the wired frame's place, and the window growing when a view
// docks and shrinking back when it leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DisplaysFixture.h"
#include "Controls/IDockClient.h"
#include "UI/MainWindow/MainWindowDockContainer.h"
#include "UI/MainWindow/MainWindowDocking.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"

namespace {

using VRQ::UI::IDockClient;
using VRQ::UI::MainWindowDocking;

// RECT is a plain Win32 struct without a comparison of its own. The geometry tests use this one
// inside EXPECT_TRUE to compare all four edges at once.
bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// The view's size is increased by the dock area's offset from the client area's top left corner,
// and in height by the dock bar too. In the first case the minimum is 200 + 10 = 210 wide and 300
// + 200 + 20 = 520 high. The undocked limits act as a floor for both results: in the second case
// 50 + 10 = 60 gives way to 150, and the maximum of 110 to 600.
TEST(DockGeometry, LimitsFitTheViewWhereTheDockAreaLies) {
  struct Case {
    SIZE viewMin, viewMax;
    int dockBar;
    SIZE undockedMin, undockedMax;
    SIZE minimum, maximum;
  };
  const RECT client{100, 100, 400, 700};  // the main window's client area on the screen
  const RECT dockArea{110, 300, 390, 690};  // 10 in, 200 down
  const Case cases[] = {
      {{200, 300}, {800, 900}, 20, {150, 250}, {600, 800}, {210, 520}, {810, 1120}},
      {{50, 10}, {100, 100}, 0, {150, 250}, {600, 800}, {150, 250}, {600, 800}},  // the undocked limits hold
      {{50, 100}, {2000, 100}, 18, {0, 0}, {0, 0}, {60, 318}, {2010, 318}},
  };
  for (const Case& c : cases) {
    SIZE minimum{}, maximum{};
    MainWindowDocking::computeDockLimits(c.viewMin, c.viewMax, c.dockBar, client, dockArea, c.undockedMin,
                                         c.undockedMax, minimum, maximum);
    EXPECT_EQ(c.minimum.cx, minimum.cx);
    EXPECT_EQ(c.minimum.cy, minimum.cy);
    EXPECT_EQ(c.maximum.cx, maximum.cx);
    EXPECT_EQ(c.maximum.cy, maximum.cy);
  }
}

// The borders are what the window has beyond its client area, 308 - 300 and 508 - 500, and are
// added again after clamping. The top left corner stays put. First case: width 300 is raised to
// the minimum 400, plus 8 and the left edge 10 gives 418, while height 500 is already within the
// limits.
TEST(DockGeometry, TheWindowRectangleClampsTheClientSizeOrTakesTheWorkArea) {
  const RECT window{10, 20, 318, 528};  // borders of 8 by 8
  const SIZE client{300, 500};
  EXPECT_TRUE((RECT{10, 20, 418, 528}) ==
              MainWindowDocking::computeDockedWindowRect(window, client, {400, 100}, {900, 900}, nullptr));
  EXPECT_TRUE((RECT{10, 20, 228, 348}) ==
              MainWindowDocking::computeDockedWindowRect(window, client, {100, 100}, {210, 320}, nullptr));
  // With a work area given, its size becomes the client size and the limits no longer count,
  // though they would allow only 210 by 320: 10 + 1024 + 8 = 1042 and 20 + 740 + 8 = 768.
  const RECT work{0, 0, 1024, 740};
  EXPECT_TRUE((RECT{10, 20, 1042, 768}) ==
              MainWindowDocking::computeDockedWindowRect(window, client, {100, 100}, {210, 320}, &work));
}

// The frame starts 50 to the left of and 50 above the dock area and ends at the window's right and
// bottom edges. In the second case 110 - 50 = 60 and 120 - 50 = 70 lie outside the window, so its
// own edges 90 and 100 are used.
TEST(DockGeometry, TheWiredFrameReachesAboveTheDockAreaButNotBeyondTheWindow) {
  EXPECT_TRUE((RECT{60, 150, 500, 900}) == MainWindowDocking::wiredFrame({110, 200, 390, 690}, {10, 20, 500, 900}));
  EXPECT_TRUE((RECT{90, 100, 500, 900}) == MainWindowDocking::wiredFrame({110, 120, 390, 690}, {90, 100, 500, 900}));
}

// A view without a window of its own: it remembers where it was docked and answers with sizes a
// test can change before docking. It does not own the server, which has to outlive it; here the
// server belongs to the fixture and the views are locals of the tests.
class FakeDockClient : public IDockClient {
 public:
  explicit FakeDockClient(MainWindowDocking* server) : server_(server) {}
  void dock(HWND container) override {
    container_ = container;
    docked_ = true;
  }
  void undock(int, int) override { docked_ = false; }
  // Closing only asks the server to undock. `docked_` is cleared when the server calls back
  // through `undock`, so a test that closes a view checks that whole round trip.
  void close() override { server_->initiateUndocking(0, 0, this); }
  void showClientView(int) override {}
  void getMinMaxSize(SIZE& minSize, SIZE& maxSize) override {
    minSize = min_;
    maxSize = max_;
  }
  bool isDocked() override { return docked_; }
  bool isClosed() override { return false; }
  bool isDockable() override { return true; }
  void setUndockedPlacement(int, int, int, int) override {}
  int getDockBarHeight() override { return 20; }
  void getUndockedPlacement(int&, int&, int&, int&) override {}
  VRQ::UI::IDockServer* getDockServer() override { return server_; }

  MainWindowDocking* server_;
  HWND container_ = nullptr;
  bool docked_ = false;
  SIZE min_{200, 300};
  SIZE max_{600, 900};
};

class MainWindowDockingTest : public VRQTest::DisplaysFixture, public MainWindowDocking::Host {
 protected:
  // `docking_` is the first member declared here, so it is constructed before the container handle
  // and the recorded values below are set. It may keep the reference to its host at that point,
  // but calling the host has to wait.
  MainWindowDockingTest() : docking_(*this, SIZE{150, 100}, SIZE{250, 200}) {
    // The window starts at exactly the undocked maximum of 250 by 200, so a greater height later
    // can only come from docking.
    MoveWindow(window_, 10, 10, 250, 200, FALSE);
    container_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 100, 250, 80, window_, nullptr,
                                 nullptr, nullptr);
  }

  HWND mainWindow() override { return window_; }
  HWND dockContainer() override { return container_; }
  void setClientSizeLimits(const SIZE& minimum, const SIZE& maximum) override {
    limitsMin_ = minimum;
    limitsMax_ = maximum;
  }
  void checkFeatureButton(int viewId) override { checked_.push_back(viewId); }
  void saveStartupClientView(int viewId) override { startup_ = viewId; }
  void applyAlwaysOnTop(HWND) override {}
  bool dockToggleChecked() override { return toggle_; }
  bool dockToggleHasSize() override { return true; }
  void collapseDockArea(bool collapse) override { collapsed_ = collapse; }
  bool dockAreaAffectsParentSize() override { return true; }
  void setDockToggleChecked(bool checked) override { toggle_ = checked; }

  SIZE size() {
    RECT r{};
    GetWindowRect(window_, &r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  }

  MainWindowDocking docking_;
  HWND container_ = nullptr;
  SIZE limitsMin_{}, limitsMax_{};
  std::vector<int> checked_;
  // Starts at -1, a value no test expects, so the 0 saved on undocking is seen to have been
  // written.
  int startup_ = -1;
  // Starts folded while the toggle is checked, so docking has to open the area for the test to see
  // false.
  bool collapsed_ = true;
  bool toggle_ = true;
};

// Takes one view through the whole cycle: docked, docked a second time, closed. The sizes are
// compared with the limits the host was last given, not with fixed pixel counts.
TEST_F(MainWindowDockingTest, DockingGrowsTheWindowAndUndockingShrinksItBack) {
  FakeDockClient view(&docking_);
  SIZE before = size();
  ASSERT_TRUE(docking_.initiateDocking(0, 0, &view));
  EXPECT_EQ(&view, docking_.dockedClient());
  EXPECT_EQ(container_, view.container_);
  EXPECT_FALSE(collapsed_) << "the checked toggle shows the dock area";
  RECT client{};
  GetClientRect(window_, &client);
  EXPECT_GE(client.bottom, limitsMin_.cy) << "the client area fits the view's minimum";
  EXPECT_GE(client.right, limitsMin_.cx);
  EXPECT_GT(size().cy, before.cy);

  SIZE docked = size();
  ASSERT_TRUE(docking_.initiateDocking(0, 0, &view));
  EXPECT_EQ(docked.cx, size().cx) << "docking the docked view changes nothing";

  // The view closes itself, which ends in the server's `initiateUndocking`. That must let go of
  // the client, save 0 as the startup view, restore the undocked limits and bring the window back
  // within them.
  view.close();
  EXPECT_EQ(nullptr, docking_.dockedClient());
  EXPECT_FALSE(view.docked_);
  EXPECT_EQ(0, startup_);
  EXPECT_EQ(250, limitsMax_.cx) << "the undocked limits are back";
  EXPECT_LE(size().cx, 250);
  EXPECT_LE(size().cy, 200);
}

TEST_F(MainWindowDockingTest, AnotherViewDockingClosesTheFirstWithoutShrinking) {
  FakeDockClient first(&docking_), second(&docking_);
  // Taller than the first view's 300 and set before docking, so the window must follow the new
  // view's needs rather than keep the size it had.
  second.min_ = SIZE{200, 500};
  docking_.initiateDocking(0, 0, &first);
  // `canDock` and `initiateDocking` differ on purpose: a drop is refused while the place is taken,
  // but a direct request replaces the view that is there.
  EXPECT_FALSE(docking_.canDock(0, 0, &second)) << "no drop while another view is docked";
  docking_.initiateDocking(0, 0, &second);
  EXPECT_FALSE(first.docked_);
  EXPECT_EQ(&second, docking_.dockedClient());
  RECT client{};
  GetClientRect(window_, &client);
  EXPECT_GE(client.bottom, limitsMin_.cy);
}

TEST_F(MainWindowDockingTest, ADestroyedDockedViewIsForgotten) {
  FakeDockClient view(&docking_);
  docking_.initiateDocking(0, 0, &view);
  // Drops the server's pointer without calling the view, since a destroyed view could no longer
  // answer `close` or `undock`.
  docking_.notifyClientDestroyed(&view);
  EXPECT_EQ(nullptr, docking_.dockedClient());
  FakeDockClient other(&docking_);
  docking_.initiateDocking(0, 0, &other);  // would have closed the destroyed view
  EXPECT_EQ(&other, docking_.dockedClient());
}

// The folded state lives in three places that must agree: the dock area, the toggle button and the
// saved user setting. The button changes all three, and a dock command turns them back.
TEST_F(MainWindowDockingTest, TheToggleFoldsTheDockAreaAndADockCommandBringsItBack) {
  auto& settings = VRQ::Data::PreferencesManager::instance().getUserSettings();
  docking_.onCollapsibleContainerButton();
  EXPECT_TRUE(collapsed_);
  EXPECT_FALSE(toggle_);
  EXPECT_TRUE(settings.getMainDockContainerCollapsed());
  bool ran = false;
  docking_.runDockCommand([&] {
    EXPECT_FALSE(collapsed_) << "the area is back before the view opens";
    // Without this flag the expectation inside the lambda would pass unnoticed if the command were
    // never run.
    ran = true;
  });
  EXPECT_TRUE(ran);
  EXPECT_FALSE(settings.getMainDockContainerCollapsed());
}

// The calls build on one another, so their order matters: state 0 can return to maximised only
// because the window was maximised before it was minimised. The result is 0 for the known states
// and 1 for the unknown 9.
TEST_F(MainWindowDockingTest, ShowingTheMainWindow) {
  int restores = 0;
  auto restore = [&] { ++restores; };
  EXPECT_EQ(0, MainWindowDocking::showView(window_, 0, true, restore, nullptr));
  EXPECT_FALSE(IsWindowVisible(window_)) << "the client ini keeps the window hidden";
  EXPECT_EQ(0, MainWindowDocking::showView(window_, 3, false, restore, nullptr));
  EXPECT_TRUE(IsZoomed(window_));
  EXPECT_EQ(0, MainWindowDocking::showView(window_, 2, false, restore, nullptr));
  EXPECT_TRUE(IsIconic(window_));
  EXPECT_EQ(0, MainWindowDocking::showView(window_, 0, false, restore, nullptr));
  EXPECT_TRUE(IsZoomed(window_)) << "back to maximised";
  EXPECT_EQ(1, MainWindowDocking::showView(window_, 9, false, restore, nullptr));
  EXPECT_FALSE(IsZoomed(window_)) << "an unknown state shows it normally";
  EXPECT_EQ(0, MainWindowDocking::showView(window_, 1, false, restore, nullptr));
  EXPECT_FALSE(IsWindowVisible(window_));
  // At most one and not exactly one: another test in the same process may already have used up the
  // single restore.
  EXPECT_LE(restores, 1) << "the saved state is restored once a process";
}

TEST_F(MainWindowDockingTest, TheDockedViewFillsTheDockArea) {
  CWnd parent;
  // Lends the fixture's window to a CWnd, since the container wants one as its parent. It must be
  // detached at the end, or the CWnd's destructor would destroy a window it does not own.
  parent.Attach(window_);
  VRQ::UI::MainWindowDockContainer area;
  area.create(&parent, 5350);
  // The skin's text of the empty area, laid out by the container.
  HWND text = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 16, 16, 50, 20, area.GetSafeHwnd(),
                              reinterpret_cast<HMENU>(77), nullptr, nullptr);
  area.setLayoutProperty(L"location", L"16,16", 77);
  area.setLayoutProperty(L"size", L"50,20", 77);
  area.setBounds(0, 40, 200, 300);
  RECT r{};
  GetWindowRect(text, &r);
  // At this point the text is the container's only child, so this catches a container that takes
  // whatever child it finds for the docked view.
  EXPECT_EQ(50, r.right - r.left) << "the pane's own text was stretched";
  // The view has no control id and no layout properties, unlike the text. It is then sent to the
  // bottom of the Z order, so the container cannot find it merely by taking the topmost child.
  HWND view = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 3, 4, 10, 10, area.GetSafeHwnd(), nullptr,
                              nullptr, nullptr);
  ::SetWindowPos(view, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // A size different from the first one, so the container has to lay out its children again: the
  // view must fill 210 by 310 while the text keeps its 50 by 20.
  area.setBounds(0, 40, 210, 310);
  GetWindowRect(view, &r);
  EXPECT_EQ(210, r.right - r.left);
  EXPECT_EQ(310, r.bottom - r.top);
  GetWindowRect(text, &r);
  EXPECT_EQ(50, r.right - r.left);
  EXPECT_EQ(20, r.bottom - r.top);
  // The container goes while its parent is still attached; only then is the fixture's window
  // handed back.
  area.DestroyWindow();
  parent.Detach();
}

}  // namespace
