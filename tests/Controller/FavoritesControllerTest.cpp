// The favorites panes' controllers: the favorites before the friends, the
// removal from the favorites in its two steps, a refused removal, and the
// on-demand presence of the selected contacts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/BuddyListSamples.h"
#include "Controller/Contacts/FavoritesController.h"
#include "Controller/Presence/FavoritesPresenceController.h"
#include "Controller/RecordingServices.h"
#include "Misc/Functor.h"
#include "Misc/StringUtils.h"
#include "support/ClientState.h"
#include "support/CaptureLogger.h"
#include "support/OwnRun.h"
#include "support/Lines.h"
#include "vrqdata/Directory.h"

namespace {

using VRQ::Controller::BuddyListServices;
using VRQ::Controller::FavoritesController;
using VRQ::Controller::FavoritesPresenceController;
using VRQ::Controller::FriendsOnlineController;
using VRQ::Data::Directory;
using VRQ::samples::sampleContact;
using Contact = Directory::Contact;
using ContactList = FriendsOnlineController::ContactList;
using VRQTest::Lines;

// The work queued for the modal queue waits for the test; the on-demand
// presence requests are refused from the n-th on.
class Services : public VRQ::samples::RecordingServices {
 public:
  std::vector<VRQ::Functor> queued;
  int presenceWindowsLeft = 100;
  void queueModal(const VRQ::Functor& work) override {
    lines.push_back("queued");
    queued.push_back(work);
  }
  bool requestInstantPresence(const Contact& contact) override {
    const bool taken = presenceWindowsLeft-- > 0;
    lines.push_back("presence " + VRQ::toUtf8(contact.nickname) + (taken ? "" : " refused"));
    return taken;
  }
  void runQueued() {
    std::vector<VRQ::Functor> work;
    work.swap(queued);
    for (VRQ::Functor& f : work) f();
  }
};

Contact favorite(const std::wstring& nickname, const std::wstring& address, bool watched) {
  Contact c = sampleContact(nickname, address);
  c.buddy = watched;
  c.favorite = !watched;
  c.notWatched = !watched;
  return c;
}

// Both panes' controllers behave alike: each test runs on both.
class FavoritesControllerTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    client_.context.use(services_);
    directory().setListState(0);
    directory().addContact(favorite(L"ann", L"sip:ann@example.com", true));
    directory().addContact(favorite(L"bea", L"sip:bea@example.com", false));
    directory().addContact(favorite(L"joan", L"sip:joan@example.com", false));
    Contact friendOnly = sampleContact(L"cid", L"sip:cid@example.com");
    friendOnly.buddy = true;
    directory().addContact(friendOnly);
    Contact stranger = sampleContact(L"dan", L"sip:dan@example.com");
    stranger.buddy = false;
    directory().addContact(stranger);
    if (GetParam()) {
      presence_.reset(new FavoritesPresenceController(VRQ::Controller::ClientData::ofRun(), services_));
    } else {
      plain_.reset(new FavoritesController(VRQ::Controller::ClientData::ofRun(), services_));
    }
  }
  void TearDown() override {
    plain_.reset();
    presence_.reset();
  }

  static Directory& directory() { return Directory::instance(); }
  FriendsOnlineController& controller() {
    return plain_ ? static_cast<FriendsOnlineController&>(*plain_) : *presence_;
  }
  VRQ::Controller::FavoritesLists& lists() {
    return plain_ ? static_cast<VRQ::Controller::FavoritesLists&>(*plain_) : *presence_;
  }
  void destroyController() {
    plain_.reset();
    presence_.reset();
  }
  static ContactList named(std::initializer_list<const wchar_t*> nicknames) {
    ContactList out;
    for (const wchar_t* n : nicknames) out.push_back(directory().getContact(n));
    return out;
  }
  static std::vector<std::wstring> nicknames(const ContactList& contacts) {
    std::vector<std::wstring> out;
    for (const Contact& c : contacts) out.push_back(c.nickname);
    return out;
  }

  Services services_;
  std::unique_ptr<FavoritesController> plain_;
  std::unique_ptr<FavoritesPresenceController> presence_;
  VRQTest::ClientState client_;
};

TEST_P(FavoritesControllerTest, FavoritesComeBeforeTheFriends) {
  EXPECT_EQ((std::vector<std::wstring>{L"bea", L"joan", L"ann", L"cid"}), nicknames(controller().getFriends()));
}

// A watched favourite is offered for deletion when the presence list shows it
// gone, a not-watched one when the favorites list does; the box's answer and
// check box decide.
TEST_P(FavoritesControllerTest, ARemovalFromTheFavoritesEndsWithTheQueuedQuestion) {
  struct Case {
    const wchar_t* nickname;
    Directory::List otherList;
    Directory::List itsList;
    int answer;
    bool ticked;
    bool deleted;
  };
  const Case cases[] = {
      {L"ann", Directory::FavoritesList, Directory::PresenceList, 0, true, true},
      {L"ann", Directory::FavoritesList, Directory::PresenceList, 0, false, false},
      {L"ann", Directory::FavoritesList, Directory::PresenceList, 1, true, false},
      {L"bea", Directory::PresenceList, Directory::FavoritesList, 0, true, true},
      {L"bea", Directory::PresenceList, Directory::FavoritesList, 0, false, false},
      {L"bea", Directory::PresenceList, Directory::FavoritesList, 1, true, false},
  };
  // Each row in a run of its own, set up as the test's was; the test's own
  // controller goes first, in the test's run.
  TearDown();
  for (const Case& c : cases) {
    const VRQTest::OwnRun row([this] { SetUp(); }, [this] { TearDown(); });
    SCOPED_TRACE(VRQ::toUtf8(c.nickname) + " answer " + std::to_string(c.answer) + (c.ticked ? " ticked" : ""));
    services_.answer = c.answer;
    services_.ticked = c.ticked;
    controller().deleteContacts(named({c.nickname}));
    const Contact now = directory().getContact(c.nickname);
    EXPECT_FALSE(now.buddy || now.notWatched || now.favorite) << "taken off at once";
    EXPECT_EQ(Lines{}, services_.take()) << "no deletion box of the buddy list";

    directory().onListUpdated(c.otherList);
    EXPECT_EQ(Lines{}, services_.take()) << "the other list tells nothing";
    directory().onListUpdated(c.itsList);
    EXPECT_EQ(Lines{"queued"}, services_.take()) << "not asked inside the notification";
    directory().onListUpdated(c.itsList);
    EXPECT_EQ(Lines{}, services_.take()) << "offered once per removal";

    services_.runQueued();
    EXPECT_EQ((Lines{"box REMOVE_FROM_FAVORITES_TITLE [REMOVE_FROM_FAVORITES_CHECKBOX_TEXT] "
                     "REMOVE_FROM_FAVORITES_MSG 1/2"}),
              services_.take());
    EXPECT_EQ(!c.deleted, directory().contactExists(c.nickname));
  }
}

TEST_P(FavoritesControllerTest, AContactFavouredAgainBeforeTheListsAnswerIsNotOffered) {
  controller().removeFromFavorites(named({L"ann"}));
  Contact ann = directory().getContact(L"ann");
  ann.buddy = true;
  directory().modifyContact(ann.nickname, ann);
  directory().onListUpdated(Directory::PresenceList);
  EXPECT_TRUE(services_.queued.empty());
  EXPECT_TRUE(lists().pendingPresenceListRemovals_.empty());
}

// The search by address finds addresses that contain the text: only the
// contact taken off is offered, never another whose address holds it.
TEST_P(FavoritesControllerTest, OnlyTheContactTakenOffIsOffered) {
  // Sorted after joan, whose address holds its own.
  directory().addContact(favorite(L"zan", L"sip:AN@example.com", false));
  controller().removeFromFavorites(named({L"zan", L"zan"}));
  EXPECT_EQ(1u, lists().pendingFavoritesListRemovals_.size()) << "the same address once";
  Contact joan = directory().getContact(L"joan");
  joan.favorite = joan.notWatched = false;
  directory().modifyContact(joan.nickname, joan);
  directory().onListUpdated(Directory::FavoritesList);
  services_.ticked = true;
  services_.answer = 0;
  services_.runQueued();
  EXPECT_FALSE(directory().contactExists(L"zan"));
  EXPECT_TRUE(directory().contactExists(L"joan"));
}

TEST_P(FavoritesControllerTest, AQuestionQueuedForAClosedPaneIsDropped) {
  controller().removeFromFavorites(named({L"bea"}));
  directory().onListUpdated(Directory::FavoritesList);
  ASSERT_EQ(1u, services_.queued.size());
  destroyController();
  services_.take();
  services_.runQueued();
  EXPECT_EQ(Lines{}, services_.take());
  EXPECT_TRUE(directory().contactExists(L"bea"));
}

// A contact deleted meanwhile makes the directory refuse the whole change:
// the user hears of it, nothing waits for the lists, and nothing is thrown
// into the window's message handling.
TEST_P(FavoritesControllerTest, ARefusedRemovalIsToldAndForgotten) {
  ContactList selection = named({L"ann", L"bea"});
  directory().deleteContact(L"bea");
  VRQTest::ScopedCapture capture;
  EXPECT_NO_THROW(controller().deleteContacts(selection));
  EXPECT_EQ((Lines{"info DIRECTORY_SYNC_ERROR DIRECTORY_SYNC_ERROR_NOINFO_MSG 0/0"}), services_.take());
  EXPECT_TRUE(capture.logger().contains("Removing contacts from the favorites failed"));
  EXPECT_TRUE(directory().getContact(L"ann").buddy) << "all or nothing";
  EXPECT_TRUE(lists().pendingPresenceListRemovals_.empty());
  EXPECT_TRUE(lists().pendingFavoritesListRemovals_.empty());
}

TEST_P(FavoritesControllerTest, OnDemandPresenceStopsAtTheFirstRefusal) {
  services_.presenceWindowsLeft = 1;
  VRQTest::ScopedCapture capture("ADVUSERLOG");
  controller().getInstantPresence(named({L"ann", L"bea", L"cid"}));
  EXPECT_EQ((Lines{"presence ann", "presence bea refused"}), services_.take());
  EXPECT_EQ(1u, capture.logger().linesWith("Error occurred while adding the contact").size());
}

INSTANTIATE_TEST_SUITE_P(BothPanes, FavoritesControllerTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "WithPresence" : "Plain";
                         });

}  // namespace
