/*
 * Builds a real call dock for a test and surrounds it with doubles that write down what the dock
 * asks of them. A test calls open(), which creates and skins the dock and puts it into the inner
 * container of a Host, and then docks TestCall windows, whose report() passes a status back to
 * their listeners. Requests come out as text lines in TestCall::video and RecordingViews::lines,
 * and as signed heights in Host::heightChanges. The calls, the dock and the host belong to the
 * test object and are torn down in that order, before the theme is taken away.
 */
#pragma once
// The call dock skinned from the default theme, docked in a skinned host
// that notes the size changes it is asked for, with docked calls under the
// test's hand.

#include <afxwin.h>
#include <commctrl.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Controller/Calls/CallController.h"
#include "Controller/Calls/CallDockController.h"
#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/CallDock/CallDock.h"
#include "UI/CallDock/CallDockViews.h"
#include "Controls/SkinContainer.h"
#include "support/ClientState.h"
#include "support/DefaultTheme.h"
#include "support/IdleDockClient.h"
#include "support/Lines.h"
#include "support/ManualActionQueue.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "support/ScratchFolder.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/VideoStreamStatus.h"
#include "vrqnetwork/VideoDLL.h"

namespace {

using VRQ::UI::CallDock;
using VRQ::UI::IDockClient;
using VRQ::UI::IDockInfoChanged;
using VRQTest::Lines;

// A call in the state a test gives it.
class CallState : public VRQ::Controller::CallController {
 public:
  CallState() : CallController(nullptr, nullptr) {}
  // Writes the inherited fields directly and tells nobody; TestCall::report() is what also informs
  // the listeners.
  void set(int status, int precedence) {
    callStatus_ = status;
    callInfo_.priority = VRQ::Net::MlppResourcePriority(precedence);
  }
  // Overwrites the whole entry, so a callee or group left out is reset to empty rather than kept
  // from an earlier call.
  void setPickupEntry(int adHoc, const std::wstring& callee = std::wstring(), const std::wstring& group = std::wstring()) {
    callInfo_.pickupCall = true;
    callInfo_.pickupEntry.adHoc = adHoc;
    callInfo_.pickupEntry.calleeAddress = callee;
    callInfo_.pickupEntry.groupName = group;
  }
  // Clears the flag alone; the pickup entry keeps its callee and group.
  void pickedUp() { callInfo_.pickupCall = false; }
  void setIncoming() { callInfo_.incoming = true; }
  // The other party, as the call's session would report it.
  VRQ::Net::RemotePartyInfo party;
  VRQ::Net::RemotePartyInfo getRemotePartyInfo() override { return party; }
};

// A docked call as the dock sees it: its window, its row's texts and its
// status, which it reports like the docked call view does.
class TestCall : public VRQTest::IdleDockClient, public VRQ::UI::IDockedCall {
 public:
  // The pickup type is fixed here and is separate from state.setPickupEntry(), so a test of a
  // pickup call sets both.
  TestCall(const std::wstring& name, int pickupType = 0)
      : IdleDockClient(name.c_str()), name_(name), pickupType_(pickupType) {}

  // Stores the status in the call and in its controller before it calls the listeners, so that one
  // asking back sees the new value. The precedence goes along from the field, so a test sets that
  // first.
  void report(int status) {
    status_ = status;
    state.set(status, precedence);
    // Walks a copy, because a listener that adds or removes itself during the callback would
    // otherwise invalidate the iteration.
    for (IDockInfoChanged* listener : std::set<IDockInfoChanged*>(listeners_))
      listener->onDockInfoChanged(this, status, name_, false);
  }

  void undock(int x, int y) override {
    IdleDockClient::undock(x, y);
    undocked = true;
  }

  // ---- IDockedCall ----
  bool keepInDock() override { return keep; }
  void setKeepInDock(bool value) override { keep = value; }
  int getPickupCallType() override { return pickupType_; }
  bool isParkedCall() override { return parked; }
  bool getCurrentConferenceStatus() override { return conference; }
  int getCurrentDisplayStatus() override { return status_; }
  std::wstring getCurrentDisplayName() override { return name_; }
  std::wstring getCurrentStatus() override { return statusText; }
  VRQ::UI::CallView* getCallView() override { return nullptr; }
  VRQ::Controller::CallController* getCallController() override { return &state; }
  void setCallDock(VRQ::UI::ICallDock* dock) override { dock_ = dock; }
  void addDockInfoListener(IDockInfoChanged* listener) override { listeners_.insert(listener); }
  void removeDockInfoListener(IDockInfoChanged* listener) override { listeners_.erase(listener); }
  bool hasDockInfoListener(IDockInfoChanged* listener) override { return listeners_.count(listener) != 0; }
  void setCallControllerWindows(VRQ::Net::VideoWindows* windows) override {
    // Null resets the copy to an empty value, so no handles from an earlier call linger; the
    // "windows" line is noted in either case.
    handed = windows != nullptr ? *windows : VRQ::Net::VideoWindows{};
    video.push_back("windows");
  }
  void setVideoSize(int size) override { video.push_back("size " + std::to_string(size)); }
  void toggleCameraPreview() override { video.push_back("preview"); }
  bool getCallViewStartCameraActive() override { return canStartCamera; }
  bool getCallViewStopCameraActive() override { return canStopCamera; }
  void startCallViewCamera() override { video.push_back("start camera"); }
  void stopCallViewCamera() override { video.push_back("stop camera"); }
  void showHideVideoPreviewButton(int show) override { previewButton = show; }
  // A panel that notes the commands it is sent.
  HWND callPanelWindow() override { return panel ? panel->GetSafeHwnd() : nullptr; }
  void pickUpCall() override { video.push_back("picked up"); }
  // Until this is called callPanelWindow() returns null, which is how a test gets a call without a
  // panel.
  void givePanel() { panel = std::make_unique<CommandPanel>(); }

  class CommandPanel : public CWnd {
   public:
    CommandPanel() { CreateEx(0, AfxRegisterWndClass(0), L"panel", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr); }
    // Destroyed while the object is still a CommandPanel, so that the window's last messages find
    // this WindowProc and a living commands vector.
    ~CommandPanel() override { DestroyWindow(); }
    std::vector<int> commands;

   protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
      // The low word is the command's id; the notification code in the high word is not kept.
      if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
      return CWnd::WindowProc(message, wParam, lParam);
    }
  };
  std::unique_ptr<CommandPanel> panel;
  bool conference = false;
  bool canStartCamera = false;
  bool canStopCamera = false;
  // Stays -1 until the dock first calls showHideVideoPreviewButton(), a value distinct from both
  // SW_HIDE and SW_SHOW.
  int previewButton = -1;

  // What the dock asked of the call's video, and the windows it handed.
  Lines video;
  VRQ::Net::VideoWindows handed;
  CallState state;
  bool keep = true;
  bool parked = false;
  bool undocked = false;
  // With -1 the call list shows no level name behind the call's name.
  int precedence = -1;
  std::wstring statusText;
  VRQ::UI::ICallDock* dock_ = nullptr;

 private:
  std::wstring name_;
  int pickupType_;
  int status_ = 3;
  // A set, so a listener added twice is called once and removing an unknown one does nothing.
  std::set<IDockInfoChanged*> listeners_;
};

// The window that holds the dock: two skinned containers deep, as in the
// main window, noting every size change it is asked for.
class Host : public CWnd {
 public:
  // Works from the outside in, since each container needs its parent's window to exist. The dock
  // later goes into the inner one, which starts 150 high.
  Host() {
    CreateEx(0, AfxRegisterWndClass(0), L"host", WS_POPUP | WS_VISIBLE, 0, 0, 300, 600, nullptr, nullptr);
    outer.create(this, 1);
    outer.setBounds(0, 0, 300, 600, true);
    inner.create(&outer, 2);
    inner.setBounds(0, 0, 284, 150, true);
  }
  // Destroying the window here takes the container windows with it while outer and inner are still
  // alive as members.
  ~Host() override { DestroyWindow(); }
  std::vector<int> heightChanges;
  VRQ::UI::SkinContainer outer;
  VRQ::UI::SkinContainer inner;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == VRQ::UI::WM_VRQNOTIFY) {
      // The notification arrives as a pointer in wParam, and dy is signed: a dock that gives back
      // two rows of 20 would be noted as -40.
      const auto* change = reinterpret_cast<const VRQ::UI::notifySizeChange*>(wParam);
      if (change->header.code == VRQ::UI::NOTIFY_SIZE_CHANGE) heightChanges.push_back(change->dy);
      // Answered here without resizing anything, whatever the code, so the host itself keeps its
      // size.
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The view manager as the dock sees it.
class RecordingViews : public VRQ::UI::CallDockViews {
 public:
  Lines lines;
  // What a created view does, as the view manager's windows would.
  std::function<void(unsigned long)> onCreate;
  // The line is noted before the callback runs, so anything the callback makes the dock request is
  // listed after it.
  void createView(unsigned long id) override {
    lines.push_back("create " + std::to_string(id));
    if (onCreate) onCreate(id);
  }
  void destroyView(unsigned long id) override { lines.push_back("destroy " + std::to_string(id)); }
  void showView(unsigned long id, int state) override {
    lines.push_back("show " + std::to_string(id) + " " + std::to_string(state));
  }
  CWnd* getMainWindow() override { return nullptr; }
  void applyAlwaysOnTop(CWnd*) override {}
  bool fullScreenVideoShown() override { return false; }
  // Swapping empties the record, so the next take() returns just the lines added since this one.
  Lines take() {
    Lines out;
    out.swap(lines);
    return out;
  }
};

class CallDockTest : public ::testing::Test {
 public:
  // The members, the controller among them, exist before this body runs; the dock is made later in
  // open(), when queue, theme, preferences and views are all in place.
  CallDockTest() {
    gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
    VRQ::setMainActionQueue(&queue);
    VRQTest::useDefaultTheme(names_);
    VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch_.path()), true);
    client_.context.use(views);
  }
  // Left to the member destructors, these windows would outlive the theme they are drawn with. The
  // pump lets messages posted during the teardown run before the theme goes.
  ~CallDockTest() override {
    calls.clear();
    dock.reset();
    host.reset();
    VRQTest::pumpUntilIdle();
    VRQTest::leaveDefaultTheme();
    gdi::setTestFontEverywhere(false);
  }
  // With docked false the host is still made but the dock stays out of it. The height changes of
  // the docking itself are dropped at the end, so a test sees those it causes.
  void open(bool docked = true) {
    dock = std::make_unique<CallDock>(&controller, nullptr);
    VRQ::Skin::SkinManager::instance().skinWindow(dock.get(), CallDock::Id::callDockID);
    host = std::make_unique<Host>();
    if (docked) dock->dock(host->inner.GetSafeHwnd());
    VRQTest::pumpUntilIdle();
    host->heightChanges.clear();
  }
  // Makes the call without docking it, so that a test can first give it a panel or a pickup entry.
  // The reference stays valid as more calls are added, because the vector holds pointers.
  TestCall& call(const std::wstring& name, int pickupType = 0) {
    calls.push_back(std::make_unique<TestCall>(name, pickupType));
    return *calls.back();
  }
  TestCall& dockCall(const std::wstring& name, int pickupType = 0) {
    TestCall& c = call(name, pickupType);
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value.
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
      // Sub-item 1 holds the name; a selected row for Ann reads "Ann *".
      out.push_back(VRQ::toUtf8(row->getSubItem(1)->getText()) + (row == selected ? " *" : ""));
    }
    return out;
  }
  std::string active() {
    IDockClient* client = dock->getActiveDockClient();
    // The cast of a null client is null too, so "none" covers both no active client and one that
    // is not a TestCall.
    TestCall* c = dynamic_cast<TestCall*>(client);
    return c ? VRQ::toUtf8(c->getCurrentDisplayName()) : "none";
  }
  // Reads the control's own style bit, so a control inside a hidden parent still counts as shown,
  // unlike with IsWindowVisible().
  bool shown(int id) { return (dock->control(id).GetStyle() & WS_VISIBLE) != 0; }
  int height(int id) {
    CRect r;
    dock->control(id).GetWindowRect(&r);
    return r.Height();
  }
  // The container the host holds the dock in, which the dock grows.
  CRect hostedDock() {
    int x, y, width, height;
    host->inner.getBounds(x, y, width, height);
    return CRect(x, y, x + width, y + height);
  }
  // Where a control lies in the dock's client area.
  CRect place(int id) {
    CRect r;
    dock->control(id).GetWindowRect(&r);
    dock->ScreenToClient(&r);
    return r;
  }

  VRQTest::ScratchFolder scratch_;
  VRQTest::ThemeListener names_;
  VRQTest::ManualActionQueue queue;
  RecordingViews views;
  // Before the dock's controller, which asks its services of this context;
  // a test puts its fakes in here.
  VRQTest::ClientState client_;
  VRQ::Controller::CallDockController controller{VRQ::Controller::ClientData::ofRun(), client_.context};
  // Host, dock and calls are declared in this order so that plain member destruction would also
  // end the calls first and the host last.
  std::unique_ptr<Host> host;
  std::unique_ptr<CallDock> dock;
  std::vector<std::unique_ptr<TestCall>> calls;
};

// A service package with calls and precedence: the levels offered, and the
// highest the user may choose (0: a routine user).
inline void usePrecedencePackage(const std::vector<std::pair<int, std::string>>& levels, int userLevel) {
  using Package = VRQ::Data::ServicePackage;
  auto package = std::make_shared<Package>(Package::Calls | VRQ::Data::ServicePackage::Precedence, true);
  package->setMLPPEnabled(true);
  VRQ::Net::ServicePackage::MLPPUserConfig user;
  user.maxRoutineValue = 0;
  // A level of 0 equals the routine maximum above, which leaves the user nothing higher to choose.
  user.maxPrecedenceValue = userLevel;
  for (const auto& level : levels) {
    VRQ::Net::ServicePackage::MLPPPriorityData data;
    data.value = level.first;
    data.name = level.second;
    // Keyed by the level's value; of two levels with the same value the first one stays.
    user.priorityMap.emplace(level.first, data);
  }
  package->setMLPPUserConfig(user);
  // Tests with an open dock follow this with refreshControlsAvailability() before they read the
  // combo.
  VRQ::Data::ProvisioningManager::instance().setServicePackage(package);
}

class CallDockNewCallTest : public CallDockTest {
 public:
  // Replaces the whole feature set: allowing Calls and Sms after Calls and Chat takes Chat away
  // again.
  void allow(unsigned features) {
    VRQ::Data::ProvisioningManager::instance().setServicePackage(
        std::make_shared<VRQ::Data::ServicePackage>(features, true));
  }
  bool enabled(int id) { return dock->control(id).IsWindowEnabled() != FALSE; }
  std::string text(int id) {
    wchar_t buffer[256] = {};
    dock->control(id).GetWindowText(buffer, 256);
    return VRQ::toUtf8(buffer);
  }
  // A control that cannot collapse counts as not collapsed.
  bool collapsed(int id) {
    auto* part = dynamic_cast<VRQ::UI::ICollapsible*>(&dock->control(id));
    return part != nullptr && part->getCollapsedState() != 0;
  }
  // Sent straight to the dock, so the handler has finished on return, and a disabled button would
  // not stop the command; a test that cares checks usable() or enabled().
  void press(int key) { dock->SendMessage(WM_COMMAND, MAKEWPARAM(key, BN_CLICKED), 0); }
  // Shown, not collapsed and enabled: the user can press it.
  bool usable(int id) { return shown(id) && !collapsed(id) && enabled(id); }
};

}  // namespace
