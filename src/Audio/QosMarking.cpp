// DSCP marking of the session's sockets, the UDP sockets themselves, and the
// system's QoS registry settings.

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <sys/socket.h>
#include <windows.h>

#include <cerrno>
#include <cstring>
#include <mutex>

#include "AudioEventLog.h"
#include "LibraryState.h"
#include "RtpApi.h"
#include "RtpApiInternal.h"

namespace ferrow {
namespace {

FLOWSPEC g_audioFlowSpec{};
// Tells a stored specification from the zeroed one, which could itself be a legal value.
bool g_haveFlowSpec = false;
// The one registry key held open at a time, shared by the helpers below. Opening, access and
// closing must run as one sequence, since opening another key closes this one.
HKEY g_key = nullptr;

// A failed query gives -1, which sorts below 6 and so sends setQos down the older path.
int systemMajorVersion() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  return GetVersionExA(&info) ? static_cast<int>(info.dwMajorVersion) : -1;
}

unsigned int resolveAddress(const std::string& host) {
  in_addr address{};
  if (::inet_pton(AF_INET, host.c_str(), &address) == 1) return ntohl(address.s_addr);
  addrinfo hints{};
  // Asking for IPv4 alone is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  if (host.empty() || ::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) return 0;
  unsigned int result = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  ::freeaddrinfo(found);
  return result;
}

// Windows' QoS provider does not exist here: a flow specification cannot be
// applied, and the caller falls back to the type-of-service byte.
bool SetGqosFlowSpec(int, const sockaddr_in*) {
  // Having nothing stored counts as success, so on the older path it takes a stored specification,
  // or useTos, to make setQos write the type-of-service byte.
  if (!g_haveFlowSpec) return true;
  return false;
}

// May be called with no key open, which counts as success. The handle is forgotten even when
// closing fails, so it is not closed twice.
LONG CloseKey() {
  FERROW_TRACE_EXPORT("`anonymous namespace'::CloseKey");
  if (g_key == nullptr) return 0;
  LONG status = RegCloseKey(g_key);
  g_key = nullptr;
  return status;
}

// Opens the key or creates it when missing, for writing and reading. Closing the previous key
// first keeps its handle from leaking when g_key is overwritten.
LONG CreateKey(HKEY root, const wchar_t* subKey) {
  FERROW_TRACE_EXPORT("`anonymous namespace'::CreateKey");
  CloseKey();
  return RegCreateKeyExW(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr,
                         &g_key, nullptr);
}

// Unlike CreateKey, this asks for read access and fails on a missing key instead of creating it.
LONG OpenKey(HKEY root, const wchar_t* subKey) {
  FERROW_TRACE_EXPORT("`anonymous namespace'::OpenKey");
  CloseKey();
  return RegOpenKeyExW(root, subKey, 0, KEY_QUERY_VALUE, &g_key);
}

LONG SetDwordValue(const wchar_t* name, DWORD value) {
  FERROW_TRACE_EXPORT("`anonymous namespace'::SetDwordValue");
  return RegSetValueExW(g_key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

// The value is overwritten even when the query fails, so the status must be checked before it is
// used.
LONG GetDwordValue(const wchar_t* name, DWORD& value) {
  FERROW_TRACE_EXPORT("`anonymous namespace'::GetDwordValue");
  DWORD word = 0, size = sizeof word, type = 0;
  LONG status = RegQueryValueExW(g_key, name, nullptr, &type, reinterpret_cast<BYTE*>(&word), &size);
  value = word;
  return status;
}

// Reports the status of the open or the write; the result of closing is dropped. The key does not
// stay open afterwards.
LONG OpenSetRegValue(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD value) {
  FERROW_TRACE_EXPORT("`anonymous namespace'::OpenSetRegValue");
  LONG status = CreateKey(root, subKey);
  if (status != 0) return status;
  status = SetDwordValue(name, value);
  CloseKey();
  return status;
}

// When the key cannot be opened the value is left as it was.
LONG OpenGetRegValue(HKEY root, const wchar_t* subKey, const wchar_t* name, DWORD& value) {
  FERROW_TRACE_EXPORT("`anonymous namespace'::OpenGetRegValue");
  LONG status = OpenKey(root, subKey);
  if (status != 0) return status;
  status = GetDwordValue(name, value);
  CloseKey();
  return status;
}

}  // namespace

void buildDscpRequest(const QosTarget& target, unsigned int address, unsigned char request[12]) {
  // A code point has six bits, so values outside 0 to 63 are pulled to the nearer end.
  int dscp = target.dscp < 0 ? 0 : (target.dscp > 63 ? 63 : target.dscp);
  // Widened before multiplying, then limited to the two bytes it has in the request: 655 becomes
  // 65500, while 656 would be 65600 and is cut to 65535.
  long rate = static_cast<long>(target.rate) * 100;
  rate = rate < 0 ? 0 : (rate > 65535 ? 65535 : rate);
  request[0] = 4;
  request[1] = static_cast<unsigned char>(address >> 24);
  request[2] = static_cast<unsigned char>(address >> 16);
  request[3] = static_cast<unsigned char>(address >> 8);
  request[4] = static_cast<unsigned char>(address);
  // The IP protocol numbers: 17 for UDP, 6 for TCP, and 0 for an unknown kind.
  request[5] = target.transportKind == 0 ? 17 : (target.transportKind == 1 || target.transportKind == 2 ? 6 : 0);
  // The port goes high byte first, like the address, but the rate below goes low byte first. Port
  // 5004 is stored as 0x13, 0x8C; a rate of 65500 (0xFFDC) as 0xDC, 0xFF.
  request[6] = static_cast<unsigned char>(target.markingPort >> 8);
  request[7] = static_cast<unsigned char>(target.markingPort);
  // The code point fills the upper six bits of the type-of-service byte, so 46 is stored as 184.
  request[8] = static_cast<unsigned char>(dscp * 4);
  request[9] = 0;
  request[10] = static_cast<unsigned char>(rate);
  request[11] = static_cast<unsigned char>(rate >> 8);
}

bool SetTosByte(int socket, int dscp) {
  int tos = 0;
  socklen_t length = sizeof tos;
  // The value read is overwritten at once; the call matters for its failure, which ends the
  // attempt before anything is written.
  if (::getsockopt(socket, IPPROTO_IP, IP_TOS, &tos, &length) != 0) return false;
  tos = dscp * 4;
  return ::setsockopt(socket, IPPROTO_IP, IP_TOS, &tos, sizeof tos) == 0;
}

bool setQos(const QosTarget& target) {
  int dscp = target.dscp < 0 ? 0 : (target.dscp > 63 ? 63 : target.dscp);
  // A stream without a socket (receive port 0) has nothing to mark.
  if (target.socket < 0) return true;
  // From version 6 on, the stored flow specification and useTos play no part; below that they
  // decide how the socket is marked.
  if (systemMajorVersion() >= 6) {
    // The flow the marking driver is told of; here the socket's own
    // type-of-service byte marks it, and a failure is reported as one.
    unsigned char request[12];
    buildDscpRequest(target, resolveAddress(target.markingAddress), request);
    // Dividing by 4 recovers the limited code point from the request (184 gives 46), so the socket
    // gets the same mark the request describes.
    if (!SetTosByte(target.socket, request[8] / 4)) {
      VRQ_TRACE_ERROR("DeviceIoControl() FAILED! Error: " << errno);
      return false;
    }
  } else {
    bool marked = !target.useTos && SetGqosFlowSpec(target.socket, target.destination);
    if (!marked && !SetTosByte(target.socket, dscp)) {
      VRQ_TRACE_ERROR("setQos() failed: explicit diffserv code point NOT set");
      return false;
    }
  }
  // The client is a windowed program: what it has to say goes to its trace,
  // never to the terminal of whoever started it.
  VRQ_TRACE(::VRQ::DbgMsg::EntryId, "setQos():  Differentiated Services Code Point explicitly set to " << dscp);
  return true;
}

void resetFlowSpec() {
  g_audioFlowSpec = FLOWSPEC{};
  g_haveFlowSpec = false;
}

int CreateUdpSocket(bool) {
  // No QoS-capable provider exists here: every socket is a plain one.
  return ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
}

}  // namespace ferrow

using namespace ferrow;

void RtpSetAudioFlowSpec(const FLOWSPEC* spec) {
  // Null leaves an earlier specification in force; it does not clear it.
  if (spec == nullptr) return;
  g_audioFlowSpec = *spec;
  g_haveFlowSpec = true;
}

void RtpSetFlowSpec(const FLOWSPEC*) { FERROW_TRACE_EXPORT("RtpSetFlowSpec"); }

// Returns 2999 for a code point out of range, 0 when the system is not version 5 or the value was
// already in place, -1 when the writes succeeded and changed it, and otherwise the status of the
// write that failed.
int RtpEnableGQOSDiffServRegistryKeys(int dscp) {
  FERROW_TRACE_EXPORT("RtpEnableGQOSDiffServRegistryKeys");
  CountAudioEvent(le_RtpEnableGQOSDiffServRegistryKeys, dscp);
  if (dscp < 0 || dscp > 63) return 2999;
  if (!WinXP_or_2000()) return 0;
  DWORD before = 0;
  if (OpenGetRegValue(HKEY_LOCAL_MACHINE,
                      L"SOFTWARE\\Policies\\Microsoft\\Windows\\Psched\\DiffServByteMappingConforming",
                      L"ServiceTypeGuaranteed", before) != 0) {
    // Matches no code point from 0 to 63, so a value that could not be read counts as changed at
    // the end.
    before = static_cast<DWORD>(-1);
  }
  struct Write {
    const wchar_t* subKey;
    const wchar_t* name;
    DWORD value;
    AudioEvent event;
  } writes[] = {
      {L"SOFTWARE\\Policies\\Microsoft\\Windows\\Psched\\DiffServByteMappingConforming", L"ServiceTypeGuaranteed",
       static_cast<DWORD>(dscp), le_SetRegValue_setServiceTypeGuaranteed},
      {L"SYSTEM\\CurrentControlSet\\Services\\Qossp", L"EnablePriorityBoost", 1, le_SetRegValue_setEnablePriorityBoost},
      {L"SYSTEM\\CurrentControlSet\\Services\\Qossp", L"EnableRSVP", 0, le_SetRegValue_setEnableRSVP},
      {L"System\\CurrentControlSet\\Services\\Tcpip\\Parameters", L"DisableUserTOSSetting", 0,
       le_SetRegValue_setDisableUserTOSSetting},
  };
  // Stops at the first failure, counted under that value's own event. Values written before it
  // stay written.
  for (const Write& w : writes) {
    LONG status = OpenSetRegValue(HKEY_LOCAL_MACHINE, w.subKey, w.name, w.value);
    if (status != 0) {
      CountAudioEvent(w.event, static_cast<int>(status));
      return static_cast<int>(status);
    }
  }
  // Compares with the value read before the writes: 40 before and 46 now gives -1, 46 before and
  // now gives 0.
  return before != static_cast<DWORD>(dscp) ? -1 : 0;
}
