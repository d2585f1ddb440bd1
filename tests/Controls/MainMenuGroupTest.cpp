// The main-menu group: a row of menu buttons that the keyboard (Alt, the
// arrows, mnemonics, Escape) and the mouse use as a menu bar, with the menus
// themselves answered by a script.

#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/testing.h>

#include <functional>
#include <utility>
#include <vector>

#include "SkinTestParent.h"
#include "Controls/MainMenuGroup.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinOrder.h"
#include "support/CaptureLogger.h"
#include "support/UiInput.h"

namespace {

using VRQ::UI::MainMenuGroup;
using VRQ::UI::SkinButton;
using VRQTest::pumpTranslated;

// The main window's part in it: the group sees every message first and the
// window hears the commands.
class MenuBarWindow : public CWnd {
 public:
  MenuBarWindow() { CreateEx(0, nullptr, L"main", WS_POPUP | WS_VISIBLE, 40, 40, 400, 100, nullptr, nullptr); }
  ~MenuBarWindow() override { DestroyWindow(); }

  BOOL PreTranslateMessage(MSG* msg) override {
    if (group.preTranslateMessage(msg)) return TRUE;
    return CWnd::PreTranslateMessage(msg);
  }

  MainMenuGroup group;
  std::vector<int> commands;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

enum { File, Edit, View, Tools, ButtonCount };

class MainMenuGroupTest : public ::testing::Test {
 protected:
  MainMenuGroupTest() {
    const wchar_t* texts[ButtonCount] = {L"&File", L"&Edit", L"&View", L"&Tools"};
    for (int i = 0; i < ButtonCount; ++i) {
      buttons[i].create(&window, 10 + i);
      buttons[i].setText(texts[i]);
      buttons[i].setBounds(10 + 60 * i, 10, 50, 20);
      // A window of another kind sits among the buttons.
      if (i == Edit) separator.Create(L"STATIC", L"", WS_CHILD | WS_VISIBLE, RECT{120, 10, 125, 30}, &window, 99);
    }
    file.CreatePopupMenu();
    recent.CreatePopupMenu();
    recent.AppendMenu(MF_STRING, 111, L"&One");
    file.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(recent.GetSafeHmenu()), L"&Recent");
    file.AppendMenu(MF_STRING, 101, L"&Open");
    edit.CreatePopupMenu();
    edit.AppendMenu(MF_STRING, 201, L"&Copy");
    edit.AppendMenu(MF_STRING, 202, L"&Paste");
    view.CreatePopupMenu();
    view.AppendMenu(MF_STRING, 301, L"&Zoom");
    buttons[File].setMenu(&file);
    buttons[Edit].setMenu(&edit);
    buttons[View].setMenu(&view);
    for (SkinButton& button : buttons) window.group.addButton(&button);
    window.group.setOwnerWindow(&window);
    window.SetForegroundWindow();
    window.SetFocus();
    pumpTranslated();
  }
  ~MainMenuGroupTest() override {
    for (SkinButton& button : buttons) button.setMenu(nullptr);
  }

  void press(UINT key, bool alt = false) {
    VRQTest::pressKey(key, false, false, alt);
    pumpTranslated();
  }
  SkinButton* tracked() const { return window.group.getTrackedButton(); }
  // Each menu that opens runs the next step (inside its own loop); one
  // more than the script has is cancelled.
  std::function<void(win::MenuLoopControl&)> script(std::vector<std::function<void()>> steps) {
    return [this, steps](win::MenuLoopControl& menu) {
      opened.push_back(menu.menu());
      if (opened.size() <= steps.size())
        steps[opened.size() - 1]();
      else
        menu.cancel();
    };
  }
  static std::function<void()> keys(std::vector<UINT> sequence) {
    return [sequence] {
      for (UINT key : sequence) VRQTest::pressKey(key);
    };
  }

  MenuBarWindow window;
  SkinButton buttons[ButtonCount];
  CWnd separator;
  CMenu file, recent, edit, view;
  std::vector<HMENU> opened;
};

TEST_F(MainMenuGroupTest, AltAloneHighlightsTheFirstButtonAndTheArrowsWalkTheRow) {
  EXPECT_EQ(0u, buttons[File].GetStyle() & WS_TABSTOP) << "the buttons leave the tab order";
  press(VK_MENU);
  EXPECT_TRUE(window.group.isTracking());
  EXPECT_EQ(&buttons[File], tracked());
  EXPECT_EQ(SkinButton::STATE_HOVER, buttons[File].getButtonState());

  const struct {
    UINT key;
    int expected;
  } walk[] = {{VK_RIGHT, Edit}, {VK_RIGHT, View}, {VK_RIGHT, Tools},
              {VK_RIGHT, File}, {VK_LEFT, Tools}, {VK_LEFT, View}};
  for (const auto& step : walk) {
    press(step.key);
    EXPECT_EQ(&buttons[step.expected], tracked()) << "to button " << step.expected;
  }
  EXPECT_EQ(SkinButton::STATE_NORMAL, buttons[Tools].getButtonState()) << "the button left is normal again";

  buttons[Tools].ShowWindow(SW_HIDE);
  buttons[File].EnableWindow(FALSE);
  press(VK_RIGHT);
  EXPECT_EQ(&buttons[Edit], tracked()) << "hidden and disabled buttons are passed over";

  press(VK_ESCAPE);
  EXPECT_FALSE(window.group.isTracking());
  EXPECT_EQ(nullptr, tracked());
  EXPECT_TRUE(opened.empty());
}

// Skinning places each button on top of those before it; the arrows still
// walk the row in the order the skin placed it.
TEST_F(MainMenuGroupTest, TheArrowsWalkTheRowInTheOrderTheSkinPlacedIt) {
  for (SkinButton& button : buttons) {
    button.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    VRQ::UI::rememberSkinOrder(button.m_hWnd);
  }
  press(VK_MENU);
  ASSERT_EQ(&buttons[File], tracked());
  for (const auto& step : {std::pair<UINT, int>{VK_RIGHT, Edit}, {VK_RIGHT, View}, {VK_RIGHT, Tools},
                           {VK_RIGHT, File}, {VK_LEFT, Tools}}) {
    press(step.first);
    EXPECT_EQ(&buttons[step.second], tracked()) << "to button " << step.second;
  }
  press(VK_ESCAPE);
}

// The application hands the main window the messages of every window. An
// Alt+F4 that closes another window (under a window manager the F4 never
// reaches the client) leaves its Alt release to the main window, which does
// not make the bar take the letters typed next.
TEST_F(MainMenuGroupTest, AnAltPressedInAnotherWindowLeavesTheBarAlone) {
  const LPARAM kAltHeld = 0x20000001;
  const auto message = [](HWND hwnd, UINT id, WPARAM key, LPARAM flags) {
    MSG msg{};
    msg.hwnd = hwnd;
    msg.message = id;
    msg.wParam = key;
    msg.lParam = flags;
    return msg;
  };
  CWnd room;
  ASSERT_TRUE(room.CreateEx(0, nullptr, L"room", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100, nullptr, nullptr));
  MSG altDown = message(room.m_hWnd, WM_SYSKEYDOWN, VK_MENU, kAltHeld);
  EXPECT_FALSE(window.group.preTranslateMessage(&altDown)) << "the other window's keys are its own";
  room.DestroyWindow();
  MSG altUp = message(window.m_hWnd, WM_SYSKEYUP, VK_MENU, static_cast<LPARAM>(0xC0000001));
  window.group.preTranslateMessage(&altUp);
  EXPECT_FALSE(window.group.isTracking());
  MSG letter = message(window.m_hWnd, WM_KEYDOWN, 'E', 1);
  EXPECT_FALSE(window.group.preTranslateMessage(&letter)) << "a letter typed into the main window is text";
  EXPECT_TRUE(opened.empty());

  // The main window's own Alt still starts it; a key in another window ends it.
  press(VK_MENU);
  ASSERT_TRUE(window.group.isTracking());
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, nullptr, L"other", WS_POPUP | WS_VISIBLE, 300, 300, 100, 100, nullptr, nullptr));
  MSG typed = message(other.m_hWnd, WM_KEYDOWN, 'E', 1);
  EXPECT_FALSE(window.group.preTranslateMessage(&typed));
  EXPECT_FALSE(window.group.isTracking());
  EXPECT_EQ(nullptr, tracked());
  other.DestroyWindow();
}

// An Alt release whose press the main window never heard: pressed in a
// window that closed under it (held past an Alt+F4), or taken with a key the
// window manager kept (Alt+Tab back to the main window). Neither at the
// start nor after the bar was used does it start menu-bar mode.
TEST_F(MainMenuGroupTest, AnAltReleaseWithoutItsPressLeavesTheBarAlone) {
  MSG altUp{};
  altUp.hwnd = window.m_hWnd;
  altUp.message = WM_SYSKEYUP;
  altUp.wParam = VK_MENU;
  altUp.lParam = static_cast<LPARAM>(0xC0000001);
  MSG first = altUp;
  EXPECT_TRUE(window.group.preTranslateMessage(&first));
  EXPECT_FALSE(window.group.isTracking()) << "at the start";

  press(VK_MENU);
  ASSERT_TRUE(window.group.isTracking());
  press(VK_MENU);
  ASSERT_FALSE(window.group.isTracking());
  MSG later = altUp;
  window.group.preTranslateMessage(&later);
  EXPECT_FALSE(window.group.isTracking()) << "after the bar was used";
  EXPECT_EQ(nullptr, tracked());
  press(VK_MENU);
  EXPECT_TRUE(window.group.isTracking()) << "Alt pressed and released in the window still starts it";
  press(VK_ESCAPE);
}

TEST_F(MainMenuGroupTest, AltInMenuBarModeEndsItAndF10DoesNothing) {
  press(VK_MENU);
  ASSERT_TRUE(window.group.isTracking());
  press(VK_MENU);
  EXPECT_FALSE(window.group.isTracking()) << "releasing Alt does not start it again";
  EXPECT_EQ(nullptr, tracked());
  press(VK_MENU);
  EXPECT_TRUE(window.group.isTracking()) << "the next Alt does";
  press(VK_ESCAPE);

  press(VK_F10);
  EXPECT_FALSE(window.group.isTracking());
  press('F');
  EXPECT_TRUE(opened.empty()) << "a mnemonic without Alt outside menu-bar mode is no menu key";
}

TEST_F(MainMenuGroupTest, AltAndAMnemonicOpensThatMenuAtOnce) {
  win::ScopedMenuAnswer answer(script({[] { VRQTest::pressKey('P'); }}));
  press('E', true);
  EXPECT_EQ(std::vector<HMENU>{edit.GetSafeHmenu()}, opened);
  EXPECT_EQ(std::vector<int>{202}, window.commands);
  EXPECT_FALSE(window.group.isTracking());
  EXPECT_EQ(nullptr, tracked());

  press('Q', true);
  EXPECT_EQ(1u, opened.size()) << "no button has that mnemonic";
  EXPECT_FALSE(window.group.isTracking());
}

TEST_F(MainMenuGroupTest, ArrowsMoveBetweenOpenMenusAndEscapeStepsBack) {
  win::ScopedMenuAnswer answer(script({keys({VK_RIGHT}), keys({VK_LEFT}), keys({VK_ESCAPE})}));
  press(VK_MENU);
  press(VK_DOWN);
  EXPECT_EQ((std::vector<HMENU>{file.GetSafeHmenu(), edit.GetSafeHmenu(), file.GetSafeHmenu()}), opened);
  EXPECT_TRUE(window.group.isTracking()) << "Escape closed the menu and left its button highlighted";
  EXPECT_EQ(&buttons[File], tracked());
  press(VK_ESCAPE);
  EXPECT_FALSE(window.group.isTracking());
  EXPECT_EQ(nullptr, tracked());
  EXPECT_TRUE(window.commands.empty());
}

TEST_F(MainMenuGroupTest, ASubMenuTakesRightAndLeftBeforeTheBar) {
  {
    win::ScopedMenuAnswer answer(script({keys({VK_DOWN, VK_RIGHT, VK_RETURN})}));
    press(VK_MENU);
    press(VK_RETURN);
  }
  EXPECT_EQ(std::vector<HMENU>{file.GetSafeHmenu()}, opened) << "Right opened the sub-menu, not the next menu";
  EXPECT_EQ(std::vector<int>{111}, window.commands);
  EXPECT_FALSE(window.group.isTracking());

  // Left closes the sub-menu, the next Left leaves for the last button: a
  // command button, which stays highlighted until Enter runs it.
  opened.clear();
  window.commands.clear();
  win::ScopedMenuAnswer answer(script({keys({VK_DOWN, VK_RIGHT, VK_LEFT, VK_LEFT})}));
  press(VK_MENU);
  press(VK_UP);
  EXPECT_EQ(std::vector<HMENU>{file.GetSafeHmenu()}, opened);
  EXPECT_TRUE(window.group.isTracking());
  EXPECT_EQ(&buttons[Tools], tracked());
  press(VK_RETURN);
  pumpTranslated();
  EXPECT_EQ(std::vector<int>{10 + Tools}, window.commands);
  EXPECT_FALSE(window.group.isTracking());
}

TEST_F(MainMenuGroupTest, TheMouseSwitchesMenusByMovingAndClosesThemByClicking) {
  win::ScopedMenuAnswer answer(script({[this] {
                                         VRQTest::moveMouseTo(buttons[File].m_hWnd, POINT{5, 5});
                                         VRQTest::moveMouseTo(buttons[Edit].m_hWnd, POINT{5, 5});
                                       },
                                       [this] {
                                         VRQTest::clickAt(buttons[Edit].m_hWnd, POINT{8, 8});
                                       }}));
  VRQTest::moveMouseTo(buttons[View].m_hWnd, POINT{5, 5});
  pumpTranslated();
  EXPECT_EQ(&buttons[View], tracked()) << "the mouse over a button highlights it";
  VRQTest::moveMouseTo(window.m_hWnd, POINT{390, 90});
  pumpTranslated();
  EXPECT_EQ(nullptr, tracked());

  VRQTest::clickAt(buttons[File].m_hWnd, POINT{5, 5});
  pumpTranslated();
  EXPECT_EQ((std::vector<HMENU>{file.GetSafeHmenu(), edit.GetSafeHmenu()}), opened);
  EXPECT_FALSE(window.group.isTracking()) << "the click on the open button closed its menu";
  EXPECT_TRUE(window.commands.empty());

  VRQTest::clickAt(buttons[Tools].m_hWnd, POINT{5, 5});
  pumpTranslated();
  EXPECT_EQ(std::vector<int>{10 + Tools}, window.commands) << "a button without a menu is a command";
}

TEST_F(MainMenuGroupTest, ACommandNeedsAnOwner) {
  VRQTest::ScopedCapture capture;
  MainMenuGroup orphan;
  orphan.addButton(&buttons[Tools]);
  orphan.addButton(&buttons[Tools]);
  EXPECT_EQ(&buttons[Tools], orphan.getFirstTrackingButton());
  EXPECT_EQ(&buttons[Tools], orphan.processHotKey(L'T'));
  EXPECT_EQ(nullptr, orphan.processHotKey(L't')) << "mnemonics compare exactly";
  orphan.trackMenu(&buttons[Tools]);
  EXPECT_TRUE(capture.logger().contains("Cannot post a command to NULL owner"));
  orphan.postCommand(nullptr);
  EXPECT_TRUE(capture.logger().contains("Cannot post a command of NULL button"));
  pumpTranslated();
  EXPECT_TRUE(window.commands.empty());
}

}  // namespace
