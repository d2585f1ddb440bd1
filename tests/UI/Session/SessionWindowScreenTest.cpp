// The session window on an X server as a person sees it: the Call menu open
// during an active call, in the theme without the call dock, drawn with the
// test font and compared with its reference picture. QUENBY_UPDATE_PICTURES=1
// writes the reference instead; QUENBY_LOOK_PICTURES=<folder> draws it with
// the real fonts into that folder without comparing.
#include <display/Display.h>
#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>
#include <kernel/thread.h>
#include <win/testing.h>

#include <algorithm>
#include <string>

#include "Misc/StringUtils.h"
#include "SessionWindowFixture.h"
#include "UI/CallView/CallView.h"
#include "support/MessagePump.h"
#include "support/X11Screen.h"
// Xlib last: its macros would clash with the names above.
#include "support/X11Capture.h"

namespace VRQTest {
namespace {

using VRQ::UI::InSessionWindow;

class SessionWindowScreenTest : public SessionWindowTest {
 protected:
  void SetUp() override { server_.put(); }
  void TearDown() override {
    window.reset();
    pumpUntilIdle();
    server_.takeOff();
  }

  // Compares the screen's rectangle with the reference picture.
  void expectReference(const RECT& r, const std::string& name) {
    display::sync();
    EXPECT_TRUE(VRQTest::screenDrawnAsReference(server_.name(), r, QUENBY_UISESSION_DATA, name));
  }

  X11Screen server_{"800x600x24"};
  gdi::ScopedVisualStyle style_{gdi::VisualStyle::flatDefault()};
};

TEST_F(SessionWindowScreenTest, TheCallMenuDuringAnActiveCallLooksAsItsReference) {
  InSessionWindow& w = open();
  newCall(false);
  callStatus(6);
  w.onEventStatusChanged(27);
  w.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  w.ShowWindow(SW_SHOWNA);
  ::RedrawWindow(w.m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pumpUntilIdle();
  display::sync();
  RECT frame{};
  w.GetWindowRect(&frame);
  // From the menu bar down: the bar and the menu dropped from it.
  RECT client{};
  w.GetClientRect(&client);
  POINT under{client.left + 4, client.top};
  ::ClientToScreen(w.m_hWnd, &under);
  frame.top = under.y - ::GetSystemMetrics(SM_CYMENU);
  bool captured = false;
  win::ScopedMenuAnswer answer([&](win::MenuLoopControl& menu) {
    RECT all = frame;
    for (HWND popup : menu.popupWindows()) {
      RECT r{};
      ::GetWindowRect(popup, &r);
      all = RECT{std::min(all.left, r.left), std::min(all.top, r.top), std::max(all.right, r.right),
                 std::max(all.bottom, r.bottom)};
    }
    expectReference(all, "session-call-menu.png");
    captured = true;
    menu.cancel();
  });
  // The Call menu as it drops from the bar's first entry.
  w.menu(InSessionWindow::CallMenu).trackPopup(TPM_LEFTALIGN | TPM_TOPALIGN, under.x, under.y, &w);
  pumpUntilIdle();
  EXPECT_TRUE(captured);
}

TEST_F(SessionWindowScreenTest, ACstaCallInItsSessionWindowLooksAsItsReference) {
  InSessionWindow& w = open(InSessionWindow::Id::cstaInSessionWindowID);
  ASSERT_NE(nullptr, w.callView());
  // An outgoing call on the PBX's desk phone, answered and held a minute.
  VRQ::Controller::CallController::CallInfo info;
  w.callView()->handleNewCall(info);
  w.callView()->onCallStatusChanged(6);
  VRQ::Controller::InSessionController::FeatureActivation call;
  call.features = VRQ::Controller::InSessionController::FeatureCall;
  call.active = true;
  w.onActivated(call);
  win::AdvanceClock(65 * 1000);
  w.SetWindowPos(nullptr, 20, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  w.ShowWindow(SW_SHOWNA);
  ::RedrawWindow(w.m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pumpUntilIdle();
  RECT frame{};
  w.GetWindowRect(&frame);
  expectReference(frame, "session-csta-call.png");
}

}  // namespace
}  // namespace VRQTest
