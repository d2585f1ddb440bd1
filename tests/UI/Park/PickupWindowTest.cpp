// The call-pickup window over its controller and the pickup manager, with
// the manager fed as the service would feed it, the wall clock of the
// first-seen times held still, the ad-hoc time-out on the manual timer
// clock, and the pickup dialog run modally through the view manager.

#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Calls/CallPickupController.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "Controls/WindowText.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "UI/Park/CallPickupDialog.h"
#include "UI/Park/CallPickupWindow.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "support/DefaultTheme.h"
#include "support/Lines.h"
#include "support/ManualActionQueue.h"
#include "support/ManualTimerClock.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ViewHost.h"
#include "vrqdata/CallPickupManager.h"
#include "vrqdata/NetworkConfig.h"
#include "vrqdata/NetworkPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace pickupwindowtest {
namespace {

using VRQ::Controller::CallPickupController;
using VRQ::Data::CallPickupEntry;
using VRQ::Data::CallPickupManager;
using VRQ::Data::PickupGroupInfo;
using VRQ::UI::CallPickupDialog;
using VRQ::UI::CallPickupWindow;
using VRQTest::Lines;

// Boxes and requests as lines; the dialog runs through the test's view
// manager; the wall clock says what the test sets.
struct Services : VRQ::Controller::ParkPickupServices {
  // Both pointers are borrowed from the fixture, which sets them before a controller is made. The
  // overrides below use views without a test for null.
  VRQ::UI::ViewManager* views = nullptr;
  VRQ::ActionQueue* queue = nullptr;
  Lines lines;
  std::tm now{};
  bool moreWindows = true;

  VRQ::ActionQueue* mainQueue() override { return queue; }
  // Seconds an ad-hoc answer stays listed. The time-out test advances its clock by 29 and then by
  // 1, so this number and those steps have to change together.
  int callPickupTimeout() override { return 30; }
  std::tm localTime() override { return now; }
  unsigned long createView(unsigned long id, void* data, bool dock) override {
    return views->createView(id, data, dock);
  }
  int showModalDialog(unsigned long id, VRQ::Controller::IController* owner, void* data) override {
    return views->showModalDialog(id, owner, data);
  }
  // Turning moreWindows off plays the case where the limit on open windows has been reached.
  bool canOpenMoreWindows(int) override { return moreWindows; }
  void showTooManyOpenWindowsBox() override { lines.push_back("too many windows"); }
  void infoBox(const std::wstring& key, const std::wstring& title, int) override {
    // The key is recorded as it is, untranslated, so expected lines hold names such as
    // CALLPICKUP_INFO_OBSOLETE_ERROR. infoBoxText below records a finished sentence instead.
    lines.push_back("box " + VRQ::toUtf8(key) + " / " + VRQ::toUtf8(title));
  }
  void infoBoxText(const std::wstring& text, const std::wstring& title, int) override {
    lines.push_back("box " + VRQ::toUtf8(text) + " / " + VRQ::toUtf8(title));
  }
  int messageBox(VRQ::Controller::IController*, const std::wstring& text, const std::wstring& title, int, int,
                 unsigned) override {
    // Starts with another word than the info boxes do, so a test can tell which kind of box was
    // asked for.
    lines.push_back("message " + VRQ::toUtf8(text) + " / " + VRQ::toUtf8(title));
    return 0;
  }
};

CallPickupEntry ringing(const wchar_t* id, const wchar_t* name, const wchar_t* callee,
                        const wchar_t* group = L"sales", int adHoc = CallPickupEntry::GroupCall) {
  CallPickupEntry e;
  e.callId = id;
  e.dialogId = id;
  e.remoteAddress = std::wstring(L"sip:") + id + L"@example.test";
  e.displayName = name;
  e.calleeAddress = callee;
  // Only a group call carries a group. For a directed or targeted one the argument is dropped,
  // whatever was passed.
  e.groupName = adHoc == CallPickupEntry::GroupCall ? group : L"";
  e.adHoc = adHoc;
  return e;
}

// Makes a group with a single alias. An active group is one of the user's own, whose calls can be
// listed at once; one that is not active has to be asked for with a directed request.
PickupGroupInfo group(const wchar_t* name, const wchar_t* text, const wchar_t* number, const wchar_t* alias,
                      bool active) {
  PickupGroupInfo g;
  g.name = name;
  g.displayText = text;
  g.dirNumber = number;
  g.aliases = {alias};
  g.active = active;
  return g;
}

// The rights of one test, by the service package's values.
std::shared_ptr<VRQ::Data::ServicePackage> rights(bool groupPickup, bool directed, bool targeted) {
  // A new package is built for each call and all three values are written out, 0 as well as 1, so
  // nothing depends on what a missing value would mean.
  auto p = std::make_shared<VRQ::Data::ServicePackage>(VRQ::Data::ServicePackage::CallPickup, true);
  p->setValue(L"GroupPickup", groupPickup ? L"1" : L"0");
  p->setValue(L"DirectedPickup", directed ? L"1" : L"0");
  p->setValue(L"TargetedPickup", targeted ? L"1" : L"0");
  return p;
}

std::tm at(int hour, int minute, int second) {
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 appear in the rows as year 26 and
  // month 12.
  t.tm_year = 126;
  t.tm_mon = 11;
  t.tm_mday = 15;
  t.tm_wday = 2;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

// Each row of a list, "|" between cells: the call list's caller, callee and
// first-seen time; the group list's image index and group text.
Lines rows(const VRQ::UI::SkinGrid& grid) {
  Lines out;
  for (unsigned r = 0; r < grid.getItemCount(); ++r) {
    std::string line;
    for (unsigned c = 0; c < grid.getColumnCount(); ++c) {
      VRQ::UI::SkinGrid::SubItem* cell = grid.getItem(static_cast<int>(r))->getSubItem(c);
      if (c > 0) line += "|";
      // The number of columns tells the two lists apart. The group list has two, and the first
      // holds a picture, so its image index is written, as in 1|Sales desk. The call list has
      // three, all of them text.
      line += c == 0 && grid.getColumnCount() == 2 ? std::to_string(cell->getImageIndex()) : VRQ::toUtf8(cell->getText());
    }
    out.push_back(line);
  }
  return out;
}

class PickupWindowTest : public ::testing::Test {
 protected:
  PickupWindowTest() {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    VRQTest::useDefaultTheme(theme_);
    // The view manager has to exist before the views are registered with it and before its pointer
    // is given to services_ and to the dialog helpers.
    views_.reset(new VRQ::UI::ViewManager(&host_, VRQ::Skin::SkinManager::instance()));
    VRQ::UI::registerCallPickupViews(*views_);
    VRQ::setUIUtilsServices(views_.get(), &recursive_);
    services_.views = views_.get();
    services_.queue = &host_.queue;
    services_.now = at(19, 30, 5);
    CallPickupManager& m = manager();
    m.initInstance();
    // Requests end up here instead of going out to a service. Returning true says that the request
    // was sent; an answer comes only when a test calls onAdHocPickupInfo.
    m.setRequestSender([this](const std::wstring& target, bool directed) {
      requests_.push_back((directed ? "directed " : "targeted ") + VRQ::toUtf8(target));
      return true;
    });
    // Chosen so that a typed text can match in several ways: desk is in the texts of two groups,
    // 4100 and shop belong to sales alone, and lab is the one group that is not active.
    m.setPickupGroups({group(L"sales", L"Sales desk", L"4100", L"shop", true),
                       group(L"support", L"Support desk", L"4200", L"help", true),
                       group(L"lab", L"Lab bench", L"4300", L"bench", false)});
    VRQ::Data::NetworkConfig server;
    server.domain = L"example.test";
    prefs().getNetworkPrefs().setNetworkPrefsValues({server}, 0, {}, false, false);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(rights(true, true, true));
  }
  ~PickupWindowTest() override {
    // The dialog helpers hold pointers to members of this fixture, so they are reset before those
    // members go.
    VRQ::setUIUtilsServices(nullptr, nullptr);
    // Views go before controllers, since a window is built over its controller. The view manager
    // itself is released last of the three.
    views_->destroyAllViews();
    views_->destroyAllControllers();
    views_.reset();
    // Work left by the teardown, as messages or in the queue, is run here while the services and
    // the host still exist.
    VRQTest::pumpUntilIdle();
    host_.queue.runAll();
    VRQTest::leaveDefaultTheme();
    // The pickup manager is a singleton that outlives the test, and the sender it was given
    // captures this fixture.
    manager().setRequestSender(nullptr);
  }
  static CallPickupManager& manager() { return CallPickupManager::instance(); }
  static VRQ::Data::PreferencesManager& prefs() { return VRQ::Data::PreferencesManager::instance(); }

  // The window and its controller as the view manager pairs them; floating.
  void open() {
    VRQ::UI::ViewKind kind;
    // Captures this because the controller works over services_, which has to outlive it; the
    // destructor destroys the controllers in its body, before any member goes.
    kind.makeController = [this](const VRQ::UI::ViewCreation&) -> VRQ::Controller::IController* {
      return new CallPickupController(VRQ::Controller::ClientData::ofRun(), &services_);
    };
    kind.makeView = [](const VRQ::UI::ViewCreation& c) -> VRQ::UI::IManagedView* {
      return new CallPickupWindow(static_cast<CallPickupController*>(c.controller), nullptr);
    };
    views_->registerViewKind(CallPickupWindow::Id::callPickupWindowID, kind);
    ASSERT_NE(views_->createView(CallPickupWindow::Id::callPickupWindowID, nullptr, false),
              VRQ::UI::ViewManager::INVALID_VIEW_ID);
    // The tests reach into the window's controls, so they need its real type and not the view
    // interface. A failed cast is caught by the check below.
    window_ = dynamic_cast<CallPickupWindow*>(views_->getView(CallPickupWindow::Id::callPickupWindowID));
    ASSERT_NE(window_, nullptr);
  }
  // The back-to-groups button takes its place (else it is collapsed away).
  bool backShown() { return window_->backToGroupsButton_.getCollapsedState() == VRQ::UI::COLLAPSE_NONE; }
  bool retrieveEnabled() const { return window_->retrieveButton_.IsWindowEnabled() != FALSE; }
  // Hands over the recorded lines and leaves the list empty, so each check sees only what has come
  // since the last one.
  Lines takeLines() {
    Lines out;
    out.swap(services_.lines);
    return out;
  }
  Lines takeRequests() {
    Lines out;
    out.swap(requests_);
    return out;
  }
  // The groups whose texts hold `text` listed, as the typed text lists them.
  void listGroupsWith(const std::wstring& text) {
    // An exact number or alias opens or asks for its group straight away, so callers pass only
    // part of a group's text. The group list then comes up even for a single match, as with Lab
    // ben.
    window_->onCallPickupWithId(text);
    ASSERT_FALSE(window_->callListOnTop());
  }
  void selectGroup(int row) { window_->groupList_.setSelected(row); }

  VRQTest::ThemeListener theme_;
  VRQTest::ViewHost host_;
  VRQTest::ManualActionQueue recursive_;
  // Built over host_ and so declared after it.
  std::unique_ptr<VRQ::UI::ViewManager> views_;
  Services services_;
  Lines requests_;
  CallPickupWindow* window_ = nullptr;
};

TEST_F(PickupWindowTest, OpeningListsTheActiveGroupsCallsAndUpdatesKeepRowsAndTheirTimes) {
  // The manager gets these calls before the window exists, so the first check shows that opening
  // reads what is already there and does not wait for the next update.
  manager().setGroupPickupCalls({ringing(L"p1", L"Frank", L"sip:ida@example.test"),
                                 ringing(L"p2", L"", L"sip:joe@example.test", L"support")});
  open();
  EXPECT_EQ(rows(window_->callList_), (Lines{"Frank|sip:ida@example.test|12/15/26 19:30:05",
                                             "sip:p2@example.test|sip:joe@example.test|12/15/26 19:30:05"}));
  EXPECT_TRUE(window_->callListOnTop());
  EXPECT_EQ(window_->mode(), CallPickupWindow::AllActiveGroups);
  EXPECT_FALSE(backShown()) << "nothing to go back to";
  EXPECT_FALSE(retrieveEnabled()) << "no call chosen yet";
  window_->callList_.setSelected(0);
  EXPECT_TRUE(retrieveEnabled());

  // The same calls again a minute later, less p2, plus p3: rows and times stay,
  // p2 goes, p3 comes at the end with its own time.
  services_.now = at(19, 31, 5);
  manager().setGroupPickupCalls({ringing(L"p1", L"Frank", L"sip:ida@example.test"),
                                 ringing(L"p3", L"Gail", L"sip:ida@example.test")});
  EXPECT_EQ(rows(window_->callList_), (Lines{"Frank|sip:ida@example.test|12/15/26 19:30:05",
                                             "Gail|sip:ida@example.test|12/15/26 19:31:05"}));
  EXPECT_TRUE(takeLines().empty());
  // Calls of the active groups are listed from what the manager already holds, so neither a
  // request nor a box may appear.
  EXPECT_TRUE(takeRequests().empty());
}

TEST_F(PickupWindowTest, RetrieveOnAGroupFollowsTheRights) {
  // One case of pressing retrieve with a group selected: the rights in force, then the rows,
  // requests, boxes and mode expected afterwards.
  struct Row {
    const char* name;
    int groupRow;  // of "desk": 0 sales (active), 1 support (active, empty)
    bool groupPickup, directed;
    Lines rows;
    Lines requests;
    Lines boxes;
    int mode;
  };
  const Lines frank = {"Frank|sip:ida@example.test|12/15/26 19:30:05"};
  const Row table[] = {
      {"an active group's calls", 0, true, false, frank, {}, {}, CallPickupWindow::OneGroup},
      {"an active group without calls", 1, true, false, {}, {},
       {"box There are no incoming calls for support / CALLPICKUP_INFO_OBSOLETE_TITLE"}, CallPickupWindow::OneGroup},
      {"without group pickup: a directed request that keeps the rows until its answer", 0, false, true, frank,
       {"directed sales"}, {}, CallPickupWindow::AllActiveGroups},
      {"no rights", 0, false, false, frank, {},
       {"box You do not have permission to pickup call for sales. / CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE"},
       CallPickupWindow::AllActiveGroups},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    // Full rights are put back before the common setup, so every row starts alike whatever the
    // previous row took away. The row's own rights follow only after the window is back on the
    // user's groups.
    VRQ::Data::ProvisioningManager::instance().setServicePackage(rights(true, true, true));
    manager().setGroupPickupCalls({ringing(L"p1", L"Frank", L"sip:ida@example.test")});
    // One window serves the whole table. It is opened in the first round, and going back to the
    // groups undoes the mode that the round before left.
    if (window_ == nullptr) open();
    window_->onBackToMyGroupsButton();
    VRQ::Data::ProvisioningManager::instance().setServicePackage(rights(row.groupPickup, row.directed, false));
    listGroupsWith(L"desk");
    ASSERT_EQ(rows(window_->groupList_), (Lines{"1|Sales desk", "1|Support desk"}));
    selectGroup(row.groupRow);
    // Each row is written as image index and text, so the first character is the index. Selecting
    // an active group changes it from 1 to 3.
    EXPECT_EQ(rows(window_->groupList_)[static_cast<std::size_t>(row.groupRow)].substr(0, 1), "3")
        << "the selected active group's image";
    EXPECT_TRUE(retrieveEnabled());
    // With the group list on top the button acts on the selected group. Afterwards the call list
    // is in front with nothing chosen in it, which is why the button must be disabled again.
    window_->onRetrieveButton();
    EXPECT_FALSE(retrieveEnabled());
    EXPECT_TRUE(window_->callListOnTop());
    EXPECT_EQ(rows(window_->callList_), row.rows);
    EXPECT_EQ(takeRequests(), row.requests);
    EXPECT_EQ(takeLines(), row.boxes);
    EXPECT_EQ(window_->mode(), row.mode);
    EXPECT_EQ(backShown(), row.mode != CallPickupWindow::AllActiveGroups);
    // A directed request is left unanswered in the manager, which all rows share. Cancelling it
    // keeps it from touching the next round.
    manager().cancelAdHocRequest();
  }
}

TEST_F(PickupWindowTest, ADirectedAnswerReplacesTheRowsAndGroupUpdatesLeaveItAlone) {
  manager().setGroupPickupCalls({ringing(L"p1", L"Frank", L"sip:ida@example.test")});
  open();
  // Part of the text is enough to list the group. The index 0 differs from the 1 of the active
  // groups.
  listGroupsWith(L"Lab ben");
  ASSERT_EQ(rows(window_->groupList_), (Lines{"0|Lab bench"}));
  selectGroup(0);
  window_->onRetrieveButton();
  EXPECT_EQ(takeRequests(), (Lines{"directed lab"})) << "the group is not the user's: asked for";
  EXPECT_EQ(rows(window_->callList_).size(), 1u) << "rows stay until the answer";
  // Plays the service's answer to the request above, naming the same target, lab. The last
  // argument is true for a directed answer and false for a targeted one.
  manager().onAdHocPickupInfo({ringing(L"d1", L"Hank", L"sip:kim@example.test", L"", CallPickupEntry::Directed)},
                              L"lab", true);
  EXPECT_EQ(window_->mode(), CallPickupWindow::AdHocAnswer);
  EXPECT_EQ(window_->target(), L"lab");
  EXPECT_EQ(rows(window_->callList_), (Lines{"Hank|sip:kim@example.test|12/15/26 19:30:05"}));
  EXPECT_TRUE(backShown());
  // This group call must not appear while the directed answer is on show, but the manager still
  // takes it in. Going back to the groups lists it at once, without another update.
  manager().setGroupPickupCalls({ringing(L"p5", L"Ivy", L"sip:ida@example.test")});
  EXPECT_EQ(rows(window_->callList_), (Lines{"Hank|sip:kim@example.test|12/15/26 19:30:05"}));
  window_->onBackToMyGroupsButton();
  EXPECT_EQ(rows(window_->callList_), (Lines{"Ivy|sip:ida@example.test|12/15/26 19:30:05"}));
  EXPECT_FALSE(window_->adHocTimerPending()) << "group calls do not grow old";
  EXPECT_FALSE(backShown());
}

// Typed text is tried against the groups first. One match opens the group or asks for it, several
// are listed for a choice, and a text that fits no group is taken as a user.
TEST_F(PickupWindowTest, ATypedIdResolvesToAGroupOrATargetedRequest) {
  struct Row {
    const char* name;
    const wchar_t* typed;
    bool targeted;
    Lines requests;
    Lines groups;
    Lines boxes;
    int mode;
  };
  const Lines none;
  const Row table[] = {
      {"a group's number", L"4100", true, none, none, none, CallPickupWindow::OneGroup},
      {"a group's alias", L"Shop", true, none, none, none, CallPickupWindow::OneGroup},
      {"another group's number", L"4300", true, {"directed lab"}, none, none, CallPickupWindow::AllActiveGroups},
      {"an unknown user", L"ida", true, {"targeted ida@example.test"}, none, none, CallPickupWindow::AllActiveGroups},
      {"a user with a domain", L"ida@other.test", true, {"targeted ida@other.test"}, none, none,
       CallPickupWindow::AllActiveGroups},
      {"several groups", L"desk", true, none, {"1|Sales desk", "1|Support desk"}, none,
       CallPickupWindow::AllActiveGroups},
      {"a user without the right", L"ida", false, none, none,
       {"box You do not have permission to pickup call for ida. / CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE"},
       CallPickupWindow::AllActiveGroups},
  };
  manager().setGroupPickupCalls({ringing(L"p1", L"Frank", L"sip:ida@example.test")});
  open();
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    VRQ::Data::ProvisioningManager::instance().setServicePackage(rights(true, true, row.targeted));
    // Clears away the mode and the group list of the previous row, so that the expected mode can
    // only come from the text typed next.
    window_->onBackToMyGroupsButton();
    window_->onCallPickupWithId(row.typed);
    EXPECT_EQ(takeRequests(), row.requests);
    EXPECT_EQ(rows(window_->groupList_), row.groups);
    // The group list is in front exactly in the rows that expect groups; otherwise the call list
    // must stay on top.
    EXPECT_EQ(window_->callListOnTop(), row.groups.empty());
    EXPECT_EQ(takeLines(), row.boxes);
    EXPECT_EQ(window_->mode(), row.mode);
    if (row.mode == CallPickupWindow::OneGroup) {
      // The target is the group's name, not what was typed: 4100 and Shop both lead to sales.
      EXPECT_EQ(window_->target(), L"sales");
    }
    // Rows that sent a request leave it unanswered, and the next row must not start with it
    // pending.
    manager().cancelAdHocRequest();
  }
}

TEST_F(PickupWindowTest, AdHocCallsGrowObsoleteAfterTheIniTimeOut) {
  // Created before the request, so that the timer started by the answer already runs on this
  // clock.
  VRQTest::ManualTimerClock clock;
  open();
  window_->onCallPickupWithId(L"ida");
  ASSERT_EQ(takeRequests(), (Lines{"targeted ida@example.test"}));
  const std::vector<CallPickupEntry> answer = {
      ringing(L"t1", L"Hank", L"sip:ida@example.test", L"", CallPickupEntry::Targeted)};
  manager().onAdHocPickupInfo(answer, L"ida@example.test", false);
  EXPECT_EQ(rows(window_->callList_).size(), 1u);
  ASSERT_TRUE(window_->adHocTimerPending());

  // Of the 30 seconds that callPickupTimeout gives, 29 have passed, so nothing may be queued. The
  // next second completes the time.
  clock.advance(ACE_Time_Value(29));
  EXPECT_EQ(host_.queue.runAll(), 0u) << "not yet";
  clock.advance(ACE_Time_Value(1));
  // Waits for the time-out to reach the queue instead of taking it to be there as soon as advance
  // returns.
  ASSERT_TRUE(host_.queue.waitForFunctors(1));
  host_.queue.runOne();  // the time-out: the rows go, the box is queued behind it
  EXPECT_TRUE(rows(window_->callList_).empty());
  EXPECT_TRUE(takeLines().empty()) << "the box comes after the handler";
  host_.queue.runAll();
  EXPECT_EQ(takeLines(), (Lines{"box CALLPICKUP_INFO_OBSOLETE_ERROR / CALLPICKUP_INFO_OBSOLETE_TITLE"}));

  // Asking again lists the same call afresh.
  services_.now = at(19, 40, 0);
  window_->onCallPickupWithId(L"ida");
  manager().onAdHocPickupInfo(answer, L"ida@example.test", false);
  EXPECT_EQ(rows(window_->callList_), (Lines{"Hank|sip:ida@example.test|12/15/26 19:40:00"}));
}

TEST_F(PickupWindowTest, PickingUpWhileNoWindowMayOpenKeepsTheRow) {
  manager().setGroupPickupCalls({ringing(L"p1", L"Frank", L"sip:ida@example.test")});
  open();
  // The limit is met only when the call is picked up, after the window itself has opened. The
  // refusal must leave the row there so that the person can try again.
  services_.moreWindows = false;
  window_->callList_.setSelected(0);
  window_->onRetrieveButton();
  EXPECT_EQ(takeLines(), (Lines{"too many windows"}));
  EXPECT_EQ(rows(window_->callList_).size(), 1u);
}

TEST_F(PickupWindowTest, AFailedRequestShowsTheUnsuccessfulBox) {
  // Takes the place of the fixture's sender, so nothing is added to requests_. Returning false
  // reports that the request could not be sent.
  manager().setRequestSender([](const std::wstring&, bool) { return false; });
  open();
  window_->onCallPickupWithId(L"ida");
  EXPECT_EQ(takeLines(),
            (Lines{"message The pickup request could not be sent. / CALLPICKUP_EMPTY_CALL_LIST_ERROR_TITLE"}));
  // A request that failed to go out leaves the window on the user's own groups.
  EXPECT_EQ(window_->mode(), CallPickupWindow::AllActiveGroups);
}

TEST_F(PickupWindowTest, AWindowWithARingingGroupCallIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  // Applied again now that the look is in place, and before open, so that the window is built
  // under both.
  VRQTest::useDefaultTheme(theme_);
  manager().setGroupPickupCalls({ringing(L"p1", L"Frank Ringer", L"sip:ida@example.test")});
  open();
  window_->callList_.setSelected(0);
  EXPECT_FALSE(window_->showView(0));
  window_->UpdateWindow();
  VRQTest::pumpUntilIdle();
  // The window was opened floating, so the picture is taken of the frame around it and not of the
  // view alone.
  EXPECT_TRUE(look.drawnAsReference(window_->getUndockFrame().m_hWnd, QUENBY_UIPARK_DATA, "call-pickup.png"));
}

// The pickup dialog as the another-retrieve button runs it: each step acts
// on the open dialog as a person would.
class PickupDialogTest : public PickupWindowTest {
 protected:
  PickupDialogTest() {
    answer_.reset(new win::ScopedModalAnswer([this](win::ModalLoop& loop) {
      // Another kind of modal window gives null here; it gets no step and is simply ended with -1
      // below.
      auto* dialog = dynamic_cast<CallPickupDialog*>(CWnd::FromHandlePermanent(loop.window()));
      if (dialog != nullptr && step_) step_(*dialog);
      if (!loop.hasEnded()) loop.end(-1);
    }));
  }
  // Removed before the base fixture destroys the views, so that no modal loop started later can
  // reach this object.
  ~PickupDialogTest() override { answer_.reset(); }
  static void type(CallPickupDialog& d, const wchar_t* text) { d.edit_.SetWindowText(text); }
  // Sends the dialog the message a real click produces, with the control id and BN_CLICKED packed
  // in wParam and the button's handle in lParam. This goes through the message map, so the wiring
  // of the button is tested along with its handler.
  static void click(CallPickupDialog& d, int id) {
    d.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(d.GetSafeHwnd(), id)));
  }
  // A key pressed in the dialog's field, as the message loop hands it on.
  static void key(CallPickupDialog& d, WPARAM code) {
    d.edit_.SetFocus();
    MSG msg{d.edit_.GetSafeHwnd(), WM_KEYDOWN, code, 1, 0, {}};
    // MFC first offers the key to the windows around the field, which is where a dialog can take
    // Enter or Escape. Only a key that nobody took is dispatched to the field. Sending WM_KEYDOWN
    // to the field directly would skip that step.
    if (!AfxPreTranslateMessage(&msg)) ::DispatchMessageW(&msg);
  }
  std::function<void(CallPickupDialog&)> step_;
  std::unique_ptr<win::ScopedModalAnswer> answer_;
};

TEST_F(PickupDialogTest, TheResultCodesAndTheTextAsTyped) {
  struct Row {
    const char* name;
    const wchar_t* typed;
    std::function<void(CallPickupDialog&)> end;
    int result;
    const wchar_t* text;
  };
  const Row table[] = {
      {"OK", L"ida", [](CallPickupDialog& d) { click(d, CallPickupDialog::OK_BUTTON); }, 0, L"ida"},
      {"OK with nothing typed", L"", [](CallPickupDialog& d) { click(d, CallPickupDialog::OK_BUTTON); }, 0, L""},
      {"spaces kept", L" ida ", [](CallPickupDialog& d) { click(d, CallPickupDialog::OK_BUTTON); }, 0, L" ida "},
      {"Cancel", L"ida", [](CallPickupDialog& d) { click(d, CallPickupDialog::CANCEL_BUTTON); }, 1, L"untouched"},
      {"the close box", L"ida", [](CallPickupDialog& d) { d.SendMessage(WM_CLOSE); }, 1, L"untouched"},
      // The keyboard in the field: Enter is OK, Escape is Cancel.
      {"Enter", L"ida", [](CallPickupDialog& d) { key(d, VK_RETURN); }, 0, L"ida"},
      {"Escape", L"ida", [](CallPickupDialog& d) { key(d, VK_ESCAPE); }, 1, L"untouched"},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    // Starts with a text no row types, so a dialog that wrote nothing can be told from one that
    // did.
    std::wstring text = L"untouched";
    bool titled = false;
    // Refers to locals of this round, which is sound because the step runs only while
    // showModalDialog below is blocking.
    step_ = [&](CallPickupDialog& d) {
      titled = VRQ::UI::windowTextOf(d) == L"Call Pickup";
      type(d, row.typed);
      row.end(d);
    };
    // The address of text is handed over when the view is created. showModalDialog then gets no
    // data of its own and runs that same dialog, which writes to text on OK.
    ASSERT_NE(views_->createView(CallPickupDialog::VIEW_ID, &text, true), VRQ::UI::ViewManager::INVALID_VIEW_ID);
    // The codes are 0 for OK and 1 for Cancel, the other way round from the park dialog. A result
    // of -1 would mean that the step left the dialog open.
    EXPECT_EQ(views_->showModalDialog(CallPickupDialog::VIEW_ID, nullptr, nullptr), row.result);
    EXPECT_EQ(text, row.text);
    EXPECT_TRUE(titled);
  }
}

TEST_F(PickupDialogTest, TheAnotherRetrieveButtonGoesOnOnlyAfterOk) {
  open();
  step_ = [](CallPickupDialog& d) {
    type(d, L"ida");
    click(d, CallPickupDialog::CANCEL_BUTTON);
  };
  // The first press goes in as the button's own message, so it also shows that the button is wired
  // to its handler. The second one calls the handler directly.
  window_->SendMessage(WM_COMMAND, MAKEWPARAM(CallPickupWindow::Id::callPickupAnotherRetrieveButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(window_->anotherRetrieveButton_.GetSafeHwnd()));
  EXPECT_TRUE(takeRequests().empty()) << "cancelled: nothing asked";
  // The text typed is the same as before, so only the button that closes the dialog can account
  // for the request.
  step_ = [](CallPickupDialog& d) {
    type(d, L"ida");
    click(d, CallPickupDialog::OK_BUTTON);
  };
  window_->onAnotherRetrieveButton();
  EXPECT_EQ(takeRequests(), (Lines{"targeted ida@example.test"}));
}

}  // namespace
}  // namespace pickupwindowtest
