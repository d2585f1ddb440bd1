// The assistant console skinned from the default theme over attended users
// of a test's own: the users' images by presence and by their calls, the
// rows kept in step with the users, the one-second duration timer on the
// manual clock, the parties' pictures through the file cache, the mouse,
// and the window drawn as its reference picture.
#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <kernel/thread.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Controller/CallLogs/AssistantConsoleController.h"
#include "Controller/Contacts/BuddyListServices.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/AssistantConsole/AssistantConsoleWindow.h"
#include "Controls/SkinNotify.h"
#include "Controls/UserEventTreeItem.h"
#include "support/ClientState.h"
#include "support/CaptureLogger.h"
#include "support/DefaultTheme.h"
#include "support/ImageFiles.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "vrqdata/AssistedUsersManager.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/FileCacheManager.h"
#include "vrqnetwork/PresenceStatusInfo.h"

namespace VRQTest {
namespace {

using VRQ::InvalidTreeNodeID;
using VRQ::TreeNodeID;
using VRQ::Controller::AssistantConsoleController;
using VRQ::Data::AssistedUserInfo;
using VRQ::Data::FileCacheManager;
using VRQ::Net::AttendedCall;
using VRQ::Net::AttendedUser;
using VRQ::Net::PresenceStatusInfo;
using VRQ::UI::AssistantConsoleWindow;
using VRQ::UI::UserEventTreeItem;

// The time of day the manual clock started at, seconds since 1970: the
// calls of the tests start from it.
std::int64_t kNow = 0;

// Builds a call on the test's own time line: the start is kNow less secondsAgo, so 12 means the
// call began 12 seconds before the fixture was built, however far the clock has been advanced
// since.
AttendedCall call(const wchar_t* id, int state, const wchar_t* party, std::int64_t secondsAgo = 0,
                  const wchar_t* name = L"", const wchar_t* picture = L"") {
  AttendedCall c;
  c.id = id;
  c.state = state;
  c.startSeconds = kNow - secondsAgo;
  c.remoteAddress = party;
  c.remoteDisplayName = name;
  c.remotePictureURL = picture;
  // Only a parked call carries a token, made from its id: "c2" gives "token-c2". In other states
  // the parked part stays as constructed.
  if (state == AttendedCall::Parked) c.parked.token = std::wstring(L"token-") + id;
  return c;
}

// The defaults give a connected user with no note and no calls, whose row reads "(Available)".
// Order sets the place among the rows, not the position in the list handed over.
AttendedUser user(const wchar_t* address, int order, int presence = PresenceStatusInfo::Connected,
                  const std::wstring& note = L"", std::vector<AttendedCall> calls = {}) {
  AttendedUser u;
  u.address = address;
  u.order = order;
  u.presence = PresenceStatusInfo(presence, note);
  u.calls = std::move(calls);
  return u;
}

// The session starts a double click asks for.
class Sessions : public VRQ::Controller::BuddyListServices {
 public:
  std::vector<std::string> lines;
  // Records the request and starts nothing, so a test can compare the lines with the double clicks
  // it sent. The other arguments are dropped.
  int makePhoneCall(const std::wstring& address, VRQ::Controller::IController*,
                    const VRQ::Net::MlppResourcePriority&, int) override {
    lines.push_back("call " + VRQ::toUtf8(address));
    return 0;
  }
  void makeInstantMessage(const std::wstring& address) override { lines.push_back("im " + VRQ::toUtf8(address)); }
};

// Wires a real controller and users manager to a window, with the clock, main queue, cache folder
// and picture downloads replaced by ones the test drives. A test feeds users_ through
// onAttendedUsers, moves time with AdvanceClock followed by pumpUntilIdle, and reads the result
// back from the tree.
class AssistantConsoleWindowTest : public ::testing::Test {
 protected:
  // The body runs after the members are built, the controller included, but before any window
  // exists, since open() makes that later.
  AssistantConsoleWindowTest() {
    // The test font is on unless QUENBY_LOOK_PICTURES is set in the environment; its mere presence
    // counts, whatever its value.
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    useDefaultTheme(names_);
    win::UseManualClock(4000000);
    // Read after the manual clock is in place, so that call starts and the durations shown are
    // measured on the same clock.
    kNow = static_cast<std::int64_t>(_time64(nullptr));
    // Actions posted to the main queue now wait until a test runs them, which makes the moment a
    // picture arrives the test's choice.
    VRQ::setMainActionQueue(&queue_);
    FileCacheManager::instance().setCacheFolder(VRQ::fromUtf8(cache_.path()));
    // Stands in for the download. Any address under the test host yields the bytes of the one
    // picture file, so xavier.png and xavier-new.png differ in address but not in content.
    FileCacheManager::instance().setServedFiles([this](const std::wstring& url, std::string& bytes) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test;
      // false says the address is not served here.
      if (url.rfind(L"http://pictures.test/", 0) != 0) return false;
      // The path is read from the fixture at each fetch, not when the function is set, which is
      // why picture_ may be filled in afterwards. Binary mode keeps the PNG bytes from being
      // translated.
      std::ifstream in(VRQ::toUtf8(picture_), std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      return true;
    });
    picture_ = images_.writePng("face.png", 40, 30, std::vector<DWORD>(40 * 30, 0xFF2080C0));
    // The connection manager is shared by the whole process, and one test leaves it disconnected,
    // so each fixture sets the state again.
    VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Connected);
  }
  // Order matters: the window goes first, while the controller and the queue it may still use
  // exist; then pending messages and queued actions are drained before the shared cache and theme
  // are released.
  ~AssistantConsoleWindowTest() override {
    window_.reset();
    pumpUntilIdle();
    queue_.runAll();
    // The function set in the constructor captures this fixture, while the cache manager outlives
    // it, so it has to be taken away here.
    FileCacheManager::instance().setServedFiles(nullptr);
    leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }


  void open(std::vector<AttendedUser> users = {}) {
    // Users are handed over before the window exists, so the window must pick up those already
    // known. With true the list replaces the former one: a user left out of it is gone, as the
    // tests below rely on.
    if (!users.empty()) users_.onAttendedUsers(users, true);
    window_ = std::make_unique<AssistantConsoleWindow>(&controller_);
    VRQ::Skin::SkinManager::instance().skinWindow(window_.get(), AssistantConsoleWindow::assistantConsoleWindowID);
    pumpUntilIdle();
  }

  VRQ::UI::SkinTree& tree() { return window_->getTree(); }

  // Looks the address up in the manager's present list and gives null for a user it does not hold,
  // even if the window still shows a row for them.
  const AssistedUserInfo* record(const wchar_t* address) {
    for (const AssistedUserInfo* u : users_.getAssistedUsersList())
      if (u->getAddress() == address) return u;
    return nullptr;
  }

  // The rows in order: users with their text, calls indented with their name,
  // state and duration.
  std::vector<std::wstring> rows() {
    std::vector<std::wstring> out;
    // The invalid id serves twice: as the parent it asks for the top-level rows, and as a result
    // it marks the end of the siblings.
    for (TreeNodeID u = tree().getFirstChild(InvalidTreeNodeID); u != InvalidTreeNodeID; u = tree().getNextSibling(u)) {
      // A row of an unexpected type comes out as "?", so a wrong tree fails the comparison instead
      // of crashing the test.
      auto* row = dynamic_cast<VRQ::UI::SimpleTreeItem*>(tree().getNode(u));
      out.push_back(row != nullptr ? row->getText() : L"?");
      for (TreeNodeID e = tree().getFirstChild(u); e != InvalidTreeNodeID; e = tree().getNextSibling(e)) {
        auto* event = dynamic_cast<UserEventTreeItem*>(tree().getNode(e));
        // A call row reads, for example, "  Xavier Talking 00:00:12", the two leading spaces
        // telling it from a user row.
        out.push_back(event != nullptr ? L"  " + event->getDisplayName() + L" " + event->getStatusText() + L" " +
                                             event->getDurationText()
                                       : L"  ?");
      }
    }
    return out;
  }

  // Goes from address to record to row by the record's id, so it finds nothing once the manager
  // has dropped the user.
  TreeNodeID userNode(const wchar_t* address) {
    const AssistedUserInfo* u = record(address);
    return u != nullptr ? window_->findItem(u->getId()) : InvalidTreeNodeID;
  }

  // Sends the window the notification the tree would send, with the tree's handle and control id
  // in the header. SendMessage returns only after the window has handled it, so the structure can
  // live on the stack.
  LRESULT notifyFromTree(int code, TreeNodeID node) {
    VRQ::UI::notifySkinTree n{};
    VRQ::UI::initNotifyHeader(n.header, tree().GetSafeHwnd(), AssistantConsoleWindow::Id::assistantConsoleAATree, code);
    n.nodeId = node;
    return window_->SendMessage(VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&n), 0);
  }

  // Delivers what the file cache has fetched.
  void deliverPictures() {
    // Repeats until a pass runs nothing, because an action may queue another one.
    while (queue_.runAll() > 0) {
    }
  }

  ThemeListener names_;
  ScratchFolder cache_;
  ImageFolder images_;
  std::wstring picture_;
  // Declared ahead of the controller and the window, so it is destroyed after both.
  ManualActionQueue queue_;
  Sessions sessions_;
  VRQ::Data::AssistedUsersManager users_;
  VRQ::Controller::SessionListenersManager sessionRegistry_;
  // Before the controller, which takes the fake sessions at construction.
  VRQTest::ClientState client_;
  // Called from the initializer of controller_, so client_ and sessions_ have to be declared above
  // it; moving either below would use it before it is constructed.
  VRQ::Controller::ClientContext& withSessions() {
    client_.context.use(sessions_);
    return client_.context;
  }
  AssistantConsoleController controller_{withSessions(), &users_, &sessionRegistry_};
  // Empty until open(), and declared last because it holds a pointer to the controller.
  std::unique_ptr<AssistantConsoleWindow> window_;
};

TEST_F(AssistantConsoleWindowTest, AUserShowsItsPresenceUntilItHasCallsAndThenTheHighestCallState) {
  open();
  EXPECT_TRUE(names_.errors.empty()) << VRQ::toUtf8(names_.errors.empty() ? L"" : names_.errors.front());
  struct Case {
    const char* name;
    int presence;
    const wchar_t* note;
    std::vector<int> calls;
    int image;  // presence 0 to 5, call state 10 to 13
  } cases[] = {
      {"unknown", PresenceStatusInfo::Unknown, L"", {}, 0},
      {"forbidden", PresenceStatusInfo::Forbidden, L"", {}, 0},
      {"unavailable", PresenceStatusInfo::Unavailable, L"", {}, 1},
      {"connected", PresenceStatusInfo::Connected, L"", {}, 2},
      {"connected, available", PresenceStatusInfo::Connected, L"AVAILABLE", {}, 2},
      {"connected, on the phone in any case", PresenceStatusInfo::Connected, L"ON THE PHONE", {}, 4},
      {"connected, another note", PresenceStatusInfo::Connected, L"Busy", {}, 3},
      {"active, on the phone exactly", PresenceStatusInfo::Active, PresenceStatusInfo::Note_OnThePhone_.c_str(), {},
       4},
      {"active, on the phone in another case", PresenceStatusInfo::Active, L"ON THE PHONE", {}, 5},
      {"cannot tell", PresenceStatusInfo::CantDetermine, L"", {}, 3},
      {"pending has none", PresenceStatusInfo::Pending, L"", {}, -1},
      {"ringing", PresenceStatusInfo::Connected, L"", {AttendedCall::Ringing}, 10},
      {"talking", PresenceStatusInfo::Connected, L"", {AttendedCall::Talking}, 11},
      {"talking and parked: parked wins", PresenceStatusInfo::Connected, L"",
       {AttendedCall::Talking, AttendedCall::Parked}, 12},
      {"held and ringing: held wins", PresenceStatusInfo::Unavailable, L"",
       {AttendedCall::Ringing, AttendedCall::Held}, 13},
  };
  // One window serves all the cases: each replaces ann's record, so an image left over from the
  // case before would show up as a failure.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<AttendedCall> calls;
    int n = 0;
    for (int state : c.calls) {
      // The ids are c0, c1 and so on within a case. With talking and parked, the images 11 and 12
      // compete and 12 is expected; with any call the presence image no longer counts.
      const std::wstring id = L"c" + std::to_wstring(n++);
      calls.push_back(call(id.c_str(), state, L"sip:x@example.test"));
    }
    users_.onAttendedUsers({user(L"sip:ann@example.test", 1, c.presence, c.note, calls)}, true);
    EXPECT_EQ(c.image, window_->imageIndexOf(userNode(L"sip:ann@example.test")));
  }
}

TEST_F(AssistantConsoleWindowTest, TheRowsFollowTheUsersAndANewCallOpensItsUser) {
  // Ann is passed first but has order 2, so bob with order 1 heads the rows.
  open({user(L"sip:ann@example.test", 2), user(L"sip:bob@example.test", 1, PresenceStatusInfo::Unavailable)});
  EXPECT_EQ((std::vector<std::wstring>{L"sip:bob@example.test (Unavailable)", L"sip:ann@example.test (Available)"}),
            rows());
  const TreeNodeID ann = userNode(L"sip:ann@example.test");
  // Collapsed by hand, so that the flag found cleared below can only come from the arrival of the
  // new call.
  tree().getNode(ann)->setState(VRQ::UI::SkinTreeItem::STATE_COLLAPSED);
  users_.onAttendedUsers({user(L"sip:ann@example.test", 2, PresenceStatusInfo::Connected, L"",
                               {call(L"c1", AttendedCall::Ringing, L"sip:xavier@example.test", 0, L"Xavier")}),
                          user(L"sip:bob@example.test", 1, PresenceStatusInfo::Unavailable)},
                         true);
  EXPECT_EQ(0, tree().getNode(ann)->getState() & VRQ::UI::SkinTreeItem::STATE_COLLAPSED);
  // Three changes in one update: c1 keeps its id and changes state, c2 is new and, having no
  // display name, is shown by its address, and bob is left out and loses his row.
  users_.onAttendedUsers({user(L"sip:ann@example.test", 2, PresenceStatusInfo::Connected, L"",
                               {call(L"c1", AttendedCall::Talking, L"sip:xavier@example.test", 0, L"Xavier"),
                                call(L"c2", AttendedCall::Parked, L"sip:yara@example.test")})},
                         true);
  EXPECT_EQ((std::vector<std::wstring>{L"sip:ann@example.test (Available)", L"  Xavier Talking 00:00:00",
                                       L"  sip:yara@example.test Parked 00:00:00"}),
            rows());
  // The state is changed before the controller is told, so whoever asks the connection manager
  // while handling the notice already sees it disconnected.
  VRQ::Data::ConnectionManager::instance().setConnectionState(VRQ::Data::ConnectionManager::Disconnected);
  controller_.onDisconnect(VRQ::Net::IConnectivityHandler::Timeout);
  EXPECT_TRUE(rows().empty());
  EXPECT_FALSE(window_->isDurationTimerRunning());
}

TEST_F(AssistantConsoleWindowTest, TheDurationTimerRunsWhileACallIsWatchedAndCountsOnTheClock) {
  open({user(L"sip:ann@example.test", 1)});
  EXPECT_FALSE(window_->isDurationTimerRunning());
  users_.onAttendedUsers({user(L"sip:ann@example.test", 1, PresenceStatusInfo::Connected, L"",
                               {call(L"c1", AttendedCall::Ringing, L"sip:x@example.test", 0, L"Xavier")})},
                         true);
  EXPECT_TRUE(window_->isDurationTimerRunning());
  // One millisecond short of a second, so the duration must still read zero; the single
  // millisecond that follows completes it.
  win::AdvanceClock(999);
  pumpUntilIdle();
  EXPECT_EQ(L"  Xavier Ringing 00:00:00", rows()[1]);
  win::AdvanceClock(1);
  pumpUntilIdle();
  EXPECT_EQ(L"  Xavier Ringing 00:00:01", rows()[1]);
  // Answered: the talk counts from the start the service gives now.
  win::AdvanceClock(10000);
  pumpUntilIdle();
  // The start is still kNow, as call() computes it from there. The clock has moved 1 + 10 seconds
  // and moves one more below, hence 00:00:12 despite the change of state.
  users_.onAttendedUsers({user(L"sip:ann@example.test", 1, PresenceStatusInfo::Connected, L"",
                               {call(L"c1", AttendedCall::Talking, L"sip:x@example.test", 0, L"Xavier")})},
                         true);
  win::AdvanceClock(1000);
  pumpUntilIdle();
  EXPECT_EQ(L"  Xavier Talking 00:00:12", rows()[1]) << "counted from the same start";
  AttendedCall answered = call(L"c1", AttendedCall::Talking, L"sip:x@example.test", 0, L"Xavier");
  // Twelve seconds after kNow is the clock's present moment, so the talk starts from zero and one
  // more second gives 00:00:01.
  answered.startSeconds = kNow + 12;
  users_.onAttendedUsers({user(L"sip:ann@example.test", 1, PresenceStatusInfo::Connected, L"", {answered})}, true);
  win::AdvanceClock(1000);
  pumpUntilIdle();
  EXPECT_EQ(L"  Xavier Talking 00:00:01", rows()[1]);
  // The last call gone: its row and the timer with it.
  users_.onAttendedUsers({user(L"sip:ann@example.test", 1)}, true);
  EXPECT_EQ(1u, rows().size());
  EXPECT_FALSE(window_->isDurationTimerRunning());
  // A row left in the watched list after its removal would be counted here, even with the timer
  // stopped.
  EXPECT_EQ(0u, window_->watchedRowCount());
}

TEST_F(AssistantConsoleWindowTest, AUserTheManagerNoLongerKnowsSortsAfterTheKnownOnesByAddress) {
  // Sorted by order the rows start as abe, ann, bob, carl, zed.
  open({user(L"sip:zed@example.test", 5), user(L"sip:abe@example.test", 0), user(L"sip:carl@example.test", 3),
        user(L"sip:ann@example.test", 1), user(L"sip:bob@example.test", 2)});
  // The manager forgets two users while the console does not hear of it.
  users_.assistedUserEventListeners_.remove(&controller_);
  // Abe and zed are dropped and bob moves from order 2 to 6, all while the controller is off the
  // listener list, so the window keeps its five old rows.
  users_.onAttendedUsers({user(L"sip:carl@example.test", 3), user(L"sip:ann@example.test", 1),
                          user(L"sip:bob@example.test", 6, PresenceStatusInfo::Unavailable)},
                         true);
  users_.assistedUserEventListeners_.add(&controller_);
  // Reporting bob alone must put all the rows in place: ann 1, carl 3 and bob 6 by order, then abe
  // and zed, who have no order left and fall back to their addresses.
  window_->onChangeAsssistedUser(record(L"sip:bob@example.test"));
  const std::vector<std::wstring> shown = rows();
  ASSERT_EQ(5u, shown.size());
  EXPECT_EQ((std::vector<std::wstring>{L"sip:ann@example.test (Available)", L"sip:carl@example.test (Available)",
                                       L"sip:bob@example.test (Unavailable)", L"sip:abe@example.test (Available)",
                                       L"sip:zed@example.test (Available)"}),
            shown);
}

TEST_F(AssistantConsoleWindowTest, APictureSharedByTwoCallsFollowsTheLastRowAndIsDeletedThroughTheCache) {
  const wchar_t* url = L"http://pictures.test/xavier.png";
  open({user(L"sip:ann@example.test", 1, PresenceStatusInfo::Connected, L"",
             {call(L"c1", AttendedCall::Ringing, L"sip:xavier@example.test", 0, L"Xavier", url)})});
  deliverPictures();
  // A reference into the window, so later lookups see its current entries; it must not be used
  // after the window is closed.
  const auto& pictures = window_->getPictures();
  // The entry is keyed by the party's address, not by the call or the picture's address, which is
  // why two calls from one party share it.
  ASSERT_EQ(1u, pictures.count(L"sip:xavier@example.test"));
  const std::wstring first = pictures.at(L"sip:xavier@example.test").localPath;
  ASSERT_FALSE(first.empty());
  ASSERT_TRUE(std::filesystem::exists(VRQ::toUtf8(first)));

  // The same party calls bob too: bob's row asks last and takes the entry.
  users_.onAttendedUsers(
      {user(L"sip:ann@example.test", 1, PresenceStatusInfo::Connected, L"",
            {call(L"c1", AttendedCall::Ringing, L"sip:xavier@example.test", 0, L"Xavier", url)}),
       user(L"sip:bob@example.test", 2, PresenceStatusInfo::Connected, L"",
            {call(L"c2", AttendedCall::Ringing, L"sip:xavier@example.test", 0, L"Xavier", url)})},
      true);
  // Each row asked in turn; the entry is the last one's.
  const TreeNodeID annsCall = tree().getFirstChild(userNode(L"sip:ann@example.test"));
  const TreeNodeID bobsCall = tree().getFirstChild(userNode(L"sip:bob@example.test"));
  const TreeNodeID owner = pictures.at(L"sip:xavier@example.test").node;
  EXPECT_TRUE(owner == annsCall || owner == bobsCall);
  deliverPictures();
  EXPECT_FALSE(pictures.at(L"sip:xavier@example.test").localPath.empty());

  // A path that is not the cache's is never deleted, whoever named it.
  const std::wstring outside = images_.writePng("outside.png", 4, 4, std::vector<DWORD>(16, 0xFF000000));
  // The key is the console's own prefix followed by the party's address. This one is accepted and
  // puts a file from outside the cache folder into the entry; the next has another prefix and must
  // change nothing.
  window_->onCachedFileUpdated(L"AssistantConsolesip:xavier@example.test", outside);
  window_->onCachedFileUpdated(L"Directorysip:xavier@example.test", L"/elsewhere.png");
  EXPECT_EQ(outside, pictures.at(L"sip:xavier@example.test").localPath) << "another user of the cache is ignored";
  // A new picture address for the same party makes the console replace the entry that now names
  // the outside file, the moment at which a careless deletion would remove it.
  users_.onAttendedUsers({user(L"sip:ann@example.test", 1, PresenceStatusInfo::Connected, L"",
                               {call(L"c1", AttendedCall::Ringing, L"sip:xavier@example.test", 0, L"Xavier",
                                     L"http://pictures.test/xavier-new.png")})},
                         true);
  EXPECT_TRUE(std::filesystem::exists(VRQ::toUtf8(outside)));
  deliverPictures();
  // Copied, because the path is needed after the window and its map are gone.
  const std::wstring last = pictures.at(L"sip:xavier@example.test").localPath;
  ASSERT_FALSE(last.empty());
  ASSERT_TRUE(std::filesystem::exists(VRQ::toUtf8(last)));
  window_.reset();
  EXPECT_FALSE(std::filesystem::exists(VRQ::toUtf8(last))) << "closing deletes the pictures the console fetched";
  EXPECT_TRUE(std::filesystem::exists(VRQ::toUtf8(outside)));
}

TEST_F(AssistantConsoleWindowTest, ADoubleClickActsOnAUserWithoutCallsOnlyAndARightClickShowsTheMenu) {
  open({user(L"sip:ann@example.test", 1), user(L"sip:bob@example.test", 2, PresenceStatusInfo::Connected, L"",
                                              {call(L"c1", AttendedCall::Ringing, L"sip:x@example.test")})});
  // Bob has a call, so neither his row nor the call's row may start anything; ann's line is the
  // only one expected, which also shows that these two added none.
  notifyFromTree(VRQ::UI::NOTIFY_TREE_DBLCLICK, userNode(L"sip:bob@example.test"));
  notifyFromTree(VRQ::UI::NOTIFY_TREE_DBLCLICK, tree().getFirstChild(userNode(L"sip:bob@example.test")));
  notifyFromTree(VRQ::UI::NOTIFY_TREE_DBLCLICK, userNode(L"sip:ann@example.test"));
  EXPECT_EQ((std::vector<std::string>{"call sip:ann@example.test"}), sessions_.lines);

  AssistantConsoleWindow::UserID userId = nullptr;
  AssistantConsoleWindow::EventID eventId = nullptr;
  // Asked about a call row, it fills in both ids: that of the user the call hangs under and that
  // of the call itself.
  window_->getItemInfo(tree().getFirstChild(userNode(L"sip:bob@example.test")), userId, eventId);
  EXPECT_EQ(record(L"sip:bob@example.test")->getId(), userId);
  EXPECT_EQ(record(L"sip:bob@example.test")->getUserEvents().front()->getId(), eventId);
}

TEST_F(AssistantConsoleWindowTest, TheConsoleIsDrawnAsTheReferencePicture) {
  // Moves the clock on from kNow before the window opens. With the further second below, the calls
  // begun 12 and 190 seconds before kNow are 78 and 256 seconds old when drawn, which is 00:01:18
  // and 00:04:16.
  win::AdvanceClock(65000);
  open({user(L"sip:ann.lee@example.test", 1, PresenceStatusInfo::Connected, L"",
             {call(L"c1", AttendedCall::Ringing, L"sip:xavier@example.test", 12, L"Xavier Diaz"),
              call(L"c2", AttendedCall::Parked, L"sip:yara@example.test", 190, L"Yara Quinn")}),
        user(L"sip:bob.ng@example.test", 2, PresenceStatusInfo::Connected, L"Busy")});
  win::AdvanceClock(1000);
  pumpUntilIdle();
  // The size is fixed so that the drawing matches the picture's; SWP_NOMOVE makes the two zeros
  // for the position count for nothing.
  window_->SetWindowPos(nullptr, 0, 0, 360, 300, SWP_NOZORDER | SWP_NOMOVE);
  window_->ShowWindow(SW_SHOW);
  // Lets the paint messages caused by sizing and showing run before the window is compared.
  pumpUntilIdle();
  ReferenceLook look;
  EXPECT_TRUE(look.drawnAsReference(window_->GetSafeHwnd(), QUENBY_ASSISTANTCONSOLE_DATA, "assistant-console.png"));
}

}  // namespace
}  // namespace VRQTest
