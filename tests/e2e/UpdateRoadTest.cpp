// An update as a site rolls it out: the client and a library of an
// installation laid out as Setup lays it out, with the per-user data folder
// on a file system of its own (a separate /home), signed by the build's
// development publisher and applied by the installed launcher. The launcher
// is killed while it unpacks, and the next start through Tobrin carries the
// update through and the updated client signs in; killed again once a
// second update is done but before its store went, the next update undoes
// nothing of it. The kills come at the launcher's named steps, where it
// stops itself to be killed.
#include <gtest/gtest.h>

#include <openssl/pem.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Road.h"
#include "Signing.h"
#include "desk/DemoRoad.h"
#include "support/ScopedTmpfs.h"

namespace VRQTest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kProfilesWindowTitle = "Profile Manager";
// In the profile manager's own coordinates: the first profile of its list,
// and its Launch button.
constexpr int kProfilesFirstX = 32, kProfilesFirstY = 140;
constexpr int kProfilesLaunchX = 211, kProfilesLaunchY = 273;

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

unsigned permissionBitsOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? static_cast<unsigned>(status.st_mode & 07777) : 0u;
}

// The build's development publisher, whom the installed helper names.
struct DevelopmentPublisher : signing::Identity {
  DevelopmentPublisher() {
    const std::string folder = QUENBY_INSTALL_DIR "/dev-publisher";
    if (FILE* f = std::fopen((folder + "/signer.key").c_str(), "r")) {
      key = PEM_read_PrivateKey(f, nullptr, nullptr, nullptr);
      std::fclose(f);
    }
    if (FILE* f = std::fopen((folder + "/signer.pem").c_str(), "r")) {
      certificate = PEM_read_X509(f, nullptr, nullptr, nullptr);
      std::fclose(f);
    }
  }
  ~DevelopmentPublisher() {
    X509_free(certificate);
    EVP_PKEY_free(key);
  }
  DevelopmentPublisher(const DevelopmentPublisher&) = delete;
  DevelopmentPublisher& operator=(const DevelopmentPublisher&) = delete;
};

class UpdateRoad : public Road {
 protected:
  UpdateRoad() : prefix_(root_.file("programs/Corvane Orvelle")), memory_(home_) {
    fs::create_directories(fs::path(prefix_).parent_path());
    fs::copy(QUENBY_INSTALL_DIR "/setup-stage", prefix_, fs::copy_options::recursive);
  }
  ~UpdateRoad() override {
    // Nothing of the installation may run on into the next road, nor hold
    // the data folder's file system.
    for (const int pid : installedProgramsRunning()) ::kill(pid, SIGKILL);
    waitUntilTheInstallationIsIdle();
  }
  void SetUp() override {
    if (!memory_.mounted()) GTEST_SKIP() << memory_.why();
    Road::SetUp();
  }

  std::string installed(const std::string& name) const { return prefix_ + "/" + name; }

  // The processes running a program of the installation, by their ids.
  std::vector<int> installedProgramsRunning(const std::string& program = "") const {
    std::vector<int> running;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::error_code gone;
      const std::string exe = fs::read_symlink(entry.path() / "exe", gone).string();
      if (gone) continue;
      if (program.empty() ? exe.rfind(prefix_ + "/", 0) == 0 : exe == installed(program))
        running.push_back(std::stoi(name));
    }
    return running;
  }
  // Until no program of the installation runs (the launcher and the client
  // it starts are not the road's children); false after the guard.
  bool waitUntilTheInstallationIsIdle() const {
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWindowGuard);
    while (!installedProgramsRunning().empty()) {
      if (std::chrono::steady_clock::now() > guard) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

  // An update as the client finds it in its scratch folder.
  struct Block {
    std::string archive;
    std::string to;
    signing::Entries files;
  };
  void placeUpdate(const std::vector<Block>& blocks) {
    const std::string scratch = home_ + "/ASU";
    fs::create_directories(scratch + "/update");
    std::string script;
    for (const Block& block : blocks) {
      ASSERT_TRUE(signing::writeSignedJar(scratch + "/update/" + block.archive, block.files, {&publisher_}));
      script += "Checkpoint: " + block.archive + "\nFrom: " + scratch + "/update/\nTo: " + installed(block.to) + "\n";
      for (const auto& file : block.files) script += "Copy: " + file.first + "\n";
      script += "Copy: " + block.archive + "\n";
    }
    std::ofstream(scratch + "/Olvaran.script", std::ios::binary) << script;
  }

  // Started as a person starts it: the installed Tobrin, with `stopAt` the
  // launcher's step where it stops to be killed ("" for none).
  void startThroughTobrin(const std::string& stopAt = "") {
    program_ = installed("tobrin");
    extraEnvironment_.clear();
    if (!stopAt.empty()) extraEnvironment_.push_back({"QUENBY_UPDATE_STOP", stopAt});
    startClient({});
  }

  // The launcher, stopped at its step as its log says, killed as kill -9
  // kills.
  void killTheLauncherAt(const std::string& step) {
    const std::string line = "Stopped at the step: " + step;
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWindowGuard);
    std::vector<int> launcher;
    for (;;) {
      launcher = installedProgramsRunning("bin/Olvaran");
      const bool logged = bytesOf(home_ + "/ASU/Olvaran.log").find(line) != std::string::npos;
      const bool stopped = launcher.size() == 1 &&
                           bytesOf("/proc/" + std::to_string(launcher[0]) + "/stat").find(") T ") != std::string::npos;
      if (logged && stopped) break;
      ASSERT_LT(std::chrono::steady_clock::now(), guard)
          << "the launcher did not stop at " << step << "\n" << bytesOf(home_ + "/ASU/Olvaran.log")
          << client_->output();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(launcher[0], SIGKILL);
    ASSERT_TRUE(waitUntilTheInstallationIsIdle()) << "a program of the installation stayed";
  }

  // The client the launcher started, through the profile manager it shows
  // (the first run's profile chosen and launched) to its main window,
  // asking for the password unless it was kept: the main window, or 0.
  unsigned long signInAgain() {
    using namespace demo;
    if (desk_.waitForWindow(kProfilesWindowTitle, kWindowGuard) == 0) return 0;
    clickIn(kProfilesWindowTitle, kProfilesFirstX, kProfilesFirstY);
    clickIn(kProfilesWindowTitle, kProfilesLaunchX, kProfilesLaunchY);
    const auto guard = std::chrono::steady_clock::now() + std::chrono::duration<double>(kWindowGuard);
    for (;;) {
      bool asked = false;
      for (const std::string& title : desk_.shownTitles()) {
        if (title == kMainWindowTitle) return desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
        asked = asked || title == kSignInTitle;
      }
      if (asked) break;
      if (std::chrono::steady_clock::now() > guard) {
        savePicture(desk_.captureArea({0, 0, desk_.screenWidth(), desk_.screenHeight()}), "actual-update-road.png");
        return 0;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    clickIn(kSignInTitle, kPasswordX, kPasswordY);
    typeIn(kSignInTitle, kPassword);
    clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
    // The first run left the emergency-services warning to come at each
    // sign-in; then the tip of the day.
    if (desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard) == 0) return 0;
    clickIn(kEmergencyWarningTitle, 8, 8);
    pressIn(kEmergencyWarningTitle, "Return");
    if (!desk_.waitUntilGone(kEmergencyWarningTitle, kWindowGuard)) return 0;
    const unsigned long mainWindow = desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
    return mainWindow != 0 && closeTheTipOfTheDay() ? mainWindow : 0;
  }

  std::string prefix_;
  ScopedTmpfs memory_;
  DevelopmentPublisher publisher_;
};

TEST_P(UpdateRoad, AnUpdateFromAnotherFileSystemSurvivesKillsAndTheUpdatedClientSignsIn) {
  ASSERT_NE(fs::status(installed("bin")).type(), fs::file_type::not_found);
  // ---- The first run makes the profile ----
  program_ = installed("bin/quenby");
  const unsigned long first = signInPastTheTip();
  ASSERT_NE(0u, first) << client_->output();
  exitThroughTheLoginMenu(first, "exit-question.png");

  // ---- The client and a library updated; the launcher killed while it unpacks ----
  // A program with bytes appended runs as before: its bytes tell which it is.
  const std::string client = bytesOf(installed("bin/quenby"));
  const std::string library = bytesOf(installed("lib/libferrow.so"));
  const unsigned clientMode = permissionBitsOf(installed("bin/quenby"));
  const unsigned libraryMode = permissionBitsOf(installed("lib/libferrow.so"));
  ASSERT_EQ(clientMode & 0111, 0111u);
  const std::string firstClient = client + "update one";
  const std::string firstLibrary = library + "update one";
  placeUpdate({{"client.jar", "bin", {{"quenby", firstClient}}}, {"library.jar", "lib", {{"libferrow.so", firstLibrary}}}});
  startThroughTobrin("unpacked");
  killTheLauncherAt("unpacked");
  EXPECT_EQ(bytesOf(installed("bin/quenby")), client) << "changed while unpacking";

  // ---- The next start through Tobrin carries it through ----
  startThroughTobrin();
  const unsigned long updated = signInAgain();
  ASSERT_NE(0u, updated) << client_->output() << bytesOf(home_ + "/ASU/Olvaran.log");
  EXPECT_TRUE(bytesOf(installed("bin/quenby")) == firstClient) << "the client was not updated";
  EXPECT_TRUE(bytesOf(installed("lib/libferrow.so")) == firstLibrary) << "the library was not updated";
  EXPECT_EQ(permissionBitsOf(installed("bin/quenby")), clientMode);
  EXPECT_EQ(permissionBitsOf(installed("lib/libferrow.so")), libraryMode);
  EXPECT_FALSE(fs::exists(installed("asurollback"))) << "the store stayed";
  exitThroughTheLoginMenu(updated, "exit-question.png");
  ASSERT_TRUE(waitUntilTheInstallationIsIdle());

  // ---- A second update, its launcher killed once it is done and before its store went ----
  const std::string secondClient = client + "update two";
  placeUpdate({{"client.jar", "bin", {{"quenby", secondClient}}}});
  startThroughTobrin("finished");
  killTheLauncherAt("finished");
  EXPECT_TRUE(bytesOf(installed("bin/quenby")) == secondClient) << "the second update was not applied";
  EXPECT_TRUE(fs::exists(installed("asurollback")));

  // ---- The next update undoes nothing of it ----
  const std::string thirdLibrary = library + "update three";
  placeUpdate({{"library.jar", "lib", {{"libferrow.so", thirdLibrary}}}});
  startThroughTobrin();
  const unsigned long last = signInAgain();
  ASSERT_NE(0u, last) << client_->output() << bytesOf(home_ + "/ASU/Olvaran.log");
  EXPECT_TRUE(bytesOf(installed("bin/quenby")) == secondClient) << "the second update was undone";
  EXPECT_TRUE(bytesOf(installed("lib/libferrow.so")) == thirdLibrary) << "the third update was not applied";
  EXPECT_FALSE(fs::exists(installed("asurollback"))) << "the store stayed";
  exitThroughTheLoginMenu(last, "exit-question.png");
  ASSERT_TRUE(waitUntilTheInstallationIsIdle());
  EXPECT_EQ(std::vector<std::string>{}, keysOnScreen()) << "string-table keys shown as texts";
}

INSTANTIATE_TEST_SUITE_P(, UpdateRoad, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

}  // namespace
}  // namespace VRQTest
