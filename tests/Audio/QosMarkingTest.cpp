/*
 * Checks how a DSCP value travels from a QosTarget to a socket, a request buffer and the registry.
 * buildDscpRequest is tested on its bytes alone; setQos is run on real loopback sockets whose
 * type-of-service byte is read back. The reported Windows version selects the path through setQos
 * and decides whether registry values are written, so the tests set it before those calls. Flow
 * specification, reported version and registry outlast a single call, which makes the order of
 * steps matter.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <sys/socket.h>
#include <unistd.h>
#include <windows.h>

#include "AudioEventLog.h"
#include "FerrowFixture.h"
#include "RtpApi.h"
#include "RtpApiInternal.h"
#include "support/CaptureLogger.h"

using ferrow::QosTarget;
using ferrowtest::FerrowTest;

namespace {

// Starts at -1, which no type-of-service byte can be, so a failed getsockopt is not taken for an
// unmarked socket.
int tosOf(int socket) {
  int tos = -1;
  socklen_t length = sizeof tos;
  ::getsockopt(socket, IPPROTO_IP, IP_TOS, &tos, &length);
  return tos;
}

// Returns 0xDEADBEEF when the key or the value does not exist; the Vista check in
// QosRegistrySettings relies on this to see that nothing was written.
DWORD readDword(const wchar_t* subKey, const wchar_t* name) {
  HKEY key = nullptr;
  DWORD value = 0xDEADBEEF, size = sizeof value, type = 0;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, subKey, 0, KEY_QUERY_VALUE, &key) == 0) {
    RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
  }
  return value;
}

// A socket's marking towards `destination`, marked for the loopback address.
QosTarget loopbackTarget(int socket, sockaddr_in& destination, int dscp) {
  // The target holds a pointer to the caller's destination, which must therefore outlive it.
  QosTarget target;
  target.socket = socket;
  target.destination = &destination;
  target.markingAddress = "127.0.0.1";
  target.dscp = dscp;
  return target;
}

const wchar_t kMapping[] = L"SOFTWARE\\Policies\\Microsoft\\Windows\\Psched\\DiffServByteMappingConforming";

}  // namespace

// Address and port go in high byte first: 5004 is 0x138C, giving 0x13, 0x8C. Byte 8 is the DSCP
// limited to 0..63 and shifted left by two, so 46 gives 184 and 70 gives 252. The last two bytes
// are the rate times 100, low byte first: 655 gives 65500, or 0xDC, 0xFF, while 700 would give
// 70000 and stops at 0xFFFF.
TEST(DscpRequest, Bytes) {
  struct Case {
    const char* what;
    int dscp, rate, kind;
    unsigned int address;
    unsigned short port;
    unsigned char expected[12];
  } cases[] = {
      {"DSCP 46, UDP", 46, 0, 0, 0x0A010203, 5004, {4, 10, 1, 2, 3, 17, 0x13, 0x8C, 184, 0, 0, 0}},
      {"DSCP 70 is 63", 70, 1, 1, 0, 0, {4, 0, 0, 0, 0, 6, 0, 0, 252, 0, 100, 0}},
      {"rate 700 is cut", 0, 700, 2, 0, 0, {4, 0, 0, 0, 0, 6, 0, 0, 0, 0, 0xFF, 0xFF}},
      {"rate 655", 0, 655, 5, 0, 0, {4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xDC, 0xFF}},
      {"negative rate and DSCP", -3, -1, 0, 0, 0, {4, 0, 0, 0, 0, 17, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    QosTarget target;
    target.dscp = c.dscp;
    target.rate = c.rate;
    target.transportKind = c.kind;
    target.markingPort = c.port;
    // Left uninitialised, so buildDscpRequest has to write all twelve bytes, zeros included.
    unsigned char request[12];
    ferrow::buildDscpRequest(target, c.address, request);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(request[i], c.expected[i]) << c.what << " byte " << i;
  }
}

TEST_F(FerrowTest, SocketsAreMarkedWithTheTypeOfServiceByte) {
  FLOWSPEC spec{};
  struct Case {
    const char* what;
    DWORD major;
    bool useTos, flowSpec;
    int dscp, expectedTos;
  } cases[] = {
      {"Vista", 6, false, false, 46, 184},
      {"Vista, above 63", 6, true, false, 70, 252},
      {"XP with plain sockets", 5, true, false, 46, 184},
      {"XP, a flow specification the system cannot apply", 5, false, true, 26, 104},
      // Without a flow specification the QoS step counts as done and nothing is set.
      {"XP, no flow specification", 5, false, false, 46, 0},
  };
  for (const auto& c : cases) {
    win::setReportedVersion(c.major, 1, 0, VER_PLATFORM_WIN32_NT, "");
    if (c.flowSpec) RtpSetAudioFlowSpec(&spec);
    // A fresh socket for each row, because a marking stays on its socket and the last row expects
    // 0.
    int socket = ferrow::CreateUdpSocket(true);
    ASSERT_GE(socket, 0);
    sockaddr_in destination{};
    QosTarget target = loopbackTarget(socket, destination, c.dscp);
    target.useTos = c.useTos;
    EXPECT_TRUE(ferrow::setQos(target)) << c.what;
    EXPECT_EQ(tosOf(socket), c.expectedTos) << c.what;
    ::close(socket);
    // Otherwise the row without a flow specification would inherit the one set before it.
    ferrow::resetFlowSpec();
  }
  // A closed socket cannot be marked, and says so.
  win::setReportedVersion(6, 0, 6002, VER_PLATFORM_WIN32_NT, "");
  QosTarget closed;
  closed.socket = 1000;
  EXPECT_FALSE(ferrow::setQos(closed));
}

TEST_F(FerrowTest, MarkingSpeaksToTheTraceNeverToTheTerminal) {
  VRQTest::ScopedCapture capture("ENTRY,ERROR");
  int socket = ferrow::CreateUdpSocket(true);
  ASSERT_GE(socket, 0);
  sockaddr_in destination{};
  const QosTarget target = loopbackTarget(socket, destination, 46);
  QosTarget closed;
  closed.socket = 1000;
  // Needed for the version 5 row: with neither useTos nor a flow specification, setQos would
  // report success and trace no failure.
  closed.useTos = true;
  const struct {
    DWORD major;
    const QosTarget* target;
    const char* traced;
  } cases[] = {
      {6, &target, "setQos():  Differentiated Services Code Point explicitly set to 46"},
      {6, &closed, "DeviceIoControl() FAILED! Error: "},
      {5, &closed, "setQos() failed: explicit diffserv code point NOT set"},
  };
  for (const auto& c : cases) {
    win::setReportedVersion(c.major, 0, 0, VER_PLATFORM_WIN32_NT, "");
    // Cleared so that a line traced by an earlier row cannot satisfy this one.
    capture.logger().clear();
    ::testing::internal::CaptureStderr();
    ferrow::setQos(*c.target);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << c.traced;
    EXPECT_TRUE(capture.logger().contains(c.traced)) << c.traced;
  }
  ::close(socket);
}

TEST_F(FerrowTest, QosRegistrySettings) {
  EXPECT_EQ(RtpEnableGQOSDiffServRegistryKeys(70), 2999);
  EXPECT_EQ(RtpEnableGQOSDiffServRegistryKeys(-1), 2999);

  win::setReportedVersion(6, 0, 6002, VER_PLATFORM_WIN32_NT, "");
  // Vista comes before XP because the XP calls create the value whose absence is checked next.
  EXPECT_EQ(RtpEnableGQOSDiffServRegistryKeys(46), 0);
  EXPECT_EQ(readDword(kMapping, L"ServiceTypeGuaranteed"), 0xDEADBEEFu) << "nothing written on Vista";

  win::setReportedVersion(5, 1, 2600, VER_PLATFORM_WIN32_NT, "");
  // Here -1 reports a change, not an error: 40 and then 46 each alter the stored value, and a
  // second 46 returns 0.
  EXPECT_EQ(RtpEnableGQOSDiffServRegistryKeys(40), -1) << "the setting changed";
  EXPECT_EQ(RtpEnableGQOSDiffServRegistryKeys(46), -1);
  EXPECT_EQ(RtpEnableGQOSDiffServRegistryKeys(46), 0) << "already 46";
  // The registry takes the plain DSCP, not the shifted 184 that goes on a socket.
  EXPECT_EQ(readDword(kMapping, L"ServiceTypeGuaranteed"), 46u);
  EXPECT_EQ(readDword(L"SYSTEM\\CurrentControlSet\\Services\\Qossp", L"EnablePriorityBoost"), 1u);
  EXPECT_EQ(readDword(L"SYSTEM\\CurrentControlSet\\Services\\Qossp", L"EnableRSVP"), 0u);
  EXPECT_EQ(readDword(L"System\\CurrentControlSet\\Services\\Tcpip\\Parameters", L"DisableUserTOSSetting"), 0u);
  EXPECT_TRUE(exists("registry.reg")) << "the store under QUENBY_HOME, not the system";
  // The event records the requested DSCP, not the 0 that the last call returned.
  EXPECT_EQ(ferrow::audioEventValue(le_RtpEnableGQOSDiffServRegistryKeys), 46);
}
