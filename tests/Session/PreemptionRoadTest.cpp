// A routine call gives way to a precedence call, as the client meets it with
// room for one session only: carol's routine call is up when zed calls with
// a higher precedence; carol's session says the call is preempted and plays
// the preemption tone, the call ends for the preemption, and zed's call
// then rings in a session of its own and is answered there. Sessions are
// real session controllers over the simulated service on the manual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/PreemptionManager.h"
#include "Misc/StringUtils.h"
#include "SessionFixture.h"
#include "support/ClientState.h"
#include "support/CaptureLogger.h"
#include "support/MlppPackage.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::Controller::CallController;
using VRQ::Controller::InSessionController;
using VRQ::Controller::PreemptionManager;
using VRQTest::Lines;
using VRQTest::SessionRig;

// Carol calls at routine precedence; zed at PRIORITY two seconds later.
const char* const kPrecedenceCalls = R"("calls": {"preemptionTone": 2500, "incoming": [
    {"at": 1000, "from": "sip:carol@example.test", "name": "Carol", "precedence": 0, "precedenceDomain": "dsn"},
    {"at": 3000, "from": "sip:zed@example.test", "name": "Zed", "precedence": 1, "precedenceDomain": "dsn"}]},)";

// The session services, with the tones the calls play written down.
class ToneServices : public VRQTest::SessionServices {
 public:
  explicit ToneServices(SessionRig& rig) : SessionServices(rig.journal) {
    net = &rig.s.net();
    manager = &rig.manager;
    queue = &rig.s.queue();
  }
  void playSound(Sound sound, bool loop, bool) override {
    if (sound == SoundPreemption) journal.push_back(loop ? "tone preemption loop" : "tone preemption once");
    if (sound == SoundPreemptionHeld) journal.push_back("tone preemption held");
  }
};

// As many sessions as one window may hold.
class OneSessionWindow : public VRQTest::SessionWindows {
 public:
  explicit OneSessionWindow(SessionRig& rig) : SessionWindows(rig), rig_(rig) {}
  bool canOpenMoreWindows(int) override { return rig_.live.empty(); }

 private:
  SessionRig& rig_;
};

InSessionController* sessionWith(SessionRig& rig, const std::wstring& address) {
  for (const auto& entry : rig.live)
    if (entry.second->getRemotePartyInfo().getSipAddress() == address) return entry.second;
  return nullptr;
}

// Runs the service a tenth of a second at a time until `done`, for at most a
// minute of its time: the time it took, or -1.
long long runUntil(SessionRig& rig, const std::function<bool()>& done) {
  long long ran = 0;
  for (; ran < 60000 && !done(); ran += 100) rig.run(100);
  return done() ? ran : -1;
}

std::size_t indexOf(const Lines& lines, const std::string& line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

// The road's client: one session at most, a precedence service package, and
// the preemption manager over the rig's routing; all gone before the rig.
struct OneSessionClient {
  explicit OneSessionClient(SessionRig& r) : rig(r), services(r), windows(r) {
    client_.context.use(services);
    rig.manager.setViews(&windows);
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nMaxSessions=1\n");
    VRQ::Data::ProvisioningManager::instance().setServicePackage(VRQTest::mlppPackage());
    PreemptionManager::initInstance(rig.manager, &rig.s.net());
  }
  ~OneSessionClient() {
    // The sessions' calls were made with this client's services: they go first.
    rig.closeSessions();
    PreemptionManager::exitInstance();
    rig.manager.setViews(&rig.windows);
  }
  SessionRig& rig;
  ToneServices services;
  OneSessionWindow windows;
  VRQTest::ClientState client_;
};

TEST(PreemptionRoad, ARoutineCallGivesWayToAPrecedenceCallThatIsThenAnswered) {
  SessionRig rig("", kPrecedenceCalls);
  OneSessionClient client(rig);
  VRQTest::ScopedCapture capture("ADVUSERLOG");

  // Carol's routine call rings in the one session and is answered.
  ASSERT_GE(runUntil(rig, [&rig] { return sessionWith(rig, L"sip:carol@example.test") != nullptr; }), 0);
  InSessionController* carol = sessionWith(rig, L"sip:carol@example.test");
  CallController* carolCall = carol->getCallController();
  ASSERT_NE(nullptr, carolCall);
  EXPECT_EQ(VRQ::Controller::CS_Ringing, carolCall->getCallStatus());
  EXPECT_TRUE(carolCall->answerRingingCall());
  rig.run(100);
  EXPECT_EQ(VRQ::Controller::CS_Active, carolCall->getCallStatus());
  rig.take();

  // Zed's precedence call finds no room: carol's call is preempted, her
  // session says so and plays the tone while the call is still up.
  ASSERT_GE(runUntil(rig, [carolCall] { return carolCall->getCallStatus() == VRQ::Controller::CS_Preempted; }), 0)
      << "zed's call never came";
  Lines got = rig.take();
  EXPECT_EQ(1u, PreemptionManager::instance()->preemptionsInProgress().size());
  EXPECT_NE(got.end(), std::find(got.begin(), got.end(), "status <INSESSION_STATUS_PREEMPTED>"));
  EXPECT_NE(got.end(), std::find(got.begin(), got.end(), "tone preemption loop"));
  EXPECT_EQ(nullptr, sessionWith(rig, L"sip:zed@example.test")) << "zed waits until carol's call has gone";
  EXPECT_TRUE(carolCall->isCallAlive());

  // Once her party heard the tone, carol's call ends for the preemption and
  // zed's call rings in the session's place.
  const long long toZed = runUntil(rig, [&rig] { return sessionWith(rig, L"sip:zed@example.test") != nullptr; });
  ASSERT_GE(toZed, 0) << "zed's call never came back";
  // The tone began within the step that saw the call preempted.
  EXPECT_GE(toZed, 2500 - 100) << "the tone plays out before the call ends";
  got = rig.take();
  EXPECT_TRUE(capture.logger().contains("CALL HUNG UP WITH REASON: HUR_Preempted"));
  EXPECT_EQ(nullptr, sessionWith(rig, L"sip:carol@example.test")) << "the preempted session gave way";
  InSessionController* zed = sessionWith(rig, L"sip:zed@example.test");
  ASSERT_NE(nullptr, zed);
  CallController* zedCall = zed->getCallController();
  ASSERT_NE(nullptr, zedCall);
  EXPECT_EQ(VRQ::Controller::CS_Ringing, zedCall->getCallStatus());
  EXPECT_EQ(VRQ::Net::MlppResourcePriority("dsn", 1), zedCall->getCallPriority());
  EXPECT_LT(indexOf(got, "status <INSESSION_STATUS_RECEIVINGCALL>"), got.size()) << "a fresh incoming call";
  EXPECT_TRUE(PreemptionManager::instance()->preemptionsInProgress().empty());

  EXPECT_TRUE(zedCall->answerRingingCall());
  rig.run(100);
  EXPECT_EQ(VRQ::Controller::CS_Active, zedCall->getCallStatus());
  EXPECT_EQ(1u, rig.live.size());
}

}  // namespace
