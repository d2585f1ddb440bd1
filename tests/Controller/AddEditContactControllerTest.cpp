#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Controller/Directory/AddEditContactController.h"
#include "Controller/Presence/PreAuthorization.h"
#include "Controller/RecordingServices.h"
#include "Misc/StringUtils.h"
#include "support/ClientState.h"
#include "support/OwnRun.h"
#include "support/ScratchFolder.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/KeswinIni.h"
#include "Misc/ResourcesManager.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Controller::AddEditContactController;
using VRQ::Controller::DeleteContactException;
using VRQ::Controller::SaveContactException;
using VRQ::Data::Directory;
using VRQ::samples::Lines;
using Contact = Directory::Contact;
using Form = AddEditContactController::Form;

struct RecordingWindow : AddEditContactController::IAddEditContactWindow {
  void onContactDisplay(const Contact& contact) override { calls.push_back("contact " + VRQ::toUtf8(contact.nickname)); }
  void onGroupsUpdated(const std::vector<std::wstring>& groups, int selected) override {
    lastGroups = groups;
    lastSelected = selected;
    calls.push_back("groups");
  }
  void onModeDisplay(bool editMode) override { calls.push_back(editMode ? "mode edit" : "mode add"); }
  Lines calls;
  std::vector<std::wstring> lastGroups;
  int lastSelected = -1;
};

// A store the directory refuses as a failed operation, past every check.
class FailingStoreController : public AddEditContactController {
 public:
  using AddEditContactController::AddEditContactController;

 protected:
  void storeRecord(const std::wstring&, const Contact&) override {
    throw VRQ::Data::DirectoryOperationException("store failed");
  }
};

Contact contact(const std::wstring& nickname, const std::wstring& address) {
  Contact c;
  c.nickname = nickname;
  c.primaryContact = address;
  return c;
}

Form form(const std::wstring& nickname, const std::wstring& sip) {
  Form f;
  f.nickname = nickname;
  f.sipAddress = sip;
  return f;
}

bool allowed(const std::wstring& address) {
  for (const auto& entry : Directory::instance().getAllowedList())
    if (VRQ::equalsIgnoreCase(entry.uri, address)) return true;
  return false;
}

class AddEditContactControllerTest : public testing::Test {
 protected:
  AddEditContactControllerTest() { setUpRun(); }
  ~AddEditContactControllerTest() override { delete controller_; }

  // A row of a table in a run of its own, set up as the test's was; its
  // controller goes before the row's managers.
  VRQTest::OwnRun ownRun() {
    return VRQTest::OwnRun([this] { setUpRun(); },
                           [this] {
                             delete controller_;
                             controller_ = nullptr;
                           });
  }

  // What the run's managers start the test with.
  void setUpRun() {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
        VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
    client_.context.use(services_);
    Directory::instance().setMaxContacts(Directory::kDefaultMaxContacts, Directory::kDefaultMaxFriends);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    prefs().getMiscPrefs().setDefaultPreferredPhoneType(0);
    VRQ::Data::NetworkConfig server;
    server.domain = L"example.net";
    prefs().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
  }

  static VRQ::Data::PreferencesManager& prefs() { return VRQ::Data::PreferencesManager::instance(); }

  AddEditContactController& open(const Contact* record) {
    controller_ = new AddEditContactController(VRQ::Controller::ClientData::ofRun(), VRQ::Controller::ClientContext::current(), record);
    controller_->setView(&window_);
    controller_->attachView(7000);
    return *controller_;
  }

  Contact stored(const std::wstring& nickname) { return Directory::instance().getContact(nickname); }

  // Saves; "saved", or "refused" after the boxes it showed.
  std::string save(const Form& f) {
    try {
      controller_->saveContactInfo(f);
      return "saved";
    } catch (const SaveContactException&) {
      return "refused";
    }
  }

  RecordingWindow window_;
  VRQ::samples::RecordingServices services_;
  AddEditContactController* controller_ = nullptr;
  VRQTest::ClientState client_;
};

TEST_F(AddEditContactControllerTest, TheModeComesFromTheDirectoryAndTheWindowHearsModeGroupsAndRecordInOrder) {
  Directory::instance().addGroup(L"Team");
  Directory::instance().addContact(contact(L"ann", L"sip:ann@example.com"));
  Contact unknown = contact(L"zed", L"sip:zed@example.com");
  unknown.group = L"Team";
  open(&unknown);
  EXPECT_FALSE(controller_->isEditMode()) << "a record the directory lacks opens the add mode, pre-filled";
  EXPECT_THAT(window_.calls, ElementsAre("mode add", "groups", "contact zed"));
  EXPECT_THAT(window_.lastGroups, ElementsAre(L"<none>", L"Team"));
  EXPECT_EQ(1, window_.lastSelected);
  delete controller_;
  window_.calls.clear();
  Contact ann = contact(L"ann", L"sip:ann@example.com");
  open(&ann);
  EXPECT_TRUE(controller_->isEditMode());
  EXPECT_THAT(window_.calls, ElementsAre("mode edit", "groups", "contact ann"));
}

TEST_F(AddEditContactControllerTest, TheChosenGroupSurvivesARefreshByExactNameAndFallsBackToNone) {
  Directory::instance().addGroup(L"Team");
  Directory::instance().addGroup(L"Family");
  Contact gone = contact(L"zed", L"sip:zed@example.com");
  gone.group = L"Removed";
  open(&gone);
  EXPECT_EQ(0, window_.lastSelected) << "a group that no longer exists opens as <none>";
  const int team = static_cast<int>(std::find(window_.lastGroups.begin(), window_.lastGroups.end(), L"Team") -
                                    window_.lastGroups.begin());
  controller_->setGroup(team);
  Directory::instance().addGroup(L"team");
  EXPECT_EQ(L"Team", window_.lastGroups[static_cast<std::size_t>(window_.lastSelected)]);
  Directory::instance().deleteGroup(L"Team");
  EXPECT_EQ(0, window_.lastSelected) << "the chosen group was removed";
}

TEST_F(AddEditContactControllerTest, PhoneTypesComeInTheirOrderWithTheirTexts) {
  open(nullptr);
  const auto types = controller_->getPhoneTypes();
  ASSERT_EQ(6u, types.size());
  const std::vector<std::pair<std::wstring, int>> want = {{L"SIP", 0},    {L"Home", 1},  {L"Business", 2},
                                                          {L"Mobile", 3}, {L"Pager", 4}, {L"Fax", 5}};
  EXPECT_EQ(want, types);
}

TEST_F(AddEditContactControllerTest, DeleteGoesAheadOnlyOnYes) {
  struct Case {
    int answer;
    bool deleted;
  } cases[] = {{2, true}, {3, false}, {-1, false}, {1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const VRQTest::OwnRun row = ownRun();
    Directory::instance().addContact(contact(L"ann", L"sip:ann@example.com"));
    Contact ann = contact(L"ann", L"sip:ann@example.com");
    open(&ann);
    services_.answer = c.answer;
    services_.take();
    if (c.deleted)
      EXPECT_NO_THROW(controller_->deleteContact());
    else
      EXPECT_THROW(controller_->deleteContact(), DeleteContactException);
    EXPECT_THAT(services_.take(),
                ElementsAre("box ADDEDITCONTACT_DELETECONTACTTITLE ADDEDITCONTACT_DELETECONTACT 2/0"));
    EXPECT_EQ(!c.deleted, Directory::instance().contactExists(L"ann"));
  }
}

TEST_F(AddEditContactControllerTest, TheFormsFilesAreCheckedBeforeAnySave) {
  VRQTest::ScratchFolder folder;
  const std::wstring wav = VRQ::fromUtf8(folder.write("ring.WAV", "RIFF"));
  const std::wstring mp3 = VRQ::fromUtf8(folder.write("ring.mp3", "ID3"));
  const std::wstring png = VRQ::fromUtf8(folder.write("me.PNG", "png"));
  const std::wstring gif = VRQ::fromUtf8(folder.write("me.gif", "gif"));
  const std::wstring missing = VRQ::fromUtf8(folder.path()) + L"/none.wav";
  struct Case {
    std::wstring ring, photo;
    std::string box;  // empty: accepted
  } cases[] = {
      {L"", L"", ""},
      {wav, png, ""},
      {missing, L"", "box PREFERENCES_WAVE_NOTEXIST_TITLE The file \"" + VRQ::toUtf8(missing) +
                         "\" does not exist.\nPlease add it manually or pick a replacement file. 0/3"},
      {mp3, L"", "box PREFERENCES_WAVE_ONLY_TITLE PREFERENCES_WAVE_ONLY_MSG 0/3"},
      {wav, L"/nowhere/me.jpg",
       "box ADDEDITCONTACT_IMAGEDOESNOTEXIST_TITLE The picture file /nowhere/me.jpg does not exist. Please pick "
       "another picture. 0/3"},
      {L"", gif, "box ADDEDITCONTACT_IMAGESONLY_TITLE ADDEDITCONTACT_IMAGESONLY_MSG 0/3"},
  };
  open(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.ring + L" " + c.photo));
    services_.take();
    EXPECT_EQ(c.box.empty(), controller_->checkFormFiles(c.ring, c.photo));
    if (c.box.empty())
      EXPECT_THAT(services_.take(), IsEmpty());
    else
      EXPECT_THAT(services_.take(), ElementsAre(c.box));
  }
}

// Every message of the save in one table: the directory as it stands, the
// controller's mode and preferred type, the form, and what follows.
TEST_F(AddEditContactControllerTest, TheSaveRefusesWithItsMessagesAndStoresWhatIsTyped) {
  struct Case {
    const char* name;
    const wchar_t* editing;  // the nickname being edited; null: add mode
    int preferred;
    Form form;
    bool connected;
    int maxContacts;
    std::string outcome;  // "saved" or the box shown
    const wchar_t* storedAs;
    const wchar_t* storedSip;
  } cases[] = {
      {"trimmed", nullptr, 0, form(L"  zoe  ", L" sip:zoe@example.com "), true, 100, "saved", L"zoe",
       L"sip:zoe@example.com"},
      {"blank nickname", nullptr, 0, form(L"   ", L"sip:zoe@example.com"), true, 100,
       "box ADDEDITCONTACT_NONICKNAMETITLE ADDEDITCONTACT_NONICKNAME 0/3", nullptr, nullptr},
      {"taken in add mode", nullptr, 0, form(L"bob", L"sip:x@example.com"), true, 100,
       "box ADDEDITCONTACT_NICKNAMENOTUNIQUETITLE ADDEDITCONTACT_NICKNAMENOTUNIQUE 0/3", nullptr, nullptr},
      {"own nickname kept", L"ann", 0, form(L"ann", L"sip:new@example.com"), true, 100, "saved", L"ann",
       L"sip:new@example.com"},
      {"renamed onto another", L"ann", 0, form(L"bob", L"sip:ann@example.com"), true, 100,
       "box ADDEDITCONTACT_NICKNAMENOTUNIQUETITLE ADDEDITCONTACT_NICKNAMENOTUNIQUE 0/3", nullptr, nullptr},
      {"renamed to a free one", L"ann", 0, form(L"anna", L"sip:ann@example.com"), true, 100, "saved", L"anna",
       L"sip:ann@example.com"},
      {"case counts as a change", L"ann", 0, form(L"Bob", L"sip:ann@example.com"), true, 100, "saved", L"Bob",
       L"sip:ann@example.com"},
      {"home preferred, empty", nullptr, 1, form(L"zoe", L"sip:zoe@example.com"), true, 100,
       "box ADDEDITCONTACT_PREFERREDCONTACTFIELDEMPTY_TITLE ADDEDITCONTACT_PREFERREDCONTACTFIELDEMPTY_MSG 0/3",
       nullptr, nullptr},
      {"too many, online", nullptr, 0, form(L"zoe", L"sip:zoe@example.com"), true, 2,
       "box DIRECTORYDOCK_TOOMANYCONTACTSTITLE You have already exceeded the maximum number (2) of address book "
       "entries. 0/0",
       nullptr, nullptr},
      {"too many, offline", nullptr, 0, form(L"zoe", L"sip:zoe@example.com"), false, 2,
       "box DIRECTORYDOCK_TOOMANYCONTACTSTITLE No more entries can be added while logged out. Please login "
       "first. 0/0",
       nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VRQTest::OwnRun row = ownRun();
    Directory::instance().addContact(contact(L"ann", L"sip:ann@example.com"));
    Directory::instance().addContact(contact(L"bob", L"sip:bob@example.com"));
    Directory::instance().setMaxContacts(c.maxContacts, Directory::kDefaultMaxFriends);
    VRQ::Data::ConnectionManager::instance().setConnectionState(
        c.connected ? VRQ::Data::ConnectionManager::Connected : VRQ::Data::ConnectionManager::Disconnected);
    Contact editing = c.editing ? Directory::instance().getContact(c.editing) : Contact();
    open(c.editing ? &editing : nullptr);
    controller_->setPreferredPhone(c.preferred);
    services_.take();
    const std::string outcome = save(c.form);
    const Lines boxes = services_.take();
    if (c.outcome == "saved") {
      EXPECT_EQ("saved", outcome);
      EXPECT_THAT(boxes, IsEmpty());
      ASSERT_TRUE(Directory::instance().contactExists(c.storedAs));
      EXPECT_EQ(c.storedSip, stored(c.storedAs).primaryContact);
      if (c.editing && std::wstring(c.editing) != c.storedAs) {
        EXPECT_FALSE(Directory::instance().contactExists(c.editing)) << "renamed, not copied";
      }
    } else {
      EXPECT_EQ("refused", outcome);
      EXPECT_THAT(boxes, ElementsAre(c.outcome));
      EXPECT_EQ(2u, Directory::instance().getContacts().size()) << "nothing stored";
    }
  }
}

TEST_F(AddEditContactControllerTest, AFailedStoreKeepsTheWindowTellsTheUserAndLeavesTheAllowedListAlone) {
  controller_ = new FailingStoreController(VRQ::Controller::ClientData::ofRun(), VRQ::Controller::ClientContext::current(), nullptr);
  controller_->setView(&window_);
  controller_->attachView(7000);
  Form f = form(L"zoe", L"sip:zoe@example.com");
  f.preAuthorize = true;
  EXPECT_EQ("refused", save(f)) << "a failed store is not a save";
  EXPECT_THAT(services_.take(), ElementsAre("box ADDEDITCONTACT_SAVEFAILED_TITLE ADDEDITCONTACT_SAVEFAILED_MSG 0/3"));
  EXPECT_FALSE(allowed(L"sip:zoe@example.com"));
}

TEST_F(AddEditContactControllerTest, ARefusedStoreLeavesTheAllowedListAsItWasAndAStoredOnePreAuthorizes) {
  Directory::instance().setMaxContacts(0, Directory::kDefaultMaxFriends);
  open(nullptr);
  Form f = form(L"zoe", L"sip:zoe@example.com");
  f.preAuthorize = true;
  EXPECT_EQ("refused", save(f));
  EXPECT_FALSE(allowed(L"sip:zoe@example.com"));
  Directory::instance().setMaxContacts(Directory::kDefaultMaxContacts, Directory::kDefaultMaxFriends);
  EXPECT_EQ("saved", save(f));
  EXPECT_TRUE(allowed(L"sip:zoe@example.com"));
}

TEST_F(AddEditContactControllerTest, AMissingSipAddressIsCompletedFromThePreferredNumber) {
  struct Case {
    std::wstring mobile;
    std::wstring want;
  } cases[] = {{L"5551234", L"5551234@example.net"}, {L"5551234@carrier.org", L"5551234@carrier.org"}};
  for (const Case& c : cases) {
    const VRQTest::OwnRun row = ownRun();
    open(nullptr);
    controller_->setPreferredPhone(Directory::MobilePhone);
    Form f = form(L"zoe", L"");
    f.mobile = c.mobile;
    EXPECT_EQ("saved", save(f));
    EXPECT_EQ(c.want, stored(L"zoe").primaryContact);
  }
}

TEST_F(AddEditContactControllerTest, FlagsPhotoAndRingSoundAreStoredByTheirRules) {
  Contact local = contact(L"ann", L"sip:ann@example.com");
  local.photoURL = L"file:///home/u/ann.png";
  Contact server = contact(L"bob", L"sip:bob@example.com");
  server.photoURL = L"http://photos.example.com/bob.png";
  Directory::instance().addContact(local);
  Directory::instance().addContact(server);

  open(&local);
  EXPECT_EQ("saved", save(form(L"ann", L"sip:ann@example.com")));
  EXPECT_EQ(L"", stored(L"ann").photoURL) << "the local photo was removed";
  delete controller_;
  open(&server);
  Form f = form(L"bob", L"sip:bob@example.com");
  f.friendFlag = true;
  f.favorite = true;
  f.ringSoundPath = L" \\snd\\ring.wav ";
  f.localPhotoPath = L"";
  EXPECT_EQ("saved", save(f));
  const Contact bob = stored(L"bob");
  EXPECT_EQ(L"http://photos.example.com/bob.png", bob.photoURL) << "a server's photo stays";
  EXPECT_TRUE(bob.buddy);
  EXPECT_FALSE(bob.favorite) << "watched is favourite already";
  EXPECT_EQ(L"/snd/ring.wav", bob.ringSoundPath);
  delete controller_;
  open(nullptr);
  Form g = form(L"cy", L"sip:cy@example.com");
  g.localPhotoPath = L"/home/u/my pic#1.jpg";
  EXPECT_EQ("saved", save(g));
  EXPECT_EQ(L"file:///home/u/my%20pic%231.jpg", stored(L"cy").photoURL);
}

TEST_F(AddEditContactControllerTest, DeleteInsteadOfSavingInEditModeRemovesTheContactBeingEdited) {
  Directory::instance().addContact(contact(L"ann", L"sip:ann@example.com"));
  Directory::instance().addContact(contact(L"bob", L"sip:bob@example.com"));
  Contact ann = contact(L"ann", L"sip:ann@example.com");
  open(&ann);
  controller_->deleteInsteadOfSaving(L"bob");
  EXPECT_FALSE(Directory::instance().contactExists(L"ann"));
  EXPECT_TRUE(Directory::instance().contactExists(L"bob")) << "not whatever nickname was typed";
}

TEST(PreAuthorizationTest, OfferedOnlyWithPresenceListsForAnAddressNoListOrRuleDecides) {
  using VRQ::Net::XCAPTypes::ListEntry;
  using VRQ::Net::XCAPTypes::PresRules;
  Directory& directory = Directory::instance();
  PresRules global;
  global.allowedIdentities.push_back({L"sip:ruled@example.com"});
  PresRules admin;
  admin.blockedDomains[L"blocked.org"] = {};
  directory.onPresRules(global, admin);
  directory.onServerList(Directory::AllowedList, {ListEntry(L"sip:allowed@example.com")});
  directory.onServerList(Directory::BlockedList, {ListEntry(L"sip:blocked@example.com")});
  directory.setPendingList({ListEntry(L"sip:Pending@Example.com")});
  struct Case {
    bool lists;
    std::wstring address;
    bool offered;
  } cases[] = {
      {false, L"sip:new@example.com", false},  {true, L"sip:new@example.com", true},
      {true, L"", true},                       {true, L"sip:allowed@example.com", false},
      {true, L"blocked@example.com", false},   {true, L"sip:pending@example.com", false},
      {true, L"sip:ruled@example.com", false}, {true, L"sip:anyone@blocked.org", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.address));
    VRQ::Data::KeswinIni::instance().usePresenceLists = c.lists;
    EXPECT_EQ(c.offered, VRQ::Controller::isPreAuthorizeAllowed(c.address));
  }
}

TEST_F(AddEditContactControllerTest, UntickingFavoriteOfAWatchedContactAsksAndMayDeleteInstead) {
  struct Case {
    bool favoriteChecked;
    int answer;
    bool ticked;
    bool asked, deleted, watch;
  } cases[] = {
      {true, 0, true, false, false, true},  // still a favourite: nothing asked
      {false, 1, true, true, false, false},  // Cancel: saved, unwatched
      {false, 0, false, true, false, false},  // OK, box unticked: saved, unwatched
      {false, 0, true, true, true, true},    // OK, box ticked: deleted instead
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.answer) + (c.ticked ? " ticked" : "") + (c.favoriteChecked ? " favourite" : ""));
    const VRQTest::OwnRun row = ownRun();
    VRQ::Data::KeswinIni::instance().usePresenceLists = true;
    Contact ann = contact(L"ann", L"sip:ann@example.com");
    ann.buddy = true;
    Directory::instance().addContact(ann);
    Directory::instance().addContact(contact(L"bob", L"sip:bob@example.com"));
    open(&ann);
    services_.answer = c.answer;
    services_.ticked = c.ticked;
    services_.take();
    bool watch = true;
    EXPECT_EQ(c.deleted, controller_->askRemoveFromFavorites(L"ann", c.favoriteChecked, watch));
    EXPECT_EQ(c.asked ? 1u : 0u, services_.take().size());
    EXPECT_EQ(c.watch, watch);
    EXPECT_EQ(!c.deleted, Directory::instance().contactExists(L"ann"));
    EXPECT_TRUE(Directory::instance().contactExists(L"bob"));
  }
}

}  // namespace
