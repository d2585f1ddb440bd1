// The chat-room dock, the select-chat-room window and an invitation pop-up
// as the view manager makes them, skinned with the installed default theme,
// over the demo service's chat server: the dock's search and its create
// panel, the select window's grid, an invitation accepted into the room's
// window, and the reference pictures of all three.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "ChatEntryFakes.h"
#include "Controller/SessionRouting/ChatListenersFactory.h"
#include "Misc/MainActionQueue.h"
#include "UI/IM/ChatroomDock.h"
#include "UI/IM/ChatroomWindow.h"
#include "UI/IM/IncomingChatInvitationWindow.h"
#include "UI/IM/SelectChatroomWindow.h"
#include "WindowsFixture.h"
#include "html/HtmlDocument.h"
#include "html/HtmlView.h"
#include "support/ClientState.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/WindowTexts.h"
#include "vrqdata/ServicePackage.h"

namespace {

using VRQ::UI::ChatroomDock;
using VRQ::UI::IncomingChatInvitationWindow;
using VRQ::UI::SelectChatroomWindow;
using VRQTest::Lines;

std::string demoMessaging() {
  std::ifstream file(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
  return nlohmann::json::parse(file).at("messaging").dump();
}

void click(CWnd& parent, CWnd& control) {
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(control.GetDlgCtrlID(), BN_CLICKED),
                     reinterpret_cast<LPARAM>(control.GetSafeHwnd()));
}

void typeInto(CWnd& parent, CWnd& edit, const wchar_t* text) {
  edit.SetWindowText(text);
  parent.SendMessage(WM_COMMAND, MAKEWPARAM(edit.GetDlgCtrlID(), EN_CHANGE), reinterpret_cast<LPARAM>(edit.GetSafeHwnd()));
}

// Opens the pop-up of each invitation, as the listener factory does.
class Invitations : public VRQ::Net::IIncomingChatInvitationHandler {
 public:
  VRQ::UI::ViewManager* views = nullptr;
  std::vector<unsigned long> opened;
  void onInvite(const std::wstring& inviter, const std::wstring& roomName,
                VRQ::Net::ChatSessionHandler* session) override {
    VRQ::Controller::ChatInvitation invitation{session, inviter, roomName};
    const unsigned long id = views->createView(6218, &invitation, true);
    if (id == VRQ::UI::ViewManager::INVALID_VIEW_ID) return;
    views->showView(id, VRQ::UI::IManagedView::SHOW_UNASKED);
    opened.push_back(id);
  }
};

class ChatEntryWindowsTest : public VRQTest::IMWindowsTest {
 protected:
  ChatEntryWindowsTest() : IMWindowsTest(demoMessaging()) {}
  void SetUp() override {
    IMWindowsTest::SetUp();
    VRQ::UI::registerChatroomDockView(*views);
    VRQ::UI::registerSelectChatroomView(*views);
    VRQ::UI::registerIncomingChatInvitationView(*views);
    client_.context.use(dialogs);
    VRQ::setMainActionQueue(&s.queue());
    invitations.views = views.get();
    s.net().setChatInvitationHandler(&invitations);
  }
  void TearDown() override {
    IMWindowsTest::TearDown();
    settle();
    s.net().setChatInvitationHandler(nullptr);
  }
  void settle() {
    for (int i = 0; i < 6; ++i) s.advance(200);
    VRQTest::pumpUntilIdle();
  }
  ChatroomDock& openDock() {
    EXPECT_NE(views->createView(ChatroomDock::Id::chatroomDockID, nullptr, false),
              VRQ::UI::ViewManager::INVALID_VIEW_ID);
    views->showView(ChatroomDock::Id::chatroomDockID, 0);
    settle();
    return *window<ChatroomDock>(ChatroomDock::Id::chatroomDockID);
  }

  // The room's window the view manager holds, if any.
  VRQ::UI::ChatroomFrameWindow* roomWindow() {
    for (unsigned long id = VRQ::UI::ViewManager::FIRST_DYNAMIC_VIEW_ID;
         id < VRQ::UI::ViewManager::FIRST_DYNAMIC_VIEW_ID + 50; ++id)
      if (auto* room = window<VRQ::UI::ChatroomFrameWindow>(id)) return room;
    return nullptr;
  }

  VRQTest::ScriptedDialogs dialogs;
  Invitations invitations;
  VRQTest::ClientState client_;
};

TEST_F(ChatEntryWindowsTest, TheDocksSearchFindsNamesInAnyCaseAndANewListShowsAll) {
  ChatroomDock& dock = openDock();
  // The server lists no private room.
  EXPECT_EQ(dock.shownRooms(), (std::list<std::wstring>{L"lobby", L"board"}));
  EXPECT_TRUE(dock.refreshButton().IsWindowEnabled());
  struct Case {
    const wchar_t* search;
    std::list<std::wstring> shown;
  };
  for (const Case& c : {Case{L"OB", {L"lobby"}}, Case{L"AR", {L"board"}}, Case{L"", {L"lobby", L"board"}},
                        Case{L"zzz", {}}}) {
    dock.searchText().SetWindowText(c.search);
    dock.onSearchButton();
    EXPECT_EQ(dock.shownRooms(), c.shown) << VRQ::toUtf8(c.search);
  }
  // Show All shows what it has at once and asks again; the search text stays.
  dock.onShowAllButton();
  EXPECT_EQ(dock.shownRooms().size(), 2u);
  EXPECT_FALSE(dock.refreshButton().IsWindowEnabled());  // busy
  settle();
  EXPECT_TRUE(dock.refreshButton().IsWindowEnabled());
  EXPECT_EQ(VRQTest::windowText(dock.searchText().GetSafeHwnd()), L"zzz");
}

TEST_F(ChatEntryWindowsTest, TheDocksCreatePanelEnablesWhatTheTypeAndTheFieldsAllow) {
  ChatroomDock& dock = openDock();
  EXPECT_FALSE(dock.joinButton().IsWindowEnabled());  // nothing typed
  dock.onCreateChatRoomButton();
  EXPECT_TRUE(dock.createPanel().IsWindowVisible());
  EXPECT_FALSE(dock.mainPanel().IsWindowVisible());
  EXPECT_FALSE(dock.createButton().IsWindowEnabled());
  typeInto(dock, dock.roomNameEdit(), L"abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(VRQTest::windowText(dock.roomNameEdit().GetSafeHwnd()).size(), 26u);  // set, not typed
  EXPECT_TRUE(dock.createButton().IsWindowEnabled());
  for (int type = 0; type < 3; ++type) {
    dock.roomTypeCombo().SetCurSel(type);
    dock.onRoomTypeSelChange();
    EXPECT_EQ(dock.passwordEdit().IsWindowEnabled() != FALSE, type == 2) << type;
    EXPECT_EQ(dock.passwordConfirmEdit().IsWindowEnabled() != FALSE, type == 2) << type;
  }
  // Invitees: an address typed is added as typed; the same in another case
  // is refused with a box.
  for (const wchar_t* address : {L"ann@example.test", L"ANN@example.test", L"ben@example.test"}) {
    dock.inviteCombo().SetWindowText(address);
    dock.onInviteeComboEditChange();
    EXPECT_TRUE(dock.addButton().IsWindowEnabled());
    dock.onAddInvitee();
  }
  EXPECT_EQ(dock.invitees(), (std::list<std::wstring>{L"ann@example.test", L"ben@example.test"}));
  EXPECT_EQ(viewServices.lines, (Lines{"box CHAT_ERRORTITLE CHATROOM_INVITEE_EXISTS 0/0"}));
  EXPECT_FALSE(dock.removeButton().IsWindowEnabled());
  dock.inviteList().SetSel(0, TRUE);
  dock.onInviteeSelChange();
  EXPECT_TRUE(dock.removeButton().IsWindowEnabled());
  dock.onRemoveInvitee();
  EXPECT_EQ(dock.invitees(), (std::list<std::wstring>{L"ben@example.test"}));
  dock.onCancelButton();
  EXPECT_TRUE(dock.mainPanel().IsWindowVisible());
  EXPECT_TRUE(dock.invitees().empty());
  EXPECT_EQ(dock.roomTypeCombo().GetCurSel(), 0);
}

TEST_F(ChatEntryWindowsTest, TheDockIsDrawnAsItsReferencePictures) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme);
  ChatroomDock& dock = openDock();
  CWnd& frame = *dock.GetTopLevelParent();
  ::UpdateWindow(frame.GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(frame.GetSafeHwnd(), QUENBY_UIIM_DATA, "chatroom-dock.png"));
  dock.onCreateChatRoomButton();
  typeInto(dock, dock.roomNameEdit(), L"planning");
  typeInto(dock, dock.topicEdit(), L"Spring release");
  dock.roomTypeCombo().SetCurSel(2);
  dock.onRoomTypeSelChange();
  dock.passwordEdit().SetWindowText(L"secret1");
  dock.passwordConfirmEdit().SetWindowText(L"secret1");
  dock.inviteCombo().SetWindowText(L"grace.lee@demo.quenby.test");
  dock.onAddInvitee();
  ::UpdateWindow(frame.GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(frame.GetSafeHwnd(), QUENBY_UIIM_DATA, "chatroom-dock-create.png"));
}

TEST_F(ChatEntryWindowsTest, TheSelectWindowListsTheRoomsAndTakesTheChosenOne) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme);
  const unsigned long id = views->createView(SelectChatroomWindow::Id::selectChatroomWindowID, nullptr, false);
  ASSERT_NE(id, VRQ::UI::ViewManager::INVALID_VIEW_ID);
  views->showView(id, 0);
  settle();
  SelectChatroomWindow& select = *window<SelectChatroomWindow>(id);
  ASSERT_EQ(select.roomsList().getItemCount(), 2u);
  EXPECT_EQ(select.roomsList().getItem(1)->getSubItem(0)->getText(), L"board");
  EXPECT_FALSE(select.joinButton().IsWindowEnabled());
  select.roomsList().setSelected(0);
  VRQTest::pumpUntilIdle();
  EXPECT_EQ(VRQTest::windowText(select.roomEdit().GetSafeHwnd()), L"lobby");
  EXPECT_TRUE(select.joinButton().IsWindowEnabled());
  ::UpdateWindow(select.GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(select.GetSafeHwnd(), QUENBY_UIIM_DATA, "select-chatroom.png"));
}

TEST_F(ChatEntryWindowsTest, AnInvitationAcceptedOpensTheRoom) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme);
  s.advance(90000);  // the demo's scripted invitation into "design"
  settle();
  ASSERT_EQ(invitations.opened.size(), 1u);
  IncomingChatInvitationWindow& popup = *window<IncomingChatInvitationWindow>(invitations.opened[0]);
  const std::wstring text = VRQTest::windowText(popup.inviteText().GetSafeHwnd());
  EXPECT_NE(text.find(L"has invited you to join the \"design\" chat room."), std::wstring::npos);
  // A fixed time, so that the picture does not depend on the clock.
  popup.onInvitationText(text, L"Tuesday, 15 December 2026 09:30:00");
  ::UpdateWindow(popup.GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(popup.GetSafeHwnd(), QUENBY_UIIM_DATA, "chat-invitation.png"));

  click(popup, popup.acceptButton());
  settle();
  EXPECT_FALSE(views->hasView(invitations.opened[0]));
  // The room's window took the session over from the pop-up: the list the
  // server sends after the join reaches its grid, topic and title.
  VRQ::UI::ChatroomFrameWindow* room = roomWindow();
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(VRQTest::windowText(room->GetSafeHwnd()), L"design <Private> [ Participants: 2 ]");
  EXPECT_EQ(VRQTest::windowText(room->topicText().GetSafeHwnd()), L"Topic: Spring release");
  VRQ::UI::ParticipantGrid& grid = room->view().participants();
  ASSERT_EQ(grid.getItemCount(), 3u);
  EXPECT_EQ(grid.getItem(0)->getSubItem(0)->getText(), L"All Participants");
  EXPECT_EQ(grid.getItem(1)->getSubItem(1)->getText(), L"sip:elena.petrova@demo.quenby.test");
}

// Left unanswered until its session expires: the pop-up stays open with its
// buttons off, and the caption its skin draws says so, as its title does.
TEST_F(ChatEntryWindowsTest, AnExpiredInvitationSaysSoInItsDrawnCaption) {
  VRQTest::useDefaultTheme(theme);
  s.advance(90000);  // the demo's scripted invitation into "design"
  settle();
  ASSERT_EQ(invitations.opened.size(), 1u);
  IncomingChatInvitationWindow& popup = *window<IncomingChatInvitationWindow>(invitations.opened[0]);
  s.advance(31000);  // past the service's time-out for an unanswered invitation
  settle();
  ASSERT_TRUE(views->hasView(invitations.opened[0]));
  EXPECT_EQ(VRQTest::windowText(popup.GetSafeHwnd()), L"Chat Invitation (Expired)");
  for (CWnd* button : {&popup.acceptButton(), &popup.declineButton(), &popup.ignoreButton()})
    EXPECT_FALSE(button->IsWindowEnabled());
  std::vector<std::wstring> shown;
  ::EnumChildWindows(
      popup.GetSafeHwnd(),
      [](HWND child, LPARAM texts) -> BOOL {
        if (::IsWindowVisible(child)) reinterpret_cast<std::vector<std::wstring>*>(texts)->push_back(VRQTest::windowText(child));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&shown));
  EXPECT_NE(std::find(shown.begin(), shown.end(), L"Chat Invitation (Expired)"), shown.end());
  EXPECT_EQ(std::find(shown.begin(), shown.end(), L"Chat Invitation"), shown.end());
}

// The invitation arrives while the person types in another window: its
// pop-up comes to the front, and the keyboard stays where the typing is.
TEST_F(ChatEntryWindowsTest, AnInvitationLeavesTheKeyboardInTheWindowInUse) {
  CWnd typing;
  ASSERT_TRUE(typing.CreateEx(0, AfxRegisterWndClass(0), L"typing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200,
                              nullptr, nullptr));
  typing.SetForegroundWindow();
  typing.SetFocus();
  s.advance(90000);  // the demo's scripted invitation into "design"
  settle();
  ASSERT_EQ(invitations.opened.size(), 1u);
  IncomingChatInvitationWindow& popup = *window<IncomingChatInvitationWindow>(invitations.opened[0]);
  EXPECT_TRUE(popup.IsWindowVisible());
  EXPECT_EQ(popup.GetSafeHwnd(), ::GetTopWindow(nullptr)) << "not in front";
  EXPECT_EQ(typing.GetSafeHwnd(), ::GetActiveWindow());
  EXPECT_EQ(typing.GetSafeHwnd(), ::GetFocus());
  typing.DestroyWindow();
}

// Joined from the select window: the select window goes while the network
// library still has a notice for its controller, and the room's window,
// titled with the room, takes the session and sends what is typed into it.
// Cancelled: the window goes with the session it listed rooms with.
TEST_F(ChatEntryWindowsTest, TheSelectWindowJoinsTheChosenRoomOrGoesOnCancel) {
  VRQTest::useDefaultTheme(theme);
  services.features = VRQ::Data::ServicePackage::InstantMessaging | VRQ::Data::ServicePackage::Chat;
  for (const bool join : {true, false}) {
    SCOPED_TRACE(join ? "join" : "cancel");
    const unsigned long id = views->createView(SelectChatroomWindow::Id::selectChatroomWindowID, nullptr, false);
    ASSERT_NE(id, VRQ::UI::ViewManager::INVALID_VIEW_ID);
    views->showView(id, 0);
    settle();
    SelectChatroomWindow& select = *window<SelectChatroomWindow>(id);
    if (!join) {
      click(select, select.hangupButton());
      settle();
      EXPECT_FALSE(views->hasView(id));
      EXPECT_EQ(roomWindow(), nullptr);
      continue;
    }
    select.roomsList().setSelected(0);
    VRQTest::pumpUntilIdle();
    // What the join button does once the window count allows one more.
    auto* controller = dynamic_cast<VRQ::Controller::SelectChatroomController*>(views->getController(id));
    ASSERT_NE(controller, nullptr);
    select.EnableWindow(FALSE);
    EXPECT_TRUE(controller->joinRoom(VRQTest::windowText(select.roomEdit().GetSafeHwnd())));
    settle();
    EXPECT_FALSE(views->hasView(id));
    VRQ::UI::ChatroomFrameWindow* room = roomWindow();
    ASSERT_NE(room, nullptr);
    const std::wstring title = VRQTest::windowText(room->GetSafeHwnd());
    EXPECT_EQ(title.rfind(L"lobby <Public> [ Participants: ", 0), 0u) << VRQ::toUtf8(title);

    room->view().onEnabledFeaturesChanged();
    room->view().setFocusOnMessageEdit();
    for (wchar_t c : std::wstring(L"Hello room")) room->view().messageEdit().SendMessage(WM_CHAR, c, 1);
    room->view().onSend();
    settle();
    const std::wstring said =
        html::htmlViewDocument(room->view().chatHtml().browserWindow())->bodyText();
    EXPECT_NE(said.find(L"Hello room"), std::wstring::npos) << VRQ::toUtf8(said);
    room->SendMessage(WM_CLOSE);
    settle();
    EXPECT_EQ(roomWindow(), nullptr);
  }
}

}  // namespace
