// Network components with the platform's network configuration and driver
// store: installed and bound to the adapters it can bind to, an older
// version taken out first (and put back when the new one fails), the write
// lock held by another program, removal; the executor's marker files, the
// Windows version and the helper when the configuration is protected.

#include <com/create.h>
#include <gtest/gtest.h>
#include <kernel/elevation.h>
#include <kernel/errors.h>
#include <kernel/paths.h>
#include <kernel/registry.h>
#include <kernel/thread.h>
#include <kernel/utf8.h>
#include <kernel/version.h>
#include <netcfg/adapters.h>
#include <netcfgx.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "InstalledHelperFixture.h"
#include "Update/NetService.h"
#include "Update/UpdateScript.h"

namespace {

using namespace ASUScriptEngine;

std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // The search goes on one character after each hit, so overlapping hits count too: "aa" is found
  // twice in "aaa".
  for (std::string::size_type at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Gives each test two wired adapters with a loopback between them, and the inf of a component that
// binds to ethernet. Results are read from the registry and the driver store, not from the objects
// under test.
class NetComponents : public UpdateTest::WithInstalledHelper {
 protected:
  NetComponents() {
    win::setNetworkAdapters({{L"eth0", L"Wired 1", L"ethernet"},
                             {L"lo", L"Loopback", L"loopback"},
                             {L"eth1", L"Wired 2", L"ethernet"}});
    inf_ = writeInf("inst/drv/qos.inf", "ms_qos", "QoS Scheduler");
  }
  // Adapters and reported version are settings of the whole process and would otherwise carry over
  // into later tests.
  ~NetComponents() override {
    win::setNetworkAdapters({});
    win::resetReportedVersion();
  }
  // A driver package inf in the installation (where the helper may read).
  std::wstring writeInf(const std::string& name, const std::string& id, const std::string& display,
                        const std::string& extra = "") {
    // extra comes last and so falls into the [Component] section, as "Restart=1\n" does for the
    // restart test.
    return win::fromUtf8(inst_.write(name, "[Version]\nClass=NetService\n[Component]\nId=" + id + "\nDisplayName=" +
                                               display + "\nBindsTo=ethernet\n" + extra));
  }
  // The component's key, or empty.
  static std::wstring componentKey(const std::wstring& id) {
    const std::wstring classes = L"SYSTEM\\CurrentControlSet\\Control\\Network\\{4D36E974-E325-11CE-BFC1-08002BE10318}";
    HKEY cls = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, classes.c_str(), 0, KEY_READ, &cls) != ERROR_SUCCESS) return L"";
    std::wstring found;
    // Ends at the first subkey whose ComponentId matches, or when the enumeration has no further
    // subkey; found is then still empty.
    for (DWORD i = 0; found.empty(); ++i) {
      wchar_t name[64] = {};
      // Set anew in each round, because RegEnumKeyExW overwrites it with the length of the name it
      // returned.
      DWORD length = 64;
      if (RegEnumKeyExW(cls, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
      if (value(classes + L"\\" + name, L"ComponentId") == id) found = classes + L"\\" + name;
    }
    RegCloseKey(cls);
    return found;
  }
  static std::wstring value(const std::wstring& key, const wchar_t* name) {
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_READ, &opened) != ERROR_SUCCESS) return L"<none>";
    wchar_t data[512] = {};
    // Keeps the last character out of the call's reach: the array starts zeroed, so the text is
    // terminated even if the stored value is not.
    DWORD size = sizeof data - sizeof(wchar_t);
    const LSTATUS status = RegQueryValueExW(opened, name, nullptr, nullptr, reinterpret_cast<LPBYTE>(data), &size);
    RegCloseKey(opened);
    return status == ERROR_SUCCESS ? data : L"<none>";
  }
  static bool inDriverStore(const std::string& name) {
    return VRQTest::fileExists(win::driverStoreFolder() + "/" + name);
  }
  NetServiceStep step(const std::wstring& inf, bool install = true) const {
    NetServiceStep s;
    s.install = install;
    // Steps ask for Windows 6.0 unless a test raises this.
    s.minMajorVersion = 6;
    s.minMinorVersion = 0;
    s.infFile = inf;
    s.componentId = L"ms_qos";
    return s;
  }

  std::wstring inf_;
};

TEST_F(NetComponents, AFirstInstallIsBoundToEveryAdapterItCanBindTo) {
  // Starts as true, so that the test sees install set it to false.
  bool restart = true;
  NetService service(inf_, L"ms_qos");
  EXPECT_TRUE(service.install(restart, 0));
  EXPECT_FALSE(restart);
  const std::wstring key = componentKey(L"ms_qos");
  ASSERT_FALSE(key.empty());
  EXPECT_EQ(value(key, L"DisplayName"), L"QoS Scheduler");
  EXPECT_EQ(value(key, L"Bindings"), L"eth0\neth1\n") << "the loopback adapter is skipped";
  EXPECT_TRUE(inDriverStore("qos.inf"));
  const std::string text = log();
  EXPECT_NE(text.find("NetService: infFile_ = " + win::toUtf8(inf_)), std::string::npos);
  EXPECT_NE(text.find("DriverPackage: installed " + win::toUtf8(inf_)), std::string::npos) << "0xE000020B is success";
  EXPECT_NE(text.find("Found component ms_qos (QoS Scheduler)"), std::string::npos);
  EXPECT_NE(text.find("Wired 1: eth0"), std::string::npos);
  EXPECT_NE(text.find("Bindable to QoS Scheduler: 1, bound 1"), std::string::npos);
  EXPECT_EQ(text.find("Loopback: lo"), std::string::npos);
  EXPECT_EQ(text.find("Could not bind"), std::string::npos);
  // 00000001 is S_FALSE, the usual end of an enumeration and no error; a first install logs it
  // exactly once.
  EXPECT_EQ(count(text, "No next component in enumeration. Result = 00000001"), 1u) << text;
}

TEST_F(NetComponents, AnInstallAskingForARestartSaysSo) {
  const std::wstring inf = writeInf("inst/drv/restart.inf", "ms_qos", "QoS", "Restart=1\n");
  // Starts as false, the opposite of the first test, so the answer must come from the install.
  bool restart = false;
  EXPECT_TRUE(NetService(inf, L"ms_qos").install(restart, 0));
  EXPECT_TRUE(restart);
}

TEST_F(NetComponents, AnInstalledVersionWithoutItsInfIsLeftAsItIs) {
  bool restart = false;
  ASSERT_TRUE(NetService(inf_, L"ms_qos").install(restart, 0));
  const std::wstring key = componentKey(L"ms_qos");
  HKEY opened = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, key.c_str(), 0, KEY_ALL_ACCESS, &opened), ERROR_SUCCESS);
  // The old version's inf is found through this value. Without it the old version is not
  // uninstalled, and the install of the newer one gives up.
  RegDeleteValueW(opened, L"InfPath");
  RegCloseKey(opened);
  const std::wstring newer = writeInf("inst/drv2/qos.inf", "ms_qos", "QoS Scheduler 2");
  EXPECT_FALSE(NetService(newer, L"ms_qos").install(restart, 0));
  EXPECT_NE(log().find("Could NOT find the ms_qos component's inf file"), std::string::npos);
  EXPECT_NE(log().find("Could NOT uninstall a previous version of ms_qos"), std::string::npos);
  // Same key, name and bindings: the failed install has not touched the old component, and "QoS
  // Scheduler 2" appears nowhere.
  EXPECT_EQ(componentKey(L"ms_qos"), key);
  EXPECT_EQ(value(key, L"DisplayName"), L"QoS Scheduler");
  EXPECT_EQ(value(key, L"Bindings"), L"eth0\neth1\n");
}

TEST_F(NetComponents, ALockHeldByAnotherProgramFailsTheInstallAndTakesThePackageOut) {
  // Set before the installing thread starts, so that its wait for the lock runs on this clock from
  // the beginning.
  win::UseManualClock(1000000);
  CoInitialize(nullptr);
  INetCfg* other = nullptr;
  ASSERT_EQ(CoCreateInstance(CLSID_CNetCfg, nullptr, CLSCTX_INPROC_SERVER, IID_INetCfg, reinterpret_cast<void**>(&other)),
            S_OK);
  INetCfgLock* lock = nullptr;
  ASSERT_EQ(other->QueryInterface(IID_INetCfgLock, reinterpret_cast<void**>(&lock)), S_OK);
  // Held through a second configuration object under another name, and kept until the checks are
  // done.
  ASSERT_EQ(lock->AcquireWriteLock(0, L"Another Program", nullptr), S_OK);
  std::atomic<bool> done{false};
  bool result = true;
  // install waits for the lock, so it needs a thread of its own while this one moves the clock.
  std::thread installing([&] {
    bool restart = false;
    result = NetService(inf_, L"ms_qos").install(restart, 0);
    done = true;
  });
  // The wait runs on the manual clock: it ends when the clock passes it.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  // Each round moves the manual clock by 500 ms and sleeps 2 ms of real time, so the wait passes
  // quickly. The 60 seconds are real time and only bound this loop.
  while (!done && std::chrono::steady_clock::now() < guard) {
    win::AdvanceClock(500);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // result is a plain bool, read only after this join; done is atomic because the loop reads it
  // while the thread runs.
  installing.join();
  EXPECT_FALSE(result);
  EXPECT_NE(log().find("Unable to write lock net config. Result = 00000001"), std::string::npos) << log();
  // The package had gone into the driver store before the lock was asked for, so the failure has
  // to take it out again.
  EXPECT_NE(log().find("DriverPackage: uninstalled"), std::string::npos);
  EXPECT_FALSE(inDriverStore("qos.inf"));
  EXPECT_TRUE(componentKey(L"ms_qos").empty());
  LPWSTR holder = nullptr;
  // The failed install has left the other program's lock alone. The name returned belongs to the
  // caller, who frees it with CoTaskMemFree.
  EXPECT_EQ(lock->IsWriteLocked(&holder), S_OK);
  EXPECT_STREQ(holder, L"Another Program");
  CoTaskMemFree(holder);
  // The lock is given up first, then both interfaces, and COM is closed last, when none of its
  // objects is in use here.
  lock->ReleaseWriteLock();
  lock->Release();
  other->Release();
  CoUninitialize();
}

TEST_F(NetComponents, UninstallingAMissingComponentLeavesThePackage) {
  bool restart = false;
  // Installs the package alone, without the component. uninstall looks for the component first
  // and, not finding it, leaves the package in the store.
  ASSERT_TRUE(installDriverPackage(inf_, restart, 0));
  EXPECT_FALSE(NetService(inf_, L"ms_qos").uninstall(restart, 0));
  EXPECT_NE(log().find("Could NOT find component ms_qos"), std::string::npos);
  EXPECT_TRUE(inDriverStore("qos.inf"));
}

TEST_F(NetComponents, InstallThenUninstall) {
  bool restart = false;
  ASSERT_TRUE(NetService(inf_, L"ms_qos").install(restart, 0));
  // A new object: what it takes out is found from the inf, the component's id and the system's own
  // records, not from anything the first one remembered.
  EXPECT_TRUE(NetService(inf_, L"ms_qos").uninstall(restart, 0));
  EXPECT_TRUE(componentKey(L"ms_qos").empty());
  EXPECT_FALSE(inDriverStore("qos.inf"));
  EXPECT_NE(log().find("DriverPackage: uninstalled"), std::string::npos);
}

// A new version that cannot be installed after the old one went out: the
// old one is put back from its inf.
TEST_F(NetComponents, AFailedInstallPutsThePreviousVersionBack) {
  bool restart = false;
  ASSERT_TRUE(NetService(inf_, L"ms_qos").install(restart, 0));
  // A package that does not install the component the step names.
  const std::wstring broken = writeInf("inst/drv2/qos2.inf", "ms_other", "Other");
  // The inf's Id is ms_other while the step names ms_qos. The old version is already out when this
  // shows, so it must be installed again from its own inf.
  EXPECT_FALSE(NetService(broken, L"ms_qos").install(restart, 0));
  EXPECT_NE(log().find("Reinstalling the previous version of ms_qos from "), std::string::npos) << log();
  const std::wstring key = componentKey(L"ms_qos");
  ASSERT_FALSE(key.empty());
  // The old name and both bindings are back, and the package of the failed version has left the
  // driver store.
  EXPECT_EQ(value(key, L"DisplayName"), L"QoS Scheduler");
  EXPECT_EQ(value(key, L"Bindings"), L"eth0\neth1\n");
  EXPECT_FALSE(inDriverStore("qos2.inf"));
}

TEST_F(NetComponents, TheMarkerFileDecidesWhetherAStepRuns) {
  // The extension is recognised in capitals too, and only it is replaced: QOS.INF gives QOS.new,
  // with the case of the name kept.
  const std::wstring upper = writeInf("inst/drv/QOS.INF", "ms_qos", "QoS Scheduler");
  const std::string marker = inst_.file("inst/drv/QOS.new");
  EXPECT_EQ(markerFileOf(upper), win::fromUtf8(marker));
  bool reboot = false;
  // No marker: nothing to do, even with an invalid driver type.
  NetServiceStep invalid = step(upper);
  invalid.driverType = 3;
  // True without a marker: the step is skipped before its driver type is looked at.
  EXPECT_TRUE(executor_.installDriver(invalid, reboot));
  EXPECT_TRUE(componentKey(L"ms_qos").empty());
  // With its marker the step runs once; the marker goes after it.
  VRQTest::writeFile(marker, "");
  // Now the driver type is reached and fails the step. The marker stays, and the valid step below
  // still finds it without a new one being written.
  EXPECT_FALSE(executor_.installDriver(invalid, reboot));
  EXPECT_NE(log().find("Invalid driver type => 3."), std::string::npos);
  EXPECT_TRUE(executor_.installDriver(step(upper), reboot));
  EXPECT_FALSE(componentKey(L"ms_qos").empty());
  EXPECT_FALSE(VRQTest::fileExists(marker));
  EXPECT_EQ(consentAsked_, 0);
  NetServiceStep wrongName = step(win::fromUtf8(inst_.file("inst/drv/qos.txt")));
  // No marker exists here either, yet the step fails: the name is checked before the marker.
  EXPECT_FALSE(executor_.installDriver(wrongName, reboot));
  EXPECT_NE(log().find("Invalid inf file name => " + inst_.file("inst/drv/qos.txt") + "."), std::string::npos);
}

TEST_F(NetComponents, AnOlderWindowsSkipsTheStep) {
  // Windows 6.0 against a step that asks for 6.1. The marker is written, so it is the version and
  // not a missing marker that skips the step.
  win::setReportedVersion(6, 0, 6002, VER_PLATFORM_WIN32_NT, "");
  VRQTest::writeFile(inst_.file("inst/drv/qos.new"), "");
  NetServiceStep newer = step(inf_);
  newer.minMinorVersion = 1;
  bool reboot = false;
  // A step skipped for its Windows version counts as done, not as failed.
  EXPECT_TRUE(executor_.installDriver(newer, reboot));
  EXPECT_NE(log().find("Net Service requires Windows version 6.1 and higher."), std::string::npos);
  EXPECT_TRUE(componentKey(L"ms_qos").empty());
}

TEST_F(NetComponents, TheScriptsStepsRunInOrderUntilOneFails) {
  UpdateScript script;
  // The second step fails on its file name, since x.dat is not an inf, and with it the whole run.
  script.netServiceSteps = {step(inf_), step(win::fromUtf8(inst_.file("inst/drv/x.dat"))), step(inf_, false)};
  VRQTest::writeFile(inst_.file("inst/drv/qos.new"), "");
  bool reboot = false;
  EXPECT_FALSE(executor_.runNetServiceSteps(script, reboot));
  EXPECT_FALSE(componentKey(L"ms_qos").empty()) << "the first ran, the third did not";
}

TEST_F(NetComponents, AProtectedConfigurationIsChangedByTheHelper) {
  // Both places an install writes to are protected: the system folder and the registry branch of
  // the network configuration.
  win::setProtectedRoots({win::windowsFolder() + "/System32"},
                         {L"HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Network"});
  VRQTest::writeFile(inst_.file("inst/drv/qos.new"), "");
  bool reboot = false;
  EXPECT_TRUE(executor_.installDriver(step(inf_), reboot));
  // The executor tries the step itself, logs the failure and hands it to the helper, with one
  // consent. The marker goes because the helper succeeded.
  EXPECT_EQ(consentAsked_, 1);
  EXPECT_NE(log().find("DriverPackageInstall returned 00000005."), std::string::npos) << log();
  EXPECT_EQ(value(componentKey(L"ms_qos"), L"Bindings"), L"eth0\neth1\n");
  EXPECT_FALSE(VRQTest::fileExists(inst_.file("inst/drv/qos.new")));

  // The helper's answer decides: a step it could not do keeps its marker.
  VRQTest::writeFile(inst_.file("inst/drv/qos.new"), "");
  NetServiceStep missing = step(inf_, false);
  // An uninstall of a component that was never installed: the helper is reached but cannot do the
  // step. Its failure becomes the step's result, and the kept marker lets the step run again.
  missing.componentId = L"ms_none";
  EXPECT_FALSE(executor_.installDriver(missing, reboot));
  EXPECT_TRUE(VRQTest::fileExists(inst_.file("inst/drv/qos.new")));
  EXPECT_NE(VRQTest::readFile(home_.file("Update/Orrick.log")).find("Could NOT find component ms_none"),
            std::string::npos);
}

}  // namespace
