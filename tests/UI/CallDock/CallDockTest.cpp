// The call dock skinned from the default theme, docked in a skinned host
// that notes the size changes it is asked for: its creation, the calls
// docked in it, its sizing and its keyboard and tool-tip handling.

#include <afxwin.h>
#include <commctrl.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Controller/CallController.h"
#include "Controller/CallDockController.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "UI/Components/SkinContainer.h"
#include "support/DefaultTheme.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::UI::CallDock;
using VRQ::UI::IDockClient;
using VRQ::UI::IDockInfoChanged;
using Lines = std::vector<std::string>;

// A call in the state a test gives it.
class CallState : public VRQ::Controller::CallController {
 public:
  CallState() : CallController(nullptr, nullptr) {}
  void set(int status, int precedence) {
    callStatus_ = status;
    callInfo_.priority = VRQ::Net::MlppResourcePriority(precedence);
  }
  void setPickupEntry(int adHoc) {
    callInfo_.pickupCall = true;
    callInfo_.pickupEntry.adHoc = adHoc;
  }
};

// A docked call as the dock sees it: its window, its row's texts and its
// status, which it reports like the docked call view does.
class TestCall : public CWnd, public IDockClient, public VRQ::UI::IDockedCall {
 public:
  TestCall(const std::wstring& name, int pickupType = 0) : name_(name), pickupType_(pickupType) {
    CreateEx(0, AfxRegisterWndClass(0), name.c_str(), WS_POPUP, 0, 0, 50, 20, nullptr, nullptr);
  }
  ~TestCall() override { DestroyWindow(); }

  void report(int status) {
    status_ = status;
    state.set(status, precedence);
    for (IDockInfoChanged* listener : std::set<IDockInfoChanged*>(listeners_))
      listener->onDockInfoChanged(this, status, name_, false);
  }

  // ---- IDockClient ----
  void dock(HWND container) override {
    SetParent(CWnd::FromHandle(container));
    ModifyStyle(WS_POPUP, WS_CHILD);
    docked_ = true;
  }
  void undock(int, int) override {
    SetParent(nullptr);
    docked_ = false;
    undocked = true;
  }
  void close() override {}
  void showClientView(int) override {}
  void getMinMaxSize(SIZE&, SIZE&) override {}
  bool isDocked() override { return docked_; }
  bool isClosed() override { return false; }
  bool isDockable() override { return true; }
  void setUndockedPlacement(int, int, int, int) override {}
  int getDockBarHeight() override { return 0; }
  void getUndockedPlacement(int&, int&, int&, int&) override {}
  VRQ::UI::IDockServer* getDockServer() override { return nullptr; }

  // ---- IDockedCall ----
  bool keepInDock() override { return keep; }
  void setKeepInDock(bool value) override { keep = value; }
  int getPickupCallType() override { return pickupType_; }
  bool isParkedCall() override { return parked; }
  bool getCurrentConferenceStatus() override { return false; }
  int getCurrentDisplayStatus() override { return status_; }
  std::wstring getCurrentDisplayName() override { return name_; }
  std::wstring getCurrentStatus() override { return statusText; }
  VRQ::UI::CallView* getCallView() override { return nullptr; }
  VRQ::Controller::CallController* getCallController() override { return &state; }
  void setCallDock(VRQ::UI::ICallDock* dock) override { dock_ = dock; }
  void addDockInfoListener(IDockInfoChanged* listener) override { listeners_.insert(listener); }
  void removeDockInfoListener(IDockInfoChanged* listener) override { listeners_.erase(listener); }
  bool hasDockInfoListener(IDockInfoChanged* listener) override { return listeners_.count(listener) != 0; }

  CallState state;
  bool keep = true;
  bool parked = false;
  bool undocked = false;
  int precedence = -1;
  std::wstring statusText;
  VRQ::UI::ICallDock* dock_ = nullptr;

 private:
  std::wstring name_;
  int pickupType_;
  int status_ = 3;
  bool docked_ = false;
  std::set<IDockInfoChanged*> listeners_;
};

// The window that holds the dock: two skinned containers deep, as in the
// main window, noting every size change it is asked for.
class Host : public CWnd {
 public:
  Host() {
    CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 600, nullptr, nullptr);
    outer.create(this, 1);
    outer.setBounds(0, 0, 300, 600, true);
    inner.create(&outer, 2);
    inner.setBounds(0, 0, 284, 150, true);
  }
  ~Host() override { DestroyWindow(); }
  std::vector<int> heightChanges;
  VRQ::UI::SkinContainer outer;
  VRQ::UI::SkinContainer inner;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == VRQ::UI::WM_VRQNOTIFY) {
      const auto* change = reinterpret_cast<const VRQ::UI::notifySizeChange*>(wParam);
      if (change->header.code == VRQ::UI::NOTIFY_SIZE_CHANGE) heightChanges.push_back(change->dy);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The view manager as the dock sees it.
class RecordingViews : public VRQ::UI::CallDockViews {
 public:
  Lines lines;
  void createView(unsigned long id) override { lines.push_back("create " + std::to_string(id)); }
  void destroyView(unsigned long id) override { lines.push_back("destroy " + std::to_string(id)); }
  void showView(unsigned long id, int state) override {
    lines.push_back("show " + std::to_string(id) + " " + std::to_string(state));
  }
  CWnd* getMainWindow() override { return nullptr; }
  void applyAlwaysOnTop(CWnd*) override {}
  bool fullScreenVideoShown() override { return false; }
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

class CallDockTest : public ::testing::Test {
 public:
  CallDockTest() {
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    VRQ::setMainActionQueue(&queue);
    VRQTest::useDefaultTheme(names_);
    VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch_.path()), true);
    VRQ::Data::KeswinIni::instance().reset();
    VRQ::UI::CallDockViews::setInstance(&views);
  }
  ~CallDockTest() override {
    calls.clear();
    dock.reset();
    host.reset();
    VRQTest::pumpUntilIdle();
    VRQ::Data::ProvisioningManager::instance().reset();
    VRQ::Data::KeswinIni::instance().reset();
    VRQ::UI::CallDockViews::setInstance(nullptr);
    VRQTest::leaveDefaultTheme();
    VRQ::resetMainActionQueue();
    gdi::setTestFontEverywhere(false);
  }
  void open(bool docked = true) {
    dock = std::make_unique<CallDock>(&controller, nullptr);
    VRQ::Skin::SkinManager::instance().skinWindow(dock.get(), CallDock::kViewId);
    host = std::make_unique<Host>();
    if (docked) dock->dock(host->inner.GetSafeHwnd());
    VRQTest::pumpUntilIdle();
    host->heightChanges.clear();
  }
  TestCall& call(const std::wstring& name, int pickupType = 0) {
    calls.push_back(std::make_unique<TestCall>(name, pickupType));
    return *calls.back();
  }
  TestCall& dockCall(const std::wstring& name, int pickupType = 0) {
    TestCall& c = call(name, pickupType);
    EXPECT_TRUE(dock->initiateDocking(0, 0, &c));
    return c;
  }
  // The call list's names from the top, the selected one marked.
  Lines rows() {
    Lines out;
    VRQ::UI::SkinGrid& list = dock->callList();
    VRQ::UI::SkinGrid::Item* selected = list.getSelectedItem();
    for (unsigned i = 0; i < list.getItemCount(); ++i) {
      VRQ::UI::SkinGrid::Item* row = list.getItem(static_cast<int>(i));
      out.push_back(VRQ::toUtf8(row->getSubItem(1)->getText()) + (row == selected ? " *" : ""));
    }
    return out;
  }
  std::string active() {
    IDockClient* client = dock->getActiveDockClient();
    TestCall* c = dynamic_cast<TestCall*>(client);
    return c ? VRQ::toUtf8(c->getCurrentDisplayName()) : "none";
  }
  bool shown(int id) { return (dock->control(id).GetStyle() & WS_VISIBLE) != 0; }
  int height(int id) {
    CRect r;
    dock->control(id).GetWindowRect(&r);
    return r.Height();
  }

  VRQTest::ScratchFolder scratch_;
  VRQTest::ThemeListener names_;
  VRQTest::ManualActionQueue queue;
  RecordingViews views;
  VRQ::Controller::CallDockController controller;
  std::unique_ptr<Host> host;
  std::unique_ptr<CallDock> dock;
  std::vector<std::unique_ptr<TestCall>> calls;
};

TEST_F(CallDockTest, CreationAttachesTheControllerAndSkinningHidesThePickupGroups) {
  open();
  EXPECT_EQ(static_cast<VRQ::Controller::CallDockController::ICallDockView*>(dock.get()), controller.view_);
  EXPECT_FALSE(shown(CallDock::kPickupGroupListContainer)) << "hidden whatever the skin says";
  EXPECT_TRUE(shown(CallDock::kNewCallContainer));
  EXPECT_FALSE(shown(CallDock::kActiveCallContainer));
  EXPECT_TRUE(dock->showsStatusInCallList()) << "the default theme shows the status";
  dock->resetProperties();
  EXPECT_FALSE(dock->showsStatusInCallList()) << "a skin reset turns it off until applied again";
  dock.reset();
  EXPECT_EQ(nullptr, controller.view_);
}

TEST_F(CallDockTest, ThePreviewWindowComesAfterCreationInTheDockedSkinModeAndGoesWithTheDock) {
  for (const int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    VRQ::Data::PreferencesManager::instance().getUserIntfPrefs().setSkinMode(mode);
    dock = std::make_unique<CallDock>(&controller, nullptr);
    EXPECT_EQ(Lines{}, views.take()) << "posted: nothing before the window runs its queue";
    VRQ::Skin::SkinManager::instance().skinWindow(dock.get(), CallDock::kViewId);
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(mode == 1 ? Lines{"create 6283"} : Lines{}, views.take());
    const VRQ::Net::VideoWindows& windows = dock->videoWindows();
    if (mode == 1) {
      EXPECT_EQ(dock->control(CallDock::kVideoImage).GetSafeHwnd(), windows.remote);
      EXPECT_EQ(dock->GetSafeHwnd(), windows.notify);
    } else {
      EXPECT_EQ(nullptr, windows.remote);
      EXPECT_EQ(nullptr, windows.notify);
    }
    dock.reset();
    EXPECT_EQ((Lines{"destroy 6282", "destroy 6283"}), views.take());
  }
}

TEST_F(CallDockTest, DockServerScenarios) {
  struct Scenario {
    const char* what;
    std::function<void(CallDockTest&)> steps;
    Lines rows;
    std::string active;
  } scenarios[] = {
      {"two calls, one after the other",
       [](CallDockTest& t) {
         t.dockCall(L"Ann");
         t.dockCall(L"Bob");
       },
       {"Bob - Ringing *", "Ann - Ringing"}, "Bob"},
      {"a parked call joins while another row is selected",
       [](CallDockTest& t) {
         t.dockCall(L"Ann");
         TestCall& parked = t.call(L"Pat");
         parked.parked = true;
         EXPECT_TRUE(t.dock->initiateDocking(0, 0, &parked));
       },
       {"Pat - Ringing", "Ann - Ringing *"}, "Ann"},
      {"the active call undocked",
       [](CallDockTest& t) {
         TestCall& ann = t.dockCall(L"Ann");
         t.dockCall(L"Bob");
         t.dockCall(L"Cid");
         TestCall* cid = t.calls.back().get();
         EXPECT_TRUE(t.dock->initiateUndocking(10, 10, cid));
         EXPECT_TRUE(cid->undocked);
         EXPECT_EQ(nullptr, cid->dock_);
         (void)ann;
       },
       {"Bob - Ringing *", "Ann - Ringing"}, "Bob"},
      {"the last call goes",
       [](CallDockTest& t) {
         TestCall& ann = t.dockCall(L"Ann");
         t.dock->notifyClientDestroyed(&ann);
         EXPECT_TRUE(t.shown(CallDock::kNewCallContainer));
         EXPECT_EQ(0, t.height(CallDock::kVideoContainer));
       },
       {}, "none"},
      {"a parked call leaves and comes back when retrieved",
       [](CallDockTest& t) {
         t.dockCall(L"Ann");
         TestCall& bob = t.dockCall(L"Bob");
         bob.keep = false;
         bob.report(13);
         EXPECT_FALSE(t.dock->isDocked(&bob));
         EXPECT_TRUE(bob.hasDockInfoListener(t.dock.get())) << "still heard";
         bob.report(15);
         EXPECT_TRUE(bob.keepInDock());
       },
       {"Bob - Ringing *", "Ann - Ringing"}, "Bob"},
      {"an ad-hoc pickup call becomes a call row when picked up",
       [](CallDockTest& t) {
         t.dockCall(L"Ann");
         TestCall& pick = t.dockCall(L"Pia", 2);
         EXPECT_TRUE(t.dock->isDocked(&pick));
         pick.report(5);
       },
       {"Pia - Ringing *", "Ann - Ringing"}, "Pia"},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.what);
    open();
    s.steps(*this);
    for (const auto& c : calls) c->statusText = L"Ringing";
    // The rows as they read after one more status report each.
    for (const auto& c : calls)
      if (dock->isDocked(c.get())) c->report(c->getCurrentDisplayStatus());
    EXPECT_EQ(s.rows, rows());
    EXPECT_EQ(s.active, active());
    calls.clear();
    dock.reset();
  }
}

TEST_F(CallDockTest, APrecedenceCallRingingBelowALowerOneMovesUpAtItsNextStatus) {
  VRQ::Data::ProvisioningManager::instance().setServicePackage(
      std::make_shared<VRQ::Data::ServicePackage>(CallDock::kMlppFeature, true));
  open();
  TestCall& urgent = dockCall(L"Urgent");
  TestCall& held = dockCall(L"Held");
  held.report(8);
  urgent.precedence = 4;
  urgent.report(3);
  EXPECT_EQ((Lines{"Urgent (4)", "Held *"}), rows());
  // A call that does not ring never moves.
  held.precedence = 9;
  held.report(8);
  EXPECT_EQ((Lines{"Urgent (4)", "Held (9) *"}), rows());
}

TEST_F(CallDockTest, ADockedCallIsGivenTheDockItAsksThingsOf) {
  open();
  TestCall& ann = dockCall(L"Ann");
  VRQ::UI::ICallDock* asked = ann.dock_;
  ASSERT_EQ(static_cast<VRQ::UI::ICallDock*>(dock.get()), asked);
  EXPECT_EQ(static_cast<VRQ::UI::IDockedCall*>(&ann), asked->getActiveDockableCall());
  EXPECT_EQ(&dock->videoWindows(), asked->getVideoWindows());
  EXPECT_EQ(static_cast<CWnd*>(dock.get()), asked->dockWindow());
  EXPECT_EQ(static_cast<IDockClient*>(dock.get()), asked->dockClient());
  for (const bool multimedia : {false, true}) {
    asked->refreshMultimediaButtons(multimedia);
    EXPECT_EQ(multimedia, dock->control(CallDock::kIMButton).IsWindowEnabled() != FALSE);
    EXPECT_EQ(multimedia, dock->control(CallDock::kSendFileButton).IsWindowEnabled() != FALSE);
  }
  dock->control(CallDock::kDialPadEdit).SetWindowText(L"123");
  asked->showDialpad();
  EXPECT_TRUE(shown(CallDock::kDialPadContainer));
  EXPECT_EQ(0, dock->control(CallDock::kDialPadEdit).GetWindowTextLength()) << "a fresh dial pad";
}

TEST_F(CallDockTest, OnlyDockedCallsMayDock) {
  open();
  TestCall& ann = call(L"Ann");
  EXPECT_TRUE(dock->canDock(0, 0, &ann));
  Host other;
  struct Pane : IDockClient {
    void dock(HWND) override {}
    void undock(int, int) override {}
    void close() override {}
    void showClientView(int) override {}
    void getMinMaxSize(SIZE&, SIZE&) override {}
    bool isDocked() override { return false; }
    bool isClosed() override { return false; }
    bool isDockable() override { return true; }
    void setUndockedPlacement(int, int, int, int) override {}
    int getDockBarHeight() override { return 0; }
    void getUndockedPlacement(int&, int&, int&, int&) override {}
    VRQ::UI::IDockServer* getDockServer() override { return nullptr; }
  } pane;
  EXPECT_FALSE(dock->canDock(0, 0, &pane));
  EXPECT_FALSE(dock->initiateDocking(0, 0, &pane));
  EXPECT_FALSE(dock->isDocked(&pane));
  EXPECT_TRUE(dock->initiateUndocking(0, 0, &pane)) << "not docked: nothing to do";
}

TEST_F(CallDockTest, TheHostGrowsAndShrinksWithTheCallArea) {
  open();
  const int newCall = height(CallDock::kNewCallContainer);
  const int activeCall = height(CallDock::kActiveCallContainer);
  TestCall& ann = dockCall(L"Ann");
  EXPECT_EQ(std::vector<int>{activeCall - newCall}, host->heightChanges);
  dock->updateCallDockSize(CallDock::kActiveCallPanel, true);
  EXPECT_EQ(1u, host->heightChanges.size()) << "the same update twice changes nothing";
  dock->notifyClientDestroyed(&ann);
  EXPECT_EQ((std::vector<int>{activeCall - newCall, newCall - activeCall}), host->heightChanges);
}

TEST_F(CallDockTest, ThePrecedenceRowEnlargesTheDockOnce) {
  open();
  dock->control(CallDock::kPrecedenceContainer).EnableWindow(FALSE);
  dock->updateCallDockSize(CallDock::kPrecedenceRow, false);
  EXPECT_TRUE(host->heightChanges.empty()) << "already hidden";
  dock->updateCallDockSize(CallDock::kPrecedenceRow, true);
  dock->updateCallDockSize(CallDock::kPrecedenceRow, true);
  ASSERT_EQ(1u, host->heightChanges.size());
  const int row = host->heightChanges[0];
  dock->updateCallDockSize(CallDock::kPrecedenceRow, false);
  EXPECT_EQ((std::vector<int>{row, -row}), host->heightChanges);
}

TEST_F(CallDockTest, WhileThePickupGroupsShowSwitchingPanelsKeepsTheHeight) {
  open();
  dock->updateCallDockSize(CallDock::kPickupGroupPanel, true);
  EXPECT_TRUE(shown(CallDock::kPickupGroupListContainer));
  host->heightChanges.clear();
  dockCall(L"Ann");
  EXPECT_TRUE(host->heightChanges.empty());
  EXPECT_TRUE(shown(CallDock::kActiveCallContainer));
}

TEST_F(CallDockTest, AMaximisedHostIsNotAskedToResize) {
  open();
  host->ShowWindow(SW_SHOWMAXIMIZED);
  int x, y, w, before;
  host->inner.getBounds(x, y, w, before);
  dockCall(L"Ann");
  EXPECT_TRUE(host->heightChanges.empty());
  int after;
  host->inner.getBounds(x, y, w, after);
  EXPECT_EQ(before + height(CallDock::kActiveCallContainer) - height(CallDock::kNewCallContainer), after)
      << "the dock's own container still follows";
}

TEST_F(CallDockTest, AnUndockedDockResizesNothing) {
  open(false);
  dockCall(L"Ann");
  EXPECT_TRUE(host->heightChanges.empty());
}

TEST_F(CallDockTest, TheCallListsScrollBarNarrowsTheSeparatorsUntilItGoes) {
  open();
  auto width = [this](int id) {
    CRect r;
    dock->control(id).GetWindowRect(&r);
    return r.Width();
  };
  const int first = width(CallDock::kActiveCallSeparator1);
  const int second = width(CallDock::kActiveCallSeparator2);
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  const int scrollBar = ::GetSystemMetrics(SM_CYHSCROLL);
  ASSERT_GT(scrollBar, 0);
  // A list two rows high: the fourth call gives it its scroll bar.
  auto& listContainer = dynamic_cast<VRQ::UI::SkinContainer&>(dock->control(CallDock::kCallListContainer));
  int x, y, w, h;
  listContainer.getBounds(x, y, w, h);
  listContainer.setBounds(x, y, w, 40, true);
  std::vector<TestCall*> docked;
  for (const wchar_t* name : {L"Ann", L"Bob", L"Cy", L"Dee", L"Eve", L"Flo"}) docked.push_back(&dockCall(name));
  ASSERT_NE(0u, dock->callList().GetStyle() & WS_VSCROLL);
  EXPECT_EQ(first - scrollBar, width(CallDock::kActiveCallSeparator1)) << "narrowed once, not again per call";
  EXPECT_EQ(second - scrollBar, width(CallDock::kActiveCallSeparator2));
  while (docked.size() > 1) {
    dock->notifyClientDestroyed(docked.back());
    docked.pop_back();
  }
  ASSERT_EQ(0u, dock->callList().GetStyle() & WS_VSCROLL);
  EXPECT_EQ(first, width(CallDock::kActiveCallSeparator1));
  EXPECT_EQ(second, width(CallDock::kActiveCallSeparator2));
}

TEST_F(CallDockTest, TypedKeysGoToTheBoxTheActiveCallOrTheirDefault) {
  open();
  HWND combo = dock->control(CallDock::kDialCombo).GetSafeHwnd();
  struct Case {
    const char* what;
    UINT message;
    WPARAM key;
    bool callDocked;
    bool newCallMode;
    bool used;
    std::wstring box;
  } cases[] = {
      {"digit, no call", WM_CHAR, L'5', false, false, true, L"5"},
      {"'#', no call", WM_CHAR, L'#', false, false, true, L"#"},
      {"'%' is typed as well", WM_CHAR, L'%', false, false, true, L"%"},
      {"'(' is typed as well", WM_CHAR, L'(', false, false, true, L"("},
      {"space keeps its meaning", WM_CHAR, L' ', false, false, false, L""},
      {"digit while a new call is typed", WM_CHAR, L'7', true, true, true, L"7"},
      {"digit with an active call and no view", WM_CHAR, L'7', true, false, false, L""},
      {"Enter in an empty box", WM_KEYDOWN, VK_RETURN, false, false, false, L""},
      {"Escape restores the box", WM_KEYDOWN, VK_ESCAPE, false, false, true, L""},
      {"Escape's key-up too", WM_KEYUP, VK_ESCAPE, false, false, true, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dock->setNewCallBoxText(L"");
    calls.clear();
    if (c.callDocked) dockCall(L"Ann");
    dock->setNewCallMode(c.newCallMode);
    ::SetFocus(dock->GetSafeHwnd());
    MSG msg{dock->GetSafeHwnd(), c.message, c.key, 0, 0, {0, 0}};
    EXPECT_EQ(c.used, dock->PreTranslateMessage(&msg) != FALSE);
    VRQTest::pumpUntilIdle();
    EXPECT_EQ(VRQ::toUtf8(c.box), VRQ::toUtf8(dock->getNewCallBoxText()));
    if (c.used && c.message == WM_CHAR) EXPECT_TRUE(::GetFocus() == combo || ::IsChild(combo, ::GetFocus()));
    if (c.callDocked) dock->notifyClientDestroyed(calls.back().get());
  }
}

TEST_F(CallDockTest, ASizeRequestWithChangesGoesToTheHost) {
  open();
  VRQ::UI::notifySizeChange limits{};
  limits.header = {dock->GetSafeHwnd(), 1, VRQ::UI::NOTIFY_SIZE_CHANGE};
  limits.dMinHeight = 5;
  dock->SendMessage(VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&limits), 0);
  EXPECT_TRUE(host->heightChanges.empty()) << "limits only: the undock frame's";
  VRQ::UI::notifySizeChange grow = limits;
  grow.dy = 12;
  dock->SendMessage(VRQ::UI::WM_VRQNOTIFY, reinterpret_cast<WPARAM>(&grow), 0);
  EXPECT_EQ(std::vector<int>{12}, host->heightChanges);
  dock->SendMessage(VRQ::UI::WM_VRQNOTIFY, 0, 0);  // no record: ignored
}

TEST_F(CallDockTest, ToolTipsAnswerBothRequestKinds) {
  open();
  struct Case {
    int control;
    std::wstring box;
    std::string expected;
  } cases[] = {
      {CallDock::kDialButton, L"", ""},
      {CallDock::kDialButton, L"555 0100", "Call 555 0100"},
      {CallDock::kMoreButton, L"", "More"},
      {CallDock::kIMButton, L"ann", "Send an instant message to ann"},
      {CallDock::kIMButton, L"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    dock->setNewCallBoxText(c.box);
    const UINT_PTR tool = reinterpret_cast<UINT_PTR>(dock->control(c.control).GetSafeHwnd());
    NMTTDISPINFOW wide{};
    wide.hdr = {dock->GetSafeHwnd(), tool, TTN_NEEDTEXTW};
    wide.uFlags = TTF_IDISHWND;
    dock->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
    EXPECT_EQ(c.expected, wide.lpszText ? VRQ::toUtf8(wide.lpszText) : "");
    NMTTDISPINFOA narrow{};
    narrow.hdr = {dock->GetSafeHwnd(), tool, TTN_NEEDTEXTA};
    narrow.uFlags = TTF_IDISHWND;
    dock->SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&narrow));
    EXPECT_EQ(c.expected, narrow.lpszText ? std::string(narrow.lpszText) : "");
  }
}

TEST_F(CallDockTest, TheEmptyDockIsDrawnAsItsPicture) {
  VRQTest::ReferenceLook look;
  open(false);
  dock->ShowWindow(SW_SHOWNA);
  dock->getUndockFrame().ShowWindow(SW_SHOWNA);
  dock->UpdateWindow();
  VRQTest::pumpUntilIdle();
  EXPECT_TRUE(look.drawnAsReference(dock->getUndockFrame().m_hWnd, QUENBY_UICALLDOCK_DATA, "call-dock-empty.png"));
}

}  // namespace
