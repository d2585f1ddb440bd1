// The ring tone a call chooses (distinctive tones, the contact's own tone),
// the dialled number kept through a plus-prefix rewrite, the call log
// following party changes, the desk-phone answer rule and the text of a
// failed call whose log the service lacks.

#include <gtest/gtest.h>

#include <algorithm>

#include "CallFixture.h"
#include "Misc/StringUtils.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQTest::CallRig;
using VRQTest::has;
using VRQTest::Lines;
using VRQTest::TestController;


// carol calls at three seconds with an alert information; ivan joins the
// call (carol's forward) half a second after it is answered.
const std::string kRingScenario = R"("calls": {
    "parties": [{"address": "sip:bob@example.test", "name": "Bob", "ring": 1000},
                {"address": "sip:+4930123@example.test", "name": "Berlin", "ring": 500,
                 "steps": [{"after": 500, "do": "partyChange", "target": "sip:004930123@example.test",
                            "name": "Berlin Office"}]}],
    "incoming": [{"at": 3000, "from": "sip:carol@example.test", "name": "Carol", "alertInfo": "<urn:alert:bellcore-dr2>",
                  "steps": [{"after": 500, "do": "partyChange", "target": "sip:ivan@example.test", "name": "Ivan"}]}]
  },)";

TEST(RingTone, ChosenByAlertInformationContactAndCallKind) {
  struct Row {
    const char* name;
    bool distinctive;     // the alert information names a tone
    bool waitingTone;     // ... with a call-waiting file
    bool contactTone;     // carol's contact has a ring tone
    bool secondCall;      // bob's call is up first
    const char* played;
  };
  const Row rows[] = {
      {"distinctive first", true, true, true, false, "play file theme/dr2.wav once device"},
      {"contact tone", false, false, true, false, "play file carol.wav loop"},
      {"plain", false, false, false, false, "play ringin loop"},
      {"distinctive waiting", true, true, true, true, "play file theme/dr2-cw.wav once"},
      {"distinctive without waiting file", true, false, true, true, "play call waiting loop"},
      {"waiting ignores the contact", false, false, true, true, "play call waiting loop"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CallRig r(kRingScenario);
    if (row.distinctive)
      r.services.distinctive[L"<urn:alert:bellcore-dr2>"] = {L"theme/dr2.wav",
                                                             row.waitingTone ? L"theme/dr2-cw.wav" : L""};
    if (row.contactTone) r.services.contactTones[L"sip:carol@example.test"] = L"carol.wav";
    if (row.secondCall) {
      TestController& bob = r.add(L"sip:bob@example.test", "bob");
      r.call(L"sip:bob@example.test");
      r.run(2000);
      ASSERT_EQ(bob.getCallStatus(), 6);
    }
    r.add(L"sip:carol@example.test", "carol");
    r.take();
    r.run(3000 - (row.secondCall ? 2000 : 0));
    const Lines got = r.take();
    EXPECT_EQ(got.front(), row.played);
    EXPECT_TRUE(has(got, "carol 3"));
  }
}

TEST(NewCall, APartyWithASipAddressTakesMultimedia) {
  CallRig r(kRingScenario);
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  ASSERT_EQ(c.getCallStatus(), 3);
  EXPECT_TRUE(c.getCallInfo().multimediaCapable);
}

TEST(PartyChange, ThePlusPrefixRewriteKeepsTheDialledNumber) {
  struct Row {
    const char* replacement;
    const char* original;
  };
  const Row rows[] = {{"00", "sip:+4930123@example.test"}, {"", "sip:004930123@example.test"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.replacement);
    VRQ::Data::KeswinIni::instance().readKeswinIniText(std::string("[Client]\nPlusPrefixReplacement=") +
                                                        row.replacement + "\n");
    CallRig r(kRingScenario);
    r.services.plusReplacement = VRQ::fromUtf8(row.replacement);
    TestController& c = r.add(L"sip:+4930123@example.test", "berlin");
    r.call(L"sip:+4930123@example.test");
    r.run(1500);
    ASSERT_EQ(c.getCallStatus(), 6);
    const VRQ::Net::RemotePartyInfo party = r.sessions.front()->getRemotePartyInfo();
    EXPECT_EQ(party.getSipAddress(), L"sip:004930123@example.test");
    EXPECT_EQ(VRQ::toUtf8(party.getOriginalCallableURL()), row.original);
    // An outgoing call's log keeps its entry; the users differ.
    EXPECT_TRUE(r.with("log name").empty());
  }
}

TEST(PartyChange, AReceivedCallsLogEntryNamesTheNewParty) {
  CallRig r(kRingScenario);
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  ASSERT_TRUE(c.answerRingingCall());
  r.run(0);
  r.take();
  r.run(500);
  EXPECT_EQ(r.with("log "), (Lines{"log name Ivan received", "log callable sip:ivan@example.test received",
                                   "log address sip:ivan@example.test received"}));
}

TEST(AnswerButton, TheFirstCallAndDeskPhoneRules) {
  struct Row {
    int telvox;
    const wchar_t* instance;
    bool otherCall;
    bool allowed;
  };
  const Row rows[] = {
      {3, L"", false, false},    {3, L"", true, true},      {6, L"ALL", false, false}, {6, L"ALL", true, false},
      {6, L"phone-2", false, true}, {0, L"ALL", false, true}, {0, L"", false, true},
  };
  for (const Row& row : rows) {
    CallRig r(kRingScenario);
    r.services.telvox = row.telvox;
    r.services.deskInstance = row.instance;
    if (row.otherCall) {
      TestController& bob = r.add(L"sip:bob@example.test", "bob");
      r.call(L"sip:bob@example.test");
      r.run(2000);
      ASSERT_EQ(bob.getCallStatus(), 6);
    }
    TestController& c = r.add(L"sip:carol@example.test", "carol");
    EXPECT_EQ(c.isAnswerButtonAllowed(), row.allowed)
        << row.telvox << " " << VRQ::toUtf8(row.instance) << " " << row.otherCall;
  }
}

TEST(OutgoingFailure, AMissingCallLogHasItsOwnText) {
  struct Row {
    bool missing;
    const char* text;
  };
  for (const Row row : {Row{true, "<INSESSION_STATUS_CALL_LOG_NOT_EXIST>"}, Row{false, "<INSESSION_STATUS_ERROR>"}}) {
    CallRig r(kRingScenario);
    r.services.logMissing = row.missing;
    TestController& c = r.add(L"sip:bob@example.test", "bob");
    std::wstring seen;
    VRQTest::StatusView reader(r.journal, "reader");
    reader.onStatus = [&] { seen = c.getHangupDetails(); };
    c.callEventHandlers_.add(&reader);
    c.onOutgoingCallFailed(5, L"Not Found", L"");
    EXPECT_EQ(VRQ::toUtf8(seen), row.text);
    c.callEventHandlers_.remove(&reader);
  }
}

}  // namespace
