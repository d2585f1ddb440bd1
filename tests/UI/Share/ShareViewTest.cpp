// The share view in a window of its own, skinned from the default theme,
// over a share controller with ann: the rows follow the tasks, their buttons
// the commands, and the view lets go of the controller when it goes.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "ShareWorld.h"
#include "Skin/SkinManager.h"
#include "Controls/SkinFrameWnd.h"
#include "UI/Share/ShareView.h"
#include "support/DefaultTheme.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/UiInput.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQTest {
namespace {

using VRQ::UI::ShareListItem;
using VRQ::UI::ShareView;

// Stands for the session window: the share view fills it.
class HostWindow : public VRQ::UI::SkinFrameWnd {
 public:
  // The view is a member, so it exists as an object from here on but gets its window only in
  // OnCreate(). The controller is only pointed to and has to outlive the host.
  explicit HostWindow(ShareController* controller) : view(controller) {}
  ShareView view;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    // The base class goes first, as the view needs a finished parent window. Its -1 is passed on,
    // which makes the creation of the window fail.
    if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
    view.create(this, ShareView::Id::shareViewID);
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

// Without this entry WM_CREATE would go to the base class alone and the view would never get a
// window.
BEGIN_MESSAGE_MAP(HostWindow, VRQ::UI::SkinFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

class HostTheme : public ThemeListener {
 public:
  // Adds one skin file, the host's own from the test data, and leaves every other id to the
  // default theme's listener. The host's id must therefore not be one that the theme uses itself.
  std::wstring onRetrieveSkinFilename(int id) override {
    return id == kHostId ? VRQ::fromUtf8(QUENBY_UISHARE_DATA "/shareHost.xml") : ThemeListener::onRetrieveSkinFilename(id);
  }
  static constexpr int kHostId = 64000;
};

// Together 0x3C0. The test of the share buttons grants only 0x40 and 0x200 and so loses the
// whiteboard and the clipboard button.
constexpr std::uint32_t kAllShareFeatures = 0x40 | 0x80 | 0x100 | 0x200;

// The world with its controller is declared before the host, so it is destroyed after it. The view
// needs that order, because it is registered with the controller while its window lives.
class ShareViewTest : public ::testing::Test {
 protected:
  explicit ShareViewTest(const std::string& collab = "{}") : world(collab) {
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    useDefaultTheme(theme);
    // Set before any window is open. A test that wants other features replaces the package before
    // it calls open().
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(kAllShareFeatures, true));
  }
  // The window is destroyed while its object is still whole, so that the handlers of the derived
  // classes still run; the destructor of the base class would come too late for them. The handle
  // is checked because a test may have destroyed the window already. The theme is left only after
  // the last messages are pumped.
  ~ShareViewTest() override {
    if (host && host->m_hWnd) host->DestroyWindow();
    host.reset();
    pumpUntilIdle();
    leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }
  // The steps depend on each other: create() runs OnCreate() and so makes the view's window, the
  // skin is then applied to the whole, and the resize lays it out for the client area the host
  // really got.
  void open() {
    host = std::make_unique<HostWindow>(world.share.get());
    host->create();
    VRQ::Skin::SkinManager::instance().skinWindow(host.get(), HostTheme::kHostId);
    CRect client;
    host->GetClientRect(&client);
    host->resize(client.Width(), client.Height());
    host->ShowWindow(SW_SHOWNA);
    pumpUntilIdle();
  }
  ShareView& view() { return host->view; }
  // Announces a task to the controller as if it came from the service, and returns the entry the
  // world's listener recorded for it. This relies on the listener being told within the call;
  // otherwise back() would be the entry of an earlier task. The pointer is not the caller's to
  // delete.
  TaskEntry* task(std::uint64_t id, int type, bool incoming, const std::wstring& data) {
    ShareController::CollabDetails details;
    details.id = id;
    details.type = type;
    details.incoming = incoming;
    details.data = data;
    details.remoteParty = VRQ::Net::RemotePartyInfo(L"sip:ann@example.test", L"Ann");
    world.share->onNewCollaborationTask(details);
    return world.listener.entries.back();
  }
  // Writes a row's buttons in order as text=id, such as "Accept=2, Reject=4". A button without
  // text shows as "=22".
  static std::string buttons(ShareListItem* row) {
    std::string out;
    for (const auto& b : row->getButtons()) out += (out.empty() ? "" : ", ") + u8(b.text) + "=" + std::to_string(b.id);
    return out;
  }

  ShareWorld world;
  HostTheme theme;
  std::unique_ptr<HostWindow> host;
};

TEST_F(ShareViewTest, EachRowOffersAButtonPerCommandOfItsTask) {
  open();
  // Problems met while loading the skins do not stop the window from opening, so they are turned
  // into failures here.
  for (const auto& e : theme.errors) ADD_FAILURE() << u8(e);
  // A button's id is the command it sends: Open 1, Accept 2, Reject 4, Stop 8. Remove has 0, and
  // 22 is the textless button of a clipboard task that can only be stopped. Rows still waiting for
  // Accept or Reject together offer no Remove.
  const struct {
    int type;
    int commands;
    const char* buttons;
  } cases[] = {
      {TaskEntry::CollabSession, TaskEntry::Accept | TaskEntry::Reject, "Accept=2, Reject=4"},
      {TaskEntry::AppSharing, TaskEntry::Accept | TaskEntry::Reject, "Accept=2, Reject=4"},
      {TaskEntry::FileTransfer, TaskEntry::Stop, "Stop=8, Remove=0"},
      {TaskEntry::ClipboardTransfer, TaskEntry::Stop, "=22"},
      {TaskEntry::FileTransfer, 0, "Remove=0"},
      {TaskEntry::FileTransfer, TaskEntry::Open, "Open=1, Remove=0"},
      {TaskEntry::ClipboardTransfer, TaskEntry::Accept, "Copy to Clipboard=2, Remove=0"},
      {TaskEntry::WebPush, TaskEntry::Open, "Open=1, Remove=0"},
      {TaskEntry::CollabSession, TaskEntry::Stop, "Stop=8, Remove=0"},
  };
  std::uint64_t id = 10;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + " commands " + std::to_string(c.commands));
    TaskEntry* entry = task(++id, c.type, false, c.type == TaskEntry::ClipboardTransfer ? L"13|/x" : L"/home/a.txt");
    // Set after the task was announced, so the row exists already and has to change its buttons
    // when the entry changes.
    entry->setCommands(c.commands);
    ShareListItem* row = view().rowOf(id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(buttons(row), c.buttons);
  }
  EXPECT_EQ(view().rowCount(), 9u);
}

TEST_F(ShareViewTest, AButtonPressGoesToTheControllerAndTheBlankOneDoesNothing) {
  open();
  task(5, TaskEntry::FileTransfer, false, L"/home/docs/a.txt")->setCommands(TaskEntry::Open);
  task(6, TaskEntry::ClipboardTransfer, false, L"13|/x");
  view().onShareAction(TaskEntry::Open, 5);
  // Opening a transferred file shows its folder, the path up to and including the last slash.
  // take() also empties the record, so the check after the blank button sees only what that button
  // did.
  EXPECT_EQ(world.services.take(), (Lines{"show folder /home/docs/"}));
  view().onShareAction(ShareView::kBlankAction, 6);
  EXPECT_TRUE(world.services.take().empty());
  EXPECT_EQ(view().rowCount(), 2u);
  view().onShareAction(ShareView::kRemoveAction, 5);
  EXPECT_EQ(view().rowOf(5), nullptr);
  EXPECT_EQ(view().rowCount(), 1u);
}

TEST_F(ShareViewTest, TheContextMenuOffersTheRowsButtonsButTheBlankOne) {
  open();
  task(5, TaskEntry::ClipboardTransfer, false, L"13|/x");
  // The row's only button is the blank one, so the menu is left empty instead of offering an entry
  // without text.
  EXPECT_FALSE(view().contextCommands(5).hasChildren());
  task(6, TaskEntry::FileTransfer, false, L"/home/docs/a.txt")->setCommands(TaskEntry::Open);
  const VRQ::CommandNode menu = view().contextCommands(6);
  ASSERT_EQ(menu.getNumberOfChildren(), 2u);
  EXPECT_EQ(u8(menu.children[0].text), "Open");
  EXPECT_EQ(menu.children[0].id, 1);  // the menu's picture of the action
  EXPECT_EQ(u8(menu.children[1].text), "Remove");
  EXPECT_EQ(menu.children[1].id, 0);
  // The menu's entries must do the same as the row's buttons, not just carry their names: Open
  // reaches the services, and Remove takes the row away.
  menu.children[0].action();
  EXPECT_EQ(world.services.take(), (Lines{"show folder /home/docs/"}));
  menu.children[1].action();
  EXPECT_EQ(view().rowOf(6), nullptr);
}

TEST_F(ShareViewTest, ProgressShowsAsABarThenAsTheFinalText) {
  open();
  task(3, TaskEntry::FileTransfer, false, L"/home/a.txt");
  ShareListItem* row = view().rowOf(3);
  EXPECT_EQ(u8(row->getSummaryText()), "Send /home/a.txt  Pending...");
  // Progress is reported to the controller, not to the view, and the same row pointer is read
  // throughout: the row has to be updated in place, not replaced.
  world.share->onCollaborationTaskProgress(3, 40);
  EXPECT_EQ(u8(row->getSummaryText()), "Send /home/a.txt 40%");
  world.share->onCollaborationTaskDone(3, ShareController::DoneCode::Completed);
  EXPECT_EQ(u8(row->getSummaryText()), "Send /home/a.txt  Completed");
  EXPECT_EQ(buttons(row), "Open=1, Remove=0");
}

TEST_F(ShareViewTest, DeleteRemovesTheSelectedRowsButKeepsTheFirstWhileOthersAreLeft) {
  open();
  for (std::uint64_t id : {3u, 7u, 9u}) task(id, TaskEntry::FileTransfer, false, L"/home/a.txt");
  auto pressDelete = [&] {
    // The key is sent straight to the tree, so the focus is set first, as it would be for a person
    // pressing it.
    view().taskTree().SetFocus();
    view().taskTree().SendMessage(WM_KEYDOWN, VK_DELETE, 0);
  };
  view().taskTree().selectAll();
  pressDelete();
  // Of 3, 7 and 9, all selected, the first survives. Selected again as the only row left, it goes
  // too, so a second press empties the list.
  EXPECT_NE(view().rowOf(3), nullptr);
  EXPECT_EQ(view().rowOf(7), nullptr);
  EXPECT_EQ(view().rowOf(9), nullptr);
  view().taskTree().selectAll();
  pressDelete();
  EXPECT_EQ(view().rowCount(), 0u);
  pressDelete();  // nothing left: nothing happens
  EXPECT_EQ(view().rowCount(), 0u);
}

TEST_F(ShareViewTest, TheFeaturesOfTheServiceChooseTheShareButtons) {
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(0x40 | 0x200, true));
  open();
  auto shown = [&](int id) {
    // The button's own style bit is read, because IsWindowVisible() would also depend on the
    // windows around it.
    return view().shareButton(id).IsWindowEnabled() && (view().shareButton(id).GetStyle() & WS_VISIBLE) != 0;
  };
  EXPECT_TRUE(shown(ShareView::Id::shareViewSendFileButton));
  EXPECT_TRUE(shown(ShareView::Id::shareViewSendWebPageButton));
  EXPECT_FALSE(shown(ShareView::Id::shareViewShareWhiteBoardButton));
  EXPECT_FALSE(shown(ShareView::Id::shareViewTransferClipboardButton));
}

TEST_F(ShareViewTest, TheViewLetsGoOfTheControllerWhenItGoes) {
  open();
  task(1, TaskEntry::FileTransfer, false, L"/home/a.txt");
  host->DestroyWindow();
  // The host object still exists here and only its window is gone, so the address is valid to look
  // up. The view has to leave both lists when its window is destroyed; waiting for its destructor
  // would leave the controller calling a view without a window.
  EXPECT_FALSE(world.share->collabEventHandlers_.contains(&host->view));
  EXPECT_FALSE(world.share->taskEntryChangedHandlers_.contains(&host->view));
  // The controller goes on without it.
  task(2, TaskEntry::FileTransfer, false, L"/home/b.txt")->setCommands(TaskEntry::Open);
}

TEST_F(ShareViewTest, AFileGoingOneDoneAndAReceivedClipboardAreDrawnAsTheirPicture) {
  ReferenceLook look;
  world.services.exchange = "/home/alice/Received Files";  // the same on every machine
  open();
  view().updateTooltips(L"Ann");
  TaskEntry* session = task(1, TaskEntry::CollabSession, false, L"");
  world.share->onCollaborationActivated(1);
  session->setCommands(0);
  task(2, TaskEntry::FileTransfer, false, L"/home/alice/Documents/minutes.pdf");
  world.share->onCollaborationTaskProgress(2, 40);
  task(3, TaskEntry::FileTransfer, true, L"agenda.txt");
  world.share->onCollaborationTaskDone(3, ShareController::DoneCode::Completed);
  task(4, TaskEntry::ClipboardTransfer, true, L"13");
  world.share->onCollaborationTaskDone(4, ShareController::DoneCode::Completed);
  // Brings the first row into view, so that the picture does not depend on how far the added rows
  // have scrolled the list.
  view().taskTree().ensureVisible(view().taskTree().getFirstChild(VRQ::InvalidTreeNodeID));
  // Paints what is still waiting to be drawn before the picture is taken.
  host->UpdateWindow();
  pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(host->m_hWnd, QUENBY_UISHARE_DATA, "share-view.png"));
}

TEST_F(ShareViewTest, AReceivedPageAndAReceivedMailLinkAreDrawnAsTheirPicture) {
  ReferenceLook look;
  open();
  view().updateTooltips(L"Ann");
  // Both are the same type of task and differ only in the link, a web address and a mail address;
  // the picture covers how each is shown.
  task(1, TaskEntry::WebPush, true, L"http://example.test/agenda");
  task(2, TaskEntry::WebPush, true, L"mailto:ann@example.test");
  view().taskTree().ensureVisible(view().taskTree().getFirstChild(VRQ::InvalidTreeNodeID));
  host->UpdateWindow();
  pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(host->m_hWnd, QUENBY_UISHARE_DATA, "web-push-received.png"));
}

class SendingShareViewTest : public ShareViewTest {
 protected:
  SendingShareViewTest()
      : ShareViewTest(R"({"answerMs": 100, "taskMs": 0, "bytesPerSecond": 100, "progressMs": 500})") {}
};

TEST_F(SendingShareViewTest, AFileChosenAfterAClickOnSendFileGoesWithItsProgressAndEnd) {
  open();
  // The size fits the service's pace: at 100 bytes a second with a report every 500 ms, a file of
  // 100 bytes gives 50% and then 100%.
  const std::string file = world.folder.write("minutes.txt", std::string(100, 'm'));
  // Stands in for the person at the file dialog: it fills in the path, and the sending goes on
  // from there.
  world.services.choose = [&](std::wstring& path) {
    path = VRQ::fromUtf8(file);
    return 0;
  };
  VRQ::UI::SkinButton& send = view().shareButton(ShareView::Id::shareViewSendFileButton);
  CRect button;
  send.GetClientRect(&button);
  clickAt(send.m_hWnd, button.CenterPoint());
  pumpUntilIdle();
  EXPECT_EQ(world.services.take(), (Lines{"file dialog All Files (*.*)|*.*||"}));
  world.s.advance(100);  // ann accepts the session and takes the file
  // More than the one second the transfer takes, so the end is reached as well.
  world.s.advance(2000);
  // One row is the collaboration session that the sending started, the other the file. The
  // listener hears of both, so its lines are filtered by the file's name below.
  ASSERT_EQ(view().rowCount(), 2u);
  Lines fileRow;
  for (const std::string& line : world.listener.take()) {
    if (line.find("Send " + file) != std::string::npos) fileRow.push_back(line);
  }
  // The last number is the entry's commands: 8, Stop, while the file is on its way, and 1, Open,
  // once it is complete. This is why the row ends with an Open button.
  EXPECT_EQ(fileRow, (Lines{"new Send " + file + " | Pending... | 8", "changed Send " + file + " | 50% | 8",
                            "changed Send " + file + " | 100% | 8", "changed Send " + file + " | Completed | 1"}));
  ShareListItem* row = view().rowOf(world.listener.entries.back()->getId());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(u8(row->getSummaryText()), "Send " + file + "  Completed");
  EXPECT_EQ(buttons(row), "Open=1, Remove=0");
}

}  // namespace
}  // namespace VRQTest
