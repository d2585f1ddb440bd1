// The on-demand presence window with its controller and the window manager,
// over the view manager and the default theme, on manual clocks: hidden
// until presence comes, a second request warned about, an automatic presence
// held back by the guard delay unless a newer report comes, 403 and 404, and
// a wait that ends without presence leaving nothing behind.
#include <afxwin.h>
#include <gtest/gtest.h>
#include <win/testing.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/Presence/InstantPresenceController.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Misc/TimerScheduler.h"
#include "SmallDialogFixture.h"
#include "UI/BuddyList/InstantPresenceWindow.h"
#include "Controls/MultiPresDevice.h"
#include "Controls/MultiPresUser.h"
#include "Controls/WindowText.h"
#include "ViewKit/Dialogs/InstantPresenceWindowManager.h"
#include "support/ClientState.h"
#include "support/CaptureLogger.h"
#include "support/ManualTimerClock.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/AdhocPresenceManager.h"
#include "vrqdata/PresenceSubscriptionManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace dialogtest {
namespace {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;
using VRQ::Controller::InstantPresenceController;
using VRQ::Data::Directory;
using VRQ::Net::PresenceStatusInfo;
using VRQ::UI::InstantPresenceWindow;
using VRQ::UI::InstantPresenceWindowManager;
using Devices = std::map<int, PresenceStatusInfo>;

// The view manager of the fixture, and the manager's boxes as lines.
struct Views : InstantPresenceWindowManager::IViews, VRQ::Controller::BuddyListServices {
  // Keeps a reference, not ownership: the view manager comes from the fixture's base class and so
  // outlives this object.
  explicit Views(VRQ::UI::ViewManager& views) : views_(views) {}
  unsigned long createView(unsigned long viewId, void* data) override { return views_.createView(viewId, data, true); }
  void showView(unsigned long viewId, int state) override { views_.showView(viewId, state); }
  void destroyView(unsigned long viewId) override { views_.destroyView(viewId, false); }
  void removeController(unsigned long viewId) override { views_.removeController(viewId); }
  void closeView(unsigned long viewId) override { views_.closeView(viewId); }
  using VRQ::Controller::BuddyListServices::infoBox;
  // Records the box instead of showing one, as "title: text /icon", so a test compares whole
  // strings and nothing blocks on a modal dialog. Overriding this one overload would hide the base
  // class's others, hence the using declaration above.
  void infoBox(const std::wstring& text, const std::wstring& title, int icon) override {
    boxes.push_back(VRQ::toUtf8(title) + ": " + VRQ::toUtf8(text) + " /" + std::to_string(icon));
  }
  std::vector<std::string> boxes;
  VRQ::UI::ViewManager& views_;
};

// Each call builds a fresh contact, so the tests also show that the manager recognises a contact
// by its content and not by object identity. The "&" in the nickname is there for the tree, where
// it must come out doubled as "Carla && Co".
Directory::Contact carla() {
  Directory::Contact c;
  c.nickname = L"Carla & Co";
  c.firstName = L"Carla";
  c.lastName = L"Mendes";
  c.primaryContact = L"sip:carla@demo.quenby.test";
  return c;
}

// The address must equal carla()'s primaryContact, because the report stands for an answer to her
// subscription.
VRQ::Net::ServicePackages::PresenceChange report(const Devices& devices) {
  VRQ::Net::ServicePackages::PresenceChange change;
  change.address = L"sip:carla@demo.quenby.test";
  change.devices = devices;
  return change;
}

class InstantPresenceWindowTest : public SmallDialogFixture {
 protected:
  // services_ can be built from *views_ because base classes are constructed before members.
  InstantPresenceWindowTest() : services_(*views_) {
    win::UseManualClock(5000000);
    VRQ::setMainActionQueue(&host_.queue);
    client_.context.use(services_);
    manager().setViews(&services_);
    VRQ::UI::registerInstantPresenceView(*views_);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::Presence, true));
    // The default wait for every test; a test that needs another calls timeout() again before its
    // request.
    timeout(3);
  }
  // Views go before controllers, then the messages and functors they left behind are run while
  // services_ still exists.
  ~InstantPresenceWindowTest() override {
    views_->destroyAllViews();
    views_->destroyAllControllers();
    VRQTest::pumpUntilIdle();
    host_.queue.runAll();
    // The views went without their controllers' close: the manager forgets
    // them here.
    Directory::Contact noAddress = carla();
    noAddress.primaryContact.clear();
    // The manager is one instance for the whole process, so a contact left in it would make the
    // next test's first request look like a repeated one. Both variants are removed because one
    // test also asks with an empty address.
    for (const Directory::Contact& c : {carla(), noAddress}) manager().removeWaitingContact(c, true);
    // services_ is destroyed right after this body, and the manager would otherwise keep a
    // dangling pointer to it.
    manager().setViews(nullptr);
  }

  static InstantPresenceWindowManager& manager() { return InstantPresenceWindowManager::instance(); }
  // The extra text follows the timeout line, so its keys land in the same [Presence] section. It
  // needs its own line ends, as in "ImmediatePresenceNotify=true\n".
  static void timeout(int seconds, const std::string& more = "") {
    VRQ::Data::KeswinIni::instance().readKeswinIniText("[Presence]\nInstantPresenceTimeout=" +
                                                      std::to_string(seconds) + "\n" + more);
  }

  // Asks for the contact's presence as the lists do; the window made, or null.
  InstantPresenceWindow* request(const Directory::Contact& contact) {
    // A new window is recognised by the count of views going up, not by addWaitingContact's
    // result, which is expected to be true even when the request only leads to a warning. With one
    // window already open the count stays 1 and the result is null.
    const std::size_t before = viewCount();
    EXPECT_TRUE(manager().addWaitingContact(contact));
    VRQTest::pumpUntilIdle();
    if (viewCount() == before) return nullptr;
    return window();
  }
  // The windows of the view manager's rolling range.
  std::size_t viewCount() {
    std::size_t count = 0;
    for (unsigned long id = 15000; id < 15100; ++id)
      if (views_->getView(id) != nullptr) ++count;
    return count;
  }
  using Handler = VRQ::Data::AdhocPresenceManager::IAdhocPresenceHandler;
  static bool subscribed(const std::wstring& address, const Handler* handler) {
    return VRQ::Data::AdhocPresenceManager::instance().isRegistered(address, handler);
  }
  // Returns the match with the lowest id, so it is only unambiguous while a single presence window
  // is open. An empty id gives a null view, which dynamic_cast passes on as null.
  InstantPresenceWindow* window() {
    for (unsigned long id = 15000; id < 15100; ++id)
      if (auto* w = dynamic_cast<InstantPresenceWindow*>(views_->getView(id))) return w;
    return nullptr;
  }
  InstantPresenceController* controller() {
    for (unsigned long id = 15000; id < 15100; ++id)
      if (auto* c = dynamic_cast<InstantPresenceController*>(views_->getController(id))) return c;
    return nullptr;
  }
  // One second of the window's wait.
  void tick() {
    // Moves the win clock only; the guard delay runs on clock_, so ticking does not bring a
    // held-back report any closer, nor does passGuardTime() use up the wait.
    win::AdvanceClock(1000);
    VRQTest::pumpUntilIdle();
  }
  // Runs the scheduler's timers due by then: a sentinel of the same delay
  // queued after them marks that they are all on the main queue.
  void passGuardTime() {
    // The sentinel has to be scheduled before the clock moves, and after the report under test, or
    // it would not mark the end of that report's delay.
    VRQ::TimerScheduler sentinel;
    bool passed = false;
    sentinel.schedule(VRQ::makeFunctor([&passed] { passed = true; }), &host_.queue,
                      ACE_Time_Value(VRQ::Data::PresenceSubscriptionManager::autoPresenceGuardTime_), false);
    clock_.advance(ACE_Time_Value(VRQ::Data::PresenceSubscriptionManager::autoPresenceGuardTime_));
    while (!passed) {
      // The timeout turns a lost timer into a failure instead of an endless loop. ASSERT only
      // leaves this helper; the calling test goes on.
      ASSERT_TRUE(host_.queue.waitForFunctors(1));
      host_.queue.runAll();
    }
    VRQTest::pumpUntilIdle();
  }
  // Flattens the tree in display order: a contact becomes "Carla && Co | Busy", a device "  Busy
  // #4" with its icon number last. Nodes of other types add no line. A window must be open, as
  // window() is dereferenced unchecked.
  std::vector<std::wstring> rows() {
    std::vector<std::wstring> out;
    VRQ::UI::SkinXtdTree& tree = window()->getTree();
    for (TreeNodeID id = tree.getNextItem(InvalidTreeNodeID, false); id != InvalidTreeNodeID;
         id = tree.getNextItem(id, false)) {
      if (auto* device = dynamic_cast<VRQ::UI::MultiPresDevice*>(tree.getNode(id)))
        out.push_back(L"  " + device->getText() + L" #" + std::to_wstring(device->getDeviceIcon()));
      else if (auto* user = dynamic_cast<VRQ::UI::MultiPresUser*>(tree.getNode(id)))
        out.push_back(user->getFirstColumnText() + L" | " + user->getSecondColumnText());
    }
    return out;
  }

  VRQTest::ManualTimerClock clock_;
  Views services_;
  // Declared after services_ so that it is destroyed first: its context was given a reference to
  // services_.
  VRQTest::ClientState client_;
};

// Four entries make one contact row and three device rows. The map sorts by key, so the shuffled
// order here has no effect, and the device rows come out as Available (6), Busy, Offline (9).
const Devices kThreeDevices = {{5, PresenceStatusInfo(2, L"Busy")},
                               {9, PresenceStatusInfo(1, L"Offline")},
                               {7, PresenceStatusInfo(2, L"Busy")},
                               {6, PresenceStatusInfo(2, L"Available")}};

TEST_F(InstantPresenceWindowTest, TheWindowWaitsHiddenAndShowsTheFirstReport) {
  InstantPresenceWindow* shown = request(carla());
  ASSERT_NE(nullptr, shown);
  EXPECT_TRUE(names_.errors.empty());
  EXPECT_FALSE(shown->IsWindowVisible());
  EXPECT_TRUE(subscribed(L"sip:carla@demo.quenby.test", controller()));
  EXPECT_TRUE(manager().isWaitingContact(carla()));

  // The controller is called directly and nothing is pumped before the checks, so a report that is
  // not automatic must show the window within this call.
  controller()->onPresenceChange(report(kThreeDevices));
  EXPECT_TRUE(shown->IsWindowVisible());
  EXPECT_FALSE(manager().isWaitingContact(carla()));
  EXPECT_TRUE(manager().isManagedContact(carla()));
  EXPECT_EQ(L"Mendes Carla", VRQ::UI::windowTextOf(shown->getNameStatic()));
  // This client, then the mobile, then any other device.
  EXPECT_EQ((std::vector<std::wstring>{L"Carla && Co | Busy", L"  Available #0", L"  Busy #4", L"  Offline #6"}),
            rows());

  // The wait is over: no box comes however long it stays open.
  for (int i = 0; i < 5; ++i) tick();
  recursiveQueue_.runAll();
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(shown, window());
}

TEST_F(InstantPresenceWindowTest, ASecondRequestBeforePresenceIsWarnedAboutAndAfterItBringsTheWindowUp) {
  ASSERT_NE(nullptr, request(carla()));
  EXPECT_EQ(nullptr, request(carla()));
  EXPECT_EQ((std::vector<std::string>{
                "INSTANTPRESENCE_REQUESTEDWARNING_TITLE: INSTANTPRESENCE_REQUESTEDWARNING_TEXT /0"}),
            services_.boxes);
  EXPECT_EQ(1u, viewCount());
  controller()->onPresenceChange(report(kThreeDevices));
  window()->showView(1);
  // The contact is no longer waiting but managed, so null now means that the existing window was
  // reused; the open count stays at 1.
  EXPECT_EQ(nullptr, request(carla()));
  EXPECT_TRUE(window()->IsWindowVisible());
  EXPECT_EQ(1, manager().getOpenWindows());
}

// An automatic presence is shown after the guard delay, unless a newer
// report came first; with the client ini's switch every report is at once.
TEST_F(InstantPresenceWindowTest, AnAutomaticPresenceWaitsForTheGuardDelay) {
  // The third argument marks the status as automatic, which is what makes the controller hold the
  // report back.
  const Devices away = {{5, PresenceStatusInfo(2, L"Away", true)}, {6, PresenceStatusInfo(2, L"Away", true)}};
  const Devices busy = {{5, PresenceStatusInfo(2, L"Busy")}, {6, PresenceStatusInfo(2, L"Busy")}};
  ASSERT_NE(nullptr, request(carla()));
  controller()->onPresenceChange(report(away));
  EXPECT_FALSE(window()->IsWindowVisible());
  passGuardTime();
  EXPECT_TRUE(window()->IsWindowVisible());
  EXPECT_EQ(L"Carla && Co | Away", rows().front());

  controller()->onPresenceChange(report(away));
  controller()->onPresenceChange(report(busy));
  EXPECT_EQ(L"Carla && Co | Busy", rows().front()) << "a manual report at once";
  // Without this the test could not tell a cancelled report from one still pending, which would
  // put "Away" back once the delay ran out.
  passGuardTime();
  EXPECT_EQ(L"Carla && Co | Busy", rows().front()) << "the delayed report was cancelled";

  // The window and controller already exist, so the switch has to take effect on the next report
  // and not just at creation.
  timeout(3, "ImmediatePresenceNotify=true\n");
  controller()->onPresenceChange(report(away));
  EXPECT_EQ(L"Carla && Co | Away", rows().front());
}

TEST_F(InstantPresenceWindowTest, A403EndsTheWaitAndA404ChangesNothing) {
  ASSERT_NE(nullptr, request(carla()));
  VRQ::Net::ServicePackages::Subscription subscription;
  subscription.address = L"sip:carla@demo.quenby.test";
  {
    VRQTest::ScopedCapture capture("ADVUSERLOG");
    controller()->onSubscribeError(subscription, 404);
    EXPECT_TRUE(capture.logger().contains(
        "InstantPresenceController::onSubscribeError, errorCode = 404No action required for the error codes "
        "different from 403."));
  }
  EXPECT_FALSE(window()->IsWindowVisible());
  controller()->onSubscribeError(subscription, 403);
  EXPECT_TRUE(window()->IsWindowVisible());
  EXPECT_EQ(L"This contact does not allow you to see their presence.",
            VRQ::UI::windowTextOf(window()->getInfoStatic()));
  // More ticks than the timeout of 3: the refusal must stay readable until the user closes it.
  for (int i = 0; i < 5; ++i) tick();
  EXPECT_NE(nullptr, window()) << "its wait is over";
}

// No presence in time: the box, and neither the hidden window nor its
// controller stay behind; the contact may be asked for again at once.
TEST_F(InstantPresenceWindowTest, AWaitThatEndsWithoutPresenceLeavesNothingBehind) {
  struct Case {
    int timeout;
    // The tick on which the window goes, one more than the timeout, with negative values counting
    // as 0. A timeout of 3 survives three ticks and ends on the fourth; 0 and -2 both end on the
    // first.
    int ticks;
    Directory::Contact contact;
  };
  Directory::Contact noAddress = carla();
  noAddress.primaryContact.clear();
  for (const Case& c : {Case{3, 4, carla()}, Case{0, 1, carla()}, Case{-2, 1, carla()}, Case{1, 2, noAddress}}) {
    SCOPED_TRACE(c.timeout);
    timeout(c.timeout);
    ASSERT_NE(nullptr, request(c.contact));
    // Taken now because controller() returns null after the close; from then on the pointer is
    // only compared as a registration key.
    const Handler* query = controller();
    // A contact without an address gets a window and a wait but no subscription.
    EXPECT_EQ(!c.contact.primaryContact.empty(), subscribed(c.contact.primaryContact, query));
    for (int i = 1; i < c.ticks; ++i) tick();
    ASSERT_NE(nullptr, window()) << "still waiting";
    // Boxes pass through this queue, so it is run before shown_ is checked; otherwise a box raised
    // too early would go unnoticed.
    recursiveQueue_.runAll();
    EXPECT_TRUE(shown_.empty());
    tick();
    EXPECT_EQ(nullptr, window());
    EXPECT_EQ(nullptr, controller());
    EXPECT_EQ(0u, viewCount());
    EXPECT_EQ(0, manager().getOpenWindows());
    EXPECT_FALSE(manager().isManagedContact(c.contact));
    EXPECT_FALSE(subscribed(c.contact.primaryContact, query));
    // The box appears only when the queue runs, by which time the window and its controller are
    // already gone.
    recursiveQueue_.runAll();
    ASSERT_EQ(1u, shown_.size());
    EXPECT_NE(std::wstring::npos, shown_.front().find(L"No presence information was received"));
    // The next case expects an empty list before its last tick.
    shown_.clear();
  }
  EXPECT_NE(nullptr, request(carla())) << "asked again";
}

TEST_F(InstantPresenceWindowTest, ShowStatesAndTheCloseButton) {
  ASSERT_NE(nullptr, request(carla()));
  const Handler* query = controller();
  {
    VRQTest::ScopedCapture capture;
    // The result is not a success flag: the rejected state 3 gives true, while state 0, which
    // shows the window, gives false.
    EXPECT_TRUE(window()->showView(3));
    EXPECT_TRUE(capture.logger().contains("Invalid show state."));
  }
  EXPECT_FALSE(window()->showView(0));
  EXPECT_TRUE(window()->IsWindowVisible());
  // The click destroys the window, so nothing fetched from window() earlier may be used
  // afterwards.
  click(window()->GetDescendantWindow(InstantPresenceWindow::Id::instantPresenceCloseButton)->GetSafeHwnd());
  EXPECT_EQ(nullptr, window());
  EXPECT_EQ(0, manager().getOpenWindows());
  EXPECT_FALSE(subscribed(L"sip:carla@demo.quenby.test", query));
}

TEST_F(InstantPresenceWindowTest, TheWindowIsDrawnAsItsReferencePicture) {
  // Set up before the window is made and kept until the comparison, so that creation and painting
  // both happen under it.
  VRQTest::ReferenceLook look;
  ASSERT_NE(nullptr, request(carla()));
  controller()->onPresenceChange(report(kThreeDevices));
  // Paints the pending region at once, so the picture is not compared with a half-drawn window.
  window()->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window()->m_hWnd, QUENBY_BUDDYLIST_DATA, "instant-presence.png"));
}

}  // namespace
}  // namespace dialogtest
