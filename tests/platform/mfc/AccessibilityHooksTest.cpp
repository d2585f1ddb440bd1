#include <afxwin.h>
#include <gtest/gtest.h>
#include <oleacc.h>

#include <string>

namespace {

VARIANT self() {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = CHILDID_SELF;
  return v;
}

// A window object that names itself and leaves the rest to the framework.
class NamedWnd : public CWnd {
 public:
  explicit NamedWnd(bool enable) {
    if (enable) EnableActiveAccessibility();
  }
  HRESULT get_accName(VARIANT child, BSTR* name) override {
    if (child.vt == VT_I4 && child.lVal == CHILDID_SELF) {
      *name = SysAllocString(L"Volume");
      return S_OK;
    }
    return CWnd::get_accName(child, name);
  }
};

struct AccessibilityHooksTest : ::testing::Test {
  CWnd owner;
  void SetUp() override {
    ASSERT_TRUE(owner.CreateEx(0, nullptr, L"owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr));
  }
  void TearDown() override { owner.DestroyWindow(); }
  static IAccessible* clientObject(CWnd& wnd) {
    IAccessible* acc = nullptr;
    EXPECT_EQ(S_OK,
              AccessibleObjectFromWindow(wnd.m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc)));
    return acc;
  }
  static std::wstring nameOf(IAccessible* acc) {
    BSTR name = nullptr;
    acc->get_accName(self(), &name);
    std::wstring text = name ? name : L"<none>";
    SysFreeString(name);
    return text;
  }
};

TEST_F(AccessibilityHooksTest, AnEnabledWindowIsAnsweredByItsHooksAndTheStandardObject) {
  NamedWnd wnd(true);
  ASSERT_TRUE(wnd.Create(nullptr, L"Slider", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 50), &owner, 7));
  IAccessible* acc = clientObject(wnd);
  ASSERT_NE(acc, nullptr);
  EXPECT_EQ(nameOf(acc), L"Volume");
  // What the hooks do not override is the standard object's.
  VARIANT role;
  ASSERT_EQ(S_OK, acc->get_accRole(self(), &role));
  EXPECT_EQ(role.lVal, ROLE_SYSTEM_CLIENT);
  LONG x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(S_OK, acc->accLocation(&x, &y, &w, &h, self()));
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 30);
  // The same object for every request.
  IAccessible* again = clientObject(wnd);
  EXPECT_EQ(again, acc);
  again->Release();

  // A client that keeps the object past the window finds it disconnected.
  wnd.DestroyWindow();
  BSTR name = nullptr;
  EXPECT_EQ(acc->get_accName(self(), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(acc->accLocation(&x, &y, &w, &h, self()), CO_E_OBJNOTCONNECTED);
  acc->Release();
}

TEST_F(AccessibilityHooksTest, WithoutEnablingTheWindowGetsTheStandardObject) {
  NamedWnd wnd(false);
  ASSERT_TRUE(wnd.Create(nullptr, L"Slider", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 50), &owner, 7));
  IAccessible* acc = clientObject(wnd);
  ASSERT_NE(acc, nullptr);
  EXPECT_EQ(nameOf(acc), L"Slider");
  acc->Release();
}

}  // namespace
