#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "support/RecordingShellLauncher.h"
#include "support/ScopedQuenbyHome.h"

namespace {

INT_PTR code(HINSTANCE h) { return reinterpret_cast<INT_PTR>(h); }

typedef std::vector<std::string> Argv;

}  // namespace

TEST(ShellExecute, UrlsGoToTheOpenerAsOneArgument) {
  VRQTest::RecordingShellLauncher launcher;
  struct Case {
    const wchar_t* file;
    const char* argument;
  };
  const std::vector<Case> cases = {
      {L"http://example.com/a?b=c&d=e", "http://example.com/a?b=c&d=e"},
      {L"\"https://example.com/with blank\"", "https://example.com/with blank"},
      {L"mailto:someone@example.com", "mailto:someone@example.com"},
      {L"http://x/$(rm -rf ~);`id`", "http://x/$(rm -rf ~);`id`"},
  };
  for (const Case& c : cases) {
    launcher.clear();
    EXPECT_GT(code(ShellExecuteW(nullptr, nullptr, c.file, nullptr, nullptr, SW_SHOWNORMAL)), 32);
    ASSERT_EQ(launcher.started().size(), 1u);
    EXPECT_EQ(launcher.started()[0], (Argv{"xdg-open", c.argument}));
  }
}

TEST(ShellExecute, ProgramsGetTheirParametersSplitByTheArgumentRules) {
  VRQTest::RecordingShellLauncher launcher;
  EXPECT_GT(code(ShellExecuteW(nullptr, L"open", L"/bin/sh", L"-c \"echo a b\" \"x\\\" y\"", L"/tmp", SW_SHOWNORMAL)),
            32);
  ASSERT_EQ(launcher.started().size(), 1u);
  EXPECT_EQ(launcher.started()[0], (Argv{"/bin/sh", "-c", "echo a b", "x\" y"}));
  EXPECT_EQ(launcher.directory(), "/tmp");

  launcher.clear();
  EXPECT_GT(code(ShellExecuteW(nullptr, nullptr, L"sh", nullptr, nullptr, SW_SHOWNORMAL)), 32) << "found on PATH";
  ASSERT_EQ(launcher.started().size(), 1u);
  EXPECT_NE(launcher.started()[0][0].find("/sh"), std::string::npos);
}

TEST(ShellExecute, DocumentsAndFoldersGoToTheOpener) {
  VRQTest::ScopedQuenbyHome home;
  VRQTest::writeFile(home.file("notes.txt"), "text");
  VRQTest::RecordingShellLauncher launcher;
  const std::string notes = home.file("notes.txt");
  const std::wstring document(notes.begin(), notes.end());
  const std::wstring folder(home.path().begin(), home.path().end());
  EXPECT_GT(code(ShellExecuteW(nullptr, nullptr, document.c_str(), L"ignored", nullptr, SW_SHOWNORMAL)), 32);
  EXPECT_GT(code(ShellExecuteW(nullptr, L"explore", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL)), 32);
  ASSERT_EQ(launcher.started().size(), 2u);
  EXPECT_EQ(launcher.started()[0], (Argv{"xdg-open", home.file("notes.txt")}));
  EXPECT_EQ(launcher.started()[1], (Argv{"xdg-open", home.path()}));
}

TEST(ShellExecute, Failures) {
  VRQTest::RecordingShellLauncher launcher;
  EXPECT_EQ(code(ShellExecuteW(nullptr, nullptr, L"/no/such/file", nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
  EXPECT_EQ(code(ShellExecuteW(nullptr, nullptr, L"", nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_FNF);
  EXPECT_EQ(code(ShellExecuteW(nullptr, L"print", L"http://x/", nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_NOASSOC);
  EXPECT_TRUE(launcher.started().empty());
  launcher.setSucceed(false);
  EXPECT_EQ(code(ShellExecuteW(nullptr, nullptr, L"http://x/", nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_NOASSOC);
}

TEST(ShellExecute, TheSoundControlPanelIsTheDesktopsSoundSettings) {
  VRQTest::RecordingShellLauncher launcher;
  EXPECT_GT(code(ShellExecuteW(nullptr, L"open", L"rundll32.exe", L"shell32.dll,Control_RunDLL mmsys.cpl,,1", nullptr,
                               SW_SHOWNORMAL)),
            32);
  ASSERT_EQ(launcher.started().size(), 1u);
  const std::string program = launcher.started()[0][0];
  const bool settings = program.find("pavucontrol") != std::string::npos ||
                        program.find("gnome-control-center") != std::string::npos ||
                        program.find("systemsettings") != std::string::npos;
  EXPECT_TRUE(settings) << program;

  // Another use of rundll32 is no sound panel.
  launcher.clear();
  EXPECT_LE(code(ShellExecuteW(nullptr, L"open", L"rundll32.exe", L"url.dll,FileProtocolHandler x", nullptr,
                               SW_SHOWNORMAL)),
            32);
  EXPECT_TRUE(launcher.started().empty());
}
