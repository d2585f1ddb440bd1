// WinEvents heard through hooks, the standard accessible objects of a window
// and the WM_GETOBJECT hand-over.

#include <gtest/gtest.h>
#include <objbase.h>
#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "RecordingWindow.h"
#include "support/WinEventRecorder.h"

using WinTest::RecordingWindow;

namespace {

// Gives each test a visible popup with one child window in it. The positions and the title "Tasks"
// are what the accessible object is later expected to report.
class AccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    top = CreateWindowExW(0, RecordingWindow::className(), L"Top", WS_POPUP | WS_VISIBLE, 100, 50, 300, 200,
                          nullptr, nullptr, nullptr, nullptr);
    child = CreateWindowExW(0, RecordingWindow::className(), L"Tasks", WS_CHILD | WS_VISIBLE, 10, 20, 120, 30, top,
                            nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    // Destroying the parent destroys the child as well.
    DestroyWindow(top);
  }
  // Names the object itself rather than one of its numbered children, which is what the
  // IAccessible calls expect in their VARIANT argument.
  static VARIANT self() {
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = CHILDID_SELF;
    return v;
  }

  HWND top = nullptr;
  HWND child = nullptr;
};

// A global, because a WinEvent callback gets no pointer of the caller's to store its findings
// through.
std::vector<DWORD> g_heard;
void CALLBACK hearOnce(HWINEVENTHOOK hook, DWORD event, HWND, LONG, LONG, DWORD, DWORD) {
  g_heard.push_back(event);
  // The hook is removed from inside its own callback, so the code that calls the hooks must cope
  // with the list changing under it.
  UnhookWinEvent(hook);
}

TEST_F(AccessibilityTest, HooksHearTheEventsOfTheirRangeInOrder) {
  VRQTest::WinEventRecorder all;
  // The list outlives a single test run, so it is emptied first.
  g_heard.clear();
  // Lowest and highest event are the same, so REORDER must not reach this hook.
  HWINEVENTHOOK focusOnly = SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr, hearOnce, 0, 0, 0);
  ASSERT_NE(nullptr, focusOnly);
  NotifyWinEvent(EVENT_OBJECT_REORDER, child, OBJID_CLIENT, CHILDID_SELF);
  NotifyWinEvent(EVENT_OBJECT_FOCUS, child, OBJID_CLIENT, 2);
  NotifyWinEvent(EVENT_OBJECT_FOCUS, child, OBJID_CLIENT, 3);
  // No messages are pumped in between: the events must have been delivered by the time
  // NotifyWinEvent returns.
  EXPECT_EQ((std::vector<VRQTest::WinEventRecord>{{EVENT_OBJECT_REORDER, child, OBJID_CLIENT, 0},
                                                   {EVENT_OBJECT_FOCUS, child, OBJID_CLIENT, 2},
                                                   {EVENT_OBJECT_FOCUS, child, OBJID_CLIENT, 3}}),
            all.events());
  EXPECT_EQ(std::vector<DWORD>{EVENT_OBJECT_FOCUS}, g_heard) << "the hook unhooked itself when first called";
  // The handle went out of use in the callback, so a second unhook has to fail.
  EXPECT_FALSE(UnhookWinEvent(focusOnly));
  // A range whose lowest event, 5, lies above its highest, 4, is refused.
  EXPECT_EQ(nullptr, SetWinEventHook(5, 4, nullptr, hearOnce, 0, 0, 0));
}

TEST_F(AccessibilityTest, TheStandardClientObjectDescribesTheWindow) {
  IAccessible* acc = nullptr;
  ASSERT_EQ(S_OK, AccessibleObjectFromWindow(child, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc)))
      << "a window that does not answer WM_GETOBJECT gets the standard object";
  LONG x = 0, y = 0, w = 0, h = 0;
  ASSERT_EQ(S_OK, acc->accLocation(&x, &y, &w, &h, self()));
  // The location is in screen coordinates: 100 + 10 = 110 and 50 + 20 = 70, as the popup has no
  // border to add. Width and height stay 120 and 30.
  EXPECT_EQ((std::vector<LONG>{110, 70, 120, 30}), (std::vector<LONG>{x, y, w, h}));
  BSTR name = nullptr;
  EXPECT_EQ(S_OK, acc->get_accName(self(), &name));
  EXPECT_EQ(std::wstring(L"Tasks"), name);
  // The string belongs to the caller.
  SysFreeString(name);
  VARIANT role;
  acc->get_accRole(self(), &role);
  EXPECT_EQ(ROLE_SYSTEM_CLIENT, role.lVal);

  EXPECT_EQ(S_OK, acc->accSelect(SELFLAG_TAKEFOCUS, self()));
  // Selecting with TAKEFOCUS moves the real keyboard focus, which the state read next has to show.
  EXPECT_EQ(child, GetFocus());
  VARIANT state;
  acc->get_accState(self(), &state);
  EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_FOCUSED, state.lVal);

  IDispatch* parent = nullptr;
  ASSERT_EQ(S_OK, acc->get_accParent(&parent));
  IAccessible* window = nullptr;
  // The parent comes as an IDispatch, so the wider interface has to be asked for; that adds a
  // reference, and both are released below.
  ASSERT_EQ(S_OK, parent->QueryInterface(IID_IAccessible, reinterpret_cast<void**>(&window)));
  window->get_accRole(self(), &role);
  EXPECT_EQ(ROLE_SYSTEM_WINDOW, role.lVal);
  window->Release();
  parent->Release();
  acc->Release();
}

// A bare COM object that only needs an identity. It is deliberately no IAccessible, so the
// hand-over is seen to work for another interface.
class Answer : public ComObject<IEnumVARIANT> {
 public:
  HRESULT QueryInterface(REFIID riid, void** ppv) override { return answerQuery(riid, ppv, IID_IEnumVARIANT); }
  HRESULT Next(ULONG, VARIANT*, ULONG*) override { return S_FALSE; }
  HRESULT Skip(ULONG) override { return S_FALSE; }
  HRESULT Reset() override { return S_OK; }
  HRESULT Clone(IEnumVARIANT**) override { return E_NOTIMPL; }
};

TEST_F(AccessibilityTest, AWindowThatAnswersWmGetObjectHandsOverItsOwnObject) {
  auto* own = new Answer;
  RecordingWindow::setHandler([own](HWND, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
    if (message != WM_GETOBJECT) return std::nullopt;
    // The object id is negative, so the 64-bit parameter is cut to a LONG before the comparison;
    // otherwise a value without sign extension would not match.
    if (static_cast<LONG>(lParam) == OBJID_CLIENT) return LresultFromObject(IID_IEnumVARIANT, wParam, own);
    return static_cast<LRESULT>(E_ACCESSDENIED);
  });
  IEnumVARIANT* got = nullptr;
  EXPECT_EQ(S_OK, AccessibleObjectFromWindow(child, OBJID_CLIENT, IID_IEnumVARIANT, reinterpret_cast<void**>(&got)));
  EXPECT_EQ(static_cast<IEnumVARIANT*>(own), got);
  void* none = nullptr;
  // A failure code returned from the window procedure comes back to the caller as the result.
  EXPECT_EQ(E_ACCESSDENIED, AccessibleObjectFromWindow(child, OBJID_WINDOW, IID_IAccessible, &none));
  got->Release();
  // The reference from new is given up apart from the one handed out in got.
  own->Release();
}

}  // namespace
