// What the product's updates wrote into its folder: found by their spent
// archives, moved out of the removal's way, and put back when it fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <kernel/utf8.h>
#include <map>
#include <sstream>

#include "SetupWorld.h"
#include "Setup/UpdateLeftovers.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using VRQ::Setup::UpdateLeftovers;

// Each file below the folder by its relative name with its bytes; each
// folder with "/" after its name; a link by its name, with nothing.
std::map<std::string, std::string> contentsBelow(const std::string& folder) {
  std::map<std::string, std::string> found;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // A link as itself, neither resolved nor followed.
    const std::string name = entry.path().lexically_relative(folder).string();
    if (fs::is_directory(entry.symlink_status())) {
      found[name + "/"] = "";
      continue;
    }
    if (fs::is_symlink(entry.symlink_status())) {
      found[name] = "";
      continue;
    }
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    found[name] = bytes.str();
  }
  return found;
}

// A block's archive as the update leaves it: its manifest alone.
void writeSpentArchive(const std::string& path, const std::vector<std::string>& names) {
  std::string manifest = "Manifest-Version: 1.0\r\nCreated-By: test\r\n\r\n";
  for (const std::string& name : names) {
    // A long name goes on in a line that begins with a blank.
    manifest += name.size() > 20 ? "Name: " + name.substr(0, 20) + "\r\n " + name.substr(20) : "Name: " + name;
    manifest += "\r\nSHA1-Digest: AAAA\r\n\r\n";
  }
  SetupTest::writeZip(path, {{"META-INF/MANIFEST.MF", manifest}});
}

struct Leftovers : ::testing::Test {
  VRQTest::ScratchFolder installed;
  VRQTest::ScratchFolder hold;

  void write(const std::string& name, const std::string& bytes) {
    fs::create_directories(fs::path(installed.file(name)).parent_path());
    VRQTest::writeFile(installed.file(name), bytes);
  }
  // The product's own files, then an update's: a file it replaced, one new
  // beside it, one in a folder of its own, and its archive.
  void installAndUpdate() {
    write("readme.txt", "read me");
    write("lang/Strings.de.properties", "shipped strings");
    write("lang/Strings.properties", "updated strings");
    write("lang/UpdateNotes.txt", "notes");
    write("lang/plugins/extra/new.dat", "new");
    writeSpentArchive(installed.file("lang/lang.jar"),
                      {"Strings.properties", "UpdateNotes.txt", "plugins/extra/new.dat", "gone-since.txt"});
  }
};

TEST_F(Leftovers, WhatAnUpdateWroteGoesAsideWithTheFoldersThatLeftEmpty) {
  installAndUpdate();
  const auto before = contentsBelow(installed.path());
  UpdateLeftovers aside(win::fromUtf8(installed.path() + "/"), win::fromUtf8(hold.path()));
  // The file the manifest names but that is no longer there is not counted.
  EXPECT_EQ(aside.takeAside(), 4);
  const std::map<std::string, std::string> expected = {
      {"readme.txt", "read me"}, {"lang/", ""}, {"lang/Strings.de.properties", "shipped strings"}};
  EXPECT_EQ(contentsBelow(installed.path()), expected);
  aside.putBack();
  EXPECT_EQ(contentsBelow(installed.path()), before) << "a failed removal gets every file back";
  EXPECT_FALSE(fs::exists(hold.path() + "/update-files"));
}

TEST_F(Leftovers, DroppedTheyAreGoneAndTheHoldWithThem) {
  installAndUpdate();
  {
    UpdateLeftovers aside(win::fromUtf8(installed.path()), win::fromUtf8(hold.path()));
    EXPECT_EQ(aside.takeAside(), 4);
    EXPECT_TRUE(fs::exists(hold.path() + "/update-files/lang/UpdateNotes.txt"));
    aside.drop();
  }
  const std::map<std::string, std::string> expected = {
      {"readme.txt", "read me"}, {"lang/", ""}, {"lang/Strings.de.properties", "shipped strings"}};
  EXPECT_EQ(contentsBelow(installed.path()), expected);
  EXPECT_FALSE(fs::exists(hold.path() + "/update-files"));
}

// Only what a spent archive names is taken: a person's own files stay, and
// so does an archive that still holds more than its manifest, or that is
// not an archive at all.
TEST_F(Leftovers, NothingElseIsTaken) {
  const struct {
    const char* what;
    std::function<void(Leftovers&)> place;
    std::vector<std::string> stays;
  } cases[] = {
      {"a person's file beside the update's",
       [](Leftovers& t) {
         t.write("lang/UpdateNotes.txt", "notes");
         t.write("lang/mine.txt", "mine");
         writeSpentArchive(t.installed.file("lang/lang.jar"), {"UpdateNotes.txt"});
       },
       {"lang/", "lang/mine.txt"}},
      {"a name that leads out of the archive's folder",
       [](Leftovers& t) {
         t.write("mine.txt", "mine");
         t.write("lang/x.txt", "x");
         writeSpentArchive(t.installed.file("lang/lang.jar"), {"../mine.txt", "/etc/hostname", "a/../../mine.txt"});
       },
       {"lang/", "lang/x.txt", "mine.txt"}},
      {"a name through a link to a folder outside",
       [](Leftovers& t) {
         t.write("outside/theirs.txt", "theirs");
         fs::create_directories(t.installed.file("lang"));
         fs::create_directory_symlink(t.installed.file("outside"), t.installed.file("lang/elsewhere"));
         writeSpentArchive(t.installed.file("lang/lang.jar"), {"elsewhere/theirs.txt"});
       },
       {"lang/", "lang/elsewhere", "outside/", "outside/theirs.txt"}},
      {"an archive with content besides its manifest",
       [](Leftovers& t) {
         t.write("lib/a.txt", "a");
         SetupTest::writeZip(t.installed.file("lib/tools.jar"),
                             {{"META-INF/MANIFEST.MF", "Manifest-Version: 1.0\r\n\r\nName: a.txt\r\n\r\n"},
                              {"a.txt", "a"}});
       },
       {"lib/", "lib/a.txt", "lib/tools.jar"}},
      {"a file named .jar that is no archive",
       [](Leftovers& t) { t.write("notes.jar", "Name: readme.txt\n"); }, {"notes.jar"}},
  };
  for (const auto& c : cases) {
    fs::remove_all(installed.path());
    fs::create_directories(installed.path());
    write("readme.txt", "read me");
    c.place(*this);
    UpdateLeftovers aside(win::fromUtf8(installed.path()), win::fromUtf8(hold.path()));
    aside.takeAside();
    aside.drop();
    std::vector<std::string> left;
    for (const auto& [name, bytes] : contentsBelow(installed.path()))
      if (name != "readme.txt") left.push_back(name);
    EXPECT_EQ(left, c.stays) << c.what;
  }
}

}  // namespace
