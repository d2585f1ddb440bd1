/*
 * Checks what ShellExecuteW starts and what it reports, where a result above 32 means started and
 * a lower one is an error. Most tests put a recording launcher in place and compare the argument
 * lists it was given. The last one runs a scripted opener instead, because there the exit of a
 * real process decides the result. PATH and the time allowed for the opener's verdict are shared
 * by the whole program and are restored after use.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <windows.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/RecordingShellLauncher.h"
#include "support/ScopedQuenbyHome.h"

namespace {

// The returned handle carries only a number, which has to be turned back into one before it can be
// compared.
INT_PTR code(HINSTANCE h) { return reinterpret_cast<INT_PTR>(h); }

typedef std::vector<std::string> Argv;

// The desktop's opener, for the life of the object, is a script of the
// test's own: the only program on the PATH.
class ScriptedOpener {
 public:
  // The old PATH is saved by the initializers, before the body replaces it. The folder lies inside
  // the home, so the home must outlive this object.
  explicit ScriptedOpener(const VRQTest::ScopedQuenbyHome& home)
      : folder_(home.file("bin")), previousPath_(std::getenv("PATH") ? std::getenv("PATH") : "") {
    ::mkdir(folder_.c_str(), 0755);
    ::setenv("PATH", folder_.c_str(), 1);
  }
  ~ScriptedOpener() { ::setenv("PATH", previousPath_.c_str(), 1); }
  // Replaces the script on each call. With only this folder on the PATH, the body has to make do
  // with shell built-ins or full paths.
  void write(const std::string& body) {
    const std::string path = folder_ + "/xdg-open";
    VRQTest::writeFile(path, "#!/bin/sh\n" + body + "\n");
    ::chmod(path.c_str(), 0755);
  }
  void remove() { ::unlink((folder_ + "/xdg-open").c_str()); }

 private:
  std::string folder_;
  std::string previousPath_;
};

}  // namespace

TEST(ShellExecute, UrlsGoToTheOpenerAsOneArgument) {
  VRQTest::RecordingShellLauncher launcher;
  struct Case {
    const wchar_t* file;
    const char* argument;
  };
  // Surrounding quotes are taken off, while blanks, ampersands and shell characters arrive
  // untouched. Each address has to stay a single argument and must not be read by a shell.
  const std::vector<Case> cases = {
      {L"http://example.com/a?b=c&d=e", "http://example.com/a?b=c&d=e"},
      {L"\"https://example.com/with blank\"", "https://example.com/with blank"},
      {L"mailto:someone@example.com", "mailto:someone@example.com"},
      {L"http://x/$(rm -rf ~);`id`", "http://x/$(rm -rf ~);`id`"},
  };
  for (const Case& c : cases) {
    // Forgets the previous case, so that the first entry is the one just started.
    launcher.clear();
    EXPECT_GT(code(ShellExecuteW(nullptr, nullptr, c.file, nullptr, nullptr, SW_SHOWNORMAL)), 32);
    ASSERT_EQ(launcher.started().size(), 1u);
    EXPECT_EQ(launcher.started()[0], (Argv{"xdg-open", c.argument}));
  }
}

TEST(ShellExecute, ProgramsGetTheirParametersSplitByTheArgumentRules) {
  VRQTest::RecordingShellLauncher launcher;
  // Quotes group words and a backslash before a quote makes it part of the text: the line splits
  // into -c, echo a b, and x" y.
  EXPECT_GT(code(ShellExecuteW(nullptr, L"open", L"/bin/sh", L"-c \"echo a b\" \"x\\\" y\"", L"/tmp", SW_SHOWNORMAL)),
            32);
  ASSERT_EQ(launcher.started().size(), 1u);
  EXPECT_EQ(launcher.started()[0], (Argv{"/bin/sh", "-c", "echo a b", "x\" y"}));
  EXPECT_EQ(launcher.directory(), "/tmp");

  launcher.clear();
  EXPECT_GT(code(ShellExecuteW(nullptr, nullptr, L"sh", nullptr, nullptr, SW_SHOWNORMAL)), 32) << "found on PATH";
  ASSERT_EQ(launcher.started().size(), 1u);
  // The bare name was replaced by the path where it was found, hence the slash before it.
  EXPECT_NE(launcher.started()[0][0].find("/sh"), std::string::npos);
}

TEST(ShellExecute, DocumentsAndFoldersGoToTheOpener) {
  VRQTest::ScopedQuenbyHome home;
  VRQTest::writeFile(home.file("notes.txt"), "text");
  VRQTest::RecordingShellLauncher launcher;
  const std::string notes = home.file("notes.txt");
  // Widening character by character is right only for ASCII paths.
  const std::wstring document(notes.begin(), notes.end());
  const std::wstring folder(home.path().begin(), home.path().end());
  // Parameters are meant for programs. A document drops them, so "ignored" is missing from the
  // recorded arguments below.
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
  // An address can be opened but not printed, so the verb is what fails here.
  EXPECT_EQ(code(ShellExecuteW(nullptr, L"print", L"http://x/", nullptr, nullptr, SW_SHOWNORMAL)), SE_ERR_NOASSOC);
  // The refusals above were all decided before anything was handed to the launcher.
  EXPECT_TRUE(launcher.started().empty());
  // From here on the launcher itself fails, which is reported as having no program for the
  // address.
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
  // Which program is chosen may differ between desktops, so any of the three is accepted, with or
  // without a folder before its name.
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

// What the opener says is what shell execute reports: a desktop with no
// browser, or with no program for the document, opens nothing, and the
// caller must hear that.
TEST(ShellExecute, TheOpenersVerdictIsTheResult) {
  VRQTest::ScopedQuenbyHome home;
  VRQTest::writeFile(home.file("help.html"), "<p>help</p>");
  const std::string help = home.file("help.html");
  const std::wstring document(help.begin(), help.end());
  ScriptedOpener opener(home);
  // Long enough that only the opener's exit decides.
  const auto previousWait = win::setOpenerVerdictWait(std::chrono::minutes(10));
  struct Case {
    const char* script;  // null: there is no opener
    const wchar_t* file;
    // The 0 only marks success in this table. The real result may be any number above 32, so it is
    // checked differently below.
    INT_PTR expected;  // 0: started
  };
  // Exit 2 means the file was not found; every other failing exit gives no association. A script
  // that kills itself has no exit code at all and must not pass for a success, nor must a missing
  // opener.
  const std::vector<Case> cases = {
      {"exit 0", L"https://help.example/", 0},
      {"exit 0", document.c_str(), 0},
      {"exit 3", L"https://help.example/", SE_ERR_NOASSOC},  // none of the desktop's tools
      {"exit 4", L"https://help.example/", SE_ERR_NOASSOC},  // no browser could open it
      {"exit 4", document.c_str(), SE_ERR_NOASSOC},
      {"exit 1", L"https://help.example/", SE_ERR_NOASSOC},
      {"exit 2", L"file:///no/such/help.html", SE_ERR_FNF},
      {"kill -9 $$", L"https://help.example/", SE_ERR_NOASSOC},
      {nullptr, L"https://help.example/", SE_ERR_NOASSOC},
  };
  for (const Case& c : cases) {
    if (c.script != nullptr)
      opener.write(c.script);
    else
      opener.remove();
    const INT_PTR got = code(ShellExecuteW(nullptr, nullptr, c.file, nullptr, nullptr, SW_SHOWNORMAL));
    if (c.expected == 0)
      EXPECT_GT(got, 32) << (c.script ? c.script : "no opener");
    else
      EXPECT_EQ(got, c.expected) << (c.script ? c.script : "no opener");
  }

  // An opener that runs the browser in the foreground has started it while
  // it runs: the wait ends without its exit.
  const std::string gate = home.file("gate");
  ASSERT_EQ(::mkfifo(gate.c_str(), 0600), 0);
  // Opening the pipe to read blocks until someone opens it to write, so the script is sure to be
  // running when the wait of 0 ends. Its exit 4 would be a failure if it were waited for.
  opener.write("read line < '" + gate + "'; exit 4");
  win::setOpenerVerdictWait(std::chrono::milliseconds(0));
  EXPECT_GT(code(ShellExecuteW(nullptr, nullptr, L"https://help.example/", nullptr, nullptr, SW_SHOWNORMAL)), 32);
  // Closing this end without writing gives the script an end of file, so its read returns and it
  // exits instead of staying behind.
  const int release = ::open(gate.c_str(), O_WRONLY);  // waits for the opener to read
  ASSERT_GE(release, 0);
  ::close(release);
  win::setOpenerVerdictWait(previousWait);
}
