#include "WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace VRQ {
namespace Data {

bool writeFileWhole(const std::string& path, const std::string& bytes) {
  if (path.empty()) return false;
  std::vector<char> temporary(path.begin(), path.end());
  const std::string suffix = ".partXXXXXX";
  temporary.insert(temporary.end(), suffix.begin(), suffix.end());
  temporary.push_back('\0');
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = true;
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    ok = wrote > 0;
    if (ok) done += static_cast<std::size_t>(wrote);
  }
  // The file stays readable by the user alone (as mkstemp made it): saved
  // conversations and call logs are private.
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.data(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.data());
  return ok;
}

}  // namespace Data
}  // namespace VRQ
