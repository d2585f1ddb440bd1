/*
 * Points QUENBY_HOME at a new temporary folder and puts the old value back before removing it. The
 * environment is shared by the whole process, so nested objects must end in reverse order.
 */
#include "support/ScopedQuenbyHome.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace VRQTest {

ScopedQuenbyHome::ScopedQuenbyHome() {
  // Unset and empty are told apart, so that an unset variable is unset again.
  if (const char* old = std::getenv("QUENBY_HOME")) {
    hadPrevious_ = true;
    previous_ = old;
  }
  const std::string base = std::filesystem::temp_directory_path().string() + "/quenby-home-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated buffer.
  std::vector<char> name(base.begin(), base.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) throw std::runtime_error(std::string("mkdtemp failed: ") + std::strerror(errno));
  path_ = name.data();
  ::setenv("QUENBY_HOME", path_.c_str(), 1);
}

ScopedQuenbyHome::~ScopedQuenbyHome() {
  if (hadPrevious_)
    ::setenv("QUENBY_HOME", previous_.c_str(), 1);
  else
    ::unsetenv("QUENBY_HOME");
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void writeFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
}

bool fileExists(const std::string& path) {
  std::error_code ignored;
  return std::filesystem::exists(path, ignored);
}

}  // namespace VRQTest
