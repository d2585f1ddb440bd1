// An update as a site rolls it out: programs that stay programs, an
// installation and a per-user data folder on different file systems,
// launchers killed at any step, scripts and archives as administrators
// make them, links and full disks.

#include <gtest/gtest.h>
#include <kernel/elevation.h>
#include <kernel/utf8.h>
#include <signal.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Update/ASUWebService.h"
#include "Update/Unzipper.h"
#include "UpdateRunFixture.h"
#include "support/ScopedTmpfs.h"
#include "support/ScratchFolder.h"

namespace {

using namespace ASUScriptEngine;

unsigned modeOf(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 ? static_cast<unsigned>(status.st_mode & 07777) : 0u;
}

class Rollout : public UpdateTest::UpdateWorld {};

TEST_F(Rollout, AReplacedFileKeepsItsModeANewOneTakesTheModeItsArchiveRecords) {
  put("inst/bin/quenby", "old client");
  ::chmod(inst("bin/quenby").c_str(), 0755);
  put("inst/lib/readable.txt", "old text");
  ::chmod(inst("lib/readable.txt").c_str(), 0640);
  Block block("one.jar", "bin", {{"quenby", "new client"}, {"Sendral", "new tool"}, {"notes.txt", "notes"}});
  // The replaced program's archive says nothing of its mode: it keeps the
  // one it had. The others say theirs.
  // A program built on 14 November 2023: it keeps the archive's date.
  const std::time_t built = 1700000000;
  block.recorded["Sendral"] = signing::EntryFile{0755, built};
  block.recorded["notes.txt"] = signing::EntryFile{0644, 0};
  Block texts("two.jar", "lib", {{"readable.txt", "new text"}});
  texts.recorded["readable.txt"] = signing::EntryFile{0666, 0};
  writeUpdate({block, texts});
  ASSERT_EQ(runUpdate(executor_, true), ProcessSuccess) << engineLog();
  EXPECT_EQ(VRQTest::readFile(inst("bin/quenby")), "new client");
  EXPECT_EQ(modeOf(inst("bin/quenby")), 0755u);
  EXPECT_EQ(modeOf(inst("bin/Sendral")), 0755u);
  struct stat sendral {};
  ASSERT_EQ(::stat(inst("bin/Sendral").c_str(), &sendral), 0);
  EXPECT_LE(std::llabs(static_cast<long long>(sendral.st_mtime - built)), 2);
  EXPECT_EQ(modeOf(inst("bin/notes.txt")), 0644u);
  // The replaced file's mode holds over what the archive records.
  EXPECT_EQ(modeOf(inst("lib/readable.txt")), 0640u);
}

// The launcher killed while it unpacked: the archives it had cut down to
// their manifests are whole again at the next start, which applies the
// update. Killed as the kill tables kill it: a fork whose first archive
// has been unpacked, stopped at the second.
TEST_F(Rollout, AnUnpackingCutShortIsDoneAgainFromTheSignedArchives) {
  put("inst/bin/quenby", "old client");
  writeUpdate({Block("one.jar", "bin", {{"quenby", "new client"}}), Block("two.jar", "lib", {{"libx.so", "new x"}})});
  class StopsAtTheSecondArchive : public UpdateTest::RunExecutor {
   public:
    int extractSignedJar(const std::wstring& path) override {
      if (path.find(L"two.jar") != std::wstring::npos) std::_Exit(99);
      return RunExecutor::extractSignedJar(path);
    }
  };
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    StopsAtTheSecondArchive killed;
    prepare(killed);
    runUpdate(killed, true);
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 99) << status;
  ASSERT_EQ(VRQTest::readFile(inst("bin/quenby")), "old client");
  EXPECT_EQ(runUpdate(executor_, true), ProcessSuccess) << engineLog();
  EXPECT_EQ(VRQTest::readFile(inst("bin/quenby")), "new client");
  EXPECT_EQ(VRQTest::readFile(inst("lib/libx.so")), "new x");
  EXPECT_FALSE(exists(update()));
}

// The store of a finished update that could not be removed (or whose
// launcher was killed before it was) is no interrupted update: the next
// update applies over it, and undoes nothing of the one before.
TEST_F(Rollout, AFinishedUpdateIsNotUndoneByTheNextOne) {
  put("inst/bin/quenby", "old client");
  writeUpdate({Block("one.jar", "bin", {{"quenby", "new client"}})});
  executor_.beforeMove = [](const std::wstring&, const std::wstring& target) {
    return target.find(L"~del_asurollback") != std::wstring::npos ? FileUtils::Failed : FileUtils::Done;
  };
  ASSERT_EQ(runUpdate(executor_, true), ProcessSuccess);
  ASSERT_TRUE(exists(inst("asurollback")));
  writeUpdate({Block("two.jar", "lib", {{"libx.so", "new x"}})});
  RunExecutor next;
  prepare(next);
  EXPECT_EQ(runUpdate(next, true), ProcessSuccess) << engineLog();
  EXPECT_EQ(VRQTest::readFile(inst("bin/quenby")), "new client");
  EXPECT_EQ(VRQTest::readFile(inst("lib/libx.so")), "new x");
  EXPECT_FALSE(exists(inst("asurollback")));
}

// Killed once the script is marked done and before the store went: the
// next update finds the store of a finished update, not one to undo.
TEST_F(Rollout, AKillBetweenTheScriptsRenameAndTheStoresRemovalUndoesNothing) {
  put("inst/bin/quenby", "old client");
  writeUpdate({Block("one.jar", "bin", {{"quenby", "new client"}})});
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("QUENBY_UPDATE_STOP", "finished", 1);
    RunExecutor killed;
    prepare(killed);
    runUpdate(killed, true);
    std::_Exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  ::kill(child, SIGKILL);
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(exists(inst("asurollback")));
  ASSERT_TRUE(exists(home_.file("scratch/done_Olvaran.script")));
  writeUpdate({Block("two.jar", "lib", {{"libx.so", "new x"}})});
  EXPECT_EQ(runUpdate(executor_, true), ProcessSuccess) << engineLog();
  EXPECT_EQ(VRQTest::readFile(inst("bin/quenby")), "new client");
  EXPECT_EQ(VRQTest::readFile(inst("lib/libx.so")), "new x");
  EXPECT_FALSE(exists(inst("asurollback")));
}

// A folder of the installation that is a link to one outside it: nothing
// is written through it, and the update is undone.
TEST_F(Rollout, ALinkOnATargetsPathIsRefusedAsAPathOutsideTheInstallation) {
  VRQTest::ScratchFolder outside;
  put("inst/bin/quenby", "old client");
  std::filesystem::create_directory_symlink(outside.path(), inst("bin/plugins"));
  writeUpdate({Block("one.jar", "bin", {{"quenby", "new client"}, {"plugins/evil.so", "evil"}})});
  const UpdateTest::Tree before = UpdateTest::treeOf(inst());
  EXPECT_EQ(runUpdate(executor_, true), ProcessAbort);
  EXPECT_FALSE(exists(outside.file("evil.so")));
  EXPECT_EQ(UpdateTest::treeOf(inst()), before);
  EXPECT_NE(engineLog().find("a link is on its path"), std::string::npos) << engineLog();
}

// The disk fills while the update is unpacked: the person is told, and the
// update's folder goes rather than keep the disk full.
TEST_F(Rollout, AFullDiskWhileUnpackingIsToldAndTheUpdateRemoved) {
  VRQTest::ScopedTmpfs small(home_.file("scratch"), "1m");
  if (!small.mounted()) GTEST_SKIP() << small.why();
  put("inst/bin/quenby", "old client");
  // Three megabytes that pack into a few kilobytes.
  writeUpdate({Block("one.jar", "bin", {{"quenby", std::string(3 << 20, 'q')}})});
  const UpdateTest::Tree before = UpdateTest::treeOf(inst());
  EXPECT_EQ(runUpdate(executor_, true), ProcessAbort);
  EXPECT_EQ(executor_.asked, (std::vector<std::wstring>{L"There is not enough room on the disk to unpack the update into " +
                                                        win::fromUtf8(update()) +
                                                        L". Nothing was changed, and the update has been removed."}));
  EXPECT_FALSE(exists(update()));
  EXPECT_EQ(UpdateTest::treeOf(inst()), before);
}

// An installation this user may not change, where no helper with the
// rights can be started (no one to consent): the person is told that the
// rights are missing, not that a copy failed.
TEST_F(Rollout, WithoutRightsAndNoWayToGetThemThePersonIsToldSo) {
  put("inst/bin/quenby", "old client");
  put("inst/bin/Orrick.manifest", VRQTest::readFile(std::string(UPDATE_TEST_HELPER) + ".manifest"));
  writeUpdate({Block("one.jar", "bin", {{"quenby", "new client"}})});
  const UpdateTest::Tree before = UpdateTest::treeOf(inst());
  struct Protected {
    explicit Protected(const std::string& folder) { win::setProtectedRoots({folder}, {}); }
    ~Protected() { win::clearProtectedRoots(); }
  } installation(inst());
  // The installed helper, which asks for administrator rights.
  executor_.setHelperPath(L"");
  EXPECT_EQ(runUpdate(executor_, true), ProcessAbort);
  EXPECT_EQ(executor_.asked, (std::vector<std::wstring>{L"You do not have the rights to change " +
                                                        win::fromUtf8(home_.file("inst")) +
                                                        L", and the update could not obtain them. Nothing was "
                                                        L"changed; an administrator can apply the update."}));
  EXPECT_EQ(UpdateTest::treeOf(inst()), before);
}

// An installation owned by root, its user another: the file system itself
// refuses the user, no one is there to consent to the helper, and the
// person is told that the rights are missing.
TEST_F(Rollout, AnInstallationOwnedByRootTellsItsUserThatTheRightsAreMissing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to own the installation and to act as another user";
  const uid_t user = 65534;
  put("inst/bin/quenby", "old client");
  put("inst/bin/Orrick.manifest", VRQTest::readFile(std::string(UPDATE_TEST_HELPER) + ".manifest"));
  writeUpdate({Block("one.jar", "bin", {{"quenby", "new client"}})});
  const UpdateTest::Tree before = UpdateTest::treeOf(inst());
  // All but the installation is the user's.
  namespace fs = std::filesystem;
  ASSERT_EQ(::chown(home_.path().c_str(), user, user), 0);
  for (auto it = fs::recursive_directory_iterator(home_.path()); it != fs::recursive_directory_iterator(); ++it) {
    if (it->path() == fs::path(inst("")).parent_path()) {
      it.disable_recursion_pending();
      continue;
    }
    ASSERT_EQ(::lchown(it->path().c_str(), user, user), 0) << it->path();
  }
  executor_.setHelperPath(L"");
  const std::vector<std::wstring> told{L"You do not have the rights to change " + win::fromUtf8(home_.file("inst")) +
                                       L", and the update could not obtain them. Nothing was changed; an "
                                       L"administrator can apply the update."};
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0) std::_Exit(2);
    const ProcessResult result = runUpdate(executor_, true);
    std::_Exit(result != ProcessAbort ? 3 : executor_.asked != told ? 4 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "2: could not become the user, 3: not aborted, 4: not told so\n"
                                    << engineLog();
  EXPECT_NE(engineLog().find("No rights to change " + home_.file("inst") + ","), std::string::npos) << engineLog();
  EXPECT_EQ(UpdateTest::treeOf(inst()), before);
}

// An installation owned by root, updated by a user whose elevated helper
// starts: the platform's elevation gives no rights the file system
// withholds, so the helper is refused as the user is (here its first
// change for the update, access denied: its second, after its log's
// opening), and the person is told that the rights are missing, not that a
// copy failed.
TEST_F(Rollout, AHelperRefusedByTheFileSystemTellsThatTheRightsAreMissing) {
  put("inst/bin/quenby", "old client");
  // The build's helper, signed as these tests sign the updates.
  put("inst/bin/Orrick", VRQTest::readFile(UPDATE_TEST_SMALL_HELPER));
  ASSERT_TRUE(signing::unsignProgram(inst("bin/Orrick")));
  ASSERT_TRUE(signing::signProgram(inst("bin/Orrick"), {{signer()}}));
  ::chmod(inst("bin/Orrick").c_str(), 0755);
  put("inst/bin/Orrick.manifest", VRQTest::readFile(std::string(UPDATE_TEST_HELPER) + ".manifest"));
  writeUpdate({Block("one.jar", "bin", {{"quenby", "new client"}})});
  const UpdateTest::Tree before = UpdateTest::treeOf(inst());
  struct Elevating {
    explicit Elevating(const std::string& folder) {
      win::setProtectedRoots({folder}, {});
      previous = win::setConsentPrompt([](const std::string&) { return true; });
      ::setenv("QUENBY_FILE_FAULT", "Orrick=2:5", 1);
    }
    ~Elevating() {
      ::unsetenv("QUENBY_FILE_FAULT");
      win::setConsentPrompt(previous);
      win::clearProtectedRoots();
    }
    win::ConsentPrompt previous;
  } elevating(inst());
  executor_.setHelperPath(L"");
  executor_.setHelperWaits(30000, 30000);
  ASUWebService::instance().setTimeout(30);
  EXPECT_EQ(runUpdate(executor_, true), ProcessAbort);
  ASSERT_EQ(executor_.asked.size(), 1u) << engineLog();
  const std::wstring told = executor_.asked[0];
  const std::wstring start = L"You do not have the rights to change " + win::fromUtf8(inst());
  EXPECT_EQ(told.compare(0, start.size(), start), 0) << win::toUtf8(told);
  EXPECT_NE(told.find(L", and the update could not obtain them. Nothing was changed; an administrator can apply "
                      L"the update."),
            std::wstring::npos)
      << win::toUtf8(told);
  EXPECT_NE(engineLog().find("The helper has no rights to change"), std::string::npos) << engineLog();
  EXPECT_EQ(UpdateTest::treeOf(inst()), before);
}

// The signing tool, run as an administrator runs it from the folder the
// entries' paths start in.
class SigningTool : public UpdateTest::UpdateWorld {
 protected:
  struct Run {
    int status = -1;
    std::string errors;
  };
  Run sign(const std::string& folder, const std::vector<std::string>& files) {
    const std::string errors = home_.file("sign.errors");
    const pid_t child = ::fork();
    if (child == 0) {
      if (::chdir(folder.c_str()) != 0) std::_Exit(126);
      if (!::freopen(errors.c_str(), "w", stderr)) std::_Exit(125);
      std::vector<std::string> arguments{UPDATE_TEST_SIGN_TOOL, "jar", home_.file("signed.jar"),
                                         std::string(UPDATE_TEST_PUBLISHER) + "/signer.key",
                                         std::string(UPDATE_TEST_PUBLISHER) + "/signer.pem"};
      arguments.insert(arguments.end(), files.begin(), files.end());
      UpdateTest::execArguments(arguments);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return Run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, VRQTest::readFile(errors)};
  }
};

TEST_F(SigningTool, RecordsEachFilesUnixModeAndTime) {
  put("tree/bin/quenby", "client");
  put("tree/lib/notes.txt", "notes");
  ::chmod(home_.file("tree/bin/quenby").c_str(), 0755);
  ::chmod(home_.file("tree/lib/notes.txt").c_str(), 0644);
  struct stat status {};
  ASSERT_EQ(::stat(home_.file("tree/bin/quenby").c_str(), &status), 0);
  ASSERT_EQ(sign(home_.file("tree"), {"bin/quenby", "lib/notes.txt"}).status, 0);
  Unzipper zip;
  ASSERT_TRUE(zip.open(home_.file("signed.jar")));
  std::map<std::string, Unzipper::FileInfo> entries;
  ASSERT_TRUE(zip.goToFirstFile());
  do {
    std::string name, comment;
    Unzipper::FileInfo info {};
    ASSERT_TRUE(zip.getCurrentFileInfo(name, comment, info));
    entries[name] = info;
  } while (zip.goToNextFile());
  ASSERT_EQ(entries.count("bin/quenby"), 1u);
  ASSERT_EQ(entries.count("lib/notes.txt"), 1u);
  for (const auto& entry : {std::make_pair("bin/quenby", 0755u), std::make_pair("lib/notes.txt", 0644u)}) {
    const Unzipper::FileInfo& info = entries[entry.first];
    EXPECT_EQ(info.version >> 8, 3u) << entry.first << ": made by Unix";
    EXPECT_EQ((info.external_fa >> 16) & 07777, entry.second) << entry.first;
    EXPECT_TRUE(S_ISREG(info.external_fa >> 16)) << entry.first;
  }
  // Its time to the two seconds an archive's time can hold.
  std::tm recorded {};
  recorded.tm_sec = static_cast<int>(entries["bin/quenby"].tmu_date.tm_sec);
  recorded.tm_min = static_cast<int>(entries["bin/quenby"].tmu_date.tm_min);
  recorded.tm_hour = static_cast<int>(entries["bin/quenby"].tmu_date.tm_hour);
  recorded.tm_mday = static_cast<int>(entries["bin/quenby"].tmu_date.tm_mday);
  recorded.tm_mon = static_cast<int>(entries["bin/quenby"].tmu_date.tm_mon);
  recorded.tm_year = static_cast<int>(entries["bin/quenby"].tmu_date.tm_year) - 1900;
  recorded.tm_isdst = -1;
  EXPECT_LE(std::llabs(static_cast<long long>(std::mktime(&recorded) - status.st_mtime)), 2);
}

// A path the archive cannot hold as an entry of the installation is
// refused with its reason, and no archive is made.
TEST_F(SigningTool, RefusesAPathThatIsAbsoluteOrClimbs) {
  put("tree/bin/quenby", "client");
  for (const std::string& path : {home_.file("tree/bin/quenby"), std::string("bin/../../tree/bin/quenby")}) {
    SCOPED_TRACE(path);
    ::unlink(home_.file("signed.jar").c_str());
    const Run run = sign(home_.file("tree"), {"bin/quenby", path});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.errors.find(path + ": an entry is named by a path relative to the installation"), std::string::npos)
        << run.errors;
    EXPECT_FALSE(exists(home_.file("signed.jar")));
  }
}

}  // namespace
