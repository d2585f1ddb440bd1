// Setup's payloads: the private temporary folder, the resources written
// into it, and the zips unpacked.

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <thread>

#include <kernel/library.h>
#include <kernel/resources.h>
#include <kernel/utf8.h>

#include "SetupWorld.h"
#include "Setup/ExtractionManager.h"
#include "Setup/PropertyPage.h"
#include "Setup/Unzipper.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::Setup::ExtractBinaryException;
using VRQ::Setup::ExtractionManager;
using VRQ::Setup::UnzipBinaryException;

struct Extraction : SetupTest::SetupWorld {
  // A program whose resources are `entries` (id -> content).
  void useResources(const std::map<int, std::string>& entries) {
    std::vector<win::ResourceEntry> table;
    for (const auto& e : entries) table.push_back(win::ResourceEntry{"BINARY", static_cast<WORD>(e.first), e.second});
    const std::string file = scratch_.path() + "/resources";
    std::remove(file.c_str());
    ASSERT_TRUE(win::appendResourceTable(file, table));
    win::useResourceFile(file);
  }
};

TEST_F(Extraction, TheTemporaryFolderIsNewPrivateAndGoneAtTheEnd) {
  const std::string first = win::toUtf8(ExtractionManager::instance().getTempPath());
  struct stat info {};
  ASSERT_EQ(::stat(first.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(first.find(tempFolder() + "/vrq"), 0u) << first;
  EXPECT_EQ(first.substr(first.size() - 5), ".tmp/");
  useResources({{138, "engine package"}});
  ExtractionManager::instance().extractIsScript();
  ExtractionManager::destroyInstance();
  EXPECT_TRUE(SetupTest::tree(tempFolder()).empty()) << "gone with what was written into it";
  const std::string second = win::toUtf8(ExtractionManager::instance().getTempPath());
  EXPECT_NE(second, first);
}

// A process id that no process has any longer.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

// A run killed (SIGKILL) leaves its folder with what it wrote there, its
// lock gone with it: the next run removes it. A folder whose lock is held or
// whose process lives is left alone, as are names that are not a run's and
// links, which are not followed.
TEST_F(Extraction, TheFolderOfAKilledRunGoesWithTheNextRun) {
  const std::string temp = tempFolder() + "/";
  const std::string outside = scratch_.path() + "/outside";
  ::mkdir(outside.c_str(), 0700);
  VRQTest::writeFile(outside + "/kept", "x");
  const pid_t ended = endedProcess();
  const std::string killed = "vrq" + std::to_string(ended) + "-1A2B3C4D.tmp";
  const std::string held = "vrq" + std::to_string(endedProcess()) + "-0000BEEF.tmp";
  const std::string living = "vrq" + std::to_string(::getppid()) + "-00C0FFEE.tmp";
  const std::string link = "vrq" + std::to_string(ended) + "-0000AAAA.tmp";
  const std::vector<std::string> others = {held, living, "vrqC0DE.tmp", "vrq-12.tmp", "vrq12-.tmp", "vrq12-XY.tmp"};
  for (const std::string& name : std::vector<std::string>{killed, held, living, "vrqC0DE.tmp", "vrq-12.tmp",
                                                          "vrq12-.tmp", "vrq12-XY.tmp"}) {
    ASSERT_EQ(::mkdir((temp + name).c_str(), 0700), 0) << name;
    VRQTest::writeFile(temp + name + "/VRQFiles.zip", "payload");
  }
  ASSERT_EQ(::mkdir((temp + killed + "/lib").c_str(), 0700), 0);
  VRQTest::writeFile(temp + killed + "/lib/msi.dll", "library");
  ASSERT_EQ(::symlink(outside.c_str(), (temp + link).c_str()), 0);
  ASSERT_EQ(::symlink(outside.c_str(), (temp + killed + "/out").c_str()), 0);
  const int lock = ::open((temp + held).c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::flock(lock, LOCK_EX), 0);

  const std::string mine = win::toUtf8(ExtractionManager::instance().getTempPath());
  struct stat info {};
  EXPECT_NE(::lstat((temp + killed).c_str(), &info), 0) << "the killed run's folder is gone";
  for (const std::string& name : others)
    EXPECT_EQ(VRQTest::readFile(temp + name + "/VRQFiles.zip"), "payload") << name << " is kept";
  EXPECT_EQ(::lstat((temp + link).c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  EXPECT_EQ(VRQTest::readFile(outside + "/kept"), "x") << "nothing through a link";
  EXPECT_EQ(mine.find(temp + "vrq" + std::to_string(::getpid()) + "-"), 0u) << mine;
  ::close(lock);

  // This run, killed in its turn, is cleaned by a run after it.
  ExtractionManager::destroyInstance();
  const std::string again = "vrq" + std::to_string(ended) + "-00000001.tmp";
  ASSERT_EQ(::mkdir((temp + again).c_str(), 0700), 0);
  ExtractionManager::instance();
  EXPECT_NE(::lstat((temp + again).c_str(), &info), 0);
  EXPECT_NE(::lstat((temp + held).c_str(), &info), 0) << "its lock ended";
}

TEST_F(Extraction, ResourcesAreWrittenByteForByteUnderTheirNames) {
  const std::string binary("\x00\x01\xff\x7f" "data", 8);
  // A large one starting inside a page, as a payload does.
  std::string large((5 << 19) + 7, '\0');
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>(i * 131 % 251);
  useResources({{131, binary}, {137, large}, {138, "engine"}, {132, "gdi"}, {139, "shl"}});
  ExtractionManager& extraction = ExtractionManager::instance();
  const std::string temp = win::toUtf8(extraction.getTempPath());
  EXPECT_EQ(extraction.extractVRQZipFile(), win::fromUtf8(temp + "VRQFiles.zip"));
  EXPECT_EQ(VRQTest::readFile(temp + "VRQFiles.zip"), binary);
  EXPECT_TRUE(VRQTest::readFile(win::toUtf8(extraction.extractMsXml3())) == large);
  EXPECT_EQ(VRQTest::readFile(win::toUtf8(extraction.extractIsScript())), "engine");
  EXPECT_EQ(win::toUtf8(extraction.extractGdiPlus()), temp + "gdiplus.dll");
  EXPECT_EQ(win::toUtf8(extraction.extractShlWapi()), temp + "shlwapi.dll");
  EXPECT_TRUE(extraction.deleteVRQZipFile());
  EXPECT_FALSE(VRQTest::fileExists(temp + "VRQFiles.zip"));
  EXPECT_FALSE(extraction.deleteVRQZipFile()) << "nothing left to delete";
}

// The zip deleted on a thread of its own: gone once waited for, written
// again whole when asked for again, and the folder still goes at the end.
TEST_F(Extraction, TheZipDeletedAsideIsGoneAndMayBeWrittenAgain) {
  useResources({{131, std::string(3 << 20, 'z')}});
  ExtractionManager& extraction = ExtractionManager::instance();
  const std::string zip = win::toUtf8(extraction.extractVRQZipFile());
  extraction.deleteVRQZipFileAside();
  extraction.deleteVRQZipFileAside();  // nothing left: no second deletion
  EXPECT_FALSE(extraction.deleteVRQZipFile());
  EXPECT_EQ(win::toUtf8(extraction.extractVRQZipFile()), zip);
  EXPECT_EQ(VRQTest::readFile(zip).size(), std::size_t{3} << 20) << "the earlier deletion took nothing of it";
  extraction.deleteVRQZipFileAside();
  ExtractionManager::destroyInstance();
  EXPECT_FALSE(VRQTest::fileExists(zip));
  EXPECT_TRUE(SetupTest::tree(tempFolder()).empty());
}

// Bytes that barely compress, so that inflating them takes a while.
std::string noise(std::size_t size, unsigned seed) {
  std::string out(size, '\0');
  for (char& c : out) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 24);
  }
  return out;
}

// A resource is found where it lies in the program's file, so that it can
// be read in place.
TEST_F(Extraction, AResourceIsFoundWhereItLiesInItsFile) {
  useResources({{130, "setup files"}, {131, "product files"}});
  HRSRC resource = FindResourceW(nullptr, MAKEINTRESOURCEW(131), L"BINARY");
  ASSERT_NE(resource, nullptr);
  std::string file;
  std::uint64_t offset = 0;
  ASSERT_TRUE(win::resourceLocation(resource, &file, &offset));
  EXPECT_EQ(file, scratch_.path() + "/resources");
  EXPECT_EQ(VRQTest::readFile(file).substr(offset, 13), "product files");
  EXPECT_FALSE(win::resourceLocation(nullptr, &file, &offset));
}

// A silent run's product files unpacked ahead on their own thread, read in
// place from the program's resource: into the setup files' folder once those
// lie there, never written out as an archive, each entry given as extractAll
// gives it; begun once however often asked.
TEST_F(Extraction, ProductFilesUnpackedAheadComeFromTheResourceInPlace) {
  const std::map<std::string, std::string> product{
      {"bin/quenby", noise(400 * 1024, 3)}, {"lang/Strings.en.properties", "A=a\n"}, {"tobrin", "launcher"}};
  SetupTest::writeZip(scratch_.path() + "/product.zip", product);
  SetupTest::writeZip(scratch_.path() + "/setup.zip", {{"standard.icf", "[Setup]\n"}});
  useResources({{130, VRQTest::readFile(scratch_.path() + "/setup.zip")},
                {131, VRQTest::readFile(scratch_.path() + "/product.zip")}});
  ExtractionManager& extraction = ExtractionManager::instance();
  EXPECT_FALSE(extraction.unpacksVRQFilesAhead());
  extraction.beginUnpackingVRQFiles();
  extraction.beginUnpackingVRQFiles();
  EXPECT_TRUE(extraction.unpacksVRQFilesAhead());
  const std::string temp = win::toUtf8(extraction.extractSetupFiles());
  std::vector<VRQ::Setup::UnpackedEntry> unpacked;
  EXPECT_TRUE(extraction.takeVRQFilesUnpackedAhead(&unpacked));
  EXPECT_FALSE(extraction.unpacksVRQFilesAhead()) << "taken once";
  std::map<std::string, std::string> expected = product;
  expected["standard.icf"] = "[Setup]\n";
  EXPECT_EQ(SetupTest::tree(temp), expected) << "no archive written beside them";
  ASSERT_EQ(unpacked.size(), product.size());
  for (const VRQ::Setup::UnpackedEntry& entry : unpacked) {
    const std::string& content = product.at(entry.name);
    EXPECT_EQ(entry.size, content.size()) << entry.name;
    EXPECT_EQ(entry.crc, crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())));
  }
}

// Product files landing where a setup file does wait for the setup files
// and overwrite them, as at the install; archives that lie apart need not.
TEST_F(Extraction, ProductFilesMeetingTheSetupFilesComeAfterThem) {
  SetupTest::writeZip(scratch_.path() + "/setup.zip", {{"standard.icf", "[Setup]\n"}, {"shared.txt", "setup's"}});
  SetupTest::writeZip(scratch_.path() + "/product.zip", {{"shared.txt", "product's"}, {"tobrin", "launcher"}});
  for (int run = 0; run < 5; ++run) {
    useResources({{130, VRQTest::readFile(scratch_.path() + "/setup.zip")},
                  {131, VRQTest::readFile(scratch_.path() + "/product.zip")}});
    ExtractionManager& extraction = ExtractionManager::instance();
    extraction.beginUnpackingVRQFiles();
    const std::string temp = win::toUtf8(extraction.extractSetupFiles());
    EXPECT_TRUE(extraction.takeVRQFilesUnpackedAhead(nullptr));
    EXPECT_EQ(VRQTest::readFile(temp + "shared.txt"), "product's") << "run " << run;
    ExtractionManager::destroyInstance();
  }
}

// Two archives meet where an entry of one lands on a file of the other,
// however either spells it, or on a folder the other makes; folders both make
// are no meeting.
TEST_F(Extraction, ArchivesMeetWhereOneLandsOnTheOthersFile) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> one, other;
    bool meet;
  } cases[] = {
      {"apart", {{"a.txt", "a"}, {"sub/b.txt", "b"}}, {{"c.txt", "c"}, {"other/d.txt", "d"}}, false},
      {"a folder both make", {{"sub/a.txt", "a"}}, {{"sub/b.txt", "b"}, {"sub/", ""}}, false},
      {"one file", {{"x.txt", "1"}}, {{"y.txt", "2"}, {"x.txt", "3"}}, true},
      {"one file spelled otherwise", {{"sub\\x.txt", "1"}}, {{"sub/./x.txt", "2"}}, true},
      {"a file where the other makes a folder", {{"bin", "file"}}, {{"bin/quenby", "program"}}, true},
      {"a folder where the other has a file", {{"bin/quenby", "program"}}, {{"bin", "file"}}, true},
      {"a folder entry on a file", {{"bin/", ""}}, {{"bin", "file"}}, true},
      {"a nameless entry", {{"", "x"}}, {{"a.txt", "a"}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetupTest::writeZipInOrder(scratch_.path() + "/one.zip", c.one);
    SetupTest::writeZipInOrder(scratch_.path() + "/other.zip", c.other);
    VRQ::Unzipper one, other;
    ASSERT_TRUE(one.open(scratch_.path() + "/one.zip"));
    ASSERT_TRUE(other.open(scratch_.path() + "/other.zip"));
    EXPECT_EQ(VRQ::Setup::archivesShareAPath(one, other), c.meet);
    EXPECT_EQ(VRQ::Setup::archivesShareAPath(other, one), c.meet);
  }
}

// What an unpacking begun ahead gives when it cannot be done: a missing
// resource throws as a failed writing of the archive does; a damaged one, or
// one taken with no setup files' folder to go to, gives false; one still
// waiting when the manager ends unpacks nothing and holds up nothing.
TEST_F(Extraction, AnUnpackingBegunAheadThatCannotBeDoneSaysSo) {
  SetupTest::writeZip(scratch_.path() + "/setup.zip", {{"standard.icf", "[Setup]\n"}});
  SetupTest::writeZip(scratch_.path() + "/product.zip", {{"tobrin", "launcher"}});
  const std::string setupFiles = VRQTest::readFile(scratch_.path() + "/setup.zip");
  const std::string productFiles = VRQTest::readFile(scratch_.path() + "/product.zip");
  {
    VRQTest::ScopedCapture capture("ERROR");
    useResources({{130, setupFiles}});
    ExtractionManager& extraction = ExtractionManager::instance();
    extraction.beginUnpackingVRQFiles();
    extraction.extractSetupFiles();
    EXPECT_THROW(extraction.takeVRQFilesUnpackedAhead(nullptr), ExtractBinaryException);
    ExtractionManager::destroyInstance();
  }
  {
    useResources({{130, setupFiles}, {131, "no zip at all"}});
    ExtractionManager& extraction = ExtractionManager::instance();
    extraction.beginUnpackingVRQFiles();
    extraction.extractSetupFiles();
    EXPECT_FALSE(extraction.takeVRQFilesUnpackedAhead(nullptr));
    ExtractionManager::destroyInstance();
  }
  // Without setup files to hold them against, the product files wait for
  // their folder.
  useResources({{131, productFiles}});
  {
    ExtractionManager& extraction = ExtractionManager::instance();
    extraction.beginUnpackingVRQFiles();
    EXPECT_FALSE(extraction.takeVRQFilesUnpackedAhead(nullptr)) << "no folder to unpack into yet";
    EXPECT_TRUE(SetupTest::tree(tempFolder()).empty());
    ExtractionManager::destroyInstance();
  }
  ExtractionManager::instance().beginUnpackingVRQFiles();
  ExtractionManager::destroyInstance();
  EXPECT_TRUE(SetupTest::tree(tempFolder()).empty()) << "nothing unpacked, the folder gone";
}

TEST_F(Extraction, TheRedistributableIsChosenByTheWindowsVersionClass) {
  useResources({{133, "for 98 and Me"}, {134, "for NT 4.0 and 2000"}});
  const struct {
    int windowsClass;
    const char* content;
  } cases[] = {{2, "for NT 4.0 and 2000"}, {3, "for 98 and Me"}, {4, "for 98 and Me"}, {5, "for NT 4.0 and 2000"},
               {0, nullptr}, {1, nullptr}, {6, nullptr}};
  for (const auto& c : cases) {
    ExtractionManager::destroyInstance();
    VRQTest::ScopedCapture capture("ERROR");
    if (c.content != nullptr) {
      EXPECT_EQ(VRQTest::readFile(win::toUtf8(ExtractionManager::instance().extractInstMsi(c.windowsClass))),
                c.content);
    } else {
      EXPECT_THROW(ExtractionManager::instance().extractInstMsi(c.windowsClass), ExtractBinaryException)
          << c.windowsClass;
      EXPECT_TRUE(capture.logger().contains("resourceID != -1")) << c.windowsClass;
    }
  }
}

TEST_F(Extraction, ACorruptSetupFilesResourceKeepsItsZip) {
  useResources({{130, "no zip at all"}});
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_THROW(ExtractionManager::instance().extractSetupFiles(), UnzipBinaryException);
  EXPECT_EQ(capture.logger().linesWith("Throwing UnzipBinaryException() : ").size(), 1u);
  EXPECT_EQ(VRQTest::readFile(win::toUtf8(ExtractionManager::instance().getTempPath()) + "SetupFiles.zip"),
            "no zip at all");
  EXPECT_TRUE(ExtractionManager::instance().getSetupFilesPath().empty());
}

TEST_F(Extraction, AMissingResourceThrows) {
  useResources({});
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_THROW(ExtractionManager::instance().extractSetupFiles(), ExtractBinaryException);
  EXPECT_EQ(capture.logger().linesWith("Throwing ExtractBinaryException() : ").size(), 1u);
}

TEST_F(Extraction, DeletingTheSetupFilesBeforeTheyAreWrittenAnswersFalse) {
  EXPECT_FALSE(ExtractionManager::instance().deleteSetupFiles());
}

TEST_F(Extraction, SetupFilesAreUnpackedIntoTheTemporaryFolderWhoseNameHasBlanks) {
  const std::string blanks = tempFolder() + "/with blanks";
  ::mkdir(blanks.c_str(), 0700);
  ::setenv("TMPDIR", blanks.c_str(), 1);
  usePayloads();
  const std::wstring files = ExtractionManager::instance().extractSetupFiles();
  EXPECT_EQ(win::toUtf8(files).find(blanks + "/vrq"), 0u);
  EXPECT_TRUE(VRQTest::fileExists(win::toUtf8(files) + "Corvane Orvelle.msi"));
  EXPECT_FALSE(VRQTest::fileExists(win::toUtf8(files) + "SetupFiles.zip")) << "the zip is deleted";
  EXPECT_TRUE(ExtractionManager::instance().deleteSetupFiles());
  ExtractionManager::destroyInstance();
}

struct RecordingPage : VRQ::Setup::PropertyPage {
  std::vector<std::string> calls;
  std::wstring getSkinFileName() override { return L""; }
  void populateResourceNameValueMap(VRQ::Setup::PageManager&) override {}
  int onInstallerProgressReset(int total, VRQ::Setup::ProgressBarDirection::Enum direction, bool executing) override {
    calls.push_back("reset " + std::to_string(total) + " " + std::to_string(direction) + (executing ? " 1" : " 0"));
    return 1;
  }
  int onInstallerProgressReport(int ticks) override {
    calls.push_back("report " + std::to_string(ticks));
    return 1;
  }
};

TEST_F(Extraction, UnpackingAllEntriesReportsItsProgressToThePage) {
  const std::string zip = scratch_.path() + "/two.zip";
  SetupTest::writeZip(zip, {{"a.txt", "A"}, {"sub/b.txt", "B"}});
  VRQ::Unzipper unzipper;
  ASSERT_TRUE(unzipper.open(zip));
  RecordingPage page;
  EXPECT_TRUE(VRQ::Setup::extractAll(win::fromUtf8(prefix()), &unzipper, &page));
  EXPECT_EQ(page.calls, (std::vector<std::string>{"reset 2 1 1", "report 1", "report 1", "reset 0 1 0"}));
  EXPECT_EQ(SetupTest::tree(prefix()), (std::map<std::string, std::string>{{"a.txt", "A"}, {"sub/b.txt", "B"}}));
}

// Many entries sharing folders that do not exist yet, as the installation's
// payload has them: every one unpacked whole, each reported once.
TEST_F(Extraction, ManyEntriesInNewFoldersAreAllUnpackedAndReported) {
  const std::string zip = scratch_.path() + "/many.zip";
  std::map<std::string, std::string> entries;
  for (int i = 0; i < 120; ++i)
    entries["d" + std::to_string(i % 4) + "/e" + std::to_string(i % 3) + "/f" + std::to_string(i) + ".txt"] =
        std::string(static_cast<std::size_t>(i) * 997, static_cast<char>('a' + i % 26));
  SetupTest::writeZip(zip, entries);
  std::vector<std::string> expected{"reset 120 1 1"};
  expected.insert(expected.end(), 120, "report 1");
  expected.push_back("reset 0 1 0");
  std::vector<VRQ::Setup::UnpackedEntry> unpacked;
  // However many readers share the entries out; 0 is as many as the
  // processors allow.
  for (const int readers : {1, 2, 3, 4, 0}) {
    SCOPED_TRACE(testing::Message() << readers << " readers");
    std::filesystem::remove_all(prefix());
    ::mkdir(prefix().c_str(), 0700);
    VRQ::Unzipper unzipper;
    ASSERT_TRUE(unzipper.open(zip));
    RecordingPage page;
    EXPECT_TRUE(VRQ::Setup::extractAll(win::fromUtf8(prefix()), &unzipper, &page, &unpacked, readers));
    EXPECT_EQ(page.calls, expected);
    EXPECT_EQ(SetupTest::tree(prefix()), entries);
  }
  // What each entry held, in the archive's order, for the installer's list.
  ASSERT_EQ(unpacked.size(), entries.size());
  std::string list;
  for (const VRQ::Setup::UnpackedEntry& entry : unpacked) {
    const std::string& content = entries.at(entry.name);
    EXPECT_EQ(entry.size, content.size()) << entry.name;
    EXPECT_EQ(entry.crc, crc32(0, reinterpret_cast<const Bytef*>(content.data()), static_cast<uInt>(content.size())))
        << entry.name;
    list += entry.name + "|" + std::to_string(entry.size) + "|" + std::to_string(entry.crc) + "\n";
  }
  const std::string folder = scratch_.path() + "/listed";
  ::mkdir(folder.c_str(), 0700);
  EXPECT_TRUE(VRQ::Setup::writeSourceChecksums(win::fromUtf8(folder), unpacked));
  EXPECT_EQ(VRQTest::readFile(folder + "/SourceFiles.crc"), list);
  EXPECT_FALSE(VRQ::Setup::writeSourceChecksums(win::fromUtf8(folder + "/missing"), unpacked));
}

// An entry refused among many: the unpacking fails, and nothing is written
// outside the folder.
TEST_F(Extraction, AnEntryLeavingTheFolderAmongManyFailsTheUnpacking) {
  const std::string zip = scratch_.path() + "/escape.zip";
  std::map<std::string, std::string> entries;
  for (int i = 0; i < 40; ++i) entries["sub/f" + std::to_string(i) + ".txt"] = std::string(4096, 'x');
  entries["../outside.txt"] = "escaped";
  SetupTest::writeZip(zip, entries);
  VRQ::Unzipper unzipper;
  ASSERT_TRUE(unzipper.open(zip));
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_FALSE(VRQ::Setup::extractAll(win::fromUtf8(prefix()), &unzipper, nullptr));
  EXPECT_FALSE(VRQTest::fileExists(prefix() + "/../outside.txt"));
}

// A folder of the destination that is a link to elsewhere: an entry below
// it is refused whichever reader takes it, and nothing lands elsewhere; the
// entries beside it are not written through the link either.
TEST_F(Extraction, AnEntryThroughALinkUnderTheDestinationIsRefused) {
  const std::string elsewhere = scratch_.path() + "/elsewhere";
  ASSERT_EQ(::mkdir(elsewhere.c_str(), 0700), 0);
  ASSERT_EQ(::symlink(elsewhere.c_str(), (prefix() + "/through").c_str()), 0);
  const std::vector<std::map<std::string, std::string>> archives{
      {{"through/one.txt", "escaped"}},
      {{"a.txt", std::string(1 << 16, 'a')}, {"sub/b.txt", "B"}, {"through/deep/two.txt", "escaped"},
       {"z.txt", "Z"}},
  };
  for (std::size_t i = 0; i < archives.size(); ++i) {
    SCOPED_TRACE(i);
    const std::string zip = scratch_.path() + "/link" + std::to_string(i) + ".zip";
    SetupTest::writeZip(zip, archives[i]);
    VRQ::Unzipper unzipper;
    ASSERT_TRUE(unzipper.open(zip));
    VRQTest::ScopedCapture capture("ERROR");
    EXPECT_FALSE(VRQ::Setup::extractAll(win::fromUtf8(prefix()), &unzipper, nullptr));
    EXPECT_TRUE(SetupTest::tree(elsewhere).empty());
    EXPECT_FALSE(VRQ::Setup::unzip(win::fromUtf8(zip), win::fromUtf8(prefix())));
    EXPECT_TRUE(SetupTest::tree(elsewhere).empty());
  }
}

// An entry whose data does not match its record (its bytes, its CRC or its
// size) fails the unpacking on either path; whole, the same archive unpacks
// byte for byte. The entry spans several of the reader's chunks.
TEST_F(Extraction, AnEntryNotMatchingItsRecordFailsTheUnpacking) {
  std::string big;
  for (int line = 0; big.size() < 300000; ++line) big += "line " + std::to_string(line * 7919 % 100003) + "\n";
  const std::map<std::string, std::string> entries{{"a.txt", "A"}, {"big.bin", big}, {"z.txt", "Z"}};
  const std::string whole = scratch_.path() + "/whole.zip";
  SetupTest::writeZip(whole, entries);
  const std::string bytes = VRQTest::readFile(whole);
  const std::string::size_type local = bytes.find("big.bin") - 30, central = bytes.rfind("big.bin") - 46;
  auto field = [&](std::string& b, std::string::size_type at, long delta) {
    std::uint32_t value = 0;
    std::memcpy(&value, &b[at], 4);
    value = static_cast<std::uint32_t>(value + delta);
    std::memcpy(&b[at], &value, 4);
  };
  std::uint32_t compressed = 0;
  std::memcpy(&compressed, &bytes[local + 18], 4);
  const std::size_t data = local + 30 + 7 + (static_cast<unsigned char>(bytes[local + 28]) |
                                              static_cast<unsigned char>(bytes[local + 29]) << 8);
  const struct {
    const char* what;
    std::function<void(std::string&)> spoil;
  } cases[] = {
      {"whole", [](std::string&) {}},
      {"a byte of its data changed", [&](std::string& b) { b[data + compressed / 2] ^= 0x55; }},
      {"its data cut short", [&](std::string& b) {
         field(b, local + 18, -1000);
         field(b, central + 20, -1000);
       }},
      {"no deflate data at all", [&](std::string& b) { std::memset(&b[data], 0xff, compressed); }},
      {"another CRC recorded", [&](std::string& b) {
         field(b, local + 14, 1);
         field(b, central + 16, 1);
       }},
      {"a larger size recorded", [&](std::string& b) {
         field(b, local + 22, 1);
         field(b, central + 24, 1);
       }},
      {"a smaller size recorded", [&](std::string& b) {
         field(b, local + 22, -1);
         field(b, central + 24, -1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string spoilt = bytes;
    c.spoil(spoilt);
    const bool good = spoilt == bytes;
    const std::string zip = scratch_.path() + "/spoilt.zip";
    VRQTest::writeFile(zip, spoilt);
    for (int path = 0; path < 2; ++path) {
      SCOPED_TRACE(path == 0 ? "two readers" : "one reader");
      std::filesystem::remove_all(prefix() + "/big.bin");
      VRQTest::ScopedCapture capture("ERROR");
      bool ok = false;
      if (path == 0) {
        VRQ::Unzipper unzipper;
        ASSERT_TRUE(unzipper.open(zip));
        ok = VRQ::Setup::extractAll(win::fromUtf8(prefix()), &unzipper, nullptr);
      } else {
        ok = VRQ::Setup::unzip(win::fromUtf8(zip), win::fromUtf8(prefix()));
      }
      EXPECT_EQ(ok, good);
      if (good) {
        EXPECT_EQ(SetupTest::tree(prefix()), entries);
      }
    }
  }
}

// An archive naming one path twice, the two entries side by side as the two
// readers would take them: the later entry wins, as on one reader, and each
// file holds one entry's bytes whole, never a mix of the two.
TEST_F(Extraction, APathNamedTwiceHoldsTheLaterEntry) {
  const std::string first = noise(1 << 20, 1), later = noise(1 << 20, 2);
  const std::vector<std::pair<std::string, std::string>> entries{
      {"dup.bin", first},          {"dup.bin", later},        {"sub/x.txt", "earlier x"}, {"sub\\x.txt", "later x"},
      {"sub/./y.txt", "earlier y"}, {"sub//y.txt", "later y"}, {"other.txt", "other"}};
  const std::string zip = scratch_.path() + "/twice.zip";
  SetupTest::writeZipInOrder(zip, entries);
  for (int run = 0; run < 3; ++run) {
    VRQ::Unzipper unzipper;
    ASSERT_TRUE(unzipper.open(zip));
    RecordingPage page;
    EXPECT_TRUE(VRQ::Setup::extractAll(win::fromUtf8(prefix()), &unzipper, &page));
    EXPECT_EQ(page.calls.size(), entries.size() + 2) << "each entry reported once";
    const std::map<std::string, std::string> tree = SetupTest::tree(prefix());
    EXPECT_EQ(tree.size(), 4u);
    EXPECT_TRUE(tree.count("dup.bin") == 1 && tree.at("dup.bin") == later) << "run " << run;
    EXPECT_EQ(tree.count("sub/x.txt") ? tree.at("sub/x.txt") : "", "later x");
    EXPECT_EQ(tree.count("sub/y.txt") ? tree.at("sub/y.txt") : "", "later y");
    EXPECT_EQ(tree.count("other.txt") ? tree.at("other.txt") : "", "other");
  }
}

// The second reader leaves the first one's processor when another may take
// it, and may then run anywhere the process may; with one processor, or one
// it may not run on, it stays.
TEST(ExtractionReaders, TheSecondReaderStepsOffTheFirstOnesProcessorOnly) {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  ASSERT_EQ(::sched_getaffinity(0, sizeof allowed, &allowed), 0);
  std::vector<int> processors;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) processors.push_back(cpu);
  if (processors.size() < 2) GTEST_SKIP() << "one processor";
  std::thread([&] {
    cpu_set_t pair;
    CPU_ZERO(&pair);
    CPU_SET(processors[0], &pair);
    CPU_SET(processors[1], &pair);
    ASSERT_EQ(::sched_setaffinity(0, sizeof pair, &pair), 0);
    EXPECT_EQ(VRQ::Setup::stepOffProcessor(processors[0]), processors[1]);
    EXPECT_EQ(VRQ::Setup::stepOffProcessor(processors[1]), processors[0]);
    cpu_set_t after;
    CPU_ZERO(&after);
    ASSERT_EQ(::sched_getaffinity(0, sizeof after, &after), 0);
    EXPECT_TRUE(CPU_EQUAL(&after, &pair));
    // Not one of its processors, no processor at all, or only one left.
    int outside = 0;
    while (CPU_ISSET(outside, &pair)) ++outside;
    EXPECT_EQ(VRQ::Setup::stepOffProcessor(outside), -1);
    EXPECT_EQ(VRQ::Setup::stepOffProcessor(-1), -1);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(processors[0], &one);
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(VRQ::Setup::stepOffProcessor(processors[0]), -1);
    EXPECT_EQ(::sched_getcpu(), processors[0]);
  }).join();
}

TEST_F(Extraction, AZipWithoutEntriesFailsAndReportsNothing) {
  const std::string zip = scratch_.path() + "/empty.zip";
  // Only the end record of the central directory.
  VRQTest::writeFile(zip, std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  VRQ::Unzipper unzipper;
  unzipper.open(zip);  // opened or refused, it has no first entry
  RecordingPage page;
  VRQTest::ScopedCapture capture("ERROR");
  EXPECT_FALSE(VRQ::Setup::extractAll(win::fromUtf8(prefix()), &unzipper, &page));
  EXPECT_TRUE(page.calls.empty());
  EXPECT_FALSE(VRQ::Setup::unzip(win::fromUtf8(zip), win::fromUtf8(prefix())));
  EXPECT_TRUE(SetupTest::tree(prefix()).empty());
}

TEST_F(Extraction, TheFallbackLibrariesAreWrittenLoadedAndFreed) {
  useResources({{132, VRQTest::readFile(SETUP_TEST_LIBRARY)}, {139, VRQTest::readFile(SETUP_TEST_LIBRARY)}});
  ExtractionManager& extraction = ExtractionManager::instance();
  extraction.extractGdiPlus();
  extraction.extractShlWapi();
  HMODULE gdiplus = extraction.loadGdiPlus();
  ASSERT_NE(gdiplus, nullptr);
  EXPECT_NE(GetProcAddress(gdiplus, "setupTestLibraryAnswer"), nullptr);
  ASSERT_NE(extraction.loadShlWapi(), nullptr);
  extraction.freeGdiPlus();
  extraction.freeShlWapi();
}

}  // namespace
