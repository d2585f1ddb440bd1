// The preferences window as a person uses it. Values changed on several
// pages and OK are stored, and the next start shows them; changes dropped
// with Cancel leave the profile as it was. A theme chosen on the
// user-interface page and applied re-skins the running client at once: the
// main window of the docked-call theme becomes the one of the theme with a
// session window per call, the preferences window still open over it. A
// presence value changed before another page was shown is what OK checks
// and stores; the SMS page's refusal stands above the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "Road.h"
#include "desk/DemoRoad.h"

namespace VRQTest {
namespace {

using namespace demo;

// In the preferences window's own coordinates: the category row, the theme
// list, Apply and OK of the user-interface page.
constexpr int kUserInterfaceRowX = 60, kUserInterfaceRowY = 216;
constexpr int kThemeListX = 410, kThemeListY = 97;
constexpr int kApplyX = 450, kApplyY = 159;
constexpr int kOkX = 350, kOkY = 539;

// The categories' rows, in the window's own coordinates: the list's rows
// one under the other, in the order the profile of the demo lists them.
constexpr int kCategoryX = 60, kFirstCategoryY = 51, kCategoryPitch = 11;
enum Category { kNetworkRow = 2, kAudioRow = 4, kPresenceRow = 8, kImRow = 9, kDisplayRow = 10, kCallsRow = 11 };
constexpr int kCancelX = 466, kCancelY = 539;
// Controls of the pages, in the window's own coordinates (a page lies at
// 160,44 of it).
constexpr int kImSoundX = 178, kImSoundY = 109;
constexpr int kCallSoundsDisabledX = 178, kCallSoundsDisabledY = 147;
constexpr int kUsePrefixX = 178, kUsePrefixY = 127;
constexpr int kPrefixListX = 222, kPrefixNewRowY = 150, kPrefixRowPitch = 11;
constexpr int kMakeDefaultX = 456, kMakeDefaultY = 181;
constexpr int kAutoReconnectX = 190, kAutoReconnectY = 313;
constexpr int kAlwaysOnTopX = 192, kAlwaysOnTopY = 228;
constexpr int kInactivityEditX = 414, kInactivityEditY = 153;
constexpr const char* kPresenceRefusedTitle = "Error: Presence: Activity timeout";
constexpr demo::AboveBottom kRefusedOk{191, 12 + 23 / 2};

class PreferencesRoad : public Road {
 protected:
  // Tools > Preferences in the main window's menu.
  unsigned long openPreferences() {
    const std::vector<unsigned long> shown = desk_.shownWindows();
    clickIn(kMainWindowTitle, kToolsMenuX, kToolsMenuY);
    if (!desk_.waitForNewWindow(shown, kWindowGuard)) return 0;
    desk_.type("p");
    return desk_.waitForWindow(kPreferencesTitle, kWindowGuard);
  }
  // The inactivity time of the presence page replaced by `minutes`.
  void replaceInactivity(const std::string& minutes) {
    clickIn(kPreferencesTitle, kInactivityEditX, kInactivityEditY);
    pressIn(kPreferencesTitle, "End");
    for (int i = 0; i < 4; ++i) pressIn(kPreferencesTitle, "BackSpace");
    typeIn(kPreferencesTitle, minutes);
  }
  void showCategory(int row) { clickIn(kPreferencesTitle, kCategoryX, kFirstCategoryY + row * kCategoryPitch); }
};

// With QUENBY_README_PICTURE set to a file, the road runs with the machine's
// fonts, and the window opened at its first page, once it has held still,
// goes to that file (the README's picture); nothing is compared.
TEST_P(PreferencesRoad, ValuesChangedOnSeveralPagesAreStoredAndShownAtTheNextStart) {
  const char* readmePicture = std::getenv("QUENBY_README_PICTURE");
  realFonts_ = readmePicture != nullptr;
  unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  if (readmePicture != nullptr) {
    // The menu's titles lie elsewhere with those fonts: its key instead.
    ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro", kWindowGuard));
    clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
    desk_.pressWithControl("p");
    ASSERT_NE(0u, desk_.waitForWindow(kPreferencesTitle, kWindowGuard)) << client_->output();
    ASSERT_TRUE(saveOnceStill(kPreferencesTitle, readmePicture));
    return;
  }
  expectShows(kMainWindowTitle, "main.png");
  ASSERT_NE(0u, openPreferences()) << client_->output();
  // The page shows the identity the service sent after the sign-in: the
  // profile holds it too from then on, and OK must keep it.
  expectShows(kPreferencesTitle, "preferences-user.png");
  const std::map<std::string, std::string> before = storedPreferences();
  ASSERT_FALSE(before.empty());
  ASSERT_NE(before.count("User/AssociatedURIs"), 0u);

  showCategory(kImRow);
  clickIn(kPreferencesTitle, kImSoundX, kImSoundY);
  showCategory(kAudioRow);
  clickIn(kPreferencesTitle, kCallSoundsDisabledX, kCallSoundsDisabledY);
  // A prefix typed into the list's new row, made the default, and the
  // prefixes switched on.
  showCategory(kCallsRow);
  {
    const ScreenRect at = desk_.geometry(desk_.findWindow(kPreferencesTitle));
    desk_.doubleClick(at.x + kPrefixListX, at.y + kPrefixNewRowY);
  }
  typeIn(kPreferencesTitle, "9");
  pressIn(kPreferencesTitle, "Return");
  ASSERT_TRUE(waitUntilDrawn("9", kWindowGuard));
  clickIn(kPreferencesTitle, kPrefixListX, kPrefixNewRowY + kPrefixRowPitch);
  clickIn(kPreferencesTitle, kMakeDefaultX, kMakeDefaultY);
  clickIn(kPreferencesTitle, kUsePrefixX, kUsePrefixY);
  showCategory(kNetworkRow);
  clickIn(kPreferencesTitle, kAutoReconnectX, kAutoReconnectY);
  showCategory(kDisplayRow);
  clickIn(kPreferencesTitle, kAlwaysOnTopX, kAlwaysOnTopY);
  // Past the longest inactivity allowed: OK refuses it with a box, and
  // stores nothing of the pages.
  showCategory(kPresenceRow);
  replaceInactivity("601");
  clickIn(kPreferencesTitle, kOkX, kOkY);
  ASSERT_NE(0u, desk_.waitForWindow(kPresenceRefusedTitle, kWindowGuard)) << client_->output();
  expectShows(kPresenceRefusedTitle, "preferences-presence-refused.png");
  EXPECT_EQ(std::string(), storedPreferences()["IM/SoundAlertOn"]);
  clickIn(kPresenceRefusedTitle, kRefusedOk);
  ASSERT_TRUE(desk_.waitUntilGone(kPresenceRefusedTitle, kWindowGuard));
  replaceInactivity("30");
  clickIn(kPreferencesTitle, kOkX, kOkY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();

  // Every change is stored; what the profile held before keeps its value.
  // (OK stores every page, so values never set before are stored as the
  // pages showed them.)
  const std::map<std::string, std::string> expected{
      {"IM/SoundAlertOn", "0"},           {"Audio/CallSoundsEnabled", "0"}, {"Calls/DialingPrefixes", "9"},
      {"Calls/DialingPrefix", "9"},       {"Calls/UseDialingPrefix", "1"},  {"Network/AttemptReconnection", "0"},
      {"Display/AlwaysOnTop", "1"},       {"Presence/InactiveTimer", "30"}, {"UserSettings/PreferencesCategory", "Presence"}};
  const std::map<std::string, std::string> stored = storedPreferences();
  for (const auto& [key, value] : expected) EXPECT_EQ(value, stored.count(key) ? stored.at(key) : "(none)") << key;
  for (const auto& [key, value] : before)
    if (expected.count(key) == 0) { EXPECT_EQ(value, stored.count(key) ? stored.at(key) : "(removed)") << key; }
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");

  // The next start shows the pages as they were left.
  startClient({});
  mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay());
  // The service's features change the categories listed: the window is
  // asked for once they have come, as the main window shows.
  expectShows(kMainWindowTitle, "main.png");
  const std::map<std::string, std::string> restarted = storedPreferences();
  ASSERT_NE(0u, openPreferences()) << client_->output();
  // It opens at the page it was closed on.
  expectShows(kPreferencesTitle, "preferences-presence-after-restart.png");
  showCategory(kImRow);
  expectShows(kPreferencesTitle, "preferences-im-after-restart.png");
  showCategory(kCallsRow);
  expectShows(kPreferencesTitle, "preferences-calls-after-restart.png");
  // Changes on two pages dropped with Cancel: no value the profile held
  // changes, and what the window put back holds nothing.
  clickIn(kPreferencesTitle, kUsePrefixX, kUsePrefixY);
  showCategory(kImRow);
  clickIn(kPreferencesTitle, kImSoundX, kImSoundY);
  clickIn(kPreferencesTitle, kCancelX, kCancelY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
  const std::map<std::string, std::string> cancelled = storedPreferences();
  for (const auto& [key, value] : cancelled) {
    // The service's account details, which come in after the sign-in.
    if (key == "User/DisplayName" || key == "User/AssociatedURIs") continue;
    const auto was = restarted.find(key);
    EXPECT_EQ(was != restarted.end() ? was->second : std::string(), value) << key;
  }
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

TEST_P(PreferencesRoad, AThemeAppliedFromTheUserInterfacePageReskinsTheMainWindowAtOnce) {
  // A first run makes the profile, in the web client's mode, which keeps
  // the theme it is given; the next start is the desktop client's.
  unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  ASSERT_TRUE(storeProfilePreference("UserSettings", "NivoMode", "0"));
  // The main window where an earlier run left it, at the right, clear of
  // the tip of the day each start shows in the middle.
  ASSERT_TRUE(storeProfilePreference("UserSettings", "Window.5326", "700 40 300 640 0"));

  startClient({});
  mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay());
  // The docked-call theme, before the preferences window (which opens
  // centred on the screen, over the main window) is asked for.
  expectShows(kMainWindowTitle, "main-docked-theme.png");
  clickIn(kMainWindowTitle, kEmptyPaneX, kEmptyPaneY);
  desk_.pressWithControl("p");
  const unsigned long preferences = desk_.waitForWindow(kPreferencesTitle, kWindowGuard);
  ASSERT_NE(0u, preferences) << client_->output();
  expectShows(kPreferencesTitle, "preferences-user.png");
  clickIn(kPreferencesTitle, kUserInterfaceRowX, kUserInterfaceRowY);
  expectShows(kPreferencesTitle, "preferences-user-interface.png");
  // The second theme, chosen in the open list with the keyboard.
  clickIn(kPreferencesTitle, kThemeListX, kThemeListY);
  pressIn(kPreferencesTitle, "Down");
  pressIn(kPreferencesTitle, "Return");
  clickIn(kPreferencesTitle, kApplyX, kApplyY);
  // Re-skinned at once, the preferences window still open over it.
  expectAreaShowsBlanking({0, 0, desk_.screenWidth(), desk_.screenHeight()}, "preferences-theme-applied.png", {});
  clickIn(kPreferencesTitle, kOkX, kOkY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
  // The pointer, left where OK was, now over the list: onto the menu row
  // beside its last menu, so that no row shows its hover and nothing its tip.
  {
    const ScreenRect main = desk_.geometry(mainWindow);
    desk_.movePointer(main.x + 250, main.y + 12);
  }
  expectShows(kMainWindowTitle, "main-classic-theme.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");

  // OK kept it for the next start.
  startClient({});
  mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  ASSERT_TRUE(closeTheTipOfTheDay());
  {
    const ScreenRect main = desk_.geometry(mainWindow);
    desk_.movePointer(main.x + 250, main.y + 12);
  }
  // The pointer away from its list, which shows no row's hover.
  expectShows(kMainWindowTitle, "main-classic-theme-next-start.png");
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// What the presence page shows when OK is pressed is what is checked and
// stored, though another page was shown after it was changed: a time out of
// range is refused with its box, and one in range is stored as shown. The
// keyboard then goes back to the main window.
class PresenceAtOkRoad : public PreferencesRoad {};

TEST_P(PresenceAtOkRoad, AChangedValueIsCheckedAndStoredAsShownAfterAnotherPageWasVisited) {
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  ASSERT_NE(0u, openPreferences()) << client_->output();
  showCategory(kPresenceRow);
  replaceInactivity("0");
  showCategory(kImRow);
  clickIn(kPreferencesTitle, kOkX, kOkY);
  ASSERT_NE(0u, desk_.waitForWindow(kPresenceRefusedTitle, kWindowGuard)) << client_->output();
  expectShows(kPresenceRefusedTitle, "preferences-presence-refused.png");
  clickIn(kPresenceRefusedTitle, kRefusedOk);
  ASSERT_TRUE(desk_.waitUntilGone(kPresenceRefusedTitle, kWindowGuard));
  EXPECT_NE("0", storedPreferences()["Presence/InactiveTimer"]);
  // The window stays, and the page still shows what was refused.
  showCategory(kPresenceRow);
  expectShows(kPreferencesTitle, "preferences-presence-zero.png");
  replaceInactivity("45");
  showCategory(kImRow);
  clickIn(kPreferencesTitle, kOkX, kOkY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
  EXPECT_EQ("45", storedPreferences()["Presence/InactiveTimer"]);
  // The keyboard is back in the main window, which opened it: its Ctrl+P
  // opens the window again without a click, and Cancel closes it. (A bare
  // screen's keyboard follows the pointer instead.)
  if (GetParam() == Desktop::WindowManager) {
    desk_.pressWithControl("p");
    ASSERT_NE(0u, desk_.waitForWindow(kPreferencesTitle, kWindowGuard))
        << "the keyboard did not come back to the main window\n"
        << client_->output();
    clickIn(kPreferencesTitle, kCancelX, kCancelY);
    ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
  }
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// A box a page opens over the blocked preferences window stands above it on
// the screen, where a person can answer it: the SMS page's refusal of a
// number that is not all digits.
class BoxOverItsOwnerRoad : public PreferencesRoad {};

TEST_P(BoxOverItsOwnerRoad, TheSmsPagesRefusalStandsAboveThePreferencesWindow) {
  constexpr int kSmsRow = 12;
  constexpr int kSmsAddX = 455, kSmsAddY = 133, kSmsFirstNumberX = 320, kSmsFirstNumberY = 149;
  constexpr const char* kSmsRefusedTitle = "Invalid Sms Preference data";
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  ASSERT_NE(0u, openPreferences()) << client_->output();
  showCategory(kSmsRow);
  clickIn(kPreferencesTitle, kSmsAddX, kSmsAddY);
  {
    const ScreenRect at = desk_.geometry(desk_.findWindow(kPreferencesTitle));
    desk_.doubleClick(at.x + kSmsFirstNumberX, at.y + kSmsFirstNumberY);
  }
  typeIn(kPreferencesTitle, "555-0100");
  pressIn(kPreferencesTitle, "Return");
  ASSERT_NE(0u, desk_.waitForWindow(kSmsRefusedTitle, kWindowGuard)) << client_->output();
  // Where the box lies on the screen, the screen shows all of it: nothing
  // of the preferences window over it.
  expectShows(kSmsRefusedTitle, "preferences-sms-box-above.png");
  restPointerOn(kSmsRefusedTitle);
  pressIn(kSmsRefusedTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(kSmsRefusedTitle, kWindowGuard));
  // The number's edit stays open: dropped, so that Cancel does not commit
  // it and meet the refusal again.
  pressIn(kPreferencesTitle, "Escape");
  clickIn(kPreferencesTitle, kCancelX, kCancelY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// The dictionary dialog of the instant-messaging page, in its own
// coordinates: its list (the headers and the dictionaries one a row) and
// the buttons beside it.
constexpr const char* kDictionaryTitle = "Dictionary Selection";
constexpr int kDictionaryButtonX = 460, kDictionaryButtonY = 455;
constexpr int kDictionaryListX = 100, kDictionaryListTopY = 216;
constexpr int kSetCurrentX = 313, kSetCurrentY = 223, kDictionaryAddX = 313, kDictionaryAddY = 253;
constexpr int kRemoveX = 313, kRemoveY = 283, kDictionaryOkX = 316, kDictionaryOkY = 381;

class DictionaryRoad : public PreferencesRoad {
 protected:
  // The service serves the dictionaries it offers from the folder beside
  // its scenario, as the demo's beside demo.json.
  void SetUp() override {
    PreferencesRoad::SetUp();
    std::error_code error;
    const std::filesystem::path beside = std::filesystem::path(scenario_).parent_path() / "dictionaries";
    std::filesystem::copy(QUENBY_RESOURCES_DIR "/scenarios/dictionaries", beside, error);
    ASSERT_FALSE(error) << error.message();
  }
  // The instant-messaging page's Dictionary... opens the dialog.
  void openDictionaries() {
    showCategory(kImRow);
    clickIn(kPreferencesTitle, kDictionaryButtonX, kDictionaryButtonY);
    ASSERT_NE(0u, desk_.waitForWindow(kDictionaryTitle, kWindowGuard)) << client_->output();
  }
  // The list's row of that index (0 the "Installed" header) selected with
  // the keyboard, from the first row down.
  void selectRow(int row) {
    clickIn(kDictionaryTitle, kDictionaryListX, kDictionaryListTopY);
    pressIn(kDictionaryTitle, "Home");
    for (int i = 0; i < row; ++i) pressIn(kDictionaryTitle, "Down");
  }
  // The row made current with Set Current; the dialog shows it as the
  // picture of that name once the service's files have come.
  void makeCurrent(int row, const std::string& picture) {
    selectRow(row);
    clickIn(kDictionaryTitle, kSetCurrentX, kSetCurrentY);
    restPointerOn(kDictionaryTitle);
    expectShows(kDictionaryTitle, picture);
  }
};

// English (US) is installed and current; the service offers two more.
// Each made current in turn, then English (US) again, which can be chosen
// again after the others; the one made current last removed, after its
// warning, leaves the default current: in the dialog, on the page and, once
// OK is pressed, in the profile.
TEST_P(DictionaryRoad, DictionariesMadeCurrentInTurnAndTheCurrentOneRemovedLeaveTheDefault) {
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  ASSERT_NE(0u, openPreferences()) << client_->output();
  openDictionaries();
  restPointerOn(kDictionaryTitle);
  expectShows(kDictionaryTitle, "dictionary-english-current.png");
  // Installed, English (US), Available, then the two offered.
  makeCurrent(3, "dictionary-first-offered-current.png");
  // Installed, the first, English (US), Available, the second.
  makeCurrent(4, "dictionary-second-offered-current.png");
  // Installed, the first, the second, English (US), Available.
  makeCurrent(3, "dictionary-english-current-again.png");
  makeCurrent(1, "dictionary-first-current-again.png");
  selectRow(1);
  clickIn(kDictionaryTitle, kRemoveX, kRemoveY);
  constexpr const char* kWarningTitle = "Remove Current Dictionary Warning";
  ASSERT_NE(0u, desk_.waitForWindow(kWarningTitle, kWindowGuard)) << client_->output();
  restPointerOn(kWarningTitle);
  pressIn(kWarningTitle, "Return");
  ASSERT_TRUE(desk_.waitUntilGone(kWarningTitle, kWindowGuard));
  restPointerOn(kDictionaryTitle);
  expectShows(kDictionaryTitle, "dictionary-removed-default-current.png");
  clickIn(kDictionaryTitle, kDictionaryOkX, kDictionaryOkY);
  ASSERT_TRUE(desk_.waitUntilGone(kDictionaryTitle, kWindowGuard));
  restPointerOn(kPreferencesTitle);
  expectShows(kPreferencesTitle, "preferences-im-default-dictionary.png");
  clickIn(kPreferencesTitle, kOkX, kOkY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
  EXPECT_EQ("en_US", storedPreferences()["IM/CurrentDictionary"]);
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

// A file dialog opened from a blocked window stands above it on the
// screen: the dictionary dialog's Add..., over the dialog.
using FileDialogOverItsOwnerRoad = DictionaryRoad;

TEST_P(FileDialogOverItsOwnerRoad, TheDictionarysAddOpensItsFileDialogAboveTheDictionaryDialog) {
  constexpr const char* kOpenTitle = "Open";
  const unsigned long mainWindow = signInPastTheTip();
  ASSERT_NE(0u, mainWindow) << client_->output();
  expectShows(kMainWindowTitle, "main.png");
  ASSERT_NE(0u, openPreferences()) << client_->output();
  openDictionaries();
  clickIn(kDictionaryTitle, kDictionaryAddX, kDictionaryAddY);
  ASSERT_NE(0u, desk_.waitForWindow(kOpenTitle, kWindowGuard)) << client_->output();
  restPointerOn(kOpenTitle);
  // Where the dialog lies on the screen, the screen shows all of it.
  expectShows(kOpenTitle, "dictionary-add-file-dialog-above.png");
  pressIn(kOpenTitle, "Escape");
  ASSERT_TRUE(desk_.waitUntilGone(kOpenTitle, kWindowGuard));
  clickIn(kDictionaryTitle, kDictionaryOkX, kDictionaryOkY);
  ASSERT_TRUE(desk_.waitUntilGone(kDictionaryTitle, kWindowGuard));
  clickIn(kPreferencesTitle, kCancelX, kCancelY);
  ASSERT_TRUE(desk_.waitUntilGone(kPreferencesTitle, kWindowGuard)) << client_->output();
  exitThroughTheLoginMenu(mainWindow, "exit-question.png");
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(, DictionaryRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

INSTANTIATE_TEST_SUITE_P(, FileDialogOverItsOwnerRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

INSTANTIATE_TEST_SUITE_P(, BoxOverItsOwnerRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

INSTANTIATE_TEST_SUITE_P(, PresenceAtOkRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

INSTANTIATE_TEST_SUITE_P(, PreferencesRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
