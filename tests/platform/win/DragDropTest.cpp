// Files dropped on windows: who receives the drop, and reading it back.

#include <gtest/gtest.h>
#include <windows.h>
#include <kernel/fileattributes.h>
#include <win/dragdrop.h>

#include <string>
#include <vector>

#include "RecordingWindow.h"
#include "support/MessagePump.h"

using WinTest::RecordingWindow;

namespace {

class DragDropTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = RecordingWindow::createTop(L"WinTest drop top");
    child = RecordingWindow::createChild(top, 1, L"child");
    MoveWindow(child, 20, 30, 100, 100, FALSE);
    drops = win::LiveDropCount();
  }
  void TearDown() override {
    DestroyWindow(top);
    VRQTest::pumpUntilIdle();
  }
  std::vector<WinTest::Received> received() {
    VRQTest::pumpUntilIdle();
    return RecordingWindow::among({WM_DROPFILES});
  }

  HWND top = nullptr;
  HWND child = nullptr;
  std::size_t drops = 0;
};

TEST_F(DragDropTest, OnlyAWindowThatAcceptsFilesOrItsChildrenTakeADrop) {
  EXPECT_FALSE(win::DropFiles(child, {L"/tmp/a"}, POINT{5, 5}));
  EXPECT_TRUE(received().empty());
  EXPECT_EQ(drops, win::LiveDropCount());

  DragAcceptFiles(top, TRUE);
  EXPECT_TRUE(GetWindowLongPtrW(top, GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
  ASSERT_TRUE(win::DropFiles(child, {L"/tmp/a"}, POINT{5, 5}));
  const std::vector<WinTest::Received> got = received();
  ASSERT_EQ(1u, got.size());
  EXPECT_EQ(top, got[0].hwnd);
  HDROP drop = reinterpret_cast<HDROP>(got[0].wParam);
  POINT at{};
  ASSERT_TRUE(DragQueryPoint(drop, &at));
  // The child's point in its parent's client coordinates.
  EXPECT_EQ(25, at.x);
  EXPECT_EQ(35, at.y);
  DragFinish(drop);

  DragAcceptFiles(top, FALSE);
  EXPECT_FALSE(win::DropFiles(top, {L"/tmp/a"}, POINT{0, 0}));
}

TEST_F(DragDropTest, PathsReadWholeInDropOrderAndAFinishedDropReadsEmpty) {
  DragAcceptFiles(top, TRUE);
  const std::wstring longPath = L"/tmp/" + std::wstring(300, L'x') + L"/end.txt";
  ASSERT_TRUE(win::DropFiles(top, {L"/tmp/first", longPath}, POINT{1, 2}));
  const std::vector<WinTest::Received> got = received();
  ASSERT_EQ(1u, got.size());
  HDROP drop = reinterpret_cast<HDROP>(got[0].wParam);
  EXPECT_EQ(drops + 1, win::LiveDropCount());

  EXPECT_EQ(2u, DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
  const UINT length = DragQueryFileW(drop, 1, nullptr, 0);
  EXPECT_EQ(longPath.size(), length);
  std::wstring whole(length + 1, L'\0');
  EXPECT_EQ(length, DragQueryFileW(drop, 1, &whole[0], length + 1));
  whole.resize(length);
  EXPECT_EQ(longPath, whole);

  // A short buffer is cut and terminated, never overrun.
  wchar_t small[6] = {L'#', L'#', L'#', L'#', L'#', L'#'};
  EXPECT_EQ(4u, DragQueryFileW(drop, 0, small, 5));
  EXPECT_EQ(std::wstring(L"/tmp"), std::wstring(small));
  EXPECT_EQ(L'#', small[5]);
  EXPECT_EQ(0u, DragQueryFileW(drop, 2, small, 5));

  DragFinish(drop);
  EXPECT_EQ(drops, win::LiveDropCount());
  EXPECT_EQ(0u, DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0));
  DragFinish(drop);
  EXPECT_EQ(drops, win::LiveDropCount());
}

TEST(FileAttributesTest, FoldersFilesAndMissingPaths) {
  EXPECT_TRUE(GetFileAttributesW(L"/tmp") & FILE_ATTRIBUTE_DIRECTORY);
  const DWORD file = GetFileAttributesW(L"/proc/self/status");
  ASSERT_NE(INVALID_FILE_ATTRIBUTES, file);
  EXPECT_FALSE(file & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesW(L"/no/such/place/here"));
  EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND) == GetLastError() ||
                static_cast<DWORD>(ERROR_FILE_NOT_FOUND) == GetLastError(),
            true);
}

}  // namespace
