// The make-session dialog's controller: targets checked before they are
// recorded in the caller's record, the transfer kinds with the dialing
// prefix, the meet-me call's pauses, the invitees, and the create-room
// mode over a chat session of the simulated service, up to the controller
// going away by itself once the session has let it go.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <list>
#include <string>
#include <vector>

#include "Controller/Calls/MakeSessionController.h"
#include "Controller/Context/ClientContext.h"
#include "Controller/Calls/MakeSessionParams.h"
#include "MessagingClient.h"
#include "SessionStartRig.h"
#include "support/CaptureLogger.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqnetwork/Handles.h"

namespace startsessiontest::makesessioncontrollertest {
namespace {

using testing::ElementsAre;
using VRQ::Controller::MakeSessionController;
using VRQ::Controller::MakeSessionParams;
using VRQ::Net::MlppResourcePriority;
using Texts = std::list<std::wstring>;

// The dialog's face: the reports it got, and whether the controller still
// has it.
class ReportingDialog : public MakeSessionController::IMakeSessionDialog {
 public:
  void onReportResult(int result) override { reports.push_back(result); }
  std::vector<int> reports;
};

// A controller that says when it is gone.
class WatchedController : public MakeSessionController {
 public:
  WatchedController(MakeSessionParams* params, bool& gone)
      : MakeSessionController(VRQ::Controller::ClientData::ofRun(),
                              VRQ::Controller::ClientContext::current().makeSession(),
                              VRQ::Controller::ClientContext::current().buddyList(), params),
        gone_(gone) {}
  ~WatchedController() override { gone_ = true; }

 private:
  bool& gone_;
};

class MakeSessionControllerTest : public SessionStartRig {
 protected:
  void disconnect() {
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  }
};

TEST_F(MakeSessionControllerTest, TargetsAreCheckedBeforeTheyAreRecorded) {
  struct Case {
    const char* name;
    bool connected;
    const wchar_t* target;
    int result;
    const char* box;  // null: none
    const wchar_t* recorded;  // null: nothing
  };
  const Case cases[] = {
      {"a bare user completed", true, L"bob", 0, nullptr, L"bob@example.test"},
      {"a full address", true, L"sip:bob@other.test", 0, nullptr, L"sip:bob@other.test"},
      {"not connected", false, L"bob", 1, "box not connected", nullptr},
      {"not an address", true, L"bob smith@@", 2, "box invalid address", nullptr},
  };
  using Action = int (*)(MakeSessionController&, const std::wstring&);
  const std::pair<const char*, Action> actions[] = {
      {"redirect", [](MakeSessionController& c, const std::wstring& t) { return c.redirectCall(t); }},
      {"announced transfer",
       [](MakeSessionController& c, const std::wstring& t) { return c.transferCall(t, 1, MlppResourcePriority(3)); }},
      {"voice-mail transfer",
       [](MakeSessionController& c, const std::wstring& t) { return c.transferCall(t, 2, MlppResourcePriority(3)); }},
  };
  for (const auto& action : actions) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(action.first) + ": " + c.name);
      VRQ::Data::ConnectionManager::instance().setConnectionState(
          c.connected ? VRQ::Data::ConnectionManager::Connected : VRQ::Data::ConnectionManager::Disconnected);
      services.journal.clear();
      MakeSessionParams params;
      params.targets.push_back(L"left over from an earlier run");
      MakeSessionController controller(VRQ::Controller::ClientData::ofRun(),
                                       VRQ::Controller::ClientContext::current().makeSession(),
                                       VRQ::Controller::ClientContext::current().buddyList(), &params);
      EXPECT_TRUE(params.targets.empty());
      EXPECT_EQ(c.result, action.second(controller, c.target));
      EXPECT_EQ(c.box ? Lines{c.box} : Lines{}, services.journal);
      EXPECT_EQ(c.recorded ? Texts{c.recorded} : Texts{}, params.targets);
    }
  }
  EXPECT_TRUE(placed().empty());
}

TEST_F(MakeSessionControllerTest, OnlyTheAnnouncedTransferCarriesThePrecedence) {
  for (int type : {0, 1, 2}) {
    SCOPED_TRACE(type);
    MakeSessionParams params;
    MakeSessionController controller(VRQ::Controller::ClientData::ofRun(),
                                     VRQ::Controller::ClientContext::current().makeSession(),
                                     VRQ::Controller::ClientContext::current().buddyList(), &params);
    EXPECT_EQ(0, controller.transferCall(L"sip:erin@example.test", type, MlppResourcePriority(4)));
    EXPECT_EQ(type == 1 ? 4 : -1, params.priority.getValue());
    EXPECT_EQ(Texts{L"sip:erin@example.test"}, params.targets);
  }
}

TEST_F(MakeSessionControllerTest, ADirectTransferToANumberAsksForTheDialingPrefix) {
  prefs().getCallsPrefs().setUseDialingPrefix(true);
  prefs().getCallsPrefs().setDialingPrefix(L"9");
  struct Case {
    const char* name;
    int type;
    int dialogResult;
    int result;
    const wchar_t* recorded;  // null: nothing
    bool asked;
  };
  const Case cases[] = {
      {"prefix chosen", 0, 1, 0, L"95550100@example.test", true},
      {"prefix dialog cancelled", 0, 2, 3, nullptr, true},
      {"announced: no prefix", 1, 1, 0, L"5550100@example.test", false},
      {"to voice mail: no prefix", 2, 1, 0, L"5550100@example.test", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.journal.clear();
    services.dialogResult = c.dialogResult;
    services.dialogChoice = L"9";
    MakeSessionParams params;
    MakeSessionController controller(VRQ::Controller::ClientData::ofRun(),
                                     VRQ::Controller::ClientContext::current().makeSession(),
                                     VRQ::Controller::ClientContext::current().buddyList(), &params);
    EXPECT_EQ(c.result, controller.transferCall(L"5550100", c.type, MlppResourcePriority(-1)));
    EXPECT_EQ(c.recorded ? Texts{c.recorded} : Texts{}, params.targets);
    EXPECT_EQ(c.asked ? Lines{"dialog 6377"} : Lines{}, services.journal);
  }
}

TEST_F(MakeSessionControllerTest, ACallThroughTheDialogRecordsItsTargetAndSubjectAndReachesTheService) {
  MakeSessionParams params(true);
  params.onBehalfOf = L"sip:dora@example.test";
  MakeSessionController controller(VRQ::Controller::ClientData::ofRun(),
                                   VRQ::Controller::ClientContext::current().makeSession(),
                                   VRQ::Controller::ClientContext::current().buddyList(), &params);
  EXPECT_EQ(0, controller.makePhoneCall(L"bob", L"Budget", false, true, MlppResourcePriority(-1), 0));
  s.advance(0);
  EXPECT_EQ(Texts{L"bob@example.test"}, params.targets);
  EXPECT_EQ(L"Budget", params.subject);
  ASSERT_EQ(1u, services.newCalls.size());
  EXPECT_EQ(L"sip:dora@example.test", services.newCalls[0].extraText);
  EXPECT_TRUE(services.newCalls[0].callerFlag);
  EXPECT_THAT(placed(), ElementsAre("call out sip:bob@example.test"));
}

TEST_F(MakeSessionControllerTest, TheMeetMeAccessCodePausesAtEachP) {
  struct Case {
    const wchar_t* code;
    std::wstring digits;
  };
  const std::wstring pause(14, L',');
  const Case cases[] = {
      {L"12P34p", L"12" + pause + L"34" + pause},
      {L"4711#", L"4711#"},
      {L"", L""},
      {L"pp", pause + pause},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.code));
    services.newCalls.clear();
    MakeSessionController window(VRQ::Controller::ClientData::ofRun(),
                                 VRQ::Controller::ClientContext::current().makeSession(),
                                 VRQ::Controller::ClientContext::current().buddyList(), nullptr);
    window.joinMeetmeCall(L"5550199", c.code);
    ASSERT_EQ(1u, services.newCalls.size());
    EXPECT_EQ(c.digits, services.newCalls[0].automatedDtmf);
    EXPECT_EQ(L"5550199@example.test", services.newCalls[0].target);
    EXPECT_TRUE(services.newCalls[0].autoHold);
  }
  // With a record the number is only recorded.
  services.newCalls.clear();
  MakeSessionParams params;
  MakeSessionController dialog(VRQ::Controller::ClientData::ofRun(),
                               VRQ::Controller::ClientContext::current().makeSession(),
                               VRQ::Controller::ClientContext::current().buddyList(), &params);
  dialog.joinMeetmeCall(L"5550199", L"12P34");
  EXPECT_TRUE(services.newCalls.empty());
  EXPECT_EQ(Texts{L"5550199@example.test"}, params.targets);
}

TEST_F(MakeSessionControllerTest, InviteesAreCheckedInOrderAndTheInvalidOnesSkippedWithoutABox) {
  MakeSessionParams params;
  MakeSessionController controller(VRQ::Controller::ClientData::ofRun(),
                                   VRQ::Controller::ClientContext::current().makeSession(),
                                   VRQ::Controller::ClientContext::current().buddyList(), &params);
  controller.inviteToChatroom({L"ann", L"not valid@@", L"sip:olaf@example.test"});
  EXPECT_EQ((Texts{L"ann@example.test", L"sip:olaf@example.test"}), params.targets);
  EXPECT_TRUE(services.journal.empty());
  disconnect();
  MakeSessionParams offline;
  MakeSessionController later(VRQ::Controller::ClientData::ofRun(),
                              VRQ::Controller::ClientContext::current().makeSession(),
                              VRQ::Controller::ClientContext::current().buddyList(), &offline);
  later.inviteToChatroom({L"ann"});
  EXPECT_TRUE(offline.targets.empty());
  EXPECT_EQ(Lines{"box not connected"}, services.journal);
}

TEST_F(MakeSessionControllerTest, RoomCreationFailuresExplainThemselves) {
  struct Case {
    const char* name;
    int reason;
    const wchar_t* error;
    const char* box;    // null: none
    const char* logged;  // on the ERROR channel, null: nothing expected
  };
  const Case cases[] = {
      {"exists, one quoted name", 5, L"Room \"lobby\" already exists",
       "box CHAT_ERRORTITLE The \"lobby\" room already exists", nullptr},
      {"exists, no quotes", 5, L"Room lobby already exists", nullptr, "Unknown format for this error message"},
      {"exists, four quotes", 5, L"\"a\" and \"b\"", nullptr, "Unknown format for this error message"},
      {"invalid name", 1, L"", "box CHAT_ERRORTITLE CREATECHATROOM_INVALIDROOMNAMETITLE", nullptr},
      {"invalid password", 2, L"", "box CHAT_ERRORTITLE CREATECHATROOM_PASSWORD_INVALID", nullptr},
      {"too many rooms", 3, L"", "box CHAT_ERRORTITLE CREATECHATROOM_MAXIMUM_ROOMS", nullptr},
      {"time-out", 0, L"", nullptr, nullptr},
      {"unknown", 7, L"", nullptr, nullptr},
      {"out of range", 12, L"", nullptr, "Chatroom create failed. Unknown error!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services.journal.clear();
    services.texts[L"CREATECHATROOM_ROOM_ALREADY_EXISTS"] = L"The \"%s\" room already exists";
    VRQTest::ScopedCapture capture("ERROR,ADVUSERLOG");
    ReportingDialog dialog;
    MakeSessionController controller(VRQ::Controller::ClientData::ofRun(),
                                     VRQ::Controller::ClientContext::current().makeSession(),
                                     VRQ::Controller::ClientContext::current().buddyList(), nullptr);
    controller.setMakeSessionDialog(&dialog);
    controller.onRoomCreateFailed(c.reason, c.error);
    EXPECT_EQ(c.box ? Lines{c.box} : Lines{}, services.journal);
    if (c.logged) {
      EXPECT_TRUE(capture.logger().contains(c.logged));
    }
    EXPECT_TRUE(capture.logger().contains("MakeSessionController::onRoomCreateFailed error:" +
                                           VRQ::Net::ICreateChatroomHandler::errorToString(c.reason)));
    EXPECT_EQ(std::vector<int>{0}, dialog.reports);
  }
}

// alice's chat session, as the instant-message window hands it to the
// create-room dialog.
class CreateRoomTest : public MakeSessionControllerTest {
 protected:
  CreateRoomTest() {
    owner.create();
    s.advance(100);
    params.session = owner.session;
    params.roomName = L"aliceRoom07";
    params.participants = {L"sip:ann@example.test"};
  }
  int liveSessions() { return static_cast<int>(s.net().handles().liveCount(VRQ::Net::HandleKind::ChatSession)); }

  Lines chatLog;
  VRQTest::ChatClient owner{s.net(), chatLog, "owner"};
  MakeSessionParams params;
  ReportingDialog dialog;
  bool gone = false;
};

TEST_F(CreateRoomTest, WithoutASessionThereAreNoRoomTypesAndNoRequest) {
  MakeSessionController controller(VRQ::Controller::ClientData::ofRun(),
                                   VRQ::Controller::ClientContext::current().makeSession(),
                                   VRQ::Controller::ClientContext::current().buddyList(), nullptr);
  EXPECT_TRUE(controller.getChatroomTypes().empty());
  EXPECT_EQ(MakeSessionUtils::kNoRoomType,
            controller.createChatroom(L"lobby", L"", {}, 0, VRQ::SelfCleanWString(), VRQ::SelfCleanWString()));
}

TEST_F(CreateRoomTest, ACreatedRoomOpensTheChatroomWindowAndTheControllerGoesWhenTheWindowTakesOver) {
  auto* controller = new WatchedController(&params, gone);
  EXPECT_EQ(Texts{L"sip:ann@example.test"}, controller->getParticipants());
  EXPECT_EQ(L"aliceRoom07", controller->getRoomName());
  EXPECT_EQ((std::vector<std::wstring>{L"CREATECHATROOM_PUBLIC", L"CREATECHATROOM_PRIVATE", L"CREATECHATROOM_PASSWORD"}),
            controller->getChatroomTypes());
  controller->setMakeSessionDialog(&dialog);
  controller->viewAttached(5816);
  VRQTest::ScopedCapture trace("ENTRY");
  EXPECT_EQ(15u, controller->createChatroom(L"  lobby ", L"Plans", {L"sip:ann@example.test"}, 2,
                                            VRQ::SelfCleanWString(L"secret1"), VRQ::SelfCleanWString(L"secret1")));
  s.advance(100);
  EXPECT_FALSE(trace.logger().contains("secret1"));
  EXPECT_THAT(services.journal, ElementsAre("create 6230", "show 6230 0"));
  EXPECT_EQ(std::vector<int>{1}, dialog.reports);
  // The dialog ends; the room's window becomes the session's listener.
  controller->setMakeSessionDialog(nullptr);
  controller->viewDetached(5816);
  EXPECT_FALSE(gone);
  Lines roomLog;
  VRQTest::ChatClient room(s.net(), roomLog, "room");
  room.takeOver(params.session);
  s.advance(0);
  EXPECT_TRUE(gone);
}

TEST_F(CreateRoomTest, ACancelledDialogLeavesTheControllerUntilTheSessionLetsItGo) {
  VRQTest::ScopedCapture errors("ERROR");
  auto* controller = new WatchedController(&params, gone);
  controller->setMakeSessionDialog(&dialog);
  controller->viewAttached(5816);
  controller->setMakeSessionDialog(nullptr);
  controller->viewDetached(5816);
  EXPECT_EQ(Lines{"release 5816"}, services.journal);
  EXPECT_FALSE(gone);
  s.advance(0);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(errors.logger().contains("still active"));
}

TEST_F(CreateRoomTest, AnInvalidRequestIsRefusedWithItsCodeAndNothingIsSent) {
  struct Case {
    const wchar_t* name;
    unsigned type;
    const wchar_t* password;
    const wchar_t* confirmation;
    unsigned code;
  };
  const Case cases[] = {
      {L"lob by", 0, L"", L"", 0},       {L"", 0, L"", L"", 1},          {L"9lobby", 0, L"", L"", 3},
      {L"lo", 0, L"", L"", 5},           {L"lobby", 2, L"", L"", 8},     {L"lobby", 2, L"abc1", L"abc2", 13},
      {L"lobby", 3, L"", L"", MakeSessionUtils::kNoRoomType},
  };
  MakeSessionController controller(VRQ::Controller::ClientData::ofRun(),
                                   VRQ::Controller::ClientContext::current().makeSession(),
                                   VRQ::Controller::ClientContext::current().buddyList(), &params);
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.name));
    EXPECT_EQ(c.code, controller.createChatroom(c.name, L"", {}, c.type, VRQ::SelfCleanWString(c.password),
                                                VRQ::SelfCleanWString(c.confirmation)));
  }
  s.advance(100);
  EXPECT_TRUE(services.journal.empty());
  controller.setMakeSessionDialog(&dialog);
  controller.viewDetached(5816);
  s.advance(0);
}

TEST_F(CreateRoomTest, AnExpiredSessionClosesTheDialog) {
  MakeSessionController controller(VRQ::Controller::ClientData::ofRun(),
                                   VRQ::Controller::ClientContext::current().makeSession(),
                                   VRQ::Controller::ClientContext::current().buddyList(), &params);
  controller.setMakeSessionDialog(&dialog);
  controller.onChatSessionExpired(L"timeout");
  controller.onChatSessionExpired(L"");
  EXPECT_EQ(Lines{"box CHAT_ERRORTITLE SELECTCHATROOM_SESSION_EXPIRED"}, services.journal);
  EXPECT_EQ((std::vector<int>{-1, -1}), dialog.reports);
  owner.takeOver(params.session);
  s.advance(0);
  EXPECT_EQ((std::vector<int>{-1, -1, -1}), dialog.reports);
}

// The kind of room follows the chosen type's text, whatever the order of
// the type list.
struct RoomKindCase {
  const char* name;
  std::vector<std::wstring> types;
  unsigned index;
  const wchar_t* password;
  unsigned code;
  const char* created;  // the service's answer to the owner, null: nothing sent
};

void PrintTo(const RoomKindCase& c, std::ostream* out) { *out << c.name; }

class RoomKindTest : public CreateRoomTest, public testing::WithParamInterface<RoomKindCase> {};

TEST_P(RoomKindTest, TheChosenTypesTextDecidesTheRoom) {
  const RoomKindCase& c = GetParam();
  chatLog.clear();  // the session's own lines
  const unsigned code = VRQ::Controller::MakeSessionUtils(VRQ::Controller::ClientContext::current().makeSession())
                            .createChatroom(L"lobby", L"", {}, c.index, VRQ::SelfCleanWString(c.password),
                                            VRQ::SelfCleanWString(c.password), params.session, c.types);
  EXPECT_EQ(c.code, code);
  s.advance(100);
  EXPECT_EQ(c.created ? Lines{c.created} : Lines{}, chatLog);
}

const std::wstring kPublic = L"CREATECHATROOM_PUBLIC";
const std::wstring kPrivate = L"CREATECHATROOM_PRIVATE";
const std::wstring kPassword = L"CREATECHATROOM_PASSWORD";

INSTANTIATE_TEST_SUITE_P(
    TypeOrders, RoomKindTest,
    testing::Values(RoomKindCase{"shipped order, password", {kPublic, kPrivate, kPassword}, 2, L"secret1", 15,
                                 "owner: created room lobby 2"},
                    RoomKindCase{"shipped order, private", {kPublic, kPrivate, kPassword}, 1, L"", 15,
                                 "owner: created room lobby 1"},
                    RoomKindCase{"password first, no password", {kPassword, kPublic, kPrivate}, 0, L"", 8, nullptr},
                    RoomKindCase{"password first, password", {kPassword, kPublic, kPrivate}, 0, L"secret1", 15,
                                 "owner: created room lobby 2"},
                    RoomKindCase{"private last", {kPassword, kPublic, kPrivate}, 2, L"", 15,
                                 "owner: created room lobby 1"},
                    RoomKindCase{"public last", {kPrivate, kPassword, kPublic}, 2, L"", 15,
                                 "owner: created room lobby 0"},
                    RoomKindCase{"private first", {kPrivate, kPassword, kPublic}, 0, L"", 15,
                                 "owner: created room lobby 1"}),
    [](const testing::TestParamInfo<RoomKindCase>& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

}  // namespace
}  // namespace startsessiontest::makesessioncontrollertest
