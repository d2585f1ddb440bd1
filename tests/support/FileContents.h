#pragma once
// The bytes of a file, for tests that check what was written.

#include <string>

namespace VRQTest {

// Empty when the file cannot be read.
std::string fileContents(const std::string& path);

}  // namespace VRQTest
