// The main window's tray icon: what it shows, its tooltip, the check that
// re-adds an icon the shell lost (and gives up after repeated failures),
// and the mouse on it.

#include <gtest/gtest.h>
#include <win/testing.h>
#include <win/tray.h>

#include <string>
#include <vector>

#include "DisplaysFixture.h"
#include "Misc/FileUtils.h"
#include "Controls/ProgramIcons.h"
#include "UI/MainWindow/SystrayIcon.h"
#include "gdi/ImageCodec.h"
#include "gdi/Surface.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/UserSettings.h"
#include "vrqdata/UserStatusManager.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::Net::PresenceStatusInfo;
using VRQ::UI::SystrayIcon;

// Drives a SystrayIcon through a fixture that is also the icon's Host, and reads the outcome from
// the virtual tray's record rather than from a real shell. The host methods return plain members,
// so a test changes the logout state, emergency mode or menu by assigning them before the call
// that should notice. A test puts the ini text, presence or image files in place first, then calls
// the tray, then looks at the single record that only() returns. The periodic check is driven by
// advanceAndRun, so no test waits for real time.
class SystrayIconTest : public VRQTest::DisplaysFixture, public SystrayIcon::Host {
 protected:
  // The timers and the queue belong to the base fixture, which is built before tray_, so they
  // already exist when they are handed over here.
  SystrayIconTest() : tray_(*this, *timers_, &queue_, VRQTest::runMainWindowServices()) {}

  HWND systrayOwner() override { return window_; }
  bool isLogout() override { return logout_; }
  bool isEmergencyMode() override { return emergency_; }
  HMENU systrayMenu() override { return menu_; }

  // Image i of the list is 20 + i pixels wide, so the record's icon tells
  // which one was chosen.
  std::vector<std::wstring> images(size_t count) {
    std::vector<std::wstring> files;
    for (size_t i = 0; i < count; ++i) {
      gdi::DecodedImage image;
      image.width = image.height = static_cast<int>(20 + i);
      // One flat colour is enough, because the tests compare nothing but the icon's width. Image
      // 5, for example, is 25 by 25, so 625 equal pixels.
      image.pixels.assign(static_cast<size_t>(image.width * image.height), 0xFF336699u);
      std::vector<std::uint8_t> png;
      gdi::encodePng(image, true, png);
      // The names depend on the index alone, so a later call in the same test overwrites the
      // earlier files. A count of 0 writes nothing and gives an empty list.
      std::string name = "tray" + std::to_string(i) + ".png";
      FILE* f = fopen(folder_.file(name).c_str(), "wb");
      fwrite(png.data(), 1, png.size(), f);
      fclose(f);
      files.push_back(folder_.wfile(name));
    }
    return files;
  }

  // A count other than one is reported without ending the test. With no record a default entry
  // comes back, so the caller's own expectations run on it instead of reading past an empty
  // vector.
  win::testing::TrayRecordEntry only() {
    auto record = win::testing::TrayRecord();
    EXPECT_EQ(1u, record.size());
    return record.empty() ? win::testing::TrayRecordEntry{} : record[0];
  }

  SystrayIcon tray_;
  bool logout_ = false;
  bool emergency_ = false;
  HMENU menu_ = nullptr;
};

TEST_F(SystrayIconTest, TheImageFollowsTheConnectionAndTheDuolineMode) {
  struct Case {
    bool connected;
    int telvoxMode;
    size_t images;
    int width;  // 20 + index, or the program's own icon's width
  };
  const int own = GetSystemMetrics(SM_CXSMICON);
  // The index is 0 when connected and 1 when not, plus 2 in mode 1: disconnected in mode 1 is 3,
  // so 23 pixels. With two images index 3 does not exist and the plain disconnected one, 21, is
  // used. If that is missing too, as with one image and no connection, the program's own icon is
  // shown.
  const Case cases[] = {
      {true, 0, 16, 20},  {false, 0, 16, 21}, {true, 1, 16, 22}, {false, 1, 16, 23},
      {true, 1, 2, 20},   {false, 1, 2, 21},  {true, 0, 0, own}, {false, 0, 1, own},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "connected " << c.connected << ", mode " << c.telvoxMode << ", "
                                      << c.images << " images");
    VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(c.telvoxMode);
    tray_.setImages(images(c.images));
    tray_.setSystrayIconConnected(c.connected);
    auto icon = only();
    EXPECT_TRUE(icon.shown);
    EXPECT_EQ(c.width, icon.iconWidth);
    EXPECT_EQ(SystrayIcon::kCallbackMessage, icon.state.callbackMessage);
  }
}

TEST_F(SystrayIconTest, WithTheNewPresenceAlgorithmTheImageIsTheUsersPresence) {
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nNewPresenceAlgorithm=1\n");
  tray_.setImages(images(16));
  struct Case {
    PresenceStatusInfo status;
    int width;
  };
  // The width less 20 is the index in the list of names in the last test: 25 is index 5, the away
  // icon, found although the note is written "aWaY". A free note in state 1 gives index 8, the
  // personal icon, and "Unknown" in state 0 gives index 11.
  const Case cases[] = {
      {PresenceStatusInfo(2, L"aWaY"), 25},          {PresenceStatusInfo(1, L"Lunch with Ann"), 28},
      {PresenceStatusInfo(7, L"whatever"), 32},      {PresenceStatusInfo(0, L"Unknown"), 31},
      {PresenceStatusInfo(1, L""), 20},  // no presence image: the connection's
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status.getNote());
    // The presence is set before the connection call, because the record read below is the one
    // that call leaves.
    VRQ::Data::UserStatusManager::instance().setSelfPresence(c.status);
    tray_.setSystrayIconConnected(true);
    EXPECT_EQ(c.width, only().iconWidth);
  }
}

TEST_F(SystrayIconTest, TheTooltipNamesTheStatusWithinSixtyThreeCharacters) {
  std::wstring note = L"R&D " + std::wstring(66, L'x');  // 70 characters
  VRQ::Data::UserStatusManager::instance().setSelfPresence(PresenceStatusInfo(1, note));
  tray_.setSystrayIconConnected(true);
  std::wstring tip = only().state.tip;
  EXPECT_EQ(63u, tip.size());
  // Each ampersand of the note is written three times, so "R&D" appears as "R&&&D". Prefix, note
  // and the two extra ampersands make 8 + 70 + 2 = 80 characters, which are cut to 63.
  EXPECT_EQ(0u, tip.find(L"Status: R&&&D x")) << tip;
  // A text given directly gets no "Status: " prefix but is cut at the same length.
  tray_.setSystrayIconTooltip(std::wstring(70, L'y'));
  EXPECT_EQ(std::wstring(63, L'y'), only().state.tip);
}

TEST_F(SystrayIconTest, AnIconLostWhenTheTrayRestartsIsBackAtTheNextCheck) {
  tray_.onVerifySystrayIcon();  // as the first skinning does
  ASSERT_TRUE(tray_.isShown());
  tray_.setSystrayIconTooltip(L"There are new calls.");
  // Taking the virtual tray away and bringing it back empties its record, as a restarted shell
  // forgets its icons.
  win::testing::SetVirtualTrayPresent(false);
  win::testing::SetVirtualTrayPresent(true);
  EXPECT_TRUE(win::testing::TrayRecord().empty());

  logout_ = true;
  ASSERT_TRUE(advanceAndRun(15));
  auto icon = only();
  EXPECT_TRUE(icon.shown);
  EXPECT_EQ(GetSystemMetrics(SM_CXSMICON), icon.iconWidth);
  // The re-added icon carries the status text, not the "There are new calls." it had when it was
  // lost.
  EXPECT_EQ(L"Status: Available", icon.state.tip);
  EXPECT_TRUE(tray_.isVerifying()) << "the checks go on";
}

TEST_F(SystrayIconTest, ChecksStopAfterRepeatedFailedReAdds) {
  tray_.onVerifySystrayIcon();
  win::testing::SetVirtualTrayPresent(false);
  win::testing::SetVirtualTrayPresent(true);
  // The refusal starts only after the first add has succeeded, so the failures counted below are
  // all re-adds.
  win::testing::SetTrayRefusesIcons(true);
  // Checking isVerifying() before each attempt and again after the loop pins the limit exactly:
  // stopping one attempt early fails inside the loop, and one attempt late fails after it.
  for (unsigned i = 0; i < SystrayIcon::kMaxFailedReAdds; ++i) {
    ASSERT_TRUE(tray_.isVerifying()) << "attempt " << i;
    ASSERT_TRUE(advanceAndRun(15));
    EXPECT_FALSE(tray_.isShown());
  }
  EXPECT_FALSE(tray_.isVerifying());
}

TEST_F(SystrayIconTest, WithoutATrayIconNothingIsAddedAndNoCheckRuns) {
  // The setting has to be read before the first check. Both ways to an icon, the check and the
  // connection change, are then tried.
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nNoSystrayIcon=1\n");
  tray_.onVerifySystrayIcon();
  tray_.setSystrayIconConnected(true);
  EXPECT_TRUE(win::testing::TrayRecord().empty());
  EXPECT_FALSE(tray_.isVerifying());
}

TEST_F(SystrayIconTest, AFailedAddInWebClientModeGraysTheCloseCommand) {
  win::testing::SetTrayRefusesIcons(true);
  EXPECT_NO_THROW(tray_.setSystrayIconConnected(true)) << "the failure is logged, not thrown";
  EXPECT_FALSE(tray_.isShown());
  // Called directly, the add throws; setSystrayIconConnected above met the same refusal and kept
  // it to itself.
  EXPECT_THROW(tray_.addSystrayIcon(VRQ::UI::loadProgramIcon(128, 16, 16)), VRQ::UI::SystrayIconException);

  // This setting is the one difference from the throwing call above. With it the failed add
  // returns normally and the window's close command is grayed instead.
  VRQ::Data::PreferencesManager::instance().getUserSettings().setNivoMode(true);
  EXPECT_NO_THROW(tray_.addSystrayIcon(VRQ::UI::loadProgramIcon(128, 16, 16)));
  EXPECT_EQ(static_cast<UINT>(MF_GRAYED), GetMenuState(GetSystemMenu(window_, FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED);
}

TEST_F(SystrayIconTest, ARightClickOpensTheTrayMenuAndADoubleClickBringsTheWindowBack) {
  menu_ = CreatePopupMenu();
  AppendMenuW(menu_, MF_STRING, 5388, L"Show/Hide the Orvelle");
  AppendMenuW(menu_, MF_STRING, 5381, L"Exit the Orvelle...");
  UINT chosen = 0;
  {
    // The answer must be installed before the click, because tracking a popup menu runs its own
    // loop until something is chosen.
    win::ScopedMenuAnswer answer([&](win::MenuLoopControl& menu) {
      EXPECT_EQ(menu_, menu.menu());
      menu.chooseCommand(5381);
    });
    EXPECT_EQ(1, tray_.onSystrayIcon(1, WM_RBUTTONUP));
    // The chosen command is taken out of the queue here, so it is not dispatched to the window. If
    // none arrives, chosen stays 0 and the check fails.
    MSG msg;
    while (PeekMessageW(&msg, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE)) chosen = LOWORD(msg.wParam);
  }
  EXPECT_EQ(5381u, chosen);

  // Hiding a maximised window keeps its maximised state, which is what the double-click must bring
  // back.
  ShowWindow(window_, SW_SHOWMAXIMIZED);
  ShowWindow(window_, SW_HIDE);
  emergency_ = true;
  tray_.onSystrayIcon(1, WM_LBUTTONDBLCLK);
  EXPECT_FALSE(IsWindowVisible(window_)) << "nothing in emergency mode";
  emergency_ = false;
  tray_.onSystrayIcon(1, WM_LBUTTONDBLCLK);
  EXPECT_TRUE(IsWindowVisible(window_));
  EXPECT_TRUE(IsZoomed(window_)) << "maximised, as it was";
  // The menu was never attached to a window, so nothing else destroys it.
  DestroyMenu(menu_);
}

TEST_F(SystrayIconTest, TheThemeShipsAnIconForEveryImageIndex) {
  // The order is the image index that setImages gives each file: 0 to 3 for the connection, and
  // from 4 on for the presence.
  const wchar_t* names[] = {
      L"systray_connected.ico",  L"systray_disconnected.ico", L"converged_systray_connected.ico",
      L"converged_systray_disconnected.ico", L"systray_available.ico", L"systray_away.ico",
      L"systray_busy.ico",       L"systray_doNotDisturb.ico", L"systray_personal.ico",
      L"systray_onThePhone.ico", L"systray_Inactive.ico",     L"systray_unknown.ico",
      L"systray_cantDetermine.ico", L"systray_roaming.ico",   L"systray_notConnected.ico",
      L"systray_offline.ico"};
  std::vector<std::wstring> files;
  for (const wchar_t* name : names) files.push_back(VRQ::getInstallationPath() + L"/skins/Quenby/default/img/" + name);
  for (const auto& file : files) {
    HICON icon = static_cast<HICON>(LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    EXPECT_NE(nullptr, icon) << std::string(file.begin(), file.end());
    // An icon loaded from a file without LR_SHARED belongs to the caller.
    if (icon) DestroyIcon(icon);
  }
  VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nNewPresenceAlgorithm=1\n");
  tray_.setImages(files);
  VRQ::Data::UserStatusManager::instance().setSelfPresence(PresenceStatusInfo(1, L"Busy"));
  tray_.setSystrayIconConnected(true);
  EXPECT_EQ(16, only().iconWidth) << "the busy light";
}

}  // namespace
