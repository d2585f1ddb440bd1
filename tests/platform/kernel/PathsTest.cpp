/*
 * Tests the path calls of the Windows layer against a POSIX file system, from full path names to
 * the Windows folder. Each test stands alone and takes its files from a scratch folder or home of
 * its own. The size rule recurs throughout: a call that fits returns the length without the
 * terminating zero, while one asked for the size counts the zero too.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>

#include <kernel/errors.h>
#include <kernel/paths.h>

#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

using VRQTest::ScratchFolder;

namespace {

// Asks twice: a call with size 0 yields the room needed, and the second fills it. For "/a/c/d" the
// first gives 7 and the second 6, hence n + 1. An empty name returns 0 and would break that sum,
// so it is tested by a direct call.
std::wstring fullPath(const std::wstring& name) {
  const DWORD needed = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  std::wstring out(needed, L'\0');
  const DWORD n = GetFullPathNameW(name.c_str(), needed, out.data(), nullptr);
  EXPECT_EQ(n + 1, needed) << "the size asked for is the length plus the terminating zero";
  out.resize(n);
  return out;
}

std::wstring widen(const std::string& s) { return std::filesystem::path(s).wstring(); }

}  // namespace

TEST(Paths, FullPathNames) {
  char cwd[PATH_MAX];
  ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
  const std::wstring here = widen(cwd);
  struct Case {
    std::wstring name;
    std::wstring full;
  };
  // Dots are resolved in the text alone, as none of these folders need exist. Doubled slashes
  // shrink to one, a trailing slash stays, and ".." at the root stays at the root. A drive letter
  // counts as absolute, so the current folder is not put before it.
  const Case cases[] = {
      {L"/a/b/../c/./d", L"/a/c/d"},
      {L"\\a\\b\\..\\c", L"/a/c"},  // a Windows-style path from a skin or an ini file
      {L"/a//b/", L"/a/b/"},
      {L"/../..", L"/"},
      {L"rel/x.txt", here + L"/rel/x.txt"},
      {L"C:\\dir\\..\\f", L"C:/f"},
  };
  for (const Case& c : cases) EXPECT_EQ(fullPath(c.name), c.full) << c.name;

  wchar_t buffer[64];
  // Set by the call to point into buffer, at the part after the last separator.
  LPWSTR filePart = nullptr;
  ASSERT_GT(GetFullPathNameW(L"/x/y/name.txt", 64, buffer, &filePart), 0u);
  EXPECT_EQ(std::wstring(filePart), L"name.txt");
  EXPECT_EQ(GetFullPathNameW(L"", 64, buffer, nullptr), 0u);
}

TEST(Paths, ModuleFileNameIsTheRunningProgram) {
  wchar_t buffer[1024];
  const DWORD n = GetModuleFileNameW(nullptr, buffer, 1024);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(std::filesystem::path(std::wstring(buffer, n)), std::filesystem::canonical("/proc/self/exe"));
  wchar_t small[4];
  SetLastError(0);
  // Four places hold three characters and the zero. A cut name returns the buffer's size, so only
  // a result below the size means the name is whole.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 4), 4u);
  EXPECT_EQ(small[3], L'\0') << "cut and terminated";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

TEST(Paths, CreateDirectoryReportsWindowsErrors) {
  ScratchFolder scratch;
  const std::string made = scratch.path() + "\\made";  // the backslash is a separator here
  EXPECT_TRUE(CreateDirectoryA(made.c_str(), nullptr));
  EXPECT_TRUE(std::filesystem::is_directory(scratch.file("made")));
  EXPECT_FALSE(CreateDirectoryA(made.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  // The parent is missing, which must be told apart from a folder that already exists.
  EXPECT_FALSE(CreateDirectoryW(scratch.wfile("missing/child").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_TRUE(CreateDirectoryW((widen(scratch.path()) + L"/caf\u00E9").c_str(), nullptr));
  // U+00E9 has to reach the disk as the two UTF-8 bytes C3 A9.
  EXPECT_TRUE(std::filesystem::is_directory(scratch.file("caf\xC3\xA9")));
}

TEST(Paths, LongPathPrefixAndBackslashesReachTheFileSystemAsPosix) {
  // The four characters of the long path prefix go, and the backslash after them becomes the
  // root's slash.
  EXPECT_EQ(winpath::toPosix(std::string("\\\\?\\\\home\\user\\x")), "/home/user/x");
  EXPECT_EQ(winpath::toPosix(std::wstring(L"skins\\default\\main.xml")), "skins/default/main.xml");
}

TEST(Paths, ResourceFilesAreFoundWhateverTheirCase) {
  ScratchFolder scratch;
  scratch.write("Lang/Strings.en.properties", "A=1\n");
  struct Case {
    std::string asked;
    std::string found;
  };
  const Case cases[] = {
      {"Lang/Strings.en.properties", "Lang/Strings.en.properties"},
      {"lang/strings.EN.properties", "Lang/Strings.en.properties"},
      {"LANG/missing.properties", "LANG/missing.properties"},  // nothing matches: the name as asked
  };
  for (const Case& c : cases) {
    EXPECT_EQ(winpath::findIgnoringCase(scratch.file(c.asked)), scratch.file(c.found)) << c.asked;
  }
  // With two names differing only in case, the exact one wins.
  scratch.write("Lang/strings.en.properties", "A=2\n");
  EXPECT_EQ(winpath::findIgnoringCase(scratch.file("Lang/strings.en.properties")),
            scratch.file("Lang/strings.en.properties"));
}

TEST(Paths, TheWindowsFolderIsInTheUserDataUnlessConfigured) {
  VRQTest::ScopedQuenbyHome home;
  ::unsetenv("QUENBY_WINDOWS_FOLDER");
  wchar_t folder[512];
  const std::wstring expected = std::filesystem::path(home.path() + "/Windows").wstring();
  EXPECT_EQ(GetWindowsDirectoryW(folder, 512), expected.size());
  EXPECT_EQ(std::wstring(folder), expected);
  // A buffer of exactly the text's length has no place for the zero, so the answer is the size to
  // ask for, one more than the length.
  EXPECT_EQ(GetWindowsDirectoryW(folder, static_cast<UINT>(expected.size())), expected.size() + 1) << "too small";
  ::setenv("QUENBY_WINDOWS_FOLDER", "/srv/machine", 1);
  EXPECT_EQ(GetWindowsDirectoryW(folder, 512), 12u);
  EXPECT_EQ(std::wstring(folder), L"/srv/machine");
  ::unsetenv("QUENBY_WINDOWS_FOLDER");
}
