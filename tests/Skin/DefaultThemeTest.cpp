// The installed default theme: every window description pre-defines each
// component it names, so that no skinning run of the client reports one that
// is missing. New descriptions are picked up from the theme folder.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeSkinWindows.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "support/CaptureLogger.h"

namespace skintest {
namespace {

constexpr int kWindowId = 5001;

// Names any component the description asks for, and makes a control for it.
class AnyComponentListener : public VRQ::Skin::ISkinManagerEventListener {
 public:
  explicit AnyComponentListener(FakeTopLevelWindow& window) : window_(window) {}

  int onRetrieveComponentId(const std::wstring& idName) override {
    auto found = ids_.find(idName);
    if (found != ids_.end()) return found->second;
    const int id = nextId_++;
    ids_[idName] = id;
    window_.addControl(id, VRQ::toUtf8(idName));
    return id;
  }
  std::wstring onRetrieveSkinFilename(int id) override { return id == kWindowId ? file : std::wstring(); }
  void onParseError(const VRQ::Skin::ParseLocationInfo& location, VRQ::Skin::ParseErrorType::Enum) override {
    errors.push_back(VRQ::toUtf8(location.fileName) + ":" + std::to_string(location.line));
  }

  std::wstring file;
  std::vector<std::string> errors;

 private:
  FakeTopLevelWindow& window_;
  std::map<std::wstring, int> ids_;
  int nextId_ = 40000;
};

// The theme's window descriptions: every description but the fonts and the
// shared property sets.
std::vector<std::string> windowDescriptions(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".xml" || name == "fonts.xml" || name == "properties.xml") continue;
    names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DefaultThemeDescriptions, EveryComponentOfEveryWindowIsPreDefined) {
  const std::wstring themePath = VRQ::getInstallationPath() + L"/skins/Quenby/";
  const std::vector<std::string> files = windowDescriptions(VRQ::toUtf8(themePath) + "default");
  ASSERT_GE(files.size(), 10u) << "the installed theme is missing";
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    CallLog log;
    FakeTopLevelWindow window(log);
    AnyComponentListener listener(window);
    listener.file = VRQ::fromUtf8(file);
    VRQ::Skin::SkinManager manager;
    manager.setEventListener(&listener);
    manager.setThemeSearchPaths({L"default"});
    manager.setThemePath(themePath);
    // The containers of docked views that the program's view manager names.
    manager.setDockableViewList({L"calldock", L"phoneview"});
    manager.loadFonts();
    manager.loadStyleProperties();
    VRQTest::ScopedCapture capture;
    manager.skinWindow(&window, kWindowId);
    EXPECT_THAT(listener.errors, testing::IsEmpty());
    EXPECT_THAT(capture.logger().linesWith("does not have a pre-definition tag"), testing::IsEmpty());
    // The description was read and built: the window was told it is done.
    EXPECT_NE(std::find(log.begin(), log.end(), "done window"), log.end());
  }
}

}  // namespace
}  // namespace skintest
