/*
 * Checks the start-up helpers: the machine identity kept in a file, the search for a running
 * process by image name, and the memory line for the log. The identity tests write a file into a
 * scratch folder, read it through readMachineGuid and then look at the file again, because that
 * call also creates or replaces what it cannot use. The process and memory tests run against the
 * test program itself.
 */
#include "ViewKit/Support/StartupOperations.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "Misc/StringUtils.h"
#include "support/ScratchFolder.h"

namespace {

using namespace VRQ::Startup;

std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(MachineGuid, UuidAndInstanceIdRoundTrip) {
  const std::wstring id = toMachineGuid(L"12345678-9abc-def0-1234-56789abcdef0");
  // The stored form puts "00" in front and a "0" in place of each dash: 36 characters less 4
  // dashes, plus 4 zeros and the leading 2, give 38.
  EXPECT_EQ(id, L"001234567809abc0def001234056789abcdef0");
  EXPECT_TRUE(isMachineGuid(id));
  EXPECT_EQ(toSipInstanceId(id), L"12345678-9abc-def0-1234-56789abcdef0");
  const std::wstring fresh = newUuid();
  EXPECT_EQ(fresh.size(), 36u);
  // Index 14 follows 8 digits, a dash, 4 digits and a dash: the UUID's version digit, 4 for a
  // random one.
  EXPECT_EQ(fresh[14], L'4');
  EXPECT_NE(fresh, newUuid());
}

TEST(MachineGuid, CreatedOnceThenReadBack) {
  VRQTest::ScratchFolder folder;
  const std::wstring path = folder.wfile("GUIDvrq.dat");
  const std::wstring first = readMachineGuid(path);
  EXPECT_TRUE(isMachineGuid(first));
  const std::string stored = contents(folder.file("GUIDvrq.dat"));
  EXPECT_EQ(stored.size(), 38u) << "one line, no line end";
  EXPECT_EQ(readMachineGuid(path), first);
}

TEST(MachineGuid, TheFileIsTheUsersAlone) {
  VRQTest::ScratchFolder folder;
  // Also one an earlier version left readable by others.
  const std::string path = folder.write("GUIDvrq.dat", "bad");
  ::chmod(path.c_str(), 0644);
  readMachineGuid(folder.wfile("GUIDvrq.dat"));
  struct stat st {};
  ASSERT_EQ(0, ::stat(path.c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777u);
}

TEST(MachineGuid, CorruptOrShortFileGetsAFreshRandomIdentity) {
  VRQTest::ScratchFolder folder;
  // The third case has the right length of 38 and fails only by its "zz", so checking the length
  // is not enough.
  for (const char* bad : {"", "0012", "zz1234567809abc0def001234056789abcdef0", "not an identity at all\n"}) {
    SCOPED_TRACE(bad);
    const std::string path = folder.write("GUIDvrq.dat", bad);
    const std::wstring id = readMachineGuid(folder.wfile("GUIDvrq.dat"));
    EXPECT_TRUE(isMachineGuid(id));
    EXPECT_NE(id, L"00001111222233334444555566667777888899");
    EXPECT_EQ(contents(path), VRQ::toUtf8(id)) << "the fresh identity replaces the bad one";
  }
  // Two machines with corrupt files never share an identity.
  folder.write("a.dat", "x");
  folder.write("b.dat", "x");
  EXPECT_NE(readMachineGuid(folder.wfile("a.dat")), readMachineGuid(folder.wfile("b.dat")));
}

TEST(MachineGuid, UnwritableFolderGivesAnIdentityForThisRunOnly) {
  const std::wstring id = readMachineGuid(L"/nonexistent-folder/GUIDvrq.dat");
  EXPECT_TRUE(isMachineGuid(id));
}

TEST(ProcessChecks, FindsThisProgramByItsImageNameOnly) {
  char self[4096] = {};
  // readlink adds no terminating null; the zeroed buffer and the one byte held back supply it.
  ASSERT_GT(::readlink("/proc/self/exe", self, sizeof self - 1), 0);
  std::string name = self;
  name = name.substr(name.rfind('/') + 1);
  EXPECT_TRUE(findProcess(VRQ::fromUtf8(name)));
  std::wstring upper = VRQ::fromUtf8(name) + L".EXE";
  for (wchar_t& c : upper) c = static_cast<wchar_t>(towupper(c));
  EXPECT_TRUE(findProcess(upper)) << "image names compare without case or .exe";
  EXPECT_FALSE(findProcess(L"no-such-program-here.exe"));
  EXPECT_FALSE(findProcess(L""));
}

TEST(MemoryLog, LineInKilobytes) {
  MemoryCounters counters;
  // 52428800 / 1024 = 51200 and 104857600 / 1024 = 102400.
  counters.pagefileUsage = 52428800;
  counters.peakPagefileUsage = 104857600;
  EXPECT_EQ(memoryUsageLine(counters), "Process: <Virtual Memory Size=51200 KB>  <Peek mem usage=102400 KB>");
  MemoryCounters mine;
  ASSERT_TRUE(readMemoryCounters(mine));
  EXPECT_GT(mine.pagefileUsage, 0u);
  EXPECT_GE(mine.peakPagefileUsage, mine.pagefileUsage);
}

}  // namespace
