#pragma once
// The entries of a zip file, for tests that check what an archive holds.

#include <map>
#include <string>

namespace VRQTest {

// Entry name -> content; empty when the file is no zip.
std::map<std::string, std::string> zipEntries(const std::string& path);

}  // namespace VRQTest
