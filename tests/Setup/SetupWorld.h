#pragma once
// A world for one Setup run: a fresh home (the registry store and the
// installer's products live there), a temporary-files folder of its own, a
// program whose resources the test chooses, and the application object.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Misc/Runtime.h"
#include "Setup/SetupApplication.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace SetupTest {

// A zip of entry name -> content.
void writeZip(const std::string& path, const std::map<std::string, std::string>& entries);
// The same in the order given, a name possibly twice.
void writeZipInOrder(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries);
// A zip of every file below `folder`, by relative name.
void zipFolder(const std::string& path, const std::string& folder);

// The files of a small product: the package, its transform "en.mst", the
// setup files, and the product tree that becomes VRQFiles.zip.
struct Payloads {
  std::map<int, std::string> resources;  // id -> file
};

class SetupWorld : public ::testing::Test {
 protected:
  SetupWorld();
  ~SetupWorld() override;

  // Resources 130 (setup files with the demo product's package), 131 (its
  // files), 138 (the script engine), 137 (MSXML) and 133/134 (the
  // redistributable) in a file the program reads its resources from.
  // The package is written from `package` (the package tool's JSON; the
  // demo product when empty). The string tables are the shipped ones.
  void usePayloads(const std::map<int, std::string>& replaced = {}, const std::string& package = "");
  // The command line, program first, parsed as start-up does.
  void commandLine(const std::wstring& arguments);
  // Unpacks the setup files and settles the culture as start-up does.
  void startUpTo(bool withCultures = true);
  std::string tempFolder() const { return temp_.path(); }
  std::string prefix() const { return prefix_.path(); }
  std::string setupFilesSource() const { return scratch_.path() + "/setup-files"; }

  // The installer started again, as a new process: its managers new, a new
  // application that goes with them. The folders and the machine stay.
  class NewProcess {
   public:
    explicit NewProcess(SetupWorld& world);
    ~NewProcess();
    NewProcess(const NewProcess&) = delete;
    NewProcess& operator=(const NewProcess&) = delete;

   private:
    SetupWorld& world_;
    std::unique_ptr<VRQ::Misc::Runtime> run_;
  };

  VRQTest::ScopedQuenbyHome home_;
  VRQTest::ScratchFolder scratch_;
  VRQTest::ScratchFolder temp_;
  VRQTest::ScratchFolder prefix_;
  std::string previousTmp_;
  std::unique_ptr<VRQ::Setup::SetupApplication> app_;
};

// A product of another user in the installer's store (its state for this
// user is "absent"), or with `state` "1" this user's advertised product.
void addOtherUsersProduct(const std::wstring& code);
void addAdvertisedProduct(const std::wstring& code);
// A product installed to `location`, for this user or for the machine.
void addInstalledProduct(const std::wstring& code, const std::wstring& location, bool forTheMachine = false);

// Every file below `folder` (relative name -> content).
std::map<std::string, std::string> tree(const std::string& folder);

}  // namespace SetupTest
