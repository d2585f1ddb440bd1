// The menus built from the item lists and the skin's entries, their refresh
// by the enabled features, and the accelerators taken from the View and
// Tools menus.
#include <gdi/TestFont.h>
#include <gdi/VisualStyle.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "support/FileContents.h"
#include "support/MenuFit.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"
#include "support/TextPattern.h"
#include "support/UiInput.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserIntfPrefs.h"

namespace VRQTest {
namespace {

using VRQ::UI::MainWindow;
using Texts = std::vector<std::string>;

// The labels of a menu as shown, "-" for a separator, "(grey)" after a grayed one.
Texts labels(CMenu& menu) {
  Texts out;
  for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
    wchar_t buffer[128] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = 127;
    menu.GetMenuItemInfo(static_cast<UINT>(i), &info, TRUE);
    if (info.fType & MFT_SEPARATOR) {
      out.push_back("-");
      continue;
    }
    std::string label = VRQ::toUtf8(buffer);
    if (info.fState & MFS_GRAYED) label += " (grey)";
    out.push_back(label);
  }
  return out;
}

struct Accel {
  int command;
  BYTE flags;
  char key;
  bool operator==(const Accel& o) const { return command == o.command && flags == o.flags && key == o.key; }
};

std::vector<Accel> accelerators(MainWindow& window) {
  std::vector<Accel> out;
  const int count = ::CopyAcceleratorTableW(window.getAccelTable(), nullptr, 0);
  std::vector<ACCEL> entries(static_cast<size_t>(count));
  ::CopyAcceleratorTableW(window.getAccelTable(), entries.data(), count);
  for (const ACCEL& e : entries) out.push_back(Accel{e.cmd, e.fVirt, static_cast<char>(e.key)});
  return out;
}

const BYTE C = FVIRTKEY | FCONTROL;
const BYTE CS = FVIRTKEY | FCONTROL | FSHIFT;
// Calls, IM, chat, sharing, file send, SMS, voice mail, parked calls, routes.
const std::uint32_t kMostFeatures = 0x800000 | 0x20 | 0x4 | 0x80 | 0x40 | 0x200000 | 0x1000 | 0x1 | 0x8;

TEST(MainWindowMenusTest, TheDefaultThemeGivesTheMenusTheirTexts) {
  MainWindowFixture fixture;
  MainWindow& window = fixture.open();
  EXPECT_EQ(labels(window.mainMenu()), (Texts{"&Login", "&View", "&Tools", "&Help"}));
  EXPECT_EQ(labels(window.loginMenu()),
            (Texts{"Log&in", "L&ogout (grey)", "-", "Change My &Status", "-", "E&xit"}));
  EXPECT_EQ(labels(window.helpMenu()), (Texts{"&Contents", "-", "Check for Software &Update", "-",
                                              "Show &Tip of the Day", "-", "Capture Lo&gs for Support", "&About..."}));
}

TEST(MainWindowMenusTest, TheFeaturesDecideWhatTheViewAndToolsMenusShow) {
  MainWindowFixture fixture;
  fixture.ops.features = kMostFeatures;
  MainWindow& window = fixture.open();
  // Quick start, the phone menu's second entry and the chat view never show
  // in this theme; the phone, with no button of its own here, has its View
  // entry while calls are offered; the contact lists and presence items
  // follow the presence switches, which by default offer none.
  EXPECT_EQ(labels(window.viewMenu()),
            (Texts{"&Phone\tCtrl+O", "&Directory\tCtrl+D", "Call &Logs\tCtrl+L"}));
  // Parked calls with any retrieve type but the service's own: the retrieve item is usable.
  EXPECT_EQ(labels(window.toolsMenu()),
            (Texts{"&Voice mail\tCtrl+Shift+V", "S&end SMS...\tCtrl+E", "P&ortivo...\tCtrl+Shift+A",
                   "&Retrieve Parked Call...\tCtrl+Shift+P", "-", "&Preferences...\tCtrl+P",
                   "Advanced &User\tCtrl+Shift+U"}));

  fixture.ops.features = 0;
  window.onEnabledFeaturesChanged();
  EXPECT_EQ(labels(window.viewMenu()), (Texts{"&Directory\tCtrl+D"}));
  EXPECT_EQ(labels(window.toolsMenu()), (Texts{"P&ortivo...\tCtrl+Shift+A", "-", "&Preferences...\tCtrl+P",
                                               "Advanced &User\tCtrl+Shift+U"}));
}

// Ctrl+Shift+K opens the call pickup window from the Tools menu's entry,
// which the theme shows while the service package offers call pickup.
TEST(MainWindowMenusTest, CallPickupHasItsToolsEntryAndKeyWhileThePackageOffersIt) {
  const Accel key{MainWindow::Id::mainWindowCallPickup, CS, 'K'};
  const struct {
    std::uint32_t features;
    bool offered;
  } cases[] = {{kMostFeatures | 0x400000, true}, {kMostFeatures, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offered);
    MainWindowFixture fixture;
    fixture.ops.features = c.features;
    MainWindow& window = fixture.open();
    const Texts tools = labels(window.toolsMenu());
    const bool listed = std::find(tools.begin(), tools.end(), "Call Pic&kup...\tCtrl+Shift+K") != tools.end();
    EXPECT_EQ(c.offered, listed) << ::testing::PrintToString(tools);
    const std::vector<Accel> keys = accelerators(window);
    EXPECT_EQ(c.offered, std::find(keys.begin(), keys.end(), key) != keys.end());
  }
}

TEST(MainWindowMenusTest, ACommandWhoseWindowIsNotBuiltStaysGreyKeylessAndInert) {
  MainWindowFixture fixture;
  fixture.ops.features = kMostFeatures;
  fixture.ops.unbuilt = {MainWindow::Id::mainWindowDirectory, MainWindow::Id::mainWindowVoiceMail,
                         MainWindow::ID_CAPTURE_LOGS};
  MainWindow& window = fixture.open();
  EXPECT_EQ(labels(window.viewMenu()),
            (Texts{"&Phone\tCtrl+O", "&Directory\tCtrl+D (grey)", "Call &Logs\tCtrl+L"}));
  EXPECT_EQ(labels(window.toolsMenu())[0], "&Voice mail\tCtrl+Shift+V (grey)");
  EXPECT_EQ(labels(window.helpMenu())[6], "Capture Lo&gs for Support (grey)");
  // Whatever else enables it, and after the features change.
  MainWindow::enableMenuItem(&window.viewMenu(), &window.viewMenuItems(), MainWindow::Id::mainWindowDirectory, true);
  window.onEnabledFeaturesChanged();
  EXPECT_EQ(labels(window.viewMenu())[1], "&Directory\tCtrl+D (grey)");
  for (const Accel& a : accelerators(window)) {
    EXPECT_NE(MainWindow::Id::mainWindowDirectory, a.command);
    EXPECT_NE(MainWindow::Id::mainWindowVoiceMail, a.command);
  }
  // Its button shows disabled too, whatever the features enable.
  CWnd* directoryButton = window.GetDescendantWindow(MainWindow::Id::mainWindowDirectory, TRUE);
  ASSERT_NE(nullptr, directoryButton);
  EXPECT_FALSE(directoryButton->IsWindowEnabled());
  CWnd* callLogsButton = window.GetDescendantWindow(MainWindow::Id::mainWindowCallLogs, TRUE);
  ASSERT_NE(nullptr, callLogsButton);
  EXPECT_TRUE(callLogsButton->IsWindowEnabled());
  // A command that comes anyway (the tray menu) reaches nothing.
  fixture.ops.take();
  for (int id : std::initializer_list<int>{MainWindow::Id::mainWindowDirectory, MainWindow::Id::mainWindowVoiceMail,
                                           MainWindow::ID_CAPTURE_LOGS})
    window.SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0);
  window.SendMessage(WM_COMMAND, MainWindow::Id::mainWindowCallLogs, 0);
  EXPECT_EQ(fixture.ops.take(), (std::vector<std::string>{"onCallLogsCommand null"}));
}

TEST(MainWindowMenusTest, SkinEntriesFillTheItemsInOrder) {
  std::vector<MainWindow::MenuItem> items{MainWindow::MenuItem(1), MainWindow::MenuItem(2), MainWindow::MenuItem(3)};
  struct Case {
    std::vector<std::wstring> entries;
    std::vector<bool> visible;
    std::vector<int> separators;
  };
  const Case cases[] = {
      // Extra entries are ignored.
      {{L"A", L"B", L"C", L"D"}, {true, true, true}, {0, 0, 0}},
      // Fewer leave the rest hidden.
      {{L"A"}, {true, false, false}, {0, 0, 0}},
      // A separator before a hidden item is kept.
      {{L"A", L"SEPARATOR", L"VOID", L"SEPARATOR", L"SEPARATOR", L"C"}, {true, false, true}, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    MainWindow::setMenuItemTexts(items, c.entries);
    for (size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(c.visible[i], items[i].visible) << i;
      EXPECT_EQ(c.separators[i], items[i].separatorsBefore) << i;
    }
  }
  EXPECT_EQ(L"VOID", items[1].text);

  CMenu menu;
  menu.CreatePopupMenu();
  MainWindow::fillMenu(&menu, &items);
  EXPECT_EQ(labels(menu), (Texts{"A", "-", "-", "-", "C"}));
  // Showing an item as it already is does not rebuild the menu.
  menu.RemoveMenu(0, MF_BYPOSITION);
  MainWindow::showMenuItem(&menu, &items, 3, true);
  EXPECT_EQ(4, menu.GetMenuItemCount());
  MainWindow::showMenuItem(&menu, &items, 1, false);
  EXPECT_EQ(labels(menu), (Texts{"-", "-", "-", "C"}));
  MainWindow::enableMenuItem(&menu, &items, 3, false);
  EXPECT_EQ(labels(menu), (Texts{"-", "-", "-", "C (grey)"}));
  EXPECT_FALSE(items[2].enabled);
  menu.DestroyMenu();
}

TEST(MainWindowMenusTest, AcceleratorsComeFromTheItemsInTheMenus) {
  MainWindowFixture fixture;
  fixture.ops.features = kMostFeatures;
  MainWindow& window = fixture.open();
  // Ctrl+H is the Tools menu's chat alone; Ctrl+O the View menu's phone.
  // The contact lists and presence items are hidden by the default presence switches.
  const std::vector<Accel> expected{
      {MainWindow::Id::mainWindowPhone, C, 'O'},        {MainWindow::Id::mainWindowDirectory, C, 'D'},
      {MainWindow::Id::mainWindowCallLogs, C, 'L'},     {MainWindow::Id::mainWindowVoiceMail, CS, 'V'},
      {MainWindow::Id::mainWindowSmsMessaging, C, 'E'}, {MainWindow::Id::mainWindowPortivo, CS, 'A'},
      {MainWindow::ID_RETRIEVE_PARKED, CS, 'P'},        {MainWindow::Id::mainWindowPreferences, C, 'P'},
      {MainWindow::ID_ADVANCED_USER, CS, 'U'},          {MainWindow::ID_COPY, C, 'C'},
  };
  EXPECT_EQ(expected, accelerators(window));

  // With the chat items in both menus, Ctrl+H still has one command.
  std::vector<std::wstring> view{L"VOID", L"VOID", L"A", L"B", L"C", L"D", L"E", L"F", L"CHATVIEW"};
  MainWindow::setMenuItemTexts(window.viewMenuItems(), view);
  std::vector<std::wstring> tools{L"A", L"B", L"C", L"D", L"E", L"F", L"G", L"CHAT"};
  MainWindow::setMenuItemTexts(window.toolsMenuItems(), tools);
  window.onEnabledFeaturesChanged();
  int ctrlH = 0;
  for (const Accel& a : accelerators(window))
    if (a.flags == C && a.key == 'H') {
      ++ctrlH;
      EXPECT_EQ(MainWindow::Id::mainWindowChat, a.command);
    }
  EXPECT_EQ(1, ctrlH);
}

TEST(MainWindowMenusTest, AnotherSkinningPassBuildsTheSameMenusAgain) {
  MainWindowFixture fixture;
  fixture.ops.features = kMostFeatures;
  MainWindow& window = fixture.open();
  const Texts login = labels(window.loginMenu());
  const Texts view = labels(window.viewMenu());
  const Texts tools = labels(window.toolsMenu());
  const std::vector<Accel> keys = accelerators(window);
  // As a theme switch does it.
  window.resetSkin();
  window.resetProperties();
  EXPECT_TRUE(labels(window.loginMenu()).empty());
  VRQ::Skin::SkinManager::instance().skinWindow(&window, MainWindow::Id::mainWindowID);
  pumpUntilIdle();
  EXPECT_EQ(login, labels(window.loginMenu()));
  EXPECT_EQ(view, labels(window.viewMenu()));
  EXPECT_EQ(tools, labels(window.toolsMenu()));
  EXPECT_EQ(keys, accelerators(window));
}

// The installed main window's description less its four menu buttons, as
// a theme without a row of its own would draw it.
class ButtonlessTheme : public ThemeListener {
 public:
  explicit ButtonlessTheme(const ScratchFolder& folder) {
    std::string text = fileContents(VRQ::toUtf8(VRQ::getInstallationPath()) + "/skins/Quenby/default/main.xml");
    text = VRQTest::TextPattern("<component id=\"mainWindow(Login|View|Tools|Help)MenuButton\">[\\s\\S]*?</component>")
               .replacedIn(text, "");
    path_ = VRQ::fromUtf8(folder.write("buttonless-main.xml", text));
  }
  std::wstring onRetrieveSkinFilename(int id) override {
    return id == MainWindow::Id::mainWindowID ? path_ : ThemeListener::onRetrieveSkinFilename(id);
  }

 private:
  std::wstring path_;
};

struct MenuBarRow {
  const char* name;
  int skinMode;
  bool skinHasMenuButtons;
  bool standardBar;  // the standard menu bar attached
};

class MenuBarTest : public ::testing::TestWithParam<MenuBarRow> {};

// One menu bar, never two: the skin's row of menu buttons where it draws
// one, the standard bar in skin mode 2 where it does not; Alt goes to
// whichever the window shows.
TEST_P(MenuBarTest, TheWindowShowsOneMenuBar) {
  const MenuBarRow& row = GetParam();
  MainWindowFixture fixture;
  ScratchFolder folder;
  ButtonlessTheme buttonless(folder);
  if (!row.skinHasMenuButtons) VRQ::Skin::SkinManager::instance().setEventListener(&buttonless);
  VRQ::Data::UserIntfPrefs& ui = VRQ::Data::PreferencesManager::instance().getUserIntfPrefs();
  const int modeBefore = ui.getSkinMode();
  ui.setSkinMode(row.skinMode);
  MainWindow& window = fixture.open();
  EXPECT_TRUE(buttonless.errors.empty());
  if (row.standardBar)
    EXPECT_EQ(window.mainMenu().GetSafeHmenu(), ::GetMenu(window.GetSafeHwnd()));
  else
    EXPECT_EQ(nullptr, ::GetMenu(window.GetSafeHwnd()));
  // Alt pressed and released in the window: the skin's row takes it when
  // it is the bar.
  MSG alt{};
  alt.hwnd = window.GetSafeHwnd();
  alt.message = WM_SYSKEYDOWN;
  alt.wParam = VK_MENU;
  alt.lParam = static_cast<LPARAM>(0x20000001);
  window.PreTranslateMessage(&alt);
  alt.message = WM_SYSKEYUP;
  alt.lParam = static_cast<LPARAM>(0xC0000001);
  EXPECT_EQ(!row.standardBar, window.PreTranslateMessage(&alt) != FALSE) << "Alt's release taken by the skin's row";
  fixture.close();
  VRQ::Skin::SkinManager::instance().setEventListener(&fixture.listener);
  ui.setSkinMode(modeBefore);
}

INSTANTIATE_TEST_SUITE_P(, MenuBarTest,
                         ::testing::Values(MenuBarRow{"DockedWithButtons", 1, true, false},
                                           MenuBarRow{"ClassicWithButtons", 2, true, false},
                                           MenuBarRow{"ClassicWithoutButtons", 2, false, true}),
                         [](const ::testing::TestParamInfo<MenuBarRow>& info) { return std::string(info.param.name); });

TEST(MainWindowMenusTest, AnAcceleratorKeyRunsItsCommand) {
  MainWindowFixture fixture;
  fixture.ops.features = kMostFeatures;
  MainWindow& window = fixture.open();
  window.ShowWindow(SW_SHOW);
  window.SetFocus();
  pumpUntilIdle();
  fixture.ops.take();
  struct Case {
    UINT key;
    bool shift;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {'D', false, {"onDirectoryCommand"}},
      {'P', true, {"retrieveParkedCallWithId"}},
      // Not in the menus: no key.
      {'J', false, {}},
  };
  for (const Case& c : cases) {
    pressKey(c.key, c.shift, true);
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (window.PreTranslateMessage(&msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessageW(&msg);
    }
    EXPECT_EQ(c.calls, fixture.ops.take()) << static_cast<char>(c.key);
  }
}

}  // namespace
}  // namespace VRQTest

namespace VRQTest {
namespace {

// Every text of the main window's menus, and of the menus under them, fits
// the width its menu measured for it, in either look.
TEST(MainWindowMenusTest, EveryMenusTextsFitTheirItems) {
  gdi::ScopedTestFontEverywhere blocks;
  MainWindowFixture fixture;
  fixture.ops.features = kMostFeatures;
  MainWindow& window = fixture.open();
  window.ShowWindow(SW_SHOWNA);
  pumpUntilIdle();
  for (const bool classic : {true, false}) {
    gdi::ScopedVisualStyle style(classic ? gdi::VisualStyle::classic() : gdi::VisualStyle::flatDefault());
    for (VRQ::UI::SkinMenu* menu : {&window.loginMenu(), &window.viewMenu(), &window.toolsMenu(), &window.helpMenu()}) {
      SCOPED_TRACE(std::string(classic ? "classic, " : "flat, ") + labels(window.mainMenu()).at(
                       menu == &window.loginMenu() ? 0 : menu == &window.viewMenu() ? 1 : menu == &window.toolsMenu() ? 2 : 3));
      std::vector<std::string> cut{"no menu"};
      win::ScopedMenuAnswer answer([&](win::MenuLoopControl& loop) {
        cut = menuTextsCutInAllLevels(loop);
        loop.cancel();
      });
      ::TrackPopupMenu(menu->GetSafeHmenu(), TPM_RETURNCMD, 20, 20, 0, window.m_hWnd, nullptr);
      EXPECT_TRUE(cut.empty()) << cut.front();
    }
  }
}

}  // namespace
}  // namespace VRQTest
