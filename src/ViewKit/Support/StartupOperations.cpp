/*
 * Keeps the machine identity in a small file and reads process facts out of the text files under
 * /proc. For the identity, readMachineGuid returns the stored text if isMachineGuid accepts it;
 * otherwise createMachineGuid sends a new UUID through toMachineGuid and stores the result.
 * toSipInstanceId undoes that conversion, and both rely on the same hyphen positions. The process
 * search and the memory figures share no state with this or with each other.
 */
#include "ViewKit/Support/StartupOperations.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/random.h>
#include <unistd.h>

#include <cstdio>
#include <cwctype>
#include <fstream>
#include <random>
#include <sstream>

#include "Misc/StringUtils.h"

namespace VRQ {
namespace Startup {

namespace {

// Where the hyphens stand in a UUID's 36 characters (8-4-4-4-12), counted without the "00" prefix.
constexpr std::size_t kHyphens[] = {8, 13, 18, 23};

// Reduces a path or name to what findProcess compares: "C:\Apps\Foo.EXE" and "/opt/foo" both
// become "foo". A name that is nothing but ".exe" stays whole, so the key does not become empty.
std::wstring imageKey(std::wstring name) {
  const std::size_t slash = name.find_last_of(L"/\\");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towlower(c));
  if (name.size() > 4 && name.compare(name.size() - 4, 4, L".exe") == 0) name.resize(name.size() - 4);
  return name;
}

// Reads up to the first NUL, not the first newline. In /proc's cmdline that is the program's name
// without its arguments; comm has no NUL, so its newline comes along and the caller strips it. A
// file that cannot be opened gives an empty string.
std::string readFirstLine(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line, '\0');
  return line;
}

}  // namespace

std::wstring newUuid() {
  unsigned char bytes[16];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // Never a fixed identity: machines must not share one.
    std::random_device device;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(device());
  }
  // The upper four bits are replaced and the lower ones stay random: 0xAB becomes 0x4B.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring text;
  for (int i = 0; i < 16; ++i) {
    // The hyphens go before bytes 4, 6, 8 and 10, which puts them at the text positions in
    // kHyphens.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += L'-';
    text += kDigits[bytes[i] >> 4];
    text += kDigits[bytes[i] & 0x0F];
  }
  return text;
}

// For example "1234abcd-12ab-..." becomes "001234abcd012ab0...". The result holds hex digits only,
// as isMachineGuid demands.
std::wstring toMachineGuid(const std::wstring& uuid) {
  std::wstring id = uuid;
  for (std::size_t at : kHyphens)
    if (at < id.size()) id[at] = L'0';
  return L"00" + id;
}

bool isMachineGuid(const std::wstring& text) {
  if (text.size() != 38) return false;
  for (wchar_t c : text)
    if (!std::iswxdigit(c)) return false;
  return true;
}

std::wstring toSipInstanceId(const std::wstring& machineGuid) {
  std::wstring id = machineGuid.size() > 2 ? machineGuid.substr(2) : std::wstring();
  for (std::size_t at : kHyphens)
    if (at < id.size()) id[at] = L'-';
  return id;
}

std::wstring createMachineGuid(const std::wstring& path) {
  const std::wstring id = toMachineGuid(newUuid());
  // The machine's identity is the user's alone, like the profiles' files.
  const int fd = ::open(toUtf8(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  // The mode given to open counts only when the file is created, so fchmod also narrows one that
  // already existed.
  if (fd >= 0) {
    ::fchmod(fd, 0600);
    const std::string text = toUtf8(id);
    const ssize_t written = ::write(fd, text.data(), text.size());
    (void)written;  // an identity not kept is made again at the next start
    ::close(fd);
  }
  return id;
}

std::wstring readMachineGuid(const std::wstring& path) {
  if (FILE* file = std::fopen(toUtf8(path).c_str(), "r")) {
    // Ample for 38 characters and a line end. A longer line arrives cut to 127 characters and
    // fails the length check in isMachineGuid.
    char buffer[128] = {};
    const bool read = std::fgets(buffer, sizeof buffer, file) != nullptr;
    std::fclose(file);
    std::string line = read ? buffer : "";
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    const std::wstring id = fromUtf8(line);
    if (isMachineGuid(id)) return id;
  }
  return createMachineGuid(path);
}

bool findProcess(const std::wstring& imageName) {
  const std::wstring wanted = imageKey(imageName);
  // An empty key would match a process whose names could not be read.
  if (wanted.empty()) return false;
  DIR* proc = ::opendir("/proc");
  if (!proc) return false;
  const uid_t me = ::getuid();
  bool found = false;
  while (!found) {
    const dirent* entry = ::readdir(proc);
    if (!entry) break;
    const std::string pid = entry->d_name;
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    // Only this user's programs: another user's are none of our business.
    std::ifstream status("/proc/" + pid + "/status");
    std::string line;
    // Stays false when the process ended after readdir named it, since its status file no longer
    // opens; the entry is then skipped.
    bool mine = false;
    while (std::getline(status, line)) {
      unsigned long uid = 0;
      // The first number on the Uid line is the real user id, the same kind getuid returns.
      if (std::sscanf(line.c_str(), "Uid: %lu", &uid) == 1) {
        mine = uid == me;
        break;
      }
    }
    if (!mine) continue;
    const std::string argv0 = readFirstLine("/proc/" + pid + "/cmdline");
    std::string comm = readFirstLine("/proc/" + pid + "/comm");
    while (!comm.empty() && comm.back() == '\n') comm.pop_back();
    // Either name is enough. The kernel cuts comm to 15 characters, so a longer image name can
    // match only through argv0.
    found = (!argv0.empty() && imageKey(fromUtf8(argv0)) == wanted) || imageKey(fromUtf8(comm)) == wanted;
  }
  ::closedir(proc);
  return found;
}

bool readMemoryCounters(MemoryCounters& counters) {
  std::ifstream status("/proc/self/status");
  std::string line;
  bool size = false, peak = false;
  while (std::getline(status, line)) {
    unsigned long long kb = 0;
    if (std::sscanf(line.c_str(), "VmSize: %llu kB", &kb) == 1) {
      // The kernel reports units of 1024 bytes: 2048 kB is stored as 2097152.
      counters.pagefileUsage = kb << 10;
      size = true;
    } else if (std::sscanf(line.c_str(), "VmPeak: %llu kB", &kb) == 1) {
      counters.peakPagefileUsage = kb << 10;
      peak = true;
    }
  }
  // Both lines are needed; on false, one of the counters may already have been overwritten.
  return size && peak;
}

std::string memoryUsageLine(const MemoryCounters& counters) {
  std::ostringstream line;
  line << "Process: <Virtual Memory Size=" << (counters.pagefileUsage >> 10) << " KB>  <Peek mem usage="
       << (counters.peakPagefileUsage >> 10) << " KB>";
  return line.str();
}

}  // namespace Startup
}  // namespace VRQ
