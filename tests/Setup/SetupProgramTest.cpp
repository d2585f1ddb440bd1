// The setup program as it is shipped: bin/setup with its payloads, run
// silently into a temporary prefix.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <kernel/library.h>
#include <kernel/resources.h>
#include <kernel/utf8.h>
#include <msi.h>

#include "SetupWorld.h"
#include "platform/msi/MsiPackages.h"

namespace {

const wchar_t kShippedProduct[] = L"{3C5E7A91-2B4D-4F6A-9C8E-1D2F3A4B5C6D}";

// How often the product is in the installer's store, in every context.
int timesInStore() {
  HMODULE msi = LoadLibraryW(L"msi.dll");
  if (msi == nullptr) return -1;
  auto enumerate = reinterpret_cast<decltype(&MsiEnumProductsExW)>(
      reinterpret_cast<void*>(GetProcAddress(msi, "MsiEnumProductsExW")));
  int count = 0;
  WCHAR code[39] = {};
  MSIINSTALLCONTEXT context = MSIINSTALLCONTEXT_NONE;
  for (DWORD i = 0; enumerate(nullptr, nullptr, MSIINSTALLCONTEXT_ALL, i, code, &context, nullptr, nullptr) ==
                    ERROR_SUCCESS;
       ++i) {
    if (std::wstring(code) == kShippedProduct) ++count;
  }
  FreeLibrary(msi);
  return count;
}

// The programs below the folder: the files someone may run.
std::vector<std::string> programsUnder(const std::string& folder) {
  std::vector<std::string> programs;
  for (const auto& entry : SetupTest::tree(folder)) {
    struct stat status {};
    if (::stat((folder + "/" + entry.first).c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        (status.st_mode & 0111) != 0)
      programs.push_back(entry.first);
  }
  return programs;
}

// A copy of bin/setup whose payload `resource` is damaged `at` bytes in
// (half-way when not given).
std::string damagedCopy(const std::string& folder, int resource = 130, std::uint64_t at = 0) {
  const std::string copy = folder + "/setup";
  VRQTest::writeFile(copy, VRQTest::readFile(SETUP_TEST_PROGRAM));
  ::chmod(copy.c_str(), 0755);
  win::useResourceFile(copy);
  HRSRC payload = FindResourceW(nullptr, MAKEINTRESOURCEW(resource), L"BINARY");
  std::string file;
  std::uint64_t offset = 0;
  const bool found = payload != nullptr && win::resourceLocation(payload, &file, &offset);
  const DWORD size = found ? SizeofResource(nullptr, payload) : 0;
  win::useResourceFile("");
  EXPECT_TRUE(found);
  std::fstream bytes(copy, std::ios::in | std::ios::out | std::ios::binary);
  bytes.seekp(static_cast<std::streamoff>(offset + (at != 0 ? at : size / 2)));
  bytes.write(std::string(256, '\x55').data(), 256);
  return copy;
}

// The environment variable taken away for the scope.
struct WithoutVariable {
  explicit WithoutVariable(const char* name) : name_(name) {
    const char* value = std::getenv(name);
    had_ = value != nullptr;
    if (had_) kept_ = value;
    ::unsetenv(name);
  }
  ~WithoutVariable() {
    if (had_) ::setenv(name_, kept_.c_str(), 1);
  }
  const char* name_;
  bool had_;
  std::string kept_;
};

using ShippedSetup = SetupTest::SetupWorld;

TEST_F(ShippedSetup, ASilentRunInstallsTheStagedInstallationAndASecondOneInstallsItAgain) {
  ::setenv("QUENBY_DISPLAY", "headless", 1);
  const std::string folder = prefix() + "/Corvane Orvelle";
  for (int run = 0; run < 2; ++run) {
    int exitCode = -1;
    MsiTest::run({SETUP_TEST_PROGRAM, "/s", "/vINSTALLDIR=\"" + folder + "\""}, exitCode);
    EXPECT_EQ(exitCode, 0) << "run " << run;
    EXPECT_EQ(SetupTest::tree(folder), SetupTest::tree(SETUP_TEST_STAGE)) << "run " << run;
    // The installed launcher and programs can be run, as the staged ones.
    EXPECT_EQ(programsUnder(folder), programsUnder(SETUP_TEST_STAGE)) << "run " << run;
    EXPECT_NE(programsUnder(folder), std::vector<std::string>{});
    EXPECT_EQ(timesInStore(), 1) << "run " << run;
    EXPECT_TRUE(SetupTest::tree(tempFolder()).empty()) << "the temporary folder is gone";
    // Dated as shipped: each installed file keeps the staged file's time,
    // which its zip entry holds to two seconds.
    for (const auto& entry : SetupTest::tree(folder)) {
      struct stat installed {}, staged {};
      ASSERT_EQ(::stat((folder + "/" + entry.first).c_str(), &installed), 0);
      ASSERT_EQ(::stat((SETUP_TEST_STAGE "/" + entry.first).c_str(), &staged), 0);
      EXPECT_LE(std::llabs(static_cast<long long>(installed.st_mtime) - staged.st_mtime), 2) << entry.first;
    }
  }
}

TEST_F(ShippedSetup, TheDesktopAndStartUpEntriesAreOptional) {
  ::setenv("QUENBY_DISPLAY", "headless", 1);
  const std::string home = scratch_.path() + "/home";
  ::mkdir(home.c_str(), 0700);
  const char* previous = std::getenv("HOME");
  const std::string kept = previous != nullptr ? previous : "";
  ::setenv("HOME", home.c_str(), 1);
  ::unsetenv("XDG_DESKTOP_DIR");
  ::unsetenv("XDG_CONFIG_HOME");
  const std::string folder = prefix() + "/Corvane Orvelle";
  int exitCode = -1;
  MsiTest::run({SETUP_TEST_PROGRAM, "/s", "/vADDCHECK=1 INSTALLDIR=\"" + folder + "\""}, exitCode);
  EXPECT_EQ(exitCode, 0);
  EXPECT_EQ(SetupTest::tree(home), (std::map<std::string, std::string>{
                                       {"Desktop/corvane-orvelle.desktop",
                                        VRQTest::readFile(SETUP_TEST_SETUP_FILES "/corvane-orvelle.desktop")}}))
      << "the desktop entry only";
  EXPECT_EQ(SetupTest::tree(folder), SetupTest::tree(SETUP_TEST_STAGE));
  ::setenv("HOME", kept.c_str(), 1);
}

TEST_F(ShippedSetup, AWizardRunWithoutAScreenIsRefused) {
  ::unsetenv("QUENBY_DISPLAY");
  const char* display = std::getenv("DISPLAY");
  const std::string kept = display != nullptr ? display : "";
  ::unsetenv("DISPLAY");
  int exitCode = -1;
  MsiTest::run({SETUP_TEST_PROGRAM}, exitCode);
  EXPECT_EQ(exitCode, 1603 & 0xFF);
  EXPECT_TRUE(SetupTest::tree(tempFolder()).empty()) << "nothing was unpacked";
  if (!kept.empty()) ::setenv("DISPLAY", kept.c_str(), 1);
}

TEST_F(ShippedSetup, ARunThatCannotInstallEndsWith1603) {
  ::setenv("QUENBY_DISPLAY", "headless", 1);
  // A prefix below a file cannot be made.
  VRQTest::writeFile(prefix() + "/file", "x");
  int exitCode = -1;
  const std::string errors = MsiTest::run(
      {"sh", "-c", "exec \"$0\" /s \"$1\" 2>&1", SETUP_TEST_PROGRAM, "/vINSTALLDIR=\"" + prefix() + "/file/below\""},
      exitCode);
  // The process's status keeps the code's low byte.
  EXPECT_EQ(exitCode, 1603 & 0xFF);
  // Unattended, the installer's reason is told on standard error.
  EXPECT_NE(errors.find("setup: Error "), std::string::npos) << errors;
  EXPECT_EQ(timesInStore(), 0);
  EXPECT_TRUE(SetupTest::tree(tempFolder()).empty());
}

// The run paths of an ELF file (RUNPATH and RPATH entries), as readelf
// shows them; empty for a file that is no ELF or has none.
std::vector<std::string> runPaths(const std::string& file) {
  int code = -1;
  const std::string out = MsiTest::run({"readelf", "-d", file}, code);
  std::vector<std::string> paths;
  for (std::size_t at = out.find("path: ["); at != std::string::npos; at = out.find("path: [", at + 1)) {
    const std::size_t start = at + 7;
    std::string list = out.substr(start, out.find(']', start) - start);
    for (std::size_t from = 0;;) {
      const std::size_t colon = list.find(':', from);
      paths.push_back(list.substr(from, colon == std::string::npos ? std::string::npos : colon - from));
      if (colon == std::string::npos) break;
      from = colon + 1;
    }
  }
  return paths;
}

// Every installed program and library finds what it loads relative to
// itself: no run path into the build or elsewhere, and no empty entry
// (the current folder).
TEST(InstalledRunPaths, EveryProgramAndLibraryFindsItsLibrariesRelativeToItself) {
  int checked = 0;
  for (const std::string& folder : {std::string(SETUP_TEST_STAGE), std::string(SETUP_TEST_BUILD)}) {
    for (const auto& entry : SetupTest::tree(folder == SETUP_TEST_STAGE ? folder : folder + "/bin")) {
      if (entry.second.compare(0, 4, "\x7f" "ELF") != 0) continue;
      const std::string file = (folder == SETUP_TEST_STAGE ? folder : folder + "/bin") + "/" + entry.first;
      ++checked;
      const std::vector<std::string> paths = runPaths(file);
      // The update helper has none: the engine runs a copy of it from the
      // user's own folder, where a path relative to it would be the user's.
      if (entry.first.compare(0, 6, "Orrick") == 0) {
        EXPECT_TRUE(paths.empty()) << file << " has a run path";
      }
      for (const std::string& path : paths)
        EXPECT_EQ(path.compare(0, 7, "$ORIGIN"), 0) << file << " searches \"" << path << "\"";
    }
  }
  EXPECT_GT(checked, 5);
}

// The last page's "Show the readme file" opens INFORMATION.rtf at the top of
// the installed product: the installation carries it, as the wizard shows it.
TEST(InstalledReadme, TheInstallationHoldsTheReadmeTheFinishOpens) {
  const std::map<std::string, std::string> staged = SetupTest::tree(SETUP_TEST_STAGE);
  const auto readme = staged.find("INFORMATION.rtf");
  ASSERT_NE(readme, staged.end()) << "the installation has no readme";
  std::ifstream shipped(SETUP_TEST_SETUP_FILES "/en/INFORMATION.rtf", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
  EXPECT_EQ(readme->second, text);
}

// The run, as a shell command, in a mount namespace of its own where the
// source and build folders are hidden under empty file systems; empty
// when this machine gives no such namespace.
std::vector<std::string> withBuildOutOfReach(const std::string& command) {
  const std::string hide = "mount -t tmpfs -o size=1m none \"" SETUP_TEST_BUILD "\" && "
                           "mount -t tmpfs -o size=1m none \"" SETUP_TEST_SOURCE "\" && "
                           "test ! -e \"" SETUP_TEST_BUILD "/lib\" && " + command;
  for (const std::vector<std::string>& unshare :
       {std::vector<std::string>{"unshare", "-m", "--propagation", "private"}, std::vector<std::string>{"unshare", "-Urm"}}) {
    int code = -1;
    std::vector<std::string> probe = unshare;
    probe.insert(probe.end(), {"sh", "-c", "mount -t tmpfs none \"" SETUP_TEST_BUILD "\""});
    MsiTest::run(probe, code);
    if (code != 0) continue;
    std::vector<std::string> run = unshare;
    run.insert(run.end(), {"sh", "-c", hide});
    return run;
  }
  return {};
}

// The sanitizers' options of this run for a program that will not see the
// source tree: their suppression files copied into `folder`, the options
// naming the copies, as `NAME='value'` words for env.
std::string sanitizerOptionsWithin(const std::string& folder) {
  std::string words;
  for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
    const char* set = std::getenv(name);
    if (set == nullptr) continue;
    std::string value = set;
    const std::string key = "suppressions=";
    const std::size_t at = value.find(key);
    if (at != std::string::npos) {
      const std::size_t start = at + key.size(), end = value.find(':', start);
      const std::string file = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
      const std::string copy = folder + "/" + name + ".supp";
      VRQTest::writeFile(copy, VRQTest::readFile(file));
      value.replace(start, file.size(), copy);
    }
    words += std::string(name) + "='" + value + "' ";
  }
  return words;
}

// bin/setup copied alone to a folder outside the source and build trees
// installs with both out of reach, as on another machine: it carries what
// it loads. The store names no installer folder beside the copy.
TEST_F(ShippedSetup, ACopyOfSetupAloneInstallsWithTheBuildOutOfReach) {
  const std::string alone = scratch_.path();
  for (const char* tree : {SETUP_TEST_SOURCE "/", SETUP_TEST_BUILD "/"})
    ASSERT_NE(alone.compare(0, std::strlen(tree), tree), 0) << "the scratch folder lies in " << tree;
  for (const char* folder : {"/downloads", "/home", "/tmp", "/apps"}) ::mkdir((alone + folder).c_str(), 0700);
  VRQTest::writeFile(alone + "/downloads/setup", VRQTest::readFile(SETUP_TEST_PROGRAM));
  ::chmod((alone + "/downloads/setup").c_str(), 0755);
  const std::string folder = alone + "/apps/Corvane Orvelle";
  const std::vector<std::string> run = withBuildOutOfReach(
      "cd /; exec env " + sanitizerOptionsWithin(alone + "/downloads") + "QUENBY_HOME=\"" + alone +
      "/home\" TMPDIR=\"" + alone + "/tmp\" QUENBY_DISPLAY=headless "
      "timeout -s KILL 120 \"" + alone + "/downloads/setup\" /s '/vINSTALLDIR=\"" + folder + "\"' 2>&1");
  if (run.empty()) GTEST_SKIP() << "no mount namespace here (unshare -m and unshare -Urm both refused)";
  int exitCode = -1;
  const std::string out = MsiTest::run(run, exitCode);
  EXPECT_EQ(exitCode, 0) << out;
  EXPECT_EQ(SetupTest::tree(folder), SetupTest::tree(SETUP_TEST_STAGE));
  EXPECT_TRUE(SetupTest::tree(alone + "/tmp").empty());
  const std::string store = VRQTest::readFile(alone + "/home/registry.reg");
  EXPECT_NE(store, "");
  EXPECT_EQ(store.find(alone + "/lib"), std::string::npos) << store;
}

// Unattended, with no screen: a damaged payload is logged and the run ends
// with 1603, its private folder gone; nobody is asked to click anything.
// The installation's largest files are stored, not deflated, so damage
// there shows only in their CRC. (The time limit only guards against a
// hang.)
TEST_F(ShippedSetup, ASilentRunOfADamagedSetupWithoutAScreenEndsWith1603AndLeavesNothing) {
  WithoutVariable display("DISPLAY");
  WithoutVariable chosen("QUENBY_DISPLAY");
  const struct {
    const char* what;
    int resource;
    std::uint64_t at;
  } damages[] = {{"the setup files half-way", 130, 0},
                 // The client program, the installation's first entry.
                 {"the installation's largest file, a megabyte in", 131, 1 << 20}};
  for (const auto& d : damages) {
    SCOPED_TRACE(d.what);
    const std::string copy = damagedCopy(scratch_.path(), d.resource, d.at);
    int exitCode = -1;
    const std::string errors = scratch_.path() + "/errors";
    MsiTest::run({"sh", "-c", "exec timeout -s KILL 120 \"$0\" /s \"/vINSTALLDIR=\\\"$1\\\"\" 2>\"$2\"", copy,
                  prefix() + "/Corvane Orvelle", errors},
                 exitCode);
    EXPECT_EQ(exitCode, 1603 & 0xFF);
    EXPECT_TRUE(SetupTest::tree(tempFolder()).empty());
    EXPECT_NE(VRQTest::readFile(errors).find("setup: "), std::string::npos)
        << VRQTest::readFile(errors);
    EXPECT_TRUE(SetupTest::tree(prefix()).empty());
  }
}

}  // namespace
