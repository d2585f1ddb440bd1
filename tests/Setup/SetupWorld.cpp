#include "SetupWorld.h"

#include <dirent.h>
#include <sys/stat.h>
#include <zip.h>

#include <unistd.h>

#include <cstdlib>
#include <functional>

#include <kernel/registry.h>
#include <kernel/resources.h>
#include <msi.h>
#include <kernel/utf8.h>

#include "Misc/ResourcesManager.h"
#include "Setup/ExtractionManager.h"
#include "Setup/MsiHelper.h"
#include "Setup/PageManager.h"
#include "platform/msi/MsiPackages.h"

namespace SetupTest {

void writeZip(const std::string& path, const std::map<std::string, std::string>& entries) {
  writeZipInOrder(path, std::vector<std::pair<std::string, std::string>>(entries.begin(), entries.end()));
}

void writeZipInOrder(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  ASSERT_NE(zip, nullptr) << path;
  for (const auto& entry : entries) {
    zip_fileinfo info{};
    ASSERT_EQ(zipOpenNewFileInZip(zip, entry.first.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    ASSERT_EQ(zipWriteInFileInZip(zip, entry.second.data(), static_cast<unsigned>(entry.second.size())), ZIP_OK);
    zipCloseFileInZip(zip);
  }
  zipClose(zip, nullptr);
}

std::map<std::string, std::string> tree(const std::string& folder) {
  std::map<std::string, std::string> out;
  std::function<void(const std::string&)> walk = [&](const std::string& relative) {
    DIR* dir = ::opendir((folder + "/" + relative).c_str());
    if (dir == nullptr) return;
    while (dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..") continue;
      const std::string child = relative.empty() ? name : relative + "/" + name;
      struct stat info {};
      ::lstat((folder + "/" + child).c_str(), &info);
      if (S_ISDIR(info.st_mode)) {
        walk(child);
      } else {
        out[child] = VRQTest::readFile(folder + "/" + child);
      }
    }
    ::closedir(dir);
  };
  walk("");
  return out;
}

namespace {

void addProduct(const std::wstring& sid, const std::wstring& code, const wchar_t* state,
                const std::wstring& location = std::wstring()) {
  HKEY key = nullptr;
  const std::wstring path = std::wstring(MSI_INSTALLER_KEY) + L"\\UserData\\" + sid + L"\\Products\\" + code;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, static_cast<SECURITY_ATTRIBUTES*>(nullptr),
                            &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueExW(key, L"State", 0, REG_SZ, reinterpret_cast<const BYTE*>(state), 2 * sizeof(wchar_t));
  if (!location.empty())
    RegSetValueExW(key, L"InstallLocation", 0, REG_SZ, reinterpret_cast<const BYTE*>(location.c_str()),
                   static_cast<DWORD>((location.size() + 1) * sizeof(wchar_t)));
  RegCloseKey(key);
}

}  // namespace

void addOtherUsersProduct(const std::wstring& code) { addProduct(L"S-1-22-1-424242", code, L"5"); }

void addAdvertisedProduct(const std::wstring& code) {
  addProduct(L"S-1-22-1-" + std::to_wstring(::getuid()), code, L"1");
}

void addInstalledProduct(const std::wstring& code, const std::wstring& location, bool forTheMachine) {
  addProduct(forTheMachine ? L"S-1-5-18" : L"S-1-22-1-" + std::to_wstring(::getuid()), code, L"5", location);
}

void zipFolder(const std::string& path, const std::string& folder) { writeZip(path, tree(folder)); }

SetupWorld::SetupWorld() {
  const char* tmp = std::getenv("TMPDIR");
  previousTmp_ = tmp != nullptr ? tmp : "";
  ::setenv("TMPDIR", temp_.path().c_str(), 1);
  app_.reset(new VRQ::Setup::SetupApplication());
  // The language found stays; the chooser's own tests show it.
  VRQ::Setup::SetupApplication::setCultureChoice([](std::wstring& chosen) {
    chosen = VRQ::Setup::theSetupApp().getCurrentCultureCode();
    return true;
  });
}

SetupWorld::~SetupWorld() {
  VRQ::Setup::SetupApplication::setCultureChoice(nullptr);
  // The wizard's windows go with the test (the run pages' workers end
  // before the application's action window goes); the next test gets new
  // pages.
  VRQ::Setup::PageManager::destroyInstance();
  VRQ::Setup::ExtractionManager::destroyInstance();
  app_.reset();
  win::useResourceFile("");
  if (previousTmp_.empty()) {
    ::unsetenv("TMPDIR");
  } else {
    ::setenv("TMPDIR", previousTmp_.c_str(), 1);
  }
}

SetupWorld::NewProcess::NewProcess(SetupWorld& world) : world_(world) {
  // The application of the run before goes with that run's managers.
  world_.app_.reset();
  run_ = std::make_unique<VRQ::Misc::Runtime>();
  world_.app_.reset(new VRQ::Setup::SetupApplication());
}

SetupWorld::NewProcess::~NewProcess() {
  // Its windows go before the application's action window.
  VRQ::Setup::PageManager::destroyInstance();
  world_.app_.reset();
}

void SetupWorld::usePayloads(const std::map<int, std::string>& replaced, const std::string& package) {
  const std::string source = setupFilesSource();
  ::mkdir(source.c_str(), 0755);
  ::mkdir((source + "/en").c_str(), 0755);
  MsiTest::writePackage(source + "/Corvane Orvelle.msi", package.empty() ? MsiTest::demoDescription() : package);
  MsiTest::writePackage(source + "/en.mst", R"({"tables": {"Property": [["ProductLanguage", "1033"]]},
      "omit": ["Directory", "Component", "Feature", "FeatureComponents", "File", "Registry", "InstallExecuteSequence"]})");
  VRQTest::writeFile(source + "/standard.icf", "[skininfo]\nlanguages=en,de\n[en]\nlicenseFile=LICENSE.rtf\n");
  VRQTest::writeFile(source + "/screens.ini", "[Screens]\nshowLicense=1\n");
  VRQTest::writeFile(source + "/strings.default.properties",
                     VRQTest::readFile(SETUP_TEST_SETUP_FILES "/strings.default.properties"));
  VRQTest::writeFile(source + "/en/LICENSE.rtf", "{\\rtf1 licence}");
  // The wizard's skins, as shipped.
  ::mkdir((source + "/default").c_str(), 0755);
  for (const auto& skin : tree(SETUP_TEST_SETUP_FILES "/default"))
    VRQTest::writeFile(source + "/default/" + skin.first, skin.second);
  const std::string product = scratch_.path() + "/product";
  ::mkdir(product.c_str(), 0755);
  MsiTest::writeDemoSources(product);
  zipFolder(scratch_.path() + "/SetupFiles.zip", source);
  zipFolder(scratch_.path() + "/VRQFiles.zip", product);
  MsiTest::writePackage(scratch_.path() + "/ISScript8.msi",
                        R"({"tables": {"Property": [["ProductCode", "{790EC520-CCCC-4810-A0FE-061633204CE4}"],
                            ["ProductName", "InstallScript 8 engine"]]}})");
  std::map<int, std::string> files{{130, scratch_.path() + "/SetupFiles.zip"},
                                   {131, scratch_.path() + "/VRQFiles.zip"},
                                   {138, scratch_.path() + "/ISScript8.msi"}};
  for (const auto& r : replaced) files[r.first] = r.second;
  std::vector<win::ResourceEntry> entries;
  for (const auto& f : files) entries.push_back(win::ResourceEntry{"BINARY", static_cast<WORD>(f.first),
                                                                   VRQTest::readFile(f.second)});
  const std::string bundle = scratch_.path() + "/program";
  std::remove(bundle.c_str());
  ASSERT_TRUE(win::appendResourceTable(bundle, entries));
  win::useResourceFile(bundle);
}

void SetupWorld::commandLine(const std::wstring& arguments) {
  app_->setCommandLine(L"setup " + arguments);
  app_->parseCommandLine();
}

void SetupWorld::startUpTo(bool withCultures) {
  const std::wstring files = VRQ::Setup::ExtractionManager::instance().extractSetupFiles();
  app_->setPathToMsi(files + L"Corvane Orvelle.msi");
  if (withCultures) {
    ASSERT_TRUE(app_->initializeCultures(files + L"standard.icf"));
  }
}

}  // namespace SetupTest
