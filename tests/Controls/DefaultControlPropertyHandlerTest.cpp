#include <afxwin.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Misc/ResourcesManager.h"
#include "Skin/ComponentExceptions.h"
#include "TestWindowClass.h"
#include "Controls/DefaultControlPropertyHandler.h"
#include "support/CaptureLogger.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"

namespace defaultcontrolpropertyhandlertest {
namespace {

using VRQ::UI::DefaultControlPropertyHandler;
using VRQ::UI::InvalidPropertyNameException;
using VRQ::UI::InvalidPropertyValueException;

// A control window that keeps the font it is given, as native controls do.
LRESULT CALLBACK fontKeepingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  static std::map<HWND, WPARAM> fonts;
  if (message == WM_SETFONT) {
    fonts[hwnd] = wParam;
    return 0;
  }
  if (message == WM_GETFONT) return static_cast<LRESULT>(fonts[hwnd]);
  if (message == WM_NCDESTROY) fonts.erase(hwnd);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A control bound to a handler, as a control's create binds it.
class DefaultControlPropertyHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string table = scratch_.write("texts.properties", "OK_TEXT=Okay\nTIP_TEXT=Press here\n");
    VRQ::Data::ResourcesManager::instance().loadAdditionalResourceFile(table);
    parent_ = CreateWindowExW(0, uitest::testWindowClass(L"DefaultControlPropertyHandlerTest.Parent", DefWindowProcW),
                              L"parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent_, nullptr);
    ASSERT_TRUE(
        control_.CreateEx(0, uitest::testWindowClass(L"DefaultControlPropertyHandlerTest.Control", fontKeepingProc),
                          L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 20), CWnd::FromHandle(parent_), 100));
    handler_.setControl(&control_);
    handler_.resetProperties();
    LOGFONTW system{};
    GetObjectW(GetStockObject(SYSTEM_FONT), sizeof(system), &system);
    system_ = system;
  }
  void TearDown() override {
    control_.DestroyWindow();
    DestroyWindow(parent_);
  }

  std::wstring text() {
    wchar_t buffer[64] = {};
    ::GetWindowTextW(control_.GetSafeHwnd(), buffer, 64);
    return buffer;
  }
  // The font the control was last given.
  HGDIOBJ controlFont() { return reinterpret_cast<HGDIOBJ>(control_.SendMessage(WM_GETFONT)); }
  std::wstring face() { return handler_.getLogFont().lfFaceName; }

  VRQTest::ScratchFolder scratch_;
  HWND parent_ = nullptr;
  CWnd control_;
  DefaultControlPropertyHandler handler_;
  LOGFONTW system_{};
};

TEST_F(DefaultControlPropertyHandlerTest, FontPropertiesBuildOnEachOther) {
  struct Step {
    const wchar_t* name;
    const wchar_t* value;
    LONG height;
    LONG weight;
    BYTE italic;
    BYTE underline;
    BYTE strikeout;
  };
  const Step steps[] = {
      {L"textsize", L"12", -12, FW_NORMAL, FALSE, FALSE, FALSE},
      {L"textstyle", L"italic,underline,strikeout", -12, FW_NORMAL, TRUE, TRUE, TRUE},
      // All four styles are replaced together.
      {L"textstyle", L"bold", -12, FW_BOLD, FALSE, FALSE, FALSE},
      {L"textstyle", L"italic", -12, FW_NORMAL, TRUE, FALSE, FALSE},
      {L"textsize", L"big", 0, FW_NORMAL, TRUE, FALSE, FALSE},
      {L"textsize", L"9", -9, FW_NORMAL, TRUE, FALSE, FALSE},
  };
  for (const Step& s : steps) {
    handler_.setProperty(s.name, s.value);
    const LOGFONTW& font = handler_.getLogFont();
    const std::string step =
        std::string(s.name, s.name + wcslen(s.name)) + "=" + std::string(s.value, s.value + wcslen(s.value));
    EXPECT_EQ(font.lfHeight, s.height) << step;
    EXPECT_EQ(font.lfWidth, 0) << step;
    EXPECT_EQ(font.lfWeight, s.weight) << step;
    EXPECT_EQ(font.lfItalic, s.italic) << step;
    EXPECT_EQ(font.lfUnderline, s.underline) << step;
    EXPECT_EQ(font.lfStrikeOut, s.strikeout) << step;
    // The control shows the font just made.
    ASSERT_NE(handler_.getFont()->GetSafeHandle(), nullptr) << step;
    EXPECT_EQ(controlFont(), handler_.getFont()->GetSafeHandle()) << step;
  }
  handler_.setProperty(L"textfont", L"Quenby Test");
  EXPECT_EQ(face(), L"Quenby Test");
  EXPECT_EQ(handler_.getLogFont().lfHeight, -9);
}

TEST_F(DefaultControlPropertyHandlerTest, ResetReturnsToTheSystemFontAndEmptiesTheToolTip) {
  handler_.setProperty(L"textfont", L"Quenby Test");
  handler_.setProperty(L"textsize", L"20");
  handler_.setProperty(L"textstyle", L"bold,underline");
  handler_.setProperty(L"tooltip", L"TIP_TEXT");
  handler_.setProperty(L"customtooltip", L"true");
  handler_.resetProperties();
  const LOGFONTW& font = handler_.getLogFont();
  EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(system_.lfFaceName));
  EXPECT_EQ(font.lfHeight, system_.lfHeight);
  EXPECT_EQ(font.lfWeight, FW_NORMAL);
  EXPECT_EQ(font.lfUnderline, FALSE);
  EXPECT_TRUE(handler_.getToolTip().empty());
  std::wstring value;
  handler_.getProperty(L"customtooltip", value);
  EXPECT_EQ(value, L"true");
  EXPECT_EQ(controlFont(), handler_.getFont()->GetSafeHandle());
}

TEST_F(DefaultControlPropertyHandlerTest, TextAndToolTipAreTextKeys) {
  handler_.setProperty(L"text", L"OK_TEXT");
  EXPECT_EQ(text(), L"Okay");
  handler_.setProperty(L"text", L"NOT_A_KEY");
  EXPECT_EQ(text(), L"NOT_A_KEY");
  handler_.setProperty(L"tooltip", L"TIP_TEXT");
  EXPECT_EQ(handler_.getToolTip(), L"Press here");
  std::wstring value = L"was";
  handler_.getProperty(L"tooltip", value);
  EXPECT_EQ(value, L"Press here");
}

TEST_F(DefaultControlPropertyHandlerTest, CustomToolTipFlag) {
  std::wstring value;
  handler_.getProperty(L"customtooltip", value);
  EXPECT_EQ(value, L"false");
  handler_.setProperty(L"customtooltip", L"true");
  handler_.getProperty(L"customtooltip", value);
  EXPECT_EQ(value, L"true");
  EXPECT_TRUE(handler_.isCustomToolTip());
  EXPECT_THROW(handler_.setProperty(L"customtooltip", L"TRUE"), InvalidPropertyValueException);
  EXPECT_TRUE(handler_.isCustomToolTip());
}

TEST_F(DefaultControlPropertyHandlerTest, FaceNamesThatDoNotFitAreRefused) {
  VRQTest::ScopedCapture capture("ERROR");
  handler_.setProperty(L"textfont", L"Quenby Test");
  HGDIOBJ before = controlFont();
  // The face field holds 31 characters and the terminator.
  for (std::size_t length : {32u, 33u, 300u}) {
    try {
      handler_.setProperty(L"textfont", std::wstring(length, L'f'));
      ADD_FAILURE() << length << " characters were taken";
    } catch (const InvalidPropertyValueException& e) {
      EXPECT_STREQ(e.what(), "textFont property must not exceed 32 characters");
    }
    EXPECT_EQ(face(), L"Quenby Test") << length;
    EXPECT_EQ(controlFont(), before) << length;
  }
  EXPECT_TRUE(capture.logger().contains(
      "Throwing InvalidPropertyValueException(\"textFont property must not exceed 32 characters\") :  textFont "
      "property is:33"));
  const std::wstring longest(31, L'g');
  handler_.setProperty(L"textfont", longest);
  EXPECT_EQ(face(), longest);
}

TEST_F(DefaultControlPropertyHandlerTest, UnknownNamesAndBadStylesAreRefused) {
  VRQTest::ScopedCapture capture("ERROR");
  try {
    handler_.setProperty(L"bgcolor", L"1,2,3");
    ADD_FAILURE() << "bgcolor was taken";
  } catch (const InvalidPropertyNameException& e) {
    EXPECT_STREQ(e.what(), "Property not handled by Default control property handler.");
  }
  EXPECT_TRUE(capture.logger().contains(
      "Throwing InvalidPropertyNameException(\"Property not handled by Default control property handler.\") : name: "
      "bgcolor"));
  std::wstring value;
  try {
    handler_.getProperty(L"text", value);
    ADD_FAILURE() << "text was read back";
  } catch (const InvalidPropertyNameException& e) {
    EXPECT_STREQ(e.what(), "Invalid property name.");
  }
  // Names are compared exactly.
  EXPECT_THROW(handler_.setProperty(L"TextSize", L"12"), InvalidPropertyNameException);

  handler_.setProperty(L"textstyle", L"bold");
  EXPECT_THROW(handler_.setProperty(L"textstyle", L"bold,,italic"), InvalidPropertyValueException);
  EXPECT_EQ(handler_.getLogFont().lfWeight, FW_BOLD);
  EXPECT_EQ(handler_.getLogFont().lfItalic, FALSE);
}

TEST(DefaultControlPropertyHandlerUnbound, FontIsMadeWithoutAWindowAndTextIsRefused) {
  VRQTest::ScopedCapture capture("ERROR");
  DefaultControlPropertyHandler handler;
  handler.setProperty(L"textfont", L"Quenby Test");
  EXPECT_NE(handler.getFont()->GetSafeHandle(), nullptr);
  EXPECT_TRUE(capture.logger().contains("control_ is not a window, unable to change font"));
  EXPECT_THROW(handler.setProperty(L"text", L"OK_TEXT"), InvalidPropertyNameException);

  // A control object whose window is not made yet counts as no window.
  CWnd notYet;
  handler.setControl(&notYet);
  capture.logger().clear();
  handler.setProperty(L"textsize", L"10");
  EXPECT_TRUE(capture.logger().contains("control_ is not a window, unable to change font"));
}

}  // namespace
}  // namespace defaultcontrolpropertyhandlertest
