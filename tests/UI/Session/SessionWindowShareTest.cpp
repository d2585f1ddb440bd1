// A session window's share section: the share view of the session's share
// controller as the window's child, closed while nothing is shared, and a
// collaboration of the party over the simulated service opening it with
// the offer's row; drawn with the test font as a person sees it.

#include <kernel/thread.h>

#include "Controller/Share/CollabRouting.h"
#include "Controller/Share/ShareController.h"
#include "SessionWindowFixture.h"
#include "Controls/ICollapsible.h"
#include "Misc/StringUtils.h"
#include "Skin/ISkinWindow.h"
#include "UI/Share/ShareView.h"
#include "support/MessagePump.h"

namespace VRQTest {
namespace {

using VRQ::UI::InSessionWindow;
using VRQ::UI::ShareView;

// Carol offers a collaboration a second after the window opens.
class SessionWindowShareTest : public SessionWindowTest {
 protected:
  SessionWindowShareTest()
      : SessionWindowTest(R"("messaging": {"parties": [{"address": "sip:carol@example.test", "name": "Carol Lewis",
                                             "collab": {"offers": [{"at": 1000}]}}]},)") {
    services.sharing = true;
    services.features = 0x800020 | 0x40 | 0x100;  // calls, messages, files, clipboard
    routing = std::make_unique<VRQ::Controller::CollabRouting>(rig->manager);
    routing->attachNetwork(&rig->s.net());
  }
  ~SessionWindowShareTest() override {
    if (session != nullptr && rig->alive(session))
      if (VRQ::Controller::ShareController* share = session->getShareController()) share->stopCollaboration();
    rig->run(0);
    routing->detachNetwork();
  }
  bool collapsed(int id) {
    auto* c = dynamic_cast<VRQ::UI::ICollapsible*>(&window->control(id));
    return c != nullptr && c->getCollapsedState() != 0;
  }

  std::unique_ptr<VRQ::Controller::CollabRouting> routing;
};

TEST_F(SessionWindowShareTest, TheShareViewIsTheWindowsChildAndOpensWithTheCollaboration) {
  InSessionWindow& w = open();
  ShareView* view = w.shareView();
  ASSERT_NE(nullptr, view);
  ASSERT_TRUE(::IsWindow(view->m_hWnd));
  EXPECT_EQ(ShareView::Id::shareViewID, ::GetDlgCtrlID(view->m_hWnd));
  EXPECT_EQ(w.m_hWnd, ::GetAncestor(view->m_hWnd, GA_ROOT));
  EXPECT_TRUE(collapsed(InSessionWindow::Id::inSessionShareCollapsible)) << "nothing shared yet";
  EXPECT_TRUE(w.control(InSessionWindow::Id::inSessionShareButton).IsWindowEnabled());

  rig->run(1000);
  pumpUntilIdle();
  EXPECT_FALSE(collapsed(InSessionWindow::Id::inSessionShareCollapsible));
  EXPECT_EQ(1u, view->rowCount());
  EXPECT_TRUE(w.IsWindowVisible());
}

// Every kind of session window holds the share view in its share section.
TEST_F(SessionWindowShareTest, EachWindowKindHoldsTheShareViewInItsShareSection) {
  for (int kind : {InSessionWindow::Id::inSessionWindowID, InSessionWindow::Id::inConvergedSessionWindowID,
                   InSessionWindow::Id::inNoCallSessionWindowID, InSessionWindow::Id::cstaInSessionWindowID}) {
    SCOPED_TRACE(kind);
    InSessionWindow& w = open(kind);
    ASSERT_NE(nullptr, w.shareView());
    HWND section = w.control(InSessionWindow::Id::inSessionShareCollapsible).m_hWnd;
    EXPECT_TRUE(::IsChild(section, w.shareView()->m_hWnd));
    w.SendMessage(WM_COMMAND, MAKEWPARAM(InSessionWindow::Id::inSessionShareButton, BN_CLICKED), 0);  // opened by hand
    pumpUntilIdle();
    EXPECT_FALSE(collapsed(InSessionWindow::Id::inSessionShareCollapsible));
    RECT view{}, inside{};
    ::GetWindowRect(w.shareView()->m_hWnd, &view);
    ::GetWindowRect(section, &inside);
    EXPECT_GT(view.bottom - view.top, 100);
    EXPECT_LE(view.bottom, inside.bottom);
  }
}

// The default skin lays the conversation and the share section in one
// place: Message and View > Instant Message bring the conversation back in
// front of a collaboration that is still listed, and Share and View >
// Sharing take the place again; pressed with its section in front, each
// button closes it.
TEST_F(SessionWindowShareTest, MessageAndTheViewMenuBringTheConversationBackInFrontOfTheSharing) {
  services.multimedia = true;
  InSessionWindow& w = open();
  auto press = [&](int id) {
    w.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    pumpUntilIdle();
  };
  auto shows = [&](bool conversation, bool sharing) {
    return collapsed(InSessionWindow::Id::inSessionIMCollapsible) == !conversation &&
           collapsed(InSessionWindow::Id::inSessionShareCollapsible) == !sharing;
  };
  press(InSessionWindow::Id::inSessionInstMsgButton);
  rig->run(0);
  pumpUntilIdle();
  ASSERT_TRUE(shows(true, false)) << "Message opened no conversation";
  rig->run(1000);
  pumpUntilIdle();
  ASSERT_TRUE(shows(true, true)) << "the offer opened no share section";

  const struct {
    const char* what;
    int command;
    bool conversation;
    bool sharing;
  } steps[] = {
      {"Message over the sharing", InSessionWindow::Id::inSessionInstMsgButton, true, false},
      {"Share over the conversation", InSessionWindow::Id::inSessionShareButton, false, true},
      {"View > Instant Message over the sharing", InSessionWindow::kMenuIMTab, true, false},
      {"View > Sharing over the conversation", InSessionWindow::kMenuShareTab, false, true},
      {"Message again", InSessionWindow::Id::inSessionInstMsgButton, true, false},
      {"Message with the conversation in front closes it", InSessionWindow::Id::inSessionInstMsgButton, false, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    press(step.command);
    EXPECT_TRUE(shows(step.conversation, step.sharing))
        << "conversation " << !collapsed(InSessionWindow::Id::inSessionIMCollapsible) << ", sharing "
        << !collapsed(InSessionWindow::Id::inSessionShareCollapsible);
  }
  EXPECT_EQ(1u, w.shareView()->rowCount()) << "the offer stays listed";
}

// Icons without a label: each names what it does and with whom in its tool
// tip, the window's by the party's name, the share view's by her user name.
TEST_F(SessionWindowShareTest, EveryShareIconSaysInItsTooltipWhatItDoesAndWithWhom) {
  InSessionWindow& w = open();
  auto tooltip = [](CWnd& control) {
    std::wstring value;
    if (auto* skinned = dynamic_cast<VRQ::Skin::ISkinWindow*>(&control)) skinned->getProperty(L"tooltip", value);
    return VRQ::toUtf8(value);
  };
  const std::string user = VRQ::toUtf8(session->getRemotePartyInfo().getUserName(true));
  const struct {
    int id;
    std::string tip;
  } windowIcons[] = {{InSessionWindow::Id::inSessionSendFileButton, "Send File to Carol Lewis"},
                     {InSessionWindow::Id::inSessionShareWhiteboardButton, "Share whiteboard with Carol Lewis"},
                     {InSessionWindow::Id::inSessionSendClipboardButton, "Transfer clipboard to Carol Lewis"},
                     {InSessionWindow::Id::inSessionSendWebpushButton, "Send web page to Carol Lewis"},
                     {InSessionWindow::Id::inSessionShareButton, "Share Application with Carol Lewis"}},
    viewIcons[] = {{ShareView::Id::shareViewSendFileButton, "Send File to " + user},
                   {ShareView::Id::shareViewShareWhiteBoardButton, "Share whiteboard with " + user},
                   {ShareView::Id::shareViewTransferClipboardButton, "Transfer clipboard to " + user},
                   {ShareView::Id::shareViewSendWebPageButton, "Send web page to " + user},
                   {ShareView::Id::shareViewShareAppButton, "Share Application with " + user}};
  for (const auto& icon : windowIcons) EXPECT_EQ(icon.tip, tooltip(w.control(icon.id)));
  for (const auto& icon : viewIcons) EXPECT_EQ(icon.tip, tooltip(w.shareView()->shareButton(icon.id)));
}

TEST_F(SessionWindowShareTest, TheOfferedCollaborationIsDrawnInTheWindowAsItsPicture) {
  InSessionWindow& w = open();
  rig->run(1000);
  pumpUntilIdle();
  EXPECT_TRUE(drawnAs(w.m_hWnd, "session-share-offer.png"));
}

}  // namespace
}  // namespace VRQTest
