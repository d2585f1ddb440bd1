// The parked-calls window over its controller, with the duration ticked by
// sending the window its timer message (no clock is waited on), and the park
// dialog run modally through the view manager as the call's park command runs it.

#include <gtest/gtest.h>
#include <win/modal.h>
#include <win/testing.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Controller/Calls/ParkDetails.h"
#include "Controller/Calls/ParkListController.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/ResourcesManager.h"
#include "Skin/SkinManager.h"
#include "Controls/WindowText.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "UI/Park/ParkListWnd.h"
#include "UI/Park/ParkingCallDialog.h"
#include "ViewKit/Views/IViewManagerHost.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "support/DefaultTheme.h"
#include "support/Lines.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ThemedViewsTest.h"
#include "support/ViewHost.h"

namespace {

using VRQ::Controller::ParkDetails;
using VRQ::Controller::ParkListController;
using VRQ::UI::ParkListWnd;
using VRQ::UI::ParkingCallDialog;
using VRQTest::Lines;

// Owner handed to the dialog when it runs modally. It ignores the attach and detach notices,
// because the tests judge a run by its result code and the target string.
struct Opener : VRQ::Controller::IController {
  void viewAttached() override {}
  void viewDetached() override {}
};

// Makes a distinct, non-null pointer for each n, such as 0x1010 for 1 and 0x1090 for 9. No
// CallHandler lives there, so the value may be passed on or compared but must never be
// dereferenced.
VRQ::Net::CallHandler* handle(int n) { return reinterpret_cast<VRQ::Net::CallHandler*>(0x1000 + n * 0x10); }

// Writes down retrieve, hangup and box requests in the order they arrive. Recording a hangup ends
// nothing: a call ends when the test notifies its record, as hangUp in the fixture does.
struct Services : VRQ::Controller::ParkPickupServices {
  VRQ::Controller::SessionListenersManager manager;
  std::vector<ParkDetails*> records;
  Lines lines;
  std::wstring nick;
  VRQ::Controller::SessionListenersManager& sessions() override { return manager; }
  void watchUsers(VRQ::Data::IWatchedUserEventListener*, bool) override {}
  void registerCallEventListener(VRQ::Net::CallHandler*, VRQ::Net::ICallEventListener* l) override {
    // The controller registers a listener for the call it is adding, and keeping that pointer is
    // how the tests reach a record they did not make themselves. The cast holds only as long as
    // ParkDetails is the one kind of listener registered through this service.
    records.push_back(static_cast<ParkDetails*>(l));
  }
  void retrieveCall(VRQ::Net::CallHandler*, int) override { lines.push_back("retrieve"); }
  void hangupCall(VRQ::Net::CallHandler*) override { lines.push_back("hangup"); }
  std::wstring ownDisplayName() override { return L"Me Myself"; }
  std::wstring nickName(const VRQ::Net::RemotePartyInfo&) override { return nick; }
  int messageBox(VRQ::Controller::IController*, const std::wstring& text, const std::wstring&, int, int,
                 unsigned) override {
    // The copy narrows one wchar_t to one char, so expected lines should be plain ASCII.
    lines.push_back("box " + std::string(text.begin(), text.end()));
    return 0;
  }
};

// Reads the text the grid holds, whether or not it has been painted yet. The row must exist, since
// the item is used without a test for null.
std::wstring cell(const ParkListWnd& w, int row, int column) {
  return w.grid_.getItem(row)->getSubItem(static_cast<unsigned>(column))->getText();
}

class ParkWindowsTest : public VRQTest::ThemedViewsTest {
 protected:
  ParkWindowsTest() {
    VRQ::Data::ResourcesManager::instance().setResourcesPath(VRQ::getInstallationPath() + L"/lang");
    VRQ::Data::ResourcesManager::instance().loadResourceFile(false);
    // The views are opened before the registration because that line dereferences views_.
    openViews();
    VRQ::UI::registerParkListViews(*views_);
  }
  ~ParkWindowsTest() override {
    // Calls still parked are ended before the views close, while the controller can still take the
    // notices. The fixture's hangUp cannot be used here, because it erases from the very vector
    // this loop walks.
    for (ParkDetails* record : services_.records) {
      record->onHangUp(0);
      record->onCallDone();
    }
    closeViews();
  }

  // The park list and its window as the view manager pairs them, skinned.
  void openList() {
    VRQ::UI::ViewKind kind;
    // The controller works over the fixture's own services_, so the lambda captures this and the
    // fixture has to outlive whatever the view manager makes from it.
    kind.makeController = [this](const VRQ::UI::ViewCreation&) -> VRQ::Controller::IController* {
      return new ParkListController(&services_);
    };
    kind.makeView = [](const VRQ::UI::ViewCreation& c) -> VRQ::UI::IManagedView* {
      // The downcast is sound because the controller factory of this same kind makes nothing but a
      // ParkListController.
      return new ParkListWnd(static_cast<ParkListController*>(c.controller), c.newId);
    };
    views_->registerViewKind(ParkListController::kViewId, kind);
    // Creating the view runs both factories, so the kind has to be registered first. A failed
    // ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(views_->createView(ParkListController::kViewId, nullptr, false), VRQ::UI::ViewManager::INVALID_VIEW_ID);
    window_ = dynamic_cast<ParkListWnd*>(views_->getView(ParkListController::kViewId));
    controller_ = static_cast<ParkListController*>(views_->getController(ParkListController::kViewId));
    ASSERT_NE(window_, nullptr);
  }
  // Adds a call through the controller and returns the record that registerCallEventListener
  // caught while addEntry ran, so it relies on the registration happening inside that call.
  // openList must come first, as controller_ is null until then. The assisted user, when given, is
  // the one the list shows as callee.
  ParkDetails* park(int n, const wchar_t* address, const wchar_t* display, const wchar_t* assisted = L"") {
    VRQ::Net::INewCallListener::CallDetails d;
    d.remoteParty = VRQ::Net::RemotePartyInfo(address, display);
    d.remoteParty.setAssistedUser(assisted);
    controller_->addEntry(handle(n), d);
    return services_.records.back();
  }
  // Plays the end of a call as its listener hears it: the hang-up, then the call being done. The
  // record is then taken off the list so that the destructor does not notify it a second time.
  // After onCallDone the pointer is only compared, never followed, so the record need not exist
  // any more. It must still be listed, because erase needs a valid position.
  void hangUp(ParkDetails* record) {
    record->onHangUp(0);
    record->onCallDone();
    services_.records.erase(std::find(services_.records.begin(), services_.records.end(), record));
  }
  // SendMessage returns after the handler has run, so a cell read on the next line already shows
  // the new duration.
  void tick() { window_->SendMessage(WM_TIMER, ParkListWnd::kDurationTimer, 0); }
  // IsWindowVisible looks at the visible style, so a window that is minimised or covered by others
  // still counts as shown. Tests that care about those states check them separately.
  bool shown() const { return ::IsWindowVisible(window_->GetSafeHwnd()) != FALSE; }

  Opener opener_;
  Services services_;
  ParkListController* controller_ = nullptr;
  ParkListWnd* window_ = nullptr;
};

TEST_F(ParkWindowsTest, TheFirstCallBringsTheWindowUpAndTheDurationCountsTicksWithoutTheDay) {
  openList();
  EXPECT_FALSE(shown());
  EXPECT_TRUE(window_->showView(0) == false && !shown()) << "an empty list stays hidden";
  ParkDetails* first = park(1, L"sip:zed@example.test", L"Zed");
  EXPECT_TRUE(shown());
  ASSERT_EQ(window_->grid_.getItemCount(), 1u);
  EXPECT_EQ(cell(*window_, 0, ParkListWnd::DURATION), L"00:00:00");
  tick();
  EXPECT_EQ(cell(*window_, 0, ParkListWnd::DURATION), L"00:00:01");
  // The count starts at 1 because one tick has already been sent, which makes 25 * 3600 = 90000
  // ticks in all. Taking off a day of 86400 leaves 3600 seconds, shown as one hour.
  for (int i = 1; i < 25 * 3600; ++i) tick();
  EXPECT_EQ(cell(*window_, 0, ParkListWnd::DURATION), L"01:00:00");
  hangUp(first);
  EXPECT_EQ(window_->grid_.getItemCount(), 0u);
  EXPECT_FALSE(shown()) << "the last row gone, the window hides";
  // The list is empty again, yet this argument is answered with true, where showView(0) on the
  // empty list gave false.
  EXPECT_EQ(window_->showView(7), true);
}

// A call parked comes by itself: while the person types in another window
// the list comes to the front and leaves the keyboard there; with no window
// in use it comes in front with the keyboard. Minimised, it is restored.
TEST_F(ParkWindowsTest, ACallParkedBringsTheListForwardWithoutTakingTheKeyboardInUse) {
  const struct {
    const char* name;
    bool typing;
    bool minimised;
  } cases[] = {{"another window in use", true, false},
               {"another window in use, the list minimised", true, true},
               {"no window in use", false, false}};
  // Each round opens its own list and destroys it at the end, so the activation and window state
  // left by one case cannot decide the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    openList();
    CWnd typing;
    if (c.typing) {
      ASSERT_TRUE(typing.CreateEx(0, AfxRegisterWndClass(0), L"typing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300,
                                  200, nullptr, nullptr));
      // The window is made the foreground one and given the focus explicitly, because the checks
      // below compare the active, foreground and focus windows one by one.
      typing.SetForegroundWindow();
      typing.SetFocus();
    }
    std::vector<ParkDetails*> parked;
    if (c.minimised) {
      // An empty list stays hidden, so a first call has to bring the window up before it can be
      // minimised.
      parked.push_back(park(9, L"sip:ann@example.test", L"Ann"));
      window_->ShowWindow(SW_SHOWMINNOACTIVE);
      // Whatever the first call and the minimising did to the activation, the case must begin with
      // the other window in use.
      if (c.typing) typing.SetForegroundWindow();
      ASSERT_TRUE(window_->IsIconic());
    }
    parked.push_back(park(1, L"sip:zed@example.test", L"Zed"));
    // Lets messages still waiting be handled before the order and activation of the windows are
    // read.
    VRQTest::pumpUntilIdle();
    EXPECT_TRUE(shown());
    EXPECT_FALSE(window_->IsIconic());
    // With a null parent, GetTopWindow gives the top-level window highest in the z-order. That
    // need not be the active one: in the typing cases the list is on top while the other window
    // stays active.
    EXPECT_EQ(window_->m_hWnd, ::GetTopWindow(nullptr)) << "not in front";
    const HWND inUse = c.typing ? typing.m_hWnd : window_->m_hWnd;
    EXPECT_EQ(inUse, ::GetActiveWindow());
    EXPECT_EQ(inUse, ::GetForegroundWindow());
    if (c.typing) {
      EXPECT_EQ(typing.m_hWnd, ::GetFocus());
    }
    // The calls end while their controller still exists. hangUp also empties services_.records, so
    // neither the next round nor the destructor meets a record whose controller has been
    // destroyed.
    for (ParkDetails* record : parked) hangUp(record);
    if (c.typing) typing.DestroyWindow();
    views_->destroyAllViews();
    views_->destroyAllControllers();
  }
}

TEST_F(ParkWindowsTest, DurationsAreHoursOfTheLastDay) {
  // 86399 is the last second before the wrap. 90000 is 86400 + 3600, so it comes round to one
  // hour, and 3661 is 3600 + 60 + 1, one of each unit.
  const std::pair<unsigned, const wchar_t*> rows[] = {
      {0, L"00:00:00"}, {59, L"00:00:59"}, {3661, L"01:01:01"}, {86399, L"23:59:59"}, {90000, L"01:00:00"}};
  for (const auto& row : rows) EXPECT_EQ(ParkListWnd::formatDuration(row.first), row.second) << row.first;
}

TEST_F(ParkWindowsTest, CallerAndCalleeNames) {
  openList();
  // The service gives this nickname for whichever party it is asked about, so it is set for the
  // first call only. Row 0 must still show it after the clearing, which means that later calls do
  // not rename a row already listed.
  services_.nick = L"Zeddy";
  park(1, L"sip:zed@example.test", L"Zed");
  services_.nick.clear();
  park(2, L"sip:yan@example.test", L"Yan", L"sip:boss@example.test");
  park(3, L"sip:xia@example.test", L"");
  EXPECT_EQ(cell(*window_, 0, ParkListWnd::CALLER), L"Zeddy");
  EXPECT_EQ(cell(*window_, 1, ParkListWnd::CALLER), L"Yan");
  EXPECT_EQ(cell(*window_, 2, ParkListWnd::CALLER), L"xia");
  EXPECT_EQ(cell(*window_, 0, ParkListWnd::CALLEE), L"Me Myself");
  // The assisted user takes the place of the own display name that row 0 shows as its callee.
  EXPECT_EQ(cell(*window_, 1, ParkListWnd::CALLEE), L"sip:boss@example.test");
}

TEST_F(ParkWindowsTest, ButtonsActOnTheSelectedRowAndActivatingARowRetrievesIt) {
  openList();
  park(1, L"sip:zed@example.test", L"Zed");
  window_->OnRetrieveButtonClicked();
  window_->OnHangupButtonClicked();
  EXPECT_TRUE(services_.lines.empty()) << "no row selected: nothing";
  window_->onParkedCallSelected(1);
  window_->OnHangupButtonClicked();
  // A bare NMHDR carries no item index, so the row to retrieve has to come from the selection made
  // above. Going through WM_NOTIFY also checks that the grid's notification is wired to the
  // window.
  NMHDR activate{window_->grid_.GetSafeHwnd(), ParkListWnd::Id::parkListGrid, static_cast<UINT>(LVN_ITEMACTIVATE)};
  window_->SendMessage(WM_NOTIFY, ParkListWnd::Id::parkListGrid, reinterpret_cast<LPARAM>(&activate));
  EXPECT_EQ(services_.lines, (Lines{"hangup", "retrieve"}));
}

TEST_F(ParkWindowsTest, TheFeatureButtonsFollowTheFeaturesAsTheyChange) {
  openList();
  auto package = std::make_shared<VRQ::Data::ServicePackage>(0x20u | 0x400u, true);
  VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
  // Replacing the package and announcing it are two steps. The test makes the announcement itself,
  // through the controller, before it looks at the buttons.
  controller_->notifyEnabledFeaturesChanged();
  EXPECT_TRUE(window_->imButton_.IsWindowEnabled());
  EXPECT_FALSE(window_->sendFileButton_.IsWindowEnabled());
  EXPECT_TRUE(window_->retrieveButton_.IsWindowEnabled());
  // The second package shares no bit with the first. One button therefore goes from enabled to
  // disabled and another the opposite way, which shows that the states are worked out anew and not
  // merely switched on.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(0x40u, true));
  controller_->notifyEnabledFeaturesChanged();
  EXPECT_FALSE(window_->imButton_.IsWindowEnabled());
  EXPECT_TRUE(window_->sendFileButton_.IsWindowEnabled());
  EXPECT_TRUE(window_->transferButton_.IsWindowEnabled());
}

TEST_F(ParkWindowsTest, TheListWithTwoParkedCallsIsDrawnAsItsReferencePicture) {
  // The look and the theme are set up before openList, so that the window is built and painted
  // under them.
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme_);
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(0x20u | 0x40u | 0x400u, true));
  openList();
  park(1, L"sip:zed@example.test", L"Zed Parker");
  // Parking the second call between the two ticks gives the rows different durations, two seconds
  // and one.
  tick();
  park(2, L"sip:yan@example.test", L"Yan Holder", L"sip:boss@example.test");
  tick();
  window_->onParkedCallSelected(1);
  ::UpdateWindow(window_->GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(window_->GetSafeHwnd(), QUENBY_UIPARK_DATA, "park-list.png"));
}

// The dialog run as the call's park command runs it, each step on the open dialog.
class ParkingDialogTest : public ParkWindowsTest {
 protected:
  ParkingDialogTest() {
    // The answer is called whenever a modal loop runs. It reads step_ at that moment, so it is
    // installed once and run can give each dialog its own step.
    answer_.reset(new win::ScopedModalAnswer([this](win::ModalLoop& loop) {
      if (step_) step_(loop.window());
      // A step that leaves the dialog open would otherwise block the test for good. Ending with
      // -1, a result no test expects, turns that into an ordinary failure.
      if (!loop.hasEnded()) loop.end(-1);
    }));
  }
  // Taken away before anything else is torn down, so that no later modal loop can call back into
  // this fixture.
  ~ParkingDialogTest() override { answer_.reset(); }
  // Blocks until the dialog has closed and returns its result, which the tests expect to be 1 for
  // OK and 0 for Cancel. The step is stored first because it runs inside showModalDialog. target
  // is passed by address and has to live until the call returns.
  int run(std::wstring& target, std::function<void(HWND)> step) {
    step_ = std::move(step);
    return views_->showModalDialog(ParkingCallDialog::Id::parkingCallDialogID, &opener_, &target);
  }
  // FromHandlePermanent finds only a C++ object already attached to the handle and never makes a
  // temporary wrapper, so the cast sees the real dialog. It gives null for a window of another
  // class.
  static ParkingCallDialog* dialog(HWND hwnd) {
    return dynamic_cast<ParkingCallDialog*>(CWnd::FromHandlePermanent(hwnd));
  }
  std::function<void(HWND)> step_;
  std::unique_ptr<win::ScopedModalAnswer> answer_;
};

TEST_F(ParkingDialogTest, TheLotIsCheckedWhenOfferedAndOkParksThere) {
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(0x1u, true));
  std::wstring target = L"untouched";
  // The controls are read inside the step, as they exist only while the dialog is open. Both flags
  // start as the opposite of what is expected, so a step that never ran cannot pass.
  bool lotChecked = false, comboEnabled = true;
  EXPECT_EQ(run(target,
                [&](HWND d) {
                  lotChecked = dialog(d)->generalLotRadio_.GetCheck() == BST_CHECKED;
                  comboEnabled = dialog(d)->userCombo_.IsWindowEnabled() != FALSE;
                  dialog(d)->onOKButtonClicked();
                }),
            1);
  EXPECT_TRUE(lotChecked);
  EXPECT_FALSE(comboEnabled);
  EXPECT_EQ(target, L"");
}

TEST_F(ParkingDialogTest, WithoutTheLotTheUserChoiceIsCheckedAndCancelLeavesTheTarget) {
  std::wstring target = L"untouched";
  // These too start at the wrong values, so that only the step can make the checks hold.
  bool lotVisible = true, userChecked = false;
  EXPECT_EQ(run(target,
                [&](HWND d) {
                  lotVisible = dialog(d)->generalLotRadio_.IsWindowVisible() != FALSE;
                  userChecked = dialog(d)->againstUserRadio_.GetCheck() == BST_CHECKED;
                  dialog(d)->onCancelButtonClicked();
                }),
            0);
  EXPECT_FALSE(lotVisible);
  EXPECT_TRUE(userChecked);
  EXPECT_EQ(target, L"untouched");
}

}  // namespace
