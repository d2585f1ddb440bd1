// Setup as a person meets it: the packaged Setup run through its wizard
// into a new prefix (the licence declined until accepted from the keyboard,
// a relative folder refused with its warning, Return in the folder's field
// going on, the current user), which then holds the staged installation; a
// second run, over the installed product, proposes the product's folder and
// is cancelled there, which changes nothing; then the installed client
// started through the installed
// launcher, an update of the build's development publisher applied, an
// update that fails rolled back, and one signed by another key refused.
#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Road.h"
#include "Signing.h"

namespace VRQTest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kLanguageTitle = "Choose Setup Language";
constexpr const char* kInstallWizardTitle = "Corvane Orvelle - Installation Wizard";
constexpr const char* kWarningTitle = "Warning";
// In the wizard's own coordinates, as its pages' skins place the controls:
// the buttons' row, the destination field, the current user.
constexpr int kInstallNextX = 360, kInstallCancelX = 448, kInstallButtonsY = 332;
constexpr int kFolderX = 200, kFolderY = 117;
constexpr int kCurrentUserX = 44, kCurrentUserY = 122;
// Where the prefix's path shows: the destination field, and its line of the
// summary.
const ScreenRect kFolderField{16, 106, 370, 22};
const ScreenRect kSummaryFolder{16, 122, 467, 40};
// Setup's exit code when the user cancelled, 1602, as a process status
// here holds it: its low eight bits.
constexpr int kUserExit = 1602 & 0xff;
// The cancel question's Yes.
constexpr demo::AboveBottom kQuestionYes{115, 12 + 23 / 2};
constexpr const char* kProductCode = "{3C5E7A91-2B4D-4F6A-9C8E-1D2F3A4B5C6D}";
constexpr const char* kProfileManagerTitle = "Profile Manager";
// The update launcher's boxes and its progress window bear the product's name.
constexpr const char* kUpdateTitle = "Corvane Orvelle";
// The install question's Yes (its default button is No).
constexpr demo::AboveBottom kUpdateYes{143, 12 + 23 / 2};
// The profile manager's first paragraph, as shipped and as the update
// changes it.
constexpr const char* kShippedIntroduction = "PROFILEMANAGER_MSG1=The Corvane Orvelle stores information";
constexpr const char* kUpdatedIntroduction =
    "PROFILEMANAGER_MSG1=Updated: your settings and preferences are kept in your personal profile.";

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

// A publisher's signer, read from its folder. The development publisher the
// build made signs updates that the installation's trusted root and its
// signed helper accept.
struct Publisher : signing::Identity {
  explicit Publisher(const std::string& folder = QUENBY_INSTALL_DIR "/dev-publisher") {
    if (FILE* f = std::fopen((folder + "/signer.key").c_str(), "r")) {
      key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
      std::fclose(f);
    }
    if (FILE* f = std::fopen((folder + "/signer.pem").c_str(), "r")) {
      certificate = PEM_read_X509(f, nullptr, nullptr, nullptr);
      std::fclose(f);
    }
  }
  ~Publisher() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
  Publisher(const Publisher&) = delete;
  Publisher& operator=(const Publisher&) = delete;
};

class SetupRoad : public Road {
 protected:
  SetupRoad() : prefix_(root_.file("programs/Corvane Orvelle")), temp_(root_.file("setup-temp")) {
    fs::create_directories(temp_);
  }

  // ---- The installed client and its updates ----
  // The installed launcher started as a person starts it, in the user's
  // own environment.
  void startInstalledClient() {
    program_ = prefix_ + "/tobrin";
    extraEnvironment_.clear();
    startClient({});
  }
  // The profile manager shown as the picture, then closed from the keyboard.
  void closeTheProfileManager(const std::string& picture) {
    ASSERT_NE(0u, desk_.waitForWindow(kProfileManagerTitle, kWindowGuard))
        << client_->output() << contents(home_ + "/ASU/Olvaran.log");
    expectShows(kProfileManagerTitle, picture);
    clickIn(kProfileManagerTitle, 8, 8);
    pressIn(kProfileManagerTitle, "Escape");
    ASSERT_TRUE(desk_.waitUntilGone(kProfileManagerTitle, kWindowGuard)) << "the profile manager stayed";
  }
  // The processes running a program of the installation.
  std::vector<int> installedProgramsRunning() const {
    std::vector<int> running;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      const std::string program = fs::read_symlink(entry.path() / "exe", error).string();
      if (!error && program.rfind(prefix_ + "/", 0) == 0) running.push_back(std::stoi(name));
    }
    return running;
  }
  // Until the update launcher and the client it started again have ended
  // (they are not the road's children); false after the guard.
  bool waitUntilTheInstallationIsIdle() const {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWindowGuard);
    while (!installedProgramsRunning().empty()) {
      if (std::chrono::steady_clock::now() > guard) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }
  // An update as the client finds it: each block's signed archive in the
  // update folder of the client's scratch folder, and the script naming
  // their files (and, last, the archive) for a folder of the installation.
  struct Block {
    std::string archive;
    std::string to;
    signing::Entries files;
    std::vector<std::string> listedOnly;  // named by the script, not in the archive
  };
  void placeUpdate(const std::vector<Block>& blocks, const std::string& head,
                   const signing::Identity* signer = nullptr) {
    const std::string scratch = home_ + "/ASU";
    fs::create_directories(scratch + "/update");
    std::string script = head;
    for (const Block& block : blocks) {
      EXPECT_TRUE(signing::writeSignedJar(scratch + "/update/" + block.archive, block.files,
                                          {signer != nullptr ? signer : &publisher_}));
      script += "Checkpoint: " + block.archive + "\nFrom: " + scratch + "/update/\n";
      script += "To: " + prefix_ + "/" + block.to + "\n";
      for (const auto& file : block.files) script += "Copy: " + file.first + "\n";
      for (const std::string& name : block.listedOnly) script += "Copy: " + name + "\n";
      script += "Copy: " + block.archive + "\n";
    }
    std::ofstream(scratch + "/Olvaran.script", std::ios::binary) << script;
  }
  // The box of the update launcher over its progress window, which bears
  // the same title: once two are shown, the topmost.
  bool waitForTheLaunchersBox() const {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWindowGuard);
    for (;;) {
      int shown = 0;
      for (const std::string& title : desk_.shownTitles()) shown += title == kUpdateTitle ? 1 : 0;
      if (shown >= 2) return true;
      if (std::chrono::steady_clock::now() > guard) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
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
  void answerTheWizardsBox(int clickX, int clickY, const std::string& picture, demo::AboveBottom answer) {
    const std::vector<unsigned long> before = desk_.shownWindows();
    clickIn(kInstallWizardTitle, clickX, clickY);
    ASSERT_TRUE(desk_.waitForNewWindow(before, kWindowGuard)) << client_->output();
    const unsigned long box = desk_.windowsSince(before).front();
    expectShows(kInstallWizardTitle, picture);
    const ScreenRect at = desk_.geometry(box);
    desk_.click(at.x + answer.x, at.y + at.height - answer.up);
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
  // installer makes for it) and Setup's own temporary folder. A program
  // started by another (the update launcher by the client, the client by
  // the launcher) has the file its whole exit code goes into made in the
  // temporary folder: allowed, as long as none is left there.
  std::vector<std::string> strayWrites() const {
    const std::string programs = fs::path(prefix_).parent_path().string();
    const std::string exitCodeFiles = outside_ + "/quenby-exit-";
    std::vector<std::string> stray;
    for (const std::string& line : writesOutsideHome()) {
      const std::string path = line.substr(line.find(' ') + 1);
      if (path.rfind(programs, 0) != 0 && path.rfind(temp_, 0) != 0 && path.rfind(exitCodeFiles, 0) != 0)
        stray.push_back(line);
    }
    return stray;
  }

  // Whether the text has been drawn since the record held `before`
  // characters; false after the guard.
  bool drawnSince(std::size_t before, const std::string& text) const {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWindowGuard);
    for (;;) {
      const std::string drawn = drawnSoFar();
      if (drawn.size() > before && drawn.find(text, before) != std::string::npos) return true;
      if (std::chrono::steady_clock::now() > guard) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  std::string prefix_;
  std::string temp_;
  Publisher publisher_;
};

TEST_P(SetupRoad, InstallsThroughTheWizardAndACancelledRunChangesNothing) {
  // ---- The install through the wizard ----
  startSetup();
  ASSERT_NE(0u, desk_.waitForWindow(kLanguageTitle, kWindowGuard)) << client_->output();
  expectShows(kLanguageTitle, "setup-language.png");
  clickIn(kLanguageTitle, 8, 8);
  pressIn(kLanguageTitle, "Return");
  const unsigned long wizard = desk_.waitForWindow(kInstallWizardTitle, kWindowGuard);
  ASSERT_NE(0u, wizard) << client_->output();
  expectShows(kInstallWizardTitle, "setup-welcome.png");
  clickIn(kInstallWizardTitle, kInstallNextX, kInstallButtonsY);
  // The licence starts declined, and Next does nothing until it is accepted:
  // the arrow key from the declining choice to the accepting one chooses
  // it, and Return there goes on.
  expectShows(kInstallWizardTitle, "setup-license.png");
  pressIn(kInstallWizardTitle, "Return");
  pressIn(kInstallWizardTitle, "Up");
  pressIn(kInstallWizardTitle, "Return");
  expectShows(kInstallWizardTitle, "setup-readme.png");
  clickIn(kInstallWizardTitle, kInstallNextX, kInstallButtonsY);
  // The destination page, whatever folder it offers, before the field is
  // clicked: a window manager may show the page later than a bare screen,
  // and a click before it would miss the field. Next still has the focus.
  expectShowsBlanking(kInstallWizardTitle, "setup-destination-offered.png", {kFolderField});
  // A relative folder is refused with the warning.
  clickIn(kInstallWizardTitle, kFolderX, kFolderY);
  desk_.pressWithControl("a");
  typeIn(kInstallWizardTitle, "Corvane Orvelle");
  clickIn(kInstallWizardTitle, kInstallNextX, kInstallButtonsY);
  answerBox(kWarningTitle, "setup-invalid-folder.png");
  clickIn(kInstallWizardTitle, kFolderX, kFolderY);
  desk_.pressWithControl("a");
  typeIn(kInstallWizardTitle, prefix_);
  expectShowsBlanking(kInstallWizardTitle, "setup-destination.png", {kFolderField});
  // Return in the field is Next.
  pressIn(kInstallWizardTitle, "Return");
  expectShows(kInstallWizardTitle, "setup-users.png");
  clickIn(kInstallWizardTitle, kCurrentUserX, kCurrentUserY);
  clickIn(kInstallWizardTitle, kInstallNextX, kInstallButtonsY);
  expectShows(kInstallWizardTitle, "setup-tasks.png");
  clickIn(kInstallWizardTitle, kInstallNextX, kInstallButtonsY);
  expectShowsBlanking(kInstallWizardTitle, "setup-ready.png", {kSummaryFolder});
  clickIn(kInstallWizardTitle, kInstallNextX, kInstallButtonsY);
  // Both boxes of the completion page start clear: the finish opens
  // neither the client nor the readme.
  expectShows(kInstallWizardTitle, "setup-complete.png");
  clickIn(kInstallWizardTitle, kInstallNextX, kInstallButtonsY);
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

  // A second run, over the installed product, offers the product's own
  // folder (where its upgrade goes), and cancelled there changes nothing.
  const Tree home = treeOf(home_);
  startSetup();
  ASSERT_NE(0u, desk_.waitForWindow(kLanguageTitle, kWindowGuard)) << client_->output();
  clickIn(kLanguageTitle, 8, 8);
  pressIn(kLanguageTitle, "Return");
  ASSERT_NE(0u, desk_.waitForWindow(kInstallWizardTitle, kWindowGuard)) << client_->output();
  expectShows(kInstallWizardTitle, "setup-welcome.png");
  const std::size_t drawnBefore = drawnSoFar().size();
  restPointerOn(kInstallWizardTitle);
  pressIn(kInstallWizardTitle, "Return");
  expectShows(kInstallWizardTitle, "setup-license.png");
  pressIn(kInstallWizardTitle, "Up");
  pressIn(kInstallWizardTitle, "Return");
  expectShows(kInstallWizardTitle, "setup-readme.png");
  pressIn(kInstallWizardTitle, "Return");
  expectShowsBlanking(kInstallWizardTitle, "setup-destination-offered.png", {kFolderField});
  EXPECT_TRUE(drawnSince(drawnBefore, prefix_)) << "the destination field does not offer " << prefix_;
  answerTheWizardsBox(kInstallCancelX, kInstallButtonsY, "setup-cancel-question.png", kQuestionYes);
  expectShows(kInstallWizardTitle, "setup-failed.png");
  clickIn(kInstallWizardTitle, kInstallNextX, kInstallButtonsY);
  EXPECT_EQ(kUserExit, client_->waitForExit(kWindowGuard)) << client_->output();
  EXPECT_EQ(std::vector<std::string>{}, differences(installed, treeOf(prefix_)));
  EXPECT_EQ(std::vector<std::string>{}, differences(home, treeOf(home_)));
  EXPECT_EQ(std::vector<std::string>{}, filesUnder(temp_)) << "Setup's temporary folder stayed";

  // ---- The installed client, through the installed launcher ----
  startInstalledClient();
  closeTheProfileManager("installed-profile-manager.png");
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();

  // ---- An update applied ----
  // The English string table with another first paragraph for the profile
  // manager, and a file new to the installation.
  std::string table = contents(prefix_ + "/lang/Strings.en.properties");
  const std::string::size_type line = table.find(kShippedIntroduction);
  ASSERT_NE(std::string::npos, line);
  table.replace(line, table.find('\n', line) - line, kUpdatedIntroduction);
  const std::string notes = "The profile manager says it in fewer words.\n";
  placeUpdate({{"lang.jar", "lang", {{"Strings.en.properties", table}, {"UpdateNotes.txt", notes}}, {}}},
              "InstallConfirm: true\n");
  startInstalledClient();
  // The client hands the update over to the launcher and ends.
  ASSERT_NE(0u, desk_.waitForWindow(kUpdateTitle, kWindowGuard)) << client_->output();
  expectShows(kUpdateTitle, "update-confirm.png");
  clickIn(kUpdateTitle, kUpdateYes);
  closeTheProfileManager("update-applied.png");
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
  ASSERT_TRUE(waitUntilTheInstallationIsIdle()) << "the launcher or the client it started stayed";
  Tree updated = installed;
  updated["lang/Strings.en.properties"] = table;
  updated["lang/UpdateNotes.txt"] = notes;
  // The block's archive is its last copy: what is left of it (its manifest).
  const Tree afterUpdate = treeOf(prefix_);
  if (afterUpdate.count("lang/lang.jar") != 0) updated["lang/lang.jar"] = afterUpdate.at("lang/lang.jar");
  EXPECT_EQ(std::vector<std::string>{}, differences(updated, afterUpdate));
  EXPECT_FALSE(fs::exists(prefix_ + "/asurollback")) << "the rollback store stayed";
  EXPECT_FALSE(fs::exists(home_ + "/ASU/Olvaran.script"));
  EXPECT_NE(std::string::npos, contents(home_ + "/ASU/Olvaran.log").find("done_Olvaran.script"));

  // ---- An update that fails, rolled back ----
  // Its second block names a file its archive lacks: the first block's
  // change is taken back.
  std::string again = table;
  again.replace(again.find(kUpdatedIntroduction), std::string(kUpdatedIntroduction).size(),
                "PROFILEMANAGER_MSG1=This text must not stay.");
  placeUpdate({{"fix.jar", "lang", {{"Strings.en.properties", again}}, {}},
               {"more.jar", "", {{"more.txt", "more"}}, {"missing.txt"}}},
              "");
  startInstalledClient();
  ASSERT_TRUE(waitForTheLaunchersBox()) << client_->output();
  expectShows(kUpdateTitle, "update-copy-failure.png");
  clickIn(kUpdateTitle, 8, 8);
  pressIn(kUpdateTitle, "Return");
  // The rolled-back client shows what the applied update showed.
  closeTheProfileManager("update-applied.png");
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
  ASSERT_TRUE(waitUntilTheInstallationIsIdle()) << "the launcher or the client it started stayed";
  EXPECT_EQ(std::vector<std::string>{}, differences(afterUpdate, treeOf(prefix_)));
  EXPECT_TRUE(fs::exists(home_ + "/ASU/failed_Olvaran.script"));

  // ---- An update signed by another key: refused without a question, and told ----
  const std::string elsewhere = root_.file("another-publisher");
  ASSERT_TRUE(signing::makePublisher(elsewhere));
  const Publisher another(elsewhere);
  placeUpdate({{"other.jar", "lang", {{"Strings.en.properties", again}}, {}}}, "", &another);
  startInstalledClient();
  ASSERT_TRUE(waitForTheLaunchersBox()) << client_->output();
  expectShows(kUpdateTitle, "update-refused.png");
  clickIn(kUpdateTitle, 8, 8);
  pressIn(kUpdateTitle, "Return");
  closeTheProfileManager("update-applied.png");
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
  ASSERT_TRUE(waitUntilTheInstallationIsIdle()) << "the launcher or the client it started stayed";
  EXPECT_EQ(std::vector<std::string>{}, differences(afterUpdate, treeOf(prefix_)));
  EXPECT_NE(std::string::npos, contents(home_ + "/ASU/Olvaran.log").find("other.jar: Result"))
      << contents(home_ + "/ASU/Olvaran.log");

  // ---- The updated product removed ----
  // The files the update added go too, the folders they kept with them:
  // nothing is left of the folder the installation made.
  program_ = QUENBY_SETUP_PROGRAM;
  extraEnvironment_ = {{"QUENBY_ELEVATED", "1"}, {"TMPDIR", temp_}, {"TMP", temp_}};
  startClient({"/s", "/vREMOVE=ALL"});
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
  std::vector<std::string> left;
  for (const auto& [name, bytes] : treeOf(prefix_)) left.push_back(name);
  EXPECT_EQ(std::vector<std::string>{}, left);
  EXPECT_FALSE(fs::exists(prefix_)) << "the installation's folder stayed";
  EXPECT_EQ(std::vector<std::string>{}, filesUnder(temp_)) << "Setup's temporary folder stayed";

  EXPECT_EQ(std::vector<std::string>{}, strayWrites());
  EXPECT_EQ(std::vector<std::string>{}, filesUnder(outside_)) << "left in the temporary or home folder";
  EXPECT_EQ(std::vector<std::string>{}, keysOnScreen()) << "string-table keys shown as texts";
}

INSTANTIATE_TEST_SUITE_P(, SetupRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
