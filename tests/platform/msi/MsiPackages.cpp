/*
 * Builds the demo product's package and source files, and runs the outside programs this takes.
 * writePackage() passes a JSON description to the Python package tool and query() passes SQL to
 * sqlite3, both through run(), which forks and collects the output over a pipe. demoDescription()
 * and writeDemoSources() describe the same files, so names and sizes must change in both: "read me
 * now\n" is the 12 bytes its File row states.
 */
#include "platform/msi/MsiPackages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "support/ScopedQuenbyHome.h"

namespace MsiTest {

const char* const kDemoProductCode = "{6A1F2B3C-4D5E-4F60-8172-93A4B5C6D7E8}";

std::string run(const std::vector<std::string>& argv, int& exitCode) {
  // Stays -1 when the pipe or the fork fails or a signal ends the child. A program that execvp
  // cannot start gives 127 instead.
  exitCode = -1;
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(pipeFds[1], 1);
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    // The pointers borrow the strings of `argv`, which outlive the call to execvp; the list must
    // end in a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeFds[1]);
  // Output is read to its end before waiting: a child that fills the pipe blocks until someone
  // reads, and waiting first would hang both. The parent's write end had to be closed, or the read
  // would not see the end.
  std::string out;
  char chunk[4096];
  ssize_t n;
  while ((n = ::read(pipeFds[0], chunk, sizeof chunk)) > 0) out.append(chunk, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) exitCode = WEXITSTATUS(status);
  return out;
}

void writePackage(const std::string& path, const std::string& description) {
  const std::string json = path + ".json";
  VRQTest::writeFile(json, description);
  int code = 0;
  run({MSI_TEST_PYTHON, MSI_TEST_PACKAGE_TOOL, json, path}, code);
  // A failure returns from here, so the JSON file is left behind to look at.
  ASSERT_EQ(code, 0) << "the package tool refused " << description;
  std::remove(json.c_str());
}

std::string query(const std::string& package, const std::string& sql) {
  int code = 0;
  std::string out = run({"sqlite3", "-readonly", package, sql}, code);
  EXPECT_EQ(code, 0) << sql;
  return out;
}

std::string demoDescription(const std::string& extraTables, const std::string& sequence) {
  // `extraTables` lands inside the "tables" object, so it is `"Name": [rows]` without braces or a
  // leading comma. `sequence` replaces the default rows entirely and comes without the outer
  // brackets.
  return std::string(R"({"tables": {
  "Property": [["ProductCode", ")") + kDemoProductCode + R"("], ["ProductName", "Demo Product"],
               ["ProductVersion", "1.2.3"], ["ProductLanguage", "1033"], ["ADDCHECK", "0"]],
  "Directory": [["TARGETDIR", null, "SourceDir"], ["INSTALLDIR", "TARGETDIR", "Demo"],
                ["BINDIR", "INSTALLDIR", "bin"]],
  "Component": [["Main", "{11111111-2222-3333-4444-555555555555}", "INSTALLDIR", 0, null, "readme"],
                ["Tools", "{11111111-2222-3333-4444-666666666666}", "BINDIR", 0, "", "tool"],
                ["Addon", "{11111111-2222-3333-4444-777777777777}", "INSTALLDIR", 0, "ADDCHECK=\"1\"", "addon"]],
  "Feature": [{"Feature": "Complete", "Level": 1}],
  "FeatureComponents": [["Complete", "Main"], ["Complete", "Tools"], ["Complete", "Addon"]],
  "File": [["readme", "Main", "README.TXT|readme.txt", 12, null, null, 0, 1],
           ["tool", "Tools", "tool.dat", 5, null, null, 0, 2],
           ["addon", "Addon", "addon.dat", 5, null, null, 0, 3]],
  "Registry": [["reg1", 1, "Software\\Demo", "InstallPath", "[INSTALLDIR]", "Main"],
               ["reg2", 1, "Software\\Demo", "Count", "#7", "Main"]],
  "InstallExecuteSequence": [)" +
         (sequence.empty() ? std::string(R"(["CostInitialize", null, 800], ["InstallValidate", null, 1400],
      ["InstallInitialize", null, 1500], ["InstallFiles", null, 4000], ["WriteRegistryValues", null, 5000],
      ["RegisterProduct", null, 6100], ["InstallFinalize", null, 6600])")
                           : sequence) +
         "]" + (extraTables.empty() ? "" : ", " + extraTables) + "}}";
}

void writeDemoSources(const std::string& folder) {
  ::mkdir((folder + "/Demo").c_str(), 0755);
  ::mkdir((folder + "/Demo/bin").c_str(), 0755);
  VRQTest::writeFile(folder + "/Demo/readme.txt", "read me now\n");
  // The length is given because the zero byte would otherwise end the string after two of the five
  // bytes.
  VRQTest::writeFile(folder + "/Demo/bin/tool.dat", std::string("\x01\x02\x00\x03\x04", 5));
  VRQTest::writeFile(folder + "/Demo/addon.dat", "addon");
}

}  // namespace MsiTest
