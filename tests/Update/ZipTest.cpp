#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <zip.h>

#include <fstream>
#include <sstream>

#include "EngineLogFixture.h"
#include "Update/Unzipper.h"
#include "Update/Zipper.h"
#include "support/ScopedTimeZone.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

struct Entry {
  std::string name;
  std::string data;
  unsigned long externalAttributes = 0;
  int method = Z_DEFLATED;
};

// An archive written entry by entry as given, names and attributes included,
// as a hostile archive can be.
void writeArchive(const std::string& path, const std::vector<Entry>& entries) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const Entry& e : entries) {
    zip_fileinfo info {};
    info.tmz_date.tm_year = 2010;
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 2;
    info.tmz_date.tm_hour = 9;
    info.tmz_date.tm_min = 5;
    info.tmz_date.tm_sec = 4;
    info.external_fa = e.externalAttributes;
    // Made on Unix, so that the high word of the attributes is a file mode.
    ASSERT_EQ(zipOpenNewFileInZip4(zip, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, e.method,
                                   e.method == 0 ? 0 : Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                   Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  ASSERT_EQ(zipClose(zip, nullptr), ZIP_OK);
}

bool present(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

using UpdateZip = UpdateTest::WithEngineLog;

TEST_F(UpdateZip, WrittenEntriesReadBackWhole) {
  VRQTest::ScopedTimeZone zone("UTC");
  const std::string exact(1024, 'x');
  const std::string big(5000, 'y');
  folder_.write("exact", exact);
  folder_.write("empty", "");
  folder_.write("big", big);
  struct utimbuf times {};
  times.actime = times.modtime = 1262423104;  // 2010-01-02 09:05:04 UTC
  ASSERT_EQ(::utime(p("big").c_str(), &times), 0);

  Zipper zipper;
  ASSERT_TRUE(zipper.open(p("out.zip"), false));
  EXPECT_TRUE(zipper.addFile(p("exact"), "dir/exact.bin", "", 2));
  EXPECT_TRUE(zipper.addFile(p("empty"), "empty.bin", "", 1));
  EXPECT_TRUE(zipper.addFile(p("big"), "stored.bin", "a comment", 0));
  EXPECT_FALSE(zipper.addFile(p("missing"), "missing.bin", "", 2));
  EXPECT_EQ(zipper.close(), 0);

  Unzipper unzipper;
  ASSERT_TRUE(unzipper.open(p("out.zip")));
  EXPECT_EQ(unzipper.getFileCount(), 3u);
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(unzipper.readFile("DIR/EXACT.BIN", bytes));  // found whatever its case
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), exact);
  EXPECT_FALSE(unzipper.readFile("empty.bin", bytes));  // an empty entry reads as nothing
  EXPECT_FALSE(unzipper.locateFile("missing.bin"));

  ASSERT_TRUE(unzipper.locateFile("stored.bin"));
  std::string name, comment;
  Unzipper::FileInfo info {};
  ASSERT_TRUE(unzipper.getCurrentFileInfo(name, comment, info));
  EXPECT_EQ(comment, "a comment");
  EXPECT_EQ(info.compression_method, 0u);
  EXPECT_EQ(info.compressed_size, 5000u);
  EXPECT_EQ(info.tmu_date.tm_year, 2010u);
  EXPECT_EQ(info.tmu_date.tm_mon, 0u);
  EXPECT_EQ(info.tmu_date.tm_mday, 2u);
  EXPECT_EQ(info.tmu_date.tm_hour, 9u);
  EXPECT_EQ(info.tmu_date.tm_min, 5u);
  EXPECT_EQ(info.tmu_date.tm_sec, 4u);

  ASSERT_TRUE(unzipper.extractAll(w("x"), {}));
  EXPECT_EQ(VRQTest::readFile(p("x/dir/exact.bin")), exact);
  EXPECT_EQ(VRQTest::readFile(p("x/empty.bin")), "");
  struct stat status {};
  ASSERT_EQ(::stat(p("x/stored.bin").c_str(), &status), 0);
  EXPECT_EQ(status.st_mtime, 1262423104);
}

TEST_F(UpdateZip, EdgeCasesOfReading) {
  writeArchive(p("none.zip"), {});
  Unzipper none;
  // minizip does not open an archive without entries; either way it shows none.
  none.open(p("none.zip"));
  EXPECT_EQ(none.getFileCount(), 0u);
  EXPECT_FALSE(none.goToFirstFile());
  EXPECT_FALSE(none.extractAll(L"/nowhere", {}));

  writeArchive(p("a.zip"), {{"META-INF/", ""}, {"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"},
                            {"skip.txt", "skip"}, {"keep.txt", "keep"}});
  Unzipper zip;
  ASSERT_TRUE(zip.open(p("a.zip")));
  // A folder entry: made by extraction, refused by streaming, no bytes read.
  struct Counter : Unzipper::DataProcessCallback {
    unsigned long total = 0;
    bool processData(const unsigned char*, unsigned long length) override {
      total += length;
      return true;
    }
  } counter;
  EXPECT_FALSE(zip.extractFileTo("META-INF/", counter));
  ASSERT_TRUE(zip.locateFile("meta-inf/"));
  std::vector<unsigned char> bytes{1, 2};
  EXPECT_TRUE(zip.readCurrentFile(bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_TRUE(zip.extractCurrentFile(p("single/META-INF/")));
  EXPECT_TRUE(present(p("single/META-INF")));
  EXPECT_TRUE(zip.extractFileTo("meta-inf/manifest.mf", counter));
  EXPECT_EQ(counter.total, 22u);

  const std::wstring target = w("out");
  ASSERT_TRUE(zip.extractAll(target, {"skip.txt"}));
  EXPECT_EQ(VRQTest::readFile(p("out/keep.txt")), "keep");
  EXPECT_FALSE(present(p("out/skip.txt")));
  EXPECT_EQ(VRQTest::readFile(p("out/META-INF/MANIFEST.MF")), "Manifest-Version: 1.0\n");
}

// Entries are found by name in any order, whatever its case (the first of
// names that differ only in case), after the archive is opened again too.
TEST_F(UpdateZip, EntriesAreFoundByNameInAnyOrder) {
  writeArchive(p("n.zip"), {{"One.txt", "first one"}, {"two/Two.txt", "two"}, {"ONE.TXT", "second one"}});
  Unzipper zip;
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(zip.open(p("n.zip")));
    const struct {
      const char* name;
      const char* expected;  // null: not found
    } cases[] = {{"two/two.txt", "two"}, {"one.txt", "first one"}, {"ONE.txt", "first one"},
                 {"two.txt", nullptr}, {"two/Two.txt", "two"}, {"", nullptr}};
    for (const auto& c : cases) {
      std::vector<unsigned char> bytes;
      const bool found = zip.readFile(c.name, bytes);
      EXPECT_EQ(found, c.expected != nullptr) << c.name;
      if (c.expected != nullptr) {
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), c.expected) << c.name;
      }
    }
    zip.close();
  }
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(zip.readFile("one.txt", bytes)) << "found in a closed archive";
}

TEST_F(UpdateZip, ACorruptEntryFailsItsExtraction) {
  writeArchive(p("c.zip"), {{"good.txt", "good"}, {"bad.txt", "0123456789abcdef", 0, 0}});
  std::string bytes = VRQTest::readFile(p("c.zip"));
  const std::string::size_type data = bytes.find("0123456789abcdef");
  ASSERT_NE(data, std::string::npos);
  bytes[data + 3] = 'X';
  std::ofstream(p("c.zip"), std::ios::binary) << bytes;
  Unzipper zip;
  ASSERT_TRUE(zip.open(p("c.zip")));
  EXPECT_FALSE(zip.extractAll(w("c"), {}));
  EXPECT_EQ(VRQTest::readFile(p("c/good.txt")), "good");
}

// An entry whose data ends before the size its record gives: minizip ends
// the reading without comparing the CRC, so the shortfall itself fails it.
TEST_F(UpdateZip, AShortEntryFailsItsExtraction) {
  std::string big;
  for (int line = 0; big.size() < 200000; ++line) big += "row " + std::to_string(line) + "\n";
  writeArchive(p("s.zip"), {{"good.txt", "good"}, {"short.bin", big}});
  std::string bytes = VRQTest::readFile(p("s.zip"));
  const std::string::size_type local = bytes.find("short.bin") - 30, central = bytes.rfind("short.bin") - 46;
  for (const std::string::size_type at : {local + 22, central + 24}) ++bytes[at];
  std::ofstream(p("s.zip"), std::ios::binary) << bytes;
  Unzipper zip;
  ASSERT_TRUE(zip.open(p("s.zip")));
  EXPECT_FALSE(zip.extractAll(w("s"), {}));
  EXPECT_EQ(VRQTest::readFile(p("s/good.txt")), "good");
}

TEST_F(UpdateZip, AnEntryTooLargeForMemoryIsNotRead) {
  writeArchive(p("big.zip"), {{"huge.bin", std::string(Unzipper::kMaxInMemoryEntry + 1, '\0')}});
  Unzipper zip;
  ASSERT_TRUE(zip.open(p("big.zip")));
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(zip.readFile("huge.bin", bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST_F(UpdateZip, NoEntryLeavesTheFolderItIsExtractedInto) {
  const unsigned long link = 0120777ul << 16;
  struct Case {
    const char* what;
    Entry entry;
  } cases[] = {
      {"parent step", {"../x", "x"}},
      {"parent step inside", {"a/../../x", "x"}},
      {"absolute", {"/tmp/quenby-zip-escape", "x"}},
      {"backslash root", {"\\x", "x"}},
      {"drive", {"C:x", "x"}},
      {"backslash parent steps", {"a\\..\\..\\x", "x"}},
      {"link entry", {"link", "/etc/passwd", link}},
      {"through a present link", {"present/x", "x"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VRQTest::ScratchFolder scratch;
    const std::string target = scratch.file("target");
    ::mkdir(target.c_str(), 0755);
    ::mkdir(scratch.file("elsewhere").c_str(), 0755);
    ASSERT_EQ(::symlink(scratch.file("elsewhere").c_str(), (target + "/present").c_str()), 0);
    writeArchive(scratch.file("evil.zip"), {{"first.txt", "first"}, c.entry, {"after.txt", "after"}});
    Unzipper zip;
    ASSERT_TRUE(zip.open(scratch.file("evil.zip")));
    EXPECT_FALSE(zip.extractAll(std::wstring(target.begin(), target.end()), {}));
    EXPECT_EQ(VRQTest::readFile(target + "/first.txt"), "first");  // entries before it stay
    EXPECT_FALSE(present(target + "/after.txt"));
    EXPECT_FALSE(present(scratch.file("x")));
    EXPECT_FALSE(present(scratch.file("elsewhere/x")));
    EXPECT_FALSE(present("/tmp/quenby-zip-escape"));
    EXPECT_FALSE(present(target + "/link"));
  }
  EXPECT_NE(log().find("Unzipper: refused entry ../x"), std::string::npos);
}

}  // namespace
