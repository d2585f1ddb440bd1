#pragma once
// The installed default theme for a test's windows: the skin manager finds
// the theme's files and components by the names the program uses, the
// string tables are loaded, and parse errors are kept for the test to see.
// Header-only: only the tests that skin windows link the skin engine.

#include <string>
#include <vector>

#include "Misc/FileUtils.h"
#include "Misc/ResourcesManager.h"
#include "Skin/ISkinManagerEventListener.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinFilenamesMap.h"
#include "Skin/SkinManager.h"
#include "Skin/StringIdMap.h"

namespace VRQTest {

class ThemeListener : public VRQ::Skin::ISkinManagerEventListener {
 public:
  int onRetrieveComponentId(const std::wstring& idName) override {
    return VRQ::Skin::StringIdMap::instance().getIdFromString(idName);
  }
  std::wstring onRetrieveSkinFilename(int id) override {
    return VRQ::Skin::SkinFilenamesMap::instance().getFilenameFromId(id);
  }
  void onParseError(const VRQ::Skin::ParseLocationInfo& location, VRQ::Skin::ParseErrorType::Enum type) override {
    errors.push_back(location.fileName + L":" + std::to_wstring(location.line) + L" error " +
                     std::to_wstring(static_cast<int>(type)));
  }
  std::vector<std::wstring> errors;
};

// Skins from the installed default theme until leaveDefaultTheme.
inline void useDefaultTheme(ThemeListener& listener) {
  VRQ::Skin::SkinManager& manager = VRQ::Skin::SkinManager::instance();
  manager.setEventListener(&listener);
  manager.setThemeSearchPaths({L"default"});
  manager.setThemePath(VRQ::getInstallationPath() + L"/skins/Quenby/");
  // The views the theme places in other windows' view containers, as the
  // view manager allows them in the program.
  manager.setDockableViewList({L"calldock"});
  VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
  manager.loadFonts();
  manager.loadStyleProperties();
}

inline void leaveDefaultTheme() {
  VRQ::Skin::SkinManager& manager = VRQ::Skin::SkinManager::instance();
  manager.setEventListener(nullptr);
  manager.setThemeSearchPaths({L"."});
  manager.setDockableViewList({});
}

}  // namespace VRQTest
