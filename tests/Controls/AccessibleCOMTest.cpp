// The accessibility bridge: a control's IAccessibleStd answers reach clients
// as IAccessible answers, the selection enumerator, the events raised, and
// the object after its control has gone.

#include <gtest/gtest.h>

#include <afxwin.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Controls/AccessibleCOM.h"
#include "support/CaptureLogger.h"
#include "support/WinEventRecorder.h"

namespace {

using VRQ::UI::AccessibleCOM;
using VRQ::UI::AccessibleCOMWrapper;
using VRQ::UI::IAccessibleStd;

// A control whose answers the test sets; it notes what the bridge asked.
class FakeControl : public CWnd, public IAccessibleStd {
 public:
  FakeControl() : accessible(this) {}
  ~FakeControl() override { DestroyWindow(); }

  std::wstring getAccName(int child) override {
    asked.push_back(child);
    return child < 0 ? L"strip" : L"link " + std::to_wstring(child);
  }
  int getAccRole(int child) override { return child < 0 ? 3 : role; }
  int getAccState(int) override { return state; }
  void accLocation(int child, RECT& rect) override {
    asked.push_back(child);
    rect = RECT{10, 20, 50, 35};
  }
  bool accHitTest(int x, int, int& child) override {
    if (x < 0) return false;
    child = hit;
    return true;
  }
  bool accNavigate(int direction, int start, int& end) override {
    navigated.push_back(direction);
    end = start + 1;
    return direction != 6;
  }
  bool getAccChildCount(int& count) override {
    count = 3;
    return supported;
  }
  bool getAccFocus(bool& focused, int& child) override {
    focused = hasFocus;
    child = focusIndex;
    return supported;
  }
  bool getAccSelection(std::set<LONG>& children) override {
    children = selection;
    return supported;
  }
  bool accSelect(int child, long flags, bool& noSuchElement) override {
    EXPECT_FALSE(noSuchElement) << "the bridge clears it first";
    selected.push_back(child);
    selectFlags = flags;
    noSuchElement = child > 2;
    return supported;
  }
  bool putAccValue(int child, std::wstring value) override {
    put.push_back(std::to_wstring(child) + L"=" + value);
    return true;
  }
  HWND getWindowHwnd() override { return m_hWnd; }

  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (AccessibleCOMWrapper::isClientObjectRequest(message, lParam)) return accessible.prepareObject(wParam);
    return CWnd::DefWindowProc(message, wParam, lParam);
  }

  int role = 4;
  int state = 0x001 | 0x008 | 0x010;
  int hit = 1;
  bool hasFocus = true;
  int focusIndex = 2;
  bool supported = true;
  std::set<LONG> selection;
  std::vector<int> asked;
  std::vector<int> navigated;
  std::vector<int> selected;
  long selectFlags = 0;
  std::vector<std::wstring> put;
  AccessibleCOMWrapper accessible;
};

VARIANT child(LONG id) {
  VARIANT v;
  v.vt = VT_I4;
  v.lVal = id;
  return v;
}

VARIANT empty() {
  VARIANT v;
  VariantInit(&v);
  return v;
}

class AccessibleCOMTest : public ::testing::Test {
 protected:
  AccessibleCOMTest() {
    parent.CreateEx(0, nullptr, L"parent", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr, nullptr);
    control.reset(new FakeControl);
    control->Create(nullptr, L"tasks", WS_CHILD | WS_VISIBLE, RECT{5, 5, 205, 35}, &parent, 7);
  }
  ~AccessibleCOMTest() override {
    if (acc) acc->Release();
    control.reset();
    parent.DestroyWindow();
  }

  IAccessible* object() {
    if (!acc) {
      EXPECT_EQ(S_OK, AccessibleObjectFromWindow(control->m_hWnd, OBJID_CLIENT, IID_IAccessible,
                                                 reinterpret_cast<void**>(&acc)));
    }
    return acc;
  }

  CWnd parent;
  std::unique_ptr<FakeControl> control;
  IAccessible* acc = nullptr;
};

TEST_F(AccessibleCOMTest, ChildIdsAreIndexPlusOneAndOnlyIntegersNameAChild) {
  BSTR name = nullptr;
  EXPECT_EQ(S_OK, object()->get_accName(child(0), &name));
  EXPECT_EQ(std::wstring(L"strip"), name);
  SysFreeString(name);
  EXPECT_EQ(S_OK, acc->get_accName(child(3), &name));
  EXPECT_EQ(std::wstring(L"link 2"), name);
  SysFreeString(name);
  EXPECT_EQ(E_FAIL, acc->get_accName(empty(), &name));
  EXPECT_EQ(E_INVALIDARG, acc->get_accName(child(0), nullptr));
  EXPECT_EQ((std::vector<int>{-1, 2}), control->asked);
}

TEST_F(AccessibleCOMTest, EachRequestIsForwardedAndAnsweredInClientTerms) {
  IAccessible* a = object();
  VARIANT v;
  // Roles and states through their tables; an unknown role is 0.
  a->get_accRole(child(0), &v);
  EXPECT_EQ(ROLE_SYSTEM_TOOLBAR, v.lVal);
  a->get_accRole(child(1), &v);
  EXPECT_EQ(ROLE_SYSTEM_PUSHBUTTON, v.lVal);
  control->role = 99;
  a->get_accRole(child(1), &v);
  EXPECT_EQ(VT_I4, v.vt);
  EXPECT_EQ(0, v.lVal);
  a->get_accState(child(1), &v);
  EXPECT_EQ(0x100002, v.lVal) << "normal, focusable and selected";
  control->state = 0xFFF;
  a->get_accState(child(1), &v);
  EXPECT_EQ(0x40318617, v.lVal);

  LONG x, y, w, h;
  EXPECT_EQ(S_OK, a->accLocation(&x, &y, &w, &h, child(2)));
  EXPECT_EQ((std::vector<LONG>{10, 20, 40, 15}), (std::vector<LONG>{x, y, w, h}));
  EXPECT_EQ(E_INVALIDARG, a->accLocation(&x, &y, nullptr, &h, child(2)));

  EXPECT_EQ(S_OK, a->accHitTest(5, 5, &v));
  EXPECT_EQ(2, v.lVal);
  control->hit = -1;
  a->accHitTest(5, 5, &v);
  EXPECT_EQ(CHILDID_SELF, v.lVal);
  EXPECT_EQ(S_FALSE, a->accHitTest(-5, 5, &v));
  EXPECT_EQ(VT_EMPTY, v.vt);

  EXPECT_EQ(S_OK, a->accNavigate(NAVDIR_NEXT, child(1), &v));
  EXPECT_EQ(2, v.lVal) << "index 0 to index 1";
  EXPECT_EQ(S_FALSE, a->accNavigate(NAVDIR_PREVIOUS, child(1), &v));
  EXPECT_EQ(VT_EMPTY, v.vt);
  EXPECT_EQ(E_INVALIDARG, a->accNavigate(0, child(1), &v));
  EXPECT_EQ(E_INVALIDARG, a->accNavigate(9, empty(), &v)) << "the direction is checked before the child";
  EXPECT_EQ((std::vector<int>{5, 6}), control->navigated);

  LONG count = 0;
  EXPECT_EQ(S_OK, a->get_accChildCount(&count));
  EXPECT_EQ(3, count);
  a->get_accFocus(&v);
  EXPECT_EQ(3, v.lVal);
  control->hasFocus = false;
  EXPECT_EQ(S_OK, a->get_accFocus(&v));
  EXPECT_EQ(VT_EMPTY, v.vt);

  IDispatch* disp = reinterpret_cast<IDispatch*>(1);
  EXPECT_EQ(S_FALSE, a->get_accChild(child(1), &disp));
  EXPECT_EQ(nullptr, disp);

  // The interface's own defaults say "not supported".
  BSTR text = nullptr;
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, a->get_accValue(child(1), &text));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, a->get_accDefaultAction(child(1), &text));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, a->accDoDefaultAction(child(1)));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, a->get_accHelpTopic(&text, child(1), &count));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, a->put_accName(child(1), nullptr));

  EXPECT_EQ(S_OK, a->put_accValue(child(2), nullptr)) << "a null value is never read through";
  BSTR value = SysAllocString(L"on");
  a->put_accValue(child(0), value);
  SysFreeString(value);
  EXPECT_EQ((std::vector<std::wstring>{L"1=", L"-1=on"}), control->put);

  control->supported = false;
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, a->get_accChildCount(&count));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, a->get_accFocus(&v));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, a->get_accSelection(&v));
}

TEST_F(AccessibleCOMTest, SelectingWithTheFocusFlagGivesTheWindowTheKeyboardFocus) {
  IAccessible* a = object();
  EXPECT_EQ(E_INVALIDARG, a->accSelect(0x20, child(1)));
  EXPECT_EQ(E_INVALIDARG, a->accSelect(SELFLAG_TAKEFOCUS, empty()));
  EXPECT_EQ(S_FALSE, a->accSelect(SELFLAG_TAKEFOCUS, child(4))) << "no such element";
  EXPECT_NE(control->m_hWnd, GetFocus());
  EXPECT_EQ(S_OK, a->accSelect(SELFLAG_TAKESELECTION, child(2)));
  EXPECT_EQ(S_OK, a->accSelect(SELFLAG_TAKEFOCUS, child(2)));
  EXPECT_EQ(control->m_hWnd, GetFocus());
  EXPECT_EQ((std::vector<int>{3, 1, 1}), control->selected);
  EXPECT_EQ(SELFLAG_TAKEFOCUS, control->selectFlags);
}

TEST_F(AccessibleCOMTest, SelectionsAreEmptyOneIdOrAnEnumeratorThatClonesItsPosition) {
  IAccessible* a = object();
  VARIANT v;
  EXPECT_EQ(S_OK, a->get_accSelection(&v));
  EXPECT_EQ(VT_EMPTY, v.vt);
  control->selection = {3};
  a->get_accSelection(&v);
  EXPECT_EQ(VT_I4, v.vt);
  EXPECT_EQ(3, v.lVal) << "already a child id";

  control->selection = {5, 1};  // elements 0 and 4
  ASSERT_EQ(S_OK, a->get_accSelection(&v));
  ASSERT_EQ(VT_UNKNOWN, v.vt);
  IEnumVARIANT* items = nullptr;
  ASSERT_EQ(S_OK, v.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items)));
  VariantClear(&v);

  VARIANT got[3];
  ULONG fetched = 0;
  EXPECT_EQ(S_OK, items->Next(1, got, &fetched));
  EXPECT_EQ(1, got[0].lVal);
  IEnumVARIANT* clone = nullptr;
  ASSERT_EQ(S_OK, items->Clone(&clone));
  EXPECT_EQ(E_POINTER, items->Clone(nullptr));
  EXPECT_EQ(S_FALSE, clone->Next(3, got, &fetched));
  EXPECT_EQ(1u, fetched);
  EXPECT_EQ(VT_I4, got[0].vt);
  EXPECT_EQ(5, got[0].lVal);

  EXPECT_EQ(S_OK, items->Reset());
  EXPECT_EQ(S_OK, items->Next(2, got, &fetched));
  EXPECT_EQ((std::vector<LONG>{1, 5}), (std::vector<LONG>{got[0].lVal, got[1].lVal}));
  EXPECT_EQ(S_FALSE, items->Skip(1));
  EXPECT_EQ(E_POINTER, items->Next(2, got, nullptr));
  clone->Release();
  items->Release();
}

TEST_F(AccessibleCOMTest, OneObjectServesEveryRequestAndOutlivesItsControlDisconnected) {
  IAccessible* first = object();
  IAccessible* second = nullptr;
  ASSERT_EQ(S_OK, AccessibleObjectFromWindow(control->m_hWnd, OBJID_CLIENT, IID_IAccessible,
                                             reinterpret_cast<void**>(&second)));
  EXPECT_EQ(first, second);
  second->Release();

  IAccessible* window = nullptr;
  ASSERT_EQ(S_OK, AccessibleObjectFromWindow(control->m_hWnd, OBJID_WINDOW, IID_IAccessible,
                                             reinterpret_cast<void**>(&window)));
  EXPECT_NE(first, window) << "another object id goes to the default window procedure";
  window->Release();

  IDispatch* parentObject = nullptr;
  EXPECT_EQ(S_OK, first->get_accParent(&parentObject)) << "answered by the standard object";
  parentObject->Release();

  control.reset();
  BSTR name = nullptr;
  EXPECT_EQ(CO_E_OBJNOTCONNECTED, first->get_accName(child(0), &name));
  VARIANT v;
  EXPECT_EQ(CO_E_OBJNOTCONNECTED, first->get_accRole(child(0), &v));
  EXPECT_EQ(CO_E_OBJNOTCONNECTED, first->accSelect(SELFLAG_TAKEFOCUS, child(1)));
  EXPECT_EQ(DISP_E_MEMBERNOTFOUND, first->put_accName(child(0), nullptr));
}

TEST_F(AccessibleCOMTest, EventsNameTheClientObjectAndTheChildId) {
  VRQTest::WinEventRecorder heard;
  control->accessible.notifyEvent(3, -1);
  control->accessible.notifyEvent(0, 0);
  control->accessible.notifyEvent(8, 4);
  control->accessible.notifyEvent(12, 1);
  HWND w = control->m_hWnd;
  EXPECT_EQ((std::vector<VRQTest::WinEventRecord>{{EVENT_OBJECT_SELECTION, w, OBJID_CLIENT, CHILDID_SELF},
                                                   {EVENT_OBJECT_FOCUS, w, OBJID_CLIENT, 1},
                                                   {EVENT_OBJECT_REORDER, w, OBJID_CLIENT, 5}}),
            heard.events())
      << "a code outside the table raises event 0, which no hook hears";
}

TEST(AccessibleCOMWrapperTest, AWrapperWithoutAControlReportsItAndNeverCallsThroughIt) {
  VRQTest::ScopedCapture capture;
  VRQTest::CaptureLogger& log = capture.logger();
  AccessibleCOMWrapper orphan(nullptr);
  EXPECT_TRUE(log.contains("accParent != NULL")) << ::testing::PrintToString(log.lines());
  EXPECT_EQ(0, orphan.prepareObject(0));
  VRQTest::WinEventRecorder heard;
  orphan.notifyEvent(0, 0);
  EXPECT_TRUE(heard.events().empty());
  EXPECT_TRUE(AccessibleCOMWrapper::isClientObjectRequest(WM_GETOBJECT, static_cast<LPARAM>(OBJID_CLIENT)));
  EXPECT_FALSE(AccessibleCOMWrapper::isClientObjectRequest(WM_GETOBJECT, static_cast<LPARAM>(OBJID_WINDOW)));

  EXPECT_EQ(E_POINTER, VRQ::UI::CComObjectNoLockEx<AccessibleCOM>::CreateInstance(nullptr));
  EXPECT_TRUE(log.contains("ppv != NULL"));
}

}  // namespace
