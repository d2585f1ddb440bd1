#pragma once
// The small operations of the start-up: the machine identity behind the
// client's SIP instance id, looking for a running program by its image name,
// and the process's memory figures for the periodic memory-usage line.

#include <cstdint>
#include <string>

namespace VRQ {
namespace Startup {

constexpr const wchar_t* kMachineGuidFileName = L"GUIDvrq.dat";

// The identity stored in `path` (the profiles folder followed by
// kMachineGuidFileName). A missing, short or corrupt file gets a fresh random
// identity, written back; when it cannot be written the identity holds for
// this run only.
std::wstring readMachineGuid(const std::wstring& path);
std::wstring createMachineGuid(const std::wstring& path);
// "00" and a UUID's 36 characters with its hyphens made "0": 38 characters.
std::wstring toMachineGuid(const std::wstring& uuid);
bool isMachineGuid(const std::wstring& text);
// The UUID form back from an identity.
std::wstring toSipInstanceId(const std::wstring& machineGuid);
// A random (version 4) UUID in lower-case text.
std::wstring newUuid();

// True when a process of this program's user runs the image `imageName`
// (compared without case, as image names are; a trailing ".exe" of either
// side is ignored). One pass over /proc, never waiting.
bool findProcess(const std::wstring& imageName);

struct MemoryCounters {
  std::uint64_t pagefileUsage = 0;      // bytes of virtual memory in use
  std::uint64_t peakPagefileUsage = 0;  // the most ever in use
};
// The calling process's counters; false when they cannot be read.
bool readMemoryCounters(MemoryCounters& counters);
// "Process: <Virtual Memory Size=N KB>  <Peek mem usage=M KB>"
std::string memoryUsageLine(const MemoryCounters& counters);

}  // namespace Startup
}  // namespace VRQ
