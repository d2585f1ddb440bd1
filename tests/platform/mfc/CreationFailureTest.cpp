// A window whose creation handler throws: the exception reaches the caller,
// no half-made window is left, and the thread's next window is made and
// reaches its own object.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class CThrowsOnCreate : public CWnd {
 public:
  HWND seen = nullptr;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT) {
    seen = m_hWnd;
    throw std::runtime_error("no controls");
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CThrowsOnCreate, CWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class CAnswers : public CWnd {
 protected:
  afx_msg LRESULT OnSeven(WPARAM, LPARAM) { return 77; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CAnswers, CWnd)
  ON_MESSAGE(WM_APP + 7, &CAnswers::OnSeven)
END_MESSAGE_MAP()

TEST(CreationFailureTest, AThrowingCreateLeavesNoWindowAndTheNextCreationWorks) {
  for (int round = 0; round < 2; ++round) {
    CThrowsOnCreate failing;
    EXPECT_THROW(failing.CreateEx(0, AfxRegisterWndClass(0), L"failing", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr),
                 std::runtime_error);
    ASSERT_NE(nullptr, failing.seen);
    EXPECT_FALSE(::IsWindow(failing.seen));
    EXPECT_EQ(nullptr, failing.GetSafeHwnd());

    CAnswers next;
    ASSERT_TRUE(next.CreateEx(0, AfxRegisterWndClass(0), L"next", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
    EXPECT_EQ(77, next.SendMessage(WM_APP + 7));
    next.DestroyWindow();
  }
}

}  // namespace
