#pragma once
// A skin manager over a theme in a scratch folder, with a recording window
// and listener: "theme/en" is searched before "theme/default".

#include <gtest/gtest.h>

#include <string>

#include "FakeSkinWindows.h"
#include "Skin/SkinManager.h"
#include "support/ScratchFolder.h"

namespace skintest {

class SkinManagerFixture : public testing::Test {
 protected:
  static constexpr int kWindowId = 5001;

  SkinManagerFixture();

  // Writes a description under theme/<folder>/<file>, inside its root.
  void describe(const std::string& file, const std::string& body, const std::string& folder = "default");
  // Writes any file under theme/.
  std::string themeFile(const std::string& name, const std::string& bytes = "");
  void removeThemeFile(const std::string& name);
  std::wstring themePath() const { return folder_.wfile("theme") + L"/"; }
  // A control that the window's code creates, known to the listener by name.
  FakeSkinControl& control(int id, const std::string& name);
  void skin() { manager_.skinWindow(&window_, kWindowId); }

  VRQTest::ScratchFolder folder_;
  CallLog log_;
  FakeTopLevelWindow window_;
  FakeSkinListener listener_;
  VRQ::Skin::SkinManager manager_;
};

}  // namespace skintest
