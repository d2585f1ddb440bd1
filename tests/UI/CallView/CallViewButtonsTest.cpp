// The panel's commands: each button reaches one operation of the controller;
// the decline menu, the dial pad and the keys.

#include <win/testing.h>

#include "CallViewFixture.h"
#include "Controls/SkinNotify.h"
#include "Controls/WindowText.h"
#include "support/MessagePump.h"
#include "support/PreTranslatedKeys.h"
#include "support/UiInput.h"

namespace VRQTest {
namespace {

using VRQ::UI::CallView;

// A call dock: the dial-pad keys it hears of.
struct Dock : CWnd {
  Dock() { CreateEx(0, nullptr, L"dock", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
  ~Dock() override { DestroyWindow(); }
  std::vector<std::pair<int, int>> keys;  // notification code, key id
  HWND sender = nullptr;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == VRQ::UI::WM_CALLVIEW_DOCK_NOTIFY) {
      // As the dock reads it: the skin notification's header from wParam.
      const auto* note = reinterpret_cast<const VRQ::UI::notifyDialPadButton*>(wParam);
      if (note == nullptr) {
        keys.emplace_back(-1, -1);
        return 0;
      }
      sender = note->header.sender;
      keys.emplace_back(note->header.code, note->buttonId);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CallViewButtonsTest : public CallViewTest {
 protected:
  void callStatus(int status) {
    controller.setStatus(status);
    controller.tellStatus(status);
  }
  std::wstring text(int id) { return VRQ::UI::windowTextOf(view().control(id)); }
};

TEST_F(CallViewButtonsTest, EachButtonForwardsToItsControllerOperation) {
  const struct {
    int id;
    const char* operation;
  } cases[] = {
      {CallView::Id::callViewHangUpButton, "hangUp"},
      {CallView::Id::callViewVoiceMailHangUpButton, "hangUp"},
      {CallView::Id::callViewHoldButton, "onHoldCommand"},
      {CallView::Id::callViewVoiceMailHoldButton, "onHoldCommand"},
      {CallView::Id::callViewMuteButton, "onMuteCommand"},
      {CallView::Id::callViewAudioMuteButton, "onAudioMuteCommand"},
      {CallView::Id::callViewStartCameraButton, "startCamera"},
      {CallView::Id::callViewStopCameraButton, "stopCamera"},
      {CallView::Id::callViewParkCallButton, "parkCall"},
      {CallView::Id::callViewAudioQualityButton, "changeAudioQuality"},
      {CallView::Id::callViewNewCallButton, "makeNewCall(0)"},
      {CallView::Id::callViewConferenceButton, "onConferenceCommand"},
      {CallView::Id::callViewTransferButton, "onTransferCommand"},
      {CallView::Id::callViewCompleteTransferButton, "completeTransfer"},
      {CallView::Id::callViewAnswerButton, "onAnswerCommand"},
      {CallView::Id::callViewReplyWithIMButton, "replyWithIM"},
      {CallView::Id::callViewIgnoreButton, "ignore"},
      {CallView::Id::callViewAnswerWithCamButton, "onAnswerWithCamCommand"},
      {CallView::kDeclineMenuDecline, "declineCall(false)"},
      {CallView::kDeclineMenuWithReason, "declineCall(true)"},
      {CallView::Id::callViewRedirectButton, "redirectCall"},
      {CallView::Id::callViewReplyButton, "replyToVoiceMail"},
      {CallView::Id::callViewCallBackButton, "callBack"},
      {CallView::Id::callViewPrevMessageButton, "prevVoiceMailMessage"},
      {CallView::Id::callViewNextMessageButton, "nextVoiceMailMessage"},
      {CallView::Id::callViewPlayButton, "playVoiceMailMessage"},
      {CallView::Id::callViewDeleteButton, "deleteVoiceMailMessage"},
      {CallView::Id::callViewVoiceMailUserDef1Button, "userDefinedVoiceMailOperation(1)"},
      {CallView::Id::callViewVoiceMailFixedDef1Button, "userDefinedVoiceMailOperation(1)"},
      {CallView::Id::callViewVoiceMailUserDef2Button, "userDefinedVoiceMailOperation(2)"},
      {CallView::Id::callViewVoiceMailFixedDef2Button, "userDefinedVoiceMailOperation(2)"},
      {CallView::Id::inSessionStopButton, "onExitButton"},
      {CallView::Id::callViewRedialButton, "onRedialButton"},
  };
  open();
  for (const auto& c : cases) {
    controller.calls.clear();
    click(c.id);
    EXPECT_EQ(std::vector<std::string>{c.operation}, controller.calls) << c.id;
  }
  // A redial without a chosen precedence has none.
  EXPECT_EQ(-1, controller.redialPriority);
}

TEST_F(CallViewButtonsTest, AButtonInsideAPanelReachesTheControllerThroughThePanel) {
  open();
  newCall(true);
  callStatus(3);
  view().control(CallView::Id::callViewAnswerButton).SendMessage(BM_CLICK, 0, 0);
  pumpUntilIdle();
  EXPECT_EQ("onAnswerCommand", controller.last());
}

TEST_F(CallViewButtonsTest, CompletingATransferTakesTheHangUpButtonUntilTheTransferEnds) {
  open();
  newCall(false);
  callStatus(6);
  callStatus(17);
  EXPECT_TRUE(shown(CallView::Id::callViewCompleteTransferButton));
  EXPECT_FALSE(shown(CallView::Id::callViewTransContainerButton));
  click(CallView::Id::callViewCompleteTransferButton);
  EXPECT_FALSE(enabled(CallView::Id::callViewHangUpButton));
  controller.tellStatus(19);
  EXPECT_TRUE(enabled(CallView::Id::callViewHangUpButton));
  EXPECT_FALSE(shown(CallView::Id::callViewCompleteTransferButton));
  EXPECT_TRUE(shown(CallView::Id::callViewTransContainerButton));
}

TEST_F(CallViewButtonsTest, DeclineAsksForTheReasonByItsMenuUnlessThePreferenceSaysNot) {
  open();
  newCall(true);
  callStatus(3);
  int menus = 0;
  const struct {
    bool withoutReason;
    UINT chosen;
    const char* operation;
    int menusShown;
  } cases[] = {
      {false, CallView::kDeclineMenuDecline, "declineCall(false)", 1},
      {false, CallView::kDeclineMenuWithReason, "declineCall(true)", 1},
      {true, CallView::kDeclineMenuWithReason, "declineCall(false)", 0},
  };
  for (const auto& c : cases) {
    menus = 0;
    services.declineWithout = c.withoutReason;
    const UINT chosen = c.chosen;
    win::ScopedMenuAnswer answer([&menus, chosen](win::MenuLoopControl& menu) {
      ++menus;
      menu.chooseCommand(chosen);
    });
    controller.calls.clear();
    click(CallView::Id::callViewDeclineButton);
    pumpUntilIdle();
    EXPECT_EQ(c.menusShown, menus) << c.chosen;
    EXPECT_EQ(std::vector<std::string>{c.operation}, controller.calls) << c.chosen;
  }
  // The menu's entries are the system's texts.
  EXPECT_EQ(2, view().declineMenu().GetMenuItemCount());
}

TEST_F(CallViewButtonsTest, DialPadKeysSendTonesAndTypeTheirDigitsAndTellTheDock) {
  open();
  Dock dock;
  view().setCallDockHwnd(dock.m_hWnd);
  newCall(false);
  callStatus(6);
  for (int key : {1, 2, 10, 11, 0}) click(CallView::kDialPadKeyFirst + key);
  EXPECT_EQ((std::vector<int>{1, 2, 10, 11, 0}), controller.tones);
  EXPECT_EQ(L"12*#0", text(CallView::Id::callViewDialPadEdit));
  ASSERT_EQ(5u, dock.keys.size());
  EXPECT_EQ(VRQ::UI::NOTIFY_DIALPAD_BUTTON, dock.keys[2].first);
  EXPECT_EQ(static_cast<int>(CallView::kDialPadKeyFirst + 10), dock.keys[2].second);
  EXPECT_EQ(view().GetSafeHwnd(), dock.sender);
}

// One pad at a time: keys of a docked panel's own pad leave the dock's pad
// closed, and keys the dock forwards from its pad leave the panel's closed.
TEST_F(CallViewButtonsTest, ADockedPanelsKeysNeverOpenASecondPad) {
  const struct {
    bool docked;
    bool ownPadOpened;
    bool ownPadUpAfter;
    size_t dockTold;
  } cases[] = {
      {false, false, true, 0},
      {false, true, true, 0},
      {true, false, false, 3},
      {true, true, true, 0},
  };
  for (const auto& c : cases) {
    host.reset();
    open();
    Dock dock;
    if (c.docked) view().setCallDockHwnd(dock.m_hWnd);
    newCall(false);
    callStatus(6);
    if (c.ownPadOpened) click(CallView::Id::callViewDialPadButton);
    for (int key : {1, 2, 3}) view().onDialPadButtons(CallView::kDialPadKeyFirst + key);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), controller.tones) << c.docked << c.ownPadOpened;
    controller.tones.clear();
    EXPECT_EQ(
        c.ownPadUpAfter,
        static_cast<VRQ::UI::SkinPopupContainer&>(view().control(CallView::Id::callViewDialPadContainer)).isPoppedUp())
        << c.docked << c.ownPadOpened;
    EXPECT_EQ(c.dockTold, dock.keys.size()) << c.docked << c.ownPadOpened;
    static_cast<VRQ::UI::SkinPopupContainer&>(view().control(CallView::Id::callViewDialPadContainer)).unpopup();
  }
}

TEST_F(CallViewButtonsTest, WhileTheTransferPanelIsOpenDigitsGoToTheTargetAndNoToneIsSent) {
  open();
  newCall(false);
  callStatus(6);
  click(CallView::Id::callViewTransContainerButton);
  for (int key : {5, 5, 11}) click(CallView::kDialPadKeyFirst + key);
  EXPECT_TRUE(controller.tones.empty());
  EXPECT_EQ(L"55#", VRQ::UI::windowTextOf(view().transferCombo()));
  EXPECT_EQ(L"", text(CallView::Id::callViewDialPadEdit));
}

TEST_F(CallViewButtonsTest, ADialPadNotLaidOutSendsTheToneWithoutPoppingUp) {
  Parent parent;
  CallView view(&controller, &services);
  view.create(&parent, CallView::Id::callViewID);
  view.onDialPadButtons(CallView::kDialPadKeyFirst + 7);
  EXPECT_EQ(std::vector<int>{7}, controller.tones);
  EXPECT_FALSE(
      static_cast<VRQ::UI::SkinPopupContainer&>(view.control(CallView::Id::callViewDialPadContainer)).isPoppedUp());

  open();
  this->view().onDialPadButtons(CallView::kDialPadKeyFirst + 7);
  EXPECT_TRUE(static_cast<VRQ::UI::SkinPopupContainer&>(this->view().control(CallView::Id::callViewDialPadContainer))
                  .isPoppedUp());
}

TEST_F(CallViewButtonsTest, TheKeypadsPlusKeyDialsHashAndEscapeClosesTheDialPad) {
  open();
  newCall(false);
  callStatus(6);
  MSG plus{view().m_hWnd, WM_KEYDOWN, VK_ADD, 0, 0, {0, 0}};
  EXPECT_TRUE(view().preTranslateKeyDown(&plus));
  EXPECT_EQ(std::vector<int>{11}, controller.tones);
  auto& pad = static_cast<VRQ::UI::SkinPopupContainer&>(view().control(CallView::Id::callViewDialPadContainer));
  ASSERT_TRUE(pad.isPoppedUp());
  MSG escape{view().m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(view().preTranslateKeyDown(&escape));
  EXPECT_FALSE(pad.isPoppedUp());
  EXPECT_FALSE(view().preTranslateKeyDown(&escape));
  // Characters dial too; others are left to the window they are for.
  MSG star{view().m_hWnd, WM_CHAR, L'*', 0, 0, {0, 0}};
  EXPECT_TRUE(view().preTranslateChar(&star, true));
  MSG letter{view().m_hWnd, WM_CHAR, L'a', 0, 0, {0, 0}};
  EXPECT_FALSE(view().preTranslateChar(&letter, true));
  EXPECT_EQ((std::vector<int>{11, 10}), controller.tones);
}

TEST_F(CallViewButtonsTest, KeysTypedIntoTheOpenDialPadDialItsKeys) {
  open();
  newCall(false);
  controller.setStatus(6);
  controller.tellStatus(6);
  click(CallView::Id::callViewDialPadButton);
  auto& pad = static_cast<VRQ::UI::DialPadPopup&>(view().control(CallView::Id::callViewDialPadContainer));
  ASSERT_TRUE(pad.isPoppedUp());
  const struct {
    UINT message;
    WPARAM key;
    bool handled;
  } keys[] = {{WM_CHAR, L'7', true}, {WM_CHAR, L'#', true}, {WM_KEYDOWN, VK_ADD, true},
              {WM_CHAR, L'x', false}, {WM_KEYDOWN, 'A', false}};
  for (const auto& k : keys) {
    MSG msg{view().control(CallView::kDialPadKeyFirst).m_hWnd, k.message, k.key, 0, 0, {0, 0}};
    EXPECT_EQ(k.handled, pad.PreTranslateMessage(&msg) != FALSE) << k.key;
  }
  EXPECT_EQ((std::vector<int>{7, 11, 11}), controller.tones);
  EXPECT_EQ(L"7##", text(CallView::Id::callViewDialPadEdit));
  // A key for a window outside the pad is not the pad's.
  MSG outside{view().m_hWnd, WM_CHAR, L'1', 0, 0, {0, 0}};
  EXPECT_FALSE(pad.PreTranslateMessage(&outside));
  MSG escape{pad.m_hWnd, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
  EXPECT_TRUE(pad.PreTranslateMessage(&escape));
  EXPECT_FALSE(pad.isPoppedUp());
}

TEST_F(CallViewButtonsTest, CtrlUMutesOnlyForTheViewAndItsChildren) {
  open();
  newCall(false);
  callStatus(6);
  host->ShowWindow(SW_SHOW);
  Parent elsewhere;
  elsewhere.ShowWindow(SW_SHOW);
  const struct {
    HWND focus;
    bool mutes;
  } cases[] = {{view().control(CallView::Id::callViewHoldButton).m_hWnd, true},
               {view().m_hWnd, true},
               {elsewhere.m_hWnd, false}};
  for (const auto& c : cases) {
    ::SetActiveWindow(::GetAncestor(c.focus, GA_ROOT));
    ::SetFocus(c.focus);
    controller.calls.clear();
    pressKey('U', false, true);
    pumpTranslated();
    EXPECT_EQ(c.mutes, controller.last() == "onMuteCommand") << c.focus;
  }
}

TEST_F(CallViewButtonsTest, ThePickupButtonsActOnce) {
  open();
  const struct {
    int first;
    int second;
    const char* operation;
  } cases[] = {
      {CallView::Id::callViewPickupAnswerButton, CallView::Id::callViewPickupAnswerButton, "onCallPickupCommand"},
      {CallView::Id::callViewPickupIgnoreButton, CallView::Id::callViewPickupAnswerButton, "onPickupIgnoreCommand"},
      {CallView::Id::callViewPickupAnswerButton, CallView::Id::callViewPickupIgnoreButton, "onCallPickupCommand"}};
  for (const auto& c : cases) {
    newCall(true, false, true);
    controller.calls.clear();
    click(c.first);
    click(c.second);
    EXPECT_EQ(std::vector<std::string>{c.operation}, controller.calls);
    EXPECT_FALSE(enabled(CallView::Id::callViewPickupAnswerButton));
    EXPECT_FALSE(enabled(CallView::Id::callViewPickupIgnoreButton));
  }
}

TEST_F(CallViewButtonsTest, NoPickupWhenNoFurtherWindowMayOpen) {
  open();
  newCall(true, false, true);
  services.moreWindows = false;
  click(CallView::Id::callViewPickupAnswerButton);
  EXPECT_TRUE(controller.calls.empty());
  EXPECT_EQ(std::vector<std::string>{"too many windows box"}, services.journal);
  EXPECT_TRUE(enabled(CallView::Id::callViewPickupAnswerButton));
}

}  // namespace
}  // namespace VRQTest
