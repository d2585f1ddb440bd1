/*
 * Parses small JSON scenarios and checks what becomes of their "messaging" section. Bad sections
 * must throw a ScenarioError with the right line and a message that names the fault, but never a
 * room's password. A good section must arrive in Scenario::messaging with its addresses completed
 * and its escapes resolved. That pointer stays null when the section is missing.
 */
#include <gtest/gtest.h>

#include "vrqnetwork/MessagingScenario.h"
#include "vrqnetwork/Scenario.h"

namespace {

using VRQ::Net::Scenario;
using VRQ::Net::ScenarioError;

// One faulty scenario, the line its error must report, counted from 1, and a piece of text that
// the error must contain.
struct BadSection {
  const char* text;
  int line;
  const char* message;
};

TEST(MessagingScenario, BadSectionsAreRefusedWithTheLineAndTheValueAtFault) {
  const BadSection cases[] = {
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
  for (const BadSection& c : cases) {
    try {
      Scenario::parse(c.text, "bad.json");
      // Reached only when nothing was thrown; the failure is noted and the remaining rows still
      // run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScenarioError& e) {
      EXPECT_EQ(e.line(), c.line) << c.text << "\n" << e.what();
      // Only a part of the message is compared, so the path and file name around it may vary.
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(MessagingScenario, ARoomsPasswordNeverAppearsInAnError) {
  try {
    // The fault is the capacity of -1, in the same object as the password and after it, so an
    // error that quoted the whole room would give the password away.
    Scenario::parse(R"({"messaging": {"chatServer": {"rooms": [{"name": "r", "password": "hunter2", "capacity": -1}]}}})",
                    "bad.json");
    // Without an error there is no message to look at, so a parse that succeeds must fail the
    // test.
    ADD_FAILURE() << "accepted";
  } catch (const ScenarioError& e) {
    EXPECT_EQ(std::string(e.what()).find("hunter2"), std::string::npos) << e.what();
  }
}

TEST(MessagingScenario, ReadsPartiesRoomsAndSms) {
  // In the raw string the backslashes reach the parser as JSON escapes, so the name is read as Ann
  // "A" with plain quotes.
  Scenario s = Scenario::parse(R"({"messaging": {"resultMs": 50,
      "parties": [{"address": "ann@example.test", "name": "Ann \"A\"", "replies": ["a", "b"], "typingMs": 300,
                   "says": [{"at": 10, "text": "x", "count": 1000}]}],
      "chatServer": {"rooms": [{"name": "vault", "type": "password", "password": "s3cret", "topic": "t"}]},
      "sms": {"senders": ["+1555"]}}})",
                               "ok.json");
  // Stops the test before the null pointer would be dereferenced below.
  ASSERT_NE(s.messaging, nullptr);
  const VRQ::Net::MessagingScenario& m = *s.messaging;
  EXPECT_EQ(m.resultMs, 50);
  ASSERT_EQ(m.parties.size(), 1u);
  // The file gives the address without a scheme; it is stored with sip: in front.
  EXPECT_EQ(m.parties[0].address, L"sip:ann@example.test");
  EXPECT_EQ(m.parties[0].name, L"Ann \"A\"");
  // A count of 1000 is allowed, while the table above has 0 refused as out of range.
  EXPECT_EQ(m.parties[0].says[0].count, 1000);
  // The lookup ignores case in the scheme, the user and the domain alike.
  EXPECT_NE(m.findParty(L"SIP:Ann@Example.test"), nullptr);
  ASSERT_EQ(m.chat.rooms.size(), 1u);
  EXPECT_EQ(m.chat.rooms[0].password, VRQ::SelfCleanWString(L"s3cret"));
  EXPECT_EQ(m.sms.senders, std::vector<std::wstring>{L"+1555"});
  // A scenario without the section is valid, so users of the pointer have to check it for null.
  EXPECT_EQ(Scenario::parse("{}", "empty.json").messaging, nullptr);
}

}  // namespace
