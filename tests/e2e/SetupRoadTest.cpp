// Setup as a person meets it: the packaged Setup run through its wizard
// into a new prefix (the licence declined until accepted, a relative folder
// refused with its warning, the current user), which then holds the staged
// installation; and a second run cancelled on its welcome page, which
// changes nothing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Road.h"

namespace VRQTest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLanguageTitle = "Choose Setup Language";
constexpr const char* kWizardTitle = "MARREK Orvelle - Installation Wizard";
constexpr const char* kWarningTitle = "Warning";
// In the wizard's own coordinates, as its pages' skins place the controls:
// the buttons' row, the licence's Accept, the destination field, the
// current user.
constexpr int kNextX = 360, kCancelX = 448, kButtonsY = 332;
constexpr int kAcceptX = 30, kAcceptY = 260;
constexpr int kFolderX = 200, kFolderY = 117;
constexpr int kCurrentUserX = 44, kCurrentUserY = 122;
// Where the prefix's path shows: the destination field, and its line of the
// summary.
const ScreenRect kFolderField{16, 106, 370, 22};
const ScreenRect kSummaryFolder{16, 122, 467, 40};
// Setup's exit code when the user cancelled, 1602, as a process status
// here holds it: its low eight bits.
constexpr int kUserExit = 1602 & 0xff;
// The cancel question's Yes, in the box's own coordinates.
constexpr int kQuestionYesX = 115, kQuestionYesY = 67;
constexpr const char* kProductCode = "{3C5E7A91-2B4D-4F6A-9C8E-1D2F3A4B5C6D}";

using Tree = std::map<std::string, std::string>;

std::string contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Every file below the folder with its bytes, and every folder as itself.
Tree treeOf(const std::string& folder) {
  Tree tree;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = fs::relative(it->path(), folder).string();
    tree[name] = it->is_directory() ? std::string("<folder>") : contents(it->path());
  }
  return tree;
}

// The names that differ between two trees, for a readable failure.
std::vector<std::string> differences(const Tree& expected, const Tree& actual) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : expected) {
    const auto found = actual.find(name);
    if (found == actual.end()) names.push_back("missing " + name);
    else if (found->second != bytes) names.push_back("changed " + name);
  }
  for (const auto& entry : actual)
    if (expected.count(entry.first) == 0) names.push_back("added " + entry.first);
  return names;
}

class SetupRoad : public Road {
 protected:
  SetupRoad() : prefix_(root_.file("programs/Corvane Orvelle")), temp_(root_.file("setup-temp")) {
    fs::create_directories(temp_);
  }

  // Setup started as a person starts it, the elevation model's
  // administrator answer yes whoever runs the road (the users page is
  // offered only to an administrator), its temporary folder its own.
  void startSetup() {
    program_ = QUENBY_SETUP_PROGRAM;
    extraEnvironment_ = {{"QUENBY_ELEVATED", "1"}, {"TMPDIR", temp_}, {"TMP", temp_}};
    startClient({});
  }
  // The box a click on the wizard opens (it bears the wizard's title),
  // shown as the picture and answered at the point given in its own
  // coordinates.
  void answerTheWizardsBox(int clickX, int clickY, const std::string& picture, int answerX, int answerY) {
    const std::vector<unsigned long> before = desk_.shownWindows();
    clickIn(kWizardTitle, clickX, clickY);
    ASSERT_TRUE(desk_.waitForNewWindow(before, kWindowGuard)) << client_->output();
    const unsigned long box = desk_.windowsSince(before).front();
    expectShows(kWizardTitle, picture);
    const ScreenRect at = desk_.geometry(box);
    desk_.click(at.x + answerX, at.y + answerY);
    ASSERT_TRUE(desk_.waitUntilGone(box, kWindowGuard)) << "the box stayed";
  }

  // A box of that title answered at its default button from the keyboard
  // (clicked first: without a window manager the keyboard follows the
  // pointer).
  void answerBox(const std::string& title, const std::string& picture, const std::string& key = "Return") {
    ASSERT_NE(0u, desk_.waitForWindow(title, kWindowGuard)) << client_->output();
    expectShows(title, picture);
    clickIn(title, 8, 8);
    pressIn(title, key);
    ASSERT_TRUE(desk_.waitUntilGone(title, kWindowGuard)) << "\"" << title << "\" stayed";
  }

  // What was written outside QUENBY_HOME, the prefix (with the folder the
  // installer makes for it) and Setup's own temporary folder.
  std::vector<std::string> strayWrites() const {
    const std::string programs = fs::path(prefix_).parent_path().string();
    std::vector<std::string> stray;
    for (const std::string& line : writesOutsideHome()) {
      const std::string path = line.substr(line.find(' ') + 1);
      if (path.rfind(programs, 0) != 0 && path.rfind(temp_, 0) != 0) stray.push_back(line);
    }
    return stray;
  }

  std::string prefix_;
  std::string temp_;
};

TEST_P(SetupRoad, InstallsThroughTheWizardAndACancelledRunChangesNothing) {
  // ---- The install through the wizard ----
  startSetup();
  ASSERT_NE(0u, desk_.waitForWindow(kLanguageTitle, kWindowGuard)) << client_->output();
  expectShows(kLanguageTitle, "setup-language.png");
  clickIn(kLanguageTitle, 8, 8);
  pressIn(kLanguageTitle, "Return");
  const unsigned long wizard = desk_.waitForWindow(kWizardTitle, kWindowGuard);
  ASSERT_NE(0u, wizard) << client_->output();
  expectShows(kWizardTitle, "setup-welcome.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  // The licence starts declined, and Next does nothing until it is accepted.
  expectShows(kWizardTitle, "setup-license.png");
  clickIn(kWizardTitle, kAcceptX, kAcceptY);
  clickIn(kWizardTitle, kNextX, kButtonsY);
  expectShows(kWizardTitle, "setup-readme.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  // A relative folder is refused with the warning.
  clickIn(kWizardTitle, kFolderX, kFolderY);
  desk_.pressWithControl("a");
  typeIn(kWizardTitle, "Corvane Orvelle");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  answerBox(kWarningTitle, "setup-invalid-folder.png");
  clickIn(kWizardTitle, kFolderX, kFolderY);
  desk_.pressWithControl("a");
  typeIn(kWizardTitle, prefix_);
  expectShowsBlanking(kWizardTitle, "setup-destination.png", {kFolderField});
  clickIn(kWizardTitle, kNextX, kButtonsY);
  expectShows(kWizardTitle, "setup-users.png");
  clickIn(kWizardTitle, kCurrentUserX, kCurrentUserY);
  clickIn(kWizardTitle, kNextX, kButtonsY);
  expectShows(kWizardTitle, "setup-tasks.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  expectShowsBlanking(kWizardTitle, "setup-ready.png", {kSummaryFolder});
  clickIn(kWizardTitle, kNextX, kButtonsY);
  // Both boxes of the completion page start clear: the finish opens
  // neither the client nor the readme.
  expectShows(kWizardTitle, "setup-complete.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
  const Tree staged = treeOf(QUENBY_INSTALL_DIR "/setup-stage");
  const Tree installed = treeOf(prefix_);
  EXPECT_EQ(std::vector<std::string>{}, differences(staged, installed));
  EXPECT_EQ(0, ::access((prefix_ + "/tobrin").c_str(), X_OK)) << "the installed launcher cannot be run";
  const std::string registry = contents(home_ + "/registry.reg");
  // "en" as the wizard stores it, without its terminating null.
  EXPECT_NE(std::string::npos, registry.find("\"Language\"=hex(1):65,00,00,00,6e,00,00,00\n")) << registry;
  EXPECT_NE(std::string::npos, registry.find("\\Products\\" + std::string(kProductCode) + "]"))
      << registry;
  EXPECT_EQ(std::vector<std::string>{}, filesUnder(temp_)) << "Setup's temporary folder stayed";

  // A second run cancelled on its welcome page changes nothing.
  const Tree home = treeOf(home_);
  startSetup();
  ASSERT_NE(0u, desk_.waitForWindow(kLanguageTitle, kWindowGuard)) << client_->output();
  clickIn(kLanguageTitle, 8, 8);
  pressIn(kLanguageTitle, "Return");
  ASSERT_NE(0u, desk_.waitForWindow(kWizardTitle, kWindowGuard)) << client_->output();
  expectShows(kWizardTitle, "setup-welcome.png");
  answerTheWizardsBox(kCancelX, kButtonsY, "setup-cancel-question.png", kQuestionYesX, kQuestionYesY);
  expectShows(kWizardTitle, "setup-failed.png");
  clickIn(kWizardTitle, kNextX, kButtonsY);
  EXPECT_EQ(kUserExit, client_->waitForExit(kWindowGuard)) << client_->output();
  EXPECT_EQ(std::vector<std::string>{}, differences(installed, treeOf(prefix_)));
  EXPECT_EQ(std::vector<std::string>{}, differences(home, treeOf(home_)));
  EXPECT_EQ(std::vector<std::string>{}, filesUnder(temp_)) << "Setup's temporary folder stayed";

  EXPECT_EQ(std::vector<std::string>{}, strayWrites());
  EXPECT_EQ(std::vector<std::string>{}, keysOnScreen()) << "string-table keys shown as texts";
}

INSTANTIATE_TEST_SUITE_P(, SetupRoad, ::testing::Values(Desktop::Bare),
                         [](const ::testing::TestParamInfo<Desktop>&) { return std::string("Bare"); });

}  // namespace
}  // namespace VRQTest
