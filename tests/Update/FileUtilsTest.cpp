/*
 * Exercises the path helpers and the FileUtils functions on real files in a scratch folder, and
 * checks which result each failure gives as well as what stays on disk. Files in use and taken
 * locks come from a forked child process: Holder waits until the child has what it should hold,
 * and its destructor kills the child, which frees everything at once. Several tests therefore put
 * the holder in an inner scope and check the same file again after it. Tests that change the
 * environment or the library search folder put it back before they end.
 */
#include <gtest/gtest.h>
#include <kernel/errors.h>
#include <kernel/files.h>
#include <kernel/library.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>

#include "EngineLogFixture.h"
#include "Update/FileUtils.h"
#include "Update/Logger.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

using FileUtils::FileResult;

// Turns each byte into one wide character, which is right for ASCII text but not for multi-byte
// UTF-8.
std::wstring wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

bool exists(const std::string& path) {
  // lstat looks at the link itself, so a symbolic link counts as existing even when its target is
  // gone. The deleteDir test relies on this.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// Another process holding a file, as a program that has it open does.
class Holder {
 public:
  // `hold` runs in the child and answers whether it holds what it should.
  explicit Holder(const std::function<bool()>& hold) {
    // The child reports through this pipe, so the constructor does not return before the file or
    // lock is held.
    int ready[2];
    EXPECT_EQ(::pipe(ready), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      const char answer = hold() ? 'y' : 'n';
      (void)!::write(ready[1], &answer, 1);
      // The child must not return from here, or it would run the rest of the test a second time.
      // It waits until the destructor kills it.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    // The parent has closed its own write end, so if the child dies early the read ends with 0 and
    // fails the check instead of blocking for good.
    char answer = 0;
    EXPECT_EQ(::read(ready[0], &answer, 1), 1);
    ::close(ready[0]);
    held_ = answer == 'y';
  }
  // Waiting after the kill makes sure that the process is gone, and its handles and locks with it,
  // before the test goes on. No destructors run in the child.
  ~Holder() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  bool held() const { return held_; }

 private:
  pid_t pid_ = -1;
  bool held_ = false;
};

// The returned object is built directly in the caller's variable, so no temporary copy exists
// whose destructor would kill the child early.
Holder holdWithoutSharing(const std::wstring& path) {
  return Holder([path] {
    // The handle is deliberately left open; it lasts as long as the child. Share mode 0 is what
    // makes other opens fail.
    return CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr) !=
           INVALID_HANDLE_VALUE;
  });
}

using UpdateFiles = UpdateTest::WithEngineLog;

TEST(UpdatePaths, HelpersTakeEitherSeparator) {
  EXPECT_EQ(directoryOf(std::wstring(L"file.txt")), L"");
  EXPECT_EQ(directoryOf(std::wstring(L"C:\\dir\\file.txt")), L"C:\\dir\\");
  // The folder part keeps its last separator as it was written, here the backslash after b.
  EXPECT_EQ(directoryOf(std::string("a/b\\c")), "a/b\\");
  EXPECT_EQ(fileNameOf(std::wstring(L"a/b/")), L"");
  EXPECT_EQ(fileNameOf(std::string("name")), "name");
  EXPECT_EQ(fileNameOf(std::string("a\\b/c.txt")), "c.txt");
  EXPECT_EQ(extensionOf("name"), "");
  EXPECT_EQ(extensionOf("archive.tar.gz"), "gz");
  std::wstring path = L"a\\b/c";
  EXPECT_EQ(normalizeSeparators(path, false), L"a\\b\\c");
  EXPECT_EQ(normalizeSeparators(path, true), L"a/b/c");
  struct Case {
    // Adding leaves existing slashes alone, so "a/b//" stays as it is, while removing takes all
    // trailing ones and gives "a/b". The empty string stays empty both ways and does not become
    // the root.
    std::string in, with, without;
  } cases[] = {{"", "", ""}, {"a\\b", "a/b/", "a/b"}, {"a/b//", "a/b//", "a/b"}, {"c:\\", "c:/", "c:"}};
  for (Case c : cases) {
    std::string with = c.in;
    std::string without = c.in;
    EXPECT_EQ(withTrailingSlash(with), c.with);
    EXPECT_EQ(withoutTrailingSlash(without), c.without);
  }
}

TEST_F(UpdateFiles, DeleteFileTellsWhyItFailed) {
  EXPECT_EQ(FileUtils::deleteFile(w("missing")), FileUtils::NotFound);
  folder_.write("locked", "x");
  FileUtils::setReadOnly(w("locked"), true);
  EXPECT_TRUE(FileUtils::isReadOnly(w("locked")));
  // A plain unlink on Linux would delete a read-only file in a writable folder; deleteFile has to
  // refuse as Windows does.
  EXPECT_EQ(FileUtils::deleteFile(w("locked")), FileUtils::AccessDenied);
  EXPECT_TRUE(exists(p("locked")));
  ::mkdir(p("folder").c_str(), 0755);
  EXPECT_EQ(FileUtils::deleteFile(w("folder")), FileUtils::AccessDenied);

  folder_.write("busy", "x");
  {
    Holder holder = holdWithoutSharing(w("busy"));
    ASSERT_TRUE(holder.held());
    EXPECT_TRUE(FileUtils::isFileInUse(w("busy")));
    EXPECT_EQ(FileUtils::deleteFile(w("busy")), FileUtils::InUse);
    EXPECT_TRUE(exists(p("busy")));
  }
  EXPECT_FALSE(FileUtils::isFileInUse(w("busy")));
  EXPECT_EQ(FileUtils::deleteFile(w("busy")), FileUtils::Done);
  EXPECT_FALSE(exists(p("busy")));
}

TEST_F(UpdateFiles, CopyAndMoveKeepBothFilesWhenTheTargetIsReadOnlyOrInUse) {
  folder_.write("new", "new");
  folder_.write("old", "old");
  FileUtils::setReadOnly(w("old"), true);
  EXPECT_EQ(FileUtils::copyFile(w("new"), w("old")), FileUtils::AccessDenied);
  EXPECT_EQ(FileUtils::moveFile(w("new"), w("old")), FileUtils::AccessDenied);
  EXPECT_EQ(VRQTest::readFile(p("new")), "new");
  EXPECT_EQ(VRQTest::readFile(p("old")), "old");

  folder_.write("busy", "busy");
  {
    Holder holder = holdWithoutSharing(w("busy"));
    ASSERT_TRUE(holder.held());
    EXPECT_EQ(FileUtils::copyFile(w("new"), w("busy")), FileUtils::InUse);
    EXPECT_EQ(FileUtils::moveFile(w("new"), w("busy")), FileUtils::InUse);
    EXPECT_EQ(VRQTest::readFile(p("busy")), "busy");
  }
  // The target folders are made on the way; a move replaces the target.
  EXPECT_EQ(FileUtils::copyFile(w("new"), w("deep/er/copy")), FileUtils::Done);
  EXPECT_EQ(VRQTest::readFile(p("deep/er/copy")), "new");
  EXPECT_EQ(FileUtils::moveFile(w("new"), w("busy")), FileUtils::Done);
  EXPECT_EQ(VRQTest::readFile(p("busy")), "new");
  EXPECT_FALSE(exists(p("new")));
  // Copying from a missing source gives Failed, whereas deleting a missing file gives NotFound.
  EXPECT_EQ(FileUtils::copyFile(L"", w("x")), FileUtils::Failed);
  EXPECT_EQ(FileUtils::copyFile(w("missing"), w("x")), FileUtils::Failed);
}

TEST_F(UpdateFiles, FoldersAreMadeLevelByLevel) {
  // A bare drive counts as a folder that already exists, while an empty path is an error.
  EXPECT_TRUE(FileUtils::createDir(L"C:"));
  EXPECT_FALSE(FileUtils::createDir(L""));
  EXPECT_TRUE(FileUtils::createDir(w("one\\two/three")));
  EXPECT_TRUE(FileUtils::isDirectory(w("one/two/three/")));
  // Zero means success here; otherwise the result is the error code of the level that failed.
  EXPECT_EQ(FileUtils::createDirectories(p("a/b/c//")), 0ul);
  EXPECT_TRUE(FileUtils::isDirectory(p("a/b/c")));
  folder_.write("file", "x");
  // The level that fails tells its error: a file stands where a folder should.
  EXPECT_EQ(FileUtils::createDirectories(w("file/sub/subsub")), static_cast<unsigned long>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(FileUtils::createDir(w("file/sub")));
}

TEST_F(UpdateFiles, DeleteDirTakesTheTreeButNeverFollowsALink) {
  folder_.write("tree/a.txt", "a");
  folder_.write("tree/sub/b.txt", "b");
  // A read-only file inside the tree does not stop deleteDir, although deleteFile refuses such a
  // file.
  FileUtils::setReadOnly(w("tree/sub/b.txt"), true);
  folder_.write("outside/keep.txt", "keep");
  ASSERT_EQ(::symlink(p("outside").c_str(), p("tree/link").c_str()), 0);
  ASSERT_EQ(::symlink(p("outside/keep.txt").c_str(), p("tree/filelink").c_str()), 0);
  EXPECT_TRUE(FileUtils::deleteDir(w("tree")));
  EXPECT_FALSE(exists(p("tree")));
  EXPECT_EQ(VRQTest::readFile(p("outside/keep.txt")), "keep");

  // A link given as the folder goes as a link.
  ASSERT_EQ(::symlink(p("outside").c_str(), p("alias").c_str()), 0);
  EXPECT_TRUE(FileUtils::deleteDir(w("alias")));
  EXPECT_FALSE(exists(p("alias")));
  EXPECT_EQ(VRQTest::readFile(p("outside/keep.txt")), "keep");

  // The current and parent folders, the empty path and the roots are refused in either separator
  // style, since deleting from there would take far more than one tree.
  for (const wchar_t* refused : {L".", L"./", L"..", L"", L"/", L"\\", L"C:\\", L"c:/"})
    EXPECT_FALSE(FileUtils::deleteDir(refused)) << std::string(refused, refused + wcslen(refused));
  EXPECT_TRUE(FileUtils::deleteDir(w("missing")));
}

TEST_F(UpdateFiles, ListAndCopyFolderFiles) {
  folder_.write("src/b.txt", "b");
  folder_.write("src/a.txt", "a");
  folder_.write("src/c.dat", "c");
  folder_.write("src/sub/d.txt", "d");
  std::vector<FileUtils::DirEntry> entries;
  ASSERT_TRUE(FileUtils::listDir(w("src"), L"*", entries));
  std::vector<std::wstring> names;
  for (const auto& e : entries) names.push_back(e.name + (e.isDirectory ? L"/" : L""));
  // Entries come sorted by name, with the two dot entries included, so callers that walk a tree
  // have to skip those.
  EXPECT_EQ(names, (std::vector<std::wstring>{L"./", L"../", L"a.txt", L"b.txt", L"c.dat", L"sub/"}));
  ASSERT_TRUE(FileUtils::listDir(w("src\\"), L"*.TXT", entries));
  // The pattern ignores case, and the listing replaces the earlier entries instead of adding to
  // them. A failed listing leaves the vector empty.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, L"a.txt");
  EXPECT_FALSE(FileUtils::listDir(w("missing"), L"*", entries));
  EXPECT_TRUE(entries.empty());

  folder_.write("dst/b.txt", "old");
  FileUtils::setReadOnly(w("dst/b.txt"), true);
  // Files are copied in name order: a.txt arrives, the read-only b.txt stops the run, and c.dat is
  // not reached.
  EXPECT_EQ(FileUtils::copyFolderFiles(w("src"), w("dst")), FileUtils::AccessDenied);
  EXPECT_EQ(VRQTest::readFile(p("dst/a.txt")), "a");
  EXPECT_FALSE(exists(p("dst/c.dat")));  // stopped at b.txt
  FileUtils::setReadOnly(w("dst/b.txt"), false);
  EXPECT_EQ(FileUtils::copyFolderFiles(w("src"), w("dst")), FileUtils::Done);
  EXPECT_EQ(VRQTest::readFile(p("dst/c.dat")), "c");
  EXPECT_FALSE(exists(p("dst/sub")));
}

TEST_F(UpdateFiles, AFileLockIsHeldByOneProcessAtATime) {
  const std::wstring lock = w("update.lock");
  {
    // The lock is created with new and not deleted, so it outlives the lambda and stays held while
    // the child waits.
    Holder other([lock] { return (new FileUtils::AutoFileLock(lock))->isLocked(); });
    ASSERT_TRUE(other.held());
    FileUtils::AutoFileLock mine(lock);
    EXPECT_FALSE(mine.isLocked());
  }
  // The other process's file stayed (its lock went with the process).
  EXPECT_TRUE(exists(p("update.lock")));
  {
    FileUtils::AutoFileLock mine(lock);
    EXPECT_TRUE(mine.isLocked());
    // A second lock object is refused within the same process too, not just from another one.
    FileUtils::AutoFileLock second(lock);
    EXPECT_FALSE(second.isLocked());
  }
  // The holder's destructor removes the file, unlike the killed child, whose destructor did not
  // run.
  EXPECT_FALSE(exists(p("update.lock")));
}

TEST_F(UpdateFiles, RegisterDllCallsTheLibrarysEntryPoints) {
  const std::string notes = p("registration.txt");
  ::setenv("UPDATE_TEST_REGISTRATION", notes.c_str(), 1);
  // Set to a known value first, so that the end of the test can tell a restored search folder from
  // one that was cleared.
  SetDllDirectoryW(L"/opt/earlier");
  EXPECT_EQ(FileUtils::registerDLL(wide(UPDATE_TEST_SELF_REGISTERING), true), S_OK);
  EXPECT_EQ(FileUtils::registerDLL(wide(UPDATE_TEST_SELF_REGISTERING), false), S_OK);
  EXPECT_EQ(VRQTest::readFile(notes), "register\nunregister\n");
  ::unsetenv("UPDATE_TEST_REGISTRATION");

  // HRESULTs that wrap Win32 errors: 0x7F is a procedure not found, 0x7E below a module not found,
  // and 0xC1 a bad executable format. The cast avoids comparing a negative signed value.
  EXPECT_EQ(static_cast<unsigned>(FileUtils::registerDLL(wide(UPDATE_TEST_NO_ENTRY_POINTS), true)), 0x8007007Fu);
  EXPECT_EQ(static_cast<unsigned>(FileUtils::registerDLL(w("missing.so"), true)), 0x8007007Eu);
  // A library of the other ELF class (a 32-bit one here).
  folder_.write("other.so", std::string("\x7f" "ELF\x01\x01\x01", 7) + std::string(57, '\0'));
  EXPECT_EQ(static_cast<unsigned>(FileUtils::registerDLL(w("other.so"), true)), 0x800700C1u);
  // The library's folder does not stay in the search path.
  wchar_t folder[64] = {};
  GetDllDirectoryW(64, folder);
  EXPECT_STREQ(folder, L"/opt/earlier");
  SetDllDirectoryW(nullptr);
}

TEST_F(UpdateFiles, SpecialFolders) {
  VRQTest::ScopedQuenbyHome home;
  EXPECT_EQ(FileUtils::getUserProfileFolder(), wide(home.path()));
  EXPECT_EQ(FileUtils::getSpecialFolder(0x7777), L"");
  const char* old = std::getenv("ALLUSERSPROFILE");
  // The value is copied because the pointer may not survive the changes below; after them, old
  // serves as a null test alone.
  const std::string saved = old ? old : "";
  ::unsetenv("ALLUSERSPROFILE");
  EXPECT_EQ(FileUtils::getAllUsersProfileFolder(), L"");
  ::setenv("ALLUSERSPROFILE", "/srv/all", 1);
  EXPECT_EQ(FileUtils::getAllUsersProfileFolder(), L"/srv/all");
  if (old) ::setenv("ALLUSERSPROFILE", saved.c_str(), 1);
  else ::unsetenv("ALLUSERSPROFILE");
}

}  // namespace
