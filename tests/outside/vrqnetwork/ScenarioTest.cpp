#include <gtest/gtest.h>

#include "vrqnetwork/MessagingScenario.h"
#include "vrqnetwork/Scenario.h"

namespace {

using VRQ::Net::Scenario;
using VRQ::Net::ScenarioError;

struct BadScenario {
  const char* text;
  int line;
  const char* message;  // a part of the error
};

template <std::size_t N>
void expectRefused(const BadScenario (&cases)[N]) {
  for (const BadScenario& c : cases) {
    try {
      Scenario::parse(c.text, "bad.json");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text << "\n" << e.what();
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind("bad.json:" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(Scenario, BadFilesAreRefusedWithTheLineAndTheValueAtFault) {
  const BadScenario cases[] = {
      {"", 1, "syntax error"},
      {"{\n  \"users\": [\n    {\"name\": \"a\",}\n  ]\n}", 3, "syntax error"},
      {"[]", 1, "/: expected an object"},
      {"{\n\"users\": [\n {\"name\": \"a\"},\n {\"name\": 7}\n]}", 4, "/users/1/name: expected a string"},
      {"{\"users\": [{\"name\": \"\"}]}", 1, "a user needs a name"},
      {"{\n\"proxies\": [{\"address\": \"x\",\n \"reachabel\": true}]}", 3, "unknown key \"reachabel\""},
      {"{\"service\": {\"stepMs\": -1}}", 1, "/service/stepMs: out of range"},
      {"{\"service\": {\"timeoutMs\": 1e300}}", 1, "expected a whole number"},
      {"{\"users\": [{\"name\": \"a\",\n\"attempts\": [{\"respond\": 250}]}]}", 2, "/users/0/attempts/0/respond"},
      {"{\"users\": [{\"name\": \"a\", \"challenge\": 403}]}", 1, "expected 401, 407 or 0"},
      {"{\"users\": [{\"name\": \"a\", \"events\": [{\"at\": 1, \"type\": \"explode\"}]}]}", 1, "unknown event type"},
      {"{\"users\": [{\"name\": \"a\", \"events\": [{\"type\": \"redirect\"}]}]}", 1, "missing \"at\""},
      {"{\"proxies\": [{\"address\": \"p\", \"certificateAlert\": {\"certificates\": [\"@@\"]}}]}", 1,
       "expected base64 DER"},
      {"{\"users\": [{\"name\": \"a\", \"contacts\": [{\"uri\": \"u\", \"presence\": [{\"at\": 5}, {\"at\": 1}]}]}]}",
       1, "presence steps go forward in time"},
      {"{\"users\": [{\"name\": \"a\", \"contacts\": [{\"uri\": \"u\", \"repeatMs\": 100, \"presence\": [{\"at\": "
       "150}]}]}]}",
       1, "must be longer than the last presence step"},
      {"{\"users\": [{\"name\": \"a\", \"contacts\": [{\"uri\": \"u\", \"repeatMs\": 50}]}]}", 1, "0, or at least 100"},
      {"{\"dns\": {\"srv\": {\"_sip._udp.x\": [{\"target\": \"t\", \"port\": 0}]}}}", 1, "out of range"},
      {"{\"users\": [{\"name\": \"a\", \"servicePackage\": {\"enabledFeatures\": \"0x1FFFFFFFF\"}}]}", 1,
       "out of range"},
      {"{\"users\": [{\"name\": \"a\", \"locations\": [{\"id\": 2, \"parent\": 1, \"name\": \"x\"}]}]}", 1,
       "names no location listed before it"},
      {"{\"users\": [{\"name\": \"a\", \"servicePackage\": {\"dictionaries\": [\"FR_FR\"]}}]}", 1,
       "/dictionaries: expected an object"},
      {"{\"users\": [{\"name\": \"a\", \"servicePackage\": {\"dictionaries\": {\"../FR\": \"https://x/d\"}}}]}", 1,
       "not a dictionary name"},
      {"{\"users\": [{\"name\": \"a\", \"servicePackage\": {\"dictionaries\": {\"FR_FR\": 7}}}]}", 1,
       "expected a string"},
  };
  expectRefused(cases);
}

TEST(Scenario, AnErrorNeverQuotesThePasswordItStoppedIn) {
  for (const char* text : {"{\"users\": [{\"name\": \"a\", \"password\": \"hunter2",
                           "{\"users\": [{\"name\": \"a\", \"password\": \"hunter2\\u00\"}]}",
                           "{\"users\": [{\"name\": \"a\", \"password\": hunter2}]}"}) {
    try {
      Scenario::parse(text, "bad.json");
      ADD_FAILURE() << text;
    } catch (const ScenarioError& e) {
      EXPECT_EQ(std::string(e.what()).find("hunter"), std::string::npos) << e.what();
    }
  }
}

TEST(Scenario, AFileNestedTooDeeplyIsRefusedBeforeParsing) {
  std::string text =
      "{\"users\": [{\"name\": \"a\", \"events\": " + std::string(40, '[') + std::string(40, ']') + "}]}";
  try {
    Scenario::parse(text, "deep.json");
    ADD_FAILURE();
  } catch (const ScenarioError& e) {
    EXPECT_NE(std::string(e.what()).find("nested more than 32 levels deep"), std::string::npos) << e.what();
  }
}

TEST(Scenario, AMissingFileIsAnErrorWithoutALine) {
  try {
    Scenario::load(L"/nonexistent/scenario.json");
    ADD_FAILURE();
  } catch (const ScenarioError& e) {
    EXPECT_EQ(e.line(), 0);
  }
}

TEST(Scenario, ReadsUsersProxiesAndRecords) {
  Scenario s = Scenario::parse(R"({
    "service": {"stepMs": 5, "timeoutMs": 60, "dnsMs": 1},
    "dns": {"srv": {"_SIP._udp.Example.test": [{"target": "a", "port": 5060}]}, "addresses": {"A": "10.0.0.1"}},
    "proxies": [{"address": "10.0.0.1", "certificateAlert": {"reason": 4, "certificates": ["AAEC"]}}],
    "users": [{"name": "Alice", "domain": "example.test", "password": "pä55",
               "attempts": [{"respond": "timeout"}, {"respond": 302, "contact": "10.0.0.2"}],
               "servicePackage": {"enabledFeatures": 4096, "maxContacts": 5000, "oldPresence": true,
                                  "meetMe": {"numbers": "+1555,conf", "accessCode": "77"},
                                  "mlpp": {"enabled": true, "maxRoutine": 4,
                 "namespaces": [{"domain": "dsn", "routine": 4, "levels": [{"value": 0}, {"value": 4}]}]}},
               "events": [{"at": 1, "type": "forcedLogout", "reason": "ConvergedForcedLogoutOnError"}]}]
  })",
                               "ok.json");
  EXPECT_EQ(s.timing.timeoutMs, 60);
  EXPECT_EQ(s.srv.at("_sip._udp.example.test")[0].port, 5060);
  EXPECT_EQ(s.addresses.at("a"), "10.0.0.1");
  ASSERT_NE(s.findProxy("10.0.0.1"), nullptr);
  EXPECT_EQ(s.findProxy("10.0.0.1")->certificateAlert->chain[0], (std::vector<unsigned char>{0, 1, 2}));
  const Scenario::User* u = s.findUser(L"alice", L"EXAMPLE.test");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->password, L"pä55");
  EXPECT_EQ(s.findUser(L"alice", L"other.test"), nullptr);
  EXPECT_EQ(u->attempts[0].kind, Scenario::Attempt::NoAnswer);
  EXPECT_EQ(u->attempts[1].contact, "10.0.0.2");
  EXPECT_EQ(u->servicePackage->getEnabledFeatures(), 4096u);
  EXPECT_TRUE(u->servicePackage->getHaveOldPresence());
  EXPECT_TRUE(u->servicePackage->isMLPPEnabled());
  EXPECT_TRUE(u->servicePackage->getMLPPUserConfig().isRoutine(4));
  EXPECT_EQ(u->servicePackage->getMaxContacts(), 5000) << "a package may let the directory hold more contacts";
  EXPECT_EQ(u->servicePackage->getMaxFriends(), 0) << "not given: the directory's own limit";
  EXPECT_EQ(u->servicePackage->getConferenceNumbers(), L"+1555,conf");
  EXPECT_EQ(u->servicePackage->getMeetMeAccessCode(), L"77");
  EXPECT_EQ(u->events[0].reason, 6);
}

TEST(MessagingScenario, BadSectionsAreRefusedWithTheLineAndTheValueAtFault) {
  const BadScenario cases[] = {
      {"{\"messaging\": []}", 1, "/messaging: expected an object"},
      {"{\"messaging\": {\n\"partys\": []}}", 2, "unknown key \"partys\""},
      {"{\"messaging\": {\"parties\": [\n{\"address\": \"ann\"}]}}", 2, "/messaging/parties/0/address: expected sip:user@domain"},
      {"{\"messaging\": {\"parties\": [{\"address\": \"sip:a@x\"}, {\"address\": \"A@X\"}]}}", 1,
       "a second party with this address"},
      {"{\"messaging\": {\"parties\": [{\"address\": \"sip:a@x\", \"result\": {\"kind\": 11}}]}}", 1, "out of range"},
      {"{\"messaging\": {\"parties\": [{\"address\": \"sip:a@x\", \"replyMs\": 100, \"typingMs\": 200}]}}", 1,
       "types longer than it takes to answer"},
      {"{\"messaging\": {\"parties\": [{\"address\": \"sip:a@x\", \"presence\": [{\"at\": 5, \"online\": false}, "
       "{\"at\": 1, \"online\": true}]}]}}",
       1, "steps go forward in time"},
      {"{\"messaging\": {\"parties\": [{\"address\": \"sip:a@x\", \"invitations\": {\"answer\": \"maybe\"}}]}}", 1,
       "expected \"accept\", \"decline\" or \"none\""},
      {"{\"messaging\": {\"parties\": [{\"address\": \"sip:a@x\",\n\"invites\": [{\"at\": 1, \"room\": \"attic\"}]}]}}", 2,
       "names no room of the chat server"},
      {"{\"messaging\": {\"parties\": [{\"address\": \"sip:a@x\", \"says\": [{\"text\": \"x\", \"count\": 0}]}]}}", 1,
       "out of range"},
      {"{\"messaging\": {\"chatServer\": {\"rooms\": [{\"name\": \"r\", \"type\": \"secret\"}]}}}", 1,
       "expected \"public\", \"private\" or \"password\""},
      {"{\"messaging\": {\"chatServer\": {\"rooms\": [{\"name\": \"r\", \"type\": \"password\"}]}}}", 1,
       "a password room needs a password"},
      {"{\"messaging\": {\"chatServer\": {\"rooms\": [{\"name\": \"r\", \"password\": \"x\"}]}}}", 1,
       "only a password room has one"},
      {"{\"messaging\": {\"chatServer\": {\"rooms\": [{\"name\": \"r\"}, {\"name\": \"R\"}]}}}", 1,
       "a second room of this name"},
      {"{\"messaging\": {\"chatServer\": {\"rooms\": [{\"name\": \"r\", \"participants\": [{\"address\": \"sip:a@x\", "
       "\"joinMs\": 5, \"leaveMs\": 1}]}]}}}",
       1, "leaves before it joins"},
      {"{\"messaging\": {\"sms\": {\"senders\": [5]}}}", 1, "/messaging/sms/senders/0: expected a string"},
  };
  expectRefused(cases);
}

TEST(MessagingScenario, ARoomsPasswordNeverAppearsInAnError) {
  try {
    Scenario::parse(R"({"messaging": {"chatServer": {"rooms": [{"name": "r", "password": "hunter2", "capacity": -1}]}}})",
                    "bad.json");
    ADD_FAILURE() << "accepted";
  } catch (const ScenarioError& e) {
    EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
  }
}

TEST(MessagingScenario, ReadsPartiesRoomsAndSms) {
  Scenario s = Scenario::parse(R"({"messaging": {"resultMs": 50,
      "parties": [{"address": "ann@example.test", "name": "Ann \"A\"", "replies": ["a", "b"], "typingMs": 300,
                   "says": [{"at": 10, "text": "x", "count": 1000}]}],
      "chatServer": {"rooms": [{"name": "vault", "type": "password", "password": "s3cret", "topic": "t"}]},
      "sms": {"senders": ["+1555"]}}})",
                               "ok.json");
  ASSERT_NE(s.messaging, nullptr);
  const VRQ::Net::MessagingScenario& m = *s.messaging;
  EXPECT_EQ(m.resultMs, 50);
  ASSERT_EQ(m.parties.size(), 1u);
  EXPECT_EQ(m.parties[0].address, L"sip:ann@example.test");
  EXPECT_EQ(m.parties[0].name, L"Ann \"A\"");
  EXPECT_EQ(m.parties[0].says[0].count, 1000);
  EXPECT_NE(m.findParty(L"SIP:Ann@Example.test"), nullptr);
  ASSERT_EQ(m.chat.rooms.size(), 1u);
  EXPECT_EQ(m.chat.rooms[0].password, VRQ::SelfCleanWString(L"s3cret"));
  EXPECT_EQ(m.sms.senders, std::vector<std::wstring>{L"+1555"});
  EXPECT_EQ(Scenario::parse("{}", "empty.json").messaging, nullptr);
}

}  // namespace
