#include "ViewKit/Dialogs/UIUtils.h"

#include <controls/Controls.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/CaptureLogger.h"
#include "support/WindowTexts.h"

namespace {

class UIUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    controls::registerClasses();
    top = ::CreateWindowExW(0, L"STATIC", L"UIUtils test window", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr,
                            nullptr, nullptr);
    ASSERT_NE(top, nullptr);
  }
  void TearDown() override { ::DestroyWindow(top); }
  HWND child(const wchar_t* cls, DWORD style, const wchar_t* text = L"") {
    return ::CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 200, 100, top, nullptr, nullptr,
                             nullptr);
  }
  HWND top = nullptr;
};

TEST(KeyPad, CommandIdsMapToDialPadCharacters) {
  EXPECT_EQ(VRQ::keyPadCharacter(5034), L'0');
  EXPECT_EQ(VRQ::keyPadCharacter(5043), L'9');
  EXPECT_EQ(VRQ::keyPadCharacter(5044), L'*');
  EXPECT_EQ(VRQ::keyPadCharacter(5045), L'#');
  EXPECT_EQ(VRQ::keyPadCharacter(5033), 0);
  EXPECT_EQ(VRQ::keyPadCharacter(5046), 0);
}

TEST_F(UIUtilsTest, KeyPadAppendsReplacesOrGoesToTheEnd) {
  HWND edit = child(L"EDIT", ES_AUTOHSCROLL, L"12");
  ::SendMessageW(edit, EM_SETSEL, 0, 1);
  VRQ::processKeyPadEvent(5044, edit, false, true);
  EXPECT_EQ(VRQTest::windowText(edit), L"12*");

  ::SendMessageW(edit, EM_SETSEL, 0, 1);
  VRQ::processKeyPadEvent(5045, edit, false, false);
  EXPECT_EQ(VRQTest::windowText(edit), L"#2*") << "the key replaces the selection";

  ::SendMessageW(edit, EM_SETSEL, 0, 0);
  VRQ::processKeyPadEvent(5039, edit, true, false);
  EXPECT_EQ(VRQTest::windowText(edit), L"#2*5") << "the caret moves to the end first";

  VRQTest::ScopedCapture capture("ERROR");
  VRQ::processKeyPadEvent(5034, nullptr, true, false);
  EXPECT_TRUE(capture.logger().contains("processKeyPadEvent: Invalid window handle: "));
}

TEST_F(UIUtilsTest, ComboEditChildOnlyForCombosWithAnEditField) {
  VRQTest::ScopedCapture capture("ERROR");
  HWND dropDown = child(L"COMBOBOX", CBS_DROPDOWN);
  HWND edit = VRQ::getEditHWNDFromCombo(dropDown);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(::GetParent(edit), dropDown);

  HWND list = child(L"COMBOBOX", CBS_DROPDOWNLIST);
  EXPECT_EQ(VRQ::getEditHWNDFromCombo(list), nullptr);
  EXPECT_TRUE(capture.logger().contains("getEditHWNDFromCombo, the combo does not have inner edit window"));
  EXPECT_EQ(VRQ::getEditHWNDFromCombo(nullptr), nullptr);
  EXPECT_TRUE(capture.logger().contains("getEditHWNDFromCombo: Invalid window handle: "));
}

TEST_F(UIUtilsTest, WindowsAreFoundByTheirCaptionAmongOwnTopLevelWindows) {
  EXPECT_EQ(VRQ::findOwnWindowByCaptionId(L"UIUtils test window"), top);
  EXPECT_FALSE(VRQ::setToForegroundByCaptionId(L"NO_SUCH_CAPTION_KEY"));
  EXPECT_FALSE(VRQ::sendMessageToWindowByCaptionId(L"NO_SUCH_CAPTION_KEY", WM_NULL, 0, 0));
  EXPECT_TRUE(VRQ::sendMessageToWindowByCaptionId(L"UIUtils test window", WM_SETTEXT, 0,
                                                  reinterpret_cast<LPARAM>(L"Renamed")));
  EXPECT_EQ(VRQTest::windowText(top), L"Renamed");
  EXPECT_FALSE(VRQ::closeMessageBoxByCaptionId(L"UIUtils test window"));
  EXPECT_TRUE(VRQ::closeMessageBoxByCaptionId(L"Renamed"));
  EXPECT_FALSE(::IsWindow(top)) << "WM_CLOSE reached the default handler, which destroys the window";
}

}  // namespace
