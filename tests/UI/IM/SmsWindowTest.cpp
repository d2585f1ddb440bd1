// The SMS window: its counters as the text and the destinations grow, the
// refusals of Send, and a sent message closing the window once the answer's
// call has returned.

#include <gtest/gtest.h>

#include "Controller/IM/SmsController.h"
#include "UI/IM/SmsWindow.h"
#include "WindowsFixture.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/SmsManager.h"
#include "vrqdata/SmsPrefs.h"

namespace {

using VRQ::UI::SmsWindow;
using VRQTest::IMWindowsTest;

class SmsWindowTest : public IMWindowsTest {
 protected:
  void SetUp() override {
    IMWindowsTest::SetUp();
    // The SMS manager is a singleton that outlives the test's network, so it is given this one
    // before its listeners start.
    VRQ::Data::SmsManager::instance().setNetwork(&s.net());
    VRQ::Data::SmsManager::instance().enableListeners(true);
    // The preferred number is also in the sender list, so the window opens with a sender already
    // chosen.
    sms().setSenderDns({{L"+15550100", L"Office"}});
    sms().setPreferredPhoneNumber(L"+15550100");
  }
  void TearDown() override {
    // The windows go first, then the listeners, and the network pointer is cleared last, so none
    // is left pointing at a network that ends with the test.
    IMWindowsTest::TearDown();
    VRQ::Data::SmsManager::instance().enableListeners(false);
    VRQ::Data::SmsManager::instance().setNetwork(nullptr);
  }
  static VRQ::Data::SmsPrefs& sms() { return VRQ::Data::PreferencesManager::instance().getSmsPrefs(); }
  SmsWindow& open(const std::wstring& number) {
    // createView takes a pointer to the text, and this local copy lives until open returns, so it
    // covers showView too.
    std::wstring data = number;
    viewId = views->createView(SmsWindow::Id::smsMessageDialogID, &data, false);
    // An EXPECT, because a gtest ASSERT returns without a value and cannot stand in a function
    // that returns a reference.
    EXPECT_NE(viewId, VRQ::UI::ViewManager::INVALID_VIEW_ID);
    views->showView(viewId, 0);
    return *window<SmsWindow>(viewId);
  }
  static void type(CWnd& edit, const std::wstring& text) {
    for (wchar_t c : text) edit.SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
  }
  // Kept in the fixture so that a test can ask about the view after its window is gone.
  unsigned long viewId = 0;
};

TEST_F(SmsWindowTest, TheCountersFollowTheTextAndTheNumberOfDestinations) {
  SmsWindow& sms = open(L"+15550111;+15550122;+15550133");
  EXPECT_EQ(sms.counterText(SmsWindow::Id::smsWindowTotalCharactersActive), L"0/160");
  // Without text the three destinations do not count yet. At 150 characters one SMS to each of
  // three gives 3 of 30, ten being allowed for each destination.
  EXPECT_EQ(sms.counterText(SmsWindow::Id::smsWindowMessagesToSend), L"0/10");
  // The client ini's default keeps messages to one SMS: count with a longer limit.
  struct Step {
    int length;
    const wchar_t* destination;
    const wchar_t* messages;
    const wchar_t* left;
  };
  type(sms.messageEdit(), std::wstring(150, L'a'));
  EXPECT_EQ(sms.counterText(SmsWindow::Id::smsWindowTotalCharactersActive), L"150/160");
  EXPECT_EQ(sms.counterText(SmsWindow::Id::smsWindowCharactersToNextSMS), L"10");
  EXPECT_EQ(sms.counterText(SmsWindow::Id::smsWindowMessagesToSend), L"3/30");
  sms.destinationEdit().SetWindowText(L"");
  // Typing a character brings the counters up to date: 151 characters are still one SMS, and an
  // empty destination counts as one, giving 1/10.
  type(sms.messageEdit(), L"b");
  EXPECT_EQ(sms.counterText(SmsWindow::Id::smsWindowMessagesToSend), L"1/10");
  // The field takes no more than the limit.
  type(sms.messageEdit(), std::wstring(20, L'c'));
  // 151 characters and 20 more would be 171, so the last 11 are dropped and none are left to the
  // next SMS.
  EXPECT_EQ(sms.messageEdit().GetWindowTextLength(), 160);
  EXPECT_EQ(sms.counterText(SmsWindow::Id::smsWindowCharactersToNextSMS), L"0");
}

TEST_F(SmsWindowTest, SendRefusesAnEmptyMessageAMissingDestinationAndAMissingSender) {
  // This number is not in the sender list, so no sender is selected. The call must come before the
  // local `sms` below, which hides the function of that name.
  sms().setPreferredPhoneNumber(L"+15550000");  // the first entry stays empty
  SmsWindow& sms = open(L"");
  // Text, destination and sender are all missing here, yet only the empty text is told: the checks
  // run in that order, and each step below fills one gap to reach the next.
  sms.OnSendButtonClicked();
  type(sms.messageEdit(), L"hello");
  sms.OnSendButtonClicked();
  sms.destinationEdit().SetWindowText(L"+15550111");
  sms.OnSendButtonClicked();
  ASSERT_EQ(boxTexts.size(), 3u);
  EXPECT_NE(boxTexts[0].find(L"Cannot send an empty SMS message."), std::wstring::npos) << boxTexts[0];
  EXPECT_NE(boxTexts[1].find(L"Please provide a destination phone number."), std::wstring::npos) << boxTexts[1];
  EXPECT_NE(boxTexts[1].find(L"Error"), std::wstring::npos) << boxTexts[1];
  EXPECT_NE(boxTexts[2].find(L"Please provide a sender phone number."), std::wstring::npos) << boxTexts[2];
  s.advance(1000);
  // The button is hidden while a message is under way, so seeing it here means none of the three
  // attempts was sent.
  EXPECT_TRUE(sms.sendButton().IsWindowVisible());
}

TEST_F(SmsWindowTest, ARejectedMessageIsToldAndASentOneClosesTheWindowAfterTheAnswer) {
  SmsWindow& sms = open(L"+15550999");
  type(sms.messageEdit(), L"hello");
  sms.OnSendButtonClicked();
  // While the answer is awaited, Send gives way to Close and the text is locked; the rejection
  // below undoes this.
  EXPECT_FALSE(sms.sendButton().IsWindowVisible());
  EXPECT_TRUE(sms.closeButton().IsWindowVisible());
  EXPECT_FALSE(sms.messageEdit().IsWindowEnabled());
  s.advance(500);
  ASSERT_EQ(boxTexts.size(), 1u);
  EXPECT_NE(boxTexts[0].find(L"SMS Error"), std::wstring::npos) << boxTexts[0];
  EXPECT_TRUE(sms.sendButton().IsWindowVisible());
  EXPECT_TRUE(sms.messageEdit().IsWindowEnabled());

  // Only the destination changes. The text is not typed again, so this send works only because the
  // rejection left "hello" in the field.
  sms.destinationEdit().SetWindowText(L"+15550111");
  sms.OnSendButtonClicked();
  EXPECT_EQ(views->getOpenSmsWindowCount(), 1);
  s.advance(500);
  // The answer's call has returned; the window goes when its queue runs.
  EXPECT_TRUE(views->hasView(viewId));
  // Runs the close that the answer left in the queue; only then does the count of open SMS windows
  // fall from 1 to 0.
  VRQTest::pumpUntilIdle();
  EXPECT_FALSE(views->hasView(viewId));
  EXPECT_EQ(views->getOpenSmsWindowCount(), 0);
}

TEST_F(SmsWindowTest, TheWindowWithAMessageTypedIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  VRQTest::useDefaultTheme(theme);
  SmsWindow& sms = open(L"+15550111");
  type(sms.messageEdit(), L"Running ten minutes late, start without me.");
  ::UpdateWindow(sms.GetSafeHwnd());
  // Work still queued is finished before the window is compared with the picture.
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(sms.GetSafeHwnd(), QUENBY_UIIM_DATA, "sms-window.png"));
}

}  // namespace
