// The session window's menus: skin lists applied to the fixed structure,
// the in-session menu switch, converged sessions, the call-command rule, the
// dispatch of the commands, the font colours and the call-at menu.

#include <gtest/gtest.h>
#include <win/testing.h>

#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "SessionWindowFixture.h"
#include "UI/CallView/CallView.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::UI::InSessionWindow;
using Items = InSessionWindow::MenuItems;

// The entries of a menu as a person sees them: "-" for a separator, the
// text, "[grey]" and "[x]" for the states.
std::vector<std::string> shown(HMENU menu) {
  std::vector<std::string> out;
  const int count = ::GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    const UINT state = ::GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (state & MF_SEPARATOR) {
      out.push_back("-");
      continue;
    }
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    std::string line;
    for (const char c : VRQ::toUtf8(text))
      if (c != '&') line += c;
    if (state & MF_GRAYED) line += " [grey]";
    if (state & MF_CHECKED) line += " [x]";
    out.push_back(line);
  }
  return out;
}

struct ItemState {
  bool visible;
  int separators;
  std::wstring text;
};

TEST(SessionMenuItemsTest, SkinListsNameHideAndSeparateEntriesPositionByPosition) {
  struct Case {
    const char* name;
    std::vector<std::wstring> names;
    std::vector<ItemState> expected;  // three entries
  } cases[] = {
      {"two separators before the second entry",
       {L"A", L"SEPARATOR", L"SEPARATOR", L"B"},
       {{true, 0, L"A"}, {true, 2, L"B"}, {false, 0, L""}}},
      {"VOID hides its entry and the next name takes the next entry",
       {L"A", L"VOID", L"B"},
       {{true, 0, L"A"}, {false, 0, L"VOID"}, {true, 0, L"B"}}},
      {"a separator after the last entry's name adds nothing",
       {L"A", L"B", L"C", L"SEPARATOR"},
       {{true, 0, L"A"}, {true, 0, L"B"}, {true, 0, L"C"}}},
      {"more names than entries: the surplus is ignored",
       {L"A", L"B", L"C", L"D", L"E"},
       {{true, 0, L"A"}, {true, 0, L"B"}, {true, 0, L"C"}}},
      {"fewer names: the rest stay hidden", {L"A"}, {{true, 0, L"A"}, {false, 0, L""}, {false, 0, L""}}},
      {"names are matched exactly", {L"separator", L"void"}, {{true, 0, L"separator"}, {true, 0, L"void"}, {false, 0, L""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Items items{InSessionWindow::MenuItem(1), InSessionWindow::MenuItem(2), InSessionWindow::MenuItem(3)};
    items[0].separatorsBefore = 5;  // a former skin's separators go
    InSessionWindow::fillMenuItemVector(items, c.names);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(c.expected[i].visible, items[i].visible) << i;
      EXPECT_EQ(c.expected[i].separators, items[i].separatorsBefore) << i;
      EXPECT_EQ(c.expected[i].text, items[i].text) << i;
    }
  }
}

TEST(SessionMenuItemsTest, AHiddenEntryKeepsItsSeparatorsAndStatesSurviveARebuild) {
  CMenu menu;
  menu.CreatePopupMenu();
  Items items{InSessionWindow::MenuItem(10), InSessionWindow::MenuItem(11), InSessionWindow::MenuItem(12)};
  InSessionWindow::fillMenuItemVector(items, {L"KEY_A", L"SEPARATOR", L"VOID", L"KEY_C"});
  InSessionWindow::enableMenuItem(&menu, &items, 12, false);
  InSessionWindow::checkedMenuItem(&menu, &items, 10, true);
  InSessionWindow::fillMenu(&menu, &items);
  EXPECT_EQ((std::vector<std::string>{"KEY_A [x]", "-", "KEY_C [grey]"}), shown(menu.m_hMenu));
  InSessionWindow::showMenuItem(&menu, &items, 10, false);
  EXPECT_EQ((std::vector<std::string>{"-", "KEY_C [grey]"}), shown(menu.m_hMenu));
  InSessionWindow::showMenuItem(&menu, &items, 10, true);
  EXPECT_EQ((std::vector<std::string>{"KEY_A [x]", "-", "KEY_C [grey]"}), shown(menu.m_hMenu));
  EXPECT_TRUE(InSessionWindow::isChecked(&items, 10));
  EXPECT_FALSE(InSessionWindow::isChecked(&items, 99));
  menu.DestroyMenu();
}

class SessionMenusTest : public SessionWindowTest {
 protected:
  HMENU bar() { return ::GetMenu(window->m_hWnd); }
  HMENU of(InSessionWindow::MenuId which) { return window->menu(which).GetSafeHmenu(); }
  bool enabled(InSessionWindow::MenuId which, int id) {
    return (::GetMenuState(of(which), static_cast<UINT>(id), MF_BYCOMMAND) & MF_GRAYED) == 0;
  }
  bool checked(InSessionWindow::MenuId which, int id) {
    return (::GetMenuState(of(which), static_cast<UINT>(id), MF_BYCOMMAND) & MF_CHECKED) != 0;
  }
  void command(int id) {
    window->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    pumpUntilIdle();
  }
};

TEST_F(SessionMenusTest, TheStandardSkinBuildsTheMenuBarAndItsMenus) {
  open();
  EXPECT_EQ((std::vector<std::string>{"Call", "Actions", "View", "Settings", "Help"}), shown(bar()));
  const std::vector<std::string> call = shown(of(InSessionWindow::CallMenu));
  ASSERT_FALSE(call.empty());
  EXPECT_EQ("Call", call.front());
  EXPECT_EQ("Exit", call.back().substr(0, 4));
}

TEST_F(SessionMenusTest, WithTheInSessionMenuSwitchOffTheBarIsEmptyButItsMenusAreKept) {
  services.menuAllowed = false;
  open();
  ASSERT_NE(nullptr, bar());
  EXPECT_EQ(0, ::GetMenuItemCount(bar()));
  EXPECT_FALSE(shown(of(InSessionWindow::CallMenu)).empty());
  newCall(false);
  callStatus(6);
  window->onEventStatusChanged(27);
  EXPECT_TRUE(enabled(InSessionWindow::CallMenu, InSessionWindow::kMenuHangUp));
  EXPECT_FALSE(enabled(InSessionWindow::CallMenu, InSessionWindow::kMenuCall));
}

TEST_F(SessionMenusTest, AConvergedSessionHasNoMenu) {
  InSessionWindow& w = open(InSessionWindow::Id::inConvergedSessionWindowID);
  (void)w;
  // A converged session's controller is made by the paired phone; the
  // window of a plain session opened with the converged skin has menus.
  if (session->getConvergedCallController() == nullptr) GTEST_SKIP() << "no paired phone in this rig";
  EXPECT_EQ(nullptr, bar());
}

TEST_F(SessionMenusTest, TheCallCommandsFollowTheCall) {
  struct Case {
    const char* name;
    int status;       // -1: no call
    bool active;      // the event that enables the commands
    int telvox;
    std::uint32_t features;
    bool call, hangUp, mute, hold, transfer, conference, park, quality;
  } cases[] = {
      {"no call", -1, false, 0, 0x800021, true, false, false, false, false, false, false, false},
      {"active call", 6, true, 0, 0x800021, false, true, true, true, true, true, true, true},
      {"active call without park", 6, true, 0, 0x800020, false, true, true, true, true, true, false, true},
      {"active call, Telvox mode 3", 6, true, 3, 0x800021, false, true, true, true, true, true, false, true},
      {"active call, Telvox mode 6", 6, true, 6, 0x800021, false, true, true, true, true, true, false, true},
      {"emergency call", 7, true, 0, 0x800021, false, false, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.telvox = c.telvox;
    services.features = c.features;
    open();
    if (c.status >= 0) {
      newCall(false);
      callStatus(c.status);
    }
    window->enableCallMenuCommands(c.active);
    using W = InSessionWindow;
    EXPECT_EQ(c.call, enabled(W::CallMenu, W::kMenuCall));
    EXPECT_EQ(c.hangUp, enabled(W::CallMenu, W::kMenuHangUp));
    EXPECT_EQ(c.mute, enabled(W::CallMenu, W::kMenuMute));
    EXPECT_EQ(c.hold, enabled(W::CallMenu, W::kMenuHold));
    EXPECT_EQ(c.transfer, enabled(W::CallMenu, W::kMenuTransfer));
    EXPECT_EQ(c.conference, enabled(W::CallMenu, W::kMenuConference));
    EXPECT_EQ(c.park, enabled(W::CallMenu, W::kMenuParkCall));
    EXPECT_EQ(c.quality, enabled(W::SettingsMenu, W::kMenuHighQuality));
    EXPECT_EQ(c.quality, enabled(W::SettingsMenu, W::kMenuLowQuality));
    window.reset();
    pumpUntilIdle();
  }
}

TEST_F(SessionMenusTest, EmergencyCallsIgnoreExitSharingAndVideoCommands) {
  open();
  newCall(false);
  callStatus(7);
  const std::size_t before = rig->journal.size();
  for (int id : {InSessionWindow::kMenuExit, InSessionWindow::kMenuSendFile, InSessionWindow::kMenuSendWebPage,
                 InSessionWindow::kMenuSendWhiteboard, InSessionWindow::kMenuTransferClipboard,
                 InSessionWindow::kMenuStartVideo, InSessionWindow::kMenuStopVideo, InSessionWindow::kMenuPauseVideo,
                 InSessionWindow::kMenuPreviewVideo})
    command(id);
  EXPECT_EQ(before, rig->journal.size());
  EXPECT_TRUE(::IsWindow(window->GetSafeHwnd()));
  // Outside an emergency, Exit closes the session.
  callStatus(0);
  command(InSessionWindow::kMenuExit);
  EXPECT_FALSE(rig->with("destroy view").empty());
}

TEST_F(SessionMenusTest, ARedialFromTheMenuPlacesACallWithTheSubjectOnlyWithoutACall) {
  open();
  // A session that has had no call yet (opened for instant messages) calls.
  command(InSessionWindow::kMenuCall);
  EXPECT_EQ(1u, rig->with("place").size()) << "no call placed before the session's first call";
  rig->journal.clear();
  newCall(false);
  callStatus(6);
  command(InSessionWindow::kMenuCall);
  EXPECT_TRUE(rig->with("place").empty()) << "no redial during a call";
  callStatus(20);
  window->control(InSessionWindow::Id::inSessionSubjectEdit).SetWindowText(L"Quarterly figures");
  command(InSessionWindow::kMenuCall);
  const Lines placed = rig->with("place");
  ASSERT_EQ(1u, placed.size());
  EXPECT_NE(std::string::npos, placed[0].find("subject 'Quarterly figures' precedence -1")) << placed[0];
}

TEST_F(SessionMenusTest, AnAudioQualityAlreadyCheckedIsNotChosenAgain) {
  open();
  newCall(false);
  callStatus(6);
  window->onEventStatusChanged(28);
  EXPECT_TRUE(checked(InSessionWindow::SettingsMenu, InSessionWindow::kMenuHighQuality));
  EXPECT_FALSE(checked(InSessionWindow::SettingsMenu, InSessionWindow::kMenuLowQuality));
  const int quality = session->getCallController()->getAudioQuality();
  command(InSessionWindow::kMenuHighQuality);
  EXPECT_EQ(quality, session->getCallController()->getAudioQuality());
}

TEST_F(SessionMenusTest, AFontColourChoiceBringsTheConversationTabFirst) {
  open();
  window->setProperty(L"hastogglebuttons", L"true");
  window->showTab(1, true);
  ASSERT_EQ(1, window->currentTab());
  command(InSessionWindow::kMenuFontColorFirst + 12);
  EXPECT_EQ(2, window->currentTab());
  // The palette holds the fourteen colours in command order.
  EXPECT_EQ(RGB(255, 175, 175), window->fontColor(12).color);
  EXPECT_EQ(RGB(255, 200, 0), window->fontColor(13).color);
  EXPECT_EQ(14, ::GetMenuItemCount(window->fontColorMenu().GetSafeHmenu()));
}

TEST_F(SessionMenusTest, ARightClickOnTheCallButtonOpensTheCallAtMenu) {
  open();
  std::vector<std::string> entries;
  win::ScopedMenuAnswer answer([&](win::MenuLoopControl& menu) {
    entries = shown(menu.menu());
    menu.cancel();
  });
  CWnd& call = window->control(InSessionWindow::Id::inSessionCallButton);
  MSG press{call.m_hWnd, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 3), 0, {}};
  window->PreTranslateMessage(&press);
  pumpUntilIdle();
  EXPECT_FALSE(entries.empty()) << "the call-at menu was shown";
}

}  // namespace
}  // namespace VRQTest
