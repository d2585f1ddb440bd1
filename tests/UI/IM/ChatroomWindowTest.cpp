// The chat-room window over the simulated chat server: opened with the
// session a join handed over, its title and topic line, the participant grid
// with the user's own row refused, the recipients taken from the selection,
// a message typed and sent, flashing on new lines, expiry, closing, and its
// reference picture with three participants, a private line and a topic.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "Controller/IM/ChatServices.h"
#include "Controller/SessionRouting/ChatroomSessionData.h"
#include "MessagingClient.h"
#include "Misc/StringUtils.h"
#include "UI/IM/ChatroomWindow.h"
#include "WindowsFixture.h"
#include "html/HtmlDocument.h"
#include "html/HtmlView.h"
#include "support/ClientState.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/WindowTexts.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/SecureWString.h"

namespace chatroomwindowtest {
namespace {

using VRQ::UI::ChatroomFrameWindow;
using VRQTest::Lines;

// Two people are in the lobby, and the user joins as the third. Dan speaks by the clock, once to
// all and once privately; Cid speaks only in answer, 800 ms after a message that reaches it. The
// tests' time steps are chosen against these numbers, so a change here can move a line to the
// wrong side of a check.
const char* const kRoom = R"({"parties": [{"address": "sip:ann@example.test", "name": "Ann"}],
  "chatServer": {"answerMs": 100,
    "rooms": [
      {"name": "lobby", "topic": "Release planning",
       "participants": [
         {"address": "sip:dan@example.test", "name": "\"Dan Brown\" <sip:dan@example.test>",
          "says": [{"at": 3000, "text": "Morning all"}, {"at": 3500, "text": "Lunch later?", "private": true}]},
         {"address": "sip:cid@example.test", "name": "\"Cid Ortega\" <sip:cid@example.test>",
          "reply": "Sounds good", "replyMs": 800}]}]}})";

// Answers the chat code without showing a dialog: a modal dialog returns 1 at once, none is ever
// pending, and queued steps and log entries are dropped.
class ModalServices : public VRQ::Controller::ChatServices {
 public:
  int popUp = 0;
  int showModalDialog(unsigned long, VRQ::Controller::IController*, void*) override { return 1; }
  bool hasPendingModals(VRQ::Controller::IController*) override { return false; }
  void abortModalDialogs(VRQ::Controller::IController*) override {}
  void queueModalStep(const VRQ::Functor&, int) override {}
  void addCollabLogEntry(const std::wstring&) override {}
  std::wstring userSipAddress() override { return L"alice@example.test"; }
  int popUpMode() override { return popUp; }
};

// Reads the conversation from the document the HTML view holds, as plain body text, so the checks
// do not depend on its markup.
std::wstring conversationText(ChatroomFrameWindow& frame) {
  return html::htmlViewDocument(frame.view().chatHtml().browserWindow())->bodyText();
}

std::wstring windowText(CWnd& window) { return VRQTest::windowText(window.GetSafeHwnd()); }

// A chat client called dock joins the room first, and the window is then opened with that client's
// session, so the window under test starts in a room already joined. Time in the simulated service
// moves only through s.advance(), and window messages are then handled by pumpUntilIdle(); a test
// needs both before it reads what the service sent.
class ChatroomWindowTest : public VRQTest::IMWindowsTest {
 protected:
  ChatroomWindowTest() : IMWindowsTest(kRoom), dock(s.net(), dockLog, "dock") {}
  void SetUp() override {
    IMWindowsTest::SetUp();
    client_.context.use(chat);
    // Set after the base class's SetUp and before a window is opened; the tests that type also
    // call onEnabledFeaturesChanged() to have the view take the features up.
    services.features = VRQ::Data::ServicePackage::InstantMessaging | VRQ::Data::ServicePackage::Chat;
  }
  void TearDown() override {
    IMWindowsTest::TearDown();
    // The views are torn down first; the service is then stepped once more without moving its
    // clock.
    s.advance(0);
  }

  // Joins the room with the dock's session and opens the room's window with
  // it, as the dock does.
  ChatroomFrameWindow& open() {
    dock.create();
    // The server answers after 100 ms, so this step is what gives the dock its session. Joining
    // before it would pass a session that is not there yet.
    s.advance(100);
    s.net().chatSessionHandler_joinRoom(dock.session, L"lobby", VRQ::SelfCleanWString());
    s.advance(100);
    VRQ::Controller::ChatroomSessionData data;
    data.chatSession = dock.session;
    data.roomName = L"lobby";
    // Type 0 is what the title shows as <Public>.
    data.roomType = 0;
    // The view gets a pointer to a local, which is good only until open() returns.
    viewId = views->createView(ChatroomFrameWindow::Id::chatroomFrameWindowID, &data, false);
    EXPECT_NE(viewId, VRQ::UI::ViewManager::INVALID_VIEW_ID);
    views->showView(viewId, 0);
    ChatroomFrameWindow& frame = *window<ChatroomFrameWindow>(viewId);
    s.advance(100);  // the participant list and the topic
    VRQTest::pumpUntilIdle();
    return frame;
  }

  void select(ChatroomFrameWindow& frame, std::initializer_list<int> rows) {
    VRQ::UI::ParticipantGrid& grid = frame.view().participants();
    // Without this, rows from an earlier call would stay selected and add to the recipients.
    grid.clearSelection();
    for (int row : rows) grid.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
  }

  // Declared before the dock, whose constructor takes it: members are built in the order of their
  // declaration.
  Lines dockLog;
  VRQTest::ChatClient dock;
  ModalServices chat;
  unsigned long viewId = 0;
  // Declared last, so it is destroyed first, while the chat services handed to its context still
  // exist.
  VRQTest::ClientState client_;
};

TEST_F(ChatroomWindowTest, TitleTopicAndGridFollowTheRoom) {
  ChatroomFrameWindow& frame = open();
  EXPECT_EQ(windowText(frame), L"lobby <Public> [ Participants: 3 ]");
  EXPECT_EQ(windowText(frame.topicText()), L"Topic: Release planning");
  VRQ::UI::ParticipantGrid& grid = frame.view().participants();
  // One row more than the title counts: "All Participants" comes first, then Dan, Cid and the
  // user.
  ASSERT_EQ(grid.getItemCount(), 4u);
  EXPECT_EQ(grid.getItem(0)->getSubItem(0)->getText(), L"All Participants");
  // The user data tells special rows from ordinary ones: kNoAddress marks the row for all, kOwnRow
  // the user's own.
  EXPECT_EQ(grid.getItem(0)->getUserData(), static_cast<unsigned int>(VRQ::UI::ParticipantGrid::kNoAddress));
  EXPECT_EQ(grid.getItem(3)->getSubItem(1)->getText(), L"sip:alice@example.test");
  EXPECT_EQ(grid.getItem(3)->getUserData(), static_cast<unsigned int>(VRQ::UI::ParticipantGrid::kOwnRow));
  // "All Participants" is selected when nothing else is.
  ASSERT_EQ(grid.getSelectedItems().size(), 1u);
  EXPECT_EQ(grid.getSelectedItems().front(), grid.getItem(0));
}

TEST_F(ChatroomWindowTest, ClicksOnTheOwnRowAndOnEmptySpaceAreRefused) {
  ChatroomFrameWindow& frame = open();
  VRQ::UI::ParticipantGrid& grid = frame.view().participants();
  struct Case {
    int row;  // -1: below the last row
    bool counts;
  };
  // Row 3 is the user's own. For -1 the point lies 20 pixels below the bottom of that last row,
  // where there is no row to hit.
  for (const Case c : {Case{0, true}, Case{1, true}, Case{3, false}, Case{-1, false}}) {
    CRect cell = grid.getCellRect(c.row < 0 ? 3 : c.row, 0);
    CPoint point(cell.left + 4, c.row < 0 ? cell.bottom + 20 : cell.top + cell.Height() / 2);
    EXPECT_EQ(grid.hitTestProcessClick(point), c.counts) << c.row;
  }
}

TEST_F(ChatroomWindowTest, RecipientsComeFromTheSelectionWithoutTheAllRowOrTheOwnRow) {
  ChatroomFrameWindow& frame = open();
  struct Case {
    std::initializer_list<int> rows;
    std::list<std::wstring> recipients;
  };
  // An empty result stands for the whole room. Row 0 adds no address, so {0, 1} gives Dan alone,
  // and the user's row by itself gives the same empty list as no selection.
  const Case cases[] = {
      {{}, {}},
      {{0}, {}},
      {{0, 1}, {L"sip:dan@example.test"}},
      {{1, 2}, {L"sip:dan@example.test", L"sip:cid@example.test"}},
      {{3}, {}},
  };
  for (const Case& c : cases) {
    select(frame, c.rows);
    EXPECT_EQ(frame.view().selectedRecipients(), c.recipients);
  }
}

TEST_F(ChatroomWindowTest, ATypedMessageReachesTheRoomAndShowsOnceSent) {
  ChatroomFrameWindow& frame = open();
  dockLog.clear();
  frame.view().onEnabledFeaturesChanged();
  frame.view().setFocusOnMessageEdit();
  for (wchar_t c : std::wstring(L"hello room")) frame.view().messageEdit().SendMessage(WM_CHAR, c, 1);
  // With row 0 selected too, the message is still private to Dan, since only row 1 gives an
  // address.
  select(frame, {0, 1});
  frame.view().onSend();
  s.advance(100);
  VRQTest::pumpUntilIdle();
  const std::wstring html = conversationText(frame);
  EXPECT_NE(html.find(L"hello room"), std::wstring::npos);
  EXPECT_NE(html.find(L"private to sip:dan@example.test"), std::wstring::npos);
  // Cid answers what reached it: the private line did not.
  s.advance(1000);
  VRQTest::pumpUntilIdle();
  // The 1000 ms just run are longer than Cid's 800 ms, so a reply would have shown by now.
  EXPECT_EQ(conversationText(frame).find(L"Sounds good"), std::wstring::npos);
  // With no recipients selected the next message goes to everyone, Cid included.
  select(frame, {});
  for (wchar_t c : std::wstring(L"and all of you")) frame.view().messageEdit().SendMessage(WM_CHAR, c, 1);
  frame.view().onSend();
  s.advance(1000);
  VRQTest::pumpUntilIdle();
  EXPECT_NE(conversationText(frame).find(L"Cid Ortega: Sounds good"), std::wstring::npos) << conversationText(frame);
  // Dan speaks in the room a little later.
  s.advance(3500);
  VRQTest::pumpUntilIdle();
  // The steps before the last one add up to 2400 ms, short of Dan's line at 3000; the last 3500
  // carry the clock past it.
  EXPECT_NE(conversationText(frame).find(L"Morning all"), std::wstring::npos);
}

TEST_F(ChatroomWindowTest, ANewLineFlashesUntilTheWindowIsInFrontOnce) {
  ChatroomFrameWindow& frame = open();
  // Ends the real timer, so that the only ticks the frame sees are the ones sent by hand. The tick
  // sent next lets the frame clear its own record of the timer.
  frame.KillTimer(frame.flashTimer());
  frame.SendMessage(WM_TIMER, ChatroomFrameWindow::kFlashTimer, 0);  // stop whatever the opening started
  ::SetForegroundWindow(nullptr);
  frame.onNewChatMessage();
  const UINT_PTR timer = frame.flashTimer();
  EXPECT_NE(timer, 0u);
  frame.onNewChatMessage();  // no second timer
  // The same id, not zero, shows that the second line left the running timer alone.
  EXPECT_EQ(frame.flashTimer(), timer);
  frame.SetForegroundWindow();
  // Coming to the front is not checked by itself: the flashing ends at the next tick, sent here
  // instead of waited for.
  frame.SendMessage(WM_TIMER, ChatroomFrameWindow::kFlashTimer, 0);
  EXPECT_EQ(frame.flashTimer(), 0u);
}

TEST_F(ChatroomWindowTest, AfterExpiryNothingCanBeTypedOrSent) {
  ChatroomFrameWindow& frame = open();
  // Calls the view's handler directly, so this covers what the window does on expiry and not how
  // the service reports it.
  frame.view().onChatExpired();
  EXPECT_FALSE(frame.view().sendButton().IsWindowEnabled());
  EXPECT_FALSE(frame.view().messageEdit().IsWindowEnabled());
  EXPECT_FALSE(frame.view().inviteButton().IsWindowEnabled());
  EXPECT_FALSE(frame.view().topicButton().IsWindowEnabled());
  EXPECT_FALSE(frame.view().participants().IsWindowEnabled());
}

TEST_F(ChatroomWindowTest, ClosingEndsTheChatAndTheSessionGoesBack) {
  ChatroomFrameWindow& frame = open();
  frame.SendMessage(WM_CLOSE, 0, 0);
  EXPECT_FALSE(views->hasView(viewId));
  // The window is gone at once, but the session's handle is counted only after the service has had
  // time to run.
  s.advance(100);
  // Zero also covers the dock's session, which the window took over: nobody else is left to
  // release it.
  EXPECT_EQ(s.net().handles().liveCount(VRQ::Net::HandleKind::ChatSession), 0u);
}

TEST_F(ChatroomWindowTest, TheRoomWithThreeParticipantsIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme);
  ChatroomFrameWindow& frame = open();
  // With the 100 ms run in open() this passes both of Dan's lines, at 3000 and 3500.
  s.advance(3500);  // a line to all and a private one
  ::UpdateWindow(frame.GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(frame.GetSafeHwnd(), QUENBY_UIIM_DATA, "chatroom-window.png"));
}

// The demo service's own chat server, as the demo scenario describes it.
std::string demoMessaging() {
  std::ifstream file(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
  // Only the "messaging" part is handed on. at() throws if it is missing, so a changed scenario
  // fails here and not later in a check.
  const nlohmann::json demo = nlohmann::json::parse(file);
  return demo.at("messaging").dump();
}

// The same set-up as above over the demo's rooms. It has no open() of its own, so the test joins
// and opens the window step by step.
class DemoChatroomWindowTest : public VRQTest::IMWindowsTest {
 protected:
  DemoChatroomWindowTest() : IMWindowsTest(demoMessaging()), dock(s.net(), dockLog, "dock") {}
  void SetUp() override {
    IMWindowsTest::SetUp();
    client_.context.use(chat);
    services.features = VRQ::Data::ServicePackage::InstantMessaging | VRQ::Data::ServicePackage::Chat;
  }
  void TearDown() override {
    IMWindowsTest::TearDown();
    s.advance(0);
  }
  Lines dockLog;
  VRQTest::ChatClient dock;
  ModalServices chat;
  VRQTest::ClientState client_;
};

TEST_F(DemoChatroomWindowTest, AMessageTypedInTheLobbyReachesItAndIsAnswered) {
  dock.create();
  // Steps of 5000 ms leave ample room for the demo's own delays, which this test does not set.
  s.advance(5000);
  ASSERT_NE(dock.session, nullptr);
  s.net().chatSessionHandler_joinRoom(dock.session, L"lobby", VRQ::SelfCleanWString());
  s.advance(5000);
  // Confirms that the join went through before the session is handed to the window.
  ASSERT_EQ(dockLog.back(), "dock: joined lobby 0");
  VRQ::Controller::ChatroomSessionData data;
  data.chatSession = dock.session;
  data.roomName = L"lobby";
  const unsigned long viewId = views->createView(ChatroomFrameWindow::Id::chatroomFrameWindowID, &data, false);
  ASSERT_NE(viewId, VRQ::UI::ViewManager::INVALID_VIEW_ID);
  views->showView(viewId, 0);
  ChatroomFrameWindow& frame = *window<ChatroomFrameWindow>(viewId);
  s.advance(5000);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(windowText(frame.topicText()), L"Topic: Anything goes");

  frame.view().onEnabledFeaturesChanged();
  frame.view().setFocusOnMessageEdit();
  for (wchar_t c : std::wstring(L"Release notes are out")) frame.view().messageEdit().SendMessage(WM_CHAR, c, 1);
  // A click on the send button.
  const HWND send = frame.view().sendButton().GetSafeHwnd();
  ::SendMessage(send, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessage(send, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  s.advance(5000);
  VRQTest::pumpUntilIdle();
  const std::wstring text = conversationText(frame);
  EXPECT_NE(text.find(L"Release notes are out"), std::wstring::npos) << VRQ::toUtf8(text);
  // The answer comes from the demo's script, so this line and the topic above must change along
  // with the scenario.
  EXPECT_NE(text.find(L"Grace Lee: Got it, thanks!"), std::wstring::npos) << VRQ::toUtf8(text);
  views->destroyView(viewId, false);
}

}  // namespace
}  // namespace chatroomwindowtest
