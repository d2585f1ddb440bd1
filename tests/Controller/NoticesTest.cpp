#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "vrqdata/PresenceAuthorizationManager.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqmisc/MiscPaths.h"

namespace {

using namespace VRQTest;
using Spell = VRQ::Data::SpellCheckManager;

// The installation's English texts, for the notices that format them.
struct EnglishTexts {
  EnglishTexts() {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(VRQ::getStringTablesPath() +
                                                                       L"/Strings.en.properties");
  }
};

TEST(Notices, EachNoticeHasItsTextTitleIconAndKey) {
  EnglishTexts texts;
  struct Case {
    std::function<void(MainWindowController&)> raise;
    const char* box;
  };
  const Case cases[] = {
      {[](MainWindowController& c) { c.onPresencePrefsError(); },
       "box MAINWINDOW_PRESENCEUPDATEFAILURE / MAINWINDOW_PRESENCEUPDATEFAILURETITLE icon 3 key 4"},
      {[](MainWindowController& c) { c.onMaxPresenceSubscriptionsReduced(); },
       "box MAINWINDOW_FRIENDSREDUCED / MAINWINDOW_FRIENDSREDUCEDTITLE icon 0 key 0"},
      {[](MainWindowController& c) { c.onInvalidPresenceSubscription(L"bob"); },
       "box bob is not a valid Friend contact / DIRECTORY_INVALIDFRIEND_TITLE icon 3 key 0"},
      {[](MainWindowController& c) { c.onForbiddenSubscription(L"alice"); },
       "box alice is not watchable. / DIRECTORY_NOTWATCHEDFRIEND_TITLE icon 3 key 0"},
      // An address is an argument of the text, never part of its format.
      {[](MainWindowController& c) { c.onForbiddenSubscription(L"%s%n@x"); },
       "box %s%n@x is not watchable. / DIRECTORY_NOTWATCHEDFRIEND_TITLE icon 3 key 0"},
      {[](MainWindowController& c) { c.onPresenceSubscriptionLimitExceeded(50); },
       "box You have exceeded your maximum number of friends: 50 / MAINWINDOW_FRIENDSLIMITEXCEEDEDTITLE icon 0 key 0"},
      {[](MainWindowController& c) { c.onClickToCallFailure(VRQ::Data::ClickToCallFailure{3, L""}); },
       "box MAINWINDOW_CLICKTOCALL_ERROR_MSG / MAINWINDOW_CLICKTOCALL_ERROR_TITLE icon 0 key 0"},
      {[](MainWindowController& c) { c.onClickToCallFailure(VRQ::Data::ClickToCallFailure{3, L"Busy here"}); },
       "box Busy here / MAINWINDOW_CLICKTOCALL_ERROR_TITLE icon 0 key 0"},
      {[](MainWindowController& c) { c.onQosChanged(); },
       "box MAINWINDOW_QOS_REBOOT_MSG / MAINWINDOW_QOS_REBOOT_TITLE icon 1 key 7"},
      {[](MainWindowController& c) { c.onXCAPPermPresenceResponce(403, 1); },
       "box PERMANENT_PRESENCE_XCAP_ERROR_TEXT / PERMANENT_PRESENCE_XCAP_ERROR_TITLE icon 0 key 0"},
      {[](MainWindowController& c) { c.onXCAPPermPresenceResponce(204, 1); }, nullptr},
      {[](MainWindowController& c) { c.onRedirectFailed(); }, "box REDIRECTERROR_MSG / REDIRECTERROR_TITLE icon 3 key 0"},
      {[](MainWindowController& c) { c.onCriticalDownload(); },
       "box ASU_CRITICALDOWNLOAD / ASU_SOFTWAREUPDATE icon 0 key 0"},
      {[](MainWindowController& c) { c.onParkedCallTransferResult(false, L"Nobody answered"); },
       "box Nobody answered / CALLVIEW_TRANSFER_FAILED_TITLE icon 3 key 0"},
      {[](MainWindowController& c) { c.onParkedCallTransferResult(true, L"done"); }, nullptr},
  };
  ControllerFixture f;
  auto& ctl = f.start();
  for (const Case& c : cases) {
    c.raise(ctl);
    f.runQueues();
    const Lines seen = f.views.take();
    if (c.box == nullptr) {
      EXPECT_TRUE(seen.empty());
    } else {
      EXPECT_EQ(seen, Lines({c.box}));
    }
  }
}

TEST(Notices, NewPendingWatchersOpenTheAuthorizationWindowUnlessReduced) {
  VRQ::Data::PresenceAuthorizationManager& watchers = VRQ::Data::PresenceAuthorizationManager::instance();
  ControllerFixture f;
  auto& ctl = f.start();
  {
    ScopedCapture capture;
    ctl.onNewPendingWatchers();
    EXPECT_EQ(f.views.take(), Lines({"create 6418 data", "show 6418 8"})) << "opened all the same (shown unasked)";
    EXPECT_EQ(capture.logger().linesWith("Assertion failed: !Data::PresenceAuthorizationManager").size(), 1u);
  }
  VRQ::Data::PresenceAuthorizationManager::Watcher carol;
  carol.uri = L"sip:carol@example.test";
  watchers.onWatcherList(VRQ::Net::WatcherList::PENDING, {carol});
  f.runQueues();
  EXPECT_EQ(f.views.take(), Lines({"create 6418 data", "show 6418 8"})) << "the manager's own event";
  f.setIni("[Presence]\nNewPresenceAlgorithm=true\n");
  ctl.onNewPendingWatchers();
  EXPECT_EQ(f.views.take(), Lines({"create 6463", "show 6463 8"})) << "the lists window in its place";
  f.setIni("[Client]\nReducedMode=true\n[Presence]\nNewPresenceAlgorithm=true\n");
  ctl.onNewPendingWatchers();
  EXPECT_TRUE(f.views.take().empty());
  f.setIni("[Client]\nReducedMode=true\n");
  ctl.onNewPendingWatchers();
  EXPECT_TRUE(f.views.take().empty());
}

class Dictionaries : public ::testing::Test {
 protected:
  Dictionaries() {
    folder_ = home_.file("dictionaries");
    mkdir(folder_.c_str(), 0700);
    Spell::instance().setDictionaryFolders({VRQ::fromUtf8(folder_)});
  }
  void write(const std::string& name, bool withAff) {
    std::ofstream(folder_ + "/" + name + ".dic") << "2\nhello\nworld\n";
    if (withAff) std::ofstream(folder_ + "/" + name + ".aff") << "SET UTF-8\n";
  }
  bool exists(const std::string& file) const { return std::ifstream(folder_ + "/" + file).good(); }

  ScopedQuenbyHome home_;
  std::string folder_;
};

TEST_F(Dictionaries, EachFailureCodeShowsItsBox) {
  ControllerFixture f;
  f.start();
  struct Case {
    Spell::DictionaryErrorCode code;
    const char* box;  // null: none
  };
  const Case cases[] = {
      {Spell::Success, nullptr},
      {Spell::InvalidFile, "INVALIDFILE"},
      {Spell::MissingFile, "MISSINGFILE"},
      {Spell::DownloadFailure, "DOWNLOADFAILURE"},
      {Spell::LoadFailure, "LOADFAILURE"},
      {Spell::Unremoveable, "UNREMOVEABLE"},
      {Spell::RemoveFailure, "REMOVEFAILURE"},
      {Spell::GeneralFailure, "GENERALFAILURE"},
      {Spell::SignatureFailure, nullptr},
      {Spell::DownloadIncomplete, "DOWNLOADFAILURE"},
      {Spell::DuplicateFile, "DUPLICATEFILE"},
      {static_cast<Spell::DictionaryErrorCode>(11), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.code));
    ScopedCapture capture;
    // From the download's thread: only queued there.
    Spell::instance().reportDownload(c.code);
    EXPECT_TRUE(f.views.lines.empty());
    f.runQueues();
    const Lines seen = f.views.take();
    if (c.box == nullptr) {
      EXPECT_TRUE(seen.empty());
    } else {
      const std::string key = std::string("DICTIONARYCONFIG_ERROR_") + c.box;
      // Over the dictionary dialog the person started the download from.
      EXPECT_EQ(seen, Lines({"ask " + key + "_TEXT / " + key + "_TITLE type 0 icon 3 over 6450"}));
    }
    const bool invalid = c.code == Spell::SignatureFailure || static_cast<int>(c.code) > 10;
    EXPECT_EQ(capture.logger().contains("Dictionary config error code unsuccessfull. Invalid error code"), invalid);
  }
}

TEST_F(Dictionaries, AnUnverifiedDictionaryIsInstalledOnlyOnYes) {
  write("en_XX", true);
  write("en_YY", false);
  ControllerFixture f;
  f.start();
  const std::string question =
      "ask DICTIONARYCONFIG_WARNING_CERT_GENERAL_FAILURE / CERT_DLG_TITLE type 2 icon 0 over 6450";

  f.views.messageAnswer = 2;
  Spell::instance().reportSignatureFailure(L"en_XX");
  f.runQueues();
  EXPECT_EQ(f.views.take(), Lines({question})) << "a successful selection shows nothing more";
  EXPECT_EQ(Spell::instance().getSelectedDictionary(), L"en_XX");

  Spell::instance().reportSignatureFailure(L"en_YY");
  f.runQueues();
  EXPECT_EQ(f.views.take(), Lines({question, "ask DICTIONARYCONFIG_ERROR_MISSINGFILE_TEXT / "
                                             "DICTIONARYCONFIG_ERROR_MISSINGFILE_TITLE type 0 icon 3 over 6450"}));

  write("en_ZZ", true);
  f.views.messageAnswer = 3;
  Spell::instance().reportSignatureFailure(L"en_ZZ");
  f.runQueues();
  EXPECT_EQ(f.views.take(), Lines({question}));
  EXPECT_EQ(Spell::instance().getSelectedDictionary(), L"en_XX");
  EXPECT_FALSE(exists("en_ZZ.dic")) << "refused: not left where it would be offered";
  EXPECT_FALSE(exists("en_ZZ.aff"));
  EXPECT_TRUE(exists("en_XX.dic"));
}

}  // namespace
