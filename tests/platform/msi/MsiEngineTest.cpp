// Installations, repairs and removals of a small product into a temporary
// prefix, and runs that fail or are cancelled leaving everything as it was.

#include <gtest/gtest.h>
#include <msi.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <kernel/files.h>
#include <kernel/registry.h>
#include <kernel/utf8.h>

#include "platform/msi/MsiFixture.h"
#include "support/ChildTest.h"

namespace {

using MsiTest::MsiRun;
using MsiTest::tree;

const std::wstring kCode = win::fromUtf8(MsiTest::kDemoProductCode);

std::wstring productInfo(MSIINSTALLCONTEXT context, const wchar_t* property) {
  wchar_t value[1024] = {};
  DWORD size = 1024;
  if (MsiGetProductInfoExW(kCode.c_str(), nullptr, context, property, value, &size) != ERROR_SUCCESS)
    return L"<none>";
  return value;
}

TEST_F(MsiRun, AnInstallPutsTheFilesValuesAndProductInPlace) {
  ASSERT_EQ(install(), ERROR_SUCCESS);
  // Keys are paths below the prefix; a folder ends in a slash and has no content. The explicit
  // length of 5 keeps the zero byte inside tool.dat, where a plain literal would stop after two
  // bytes. addon.dat is absent because its component's condition does not hold by default.
  const std::map<std::string, std::string> expected{
      {"bin/", ""}, {"bin/tool.dat", std::string("\x01\x02\x00\x03\x04", 5)}, {"readme.txt", "read me now\n"}};
  EXPECT_EQ(tree(prefix_.path()), expected);
  EXPECT_EQ(registryText(HKEY_CURRENT_USER, L"Software\\Demo", L"InstallPath"), installDir());
  EXPECT_EQ(registryNumber(HKEY_CURRENT_USER, L"Software\\Demo", L"Count"), 7u);

  EXPECT_EQ(MsiQueryProductStateW(kCode.c_str()), INSTALLSTATE_DEFAULT);
  // A product code is 38 characters with its braces, plus the terminator.
  WCHAR code[39] = {};
  MSIINSTALLCONTEXT context = MSIINSTALLCONTEXT_NONE;
  ASSERT_EQ(MsiEnumProductsExW(nullptr, nullptr, MSIINSTALLCONTEXT_ALL, 0, code, &context, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(std::wstring(code), kCode);
  EXPECT_EQ(context, MSIINSTALLCONTEXT_USERUNMANAGED);
  // Index 1 finds nothing, so the product is listed once although all contexts are searched.
  EXPECT_EQ(MsiEnumProductsExW(nullptr, nullptr, MSIINSTALLCONTEXT_ALL, 1, code, &context, nullptr, nullptr),
            static_cast<UINT>(ERROR_NO_MORE_ITEMS));
  EXPECT_EQ(productInfo(MSIINSTALLCONTEXT_USERUNMANAGED, INSTALLPROPERTY_VERSIONSTRING), L"1.2.3");
  EXPECT_EQ(productInfo(MSIINSTALLCONTEXT_USERUNMANAGED, INSTALLPROPERTY_LANGUAGE), L"1033");
  EXPECT_EQ(productInfo(MSIINSTALLCONTEXT_USERUNMANAGED, INSTALLPROPERTY_INSTALLLOCATION), installDir());
  const std::wstring cached = productInfo(MSIINSTALLCONTEXT_USERUNMANAGED, INSTALLPROPERTY_LOCALPACKAGE);
  // A find result of 0 means the path begins with the cache folder; the file's own name is left
  // open.
  EXPECT_EQ(cached.find(win::fromUtf8(home_.path() + "/Windows/Installer/")), 0u) << cached;
  // The cached package is a byte-for-byte copy, which lets a later repair work from the product
  // code alone.
  EXPECT_EQ(VRQTest::readFile(win::toUtf8(cached)), VRQTest::readFile(source_.file("demo.msi")));
  EXPECT_EQ(productInfo(MSIINSTALLCONTEXT_MACHINE, INSTALLPROPERTY_LOCALPACKAGE), L"<none>");
}

TEST_F(MsiRun, APerMachineInstallIsKeptInTheMachineContext) {
  ASSERT_EQ(install("ALLUSERS=1"), ERROR_SUCCESS);
  WCHAR code[39] = {};
  MSIINSTALLCONTEXT context = MSIINSTALLCONTEXT_NONE;
  // Filtering by machine context proves where the product was stored; the state query after it
  // finds the product without being told the context.
  ASSERT_EQ(MsiEnumProductsExW(kCode.c_str(), nullptr, MSIINSTALLCONTEXT_MACHINE, 0, code, &context, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(context, MSIINSTALLCONTEXT_MACHINE);
  EXPECT_EQ(MsiQueryProductStateW(kCode.c_str()), INSTALLSTATE_DEFAULT);
  EXPECT_EQ(registryText(HKEY_CURRENT_USER, L"Software\\Demo", L"InstallPath"), installDir())
      << "the Registry table's root 1 is the current user's either way";
  EXPECT_NE(productInfo(MSIINSTALLCONTEXT_MACHINE, INSTALLPROPERTY_LOCALPACKAGE), L"<none>");
  ASSERT_EQ(MsiInstallProductW(package().c_str(), L"REMOVE=ALL"), ERROR_SUCCESS);
  EXPECT_EQ(MsiQueryProductStateW(kCode.c_str()), INSTALLSTATE_UNKNOWN);
  EXPECT_TRUE(tree(prefix_.path()).empty());
}

TEST_F(MsiRun, ProductStatesAnswerForTheirContext) {
  // Another user's product, as the store keeps it.
  HKEY key = nullptr;
  const std::wstring other = std::wstring(MSI_INSTALLER_KEY) +
                             L"\\UserData\\S-1-22-1-424242\\Products\\{00000000-1111-2222-3333-444444444444}";
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, other.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // The state is stored as text: the digit 5, which is INSTALLSTATE_DEFAULT, and its terminator,
  // hence two characters.
  RegSetValueExW(key, L"State", 0, REG_SZ, reinterpret_cast<const BYTE*>(L"5"), 2 * sizeof(wchar_t));
  RegCloseKey(key);
  ASSERT_EQ(install(), ERROR_SUCCESS);
  // A code known only for another user is ABSENT, one known to nobody is UNKNOWN. The last three
  // are malformed: a digit short, without braces, and empty; they are refused as arguments before
  // any lookup could call them unknown.
  const struct {
    const wchar_t* code;
    INSTALLSTATE state;
  } cases[] = {
      {kCode.c_str(), INSTALLSTATE_DEFAULT},
      {L"{00000000-1111-2222-3333-444444444444}", INSTALLSTATE_ABSENT},
      {L"{99999999-1111-2222-3333-444444444444}", INSTALLSTATE_UNKNOWN},
      {L"{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E}", INSTALLSTATE_INVALIDARG},
      {L"6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8", INSTALLSTATE_INVALIDARG},
      {L"", INSTALLSTATE_INVALIDARG},
  };
  for (const auto& c : cases) EXPECT_EQ(MsiQueryProductStateW(c.code), c.state) << win::toUtf8(c.code);
}

TEST_F(MsiRun, ARepairRestoresDeletedAndChangedFilesAndRewritesTheValues) {
  ASSERT_EQ(install(), ERROR_SUCCESS);
  // Taken before the damage, so the full repair can be compared with the exact state the
  // installation left.
  const auto installed = tree(prefix_.path());
  ::unlink(prefix_.file("readme.txt").c_str());
  VRQTest::writeFile(prefix_.file("bin/tool.dat"), "changed by hand");
  HKEY key = nullptr;
  RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Demo", 0, KEY_ALL_ACCESS, &key);
  RegDeleteValueW(key, L"Count");
  RegCloseKey(key);

  // Missing files only: the changed one stays.
  ASSERT_EQ(MsiReinstallProductW(kCode.c_str(), REINSTALLMODE_FILEMISSING), ERROR_SUCCESS);
  EXPECT_EQ(VRQTest::readFile(prefix_.file("readme.txt")), "read me now\n");
  EXPECT_EQ(VRQTest::readFile(prefix_.file("bin/tool.dat")), "changed by hand");
  // The value stays deleted because this mode names no registry data; 0xFFFFFFFF is what the
  // helper gives for a missing number.
  EXPECT_EQ(registryNumber(HKEY_CURRENT_USER, L"Software\\Demo", L"Count"), 0xFFFFFFFFu);

  // The older-version flag also brings back tool.dat, which was changed but not missing, and the
  // two data flags rewrite the registry values.
  ASSERT_EQ(MsiReinstallProductW(kCode.c_str(), REINSTALLMODE_FILEMISSING | REINSTALLMODE_FILEOLDERVERSION |
                                                    REINSTALLMODE_USERDATA | REINSTALLMODE_MACHINEDATA),
            ERROR_SUCCESS);
  EXPECT_EQ(tree(prefix_.path()), installed);
  EXPECT_EQ(registryNumber(HKEY_CURRENT_USER, L"Software\\Demo", L"Count"), 7u);
  EXPECT_EQ(MsiReinstallProductW(L"{99999999-1111-2222-3333-444444444444}", REINSTALLMODE_FILEMISSING),
            static_cast<UINT>(ERROR_UNKNOWN_PRODUCT));
}

TEST_F(MsiRun, ARemovalEmptiesThePrefixAndForgetsTheProduct) {
  ASSERT_EQ(install(), ERROR_SUCCESS);
  // Read before the removal, because afterwards the product has no record to ask for the path.
  const std::wstring cached = productInfo(MSIINSTALLCONTEXT_USERUNMANAGED, INSTALLPROPERTY_LOCALPACKAGE);
  ASSERT_EQ(MsiInstallProductW(package().c_str(), L"REMOVE=ALL"), ERROR_SUCCESS);
  EXPECT_TRUE(tree(prefix_.path()).empty());
  EXPECT_EQ(MsiQueryProductStateW(kCode.c_str()), INSTALLSTATE_UNKNOWN);
  EXPECT_FALSE(VRQTest::fileExists(win::toUtf8(cached)));
  EXPECT_EQ(registryText(HKEY_CURRENT_USER, L"Software\\Demo", L"InstallPath"), L"<no value>");
  // A second removal is an error, not a silent success, since nothing is left to remove.
  EXPECT_EQ(MsiInstallProductW(package().c_str(), L"REMOVE=ALL"), static_cast<UINT>(ERROR_UNKNOWN_PRODUCT));
}

TEST_F(MsiRun, ComponentConditionsFollowTheProperties) {
  // The addon is installed when ADDCHECK is 1; the last case shows that quotes around a property's
  // value are not part of it.
  const struct {
    const char* properties;
    bool addon;
  } cases[] = {{"", false}, {"ADDCHECK=0", false}, {"ADDCHECK=1", true}, {"ADDCHECK=\"1\"", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.properties);
    ASSERT_EQ(install(c.properties), ERROR_SUCCESS);
    EXPECT_EQ(VRQTest::fileExists(prefix_.file("addon.dat")), c.addon);
    // Removes the product so that the next case is a first installation and no addon.dat is left
    // over from this one.
    ASSERT_EQ(MsiInstallProductW(package().c_str(), L"REMOVE=ALL"), ERROR_SUCCESS);
  }
}

TEST_F(MsiRun, ATransformBesideThePackageIsAppliedAndAMissingOneFails) {
  // The transform is written as a package holding just a Property table; its rows replace or add
  // to those of the package. ADDCHECK then turns the addon on without being given on the command
  // line, and ProductName shows up in the stored product.
  MsiTest::writePackage(source_.file("addon.mst"), R"({"omit": ["Directory", "Component", "Feature",
      "FeatureComponents", "File", "Registry", "InstallExecuteSequence"],
      "tables": {"Property": [["ADDCHECK", "1"], ["ProductName", "Demo With Addon"]]}})");
  ASSERT_EQ(install("TRANSFORMS=addon.mst"), ERROR_SUCCESS);
  EXPECT_EQ(VRQTest::readFile(prefix_.file("addon.dat")), "addon");
  EXPECT_EQ(productInfo(MSIINSTALLCONTEXT_USERUNMANAGED, INSTALLPROPERTY_PRODUCTNAME), L"Demo With Addon");
  ASSERT_EQ(MsiInstallProductW(package().c_str(), L"REMOVE=ALL"), ERROR_SUCCESS);

  // Fails before anything is placed: the prefix stays empty and the product unknown.
  EXPECT_EQ(install("TRANSFORMS=missing.mst"), static_cast<UINT>(ERROR_INSTALL_TRANSFORM_FAILURE));
  EXPECT_TRUE(tree(prefix_.path()).empty());
  EXPECT_EQ(MsiQueryProductStateW(kCode.c_str()), INSTALLSTATE_UNKNOWN);
}

TEST_F(MsiRun, AScheduledRestartAnswers3010) {
  // Replaces the fixture's package with one whose sequence schedules a restart at 6500, after the
  // files at 4000. The action at 6550 has no known meaning, so the run must pass over it and still
  // report the restart.
  MsiTest::writePackage(source_.file("demo.msi"),
                        MsiTest::demoDescription("", R"(["InstallFiles", null, 4000], ["ScheduleReboot", null, 6500],
                                                       ["UnknownCustomAction", null, 6550])"));
  EXPECT_EQ(install(), static_cast<UINT>(ERROR_SUCCESS_REBOOT_REQUIRED));
  bool skipped = false;
  for (const auto& m : recorder_.messages)
    skipped = skipped || (m.kind == INSTALLMESSAGE_INFO && m.text.find(L"UnknownCustomAction") != std::wstring::npos);
  EXPECT_TRUE(skipped) << "an unknown action is skipped with an INFO message";
}

TEST_F(MsiRun, RebootPropertiesDecideWithTheSequence) {
  // This package schedules no restart itself, so suppressing changes nothing and Force alone
  // produces the restart result.
  const struct {
    const char* properties;
    UINT result;
  } cases[] = {{"", ERROR_SUCCESS}, {"REBOOT=ReallySuppress", ERROR_SUCCESS},
               {"REBOOT=Force", ERROR_SUCCESS_REBOOT_REQUIRED}};
  for (const auto& c : cases) {
    EXPECT_EQ(install(c.properties), c.result) << c.properties;
    ASSERT_EQ(MsiInstallProductW(package().c_str(), L"REMOVE=ALL"), ERROR_SUCCESS);
  }
}

TEST_F(MsiRun, AFileInUseIsReplacedAndAsksForARestart) {
  ASSERT_EQ(install(), ERROR_SUCCESS);
  // The text has to differ from the package's, or the repair would have no reason to replace the
  // file.
  VRQTest::writeFile(prefix_.file("readme.txt"), "held by a program");
  // Held without sharing, as a running program holds its files.
  HANDLE held = CreateFileW(win::fromUtf8(prefix_.file("readme.txt")).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The new content is in place although the handle is open; the result asks for a restart because
  // the holder may still be using the old file.
  EXPECT_EQ(MsiReinstallProductW(kCode.c_str(), REINSTALLMODE_FILEMISSING | REINSTALLMODE_FILEOLDERVERSION),
            static_cast<UINT>(ERROR_SUCCESS_REBOOT_REQUIRED));
  EXPECT_EQ(VRQTest::readFile(prefix_.file("readme.txt")), "read me now\n");
  CloseHandle(held);
  // With the handle closed, replacing the file again gives plain success, so the restart came from
  // the open handle and not from the repair mode.
  EXPECT_EQ(MsiReinstallProductW(kCode.c_str(), REINSTALLMODE_FILEREPLACE), ERROR_SUCCESS);
}

// Starts a second installation from inside the first. The handler is called by the running
// installation and keeps the inner result in answer for the test to read.
struct Nested {
  std::wstring package;
  UINT answer = 0;
  static int WINAPI handler(LPVOID context, UINT type, LPCWSTR) {
    Nested* self = static_cast<Nested*>(context);
    // The top byte of type holds the kind of message; the lower bits can carry button and icon
    // flags, so they are masked off before comparing.
    if ((type & 0xFF000000u) == INSTALLMESSAGE_INITIALIZE) {
      self->answer = MsiInstallProductW(self->package.c_str(), L"ACTION=INSTALL");
    }
    // 1 is IDOK, which lets the outer installation go on.
    return 1;
  }
};

TEST_F(MsiRun, ASecondRunWhileOneRunsIsRefused) {
  Nested nested;
  nested.package = package();
  MsiSetExternalUIW(&Nested::handler, INSTALLLOGMODE_INITIALIZE, &nested);
  EXPECT_EQ(install(), ERROR_SUCCESS);
  // answer starts at 0, which is ERROR_SUCCESS, so this also fails if the handler was never
  // called.
  EXPECT_EQ(nested.answer, static_cast<UINT>(ERROR_INSTALL_ALREADY_RUNNING));
}

// The backups of replaced files may lie on another file system than the
// prefix: they are copied there and back.
TEST_F(MsiRun, AReplacedFileOnAnotherFileSystemIsTakenBack) {
  struct stat shm {};
  struct stat tmp {};
  // Different device numbers are what make a plain rename between the two places impossible; on
  // one file system the test would not reach the copying.
  if (::stat("/dev/shm", &shm) != 0 || ::stat(prefix_.path().c_str(), &tmp) != 0 || shm.st_dev == tmp.st_dev)
    GTEST_SKIP() << "no second file system for the backups";
  const char* previous = std::getenv("TMPDIR");
  // Copied into a string because the pointer from getenv may no longer hold the old value once
  // setenv has run.
  const std::string kept = previous ? previous : "";
  ::setenv("TMPDIR", "/dev/shm", 1);
  // An older file has to exist, or the installation would have nothing to back up.
  VRQTest::writeFile(prefix_.file("readme.txt"), "an older readme");
  recorder_.cancelAt = 4;
  EXPECT_EQ(install(), static_cast<UINT>(ERROR_INSTALL_USEREXIT));
  EXPECT_EQ(VRQTest::readFile(prefix_.file("readme.txt")), "an older readme");
  // 0 cancels nothing, so the same installation now runs to its end, replacing the file for good.
  recorder_.cancelAt = 0;
  EXPECT_EQ(install(), ERROR_SUCCESS);
  EXPECT_EQ(VRQTest::readFile(prefix_.file("readme.txt")), "read me now\n");
  // The environment belongs to the whole process, so TMPDIR is put back, or unset if it was not
  // set before.
  if (previous) {
    ::setenv("TMPDIR", kept.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

// A package whose files were unpacked for the run alone (a setup program's
// private folder) has them moved into place: the installed files keep their
// mode, never writable by others, and leave the source; a run that fails
// puts them back where they were unpacked.
mode_t modeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(MsiRun, ATemporarySourceIsMovedIntoPlaceKeepingItsMode) {
  ::chmod(source_.file("Demo/bin/tool.dat").c_str(), 0775);
  ::chmod(source_.file("Demo/readme.txt").c_str(), 0666);
  ASSERT_EQ(install("TemporarySource=1"), ERROR_SUCCESS);
  const std::map<std::string, std::string> expected{
      {"bin/", ""}, {"bin/tool.dat", std::string("\x01\x02\x00\x03\x04", 5)}, {"readme.txt", "read me now\n"}};
  EXPECT_EQ(tree(prefix_.path()), expected);
  // The write bits of group and others are taken away and the rest stays: 0775 becomes 0755, and
  // 0666 becomes 0644.
  EXPECT_EQ(modeOf(prefix_.file("bin/tool.dat")), 0755u);
  EXPECT_EQ(modeOf(prefix_.file("readme.txt")), 0644u);
  // What the product does not install stays where it was unpacked.
  const std::map<std::string, std::string> left{{"addon.dat", "addon"}, {"bin/", ""}};
  EXPECT_EQ(tree(source_.file("Demo")), left);
  // Removed as any installation is.
  ASSERT_EQ(MsiInstallProductW(package().c_str(), L"REMOVE=ALL"), ERROR_SUCCESS);
  EXPECT_TRUE(tree(prefix_.path()).empty());
}

// A temporary source that is a link: what it names is copied into place,
// the link itself never moved there; one naming nothing is a missing source.
TEST_F(MsiRun, ATemporarySourceThatIsALinkIsCopiedAndADanglingOneIsMissing) {
  VRQTest::writeFile(source_.file("named.txt"), "named text\n");
  ::unlink(source_.file("Demo/readme.txt").c_str());
  ASSERT_EQ(::symlink(source_.file("named.txt").c_str(), source_.file("Demo/readme.txt").c_str()), 0);
  ASSERT_EQ(install("TemporarySource=1"), ERROR_SUCCESS);
  struct stat installed {};
  // lstat looks at the entry itself; stat would follow a link and report a regular file even if
  // the link had been moved into place.
  ASSERT_EQ(::lstat(prefix_.file("readme.txt").c_str(), &installed), 0);
  EXPECT_TRUE(S_ISREG(installed.st_mode));
  EXPECT_EQ(VRQTest::readFile(prefix_.file("readme.txt")), "named text\n");
  // Still present with its text: the file behind the link was copied, not moved.
  EXPECT_EQ(VRQTest::readFile(source_.file("named.txt")), "named text\n");
  ASSERT_EQ(MsiInstallProductW(package().c_str(), L"REMOVE=ALL"), ERROR_SUCCESS);

  ::unlink(source_.file("Demo/readme.txt").c_str());
  ::unlink(source_.file("named.txt").c_str());
  // The new link points at a path that does not exist, so opening the source fails though the
  // folder entry is there.
  ASSERT_EQ(::symlink(source_.file("nowhere").c_str(), source_.file("Demo/readme.txt").c_str()), 0);
  EXPECT_EQ(install("TemporarySource=1"), static_cast<UINT>(ERROR_INSTALL_FAILURE));
  bool missing = false;
  for (const MsiTest::Message& message : recorder_.messages)
    missing |= message.text.find(L"Error 1308. Source file not found: ") != std::wstring::npos;
  EXPECT_TRUE(missing);
  EXPECT_FALSE(VRQTest::fileExists(prefix_.file("readme.txt")));
}

// The repair records of the installed files: "target|source|size|crc".
std::vector<std::wstring> repairRecords() {
  // The per-user part of the store is named after the Unix user number, so the key is built for
  // whoever runs the tests.
  const std::wstring key = std::wstring(MSI_INSTALLER_KEY) + L"\\UserData\\S-1-22-1-" + std::to_wstring(::getuid()) +
                           L"\\Products\\" + kCode;
  HKEY opened = nullptr;
  std::vector<std::wstring> records;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return records;
  DWORD type = 0;
  DWORD size = 0;
  // The first query has no buffer and gives the size in bytes; the string is then made that many
  // bytes divided by the character size, and the second query fills it.
  RegQueryValueExW(opened, L"Files", nullptr, &type, nullptr, &size);
  std::wstring data(size / sizeof(wchar_t), L'\0');
  RegQueryValueExW(opened, L"Files", nullptr, &type, reinterpret_cast<LPBYTE>(&data[0]), &size);
  RegCloseKey(opened);
  // The value is a list of strings, each with its terminator, closed by an empty one. For "a", "b"
  // the entries start at 0 and 2, and the terminator at 4 ends the loop.
  for (std::size_t at = 0; at < data.size() && data[at] != 0;) {
    const std::size_t end = data.find(L'\0', at);
    records.push_back(data.substr(at, end - at));
    at = end + 1;
  }
  return records;
}

// The size and CRC of a record, "size|crc", for the installed file ending in `name`.
std::wstring recordedChecksum(const std::vector<std::wstring>& records, const std::wstring& name) {
  for (const std::wstring& record : records) {
    const std::size_t bar = record.find(L'|');
    // The first bar ends the target path, so the name is compared with the characters just before
    // it. The length test keeps the subtraction from going below zero when the path is shorter
    // than the name.
    if (bar < name.size() || record.compare(bar - name.size(), name.size(), name) != 0) continue;
    // Finds the second bar from the right: "t|s|12|4242" has bars at 1, 3 and 6, so the text from
    // 4 on, "12|4242", is returned.
    const std::size_t size = record.rfind(L'|', record.rfind(L'|') - 1);
    return record.substr(size + 1);
  }
  return L"<none>";
}

// The setup program's list of what it unpacked and checked gives the repair
// records their sizes and CRCs; a file whose size differs from the list's,
// or one the list lacks, or a list line that cannot be read, is read for
// its own; without TemporarySource the list is not looked at.
TEST_F(MsiRun, ARepairRecordTakesTheChecksumTheSetupProgramFoundWhenTheSizeAgrees) {
  // Real checksums of the demo files, computed here so that a value taken from the list can be
  // told from one that was calculated.
  const std::wstring readmeCrc = L"12|" + std::to_wstring(crc32(0, reinterpret_cast<const Bytef*>("read me now\n"), 12));
  const std::wstring toolCrc =
      L"5|" + std::to_wstring(crc32(0, reinterpret_cast<const Bytef*>(std::string("\x01\x02\x00\x03\x04", 5).data()), 5));
  // 4242 and 77 are deliberately not the real CRCs. readme.txt has the right size, 12, so its
  // number is believed; tool.dat is listed with 4 bytes but has 5, so its number must not appear.
  // The third line must not stop the others from being read.
  VRQTest::writeFile(source_.file("SourceFiles.crc"), "Demo/readme.txt|12|4242\nDemo/bin/tool.dat|4|77\nnot a line\n");
  ASSERT_EQ(install("TemporarySource=1"), ERROR_SUCCESS);
  std::vector<std::wstring> records = repairRecords();
  EXPECT_EQ(recordedChecksum(records, L"/readme.txt"), L"12|4242") << "taken from the list";
  EXPECT_EQ(recordedChecksum(records, L"/tool.dat"), toolCrc) << "the list's size differs";
  ASSERT_EQ(MsiInstallProductW(package().c_str(), L"REMOVE=ALL"), ERROR_SUCCESS);

  // The first installation moved the files out of the source folder, so they are written again.
  // The list is still there, which is what makes the next check meaningful.
  MsiTest::writeDemoSources(source_.path());
  ASSERT_EQ(install(), ERROR_SUCCESS);
  records = repairRecords();
  EXPECT_EQ(recordedChecksum(records, L"/readme.txt"), readmeCrc) << "not a temporary source";
  EXPECT_EQ(recordedChecksum(records, L"/tool.dat"), toolCrc);
}

TEST_F(MsiRun, ARunFromATemporarySourceThatFailsPutsTheFilesBack) {
  // With an older readme in place, the failed run has two things to undo: the replaced file in the
  // prefix and the files taken from the source.
  VRQTest::writeFile(prefix_.file("readme.txt"), "an older readme");
  const auto before = tree(prefix_.path());
  const auto sources = tree(source_.file("Demo"));
  // The progress after the second file.
  recorder_.cancelAt = 4;
  EXPECT_EQ(install("TemporarySource=1"), static_cast<UINT>(ERROR_INSTALL_USEREXIT));
  EXPECT_EQ(tree(prefix_.path()), before);
  // Compares names and contents, so a file left in the prefix or lost on the way back would show
  // here.
  EXPECT_EQ(tree(source_.file("Demo")), sources);
  EXPECT_EQ(MsiQueryProductStateW(kCode.c_str()), INSTALLSTATE_UNKNOWN);
}

// Unpacked on another file system than the prefix, the files are copied.
TEST_F(MsiRun, ATemporarySourceOnAnotherFileSystemIsCopied) {
  struct stat shm {};
  struct stat prefix {};
  if (::stat("/dev/shm", &shm) != 0 || ::stat(prefix_.path().c_str(), &prefix) != 0 || shm.st_dev == prefix.st_dev)
    GTEST_SKIP() << "no second file system for the source";
  // mkdtemp writes the folder's real name over the X's, so this must be a writable array, and the
  // name is read from it only after the call.
  char pattern[] = "/dev/shm/msi-source-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string elsewhere = pattern;
  MsiTest::writeDemoSources(elsewhere);
  ::chmod((elsewhere + "/Demo/bin/tool.dat").c_str(), 0775);
  // The package's source folder reaches the other file system through a link.
  std::error_code error;
  // The folder has to go first, since a link cannot be created where something already exists.
  std::filesystem::remove_all(source_.file("Demo"), error);
  std::filesystem::create_directory_symlink(elsewhere + "/Demo", source_.file("Demo"), error);
  ASSERT_FALSE(error) << error.message();
  EXPECT_EQ(install("TemporarySource=1"), ERROR_SUCCESS);
  EXPECT_EQ(VRQTest::readFile(prefix_.file("bin/tool.dat")), std::string("\x01\x02\x00\x03\x04", 5));
  EXPECT_EQ(VRQTest::readFile(prefix_.file("readme.txt")), "read me now\n");
  // Copying instead of moving gives the same mode as a move: 0775 loses the group's write bit.
  EXPECT_EQ(modeOf(prefix_.file("bin/tool.dat")), 0755u);
  std::filesystem::remove_all(elsewhere, error);
}

// A prefix that already holds an older file of the product and one of its
// own: a run that fails must leave both, and the store, as they were.
struct FailingRun {
  const char* name;
  // Number of the progress message at which the run is cancelled; 0 lets it go on.
  int cancelAt;
  bool removeSource;
  UINT result;
};

class MsiFailingRun : public MsiRun, public ::testing::WithParamInterface<FailingRun> {};

TEST_P(MsiFailingRun, LeavesThePrefixAsItWas) {
  VRQTest::writeFile(prefix_.file("readme.txt"), "an older readme");
  VRQTest::writeFile(prefix_.file("notes.txt"), "the user's own");
  // Without this file the run fails by itself at a source it needs, not through a cancellation.
  if (GetParam().removeSource) ::unlink(source_.file("Demo/bin/tool.dat").c_str());
  recorder_.cancelAt = GetParam().cancelAt;
  const auto before = tree(prefix_.path());
  // Snapshot of the Windows folder, which holds the installer's cache; a failed run may not leave
  // a copied package behind.
  const auto cacheBefore = tree(home_.path() + "/Windows");
  EXPECT_EQ(install(), GetParam().result);
  EXPECT_EQ(tree(prefix_.path()), before);
  EXPECT_EQ(tree(home_.path() + "/Windows"), cacheBefore);
  EXPECT_EQ(MsiQueryProductStateW(kCode.c_str()), INSTALLSTATE_UNKNOWN);
  // Compares just the beginning of the helper's answer, so "<no value>" passes and so does another
  // answer that starts with "<no ".
  EXPECT_EQ(registryText(HKEY_CURRENT_USER, L"Software\\Demo", L"InstallPath").find(L"<no "), 0u);
}

INSTANTIATE_TEST_SUITE_P(Runs, MsiFailingRun,
                         ::testing::Values(FailingRun{"MissingSource", 0, true, ERROR_INSTALL_FAILURE},
                                           FailingRun{"CancelAtFirstProgress", 1, false, ERROR_INSTALL_USEREXIT},
                                           FailingRun{"CancelAtThirdProgress", 3, false, ERROR_INSTALL_USEREXIT}),
                         [](const auto& info) { return std::string(info.param.name); });

// The child side of the full-disk run: a file-size limit stands for the
// disk, and the write that passes it fails instead of ending the process.
TEST_F(MsiRun, FullDiskChild) {
  // Skipped in a normal run, because the limit set below stays with the process and would hit the
  // tests after it.
  if (std::getenv("MSI_FULL_DISK_CHILD") == nullptr) GTEST_SKIP() << "run by MsiRun.AFullDiskFailsAndLeavesNoTrace";
  // 512 KiB is twice the limit of 256 KiB, so writing this file must fail partway, while the small
  // files still fit.
  VRQTest::writeFile(source_.file("Demo/bin/tool.dat"), std::string(512 * 1024, 'x'));
  MsiTest::writePackage(source_.file("demo.msi"), MsiTest::demoDescription());
  VRQTest::writeFile(prefix_.file("readme.txt"), "an older readme");
  const auto before = tree(prefix_.path());
  // By default this signal ends the process when a write passes the limit; ignored, the write
  // returns an error that the installer can handle and roll back from.
  std::signal(SIGXFSZ, SIG_IGN);
  // Soft and hard limit are both lowered, and an ordinary process cannot raise the hard one again.
  // The larger source file is therefore written before this point.
  struct rlimit limit {256 * 1024, 256 * 1024};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  EXPECT_EQ(install(), static_cast<UINT>(ERROR_INSTALL_FAILURE));
  EXPECT_EQ(tree(prefix_.path()), before);
  EXPECT_EQ(MsiQueryProductStateW(kCode.c_str()), INSTALLSTATE_UNKNOWN);
  // The result code alone does not say why the run failed, so an error message that begins with
  // 1310 is looked for as well.
  bool reported = false;
  for (const auto& m : recorder_.messages)
    reported = reported || (m.kind == INSTALLMESSAGE_ERROR && m.text.find(L"Error 1310") == 0);
  EXPECT_TRUE(reported);
}

TEST(MsiRunFullDisk, AFullDiskFailsAndLeavesNoTrace) {
  // Runs the test above in a process of its own, with the variable that keeps it from skipping
  // itself.
  VRQTest::runChildTest("MsiRun", "FullDiskChild", {"MSI_FULL_DISK_CHILD=1"});
}

}  // namespace
