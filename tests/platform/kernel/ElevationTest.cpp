// The model of protected machine locations and elevated processes: changes
// under a protected root fail unless the process is elevated, the shell
// starts a program that asks for administrator rights elevated only with
// consent, and the administrator test answers as the process is or as a
// test fixes it.

#include <gtest/gtest.h>
#include <kernel/elevation.h>
#include <kernel/errors.h>
#include <kernel/fileattributes.h>
#include <kernel/files.h>
#include <kernel/handles.h>
#include <kernel/paths.h>
#include <kernel/registry.h>
#include <kernel/shellapi.h>
#include <kernel/utf8.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <functional>

#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

class ElevationTest : public ::testing::Test {
 protected:
  ElevationTest() {
    protected_.write("bin/a.dll", "a");
    open_.write("a.txt", "a");
    win::setProtectedRoots({protected_.path()}, {L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID"});
  }
  ~ElevationTest() override {
    win::clearProtectedRoots();
    win::setConsentPrompt(nullptr);
    win::fixAdminAnswer(-1);
    ::unsetenv(win::kElevatedVariable);
  }
  std::wstring p(const std::string& name) const { return protected_.wfile(name); }
  std::wstring o(const std::string& name) const { return open_.wfile(name); }

  VRQTest::ScopedQuenbyHome home_;
  VRQTest::ScratchFolder protected_;
  VRQTest::ScratchFolder open_;
};

TEST_F(ElevationTest, ChangesUnderAProtectedFolderAreRefusedUnlessElevated) {
  const struct {
    const char* name;
    std::function<bool(const std::wstring& folder, const std::wstring& outside)> change;
  } changes[] = {
      {"create folder", [](const std::wstring& f,
                           const std::wstring&) { return CreateDirectoryW((f + L"/new").c_str(), nullptr) != FALSE; }},
      {"create file",
       [](const std::wstring& f, const std::wstring&) {
         HANDLE h = CreateFileW((f + L"/new.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
         if (h == INVALID_HANDLE_VALUE) return false;
         CloseHandle(h);
         return true;
       }},
      {"copy in",
       [](const std::wstring& f, const std::wstring& o) {
         return CopyFileW((o + L"/a.txt").c_str(), (f + L"/copied.txt").c_str(), FALSE) != FALSE;
       }},
      {"attributes",
       [](const std::wstring& f, const std::wstring&) {
         return SetFileAttributesW((f + L"/bin/a.dll").c_str(), FILE_ATTRIBUTE_NORMAL) != FALSE;
       }},
      {"rename",
       [](const std::wstring& f, const std::wstring&) {
         return MoveFileW((f + L"/bin/a.dll").c_str(), (f + L"/bin/b.dll").c_str()) != FALSE;
       }},
      {"delete",
       [](const std::wstring& f, const std::wstring&) {
         // The file as the rename left it.
         const std::wstring a = f + L"/bin/a.dll";
         const bool renamed = GetFileAttributesW(a.c_str()) == INVALID_FILE_ATTRIBUTES;
         return DeleteFileW(renamed ? (f + L"/bin/b.dll").c_str() : a.c_str()) != FALSE;
       }},
  };
  const std::wstring folder = protected_.wfile("");
  const std::wstring outside = open_.wfile("");
  for (const auto& c : changes) {
    SetLastError(0);
    EXPECT_FALSE(c.change(folder, outside)) << c.name;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.name;
  }
  // Reading stays allowed.
  HANDLE h = CreateFileW(p("bin/a.dll").c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  // The same changes succeed in an elevated process, and elsewhere.
  ::setenv(win::kElevatedVariable, "1", 1);
  for (const auto& c : changes) EXPECT_TRUE(c.change(folder, outside)) << c.name << " elevated";
  ::unsetenv(win::kElevatedVariable);
  win::clearProtectedRoots();
  EXPECT_TRUE(CreateDirectoryW(o("free").c_str(), nullptr));
}

// The roots as another process leaves them: written, rewritten, removed or
// with the whole data folder made anew, without this process being told.
// Each change sees the file as it is at that moment, however many changes
// came before it with the file unchanged.
TEST_F(ElevationTest, AChangeSeesTheRootsFileAsAnotherProcessLeftIt) {
  const std::string roots = win::userDataFolder() + "/protected-roots";
  const std::string named = "folder " + open_.path() + "\n";
  // Three changes in a row, the file unchanged between them: one answer.
  auto allowed = [&](int round) {
    int made = 0;
    for (int i = 0; i < 3; ++i)
      if (CreateDirectoryW(o("round" + std::to_string(round) + "-" + std::to_string(i)).c_str(), nullptr)) ++made;
    EXPECT_TRUE(made == 0 || made == 3) << "round " << round << ": " << made << " of 3";
    return made == 3;
  };
  const struct {
    const char* what;
    std::function<void()> leave;
    bool allowed;
  } rounds[] = {
      {"no roots", [&] { ::unlink(roots.c_str()); }, true},
      {"written naming the folder", [&] { VRQTest::writeFile(roots, named); }, false},
      {"rewritten without it", [&] { VRQTest::writeFile(roots, "folder /nowhere/at/all\n"); }, true},
      {"rewritten naming it again, same size", [&] {
         std::string same = "folder " + open_.path() + "\n";
         VRQTest::writeFile(roots, same);
       }, false},
      {"removed", [&] { ::unlink(roots.c_str()); }, true},
      {"the data folder made anew with it",
       [&] {
         const std::string folder = win::userDataFolder();
         const std::string aside = folder + ".aside";
         ASSERT_EQ(::rename(folder.c_str(), aside.c_str()), 0);
         ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
         VRQTest::writeFile(roots, named);
         std::filesystem::remove_all(aside);
       },
       false},
  };
  // What the fixture set is read first, then each round's file.
  EXPECT_FALSE(CreateDirectoryW(p("first").c_str(), nullptr));
  int round = 0;
  for (const auto& r : rounds) {
    r.leave();
    EXPECT_EQ(allowed(++round), r.allowed) << r.what;
  }
}

// A child forked without a new program shares the parent's watch: what
// the child reads of it, the parent would miss. The child looks at the file
// itself, and the parent still sees the child's change.
TEST_F(ElevationTest, AForkedChildLeavesItsParentTheNewsOfTheRootsFile) {
  const std::string roots = win::userDataFolder() + "/protected-roots";
  ::unlink(roots.c_str());
  ASSERT_TRUE(CreateDirectoryW(o("before").c_str(), nullptr));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    VRQTest::writeFile(roots, "folder " + open_.path() + "\n");
    const bool refused = CreateDirectoryW(o("child").c_str(), nullptr) == FALSE;
    ::_exit(refused ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_FALSE(CreateDirectoryW(o("after").c_str(), nullptr));
}

// A watch ended (as an install run's end does) leaves nothing stale: each
// change after it sees the roots file as it is, written or removed, and
// the watch taken again after it sees the changes that follow.
TEST_F(ElevationTest, AnEndedWatchLeavesTheChangesSeeingTheRootsFile) {
  const std::string roots = win::userDataFolder() + "/protected-roots";
  const std::string named = "folder " + open_.path() + "\n";
  const struct {
    const char* what;
    bool endFirst;
    std::function<void()> leave;
    bool allowed;
  } steps[] = {
      {"removed, the watch ended", true, [&] { ::unlink(roots.c_str()); }, true},
      {"written, the watch ended", true, [&] { VRQTest::writeFile(roots, named); }, false},
      {"removed, watched again", false, [&] { ::unlink(roots.c_str()); }, true},
      {"written, watched again", false, [&] { VRQTest::writeFile(roots, named); }, false},
      {"ended twice, removed", true, [&] { win::endProtectedRootsWatch(); ::unlink(roots.c_str()); }, true},
  };
  int step = 0;
  for (const auto& s : steps) {
    if (s.endFirst) win::endProtectedRootsWatch();
    s.leave();
    EXPECT_EQ(CreateDirectoryW(o("step" + std::to_string(++step)).c_str(), nullptr) != FALSE, s.allowed) << s.what;
  }
}

TEST_F(ElevationTest, WritesUnderAProtectedKeyAreRefusedUnlessElevated) {
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\CLSID\\{1}", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_ACCESS_DENIED);
  ASSERT_EQ(
      RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Corvane", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  const DWORD one = 1;
  EXPECT_EQ(RegSetValueExW(key, L"Free", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one), ERROR_SUCCESS);
  RegCloseKey(key);
  ::setenv(win::kElevatedVariable, "1", 1);
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\CLSID\\{1}", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ::unsetenv(win::kElevatedVariable);
  EXPECT_EQ(RegSetValueExW(key, L"x", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&one), sizeof one),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegDeleteKeyW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\CLSID\\{1}"), ERROR_ACCESS_DENIED);
  RegCloseKey(key);
}

// A program that writes whether it runs elevated into the file it is given.
std::string reporter(const VRQTest::ScratchFolder& folder, bool asksForAdministrator) {
  const std::string program = folder.write("report", "#!/bin/sh\necho \"${QUENBY_ELEVATED:-0}\" > \"$1\"\n");
  ::chmod(program.c_str(), 0755);
  if (asksForAdministrator)
    folder.write("report.manifest", "<requestedExecutionLevel level=\"requireAdministrator\"/>");
  return program;
}

// Starts the program and answers what it reported, or "failed: <error>".
std::string startAndRead(const std::string& program, const std::string& report) {
  const std::wstring file = win::fromUtf8(program);
  const std::wstring parameters = win::fromUtf8(report);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = SEE_MASK_NOCLOSEPROCESS;
  info.lpVerb = L"open";
  info.lpFile = file.c_str();
  info.lpParameters = parameters.c_str();
  if (!ShellExecuteExW(&info)) return "failed: " + std::to_string(GetLastError());
  EXPECT_NE(info.hProcess, nullptr);
  EXPECT_EQ(WaitForSingleObject(info.hProcess, 60000), WAIT_OBJECT_0);
  CloseHandle(info.hProcess);
  std::string text = VRQTest::readFile(report);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

TEST_F(ElevationTest, TheShellStartsAProgramAskingForAdministratorRightsElevatedWithConsent) {
  VRQTest::ScratchFolder programs;
  const std::string asking = reporter(programs, true);
  int asked = 0;
  bool allow = false;
  win::setConsentPrompt([&](const std::string& program) {
    ++asked;
    EXPECT_EQ(program, asking);
    return allow;
  });
  EXPECT_EQ(startAndRead(asking, open_.file("r1")), "failed: " + std::to_string(ERROR_CANCELLED));
  EXPECT_EQ(asked, 1);
  allow = true;
  EXPECT_EQ(startAndRead(asking, open_.file("r2")), "1");
  EXPECT_EQ(asked, 2);
  // An elevated process starts it without asking; its children inherit the mark.
  ::setenv(win::kElevatedVariable, "1", 1);
  EXPECT_EQ(startAndRead(asking, open_.file("r3")), "1");
  EXPECT_EQ(asked, 2);
  VRQTest::ScratchFolder plain;
  EXPECT_EQ(startAndRead(reporter(plain, false), open_.file("r4")), "1");
  ::unsetenv(win::kElevatedVariable);
  EXPECT_EQ(startAndRead(reporter(plain, false), open_.file("r5")), "0");
  EXPECT_EQ(startAndRead(open_.file("missing"), open_.file("r6")).compare(0, 7, "failed:"), 0);
}

TEST_F(ElevationTest, TheAdministratorTestAnswersAsTheProcessIsOrAsFixed) {
  EXPECT_EQ(IsUserAnAdmin() != FALSE, ::geteuid() == 0);
  ::setenv(win::kElevatedVariable, "1", 1);
  EXPECT_TRUE(IsUserAnAdmin());
  win::fixAdminAnswer(0);
  EXPECT_FALSE(IsUserAnAdmin());
  ::unsetenv(win::kElevatedVariable);
  win::fixAdminAnswer(1);
  EXPECT_TRUE(IsUserAnAdmin());
}

TEST_F(ElevationTest, TheTokenMembershipTestAgreesWithTheAdministratorTest) {
  SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
  PSID administrators = nullptr;
  ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                                       &administrators));
  PSID users = nullptr;
  ASSERT_TRUE(AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, 0x221, 0, 0, 0, 0, 0, 0, &users));
  for (int fixed : {0, 1}) {
    win::fixAdminAnswer(fixed);
    BOOL member = !fixed;
    ASSERT_TRUE(CheckTokenMembership(nullptr, administrators, &member));
    EXPECT_EQ(member != FALSE, fixed == 1);
    ASSERT_TRUE(CheckTokenMembership(nullptr, users, &member));
    EXPECT_FALSE(member);
  }
  BOOL member = FALSE;
  EXPECT_FALSE(CheckTokenMembership(nullptr, nullptr, &member));
  FreeSid(administrators);
  FreeSid(users);
}

}  // namespace
