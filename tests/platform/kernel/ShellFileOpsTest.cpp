#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <kernel/errors.h>
#include <kernel/shellfileops.h>

#include "support/FileContents.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using VRQTest::ScratchFolder;
using VRQTest::fileContents;

namespace {

// One name as the shell takes a list: ended by two zeros.
std::wstring list(const std::wstring& name) { return name + std::wstring(1, L'\0'); }

int run(UINT function, const std::wstring& from, const std::wstring& to = std::wstring()) {
  const std::wstring fromList = list(from);
  const std::wstring toList = list(to);
  SHFILEOPSTRUCTW op = {};
  op.wFunc = function;
  op.pFrom = fromList.c_str();
  op.pTo = to.empty() ? nullptr : toList.c_str();
  op.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_NOERRORUI;
  return SHFileOperationW(&op);
}

}  // namespace

TEST(ShellFileOps, DeleteRemovesTreesButNotWhatLinksPointTo) {
  ScratchFolder scratch;
  scratch.write("tree/a.txt", "a");
  scratch.write("tree/sub/b.txt", "b");
  scratch.write("outside/keep.txt", "keep");
  fs::create_directory_symlink(scratch.file("outside"), scratch.file("tree/link"));
  EXPECT_EQ(run(FO_DELETE, scratch.wfile("tree\\")), 0);
  EXPECT_FALSE(fs::exists(scratch.file("tree")));
  EXPECT_TRUE(fs::exists(scratch.file("outside/keep.txt")));
  EXPECT_EQ(run(FO_DELETE, scratch.wfile("tree")), static_cast<int>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(run(FO_DELETE, L"/"), static_cast<int>(ERROR_ACCESS_DENIED));
}

TEST(ShellFileOps, DeleteWithAWildcard) {
  ScratchFolder scratch;
  scratch.write("d/one.log", "");
  scratch.write("d/two.log", "");
  scratch.write("d/three.txt", "");
  EXPECT_EQ(run(FO_DELETE, scratch.wfile("d/*.log")), 0);
  EXPECT_FALSE(fs::exists(scratch.file("d/one.log")));
  EXPECT_TRUE(fs::exists(scratch.file("d/three.txt")));
}

TEST(ShellFileOps, CopyFilesAndFolders) {
  ScratchFolder scratch;
  scratch.write("src/file.txt", "content");
  scratch.write("src/sub/deep.txt", "deep");
  fs::create_directory(scratch.file("existing"));
  // File to a new name, creating the folders on the way; file into an existing folder.
  EXPECT_EQ(run(FO_COPY, scratch.wfile("src/file.txt"), scratch.wfile("made/copy.txt")), 0);
  EXPECT_EQ(fileContents(scratch.file("made/copy.txt")), "content");
  EXPECT_EQ(run(FO_COPY, scratch.wfile("src/file.txt"), scratch.wfile("existing")), 0);
  EXPECT_EQ(fileContents(scratch.file("existing/file.txt")), "content");
  // A folder to a new name becomes that folder; into an existing folder it goes inside.
  EXPECT_EQ(run(FO_COPY, scratch.wfile("src"), scratch.wfile("dup")), 0);
  EXPECT_EQ(fileContents(scratch.file("dup/sub/deep.txt")), "deep");
  EXPECT_EQ(run(FO_COPY, scratch.wfile("src/"), scratch.wfile("existing")), 0);
  EXPECT_EQ(fileContents(scratch.file("existing/src/sub/deep.txt")), "deep");
  // Refused: a missing source, a folder into itself, a file onto itself.
  EXPECT_EQ(run(FO_COPY, scratch.wfile("nothing"), scratch.wfile("x")), static_cast<int>(ERROR_FILE_NOT_FOUND));
  EXPECT_NE(run(FO_COPY, scratch.wfile("src"), scratch.wfile("src/sub")), 0);
  EXPECT_NE(run(FO_COPY, scratch.wfile("src/file.txt"), scratch.wfile("src/file.txt")), 0);
  EXPECT_EQ(fileContents(scratch.file("src/file.txt")), "content");
}

TEST(ShellFileOps, MoveAndRename) {
  ScratchFolder scratch;
  scratch.write("a.txt", "a");
  EXPECT_EQ(run(FO_RENAME, scratch.wfile("a.txt"), scratch.wfile("b.txt")), 0);
  EXPECT_EQ(run(FO_MOVE, scratch.wfile("b.txt"), scratch.wfile("into/c.txt")), 0);
  EXPECT_EQ(fileContents(scratch.file("into/c.txt")), "a");
  EXPECT_FALSE(fs::exists(scratch.file("b.txt")));
}
