// The task list: which links fit and what goes to the "more" menu, running
// links, Tab into, through and out of the strip, and what accessibility
// clients are told.

#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdi/TestFont.h>
#include <mfc/DialogTemplate.h>
#include <win/testing.h>

#include <cwchar>
#include <string>
#include <vector>

#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinDynamicTaskList.h"
#include "support/CaptureLogger.h"
#include "support/UiInput.h"
#include "support/WinEventRecorder.h"
#include "vrqmisc/Command.h"

namespace {

using VRQ::CommandNode;
using VRQ::UI::SkinDynamicTaskList;

// Dispatches the thread's messages as the program's loop does, with the
// windows' PreTranslateMessage first.
void pumpWithPreTranslate(HWND top) {
  MSG m;
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
    if (CWnd::WalkPreTranslateTree(top, &m)) continue;
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
}

// A dialog with two buttons before the task list in the tab order.
class SkinDynamicTaskListTest : public ::testing::Test {
 protected:
  SkinDynamicTaskListTest() {
    mfc::DialogTemplate form(WS_POPUP | WS_VISIBLE, 0, 0, 200, 100, L"");
    form.add(L"Button", L"Before", 101, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 60, 40, 14);
    form.add(L"Button", L"After", 102, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 50, 60, 40, 14);
    dialog.CreateIndirect(form.get(), nullptr);
    tasks.create(&dialog, 9);
    LOGFONTW face{};
    face.lfHeight = -10;  // characters 5 wide, text 10 high
    std::wcsncpy(face.lfFaceName, gdi::kTestFontFace, LF_FACESIZE - 1);
    font = CreateFontIndirectW(&face);
    tasks.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    tasks.setProperty(L"text", L"MoreLk");  // a key without text: 30 wide
    tasks.setBounds(10, 10, 120, 20);
  }
  ~SkinDynamicTaskListTest() override {
    dialog.DestroyWindow();
    DeleteObject(font);
  }

  // Three links each 40 wide, noting what they run.
  CommandNode threeLinks() {
    CommandNode root;
    for (int i = 1; i <= 3; ++i)
      root.addChild(CommandNode(VRQ::Command(-1, L"Link000" + std::to_wstring(i),
                                             VRQ::makeFunctor(note, "link " + std::to_string(i)))));
    return root;
  }
  void show(const CommandNode& commands, int width) {
    tasks.setBounds(10, 10, width, 20);
    tasks.setCommands(commands);
    tasks.updateContextTaskList();
  }
  // Left, top, right, bottom of each visible link.
  std::vector<std::vector<LONG>> visibleRects() {
    std::vector<std::vector<LONG>> rects;
    for (const auto& entry : tasks.getEntries())
      if (entry->visible) rects.push_back({entry->rect.left, entry->rect.top, entry->rect.right, entry->rect.bottom});
    return rects;
  }
  void press(UINT key, bool shift = false) {
    VRQTest::pressKey(key, shift);
    pumpWithPreTranslate(dialog.m_hWnd);
  }

  gdi::ScopedTestFontEverywhere testFont;
  CDialog dialog;
  SkinDynamicTaskList tasks;
  HFONT font = nullptr;
  std::vector<std::string> ran;
  std::function<void(std::string)> note = [this](std::string what) { ran.push_back(what); };
};

TEST_F(SkinDynamicTaskListTest, LinksThatDoNotFitGoToTheMoreLink) {
  show(threeLinks(), 120);
  // 45 + 5 + 40 + 32 > 120: the second link overflows.
  EXPECT_EQ((std::vector<std::vector<LONG>>{{0, 0, 40, 10}, {88, 0, 120, 20}}), visibleRects());
  ASSERT_EQ(4u, tasks.getEntries().size());
  ASSERT_EQ(2u, tasks.getMoreCommands().getNumberOfChildren());
  EXPECT_EQ(L"Link0002", tasks.getMoreCommands().children[0].text);
  EXPECT_EQ(L"Link0003", tasks.getMoreCommands().children[1].text);
  HDC dc = GetDC(tasks.m_hWnd);
  EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), GetPixel(dc, 88, 5)) << "the more text from the link's left edge";
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetPixel(dc, 87, 5));
  ReleaseDC(tasks.m_hWnd, dc);

  show(threeLinks(), 150);
  EXPECT_EQ((std::vector<std::vector<LONG>>{{0, 0, 40, 10}, {45, 0, 85, 10}, {90, 0, 130, 10}}), visibleRects())
      << "the last link needs no room for the more link";
  EXPECT_FALSE(tasks.getMoreCommands().hasChildren());
}

TEST_F(SkinDynamicTaskListTest, ADisabledLinkTakesOnlyItsSpacing) {
  CommandNode root = threeLinks();
  root.children[1].enabled = false;
  show(root, 150);
  EXPECT_EQ((std::vector<std::vector<LONG>>{{0, 0, 40, 10}, {50, 0, 90, 10}}), visibleRects());
  EXPECT_FALSE(tasks.getMoreCommands().hasChildren()) << "neither in the strip nor in the more menu";

  root.children.insert(root.children.begin(), root.children[0]);
  show(root, 100);  // Link1 fits, the second Link1 overflows: the disabled link stays in the menu
  ASSERT_EQ(3u, tasks.getMoreCommands().getNumberOfChildren());
  EXPECT_FALSE(tasks.getMoreCommands().children[1].enabled);
}

TEST_F(SkinDynamicTaskListTest, AnEmptyTreeLeavesAnEmptyStrip) {
  VRQTest::WinEventRecorder heard;
  tasks.setCommands(CommandNode());
  EXPECT_FALSE(tasks.updateContextTaskList());
  EXPECT_TRUE(tasks.getEntries().empty());
  EXPECT_EQ(1u, heard.events().size());
  EXPECT_EQ(static_cast<DWORD>(EVENT_OBJECT_REORDER), heard.events()[0].event);
  HDC dc = GetDC(tasks.m_hWnd);
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetPixel(dc, 5, 5));
  ReleaseDC(tasks.m_hWnd, dc);
}

TEST_F(SkinDynamicTaskListTest, TheMoreLinkOpensTheRestAsAMenu) {
  show(threeLinks(), 120);
  std::string seen;
  POINT at{};
  {
    win::ScopedMenuAnswer answer([&](win::MenuLoopControl& loop) {
      for (int i = 0; i < GetMenuItemCount(loop.menu()); ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_DATA;
        GetMenuItemInfoW(loop.menu(), static_cast<UINT>(i), TRUE, &info);
        const std::wstring& text = reinterpret_cast<VRQ::UI::SkinMenu::SkinMenuItem*>(info.dwItemData)->text_;
        seen += std::string(text.begin(), text.end()) + " ";
      }
      RECT r;
      GetWindowRect(loop.popupWindows().front(), &r);
      at = POINT{r.left, r.top};
      loop.chooseCommand(14001);
    });
    tasks.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 5));
    tasks.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(100, 5));
  }
  EXPECT_EQ("Link0002 Link0003 ", seen);
  POINT corner{120, 20};
  tasks.ClientToScreen(&corner);
  EXPECT_EQ(corner.x, at.x) << "under the more link's bottom right corner";
  EXPECT_EQ(corner.y, at.y);
  pumpWithPreTranslate(dialog.m_hWnd);
  EXPECT_EQ(std::vector<std::string>{"link 3"}, ran);

  tasks.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  tasks.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 5));  // a hidden link's old place
  EXPECT_EQ((std::vector<std::string>{"link 3", "link 1"}), ran);
}

TEST_F(SkinDynamicTaskListTest, TheLinkUnderTheMouseShowsItsHoverAndPressedLook) {
  tasks.setProperty(L"hovertextcolor", L"0, 0, 255");
  tasks.setProperty(L"hoverbackgroundcolor", L"200, 220, 255");
  tasks.setProperty(L"clickedtextcolor", L"255, 0, 0");
  tasks.setProperty(L"clickedbackgroundcolor", L"255, 230, 230");
  show(threeLinks(), 150);
  // The second link covers 45 to 85; its first glyph covers columns 45 to 48.
  auto pixel = [this](int x, int y) {
    tasks.UpdateWindow();
    HDC dc = GetDC(tasks.m_hWnd);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(tasks.m_hWnd, dc);
    return colour;
  };
  tasks.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(50, 5));
  EXPECT_EQ(RGB(0, 0, 255), pixel(45, 5));
  EXPECT_EQ(RGB(200, 220, 255), pixel(49, 5)) << "between two glyphs";
  EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), pixel(0, 5)) << "the other links keep their look";
  tasks.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 5));
  EXPECT_EQ(RGB(255, 0, 0), pixel(45, 5));
  EXPECT_EQ(RGB(255, 230, 230), pixel(49, 5));
  EXPECT_EQ(tasks.m_hWnd, ::GetCapture());
  tasks.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(500, 5));
  EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), pixel(45, 5)) << "leaving the strip clears every link";
  EXPECT_EQ(nullptr, ::GetCapture());
}

TEST_F(SkinDynamicTaskListTest, TabEntersTheStripMovesOverTheVisibleLinksAndLeavesIt) {
  show(threeLinks(), 120);
  VRQTest::WinEventRecorder heard;
  ::SetFocus(dialog.GetDlgItem(102)->m_hWnd);
  press(VK_TAB);
  ASSERT_EQ(tasks.m_hWnd, ::GetFocus());
  EXPECT_TRUE(tasks.getEntries()[0]->focused) << "the first visible link";
  press(VK_TAB);
  EXPECT_FALSE(tasks.getEntries()[0]->focused);
  EXPECT_TRUE(tasks.getEntries()[3]->focused) << "over the hidden links to the more link";
  std::vector<LONG> children;
  for (const auto& e : heard.events())
    if (e.event == EVENT_OBJECT_FOCUS && e.hwnd == tasks.m_hWnd) children.push_back(e.idChild);
  EXPECT_EQ((std::vector<LONG>{1, 4}), children);

  press(VK_TAB);
  EXPECT_EQ(dialog.GetDlgItem(101)->m_hWnd, ::GetFocus()) << "past the last link the dialog moves on";
  for (const auto& entry : tasks.getEntries()) EXPECT_FALSE(entry->focused);

  press(VK_TAB, true);
  ASSERT_EQ(tasks.m_hWnd, ::GetFocus());
  EXPECT_TRUE(tasks.getEntries()[3]->focused) << "Shift+Tab comes in on the last visible link";
  press(VK_TAB, true);
  EXPECT_TRUE(tasks.getEntries()[0]->focused);
  press(VK_SPACE);
  EXPECT_EQ(std::vector<std::string>{"link 1"}, ran);
  press(VK_TAB, true);
  EXPECT_EQ(dialog.GetDlgItem(102)->m_hWnd, ::GetFocus());
  press(VK_SPACE);
  EXPECT_EQ(std::vector<std::string>{"link 1"}, ran) << "Space without a focused link does nothing";
}

TEST_F(SkinDynamicTaskListTest, AccessibilityClientsSeeAToolBarOfButtons) {
  CommandNode root = threeLinks();
  root.children[0].checked = true;
  show(root, 150);
  IAccessible* acc = nullptr;
  ASSERT_EQ(S_OK, AccessibleObjectFromWindow(tasks.m_hWnd, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&acc)));
  auto id = [](LONG v) {
    VARIANT child;
    child.vt = VT_I4;
    child.lVal = v;
    return child;
  };
  LONG count = 0;
  acc->get_accChildCount(&count);
  EXPECT_EQ(4, count);
  BSTR text = nullptr;
  acc->get_accName(id(2), &text);
  EXPECT_EQ(std::wstring(L"Link0002"), text);
  SysFreeString(text);
  acc->get_accName(id(0), &text);
  EXPECT_EQ(std::wstring(), text);
  SysFreeString(text);

  struct RoleCase {
    LONG child;
    LONG role;
    LONG state;
  } cases[] = {
      {0, ROLE_SYSTEM_TOOLBAR, 0},
      {1, ROLE_SYSTEM_CHECKBUTTON, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_CHECKED},
      {2, ROLE_SYSTEM_PUSHBUTTON, STATE_SYSTEM_FOCUSABLE},
      {4, ROLE_SYSTEM_BUTTONMENU, STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_HASPOPUP},
      {100, ROLE_SYSTEM_BUTTONMENU, 0},
  };
  for (const RoleCase& c : cases) {
    VARIANT role, state;
    acc->get_accRole(id(c.child), &role);
    acc->get_accState(id(c.child), &state);
    EXPECT_EQ(c.role, role.lVal) << c.child;
    EXPECT_EQ(c.state, state.lVal) << c.child;
  }

  const std::wstring press = VRQ::Data::ResourcesManager::instance().getString(L"ACCESSIBILITY_PRESS");
  EXPECT_EQ(S_OK, acc->get_accDefaultAction(id(9), &text));
  EXPECT_EQ(press, text);
  SysFreeString(text);
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, acc->get_accDefaultAction(id(0), &text));
  EXPECT_EQ(S_OK, acc->accDoDefaultAction(id(2)));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, acc->accDoDefaultAction(id(0)));
  EXPECT_EQ(std::vector<std::string>{"link 2"}, ran);

  VARIANT end;
  EXPECT_EQ(S_OK, acc->accNavigate(NAVDIR_LASTCHILD, id(0), &end));
  EXPECT_EQ(4, end.lVal);
  EXPECT_EQ(S_OK, acc->accNavigate(NAVDIR_NEXT, id(1), &end));
  EXPECT_EQ(2, end.lVal);
  EXPECT_EQ(S_FALSE, acc->accNavigate(NAVDIR_UP, id(1), &end));
  EXPECT_EQ(S_FALSE, acc->accNavigate(NAVDIR_RIGHT, id(10), &end));

  LONG x, y, w, h;
  acc->accLocation(&x, &y, &w, &h, id(2));
  POINT origin{0, 0};
  tasks.ClientToScreen(&origin);
  // The checked first link is 13 + 40 wide.
  EXPECT_EQ((std::vector<LONG>{origin.x + 58, origin.y, 40, 10}), (std::vector<LONG>{x, y, w, h}));
  VARIANT hit;
  EXPECT_EQ(S_OK, acc->accHitTest(origin.x + 60, origin.y + 5, &hit));
  EXPECT_EQ(2, hit.lVal);
  EXPECT_EQ(S_OK, acc->accHitTest(origin.x + 55, origin.y + 5, &hit));
  EXPECT_EQ(CHILDID_SELF, hit.lVal) << "between the links";
  EXPECT_EQ(S_FALSE, acc->accHitTest(origin.x - 1, origin.y, &hit));

  VRQTest::WinEventRecorder heard;
  EXPECT_EQ(S_FALSE, acc->accSelect(SELFLAG_TAKEFOCUS, id(4))) << "the hidden more link takes no focus";
  EXPECT_EQ(S_OK, acc->accSelect(SELFLAG_TAKEFOCUS, id(3)));
  EXPECT_EQ(tasks.m_hWnd, ::GetFocus());
  VARIANT focus;
  acc->get_accFocus(&focus);
  EXPECT_EQ(3, focus.lVal);
  ASSERT_FALSE(heard.events().empty());
  EXPECT_EQ((VRQTest::WinEventRecord{EVENT_OBJECT_FOCUS, tasks.m_hWnd, OBJID_CLIENT, 3}), heard.events()[0]);
  acc->Release();
}

TEST_F(SkinDynamicTaskListTest, PropertiesBoundsAndCreation) {
  tasks.setProperty(L"bgcolor", L"0, 0, 255");
  EXPECT_EQ(RGB(0, 0, 255), tasks.getBackgroundColor());
  tasks.resetProperties();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), tasks.getBackgroundColor());
  EXPECT_THROW(tasks.setBounds(0, 0, 10, -1), VRQ::UI::InvalidBoundsException);
  EXPECT_THROW(tasks.setLayoutProperty(L"anchor", L"left", 1), VRQ::UI::NotAContainerException);
  EXPECT_THROW(tasks.setProperty(L"imagelist", L"/nowhere/missing.png"), VRQ::UI::InvalidPropertyValueException);
  EXPECT_THROW(tasks.setProperty(L"nonsense", L"1"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_EQ(9, tasks.getID());
  EXPECT_NE(nullptr, tasks.GetDlgItem(1)) << "its menu window";
  SkinDynamicTaskList orphan;
  EXPECT_THROW(orphan.create(nullptr, 3), VRQ::UI::CreateSkinDynamicTaskListException);
}

}  // namespace
