#include <dlfcn.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Controller/Directory/ImportContactsController.h"
#include "Controller/RecordingServices.h"
#include "Misc/FormatString.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "plugin/TestImportPlugin.h"
#include "support/ClientState.h"
#include "support/CaptureLogger.h"
#include "support/ManualActionQueue.h"
#include "support/OwnRun.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Controller::ImportContactsController;
using VRQ::Data::Directory;
using VRQ::ImportContacts::ImportedContact;
using VRQ::samples::Lines;
using VRQ::samples::RecordingServices;
using Contact = Directory::Contact;

const std::string kPlugins = QUENBY_IMPORT_PLUGIN_DIR;

// The test plug-in's shared state, through the library the controller opened.
TestImportPluginState& plugin(const char* name) {
  void* handle = dlopen((kPlugins + "/lib" + name + ".so").c_str(), RTLD_NOW | RTLD_LOCAL);
  EXPECT_NE(nullptr, handle) << dlerror();
  auto state = reinterpret_cast<TestImportPluginFn>(dlsym(handle, "testImportPlugin"));
  return *state();
}

ImportedContact imported(const std::wstring& nickname, const std::wstring& address) {
  ImportedContact c;
  c.nickname = nickname;
  c.primaryContact = address;
  c.firstName = nickname;
  return c;
}

Contact contact(const std::wstring& nickname, const std::wstring& address) {
  Contact c;
  c.nickname = nickname;
  c.primaryContact = address;
  return c;
}

std::vector<std::string> nicknames(const ImportContactsController::ContactList& contacts) {
  std::vector<std::string> out;
  for (const Contact& c : contacts) out.push_back(VRQ::toUtf8(c.nickname));
  return out;
}

struct RecordingWindow : ImportContactsController::IImportContactsWindow {
  void onWindowModeChanged(int mode) override { modes.push_back(mode); }
  void onImportedContactsUpdated() override { ++refills; }
  void onGroupsUpdated(const std::vector<std::wstring>& groups, int selected) override {
    lastGroups = groups;
    lastSelected = selected;
  }
  std::vector<int> modes;
  int refills = 0;
  std::vector<std::wstring> lastGroups;
  int lastSelected = -1;
};

class ImportContactsControllerTest : public testing::Test {
 protected:
  ImportContactsControllerTest() { setUpRun(); }
  // A row of a table in a run of its own, set up as the test's was; its
  // controller goes before the row's managers.
  VRQTest::OwnRun ownRun() {
    return VRQTest::OwnRun(
        [this] {
          setUpRun();
          SetUp();
        },
        [this] { controller_.reset(); });
  }

  // What the run's managers start the test with.
  void setUpRun() {
    VRQ::setMainActionQueue(&queue_);
    client_.context.use(services_);
    Directory::instance().setMaxContacts(Directory::kDefaultMaxContacts, Directory::kDefaultMaxFriends);
    prefs().getMSOfficePrefs().setEnableOutlookPlugin(false);
    prefs().getMiscPrefs().setDefaultPreferredPhoneType(0);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    for (const char* name : {"Fennick"}) {
      TestImportPluginState& state = plugin(name);
      std::lock_guard<std::mutex> lock(state.mutex);
      state.contacts.clear();
      state.calls.clear();
      state.paths.clear();
      state.error.clear();
      state.result = true;
      state.hold = false;
    }
  }

  static VRQ::Data::PreferencesManager& prefs() { return VRQ::Data::PreferencesManager::instance(); }

  ImportContactsController& make(const std::string& folder = kPlugins) {
    controller_ =
        std::make_unique<ImportContactsController>(VRQ::Controller::ClientData::ofRun(),
                                                   VRQ::Controller::ClientContext::current(), VRQ::fromUtf8(folder));
    controller_->setView(&window_);
    return *controller_;
  }

  // Runs an import to its end: the worker's result delivered on this thread.
  void importAndWait(ImportContactsController::ContactSources source, const std::wstring& path = L"") {
    controller_->import(source, path);
    ASSERT_TRUE(queue_.waitForFunctors(1));
    queue_.runAll();
  }

  // The calls the plug-in saw, each marked "ui" or "worker".
  Lines calls(const char* name) {
    TestImportPluginState& state = plugin(name);
    std::lock_guard<std::mutex> lock(state.mutex);
    Lines out;
    for (const auto& call : state.calls)
      out.push_back(call.first + (call.second == std::this_thread::get_id() ? " ui" : " worker"));
    return out;
  }

  void deliver(std::vector<ImportedContact> contacts, bool result = true, const std::wstring& error = L"") {
    TestImportPluginState& state = plugin("Fennick");
    std::lock_guard<std::mutex> lock(state.mutex);
    state.contacts = std::move(contacts);
    state.result = result;
    state.error = error;
  }

  VRQTest::ManualActionQueue queue_;
  RecordingServices services_;
  RecordingWindow window_;
  std::unique_ptr<ImportContactsController> controller_;
  VRQTest::ClientState client_;
};

TEST_F(ImportContactsControllerTest, TwoRunsFromOneSourceMakeOneObjectAndCallEachOperationOnItsThread) {
  make();
  deliver({imported(L"ann", L"sip:ann@example.com")});
  importAndWait(ImportContactsController::OutlookSource, L"/first");
  importAndWait(ImportContactsController::OutlookSource, L"/second");
  EXPECT_THAT(calls("Fennick"),
              ElementsAre("factory ui", "getVersion ui", "prepareImport ui", "setFilePath worker",
                          "readContacts worker", "finishImport worker", "prepareImport ui", "setFilePath worker",
                          "readContacts worker", "finishImport worker"));
  EXPECT_THAT(nicknames(controller_->getContacts(ImportContactsController::OutlookSource)), ElementsAre("ann"));
  EXPECT_EQ(L"/second", controller_->getFilePath(ImportContactsController::OutlookSource));
  EXPECT_FALSE(controller_->isImportInProgress());
  EXPECT_THAT(services_.take(), IsEmpty()) << "no box for a clean run";
}

TEST_F(ImportContactsControllerTest, ASwitchToAnotherLibraryFinishesTheOldObjectOnTheUiThreadFirst) {
  make();
  VRQTest::ScratchFolder folder;
  const std::string csv = folder.write("contacts.csv",
                                       "Nickname,First Name,Last Name,SIP Address\n"
                                       "zoe,Zoe,Zed,sip:zoe@example.com\n");
  deliver({imported(L"ann", L"sip:ann@example.com")});
  importAndWait(ImportContactsController::OutlookSource);
  importAndWait(ImportContactsController::CsvSource, VRQ::fromUtf8(csv));
  const Lines seen = calls("Fennick");
  EXPECT_EQ("finishImport ui", seen.back()) << "dropped before the CSV library was opened";
  EXPECT_THAT(nicknames(controller_->getContacts(ImportContactsController::CsvSource)), ElementsAre("zoe"));
  EXPECT_THAT(nicknames(controller_->getContacts(ImportContactsController::OutlookSource)), ElementsAre("ann"))
      << "each source keeps its own contacts";
}

TEST_F(ImportContactsControllerTest, APlugInThatCannotBeUsedTellsTheUserAndStartsNoRun) {
  struct Case {
    std::string folder;
    ImportContactsController::ContactSources source;
    std::string box;
    std::string logged;
  } cases[] = {
      // Nothing in the folder.
      {"/nonexistent-plugins", ImportContactsController::OutlookSource,
       "box IMPORTCONTACTS_TITLE IMPORTCONTACTS_OUTLOOK_FAILURE 0/3", "Could not load VRQImport dll.libFennick.so"},
      // A library without the factory.
      {kPlugins, ImportContactsController::OutlookExpressSource,
       "box IMPORTCONTACTS_TITLE IMPORTCONTACTS_OE_FAILURE 0/3", "ImportContactsApiCreateImportImpl symbol not found"},
      // A relative folder would let the loader search its path.
      {"plugins", ImportContactsController::CsvSource, "box IMPORTCONTACTS_TITLE IMPORTCONTACTS_CSV_FAILURE 0/3",
       "Could not load VRQImport dll.libHastrel.so"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    VRQTest::ScopedCapture capture;
    make(c.folder).import(c.source, L"");
    EXPECT_THAT(services_.take(), ElementsAre(c.box));
    EXPECT_TRUE(capture.logger().contains(c.logged));
    EXPECT_FALSE(controller_->isImportInProgress()) << "the user may try again";
    EXPECT_EQ(0u, queue_.runAll());
  }
}

TEST_F(ImportContactsControllerTest, ThePlugInsTextIsShownOnTheUiThreadAndAFailedRunKeepsWhatWasThere) {
  make();
  deliver({imported(L"ann", L"sip:ann@example.com")});
  importAndWait(ImportContactsController::OutlookSource, L"/good");

  // False with a text: the text, and nothing else changes.
  deliver({imported(L"bob", L"sip:bob@example.com")}, false, L"The address book is locked.");
  importAndWait(ImportContactsController::OutlookSource, L"/bad");
  EXPECT_THAT(services_.take(), ElementsAre("box IMPORTCONTACTS_TITLE The address book is locked. 0/0"));
  EXPECT_THAT(nicknames(controller_->getContacts(ImportContactsController::OutlookSource)), ElementsAre("ann"));
  EXPECT_EQ(L"/good", controller_->getFilePath(ImportContactsController::OutlookSource));

  // True with a text: the text first, then the contacts.
  deliver({imported(L"cid", L"sip:cid@example.com")}, true, L"Two entries could not be read.");
  const int refills = window_.refills;
  services_.dialogAnswer = nullptr;
  importAndWait(ImportContactsController::OutlookSource, L"/partial");
  EXPECT_THAT(services_.take(), ElementsAre("box IMPORTCONTACTS_TITLE Two entries could not be read. 0/0"));
  EXPECT_THAT(nicknames(controller_->getContacts(ImportContactsController::OutlookSource)), ElementsAre("cid"));
  EXPECT_EQ(refills + 1, window_.refills);
}

TEST_F(ImportContactsControllerTest, ASecondImportWhileOneRunsIsRefused) {
  make();
  deliver({imported(L"ann", L"sip:ann@example.com")});
  TestImportPluginState& state = plugin("Fennick");
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    state.hold = true;
  }
  controller_->import(ImportContactsController::OutlookSource, L"");
  EXPECT_TRUE(controller_->isImportInProgress());
  controller_->import(ImportContactsController::OutlookSource, L"");
  EXPECT_THAT(services_.take(), ElementsAre("box IMPORTCONTACTS_TITLE IMPORTCONTACTS_IN_PROGRESS_ERROR 0/0"));
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    state.hold = false;
  }
  state.released.notify_all();
  ASSERT_TRUE(queue_.waitForFunctors(1));
  queue_.runAll();
  const Lines seen = calls("Fennick");
  EXPECT_EQ(1, std::count(seen.begin(), seen.end(), "readContacts worker"));
  EXPECT_THAT(nicknames(controller_->getContacts(ImportContactsController::OutlookSource)), ElementsAre("ann"));
}

// The rules that make stored contacts of a plug-in's records.
TEST_F(ImportContactsControllerTest, ContactsWithoutAnAddressGetOneFromTheirNumbers) {
  struct Case {
    const char* name;
    std::string priorityList;  // the client ini's line, empty for none
    int defaultKind;
    Contact delivered;
    bool kept;
    std::wstring primary;
    std::wstring home, business, mobile;
    int preferred;
  };
  Contact homeOnly = contact(L"h", L"");
  homeOnly.homePhoneNumber = L"555-0100";
  Contact mobileOnly = contact(L"m", L"");
  mobileOnly.mobile = L"(555) 0300";
  Contact mailOnly = contact(L"e", L"");
  mailOnly.emailAddress = L"eve@example.com";
  const Case cases[] = {
      {"priority list, words with blanks", " MobilePhone ,  HomePhone ", 0, homeOnly, true, L"5550100", L"555-0100",
       L"", L"", 1},
      {"no list, default business", "", 2, mobileOnly, true, L"5550300", L"", L"(555) 0300", L"(555) 0300", 0},
      {"e-mail only with a list: no phone kind", "HomePhone", 0, mailOnly, false, L"", L"", L"", L"", 0},
      // The e-mail address is where the contact is reached, never a number.
      {"e-mail only, no list, default home", "", 1, mailOnly, true, L"eve@example.com", L"", L"", L"", 0},
      {"own address kept", "", 1, contact(L"s", L"sip:s@example.com"), true, L"sip:s@example.com", L"", L"", L"",
       0},
  };
  make();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nImportPriorityList=" + c.priorityList + "\n");
    prefs().getMiscPrefs().setDefaultPreferredPhoneType(c.defaultKind);
    controller_->onImportedContactsAvailable({c.delivered}, ImportContactsController::OutlookSource);
    const auto stored = controller_->getContacts(ImportContactsController::OutlookSource);
    ASSERT_EQ(c.kept ? 1u : 0u, stored.size());
    if (!c.kept) continue;
    const Contact& s = stored.front();
    EXPECT_EQ(c.primary, s.primaryContact);
    EXPECT_EQ(c.home, s.homePhoneNumber);
    EXPECT_EQ(c.business, s.businessPhoneNumber);
    EXPECT_EQ(c.mobile, s.mobile);
    EXPECT_EQ(c.preferred, s.preferredPhoneType);
  }
}

TEST_F(ImportContactsControllerTest, EmptyNicknamesAreDroppedAndTheFirstOfARepeatedOneWins) {
  make();
  Contact first = contact(L"ann", L"sip:ann@one.example.com");
  Contact second = contact(L"ann", L"sip:ann@two.example.com");
  controller_->onImportedContactsAvailable({contact(L"", L"sip:x@example.com"), first, second},
                                           ImportContactsController::OutlookSource);
  const auto stored = controller_->getContacts(ImportContactsController::OutlookSource);
  ASSERT_THAT(nicknames(stored), ElementsAre("ann"));
  EXPECT_EQ(L"sip:ann@one.example.com", stored.front().primaryContact);
}

class AddingImportedContacts : public ImportContactsControllerTest {
 protected:
  void SetUp() override {
    make();
    Directory::instance().addGroup(L"Team");
    controller_->onDirectoryGroupsUpdated();
  }
  void store(std::initializer_list<const wchar_t*> names) {
    ImportContactsController::ContactList list;
    for (const wchar_t* name : names) list.push_back(contact(name, std::wstring(L"sip:") + name + L"@example.com"));
    controller_->updateImportedContacts(ImportContactsController::OutlookSource, list);
  }
  std::vector<std::string> stored() {
    return nicknames(controller_->getContacts(ImportContactsController::OutlookSource));
  }
  static std::wstring addressOf(const wchar_t* nickname) {
    return Directory::instance().getContact(nickname).primaryContact;
  }
};

TEST_F(AddingImportedContacts, AFullDirectoryTakesWhatFitsAndTheRestStaysInThePreview) {
  Directory::instance().addContact(contact(L"old", L"sip:old@example.com"));
  Directory::instance().setMaxContacts(2, Directory::kDefaultMaxFriends);
  store({L"a", L"b", L"c"});
  controller_->addContactsToDirectory({L"a", L"b", L"c"});
  EXPECT_THAT(services_.take(), ElementsAre("box DIRECTORYDOCK_TOOMANYCONTACTSTITLE " +
                                            VRQ::toUtf8(VRQ::formatString(
                                                VRQ::Data::text(L"DIRECTORYDOCK_TOOMANYCONTACTS"), L"2")) +
                                            " 0/0"));
  EXPECT_TRUE(Directory::instance().contactExists(L"a"));
  EXPECT_THAT(stored(), ElementsAre("b", "c"));
}

TEST_F(AddingImportedContacts, ConflictsAreAskedUntilAnAllAnswerAndClosingKeepsTheDirectorysContact) {
  struct Case {
    const char* name;
    std::vector<int> answers;  // in order; -1: the dialog was closed or aborted
    Lines dialogs;
    std::vector<std::string> left;  // in the preview afterwards
    std::wstring bAddress;          // b in the directory afterwards
  } cases[] = {
      {"replace all at the first", {3}, {"dialog 6244 a"}, {}, L"sip:b@example.com"},
      {"ignore all at the first", {2}, {"dialog 6244 a"}, {"a", "b"}, L"sip:b@old.example.com"},
      {"closed, then replace", {-1, 1}, {"dialog 6244 a", "dialog 6244 b"}, {"a"}, L"sip:b@example.com"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VRQTest::OwnRun row = ownRun();
    Directory::instance().addContact(contact(L"a", L"sip:a@old.example.com"));
    Directory::instance().addContact(contact(L"b", L"sip:b@old.example.com"));
    store({L"a", L"b", L"n"});
    std::size_t next = 0;
    services_.dialogAnswer = [&] { return next < c.answers.size() ? c.answers[next++] : 0; };
    controller_->addContactsToDirectory({L"a", L"b", L"n"});
    EXPECT_EQ(c.dialogs, services_.take());
    EXPECT_EQ(c.left, stored());
    EXPECT_EQ(c.bAddress, addressOf(L"b"));
    EXPECT_TRUE(Directory::instance().contactExists(L"n")) << "no conflict, no question";
  }
}

TEST_F(AddingImportedContacts, TheDialogRunsWithNoLockHeldSoTheWorkerNeverWaitsOnTheUser) {
  Directory::instance().addContact(contact(L"a", L"sip:a@old.example.com"));
  store({L"a"});
  bool otherThreadGotIn = false;
  services_.dialogAnswer = [&] {
    auto other = std::async(std::launch::async, [&] { return controller_->isImportInProgress(); });
    otherThreadGotIn = other.wait_for(std::chrono::seconds(30)) == std::future_status::ready;
    return 0;
  };
  controller_->addContactsToDirectory({L"a"});
  EXPECT_TRUE(otherThreadGotIn);
}

TEST_F(AddingImportedContacts, ARefusedBatchStaysInThePreview) {
  // No room for another friend: the directory refuses the batch.
  Directory::instance().setMaxContacts(Directory::kDefaultMaxContacts, 0);
  Contact friendly = contact(L"f", L"sip:f@example.com");
  friendly.buddy = true;
  controller_->updateImportedContacts(ImportContactsController::OutlookSource, {friendly});
  VRQTest::ScopedCapture capture;
  controller_->addContactsToDirectory({L"f"});
  EXPECT_FALSE(Directory::instance().contactExists(L"f"));
  EXPECT_THAT(stored(), ElementsAre("f"));
  EXPECT_TRUE(capture.logger().contains("Directory operation failed"));
}

TEST_F(AddingImportedContacts, BlankFieldsAreEmptiedTheGroupIsSetAndContactsWithoutNameOrAddressStay) {
  Contact blanks = contact(L"k", L"sip:k@example.com");
  blanks.homePhoneNumber = L"   ";
  blanks.mobile = L" ";
  blanks.businessPhoneNumber = L"   ";
  controller_->updateImportedContacts(ImportContactsController::OutlookSource,
                                      {blanks, contact(L"noaddress", L""), contact(L"  ", L"sip:x@example.com")});
  const auto team = std::find(window_.lastGroups.begin(), window_.lastGroups.end(), L"Team");
  ASSERT_NE(window_.lastGroups.end(), team);
  controller_->setGroup(static_cast<int>(team - window_.lastGroups.begin()));
  controller_->addContactsToDirectory({L"k", L"noaddress", L"  "});
  const Contact added = Directory::instance().getContact(L"k");
  EXPECT_EQ(L"", added.homePhoneNumber);
  EXPECT_EQ(L"", added.mobile);
  EXPECT_EQ(L"   ", added.businessPhoneNumber) << "only the fields the rule names";
  EXPECT_EQ(L"Team", added.group);
  const Lines boxes = services_.take();
  ASSERT_EQ(2u, boxes.size());
  EXPECT_THAT(boxes[0], testing::StartsWith("box IMPORTCONTACTS_NOPRIMARYCONTACTTITLE"));
  EXPECT_THAT(boxes[1], testing::StartsWith("box IMPORTCONTACTS_NONICKNAMETITLE"));
  EXPECT_THAT(stored(), ElementsAre("  ", "noaddress"));
}

TEST_F(ImportContactsControllerTest, TheChosenGroupFallsBackToNoGroupWhenItGoesAndTheWindowIsRefilled) {
  Directory::instance().addGroup(L"Team");
  Directory::instance().addGroup(L"Family");
  make().viewAttached();
  const std::wstring none = VRQ::Data::text(L"IMPORTCONTACTS_GROUPNONE");
  ASSERT_EQ(3u, window_.lastGroups.size());
  EXPECT_EQ(none, window_.lastGroups[0]);
  const auto family = std::find(window_.lastGroups.begin(), window_.lastGroups.end(), L"Family");
  controller_->setGroup(static_cast<int>(family - window_.lastGroups.begin()));

  Directory::instance().addGroup(L"Aardvarks");
  controller_->onDirectoryGroupsUpdated();
  EXPECT_EQ(L"Family", window_.lastGroups[static_cast<std::size_t>(window_.lastSelected)]) << "kept by its name";

  Directory::instance().renameGroup(L"Family", L"Kin");
  controller_->onDirectoryGroupsUpdated();
  EXPECT_EQ(0, window_.lastSelected);
  EXPECT_EQ(0, controller_->getGroup());
}

TEST_F(ImportContactsControllerTest, SourcesAndModesFollowTheOfficeAddIn) {
  make();
  EXPECT_EQ(ImportContactsController::OutlookSource, controller_->getContactSource());
  EXPECT_EQ(3u, controller_->getContactSourceTypes().size());
  controller_->setContactSource(ImportContactsController::CsvSource);
  EXPECT_THAT(window_.modes, ElementsAre(ImportContactsController::MappedColumnMode));

  prefs().getMSOfficePrefs().setEnableOutlookPlugin(true);
  make();
  const auto sources = controller_->getContactSourceTypes();
  ASSERT_EQ(1u, sources.size());
  EXPECT_EQ(ImportContactsController::CsvSource, sources[0].second);
  EXPECT_EQ(ImportContactsController::CsvSource, controller_->getContactSource());
  prefs().getMSOfficePrefs().setEnableOutlookPlugin(false);
}

}  // namespace
