/*
 * Tests how the default browser is read from the registry, how a URL is checked and opened, and
 * how Outlook installations are detected. Each case writes the keys it needs into a fresh
 * ScopedQuenbyHome, then calls the function and compares its result. For URLs, a recording
 * launcher captures the argument lists and a log capture holds the errors, so both the fallback
 * from browser to shell and its message can be checked. The cases rely on a new home holding no
 * keys from an earlier one.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Misc/BrowserUtils.h"
#include "support/CaptureLogger.h"
#include "support/RecordingShellLauncher.h"
#include "support/ScopedQuenbyHome.h"

using VRQTest::RecordingShellLauncher;
using VRQTest::ScopedCapture;
using VRQTest::ScopedQuenbyHome;

namespace {

typedef std::vector<std::string> Argv;

// Creates the key with any missing parents and writes one string value; a null name writes the
// key's default value. The ASSERT macros need a void function and leave only this helper, so the
// calling test goes on after a failure.
void setValue(const std::wstring& path, const wchar_t* name, const std::wstring& value,
              HKEY root = HKEY_LOCAL_MACHINE) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
  // The size is in bytes and includes the terminating null: "x64" is stored as four wide
  // characters.
  ASSERT_EQ(RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

void setBrowserCommand(const std::wstring& command) {
  setValue(L"http\\shell\\open\\command", nullptr, command, HKEY_CLASSES_ROOT);
}

const std::wstring kOffice = L"SOFTWARE\\Microsoft\\Office\\";

}  // namespace

TEST(BrowserUtils, DefaultBrowserIsTheUpperCasedProgramOfTheOpenCommand) {
  struct Case {
    const wchar_t* command;
    const wchar_t* expected;
  };
  // A quoted program keeps its quotes, and one whose closing quote is missing gets it added. An
  // unquoted program ends before its arguments. A command that is not a Windows path gives an
  // empty result, as an empty command does.
  const std::vector<Case> cases = {
      {L"\"C:\\Program Files\\Web\\browser.exe\" -- \"%1\"", L"\"C:\\PROGRAM FILES\\WEB\\BROWSER.EXE\""},
      {L"\"C:\\Program Files\\Web\\browser.exe\"", L"\"C:\\PROGRAM FILES\\WEB\\BROWSER.EXE\""},
      {L"\"C:\\Web\\browser.exe", L"\"C:\\WEB\\BROWSER.EXE\""},
      {L"c:\\web\\browser.exe -nohome %1", L"C:\\WEB\\BROWSER.EXE"},
      {L"/usr/bin/firefox %u", L""},
      {L"", L""},
  };
  for (const Case& c : cases) {
    // A new home for each command, so that no case can pass on the value set by the one before.
    ScopedQuenbyHome home;
    setBrowserCommand(c.command);
    EXPECT_EQ(VRQ::getDefaultBrowser(), c.expected);
  }
  ScopedQuenbyHome empty;
  EXPECT_EQ(VRQ::getDefaultBrowser(), L"") << "no key at all";
}

TEST(BrowserUtils, DisplayUrlOpensWithTheBrowserOrTheShell) {
  // One call of displayURL and its expected effects. started lists the argument vectors in launch
  // order, with the URL as a single argument even when it contains spaces or quotes.
  struct Case {
    const wchar_t* url;
    bool useBrowser;
    const wchar_t* browserPath;
    const wchar_t* registeredBrowser;  // null: none
    std::vector<Argv> started;
    const char* errorLine;  // null: none
  };
  // Without useBrowser the shell opens the URL even if a browser is registered. With it, a given
  // path is used first, and an empty path means the registered browser. When none is found or it
  // cannot be executed, the shell takes over: the call still succeeds but logs an error. In the
  // last case the launcher records no attempt for the browser, just xdg-open.
  const std::vector<Case> cases = {
      {L"http://example.com/a", false, L"", L"\"/bin/sh\"", {{"xdg-open", "http://example.com/a"}}, nullptr},
      {L"http://example.com/a b", false, L"", nullptr, {{"xdg-open", "http://example.com/a b"}}, nullptr},
      {L"https://example.com/a b", true, L"/bin/sh", nullptr, {{"/bin/sh", "https://example.com/a b"}}, nullptr},
      {L"mailto:someone@example.com", true, L"/bin/sh", nullptr, {{"/bin/sh", "mailto:someone@example.com"}}, nullptr},
      // Quotes in a pushed URL cannot smuggle arguments to the browser.
      {L"http://x/a\" --evil \"b", true, L"/bin/sh", nullptr, {{"/bin/sh", "http://x/a\" --evil \"b"}}, nullptr},
      {L"http://example.com/",
       true,
       L"",
       nullptr,
       {{"xdg-open", "http://example.com/"}},
       "could not determine default browser"},
      {L"http://example.com/",
       true,
       L"",
       L"\"C:\\Web\\browser.exe\" %1",
       {{"xdg-open", "http://example.com/"}},
       "could not execute default browser: [\"C:\\WEB\\BROWSER.EXE\"]"},
  };
  for (const Case& c : cases) {
    // Narrows character by character, which is enough for the plain ASCII URLs in the table.
    SCOPED_TRACE(std::string(c.url, c.url + wcslen(c.url)));
    ScopedQuenbyHome home;
    if (c.registeredBrowser != nullptr) setBrowserCommand(c.registeredBrowser);
    ScopedCapture capture;
    // displayURL is not handed this object, yet its launches are recorded here, so the launcher
    // has to exist before the call.
    RecordingShellLauncher launcher;
    EXPECT_TRUE(VRQ::displayURL(c.url, c.useBrowser, c.browserPath));
    EXPECT_EQ(launcher.started(), c.started);
    // A case without an expected error must leave the captured log entirely empty, not merely lack
    // one message.
    if (c.errorLine != nullptr)
      EXPECT_TRUE(capture.logger().contains(c.errorLine)) << c.errorLine;
    else
      EXPECT_TRUE(capture.logger().lines().empty());
  }
}

TEST(BrowserUtils, DisplayUrlRefusesEverythingButWebAndMailUrls) {
  ScopedQuenbyHome home;
  // Covers upper-case schemes, bare paths and the empty string. "http:evil" shows that the scheme
  // name is not enough without the slashes.
  for (const wchar_t* url :
       {L"file:///etc/passwd", L"FILE://C:/Windows/system.ini", L"javascript:alert(1)", L"smb://server/share",
        L"/usr/bin/xterm", L"C:\\Windows\\notepad.exe", L"http:evil", L"", L"ftp://example.com/"}) {
    ScopedCapture capture;
    RecordingShellLauncher launcher;
    EXPECT_FALSE(VRQ::displayURL(url, true, L"/bin/sh"));
    EXPECT_FALSE(VRQ::displayURL(url, false, L""));
    EXPECT_TRUE(launcher.started().empty());
    // One line for each of the two calls, so the refusal applies with and without a browser.
    EXPECT_EQ(capture.logger().linesWith("refusing to open").size(), 2u);
  }
}

TEST(BrowserUtils, DisplayUrlFailsWhenNothingOpens) {
  ScopedQuenbyHome home;
  ScopedCapture capture;
  RecordingShellLauncher launcher;
  // Failed launches are still recorded, which is why two attempts are expected below.
  launcher.setSucceed(false);
  EXPECT_FALSE(VRQ::displayURL(L"https://example.com/", true, L"/bin/sh"));
  EXPECT_EQ(launcher.started().size(), 2u) << "the browser, then the shell";
  EXPECT_TRUE(capture.logger().contains("could not execute default browser: [/bin/sh]"));
  EXPECT_TRUE(capture.logger().contains("could not open URL"));
}

TEST(BrowserUtils, OutlookDetectionMatrix) {
  struct Install {
    const wchar_t* version;
    const wchar_t* bitness;  // null: no value
    bool withPath;
  };
  struct Case {
    const char* name;
    std::vector<Install> installs;
    bool plugin32;
    bool plugin64;
  };
  // Versions 9.0 and 12.0 count as 32 bits when an install path exists. For 14.0 the Bitness value
  // decides: exactly "x64" means 64 bits, while a missing or different value means 32. Both
  // results can be true at once, as with 12.0 next to a 64-bit 14.0.
  const std::vector<Case> cases = {
      {"nothing installed", {}, false, false},
      {"2010 of 32 bits", {{L"14.0", L"x86", true}}, true, false},
      {"2010 without bitness", {{L"14.0", nullptr, true}}, true, false},
      {"2010 of 64 bits", {{L"14.0", L"x64", true}}, false, true},
      {"2007 and 2010 of 64 bits", {{L"12.0", nullptr, true}, {L"14.0", L"x64", true}}, true, true},
      {"2000", {{L"9.0", nullptr, true}}, true, false},
      {"2003 without an install path", {{L"11.0", nullptr, false}}, false, false},
      {"2002 is not looked for", {{L"10.0", nullptr, true}}, false, false},
      {"later versions are not looked for", {{L"15.0", L"x64", true}}, false, false},
      {"bitness compared exactly", {{L"14.0", L"X64", true}}, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedQuenbyHome home;
    for (const Install& i : c.installs) {
      const std::wstring key = kOffice + i.version + L"\\Outlook";
      // Without a path the InstallRoot key is still created, holding another value, so detection
      // has to depend on Path itself and not on the key being there.
      if (i.withPath)
        setValue(key + L"\\InstallRoot", L"Path", L"C:\\Program Files\\Microsoft Office\\Office\\");
      else
        setValue(key + L"\\InstallRoot", L"Other", L"x");
      // Null leaves the value out altogether, which differs from writing an empty string.
      if (i.bitness != nullptr) setValue(key, L"Bitness", i.bitness);
    }
    EXPECT_EQ(VRQ::canRegisterOutlookPlugin32(), c.plugin32);
    EXPECT_EQ(VRQ::canRegisterOutlookPlugin64(), c.plugin64);
  }
}

TEST(BrowserUtils, OutlookKeyReads) {
  ScopedQuenbyHome home;
  const std::wstring key = kOffice + L"14.0\\Outlook";
  setValue(key, L"Bitness", L"x64");
  // MAX_PATH characters plus the terminating null are one more than a buffer of MAX_PATH can hold.
  setValue(key + L"\\InstallRoot", L"Path", std::wstring(MAX_PATH, L'p'));
  EXPECT_FALSE(VRQ::detectOutlook(L""));
  EXPECT_EQ(VRQ::detectOutlookBitness(L""), L"");
  EXPECT_EQ(VRQ::detectOutlookBitness(key), L"x64");
  // This key exists but has no Bitness value; the next one does not exist at all. Both read as
  // empty.
  EXPECT_EQ(VRQ::detectOutlookBitness(key + L"\\InstallRoot"), L"");
  EXPECT_EQ(VRQ::detectOutlookBitness(kOffice + L"12.0\\Outlook"), L"");
  EXPECT_FALSE(VRQ::detectOutlook(key + L"\\InstallRoot")) << "a path that does not fit counts as absent";
  // One character shorter, the path and its null fill MAX_PATH exactly: 259 + 1 = 260.
  setValue(key + L"\\InstallRoot", L"Path", std::wstring(MAX_PATH - 1, L'p'));
  EXPECT_TRUE(VRQ::detectOutlook(key + L"\\InstallRoot"));
}
