// The help, Portivo and routes pages through the client API: their
// addresses' data tags, the browser a request may name, and the pages opened
// again when provisioning brings what their tags need.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "ApiFixture.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "support/CaptureLogger.h"
#include "support/RecordingShellLauncher.h"
#include "support/ScratchFolder.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQTest {
namespace {

using Started = std::vector<std::vector<std::string>>;

// Browsers the desktop knows: "firefox" on the search path, and the
// desktop entry of a browser of its own, "lynxie"; beside them a program
// that is no browser.
class Desktop {
 public:
  Desktop() {
    // Each file is an executable script that exits at once. The copy under elsewhere is outside
    // the search path set below, so it shares a known browser's name but not its location.
    for (const char* program : {"bin/firefox", "bin/lynxie", "bin/cleanup", "elsewhere/firefox"}) {
      ::chmod(folder_.write(program, "#!/bin/sh\nexit 0\n").c_str(), 0755);
    }
    // The WebBrowser category marks this entry as a browser; the Cleanup entry below differs in
    // having Utility instead.
    folder_.write("share/applications/lynxie.desktop",
                  "[Desktop Entry]\nType=Application\nName=Lynxie\nExec=lynxie %u\nCategories=Network;WebBrowser;\n");
    folder_.write("share/applications/cleanup.desktop",
                  "[Desktop Entry]\nType=Application\nName=Cleanup\nExec=cleanup\nCategories=Utility;\n");
    // The scratch folder goes in front of the existing search path, so bin/firefox is found before
    // a Firefox installed on the machine, while the system's own tools stay reachable.
    keep("PATH", folder_.file("bin") + ":" + (std::getenv("PATH") != nullptr ? std::getenv("PATH") : ""));
    // The data folders are replaced, not extended, so the desktop entries installed on the machine
    // cannot change which browsers count as known.
    keep("XDG_DATA_DIRS", folder_.file("share"));
    keep("XDG_DATA_HOME", folder_.file("home"));
    VRQ::Data::KeswinIni::instance().readKeswinIniText(
        "[Links]\nPortivoUrl=https://portivo.demo.quenby.test/{data:user}\n"
        "RoutesUrl={data:serverUrl}routes\n");
    // The program's profile is the one the tags read.
    VRQ::Data::PreferencesManager::instance().getUserPrefs().setUserName(L"demo");
  }
  // Restores in reverse order, so if a name were kept twice its oldest value would be written last
  // and win. A variable that was unset before is removed again instead of being left empty.
  ~Desktop() {
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it) {
      if (it->had) {
        ::setenv(it->name.c_str(), it->value.c_str(), 1);
      } else {
        ::unsetenv(it->name.c_str());
      }
    }
  }
  std::string program(const std::string& name) const { return folder_.file(name); }

 private:
  struct Kept {
    std::string name;
    bool had;
    std::string value;
  };
  // The old value is copied into the list before setenv runs, because setenv may invalidate the
  // pointer getenv returned.
  void keep(const char* name, const std::string& value) {
    const char* was = std::getenv(name);
    kept_.push_back({name, was != nullptr, was != nullptr ? was : ""});
    ::setenv(name, value.c_str(), 1);
  }
  ScratchFolder folder_;
  std::vector<Kept> kept_;
};

// The PortivoUrl of the ini text with {data:user} replaced by the profile's user name, demo.
const char kPortivo[] = "https://portivo.demo.quenby.test/demo";

TEST(ApiPages, ARequestsBrowserIsStartedOnlyWhenTheDesktopKnowsItAsABrowser) {
  Desktop desktop;
  const struct {
    const char* name;
    std::wstring browser;
    std::string started;  // empty: the default browser
    bool refused;
  } cases[] = {
      {"no browser named", L"", "", false},
      {"a browser on the search path", L"firefox", desktop.program("bin/firefox"), false},
      {"a browser of the desktop's list", L"lynxie", desktop.program("bin/lynxie"), false},
      {"the browser's own path", VRQ::fromUtf8(desktop.program("bin/firefox")), desktop.program("bin/firefox"), false},
      {"a program that is no browser", L"cleanup", "", true},
      {"a shell", L"/bin/sh", "", true},
      {"a browser's name in another folder", VRQ::fromUtf8(desktop.program("elsewhere/firefox")), "", true},
      {"a browser that is not installed", L"vivaldi", "", true},
  };
  // A new fixture and launcher per row keep one row's browser from carrying over as the remembered
  // one of the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ApiFixture a;
    a.startSignedOut();
    RecordingShellLauncher launcher;
    ScopedCapture capture("ERROR");
    a.api.displayPortivoImpl(c.browser);
    // A refused browser does not stop the page: it still opens through xdg-open. For "cleanup" the
    // expected start is xdg-open with the address, together with the error line.
    const Started expected = c.started.empty() ? Started{{"xdg-open", kPortivo}} : Started{{c.started, kPortivo}};
    EXPECT_EQ(expected, launcher.started());
    // Compared in both directions, so an accepted browser must also leave no refusal in the log.
    EXPECT_EQ(c.refused, capture.logger().contains("refusing the browser")) << "traced";
  }
}

TEST(ApiPages, ARetryOpensThePageAgainWithTheBrowserOfTheLastRequest) {
  Desktop desktop;
  ApiFixture a;
  a.startSignedOut();
  RecordingShellLauncher launcher;
  a.api.displayPortivoImpl(L"");
  // The second request names another browser than the first, so the retry passes only if the later
  // one is remembered.
  a.api.displayPortivoImpl(L"firefox");
  launcher.clear();
  a.api.performAction(VRQ::NPA_DisplayPortivo);
  EXPECT_EQ((Started{{desktop.program("bin/firefox"), kPortivo}}), launcher.started());

  ScopedCapture capture("ERROR");
  launcher.clear();
  // An action value that performAction does not handle starts nothing and is traced with its
  // number.
  a.api.performAction(static_cast<VRQ::NetProvAction>(5));
  EXPECT_TRUE(launcher.started().empty());
  EXPECT_TRUE(capture.logger().contains("IAppCaller2 cannot handle this type of action 5"));
}

TEST(ApiPages, APageWhoseTagsWaitForTheServicePackageOpensWhenItArrives) {
  Desktop desktop;
  ApiFixture a;
  a.startSignedOut();
  RecordingShellLauncher launcher;
  // RoutesUrl begins with {data:serverUrl}, which has no value while signed out. The request is
  // held together with its browser, and no half-built address is opened.
  a.api.displayRoutesImpl(L"lynxie");
  EXPECT_TRUE(launcher.started().empty()) << "its address interprets to nothing yet";
  a.f.controller().onLoginCommand(false);
  a.advance(3000);
  ASSERT_TRUE(a.signedIn());
  // The package's server address ends in a slash, so the tag followed by "routes" gives the full
  // address. The page opens once, in the browser named before the sign-in.
  EXPECT_EQ((Started{{desktop.program("bin/lynxie"), "https://provisioning.demo.quenby.test/routes"}}),
            launcher.started());
}

TEST(ApiPages, AHelpAddressThatInterpretsToNothingOpensNothing) {
  Desktop desktop;
  ApiFixture a;
  a.startSignedOut();
  VRQ::Data::UserSettings& settings = VRQ::Data::PreferencesManager::instance().getUserSettings();
  // The second address has text after its tag, yet it opens nothing: a tag without a value empties
  // the whole address instead of leaving "help".
  for (const wchar_t* address : {L"", L"{data:serverUrl}help"}) {
    SCOPED_TRACE(VRQ::toUtf8(address));
    RecordingShellLauncher launcher;
    settings.setUninterpretedHelpUrl(address);
    a.api.displayHelpImpl();
    EXPECT_TRUE(launcher.started().empty());
  }
  RecordingShellLauncher launcher;
  // The user tag needs no sign-in, since Desktop has set the profile's user name, so this address
  // resolves at once.
  settings.setUninterpretedHelpUrl(L"https://help.demo.quenby.test/?user={data:user}");
  a.api.displayHelpImpl();
  EXPECT_EQ((Started{{"xdg-open", "https://help.demo.quenby.test/?user=demo"}}), launcher.started());
  // The settings belong to a shared instance, so the address is cleared to keep it out of later
  // tests.
  settings.setUninterpretedHelpUrl(L"");
}

}  // namespace
}  // namespace VRQTest
