// The broadcast window: the participant list with its first entry selected,
// the remove button following the selection, the question before removing,
// sending to the list, and its reference picture with three participants.

#include <gtest/gtest.h>

#include "UI/IM/BroadcastIMWindow.h"
#include "WindowsFixture.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/ServicePackage.h"

namespace {

using VRQ::UI::BroadcastIMFrameWindow;
using VRQTest::IMWindowsTest;
using VRQTest::Lines;
using Addresses = std::vector<std::wstring>;

class BroadcastWindowTest : public IMWindowsTest {
 protected:
  BroadcastIMFrameWindow& open(const Addresses& addresses) {
    // The view manager is handed a plain pointer to the list, so a copy is passed that lives until
    // this method returns.
    Addresses data = addresses;
    viewId = views->createView(BroadcastIMFrameWindow::broadcastIMFrameWindowID, &data, false);
    EXPECT_NE(viewId, VRQ::UI::ViewManager::INVALID_VIEW_ID);
    views->showView(viewId, 0);
    return *window<BroadcastIMFrameWindow>(viewId);
  }
  // The view opened last. A second open() overwrites it, so a test that opens twice destroys the
  // first view before that.
  unsigned long viewId = 0;
};

TEST_F(BroadcastWindowTest, TheFirstParticipantIsSelectedAndTheRemoveButtonFollowsTheSelection) {
  BroadcastIMFrameWindow& empty = open({});
  EXPECT_EQ(empty.view().participantsList().GetCount(), 0);
  EXPECT_FALSE(empty.view().removeButton().IsWindowEnabled());
  views->destroyView(viewId, false);

  // Ann is given twice: three addresses make two rows.
  BroadcastIMFrameWindow& frame = open({L"sip:ann@example.test", L"sip:bob@example.test", L"sip:ann@example.test"});
  VRQ::UI::SkinListBox& list = frame.view().participantsList();
  EXPECT_EQ(list.GetCount(), 2);
  EXPECT_EQ(list.GetSel(0), TRUE);
  EXPECT_TRUE(frame.view().removeButton().IsWindowEnabled());
  list.SetSel(0, FALSE);
  // A list box sends its parent no notice when the selection is set by SetSel, so the handler is
  // called by hand after each change.
  frame.view().onParticipantSelectionChanged();
  EXPECT_FALSE(frame.view().removeButton().IsWindowEnabled());
  list.SetSel(1, TRUE);
  frame.view().onParticipantSelectionChanged();
  EXPECT_TRUE(frame.view().removeButton().IsWindowEnabled());
}

TEST_F(BroadcastWindowTest, RemovingAsksFirstNamingOneParticipantOrCountingSeveral) {
  BroadcastIMFrameWindow& frame =
      open({L"sip:ann@example.test", L"sip:bob@example.test", L"sip:cid@example.test", L"sip:dan@example.test"});
  VRQ::UI::SkinListBox& list = frame.view().participantsList();
  viewServices.answer = 1;  // Cancel
  frame.view().onRemoveButtonClicked();
  EXPECT_EQ(list.GetCount(), 4);
  // Asserted, not expected, because the next check reads lines[0].
  ASSERT_EQ(viewServices.lines.size(), 1u);
  EXPECT_NE(viewServices.lines[0].find("Do you wish to remove sip:ann@example.test from participants list?"),
            std::string::npos)
      << viewServices.lines[0];

  viewServices.answer = 0;  // OK
  // Row 0 is still selected from the opening and the cancelled removal, so rows 0, 1 and 3 make
  // the three in the question, and only cid in row 2 is left.
  list.SetSel(1, TRUE);
  list.SetSel(3, TRUE);
  frame.view().onRemoveButtonClicked();
  ASSERT_EQ(viewServices.lines.size(), 2u);
  EXPECT_NE(viewServices.lines[1].find("Do you wish to remove these 3 from participants list?"), std::string::npos)
      << viewServices.lines[1];
  ASSERT_EQ(list.GetCount(), 1);
  wchar_t left[64] = {};
  list.GetText(0, left);
  EXPECT_EQ(std::wstring(left), L"sip:cid@example.test");
}

TEST_F(BroadcastWindowTest, ALongAddressWidensTheScrollRangeWhichShrinksOnlyWithAnEmptyList) {
  // 97 characters in all: 4 for the scheme, 80 for the name and 13 for the host.
  const std::wstring longAddress = L"sip:" + std::wstring(80, L'x') + L"@example.test";
  BroadcastIMFrameWindow& frame = open({L"sip:ann@example.test", longAddress});
  VRQ::UI::SkinListBox& list = frame.view().participantsList();
  const int wide = list.GetHorizontalExtent();
  EXPECT_GT(wide, 0);
  VRQ::Controller::BroadcastIMFrameController* controller =
      dynamic_cast<VRQ::Controller::BroadcastIMFrameController*>(views->getController(viewId));
  ASSERT_NE(controller, nullptr);
  // Removing through the controller skips the question that the remove button asks.
  controller->removeParticipants({longAddress});
  // Only the short address is left, yet the scroll range keeps the width of the long one until the
  // list is empty.
  EXPECT_EQ(list.GetHorizontalExtent(), wide);
  controller->removeParticipants({L"sip:ann@example.test"});
  EXPECT_EQ(list.GetHorizontalExtent(), 0);
  EXPECT_FALSE(frame.view().removeButton().IsWindowEnabled());
}

TEST_F(BroadcastWindowTest, WhatIsSentShowsInTheWindowAndTheStopButtonClosesIt) {
  services.pluginContact = true;
  services.features = VRQ::Data::ServicePackage::InstantMessaging;
  BroadcastIMFrameWindow& frame = open({L"sip:ann@example.test"});
  frame.view().onEnabledFeaturesChanged();
  frame.view().setFocusOnMessageEdit();
  for (wchar_t c : std::wstring(L"all hands"))
    frame.view().messageEdit().SendMessage(WM_CHAR, static_cast<WPARAM>(c), 1);
  frame.view().onSend();
  // Compared as a whole: one line for the one participant, and nothing else recorded.
  EXPECT_EQ(services.take(), Lines{"plugin sip:ann@example.test: all hands"});
  // SendMessage returns only when the click has been handled, so the view can be checked at once.
  // The frame reference must not be used after this.
  frame.SendMessage(WM_COMMAND, MAKEWPARAM(BroadcastIMFrameWindow::kStopButton, BN_CLICKED),
                    reinterpret_cast<LPARAM>(::GetDlgItem(frame.GetSafeHwnd(), BroadcastIMFrameWindow::kStopButton)));
  EXPECT_FALSE(views->hasView(viewId));
  EXPECT_EQ(views->getController(viewId), nullptr);
}

TEST_F(BroadcastWindowTest, TheWindowWithThreeParticipantsIsDrawnAsItsReferencePicture) {
  VRQTest::ReferenceLook look;
  // The look and the theme are set before the window is made, so that it is created with them.
  VRQTest::useDefaultTheme(theme);
  BroadcastIMFrameWindow& frame =
      open({L"sip:ann@example.test", L"sip:bob@example.test", L"sip:cid@example.test"});
  ::UpdateWindow(frame.GetSafeHwnd());
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(frame.GetSafeHwnd(), QUENBY_UIIM_DATA, "broadcast-window.png"));
}

}  // namespace
