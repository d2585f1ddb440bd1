// The session window's Call button, the video size combo and menu, the
// full-screen floaters, dropped files and the keypad face.

#include <gtest/gtest.h>
#include <win/dragdrop.h>

#include <cstdio>
#include <fstream>
#include <list>
#include <string>
#include <sys/stat.h>

#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "SessionWindowFixture.h"
#include "UI/CallView/CallView.h"
#include "Controls/ICollapsible.h"
#include "support/MessagePump.h"
#include "vrqmisc/VideoStreamStatus.h"

namespace VRQTest {
namespace {

using VRQ::UI::InSessionWindow;

class SessionButtonsTest : public SessionWindowTest {
 protected:
  void click(int id) {
    window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    pumpUntilIdle();
  }
  bool collapsed(int id) {
    auto* c = dynamic_cast<VRQ::UI::ICollapsible*>(&window->control(id));
    return c != nullptr && c->getCollapsedState() != 0;
  }
  void video(int sizeIndex, int state, bool known, bool offered) {
    VRQ::VideoStreamStatus s;
    s.sizeIndex = sizeIndex;
    s.state = state;
    s.fullScreenKnown = known;
    s.fullScreenCapable = offered;
    window->onVideoStreamStatus(VRQ::makeVideoStreamStatus(s));
    pumpUntilIdle();
  }
  int fullScreenEntries() {
    const std::wstring text = VRQ::Data::text(L"INSESSION_VIDEO_FULLSCREEN");
    VRQ::UI::SkinComboBox& combo = window->videoSizeCombo();
    int found = 0;
    for (int i = 0; i < combo.GetCount(); ++i) {
      wchar_t entry[64] = {};
      if (combo.GetLBTextLen(i) < 63) combo.GetLBText(i, entry);
      if (text == entry) ++found;
    }
    return found;
  }
};

TEST_F(SessionButtonsTest, CallDuringACallOnlyOpensOrClosesTheCallSection) {
  open();
  newCall(false);
  callStatus(6);
  const bool before = collapsed(InSessionWindow::Id::inSessionCallCollapsible);
  click(InSessionWindow::Id::inSessionCallButton);
  EXPECT_NE(before, collapsed(InSessionWindow::Id::inSessionCallCollapsible));
  click(InSessionWindow::Id::inSessionCallButton);
  EXPECT_EQ(before, collapsed(InSessionWindow::Id::inSessionCallCollapsible));
  EXPECT_TRUE(rig->with("place").empty());
}

// The default skin lays the call section where the conversation is: a call
// that comes to a messaging session comes in front of the conversation, so
// its ringing and then its controls are seen, and Message and Call then take
// the place in turn; Call with the call in front closes its section.
TEST_F(SessionButtonsTest, ACallInAMessagingSessionComesInFrontOfTheConversation) {
  services.multimedia = true;
  open();
  auto shows = [&](bool call, bool conversation) {
    return collapsed(InSessionWindow::Id::inSessionCallCollapsible) == !call &&
           collapsed(InSessionWindow::Id::inSessionIMCollapsible) == !conversation;
  };
  auto shown = [&] {
    return testing::Message() << "call " << !collapsed(InSessionWindow::Id::inSessionCallCollapsible)
                              << ", conversation " << !collapsed(InSessionWindow::Id::inSessionIMCollapsible);
  };
  click(InSessionWindow::Id::inSessionInstMsgButton);
  rig->run(0);
  pumpUntilIdle();
  ASSERT_TRUE(shows(false, true)) << "Message opened no conversation";
  newCall(false);
  callStatus(3);
  EXPECT_TRUE(shows(true, false)) << "ringing: " << shown();
  callStatus(6);

  const struct {
    const char* what;
    int button;
    bool call;
    bool conversation;
  } steps[] = {
      {"Message over the call", InSessionWindow::Id::inSessionInstMsgButton, false, true},
      {"Call over the conversation", InSessionWindow::Id::inSessionCallButton, true, false},
      {"Call with the call in front closes it", InSessionWindow::Id::inSessionCallButton, false, false},
      {"Call again", InSessionWindow::Id::inSessionCallButton, true, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    click(step.button);
    EXPECT_TRUE(shows(step.call, step.conversation)) << shown();
  }
  EXPECT_TRUE(rig->with("place").empty()) << "a call under way places none";
}

TEST_F(SessionButtonsTest, CallWithoutACallPlacesOneWithTheSubjectAndNoPrecedenceWithoutTheFeature) {
  // A session whose call has ended, and one that never had a call (opened for
  // instant messages: its call controller is still at its first status).
  struct Case {
    std::uint32_t features;
    bool hadCall;
  };
  for (const Case c : {Case{0x800020u, true}, Case{0x840020u, true}, Case{0x800020u, false}}) {
    SCOPED_TRACE(testing::Message() << c.features << (c.hadCall ? " after a call" : " before any call"));
    services.features = c.features;
    open();
    if (c.hadCall) {
      newCall(false);
      callStatus(20);
    }
    window->control(InSessionWindow::Id::inSessionSubjectEdit).SetWindowText(L"Budget");
    click(InSessionWindow::Id::inSessionCallButton);
    const Lines placed = rig->with("place");
    ASSERT_EQ(1u, placed.size());
    EXPECT_NE(std::string::npos, placed[0].find("subject 'Budget' precedence -1")) << placed[0];
    rig->journal.clear();
    window.reset();
    pumpUntilIdle();
  }
}

TEST_F(SessionButtonsTest, TheFullScreenEntryIsOfferedOnceAndWithdrawn) {
  open();
  video(1, VRQ::VideoStreamStatus::Regular, false, true);
  video(1, VRQ::VideoStreamStatus::Regular, false, true);
  EXPECT_EQ(1, fullScreenEntries());
  EXPECT_EQ(1, window->videoSizeCombo().GetCurSel());
  EXPECT_TRUE(window->isChecked(&window->menuItems(InSessionWindow::VideoMenu), InSessionWindow::kMenuVideoEmbedded + 1));
  video(2, VRQ::VideoStreamStatus::Regular, false, false);
  EXPECT_EQ(0, fullScreenEntries());
  EXPECT_EQ(2, window->videoSizeCombo().GetCurSel());
  // With precedence among the features, full screen is never offered.
  services.features |= 0x40000;
  video(0, VRQ::VideoStreamStatus::Regular, false, true);
  EXPECT_EQ(0, fullScreenEntries());
}

TEST_F(SessionButtonsTest, TheFullScreenSizeIndexLeavesTheComboAloneAndTheFloaterComesOnce) {
  open();
  video(1, VRQ::VideoStreamStatus::Regular, false, true);
  ASSERT_EQ(1, window->videoSizeCombo().GetCurSel());
  video(4, VRQ::VideoStreamStatus::Regular, false, true);
  EXPECT_EQ(1, window->videoSizeCombo().GetCurSel()) << "index 4 is chosen only when full screen begins";
  // Full screen begins: the combo shows it and the controls slide in once.
  video(4, VRQ::VideoStreamStatus::Regular, true, true);
  EXPECT_TRUE(session->fullScreenVideo_);
  EXPECT_EQ(4, window->videoSizeCombo().GetCurSel());
  EXPECT_TRUE(window->fullScreenCallControls().isShown());
  EXPECT_EQ(1, services.fullScreenPlaces);
  window->showFullScreenCallControls();
  EXPECT_EQ(1, services.fullScreenPlaces) << "a floater on screen is not shown again";
  // Full screen ends: the controls go.
  video(1, VRQ::VideoStreamStatus::Regular, true, true);
  EXPECT_FALSE(session->fullScreenVideo_);
  EXPECT_FALSE(window->fullScreenCallControls().isShown());
}

TEST_F(SessionButtonsTest, WhileTheListIsDroppedTheSelectionStays) {
  open();
  window->ShowWindow(SW_SHOWNA);
  pumpUntilIdle();
  window->videoSizeCombo().ShowDropDown(TRUE);
  ASSERT_TRUE(window->videoSizeCombo().GetDroppedState());
  video(2, VRQ::VideoStreamStatus::Regular, false, false);
  EXPECT_EQ(0, window->videoSizeCombo().GetCurSel());
  window->videoSizeCombo().ShowDropDown(FALSE);
}

TEST_F(SessionButtonsTest, ADropHandsOverTheFilesWholeAndLeavesFoldersOut) {
  // Paths longer than 260 characters, through nested folders.
  std::string deep = scratch.path();
  for (int i = 0; i < 4; ++i) {
    deep += "/" + std::string(80, static_cast<char>('a' + i));
    ::mkdir(deep.c_str(), 0700);
  }
  const std::string first = deep + "/first report.txt";
  const std::string second = deep + "/second.txt";
  for (const std::string& path : {first, second}) std::ofstream(path) << "x";
  ASSERT_GT(first.size(), 260u);
  const std::vector<std::wstring> dropped{VRQ::fromUtf8(first), VRQ::fromUtf8(deep), VRQ::fromUtf8(second)};

  open();
  EXPECT_FALSE(win::DropFiles(window->m_hWnd, dropped, POINT{4, 4})) << "no files without the send-files feature";
  std::list<std::wstring> files;
  {
    services.features |= 0x40;
    window.reset();
    pumpUntilIdle();
    open();
    const std::size_t live = win::LiveDropCount();
    ASSERT_TRUE(win::DropFiles(window->m_hWnd, dropped, POINT{4, 4})) << "the window accepts files";
    pumpUntilIdle();
    EXPECT_EQ(live, win::LiveDropCount()) << "the drop is released";
  }
  // What the window hands over, read from a drop of its own.
  CWnd probe;
  probe.CreateEx(WS_EX_ACCEPTFILES, L"STATIC", L"probe", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr);
  ASSERT_TRUE(win::DropFiles(probe.m_hWnd, dropped, POINT{0, 0}));
  MSG message{};
  ASSERT_TRUE(::PeekMessageW(&message, probe.m_hWnd, WM_DROPFILES, WM_DROPFILES, PM_REMOVE));
  HDROP drop = reinterpret_cast<HDROP>(message.wParam);
  files = InSessionWindow::droppedFiles(drop);
  ::DragFinish(drop);
  probe.DestroyWindow();
  EXPECT_EQ((std::list<std::wstring>{VRQ::fromUtf8(first), VRQ::fromUtf8(second)}), files);
}

TEST_F(SessionButtonsTest, TheKeypadFaceReachesThePanelAndItsCall) {
  open();
  newCall(false);
  callStatus(6);
  VRQ::UI::USBKeypadHandler::IUSBKeypadButtonHandler& keypad = *window;
  ASSERT_NE(nullptr, keypad.getCallView());
  ASSERT_NE(nullptr, keypad.getCallController());
  EXPECT_EQ(6, keypad.getCallController()->callStatus());
  EXPECT_FALSE(keypad.getCallController()->isIncoming());
  EXPECT_TRUE(keypad.getCallController()->inActiveCall());
  keypad.keypadShowView();
  EXPECT_TRUE(window->IsWindowVisible());
  keypad.keypadHideView();
  EXPECT_FALSE(window->IsWindowVisible());
  callStatus(20);
  keypad.callOnRedialRequest();
  const Lines placed = rig->with("place");
  ASSERT_EQ(1u, placed.size());
  EXPECT_NE(std::string::npos, placed[0].find("precedence -1"));
}

}  // namespace
}  // namespace VRQTest
