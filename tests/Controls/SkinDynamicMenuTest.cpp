// The dynamic menu: command trees become owner-drawn popups with ids from
// 14000, hidden commands stay out at every level, and the chosen command's
// action runs, even when it shows the menu again.

#include <gtest/gtest.h>

#include <afxwin.h>
#include <win/testing.h>

#include <string>
#include <vector>

#include "Misc/FunctorExecutors.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinDynamicMenu.h"
#include "support/CaptureLogger.h"
#include "vrqmisc/Command.h"

namespace {

using VRQ::CommandNode;
using VRQ::UI::SkinDynamicMenu;
using VRQ::UI::SkinMenu;

CommandNode command(int id, const std::wstring& text, VRQ::Functor action = VRQ::Functor()) {
  return CommandNode(VRQ::Command(id, text, action));
}

// One line per entry: "<id> <text>" with " grey", " check" and the entries of
// a sub-menu in brackets; "-" for a separator.
std::string describe(HMENU menu) {
  std::string out;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_DATA | MIIM_SUBMENU;
    GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
    if (!out.empty()) out += ", ";
    if (info.fType & MFT_SEPARATOR) {
      out += "-";
      continue;
    }
    EXPECT_TRUE(info.fType & MFT_OWNERDRAW);
    auto* item = reinterpret_cast<SkinMenu::SkinMenuItem*>(info.dwItemData);
    out += std::to_string(item->id_) + " " + std::string(item->text_.begin(), item->text_.end());
    if (info.fState & MFS_GRAYED) out += " grey";
    if (info.fState & MFS_CHECKED) out += " check";
    if (info.hSubMenu) out += " [" + describe(info.hSubMenu) + "]";
  }
  return out;
}

class SkinDynamicMenuTest : public ::testing::Test {
 protected:
  SkinDynamicMenuTest() : parent(300, 200) { menu.create(&parent, 77); }

  // Shows the menu, notes what it holds and cancels it.
  std::string shownMenu() {
    std::string seen;
    win::ScopedMenuAnswer answer([&seen](win::MenuLoopControl& loop) {
      seen = describe(loop.menu());
      loop.cancel();
    });
    EXPECT_TRUE(menu.showContextMenu(POINT{50, 50}));
    return seen;
  }

  VRQTest::ComponentParent parent;
  SkinDynamicMenu menu;
};

TEST_F(SkinDynamicMenuTest, EveryEntryTakesTheNextIdFrom14000) {
  CommandNode root;
  root.addChild(command(1, L"Call"));
  CommandNode& more = root.addChild(command(2, L"More"));
  more.addChild(command(3, L"Chat"));
  more.addChild(command(4, L"Send"));
  root.addChild(command(5, L"Mail"));
  menu.setCommand(root);
  EXPECT_EQ("14000 Call, 14001 More [14002 Chat, 14003 Send], 14004 Mail", shownMenu());
  EXPECT_EQ("14000 Call, 14001 More [14002 Chat, 14003 Send], 14004 Mail", shownMenu())
      << "showing again starts again at 14000";
}

TEST_F(SkinDynamicMenuTest, HiddenCommandsStayOutAtEveryLevelAndFlagsShow) {
  CommandNode root;
  root.addChild(command(1, L"Call"));
  CommandNode& more = root.addChild(command(3, L"More"));
  more.addChild(command(2, L"Hidden by the skin"));
  more.addChild(command(5, L"Chat"));
  CommandNode& gone = more.addChild(command(7, L"Gone"));
  gone.visible = false;
  gone.addChild(command(8, L"Gone too"));
  root.addChild(command(4, L"Hidden too"));
  CommandNode& line = root.addChild(command(9, L""));
  line.separator = true;
  CommandNode& off = root.addChild(command(6, L"Off"));
  off.enabled = false;
  off.checked = true;
  menu.setProperty(L"invisibleitems", L"2, 4");
  menu.setCommand(root);
  EXPECT_EQ("14000 Call, 14001 More [14002 Chat], -, 14004 Off grey check", shownMenu())
      << "the separator uses up 14003";
}

TEST_F(SkinDynamicMenuTest, TheChosenCommandRunsOnceTheMenuHasClosed) {
  std::vector<std::string> ran;
  auto note = [&ran](std::string what) { ran.push_back(what); };
  CommandNode root;
  root.addChild(command(1, L"Call", VRQ::makeFunctor(note, std::string("call"))));
  CommandNode& more = root.addChild(command(2, L"More"));
  more.addChild(command(3, L"Chat", VRQ::makeFunctor(note, std::string("chat"))));
  menu.setCommand(root);
  {
    win::ScopedMenuAnswer answer(win::ChooseMenuCommand(14002));
    EXPECT_TRUE(menu.showContextMenu(POINT{50, 50}));
  }
  EXPECT_TRUE(ran.empty()) << "the command arrives as a posted WM_COMMAND";
  VRQTest::pump();
  EXPECT_EQ(std::vector<std::string>{"chat"}, ran);
  EXPECT_TRUE(parent.commands.empty()) << "the menu's own window takes the command";

  menu.SendMessage(WM_COMMAND, 14999, 0);
  menu.SendMessage(WM_COMMAND, 14000, 0);
  EXPECT_EQ((std::vector<std::string>{"chat", "call"}), ran) << "unknown ids are ignored";
}

// Notes when the copy of it that an action runs with is destroyed while
// that action still runs.
struct Probe {
  static const Probe* running;
  static bool freedWhileRunning;
  ~Probe() {
    if (running == this) freedWhileRunning = true;
  }
};
const Probe* Probe::running = nullptr;
bool Probe::freedWhileRunning = false;

TEST_F(SkinDynamicMenuTest, AnActionThatShowsItsMenuAgainKeepsRunningOnItsOwnCopy) {
  int shows = 0;
  auto again = [this, &shows](const Probe& probe) {
    Probe::running = &probe;
    ++shows;
    win::ScopedMenuAnswer cancel(win::CancelMenu());
    menu.showContextMenu(POINT{40, 40});  // replaces every item of the menu
    Probe::running = nullptr;
  };
  CommandNode root;
  root.addChild(command(1, L"Again", VRQ::makeFunctor(again, Probe())));
  menu.setCommand(root);
  Probe::freedWhileRunning = false;
  {
    win::ScopedMenuAnswer choose(win::ChooseMenuCommand(14000));
    menu.showContextMenu(POINT{50, 50});
  }
  VRQTest::pump();
  EXPECT_EQ(1, shows);
  EXPECT_FALSE(Probe::freedWhileRunning);
}

TEST_F(SkinDynamicMenuTest, AnEmptyTreeShowsNothingAndKeepsThePreviousMenu) {
  CommandNode root;
  root.addChild(command(1, L"Call"));
  menu.setCommand(root);
  shownMenu();
  menu.setCommand(CommandNode());
  int loops = 0;
  win::ScopedMenuAnswer count([&loops](win::MenuLoopControl& loop) {
    ++loops;
    loop.cancel();
  });
  EXPECT_FALSE(menu.showContextMenu(POINT{50, 50}));
  EXPECT_EQ(0, loops);
  std::vector<std::string> ran;
  root.children[0].action = VRQ::makeFunctor([&ran] { ran.push_back("late"); });
  menu.SendMessage(WM_COMMAND, 14000, 0);
  EXPECT_TRUE(ran.empty()) << "the previous item stays, with its own (empty) action";
}

TEST_F(SkinDynamicMenuTest, CancellingClosesOnlyATrackedMenu) {
  menu.cancelContextMenu();
  MSG m;
  EXPECT_FALSE(PeekMessageW(&m, menu.m_hWnd, WM_CANCELMODE, WM_CANCELMODE, PM_NOREMOVE));

  std::vector<std::string> ran;
  CommandNode root;
  root.addChild(command(1, L"Call", VRQ::makeFunctor([&ran] { ran.push_back("call"); })));
  menu.setCommand(root);
  bool open = false;
  win::ScopedMenuAnswer answer([&](win::MenuLoopControl& loop) {
    open = !loop.popupWindows().empty();
    menu.cancelContextMenu();
  });
  EXPECT_TRUE(menu.showContextMenu(POINT{50, 50}));
  EXPECT_TRUE(open);
  VRQTest::pump();
  EXPECT_TRUE(ran.empty());
}

TEST_F(SkinDynamicMenuTest, PropertiesAndFailures) {
  VRQTest::ScopedCapture capture;
  menu.setProperty(L"imagelist", L"a.png\nb.png");
  std::wstring list;
  menu.getImageList(list);
  EXPECT_EQ(L"a.png\nb.png", list);
  EXPECT_THROW(menu.setProperty(L"textcolor", L"1,2,3"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_TRUE(capture.logger().contains("Invalid property not handled by SkinDynamicMenu"));
  EXPECT_THROW(menu.setLayoutProperty(L"anchor", L"left", 1), VRQ::UI::NotAContainerException);
  menu.resetProperties();
  menu.getImageList(list);
  EXPECT_TRUE(list.empty());
  int x = 1, y = 1, w = 1, h = 1;
  menu.getBounds(x, y, w, h);
  EXPECT_EQ(0, x + y + w + h);
  EXPECT_EQ(77, menu.getID());
  EXPECT_FALSE(menu.IsWindowVisible());

  SkinDynamicMenu orphan;
  EXPECT_THROW(orphan.create(nullptr, 1), VRQ::UI::CreateSkinDynamicMenuException);
  CommandNode root;
  root.addChild(command(1, L"Call"));
  orphan.setCommand(root);
  EXPECT_FALSE(orphan.showContextMenu(POINT{50, 50})) << "no window to track it";
  EXPECT_TRUE(capture.logger().contains("Unable to display context menu "));
}

}  // namespace
