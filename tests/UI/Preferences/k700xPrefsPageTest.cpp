// The desk-phone page: which controls each page state shows and enables,
// how a stored phone type that no longer applies is corrected, the checks
// before an OK, the TR/87 test call through the simulated service and what
// a commit stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/StringUtils.h"
#include "PrefsPageFixture.h"
#include "UI/Preferences/k700xPrefsPage.h"
#include "support/IdleCallListener.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/SipInstanceManager.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/k700xPrefs.h"
#include "vrqnetwork/INetwork.h"
#include "vrqnetwork/ProxyInfo.h"
#include "vrqnetwork/Scenario.h"
#include "vrqnetwork/SimulatedService.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace prefspagetest {
namespace {

using VRQ::UI::k700xPrefsPage;
using VRQ::UI::PreferencesPage;
using VRQ::UI::PreferencesWindow;

constexpr std::uint32_t kAllFeatures = 0xffffffffu;
constexpr std::uint32_t kNoDeskPhone = kAllFeatures & ~static_cast<std::uint32_t>(0x800);
constexpr unsigned kModes0And6 = 0x41;

VRQ::Data::k700xPrefs& deskPhone() { return VRQ::Data::PreferencesManager::instance().getk700xPrefs(); }

VRQ::Net::RegContact phone(const wchar_t* instance, const wchar_t* name, const wchar_t* state = L"active") {
  VRQ::Net::RegContact c;
  c.instanceId = instance;
  c.displayName = name;
  c.registrationState = state;
  c.deviceId = std::wstring(L"sip:") + instance + L"@example.test";
  return c;
}

const char* const kScenario = R"({
  "service": {"stepMs": 100, "timeoutMs": 5000, "dnsMs": 10},
  "proxies": [{"address": "10.0.0.1"}],
  "users": [{"name": "alice", "domain": "example.test", "password": "secret", "challenge": 0,
    "sipPhones": [{"instance": "desk-1", "name": "Desk phone", "deviceId": "sip:desk-1@example.test"},
                  {"instance": "lab-2", "name": "Lab phone", "deviceId": "sip:lab-2@example.test"}],
    "tr87RingMs": 3000}]})";

class k700xPrefsPageTest : public PrefsPageFixture {
 protected:
  k700xPrefsPageTest() {
    VRQ::Data::TelvoxModeManager::instance().setEnabledModes(kModes0And6);
    VRQ::Data::SipInstanceManager::instance().onContactsUpdated(
        {phone(L"desk-1", L"Desk phone"), phone(L"lab-2", L"Lab phone"), phone(L"old-3", L"Old phone", L"terminated")});
  }
  ~k700xPrefsPageTest() override {
    closeAll();
    if (service_ != nullptr) {
      VRQ::Net::INetwork::instance()->setSipInstancesListener(nullptr);
      VRQ::Net::INetwork::instance()->stop(false);
      service_->settle();
      host_.queue.runAll();
      VRQ::VRQNetworkApi::exit();
      host_.queue.runAll();
    }
    VRQ::Data::SipInstanceManager::instance().onContactsLost();
  }
  void closeAll() {
    views_->destroyAllViews();
    views_->destroyAllControllers();
    VRQTest::pumpUntilIdle();
  }
  void package(std::uint32_t features) {
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(features, true));
  }
  // Opens the page over the stored values, every phone type offered.
  k700xPrefsPage* openWith(bool use, int type, const wchar_t* instance) {
    package(kAllFeatures);
    deskPhone().setk700xPrefsValues(use, type, instance, L"", 0, false, false);
    return openDeskPhone();
  }
  k700xPrefsPage* openDeskPhone() {
    PreferencesWindow* opened = open(
        [this](VRQ::Controller::PreferencesController* controller, const VRQ::UI::PreferencesServices& services,
               std::vector<std::unique_ptr<PreferencesPage>>& pages) {
          pages.push_back(std::make_unique<k700xPrefsPage>(controller, services));
          page_ = static_cast<k700xPrefsPage*>(pages.back().get());
          return std::vector<PreferencesWindow::PageSlot>{
              {page_, VRQ::UI::PrefsCategory::K700X, k700xPrefsPage::Id::k700xPrefsPageID}};
        },
        L"IP Phone");
    if (opened == nullptr) return nullptr;
    page_->showPage(true);
    return page_;
  }
  // The simulated service with alice signed in and her phones reported.
  void signIn() {
    auto service = std::make_unique<VRQ::Net::SimulatedService>(VRQ::Net::Scenario::parse(kScenario, "phones.json"),
                                                                VRQ::Net::SimulatedService::ManualClock);
    service_ = service.get();
    VRQ::VRQNetworkApi::init(std::move(service));
    VRQ::Net::INetwork& net = *VRQ::Net::INetwork::instance();
    net.setCallbackQueue(&host_.queue);
    net.setSipInstancesListener(&VRQ::Data::SipInstanceManager::instance());
    VRQ::Net::ProxyInfo info;
    info.domain = L"example.test";
    info.sipUserName = L"alice";
    info.password.set(VRQ::SelfCleanWString(L"secret"));
    info.proxyAddress = "10.0.0.1";
    net.registerWithProxy(info);
    step(2000);
  }
  void step(long long ms) {
    service_->advance(ms);
    host_.queue.runAll();
    VRQTest::pumpUntilIdle();
  }
  void selectType(int type) {
    for (int i = 0; i < page_->phoneTypes_.GetCount(); ++i)
      if (static_cast<int>(page_->phoneTypes_.GetItemData(i)) == type) page_->phoneTypes_.SetCurSel(i);
  }
  std::wstring selectedType() {
    const int i = page_->phoneTypes_.GetCurSel();
    return i < 0 ? L"(none)" : std::to_wstring(page_->phoneTypes_.GetItemData(i));
  }

  k700xPrefsPage* page_ = nullptr;
  VRQ::Net::SimulatedService* service_ = nullptr;
};

// Shown and enabled, or left as it was (-1).
struct Look {
  int shown;
  int enabled;
};
constexpr Look kAny{-1, -1};

void expectLook(CWnd& control, Look look, const char* name) {
  SCOPED_TRACE(name);
  if (look.shown >= 0) {
    EXPECT_EQ(look.shown != 0, (control.GetStyle() & WS_VISIBLE) != 0);
  }
  if (look.enabled >= 0) {
    EXPECT_EQ(look.enabled != 0, control.IsWindowEnabled() != FALSE);
  }
}

TEST_F(k700xPrefsPageTest, EachPageStateShowsAndEnablesItsControls) {
  struct Case {
    const char* what;
    bool use;
    int type;
    bool ring, stop;
    int deskState;
    bool specificPhone;
    int state;
    Look use_, types, quorbel, sip, mac, sipList, ring_, stop_;
  } cases[] = {
      {"1", false, 1, false, false, 5, true, 1, {1, 1}, {1, 0}, {1, 0}, {0, 0}, {1, 0}, kAny, kAny, kAny},
      {"2, C", false, 2, false, false, 5, true, 2, {1, 1}, {1, 0}, {0, 0}, {1, 0}, kAny, {1, 0}, {1, 0}, {0, 0}},
      {"2, not C", false, 2, false, false, 0, true, 2, {1, 0}, {1, 0}, {0, 0}, {1, 0}, kAny, {1, 0}, {1, 0}, {0, 0}},
      {"3", true, 1, false, false, 0, true, 3, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {1, 1}, kAny, kAny, kAny},
      {"4, C and R", true, 2, false, false, 5, true, 4, {1, 1}, {1, 1}, {0, 0}, {1, 1}, kAny, {1, 1}, {1, 1}, {0, 0}},
      {"4, all phones: not R",
       true,
       2,
       false,
       false,
       5,
       false,
       4,
       {1, 1},
       {1, 1},
       {0, 0},
       {1, 1},
       kAny,
       {1, 1},
       {1, 0},
       {0, 0}},
      {"4, connected: C, not R",
       true,
       2,
       false,
       false,
       3,
       true,
       4,
       {1, 1},
       {1, 1},
       {0, 0},
       {1, 1},
       kAny,
       {1, 1},
       {1, 0},
       {0, 0}},
      {"4, state 4: not C",
       true,
       2,
       false,
       false,
       4,
       true,
       4,
       {1, 0},
       {1, 0},
       {0, 0},
       {1, 0},
       kAny,
       {1, 0},
       {1, 0},
       {0, 0}},
      {"5, C", true, 2, true, false, 5, true, 5, {1, 0}, {1, 0}, {0, 0}, {1, 1}, kAny, {1, 0}, {0, 0}, {1, 1}},
      {"5, not C", true, 2, true, false, 0, true, 5, {1, 0}, {1, 0}, {0, 0}, {1, 0}, kAny, {1, 0}, {0, 0}, {1, 0}},
      {"6, stop pressed while ringing",
       true,
       2,
       true,
       true,
       5,
       true,
       6,
       {1, 0},
       {1, 0},
       {0, 0},
       {1, 1},
       kAny,
       {1, 0},
       {0, 0},
       {1, 0}},
  };
  package(kAllFeatures);
  k700xPrefsPage* page = openDeskPhone();
  ASSERT_NE(nullptr, page);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    page->usePhone_.setChecked(c.use);
    selectType(c.type);
    page->ringPressed_ = c.ring;
    page->stopPressed_ = c.stop;
    page->sipPhones_.SetCurSel(c.specificPhone ? 1 : 0);
    page->onPhoneStateChanged(c.deskState);
    ASSERT_EQ(c.state, page->determinePageState());
    expectLook(page->usePhone_, c.use_, "use phone");
    expectLook(page->phoneTypes_, c.types, "phone types");
    expectLook(page->quorbelGroup_, c.quorbel, "Quorbel group");
    expectLook(page->sipGroup_, c.sip, "SIP group");
    expectLook(page->macAddress_, c.mac, "MAC address");
    expectLook(page->port_, c.mac, "port");
    expectLook(page->sipPhones_, c.sipList, "SIP phones");
    expectLook(page->ringPhone_, c.ring_, "ring");
    expectLook(page->stopRing_, c.stop_, "stop");
  }
}

TEST_F(k700xPrefsPageTest, TheSipListHoldsTheUsersLivePhonesAndSelectsTheStoredOne) {
  k700xPrefsPage* page = openWith(true, 2, L"lab-2");
  ASSERT_NE(nullptr, page);
  ASSERT_EQ(3, page->sipPhones_.GetCount()) << "the terminated phone is left out";
  EXPECT_EQ(2, page->sipPhones_.GetCurSel());
  closeAll();

  for (const wchar_t* stored : {L"ALL", L"gone-9"}) {
    deskPhone().setSipPhoneInstance(stored);
    page = openDeskPhone();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(0, page->sipPhones_.GetCurSel()) << VRQ::toUtf8(stored) << ": all my SIP phones";
    closeAll();
  }
}

TEST_F(k700xPrefsPageTest, AStoredTypeThatNoLongerAppliesIsCorrected) {
  struct Case {
    const char* what;
    std::uint32_t features;
    unsigned modes;
    bool use;
    int type;
    std::wstring selected;
    bool used, dirty;
    size_t boxes;
  } cases[] = {
      {"no type stored", kAllFeatures, kModes0And6, false, 0, L"1", false, true, 0},
      {"the Quorbel feature withdrawn", kNoDeskPhone, kModes0And6, true, 1, L"2", false, true, 0},
      {"mode 6 withdrawn", kAllFeatures, 0x1, true, 2, L"1", false, true, 1},
      {"the driver not loaded", kAllFeatures, kModes0And6, true, 1, L"1", false, true, 0},
      {"a SIP phone in use", kAllFeatures, kModes0And6, true, 2, L"2", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    package(c.features);
    VRQ::Data::TelvoxModeManager::instance().setEnabledModes(c.modes);
    deskPhone().setk700xPrefsValues(c.use, c.type, L"ALL", L"", 0, false, false);
    k700xPrefsPage* page = openDeskPhone();
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(c.selected, selectedType());
    EXPECT_EQ(c.used, page->usePhone_.isChecked());
    EXPECT_EQ(c.dirty, page->isDirty());
    std::vector<std::wstring> boxes = takeBoxes();
    ASSERT_EQ(c.boxes, boxes.size());
    if (!boxes.empty()) {
      EXPECT_EQ(0u, boxes[0].find(L"The SIP phone instance specified is no longer available"));
    }
    closeAll();
  }
}

TEST_F(k700xPrefsPageTest, APageWithoutAPhoneTypeOfferedIsNeverFilled) {
  package(kNoDeskPhone);
  VRQ::Data::TelvoxModeManager::instance().setEnabledModes(0x1);
  k700xPrefsPage* page = openDeskPhone();
  ASSERT_NE(nullptr, page);
  EXPECT_FALSE(page->initialized_);
  EXPECT_EQ(0, page->phoneTypes_.GetCount());
}

TEST_F(k700xPrefsPageTest, UsingThePhoneConflictsWithANonStandardTelvoxMode) {
  // The check for a live call asks the session routing, which needs the network.
  signIn();
  k700xPrefsPage* page = openWith(true, 2, L"AL");
  ASSERT_NE(nullptr, page);
  PreferencesPage::ConflictSet conflicts;
  page->collectConflictingPreferences(conflicts);
  EXPECT_EQ(1u, conflicts.count(L"IPPhoneUsage"));
  conflicts.insert(L"NonStandardTelvoxMode");
  EXPECT_FALSE(page->validateData(conflicts));
  conflicts.erase(L"NonStandardTelvoxMode");
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(3);
  EXPECT_FALSE(page->validateData(conflicts));
  VRQ::Data::TelvoxModeManager::instance().setTelvoxMode(6);
  EXPECT_TRUE(page->validateData(conflicts));
  const std::wstring conflict = L"Can't use an IP Phone when the current or specified telvox mode is not \"Standard\".";
  const std::vector<std::wstring> boxes = takeBoxes();
  ASSERT_EQ(2u, boxes.size());
  EXPECT_EQ(0u, boxes[0].find(conflict));
  EXPECT_EQ(0u, boxes[1].find(conflict));
}

TEST_F(k700xPrefsPageTest, APhoneTheUserNoLongerHasIsRefusedWhileThePhoneIsUnpaired) {
  signIn();
  k700xPrefsPage* page = openWith(true, 2, L"AL");
  ASSERT_NE(nullptr, page);
  page->sipPhones_.SetCurSel(page->sipPhones_.AddString(L"Gone phone"));
  PreferencesPage::ConflictSet conflicts;
  page->onPhoneStateChanged(5);
  EXPECT_FALSE(page->validateData(conflicts));
  ASSERT_EQ(1u, takeBoxes().size());
  page->onPhoneStateChanged(0);
  EXPECT_TRUE(page->validateData(conflicts));
}

// A session with a live call, as the session routing counts it.
class LiveCall : public VRQTest::IdleCallListener, public VRQ::Controller::ISessionListener {
 public:
  LiveCall() { alive = true; }
  VRQ::Controller::INewCallListener* getNewCallListener() override { return this; }
  VRQ::Controller::IActivatedIMHandler* getActivatedIMHandler() override { return nullptr; }
  VRQ::Controller::INewInstantMessageHandler* getNewInstantMessageHandler() override { return nullptr; }
  VRQ::Controller::IActivatedCollabHandler* getActivatedCollabHandler() override { return nullptr; }
  VRQ::Controller::INewCollabHandler* getNewCollabHandler() override { return nullptr; }
  void updateRemotePartyInfo(const VRQ::Net::RemotePartyInfo&) override {}
  void updateCurrentPartyInfo() override {}
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override {
    return VRQ::Net::RemotePartyInfo(L"sip:bob@example.test", L"");
  }
  void stopSession(bool) override {}
};

TEST_F(k700xPrefsPageTest, TheSipPhoneIsNotTakenWhileACallIsLive) {
  signIn();
  k700xPrefsPage* page = openWith(true, 2, L"AL");
  ASSERT_NE(nullptr, page);
  PreferencesPage::ConflictSet conflicts;
  LiveCall call;
  auto& routing = VRQ::Controller::SessionListenersManager::instance();
  routing.registerListener(&call);
  EXPECT_FALSE(page->validateData(conflicts));
  routing.unregisterListener(&call);
  EXPECT_EQ(std::vector<std::wstring>{L"Cannot connect to the IP phone while an active or held call is present."},
            takeBoxes());
  EXPECT_TRUE(page->validateData(conflicts));
}

TEST_F(k700xPrefsPageTest, TheTestCallRingsThePhoneAtTheServiceUntilStopped) {
  signIn();
  k700xPrefsPage* page = openWith(true, 2, L"desk-1");
  ASSERT_NE(nullptr, page);
  page->onPhoneStateChanged(5);
  ASSERT_EQ(1, page->sipPhones_.GetCurSel());
  ASSERT_TRUE(page->ringPhone_.IsWindowEnabled());

  clickButton(*page, k700xPrefsPage::Id::k700xPrefsRingPhoneButton);
  step(100);
  EXPECT_EQ(5, page->determinePageState());
  PreferencesPage::ConflictSet conflicts;
  EXPECT_FALSE(page->validateData(conflicts));
  EXPECT_EQ(std::vector<std::wstring>{L"Please wait until the test call is complete."}, takeBoxes());
  // A commit reached all the same keeps the stored use of the phone.
  clickButton(*page, k700xPrefsPage::Id::k700xPrefsUsePhoneCheckBox);
  ASSERT_TRUE(page->isDirty());
  page->commitChanges();
  EXPECT_TRUE(deskPhone().getUsePhone());
  EXPECT_EQ(2, deskPhone().getPhoneType());
  EXPECT_EQ(L"desk-1", deskPhone().getSipPhoneInstance());

  clickButton(*page, k700xPrefsPage::Id::k700xPrefsRingPhoneCancelButton);
  EXPECT_EQ(6, page->determinePageState());
  EXPECT_FALSE(page->stopRing_.IsWindowEnabled());
  step(100);
  EXPECT_EQ(4, page->determinePageState()) << "state 6 from the service: idle again";
  EXPECT_TRUE(page->ringPhone_.IsWindowEnabled());

  clickButton(*page, k700xPrefsPage::Id::k700xPrefsRingPhoneButton);
  step(3100);
  EXPECT_EQ(4, page->determinePageState()) << "unanswered, the call ends after the ring time";
  EXPECT_TRUE(takeBoxes().empty());
}

TEST_F(k700xPrefsPageTest, ATestCallTheServiceRefusesIsTold) {
  signIn();
  package(kAllFeatures);
  // A phone the page lists that the service does not know.
  VRQ::Data::SipInstanceManager::instance().onContactsUpdated({phone(L"nowhere-4", L"Nowhere phone")});
  deskPhone().setk700xPrefsValues(true, 2, L"nowhere-4", L"", 0, false, false);
  k700xPrefsPage* page = openDeskPhone();
  ASSERT_NE(nullptr, page);
  page->onPhoneStateChanged(5);
  clickButton(*page, k700xPrefsPage::Id::k700xPrefsRingPhoneButton);
  step(100);
  const std::vector<std::wstring> boxes = takeBoxes();
  ASSERT_EQ(1u, boxes.size());
  EXPECT_EQ(0u, boxes[0].find(L"An error occurred while attempting to perform the test call."));
  EXPECT_EQ(4, page->determinePageState());
}

TEST_F(k700xPrefsPageTest, ACommitStoresWhatThePageStateSays) {
  struct Case {
    const char* what;
    bool use;
    int type;
    int sipIndex;
    const wchar_t* port;
    bool storedUse;
    int storedType;
    const wchar_t* storedInstance;
    int storedPort;
  } cases[] = {
      {"1: not used, Quorbel", false, 1, 0, L"", false, 1, L"desk-1", 5060},
      {"2: not used, SIP", false, 2, 0, L"", false, 2, L"desk-1", 5060},
      {"3: Quorbel, the typed port", true, 1, 0, L"5070", true, 1, L"desk-1", 5070},
      {"3: an empty port keeps the stored one", true, 1, 0, L"", true, 1, L"desk-1", 5060},
      {"3: more digits than a port keeps the stored one", true, 1, 0, L"99999999999999999999", true, 1, L"desk-1",
       5060},
      {"4: all my SIP phones", true, 2, 0, L"", true, 2, L"ALL", 5060},
      {"4: a specific phone", true, 2, 2, L"", true, 2, L"lab-2", 5060},
  };
  package(kAllFeatures);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    deskPhone().setk700xPrefsValues(false, 1, L"desk-1", L"00AABB112233", 5060, false, false);
    k700xPrefsPage* page = openDeskPhone();
    ASSERT_NE(nullptr, page);
    page->usePhone_.setChecked(c.use);
    selectType(c.type);
    page->sipPhones_.SetCurSel(c.sipIndex);
    page->port_.SetWindowText(c.port);
    clickButton(*page, k700xPrefsPage::Id::k700xPrefsUsePhoneCheckBox);
    page->onPhoneStateChanged(0);
    pressOk();
    EXPECT_EQ(nullptr, window());
    EXPECT_EQ(c.storedUse, deskPhone().getUsePhone());
    EXPECT_EQ(c.storedType, deskPhone().getPhoneType());
    EXPECT_EQ(c.storedInstance, deskPhone().getSipPhoneInstance());
    EXPECT_EQ(c.storedPort, deskPhone().getPort());
    EXPECT_EQ(L"00AABB112233", deskPhone().getMACAddress());
    closeAll();
  }
}

struct Reviews : VRQ::Data::k700xPrefs::Ik700xPrefsHandler {
  void onk700xPrefsChanged() override { ++changed; }
  void onk700xPrefsReviewed() override { ++reviewed; }
  int changed = 0;
  int reviewed = 0;
};

TEST_F(k700xPrefsPageTest, AnUnchangedPageOnlyTellsThatItWasReviewed) {
  k700xPrefsPage* page = openWith(true, 2, L"AL");
  ASSERT_NE(nullptr, page);
  Reviews reviews;
  deskPhone().k700xPrefsHandlers_.add(&reviews);
  page->commitChanges();
  deskPhone().k700xPrefsHandlers_.remove(&reviews);
  EXPECT_EQ(1, reviews.reviewed);
  EXPECT_EQ(0, reviews.changed);
}

TEST_F(k700xPrefsPageTest, ThePageIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  k700xPrefsPage* page = openWith(true, 2, L"desk-1");
  ASSERT_NE(nullptr, page);
  page->onPhoneStateChanged(5);
  PreferencesWindow* w = window();
  w->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(w->m_hWnd, QUENBY_UIPREFERENCES_DATA, "desk-phone-page.png"));
}

}  // namespace
}  // namespace prefspagetest
