// Chat sessions over the simulated service's chat server, on the manual
// clock: the room list, joins and creations with their failures, a room's
// messages, participants, topic and invitations, invitations into rooms,
// expiry, and the hand-over of a session from one listener to another.
// Each test's end checks that every session handle was given back.

#include <gtest/gtest.h>

#include "MessagingClient.h"
#include "SimulatedNetwork.h"
#include "vrqmisc/SecureWString.h"

#include "support/Lines.h"

namespace {

using VRQTest::baseScenario;
using VRQTest::ChatClient;
using VRQTest::InvitationClient;
using VRQTest::SimulatedNetwork;
using VRQTest::signedIn;
using VRQTest::Lines;

const char* const kChat = R"({"parties": [
    {"address": "sip:ann@example.test", "name": "Ann", "invitations": {"answer": "decline", "reason": "Busy with %s", "afterMs": 1000}},
    {"address": "sip:ben@example.test", "invitations": {"answer": "none"}},
    {"address": "sip:cid@example.test", "name": "Cid", "invitations": {"answer": "accept", "afterMs": 500}},
    {"address": "sip:olaf@example.test", "online": false},
    {"address": "sip:fay@example.test", "invites": [{"at": 1000, "room": "club"}]},
    {"address": "sip:gus@example.test", "invites": [{"at": 1000, "room": "club", "acceptedElsewhere": true}]}],
  "chatServer": {"answerMs": 100, "maxMessageLength": 20, "invitationTimeoutMs": 10000,
    "expiries": [{"at": 60000, "reason": "Idle too long"}],
    "rooms": [
      {"name": "lobby"},
      {"name": "vault", "type": "password", "password": "s3cret", "topic": "Welcome",
       "participants": [
         {"address": "sip:dan@example.test", "name": "\"Dan\" <sip:dan@example.test>",
          "says": [{"at": 3000, "text": "hello <b>room</b>"}, {"at": 3500, "text": "psst", "private": true}]},
         {"address": "sip:eve@example.test", "name": "eve", "joinMs": 4000, "leaveMs": 5000}]},
      {"name": "full", "capacity": 1, "participants": [{"address": "sip:x@example.test"}]},
      {"name": "club", "type": "private"},
      {"name": "broken", "joinError": {"code": 6, "reason": "Server error %n on \"broken\""}},
      {"name": "down", "joinError": {"code": 0, "reason": "Service unavailable"}}]}})";

std::string chatScenario(const std::string& messaging = kChat) {
  return baseScenario("", R"("messaging": )" + messaging + ",");
}

Lines take(Lines& log) {
  Lines out;
  out.swap(log);
  return out;
}

// Signs alice in and gives `client` a session, in `room` when one is named;
// what that reported is dropped.
void ready(SimulatedNetwork& s, ChatClient& client, Lines& log, const wchar_t* room = nullptr) {
  signedIn(s);
  client.create();
  s.advance(100);
  if (room != nullptr) {
    s.net().chatSessionHandler_joinRoom(client.session, room, VRQ::SelfCleanWString());
    s.advance(100);
  }
  take(log);
}

TEST(Chat, ARoomIsListedJoinedTalkedInAndEndsByExpiry) {
  SimulatedNetwork s(chatScenario());
  Lines log;
  ChatClient dock(s.net(), log, "dock");
  ChatClient room(s.net(), log, "room", false);
  room.inChatroomHandler = &room;
  signedIn(s);

  dock.create();
  s.advance(100);
  s.net().chatSessionHandler_requestRoomList(dock.session);
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{"dock: created", "dock: rooms lobby(0) vault(1,password) full(1) broken(0) down(0)"}));

  s.net().chatSessionHandler_joinRoom(dock.session, L"VAULT", VRQ::SelfCleanWString(L"wrong"));
  s.advance(100);
  s.net().chatSessionHandler_joinRoom(dock.session, L"VAULT", VRQ::SelfCleanWString(L"s3cret"));
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{"dock: join failed 3 Wrong password for the \"vault\" room", "dock: joined vault 2"}));

  // The room's window takes the session over; the dock hears that once.
  room.takeOver(dock.session);
  s.net().chatSessionHandler_requestParticipantList(room.session);
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{"dock: removed", "room: topic Welcome",
                              "room: participants [\"Dan\" <sip:dan@example.test>|sip:dan@example.test] "
                              "[|sip:alice@example.test]"}));

  s.net().chatSessionHandler_sendMessage(room.session, {}, L"hi all");
  s.net().chatSessionHandler_sendMessage(room.session, {L"sip:dan@example.test"}, L"just you");
  s.net().chatSessionHandler_sendMessage(room.session, {}, L"far too long for this server");
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{"room: send result 0 to all", "room: send result 0 to sip:dan@example.test",
                              "room: send result 1 to all"}));

  s.advance(5000);
  EXPECT_EQ(take(log), (Lines{"room: <b>sip:dan@example.test</b>: hello <b>room</b>",
                              "room: private <b>sip:dan@example.test</b>: psst", "room: sip:eve@example.test joined",
                              "room: sip:eve@example.test left"}));

  s.net().chatSessionHandler_setTopic(room.session, L"Plans");
  s.net().chatSessionHandler_setTopic(room.session, L"Plans; more");
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{"room: topic Plans by sip:alice@example.test", "room: topic rejected"}));

  s.net().chatSessionHandler_invite(
      room.session, {L"sip:ann@example.test", L"sip:ben@example.test", L"sip:olaf@example.test", L"sip:cid@example.test",
                     L"sip:zed@example.test"});
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{"room: invitation 1 sip:ann@example.test", "room: invitation 1 sip:ben@example.test",
                              "room: invitation 0 sip:olaf@example.test", "room: invitation 1 sip:cid@example.test",
                              "room: invitation 0 sip:zed@example.test"}));
  s.advance(10000);
  EXPECT_EQ(take(log), (Lines{"room: Cid joined", "room: invitation 2 sip:ann@example.test: Busy with %s",
                              "room: invitation 3 sip:ben@example.test"}));

  s.advance(60000);
  EXPECT_EQ(take(log), (Lines{"room: expired Idle too long"}));
  // An expired session is still the client's until it gives it up.
  room.end();
  s.advance(0);
  EXPECT_EQ(take(log), (Lines{"room: removed"}));
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::ChatSession), 0u);
}

TEST(Chat, AReplacedListenerHearsItsRemovalOnceAndNothingAfter) {
  SimulatedNetwork s(chatScenario());
  Lines log;
  ChatClient first(s.net(), log, "first");
  ChatClient second(s.net(), log, "second");
  signedIn(s);
  first.create();
  s.advance(100);
  s.net().chatSessionHandler_joinRoom(first.session, L"lobby", VRQ::SelfCleanWString());
  // Events already on their way when the session changes hands go to the new listener.
  s.service().advance(100);
  second.takeOver(first.session);
  s.net().chatSessionHandler_setListener(second.session, &second);
  s.advance(0);
  s.net().chatSessionHandler_requestParticipantList(second.session);
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{"first: created", "second: joined lobby 0", "first: removed",
                              "second: participants [|sip:alice@example.test]"}));
  second.end();
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{"second: removed"}));
}

TEST(Chat, ExpiresWithoutAReasonAtSignOut) {
  SimulatedNetwork s(chatScenario());
  Lines log;
  ChatClient room(s.net(), log, "room");
  signedIn(s);
  room.create();
  s.advance(100);
  s.net().chatSessionHandler_joinRoom(room.session, L"lobby", VRQ::SelfCleanWString());
  s.advance(100);
  s.net().unregister(VRQ::Net::IConnectivityHandler::Manual);
  s.advance(0);
  EXPECT_EQ(take(log), (Lines{"room: created", "room: joined lobby 0", "room: expired"}));
  room.create();
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{"room: expired Not signed in"}));
}

struct JoinCase {
  const wchar_t* room;
  const wchar_t* password;
  const char* line;
};

class JoinFailures : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinFailures, ComeWithTheirCodeAndTheRoomInQuotes) {
  SimulatedNetwork s(chatScenario());
  Lines log;
  ChatClient dock(s.net(), log, "dock");
  ready(s, dock, log);
  s.net().chatSessionHandler_joinRoom(dock.session, GetParam().room, VRQ::SelfCleanWString(GetParam().password));
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{GetParam().line}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, JoinFailures,
    ::testing::Values(JoinCase{L"down", L"", "dock: join failed 0 Service unavailable"},
                      JoinCase{L"attic", L"", "dock: join failed 1 The \"attic\" room does not exist"},
                      JoinCase{L"full", L"", "dock: join failed 2 The \"full\" room is full"},
                      JoinCase{L"vault", L"S3CRET", "dock: join failed 3 Wrong password for the \"vault\" room"},
                      JoinCase{L"vault", L"", "dock: join failed 4 The \"vault\" room needs a password"},
                      JoinCase{L"club", L"", "dock: join failed 5 The \"club\" room is by invitation only"},
                      JoinCase{L"broken", L"", "dock: join failed 6 Server error %n on \"broken\""}));

struct CreateCase {
  const char* chatServer;  // replaces the scenario's chat server
  bool joinFirst;
  const wchar_t* room;
  bool privateRoom;
  const wchar_t* password;
  const char* line;
};

class Creations : public ::testing::TestWithParam<CreateCase> {};

TEST_P(Creations, AreAnsweredByTheServersRules) {
  const CreateCase& c = GetParam();
  SimulatedNetwork s(chatScenario(std::string(R"({"chatServer": )") + c.chatServer + "}"));
  Lines log;
  ChatClient dock(s.net(), log, "dock");
  ready(s, dock, log, c.joinFirst ? L"lobby" : nullptr);
  s.net().chatSessionHandler_createRoom(dock.session, c.room, c.privateRoom, VRQ::SelfCleanWString(c.password));
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{c.line}));
}

const char* const kLobby = R"({"rooms": [{"name": "lobby"}]})";

INSTANTIATE_TEST_SUITE_P(
    Table, Creations,
    ::testing::Values(
        CreateCase{kLobby, false, L"den", false, L"", "dock: created room den 0"},
        CreateCase{kLobby, false, L"den", true, L"", "dock: created room den 1"},
        CreateCase{kLobby, false, L"den", false, L"pass", "dock: created room den 2"},
        CreateCase{kLobby, false, L"my den", false, L"", "dock: create failed InvalidRoomName The room name \"my den\" is not valid"},
        CreateCase{kLobby, false, L"den", false, L"pa ss", "dock: create failed InvalidPassword The password is not valid"},
        CreateCase{R"({"maxRooms": 1, "rooms": [{"name": "lobby"}]})", false, L"den", false, L"",
                   "dock: create failed MaxRoomsCreated The server holds as many rooms as it can"},
        CreateCase{kLobby, true, L"den", false, L"", "dock: create failed AlreadyInRoom Already in the \"lobby\" room"},
        CreateCase{kLobby, false, L"LOBBY", false, L"", "dock: create failed RoomAlreadyExists Room \"LOBBY\" already exists"},
        CreateCase{R"({"createError": {"code": 7, "reason": "Database %s down"}})", false, L"den", false, L"",
                   "dock: create failed Unknown Database %s down"}));

TEST(Chat, TheRoomListReportsItsErrorsAndAnEmptyServer) {
  for (const char* server : {R"({"roomListError": 2, "rooms": [{"name": "lobby"}]})", R"({})"}) {
    SimulatedNetwork s(chatScenario(std::string(R"({"chatServer": )") + server + "}"));
    Lines log;
    ChatClient dock(s.net(), log, "dock");
    ready(s, dock, log);
    s.net().chatSessionHandler_requestRoomList(dock.session);
    s.advance(100);
    EXPECT_EQ(take(log).back(), std::string("dock: room list error ") + (server[2] == 'r' ? "2" : "1"));
  }
}

// Alice signed in, with the invitations of Fay and Gus a second after,
// each taken over by a client of its own.
struct Invited {
  Invited() {
    s.net().setChatInvitationHandler(&invitations);
    signedIn(s);
    s.advance(1000);
    EXPECT_EQ(invitations.lines,
              (Lines{"invite from sip:fay@example.test to club", "invite from sip:gus@example.test to club"}));
    if (invitations.sessions.size() != 2) return;
    fay.takeOver(invitations.sessions[0]);
    gus.takeOver(invitations.sessions[1]);
  }
  ~Invited() { s.net().setChatInvitationHandler(nullptr); }

  SimulatedNetwork s{chatScenario()};
  Lines log;
  InvitationClient invitations{s.net()};
  ChatClient fay{s.net(), log, "fay"};
  ChatClient gus{s.net(), log, "gus"};
};

TEST(Chat, AnInvitationReachesTheInvitationHandlerWithItsSessionAndJoinsWhenAccepted) {
  Invited i;
  ASSERT_NE(i.gus.session, nullptr);
  i.s.net().chatSessionHandler_respondToInvitation(i.fay.session, false, L"");
  i.s.net().chatSessionHandler_respondToInvitation(i.gus.session, false, L"");
  i.s.advance(100);
  EXPECT_EQ(take(i.log), (Lines{"fay: joined club 1",
                                "gus: join failed 7 The invitation to the \"club\" room was taken on another client"}));
}

// The service's invitation reaches the user's own address, written once with
// its scheme.
TEST(Chat, AnInvitationIsInTheSipLogAsAMessageToTheUser) {
  Invited i;
  ASSERT_NE(i.gus.session, nullptr);
  Lines invitations;
  for (const std::string& m : i.s.rec().sipMessages)
    if (m.find("application/x-chat-invitation") != std::string::npos) invitations.push_back(m.substr(0, m.find('\r')));
  EXPECT_EQ(invitations,
            (Lines{"< MESSAGE sip:alice@example.test SIP/2.0", "< MESSAGE sip:alice@example.test SIP/2.0"}));
  i.s.net().chatSessionHandler_respondToInvitation(i.fay.session, false, L"");
  i.s.net().chatSessionHandler_respondToInvitation(i.gus.session, false, L"");
  i.s.advance(100);
}

TEST(Chat, ARoomJoinedByInvitationListsItsParticipants) {
  Invited i;
  ASSERT_NE(i.fay.session, nullptr);
  i.s.net().chatSessionHandler_respondToInvitation(i.fay.session, false, L"");
  i.s.advance(100);
  take(i.log);
  i.s.net().chatSessionHandler_requestParticipantList(i.fay.session);
  i.s.advance(100);
  const Lines got = take(i.log);
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(0u, got.back().find("fay: participants ")) << got.back();
}

TEST(Chat, InvitationsDeclinedOrLeftUnansweredEndTheirSessions) {
  Invited i;
  ASSERT_NE(i.gus.session, nullptr);
  i.s.net().chatSessionHandler_respondToInvitation(i.fay.session, true, L"Not now");
  i.fay.end();
  i.s.advance(10000);
  EXPECT_EQ(take(i.log), (Lines{"fay: removed", "gus: expired The invitation has expired"}));
}

TEST(Chat, AnInvitationNobodyTakesIsGivenBack) {
  SimulatedNetwork s(chatScenario());
  signedIn(s);
  s.advance(1000);
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::ChatSession), 2u);
  s.advance(10000);
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::ChatSession), 0u);
}

struct TopicCase {
  std::wstring topic;
  bool accepted;
};

class Topics : public ::testing::TestWithParam<TopicCase> {};

TEST_P(Topics, FollowTheServersRule) {
  SimulatedNetwork s(chatScenario());
  Lines log;
  ChatClient room(s.net(), log, "room");
  ready(s, room, log, L"lobby");
  s.net().chatSessionHandler_setTopic(room.session, GetParam().topic);
  s.advance(100);
  EXPECT_EQ(take(log), (Lines{GetParam().accepted ? "room: topic " + VRQTest::narrow(GetParam().topic) +
                                                         " by sip:alice@example.test"
                                                   : "room: topic rejected"}));
}

INSTANTIATE_TEST_SUITE_P(Table, Topics,
                         ::testing::Values(TopicCase{L"Plans for <b>Friday</b>", true},
                                           TopicCase{std::wstring(49, L'x'), true},
                                           TopicCase{std::wstring(50, L'x'), false}, TopicCase{L"a;b", false},
                                           TopicCase{L"a|b", false}));

}  // namespace
