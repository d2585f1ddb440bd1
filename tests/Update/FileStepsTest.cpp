// The file steps: one file installed, rolled back or recovered, with the
// user's retry prompts; signed archives extracted; the update plug-in; and
// the file maintenance of older installations.

#include <gtest/gtest.h>
#include <kernel/faultplan.h>
#include <kernel/utf8.h>
#include <sys/stat.h>

#include <cstdlib>

#include "HeldFile.h"
#include "UpdateRunFixture.h"

namespace {

using namespace ASUScriptEngine;
using UpdateTest::RunExecutor;

// Sets up one block that installs from the update folder into bin, and serves as the base of the
// other fixtures here. A test drives executor_ with block_ and script_, then checks the files on
// disk, the prompts collected in executor_.asked and the engine log.
class FileSteps : public UpdateTest::UpdateWorld {
 protected:
  FileSteps() {
    ::mkdir(inst("asurollback").c_str(), 0755);
    executor_.rollbackRoot_ = rollbackRoot() + L"/";
    // A source path is this text with the file name appended, as the comparison in
    // RetryPromptsByWhyTheMoveFailed shows, so the folder has to end in a separator.
    block_.fromFolder = win::fromUtf8(update());
    block_.toFolder = win::fromUtf8(inst("bin/"));
    script_.strings.loadDefaults();
    script_.mode = UpdateScript::Update;
  }
  // The reference points into block_.files, so a later addFile may invalidate it. The loops below
  // clear the list and take a new reference for each case.
  BlockFile& addFile(const std::string& name, const std::string& content) {
    put("scratch/update/" + name, content);
    BlockFile file;
    file.name = win::fromUtf8(name);
    block_.files.push_back(file);
    return block_.files.back();
  }
  // Reads the record of folder 00000. Loops that start a new executor for each case remove that
  // folder at the end of a pass, so that the next case finds its own record here.
  std::string info() const { return VRQTest::readFile(inst("asurollback/00000/~rollbackInfo.txt")); }

  FileBlock block_;
  UpdateScript script_;
};

TEST_F(FileSteps, ANewFileIsRecordedBeforeItsMoveAReplacedOneIsSavedInstead) {
  put("inst/bin/old.dll", "old");
  addFile("new.dll", "new");
  addFile("old.dll", "replacement");
  // Snapshots of the record, one for each move. They show the order of writing and moving, which
  // the final state on disk could not.
  std::vector<std::string> infoAtMoves;
  // The hook runs before a move and its answer decides what happens: Done lets the real move go
  // ahead, while another result makes the move fail with that result.
  executor_.beforeMove = [&](const std::wstring&, const std::wstring&) {
    infoAtMoves.push_back(info());
    return FileUtils::Done;
  };
  ASSERT_EQ(executor_.processBlock(block_, script_), 0);
  // The record opens with the block's two folders, each line ended by CR LF, and is compared byte
  // for byte.
  const std::string head = "From:" + update() + "\r\nTo:" + inst("bin/") + "\r\n";
  // new.dll: one move, after its line; old.dll: saved, then moved, no line.
  EXPECT_EQ(infoAtMoves, (std::vector<std::string>{head + "NewFile:new.dll\r\n", head + "NewFile:new.dll\r\n",
                                                   head + "NewFile:new.dll\r\n"}));
  EXPECT_TRUE(block_.files[0].installed);
  EXPECT_FALSE(block_.files[0].backedUp);
  EXPECT_TRUE(block_.files[1].installed);
  // backedUp tells the two cases apart: old.dll had a target to save, new.dll had none and is
  // known to the rollback by its NewFile line.
  EXPECT_TRUE(block_.files[1].backedUp);
  EXPECT_EQ(VRQTest::readFile(inst("asurollback/00000/old.dll")), "old");
  EXPECT_EQ(VRQTest::readFile(inst("bin/old.dll")), "replacement");
  // The rollback pass puts both back.
  script_.mode = UpdateScript::Rollback;
  // This pass gets the same block, with the installed and backedUp flags that the first pass set
  // on its files.
  EXPECT_EQ(executor_.processBlock(block_, script_), 0);
  EXPECT_FALSE(exists(inst("bin/new.dll")));
  EXPECT_EQ(VRQTest::readFile(inst("bin/old.dll")), "old");
  // The new file is moved back to the update folder, not deleted. Deletion is what happens when
  // that move fails, as ANewFileThatCannotBeMovedBackIsDeletedByTheRollback shows.
  EXPECT_EQ(VRQTest::readFile(update("new.dll")), "new");
}

TEST_F(FileSteps, ANewFileWhoseRecordCannotBeWrittenIsNotMovedAndTheStepFails) {
  // The record a recovery would delete the file by, or the folder its move
  // would make: without it, the step fails before anything moves.
  for (const std::string name : {"new.dll", "sub/deeper/new.dll"}) {
    SCOPED_TRACE(name);
    // A fresh executor for each name keeps the prompts of one case out of the next, since asked is
    // compared as a whole.
    RunExecutor executor;
    prepare(executor);
    executor.rollbackRoot_ = rollbackRoot() + L"/";
    block_.files.clear();
    BlockFile& file = addFile(name, "new");
    // processFile is called directly here, so the rollback folder that it records into has to be
    // created first.
    ASSERT_TRUE(executor.createRollbackFolder(block_));
    const std::string head = info();
    // The fault is planned after the folder and the head of the record are written, so that it
    // strikes inside processFile and not during the setup.
    win::planFileFault(1, ERROR_DISK_FULL);
    const int result = executor.processFile(file, block_, script_);
    // Read before the plan is cleared. A true value shows that the planned disk error was met, so
    // the step did not fail for some unrelated reason. The plan is cleared before the checks
    // below, which read files themselves.
    const bool fired = win::fileFaultFired();
    win::clearFileFaultPlan();
    EXPECT_TRUE(fired);
    // Result 3 gives the file up and leads to a rollback. Result 4, seen in the retry test, asks
    // for the same file to be processed again.
    EXPECT_EQ(result, 3);
    EXPECT_EQ(executor.asked, (std::vector<std::wstring>{L"Failed to copy " + win::fromUtf8(name) +
                                                         L". A rollback will be performed."}));
    EXPECT_FALSE(file.installed);
    EXPECT_FALSE(exists(inst("bin/" + name)));
    // Matters for sub/deeper/new.dll: no target folder may appear either, because without a record
    // a recovery would not know to remove it.
    EXPECT_FALSE(exists(inst("bin/sub")));
    EXPECT_EQ(VRQTest::readFile(update(name)), "new");
    // The failed write leaves no partial line behind; the record still equals its head.
    EXPECT_EQ(info(), head);
    std::filesystem::remove_all(inst("asurollback/00000"));
  }
}

TEST_F(FileSteps, RetryPromptsByWhyTheMoveFailed) {
  struct Case {
    const char* what;
    FileUtils::FileResult failure;
    MessageAnswer answer;
    std::wstring prompt;
    // The answer decides this as much as the failure does: a read-only target gives 4 after Retry
    // but 3 after Cancel.
    int result;  // of the first step
  } cases[] = {
      {"read-only, Retry", FileUtils::AccessDenied, AnswerRetry,
       L"Failed to copy x.dll. The file may be read-only.", 4},
      {"read-only, Cancel", FileUtils::AccessDenied, AnswerCancel,
       L"Failed to copy x.dll. The file may be read-only.", 3},
      {"in use, Retry", FileUtils::InUse, AnswerRetry,
       L"Failed to copy x.dll. The file may be in use by another application.", 4},
      {"any other failure, OK", FileUtils::Failed, AnswerOk, L"Failed to copy x.dll. A rollback will be performed.",
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunExecutor executor;
    prepare(executor);
    executor.rollbackRoot_ = rollbackRoot() + L"/";
    put("inst/bin/x.dll", "old");
    block_.files.clear();
    BlockFile& file = addFile("x.dll", "new");
    ASSERT_TRUE(executor.createRollbackFolder(block_));
    // Counts the failures still to be given. The first move of the new file sees 1 > 0, fails and
    // leaves 0; the second sees 0 > 0 and goes ahead. The source is compared first, so saving the
    // old file, which has another source, does not use up the failure.
    int failures = 1;
    executor.beforeMove = [&](const std::wstring& source, const std::wstring&) {
      // The new file's move fails once; saving the old one works.
      if (source == block_.fromFolder + L"x.dll" && failures-- > 0) return c.failure;
      return FileUtils::Done;
    };
    // One answer is enough, because the second attempt is expected to succeed without a prompt.
    executor.answers = {c.answer};
    EXPECT_EQ(executor.processFile(file, block_, script_), c.result);
    ASSERT_EQ(executor.asked.size(), 1u);
    EXPECT_EQ(executor.asked[0], c.prompt);
    // The old file was saved before the new file's move failed, so the step ends with backedUp set
    // and installed still clear. A retry or a rollback starts from this state.
    EXPECT_TRUE(file.backedUp);
    EXPECT_FALSE(file.installed);
    if (c.result == 4) {
      // The same file again: its target is saved already, so it is
      // recorded as new and moved.
      EXPECT_EQ(executor.processFile(file, block_, script_), 0);
      EXPECT_TRUE(file.installed);
      EXPECT_EQ(VRQTest::readFile(inst("bin/x.dll")), "new");
      // The second attempt must not save the target again, or the saved copy of the original could
      // be lost.
      EXPECT_EQ(VRQTest::readFile(inst("asurollback/00000/x.dll")), "old");
    }
    std::filesystem::remove_all(inst("asurollback/00000"));
  }
}

TEST_F(FileSteps, ATargetInUseAsksAndRetryProcessesTheSameFileInTheBlock) {
  put("inst/bin/x.dll", "old");
  addFile("x.dll", "new");
  // Another program holds the installed file without sharing.
  UpdateTest::HeldFile held(win::fromUtf8(inst("bin/x.dll")));
  ASSERT_TRUE(held.isHeld());
  executor_.answers = {AnswerRetry};
  // Counts the moves attempted. The first is the saving of the old file, which fails because the
  // file is held. The second is the same saving after the retry, now with the file released, and
  // the installation of the new file follows as the third.
  int moves = 0;
  executor_.beforeMove = [&](const std::wstring&, const std::wstring&) {
    // The program lets go once the user has asked to retry.
    if (++moves == 2) held.release();
    return FileUtils::Done;
  };
  EXPECT_EQ(executor_.processBlock(block_, script_), 0);
  ASSERT_EQ(executor_.asked.size(), 1u);
  EXPECT_EQ(executor_.asked[0], L"Failed to copy x.dll. The file may be in use by another application.");
  EXPECT_EQ(VRQTest::readFile(inst("bin/x.dll")), "new");
  // One file but two steps: processBlock ran it again after the retry instead of going on to the
  // next file.
  EXPECT_EQ(executor_.fileSteps.size(), 2u);
}

TEST_F(FileSteps, AMissingUpdateFileIsTold) {
  // The entry is pushed by hand because addFile would also write the update file that has to be
  // missing here.
  BlockFile file;
  file.name = L"none.dll";
  block_.files.push_back(file);
  EXPECT_EQ(executor_.processBlock(block_, script_), 1);
  EXPECT_EQ(executor_.asked, (std::vector<std::wstring>{L"Failed to copy none.dll. A rollback will be performed."}));
  EXPECT_NE(engineLog().find("The update file is missing: " + update("none.dll")), std::string::npos);
}

TEST_F(FileSteps, ARecoveryWhoseNewFileIsAlreadyGone) {
  BlockFile file;
  file.name = L"gone.dll";
  // Set by hand to stand for a file that was installed before the interruption, although nothing
  // lies in bin under that name.
  file.installed = true;
  script_.mode = UpdateScript::Recovery;
  EXPECT_EQ(executor_.processFile(file, block_, script_), 0);
  // The absent file counts as undone: the result is 0, the flag is cleared and no deletion is
  // logged.
  EXPECT_FALSE(file.installed);
  EXPECT_EQ(engineLog().find("Delete file:"), std::string::npos);
}

TEST_F(FileSteps, ANewFileThatCannotBeMovedBackIsDeletedByTheRollback) {
  addFile("n.dll", "new");
  ASSERT_EQ(executor_.processBlock(block_, script_), 0);
  // Set after the installation, so that the first pass moves the file normally and the rollback's
  // move back is the one that fails.
  executor_.beforeMove = [](const std::wstring&, const std::wstring&) { return FileUtils::Failed; };
  script_.mode = UpdateScript::Rollback;
  EXPECT_EQ(executor_.processBlock(block_, script_), 0);
  EXPECT_FALSE(exists(inst("bin/n.dll")));
  // The pass still returns 0, because the new file is gone from bin. The flag is what records that
  // the rollback did not go as intended.
  EXPECT_TRUE(executor_.rollbackFailed_);
}

class Archives : public FileSteps {};

TEST_F(Archives, AnArchiveExtractedTwice) {
  ASSERT_TRUE(signing::writeSignedJar(update("a.jar"), {{"x.dll", "x"}, {"sub/y.dll", "y"}}, {signer()}));
  // The manifest is kept from before the extraction, to compare it byte for byte with the one left
  // in the archive.
  std::vector<unsigned char> manifest;
  {
    Unzipper signedZip;
    ASSERT_TRUE(signedZip.open(update("a.jar")));
    ASSERT_TRUE(signedZip.readFile("META-INF/MANIFEST.MF", manifest));
  }
  EXPECT_EQ(executor_.extractSignedJar(win::fromUtf8(update("a.jar"))), 0);
  EXPECT_EQ(VRQTest::readFile(update("x.dll")), "x");
  EXPECT_EQ(VRQTest::readFile(update("sub/y.dll")), "y");
  // The signature folder stays out of the update folder; entries from it are not files to install.
  EXPECT_FALSE(exists(update("META-INF")));
  // It holds only its manifest now.
  Unzipper zip;
  ASSERT_TRUE(zip.open(update("a.jar")));
  EXPECT_EQ(zip.getFileCount(), 1u);
  std::vector<unsigned char> kept;
  EXPECT_TRUE(zip.readFile("META-INF/MANIFEST.MF", kept));
  EXPECT_EQ(kept, manifest);
  // Closed before the archive is read again as a plain file and handed to the second extraction.
  zip.close();
  const std::string spent = VRQTest::readFile(update("a.jar"));
  // A spent archive is accepted: the second run returns 0 and does not rewrite it, so an
  // extraction can be repeated after an interruption.
  EXPECT_EQ(executor_.extractSignedJar(win::fromUtf8(update("a.jar"))), 0);
  EXPECT_EQ(VRQTest::readFile(update("a.jar")), spent);
  EXPECT_FALSE(exists(update("META-INF")));
}

TEST_F(Archives, OnlyArchivesOfTheReferenceSignerAreExtracted) {
  // As if swapped after the check before the update.
  const struct {
    const char* what;
    // Null stands for an archive without a signature, which the loop writes as a plain zip.
    const signing::Identity* by;
    const char* logged;
  } cases[] = {
      {"another trusted key", other(), "ResultSignerDifferent"},
      {"a signer nobody trusts", stranger(), "ResultSignerNotTrusted"},
      {"no signature at all", nullptr, "Failed to verify signed JAR file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.by != nullptr)
      ASSERT_TRUE(signing::writeSignedJar(update("a.jar"), {{"x.dll", "x"}}, {c.by}));
    else
      ASSERT_TRUE(signing::writeZip(update("a.jar"), {{"x.dll", "x"}}));
    // Taken before the attempt, because a refused archive has to keep its entries. A successful
    // extraction would have reduced it to its manifest.
    const std::string archive = VRQTest::readFile(update("a.jar"));
    EXPECT_EQ(executor_.extractSignedJar(win::fromUtf8(update("a.jar"))), 1);
    EXPECT_FALSE(exists(update("x.dll")));
    EXPECT_EQ(VRQTest::readFile(update("a.jar")), archive);
    // Each case looks for a text of its own, so a line logged for an earlier case cannot satisfy a
    // later one.
    EXPECT_NE(engineLog().find(c.logged), std::string::npos);
  }
  // The list stops at the first archive that fails.
  ASSERT_TRUE(signing::writeSignedJar(update("b.jar"), {{"y.dll", "y"}}, {signer()}));
  // a.jar is still the unsigned archive of the last case, so it fails and b.jar, though properly
  // signed, is not reached. The order of these two lines is what the check depends on.
  script_.archives.addFile(win::fromUtf8(update("a.jar")));
  script_.archives.addFile(win::fromUtf8(update("b.jar")));
  EXPECT_TRUE(executor_.extractArchives(script_));
  EXPECT_FALSE(exists(update("y.dll")));
}

TEST_F(Archives, AnEntryChangedAfterSigningIsRefusedAsItIsWrittenAndNothingOfTheArchiveStays) {
  // The extraction checks each entry on the bytes it writes: a changed
  // entry, first or last, fails the archive and none of its files stays.
  for (const std::string changed : {"a.dll", "z.dll"}) {
    SCOPED_TRACE(changed);
    ASSERT_TRUE(signing::writeSignedJar(update("a.jar"), {{"a.dll", "a"}, {"m.dll", "m"}, {"z.dll", "z"}}, {signer()}));
    // Rebuilds the signed archive entry by entry in the same order, with the signature files
    // unchanged and the bytes of one entry replaced. The signature itself still matches its
    // manifest, so the mismatch lies in that entry alone.
    signing::Entries entries;
    Unzipper zip;
    ASSERT_TRUE(zip.open(update("a.jar")));
    ASSERT_TRUE(zip.goToFirstFile());
    // goToFirstFile already stands on an entry, so the body runs before the first goToNextFile.
    do {
      std::string name;
      std::vector<unsigned char> bytes;
      ASSERT_TRUE(zip.getCurrentFileName(name));
      ASSERT_TRUE(zip.readCurrentFile(bytes));
      entries.emplace_back(name, name == changed ? std::string("changed") : std::string(bytes.begin(), bytes.end()));
    } while (zip.goToNextFile());
    zip.close();
    ASSERT_TRUE(signing::writeZip(update("a.jar"), entries));
    const std::string archive = VRQTest::readFile(update("a.jar"));
    EXPECT_EQ(executor_.extractSignedJar(win::fromUtf8(update("a.jar"))), 1);
    // With z.dll changed, entries before it may already have been written when the mismatch shows,
    // and they have to be removed again.
    for (const char* name : {"a.dll", "m.dll", "z.dll"}) EXPECT_FALSE(exists(update(name))) << name;
    EXPECT_EQ(VRQTest::readFile(update("a.jar")), archive);
    EXPECT_NE(engineLog().find("Failed to extract files from JAR file"), std::string::npos);
  }
}

class Plugins : public FileSteps {
 protected:
  // The test plug-in notes its calls in the file named by this variable, which is how the test
  // learns the order in which its functions ran.
  Plugins() { ::setenv("UPDATE_TEST_PLUGIN_TRACE", home_.file("plugin.trace").c_str(), 1); }
  // Environment variables belong to the whole process, so they are taken away again for the tests
  // that follow.
  ~Plugins() override {
    ::unsetenv("UPDATE_TEST_PLUGIN_TRACE");
    ::unsetenv("UPDATE_TEST_PLUGIN");
  }
};

TEST_F(Plugins, WhatEachLibraryGives) {
  const struct {
    const char* what;
    std::string library;
    // Goes into the environment variable UPDATE_TEST_PLUGIN and selects how the plug-in behaves.
    // The macro of the same name is the path of the library.
    const char* mode;
    // False comes from a plug-in that answers false and from a library that does not load. Missing
    // exports or a null object are logged but still give true.
    bool result;
    // Calls in order, one to a line. finalize follows even when execute answered false or
    // getPlugin gave no object.
    const char* trace;
    std::vector<const char*> logged;
  } cases[] = {
      {"no plug-in", "", "true", true, "", {}},
      {"a library without the exports", UPDATE_TEST_NO_ENTRY_POINTS, "true", true, "",
       {"ASUPlugin does not have initializeFunc.", "ASUPlugin does not have getPluginFunc.",
        "ASUPlugin does not have finalizeFunc."}},
      {"execute answers true", UPDATE_TEST_PLUGIN, "true", true, "initialize\ngetPlugin\nexecute\nfinalize\n",
       {"ASUPlugin execution:call to initializeFunc.", "ASUPlugin, 'execute' function returned True."}},
      {"execute answers false", UPDATE_TEST_PLUGIN, "false", false, "initialize\ngetPlugin\nexecute\nfinalize\n",
       {"ASUScriptExecutor::onError: the test plug-in fails.", "ASUPlugin, 'execute' function returned False."}},
      {"a null plug-in object", UPDATE_TEST_PLUGIN, "null", true, "initialize\ngetPlugin\nfinalize\n",
       {"ASUPlugin, getPluginFunc returned a NULL interface."}},
      {"a library that does not load", "/no/such/plugin.so", "true", false, "",
       {"ASUPlugin cannot be loaded: \\no\\such\\plugin.so"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Removes the trace of the previous case, so that a case in which no plug-in runs reads back
    // as empty.
    std::remove(home_.file("plugin.trace").c_str());
    ::setenv("UPDATE_TEST_PLUGIN", c.mode, 1);
    EXPECT_EQ(executor_.runPlugin(win::fromUtf8(c.library), script_), c.result);
    EXPECT_EQ(VRQTest::readFile(home_.file("plugin.trace")), c.trace);
    for (const char* line : c.logged) EXPECT_NE(engineLog().find(line), std::string::npos) << line;
  }
}

class Maintenance : public FileSteps {};

TEST_F(Maintenance, RemovingObsoleteFilesThatAreNotThere) {
  // Nothing to remove counts as success.
  EXPECT_TRUE(executor_.removeObsoleteFiles(win::fromUtf8(inst("bin"))));
  put("inst/bin/ZvVC.dll", "old runtime");
  // A neighbour that has to survive, which shows that the removal goes by name and does not empty
  // the folder.
  put("inst/bin/keep.dll", "keep");
  EXPECT_TRUE(executor_.removeObsoleteFiles(win::fromUtf8(inst("bin"))));
  EXPECT_FALSE(exists(inst("bin/ZvVC.dll")));
  EXPECT_TRUE(exists(inst("bin/keep.dll")));
}

TEST_F(Maintenance, MergingTwoFolders) {
  put("a/1.txt", "1");
  put("b/2.txt", "2");
  EXPECT_TRUE(executor_.mergeFolders(win::fromUtf8(home_.file("a")), win::fromUtf8(home_.file("b")),
                                     win::fromUtf8(home_.file("t"))));
  EXPECT_EQ(VRQTest::readFile(home_.file("t/1.txt")), "1");
  EXPECT_EQ(VRQTest::readFile(home_.file("t/2.txt")), "2");
  EXPECT_FALSE(exists(home_.file("a")));
  EXPECT_FALSE(exists(home_.file("b")));
  // A missing first folder fails the merge even though the second one exists.
  EXPECT_FALSE(executor_.mergeFolders(win::fromUtf8(home_.file("none")), win::fromUtf8(home_.file("t")),
                                      win::fromUtf8(home_.file("u"))));
}

// Each test chooses ALLUSERSPROFILE for itself, so the fixture saves the value in its constructor
// and restores it in its destructor.
class Dictionaries : public FileSteps {
 protected:
  Dictionaries() {
    const char* previous = std::getenv("ALLUSERSPROFILE");
    // Copied at once, because a later setenv or unsetenv may invalidate the pointer that getenv
    // returned.
    if (previous != nullptr) previous_ = previous;
    // Keeps a variable that was set but empty apart from one that was not set, so that the
    // destructor can restore either.
    hadPrevious_ = previous != nullptr;
    put("source/en.dic", "words");
  }
  ~Dictionaries() override {
    if (hadPrevious_)
      ::setenv("ALLUSERSPROFILE", previous_.c_str(), 1);
    else
      ::unsetenv("ALLUSERSPROFILE");
  }
  std::string perUser() const {
    return win::toUtf8(FileUtils::getUserProfileFolder()) + "/Tessaly Networks SIP Client/Dictionaries/";
  }
  std::string shared() const { return home_.file("all/Tessaly Networks SIP Client/Dictionaries/"); }
  std::wstring source() const { return win::fromUtf8(home_.file("source")); }

  std::string previous_;
  bool hadPrevious_ = false;
};

TEST_F(Dictionaries, CopiedForAllUsersThenTheSourceGoes) {
  ::setenv("ALLUSERSPROFILE", home_.file("all").c_str(), 1);
  executor_.installDictionaries(source());
  EXPECT_EQ(VRQTest::readFile(shared() + "en.dic"), "words");
  // No entry named copying may be left among the installed dictionaries once the copy is complete.
  EXPECT_FALSE(exists(shared() + "copying"));
  EXPECT_FALSE(exists(home_.file("source")));
}

TEST_F(Dictionaries, NothingWhenThePerUserFolderHoldsAFile) {
  ::setenv("ALLUSERSPROFILE", home_.file("all").c_str(), 1);
  std::filesystem::create_directories(perUser());
  // The stream does not create folders, hence the call above. One file in the per-user folder is
  // enough to stop the copy for all users, and the source is then kept.
  std::ofstream(perUser() + "mine.dic") << "mine";
  executor_.installDictionaries(source());
  EXPECT_FALSE(exists(shared()));
  EXPECT_TRUE(exists(home_.file("source/en.dic")));
  // Runs even if a check above failed, since EXPECT does not leave the test, so later tests do not
  // find a per-user dictionary.
  std::filesystem::remove_all(perUser());
}

TEST_F(Dictionaries, TheSourceStaysWhenItsFilesWereNotCopied) {
  ::setenv("ALLUSERSPROFILE", home_.file("all").c_str(), 1);
  // Another program holds the source file without sharing: it cannot be copied.
  UpdateTest::HeldFile held(source() + L"/en.dic");
  ASSERT_TRUE(held.isHeld());
  executor_.installDictionaries(source());
  // Released first, because the check below has to open the same file.
  held.release();
  // The source is the remaining copy of the words, so it must not be deleted after a failed copy.
  EXPECT_EQ(VRQTest::readFile(home_.file("source/en.dic")), "words");
  EXPECT_NE(engineLog().find("installDictionaries: unable to copy"), std::string::npos);
}

TEST_F(Dictionaries, WithoutAllUsersProfileNothingIsDone) {
  ::unsetenv("ALLUSERSPROFILE");
  char current[4096];
  ASSERT_NE(::getcwd(current, sizeof current), nullptr);
  // Where the dictionaries would land if the missing variable led to a path relative to the
  // current folder.
  const std::string below = std::string(current) + "/Tessaly Networks SIP Client";
  // The folder may exist for other reasons, so the test compares before with after instead of
  // demanding that it be absent.
  const bool existedBefore = exists(below);
  executor_.installDictionaries(source());
  EXPECT_TRUE(exists(home_.file("source/en.dic")));
  EXPECT_EQ(exists(below), existedBefore);
  EXPECT_NE(engineLog().find("ALLUSERSPROFILE is not set"), std::string::npos);
}

}  // namespace
