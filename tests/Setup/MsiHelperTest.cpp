// Setup's installer driver over the installer stand-in, loaded at run time.

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include <kernel/registry.h>
#include <kernel/utf8.h>

#include "Setup/MsiHelper.h"
#include "platform/msi/MsiPackages.h"
#include "support/CaptureLogger.h"
#include "support/ChildTest.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

using VRQ::Setup::MsiCouldNotBeQueriedException;
using VRQ::Setup::MsiHelper;
using VRQ::Setup::MsiNeedsToBeInstalledException;

const std::wstring kLibraryFolder = win::fromUtf8(MSI_TEST_LIBRARY_FOLDER);
const std::wstring kVariants = win::fromUtf8(MSI_TEST_VARIANTS);

void setInstallerVersion(const wchar_t* version) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, MSI_INSTALLER_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                            nullptr),
            ERROR_SUCCESS);
  if (version == nullptr) {
    RegDeleteValueW(key, L"Version");
  } else {
    RegSetValueExW(key, L"Version", 0, REG_SZ, reinterpret_cast<const BYTE*>(version),
                   static_cast<DWORD>((std::wcslen(version) + 1) * sizeof(wchar_t)));
  }
  RegCloseKey(key);
}

bool loaded(const std::wstring& path) {
  void* handle = ::dlopen(win::toUtf8(path).c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle != nullptr) ::dlclose(handle);
  return handle != nullptr;
}

// Initialises from `folder`; whether it was accepted.
bool accepted(const std::wstring& folder) {
  try {
    MsiHelper::instance().initialize(folder);
    return true;
  } catch (const MsiNeedsToBeInstalledException&) {
    EXPECT_FALSE(MsiHelper::instance().isInitialized());
    return false;
  }
}

struct MsiHelperTest : ::testing::Test {
  MsiHelperTest() { EXPECT_TRUE(accepted(L"")); }
  VRQTest::ScopedQuenbyHome home;
  VRQTest::ScratchFolder folder;
};

TEST_F(MsiHelperTest, TheLibraryIsRefusedBelowVersionTwo) {
  const struct {
    const wchar_t* version;
    bool accepted;
    DWORD stored;
  } cases[] = {{L"1.2", false, 0x10002}, {L"2.0", true, 0x20000}, {L"1.99", false, 0x10063},
               {nullptr, true, 0x30001}, {L"4.5", true, 0x40005}};
  for (const auto& c : cases) {
    setInstallerVersion(c.version);
    EXPECT_EQ(accepted(L""), c.accepted) << (c.version ? win::toUtf8(c.version) : "default");
    EXPECT_EQ(MsiHelper::instance().getVersion(), c.stored);
  }
  setInstallerVersion(nullptr);
}

TEST_F(MsiHelperTest, TheFolderIsJoinedToTheLibraryNameUnchanged) {
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_TRUE(accepted(kLibraryFolder));
  std::wstring withoutSeparator = kLibraryFolder;
  withoutSeparator.pop_back();
  EXPECT_FALSE(accepted(withoutSeparator)) << "asks for lib" << "msi.dll beside the folder";
  EXPECT_FALSE(accepted(win::fromUtf8(folder.path() + "/")));
  EXPECT_EQ(capture.logger().linesWith("Throwing MsiNeedsToBeInstalledException() : ").size(), 2u);
}

TEST_F(MsiHelperTest, ALibraryLackingAnEntryPointIsRefused) {
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_FALSE(accepted(kVariants + L"no-fetch/"));
  EXPECT_EQ(capture.logger().linesWith("Throwing MsiNeedsToBeInstalledException() : ").size(), 1u);
  EXPECT_TRUE(accepted(L""));
}

TEST_F(MsiHelperTest, ASecondInitializeFreesTheLibraryItLoadedBefore) {
  // Once a version is known, a library without DllGetVersion keeps it.
  EXPECT_TRUE(accepted(kVariants + L"no-version/"));
  EXPECT_TRUE(loaded(kVariants + L"no-version/msi.dll"));
  EXPECT_TRUE(accepted(L""));
  EXPECT_FALSE(loaded(kVariants + L"no-version/msi.dll"));
}

TEST(MsiHelperFirstUse, ALibraryWithoutItsVersionIsRefusedOnTheFirstInitialize) {
  if (std::getenv("MSI_HELPER_FIRST_USE") == nullptr) {
    VRQTest::runChildTest("MsiHelperFirstUse", "ALibraryWithoutItsVersionIsRefusedOnTheFirstInitialize",
                          {"MSI_HELPER_FIRST_USE=1"});
    return;
  }
  EXPECT_EQ(MsiHelper::instance().getVersion(), 0u);
  EXPECT_FALSE(accepted(kVariants + L"no-version/"));
  EXPECT_FALSE(loaded(kVariants + L"no-version/msi.dll"));
}

const char* const kCode = "{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8}";

std::string packageWith(const std::string& properties, const std::string& files) {
  return R"({"tables": {"Property": [)" + properties + R"(], "File": [)" + files + "]}}";
}

TEST_F(MsiHelperTest, TheProductCodeOrNull) {
  const struct {
    const char* name;
    std::string description;
    std::wstring code;
  } cases[] = {
      {"present", packageWith(std::string(R"(["ProductCode", ")") + kCode + R"("])", ""), win::fromUtf8(kCode)},
      {"absent", packageWith(R"(["ProductName", "x"])", ""), L"NULL"},
      {"empty", packageWith(R"(["ProductCode", ""])", ""), L"NULL"},
      {"long", packageWith(R"(["ProductCode", ")" + std::string(3000, 'C') + R"("])", ""),
       std::wstring(3000, L'C')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MsiTest::writePackage(folder.file("p.msi"), c.description);
    EXPECT_EQ(MsiHelper::instance().determineProductCode(folder.wfile("p.msi")), c.code);
  }
}

// The deferred actions as the entry lines show them: "ui" for a UI-level
// change, "close" for a handle closed.
std::vector<std::string> deferredCalls(const VRQTest::CaptureLogger& logger) {
  std::vector<std::string> calls;
  for (const std::string& line : logger.lines()) {
    if (line.find("<ret") != std::string::npos) continue;
    if (line.find("(VRQ::Setup::MsiHelper::setInternalUI)") != std::string::npos) calls.push_back("ui");
    if (line.find("(VRQ::Setup::MsiHelper::closeHandle)") != std::string::npos) calls.push_back("close");
  }
  return calls;
}

TEST_F(MsiHelperTest, AMissingOrUnreadablePackageThrowsAndStillRestoresTheUiLevel) {
  folder.write("text.msi", "no database");
  for (const char* name : {"missing.msi", "text.msi"}) {
    SCOPED_TRACE(name);
    MsiHelper& msi = MsiHelper::instance();
    msi.setInternalUI(INSTALLUILEVEL_FULL, nullptr);
    VRQTest::ScopedCapture capture("ENTRY,ERROR");
    EXPECT_THROW(msi.determineProductCode(folder.wfile(name)), MsiCouldNotBeQueriedException);
    EXPECT_THROW(msi.fileExists(folder.wfile(name), L"readme"), MsiCouldNotBeQueriedException);
    EXPECT_EQ(capture.logger()
                  .linesWith("Throwing MsiCouldNotBeQueriedException() : MsiOpenDatabase failed  OS ERROR: ")
                  .size(),
              2u);
    EXPECT_EQ(deferredCalls(capture.logger()), (std::vector<std::string>{"ui", "close", "ui", "ui", "close", "ui"}))
        << "the handle close, then the level, on each way out";
    EXPECT_EQ(msi.setInternalUI(INSTALLUILEVEL_NOCHANGE, nullptr), INSTALLUILEVEL_FULL);
  }
}

TEST_F(MsiHelperTest, FileExistsMatchesTheKeyColumnIgnoringCase) {
  MsiTest::writePackage(folder.file("p.msi"),
                        packageWith(R"(["ProductName", "x"])", R"(["ReadMe_Txt", "Main", "README.TXT|readme.txt"],
                                                                  ["tool", "Main", "tool.dat"])"));
  MsiTest::writePackage(folder.file("empty.msi"), packageWith(R"(["ProductName", "x"])", ""));
  MsiTest::writePackage(folder.file("nofile.msi"), R"({"omit": ["File"]})");
  MsiHelper& msi = MsiHelper::instance();
  const struct {
    const char* package;
    const wchar_t* key;
    bool found;
  } cases[] = {{"p.msi", L"ReadMe_Txt", true}, {"p.msi", L"readme_txt", true}, {"p.msi", L"TOOL", true},
               {"p.msi", L"readme.txt", false}, {"p.msi", L"tool.dat", false}, {"p.msi", L"", false},
               {"empty.msi", L"tool", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(msi.fileExists(folder.wfile(c.package), c.key), c.found) << c.package << " " << win::toUtf8(c.key);
  }
  VRQTest::ScopedCapture capture("ENTRY,ERROR");
  EXPECT_THROW(msi.fileExists(folder.wfile("nofile.msi"), L"tool"), MsiCouldNotBeQueriedException);
  EXPECT_EQ(capture.logger().linesWith("MsiDatabaseOpenView failed").size(), 1u);
  EXPECT_EQ(deferredCalls(capture.logger()), (std::vector<std::string>{"ui", "close", "close", "ui"}));
  capture.logger().clear();
  EXPECT_TRUE(msi.fileExists(folder.wfile("p.msi"), L"tool"));
  EXPECT_EQ(deferredCalls(capture.logger()),
            (std::vector<std::string>{"ui", "close", "close", "close", "close", "ui"}))
      << "each row's record, then the view, the database and the level";
}

TEST_F(MsiHelperTest, TheForwardersReachTheInstaller) {
  MsiTest::writeDemoSources(folder.path());
  MsiTest::writePackage(folder.file("demo.msi"), MsiTest::demoDescription());
  MsiHelper& msi = MsiHelper::instance();
  const std::wstring code = msi.determineProductCode(folder.wfile("demo.msi"));
  EXPECT_EQ(msi.queryProductState(code.c_str()), INSTALLSTATE_UNKNOWN);
  VRQTest::ScratchFolder prefix;
  const std::wstring properties = L"ACTION=INSTALL REBOOT=REALLYSUPPRESS INSTALLDIR=\"" +
                                  win::fromUtf8(prefix.path()) + L"/\"";
  EXPECT_EQ(msi.installProduct(folder.wfile("demo.msi").c_str(), properties.c_str()), ERROR_SUCCESS);
  EXPECT_EQ(msi.queryProductState(code.c_str()), INSTALLSTATE_DEFAULT);
  EXPECT_EQ(msi.reinstallProduct(code.c_str(), REINSTALLMODE_FILEMISSING), ERROR_SUCCESS);
  EXPECT_EQ(msi.installProduct(folder.wfile("demo.msi").c_str(), L"REMOVE=ALL"), ERROR_SUCCESS);
  EXPECT_EQ(msi.queryProductState(code.c_str()), INSTALLSTATE_UNKNOWN);
  EXPECT_EQ(msi.enableLog(0, nullptr, 0), ERROR_SUCCESS);
  EXPECT_EQ(msi.setExternalUI(nullptr, 0, nullptr), nullptr);
}

}  // namespace
