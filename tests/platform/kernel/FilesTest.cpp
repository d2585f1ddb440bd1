/*
 * Checks the Windows file calls against real files in a scratch folder: sharing between open
 * handles, moving, enumerating by pattern and the read-only attribute. Each test builds its own
 * folder, so none depends on files left by another. Failures are checked in pairs, first the
 * result and then GetLastError, with no call between them that could replace the error.
 */
#include <gtest/gtest.h>
#include <kernel/utf8.h>
#include <kernel/files.h>
#include <sys/stat.h>

#include "support/ScratchFolder.h"

namespace {

TEST(Files, AHandleWithoutSharingKeepsOthersOut) {
  VRQTest::ScratchFolder folder;
  folder.write("f", "data");
  const std::wstring path = folder.wfile("f");
  HANDLE shared = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(shared, INVALID_HANDLE_VALUE);
  HANDLE second = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(second, INVALID_HANDLE_VALUE);
  // Exclusive while anyone has it open: refused.
  EXPECT_EQ(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  // Both readers must be closed first, since either one would make the exclusive open below fail.
  CloseHandle(shared);
  CloseHandle(second);

  HANDLE exclusive = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  // The reader offers to share, but the handle already open grants nothing, and both sides have to
  // agree. Deleting and moving are refused for the same reason until that handle is closed.
  EXPECT_EQ(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr),
            INVALID_HANDLE_VALUE);
  EXPECT_FALSE(DeleteFileW(path.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  EXPECT_FALSE(MoveFileW(path.c_str(), folder.wfile("g").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(exclusive, "new", 3, &written, nullptr));
  CloseHandle(exclusive);
  EXPECT_TRUE(MoveFileW(path.c_str(), folder.wfile("g").c_str()));
  EXPECT_TRUE(DeleteFileW(folder.wfile("g").c_str()));
}

TEST(Files, MoveNeverReplacesAndNeverCopiesAcrossFileSystems) {
  VRQTest::ScratchFolder folder;
  folder.write("a", "a");
  folder.write("b", "b");
  // The target exists, so the move is refused; a plain POSIX rename would silently replace it.
  EXPECT_FALSE(MoveFileW(folder.wfile("a").c_str(), folder.wfile("b").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(MoveFileW(folder.wfile("missing").c_str(), folder.wfile("c").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // Two different st_dev values prove that the scratch folder and /dev/shm are separate file
  // systems. Where they are the same, or either cannot be read, the rest is skipped, as the move
  // would not cross a boundary.
  struct stat here {}, shm {};
  if (::stat(folder.path().c_str(), &here) != 0 || ::stat("/dev/shm", &shm) != 0 || here.st_dev == shm.st_dev)
    GTEST_SKIP() << "no second file system to move to";
  // The process id keeps runs at the same time from sharing a target name.
  const std::string other = "/dev/shm/quenby-files-test-" + std::to_string(::getpid());
  EXPECT_FALSE(MoveFileW(folder.wfile("a").c_str(), win::fromUtf8(other).c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SAME_DEVICE));
  // A refused move leaves both ends alone: nothing appears at the target and the source is still
  // there.
  struct stat info {};
  EXPECT_NE(::stat(other.c_str(), &info), 0);
  EXPECT_EQ(::stat(folder.file("a").c_str(), &info), 0);
}

TEST(Files, EnumerationEndsWithNoMoreFiles) {
  VRQTest::ScratchFolder folder;
  folder.write("b.txt", "");
  folder.write("A.txt", "");
  WIN32_FIND_DATAW data {};
  // A missing folder and a pattern without matches give different errors: path not found here,
  // file not found for "*.none" in a folder that exists.
  EXPECT_EQ(FindFirstFileW(folder.wfile("missing/*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_EQ(FindFirstFileW(folder.wfile("*.none").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  HANDLE find = FindFirstFileW(folder.wfile("*.txt").c_str(), &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  // FindFirstFileW already delivers the first match, so two files take one successful
  // FindNextFileW. A.txt comes first although b.txt was written before it.
  EXPECT_STREQ(data.cFileName, L"A.txt");
  ASSERT_TRUE(FindNextFileW(find, &data));
  EXPECT_STREQ(data.cFileName, L"b.txt");
  EXPECT_FALSE(FindNextFileW(find, &data));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
  EXPECT_TRUE(FindClose(find));
}

TEST(Files, TheReadOnlyAttributeHoldsEvenForAnAllPowerfulUser) {
  VRQTest::ScratchFolder folder;
  folder.write("f", "x");
  const std::wstring path = folder.wfile("f");
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_NE(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_READONLY, 0u);
  EXPECT_FALSE(DeleteFileW(path.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  folder.write("g", "y");
  // FALSE allows an existing target to be overwritten, so the refusal comes from the read-only
  // attribute alone. Once that is cleared below, the same call succeeds.
  EXPECT_FALSE(CopyFileW(folder.wfile("g").c_str(), path.c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_TRUE(CopyFileW(folder.wfile("g").c_str(), path.c_str(), FALSE));
  EXPECT_EQ(GetFileAttributesW(path.c_str()) & FILE_ATTRIBUTE_VIRTUAL, 0u);
}

}  // namespace
