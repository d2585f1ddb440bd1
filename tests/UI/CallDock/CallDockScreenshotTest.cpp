// The call dock on an X server, as a person sees it: with a name typed and
// the drop list open on the contacts found, and with the redial list open
// after two calls. Each capture is compared with its reference picture
// (flat look, test font); QUENBY_UPDATE_PICTURES=1 writes the references
// instead, and QUENBY_LOOK_PICTURES=<folder> draws them with the real fonts
// into that folder without comparing.

#include <display/Display.h>
#include <gdi/VisualStyle.h>

#include "CallDockFixture.h"

#include "support/X11Screen.h"
#include "vrqdata/Directory.h"
#include "vrqdata/SessionLog.h"
// Xlib last: its macros would clash with the names above.
#include "support/X11Capture.h"

namespace {

using VRQ::Data::Directory;

CRect windowRectOf(CWnd& window) {
  CRect r;
  window.GetWindowRect(&r);
  return r;
}

RECT screenRect(HWND window) {
  RECT r;
  ::GetWindowRect(window, &r);
  return r;
}

class CallDockScreenshotTest : public CallDockNewCallTest {
 protected:
  void SetUp() override { server_.put(); }
  void TearDown() override {
    calls.clear();
    dock.reset();
    host.reset();
    VRQTest::pumpUntilIdle();
    server_.takeOff();
  }
  // The dock in its own frame, on the screen; the pictures are of the dock.
  void showDock() {
    open(false);
    CWnd& frame = dock->getUndockFrame();
    frame.SetWindowPos(nullptr, 40, 40, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    dock->ShowWindow(SW_SHOWNA);
    frame.ShowWindow(SW_SHOWNA);
  }
  void drawn() {
    VRQTest::pumpUntilIdle();
    display::sync();
  }

  VRQTest::X11Screen server_{"800x600x24"};
  gdi::ScopedVisualStyle style_{gdi::VisualStyle::flatDefault()};
};

TEST_F(CallDockScreenshotTest, TheDockWithANameTypedAndItsDropListOpen) {
  allow(VRQ::Data::ServicePackage::Calls | VRQ::Data::ServicePackage::InstantMessaging);
  showDock();
  Directory::Contact ann;
  ann.nickname = L"ann";
  ann.firstName = L"Ann";
  ann.lastName = L"Lee";
  ann.primaryContact = L"sip:ann.lee@one.example";
  ann.mobile = L"+1 555 0199";
  Directory::Contact andy;
  andy.nickname = L"andy";
  andy.firstName = L"Andy";
  andy.primaryContact = L"sip:andy@one.example";
  CWnd& combo = dock->control(CallDock::Id::callDockDialCombo);
  combo.SetFocus();
  HWND field = ::GetWindow(combo.GetSafeHwnd(), GW_CHILD);
  ASSERT_NE(nullptr, field);
  for (const wchar_t ch : std::wstring(L"an")) ::SendMessage(field, WM_CHAR, ch, 0);
  dock->onContactsUpdated({{ann, andy}, {}, {}});
  combo.SendMessage(CB_SHOWDROPDOWN, TRUE, 0);
  drawn();
  COMBOBOXINFO info = {};
  info.cbSize = sizeof info;
  ::GetComboBoxInfo(combo.GetSafeHwnd(), &info);
  ASSERT_NE(nullptr, info.hwndList);
  RECT r = screenRect(dock->GetSafeHwnd());
  const RECT list = screenRect(info.hwndList);
  r.bottom = std::max(r.bottom, list.bottom);
  r.right = std::max(r.right, list.right);
  EXPECT_TRUE(VRQTest::screenDrawnAsReference(server_.name(), r, QUENBY_UICALLDOCK_DATA, "call-dock-typed.png"));
  combo.SendMessage(CB_SHOWDROPDOWN, FALSE, 0);
}

TEST_F(CallDockScreenshotTest, TheRedialListAfterTwoCalls) {
  allow(VRQ::Data::ServicePackage::Calls);
  VRQ::Data::SessionLog& log = VRQ::Data::SessionLog::instance();
  for (const wchar_t* who : {L"Ann Lee", L"Bob Ray"}) {
    VRQ::Data::CallLogger::CallLogEntry entry;
    entry.isIncoming = false;
    entry.displayName = who;
    entry.address = VRQ::FullSipAddress(std::wstring(L"sip:") + (who[0] == L'A' ? L"ann" : L"bob") + L"@one.example");
    entry.time = 1700000000;  // the picture's date is fixed
    log.addCallLogEntry(entry);
  }
  showDock();
  dock->onShowRedial();
  dock->onShowOutgoingRedial();
  dock->redialList(false).setSelected(0);
  drawn();
  EXPECT_EQ("Bob Ray", VRQ::toUtf8(dock->redialList(false).getItem(0)->getSubItem(0)->getText()));
  EXPECT_TRUE(VRQTest::screenDrawnAsReference(server_.name(), screenRect(dock->GetSafeHwnd()), QUENBY_UICALLDOCK_DATA,
                                              "call-dock-redial.png"));
}

TEST_F(CallDockScreenshotTest, ThePrecedenceRowAsksForItsHeightAndGivesItBack) {
  allow(VRQ::Data::ServicePackage::Calls);
  open();  // in a host that notes what the dock asks of it
  CWnd& row = dock->control(CallDock::Id::callDockPrecedenceContainer);
  CWnd& redial = dock->control(CallDock::Id::callDockShowRedialButton);
  const CRect plainRedial = windowRectOf(redial);
  EXPECT_EQ(0, windowRectOf(row).Height()) << "no precedence levels: no row";

  usePrecedencePackage({{1, "ROUTINE"}, {2, "PRIORITY"}, {3, "IMMEDIATE"}}, 3);
  dock->refreshControlsAvailability();
  dock->refreshControlsAvailability();  // shown already: nothing more asked
  EXPECT_EQ(26, windowRectOf(row).Height());
  EXPECT_GE(windowRectOf(redial).top, windowRectOf(row).bottom) << "the buttons sit below the row";
  EXPECT_EQ(std::vector<int>{26}, host->heightChanges);

  usePrecedencePackage({{1, "ROUTINE"}, {2, "PRIORITY"}}, 0);  // a routine user
  dock->refreshControlsAvailability();
  EXPECT_EQ(0, windowRectOf(row).Height());
  EXPECT_EQ(plainRedial, windowRectOf(redial));
  EXPECT_EQ((std::vector<int>{26, -26}), host->heightChanges);
}

TEST_F(CallDockScreenshotTest, TheDockWithItsPrecedenceRow) {
  usePrecedencePackage({{1, "ROUTINE"}, {2, "PRIORITY"}, {3, "IMMEDIATE"}}, 3);
  showDock();
  dock->refreshControlsAvailability();
  // Undocked, nothing grows the frame: grown here by the row, as the main
  // window grows its dock.
  CWnd& frame = dock->getUndockFrame();
  const CRect before = windowRectOf(frame);
  frame.SetWindowPos(nullptr, 0, 0, before.Width(), before.Height() + 26, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const CRect dockBefore = windowRectOf(*dock);
  dock->SetWindowPos(nullptr, 0, 0, dockBefore.Width(), dockBefore.Height() + 26,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  drawn();
  EXPECT_TRUE(VRQTest::screenDrawnAsReference(server_.name(), screenRect(dock->GetSafeHwnd()), QUENBY_UICALLDOCK_DATA,
                                              "call-dock-precedence.png"));
}

}  // namespace
