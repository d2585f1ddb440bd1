// Hold, resume and retrieval from a park, mute, the levels, the codec
// bandwidth, the media reports and the video of a call, over the simulated
// service's scripted parties on the manual clock.

#include <gtest/gtest.h>

#include <algorithm>

#include "CallFixture.h"
#include "support/CaptureLogger.h"

namespace {

using VRQ::Controller::CallController;
using VRQTest::CallRig;
using VRQTest::has;
using VRQTest::Lines;
using VRQTest::TestController;


// The network operations the controller asked for, as the library traced
// them ("callHandler_Hold", "callHandler_Activate audio quality 2"...).
Lines requests(const VRQTest::CaptureLogger& logger) {
  // Cuts each trace line down to its operation: the text from the last "callHandler_" on, without
  // " call=" and what follows. Lines that name no operation are passed over.
  Lines got;
  for (const std::string& line : logger.lines()) {
    const std::size_t at = line.rfind("callHandler_");
    if (at == std::string::npos) continue;
    std::string op = line.substr(at);
    const std::size_t call = op.find(" call=");
    if (call != std::string::npos) op.erase(call);
    // The quality line comes first; the request's own line adds nothing.
    if (!got.empty() && got.back().compare(0, op.size() + 1, op + " ") == 0) continue;
    // A plain "callHandler_Activate" right after "callHandler_Activate audio quality 2" has been
    // dropped by now. The blank in that comparison keeps a longer operation name from matching,
    // and two equal plain requests in a row are both kept.
    got.push_back(op);
  }
  return got;
}

// bob answers alice's call; the journal starts empty.
TestController& connectBob(CallRig& r) { return r.connect(L"sip:bob@example.test", "bob", 1500); }

// Parks bob's call through the parking dialog.
void park(CallRig& r, TestController& c) {
  // Answers the dialog in the user's place: the chosen parking address is written through the
  // untyped pointer, which has to be a std::wstring, and the return value confirms. It must be
  // installed before parkCall() asks for it.
  r.services.dialog = [](unsigned long, void* target) {
    *static_cast<std::wstring*>(target) = L"sip:lot@example.test";
    return CallController::kParkConfirmed;
  };
  c.parkCall();
  r.run(0);
  // A failed ASSERT leaves this helper only; the calling test carries on.
  ASSERT_EQ(c.getCallStatus(), 13);
  r.take();
}

// Each row brings a fresh call to its starting status, gives the same hold command and checks the
// one request it leads to. The line speed matters for a parked call: speed 2 retrieves it with
// quality 0, speeds 1 and 0 with quality 1.
TEST(Hold, TheHoldCommandByStatus) {
  struct Row {
    const char* name;
    int speed;
    int before;  // 6 connected, 8 held here, 9 held there, 13 parked
    const char* request;
    int after;
  };
  const Row rows[] = {
      {"connected holds", 2, 6, "callHandler_Hold", 8},
      {"held here resumes with 2", 2, 8, "callHandler_Activate audio quality 2", 6},
      {"held there asks to hold", 2, 9, "callHandler_Hold", 8},
      {"parked, fast: quality 0", 2, 13, "callHandler_RetrieveCall audio quality 0", 6},
      {"parked, medium: quality 1", 1, 13, "callHandler_RetrieveCall audio quality 1", 6},
      {"parked, slow: quality 1", 0, 13, "callHandler_RetrieveCall audio quality 1", 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CallRig r;
    r.services.speed = row.speed;
    TestController& c = connectBob(r);
    if (row.before == 8) {
      c.onHoldCommand();
      r.run(0);
    } else if (row.before == 9) {
      // Status 9 is put on the controller directly, without a hold by the far end in the service.
      // The command therefore asks for a hold of its own and the call ends in 8.
      c.fireCallStatusChanged(9);
    } else if (row.before == 13) {
      park(r, c);
    }
    ASSERT_EQ(c.getCallStatus(), row.before);
    r.take();
    // The capture starts after the setup, so the hold or park that prepared the row is not counted
    // as a request.
    VRQTest::ScopedCapture capture("ENTRY");
    c.onHoldCommand();
    EXPECT_EQ(requests(capture.logger()), (Lines{row.request}));
    // The command itself tells the views nothing.
    EXPECT_TRUE(r.take().empty());
    if (row.before == 13) {
      // The previous status is already 13 here, before the service has answered and before a view
      // has heard of a change.
      EXPECT_EQ(c.getPreviousCallStatus(), 13);
    }
    r.run(0);
    EXPECT_EQ(c.getCallStatus(), row.after);
    if (row.before == 13) {
      const Lines got = r.take();
      EXPECT_TRUE(has(got, "bob 15"));  // being retrieved, then active
      EXPECT_EQ(c.getAudioQuality(), row.speed == 2 ? 0 : 1);
      // The journal was emptied before the command, so this start line belongs to the retrieval
      // and not to the first answer.
      EXPECT_EQ(std::count(got.begin(), got.end(), "log start"), 1);  // the start again after a park
    }
  }
}

TEST(Hold, AParkedCallWaitsWhileAnotherIsBeingRetrieved) {
  CallRig r;
  TestController& c = connectBob(r);
  park(r, c);
  TestController& other = r.add(L"sip:carol@example.test", "carol");
  // 15 is the status of a call being retrieved. It is fired straight on carol's controller, which
  // is enough to hold bob's retrieval back: a box is shown, no request goes out and bob stays at
  // 13.
  other.fireCallStatusChanged(15);
  r.take();
  VRQTest::ScopedCapture capture("ENTRY");
  c.onHoldCommand();
  EXPECT_TRUE(requests(capture.logger()).empty());
  EXPECT_EQ(r.take(), (Lines{"box <INSESSION_STATUS_CALLPARK_ERROR_CP2> <INSESSION_STATUS_CALLPARK_ERROR_TITLE> 0 0"}));
  EXPECT_EQ(c.getCallStatus(), 13);
}

TEST(Hold, HoldTypesAndTheUnknownOne) {
  struct Row {
    int type;
    int status;
  };
  // Hold types 0 to 3 become the statuses 8, 9, 13 and 14. Each row has a rig of its own, so every
  // change starts from a connected call.
  for (const Row& row : {Row{0, 8}, Row{1, 9}, Row{2, 13}, Row{3, 14}}) {
    CallRig r;
    TestController& c = connectBob(r);
    c.onHold(row.type);
    EXPECT_EQ(r.take(), (Lines{"bob " + std::to_string(row.status)})) << row.type;
  }
  CallRig r;
  TestController& c = connectBob(r);
  VRQTest::ScopedCapture capture("ERROR");
  // A type outside the table leaves the status at 6 and the views untouched, and writes an error
  // line.
  c.onHold(7);
  EXPECT_TRUE(r.take().empty());
  EXPECT_EQ(c.getCallStatus(), 6);
  EXPECT_TRUE(capture.logger().contains("!\"Unsupportted held state.\""));
}

TEST(Mute, ReachesTheViewsWithoutChangingTheStatus) {
  CallRig r;
  TestController& c = connectBob(r);
  c.onMuteCommand();
  r.run(0);
  EXPECT_EQ(r.take(), (Lines{"bob 11"}));
  EXPECT_TRUE(c.isMuted());
  EXPECT_EQ(c.getCallStatus(), 6);
  EXPECT_EQ(c.getCallState(), 4);
  // The mute was confirmed by the run above, so this second command asks for the opposite and the
  // views hear 12 instead of 11.
  c.onAudioMuteCommand();  // toggles from the confirmed state
  r.run(0);
  EXPECT_EQ(r.take(), (Lines{"bob 12"}));
  EXPECT_FALSE(c.isMuted());
  // The status before 6 was 3; neither 11 nor 12 has been stored as a status, so 3 still stands.
  EXPECT_EQ(c.getPreviousCallStatus(), 3);
}

// The same slider call has two targets. At status 3 it sets the volume of the ring and asks
// nothing of the network; once the call is answered it becomes a request to the library, and the
// views hear the level back.
TEST(Levels, TheSpeakerLevelWhileRingingIsTheRingTone) {
  CallRig r;
  TestController& c = r.add(L"sip:carol@example.test", "carol");
  r.run(3000);
  ASSERT_EQ(c.getCallStatus(), 3);
  r.take();
  VRQTest::ScopedCapture capture("ENTRY");
  c.setSpeakersLevel(30);
  r.run(0);
  EXPECT_EQ(r.take(), (Lines{"ring volume 30"}));
  EXPECT_TRUE(requests(capture.logger()).empty());
  EXPECT_EQ(c.getSoundEffectVolume(), 30);

  c.onAnswerCommand();
  r.run(0);
  r.take();
  c.setSpeakersLevel(40);
  r.run(0);
  // The capture has run since before the answer, so the answer's own request comes first in the
  // list.
  EXPECT_EQ(requests(capture.logger()), (Lines{"callHandler_Answer", "callHandler_SetSpeakersLevel"}));
  EXPECT_EQ(r.take(), (Lines{"carol monitor 1 40"}));
  c.getMicrophoneLevel();
  r.run(0);
  // Monitoring kind 0 carries the microphone's level and kind 1, above, the speaker's. Asking for
  // the level is enough to have it reported to the views.
  EXPECT_EQ(r.take(), (Lines{"carol monitor 0 50"}));
}

// The slider turns down one call's ring; the next call to ring is heard at
// full volume before its own ring tone starts, and a ring played again for
// the first call is at the level its slider gave it.
TEST(Levels, EachCallRingsAtTheLevelItsOwnSliderGave) {
  // Two calls come in one second apart, at 3000 and 4000 ms, so dave's starts ringing while
  // carol's still rings.
  CallRig r(R"("calls": {
    "incoming": [{"at": 3000, "from": "sip:carol@example.test", "name": "Carol"},
                 {"at": 4000, "from": "sip:dave@example.test", "name": "Dave"}]
  },)");
  TestController& carol = r.add(L"sip:carol@example.test", "carol");
  TestController& dave = r.add(L"sip:dave@example.test", "dave");
  r.run(3000);
  ASSERT_EQ(carol.getCallStatus(), 3);
  carol.setSpeakersLevel(30);
  r.run(0);
  EXPECT_EQ(r.with("ring volume"), (Lines{"ring volume 30"}));
  r.take();
  r.run(1000);
  ASSERT_EQ(dave.getCallStatus(), 3);
  const Lines rung = r.take();
  // Dave's slider has not been touched, so his level is 100. Without this line his ring would
  // sound at the 30 that carol's slider left behind.
  const auto full = std::find(rung.begin(), rung.end(), "ring volume 100");
  const auto played =
      std::find_if(rung.begin(), rung.end(), [](const std::string& l) { return l.rfind("play", 0) == 0; });
  ASSERT_NE(full, rung.end()) << ::testing::PrintToString(rung);
  ASSERT_NE(played, rung.end()) << ::testing::PrintToString(rung);
  EXPECT_LT(full, played) << "the level is set before the ring starts";
  EXPECT_EQ(dave.getSoundEffectVolume(), 100);
  EXPECT_EQ(carol.getSoundEffectVolume(), 30);

  // The refresh plays carol's ring again. Dave's ring has put the volume at 100 by now, so her 30
  // has to be set once more, and before anything else.
  carol.onSessionRefresh();
  r.run(0);
  const Lines again = r.take();
  ASSERT_FALSE(again.empty());
  EXPECT_EQ(again.front(), "ring volume 30");
}

// One voice activity report becomes two lines, its first value as kind 2 and its second as kind 3.
// Signal loss is kind 4 and the video status kind 5, journaled in decimal: 0x1234 is 4660.
TEST(Levels, MediaReportsReachTheViewsAsMonitoringKinds) {
  CallRig r;
  TestController& c = connectBob(r);
  c.onVoiceActivity(7, 9);
  c.onSignalLoss(3);
  c.onVideoStatus(0x1234);
  EXPECT_EQ(r.take(), (Lines{"bob monitor 2 7", "bob monitor 3 9", "bob monitor 4 3", "bob monitor 5 4660"}));
}

// Speed 2 is the one that lets the change through. The held row has that speed too, so its refusal
// is due to the hold alone. A refused change shows a message and sends no request.
TEST(AudioQuality, ChangeByStatusAndSpeed) {
  struct Row {
    const char* name;
    int speed;
    bool held;
    Lines journal;
    Lines requests;
  };
  const Row rows[] = {
      {"held, fast", 2, true,
       {"message <CALLVIEW_CALL_ON_HOLD_ERROR_MSG> <CALLVIEW_CALL_ON_HOLD_ERROR> 0 0"}, {}},
      {"fast", 2, false, {}, {"callHandler_Activate audio quality 0"}},
      {"slow", 0, false,
       {"message <CALLVIEW_CHANGE_AUDIO_QUALITY_ERROR_MSG_LOW> <CALLVIEW_CHANGE_AUDIO_QUALITY_ERROR> 0 3"}, {}},
      {"medium", 1, false,
       {"message <CALLVIEW_CHANGE_AUDIO_QUALITY_ERROR_MSG_MEDIUM> <CALLVIEW_CHANGE_AUDIO_QUALITY_ERROR> 0 3"}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CallRig r;
    r.services.speed = row.speed;
    TestController& c = connectBob(r);  // the call was made with quality 1
    if (row.held) {
      c.onHoldCommand();
      r.run(0);
      r.take();
    }
    VRQTest::ScopedCapture capture("ENTRY");
    c.changeAudioQuality();
    EXPECT_EQ(r.take(), row.journal);
    EXPECT_EQ(requests(capture.logger()), row.requests);
    // Runs the library's answer to the request. Until then the quality is still the 1 the call was
    // made with; afterwards it is 0 in the row that sent one.
    r.run(0);
    // The quality follows the library's activation, not the command.
    EXPECT_EQ(c.getAudioQuality(), row.requests.empty() ? 1 : 0);
  }
}

TEST(Video, CameraAndWindowsWithAndWithoutACall) {
  CallRig r;
  r.services.receiveOnly = true;
  TestController& idle = r.add(L"sip:dave@example.test", "dave");
  // No real windows are behind this pointer; the test only hands it over and compares it, so it
  // must not be followed.
  VRQ::Net::VideoWindows* windows = reinterpret_cast<VRQ::Net::VideoWindows*>(0x10);
  {
    VRQTest::ScopedCapture capture("ENTRY,ERROR");
    idle.setWindows(windows);  // before the call: kept, nothing asked, no error
    EXPECT_EQ(idle.getWindows(), windows);
    EXPECT_TRUE(requests(capture.logger()).empty());
    EXPECT_TRUE(capture.logger().linesWith("no callhandler available").empty());
  }
  TestController& c = connectBob(r);
  VRQTest::ScopedCapture capture("ENTRY");
  // The setting is read at each command: the same call sends a request as soon as receive-only is
  // switched off below.
  c.startCamera();  // receive-only: nothing is sent
  EXPECT_TRUE(requests(capture.logger()).empty());
  r.services.receiveOnly = false;
  c.startCamera();
  c.stopCamera();
  // Starting and stopping trace the same operation name, so this checks that both asked, not which
  // way each switched.
  EXPECT_EQ(requests(capture.logger()),
            (Lines{"callHandler_ActivateVideoTransmission", "callHandler_ActivateVideoTransmission"}));
}

// The values do not map one to one. Sizes 0 and 1 both give status 0, and directions 1 and 2 give
// 7 and 6, in that order. Values outside the tables, such as size 6 or -1, reach no view. Messages
// 7 and 8 are left out here because they also open a box, which the next test covers.
TEST(Video, NotificationsToVideoStatuses) {
  struct Row {
    const char* event;
    int value;
    int status;  // -1: none, an error line
  };
  const Row rows[] = {
      {"size", 0, 0},      {"size", 1, 0},      {"size", 2, 1},      {"size", 3, 2},       {"size", 4, 3},
      {"size", 5, 4},      {"size", 6, -1},     {"size", -1, -1},    {"direction", 0, 5},  {"direction", 1, 7},
      {"direction", 2, 6}, {"direction", 3, 8}, {"direction", 4, -1}, {"message", 0, 12},  {"message", 1, 13},
      {"message", 2, 9},   {"message", 3, 10},  {"message", 4, 11},  {"message", 5, 14},   {"message", 6, 15},
      {"message", 9, -1},  {"paused", 1, 17},   {"paused", 0, 18},
  };
  // One call serves all rows; taking the journal after each event keeps the rows apart.
  CallRig r;
  TestController& c = connectBob(r);
  for (const Row& row : rows) {
    VRQTest::ScopedCapture capture("ERROR");
    const std::string event = row.event;
    if (event == "size") c.onVideoWindowSizeChanged(row.value);
    if (event == "direction") c.onVideoDirectionChanged(row.value);
    if (event == "message") c.onVideoStatusMessage(row.value);
    if (event == "paused") c.onVideoPaused(row.value != 0);
    const Lines expected = row.status < 0 ? Lines{} : Lines{"bob video " + std::to_string(row.status)};
    EXPECT_EQ(r.take(), expected) << event << " " << row.value;
    // The handlers word their error lines in two ways, so both are counted: together one line for
    // a rejected value and none for an accepted one.
    EXPECT_EQ(capture.logger().linesWith("unrecognized").size() + capture.logger().linesWith("Invalid").size(),
              row.status < 0 ? 1u : 0u)
        << event << " " << row.value;
  }
}

TEST(Video, CameraProblemsShowTheirBoxAfterTheStatus) {
  CallRig r;
  TestController& c = connectBob(r);
  c.onVideoStatusMessage(7);
  // The box comes before the view's status line in the journal, so the order of the two is checked
  // as well.
  EXPECT_EQ(r.take(), (Lines{"box <PREFERENCES_NOVIDEOCAMUSABLE> <PREFERENCES_NOVIDEOTITLELINE> 3 0", "bob video 19"}));
  VRQTest::ScopedCapture capture("ENTRY");
  // Message 8 also sends a request about the video transmission, besides its box and its status.
  c.onVideoStatusMessage(8);
  EXPECT_EQ(requests(capture.logger()), (Lines{"callHandler_ActivateVideoTransmission"}));
  EXPECT_EQ(r.take(),
            (Lines{"box <PREFERENCES_NOVIDEOCAMCONNECTED> <PREFERENCES_NOVIDEOTITLELINE> 3 0", "bob video 20"}));
  // The camera went off at the library: it says so with direction 2.
  r.run(0);
  // The run delivers the library's own report, which reaches the views as status 6 for direction
  // 2.
  EXPECT_TRUE(has(r.take(), "bob video 6"));
}

// The command looks at the confirmed state, not at what was last asked for. Two commands in a row
// therefore both ask to pause and the views hear 17 twice; once that is confirmed, the next
// command resumes with 18.
TEST(Video, PauseTogglesFromTheConfirmedState) {
  CallRig r;
  TestController& c = connectBob(r);
  c.onVideoPauseCommand();
  c.onVideoPauseCommand();  // not confirmed yet: asks to pause again
  r.run(0);
  EXPECT_EQ(r.take(), (Lines{"bob video 17", "bob video 17"}));
  EXPECT_TRUE(c.isVideoPaused());
  c.onVideoPauseCommand();
  r.run(0);
  EXPECT_EQ(r.take(), (Lines{"bob video 18"}));
}

// No call is placed, so each of these commands has to stop at its check for one: an error line,
// but no request, no dialog and no word to the views.
TEST(Commands, WithoutACallEachWritesItsErrorLine) {
  CallRig r;
  TestController& c = r.add(L"sip:bob@example.test", "bob");
  VRQTest::ScopedCapture capture("ERROR,ENTRY");
  c.onHoldCommand();
  c.onMuteCommand();
  c.onAudioMuteCommand();
  c.getMicrophoneLevel();
  c.setMicrophoneLevel(3);
  c.getSpeakersLevel();
  c.setSpeakersLevel(3);
  c.startCamera();
  c.stopCamera();
  c.onVideoPauseCommand();
  c.setVideoWindowSize(2);
  c.togglePreview();
  c.updateVideoWindowSize();
  c.parkCall();
  c.transferCall({L"sip:erin@example.test"}, 0, VRQ::Net::MlppResourcePriority(-1));
  // One line for each of the fifteen commands above; a command added there raises this number.
  EXPECT_EQ(capture.logger().linesWith("no callhandler available").size(), 15u);
  // The query answers 0 without a call and words its error differently, so it is checked apart
  // from the fifteen.
  EXPECT_EQ(c.getSoundEffectVolume(), 0);
  EXPECT_TRUE(capture.logger().contains("No call handler available"));
  EXPECT_TRUE(requests(capture.logger()).empty());
  EXPECT_TRUE(r.take().empty());
}

}  // namespace
