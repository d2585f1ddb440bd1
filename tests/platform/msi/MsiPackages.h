#pragma once
// Installer packages for tests, written by the project's package tool from
// a JSON description, and read back with the sqlite3 command line.

#include <string>
#include <vector>

namespace MsiTest {

// Runs a program with its arguments; its standard output, and the exit code
// in `exitCode` (-1 when it could not run).
std::string run(const std::vector<std::string>& argv, int& exitCode);

// Writes the package `path` from `description` (the tool's JSON); fails the
// test when the tool fails.
void writePackage(const std::string& path, const std::string& description);

// The output of the sqlite3 command line for `sql` on the package.
std::string query(const std::string& package, const std::string& sql);

// A small product: a folder INSTALLDIR below TARGETDIR with the files
// "readme.txt" (component Main) and "bin/tool.dat" (component Tools), a
// third "addon.dat" only when ADDCHECK is "1", one registry value, and the
// actions `sequence` (JSON rows) in its InstallExecuteSequence.
std::string demoDescription(const std::string& extraTables = "", const std::string& sequence = "");
extern const char* const kDemoProductCode;

// The source tree beside a package: the files the demo product installs.
void writeDemoSources(const std::string& folder);

}  // namespace MsiTest
