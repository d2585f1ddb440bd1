// Libraries loaded by their Windows names: where a bare name is looked for,
// with no order and with the orders SetDefaultDllDirectories sets, and the
// current folder never among them once an order is set.

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <kernel/library.h>
#include <kernel/utf8.h>
#include <unistd.h>

#include <string>

#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

// The folder probe.dll was mapped from, or what went wrong.
std::string loadedFrom(const wchar_t* name) {
  HMODULE library = LoadLibraryW(name);
  if (library == nullptr) return "error " + std::to_string(GetLastError());
  Dl_info info{};
  const FARPROC function = GetProcAddress(library, "probeFunction");
  std::string path = function != nullptr && ::dladdr(reinterpret_cast<void*>(function), &info) != 0 && info.dli_fname
                         ? info.dli_fname
                         : "no function";
  FreeLibrary(library);
  return path.substr(0, path.find_last_of('/'));
}

class LibrarySearch : public ::testing::Test {
 protected:
  LibrarySearch() {
    for (const char* folder : {"first", "second", "additional", "current"})
      folder_.write(std::string(folder) + "/probe.dll", VRQTest::readFile(KERNEL_TEST_PROBE_LIBRARY));
    char current[4096] = {};
    if (::getcwd(current, sizeof current) != nullptr) previous_ = current;
    if (::chdir(folder_.file("current").c_str()) != 0) ADD_FAILURE() << "cannot enter the current folder";
  }
  ~LibrarySearch() override {
    if (!previous_.empty() && ::chdir(previous_.c_str()) != 0) ADD_FAILURE() << "cannot go back";
    win::resetLibrarySearchOrder();
    SetDllDirectoryW(nullptr);
  }
  std::wstring folder(const char* name) const { return win::fromUtf8(folder_.file(name)); }
  void removeProbe(const char* name) const { ::unlink(folder_.file(std::string(name) + "/probe.dll").c_str()); }

  VRQTest::ScratchFolder folder_;
  std::string previous_;
};

TEST_F(LibrarySearch, WithNoOrderTheAdditionalFolderComesFirst) {
  SetDllDirectoryW(folder("additional").c_str());
  EXPECT_EQ(loadedFrom(L"probe.dll"), folder_.file("additional"));
  // A path is taken as it stands.
  EXPECT_EQ(loadedFrom(folder("second").append(L"/probe.dll").c_str()), folder_.file("second"));
}

// With the added folders alone, a bare name is found only there, in the
// order they were added, and not in the current folder nor through the
// dynamic loader (which finds the system's libraries).
TEST_F(LibrarySearch, AddedFoldersAloneAreSearchedInTheirOrder) {
  ASSERT_TRUE(SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_USER_DIRS));
  EXPECT_EQ(loadedFrom(L"probe.dll"), "error 126");
  const DLL_DIRECTORY_COOKIE first = AddDllDirectory(folder("first").c_str());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(AddDllDirectory(folder("second").c_str()), nullptr);
  EXPECT_EQ(loadedFrom(L"probe.dll"), folder_.file("first"));
  removeProbe("first");
  EXPECT_EQ(loadedFrom(L"probe.dll"), folder_.file("second"));
  removeProbe("second");
  EXPECT_EQ(loadedFrom(L"probe.dll"), "error 126");
  EXPECT_EQ(loadedFrom(L"libc.so.6"), "error 126");

  // The additional folder is one of them; a removed one is not.
  SetDllDirectoryW(folder("additional").c_str());
  EXPECT_EQ(loadedFrom(L"probe.dll"), folder_.file("additional"));
  SetDllDirectoryW(nullptr);
  folder_.write("first/probe.dll", VRQTest::readFile(KERNEL_TEST_PROBE_LIBRARY));
  EXPECT_TRUE(RemoveDllDirectory(first));
  EXPECT_EQ(loadedFrom(L"probe.dll"), "error 126");
  EXPECT_FALSE(RemoveDllDirectory(first));
}

TEST_F(LibrarySearch, TheSystemsLibrariesOnlyWhenTheOrderNamesThem) {
  const struct {
    DWORD flags;
    bool system;
  } cases[] = {
      {LOAD_LIBRARY_SEARCH_USER_DIRS, false},
      {LOAD_LIBRARY_SEARCH_APPLICATION_DIR, false},
      {LOAD_LIBRARY_SEARCH_SYSTEM32, true},
      {LOAD_LIBRARY_SEARCH_DEFAULT_DIRS, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    ASSERT_TRUE(SetDefaultDllDirectories(c.flags));
    HMODULE library = LoadLibraryW(L"libc.so.6");
    EXPECT_EQ(library != nullptr, c.system);
    if (library != nullptr) FreeLibrary(library);
    // The current folder holds probe.dll, and is never looked in.
    EXPECT_EQ(loadedFrom(L"probe.dll"), "error 126");
  }
}

TEST_F(LibrarySearch, BadArgumentsAreRefused) {
  for (const DWORD flags : {0u, 0x1u, LOAD_LIBRARY_SEARCH_USER_DIRS | 0x8000u}) {
    SCOPED_TRACE(flags);
    SetLastError(0);
    EXPECT_FALSE(SetDefaultDllDirectories(flags));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  for (const wchar_t* folder : {L"", L"relative/lib", static_cast<const wchar_t*>(nullptr)}) {
    SetLastError(0);
    EXPECT_EQ(AddDllDirectory(folder), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // A refused order leaves none set: the loader still finds the system's.
  HMODULE library = LoadLibraryW(L"libc.so.6");
  EXPECT_NE(library, nullptr);
  if (library != nullptr) FreeLibrary(library);
}

}  // namespace
