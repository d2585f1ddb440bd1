/*
 * Makes a uniquely named temporary folder that lives as long as its object, builds paths inside it
 * and writes files there; failures to make or write throw.
 */
#include "support/ScratchFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace VRQTest {

ScratchFolder::ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quenby-test-XXXXXX").string();
  // Replaces the X's in place, so pattern holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a scratch folder");
  }
  path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
  // Keeps a failed removal from throwing in the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFolder::file(const std::string& name) const { return path_ + "/" + name; }

std::wstring ScratchFolder::wfile(const std::string& name) const { return std::filesystem::path(file(name)).wstring(); }

std::string ScratchFolder::write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path full(file(name));
  // Lets name hold subfolders: "a/b.txt" makes "a" first.
  std::filesystem::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + full.string());
  }
  return full.string();
}

}  // namespace VRQTest
