// The park list: its parked calls under rising ids, the records that end
// their entries on the call's events, and the window's actions.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controller/Calls/MakeSessionParams.h"
#include "Controller/Calls/ParkDetails.h"
#include "Controller/Calls/ParkListController.h"
#include "Controller/Calls/ParkPickupServices.h"
#include "Controller/SessionRouting/CallEventProxy.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/StringUtils.h"
#include "support/CaptureLogger.h"
#include "support/Lines.h"

namespace {

using VRQ::Controller::MakeSessionParams;
using VRQ::Controller::ParkDetails;
using VRQ::Controller::ParkListController;
using VRQTest::Lines;

// Handles are only compared, never used.
VRQ::Net::CallHandler* handle(int n) { return reinterpret_cast<VRQ::Net::CallHandler*>(0x1000 + n * 0x10); }
// Undoes the arithmetic of handle() so that request lines can name a call without touching the
// pointer: handle(2) is 0x1020, less 0x1000 is 0x20, divided by 0x10 gives "call2".
std::string name(VRQ::Net::CallHandler* call) {
  return "call" + std::to_string((reinterpret_cast<std::uintptr_t>(call) - 0x1000) / 0x10);
}

// Writes every request as a line; the transfer dialog answers as told.
struct ParkServices : VRQ::Controller::ParkPickupServices {
  // The list enters itself here when it is built and is gone from here once destroyed; the tests
  // read both states back through getParkListController().
  VRQ::Controller::SessionListenersManager manager;
  Lines lines;
  // One pointer per registered record, in the order the entries were added, so back() is the
  // record of the newest entry. These pointers own nothing: a record whose call is done must be
  // taken out, or the fixture's destructor would send events to a freed object.
  std::vector<ParkDetails*> records;
  bool watching = false;
  // What showModalDialog() returns. The default 1 is an ending after which the list sends no
  // transfer.
  int dialogResult = 1;
  std::wstring dialogTarget = L"sip:vic@example.test";
  // Runs inside showModalDialog(), before the result goes back, so a test can change the list
  // while transferCall() is still waiting for the dialog.
  std::function<void()> whileDialogOpen;

  VRQ::Controller::SessionListenersManager& sessions() override { return manager; }
  void watchUsers(VRQ::Data::IWatchedUserEventListener*, bool watch) override { watching = watch; }
  // The downcast has no run-time check. It holds because the listeners handed over in these tests
  // are the ParkDetails records the list makes for its entries.
  void registerCallEventListener(VRQ::Net::CallHandler*, VRQ::Net::ICallEventListener* listener) override {
    records.push_back(static_cast<ParkDetails*>(listener));
  }
  void retrieveCall(VRQ::Net::CallHandler* c, int q) override { put("retrieve " + name(c) + " " + std::to_string(q)); }
  void hangupCall(VRQ::Net::CallHandler* c) override { put("hangup " + name(c)); }
  void transferCall(VRQ::Net::CallHandler* c, const std::wstring& t, bool vm) override {
    put("transfer " + name(c) + " " + VRQ::toUtf8(t) + (vm ? " voice mail" : ""));
  }
  void releaseCall(VRQ::Net::CallHandler* c) override { put("release " + name(c)); }
  void activateIM(const std::wstring& a) override { put("im " + VRQ::toUtf8(a)); }
  void collaborate(const std::wstring& a, int kind) override {
    put("collaborate " + VRQ::toUtf8(a) + " " + std::to_string(kind));
  }
  std::wstring ownDisplayName() override { return L"Me Myself"; }
  std::wstring nickName(const VRQ::Net::RemotePartyInfo&) override { return L""; }
  // The data must point to a MakeSessionParams, since the cast from void* cannot check it. The
  // target is filled in whatever the result will be, so a row with no transfer line shows that the
  // result, and not a missing target, stopped the transfer.
  int showModalDialog(unsigned long viewId, VRQ::Controller::IController*, void* data) override {
    put("dialog " + std::to_string(viewId) + (static_cast<MakeSessionParams*>(data)->parkedCall ? " parked" : ""));
    static_cast<MakeSessionParams*>(data)->targets.push_back(dialogTarget);
    if (whileDialogOpen) whileDialogOpen();
    return dialogResult;
  }
  void infoBox(const std::wstring& text, const std::wstring& title, int icon) override {
    put("box " + VRQ::toUtf8(text) + " " + VRQ::toUtf8(title) + " " + std::to_string(icon));
  }
  void put(const std::string& line) { lines.push_back(line); }
  // Hands over the lines and leaves the store empty, so each check sees what was written since the
  // previous take().
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

// The window's face: what the list tells its views.
struct View : ParkListController::IParkListHandler {
  Lines lines;
  void onNewParkedCall(const VRQ::Net::RemotePartyInfo& party, std::uint32_t id) override {
    lines.push_back("new " + std::to_string(id) + " " + VRQ::toUtf8(party.getUserName(false)));
  }
  void onRetrievedParkedCall(std::uint32_t id) override { lines.push_back("gone " + std::to_string(id)); }
  void onParkedCallSelected(std::uint32_t id) override { lines.push_back("select " + std::to_string(id)); }
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

// Builds what the network would report for a parked call. The display name stays empty, so the
// views show the user part of the address; an empty watchedUser ties the call to no watched user.
VRQ::Net::INewCallListener::CallDetails parked(const wchar_t* address, const wchar_t* watchedUser = L"") {
  VRQ::Net::INewCallListener::CallDetails details;
  details.callPark = true;
  details.remoteParty = VRQ::Net::RemotePartyInfo(address, L"");
  details.watchedUser = watchedUser;
  return details;
}

// The list is declared last, so it is destroyed before the services and the view it holds pointers
// to. Moving it above them would let its destructor reach dead objects.
struct ParkList : ::testing::Test {
  ParkServices services;
  View view;
  std::unique_ptr<ParkListController> list{new ParkListController(&services)};

  ParkList() { list->addHandler(&view); }
  ~ParkList() override {
    // The calls end before the list goes (a record still listed would go
    // with the list).
    if (list == nullptr) return;
    // Ends the calls a test left parked, in the order the network would: the hang-up first, then
    // the done event that is a record's last. This loop relies on the records of finished calls
    // having been erased by hangUp().
    for (ParkDetails* record : services.records) {
      record->onHangUp(0);
      record->onCallDone();
    }
    list.reset();
  }
  // addEntry() registers the new record as the call's listener before it returns, which puts it at
  // the back of services.records. The pointer is good until the record's onCallDone(), or until
  // the list is destroyed with the entry still in it.
  ParkDetails* park(int n, const wchar_t* address, const wchar_t* watchedUser = L"") {
    list->addEntry(handle(n), parked(address, watchedUser));
    return services.records.back();
  }
  // The record's call has hung up: the record is gone.
  void hangUp(ParkDetails* record) {
    // The hang-up takes the entry off the list if it is still there, and the done event lets the
    // record go. The erase then keeps the fixture's destructor from reaching it again; it needs
    // the record to be in the vector still.
    record->onHangUp(0);
    record->onCallDone();
    services.records.erase(std::find(services.records.begin(), services.records.end(), record));
  }
};

// Two entries come and go, and the list is empty when the third arrives. It still gets id 3, so a
// view holding an old id cannot hit a newer call by mistake.
TEST_F(ParkList, IdsRiseFromOneAndAreNeverReused) {
  EXPECT_EQ(services.manager.getParkListController(), list.get());
  EXPECT_TRUE(services.watching);
  ParkDetails* first = park(1, L"sip:zed@example.test");
  ParkDetails* second = park(2, L"sip:yan@example.test");
  EXPECT_EQ(view.take(), (Lines{"new 1 zed", "new 2 yan"}));
  EXPECT_EQ(list->getID(first), 1u);
  hangUp(first);
  hangUp(second);
  EXPECT_EQ(view.take(), (Lines{"gone 1", "gone 2"}));
  EXPECT_EQ(list->getParkedCallCount(), 0u);
  park(3, L"sip:xia@example.test");
  EXPECT_EQ(view.take(), Lines{"new 3 xia"});
}

// Each row parks a fresh call and sends one event. Events 1 and 2 end the entry; 0, 3 and 4 leave
// it without a word; 7 and -1 leave it too but log one error each.
TEST_F(ParkList, ParkEventsEndTheEntryOnlyForRetrievedOrGone) {
  struct Row {
    int event;
    bool listed;
    std::size_t errors;
  };
  const Row rows[] = {{0, true, 0}, {1, false, 0}, {2, false, 0}, {3, true, 0}, {4, true, 0}, {7, true, 1}, {-1, true, 1}};
  for (const Row& row : rows) {
    ParkDetails* record = park(1, L"sip:zed@example.test");
    view.take();
    VRQTest::ScopedCapture capture;
    record->onCallParkEvent(row.event);
    // getID() gives 0 for a record that is not listed, which works as a marker because real ids
    // start at 1.
    EXPECT_EQ(list->getID(record) != 0, row.listed) << row.event;
    EXPECT_EQ(capture.logger().linesWith("Unknown call park event.").size(), row.errors) << row.event;
    // A second report, or any after the list let go, changes nothing and says nothing.
    record->markDeleted();
    record->onCallParkEvent(row.event);
    record->onCallParkEvent(2);
    EXPECT_EQ(capture.logger().linesWith("Unknown call park event.").size(), row.errors) << row.event;
    // The record was marked deleted above and no longer reports to the list, so an entry that
    // survived the event has to be removed by hand before hangUp() lets the record go.
    if (row.listed) list->removeEntry(record);
    // Drops the line of the removal, so that the last check sees nothing but what the hang-up
    // itself causes.
    view.take();
    hangUp(record);
    EXPECT_TRUE(view.take().empty()) << "a record no longer listed ends nothing at its hang-up";
  }
}

// No park event comes first here: the hang-up alone has to be enough to end the entry.
TEST_F(ParkList, AHangUpOfAListedCallEndsItsEntry) {
  ParkDetails* record = park(1, L"sip:zed@example.test");
  view.take();
  hangUp(record);
  EXPECT_EQ(view.take(), Lines{"gone 1"});
  EXPECT_EQ(list->getParkedCallCount(), 0u);
}

// Removing an entry does not destroy its record, which waits for its call's last event. That is
// why the pointer can still be passed to getID() and to a second removeEntry(), and why the
// fixture's destructor can still end the call.
TEST_F(ParkList, ARecordNoLongerListedHasNoIdAndRemovingItOnlyComplains) {
  ParkDetails* record = park(1, L"sip:zed@example.test");
  list->removeEntry(record);
  view.take();
  VRQTest::ScopedCapture capture;
  EXPECT_EQ(list->getID(record), 0u);
  list->removeEntry(record);
  EXPECT_TRUE(capture.logger().contains("No corresponding park details found."));
  EXPECT_TRUE(view.take().empty());
}

// Ids 2 and 3 both belong to zed, and the lower one is selected. The comparison minds case: "Zed"
// is not found and "ZED" selects nothing, so one select line remains from the two searches.
TEST_F(ParkList, APartyIsFoundByItsExactUserNameAndTheLowerIdIsSelected) {
  park(1, L"sip:yan@example.test");
  park(2, L"sip:zed@example.test");
  park(3, L"sip:zed@example.test");
  view.take();
  EXPECT_TRUE(list->isRemotePartyParked(VRQ::Net::RemotePartyInfo(L"sip:zed@example.test", L"")));
  EXPECT_FALSE(list->isRemotePartyParked(VRQ::Net::RemotePartyInfo(L"sip:Zed@example.test", L"")));
  list->findAndSelectParkedCall(VRQ::Net::RemotePartyInfo(L"sip:zed@example.test", L""));
  list->findAndSelectParkedCall(VRQ::Net::RemotePartyInfo(L"sip:ZED@example.test", L""));
  EXPECT_EQ(view.take(), Lines{"select 2"});
}

TEST_F(ParkList, ActionsReachTheNetworkAndUnknownIdsOnlyComplain) {
  park(1, L"sip:zed@example.test");
  using Action = void (ParkListController::*)(std::uint32_t);
  struct Row {
    Action action;
    std::string done;
    std::string error;
  };
  // Each row holds the request expected for the listed id 1 and the complaint expected for id 9,
  // which was never given out. Sending a file and sharing go through the same collaborate request
  // and differ in the kind alone, 1 against 5.
  const Row rows[] = {
      {&ParkListController::retrieveCall, "retrieve call1 1", "retrieveCall failed with id = 9"},
      {&ParkListController::hangupCall, "hangup call1", "hangupCall failed with id = 9"},
      {&ParkListController::sendIM, "im sip:zed@example.test", "sendIM failed with id = 9"},
      {&ParkListController::sendFile, "collaborate sip:zed@example.test 1", "sendFile failed with id = 9"},
      {&ParkListController::share, "collaborate sip:zed@example.test 5", "share failed with id = 9"},
  };
  // One parked call serves all five rows. Even the retrieval and the hang-up only send a request;
  // the entry stays until the call's own events end it, so id 1 is still known in the next row.
  for (const Row& row : rows) {
    ((*list).*row.action)(1);
    EXPECT_EQ(services.take(), Lines{row.done});
    VRQTest::ScopedCapture capture;
    ((*list).*row.action)(9);
    EXPECT_TRUE(services.take().empty());
    EXPECT_TRUE(capture.logger().contains(row.error)) << row.error;
  }
}

TEST_F(ParkList, ARetrievalWhileAnotherRunsShowsTheBoxAndStillWritesItsLine) {
  park(1, L"sip:zed@example.test");
  services.manager.addIncomingDL3Call();  // retrieval is not possible now
  VRQTest::ScopedCapture capture("ADVUSERLOG");
  list->retrieveCall(1);
  // The box is the whole output: no retrieve request goes out, although the log line below is
  // written all the same.
  EXPECT_EQ(services.take(),
            Lines{"box INSESSION_STATUS_CALLPARK_ERROR_CP2 INSESSION_STATUS_CALLPARK_ERROR_TITLE 0"});
  EXPECT_TRUE(capture.logger().contains("ParkListController::retrieveCall - retrieving ID: 1"));
  services.manager.removeIncomingDL3Call();
}

TEST_F(ParkList, TransferFollowsTheDialogsEnding) {
  struct Row {
    int result;
    Lines lines;
  };
  // Results 1 and -1 end the matter after the dialog. 4 transfers to the dialog's target, 6 does
  // the same with the voice mail flag set, and 5 is refused for a parked call with a box.
  const Row rows[] = {
      {1, {"dialog 5809 parked"}},  // cancelled: nothing more, not even a line
      {-1, {"dialog 5809 parked"}},
      {4, {"dialog 5809 parked", "transfer call1 sip:vic@example.test"}},
      {6, {"dialog 5809 parked", "transfer call1 sip:vic@example.test voice mail"}},
      {5,
       {"dialog 5809 parked",
        "box CALLVIEW_TRANSFER_NOT_ALLOWED_PARKED_CALL CALLVIEW_TRANSFER_NOT_ALLOWED_TITLE 3"}},
  };
  // Parked once for all rows, since a transfer request does not take the entry off the list.
  park(1, L"sip:zed@example.test");
  for (const Row& row : rows) {
    services.dialogResult = row.result;
    VRQTest::ScopedCapture capture;
    list->transferCall(1);
    EXPECT_EQ(services.take(), row.lines) << row.result;
    EXPECT_TRUE(capture.logger().lines().empty()) << row.result;
  }
  EXPECT_EQ(list->getParkedCallCount(), 1u);  // the announce-caller choice left it parked
}

// The list has to look the id up again after the dialog closes. Result 4 would normally transfer,
// but entry 1 went while the dialog was open, so the complaint comes instead of a request on an
// ended call.
TEST_F(ParkList, TransferOfACallThatEndedWhileTheDialogWasOpenComplainsAfterIt) {
  ParkDetails* record = park(1, L"sip:zed@example.test");
  services.dialogResult = 4;
  services.whileDialogOpen = [&] { hangUp(record); };
  VRQTest::ScopedCapture capture;
  list->transferCall(1);
  EXPECT_EQ(services.take(), Lines{"dialog 5809 parked"});
  EXPECT_TRUE(capture.logger().contains("transferCall failed with id = 1"));
}

// Calls 1 and 3 are tied to the desk user, call 2 to another. Removing the desk user asks the
// network to release the two and nothing more.
TEST_F(ParkList, AWatchedUserRemovedReleasesBothOfItsCallsWhichLeaveAsTheyEnd) {
  ParkDetails* a = park(1, L"sip:zed@example.test", L"sip:desk@example.test");
  park(2, L"sip:yan@example.test", L"sip:other@example.test");
  ParkDetails* c = park(3, L"sip:xia@example.test", L"sip:desk@example.test");
  view.take();
  list->onWatchedUserRemoved(L"sip:desk@example.test");
  EXPECT_EQ(services.take(), (Lines{"release call1", "release call3"}));
  // All three are still listed after the release requests; an entry leaves when its call's hang-up
  // arrives.
  EXPECT_EQ(list->getParkedCallCount(), 3u);
  hangUp(a);
  hangUp(c);
  EXPECT_EQ(view.take(), (Lines{"gone 1", "gone 3"}));
  EXPECT_EQ(list->getParkedCallCount(), 1u);
}

// A record that left the list waits for its call's last event, which the
// list may not see; one still listed (its call parked at the exit) goes
// with the list, and the proxy its call's events pass through no longer
// calls it.
TEST_F(ParkList, ARecordLeftOutlivesADestroyedListAListedOneGoesWithItAndRoutingForgetsIt) {
  ParkDetails* left = park(1, L"sip:zed@example.test");
  ParkDetails* listed = park(2, L"sip:yan@example.test");
  auto* proxy = new VRQ::Controller::CallEventProxy(nullptr);
  proxy->add(listed);
  // Event 1 ends the entry, so from here this record belongs to its call's events and no longer to
  // the list.
  left->onCallParkEvent(1);
  EXPECT_TRUE(left->isDeleted());
  view.take();
  // Destroys the list and the record still in it, so the listed pointer must not be used directly
  // from here on. The fixture's destructor sees the null list and returns before it touches the
  // stored records.
  list.reset();
  EXPECT_EQ(services.manager.getParkListController(), nullptr);
  EXPECT_FALSE(services.watching);
  left->onCallParkEvent(2);  // the list is gone: no call into it
  left->onHangUp(0);
  // The last event of the record that had left; the record is not to be used after it.
  left->onCallDone();
  proxy->onHangUp(0);  // would reach the freed record
  proxy->onCallDone();
  EXPECT_TRUE(view.take().empty());
}

}  // namespace
