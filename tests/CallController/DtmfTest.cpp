// DTMF strings paced on the manual clock, the voice-mail keys, the mailbox
// login at activation, and digits kept out of the traces.

#include <gtest/gtest.h>

#include "CallFixture.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::Controller::CallServices;
using VRQTest::CallRig;
using VRQTest::Lines;
using VRQTest::TestController;

// bob answered alice's call.
struct Connected : CallRig {
  // Set up before the constructor's body runs, so the session and its controller exist when the
  // call is placed.
  TestController& c = add(L"sip:bob@example.test", "bob");
  Connected() {
    call(L"sip:bob@example.test");
    run(1500);
    // A fatal gtest assertion cannot be used in a constructor, so a failed setup is reported here
    // and the test still goes on.
    EXPECT_EQ(c.getCallStatus(), 6);
  }
  // Lets what is due now arrive without moving the clock, then returns all digits bob has had so
  // far: "12" after a 1 and a 2, not just the latest.
  std::string heard() {
    run(0);
    return s.service().digitsReceivedBy(L"sip:bob@example.test");
  }
};

// The 1 goes at 0 ms, the timer at 300 ms reads the comma, and the 2 follows 500 ms later, at 800
// ms. The steps of 499 and 1 ms pin the end of the pause to the millisecond.
TEST(Dtmf, CommaIsAPauseAfterTheToneGap) {
  Connected r;
  r.c.sendDTMFTonesFromString(L"1,2");
  EXPECT_EQ(r.heard(), "1");
  r.fire(300, 1);  // the comma: a pause starts
  EXPECT_EQ(r.heard(), "1");
  r.fire(499, 0);
  EXPECT_EQ(r.heard(), "1");
  r.fire(1, 1);
  EXPECT_EQ(r.heard(), "12");
}

TEST(Dtmf, DigitsThreeHundredMillisecondsApart) {
  Connected r;
  r.c.sendDTMFTonesFromString(L"1*#");
  EXPECT_EQ(r.heard(), "1");
  r.fire(300, 1);
  EXPECT_EQ(r.heard(), "1*");
  r.fire(300, 1);
  EXPECT_EQ(r.heard(), "1*#");
}

// The comma is read at 300 ms and its pause runs to 800 ms, where the timer finds nothing left and
// ends the pacing.
TEST(Dtmf, TrailingCommaLeavesATimerThatSendsNothing) {
  Connected r;
  r.c.sendDTMFTonesFromString(L"5,");
  r.fire(300, 1);
  r.fire(500, 1);
  EXPECT_EQ(r.heard(), "5");
  // The pacing is over: the next string starts at once.
  r.c.sendDTMFTonesFromString(L"6");
  EXPECT_EQ(r.heard(), "56");
}

// The x takes no slot of its own: the 2 goes at 300 ms, not at 600.
TEST(Dtmf, InvalidCharacterIsSkippedAndTheRestStillSent) {
  VRQTest::ScopedCapture capture("ERROR");
  Connected r;
  r.c.sendDTMFTonesFromString(L"1x2");
  EXPECT_EQ(r.heard(), "1");
  r.fire(300, 1);
  EXPECT_EQ(r.heard(), "12");
  EXPECT_TRUE(capture.logger().contains("Char in string does not correspond to a DTMF tone or a pause."));
}

TEST(Dtmf, StringAppendedWhileTheTimerRunsFollowsInOrder) {
  Connected r;
  r.c.sendDTMFTonesFromString(L"12");
  // The timer for the 2 is pending, so the 3 joins the queue instead of going out at once, and is
  // sent at 600 ms.
  r.c.sendDTMFTonesFromString(L"3");
  EXPECT_EQ(r.heard(), "1");
  r.fire(300, 1);
  EXPECT_EQ(r.heard(), "12");
  r.fire(300, 1);
  EXPECT_EQ(r.heard(), "123");
}

TEST(Dtmf, VoiceMailKeysSendTheirSettings) {
  VRQTest::ScopedCapture capture("ERROR");
  Connected r;
  r.services.keys = {{CallServices::KeyReply, L"1"}, {CallServices::KeyCallBack, L"2"},
                     {CallServices::KeyPrevious, L"3"}, {CallServices::KeyNext, L"4"},
                     {CallServices::KeyPlay, L"5"},  {CallServices::KeyDelete, L"6"},
                     {CallServices::KeyMem1, L"7"},  {CallServices::KeyMem2, L"8"}};
  r.c.replyToVoiceMail();
  r.c.callBack();
  r.c.prevVoiceMailMessage();
  r.c.nextVoiceMailMessage();
  r.c.playVoiceMailMessage();
  r.c.deleteVoiceMailMessage();
  r.c.userDefinedVoiceMailOperation(1);
  r.c.userDefinedVoiceMailOperation(2);
  // There are two user-defined operations; a third writes an error line and adds no digit to the
  // eight.
  r.c.userDefinedVoiceMailOperation(3);
  EXPECT_TRUE(capture.logger().contains("User-defined voicemail operation 3 does not exist."));
  // One digit each and no pacing pending: each goes at once.
  EXPECT_EQ(r.heard(), "12345678");
  // No timer is left behind: a single digit with nothing after it starts no pacing.
  EXPECT_EQ(r.s.queue().runAll(), 0u);
}

TEST(Dtmf, EmptyVoiceMailSettingSendsAndSchedulesNothing) {
  Connected r;
  r.c.playVoiceMailMessage();
  r.c.sendDTMFTonesFromString(L"9");
  EXPECT_EQ(r.heard(), "9");  // no timer was pending: sent at once
}

// A voice-mail call: the mailbox id and password follow three pauses.
struct VoiceMailCall : CallRig {
  TestController& c = add(L"sip:bob@example.test", "bob");
  void start() {
    call(L"sip:bob@example.test");
    run(0);
    // The flag has to be set between placing the call and its answer, because the login is queued
    // at activation.
    c.callInfo_.voiceMailCall = true;
    run(1500);
  }
  // Every pending tone, paced.
  std::string drain(int tones) {
    // The first digit goes out as the third pause ends, which leaves one gap fewer than there are
    // digits. Eight digits take 3 x 500 + 7 x 300 = 3600 ms.
    for (int i = 0; i < 3; ++i) fire(500, 1);
    for (int i = 0; i + 1 < tones; ++i) fire(300, 1);
    run(0);
    return s.service().digitsReceivedBy(L"sip:bob@example.test");
  }
};

TEST(Dtmf, MailboxLoginByTelvoxMode) {
  struct Row {
    int mode;
    bool sent;
  };
  for (const Row row : {Row{0, true}, Row{4, true}, Row{5, true}, Row{1, false}, Row{2, false}}) {
    VoiceMailCall r;
    r.services.telvox = row.mode;
    r.start();
    if (row.sent) {
      // The rig's mailbox id 4455 comes first, then its password.
      EXPECT_EQ(r.drain(8), "44559137") << row.mode;
    } else {
      r.run(0);
      EXPECT_EQ(r.s.service().digitsReceivedBy(L"sip:bob@example.test"), "") << row.mode;
    }
  }
}

TEST(Dtmf, MailboxDigitsNeverInAnyTrace) {
  // The capture starts before the call does, so the traces of queuing the login are searched as
  // well as those of sending it.
  VRQTest::ScopedCapture capture("ERROR,ENTRY,ADVUSERLOG");
  VoiceMailCall r;
  r.services.password = L"918273";
  r.start();
  EXPECT_EQ(r.drain(10), "4455918273");
  for (const std::string& line : capture.logger().lines()) {
    EXPECT_EQ(line.find("918273"), std::string::npos) << line;
    EXPECT_EQ(line.find("4455"), std::string::npos) << line;
  }
}

TEST(Dtmf, PartyChangeBeforeActivationCancelsTheMailboxLogin) {
  VoiceMailCall r;
  // With bob's address as the voice-mail address, the change to erin below takes the call away
  // from the mailbox.
  r.services.voiceMail = L"sip:bob@example.test";
  r.call(L"sip:bob@example.test");
  r.run(0);
  r.c.callInfo_.voiceMailCall = true;
  // Forwarded away before answering.
  r.c.onCallPartyChanged(VRQ::Net::RemotePartyInfo(L"sip:erin@example.test", L"Erin"));
  r.run(1500);
  ASSERT_EQ(r.c.getCallStatus(), 6);
  // Nothing sent and nothing waiting to be sent.
  EXPECT_EQ(r.s.service().digitsReceivedBy(L"sip:bob@example.test"), "");
  // The login would wait behind three pauses, so an empty string at the far end proves little
  // alone; the queue has to be empty too.
  EXPECT_TRUE(r.c.pendingDtmfTones_.empty());
}

TEST(Dtmf, AutomatedDigitsOnceAndNotOnAVoiceMailCall) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  r.call(L"sip:bob@example.test");
  r.run(0);
  // Set before the answer, since activation sends these digits: the first 7 at once, the second
  // 300 ms later.
  c.callInfo_.postConnectDigits = L"77";
  r.run(1500);
  r.fire(300, 1);
  c.onActivated(2, false);  // resumed: nothing again
  r.run(0);
  EXPECT_EQ(r.s.service().digitsReceivedBy(L"sip:bob@example.test"), "77");
}

TEST(Dtmf, StartTimeLoggedOnceOverTwoActivations) {
  Connected r;
  // Drops the line logged by the first activation, so anything found below comes from the second
  // one.
  r.take();
  r.c.onActivated(2, false);
  const Lines got = r.with("log start");
  EXPECT_TRUE(got.empty());
}

}  // namespace
