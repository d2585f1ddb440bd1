// The elevated helper's installer libraries (msi.dll, DIFxAPI.dll) come from
// the lib/ folder of the installation it belongs to alone: never from the
// folder of its copy, the current folder, a folder relative to the copy, or
// the build. What the helper process has mapped is read from the system.

#include <gtest/gtest.h>
#include <kernel/process.h>
#include <kernel/utf8.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "InstalledHelperFixture.h"
#include "Update/ASUWebService.h"

namespace {

using namespace ASUScriptEngine;

void put(const std::string& path, const std::string& bytes) {
  std::filesystem::create_directories(path.substr(0, path.find_last_of('/')));
  VRQTest::writeFile(path, bytes);
}

// The files named msi.dll or DIFxAPI.dll the process has mapped.
std::set<std::string> mappedInstallerLibraries(DWORD pid) {
  std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
  std::set<std::string> found;
  for (std::string line; std::getline(maps, line);) {
    const std::size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (name == "msi.dll" || name == "DIFxAPI.dll") found.insert(path);
  }
  return found;
}

class HelperLibraries : public UpdateTest::WithInstalledHelper {
 protected:
  // Copies of the libraries wherever a careless search would find them.
  void plantLibrariesIn(const std::string& folder) const {
    for (const char* name : {"msi.dll", "DIFxAPI.dll"})
      put(folder + "/" + name, VRQTest::readFile(installed(std::string("lib/") + name)));
  }
  // Asks the running helper for the steps that load the two libraries.
  void askForBothLibraries() {
    ASUWebService::Response response;
    ASSERT_EQ(ASUWebService::instance().updateMsiCache(L"{00000000-0000-0000-0000-000000000000}",
                                                       L"UPDATE `Property` SET `Value` = '1' WHERE `Property` = 'X'",
                                                       currentUserName(), response),
              0);
    // A package in the user's folder, which every helper may read.
    const std::string inf = home_.file("work/none.inf");
    put(inf, "");
    ASSERT_EQ(ASUWebService::instance().installDriverNetService(1, win::fromUtf8(inf), L"vrq_none", 0, response), 0);
  }
};

TEST_F(HelperLibraries, TheCopyLoadsThemFromTheInstallationItWasCopiedFromAlone) {
  const std::string installation = installed("lib/");
  // A copy the engine did not make, whose name beside it points at an
  // installation that does not hold it.
  const std::string forged = home_.file("work/forged/Orrick");
  put(forged, VRQTest::readFile(UPDATE_TEST_HELPER));
  ::chmod(forged.c_str(), 0755);
  put(home_.file("work/other/bin/Orrick"), "another program");
  plantLibrariesIn(home_.file("work/other/lib"));
  VRQTest::writeFile(forged + ".installation", home_.file("work/other/bin/Orrick"));
  const struct {
    const char* started;
    std::wstring helper;  // "" for the engine's own copy
    std::set<std::string> mapped;
  } cases[] = {
      {"the engine's copy", L"", {installation + "msi.dll", installation + "DIFxAPI.dll"}},
      {"the installed helper", win::fromUtf8(installed("bin/Orrick")),
       {installation + "msi.dll", installation + "DIFxAPI.dll"}},
      {"a copy naming an installation that does not hold it", win::fromUtf8(forged), {}},
  };
  // The helper's current folder is the installation's program folder; a
  // folder relative to a copy is the user's.
  plantLibrariesIn(installed("bin"));
  plantLibrariesIn(home_.file("work/lib"));
  plantLibrariesIn(home_.file("work/forged"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.started);
    executor_.setHelperPath(c.helper);
    ASSERT_TRUE(executor_.startHelper());
    if (c.helper.empty()) plantLibrariesIn(win::toUtf8(executor_.helperCopyFolder_));
    askForBothLibraries();
    EXPECT_EQ(mappedInstallerLibraries(GetProcessId(executor_.helperProcess_)), c.mapped);
    executor_.stopHelper();
  }
}

}  // namespace
