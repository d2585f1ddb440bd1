/*
 * Archives are built here either by Zipper or entry by entry through minizip, then read back by
 * Unzipper, and the outcome is judged from return values, bytes, files on disk and the log. The
 * damage tests write a sound archive first, load it into a string, alter bytes at fixed header
 * offsets and write it back before opening it. They rely on extraction going through entries in
 * archive order: a good entry ahead of the bad one shows what stays on disk after a failure. In
 * each test the writer must be closed before reading starts, because the central directory is
 * written last.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>
#include <zip.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>

#include "EngineLogFixture.h"
#include "Update/Unzipper.h"
#include "Update/Zipper.h"
#include "support/ScopedTimeZone.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

using ASUScriptEngine::Unzipper;

// The tests fill this by position, so the order of the members matters: {"bad.txt",
// "0123456789abcdef", 0, 0} means attributes 0 and method 0, a stored entry.
struct Entry {
  std::string name;
  std::string data;
  // The high 16 bits hold a Unix file mode, which is how an entry can claim to be a symbolic link.
  unsigned long externalAttributes = 0;
  int method = Z_DEFLATED;
};

// An archive written entry by entry as given, names and attributes included,
// as a hostile archive can be.
void writeArchive(const std::string& path, const std::vector<Entry>& entries, const char* comment = nullptr) {
  // ASSERT macros return from the function they stand in, which therefore has to return void; a
  // failure ends the writing here, not the calling test.
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr);
  for (const Entry& e : entries) {
    zip_fileinfo info {};
    info.tmz_date.tm_year = 2010;
    // Months count from 0 in minizip, so 0 is January.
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
    // With method 0 these bytes land in the archive unchanged, which lets a test find an entry's
    // data by searching the file for its text.
    ASSERT_EQ(zipWriteInFileInZip(zip, e.data.data(), static_cast<unsigned>(e.data.size())), ZIP_OK);
    ASSERT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  // Closing writes the central directory and the end record; a null comment leaves the archive
  // without one.
  ASSERT_EQ(zipClose(zip, comment), ZIP_OK);
}

// lstat does not follow links, so a link counts as present even when its target is missing. With
// stat, a dangling link left by extraction would go unnoticed.
bool present(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

using UpdateZip = UpdateTest::WithEngineLog;

TEST_F(UpdateZip, WrittenEntriesReadBackWhole) {
  // Zip dates are local times without a zone. Pinning the zone makes the epoch value below come
  // out as 09:05:04 on any machine.
  VRQTest::ScopedTimeZone zone("UTC");
  const std::string exact(1024, 'x');
  const std::string big(5000, 'y');
  folder_.write("exact", exact);
  folder_.write("empty", "");
  folder_.write("big", big);
  struct utimbuf times {};
  // Zip times advance in steps of two seconds, so an even second survives the round trip; 09:05:05
  // could not come back exactly.
  times.actime = times.modtime = 1262423104;  // 2010-01-02 09:05:04 UTC
  ASSERT_EQ(::utime(p("big").c_str(), &times), 0);

  Zipper zipper;
  ASSERT_TRUE(zipper.open(p("out.zip"), false));
  EXPECT_TRUE(zipper.addFile(p("exact"), "dir/exact.bin", "", 2));
  EXPECT_TRUE(zipper.addFile(p("empty"), "empty.bin", "", 1));
  // The last argument 0 gives a stored entry: its method reads back as 0 and its compressed size
  // as the full 5000 bytes.
  EXPECT_TRUE(zipper.addFile(p("big"), "stored.bin", "a comment", 0));
  // A source that cannot be read fails its own call only; the archive still closes with 0 and
  // holds the three entries added before it.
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

  // locateFile makes the entry current, and getCurrentFileInfo then describes that one.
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
  // Extraction gives the file its entry's date, turned back into epoch seconds through the local
  // zone, so the time set with utime above returns unchanged.
  EXPECT_EQ(status.st_mtime, 1262423104);
}

TEST_F(UpdateZip, EdgeCasesOfReading) {
  writeArchive(p("none.zip"), {});
  Unzipper none;
  // minizip does not open an archive without entries; either way it shows none.
  none.open(p("none.zip"));
  EXPECT_EQ(none.getFileCount(), 0u);
  EXPECT_FALSE(none.goToFirstFile());
  // With no entry to extract the answer is false, not an empty success.
  EXPECT_FALSE(none.extractAll(L"/nowhere", {}));

  writeArchive(p("a.zip"), {{"META-INF/", ""}, {"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\n"},
                            {"skip.txt", "skip"}, {"keep.txt", "keep"}});
  Unzipper zip;
  ASSERT_TRUE(zip.open(p("a.zip")));
  // A folder entry: made by extraction, refused by streaming, no bytes read.
  struct Counter : Unzipper::DataProcessCallback {
    // The one counter serves both streaming calls below, so its total also shows whether the
    // refused folder entry passed on any bytes.
    unsigned long total = 0;
    bool processData(const unsigned char*, unsigned long length) override {
      total += length;
      return true;
    }
  } counter;
  EXPECT_FALSE(zip.extractFileTo("META-INF/", counter));
  ASSERT_TRUE(zip.locateFile("meta-inf/"));
  // Filled beforehand, so that the emptiness checked below shows that the read clears what the
  // vector held.
  std::vector<unsigned char> bytes{1, 2};
  // Reading an empty entry as the current one succeeds with no bytes, whereas readFile answers
  // false for an empty entry.
  EXPECT_TRUE(zip.readCurrentFile(bytes));
  EXPECT_TRUE(bytes.empty());
  // The folder entry is still current after being read, and the missing parent "single" is created
  // along with it.
  EXPECT_TRUE(zip.extractCurrentFile(p("single/META-INF/")));
  EXPECT_TRUE(present(p("single/META-INF")));
  EXPECT_TRUE(zip.extractFileTo("meta-inf/manifest.mf", counter));
  // "Manifest-Version: 1.0" is 21 characters and its newline makes 22, so the folder entry added
  // nothing.
  EXPECT_EQ(counter.total, 22u);

  const std::wstring target = w("out");
  // Names in the second argument are left out, and leaving one out does not make the extraction
  // fail.
  ASSERT_TRUE(zip.extractAll(target, {"skip.txt"}));
  EXPECT_EQ(VRQTest::readFile(p("out/keep.txt")), "keep");
  EXPECT_FALSE(present(p("out/skip.txt")));
  EXPECT_EQ(VRQTest::readFile(p("out/META-INF/MANIFEST.MF")), "Manifest-Version: 1.0\n");
}

// Opening an archive searches back from its end for the records that end
// its directory, through an archive's comment too: small and large archives,
// with comments up to the longest minizip looks behind (64 KB with the
// record), open and read back whole.
TEST_F(UpdateZip, TheDirectorysEndIsFoundBehindAnyComment) {
  std::string large(300 * 1024, '\0');
  // Bits 13 to 20 of the product become the byte, so the content varies along the file: i = 0
  // gives 0, i = 1 gives 187, i = 2 gives 119.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 2654435761u >> 13);
  // The end record takes 22 bytes itself, so the longest comment puts its start 65022 bytes before
  // the end of the file, still within 64 KB.
  for (const std::size_t commentSize : {std::size_t{0}, std::size_t{1000}, std::size_t{40000}, std::size_t{65000}}) {
    for (const bool big : {false, true}) {
      SCOPED_TRACE(std::to_string(commentSize) + (big ? " large" : " small"));
      const std::string comment(commentSize, 'c');
      const std::string path = p("commented.zip");
      std::remove(path.c_str());
      writeArchive(path,
                   {{"first.txt", "first"}, {"data.bin", big ? large : std::string("tiny")}, {"last.txt", "last"}},
                   comment.c_str());
      Unzipper zip;
      ASSERT_TRUE(zip.open(path));
      EXPECT_EQ(zip.getFileCount(), 3u);
      std::vector<unsigned char> bytes;
      ASSERT_TRUE(zip.locateFile("data.bin"));
      EXPECT_TRUE(zip.readCurrentFile(bytes));
      // Compared inside EXPECT_TRUE so that a mismatch does not print 300 KB of binary data.
      EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == (big ? large : std::string("tiny")));
      ASSERT_TRUE(zip.locateFile("last.txt"));
      EXPECT_TRUE(zip.readCurrentFile(bytes));
      EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "last");
    }
  }
}

// Entries are found by name in any order, whatever its case (the first of
// names that differ only in case), after the archive is opened again too.
TEST_F(UpdateZip, EntriesAreFoundByNameInAnyOrder) {
  writeArchive(p("n.zip"), {{"One.txt", "first one"}, {"two/Two.txt", "two"}, {"ONE.TXT", "second one"}});
  Unzipper zip;
  // The second round opens the same object again after close, so lookups must work from the new
  // opening and not depend on what the first one left.
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_TRUE(zip.open(p("n.zip")));
    // Names are compared with their folders: "two.txt" is not found although "two/Two.txt" is
    // there. "one.txt" matches two entries and yields the one written first.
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
  // The bad entry is stored, so its text can be found in the archive file and changed in place.
  writeArchive(p("c.zip"), {{"good.txt", "good"}, {"bad.txt", "0123456789abcdef", 0, 0}});
  std::string bytes = VRQTest::readFile(p("c.zip"));
  const std::string::size_type data = bytes.find("0123456789abcdef");
  ASSERT_NE(data, std::string::npos);
  // The '3' becomes 'X' while the length stays 16, so the offsets and sizes still agree and only
  // the CRC gives the change away.
  bytes[data + 3] = 'X';
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is opened below.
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
  // The rows add up to exactly 200000 bytes: the first 10000 take 88890, and 11111 rows of 10
  // bytes follow.
  for (int line = 0; big.size() < 200000; ++line) big += "row " + std::to_string(line) + "\n";
  writeArchive(p("s.zip"), {{"good.txt", "good"}, {"short.bin", big}});
  std::string bytes = VRQTest::readFile(p("s.zip"));
  // The name follows 30 fixed bytes in a local header and 46 in a central directory record. The
  // local header comes first in the file and the directory last, hence find for one and rfind for
  // the other.
  const std::string::size_type local = bytes.find("short.bin") - 30, central = bytes.rfind("short.bin") - 46;
  // These are the low bytes of the uncompressed size. 200000 is 0x30D40, so 0x40 becomes 0x41 and
  // both records promise 200001 bytes, one more than the data inflates to.
  for (const std::string::size_type at : {local + 22, central + 24}) ++bytes[at];
  std::ofstream(p("s.zip"), std::ios::binary) << bytes;
  Unzipper zip;
  ASSERT_TRUE(zip.open(p("s.zip")));
  EXPECT_FALSE(zip.extractAll(w("s"), {}));
  EXPECT_EQ(VRQTest::readFile(p("s/good.txt")), "good");
}

// An entry whose data is damaged, or does not end as its record gives it,
// fails each way of reading it (never a crash, never taken as whole), and
// its neighbour still reads.
TEST_F(UpdateZip, AnEntryNotMatchingItsRecordFailsEachWayOfReadingIt) {
  // The entry's fields in its local header and in the central directory.
  struct Fields {
    // Offsets into the archive's bytes: the start of the local header, the start of the directory
    // record, and the first byte of the entry's data.
    std::string::size_type local, central, data;
    std::uint32_t compressed;
  };
  // Adds to a 32-bit header field. memcpy is used because the field may lie at any alignment; zip
  // fields are little-endian, so this expects a little-endian machine. A negative delta works
  // through unsigned wrap-around: 5 plus -1 gives 4.
  auto change = [](std::string& b, std::string::size_type at, long delta) {
    std::uint32_t value = 0;
    std::memcpy(&value, &b[at], 4);
    value = static_cast<std::uint32_t>(value + delta);
    std::memcpy(&b[at], &value, 4);
  };
  using Spoil = std::function<void(std::string&, const Fields&)>;
  // Both copies of a field are changed alike, here and in the two helpers below, so the records
  // agree with each other and only the data contradicts them.
  auto crc = [&](std::string& b, const Fields& f) {
    change(b, f.local + 14, 1);
    change(b, f.central + 16, 1);
  };
  // Returns the spoiling function for a given delta. The inner lambda captures by value because it
  // outlives this call.
  auto compressedSize = [&](long delta) {
    return [=](std::string& b, const Fields& f) {
      change(b, f.local + 18, delta);
      change(b, f.central + 20, delta);
    };
  };
  auto size = [&](long delta) {
    return [=](std::string& b, const Fields& f) {
      change(b, f.local + 22, delta);
      change(b, f.central + 24, delta);
    };
  };
  // Flips one bit halfway through the data and keeps the length.
  auto flip = [](std::string& b, const Fields& f) { b[f.data + f.compressed / 2] ^= 0x10; };
  // A null spoil marks an entry left whole, the control case for its method. Cuts by a quarter are
  // computed inside a lambda, as the compressed size is known only once the archive is written.
  const struct {
    const char* what;
    int method;
    Spoil spoil;
  } cases[] = {
      {"deflated, whole", Z_DEFLATED, nullptr},
      {"deflated, its data cut short", Z_DEFLATED,
       [&](std::string& b, const Fields& f) { compressedSize(-static_cast<long>(f.compressed / 4))(b, f); }},
      {"deflated, its last byte cut off", Z_DEFLATED, compressedSize(-1)},
      {"deflated, a bit of its data flipped", Z_DEFLATED, flip},
      {"deflated, no deflate data at all",
       Z_DEFLATED, [](std::string& b, const Fields& f) { std::memset(&b[f.data], 0xff, f.compressed); }},
      {"deflated, another CRC recorded", Z_DEFLATED, crc},
      {"deflated, a larger size recorded", Z_DEFLATED, size(1)},
      {"deflated, a smaller size recorded", Z_DEFLATED, size(-1)},
      {"stored, whole", 0, nullptr},
      {"stored, a byte of its data changed", 0, flip},
      {"stored, its data cut short", 0,
       [&](std::string& b, const Fields& f) { compressedSize(-static_cast<long>(f.compressed / 4))(b, f); }},
      {"stored, another CRC recorded", 0, crc},
      {"stored, a larger size recorded", 0, size(1)},
      {"stored, a smaller size recorded", 0, size(-1)},
  };
  struct Collect : Unzipper::DataProcessCallback {
    bool processData(const unsigned char* data, unsigned long length) override {
      bytes.append(reinterpret_cast<const char*>(data), length);
      return true;
    }
    std::string bytes;
  };
  int round = 0;
  // Data in the block its local header came in, and data read apart.
  for (const std::size_t length : {std::size_t(20000), std::size_t(400000)}) {
    std::string big;
    // The multiplication and remainder scatter the row numbers (0, 7919, 15838, ...), so the text
    // compresses less well than counting rows would.
    for (int line = 0; big.size() < length; ++line) big += "row " + std::to_string(line * 7919 % 100003) + "\n";
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(length);
      // Both names use the same number, because the first declarator is complete before round++
      // runs in the second. Each case thus gets its own archive and folder.
      const std::string zip = p(std::to_string(round) + ".zip"), out = std::to_string(round++) + "/";
      writeArchive(zip, {{"good.txt", "good"}, {"x.bin", big, 0, c.method}});
      std::string bytes = VRQTest::readFile(zip);
      Fields f {bytes.find("x.bin") - 30, bytes.rfind("x.bin") - 46, 0, 0};
      std::memcpy(&f.compressed, &bytes[f.local + 18], 4);
      // The data starts after the 30 fixed bytes, the 5 characters of "x.bin" and the extra field,
      // whose 16-bit length is put together from bytes 28 and 29, low byte first.
      f.data = f.local + 30 + 5 + (static_cast<unsigned char>(bytes[f.local + 28]) |
                                   static_cast<unsigned char>(bytes[f.local + 29]) << 8);
      // Guards the choice of lengths: the compressed data must exceed one chunk in the long round
      // and fit in one in the short round, or both rounds would test the same path.
      if (c.method == Z_DEFLATED && !c.spoil) { EXPECT_EQ(f.compressed > ZipEntryFiles::kChunkSize, length == 400000); }
      if (c.spoil) c.spoil(bytes, f);
      std::ofstream(zip, std::ios::binary | std::ios::trunc) << bytes;
      const bool whole = !c.spoil;

      Unzipper unzipper;
      ASSERT_TRUE(unzipper.open(zip));
      EXPECT_EQ(unzipper.extractAll(w(out), {}), whole);
      if (whole) { EXPECT_TRUE(VRQTest::readFile(p(out + "x.bin")) == big); }
      std::vector<unsigned char> read;
      EXPECT_EQ(unzipper.readFile("x.bin", read), whole);
      // A failed readFile must leave no partial data behind.
      EXPECT_EQ(read.size(), whole ? big.size() : 0u);
      Collect streamed;
      EXPECT_EQ(unzipper.extractFileTo("x.bin", streamed), whole);
      // For a damaged entry only the return value is checked, not what the callback had received
      // by then.
      if (whole) { EXPECT_TRUE(streamed.bytes == big); }
      // The same Unzipper has just failed three times in the damaged cases and must still read
      // another entry.
      EXPECT_TRUE(unzipper.readFile("good.txt", read));
    }
  }
  // The inflater's findings are named in the log.
  EXPECT_NE(log().find("Unzipper: entry x.bin is damaged: its data does not match its record"), std::string::npos);
}

TEST_F(UpdateZip, AnEntryTooLargeForMemoryIsNotRead) {
  // One byte over the limit. The zeros deflate to very little, so it is the entry's full size that
  // counts, not the archive's.
  writeArchive(p("big.zip"), {{"huge.bin", std::string(Unzipper::kMaxInMemoryEntry + 1, '\0')}});
  Unzipper zip;
  ASSERT_TRUE(zip.open(p("big.zip")));
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(zip.readFile("huge.bin", bytes));
  EXPECT_TRUE(bytes.empty());
}

TEST_F(UpdateZip, NoEntryLeavesTheFolderItIsExtractedInto) {
  // Octal 0120000 is the file type of a symbolic link and 0777 its permissions; shifted into the
  // high word this gives 0xA1FF0000. Such an entry's data is the link's target.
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
    // The target lies one level inside the scratch folder, so "../x" and "a/../../x" would both
    // land at the scratch folder's own "x", where the test can look for them.
    const std::string target = scratch.file("target");
    ::mkdir(target.c_str(), 0755);
    ::mkdir(scratch.file("elsewhere").c_str(), 0755);
    // A link already in the target leads outside it, so "present/x" has a harmless name and yet
    // would write to elsewhere/x.
    ASSERT_EQ(::symlink(scratch.file("elsewhere").c_str(), (target + "/present").c_str()), 0);
    writeArchive(scratch.file("evil.zip"), {{"first.txt", "first"}, c.entry, {"after.txt", "after"}});
    Unzipper zip;
    ASSERT_TRUE(zip.open(scratch.file("evil.zip")));
    // The refused entry ends the extraction: what came before it stays, and after.txt is not
    // reached.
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
