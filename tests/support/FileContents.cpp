#include "support/FileContents.h"

#include <fstream>
#include <sstream>

namespace VRQTest {

std::string fileContents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace VRQTest
