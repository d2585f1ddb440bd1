// A routine call gives way to a precedence call in the main window's call
// dock, with room for one session only: carol's routine call is up when zed
// calls at PRIORITY; carol's docked call says it is preempted while its tone
// plays, her call ends for the preemption, and zed's call rings in the dock
// in her place. Both moments are drawn as reference pictures.

#include <algorithm>
#include <memory>
#include <vector>

#include "Controller/Calls/CallStatus.h"
#include "Controller/Calls/PreemptionManager.h"
#include "DockedCallRoad.h"
#include "support/ClientState.h"
#include "support/MessagePump.h"
#include "support/MlppPackage.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQTest {
namespace {

using VRQ::Controller::CallController;
using VRQ::Controller::PreemptionManager;

// Carol calls at routine precedence; zed at PRIORITY two seconds later.
const char* const kDockedPrecedenceCalls = R"("calls": {"preemptionTone": 2500, "incoming": [
    {"at": 1000, "from": "sip:carol@example.test", "name": "Carol Lewis", "precedence": 0, "precedenceDomain": "dsn"},
    {"at": 3000, "from": "sip:zed@example.test", "name": "Zed Ortiz", "precedence": 1, "precedenceDomain": "dsn"}]},)";

// The rig's session services with the preemption tones written down.
class DockedToneServices : public SessionServices {
 public:
  explicit DockedToneServices(SessionRig& rig) : SessionServices(rig.journal) {
    net = &rig.s.net();
    manager = &rig.manager;
    queue = &rig.s.queue();
    skin = rig.services.skin;
    realTexts = rig.services.realTexts;
  }
  void playSound(Sound sound, bool loop, bool) override {
    if (sound == SoundPreemption) journal.push_back(loop ? "tone preemption loop" : "tone preemption once");
  }
};

class DockedPreemptionRoadTest : public DockedCallRoadTest {
 public:
  DockedPreemptionRoadTest() : DockedCallRoadTest(kDockedPrecedenceCalls), tones(*rig) {
    client_.context.use(tones);
    views.room = [this] { return rig->live.empty(); };
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Client]\nMaxSessions=1\n");
    auto package = mlppPackage();
    VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
    PreemptionManager::initInstance(rig->manager, &rig->s.net());
    // A docked call stays until its own session ends, also when the next
    // call's is made first.
    auto open = views.open;
    views.open = [this, open](VRQ::Controller::SessionViewParams& params) {
      sessionsBeforeOpen.push_back(rig->live.size());
      if (window != nullptr) earlier.push_back(std::move(window));
      return open(params);
    };
    auto destroyed = boxes->destroyed;
    boxes->destroyed = [this, destroyed](unsigned long id) {
      destroyed(id);
      earlier.erase(std::remove_if(earlier.begin(), earlier.end(),
                                   [id](const std::unique_ptr<VRQ::UI::DockableCall>& w) {
                                     return static_cast<unsigned long>(w->viewId()) == id;
                                   }),
                    earlier.end());
    };
  }
  ~DockedPreemptionRoadTest() override {
    // The sessions' calls were made with these services: they end first,
    // and their docked calls go with them.
    rig->endCalls();
    pumpUntilIdle();
    EXPECT_TRUE(rig->live.empty()) << "a session outlived its call";
    window.reset();
    earlier.clear();
    pumpUntilIdle();
    PreemptionManager::exitInstance();
  }
  // Runs the service a tenth of a second at a time until `done`, for at
  // most a minute of its time: whether it came.
  template <class Done>
  bool runUntilDocked(Done done) {
    for (int ran = 0; ran < 60000 && !done(); ran += 100) run(100);
    return done();
  }
  std::wstring party() { return session != nullptr ? session->getRemotePartyInfo().getSipAddress() : L""; }

  DockedToneServices tones;
  std::vector<std::unique_ptr<VRQ::UI::DockableCall>> earlier;
  std::vector<std::size_t> sessionsBeforeOpen;
  VRQTest::ClientState client_;
};

TEST_F(DockedPreemptionRoadTest, TheRoutineCallEndsWithItsToneAndThePrecedenceCallRingsInItsPlace) {
  ASSERT_TRUE(runUntilDocked([this] { return window != nullptr; })) << "carol's call never came";
  EXPECT_EQ(L"sip:carol@example.test", party());
  CallController* carol = session->getCallController();
  ASSERT_NE(nullptr, carol);
  EXPECT_TRUE(carol->answerRingingCall());
  run(100);
  ASSERT_EQ(VRQ::Controller::CS_Active, carol->getCallStatus());
  take();

  // Zed's call finds no room: carol's docked call says it is preempted and
  // plays the tone while her call is still up.
  ASSERT_TRUE(runUntilDocked([carol] { return carol->getCallStatus() == VRQ::Controller::CS_Preempted; }))
      << "zed's call never came";
  Lines got = take();
  EXPECT_NE(got.end(), std::find(got.begin(), got.end(), "tone preemption loop"));
  EXPECT_EQ(L"sip:carol@example.test", party()) << "zed waits until carol's call has gone";
  ASSERT_EQ(1u, rows().size());
  EXPECT_NE(std::string::npos, rows()[0].find("Carol Lewis")) << rows()[0];
  win::AdvanceClock(12 * 1000);
  pumpUntilIdle();
  EXPECT_TRUE(mainWindowDrawnAs("main-docked-call-preempted.png"));

  // Once the tone has played, carol's call ends and zed's rings in the dock.
  ASSERT_TRUE(runUntilDocked([this] { return party() == L"sip:zed@example.test"; })) << "zed's call never came back";
  CallController* zed = session->getCallController();
  ASSERT_NE(nullptr, zed);
  EXPECT_EQ(VRQ::Controller::CS_Ringing, zed->getCallStatus());
  EXPECT_EQ(VRQ::Net::MlppResourcePriority("dsn", 1), zed->getCallPriority());
  EXPECT_EQ(1u, rig->live.size()) << "carol's session gave way: " << ::testing::PrintToString(take());
  ASSERT_EQ(1u, rows().size());
  EXPECT_NE(std::string::npos, rows()[0].find("Zed Ortiz")) << rows()[0];
  EXPECT_EQ(window.get(), callDock->getActiveDockClient());
  EXPECT_EQ((std::vector<std::size_t>{0, 0}), sessionsBeforeOpen) << "zed's session opened beside carol's";
  EXPECT_TRUE(mainWindowDrawnAs("main-docked-call-precedence-ringing.png"));
}

}  // namespace
}  // namespace VRQTest
