/*
 * Runs path and file helpers on tables of spellings and on real files in scratch folders, and
 * compares the answers with expected text, std::filesystem or file contents. Inputs mix slashes
 * and backslashes, because the helpers accept Windows spellings while the disk beneath uses
 * slashes. Several tables put each row through the narrow and the wide form of a helper, widening
 * the text on the way. Where a trace line is part of the result, a ScopedCapture for its channel
 * is set up before the call.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "Misc/FileUtils.h"
#include "support/CaptureLogger.h"
#include "support/FileContents.h"
#include "support/ScratchFolder.h"

namespace fs = std::filesystem;
using VRQTest::fileContents;
using VRQTest::ScopedCapture;
using VRQTest::ScratchFolder;

namespace {

// Widens byte by byte, which is right for ASCII only: a UTF-8 letter of two bytes would become two
// characters.
std::wstring widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

// The folder is everything up to and including the last separator of either kind, so
// "skins/default\main.xml" gives "skins/default\". A path with no separator comes back whole, not
// empty, which callers have to allow for.
TEST(FileUtils, TakingPathsApart) {
  struct Case {
    std::string path;
    std::string folder;
  };
  const Case cases[] = {
      {"name.txt", "name.txt"},
      {"C:\\dir\\name.txt", "C:\\dir\\"},
      {"/home/u/name.txt", "/home/u/"},
      {"skins/default\\main.xml", "skins/default\\"},
      {"C:\\dir\\", "C:\\dir\\"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VRQ::getPathFromPath(c.path), c.folder) << c.path;
    EXPECT_EQ(VRQ::getPathFromPath(widen(c.path)), widen(c.folder)) << c.path;
  }

  // A backslash is added only where neither separator ends the path. The empty path stays empty,
  // as a separator alone would name the root.
  const struct {
    std::string path;
    std::string withSeparator;
  } trailing[] = {{"dir", "dir\\"}, {"dir/", "dir/"}, {"dir\\", "dir\\"}, {"", ""}};
  for (const auto& c : trailing) {
    std::string narrow = c.path;
    EXPECT_EQ(VRQ::ensureTrailingPathSeparator(narrow), c.withSeparator);
    std::wstring wide = widen(c.path);
    EXPECT_EQ(VRQ::ensureTrailingPathSeparator(wide), widen(c.withSeparator));
  }
}

TEST(FileUtils, NormalisingSeparators) {
  std::wstring path = L"a/b\\c/d";
  EXPECT_EQ(VRQ::normalizeFilePath(path, VRQ::PathNormalizer::Slash), L"a/b/c/d");
  EXPECT_EQ(VRQ::normalizeFilePath(path, VRQ::PathNormalizer::Backslash), L"a\\b\\c\\d");
  ScopedCapture capture("ERROR");
  // A value outside the enum is reported on the ERROR channel, and the call still returns, with
  // the result for Slash.
  EXPECT_EQ(VRQ::normalizeFilePath(path, static_cast<VRQ::PathNormalizer::Enum>(7)), L"a/b/c/d");
  EXPECT_TRUE(capture.logger().contains("Assertion failed: \"false"));
  EXPECT_TRUE(capture.logger().contains("Unknown PathNormalizer::Enum"));
}

TEST(FileUtils, LongPathRule) {
  const std::string head = "/data/";
  const std::string at255 = head + std::string(255 - head.size(), 'x');
  const std::string at256 = head + std::string(256 - head.size(), 'x');
  EXPECT_EQ(VRQ::fixLongFilePath(at255), L"\\data\\" + std::wstring(255 - head.size(), L'x'));
  EXPECT_EQ(VRQ::fixLongFilePath(at256), L"\\\\?\\\\data\\" + std::wstring(256 - head.size(), L'x'));
  // The prefixed, backslashed form still names the same file at the file boundary.
  ScratchFolder scratch;
  // The part below the scratch folder is 120 + 1 + 120 + 6 = 247 characters, made of two long
  // folder names because a single name of that length could meet the file system's own limit. The
  // scratch path supplies the rest, which the assertion confirms before the prefixed form is
  // tried.
  const std::string deep = scratch.write(std::string(120, 'a') + "/" + std::string(120, 'b') + "/f.txt", "x");
  ASSERT_GT(deep.size(), 255u);
  EXPECT_TRUE(VRQ::fileExists(VRQ::fixLongFilePath(deep)));
}

// The two questions exclude each other: a folder is not a file that exists, nor a file a folder. A
// separator at the end does not hide a folder.
TEST(FileUtils, FilesAndFoldersExist) {
  ScratchFolder scratch;
  const std::string file = scratch.write("dir/file.txt", "x");
  const std::string dir = scratch.file("dir");
  struct Case {
    std::string path;
    bool file;
    bool dir;
  };
  const Case cases[] = {
      {file, true, false},
      {dir, false, true},
      {dir + "/", false, true},
      {dir + "\\", false, true},
      {scratch.path() + "\\dir\\file.txt", true, false},  // backslashes reach the disk as separators
      {scratch.file("missing"), false, false},
      {"/", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VRQ::fileExists(c.path), c.file) << c.path;
    EXPECT_EQ(VRQ::dirExists(c.path), c.dir) << c.path;
    EXPECT_EQ(VRQ::fileExists(widen(c.path)), c.file) << c.path;
    EXPECT_EQ(VRQ::dirExists(widen(c.path)), c.dir) << c.path;
  }
}

// Something has to follow the root, so "C:\" and "/" alone are not full paths. The drive must be a
// letter, and two leading separators mean a network path, which is not local.
TEST(FileUtils, FullLocalPaths) {
  struct Case {
    std::string path;
    bool full;
  };
  const Case cases[] = {
      {"C:\\", false},  // a bare drive with its separator
      {"C:\\a", true},
      {"c:/a", true},
      {"1:\\a", false},
      {"\\\\server\\share", false},
      {"//server/share", false},
      {"relative\\path", false},
      {"/home/user", true},
      {"/", false},
      {"", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VRQ::isFullLocalPath(c.path), c.full) << c.path;
    EXPECT_EQ(VRQ::isFullLocalPath(widen(c.path)), c.full) << c.path;
  }
}

// Chains sharing their new folders, made at once from several threads: a
// folder another thread made first counts as made.
TEST(FileUtils, CreatePathChainsMadeAtOnceByManyThreads) {
  for (int round = 0; round < 20; ++round) {
    // A new folder in each round makes the threads create the shared part a/b/c/d afresh. The
    // rounds repeat because the threads do not collide in every one.
    ScratchFolder scratch;
    std::atomic<int> waiting{8};
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
      threads.emplace_back([&, i] {
        // Each thread counts itself in and then waits for the others, so the calls start close
        // together. The start value of waiting must equal the number of threads: a larger one
        // would leave them spinning for ever.
        for (--waiting; waiting.load() > 0;) std::this_thread::yield();
        if (VRQ::createPath(scratch.file("a/b/c/d/t" + std::to_string(i))) != 0) ++failures;
      });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(fs::is_directory(scratch.file("a/b/c/d/t" + std::to_string(i))));
  }
}

// The ".." is folded in the text, without a folder named sub being made here, and the result has
// slashes. An empty name stays empty and does not turn into the current folder.
TEST(FileUtils, FullPathOfARelativeName) {
  const std::wstring full = VRQ::getFullPath(L"sub\\..\\x.txt");
  EXPECT_EQ(full, fs::current_path().wstring() + L"/x.txt");
  EXPECT_EQ(VRQ::getFullPath(L""), L"");
}

TEST(FileUtils, CreatePathChains) {
  ScratchFolder scratch;
  EXPECT_EQ(VRQ::createPath(scratch.file("one/two/three")), 0);
  EXPECT_TRUE(fs::is_directory(scratch.file("one/two/three")));
  EXPECT_EQ(VRQ::createPath(scratch.path() + "\\w1\\w2\\"), 0);
  EXPECT_TRUE(fs::is_directory(scratch.file("w1/w2")));
  EXPECT_EQ(VRQ::createPath(scratch.wfile("wide/chain")), 0);
  EXPECT_TRUE(fs::is_directory(scratch.file("wide/chain")));
  EXPECT_EQ(VRQ::createPath(scratch.file("one")), 0) << "an existing folder";
  EXPECT_EQ(VRQ::createPath(std::string("C:")), 0) << "a bare drive";
  // With no folder to make, an empty path counts as success, like the bare drive.
  EXPECT_EQ(VRQ::createPath(std::string()), 0);
  // A file in the way: the Windows error of the creation that failed comes back.
  scratch.write("plain", "x");
  // The creation that fails is that of plain, a name already taken by a file, so the error is
  // "already exists" and the chain stops there.
  EXPECT_EQ(VRQ::createPath(scratch.file("plain/sub")), static_cast<int>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(fs::exists(scratch.file("plain/sub")));
}

TEST(FileUtils, ShellDeleteAndCopy) {
  ScopedCapture capture("ENTRY");
  ScratchFolder scratch;
  scratch.write("tree/a/b.txt", "b");
  const std::string file = scratch.write("single.txt", "single");
  // Empty names count as done and return 0, unlike a file that is already gone, which gives an
  // error further down.
  EXPECT_EQ(VRQ::deleteDir(L""), 0);
  EXPECT_EQ(VRQ::deleteFile(L""), 0);
  EXPECT_EQ(VRQ::copyFileSH(L"", scratch.wfile("x")), 0);

  EXPECT_EQ(VRQ::copyFileSH(scratch.wfile("single.txt"), scratch.wfile("copy.txt")), 0);
  EXPECT_EQ(fileContents(scratch.file("copy.txt")), "single");
  // tree2 does not exist yet, so it becomes the copy itself and b.txt lies in tree2/a, not in
  // tree2/tree/a.
  EXPECT_EQ(VRQ::copyFileSH(scratch.wfile("tree/"), scratch.wfile("tree2")), 0);
  EXPECT_EQ(fileContents(scratch.file("tree2/a/b.txt")), "b");

  EXPECT_EQ(VRQ::deleteDir(scratch.wfile("tree/")), 0);
  EXPECT_FALSE(fs::exists(scratch.file("tree")));
  EXPECT_EQ(VRQ::deleteFile(scratch.wfile("single.txt")), 0);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_NE(VRQ::deleteFile(scratch.wfile("single.txt")), 0);

  // The ENTRY lines of these helpers carry their arguments, which is why that channel was opened.
  EXPECT_TRUE(capture.logger().contains("name=" + scratch.file("single.txt")));
  EXPECT_TRUE(capture.logger().contains("source=" + scratch.file("single.txt") + " target=" + scratch.file("copy.txt")));
}

TEST(FileUtils, PathsFromFileUrls) {
  ScopedCapture capture("ADVUSERLOG");
  // Starts with text so that both outcomes show: success replaces it, and refusal empties it.
  std::wstring path = L"old";
  EXPECT_TRUE(VRQ::createPathFromUrl(L"file:///tmp/a%20b.txt", path));
  EXPECT_EQ(path, L"/tmp/a b.txt");
  EXPECT_FALSE(VRQ::createPathFromUrl(L"http://example.com/x", path));
  EXPECT_EQ(path, L"");
  // The number is E_INVALIDARG, 0x80070057, written as a signed decimal.
  EXPECT_TRUE(capture.logger().contains("Failed to create url from path, hresult -2147024809"));
}

TEST(FileUtils, InstallationFolderIsAboveTheProgramsFolder) {
  // Two steps up from the running program: /x/bin/prog gives /x, without a separator at the end.
  const fs::path program = fs::read_symlink("/proc/self/exe");
  EXPECT_EQ(VRQ::getInstallationPath(), program.parent_path().parent_path().wstring());
}

// Sections and keys match whatever their case, and a missing key or file gives the default. A
// value is cut at 1023 characters, so the 1500 written here come back shortened with no error.
TEST(FileUtils, ReadPreferenceString) {
  ScratchFolder scratch;
  scratch.write("Keswin.ini", "[Client]\nmaxWindows=5\nlong=" + std::string(1500, 'z') + "\n");
  const std::wstring ini = scratch.wfile("Keswin.ini");
  EXPECT_EQ(VRQ::readPreferenceString(L"client", L"MaxWindows", L"9", ini), L"5");
  EXPECT_EQ(VRQ::readPreferenceString(L"Client", L"missing", L"9", ini), L"9");
  EXPECT_EQ(VRQ::readPreferenceString(L"Client", L"long", L"", ini), std::wstring(1023, L'z'));
  EXPECT_EQ(VRQ::readPreferenceString(L"Client", L"x", L"dflt", scratch.wfile("none.ini")), L"dflt");
}
