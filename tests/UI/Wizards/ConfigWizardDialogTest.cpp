// The wizard dialog: its pages, the buttons each page offers, Back and Next
// through the page's check, what Finish, Cancel and the close box save.
#include <unistd.h>
#include <kernel/shellapi.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

#include "Controller/MainWindow/PreferencesController.h"
#include "UI/Wizards/AudioTestPage.h"
#include "UI/Wizards/NetworkInfoPage.h"
#include "UI/Wizards/UserInfoPage.h"
#include "UI/Wizards/VideoTestPage.h"
#include "UI/Wizards/WizardPage.h"
#include "WizardFixture.h"
#include "support/CaptureLogger.h"
#include "support/ChildTest.h"
#include "support/MessagePump.h"
#include "support/PreTranslatedKeys.h"
#include "support/UiInput.h"
#include "vrqnetwork/MediaManager.h"

namespace wizardtest {
namespace {

using VRQ::UI::WizardPage;
using Journal = std::vector<std::wstring>;

// A page that records what the dialog asks of it and may refuse to be left;
// its value is what it holds when saved.
class JournalPage : public WizardPage {
 public:
  JournalPage(ConfigWizardController* controller, std::wstring name, Journal& journal)
      : WizardPage(controller), name_(std::move(name)), journal_(journal) {}
  void init() override { journal_.push_back(L"init " + name_); }
  bool canLeavePage() override {
    journal_.push_back(L"leave? " + name_);
    return !refuse;
  }
  void saveData() override { journal_.push_back(L"save " + name_ + L"=" + value); }
  bool refuse = false;
  std::wstring value = L"0";

 private:
  std::wstring name_;
  Journal& journal_;
};

class ConfigWizardDialogTest : public WizardTest {
 protected:
  // Runs a dialog over three journal pages.
  int runOverJournalPages(const std::function<void(ConfigWizardDialog&, std::vector<JournalPage*>&)>& step) {
    std::vector<JournalPage*> pages;
    int result = -2;
    // The dialog is made here, the way the view manager makes it, and run
    // modally over a page maker of test pages.
    ConfigWizardController controller;
    auto* dialog = new ConfigWizardDialog(ConfigWizardDialog::Id::configWizardDialogID, &controller, nullptr,
                                          [&](ConfigWizardController* c) {
                                            std::vector<std::pair<WizardPage*, int>> made;
                                            for (const wchar_t* name : {L"a", L"b", L"c"}) {
                                              pages.push_back(new JournalPage(c, name, journal_));
                                              made.emplace_back(pages.back(), 0);
                                            }
                                            return made;
                                          });
    dialog->doneSkinning();
    steps_.assign(1, [&](HWND) { step(*dialog, pages); });
    result = dialog->showModal();
    delete dialog;
    return result;
  }

  Journal journal_;
};

TEST_F(ConfigWizardDialogTest, EachWizardHasItsPagesAndTheButtonsOfItsFirstAndLastPage) {
  const struct {
    const char* name;
    int viewId;
    const char* ini;
    size_t pages;
  } cases[] = {
      {"configuration, video test offered", ConfigWizardDialog::Id::configWizardDialogID,
       "[Client]\nShowVideoTestInConfigWizard=true\n", 7},
      {"configuration, no video test", ConfigWizardDialog::Id::configWizardDialogID,
       "[Client]\nShowVideoTestInConfigWizard=false\n", 6},
      {"audio", ConfigWizardDialog::Id::audioWizardDialogID, "[Client]\nShowVideoTestInConfigWizard=true\n", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ini(c.ini);
    giveAccount();
    struct Buttons {
      bool back, next, finish, cancel;
      bool operator==(const Buttons& o) const {
        return back == o.back && next == o.next && finish == o.finish && cancel == o.cancel;
      }
    };
    const auto buttons = [](ConfigWizardDialog& d) {
      return Buttons{d.backButton_.IsWindowEnabled() != FALSE, d.nextButton_.IsWindowEnabled() != FALSE,
                     d.finishButton_.IsWindowEnabled() != FALSE, d.cancelButton_.IsWindowEnabled() != FALSE};
    };
    size_t count = 0;
    Buttons first{}, middle{}, last{};
    std::vector<int> shown;
    int focusOnLast = 0;
    EXPECT_EQ(ConfigWizardDialog::Cancelled, run(c.viewId, [&](ConfigWizardDialog& d) {
                count = d.pages().size();
                first = buttons(d);
                click(d.nextButton_);
                middle = buttons(d);
                nextToTheEnd(d);
                last = buttons(d);
                if (::GetFocus() == d.finishButton_.m_hWnd) focusOnLast = 1;
                for (size_t i = 0; i < d.pages().size(); ++i)
                  if (d.pages()[i]->IsWindowVisible()) shown.push_back(static_cast<int>(i));
                click(d.cancelButton_);
              }));
    EXPECT_EQ(c.pages, count);
    EXPECT_TRUE((first == Buttons{false, true, false, true}));
    EXPECT_TRUE((middle == Buttons{true, true, false, true}));
    EXPECT_TRUE((last == Buttons{true, false, true, true}));
    EXPECT_EQ(1, focusOnLast) << "Finish has the keyboard on the last page";
    EXPECT_EQ(std::vector<int>{static_cast<int>(c.pages) - 1}, shown) << "one page shows at a time";
    for (const auto& b : boxes_) ADD_FAILURE() << VRQ::toUtf8(b);
    boxes_.clear();
  }
}

// Keys as the wizard's window reads them, its own pre-translation first.
void pressKeys(std::initializer_list<UINT> keys) {
  for (UINT key : keys) VRQTest::pressPreTranslated(key);
}

// After Next the keyboard is in the new page's first field, and Return
// there goes on as Next does.
TEST_F(ConfigWizardDialogTest, TheKeyboardFollowsThePagesAndReturnGoesOn) {
  giveAccount();
  HWND afterNext = nullptr, userName = nullptr, onNetwork = nullptr, proxy = nullptr, domain = nullptr;
  int pageAfterReturn = -1;
  EXPECT_EQ(ConfigWizardDialog::Cancelled,
            run(ConfigWizardDialog::Id::configWizardDialogID, [&](ConfigWizardDialog& d) {
              click(d.nextButton_);
              auto* user = dynamic_cast<VRQ::UI::UserInfoPage*>(d.pages()[1]);
              ASSERT_NE(nullptr, user);
              userName = user->userNameEdit_.m_hWnd;
              afterNext = ::GetFocus();
              type(user->userNameEdit_, L"bea");
              pressKeys({VK_RETURN});
              pageAfterReturn = d.currentPage();
              auto* network = dynamic_cast<VRQ::UI::NetworkInfoPage*>(d.pages()[2]);
              ASSERT_NE(nullptr, network);
              proxy = network->proxyEdit_.m_hWnd;
              domain = network->domainEdit_.m_hWnd;
              onNetwork = ::GetFocus();
              click(d.cancelButton_);
            }));
  EXPECT_EQ(userName, afterNext) << "the user name field has the keyboard after Next";
  EXPECT_EQ(2, pageAfterReturn) << "Return in the field went on";
  // The page asks for the proxy first: what a person types goes there, not
  // into the domain below it.
  EXPECT_EQ(proxy, onNetwork) << "the proxy field has the keyboard on the network page (domain field: " << domain
                              << ")";
  for (const auto& b : boxes_) ADD_FAILURE() << VRQ::toUtf8(b);
  boxes_.clear();
}

TEST_F(ConfigWizardDialogTest, BackAndNextBothAskThePageAndStopAtTheEnds) {
  runOverJournalPages([&](ConfigWizardDialog& d, std::vector<JournalPage*>& pages) {
    journal_.clear();
    // A command that comes anyway at the first page keeps the index.
    d.SendMessage(WM_COMMAND, ConfigWizardDialog::Id::configWizardBackButton);
    EXPECT_EQ(0, d.currentPage());
    EXPECT_EQ((Journal{L"leave? a"}), journal_);
    click(d.nextButton_);
    EXPECT_EQ(1, d.currentPage());
    pages[1]->refuse = true;
    journal_.clear();
    click(d.nextButton_);
    click(d.backButton_);
    EXPECT_EQ(1, d.currentPage()) << "refused both ways";
    EXPECT_EQ((Journal{L"leave? b", L"leave? b"}), journal_);
    pages[1]->refuse = false;
    click(d.nextButton_);
    d.SendMessage(WM_COMMAND, ConfigWizardDialog::Id::configWizardNextButton);
    EXPECT_EQ(2, d.currentPage());
    EXPECT_TRUE(pages[2]->IsWindowVisible());
    click(d.cancelButton_);
  });
}

TEST_F(ConfigWizardDialogTest, FinishSavesEveryPageOnceInOrderWithWhatItHoldsThen) {
  EXPECT_EQ(ConfigWizardDialog::Finished,
            runOverJournalPages([&](ConfigWizardDialog& d, std::vector<JournalPage*>& pages) {
              EXPECT_EQ((Journal{L"init a", L"init b", L"init c"}), journal_);
              pages[0]->value = L"1";
              click(d.nextButton_);
              pages[1]->value = L"2";
              click(d.backButton_);
              pages[0]->value = L"3";
              click(d.nextButton_);
              click(d.nextButton_);
              pages[2]->value = L"4";
              journal_.clear();
              click(d.finishButton_);
            }));
  EXPECT_EQ((Journal{L"save a=3", L"save b=2", L"save c=4"}), journal_) << "the last page is not asked";
}

TEST_F(ConfigWizardDialogTest, CancelAndCloseSaveNothing) {
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "close" : "cancel");
    EXPECT_EQ(ConfigWizardDialog::Cancelled,
              runOverJournalPages([&](ConfigWizardDialog& d, std::vector<JournalPage*>&) {
                click(d.nextButton_);
                journal_.clear();
                if (close)
                  d.SendMessage(WM_CLOSE);
                else
                  click(d.cancelButton_);
              }));
    EXPECT_TRUE(journal_.empty());
    journal_.clear();
  }
}

// Every page of the real wizard is saved at Finish, also those never shown;
// Cancel saves none.
TEST_F(ConfigWizardDialogTest, FinishStoresTheWizardsSettingsCancelStoresNothing) {
  for (const bool finish : {true, false}) {
    SCOPED_TRACE(finish ? "finish" : "cancel");
    const std::wstring path = folder_.wfile(finish ? "finished" : "cancelled");
    prefs().close();
    ASSERT_TRUE(prefs().loadPrefs(path, false));
    const int result = run(ConfigWizardDialog::Id::configWizardDialogID, [&](ConfigWizardDialog& d) {
      click(d.nextButton_);
      auto* userPage = dynamic_cast<VRQ::UI::UserInfoPage*>(d.pages()[1]);
      ASSERT_NE(nullptr, userPage);
      type(userPage->userNameEdit_, L"bea");
      click(d.nextButton_);
      auto* networkPage = dynamic_cast<VRQ::UI::NetworkInfoPage*>(d.pages()[2]);
      ASSERT_NE(nullptr, networkPage);
      type(networkPage->proxyEdit_, L"sip.demo.test");
      type(networkPage->domainEdit_, L" demo.test ");
      nextToTheEnd(d);
      click(finish ? d.finishButton_ : d.cancelButton_);
    });
    EXPECT_EQ(finish ? ConfigWizardDialog::Finished : ConfigWizardDialog::Cancelled, result);
    EXPECT_TRUE(boxes_.empty());
    PreferencesManager stored;
    ASSERT_TRUE(stored.loadPrefs(path, false));
    const auto proxies = stored.getNetworkPrefs().getProxies();
    if (finish) {
      EXPECT_EQ(L"bea", stored.getUserPrefs().getUserName());
      ASSERT_EQ(1u, proxies.size());
      EXPECT_EQ(L"sip.demo.test", proxies[0].proxyAddress);
      EXPECT_EQ(L"demo.test", proxies[0].domain);
      EXPECT_FALSE(stored.getUserPrefs().getActiveIPAddr().empty());
      EXPECT_TRUE(stored.getVideoPrefs().getAutoTransmit()) << "the video test page saved, never shown";
    } else {
      EXPECT_EQ(L"", stored.getUserPrefs().getUserName());
      EXPECT_TRUE(proxies.empty());
      EXPECT_FALSE(stored.getVideoPrefs().getAutoTransmit());
    }
    stored.close();
  }
}

TEST_F(ConfigWizardDialogTest, CloseDuringTheAudioTestStopsIt) {
  giveAccount();
  bool runningBefore = false;
  EXPECT_EQ(ConfigWizardDialog::Cancelled, run(ConfigWizardDialog::Id::audioWizardDialogID, [&](ConfigWizardDialog& d) {
              click(d.nextButton_);
              auto* audio = dynamic_cast<VRQ::UI::AudioTestPage*>(d.pages()[1]);
              ASSERT_NE(nullptr, audio);
              click(audio->startButton_);
              runningBefore = VRQ::Net::Media::MediaManager::instance().isAudioConfigurationRunning();
              d.SendMessage(WM_CLOSE);
            }));
  EXPECT_TRUE(runningBefore);
  EXPECT_FALSE(VRQ::Net::Media::MediaManager::instance().isAudioConfigurationRunning());
}

TEST_F(ConfigWizardDialogTest, TheAudioPreferencesOpenTheAudioWizard) {
  int viewId = 0;
  size_t pages = 0;
  steps_.assign(1, [&](HWND hwnd) {
    ConfigWizardDialog* d = dialogOf(hwnd);
    ASSERT_NE(nullptr, d);
    viewId = d->viewId();
    pages = d->pages().size();
    click(d->cancelButton_);
  });
  VRQ::Controller::PreferencesController preferences(views_.get(), nullptr);
  preferences.launchAudioWizard();
  EXPECT_EQ(ConfigWizardDialog::Id::audioWizardDialogID, viewId);
  EXPECT_EQ(3u, pages);
}

// The finish page's Settings on a desktop without a sound settings program
// says so, rather than doing nothing.
TEST_F(ConfigWizardDialogTest, SettingsWithoutASoundSettingsProgramSaysSo) {
  win::ShellLauncher previous =
      win::setShellLauncher([](const std::vector<std::string>&, const std::string&) { return false; });
  EXPECT_EQ(ConfigWizardDialog::Cancelled, run(ConfigWizardDialog::Id::audioWizardDialogID, [&](ConfigWizardDialog& d) {
              nextToTheEnd(d);
              auto* finish = dynamic_cast<VRQ::UI::AudioFinishPage*>(d.pages().back());
              ASSERT_NE(nullptr, finish);
              click(finish->settingsButton_);
              click(d.cancelButton_);
            }));
  win::setShellLauncher(previous);
  recursive_.runAll();
  VRQTest::pumpUntilIdle();
  ASSERT_EQ(1u, boxes_.size());
  EXPECT_NE(std::wstring::npos, boxes_[0].find(L"No sound settings program was found")) << VRQ::toUtf8(boxes_[0]);
  boxes_.clear();
}

TEST_F(ConfigWizardDialogTest, ShowViewRefusesEveryState) {
  giveAccount();
  run(ConfigWizardDialog::Id::configWizardDialogID, [&](ConfigWizardDialog& d) {
    for (int state : {0, 1, 2, 3, 7}) {
      VRQTest::ScopedCapture capture;
      EXPECT_TRUE(d.showView(state)) << state;
      EXPECT_TRUE(capture.logger().contains("Invalid show state:" + std::to_string(state)));
    }
    EXPECT_TRUE(d.IsWindowVisible()) << "left as it was";
    click(d.cancelButton_);
  });
}

// ---- Whole or nothing ----

// Stops the child for the kill when its number is the one asked for.
class StopPage : public WizardPage {
 public:
  StopPage(ConfigWizardController* controller, int number) : WizardPage(controller), number_(number) {}
  void saveData() override { stopIf(number_); }
  static void stopIf(int number) {
    const char* stop = std::getenv("QUENBY_WIZARD_STOP_AFTER");
    if (stop == nullptr || std::atoi(stop) != number) return;
    std::printf("stopped\n");
    std::fflush(stdout);
    for (;;) ::pause();
  }

 private:
  int number_;
};

// In the child: Finish over the user page, a stop, the network page and a
// stop; stop 3 comes after Finish has returned.
TEST_F(ConfigWizardDialogTest, DISABLED_ChildRunsFinish) {
  ConfigWizardController controller;
  VRQ::UI::UserInfoPage* user = nullptr;
  VRQ::UI::NetworkInfoPage* network = nullptr;
  auto* dialog = new ConfigWizardDialog(
      ConfigWizardDialog::Id::configWizardDialogID, &controller, nullptr, [&](ConfigWizardController* c) {
        user = new VRQ::UI::UserInfoPage(c);
        network = new VRQ::UI::NetworkInfoPage(c);
        return std::vector<std::pair<WizardPage*, int>>{{user, VRQ::UI::UserInfoPage::Id::userInfoPageID},
                                                        {new StopPage(c, 1), 0},
                                                        {network, VRQ::UI::NetworkInfoPage::networkInfoPageID},
                                                        {new StopPage(c, 2), 0}};
      });
  dialog->doneSkinning();
  steps_.assign(1, [&](HWND) {
    type(user->userNameEdit_, L"bea");
    type(network->proxyEdit_, L"sip.demo.test");
    type(network->domainEdit_, L"demo.test");
    dialog->SendMessage(WM_COMMAND, ConfigWizardDialog::Id::configWizardFinishButton);
  });
  EXPECT_EQ(ConfigWizardDialog::Finished, dialog->showModal());
  StopPage::stopIf(3);
}

class WizardWholeOrNothingTest : public ::testing::TestWithParam<int> {};

TEST_P(WizardWholeOrNothingTest, AKilledFinishLeavesTheProfileAsItWasOrCompleteNeverAUserWithoutAServer) {
  VRQTest::ScratchFolder folder;
  const std::string profile = folder.file("profile");
  {
    PreferencesManager prefs;
    ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(profile), false));
    ASSERT_TRUE(prefs.savePrefs(true));
    prefs.close();
  }
  const int stopAfter = GetParam();
  VRQTest::ChildTest child("ConfigWizardDialogTest", "DISABLED_ChildRunsFinish",
                           {"QUENBY_WIZARD_TEST_PROFILE=" + profile,
                            "QUENBY_WIZARD_STOP_AFTER=" + std::to_string(stopAfter), "GTEST_ALSO_RUN_DISABLED_TESTS=1"});
  const std::string out = child.read([](const std::string& line) { return line.find("stopped") != std::string::npos; });
  ASSERT_NE(std::string::npos, out.find("stopped")) << out;
  child.kill();

  PreferencesManager prefs;
  ASSERT_TRUE(prefs.loadPrefs(VRQ::fromUtf8(profile), false));
  const bool complete = stopAfter == 3;
  EXPECT_EQ(complete ? L"bea" : L"", prefs.getUserPrefs().getUserName()) << "after " << stopAfter;
  EXPECT_EQ(complete ? 1u : 0u, prefs.getNetworkPrefs().getProxies().size()) << "after " << stopAfter;
  prefs.close();
}

INSTANTIATE_TEST_SUITE_P(AfterEachPageAndTheEnd, WizardWholeOrNothingTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace wizardtest
