#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/BuddyListSamples.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Contacts/ContactActions.h"
#include "Controller/Contacts/FriendsOnlineController.h"
#include "Controller/RecordingServices.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/ClientState.h"
#include "support/Lines.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SmsPrefs.h"

namespace friendsonlinecontrollertest {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Controller::BuddyListServices;
namespace ContactActions = VRQ::Controller::ContactActions;
using VRQ::Controller::FriendsOnlineController;
using VRQ::Data::Directory;
using VRQ::Data::ServicePackage;
using VRQ::samples::contactsNamed;
using VRQ::samples::RecordingServices;
using VRQ::samples::sampleBob;
using VRQ::samples::sampleContact;
using VRQ::samples::setNoPackage;
using VRQ::samples::setSamplePackage;
using VRQTest::Lines;

// A window that rebuilds its task list when told.
struct FakeWindow : FriendsOnlineController::IDynamicTaskListUpdate {
  int updates = 0;
  std::function<void()> onUpdate;
  void dynamicTaskListUpdate() override {
    ++updates;
    if (onUpdate) onUpdate();
  }
};

// Lets the tests tell the windows as the dispatcher does.
struct Controller : FriendsOnlineController {
  explicit Controller(VRQ::Controller::BuddyListServices& services)
      : FriendsOnlineController(VRQ::Controller::ClientData::ofRun(), services) {}
  using FriendsOnlineController::notifyDynamicTaskListUpdate;
};

class FriendsOnlineControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    client_.context.use(services_);
    add(L"ann", L"sip:ann@example.com");
    Directory::Contact bob = sampleBob();
    directory().addContact(bob);
    add(L"cid & co", L"sip:cid@example.com");
    setPackage(ServicePackage::Calls | ServicePackage::InstantMessaging);
    prefs().getMiscPrefs().setDoubleClickAction(0);
    prefs().getSmsPrefs().setSenderDns({{L"5550999", L"Office"}});
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  }

  static Directory& directory() { return Directory::instance(); }
  static VRQ::Data::PreferencesManager& prefs() { return VRQ::Data::PreferencesManager::instance(); }
  static void add(const std::wstring& nickname, const std::wstring& address) {
    directory().addContact(sampleContact(nickname, address));
  }
  static void setPackage(std::uint32_t features, bool mlpp = false) { setSamplePackage(features, mlpp); }
  static FriendsOnlineController::ContactList contacts(std::initializer_list<const wchar_t*> nicknames) {
    return contactsNamed(nicknames);
  }

  RecordingServices services_;
  Controller controller_{services_};
  VRQTest::ClientState client_;
};

TEST_F(FriendsOnlineControllerTest, ACallGoesToTheDestinationsAddressWithNumbersNormalised) {
  const VRQ::Net::MlppResourcePriority none(-1);
  struct Case {
    FriendsOnlineController::CallDestination destination;
    std::string line;
  } cases[] = {
      {FriendsOnlineController::CallToSipAddress, "call sip:bob@example.com at 0 precedence -1"},
      {FriendsOnlineController::CallToHome, "call +15550100 at 1 precedence -1"},
      {FriendsOnlineController::CallToBusiness, "call 5550200 at 2 precedence -1"},
      {FriendsOnlineController::CallToMobile, "call 5550300 at 3 precedence -1"},
      {FriendsOnlineController::CallToPager, "call 5550400 at 4 precedence -1"},
      {FriendsOnlineController::CallToFax, "call 5550500 at 5 precedence -1"},
  };
  for (const Case& c : cases) {
    controller_.makeCall(L"bob", c.destination, none);
    EXPECT_THAT(services_.take(), ElementsAre(c.line));
  }
}

TEST_F(FriendsOnlineControllerTest, ACallThatCannotBePlacedShowsItsBoxAndAMissingContactNothing) {
  VRQTest::ScopedCapture capture;
  const VRQ::Net::MlppResourcePriority none(-1);
  services_.callResult = 1;
  controller_.makeCall(L"ann", FriendsOnlineController::CallToSipAddress, none);
  EXPECT_EQ("not connected box", services_.take().back());
  services_.callResult = 2;
  controller_.makeCall(L"ann", FriendsOnlineController::CallToSipAddress, none);
  EXPECT_EQ("invalid address box", services_.take().back());
  services_.callResult = 3;
  controller_.makeCall(L"ann", FriendsOnlineController::CallToSipAddress, none);
  EXPECT_EQ(1u, services_.take().size()) << "other results are not looked at";

  controller_.makeCall(L"zed", FriendsOnlineController::CallToSipAddress, none);
  EXPECT_THAT(services_.take(), IsEmpty());
  EXPECT_TRUE(capture.logger().contains("Could not find contact with nickname:zed"));
}

TEST_F(FriendsOnlineControllerTest, AnUnknownPreferredPhoneTypeCallsTheSipAddress) {
  VRQTest::ScopedCapture capture;
  Directory::Contact odd = directory().getContact(L"ann");
  odd.preferredPhoneType = 7;
  EXPECT_EQ(FriendsOnlineController::CallToSipAddress, ContactActions::destinationOf(odd));
  EXPECT_TRUE(capture.logger().contains("unknown preferred phone type: 7"));
  EXPECT_EQ(FriendsOnlineController::CallToMobile, ContactActions::destinationOf(directory().getContact(L"bob")));
}

TEST_F(FriendsOnlineControllerTest, ADoubleClickSendsAMessageOrCallsAsThePackageAllows) {
  struct Case {
    int preference;  // 1: instant message
    std::uint32_t features;
    bool mlpp;
    Lines expected;
  } cases[] = {
      {0, ServicePackage::Calls | ServicePackage::InstantMessaging, false,
       {"call 5550300 at 3 precedence -1"}},
      {0, ServicePackage::Calls, true, {"call 5550300 at 3 precedence 4"}},
      {1, ServicePackage::Calls | ServicePackage::InstantMessaging, false, {"im sip:bob@example.com"}},
      {1, ServicePackage::Calls, false, {"call 5550300 at 3 precedence -1"}},
      {0, ServicePackage::InstantMessaging, false, {"im sip:bob@example.com"}},
      {0, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected.empty() ? "nothing" : c.expected[0]);
    prefs().getMiscPrefs().setDoubleClickAction(c.preference);
    setPackage(c.features, c.mlpp);
    controller_.activateContact(L"bob");
    EXPECT_EQ(c.expected, services_.take());
  }
  setNoPackage();
  controller_.activateContact(L"bob");
  EXPECT_THAT(services_.take(), IsEmpty()) << "no package, nothing";
}

TEST_F(FriendsOnlineControllerTest, MessagesAndCollaborationsGoToTheContactsAddress) {
  controller_.sendIM(L"ann");
  controller_.sendFile(L"ann");
  controller_.sendWebpage(L"ann");
  controller_.shareWhiteboard(L"ann");
  controller_.transferClipboard(L"ann");
  controller_.makeBroadcastIM({L"sip:ann@example.com", L"sip:bob@example.com"});
  controller_.sendEmail({L"bob@example.com"});
  EXPECT_THAT(services_.take(),
              ElementsAre("im sip:ann@example.com", "file sip:ann@example.com", "web page sip:ann@example.com",
                          "whiteboard sip:ann@example.com", "clipboard sip:ann@example.com", "broadcast 2",
                          "email bob@example.com"));

  VRQTest::ScopedCapture capture;
  controller_.sendFile(L"zed");
  controller_.sendIM(L"zed");
  EXPECT_THAT(services_.take(), IsEmpty());
  EXPECT_TRUE(capture.logger().contains("Could not find contact"));
}

TEST_F(FriendsOnlineControllerTest, TogglingTrustedMakesOneCommonValueAndFriendInvertsEach) {
  controller_.toggleContacts(contacts({L"ann", L"bob", L"cid & co"}), FriendsOnlineController::ActionToggleTrusted);
  for (const wchar_t* n : {L"ann", L"bob", L"cid & co"}) EXPECT_TRUE(directory().getContact(n).trusted) << n;
  controller_.toggleContacts(contacts({L"ann", L"bob", L"cid & co"}), FriendsOnlineController::ActionToggleTrusted);
  for (const wchar_t* n : {L"ann", L"bob", L"cid & co"}) EXPECT_FALSE(directory().getContact(n).trusted) << n;

  Directory::Contact ann = directory().getContact(L"ann");
  ann.buddy = false;
  directory().modifyContact(L"ann", ann);
  controller_.toggleContacts(contacts({L"ann", L"bob"}), FriendsOnlineController::ActionToggleFriend);
  EXPECT_TRUE(directory().getContact(L"ann").buddy);
  EXPECT_FALSE(directory().getContact(L"bob").buddy);
}

TEST_F(FriendsOnlineControllerTest, WatchingOffClearsTheFriendFlagAndSetsNotWatched) {
  controller_.toggleContacts(contacts({L"ann"}), FriendsOnlineController::ActionToggleWatch);
  Directory::Contact ann = directory().getContact(L"ann");
  EXPECT_FALSE(ann.buddy);
  EXPECT_TRUE(ann.notWatched);
  controller_.toggleContacts(contacts({L"ann"}), FriendsOnlineController::ActionToggleWatch);
  ann = directory().getContact(L"ann");
  EXPECT_TRUE(ann.buddy);
  EXPECT_FALSE(ann.notWatched);
}

TEST_F(FriendsOnlineControllerTest, ToggleSkipsVanishedContactsAndIgnoresOtherActions) {
  VRQTest::ScopedCapture capture;
  FriendsOnlineController::ContactList selection = contacts({L"ann", L"bob"});
  directory().deleteContact(L"ann");
  controller_.toggleContacts(selection, FriendsOnlineController::ActionToggleFriend);
  EXPECT_FALSE(directory().getContact(L"bob").buddy);
  EXPECT_TRUE(capture.logger().contains("Could not find contact"));

  controller_.toggleContacts(contacts({L"bob"}), FriendsOnlineController::ActionEdit);
  EXPECT_FALSE(directory().getContact(L"bob").buddy);
}

TEST_F(FriendsOnlineControllerTest, DeletingAsksAndOnlyYesDeletesEveryContactAtOnce) {
  services_.answer = 3;  // No
  controller_.deleteContacts(contacts({L"ann", L"bob"}));
  EXPECT_THAT(services_.take(), ElementsAre("box DIRECTORY_DELETESELECTEDCONTACTSTITLE "
                                            "DIRECTORY_DELETESELECTEDCONTACTS 2/0"));
  EXPECT_EQ(3, directory().getNumContacts());
  services_.answer = -1;  // no box shown (emergency mode): no answer is no Yes
  controller_.deleteContacts(contacts({L"ann", L"bob"}));
  services_.take();
  EXPECT_EQ(3, directory().getNumContacts());

  struct Told : Directory::IDirectoryContactsHandler {
    int updates = 0;
    void onDirectoryContactsUpdated() override { ++updates; }
    void onDirectoryPresenceUpdated() override {}
    void onAddrBookChangeFailure() override {}
  } told;
  directory().addDirectoryContactsHandler(&told);
  services_.answer = 2;  // Yes
  controller_.deleteContacts(contacts({L"ann", L"bob"}));
  directory().removeDirectoryContactsHandler(&told);
  EXPECT_EQ(1, told.updates) << "one directory call";
  EXPECT_EQ(1, directory().getNumContacts());
}

TEST_F(FriendsOnlineControllerTest, AddingOpensTheWindowUntilTheDirectoryIsFull) {
  controller_.addNewContact();
  EXPECT_THAT(services_.take(), ElementsAre("create 5877", "show 15000 0"));

  directory().setMaxContacts(3, 3);  // exactly full
  controller_.addNewContact();
  EXPECT_THAT(services_.take(), ElementsAre("box DIRECTORYDOCK_TOOMANYCONTACTSTITLE DIRECTORYDOCK_TOOMANYCONTACTS 0/0"));
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  controller_.addNewContact();
  EXPECT_THAT(services_.take(),
              ElementsAre("box DIRECTORYDOCK_TOOMANYCONTACTSTITLE DIRECTORYDOCK_TOOMANYCONTACTSOFFLINE 0/0"));

  directory().setMaxContacts(4, 4);
  services_.viewsToCreate = 0;
  controller_.addNewContact();
  EXPECT_THAT(services_.take(), ElementsAre("create 5877 failed"));
}

TEST_F(FriendsOnlineControllerTest, EditAndDetailsOpenOneWindowPerContactUntilOneFails) {
  controller_.editContacts(contacts({L"ann", L"bob", L"cid & co"}));
  EXPECT_THAT(services_.take(), ElementsAre("create 5877 ann", "show 15000 0", "create 5877 bob", "show 15001 0",
                                            "create 5877 cid & co", "show 15002 0"));
  services_.viewsToCreate = 1;
  controller_.viewContactsDetails(contacts({L"ann", L"bob", L"cid & co"}));
  EXPECT_THAT(services_.take(), ElementsAre("create 5955 ann", "show 15003 0", "create 5955 failed"));
}

TEST_F(FriendsOnlineControllerTest, SmsNeedsASenderNumberFirstThenAFreeWindow) {
  prefs().getSmsPrefs().setSenderDns({});
  controller_.sendSms(L"5550300");
  EXPECT_THAT(services_.take(), ElementsAre("info SMS_WINDOW_TITLE PREFERENCES_SMS_NOSOURCEDNSPECIFIED_MSG 0/10"));

  prefs().getSmsPrefs().setSenderDns({{L"5550999", L"Office"}});
  services_.smsWindowsLeft = false;
  controller_.sendSms(L"5550300");
  EXPECT_THAT(services_.take(), ElementsAre("info SMS_WINDOW_TITLE SMS_WINDOW_TOOMANYOPENWINDOWS_TEXT 0/10"));

  services_.smsWindowsLeft = true;
  controller_.sendSms(L"5550300");
  EXPECT_THAT(services_.take(), ElementsAre("create 5806 5550300", "show 15000 0"));
}

TEST_F(FriendsOnlineControllerTest, FriendsAreTheDirectorysFriends) {
  Directory::Contact ann = directory().getContact(L"ann");
  ann.buddy = false;
  directory().modifyContact(L"ann", ann);
  FriendsOnlineController::ContactList friends = controller_.getFriends();
  ASSERT_EQ(2u, friends.size());
  EXPECT_EQ(L"bob", friends.front().nickname);
  EXPECT_EQ(L"bob", controller_.getContact(L"bob").nickname);
  EXPECT_THROW(controller_.getContact(L"zed"), VRQ::Data::ContactNotFoundException);
}

TEST_F(FriendsOnlineControllerTest, WindowsAreToldUntilTheyLeaveEvenDuringACall) {
  FakeWindow first;
  FakeWindow second;
  controller_.dynamicTaskListHandlers_.add(&first);
  controller_.dynamicTaskListHandlers_.add(&second);
  controller_.notifyDynamicTaskListUpdate();
  EXPECT_EQ(1, first.updates);
  EXPECT_EQ(1, second.updates);

  // Whichever is told first takes the other out: the other is not told.
  first.onUpdate = [&] { controller_.dynamicTaskListHandlers_.remove(&second); };
  second.onUpdate = [&] { controller_.dynamicTaskListHandlers_.remove(&first); };
  controller_.notifyDynamicTaskListUpdate();
  EXPECT_EQ(3, first.updates + second.updates);
}

TEST_F(FriendsOnlineControllerTest, ClosingDestroysThePaneAndTheController) {
  auto* controller = new FriendsOnlineController(VRQ::Controller::ClientData::ofRun(), services_);
  controller->close();
  EXPECT_THAT(services_.take(), ElementsAre("destroy 6079", "forget 6079"));
}

}  // namespace
}  // namespace friendsonlinecontrollertest
