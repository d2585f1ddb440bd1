/*
 * Prepares a skin manager that reads its theme from a scratch folder and takes ids and file names
 * from a fake listener, with main.xml registered for the window under test.
 */
#include "SkinManagerFixture.h"

#include <cstdio>

namespace skintest {

// Before C++17 a static constexpr member needs this definition once it is bound to a reference, as
// the map lookup in the constructor does.
constexpr int SkinManagerFixture::kWindowId;

SkinManagerFixture::SkinManagerFixture() : window_(log_) {
  manager_.setEventListener(&listener_);
  manager_.setThemeSearchPaths({L"en", L"default"});
  manager_.setThemePath(themePath());
  manager_.setDockableViewList({L"calldock", L"phoneview"});
  listener_.files[kWindowId] = L"main.xml";
}

void SkinManagerFixture::describe(const std::string& file, const std::string& body, const std::string& folder) {
  themeFile(folder + "/" + file, "<skindefinition version='1.0'>" + body + "</skindefinition>");
}

std::string SkinManagerFixture::themeFile(const std::string& name, const std::string& bytes) {
  return folder_.write("theme/" + name, bytes);
}

void SkinManagerFixture::removeThemeFile(const std::string& name) {
  std::remove(folder_.file("theme/" + name).c_str());
}

FakeSkinControl& SkinManagerFixture::control(int id, const std::string& name) {
  // Registers the name for the id lookup and the control in the window; a component needs both.
  // Widening char by char suits ASCII names only.
  listener_.ids[std::wstring(name.begin(), name.end())] = id;
  return window_.addControl(id, name);
}

}  // namespace skintest
