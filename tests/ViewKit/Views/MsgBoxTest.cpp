#include <gmock/gmock.h>

#include <vrqmisc/WordWrap.h>

#include "Misc/ResourcesManager.h"
#include "Skin/ParseLocationInfo.h"
#include "ViewKit/Views/MsgBox.h"
#include "ViewTestFixture.h"
#include "support/CaptureLogger.h"

namespace viewtest {
namespace {

using VRQ::MessageBoxResult;
using VRQ::UI::MsgBox;
using VRQ::UI::ViewManager;

TEST(MsgBoxMappingTest, SystemAnswersAndStylesMapAsTheBoxPromises) {
  const struct {
    int systemAnswer;
    int result;
  } answers[] = {{IDOK, 0}, {IDCANCEL, 1}, {IDYES, 2}, {IDNO, 3}, {IDABORT, 4}, {IDRETRY, 5}, {IDIGNORE, 6},
                 {42, 1},   {0, -1}};
  for (const auto& a : answers) EXPECT_EQ(a.result, MsgBox::resultFor(a.systemAnswer)) << a.systemAnswer;

  const struct {
    int type;
    int icon;
    UINT style;
  } styles[] = {{0, 0, MB_OK | MB_ICONEXCLAMATION},      {1, 1, MB_OKCANCEL | MB_ICONASTERISK},
                {2, 2, MB_YESNO | MB_ICONQUESTION},      {3, 3, MB_ABORTRETRYIGNORE | MB_ICONHAND},
                {4, 2, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION}, {7, 9, MB_OK}};
  for (const auto& s : styles) EXPECT_EQ(s.style, MsgBox::styleFor(s.type, s.icon)) << s.type << "/" << s.icon;
}

TEST(MsgBoxLayoutTest, TheCheckBoxGetsRoomUnderTheShortestLine) {
  // (check-box text width - reference width + 15) / space width + 4.
  EXPECT_EQ(4 + (120 - 40 + 15) / 3, MsgBox::paddingSpaces(3, 40, 120));
  // A text wider than the check box still gets its four spaces, or fewer, never a negative count.
  EXPECT_EQ(4 + (10 - 100 + 15) / 3, MsgBox::paddingSpaces(3, 100, 10));
  EXPECT_EQ(L"short", MsgBox::shortestLine(L"a much longer first line\nshort"));
  EXPECT_EQ(L"same1", MsgBox::shortestLine(L"same1\nsame2"));
  EXPECT_EQ(L"one line", MsgBox::shortestLine(L"one line"));

  const RECT tall = MsgBox::checkBoxRect(12, 100, 80, 22);
  EXPECT_EQ(12, tall.left);
  EXPECT_EQ(12 + 80 + 15 + 4, tall.right);
  EXPECT_EQ(76, tall.bottom);
  EXPECT_EQ(19, tall.bottom - tall.top);  // height capped at 15, plus 4
  const RECT small = MsgBox::checkBoxRect(12, 100, 80, 13);
  EXPECT_EQ(17, small.bottom - small.top);
}

TEST(WordWrapTest, LinesKeepWithinTheWidth) {
  EXPECT_EQ(L"one two\nthree", VRQ::wordWrapString(L"one two three", 8));
  EXPECT_EQ(L"abcde\nfgh", VRQ::wordWrapString(L"abcdefgh", 5));
  EXPECT_EQ(L"a b\nc", VRQ::wordWrapString(L"a b\nc", 10));
  EXPECT_EQ(L"unchanged", VRQ::wordWrapString(L"unchanged", 0));
}

class MsgBoxTest : public ViewManagerFixture {};

TEST_F(MsgBoxTest, TickingTheCheckBoxAndAnsweringYesGivesBoth) {
  RECT checkRect{};
  RECT client{};
  std::wstring shownText;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND box = loop.window();
    shownText = loop.description;
    HWND check = ::GetDlgItem(box, MsgBox::CHECKBOX_ID);
    ASSERT_NE(nullptr, check);
    ::GetWindowRect(check, &checkRect);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&checkRect), 2);
    ::GetClientRect(box, &client);
    EXPECT_EQ(BST_UNCHECKED, ::SendMessageW(check, BM_GETCHECK, 0, 0));
    ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(MsgBox::CHECKBOX_ID, BN_CLICKED), reinterpret_cast<LPARAM>(check));
    EXPECT_EQ(BST_CHECKED, ::SendMessageW(check, BM_GETCHECK, 0, 0));
    loop.end(IDYES);
  });
  const MessageBoxResult result =
      views_->showMessageBox(nullptr, L"Hang up?", L"Call", 2, 2, true, L"Do not ask me again", false, 0);
  EXPECT_EQ(2, result.result);
  EXPECT_TRUE(result.checkBoxValue);
  // Above the buttons, in the room the widened text left, at the text's left edge (past the icon).
  EXPECT_EQ(12 + 32 + 12, checkRect.left);
  EXPECT_LE(checkRect.right, client.right);
  // A margin clear of the strip of buttons, which begins a margin above them.
  EXPECT_LE(checkRect.bottom, client.bottom - 12 - 23 - 12 - 12);
  EXPECT_EQ(0u, shownText.find(L"Hang up?    "));
  EXPECT_EQ(L"\n\n\n", shownText.substr(shownText.size() - 3));
}

// Ticked with the mouse, the check box took the keyboard: Tab and Return
// still reach the box's buttons, and Return answers with the one Tab moved to.
TEST_F(MsgBoxTest, OnceTheCheckBoxIsTickedTabAndReturnStillReachTheButtons) {
  bool answeredByKeys = false;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    HWND box = loop.window();
    HWND check = ::GetDlgItem(box, MsgBox::CHECKBOX_ID);
    ASSERT_NE(nullptr, check);
    ::SetFocus(check);  // as the click on it does
    ::SendMessageW(box, WM_COMMAND, MAKEWPARAM(MsgBox::CHECKBOX_ID, BN_CLICKED), reinterpret_cast<LPARAM>(check));
    for (UINT key : {VK_TAB, VK_RETURN}) ::SendMessageW(::GetFocus(), WM_KEYDOWN, key, 0);
    answeredByKeys = loop.hasEnded();
    if (!answeredByKeys) loop.end(IDCANCEL);
  });
  const MessageBoxResult result =
      views_->showMessageBox(nullptr, L"Hang up?", L"Call", 2, 2, true, L"Do not ask me again", false, 0);
  EXPECT_TRUE(answeredByKeys) << "the keys stayed with the check box";
  EXPECT_EQ(3, result.result) << "Tab moves from Yes to No";
  EXPECT_TRUE(result.checkBoxValue);
}

TEST_F(MsgBoxTest, WithoutACheckBoxTheInitialValueComesBack) {
  win::ScopedModalAnswer answer([](win::ModalLoop& loop) {
    EXPECT_EQ(nullptr, ::GetDlgItem(loop.window(), MsgBox::CHECKBOX_ID));
    loop.end(IDRETRY);
  });
  const MessageBoxResult result = views_->showMessageBox(nullptr, L"Retry?", L"", 3, 0, false, L"", true, 0);
  EXPECT_EQ(5, result.result);
  EXPECT_TRUE(result.checkBoxValue);
}

TEST_F(MsgBoxTest, ABoxEndedFromOutsideAnswersTheGivenResult) {
  MsgBox box(nullptr, L"Ended", L"", 0, 1, false, L"", false, 0);
  win::ScopedModalAnswer answer([&](win::ModalLoop&) { box.endDialog(3); });
  EXPECT_EQ(3, box.show().result);
  EXPECT_EQ(3, box.getLastResult().result);
}

TEST_F(MsgBoxTest, AbortingTheParentsDialogsEndsItsBoxWithNoAnswer) {
  TestController parent(journal_, 1);
  win::ScopedModalAnswer answer([&](win::ModalLoop&) { views_->abortModalDialogs(&parent, VRQ::Functor()); });
  EXPECT_EQ(-1, views_->showMessageBox(&parent, L"Aborted", L"", 1, 1, false, L"", false, 0).result);
}

// The application's main controller has no view of its own: its questions
// (Exit, Unavailable, the emergency warning) belong to the main window, which
// takes no input until they are answered.
TEST_F(MsgBoxTest, TheMainControllersBoxIsModalToTheMainWindow) {
  VRQTest::ScopedCapture capture("ERROR");
  describe(ViewManager::Id::mainWindowID);
  VRQ::UI::ViewKind mainKind = windowKind(false, false);
  mainKind.makeController = nullptr;
  views_->registerViewKind(ViewManager::Id::mainWindowID, mainKind);
  CWnd* mainWindow = views_->getMainWindow();
  ASSERT_NE(nullptr, mainWindow);
  TestController mainController(journal_, 99);
  views_->setMainWindowController(&mainController);

  HWND owner = nullptr;
  bool enabledDuringTheBox = true;
  win::ScopedModalAnswer answer([&](win::ModalLoop& loop) {
    owner = ::GetWindow(loop.window(), GW_OWNER);
    enabledDuringTheBox = ::IsWindowEnabled(mainWindow->GetSafeHwnd()) != FALSE;
    loop.end(IDYES);
  });
  EXPECT_EQ(2, views_->showMessageBox(&mainController, L"Exit?", L"", 2, 2, false, L"", false, 0).result);
  EXPECT_EQ(mainWindow->GetSafeHwnd(), owner);
  EXPECT_FALSE(enabledDuringTheBox);
  EXPECT_TRUE(::IsWindowEnabled(mainWindow->GetSafeHwnd()));
  EXPECT_FALSE(capture.logger().contains("parentView != NULL"));
  views_->setMainWindowController(nullptr);
}

TEST_F(MsgBoxTest, EmergencyModeShowsNothing) {
  views_->setEmergencyModeQuery([] { return true; });
  boxes_.clear();
  const MessageBoxResult result = views_->showMessageBox(nullptr, L"Hidden", L"", 0, 0, true, L"x", true, 0);
  EXPECT_EQ(-1, result.result);
  EXPECT_FALSE(result.checkBoxValue);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(MsgBoxTest, AParseErrorIsReportedWithItsPlace) {
  VRQ::Skin::ParseLocationInfo where;
  where.valid = true;
  where.fileName = L"main.xml";
  where.line = 12;
  where.column = 7;
  boxes_.clear();
  views_->onParseError(where, VRQ::Skin::ParseErrorType::Enum());
  views_->onParseError(VRQ::Skin::ParseLocationInfo(), VRQ::Skin::ParseErrorType::Enum());
  ASSERT_EQ(2u, boxes_.size());
  EXPECT_NE(std::wstring::npos, boxes_[0].find(L"main.xml"));
  EXPECT_NE(std::wstring::npos, boxes_[0].find(L"12"));
  EXPECT_NE(std::wstring::npos, boxes_[0].find(L"7"));
  EXPECT_EQ(VRQ::Data::ResourcesManager::instance().getString(L"SKINNING_ERROR_TEXT"), boxes_[1]);
}

TEST_F(MsgBoxTest, NotificationCornerFollowsTheTaskbar) {
  const RECT monitor = win::VirtualMonitor();
  const RECT work = win::VirtualWorkArea();
  const struct {
    RECT work;
    int corner;
  } cases[] = {{{0, 40, 1000, 800}, 2}, {{60, 0, 1000, 800}, 1}, {{0, 0, 940, 800}, 3}, {{0, 0, 1000, 760}, 3}};
  for (const auto& c : cases) {
    win::SetVirtualMonitor(RECT{0, 0, 1000, 800}, c.work);
    views_->updatePositioningManager();
    EXPECT_EQ(c.corner, views_->getPositioningManager().getStartCorner());
    const RECT limit = views_->getPositioningManager().getPositionLimit();
    EXPECT_TRUE(EqualRect(&c.work, &limit));
  }
  // No taskbar: the corner stays, the limit follows the work area.
  VRQTest::ScopedCapture capture;
  win::SetVirtualMonitor(RECT{0, 0, 1000, 800}, RECT{0, 0, 1000, 800});
  views_->updatePositioningManager();
  EXPECT_EQ(3, views_->getPositioningManager().getStartCorner());
  EXPECT_TRUE(capture.logger().contains("Failed to get the taskbar information"));
  win::SetVirtualMonitor(monitor, work);
}

}  // namespace
}  // namespace viewtest
