// Setup's zip reader on archives written here entry by entry.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <zip.h>

#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>

#include "Setup/Unzipper.h"
#include "support/CaptureLogger.h"
#include "support/ChildTest.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

struct Entry {
  std::string name;
  std::string content;
  unsigned long externalAttributes = 0;
  int year = 2009, month = 4, day = 17, hour = 13, minute = 45, second = 30;
  int method = Z_DEFLATED;
};

void writeZip(const std::string& path, const std::vector<Entry>& entries) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const Entry& e : entries) {
    zip_fileinfo info{};
    info.tmz_date.tm_year = static_cast<uInt>(e.year);
    info.tmz_date.tm_mon = static_cast<uInt>(e.month - 1);
    info.tmz_date.tm_mday = static_cast<uInt>(e.day);
    info.tmz_date.tm_hour = static_cast<uInt>(e.hour);
    info.tmz_date.tm_min = static_cast<uInt>(e.minute);
    info.tmz_date.tm_sec = static_cast<uInt>(e.second);
    info.external_fa = e.externalAttributes;
    ASSERT_EQ(zipOpenNewFileInZip(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, e.method,
                                  e.method == 0 ? 0 : Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    if (!e.content.empty())
      zipWriteInFileInZip(zip, e.content.data(), static_cast<unsigned>(e.content.size()));
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}

struct SetupUnzipper : ::testing::Test {
  VRQTest::ScopedQuenbyHome home;
  VRQTest::ScratchFolder folder;
  std::wstring target() const { return folder.wfile("out"); }
};

TEST_F(SetupUnzipper, ExtractAllUnpacksEveryEntryButTheExcludedOnes) {
  writeZip(folder.file("a.zip"), {{"setup.ini", "[Setup]\n"}, {"skins/", ""}, {"skins/frame.xml", "<frame/>"},
                                  {"skip.me", "never"}});
  VRQ::Unzipper zip;
  ASSERT_TRUE(zip.open(folder.file("a.zip")));
  EXPECT_EQ(zip.getFileCount(), 4);
  EXPECT_TRUE(zip.extractAll(target(), {"skip.me"}));
  EXPECT_EQ(VRQTest::readFile(folder.file("out/setup.ini")), "[Setup]\n");
  EXPECT_EQ(VRQTest::readFile(folder.file("out/skins/frame.xml")), "<frame/>");
  EXPECT_FALSE(VRQTest::fileExists(folder.file("out/skip.me")));
  zip.close();
  EXPECT_FALSE(zip.isOpen());
}

// An archive carried inside a larger file, as a payload is inside the
// program, read in place: its entries whole (a deflated and a stored one
// larger than a read of the raw data, which is taken from the file
// straight), the same through a second reader opened as the first; a span
// that misses the archive or leaves the file opens nothing.
TEST_F(SetupUnzipper, AnArchiveInsideALargerFileIsReadInPlace) {
  std::string large(300 * 1024, '\0');
  unsigned seed = 7;
  for (char& c : large) c = static_cast<char>((seed = seed * 1103515245u + 12345u) >> 24);
  const std::string storedLarge(large.rbegin(), large.rend());
  Entry stored{"sub/stored.bin", storedLarge};
  stored.method = 0;
  writeZip(folder.file("inner.zip"), {{"big.bin", large}, stored, {"sub/small.txt", "small"}});
  const std::string archive = VRQTest::readFile(folder.file("inner.zip"));
  const std::string before(4099, 'B'), after(777, 'A');
  VRQTest::writeFile(folder.file("carrier"), before + archive + after);
  const std::uint64_t offset = before.size(), size = archive.size();

  VRQ::Unzipper first;
  ASSERT_TRUE(first.open(folder.file("carrier"), offset, size));
  VRQ::Unzipper second;
  ASSERT_TRUE(second.openAs(first));
  for (VRQ::Unzipper* zip : {&first, &second}) {
    std::filesystem::remove_all(folder.file("out"));
    EXPECT_EQ(zip->getFileCount(), 3);
    EXPECT_TRUE(zip->extractAll(target(), {}));
    EXPECT_TRUE(VRQTest::readFile(folder.file("out/big.bin")) == large);
    EXPECT_TRUE(VRQTest::readFile(folder.file("out/sub/stored.bin")) == storedLarge);
    EXPECT_EQ(VRQTest::readFile(folder.file("out/sub/small.txt")), "small");
  }
  const struct {
    const char* what;
    std::uint64_t offset, size;
  } misses[] = {{"the carrier's start", 0, size},
                {"a byte late", offset + 1, size},
                {"beyond the file's end", offset, size + after.size() + 1},
                {"past the file", offset + size + after.size() + 1, 0}};
  for (const auto& m : misses) {
    VRQ::Unzipper zip;
    EXPECT_FALSE(zip.open(folder.file("carrier"), m.offset, m.size)) << m.what;
  }
}

TEST_F(SetupUnzipper, AnArchiveWithoutEntriesGivesFalse) {
  // Only the end of the central directory. minizip already refuses to open
  // it, so the extraction fails there.
  folder.write("empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  VRQ::Unzipper zip;
  EXPECT_FALSE(zip.open(folder.file("empty.zip")));
  EXPECT_FALSE(zip.extractAll(target(), {}));
  EXPECT_FALSE(VRQTest::fileExists(folder.file("out")));
}

TEST_F(SetupUnzipper, AFolderEntryMakesItsFolderAndSucceeds) {
  writeZip(folder.file("d.zip"), {{"data\\nested/", ""}});
  VRQ::Unzipper zip;
  ASSERT_TRUE(zip.open(folder.file("d.zip")));
  ASSERT_TRUE(zip.goToFirstFile());
  std::string name;
  ASSERT_TRUE(zip.getCurrentFileName(name));
  EXPECT_EQ(name, "data\\nested/");
  EXPECT_TRUE(zip.extractCurrentFile(folder.file("out/data/nested/")));
  struct stat info {};
  EXPECT_EQ(::stat(folder.file("out/data/nested").c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_FALSE(zip.goToNextFile());
}

TEST_F(SetupUnzipper, TheFilesCarryTheEntriesDates) {
  Entry entry{"dated.txt", "x"};
  writeZip(folder.file("t.zip"), {entry});
  VRQ::Unzipper zip;
  ASSERT_TRUE(zip.open(folder.file("t.zip")));
  ASSERT_TRUE(zip.extractAll(target(), {}));
  struct stat info {};
  ASSERT_EQ(::stat(folder.file("out/dated.txt").c_str(), &info), 0);
  std::tm parts{};
  localtime_r(&info.st_mtime, &parts);
  std::tm expected{};
  expected.tm_sec = 30;
  expected.tm_min = 45;
  expected.tm_hour = 13;
  expected.tm_mday = 17;
  expected.tm_mon = 3;
  expected.tm_year = 109;
  // Local time without a daylight-saving shift: the hour may move by the
  // zone's saving only.
  EXPECT_EQ(parts.tm_year, expected.tm_year);
  EXPECT_EQ(parts.tm_mon, expected.tm_mon);
  EXPECT_EQ(parts.tm_mday, expected.tm_mday);
  EXPECT_EQ(parts.tm_min, expected.tm_min);
  EXPECT_EQ(parts.tm_sec, expected.tm_sec);
  EXPECT_EQ((parts.tm_hour - (parts.tm_isdst > 0 ? 1 : 0) + 24) % 24, expected.tm_hour);
  EXPECT_EQ(info.st_atime, info.st_mtime);
}

TEST_F(SetupUnzipper, ATargetBeyondTheClassicPathLimitIsWritten) {
  std::string deep = "out";
  while (deep.size() < 300) deep += "/a-rather-long-folder-name";
  writeZip(folder.file("l.zip"), {{"file.bin", "long way down"}});
  VRQ::Unzipper zip;
  ASSERT_TRUE(zip.open(folder.file("l.zip")));
  ASSERT_TRUE(zip.goToFirstFile());
  const std::string path = folder.file(deep + "/file.bin");
  ASSERT_GT(path.size(), 260u);
  EXPECT_TRUE(zip.extractCurrentFile(path));
  EXPECT_EQ(VRQTest::readFile(path), "long way down");
}

// Names and comments read whole at any length: the usual ones in one read
// of the entry's record, longer ones again at their size.
TEST_F(SetupUnzipper, NamesAndCommentsOfAnyLengthAreReadWhole) {
  // A name of `size` characters in folders of 50 (a file name has at most 255).
  auto nameOf = [](std::size_t size) {
    std::string name;
    while (name.size() < size) name += (name.size() % 51 == 50) ? '/' : 'n';
    return name;
  };
  const struct {
    std::string name;
    std::string comment;
  } cases[] = {
      {"short.txt", ""},
      {"short.txt", "a comment"},
      {nameOf(511), std::string(255, 'c')},
      {nameOf(512), "c"},
      {"n", std::string(256, 'c')},
      {nameOf(900), std::string(700, 'c')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.size());
    SCOPED_TRACE(c.comment.size());
    zipFile out = zipOpen(folder.file("c.zip").c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(out, nullptr);
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(out, c.name.c_str(), &info, nullptr, 0, nullptr, 0,
                                  c.comment.empty() ? nullptr : c.comment.c_str(), Z_DEFLATED, Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    zipWriteInFileInZip(out, "body", 4);
    zipCloseFileInZip(out);
    zipClose(out, nullptr);
    VRQ::Unzipper zip;
    ASSERT_TRUE(zip.open(folder.file("c.zip")));
    ASSERT_TRUE(zip.goToFirstFile());
    std::string name, comment;
    VRQ::Unzipper::FileInfo read{};
    ASSERT_TRUE(zip.getCurrentFileInfo(name, comment, &read));
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(comment, c.comment);
    EXPECT_EQ(read.uncompressed_size, 4u);
    EXPECT_TRUE(zip.extractAll(target(), {}));
    EXPECT_EQ(VRQTest::readFile(folder.file("out/" + c.name)), "body");
    std::remove(folder.file("c.zip").c_str());
  }
}

// An entry made on a POSIX system keeps its permissions, readable and
// writable by the owner and never writable by others; one made elsewhere,
// or without a mode, gets the default.
TEST_F(SetupUnzipper, EntriesFromAPosixSystemKeepTheirPermissions) {
  const ::mode_t mask = ::umask(022);
  const struct {
    const char* name;
    unsigned long mode;
    unsigned long madeBy;
    unsigned expected;
  } cases[] = {
      {"program", 0100755ul, 3ul << 8, 0755},  {"plain.txt", 0100644ul, 3ul << 8, 0644},
      {"open", 0100777ul, 3ul << 8, 0755},     {"private", 0100400ul, 3ul << 8, 0600},
      {"nomode", 0ul, 3ul << 8, 0644},         {"fromdos", 0100755ul, 0ul, 0644},
  };
  zipFile out = zipOpen(folder.file("m.zip").c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(out, nullptr);
  for (const auto& c : cases) {
    zip_fileinfo info{};
    info.external_fa = c.mode << 16;
    ASSERT_EQ(zipOpenNewFileInZip4(out, c.name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                   Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0,
                                   c.madeBy, 0),
              ZIP_OK);
    zipWriteInFileInZip(out, c.name, static_cast<unsigned>(std::strlen(c.name)));
    zipCloseFileInZip(out);
  }
  zipClose(out, nullptr);
  VRQ::Unzipper zip;
  ASSERT_TRUE(zip.open(folder.file("m.zip")));
  EXPECT_TRUE(zip.extractAll(target(), {}));
  for (const auto& c : cases) {
    struct stat written {};
    ASSERT_EQ(::stat(folder.file(std::string("out/") + c.name).c_str(), &written), 0) << c.name;
    EXPECT_EQ(written.st_mode & 07777, c.expected) << c.name;
    EXPECT_EQ(VRQTest::readFile(folder.file(std::string("out/") + c.name)), c.name);
  }
  ::umask(mask);
}

TEST_F(SetupUnzipper, AClosedReaderReportsItsMisuse) {
  VRQTest::ScopedCapture capture("ERROR");
  VRQ::Unzipper zip;
  EXPECT_EQ(zip.getFileCount(), 0);
  EXPECT_EQ(capture.logger().linesWith("Assertion failed: \"zipFile_ != NULL ").size(), 1u);
  zip.close();
  EXPECT_FALSE(zip.goToFirstFile());
  EXPECT_FALSE(zip.extractAll(target(), {}));
  VRQ::Unzipper::FileInfo info{};
  std::string name, comment;
  EXPECT_FALSE(zip.getCurrentFileInfo(name, comment, &info));
  EXPECT_EQ(capture.logger().linesWith("Assertion failed: \"zipFile_ != NULL ").size(), 6u);
  writeZip(folder.file("a.zip"), {{"x", "y"}});
  ASSERT_TRUE(zip.open(folder.file("a.zip")));
  ASSERT_TRUE(zip.goToFirstFile());
  EXPECT_FALSE(zip.getCurrentFileInfo(name, comment, nullptr));
  EXPECT_EQ(capture.logger().linesWith("Assertion failed: \"info != NULL ").size(), 1u);
  EXPECT_TRUE(zip.open(folder.file("a.zip"))) << "opening over an open archive is reported, then done";
  EXPECT_EQ(capture.logger().linesWith("Assertion failed: \"zipFile_ == NULL ").size(), 1u);
  EXPECT_FALSE(VRQ::Unzipper().open(folder.file("missing.zip")));
}

// Entry names from outside: none may leave the folder, none may be a link,
// and none is written through a link already there.
TEST_F(SetupUnzipper, NoEntryLeavesTheFolderItIsExtractedInto) {
  const struct {
    const char* name;
    unsigned long attributes;
    bool extracted;
  } cases[] = {
      {"plain.txt", 0, true},          {"sub/inner.txt", 0, true},    {"../escape.txt", 0, false},
      {"sub/../../escape.txt", 0, false}, {"..\\escape.txt", 0, false}, {"/tmp/absolute.txt", 0, false},
      {"\\absolute.txt", 0, false},    {"C:\\drive.txt", 0, false},   {"link", 0120777ul << 16, false},
      {"through/file.txt", 0, false},  {"dots..name.txt", 0, true},
  };
  ::mkdir(folder.file("out").c_str(), 0755);
  ::mkdir(folder.file("elsewhere").c_str(), 0755);
  ASSERT_EQ(::symlink(folder.file("elsewhere").c_str(), folder.file("out/through").c_str()), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeZip(folder.file("e.zip"), {{c.name, "payload", c.attributes}});
    VRQ::Unzipper zip;
    ASSERT_TRUE(zip.open(folder.file("e.zip")));
    EXPECT_EQ(zip.extractAll(target(), {}), c.extracted);
  }
  EXPECT_FALSE(VRQTest::fileExists(folder.file("escape.txt")));
  EXPECT_FALSE(VRQTest::fileExists(folder.file("elsewhere/file.txt")));
  EXPECT_FALSE(VRQTest::fileExists("/tmp/absolute.txt"));
  // A link entry chosen as a single file's target is refused as well.
  writeZip(folder.file("l.zip"), {{"link", "/etc/passwd", 0120777ul << 16}});
  VRQ::Unzipper zip;
  ASSERT_TRUE(zip.open(folder.file("l.zip")));
  ASSERT_TRUE(zip.goToFirstFile());
  EXPECT_FALSE(zip.extractCurrentFile(folder.file("single")));
  EXPECT_FALSE(VRQTest::fileExists(folder.file("single")));
}

// A link already in a file's place, in the entry's first folder and in a
// folder an earlier entry was written to: the first is refused, the second
// replaced by the entry's file; nothing is written through either.
TEST_F(SetupUnzipper, ALinkInAFilesPlaceIsNeverWrittenThrough) {
  ::mkdir(folder.file("out").c_str(), 0755);
  ::mkdir(folder.file("out/sub").c_str(), 0755);
  ::mkdir(folder.file("elsewhere").c_str(), 0755);
  ASSERT_EQ(::symlink(folder.file("elsewhere/first").c_str(), folder.file("out/first.txt").c_str()), 0);
  ASSERT_EQ(::symlink(folder.file("elsewhere/second").c_str(), folder.file("out/sub/second.txt").c_str()), 0);
  writeZip(folder.file("f.zip"), {{"first.txt", "payload"}});
  VRQ::Unzipper first;
  ASSERT_TRUE(first.open(folder.file("f.zip")));
  {
    VRQTest::ScopedCapture capture("ERROR");
    EXPECT_FALSE(first.extractAll(target(), {}));
  }
  writeZip(folder.file("s.zip"), {{"sub/before.txt", "before"}, {"sub/second.txt", "payload"}});
  VRQ::Unzipper second;
  ASSERT_TRUE(second.open(folder.file("s.zip")));
  EXPECT_TRUE(second.extractAll(target(), {}));
  struct stat info {};
  ASSERT_EQ(::lstat(folder.file("out/sub/second.txt").c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(VRQTest::readFile(folder.file("out/sub/second.txt")), "payload");
  EXPECT_TRUE(std::filesystem::is_empty(folder.file("elsewhere")));
}

TEST_F(SetupUnzipper, FullDiskChild) {
  if (std::getenv("SETUP_UNZIPPER_FULL_DISK") == nullptr) GTEST_SKIP() << "run by SetupUnzipperFullDisk";
  writeZip(folder.file("big.zip"), {{"big.bin", std::string(300 * 1024, 'z')}});
  VRQTest::ScopedCapture capture("ERROR");
  std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit {64 * 1024, 64 * 1024};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
  VRQ::Unzipper zip;
  ASSERT_TRUE(zip.open(folder.file("big.zip")));
  EXPECT_FALSE(zip.extractAll(target(), {}));
  EXPECT_EQ(capture.logger().linesWith("Error writing extracted zip data").size(), 1u);
}

TEST(SetupUnzipperFullDisk, AFullDiskFailsTheExtractionAndSaysSo) {
  VRQTest::runChildTest("SetupUnzipper", "FullDiskChild", {"SETUP_UNZIPPER_FULL_DISK=1"});
}

}  // namespace
