/*
 * Sends parent windows the messages that controls cause and checks who hears them, in what order
 * and with which answer. Most handlers append a line to a log, either the shared g_heard or a
 * member of the window, and the tests compare it with the expected sequence. The first groups
 * cover reflection, where the parent's object offers a message to the control's object before its
 * own handlers; later ones cover routing by id, code and range, and parent notices. The shared log
 * outlives a test, so it has to be cleared before use.
 */
#include <afxwin.h>
#include <gtest/gtest.h>
#include <mfc/ParentNotice.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WindowFixtures.h"

namespace {

// The parent's message map names this id, so the control must be created with it for the parent's
// entries to match.
const int kControlId = 5;
// One log for parent and control, so the order of entries shows who was asked first.
std::vector<std::string> g_heard;

// A control object that handles some of its own notifications.
class CReflectingControl : public CWnd {
 public:
  BOOL create(CWnd* parent) {
    return Create(nullptr, L"control", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), parent, kControlId);
  }
  // Only the handle is given out in CtlColor, so the brush has to live as long as the control; a
  // local one would be deleted on return.
  CBrush staticBrush{RGB(1, 2, 3)};

 protected:
  afx_msg void OnPlain() { g_heard.push_back("control 1"); }
  // The result of an _EX handler decides the routing: FALSE lets the parent's handler run as well,
  // TRUE ends it at the control.
  afx_msg BOOL OnPassOn() {
    g_heard.push_back("control 2");
    return FALSE;
  }
  afx_msg BOOL OnKeep() {
    g_heard.push_back("control 3");
    return TRUE;
  }
  // A plain notify reflection returns nothing and ends the routing, so the 7 written here is what
  // the sender gets back.
  afx_msg void OnClick(NMHDR*, LRESULT* pResult) {
    g_heard.push_back("control click");
    *pResult = 7;
  }
  afx_msg BOOL OnDoubleClick(NMHDR*, LRESULT*) {
    g_heard.push_back("control double click");
    return FALSE;
  }
  // A null brush means the control has no colour to give and leaves the choice to the parent. Only
  // the static type gets a brush here, so both outcomes can be tested.
  afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor) {
    g_heard.push_back("control colour " + std::to_string(nCtlColor));
    return nCtlColor == CTLCOLOR_STATIC ? static_cast<HBRUSH>(staticBrush.GetSafeHandle()) : nullptr;
  }
  afx_msg void DrawItem(LPDRAWITEMSTRUCT dis) { g_heard.push_back("control draw " + std::to_string(dis->itemID)); }
  afx_msg void MeasureItem(LPMEASUREITEMSTRUCT mis) { mis->itemHeight = 17; }

  DECLARE_MESSAGE_MAP()
};

// Codes 1 to 3 are reflected and 4 is left out on purpose of the test table, which expects it to
// reach the parent alone.
BEGIN_MESSAGE_MAP(CReflectingControl, CWnd)
  ON_CONTROL_REFLECT(1, &CReflectingControl::OnPlain)
  ON_CONTROL_REFLECT_EX(2, &CReflectingControl::OnPassOn)
  ON_CONTROL_REFLECT_EX(3, &CReflectingControl::OnKeep)
  ON_NOTIFY_REFLECT(static_cast<UINT>(-2), &CReflectingControl::OnClick)
  ON_NOTIFY_REFLECT_EX(static_cast<UINT>(-3), &CReflectingControl::OnDoubleClick)
  ON_WM_CTLCOLOR_REFLECT()
  ON_WM_DRAWITEM_REFLECT()
  ON_WM_MEASUREITEM_REFLECT()
END_MESSAGE_MAP()

class CParentWindow : public CWnd {
 public:
  BOOL create() { return CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr); }
  CBrush parentBrush{RGB(9, 9, 9)};

 protected:
  afx_msg void OnCode(UINT nID) { g_heard.push_back("parent " + std::to_string(nID)); }
  afx_msg void OnCode1() { g_heard.push_back("parent 1"); }
  afx_msg void OnCode2() { g_heard.push_back("parent 2"); }
  afx_msg void OnCode3() { g_heard.push_back("parent 3"); }
  afx_msg void OnCode4() { g_heard.push_back("parent 4"); }
  // The parent's 8 differs from the control's 7, so a notification that wrongly travelled on would
  // show in the answer as well as in the log.
  afx_msg void OnClick(NMHDR*, LRESULT* pResult) {
    g_heard.push_back("parent click");
    *pResult = 8;
  }
  afx_msg void OnDoubleClick(NMHDR*, LRESULT* pResult) {
    g_heard.push_back("parent double click");
    *pResult = 9;
  }
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The base class does the reflecting: it offers the message to the control and returns its
    // brush, or null if it gave none. Without this call the control would never be asked.
    HBRUSH reflected = CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
    if (reflected) return reflected;
    // Logged only after the control declined, so a parent colour entry always follows a null
    // answer.
    g_heard.push_back("parent colour " + std::to_string(nCtlColor));
    return static_cast<HBRUSH>(parentBrush.GetSafeHandle());
  }

  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CParentWindow, CWnd)
  ON_CONTROL(1, kControlId, &CParentWindow::OnCode1)
  ON_CONTROL(2, kControlId, &CParentWindow::OnCode2)
  ON_CONTROL(3, kControlId, &CParentWindow::OnCode3)
  ON_CONTROL(4, kControlId, &CParentWindow::OnCode4)
  ON_NOTIFY(static_cast<UINT>(-2), kControlId, &CParentWindow::OnClick)
  ON_NOTIFY(static_cast<UINT>(-3), kControlId, &CParentWindow::OnDoubleClick)
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

class ReflectionTest : public ::testing::Test {
 protected:
  // The parent has to exist before the control can be created as its child.
  void SetUp() override {
    g_heard.clear();
    ASSERT_TRUE(parent.create());
    ASSERT_TRUE(control.create(&parent));
  }
  // Declared before the control, so the control's object is destroyed first, while its parent
  // still exists.
  CParentWindow parent;
  CReflectingControl control;
};

TEST_F(ReflectionTest, ControlCommandsReachTheControlFirstAndThePlainFormsStopThere) {
  struct Case {
    UINT code;
    std::vector<std::string> heard;
  } cases[] = {
      {1, {"control 1"}},               // ON_CONTROL_REFLECT keeps it
      {2, {"control 2", "parent 2"}},   // _EX answering false passes it on
      {3, {"control 3"}},               // _EX answering true keeps it
      {4, {"parent 4"}},                // nothing reflected
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // Each row compares the whole log, so entries from the row before have to go.
    g_heard.clear();
    MfcTest::sendCommand(parent.m_hWnd, control.m_hWnd, c.code);
    EXPECT_EQ(g_heard, c.heard);
  }
}

TEST_F(ReflectionTest, NotificationsFollowTheSameRulesAndCarryTheAnswer) {
  EXPECT_EQ(MfcTest::sendNotify(parent.m_hWnd, control.m_hWnd, static_cast<UINT>(-2)), 7);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"control click"}));
  g_heard.clear();
  // Both handlers run here: the control's answers FALSE without writing a result, so the parent's
  // 9 is returned.
  EXPECT_EQ(MfcTest::sendNotify(parent.m_hWnd, control.m_hWnd, static_cast<UINT>(-3)), 9);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"control double click", "parent double click"}));
}

TEST_F(ReflectionTest, ColoursComeFromTheControlUnlessItGivesNone) {
  HDC hdc = CreateCompatibleDC(nullptr);
  // Sends the colour message as a control would, with the device context in wParam and the
  // control's window in lParam, and reads the result as a brush handle.
  const auto brush = [&](UINT message) {
    return reinterpret_cast<HGDIOBJ>(parent.SendMessage(message, reinterpret_cast<WPARAM>(hdc),
                                                        reinterpret_cast<LPARAM>(control.m_hWnd)));
  };
  EXPECT_EQ(brush(WM_CTLCOLORSTATIC), control.staticBrush.GetSafeHandle());
  EXPECT_EQ(brush(WM_CTLCOLORBTN), parent.parentBrush.GetSafeHandle());
  // The static message, type 6, stops at the control. The button message, type 3, is logged by the
  // control, gets no brush and is then logged by the parent.
  EXPECT_EQ(g_heard, (std::vector<std::string>{"control colour 6", "control colour 3", "parent colour 3"}));
  DeleteDC(hdc);
}

TEST_F(ReflectionTest, OwnerDrawMessagesGoToTheControlObject) {
  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = kControlId;
  dis.itemID = 4;
  // The draw message carries the control's window, by which its object can be found.
  dis.hwndItem = control.m_hWnd;
  EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, kControlId, reinterpret_cast<LPARAM>(&dis)), TRUE);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"control draw 4"}));

  // A MEASUREITEMSTRUCT has no window handle, so the control can be found only through its id.
  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = kControlId;
  parent.SendMessage(WM_MEASUREITEM, kControlId, reinterpret_cast<LPARAM>(&mis));
  EXPECT_EQ(mis.itemHeight, 17u);
}

// Control objects draw, measure and order their own items.
class CDrawnButton : public CButton {
 public:
  std::vector<UINT> drawn;
  void DrawItem(LPDRAWITEMSTRUCT dis) override { drawn.push_back(dis->itemAction); }
};

class CMeasuredList : public CListBox {
 public:
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 21; }
  // The difference serves as the order: negative when the first item sorts before the second, zero
  // when they are equal. With 3 and 5 it gives -2.
  int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
    return static_cast<int>(cis->itemData1) - static_cast<int>(cis->itemData2);
  }
};

TEST(OwnerDrawReflectionTest, ControlObjectsAnswerTheirParentsOwnerDrawMessages) {
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, L"", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
  CDrawnButton button;
  CMeasuredList list;
  // The windows already exist when the objects take them over. From then on the parent's
  // owner-draw messages can reach the overrides through the attached objects.
  ASSERT_TRUE(button.SubclassWindow(MfcTest::ForeignWindow::create(parent.m_hWnd, 31)));
  ASSERT_TRUE(list.SubclassWindow(MfcTest::ForeignWindow::create(parent.m_hWnd, 32)));

  DRAWITEMSTRUCT dis{};
  dis.CtlType = ODT_BUTTON;
  dis.CtlID = 31;
  dis.itemAction = ODA_SELECT;
  dis.hwndItem = button.m_hWnd;
  EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 31, reinterpret_cast<LPARAM>(&dis)), TRUE);
  EXPECT_EQ(button.drawn, std::vector<UINT>{ODA_SELECT});

  MEASUREITEMSTRUCT mis{};
  mis.CtlType = ODT_LISTBOX;
  mis.CtlID = 32;
  parent.SendMessage(WM_MEASUREITEM, 32, reinterpret_cast<LPARAM>(&mis));
  EXPECT_EQ(mis.itemHeight, 21u);

  COMPAREITEMSTRUCT cis{};
  cis.CtlType = ODT_LISTBOX;
  cis.CtlID = 32;
  cis.hwndItem = list.m_hWnd;
  cis.itemData1 = 3;
  cis.itemData2 = 5;
  // The negative order must come back through the LRESULT with its sign.
  EXPECT_EQ(parent.SendMessage(WM_COMPAREITEM, 32, reinterpret_cast<LPARAM>(&cis)), -2);
}

// Commands and notifications by id and range, from controls the framework
// did not make.
class CCommandWindow : public CWnd {
 public:
  std::vector<std::string> heard;

 protected:
  afx_msg void OnMenu() { heard.push_back("menu 100"); }
  afx_msg void OnRange(UINT nID) { heard.push_back("range " + std::to_string(nID)); }
  afx_msg void OnClicked() { heard.push_back("clicked 300"); }
  afx_msg void OnChanged() { heard.push_back("changed 300"); }
  afx_msg void OnNotifyRange(UINT nID, NMHDR* hdr, LRESULT*) {
    // The code is unsigned in NMHDR; the cast makes the log show -2 instead of a very large
    // number.
    heard.push_back("notify " + std::to_string(nID) + " code " + std::to_string(static_cast<int>(hdr->code)));
  }

  DECLARE_MESSAGE_MAP()
};

// Id 300 has two entries that differ only in the notification code, and both ranges include their
// end values.
BEGIN_MESSAGE_MAP(CCommandWindow, CWnd)
  ON_COMMAND(100, &CCommandWindow::OnMenu)
  ON_COMMAND_RANGE(200, 210, &CCommandWindow::OnRange)
  ON_BN_CLICKED(300, &CCommandWindow::OnClicked)
  ON_EN_CHANGE(300, &CCommandWindow::OnChanged)
  ON_NOTIFY_RANGE(static_cast<UINT>(-2), 400, 410, &CCommandWindow::OnNotifyRange)
END_MESSAGE_MAP()

TEST(CommandRoutingTest, CommandsMatchTheirIdCodeAndRange) {
  CCommandWindow window;
  ASSERT_TRUE(window.CreateEx(0, nullptr, L"", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
  HWND button = MfcTest::ForeignWindow::create(window.m_hWnd, 300);
  HWND list = MfcTest::ForeignWindow::create(window.m_hWnd, 405);
  // One past the end of the notify range 400 to 410, so its notification must not be heard.
  HWND outside = MfcTest::ForeignWindow::create(window.m_hWnd, 411);

  window.SendMessage(WM_COMMAND, MAKEWPARAM(100, 0), 0);  // a menu item
  // The high word is 1 for an accelerator and 0 for a menu item; with no control in lParam both
  // count as the same kind of command.
  window.SendMessage(WM_COMMAND, MAKEWPARAM(205, 1), 0);  // an accelerator
  window.SendMessage(WM_COMMAND, MAKEWPARAM(211, 0), 0);  // outside the range
  MfcTest::sendCommand(window.m_hWnd, button, 0);         // BN_CLICKED
  MfcTest::sendCommand(window.m_hWnd, button, 0x300);     // EN_CHANGE
  MfcTest::sendCommand(window.m_hWnd, button, 0x400);     // no entry
  MfcTest::sendNotify(window.m_hWnd, list, static_cast<UINT>(-2));
  MfcTest::sendNotify(window.m_hWnd, outside, static_cast<UINT>(-2));
  MfcTest::sendNotify(window.m_hWnd, list, static_cast<UINT>(-3));
  // Four of the nine messages leave no trace: command 211, code 0x400, the window with id 411 and
  // the notify code -3.
  EXPECT_EQ(window.heard, (std::vector<std::string>{"menu 100", "range 205", "clicked 300", "changed 300",
                                                    "notify 405 code -2"}));
}


// Parent notices at windows that leave them to CWnd (WF_PLAINPARENTNOTIFY):
// answered at once only where nothing would have heard them.
class CNoticedParent : public CWnd {
 public:
  BOOL create() {
    // Set before CreateEx, so the flag already holds when the window comes into being.
    m_nFlags |= WF_PLAINPARENTNOTIFY;
    return CreateEx(0, nullptr, L"", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr);
  }
};

class CListeningParent : public CNoticedParent {
 protected:
  afx_msg void OnParentNotify(UINT message, LPARAM) {
    // The low word is the event; for creation and destruction the high word holds the child's id,
    // which would otherwise spoil the number.
    g_heard.push_back("parent heard " + std::to_string(LOWORD(message)));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CListeningParent, CNoticedParent)
  ON_WM_PARENTNOTIFY()
END_MESSAGE_MAP()

class CNoticedChild : public CWnd {
 protected:
  afx_msg void ParentNotify(UINT message, LPARAM) { g_heard.push_back("child heard " + std::to_string(LOWORD(message))); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNoticedChild, CWnd)
  ON_WM_PARENTNOTIFY_REFLECT()
END_MESSAGE_MAP()

TEST(PlainParentNoticeTest, WhatWouldHearANoticeStillHearsIt) {
  g_heard.clear();
  {
    // The class's own handler.
    CListeningParent parent;
    ASSERT_TRUE(parent.create());
    MfcTest::ForeignWindow::create(parent.m_hWnd, 41);
    EXPECT_EQ(g_heard, std::vector<std::string>{"parent heard " + std::to_string(WM_CREATE)});
  }
  g_heard.clear();
  {
    // The child's object, which takes the reflected notice.
    CNoticedParent parent;
    ASSERT_TRUE(parent.create());
    CNoticedChild child;
    ASSERT_TRUE(child.Create(nullptr, L"", WS_CHILD, CRect(0, 0, 10, 10), &parent, 42));
    // Destroyed inside the block, while both objects still exist, so that the notice for
    // WM_DESTROY is in the log before it is checked.
    child.DestroyWindow();
    EXPECT_EQ(g_heard, (std::vector<std::string>{"child heard " + std::to_string(WM_CREATE),
                                                 "child heard " + std::to_string(WM_DESTROY)}));
  }
  {
    // The procedure the framework took the window over from.
    CNoticedParent parent;
    // This window is taken over rather than made through create(), so the flag has to be set by
    // hand before subclassing.
    parent.m_nFlags |= WF_PLAINPARENTNOTIFY;
    ASSERT_TRUE(parent.SubclassWindow(MfcTest::ForeignWindow::create()));
    // Emptied after the takeover, so that only messages passed on to the former procedure from
    // here on are counted.
    MfcTest::ForeignWindow::received().clear();
    HWND child = MfcTest::ForeignWindow::create(parent.m_hWnd, 43);
    auto& received = MfcTest::ForeignWindow::received();
    EXPECT_NE(std::find(received.begin(), received.end(), UINT{WM_PARENTNOTIFY}), received.end());
    ::DestroyWindow(child);
    parent.DestroyWindow();
  }
  g_heard.clear();
  {
    // Nothing to hear it: a window without an object in a plain parent.
    CNoticedParent parent;
    ASSERT_TRUE(parent.create());
    HWND child = MfcTest::ForeignWindow::create(parent.m_hWnd, 44);
    EXPECT_TRUE(::IsWindow(child));
    EXPECT_TRUE(g_heard.empty());
  }
}

// A child window whose object counts the parent notices it hears and asks
// the window layer to pass them over.
class CPassingParent : public CWnd {
 public:
  BOOL create(CWnd* parent, UINT id) {
    if (!Create(nullptr, L"", WS_CHILD, CRect(0, 0, 50, 50), parent, id)) return FALSE;
    // Asked for only once the window exists; a failed Create returns before it.
    PassOverParentNotices();
    return TRUE;
  }
  int heard = 0;

 protected:
  // Counts ahead of the message map, so anything that reaches the object is seen, and then hands
  // the message on for normal handling.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PARENTNOTIFY) ++heard;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Passed over while the object holds the window without an owner of its
// own; an owner set, or another object taking the window, hears them again.
TEST(PlainParentNoticeTest, NoticesPassOverAnObjectOnlyWhileItHoldsItsWindowWithoutAnOwner) {
  // What happens to the window between the request to pass notices over and the creation of the
  // child that causes one.
  enum class Then { Nothing, OwnerSet, Detached };
  struct Case {
    const char* what;
    Then then;
    int heard;
  } cases[] = {
      {"as it asked", Then::Nothing, 0},
      {"an owner set since", Then::OwnerSet, 1},
      {"taken by another object", Then::Detached, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CListeningParent top;
    ASSERT_TRUE(top.create());
    CPassingParent middle;
    ASSERT_TRUE(middle.create(&top, 7));
    CPassingParent other;
    // The window set as owner is the one that is already the parent; the explicit call alone is
    // enough to make the notices heard again.
    if (c.then == Then::OwnerSet) middle.SetOwner(&top);
    if (c.then == Then::Detached) {
      // Detach leaves the window alive without an object. The second object never asked to be
      // passed over, so it hears the notice.
      const HWND window = middle.Detach();
      ASSERT_TRUE(other.Attach(window));
    }
    g_heard.clear();
    // After Detach the first object's handle is null, so the child is created in whichever object
    // holds the window now.
    MfcTest::ForeignWindow::create(middle.m_hWnd ? middle.m_hWnd : other.m_hWnd, 45);
    // Only one of the two objects holds the window, so the sum is that object's count.
    EXPECT_EQ(middle.heard + other.heard, c.heard);
    EXPECT_EQ(g_heard, std::vector<std::string>{"parent heard " + std::to_string(WM_CREATE)})
        << "the notice goes on up either way";
    // The window belongs to the second object by now and is destroyed through it while its parent
    // still exists.
    if (c.then == Then::Detached) other.DestroyWindow();
  }
}

}  // namespace
