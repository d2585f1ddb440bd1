// The dictionaries the service offers reach the dictionary dialog of the
// running client; one set current there is downloaded from the service and
// is what an open conversation's spelling then uses, and the dictionary the
// preferences keep current is the one selected at the next start.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Controller/IM/InstantMessageController.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "ControllerFixture.h"
#include "ModalDialogFixture.h"
#include "UI/Preferences/DictionaryConfigDialog.h"
#include "vrqdata/IMPrefs.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/SpellCheckManager.h"
#include "vrqnetwork/RemotePartyInfo.h"
#include "vrqnetwork/ServicePictures.h"

namespace prefsdialogs {
namespace {

using VRQ::Data::SpellCheckManager;
using VRQ::UI::DictionaryConfigDialog;
using Rows = std::vector<std::wstring>;

// This is the instance the whole process shares, so a selection made through it can outlast a
// test. That is why the tests that look at the start call exitInstance first.
SpellCheckManager& spelling() { return SpellCheckManager::instance(); }

// alice's package (without typing notices: the conversations here have no
// network session) offers a French dictionary from the service's domain.
std::string offeringScenario() {
  // The host of the address is the domain passed to serveDictionaries, and its last part is the
  // base name of the two files the fixture writes, so these change together. The key FR_FR is the
  // name the tests look the dictionary up by.
  return VRQTest::controllerScenario(
      R"("servicePackage": {"enabledFeatures": 4227858431,
                            "dictionaries": {"FR_FR": "https://example.test/dictionaries/fr_FR"}})");
}

class ServiceDictionariesTest : public ModalDialogTest {
 protected:
  ServiceDictionariesTest()
      : ModalDialogTest([](VRQ::UI::ViewManager& views) { VRQ::UI::registerDictionaryConfigView(views); }),
        client_(offeringScenario()) {
    // The window side works on the client's profile, as the program's one
    // preferences manager does.
    client_.storeAlice();
    // The account has to be on disk before the window's manager loads the same folder below. From
    // then on the test deals with two managers, client_.prefs() and prefs().
    EXPECT_TRUE(client_.prefs().savePrefs(true));
    prefs().close();
    EXPECT_TRUE(prefs().loadPrefs(client_.profileFolder(), false)) << prefs().getLastError();
    prefs().enableListeners(true);
    // The service's files beside its scenario.
    folder_.write("service/dictionaries/fr_FR.dic", "4\nbonjour\nmerci\nsalut\nmonde\n");
    // With no affix rules here, no further word forms are derived from the four words of the .dic
    // file, whose first line is their count.
    folder_.write("service/dictionaries/fr_FR.aff", "SET UTF-8\n");
    VRQ::Net::serveDictionaries(folder_.wfile("service/dictionaries"), {L"example.test"});
    spelling().setServedFiles(&VRQ::Net::readServiceDictionary);
    std::filesystem::create_directories(folder_.file("installed"));
    // The first folder starts empty and receives the download. The en_US dictionary the first test
    // selects therefore has to come from the system's hunspell folder.
    spelling().setDictionaryFolders({folder_.wfile("installed"), L"/usr/share/hunspell"});
    spelling().initializeDictionary();
    client_.net->setServicePackageListener(&VRQ::Data::ProvisioningManager::instance());
  }
  // client_ is still alive while this body runs, so its network can be detached here. The file
  // reader and the served folder are set outside the fixture and would otherwise stay in place for
  // later tests.
  ~ServiceDictionariesTest() override {
    client_.net->setServicePackageListener(nullptr);
    spelling().setServedFiles(nullptr);
    VRQ::Net::serveDictionaries(L"", {});
  }
  void signIn() {
    VRQ::Controller::MainWindowController& ctl = client_.start();
    ctl.onLoginCommand(false);
    client_.advance(900);
    ASSERT_TRUE(client_.service->isRegistered());
    // The service package offering the dictionary has to be handled before a test opens the
    // dialog, so the queues are run once more after registration.
    client_.runQueues();
  }
  static Rows rows(DictionaryConfigDialog& dialog) {
    Rows texts;
    for (int i = 0; i < dialog.dictionaryList_.GetCount(); ++i) {
      const int length = dialog.dictionaryList_.GetTextLen(i);
      // GetTextLen leaves out the terminating null that GetText writes, so the buffer is one
      // longer and is cut back afterwards: "Available" has length 9, is read into 10 characters
      // and resized to 9.
      std::wstring text(static_cast<size_t>(length) + 1, L'\0');
      dialog.dictionaryList_.GetText(i, &text[0]);
      text.resize(static_cast<size_t>(length));
      texts.push_back(text);
    }
    return texts;
  }

  VRQTest::ControllerFixture client_;
};

TEST_F(ServiceDictionariesTest, AnOfferedDictionarySetCurrentIsWhatAnOpenConversationSpellsWith) {
  ASSERT_EQ(SpellCheckManager::Success, spelling().selectDictionary(L"en_US", false));
  signIn();
  // A conversation is open while the dictionary changes.
  VRQ::Controller::InstantMessageController conversation(VRQ::Controller::ClientContext::current(), nullptr, nullptr,
                                                         VRQ::Net::RemotePartyInfo());
  // These two checks fix the starting point, so that the opposite answers at the end can only come
  // from the change of dictionary.
  EXPECT_TRUE(conversation.isWordValid(L"hello"));
  EXPECT_FALSE(conversation.isWordValid(L"bonjour"));

  Rows listed;
  EXPECT_EQ(0, runDialog<DictionaryConfigDialog>(
                   DictionaryConfigDialog::Id::dictionaryConfigDialogID, nullptr, [&](DictionaryConfigDialog& dialog) {
                     // Taken before anything is clicked, so the star still marks English as
                     // current in the expected rows.
                     listed = rows(dialog);
                     // The search text needs the four leading spaces that set entries apart from
                     // the headings. A missing row gives -1, which the next check catches.
                     const int row = dialog.dictionaryList_.FindStringExact(-1, L"    French (France)");
                     ASSERT_GE(row, 0);
                     dialog.dictionaryList_.SetCurSel(row);
                     // SetCurSel does not notify the parent as a user's click would, so the
                     // selection change is sent by hand.
                     dialog.SendMessage(
                         WM_COMMAND,
                         MAKEWPARAM(DictionaryConfigDialog::Id::dictionaryConfigDialogDictionaryList, LBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(dialog.dictionaryList_.m_hWnd));
                     click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogSetCurrentButton);
                     click(dialog, DictionaryConfigDialog::Id::dictionaryConfigDialogOkButton);
                   }));
  EXPECT_EQ((Rows{L"Installed", L"    English (US) *", L"Available", L"    French (France)"}), listed);
  EXPECT_TRUE(boxes_.empty()) << VRQ::toUtf8(boxes_.front());

  // The download's outcome is handled on the client's queue.
  client_.runQueues();
  EXPECT_EQ(L"FR_FR", spelling().getCurrentDictionary());
  EXPECT_EQ(L"FR_FR", prefs().getIMPrefs().getCurrentDictionary());
  // The installed file carries the key FR_FR, not the fr_FR of the served file.
  EXPECT_TRUE(std::filesystem::exists(folder_.file("installed/FR_FR.dic"))) << "installed from the service";
  EXPECT_TRUE(conversation.isWordValid(L"bonjour"));
  // The new dictionary replaces the old one for the conversation opened earlier; the two are not
  // combined.
  EXPECT_FALSE(conversation.isWordValid(L"hello"));
  const SpellCheckManager::DictionaryMap map = spelling().getDictionaryMap();
  ASSERT_EQ(1u, map.count(L"FR_FR"));
  EXPECT_EQ(SpellCheckManager::Installed, map.at(L"FR_FR").status);
}

TEST_F(ServiceDictionariesTest, TheStoredCurrentDictionaryIsSelectedAtTheStart) {
  // The files lie in the installed folder under the key's name, so this test needs neither a
  // sign-in nor a download.
  folder_.write("installed/FR_FR.dic", "2\nbonjour\nmerci\n");
  folder_.write("installed/FR_FR.aff", "SET UTF-8\n");
  client_.prefs().getIMPrefs().setCurrentDictionary(L"FR_FR");
  // As after a restart: nothing selected yet.
  spelling().exitInstance();
  ASSERT_EQ(L"", spelling().getCurrentDictionary());
  client_.start();
  EXPECT_EQ(L"FR_FR", spelling().getCurrentDictionary());
  VRQ::Controller::InstantMessageController conversation(VRQ::Controller::ClientContext::current(), nullptr, nullptr,
                                                         VRQ::Net::RemotePartyInfo());
  EXPECT_TRUE(conversation.isWordValid(L"merci"));
  EXPECT_FALSE(conversation.isWordValid(L"hello"));
}

TEST_F(ServiceDictionariesTest, AStoredDictionaryThatIsGoneLeavesNothingSelectedAndAsksNothing) {
  // No folder the fixture sets up and no offer in the scenario has a dictionary of this name.
  client_.prefs().getIMPrefs().setCurrentDictionary(L"XX_XX");
  spelling().exitInstance();
  client_.start();
  // Work queued by the start is run first, so that a box raised late would be seen by the check
  // below.
  client_.runQueues();
  EXPECT_EQ(L"", spelling().getCurrentDictionary());
  EXPECT_TRUE(client_.views.take().empty()) << "no box at the start";
}

}  // namespace
}  // namespace prefsdialogs
