// The rollback store: the block folders an update makes, the information
// file's bytes, and recoveries from stores that interrupted runs leave.

#include <gtest/gtest.h>
#include <kernel/utf8.h>
#include <sys/stat.h>

#include <algorithm>

#include "HeldFile.h"
#include "UpdateRunFixture.h"
#include "Update/RollbackInfo.h"
#include "support/ScratchFolder.h"

namespace {

using namespace ASUScriptEngine;
using UpdateTest::RunExecutor;
using UpdateTest::treeOf;

// Runs updates and recoveries on a scratch installation and compares the folder tree they leave
// with the one expected. A failed update rolls itself back within its run; a store already on
// disk, built here with storeBlock and head, turns the next run into a recovery. A recovery that
// succeeds removes the store, while one that fails keeps it, so that a later run can try again.
// The tests with several cases therefore reset what the last case left and prepare a new executor
// for each.
class RollbackStore : public UpdateTest::UpdateWorld {
 protected:
  // A block folder of the store as an interrupted run leaves it.
  void storeBlock(const std::string& name, const std::string& info, const std::vector<std::string>& saved) {
    ::mkdir(inst("asurollback").c_str(), 0755);
    ::mkdir(inst("asurollback/" + name).c_str(), 0755);
    // Empty info writes no file at all. This gives a block without its information, and lets a
    // second call add saved files to a block without overwriting the information already there.
    if (!info.empty()) put("inst/asurollback/" + name + "/~rollbackInfo.txt", info);
    // The content carries the file's name, so a restored x.dll reads "saved x.dll" and cannot be
    // mistaken for the installed "new x".
    for (const std::string& file : saved) put("inst/asurollback/" + name + "/" + file, "saved " + file);
  }
  // The two lines that open an information file; NewFile lines are appended to them. The folder
  // must end in its separator, because the names that follow are relative to it.
  std::string head(const std::string& to = "bin/") const {
    return "From:" + update() + "\r\nTo:" + inst(to) + "\r\n";
  }
};

TEST_F(RollbackStore, TwoBlocksGetTwoFoldersAndTheRollbackMakesNone) {
  put("inst/bin/a.dll", "old a");
  writeUpdate({{"one.jar", "bin", {{"a.dll", "new a"}}}, {"two.jar", "lib", {{"b.dll", "new b"}}, nullptr, {"gone.dll"}}});
  // Taken after the update is written and before it runs, so it holds the old a.dll and no
  // lib/b.dll.
  const auto before = treeOf(inst());
  // The second block misses a file: the update is rolled back.
  EXPECT_EQ(runUpdate(executor_), ProcessFileNotFound);
  std::vector<std::wstring> blockFolders;
  for (const std::wstring& folder : executor_.foldersMade)
    if (folder.find(L"asurollback") != std::wstring::npos) blockFolders.push_back(folder);
  // The whole list is compared: a folder made during the rollback would show up as a third entry.
  EXPECT_EQ(blockFolders, (std::vector<std::wstring>{rollbackRoot() + L"/00000/", rollbackRoot() + L"/00001/"}));
  EXPECT_EQ(treeOf(inst()), before);
  EXPECT_NE(engineLog().find("Begin rollback."), std::string::npos);
}

TEST_F(RollbackStore, RecoveriesOfStoresLeftBehind) {
  struct Case {
    const char* what;
    // A name ending in '/' stands for an empty folder.
    std::vector<std::pair<std::string, std::string>> installed;  // the tree the interrupted run left
    std::vector<std::pair<std::string, std::string>> infoFiles;  // block folder, its information file
    std::vector<std::pair<std::string, std::string>> savedFiles; // block folder, saved file
    // Files only; the folders above them are added when the expected tree is built.
    std::vector<std::pair<std::string, std::string>> expected;   // the tree after the recovery
  };
  const std::string newFiles = "NewFile:n1.dll\r\nNewFile:n2.dll\r\n";
  // In the information, a NewFile name ending in '/' is a folder the update made, and "NewFile:/"
  // is the block's own target folder. A listed folder is removed only when empty: kept/ stays
  // because of mine.txt, and never/, which does not exist, is no failure.
  const Case cases[] = {
      {"a block of new files only: they are deleted",
       {{"bin/n1.dll", "new"}, {"bin/n2.dll", "new"}, {"bin/keep.dll", "keep"}},
       {{"00000", head() + newFiles}},
       {},
       {{"bin/keep.dll", "keep"}}},
      {"a saved file in a subfolder goes back under its name",
       {{"bin/sub/x.dll", "new x"}},
       {{"00000", head()}},
       {{"00000", "sub/x.dll"}},
       {{"bin/sub/x.dll", "saved sub/x.dll"}}},
      {"a block with nothing to restore is skipped, the next one restored",
       {{"bin/x.dll", "new x"}},
       {{"00000", head()}, {"00001", head()}},
       {{"00001", "x.dll"}},
       {{"bin/x.dll", "saved x.dll"}}},
      {"a root without blocks", {{"bin/x.dll", "x"}}, {}, {}, {{"bin/x.dll", "x"}}},
      {"the folders the update made go, unless they hold what it did not put there, and one never made is none",
       {{"bin/new/deep/n.dll", "new"}, {"bin/kept/n2.dll", "new"}, {"bin/kept/mine.txt", "mine"}, {"bin/k.dll", "k"}},
       {{"00000", head() + "NewFile:new/\r\nNewFile:new/deep/\r\nNewFile:new/deep/n.dll\r\nNewFile:kept/\r\n"
                           "NewFile:kept/n2.dll\r\nNewFile:never/\r\n"}},
       {},
       {{"bin/kept/mine.txt", "mine"}, {"bin/k.dll", "k"}}},
      {"a block's own folder the update made goes, also when nothing was moved into it yet",
       {{"plugins/p.dll", "new"}, {"lib/", ""}},
       {{"00000", head("plugins/") + "NewFile:/\r\nNewFile:p.dll\r\n"}, {"00001", head("lib/") + "NewFile:/\r\n"}},
       {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(inst());
    for (const auto& file : c.installed) {
      if (file.first.back() == '/')
        std::filesystem::create_directories(inst(file.first));
      else
        put("inst/" + file.first, file.second);
    }
    ::mkdir(inst("asurollback").c_str(), 0755);
    // Information first, saved files second: the second call passes empty information and so
    // leaves the first call's file as it is.
    for (const auto& info : c.infoFiles) storeBlock(info.first, info.second, {});
    for (const auto& saved : c.savedFiles) storeBlock(saved.first, "", {saved.second});
    // The script is empty, so whatever the recovery puts right comes from the store alone.
    put("scratch/Olvaran.script", "");
    RunExecutor executor;
    prepare(executor);
    EXPECT_EQ(runUpdate(executor), ProcessRecoveryDone);
    UpdateTest::Tree expected;
    for (const auto& file : c.expected) {
      expected[file.first] = file.second;
      // Adds each parent folder with the "/" that treeOf gives folders: "bin/kept/mine.txt" adds
      // "bin" and "bin/kept".
      for (std::string::size_type at = file.first.find('/'); at != std::string::npos;
           at = file.first.find('/', at + 1))
        expected[file.first.substr(0, at)] = "/";
    }
    EXPECT_EQ(treeOf(inst()), expected);
    // The store is gone and the script is kept as a failed one in the log's folder.
    EXPECT_FALSE(exists(inst("asurollback")));
    EXPECT_TRUE(exists(home_.file("logs/failed_Olvaran.script")));
    EXPECT_FALSE(exists(home_.file("scratch/Olvaran.script")));
    // Removed so that the next case cannot pass on this case's script.
    std::remove(home_.file("logs/failed_Olvaran.script").c_str());
  }
}

TEST_F(RollbackStore, ARollbackRemovesTheFoldersTheUpdateMadeAndOnlyThose) {
  struct Case {
    const char* what;
    std::vector<Block> blocks;  // the last one misses a file
    // Put by someone else into the installation just before the last move.
    std::string foreignFile;
  };
  const Case cases[] = {
      {"new folders in a block's folder, and a block's folder that was new",
       {Block("one.jar", "bin", {{"a.dll", "new a"}, {"new/deep/n.dll", "n"}}),
        Block("two.jar", "plugins", {{"p.dll", "p"}}, nullptr, {"gone.dll"})},
       ""},
      {"a new folder two blocks fill",
       {Block("one.jar", "bin", {{"shared/x.dll", "x"}}),
        Block("two.jar", "bin", {{"shared/y.dll", "y"}}, nullptr, {"gone.dll"})},
       ""},
      {"a new folder holding a file the update did not put there stays with it",
       {Block("one.jar", "bin", {{"new/deep/n.dll", "n"}}),
        Block("two.jar", "lib", {{"l.dll", "l"}}, nullptr, {"gone.dll"})},
       "bin/new/theirs.txt"},
  };
  // Read before the loop, since each case clears the installation and has to put this file back.
  const std::string reference = VRQTest::readFile(inst("bin/Orrick"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(inst());
    std::filesystem::remove_all(update());
    put("inst/bin/Orrick", reference);
    put("inst/bin/a.dll", "old a");
    ::mkdir(inst("lib").c_str(), 0755);
    writeUpdate(c.blocks);
    // lib is already there and empty, so it has to survive the rollback; plugins is not there, so
    // it has to go.
    UpdateTest::Tree expected = treeOf(inst());
    RunExecutor executor;
    prepare(executor);
    std::string firstInfo;
    // Runs before a move and sees the store in the middle of the update, which is gone again by
    // the time runUpdate returns.
    executor.beforeMove = [&](const std::wstring& source, const std::wstring&) {
      // The first block is whole when the second one's first file moves.
      if (source.find(L"/p.dll") != std::wstring::npos)
        firstInfo = VRQTest::readFile(inst("asurollback/00000/~rollbackInfo.txt"));
      // By this move the first block has made bin/new, so the foreign file lands in a folder that
      // the information lists as new.
      if (!c.foreignFile.empty() && source.find(L"l.dll") != std::wstring::npos) put("inst/" + c.foreignFile, "theirs");
      return FileUtils::Done;
    };
    EXPECT_EQ(runUpdate(executor, true), ProcessFileNotFound);
    if (!c.foreignFile.empty()) {
      // bin/new/deep is not expected: it held only the update's file and goes, though its parent
      // stays.
      expected["bin/new"] = "/";
      expected[c.foreignFile] = "theirs";
    }
    EXPECT_EQ(treeOf(inst()), expected);
    // True for the first case only, the one description that starts with these words.
    if (std::string(c.what).rfind("new folders", 0) == 0) {
      // Folders are listed from the outside in, ahead of the file in them. a.dll has no NewFile
      // line because it replaced a file; deleting it in a rollback would lose the old one.
      EXPECT_EQ(firstInfo, "From:" + update() + "\r\nTo:" + inst("bin/") + "\r\nNewFile:new/\r\nNewFile:new/deep/\r\n"
                           "NewFile:new/deep/n.dll\r\nNewFile:one.jar\r\n");
    }
  }
}

TEST_F(RollbackStore, ARecoveryExtractsNoArchive) {
  // The archives a recovery's script names were never checked.
  writeUpdate({Block("one.jar", "bin", {{"a.dll", "unchecked"}}, stranger())});
  put("inst/bin/x.dll", "new x");
  // The store is what makes this run a recovery, although a complete script and archive are
  // waiting in the update folder.
  storeBlock("00000", head(), {"x.dll"});
  EXPECT_EQ(runUpdate(executor_), ProcessRecoveryDone);
  EXPECT_FALSE(exists(update("a.dll")));
  EXPECT_EQ(VRQTest::readFile(inst("bin/x.dll")), "saved x.dll");
}

TEST_F(RollbackStore, ATransitionalFolderIsDeletedFirst) {
  put("inst/~del_asurollback/00000/x.dll", "half removed");
  // With the transitional folder deleted there is no store to recover from, so the run goes on as
  // an ordinary update and finds no script.
  EXPECT_EQ(runUpdate(executor_), ProcessScriptNotFound);
  EXPECT_FALSE(exists(inst("~del_asurollback")));
  EXPECT_NE(engineLog().find("Deleting the transitional restore folder: " + inst("~del_asurollback")),
            std::string::npos);
  // The closing separator is dropped and the prefix goes on the last part, so the folder keeps its
  // parent.
  EXPECT_EQ(RunExecutor::transitionalFolderOf(L"/a/b/asurollback/"), L"/a/b/~del_asurollback");
}

TEST_F(RollbackStore, TheInformationFileIsUtf8WithItsTagsAndCrLf) {
  ::mkdir(inst("asurollback").c_str(), 0755);
  // Set by hand because createRollbackFolder is called here without a run. The block folder's name
  // is appended directly, hence the separator.
  executor_.rollbackRoot_ = rollbackRoot() + L"/";
  FileBlock block;
  block.fromFolder = L"/upd/\u00e9t\u00e9/";
  // A folder an update may change: one elsewhere would not be read back.
  block.toFolder = win::fromUtf8(inst("bin/"));
  ASSERT_TRUE(executor_.createRollbackFolder(block));
  EXPECT_EQ(block.rollbackFolder, rollbackRoot() + L"/00000/");
  // The counter numbers the folders from 0: this block took 00000 and the next would take 00001.
  EXPECT_EQ(executor_.rollbackCounter_, 1);
  BlockFile file;
  file.name = L"\u65e5\u672c/\u0444\u0430\u0439\u043b.dll";  // beyond Latin-1
  ASSERT_TRUE(executor_.writeFileInfoToRollbackInfoFile(file, block));
  EXPECT_EQ(VRQTest::readFile(inst("asurollback/00000/~rollbackInfo.txt")),
            "From:/upd/\xc3\xa9t\xc3\xa9/\r\nTo:" + inst("bin/") +
                "\r\n"
                "NewFile:\xe6\x97\xa5\xe6\x9c\xac/\xd1\x84\xd0\xb0\xd0\xb9\xd0\xbb.dll\r\n");
  // Only the folder is given, so everything checked below has come from the information file.
  FileBlock read;
  read.rollbackFolder = block.rollbackFolder;
  ASSERT_TRUE(executor_.readRollbackFolderInfo(read));
  EXPECT_EQ(read.fromFolder, block.fromFolder);
  ASSERT_EQ(read.files.size(), 1u);
  EXPECT_EQ(read.files[0].name, file.name);
  // A NewFile line means that the update put the file there and nothing was saved for it: the
  // recovery has to delete it, not restore it.
  EXPECT_TRUE(read.files[0].installed);
  EXPECT_FALSE(read.files[0].backedUp);
  // A line of an older version's one byte per character is still read.
  put("inst/asurollback/00000/~rollbackInfo.txt", "From:/f/\r\nTo:" + inst("bin/") + "\r\nNewFile:caf\xe9.dll\r\n");
  // The byte 0xe9 would open a three-byte UTF-8 sequence, but a '.' follows, so the line is not
  // valid UTF-8 and each byte is taken as one character: 0xe9 becomes U+00E9.
  FileBlock old;
  old.rollbackFolder = block.rollbackFolder;
  ASSERT_TRUE(executor_.readRollbackFolderInfo(old));
  ASSERT_EQ(old.files.size(), 1u);
  EXPECT_EQ(old.files[0].name, L"caf\u00e9.dll");
}

TEST_F(RollbackStore, ANewFileNamedBeyondLatin1IsDeletedByTheRecovery) {
  // The UTF-8 bytes of two characters, used both for the file on disk and in the information; the
  // recovery has to arrive at the same name from the store.
  const std::string name = "\xe6\x97\xa5\xe6\x9c\xac.dll";
  put("inst/bin/" + name, "new");
  storeBlock("00000", head() + "NewFile:" + name + "\r\n", {});
  EXPECT_EQ(runUpdate(executor_), ProcessRecoveryDone);
  EXPECT_FALSE(exists(inst("bin/" + name)));
}

TEST_F(RollbackStore, ABlockFolderWithNothingInItIsRemovedAndTheRecoveryGoesOn) {
  // A run ended between making a block folder and writing its file.
  put("inst/bin/x.dll", "new x");
  storeBlock("00000", head(), {"x.dll"});
  // Makes the bare folder, with neither information nor saved files.
  storeBlock("00001", "", {});
  ::mkdir(inst("asurollback/00002").c_str(), 0755);
  // Written directly, because storeBlock skips empty information and could not make a file of zero
  // length.
  put("inst/asurollback/00002/~rollbackInfo.txt", "");
  EXPECT_EQ(runUpdate(executor_), ProcessRecoveryDone);
  EXPECT_EQ(VRQTest::readFile(inst("bin/x.dll")), "saved x.dll");
  EXPECT_FALSE(exists(inst("asurollback")));
}

TEST_F(RollbackStore, ANewFileThatCannotBeDeletedFailsTheRecoveryUntilItCan) {
  put("inst/bin/n.dll", "new");
  storeBlock("00000", head() + "NewFile:n.dll\r\n", {});
  // Another program holds the new file without sharing.
  UpdateTest::HeldFile held(win::fromUtf8(inst("bin/n.dll")));
  ASSERT_TRUE(held.isHeld());
  EXPECT_EQ(runUpdate(executor_), ProcessError);
  held.release();
  // The information has to outlive the failure: it is the one record that n.dll is new and still
  // has to be deleted.
  EXPECT_TRUE(exists(inst("asurollback/00000/~rollbackInfo.txt")));
  RunExecutor next;
  prepare(next);
  EXPECT_EQ(runUpdate(next), ProcessRecoveryDone);
  EXPECT_FALSE(exists(inst("bin/n.dll")));
  EXPECT_FALSE(exists(inst("asurollback")));
}

TEST_F(RollbackStore, SavedFilesWithoutTheirInformationFailTheRecoveryAndStay) {
  put("inst/bin/x.dll", "new x");
  // Without a To line nothing tells where x.dll belongs. Unlike an empty block folder, this one
  // holds the only copy of the old file, so it must not be removed.
  storeBlock("00000", "", {"x.dll"});
  EXPECT_EQ(runUpdate(executor_), ProcessError);
  EXPECT_TRUE(exists(inst("asurollback/00000/x.dll")));
  EXPECT_EQ(executor_.asked.back(), L"Failed to restore. It may be necessary to reinstall the application.");
  // After a failed recovery the installation may be half updated, so nothing is started from it.
  EXPECT_TRUE(executor_.launched.empty());
  // The next run tries again, and fails again while the information is missing.
  RunExecutor next;
  prepare(next);
  EXPECT_EQ(runUpdate(next), ProcessError);
  EXPECT_TRUE(exists(inst("asurollback/00000/x.dll")));
}

// The store is not signed: another program may have written it. A recovery
// never deletes or puts back a file outside the folders an update may change,
// whatever the information names, and the store stays for a look.
TEST_F(RollbackStore, AStoreNamingFilesOutsideTheUpdatesFoldersTouchesNothingThere) {
  // A scratch folder apart from the installation, so that its files lie outside what the update
  // may change.
  VRQTest::ScratchFolder elsewhere;
  const std::string outside = elsewhere.write("outside/victim.dll", "not the update's");
  const std::string outsideFolder = elsewhere.file("outside/");
  // Each case reaches for a file or folder outside by another route. In the second, "outside" and
  // "/victim.dll" look harmless apart but join to the victim's full path.
  struct Case {
    const char* what;
    std::string info;
  } cases[] = {
      {"a 'to' folder elsewhere", "From:" + update() + "\r\nTo:" + outsideFolder + "\r\nNewFile:victim.dll\r\n"},
      {"the 'to' folder without its separator, its name run on", "From:" + update() + "\r\nTo:" +
                                                                     elsewhere.file("outside") +
                                                                     "\r\nNewFile:/victim.dll\r\n"},
      {"a name climbing out",
       head() + "NewFile:" + std::filesystem::relative(outside, inst("bin")).generic_string() + "\r\n"},
      {"a name climbing out with the other separator", head() + "NewFile:..\\..\\victim.dll\r\n"},
      {"an absolute name", head() + "NewFile:" + outside + "\r\n"},
      {"a new folder climbing out", head() + "NewFile:../" + "\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(inst("asurollback"));
    put("inst/bin/keep.dll", "kept");
    // The saved keep.dll differs from the installed one, so a block restored in part would show up
    // as "saved keep.dll".
    storeBlock("00000", c.info, {"keep.dll"});
    RunExecutor executor;
    prepare(executor);
    EXPECT_EQ(runUpdate(executor), ProcessError);
    EXPECT_EQ(VRQTest::readFile(outside), "not the update's");
    // Where the To folder is a proper one, a single bad name still stops the whole block,
    // including files that could have been restored.
    EXPECT_EQ(VRQTest::readFile(inst("bin/keep.dll")), "kept") << "nothing of the store was put back";
    EXPECT_TRUE(exists(inst("asurollback/00000/~rollbackInfo.txt")));
    EXPECT_NE(engineLog().find("readRollbackFolderInfo"), std::string::npos);
  }
}

}  // namespace
