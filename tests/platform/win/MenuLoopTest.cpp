// The popup menu loop: what the owner hears and in which order, choosing
// and cancelling under a script, with injected keys and mouse, owner-drawn
// items, placement, and the loop's manners towards the rest of the queue.

#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/ownerdraw.h>
#include <win/testing.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <vector>

#include "MenuFixtures.h"
#include "RecordingWindow.h"
#include "support/MessagePump.h"
#include "support/UiInput.h"
#include "support/UiThread.h"

using WinTest::Received;
using WinTest::RecordingWindow;
using VRQTest::UiThread;
using WinTest::FileMenu;

namespace {

// Popup menus are run here on a separate UI thread, and the tests compare what the tracking call
// returned with what the owner window heard. A test first puts a scripted answer in scope and
// perhaps a message handler, then calls the fixture's tracking helper, which builds the owner and
// menu, runs the loop and hands back an Outcome. The menu bar tests build their own window and
// read its commands from the log instead. The message log and the handler are shared by all
// recording windows, so readers start at a noted log position and filter by window.
const std::vector<UINT> kMenuMessages = {WM_ENTERMENULOOP, WM_INITMENU,    WM_INITMENUPOPUP, WM_MENUSELECT,
                                         WM_UNINITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND,       WM_MENUCHAR};

// By the time a test sees this, the owner window and both menus have been destroyed. The handles
// serve only as values to compare with those in the recorded messages.
struct Outcome {
  BOOL result = FALSE;
  HWND owner = nullptr;
  HMENU top = nullptr;
  HMENU recent = nullptr;
  std::vector<Received> heard;  // the owner's menu messages, in order

  std::vector<UINT> messages() const {
    std::vector<UINT> out;
    for (const Received& r : heard) out.push_back(r.message);
    return out;
  }
  // The low word of WM_COMMAND's wParam is the item's id, so MAKEWPARAM(21, 0) gives 21. The order
  // of arrival is kept.
  std::vector<UINT> commands() const {
    std::vector<UINT> out;
    for (const Received& r : heard)
      if (r.message == WM_COMMAND) out.push_back(LOWORD(r.wParam));
    return out;
  }
};

class MenuLoopTest : public ::testing::Test {
 protected:
  // The test's answers end with its body: what its windows hear as the UI
  // threads end goes unanswered.
  void TearDown() override { RecordingWindow::setHandler(nullptr); }

  // Tracks the file menu for a visible, active owner on the UI thread, then
  // pumps so that a posted command arrives. `during` runs on the UI thread
  // before tracking, with the owner and the menu.
  Outcome track(UINT flags, std::function<void(Outcome&)> during = nullptr, POINT at = POINT{100, 100},
                TPMPARAMS* params = nullptr) {
    // The references captured here stay valid because the call waits for the lambda's result.
    // Window, menu and loop must all live on this one thread, since a menu can be tracked only for
    // an owner of the calling thread.
    return ui.call([&] {
      Outcome o;
      o.owner = RecordingWindow::createTop(L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
      SetForegroundWindow(o.owner);
      // Showing and activating the owner leaves messages behind. Handling them now keeps them out
      // of the menu loop and ahead of the log position taken below.
      VRQTest::pumpUntilIdle();
      FileMenu m;
      o.top = m.top;
      o.recent = m.recent;
      // This runs before the log position is noted, so whatever it makes the owner hear is left
      // out of the outcome. The handles are already filled in, which lets a handler learn the
      // sub-menu's handle before the loop starts.
      if (during) during(o);
      // Earlier calls in the same test leave their entries in the log, so only those from here on
      // belong to this run.
      size_t from = RecordingWindow::log().size();
      o.result = TrackPopupMenuEx(m.top, flags, at.x, at.y, o.owner, params);
      // The chosen command is posted, not sent, and so is still in the queue when tracking
      // returns. Without this pump the owner would be destroyed before hearing WM_COMMAND.
      VRQTest::pumpUntilIdle();
      std::vector<Received> all = RecordingWindow::log();
      for (size_t i = from; i < all.size(); ++i)
        if (all[i].hwnd == o.owner && std::count(kMenuMessages.begin(), kMenuMessages.end(), all[i].message))
          o.heard.push_back(all[i]);
      // Clearing the handler before the owner goes keeps the test's handler from answering the
      // messages of destruction. It also means a handler lasts for one call, so a test that tracks
      // twice has to set it again.
      RecordingWindow::setHandler(nullptr);
      DestroyWindow(o.owner);
      return o;
    });
  }

  // One thread serves the whole test, so repeated calls share its queue, hooks and menu state. As
  // a member it is destroyed after TearDown, when the handler is already cleared.
  UiThread ui;
};

// WM_MENUSELECT carries the item in the low word and its flags in the high one. An item that opens
// a sub-menu is named by position: Recent is hilite(3, MF_POPUP), which is 3 below and 0x10 | 0x80
// = 0x90 above.
WPARAM hilite(UINT item, UINT flags) { return MAKEWPARAM(item, flags | MF_HILITE); }

TEST_F(MenuLoopTest, ScriptChoosesInASubMenuAndTheCommandIsPostedAfterTheLoop) {
  win::ScopedMenuAnswer answer(win::ChooseMenuCommand(21));
  Outcome o = track(0);
  // Without TPM_RETURNCMD the call reports only success. The chosen id has to be read from the
  // posted command.
  EXPECT_EQ(TRUE, o.result);
  LPARAM top = reinterpret_cast<LPARAM>(o.top), recent = reinterpret_cast<LPARAM>(o.recent);
  HWND w = o.owner;
  // The order is the point of the comparison. Recent is announced with its position in the parent,
  // 3, and is closed before the menu that opened it. The selection with flags 0xFFFF and no menu
  // marks the closing, and the command follows WM_EXITMENULOOP because it is posted.
  std::vector<Received> expected = {
      {w, WM_ENTERMENULOOP, TRUE, 0},
      {w, WM_INITMENU, static_cast<WPARAM>(top), 0},
      {w, WM_INITMENUPOPUP, static_cast<WPARAM>(top), MAKELPARAM(0, FALSE)},
      {w, WM_MENUSELECT, hilite(3, MF_POPUP), top},
      {w, WM_INITMENUPOPUP, static_cast<WPARAM>(recent), MAKELPARAM(3, FALSE)},
      {w, WM_MENUSELECT, hilite(21, MF_CHECKED), recent},
      {w, WM_UNINITMENUPOPUP, static_cast<WPARAM>(recent), 0},
      {w, WM_UNINITMENUPOPUP, static_cast<WPARAM>(top), 0},
      {w, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0},
      {w, WM_EXITMENULOOP, TRUE, 0},
      {w, WM_COMMAND, MAKEWPARAM(21, 0), 0},
  };
  EXPECT_EQ(expected, o.heard);
}

TEST_F(MenuLoopTest, ScriptedAnswersAndTheirResults) {
  // The result alone does not tell a choice from a cancel: without TPM_RETURNCMD both give TRUE,
  // so the commands are checked too. TPM_RETURNCMD gives the id, or 0 for no choice, and posts no
  // command. TPM_NONOTIFY also keeps WM_COMMAND from the owner.
  struct Case {
    const char* name;
    win::MenuAnswer answer;
    UINT flags;
    BOOL result;
    std::vector<UINT> commands;
  } cases[] = {
      {"by command", win::ChooseMenuCommand(12), 0, TRUE, {12}},
      {"by path", win::ChooseMenuPath({3, 0}), 0, TRUE, {20}},
      {"cancel", win::CancelMenu(), 0, TRUE, {}},
      {"return command", win::ChooseMenuCommand(10), TPM_RETURNCMD, 10, {}},
      {"return nothing", win::CancelMenu(), TPM_RETURNCMD, 0, {}},
      {"no notify", win::ChooseMenuCommand(10), TPM_NONOTIFY, TRUE, {}},
      {"greyed then cancel",
       [](win::MenuLoopControl& m) {
         // A refused choice returns false and leaves the menu open, so all three can be tried in
         // one loop. The cancel below is then what ends it.
         EXPECT_FALSE(m.chooseCommand(11));
         EXPECT_FALSE(m.choosePath({2}));  // the separator
         EXPECT_FALSE(m.chooseCommand(99));
         m.cancel();
       },
       TPM_RETURNCMD, 0, {}},
  };
  for (const Case& c : cases) {
    win::ScopedMenuAnswer answer(c.answer);
    Outcome o = track(c.flags);
    EXPECT_EQ(c.result, o.result) << c.name;
    EXPECT_EQ(c.commands, o.commands()) << c.name;
    std::vector<UINT> heard = o.messages();
    // The exit message comes last unless a command follows it. With no command the index is size -
    // 1; with the single command of a successful case it is size - 2. If nothing was heard the
    // index wraps round and `at` throws.
    EXPECT_EQ(static_cast<UINT>(WM_EXITMENULOOP), heard.at(heard.size() - (c.commands.empty() ? 1 : 2))) << c.name;
  }
}

// The item sits in the sub-menu, so a normal run would also announce two popups and their
// selections. With TPM_NONOTIFY those go unheard while entering and leaving the loop are still
// told, and the id still comes back as the result.
TEST_F(MenuLoopTest, NoNotifyLeavesOnlyTheLoopMessages) {
  win::ScopedMenuAnswer answer(win::ChooseMenuCommand(21));
  Outcome o = track(TPM_NONOTIFY | TPM_RETURNCMD);
  EXPECT_EQ(21, o.result);
  EXPECT_EQ((std::vector<UINT>{WM_ENTERMENULOOP, WM_EXITMENULOOP}), o.messages());
}

TEST_F(MenuLoopTest, KeysMoveTheHighlightOpenSubMenusAndChoose) {
  // In the sixth row three Downs reach positions 0, 1 and 3, stepping over the separator at 2.
  // Right opens Recent, Left returns to position 3, Down moves to Exit and Return gives 12. Rows
  // that choose nothing end with Escape, since the loop would otherwise stay open; inside Recent
  // it takes two, one for each menu.
  struct Case {
    std::vector<UINT> keys;
    BOOL result;
  } cases[] = {
      {{VK_DOWN, VK_RETURN}, 10},
      {{VK_UP, VK_RETURN}, 12},                                    // from nothing upwards: the last item
      {{VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE}, 0},               // greyed: highlighted, not chosen
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_RETURN}, 20},     // over the separator into Recent
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, 21},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_LEFT, VK_DOWN, VK_RETURN}, 12},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE}, 0},
      {{'X'}, 12},
      {{'R', 'T'}, 21},
      {{'S', VK_ESCAPE}, 0},  // the mnemonic of a greyed item only highlights it
  };
  for (const Case& c : cases) {
    win::ScopedMenuAnswer answer([&c](win::MenuLoopControl&) {
      for (UINT key : c.keys) VRQTest::pressKey(key);
    });
    Outcome o = track(TPM_RETURNCMD);
    EXPECT_EQ(c.result, o.result) << "keys " << c.keys.size() << " first " << c.keys.front();
  }
}

// A menu of a window's menu bar: Left and Right go to the bar's menu beside
// it (round the ends, past what cannot open), highlighting its first item;
// Right on an item with a sub-menu still opens that.
// A shown owner with the keyboard and a bar of File (Open 10), Edit (More,
// whose Again is 31), a greyed View (Zoom 35) and Help (About 40).
HWND ownerWithMenuBar() {
  // Call this on the UI thread, because the window belongs to the thread that creates it. The
  // caller destroys the window.
  HWND owner = RecordingWindow::createTop(L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu(), edit = CreatePopupMenu(), more = CreatePopupMenu(), view = CreatePopupMenu(),
        help = CreatePopupMenu();
  AppendMenuW(file, MF_STRING, 10, L"&Open");
  AppendMenuW(more, MF_STRING, 31, L"&Again");
  // Edit's first item opens a sub-menu instead of being a command, so a test can tell Right
  // opening a sub-menu from Right moving along the bar.
  AppendMenuW(edit, MF_POPUP, reinterpret_cast<UINT_PTR>(more), L"&More");
  AppendMenuW(view, MF_STRING, 35, L"&Zoom");
  AppendMenuW(help, MF_STRING, 40, L"&About");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"&Edit");
  // View has a real popup behind it and is greyed only in the bar. A test that wrongly opened it
  // would therefore show up as command 35.
  AppendMenuW(bar, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(view), L"&View");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"&Help");
  // From here the window owns the bar, and the bar its popups, so destroying the window frees them
  // all.
  SetMenu(owner, bar);
  SetForegroundWindow(owner);
  VRQTest::pumpUntilIdle();
  return owner;
}

// The commands the owner heard since the log's entry `from`.
std::vector<UINT> commandsHeard(HWND owner, size_t from) {
  // The log covers all recording windows and earlier cases as well, so both the starting entry and
  // the window are needed to pick out this owner's commands.
  std::vector<UINT> heard;
  const std::vector<Received> all = RecordingWindow::log();
  for (size_t i = from; i < all.size(); ++i)
    if (all[i].hwnd == owner && all[i].message == WM_COMMAND) heard.push_back(LOWORD(all[i].wParam));
  return heard;
}

TEST_F(MenuLoopTest, LeftAndRightWalkTheMenuBar) {
  // Moving to a neighbour closes one menu and opens another, and the answer is asked again for the
  // new one. In the third row Edit gets Right and Help opens, Help gets Right and the walk goes
  // round to File, and Return there chooses Open, 10. A sub-menu belongs to the menu that opened
  // it, so the last row needs just one list.
  struct Case {
    std::vector<std::vector<UINT>> keysPerMenu;  // the keys pressed in each menu as it opens
    UINT command;
  } cases[] = {
      {{{VK_RIGHT}, {VK_RETURN}}, 40},            // Edit, then Help
      {{{VK_LEFT}, {VK_RETURN}}, 10},             // Edit, then File
      {{{VK_RIGHT}, {VK_RIGHT}, {VK_RETURN}}, 10},  // round the end, past the greyed View
      {{{VK_LEFT}, {VK_LEFT}, {VK_RETURN}}, 40},
      {{{VK_DOWN, VK_RIGHT, VK_RETURN}}, 31},     // Edit's More opens its sub-menu
  };
  for (const Case& c : cases) {
    const std::vector<UINT> commands = ui.call([&c] {
      HWND owner = ownerWithMenuBar();
      size_t opened = 0;
      win::ScopedMenuAnswer answer([&c, &opened](win::MenuLoopControl&) {
        // A menu opened beyond those listed gets no keys, which keeps the index within the list.
        if (opened < c.keysPerMenu.size())
          for (UINT key : c.keysPerMenu[opened]) VRQTest::pressKey(key);
        ++opened;
      });
      RECT item{};
      // Position 1 is Edit. The rectangle is in screen coordinates, as the lParam of a non-client
      // mouse message must be, so it can be used below without conversion.
      GetMenuItemRect(owner, GetMenu(owner), 1, &item);
      const size_t from = RecordingWindow::log().size();
      // Sending the press runs the menu within this call, while the answer and its counter are
      // still in scope. The resulting command is posted and needs the pump that follows.
      SendMessageW(owner, WM_NCLBUTTONDOWN, HTMENU, MAKELPARAM(item.left + 2, item.top + 2));
      VRQTest::pumpUntilIdle();
      const std::vector<UINT> heard = commandsHeard(owner, from);
      DestroyWindow(owner);
      return heard;
    });
    // Comparing the whole list also catches a second command or none at all.
    EXPECT_EQ(std::vector<UINT>{c.command}, commands) << "keys in " << c.keysPerMenu.size() << " menus";
  }
}

// The menu bar from the keyboard: Alt alone (or F10) highlights its first
// item, Left and Right move along the bar and round its ends, Down or Return
// open the menu highlighted with its first item ready, a letter (or Alt
// with it) the menu it marks; Escape or Alt again leave the bar, and an Alt
// held while another key is pressed does not take it.
TEST_F(MenuLoopTest, AltAloneTakesTheMenuBarToTheKeyboard) {
  struct Key {
    UINT vk;
    bool alt;
  };
  // An empty list means that no menu opened, so no command was chosen. On the bar the highlight
  // can rest on the greyed View, where Down does nothing; between open menus the same item is
  // stepped over.
  struct Case {
    const char* keys;
    std::vector<Key> pressed;
    std::vector<UINT> commands;  // the first item of the menu that opens, chosen
  } cases[] = {
      {"Alt, Down", {{VK_MENU, false}, {VK_DOWN, false}}, {10}},
      {"Alt, Right, Down", {{VK_MENU, false}, {VK_RIGHT, false}, {VK_DOWN, false}}, {31}},
      {"Alt, Left, Return", {{VK_MENU, false}, {VK_LEFT, false}, {VK_RETURN, false}}, {40}},
      {"Alt, Right, Right, Down (View is greyed)",
       {{VK_MENU, false}, {VK_RIGHT, false}, {VK_RIGHT, false}, {VK_DOWN, false}},
       {}},
      {"Alt, E", {{VK_MENU, false}, {'E', false}}, {31}},
      {"F10, Right, Return", {{VK_F10, false}, {VK_RIGHT, false}, {VK_RETURN, false}}, {31}},
      {"Alt+H", {{'H', true}}, {40}},
      {"Alt, Escape, Down", {{VK_MENU, false}, {VK_ESCAPE, false}, {VK_DOWN, false}}, {}},
      {"Alt, Alt, Down", {{VK_MENU, false}, {VK_MENU, false}, {VK_DOWN, false}}, {}},
      {"Alt+Tab, Down", {{VK_TAB, true}, {VK_DOWN, false}}, {}},
  };
  for (const Case& c : cases) {
    const std::vector<UINT> commands = ui.call([&c] {
      HWND owner = ownerWithMenuBar();
      // Return on the first item; on Edit's More, Right opens it first.
      win::ScopedMenuAnswer answer([](win::MenuLoopControl& menu) {
        // Only Edit has a sub-menu at position 0. Its More is opened first, so that Return lands
        // on Again and gives 31; File and Help have a plain command there and take Return
        // directly.
        if (GetSubMenu(menu.menu(), 0)) VRQTest::pressKey(VK_RIGHT);
        VRQTest::pressKey(VK_RETURN);
      });
      const size_t from = RecordingWindow::log().size();
      for (const Key& key : c.pressed) VRQTest::pressKey(key.vk, false, false, key.alt);
      // The menus open while these messages are pumped, so the answer has to stay in scope until
      // the pump is done.
      VRQTest::pumpUntilIdle();
      const std::vector<UINT> heard = commandsHeard(owner, from);
      DestroyWindow(owner);
      return heard;
    });
    EXPECT_EQ(c.commands, commands) << c.keys;
  }
}

TEST_F(MenuLoopTest, ALetterNoItemHasIsOfferedToTheOwner) {
  RecordingWindow::setHandler([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // The low word is the character typed, lower case because Q is pressed without Shift. The
    // reply names an item by position and asks for it to be carried out: position 4 is Exit, so
    // the result is 12.
    if (message == WM_MENUCHAR && LOWORD(wParam) == L'q') return MAKELRESULT(4, MNC_EXECUTE);
    return std::nullopt;
  });
  win::ScopedMenuAnswer answer([](win::MenuLoopControl&) { VRQTest::pressKey('Q'); });
  Outcome o = track(TPM_RETURNCMD);
  EXPECT_EQ(12, o.result);
  std::vector<UINT> heard = o.messages();
  EXPECT_EQ(1, std::count(heard.begin(), heard.end(), static_cast<UINT>(WM_MENUCHAR)));
}

// Clicks the middle of an item of an open menu.
void clickItem(HMENU menu, UINT position, win::MouseButton button = win::MouseButton::Left) {
  // A popup's items are found without a window, and the rectangle is in screen coordinates. If the
  // item has no rectangle the assertion leaves this function only, without clicking, and the
  // calling test goes on.
  RECT r;
  ASSERT_TRUE(GetMenuItemRect(nullptr, menu, position, &r));
  POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The pointer is moved first so that the item is under it when the button goes down. Press and
  // release both happen at that same point.
  win::InjectMouseMove(p);
  win::InjectMouseButton(button, true, p);
  win::InjectMouseButton(button, false, p);
}

TEST_F(MenuLoopTest, MouseChoosesAndTheRightButtonOnlyWhenAsked) {
  struct Case {
    UINT position;
    win::MouseButton button;
    UINT flags;
    BOOL result;
  } cases[] = {
      {0, win::MouseButton::Left, TPM_RETURNCMD, 10},
      {4, win::MouseButton::Left, TPM_RETURNCMD, 12},
      {0, win::MouseButton::Right, TPM_RETURNCMD | TPM_RIGHTBUTTON, 10},
  };
  for (const Case& c : cases) {
    win::ScopedMenuAnswer answer([&c](win::MenuLoopControl& m) { clickItem(m.menu(), c.position, c.button); });
    EXPECT_EQ(c.result, track(c.flags).result) << c.position;
  }
  // The right button without TPM_RIGHTBUTTON, and the greyed item, choose nothing.
  for (UINT position : {0u, 1u}) {
    win::ScopedMenuAnswer answer([position](win::MenuLoopControl& m) {
      clickItem(m.menu(), position, position == 0 ? win::MouseButton::Right : win::MouseButton::Left);
      // Neither click closes the menu, so the loop needs this message to end; otherwise tracking
      // would not return.
      PostMessageW(m.owner(), WM_CANCELMODE, 0, 0);
    });
    EXPECT_EQ(0, track(TPM_RETURNCMD).result) << position;
  }
}

TEST_F(MenuLoopTest, HoverOpensASubMenuWhoseItemIsThenClicked) {
  const UINT kNext = WM_APP + 7;
  // Filled in by the callback passed to the tracking helper, before any popup is announced. Until
  // then it is null and matches no sub-menu in the handler.
  HMENU recent = nullptr;
  RecordingWindow::setHandler([&recent](HWND hwnd, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
    // The sub-menu is on screen once the hover that opened it is handled.
    if (message == WM_INITMENUPOPUP && reinterpret_cast<HMENU>(wParam) == recent) PostMessageW(hwnd, kNext, 0, 0);
    // The sub-menu's announcement comes before it is shown, so clicking then would be too early.
    // The posted message puts the click off until the loop has the popup on screen; position 1 of
    // Recent is Two, 21.
    if (message == kNext) clickItem(recent, 1);
    return std::nullopt;
  });
  win::ScopedMenuAnswer answer([](win::MenuLoopControl& m) {
    RECT r;
    ASSERT_TRUE(GetMenuItemRect(nullptr, m.menu(), 3, &r));
    win::InjectMouseMove(POINT{r.left + 5, r.top + 5});
  });
  Outcome o = track(0, [&recent](Outcome& out) { recent = out.recent; });
  EXPECT_EQ((std::vector<UINT>{21}), o.commands());
}

TEST_F(MenuLoopTest, AClickOutsideCancelsAndIsNotPassedOn) {
  win::ScopedMenuAnswer answer([](win::MenuLoopControl& m) { VRQTest::clickAt(m.owner(), POINT{5, 5}); });
  Outcome o = track(TPM_RETURNCMD);
  EXPECT_EQ(0, o.result);
  // The owner is destroyed by now, but its handle still finds its entries in the log. Both kinds
  // of press are looked for, so it does not matter which part of the window was clicked.
  std::vector<UINT> presses = RecordingWindow::messagesAmong(o.owner, {WM_LBUTTONDOWN, WM_NCLBUTTONDOWN});
  EXPECT_TRUE(presses.empty());
}

TEST_F(MenuLoopTest, CancelModeAndEndMenuCloseTheMenu) {
  // Each way is tried from inside the loop and has to end it with 0, meaning no choice. In the
  // last row the owner is already gone when the helper comes to destroy it.
  struct Case {
    const char* name;
    std::function<void(HWND owner)> close;
  } cases[] = {
      {"posted WM_CANCELMODE", [](HWND owner) { PostMessageW(owner, WM_CANCELMODE, 0, 0); }},
      {"sent WM_CANCELMODE", [](HWND owner) { SendMessageW(owner, WM_CANCELMODE, 0, 0); }},
      {"EndMenu", [](HWND) { EndMenu(); }},
      {"owner destroyed", [](HWND owner) { DestroyWindow(owner); }},
  };
  for (const Case& c : cases) {
    win::ScopedMenuAnswer answer([&c](win::MenuLoopControl& m) { c.close(m.owner()); });
    Outcome o = track(TPM_RETURNCMD);
    EXPECT_EQ(0, o.result) << c.name;
    // EndMenu looks at the calling thread's menu, so this has to run on the UI thread that did the
    // tracking.
    EXPECT_FALSE(ui.call([] { return EndMenu(); })) << c.name;  // nothing is tracked any more
  }
}

TEST_F(MenuLoopTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
  std::vector<MEASUREITEMSTRUCT> measured;
  std::vector<DRAWITEMSTRUCT> drawn;
  RecordingWindow::setHandler([&](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
    if (message == WM_MEASUREITEM) {
      auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      // The record is copied before the size is written into it, so the checks below see what the
      // menu sent.
      measured.push_back(*mis);
      mis->itemWidth = 80;
      mis->itemHeight = 25;
      return TRUE;
    }
    if (message == WM_DRAWITEM) {
      auto* dis = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
      drawn.push_back(*dis);
      // Closing on the first highlighted draw fixes the count at four: three items as the popup
      // appears, then item 50 again once Down highlights it.
      if (dis->itemState & ODS_SELECTED) EndMenu();
      return TRUE;
    }
    return std::nullopt;
  });
  RECT popup{};
  HMENU menu = nullptr;
  win::ScopedMenuAnswer answer([&](win::MenuLoopControl& m) {
    // The rectangle has to be read while the loop runs, since the popup window is gone once
    // tracking returns.
    GetWindowRect(m.popupWindows().at(0), &popup);
    VRQTest::pressKey(VK_DOWN);
  });
  ui.call([&] {
    HWND owner = RecordingWindow::createTop(L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE);
    SetForegroundWindow(owner);
    menu = CreatePopupMenu();
    // For an owner-drawn item the last argument is a value handed back as itemData, not a text
    // pointer. Ids 50 to 52 go with data 1001 to 1003, which the checks below rely on.
    AppendMenuW(menu, MF_OWNERDRAW, 50, reinterpret_cast<LPCWSTR>(1001));
    AppendMenuW(menu, MF_OWNERDRAW | MF_GRAYED, 51, reinterpret_cast<LPCWSTR>(1002));
    AppendMenuW(menu, MF_OWNERDRAW | MF_CHECKED, 52, reinterpret_cast<LPCWSTR>(1003));
    EXPECT_EQ(0, TrackPopupMenuEx(menu, TPM_RETURNCMD, 50, 50, owner, nullptr));
    DestroyMenu(menu);
    DestroyWindow(owner);
  });
  ASSERT_EQ(3u, measured.size());
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(static_cast<UINT>(ODT_MENU), measured[i].CtlType);
    EXPECT_EQ(50 + i, measured[i].itemID);
    EXPECT_EQ(1001 + i, measured[i].itemData);
  }
  ASSERT_EQ(4u, drawn.size());
  std::vector<UINT> states;
  for (const DRAWITEMSTRUCT& d : drawn) states.push_back(d.itemState);
  EXPECT_EQ((std::vector<UINT>{0, ODS_GRAYED, ODS_CHECKED, ODS_SELECTED}), states);
  EXPECT_EQ(static_cast<UINT>(ODT_MENU), drawn[3].CtlType);
  // For menus the draw record's hwndItem holds the menu handle. The menu is destroyed by now and
  // only the value is compared.
  EXPECT_EQ(reinterpret_cast<HWND>(menu), drawn[3].hwndItem);
  EXPECT_EQ(1001u, drawn[3].itemData);
  EXPECT_EQ(50u, drawn[3].itemID);
  EXPECT_EQ(25, drawn[1].rcItem.bottom - drawn[1].rcItem.top);
  EXPECT_EQ(drawn[0].rcItem.bottom, drawn[1].rcItem.top);
  // The owner's width, a check mark's room beside it, and the popup's border.
  int itemWidth = 80 + GetSystemMetrics(SM_CXMENUCHECK) - 1;
  EXPECT_EQ(itemWidth, drawn[0].rcItem.right - drawn[0].rcItem.left);
  // With a check mark 15 wide, an item would be 80 + 15 - 1 = 94 and the popup 100. The height is
  // three items of 25 plus the same 6, which makes 81.
  EXPECT_EQ(itemWidth + 6, popup.right - popup.left);
  EXPECT_EQ(75 + 6, popup.bottom - popup.top);
}

LRESULT CALLBACK recordFilter(int code, WPARAM wParam, LPARAM lParam);
// A hook procedure is a plain function that can capture nothing, so its records go in a global.
// The UI thread fills it during the loop and the test reads it after tracking has returned.
std::vector<std::pair<int, UINT>> g_filtered;

LRESULT CALLBACK recordFilter(int code, WPARAM wParam, LPARAM lParam) {
  auto* m = reinterpret_cast<MSG*>(lParam);
  // Recording comes before the Escape check, so a message that is eaten is still listed. The TRUE
  // returned for it tells the menu loop that the message has been dealt with.
  g_filtered.emplace_back(code, m->message);
  // Escape never reaches the menu.
  if (code == MSGF_MENU && m->message == WM_KEYDOWN && m->wParam == VK_ESCAPE) return TRUE;
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(MenuLoopTest, MessageFilterHooksSeeEveryMessageOfTheLoopAndMayEatIt) {
  g_filtered.clear();
  HHOOK hook = nullptr;
  // Had Escape reached the menu, the result would be 0. Since the hook eats it, Down and Return go
  // on to choose Open, and 10 is the proof.
  win::ScopedMenuAnswer answer([](win::MenuLoopControl& m) {
    PostMessageW(m.owner(), WM_APP, 0, 0);
    VRQTest::pressKey(VK_ESCAPE);
    VRQTest::pressKey(VK_DOWN);
    VRQTest::pressKey(VK_RETURN);
  });
  Outcome o = track(TPM_RETURNCMD, [&hook](Outcome&) {
    // The hook is for the current thread only, so it has to be set from the callback, which runs
    // on the UI thread ahead of the loop.
    hook = SetWindowsHookExW(WH_MSGFILTER, recordFilter, nullptr, GetCurrentThreadId());
  });
  ui.call([hook] { UnhookWindowsHookEx(hook); });
  EXPECT_EQ(10, o.result);
  auto seen = [](UINT message) {
    return std::count(g_filtered.begin(), g_filtered.end(), std::make_pair(int(MSGF_MENU), message)) > 0;
  };
  EXPECT_TRUE(seen(WM_APP));
  EXPECT_TRUE(seen(WM_KEYDOWN));
}

std::vector<std::pair<UINT, LPARAM>> g_selections;

LRESULT CALLBACK recordSelection(int code, WPARAM wParam, LPARAM lParam) {
  auto* m = reinterpret_cast<MSG*>(lParam);
  // The low word is an id for a plain item and a position for one that opens a sub-menu. The menu
  // handle in lParam is kept beside it to tell the two menus apart.
  if (code == MSGF_MENU && m->message == WM_MENUSELECT) g_selections.emplace_back(LOWORD(m->wParam), m->lParam);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(MenuLoopTest, MessageFilterHooksFollowTheHighlightBackOutOfASubMenu) {
  g_selections.clear();
  HHOOK hook = nullptr;
  win::ScopedMenuAnswer answer([](win::MenuLoopControl&) {
    // From no highlight, Up goes to Exit (12) and Up again to Recent (position 3). Right enters it
    // at One (20), Left goes back to position 3, and Escape closes with item 0 and no menu. That
    // makes the five selections expected below.
    for (UINT key : {VK_UP, VK_UP, VK_RIGHT, VK_LEFT, VK_ESCAPE}) VRQTest::pressKey(key);
  });
  Outcome o = track(TPM_RETURNCMD, [&hook](Outcome&) {
    hook = SetWindowsHookExW(WH_MSGFILTER, recordSelection, nullptr, GetCurrentThreadId());
  });
  ui.call([hook] { UnhookWindowsHookEx(hook); });
  const auto top = reinterpret_cast<LPARAM>(o.top);
  const auto recent = reinterpret_cast<LPARAM>(o.recent);
  EXPECT_EQ((std::vector<std::pair<UINT, LPARAM>>{{12, top}, {3, top}, {20, recent}, {3, top}, {0, 0}}), g_selections)
      << "Left back from the sub-menu highlights its item again";
  const std::vector<UINT> heard = o.messages();
  EXPECT_EQ(5, std::count(heard.begin(), heard.end(), UINT(WM_MENUSELECT))) << "the owner hears each";
}

TEST_F(MenuLoopTest, SentAndPostedMessagesKeepFlowingDuringTheLoop) {
  constexpr UINT kStop = WM_APP + 2;
  std::thread sender;
  LRESULT reply = 0;
  // The posted message, once dispatched, has another thread send one that
  // closes the menu.
  RecordingWindow::setHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // The handler starts the thread without waiting for it. SendMessageW there needs this thread
    // to go back to its loop to receive the message, so a join here would lock both.
    if (message == WM_APP) sender = std::thread([hwnd, &reply] { reply = SendMessageW(hwnd, kStop, 0, 0); });
    if (message == kStop) {
      EndMenu();
      return 42;
    }
    return std::nullopt;
  });
  win::ScopedMenuAnswer answer([](win::MenuLoopControl& m) { PostMessageW(m.owner(), WM_APP, 0, 0); });
  Outcome o = track(TPM_RETURNCMD);
  // The reply is written by the other thread, so it may be read only after the join.
  sender.join();
  EXPECT_EQ(0, o.result);
  EXPECT_EQ(42, reply);
  std::vector<UINT> order = RecordingWindow::messagesAmong(o.owner, {WM_APP, kStop, WM_EXITMENULOOP});
  EXPECT_EQ((std::vector<UINT>{WM_APP, kStop, WM_EXITMENULOOP}), order);
}

TEST_F(MenuLoopTest, AModalAnswerEndsAMenuLoopWithACommand) {
  // The code ending the loop is taken as a command id. Item 21 is found inside the sub-menu, while
  // the greyed 11, the unknown 99 and 0 all come back as no choice.
  struct Case {
    int code;
    BOOL result;
  } cases[] = {{12, 12}, {21, 21}, {11, 0}, {0, 0}, {99, 0}};
  for (const Case& c : cases) {
    win::ScopedModalAnswer answer([&c](win::ModalLoop& loop) {
      EXPECT_EQ(win::ModalKind::Menu, loop.kind());
      EXPECT_EQ(MSGF_MENU, loop.filterCode());
      loop.end(c.code);
    });
    EXPECT_EQ(c.result, track(TPM_RETURNCMD).result) << c.code;
  }
}

TEST_F(MenuLoopTest, RefusedTracking) {
  ui.call([] {
    HWND owner = RecordingWindow::createTop(L"owner", WS_OVERLAPPEDWINDOW);
    HMENU menu = CreatePopupMenu();
    // Clearing the last error first shows that the code checked below was set by the refused call.
    SetLastError(0);
    EXPECT_FALSE(TrackPopupMenu(reinterpret_cast<HMENU>(0x777), 0, 0, 0, 0, owner, nullptr));
    EXPECT_EQ(ERROR_INVALID_MENU_HANDLE, static_cast<long>(GetLastError()));
    EXPECT_FALSE(TrackPopupMenu(menu, 0, 0, 0, 0, reinterpret_cast<HWND>(0x777), nullptr));
    EXPECT_EQ(ERROR_INVALID_WINDOW_HANDLE, static_cast<long>(GetLastError()));
    // Nothing to show: done at once, without a word to the owner.
    size_t before = RecordingWindow::log().size();
    EXPECT_TRUE(TrackPopupMenu(menu, 0, 0, 0, 0, owner, nullptr));
    EXPECT_EQ(before, RecordingWindow::log().size());
    DestroyMenu(menu);
    DestroyWindow(owner);
  });
  // Made on the test's own thread, so the UI thread is not allowed to track a menu for it. The
  // same thread has to destroy it afterwards.
  HWND elsewhere = RecordingWindow::createTop(L"other thread");
  ui.call([elsewhere] {
    FileMenu m;
    EXPECT_FALSE(TrackPopupMenu(m.top, 0, 0, 0, 0, elsewhere, nullptr));
    EXPECT_EQ(ERROR_WINDOW_OF_OTHER_THREAD, static_cast<long>(GetLastError()));
  });
  DestroyWindow(elsewhere);

  // A second menu while one is open needs TPM_RECURSE.
  std::vector<BOOL> nested;
  std::vector<DWORD> errors;
  RecordingWindow::setHandler([&](HWND hwnd, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // WM_INITMENU arrives while the outer menu is already being tracked, which is the moment a
    // second one must be refused. The refused menu sends no WM_INITMENU of its own, so exactly one
    // attempt is recorded.
    if (message == WM_INITMENU) {
      FileMenu inner;
      nested.push_back(TrackPopupMenu(inner.top, TPM_RETURNCMD, 0, 0, 0, hwnd, nullptr));
      errors.push_back(GetLastError());
    }
    return std::nullopt;
  });
  win::ScopedMenuAnswer answer(win::CancelMenu());
  track(0);
  EXPECT_EQ((std::vector<BOOL>{FALSE}), nested);
  EXPECT_EQ((std::vector<DWORD>{ERROR_POPUP_ALREADY_ACTIVE}), errors);
}

TEST_F(MenuLoopTest, PlacementFollowsTheAlignmentFlagsTheExclusionAndTheWorkArea) {
  // The virtual monitor outlives this test, so its old values are kept here and put back at the
  // end.
  RECT oldMonitor = win::VirtualMonitor(), oldWork = win::VirtualWorkArea();
  win::SetVirtualMonitor(RECT{0, 0, 800, 600}, RECT{0, 0, 800, 560});
  RECT popup{};
  // This one answer serves the first measuring run and all the cases, overwriting the rectangle
  // each time. It is read before the cancel because the popup window goes with the loop.
  win::ScopedMenuAnswer answer([&popup](win::MenuLoopControl& m) {
    GetWindowRect(m.popupWindows().at(0), &popup);
    m.cancel();
  });
  // The popup's size is not fixed in the test, so it is measured once and the expected corners are
  // worked out from it.
  track(0);
  LONG w = popup.right - popup.left, h = popup.bottom - popup.top;
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  // At (790, 550) only 10 units are left to the right and below, so the popup flips to end at that
  // point. At (2, 2) the flags would push it past the top left, so it starts there instead. The
  // exclusion contains (400, 300): by default x moves to its right edge, 420, and with
  // TPM_VERTICAL y moves to its bottom, 320.
  struct Case {
    const char* name;
    POINT at;
    UINT flags;
    RECT exclude;
    POINT topLeft;
  } cases[] = {
      {"left top", {400, 300}, 0, {}, {400, 300}},
      {"right bottom", {400, 300}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {}, {400 - w, 300 - h}},
      {"centred", {400, 300}, TPM_CENTERALIGN | TPM_VCENTERALIGN, {}, {400 - w / 2, 300 - h / 2}},
      {"flips at the work area's corner", {790, 550}, 0, {}, {790 - w, 550 - h}},
      {"kept inside", {2, 2}, TPM_RIGHTALIGN | TPM_BOTTOMALIGN, {}, {2, 2}},
      {"right of the exclusion", {400, 300}, 0, {380, 280, 420, 320}, {420, 300}},
      {"below the exclusion", {400, 300}, TPM_VERTICAL, {380, 280, 420, 320}, {400, 320}},
  };
  for (const Case& c : cases) {
    TPMPARAMS params{sizeof(TPMPARAMS), c.exclude};
    // Rows without an exclusion have an all-zero rectangle, whose right edge is 0, and pass no
    // parameters at all.
    track(c.flags, nullptr, c.at, c.exclude.right > 0 ? &params : nullptr);
    EXPECT_EQ(c.topLeft.x, popup.left) << c.name;
    EXPECT_EQ(c.topLeft.y, popup.top) << c.name;
  }
  win::SetVirtualMonitor(oldMonitor, oldWork);
}

}  // namespace
