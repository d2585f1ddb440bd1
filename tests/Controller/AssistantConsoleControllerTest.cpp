// The assistant console's controller: the menus of a user and of a call,
// what the entries do, and what the console windows are told.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Controller/CallLogs/AssistantConsoleController.h"
#include "Controller/BuddyListSamples.h"
#include "Controller/CommandTreeText.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/RecordingServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "support/ClientState.h"
#include "support/CaptureLogger.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using VRQ::Controller::AssistantConsoleController;
using VRQ::Controller::SessionListenersManager;
using VRQ::Data::AssistedUserInfo;
using VRQ::Data::ServicePackage;
using VRQ::Net::AttendedCall;
using VRQ::Net::AttendedUser;
using VRQ::samples::Lines;
using VRQ::samples::render;

const std::uint32_t kCollab = ServicePackage::SendFile | ServicePackage::Sharing;

AttendedCall call(const wchar_t* id, int state, const wchar_t* party) {
  AttendedCall c;
  c.id = id;
  c.state = state;
  c.startSeconds = 1000;
  c.remoteAddress = party;
  if (state == AttendedCall::Parked) c.parked.token = std::wstring(L"token-") + id;
  return c;
}

AttendedUser user(const wchar_t* address, bool route, std::vector<AttendedCall> calls = {}) {
  AttendedUser u;
  u.address = address;
  u.routeEnabled = route;
  u.calls = std::move(calls);
  return u;
}

// A call owner of a session: its state and what it was asked.
class FakeCall : public VRQ::Controller::INewCallListener {
 public:
  FakeCall(Lines& journal, std::string name, int state) : journal_(journal), name_(std::move(name)), state_(state) {}
  int getCallState() override { return state_; }
  bool isCallAlive() override { return state_ != 0 && state_ != 5; }
  bool isCallParked() override { return false; }
  bool isCallonHold() override { return state_ == 3; }
  bool isRetrievingParkedCall() override { return false; }
  int getCallDirection() override { return state_ == 1 ? 1 : 2; }
  void onNewCall(VRQ::Net::ConvergedCall*, const VRQ::Net::INewCallListener::CallDetails&, int) override {}
  void onNewCall(VRQ::Net::CallHandler*, const VRQ::Net::INewCallListener::CallDetails&, int) override {}
  void onNewDL3Call(VRQ::Net::CallHandler*, const VRQ::Net::INewCallListener::CallDetails&, int) override {}
  void onNewCSTACall(VRQ::Net::CallHandler*, const VRQ::Net::INewCallListener::CallDetails&, int) override {}
  void onCallCountChange(int) override {}
  void answerCall() override { journal_.push_back("answer " + name_); }
  void ignoreCall() override { journal_.push_back("ignore " + name_); }
  VRQ::Net::CallHandler* getCallHandler() override { return nullptr; }
  void onTransferRequest(VRQ::Net::CallHandler*, const std::wstring&, const std::wstring&, unsigned,
                         const VRQ::Net::MlppResourcePriority&) override {}

 private:
  Lines& journal_;
  std::string name_;
  int state_;
};

class FakeSession : public VRQ::Controller::ISessionListener {
 public:
  FakeSession(const std::wstring& address, VRQ::Controller::INewCallListener* call) : call_(call) {
    party_.setUserInfo(address, 0);
  }
  VRQ::Controller::INewCallListener* getNewCallListener() override { return call_; }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return nullptr; }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo& party) override { party_ = party; }
  void updateCurrentPartyInfo() override {}
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return party_; }
  void stopSession(bool) override {}

 private:
  VRQ::Net::RemotePartyInfo party_;
  VRQ::Controller::INewCallListener* call_;
};

// What the console windows are told, one line each.
class ConsoleWindow : public AssistantConsoleController::IAssistantConsoleEventListener {
 public:
  Lines lines;
  void onNewAssistedUser(const AssistedUserInfo* u) override { put("new", u); }
  void onRemoveAssistedUser(const AssistedUserInfo* u) override { put("remove", u); }
  void onChangeAsssistedUser(const AssistedUserInfo* u) override { put("change", u); }
  void onRefreshAssistedUsers(AssistantConsoleController::UserList users) override {
    std::string line = "refresh";
    for (const AssistedUserInfo* u : users) line += " " + VRQ::toUtf8(u->getAddress());
    lines.push_back(line);
  }

 private:
  void put(const char* what, const AssistedUserInfo* u) {
    lines.push_back(std::string(what) + " " + VRQ::toUtf8(u->getAddress()));
  }
};

class Controller : public AssistantConsoleController {
 public:
  using AssistantConsoleController::AssistantConsoleController;
  using AssistantConsoleController::performActionOnEvent;
};

// An event whose kind names a class it is not of.
class MislabelledEvent : public AssistedUserInfo::UserEvent {
 public:
  MislabelledEvent(const char* kind, const AttendedCall& c) : UserEvent(kind, c) {}
};

class AssistantConsoleControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(
        VRQ::fromUtf8(QUENBY_RESOURCES_DIR "/lang/Strings.en.properties"));
    client_.context.use(services_);
    owner_ = std::make_unique<Controller>(client_.context, &users_, &manager_);
    controller_ = owner_.get();
    VRQ::samples::setSamplePackage(ServicePackage::Calls | ServicePackage::InstantMessaging | kCollab);
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
    controller_->consoleEventHandlers_.add(&window_);
  }
  void TearDown() override {
    for (auto& s : sessions_) manager_.unregisterListener(s.get());
  }

  const AssistedUserInfo* find(const wchar_t* address) {
    for (const AssistedUserInfo* u : users_.getAssistedUsersList())
      if (u->getAddress() == address) return u;
    ADD_FAILURE() << "no user " << VRQ::toUtf8(address);
    return nullptr;
  }
  const AssistedUserInfo::UserEvent* eventOf(const wchar_t* address, std::size_t index) {
    return find(address)->getUserEvents().at(index);
  }
  Lines menuOf(const wchar_t* address, int eventIndex = -1) {
    const AssistedUserInfo* u = find(address);
    return render(controller_->getPossibleCommands(
        u->getId(), eventIndex < 0 ? nullptr : u->getUserEvents().at(eventIndex)->getId()));
  }
  FakeCall* addSession(const wchar_t* address, const std::string& name, int state) {
    calls_.push_back(std::make_unique<FakeCall>(journal_, name, state));
    sessions_.push_back(std::make_unique<FakeSession>(address, calls_.back().get()));
    manager_.registerListener(sessions_.back().get());
    return calls_.back().get();
  }

  // The make-session dialog is asked with its record: its purpose and address.
  class Services : public VRQ::samples::RecordingServices {
   public:
    int showModalDialog(unsigned long dialogId, VRQ::Controller::IController*, void* data) override {
      const auto* params = static_cast<const VRQ::Controller::MakeSessionParams*>(data);
      lines.push_back("dialog " + std::to_string(dialogId) + " for " + VRQ::toUtf8(params->onBehalfOf));
      return 0;
    }
  };
  Services services_;
  VRQ::Data::AssistedUsersManager users_;
  SessionListenersManager manager_;
  // Made once the fake services are in.
  std::unique_ptr<Controller> owner_;
  Controller* controller_ = nullptr;
  ConsoleWindow window_;
  Lines journal_;
  std::vector<std::unique_ptr<FakeCall>> calls_;
  std::vector<std::unique_ptr<FakeSession>> sessions_;
  VRQTest::ClientState client_;
};

TEST_F(AssistantConsoleControllerTest, MenusFollowTheRouteThePackageAndTheEventsKindAndState) {
  users_.onAttendedUsers(
      {user(L"sip:ann@example.test", true,
            {call(L"d1", AttendedCall::Ringing, L"sip:x@example.test"),
             call(L"d2", AttendedCall::Talking, L"sip:y@example.test"),
             call(L"d3", AttendedCall::Ringing, L"sip:nobody@example.test")}),
       user(L"sip:bob@example.test", false,
            {call(L"p1", AttendedCall::Parked, L"sip:z@example.test"),
             call(L"d4", AttendedCall::Held, L"sip:z2@example.test")})},
      true);
  // Parked calls come to the manager as "parking" events by their token.
  ASSERT_EQ("parking", eventOf(L"sip:bob@example.test", 0)->getKind());
  addSession(L"sip:x@example.test", "x", 1);

  struct Case {
    const char* name;
    std::uint32_t package;
    const wchar_t* user;
    int event;
    Lines menu;
  } cases[] = {
      {"route on, everything offered",
       ServicePackage::Calls | ServicePackage::InstantMessaging | kCollab,
       L"sip:ann@example.test",
       -1,
       {"0 Call sip:ann@example.test", "1 Call on Behalf of sip:ann@example.test...", "2 Send Instant Message",
        "3 Send File", "4 Sharing", "  5 Send Web Page...", "  6 Share Whiteboard...", "  7 Transfer Clipboard...",
        "8 Deactivate Assistant Route"}},
      {"route off, no collaboration",
       ServicePackage::Calls,
       L"sip:bob@example.test",
       -1,
       {"0 Call sip:bob@example.test", "1 Call on Behalf of sip:bob@example.test...",
        "2 Send Instant Message (hidden)", "3 Send File (hidden)", "4 Sharing (hidden)",
        "  5 Send Web Page... (hidden)", "  6 Share Whiteboard... (hidden)", "  7 Transfer Clipboard... (hidden)",
        "9 Activate Assistant Route"}},
      {"a ringing call with a ringing session", 0, L"sip:ann@example.test", 0, {"9 Answer", "10 Ignore"}},
      {"a talking call", 0, L"sip:ann@example.test", 1, {}},
      {"a ringing call no session of the client matches", 0, L"sip:ann@example.test", 2, {}},
      {"parked", 0, L"sip:bob@example.test", 0, {"8 Retrieve Call"}},
      {"a held call", 0, L"sip:bob@example.test", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VRQ::samples::setSamplePackage(c.package);
    EXPECT_EQ(c.menu, menuOf(c.user, c.event));
  }
}

TEST_F(AssistantConsoleControllerTest, OnlyTheWebPageFlagShowsSharingWithOneVisibleChild) {
  users_.onAttendedUsers({user(L"sip:ann@example.test", false)}, true);
  VRQ::samples::setSamplePackage(ServicePackage::Calls | ServicePackage::SendWebPage);
  const Lines menu = menuOf(L"sip:ann@example.test");
  EXPECT_THAT(Lines(menu.begin() + 4, menu.begin() + 8),
              ElementsAre("4 Sharing", "  5 Send Web Page...", "  6 Share Whiteboard... (hidden)",
                          "  7 Transfer Clipboard... (hidden)"));
}

TEST_F(AssistantConsoleControllerTest, AUserTheManagerNoLongerKnowsGetsAnEmptyMenuAndNoAction) {
  users_.onAttendedUsers({user(L"sip:ann@example.test", false)}, true);
  const AssistedUserInfo::ID* gone = find(L"sip:ann@example.test")->getId();
  users_.onAttendedUsers({}, true);
  VRQTest::ScopedCapture capture;
  const VRQTest::CaptureLogger& log = capture.logger();
  EXPECT_THAT(render(controller_->getPossibleCommands(gone, nullptr)), IsEmpty());
  controller_->performAction(AssistantConsoleController::ActionCall, gone, nullptr);
  EXPECT_THAT(services_.take(), IsEmpty());
  EXPECT_TRUE(log.contains("Unable to find assisted user with id:"));
}

TEST_F(AssistantConsoleControllerTest, AnswerAndIgnoreReachOnlyASessionOfThePartyThatIsStillRinging) {
  users_.onAttendedUsers(
      {user(L"sip:ann@example.test", false, {call(L"d1", AttendedCall::Ringing, L"sip:x@example.test")})}, true);
  // The assistant's own call with the same party, in progress, comes first.
  addSession(L"sip:x@example.test", "own call", 4);
  addSession(L"sip:x@example.test", "held call", 3);
  addSession(L"sip:x@example.test", "ringing", 1);
  const AssistedUserInfo* ann = find(L"sip:ann@example.test");
  const auto* event = ann->getUserEvents().front()->getId();
  controller_->performAction(AssistantConsoleController::ActionAnswer, ann->getId(), event);
  controller_->performAction(AssistantConsoleController::ActionIgnore, ann->getId(), event);
  EXPECT_THAT(journal_, ElementsAre("answer ringing", "ignore ringing"));
}

TEST_F(AssistantConsoleControllerTest, AnswerWithNoRingingSessionChangesNothingAndOffersNoEntry) {
  users_.onAttendedUsers(
      {user(L"sip:ann@example.test", false, {call(L"d1", AttendedCall::Ringing, L"sip:x@example.test")})}, true);
  addSession(L"sip:x@example.test", "own call", 4);
  const AssistedUserInfo* ann = find(L"sip:ann@example.test");
  EXPECT_THAT(menuOf(L"sip:ann@example.test", 0), IsEmpty());
  controller_->performAction(AssistantConsoleController::ActionAnswer, ann->getId(),
                             ann->getUserEvents().front()->getId());
  EXPECT_THAT(journal_, IsEmpty());
}

TEST_F(AssistantConsoleControllerTest, AnEventWhoseKindDoesNotMatchItsClassIsReportedAndNotActedOn) {
  addSession(L"sip:x@example.test", "ringing", 1);
  const MislabelledEvent dialog("dialog", call(L"d1", AttendedCall::Ringing, L"sip:x@example.test"));
  const MislabelledEvent parking("parking", call(L"p1", AttendedCall::Parked, L"sip:x@example.test"));
  VRQTest::ScopedCapture capture;
  const VRQTest::CaptureLogger& log = capture.logger();
  controller_->performActionOnEvent(AssistantConsoleController::ActionAnswer, &dialog);
  controller_->performActionOnEvent(AssistantConsoleController::ActionRetrieveCall, &parking);
  EXPECT_THAT(journal_, IsEmpty());
  EXPECT_TRUE(log.contains("Assertion failed: \"event"));
}

TEST_F(AssistantConsoleControllerTest, UserActionsGoToTheSessionStartsAndTheDialog) {
  users_.onAttendedUsers({user(L"sip:ann@example.test", false)}, true);
  const auto* id = find(L"sip:ann@example.test")->getId();
  for (int type : {1, 2, 4, 5, 6, 7, 8, 3, 9, 10}) controller_->performAction(type, id, nullptr);
  EXPECT_THAT(services_.take(),
              ElementsAre("call sip:ann@example.test at 0 precedence -1", "dialog 5804 for sip:ann@example.test",
                          "im sip:ann@example.test", "file sip:ann@example.test", "web page sip:ann@example.test",
                          "whiteboard sip:ann@example.test", "clipboard sip:ann@example.test"));
  VRQ::samples::setSamplePackage(ServicePackage::Calls);
  for (int type : {4, 5, 6, 7, 8}) controller_->performAction(type, id, nullptr);
  EXPECT_THAT(services_.take(), IsEmpty()) << "a service the package leaves out is skipped silently";
}

TEST_F(AssistantConsoleControllerTest, TheDoubleClickTakesThePreferenceAndACallNotPlacedShowsItsBox) {
  users_.onAttendedUsers({user(L"sip:ann@example.test", false)}, true);
  const auto* id = find(L"sip:ann@example.test")->getId();
  services_.callResult = 1;
  controller_->performAction(AssistantConsoleController::ActionDefault, id, nullptr);
  services_.callResult = 2;
  controller_->performAction(AssistantConsoleController::ActionCall, id, nullptr);
  VRQ::Data::PreferencesManager::instance().getMiscPrefs().setDoubleClickAction(1);
  controller_->performAction(AssistantConsoleController::ActionDefault, id, nullptr);
  EXPECT_THAT(services_.take(),
              ElementsAre("call sip:ann@example.test at 0 precedence -1", "not connected box",
                          "call sip:ann@example.test at 0 precedence -1", "invalid address box",
                          "im sip:ann@example.test"));
}

TEST_F(AssistantConsoleControllerTest, WindowsHearEveryChangeAFullListOnRegistrationAndNothingOnDisconnect) {
  users_.assistedUserEventListeners_.add(controller_);
  users_.onAttendedUsers({user(L"sip:ann@example.test", false)}, true);
  users_.onAttendedUsers({user(L"sip:ann@example.test", false, {call(L"d1", 2, L"sip:x@example.test")}),
                          user(L"sip:bob@example.test", false)},
                         true);
  users_.onAttendedUsers({user(L"sip:bob@example.test", false)}, true);
  using Event = VRQ::Net::IConnectivityHandler::ConnectionEvent;
  Event progress;
  progress.phase = 2;
  progress.status = 0;
  Event registered;
  registered.phase = 2;
  registered.status = 1;
  controller_->onConnectionEvent(progress);
  controller_->onConnectionEvent(registered);
  controller_->onDisconnect(VRQ::Net::IConnectivityHandler::Timeout);
  users_.assistedUserEventListeners_.remove(controller_);
  EXPECT_THAT(window_.lines, ElementsAre("new sip:ann@example.test", "new sip:bob@example.test",
                                         "change sip:ann@example.test", "remove sip:ann@example.test",
                                         "change sip:bob@example.test", "refresh sip:bob@example.test", "refresh"));
}

TEST_F(AssistantConsoleControllerTest, ClosingDestroysTheViewAndForgetsTheController) {
  owner_.release()->close();
  EXPECT_THAT(services_.take(), ElementsAre("destroy 6206", "forget 6206"));
}

}  // namespace
