#include <string>

#include "Skin/ControlIds.h"
#include "SmallDialogFixture.h"
#include "ViewKit/Dialogs/SingleEditRequest.h"
#include "ViewKit/Dialogs/SingleFieldDialog.h"
#include "ViewKit/Dialogs/SmallDialogViews.h"
#include "support/CaptureLogger.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"

namespace dialogtest {
namespace {

using VRQ::Controller::SingleEditRequest;
using VRQ::Controller::WebPushRequest;
using VRQ::UI::SingleFieldDialog;
using Id = VRQ::Skin::ControlId;

bool enabled(HWND window) { return ::IsWindowEnabled(window) != FALSE; }

class SingleFieldDialogTest : public SmallDialogFixture {};

TEST_F(SingleFieldDialogTest, OkIsOfferedExactlyWhileTheFieldHoldsText) {
  for (unsigned long id : {Id::declineDialogID, Id::declineChatDialogID, Id::webPushDialogID,
                           Id::retrieveParkedCallDialogID, Id::chatroomTopicDialogID, Id::chatroomPasswordDialogID}) {
    SCOPED_TRACE(id);
    SingleEditRequest request;
    const int result = runDialog(id, &request, [](HWND dialog) {
      HWND edit = item(dialog, SingleFieldDialog::Id::singleEditDlgEditBox);
      HWND ok = item(dialog, SingleFieldDialog::Id::singleEditDlgOkButton);
      EXPECT_FALSE(enabled(ok)) << "an empty initial text";
      click(ok);
      typeChars(edit, L"a");
      EXPECT_TRUE(enabled(ok));
      typeChars(edit, L"\b");
      EXPECT_FALSE(enabled(ok)) << "all characters deleted";
      typeChars(edit, L"Busy now");
      click(ok);
    });
    EXPECT_EQ(0, result) << "the click on the disabled OK did nothing";
    EXPECT_EQ(L"Busy now", request.text);
  }
}

TEST_F(SingleFieldDialogTest, AnInitialTextEnablesOkAndCancelOrCloseKeepTheCallersText) {
  for (bool closeInstead : {false, true}) {
    SingleEditRequest request;
    request.text = L"In a meeting";
    const int result = runDialog(Id::declineDialogID, &request, [closeInstead](HWND dialog) {
      HWND edit = item(dialog, SingleFieldDialog::Id::singleEditDlgEditBox);
      EXPECT_EQ(L"In a meeting", textOf(edit));
      EXPECT_TRUE(enabled(item(dialog, SingleFieldDialog::Id::singleEditDlgOkButton)));
      typeChars(edit, L" later");
      if (closeInstead)
        ::SendMessageW(dialog, WM_CLOSE, 0, 0);
      else
        click(item(dialog, SingleFieldDialog::Id::singleEditDlgCancelButton));
    });
    EXPECT_EQ(1, result);
    EXPECT_EQ(L"In a meeting", request.text);
  }
}

// Escape is Cancel in a dialog, and the Retrieve Parked Call window has its
// close cross.
TEST_F(SingleFieldDialogTest, EscapeCancelsAndTheParkedCallWindowHasItsCloseCross) {
  SingleEditRequest request;
  request.text = L"*68";
  bool crossShown = false;
  const int result = runDialog(Id::retrieveParkedCallDialogID, &request, [&crossShown](HWND dialog) {
    HWND cross = item(dialog, 6394);
    crossShown = cross != nullptr && ::IsWindowVisible(cross);
    HWND edit = item(dialog, SingleFieldDialog::Id::singleEditDlgEditBox);
    ::SetFocus(edit);
    typeChars(edit, L"9");
    MSG escape{edit, WM_KEYDOWN, VK_ESCAPE, 1, 0, {}};
    EXPECT_TRUE(AfxPreTranslateMessage(&escape));
  });
  EXPECT_EQ(1, result);
  EXPECT_EQ(L"*68", request.text);
  EXPECT_TRUE(crossShown);
}

// Enter in the field is OK in every kind (the page to push among them),
// and does nothing while OK is not offered.
TEST_F(SingleFieldDialogTest, EnterInTheFieldIsOkOnceItHoldsText) {
  const struct {
    unsigned long id;
    int edit;
  } kinds[] = {
      {Id::webPushDialogID, SingleFieldDialog::Id::singleEditDlgEditBox},
      {Id::confirmWebPushDlgID, SingleFieldDialog::Id::confirmWebPushEditBox},
      {Id::declineDialogID, SingleFieldDialog::Id::singleEditDlgEditBox},
      {Id::retrieveParkedCallDialogID, SingleFieldDialog::Id::singleEditDlgEditBox},
      {Id::chatroomPasswordDialogID, SingleFieldDialog::Id::singleEditDlgEditBox},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.id);
    SingleEditRequest single;
    WebPushRequest push;
    void* record = k.id == Id::confirmWebPushDlgID ? static_cast<void*>(&push) : &single;
    const int result = runDialog(k.id, record, [&](HWND dialog) {
      HWND edit = item(dialog, k.edit);
      ::SetFocus(edit);
      MSG enter{edit, WM_KEYDOWN, VK_RETURN, 1, 0, {}};
      EXPECT_FALSE(AfxPreTranslateMessage(&enter)) << "Enter on an empty field was taken";
      typeChars(edit, L"example.org");
      EXPECT_TRUE(AfxPreTranslateMessage(&enter));
    });
    EXPECT_EQ(0, result);
    EXPECT_EQ(L"example.org", k.id == Id::confirmWebPushDlgID ? push.text : single.text);
  }
}

TEST_F(SingleFieldDialogTest, TheLimitStopsTypingButShowsALongerInitialTextWhole) {
  SingleEditRequest request;
  request.maxLength = 50;
  runDialog(Id::chatroomTopicDialogID, &request, [](HWND dialog) {
    HWND edit = item(dialog, SingleFieldDialog::Id::singleEditDlgEditBox);
    typeChars(edit, std::wstring(60, L't'));
    EXPECT_EQ(std::wstring(50, L't'), textOf(edit));
    click(item(dialog, SingleFieldDialog::Id::singleEditDlgOkButton));
  });
  EXPECT_EQ(std::wstring(50, L't'), request.text);

  request.text = std::wstring(70, L'x');
  runDialog(Id::chatroomTopicDialogID, &request, [](HWND dialog) {
    EXPECT_EQ(70, ::GetWindowTextLengthW(item(dialog, SingleFieldDialog::Id::singleEditDlgEditBox)));
    click(item(dialog, SingleFieldDialog::Id::singleEditDlgOkButton));
  });
  EXPECT_EQ(std::wstring(70, L'x'), request.text);
}

TEST_F(SingleFieldDialogTest, ThePasswordIsMaskedUnlimitedAndNeverTraced) {
  VRQTest::ScopedCapture capture("ENTRY,ERROR,ADVUSERLOG");
  SingleEditRequest request;
  request.maxLength = 4;
  const int result = runDialog(Id::chatroomPasswordDialogID, &request, [](HWND dialog) {
    HWND edit = item(dialog, SingleFieldDialog::Id::singleEditDlgEditBox);
    EXPECT_NE(0, ::GetWindowLongPtrW(edit, GWL_STYLE) & ES_PASSWORD);
    typeChars(edit, L"Zebra-Secret-71");
    EXPECT_EQ(L"Zebra-Secret-71", textOf(edit)) << "no limit for passwords";
    click(item(dialog, SingleFieldDialog::Id::singleEditDlgOkButton));
  });
  EXPECT_EQ(0, result);
  EXPECT_EQ(L"Zebra-Secret-71", request.text);
  EXPECT_FALSE(capture.logger().contains("Zebra-Secret-71"));
  EXPECT_TRUE(capture.logger().contains("editString: ***")) << "the entry is still traced";
}

TEST_F(SingleFieldDialogTest, WebPushCheckBoxShowsTheCallersStateAndIsReadAtOk) {
  struct Case {
    bool available;
    bool initial;
    bool clickBox;
    bool expected;
  } cases[] = {
      {false, true, false, true},   // disabled, but shows and keeps the caller's state
      {false, false, false, false},
      {true, true, true, false},    // the user unticks it
      {true, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.available << c.initial << c.clickBox);
    WebPushRequest request;
    request.text = L"http://example.org/agenda";
    request.autoPush = c.initial;
    request.autoPushAvailable = c.available;
    const int result = runDialog(Id::confirmWebPushDlgID, &request, [&c](HWND dialog) {
      HWND box = item(dialog, SingleFieldDialog::Id::confirmWebPushAutoCheckbox);
      EXPECT_EQ(c.available, enabled(box));
      EXPECT_EQ(c.initial ? BST_CHECKED : BST_UNCHECKED, ::SendMessageW(box, BM_GETCHECK, 0, 0));
      if (c.clickBox) click(box);
      HWND edit = item(dialog, SingleFieldDialog::Id::confirmWebPushEditBox);
      ::SendMessageW(edit, EM_SETSEL, 100, 100);
      typeChars(edit, L"#today");
      click(item(dialog, SingleFieldDialog::Id::confirmWebPushOkButton));
    });
    EXPECT_EQ(0, result);
    EXPECT_EQ(c.expected, request.autoPush);
    EXPECT_EQ(L"http://example.org/agenda#today", request.text);
  }
}

TEST_F(SingleFieldDialogTest, TheWebPushDialogsLookAsTheirPictures) {
  VRQTest::ReferenceLook look;
  const struct {
    unsigned long id;
    int ok;
    const char* picture;
  } dialogs[] = {
      {Id::webPushDialogID, SingleFieldDialog::Id::singleEditDlgOkButton, "web-push.png"},
      {Id::confirmWebPushDlgID, SingleFieldDialog::Id::confirmWebPushOkButton, "confirm-web-push.png"},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.picture);
    // The typed address, and the browser's page offered with the automatic
    // push available.
    SingleEditRequest typed;
    WebPushRequest offered;
    offered.text = L"http://example.org/agenda";
    offered.autoPushAvailable = true;
    bool same = false;
    runDialog(d.id, d.id == Id::webPushDialogID ? static_cast<void*>(&typed) : &offered, [&](HWND dialog) {
      if (d.id == Id::webPushDialogID)
        typeChars(item(dialog, SingleFieldDialog::Id::singleEditDlgEditBox), L"example.org");
      ::UpdateWindow(dialog);
      VRQTest::pumpUntilIdle();
      same = look.drawnAsReference(dialog, QUENBY_UIDIALOGS_DATA, d.picture);
      click(item(dialog, d.ok));
    });
    EXPECT_TRUE(same);
  }
}

TEST_F(SingleFieldDialogTest, WithoutARecordTheDialogStartsEmptyAndDropsTheAnswer) {
  const int result = runDialog(Id::confirmWebPushDlgID, nullptr, [](HWND dialog) {
    EXPECT_FALSE(enabled(item(dialog, SingleFieldDialog::Id::confirmWebPushOkButton)));
    EXPECT_FALSE(enabled(item(dialog, SingleFieldDialog::Id::confirmWebPushAutoCheckbox)));
    typeChars(item(dialog, SingleFieldDialog::Id::confirmWebPushEditBox), L"x");
    click(item(dialog, SingleFieldDialog::Id::confirmWebPushOkButton));
  });
  EXPECT_EQ(0, result);
  EXPECT_EQ(0, views_->getOpenSessionWindowCount());
  EXPECT_FALSE(views_->hasView(Id::confirmWebPushDlgID)) << "destroyed after its run";
}

}  // namespace
}  // namespace dialogtest
