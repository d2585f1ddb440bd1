#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include <afxwin.h>

#include "TestWindowClass.h"
#include "Controls/ICollapsible.h"
#include "Controls/PreTranslateHelper.h"
#include "Controls/SkinOrder.h"
#include "support/MessagePump.h"

namespace pretranslatehelpertest {
namespace {

using VRQ::UI::PreTranslateHelper;

std::map<HWND, LRESULT> g_dlgCodes;
std::vector<WPARAM> g_commands;

LRESULT CALLBACK navProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_GETDLGCODE) {
    auto found = g_dlgCodes.find(hwnd);
    return found == g_dlgCodes.end() ? 0 : found->second;
  }
  if (message == WM_COMMAND) g_commands.push_back(wParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LPCWSTR navClass() { return uitest::testWindowClass(L"PreTranslateHelperTest.Nav", navProc); }

// A section that only reports its collapsed state.
class Section : public CWnd, public VRQ::UI::ICollapsible {
 public:
  void collapse(int type) override { state_ = type; }
  void collapse() override { state_ = VRQ::UI::COLLAPSE_TOP_BOTTOM; }
  void uncollapse() override { state_ = 0; }
  int getCollapsedState() override { return state_; }
  void setDefaultCollapseType(int) override {}
  int getDefaultCollapseType() override { return VRQ::UI::COLLAPSE_TOP_BOTTOM; }
  void setAffectsParentSize(bool) override {}
  bool getAffectsParentSize() override { return false; }
  void resetCollapsibleProperties() override {}

 private:
  int state_ = 0;
};

const DWORD kChild = WS_CHILD | WS_VISIBLE;

// A window of tab stops: a, a section holding s1, b, a 1 x 1 and a 1 x 2
// control, and c, the default button.
class PreTranslateHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_dlgCodes.clear();
    g_commands.clear();
    window_ = CreateWindowExW(0, navClass(), L"nav", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 300, nullptr,
                              nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    a_ = child(window_, 1, 10, 10, 50, 20, kChild | WS_TABSTOP | WS_GROUP);
    ASSERT_TRUE(section_.CreateEx(0, navClass(), L"section", kChild, 10, 40, 200, 100, window_,
                                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(10))));
    s1_ = child(section_.GetSafeHwnd(), 2, 5, 5, 50, 20, kChild | WS_TABSTOP);
    b_ = child(window_, 3, 10, 150, 50, 20, kChild | WS_TABSTOP | WS_GROUP);
    tiny_ = child(window_, 4, 10, 180, 1, 1, kChild | WS_TABSTOP);
    thin_ = child(window_, 5, 100, 180, 1, 2, kChild | WS_TABSTOP);
    c_ = child(window_, 6, 10, 200, 50, 20, kChild | WS_TABSTOP);
    SetForegroundWindow(window_);
    SetActiveWindow(window_);
    VRQTest::pumpUntilIdle();
    names_ = {{window_, "window"}, {a_, "a"}, {section_.GetSafeHwnd(), "section"}, {s1_, "s1"}, {b_, "b"},
              {tiny_, "tiny"}, {thin_, "thin"}, {c_, "c"}, {nullptr, "none"}};
  }
  void TearDown() override {
    DestroyWindow(window_);
    VRQTest::pumpUntilIdle();
  }

  HWND child(HWND parent, int id, int x, int y, int w, int h, DWORD style) {
    return CreateWindowExW(0, navClass(), L"", style, x, y, w, h, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
  }

  MSG keyDown(UINT key) {
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    return msg;
  }

  // Presses `key` with the focus on `from` and names where the focus went
  // ("kept" when the helper left the key alone).
  // Shift, when held, is read by the thread before the key.
  std::string press(HWND from, UINT key, bool shift = false) {
    SetFocus(from);
    if (shift) {
      win::InjectKey(VK_SHIFT, true);
      VRQTest::pumpUntilIdle();
    }
    const bool handled = helper_.preTranslateMessage(window_, 6, keyDown(key));
    if (shift) win::InjectKey(VK_SHIFT, false);
    VRQTest::pumpUntilIdle();
    return handled ? names_[GetFocus()] : "kept";
  }

  // The keys come in together, as a person typing fast or the screen's
  // test input sends them, and are read one by one through the helper, as
  // a window's message loop reads them: where the focus went.
  std::string typeTogether(HWND from, const std::vector<std::pair<UINT, bool>>& keys) {
    SetFocus(from);
    VRQTest::pumpUntilIdle();
    for (const auto& key : keys) win::InjectKey(key.first, key.second);
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_KEYDOWN && helper_.preTranslateMessage(window_, 6, msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    VRQTest::pumpUntilIdle();
    return names_[GetFocus()];
  }

  PreTranslateHelper helper_;
  HWND window_ = nullptr;
  Section section_;
  HWND a_, s1_, b_, tiny_, thin_, c_;
  std::map<HWND, std::string> names_;
};

TEST_F(PreTranslateHelperTest, TabWalksTheTabStopsAndWrapsAround) {
  EXPECT_EQ(press(a_, VK_TAB), "s1");
  EXPECT_EQ(press(s1_, VK_TAB), "b");
  // 1 x 1 is too small to take; 1 x 2 is not.
  EXPECT_EQ(press(b_, VK_TAB), "thin");
  EXPECT_EQ(press(thin_, VK_TAB), "c");
  EXPECT_EQ(press(c_, VK_TAB), "a");
  EXPECT_EQ(press(a_, VK_TAB, true), "c");
  EXPECT_EQ(press(thin_, VK_TAB, true), "b");
}

// Shift counts as it was when the Tab was pressed: a Shift let go before the
// Tab is read still walks backwards, one let go before the Tab was pressed
// does not.
TEST_F(PreTranslateHelperTest, ShiftTabTypedQuicklyStillWalksBackwards) {
  EXPECT_EQ(typeTogether(b_, {{VK_SHIFT, true}, {VK_TAB, true}, {VK_TAB, false}, {VK_SHIFT, false}}), "s1");
  EXPECT_EQ(typeTogether(b_, {{VK_SHIFT, true}, {VK_SHIFT, false}, {VK_TAB, true}, {VK_TAB, false}}), "thin");
}

// Skinning places each component on top of those placed before it (later
// ones are drawn over earlier ones); Tab still follows the order the skin
// placed them in, and a control no skin placed comes after them.
TEST_F(PreTranslateHelperTest, TabFollowsTheOrderTheSkinPlacedTheControlsIn) {
  for (HWND placed : {c_, a_, b_}) {
    SetWindowPos(placed, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    VRQ::UI::rememberSkinOrder(placed);
  }
  const struct {
    HWND from;
    bool shift;
    const char* to;
  } steps[] = {{c_, false, "a"}, {a_, false, "b"}, {b_, false, "s1"}, {s1_, false, "thin"},
               {thin_, false, "c"}, {c_, true, "thin"}, {b_, true, "a"}, {a_, true, "c"}};
  for (const auto& step : steps)
    EXPECT_EQ(press(step.from, VK_TAB, step.shift), step.to) << "from " << names_[step.from] << (step.shift ? " back" : "");
}

TEST_F(PreTranslateHelperTest, CollapsedSectionIsSkippedEitherWay) {
  section_.collapse();
  EXPECT_EQ(press(a_, VK_TAB), "b");
  EXPECT_EQ(press(b_, VK_TAB, true), "a");
  std::vector<HWND> all = PreTranslateHelper::collectDescendants(window_);
  EXPECT_EQ(std::count(all.begin(), all.end(), s1_), 0);
  EXPECT_EQ(std::count(all.begin(), all.end(), section_.GetSafeHwnd()), 0);
}

TEST_F(PreTranslateHelperTest, FromTheWindowItselfTabSkipsTheFirstCandidateUntilLast) {
  // The first candidate (a) is the stop mark: Tab starts after it.
  EXPECT_EQ(press(window_, VK_TAB), "s1");
  EXPECT_EQ(press(window_, VK_TAB, true), "c");
  // With the focus on the window the arrow keys walk the tab stops as well.
  EXPECT_EQ(press(window_, VK_DOWN), "s1");
  // Only a itself can still be taken: reached after the full round.
  EnableWindow(s1_, FALSE);
  EnableWindow(b_, FALSE);
  EnableWindow(thin_, FALSE);
  EnableWindow(c_, FALSE);
  EXPECT_EQ(press(window_, VK_TAB), "a");
}

TEST_F(PreTranslateHelperTest, ControlsThatWantTheKeyKeepIt) {
  g_dlgCodes[a_] = DLGC_WANTTAB;
  EXPECT_EQ(press(a_, VK_TAB), "kept");
  EXPECT_EQ(press(a_, VK_DOWN), "section");
  g_dlgCodes[a_] = DLGC_WANTARROWS;
  EXPECT_EQ(press(a_, VK_DOWN), "kept");
  EXPECT_EQ(press(a_, VK_TAB), "s1");
}

TEST_F(PreTranslateHelperTest, ArrowsStayInTheGroup) {
  // a opens the group a, section, s1; b opens the next one.
  EXPECT_EQ(press(a_, VK_DOWN), "section");
  EXPECT_EQ(press(a_, VK_UP), "s1");
  EXPECT_EQ(press(s1_, VK_RIGHT), "a");
  EXPECT_EQ(press(b_, VK_LEFT), "c");
}

// Two radio buttons of the platform's, a group after c: the arrows choose
// the button they reach, as in a dialog; Tab only goes to the chosen one.
TEST_F(PreTranslateHelperTest, ArrowsChooseTheRadioButtonTheyReach) {
  HWND first = CreateWindowExW(0, L"BUTTON", L"one", kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 10, 230, 80,
                               20, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(7)), nullptr, nullptr);
  HWND second = CreateWindowExW(0, L"BUTTON", L"two", kChild | BS_AUTORADIOBUTTON, 190, 230, 80, 20, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(9)), nullptr, nullptr);
  names_[first] = "one";
  names_[second] = "two";
  SendMessageW(first, BM_SETCHECK, BST_CHECKED, 0);
  g_commands.clear();
  EXPECT_EQ(press(first, VK_DOWN), "two");
  EXPECT_EQ(SendMessageW(second, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(g_commands, std::vector<WPARAM>{MAKEWPARAM(9, BN_CLICKED)}) << "the window hears the choice";
  EXPECT_EQ(press(second, VK_DOWN), "one") << "round the group";
  EXPECT_EQ(SendMessageW(first, BM_GETCHECK, 0, 0), BST_CHECKED);
  g_commands.clear();
  EXPECT_EQ(press(c_, VK_TAB), "one");
  EXPECT_TRUE(g_commands.empty());
}

TEST_F(PreTranslateHelperTest, EnterRunsTheDefaultCommand) {
  SetFocus(a_);
  EXPECT_TRUE(helper_.preTranslateMessage(window_, 6, keyDown(VK_RETURN)));
  EXPECT_EQ(g_commands, std::vector<WPARAM>{6});

  struct Case {
    const char* name;
    std::function<void()> arrange;
    int defaultId;
  };
  const Case refused[] = {
      {"no default command", [] {}, 0},
      {"no such control", [] {}, 77},
      {"default button disabled", [this] { EnableWindow(c_, FALSE); }, 6},
      {"focus wants every key", [this] { g_dlgCodes[a_] = DLGC_WANTALLKEYS; }, 6},
  };
  for (const Case& c : refused) {
    g_commands.clear();
    c.arrange();
    SetFocus(a_);
    EXPECT_FALSE(helper_.preTranslateMessage(window_, c.defaultId, keyDown(VK_RETURN))) << c.name;
    EXPECT_TRUE(g_commands.empty()) << c.name;
  }
}

TEST_F(PreTranslateHelperTest, KeysOutsideTheWindowAndOtherMessagesAreLeftAlone) {
  SetFocus(a_);
  MSG up = keyDown(VK_TAB);
  up.message = WM_KEYUP;
  EXPECT_FALSE(helper_.preTranslateMessage(window_, 6, up));
  EXPECT_FALSE(helper_.preTranslateMessage(window_, 6, keyDown('A')));
  // The focus lies outside the window handed in.
  EXPECT_FALSE(helper_.preTranslateMessage(section_.GetSafeHwnd(), 6, keyDown(VK_TAB)));
  EXPECT_EQ(GetFocus(), a_);
}

TEST_F(PreTranslateHelperTest, ActivationRestoresTheRememberedFocusUnlessItWasCollapsed) {
  HWND remembered = nullptr;
  SetFocus(s1_);
  helper_.onActivate(WA_INACTIVE, FALSE, window_, remembered);
  EXPECT_EQ(remembered, s1_);
  SetFocus(window_);
  helper_.onActivate(WA_ACTIVE, FALSE, window_, remembered);
  EXPECT_EQ(GetFocus(), s1_);

  section_.collapse();
  SetFocus(window_);
  helper_.onActivate(WA_ACTIVE, FALSE, window_, remembered);
  EXPECT_EQ(remembered, a_);
  EXPECT_EQ(GetFocus(), a_);
}

TEST_F(PreTranslateHelperTest, AWindowThatAsksForTextOpensOnItsFirstField) {
  // a and s1 are buttons (as a dialog's skin lists OK and Cancel first), b
  // takes typed text, c is the default button.
  const LRESULT button = DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  const struct {
    const char* what;
    std::map<HWND, LRESULT> codes;
    bool firstField;
    const char* focused;
  } cases[] = {
      {"an edit field", {{a_, button}, {s1_, button}, {b_, DLGC_HASSETSEL | DLGC_WANTCHARS}, {c_, button}}, true, "b"},
      {"a drop-down", {{a_, button}, {s1_, button}, {b_, DLGC_WANTCHARS | DLGC_WANTARROWS}, {c_, button}}, true, "b"},
      {"a radio button is no field", {{a_, button}, {s1_, DLGC_BUTTON | DLGC_RADIOBUTTON}, {b_, DLGC_HASSETSEL}},
       true, "b"},
      {"no field: the default button", {{a_, button}, {s1_, button}, {b_, button}, {c_, button}}, true, "c"},
      {"a window that asks for none", {{a_, button}, {b_, DLGC_HASSETSEL}}, false, "a"},
  };
  for (const auto& c : cases) {
    g_dlgCodes = c.codes;
    HWND remembered = nullptr;
    SetFocus(window_);
    helper_.onActivate(WA_ACTIVE, FALSE, window_, remembered, c.firstField, 6);
    EXPECT_EQ(names_[GetFocus()], c.focused) << c.what;
  }
}

TEST_F(PreTranslateHelperTest, SetFocusGoesToTheFirstTabStopUnlessTheFocusIsInside) {
  HWND other = child(window_, 20, 250, 250, 20, 20, kChild);
  SetFocus(other);
  helper_.setFocus(section_.GetSafeHwnd(), {nullptr, other});
  EXPECT_EQ(GetFocus(), other);
  helper_.setFocus(section_.GetSafeHwnd(), {});
  EXPECT_EQ(GetFocus(), s1_);
  SetFocus(b_);
  helper_.setFocus(window_, {});
  EXPECT_EQ(GetFocus(), b_);
}

}  // namespace
}  // namespace pretranslatehelpertest
