#include <gtest/gtest.h>

#include <memory>

#include "ContainerTestWindows.h"
#include "DockTestWindows.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinNotify.h"
#include "support/UiInput.h"

namespace {

using docktest::ServerCall;
using docktest::TestDockClient;
using docktest::TestDockServer;
using docktest::UpdateListener;
using VRQTest::pump;

CRect windowRectOf(CWnd& window) {
  CRect rect;
  window.GetWindowRect(&rect);
  return rect;
}

CRect clientInScreen(CWnd& window) {
  CRect rect;
  window.GetClientRect(&rect);
  window.ClientToScreen(&rect);
  return rect;
}

// Whether top-level window `a` lies above `b` in the desktop's order.
bool isAbove(HWND a, HWND b) {
  for (HWND h = ::GetWindow(a, GW_HWNDNEXT); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT))
    if (h == b) return true;
  return false;
}

struct SkinDockClientTest : ::testing::Test {
  TestDockServer server;
  std::unique_ptr<TestDockClient> client{new TestDockClient(31, &server)};

  SkinDockClientTest() {
    client->create();
    client->setProperty(L"title", L"Call logs");
    client->doneSkinning();
  }
  ~SkinDockClientTest() override { client.reset(); }

  void dockIt() { server.initiateDocking(10, 10, client.get()); }
  void press(UINT message, int x, int y) { client->SendMessage(message, MK_LBUTTON, MAKELPARAM(x, y)); }
  void sendSizeChange(int dx, int dy, int dMinW = 0, int dMinH = 0, int dMaxW = 0, int dMaxH = 0) {
    VRQ::UI::notifySizeChange request = {};
    VRQ::UI::initNotifyHeader(request.header, nullptr, 0, VRQ::UI::NOTIFY_SIZE_CHANGE);
    request.dx = dx;
    request.dy = dy;
    request.dMinWidth = dMinW;
    request.dMinHeight = dMinH;
    request.dMaxWidth = dMaxW;
    request.dMaxHeight = dMaxH;
    EXPECT_EQ(0, client->SendMessage(VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&request.header), 0));
  }
};

TEST_F(SkinDockClientTest, ANewClientIsAnInvisibleChildOfItsHiddenUndockFrame) {
  EXPECT_FALSE(client->isDocked());
  EXPECT_FALSE(client->isClosed());
  EXPECT_EQ(client->getUndockFrame().m_hWnd, ::GetParent(client->m_hWnd));
  EXPECT_FALSE(client->IsWindowVisible());
  EXPECT_FALSE(client->getUndockFrame().IsWindowVisible());
  EXPECT_EQ(L"Call logs", [&] {
    wchar_t text[64] = {};
    client->getUndockFrame().GetWindowText(text, 64);
    return std::wstring(text);
  }());
  EXPECT_EQ(31, client->getID());
}

TEST_F(SkinDockClientTest, DockingAndUndockingReparentTheClientKeepingVisibilityAndPlacement) {
  dockIt();
  EXPECT_TRUE(client->isDocked());
  EXPECT_EQ(server.dockArea.m_hWnd, ::GetParent(client->m_hWnd));
  EXPECT_TRUE(client->IsWindowVisible());
  EXPECT_FALSE(client->getUndockFrame().IsWindowVisible());
  EXPECT_EQ(CRect(0, 0, 400, 300), containertest::boundsOf(client.get()));
  EXPECT_TRUE(client->getCloseButton().IsWindowVisible());
  EXPECT_EQ(CRect(383, 2, 398, 17), containertest::boundsOf(&client->getCloseButton()));
  EXPECT_TRUE(server.uiUpdateHandlers().contains(client.get()));

  dockIt();  // docked already: nothing changes
  EXPECT_EQ(server.dockArea.m_hWnd, ::GetParent(client->m_hWnd));

  server.initiateUndocking(300, 200, client.get());
  EXPECT_FALSE(client->isDocked());
  EXPECT_FALSE(server.uiUpdateHandlers().contains(client.get()));
  EXPECT_EQ(client->getUndockFrame().m_hWnd, ::GetParent(client->m_hWnd));
  EXPECT_TRUE(client->getUndockFrame().IsWindowVisible());
  EXPECT_TRUE(client->IsWindowVisible());
  EXPECT_EQ(CPoint(300, 200), windowRectOf(client->getUndockFrame()).TopLeft());
  // The bar floats along, with its cross: the frame's client area is the
  // docked size.
  EXPECT_TRUE(client->getCloseButton().IsWindowVisible());
  EXPECT_EQ(CRect(383, 2, 398, 17), containertest::boundsOf(&client->getCloseButton()));
  const CRect area = clientInScreen(client->getUndockFrame());
  EXPECT_EQ(400, area.Width());
  EXPECT_EQ(300, area.Height());
  EXPECT_EQ(CRect(0, 0, 400, 300), containertest::boundsOf(client.get()));

  client->undock(0, 0);  // undocked already: nothing moves
  EXPECT_EQ(CPoint(300, 200), windowRectOf(client->getUndockFrame()).TopLeft());
}

// Without a bar nothing floats along: the frame drops the docked bar's
// strip. A client that may not dock again keeps its bar floating, as its
// own caption with the close cross (a bare screen gives the frame none).
TEST_F(SkinDockClientTest, AFrameWithoutAFloatingBarDropsTheDockBarsStrip) {
  const struct {
    const wchar_t* property;
    bool barFloats;
  } cases[] = {{L"showdockbar", false}, {L"allowdock", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.barFloats ? "allowdock" : "showdockbar");
    client.reset(new TestDockClient(31, &server));
    client->create();
    client->doneSkinning();
    client->setProperty(c.property, L"false");
    EXPECT_EQ(c.barFloats ? VRQ::UI::SkinDockClient::DOCK_BAR_HEIGHT : 0, client->floatingBarHeight());
    dockIt();
    server.initiateUndocking(300, 200, client.get());
    EXPECT_EQ(c.barFloats, client->getCloseButton().IsWindowVisible() != FALSE);
    const int bar = c.barFloats ? 0 : client->getDockBarHeight();
    EXPECT_EQ(300 - bar, clientInScreen(client->getUndockFrame()).Height());
  }
}

TEST_F(SkinDockClientTest, AHiddenClientUndocksIntoAHiddenFrame) {
  dockIt();
  client->close();
  EXPECT_TRUE(client->isClosed());
  EXPECT_FALSE(client->isDocked());
  EXPECT_FALSE(client->getUndockFrame().IsWindowVisible());
  ASSERT_EQ(1u, server.of(ServerCall::InitiateUndocking).size());
  EXPECT_EQ(0, server.of(ServerCall::InitiateUndocking)[0].x);
  dockIt();
  EXPECT_FALSE(client->isClosed());
}

// A pane shown because something came by itself (the service package's
// start-up view, docked in the main window or floating) leaves the window
// the person opened meanwhile active, in front; shown at the person's asking,
// or with no other window active, it brings its window forward.
TEST_F(SkinDockClientTest, APaneShownUnaskedLeavesTheActiveWindowInFront) {
  const struct {
    const char* name;
    bool docked;
    int showState;
    bool otherActive;
    bool otherKeepsTheKeyboard;
  } cases[] = {
      {"docked, unasked, another window active", true, TestDockClient::kShowUnasked, true, true},
      {"floating, unasked, another window active", false, TestDockClient::kShowUnasked, true, true},
      {"docked, at the person's asking", true, 0, true, false},
      {"floating, at the person's asking", false, 0, true, false},
      {"docked, unasked, no other window active", true, TestDockClient::kShowUnasked, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.docked) {
      dockIt();
    } else {
      server.initiateUndocking(300, 200, client.get());
      client->getUndockFrame().ShowWindow(SW_HIDE);
    }
    client->ShowWindow(SW_HIDE);
    const HWND paneWindow = c.docked ? server.m_hWnd : client->getUndockFrame().m_hWnd;
    containertest::OwnerWindow opened;
    if (c.otherActive)
      opened.SetActiveWindow();
    else
      ::SetActiveWindow(nullptr);
    pump();
    EXPECT_FALSE(client->showDockView(c.showState));
    pump();
    EXPECT_TRUE(client->IsWindowVisible());
    EXPECT_EQ(c.otherKeepsTheKeyboard ? opened.m_hWnd : paneWindow, ::GetActiveWindow());
    EXPECT_EQ(c.otherKeepsTheKeyboard ? opened.m_hWnd : paneWindow, ::GetForegroundWindow());
    if (c.otherKeepsTheKeyboard) {
      EXPECT_TRUE(isAbove(opened.m_hWnd, paneWindow)) << "the window opened stays in front";
    }
  }
}

TEST(SkinDockClientWithoutServerTest, CloseOnlyHidesAndTheFlagSurvivesUntilTheNextDock) {
  TestDockClient client(5, nullptr);
  client.create();
  client.ShowWindow(SW_SHOW);
  client.close();
  EXPECT_FALSE(client.IsWindowVisible());
  EXPECT_TRUE(client.isClosed());
  client.undock(0, 0);
  EXPECT_TRUE(client.isClosed());
  containertest::OwnerWindow host;
  client.dock(host.m_hWnd);
  EXPECT_FALSE(client.isClosed());
  client.DestroyWindow();
}

TEST_F(SkinDockClientTest, ADragStartsOnlyFromTheDockBarOfADockedClientThatMayUndock) {
  press(WM_LBUTTONDOWN, 50, 20);  // undocked, below the floating bar
  EXPECT_FALSE(client->isDragging());
  EXPECT_EQ(nullptr, ::GetCapture());
  dockIt();
  press(WM_LBUTTONDOWN, 50, 20);
  EXPECT_FALSE(client->isDragging());
  press(WM_LBUTTONDOWN, 50, 19);
  EXPECT_TRUE(client->isDragging());
  EXPECT_EQ(client->m_hWnd, ::GetCapture());
  press(WM_LBUTTONUP, 50, 19);
  EXPECT_FALSE(client->isDragging());

  client->setProperty(L"allowundock", L"false");
  press(WM_LBUTTONDOWN, 50, 5);
  EXPECT_FALSE(client->isDragging());
  client->setProperty(L"allowundock", L"true");
  client->setProperty(L"showdockbar", L"false");
  EXPECT_FALSE(client->getCloseButton().IsWindowVisible());
  press(WM_LBUTTONDOWN, 50, 5);
  EXPECT_FALSE(client->isDragging());
  client->setProperty(L"showdockbar", L"true");
  EXPECT_TRUE(client->getCloseButton().IsWindowVisible());

  // Without docking allowed the check ends the drag at once.
  client->setProperty(L"allowdock", L"false");
  press(WM_LBUTTONDOWN, 50, 5);
  EXPECT_FALSE(client->isDragging());
  EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(SkinDockClientTest, ADockBarDragEndsInDockingOrUndockingLessTheGrabOffset) {
  dockIt();
  press(WM_LBUTTONDOWN, 50, 5);
  ASSERT_TRUE(client->isDragging());
  server.canDockAnswer = false;
  press(WM_MOUSEMOVE, 150, 105);
  EXPECT_EQ(100, client->getDragRect().left);  // drawn at the point less the grab offset
  EXPECT_EQ(100, client->getDragRect().top);
  server.canDockAnswer = true;
  press(WM_MOUSEMOVE, 160, 105);
  EXPECT_EQ(-1, client->getDragRect().left);  // over a dock position the server shows its own feedback
  press(WM_LBUTTONUP, 170, 115);
  ASSERT_EQ(1u + 1u, server.of(ServerCall::InitiateDocking).size());
  EXPECT_EQ(120, server.of(ServerCall::InitiateDocking).back().x);
  EXPECT_EQ(110, server.of(ServerCall::InitiateDocking).back().y);

  press(WM_LBUTTONDOWN, 50, 5);
  server.canDockAnswer = false;
  press(WM_LBUTTONUP, 250, 205);
  ASSERT_EQ(1u, server.of(ServerCall::InitiateUndocking).size());
  EXPECT_EQ(200, server.of(ServerCall::InitiateUndocking)[0].x);
  EXPECT_EQ(200, server.of(ServerCall::InitiateUndocking)[0].y);
  EXPECT_FALSE(client->isDocked());
}

TEST_F(SkinDockClientTest, ACaptionDragDocksAtTheReleasePointOrMovesTheFrame) {
  client->setBounds(100, 100, 300, 200);
  const CRect frame = windowRectOf(client->getUndockFrame());
  const POINT grab = {frame.left + 40, frame.top + 10};
  server.canDockAnswer = false;
  client->onUndockFrameNcLButtonDown(grab);
  EXPECT_EQ(frame, CRect(client->getDragRect()));
  client->onUndockFrameMouseMove(POINT{grab.x + 30, grab.y + 20});
  client->onUndockFrameLButtonUp(POINT{grab.x + 30, grab.y + 20});
  EXPECT_EQ(CPoint(frame.left + 30, frame.top + 20), windowRectOf(client->getUndockFrame()).TopLeft());
  EXPECT_TRUE(server.of(ServerCall::InitiateDocking).empty());

  server.canDockAnswer = true;
  client->onUndockFrameNcLButtonDown(POINT{200, 150});
  client->onUndockFrameLButtonUp(POINT{210, 160});
  ASSERT_EQ(1u, server.of(ServerCall::InitiateDocking).size());
  EXPECT_EQ(210, server.of(ServerCall::InitiateDocking)[0].x);
  EXPECT_EQ(160, server.of(ServerCall::InitiateDocking)[0].y);
  EXPECT_TRUE(client->isDocked());

  // A client that may not dock always moves its frame.
  server.initiateUndocking(0, 0, client.get());
  client->setProperty(L"allowdock", L"false");
  client->onUndockFrameNcLButtonDown(POINT{20, 20});
  client->onUndockFrameMouseMove(POINT{30, 40});
  client->onUndockFrameLButtonUp(POINT{30, 40});
  EXPECT_FALSE(client->isDocked());
  EXPECT_EQ(CPoint(10, 20), windowRectOf(client->getUndockFrame()).TopLeft());
}

// Floating, the window's own bar is its caption for the dock: dragged off a
// dock position it moves the frame, released on one it docks.
TEST_F(SkinDockClientTest, TheFloatingBarMovesTheFrameOrDocksItBack) {
  client->setBounds(100, 100, 300, 200);
  client->ShowWindow(SW_SHOW);
  const CRect frame = windowRectOf(client->getUndockFrame());
  const CRect area = clientInScreen(*client);
  server.canDockAnswer = false;
  press(WM_LBUTTONDOWN, 40, 10);
  EXPECT_EQ(client->m_hWnd, ::GetCapture());
  EXPECT_EQ(frame, CRect(client->getDragRect()));
  press(WM_MOUSEMOVE, 70, 30);
  press(WM_LBUTTONUP, 70, 30);
  EXPECT_EQ(nullptr, ::GetCapture());
  EXPECT_EQ(CPoint(frame.left + 30, frame.top + 20), windowRectOf(client->getUndockFrame()).TopLeft());
  EXPECT_TRUE(server.of(ServerCall::InitiateDocking).empty());

  server.canDockAnswer = true;
  press(WM_LBUTTONDOWN, 40, 10);
  press(WM_LBUTTONUP, 50, 12);
  ASSERT_EQ(1u, server.of(ServerCall::InitiateDocking).size());
  EXPECT_EQ(area.left + 30 + 50, server.of(ServerCall::InitiateDocking)[0].x);
  EXPECT_EQ(area.top + 20 + 12, server.of(ServerCall::InitiateDocking)[0].y);
  EXPECT_TRUE(client->isDocked());
}

TEST_F(SkinDockClientTest, BoundsAreClampedToTheFramesLimitsAndNegativeSizesRefused) {
  client->setLayoutProperty(L"maxsize", L"800,600", -1);
  client->setBounds(10, 10, 5000, 5000);
  // The frame holds the floating bar above the clamped size.
  EXPECT_EQ(CRect(10, 10, 810, 630), clientInScreen(client->getUndockFrame()));
  EXPECT_EQ(CRect(0, 0, 800, 620), containertest::boundsOf(client.get()));
  int x = 0, y = 0, width = 0, height = 0;
  client->getBounds(x, y, width, height);
  EXPECT_EQ(CRect(10, 10, 810, 610), CRect(x, y, x + width, y + height));
  client->setLayoutProperty(L"minsize", L"200,150", -1);
  client->setBounds(20, 30, 50, 50);
  EXPECT_EQ(CRect(20, 30, 220, 200), clientInScreen(client->getUndockFrame()));
  EXPECT_EQ("Invalid SkinDockClient bounds.", containertest::thrownMessage<VRQ::UI::InvalidBoundsException>(
                                                  [&] { client->setBounds(0, 0, -1, 10); }));
  EXPECT_EQ("Could not parse property name properly",
            containertest::thrownMessage<VRQ::UI::InvalidPropertyNameException>(
                [&] { client->setLayoutProperty(L"anchor", L"left", -1); }));
}

TEST_F(SkinDockClientTest, TheDockBarCountsOnlyWhenShownAndTheFrameMayHaveHeight) {
  EXPECT_EQ(20, client->getDockBarHeight());
  client->setProperty(L"showdockbar", L"false");
  EXPECT_EQ(0, client->getDockBarHeight());
  client->setProperty(L"showdockbar", L"true");
  const SIZE before = client->getUndockFrame().getMaxSize();
  client->setLayoutProperty(L"maxsize", L"-1,300", -1);
  EXPECT_EQ(before.cx, client->getUndockFrame().getMaxSize().cx);
  EXPECT_EQ(300, client->getUndockFrame().getMaxSize().cy);
  EXPECT_FALSE(client->getUndockFrame().isMaxWidthSizeSkinDefined());
  EXPECT_TRUE(client->getUndockFrame().isMaxHeightSizeSkinDefined());
  client->setLayoutProperty(L"maxsize", L"-1,0", -1);
  EXPECT_EQ(0, client->getDockBarHeight());
  client->resetProperties();
  EXPECT_EQ(20, client->getDockBarHeight());
  EXPECT_FALSE(client->getUndockFrame().isMaxHeightSizeSkinDefined());
}

TEST_F(SkinDockClientTest, ListenersHearTheServerWhileDockedAndTheFrameWhileUndocked) {
  UpdateListener listener;
  client->uiUpdateHandlers().add(&listener);
  server.MoveWindow(5, 5, 400, 300);
  EXPECT_TRUE(listener.messages.empty());
  client->getUndockFrame().MoveWindow(5, 5, 200, 200);
  EXPECT_FALSE(listener.messages.empty());  // the frame's move and size

  dockIt();
  listener.messages.clear();
  client->getUndockFrame().MoveWindow(15, 15, 200, 200);
  EXPECT_TRUE(listener.messages.empty());
  server.MoveWindow(25, 25, 400, 300);
  ASSERT_FALSE(listener.messages.empty());
  EXPECT_EQ(static_cast<UINT>(WM_MOVE), listener.messages.front());

  server.initiateUndocking(0, 0, client.get());
  listener.messages.clear();
  server.MoveWindow(35, 35, 400, 300);
  EXPECT_TRUE(listener.messages.empty());
  client->uiUpdateHandlers().remove(&listener);
}

TEST_F(SkinDockClientTest, ADockedClientHiddenPassesOnOnlyTheKeyboardItHad) {
  dockIt();
  CWnd field;
  ASSERT_TRUE(field.Create(L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 30, 100, 50), client.get(), 7));
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, L"EDIT", L"in use", WS_POPUP | WS_VISIBLE, 500, 400, 80, 30, nullptr, nullptr));
  const struct {
    const char* name;
    bool clientHasTheKeyboard;
  } cases[] = {{"another window in use", false}, {"the client in use", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    client->ShowWindow(SW_SHOW);
    CWnd& inUse = c.clientHasTheKeyboard ? field : other;
    inUse.GetTopLevelParent()->SetForegroundWindow();
    inUse.SetFocus();
    pump();
    ASSERT_EQ(inUse.m_hWnd, ::GetFocus());
    client->ShowWindow(SW_HIDE);
    pump();
    const HWND expected = c.clientHasTheKeyboard ? server.dockArea.m_hWnd : other.m_hWnd;
    EXPECT_EQ(expected, ::GetFocus());
    EXPECT_EQ(::GetAncestor(expected, GA_ROOT), ::GetActiveWindow());
    EXPECT_EQ(::GetAncestor(expected, GA_ROOT), ::GetForegroundWindow());
  }
  other.DestroyWindow();
}

TEST_F(SkinDockClientTest, ADestroyedDockedClientLeavesNothingBehindInItsServer) {
  dockIt();
  ASSERT_TRUE(server.uiUpdateHandlers().contains(client.get()));
  client.reset();
  ASSERT_EQ(1u, server.of(ServerCall::ClientDestroyed).size());
  EXPECT_EQ(nullptr, server.docked);
  EXPECT_TRUE(server.uiUpdateHandlers().empty());
  server.MoveWindow(1, 1, 400, 300);  // would reach the destroyed client otherwise
}

// The main window goes first at the exit and takes the docked list's window
// with it; the list is still the docked one when its view is destroyed after,
// so no floating place is kept for it.
TEST_F(SkinDockClientTest, AClientDestroyedWithItsDockAreaStillReportsDocked) {
  dockIt();
  server.dockArea.DestroyWindow();
  EXPECT_EQ(nullptr, client->GetSafeHwnd());
  EXPECT_TRUE(client->isDocked());
  EXPECT_FALSE(client->isClosed());
  EXPECT_EQ(1u, server.of(ServerCall::ClientDestroyed).size());
  EXPECT_TRUE(server.uiUpdateHandlers().empty());
  client.reset();
  EXPECT_EQ(1u, server.of(ServerCall::ClientDestroyed).size()) << "the server was told twice";
}

TEST_F(SkinDockClientTest, ASizeChangeGrowsTheClientFromItsCornerDockedOrUndocked) {
  dockIt();
  sendSizeChange(20, 10);
  EXPECT_EQ(CRect(0, 0, 420, 310), containertest::boundsOf(client.get()));

  server.initiateUndocking(200, 100, client.get());
  const CRect frameBefore = windowRectOf(client->getUndockFrame());
  const CRect clientBefore = containertest::boundsOf(client.get());
  sendSizeChange(-30, 40);
  const CRect frameAfter = windowRectOf(client->getUndockFrame());
  EXPECT_EQ(frameBefore.TopLeft(), frameAfter.TopLeft());
  EXPECT_EQ(frameBefore.Width() - 30, frameAfter.Width());
  EXPECT_EQ(frameBefore.Height() + 40, frameAfter.Height());
  const CRect clientAfter = containertest::boundsOf(client.get());
  EXPECT_EQ(clientBefore.TopLeft(), clientAfter.TopLeft());
  EXPECT_EQ(clientBefore.Width() - 30, clientAfter.Width());
  EXPECT_EQ(clientBefore.Height() + 40, clientAfter.Height());

  // The limits move by the changes; all six 0 only lays out again.
  const SIZE minBefore = client->getUndockFrame().getMinSize();
  const SIZE maxBefore = client->getUndockFrame().getMaxSize();
  sendSizeChange(0, 0, 5, 6, -7, -8);
  EXPECT_EQ(minBefore.cx + 5, client->getUndockFrame().getMinSize().cx);
  EXPECT_EQ(minBefore.cy + 6, client->getUndockFrame().getMinSize().cy);
  EXPECT_EQ(maxBefore.cx - 7, client->getUndockFrame().getMaxSize().cx);
  EXPECT_EQ(maxBefore.cy - 8, client->getUndockFrame().getMaxSize().cy);
  EXPECT_EQ(clientAfter, containertest::boundsOf(client.get()));
}

TEST_F(SkinDockClientTest, PlacementOfTheUndockedFrame) {
  int x = 7, y = 8, w = 9, h = 10;
  dockIt();
  client->getUndockedPlacement(x, y, w, h);
  EXPECT_EQ(7 + 8 + 9 + 10, x + y + w + h);  // docked: untouched
  server.initiateUndocking(0, 0, client.get());
  client->setUndockedPlacement(0, 0, 0, 0);
  client->setUndockedPlacement(50, 60, 400, 300);
  client->getUndockedPlacement(x, y, w, h);
  EXPECT_EQ(50, x);
  EXPECT_EQ(60, y);
  EXPECT_EQ(400, w);
  EXPECT_EQ(300, h);
}

}  // namespace

namespace {

TEST(SkinDockClientSizeTest, TheSizeBecomesTheMainContainersDesignSizeBelowTheDockBar) {
  TestDockServer server;
  TestDockClient client(32, &server);
  client.create();
  client.createMainContainer();
  client.setLayoutProperty(L"size", L"300,200", -1);
  VRQ::UI::SkinContainer* main = client.getMainContainer();
  ASSERT_NE(nullptr, main);
  EXPECT_EQ(300, main->getInitialWidth());
  EXPECT_EQ(200, main->getInitialHeight());
  EXPECT_EQ(CRect(0, 0, 300, 220), containertest::boundsOf(&client));
  EXPECT_EQ(CRect(0, 20, 300, 220), containertest::boundsOf(main));  // below the floating bar
  server.initiateDocking(0, 0, &client);
  EXPECT_EQ(CRect(0, 20, 400, 300), containertest::boundsOf(main));  // the dock bar keeps its strip
}

}  // namespace
