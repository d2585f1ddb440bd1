#include <afxdlgs.h>
#include <shlobj.h>

#include <string>

#include "Misc/StringUtils.h"
#include "SmallDialogFixture.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

namespace dialogtest {
namespace {

void press(HWND dialog, int id) { ::SendMessageW(::GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

class UIUtilsChoosersTest : public SmallDialogFixture {
 protected:
  UIUtilsChoosersTest() {
    folder_.write("minutes/2024.txt", "m");
    root_ = VRQ::fromUtf8(folder_.path());
  }
  // Types a name into the file dialog and chooses it.
  void answerFileName(const std::wstring& name) {
    answerBox_ = [name](win::ModalLoop& loop) {
      ::SetWindowTextW(::GetDlgItem(loop.window(), edt1), name.c_str());
      press(loop.window(), IDOK);
    };
  }
  VRQTest::ScratchFolder folder_;
  std::wstring root_;
};

TEST_F(UIUtilsChoosersTest, ASaveDialogAddsTheDefaultExtensionOnlyToANameWithout) {
  struct Case {
    bool open;
    const wchar_t* typed;
    const wchar_t* expected;
  } cases[] = {
      {false, L"notes", L"/notes.txt"},
      {false, L"notes.md", L"/notes.md"},
      {true, L"notes", L"/notes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(VRQ::toUtf8(c.typed));
    answerFileName(c.typed);
    std::wstring path = L"unchanged";
    EXPECT_EQ(0, VRQ::fileDialog(&asker_, path, c.open, L"txt", L"", L"Text|*.txt||", root_, 0, L"Save the log"));
    EXPECT_EQ(root_ + c.expected, path);
  }
}

TEST_F(UIUtilsChoosersTest, CancelClearsThePathAndAnAbortLeavesIt) {
  std::wstring path = L"before";
  answerBox_ = [](win::ModalLoop& loop) { press(loop.window(), IDCANCEL); };
  EXPECT_EQ(1, VRQ::fileDialog(&asker_, path, true, L"", L"", L"", root_, 0, L""));
  EXPECT_EQ(L"", path);

  path = L"before";
  answerBox_ = [this](win::ModalLoop&) { views_->abortModalDialogs(&asker_, VRQ::Functor()); };
  EXPECT_EQ(-1, VRQ::fileDialog(&asker_, path, true, L"", L"", L"", root_, 0, L""));
  EXPECT_EQ(L"before", path);
}

TEST_F(UIUtilsChoosersTest, UnsupportedFileFlagsAreReportedAndDropped) {
  VRQTest::ScopedCapture capture("ERROR");
  answerFileName(L"kept");
  std::wstring path;
  EXPECT_EQ(0, VRQ::fileDialog(&asker_, path, false, L"", L"", L"", root_, OFN_OVERWRITEPROMPT, L""));
  EXPECT_TRUE(capture.logger().contains("These flags are not supported"));
  EXPECT_EQ(root_ + L"/kept", path) << "the dialog still runs";
}

TEST_F(UIUtilsChoosersTest, TheColourDialogAnswersTheColourOrZeroWhenCancelled) {
  answerBox_ = [](win::ModalLoop& loop) {
    press(loop.window(), COLOR_BOX1 + 12);  // blue
    press(loop.window(), IDOK);
  };
  COLORREF color = RGB(1, 1, 1);
  EXPECT_EQ(0, VRQ::colorDialog(&asker_, color, RGB(9, 9, 9), CC_RGBINIT));
  EXPECT_EQ(RGB(0, 0, 255), color);

  answerBox_ = [](win::ModalLoop& loop) { press(loop.window(), IDCANCEL); };
  EXPECT_EQ(1, VRQ::colorDialog(&asker_, color, RGB(9, 9, 9), CC_RGBINIT));
  EXPECT_EQ(0u, color);
}

TEST_F(UIUtilsChoosersTest, TheFolderBrowserOpensAtTheInitialFolder) {
  std::wstring shownFolder;
  answerBox_ = [&shownFolder](win::ModalLoop& loop) {
    HWND path = ::GetDlgItem(loop.window(), IDC_BROWSE_PATH);
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(path)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(path, &text[0], static_cast<int>(text.size()))));
    shownFolder = text;
    HWND list = ::GetDlgItem(loop.window(), IDC_BROWSE_LIST);
    const LRESULT index =
        ::SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"minutes"));
    ::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
    press(loop.window(), IDOK);
  };
  std::wstring chosen = L"unchanged";
  EXPECT_TRUE(VRQ::browseFolder(nullptr, L"Save received files in:", root_, chosen));
  EXPECT_EQ(root_, shownFolder);
  EXPECT_EQ(root_ + L"/minutes", chosen);

  answerBox_ = [](win::ModalLoop& loop) { press(loop.window(), IDCANCEL); };
  EXPECT_FALSE(VRQ::browseFolder(nullptr, L"Save received files in:", root_, chosen));
  EXPECT_EQ(root_ + L"/minutes", chosen) << "left unchanged";
}

}  // namespace
}  // namespace dialogtest
