// The managed windows' shared life: the controller hears of the window after
// its controls exist and when it goes, the window's last messages reach the
// kind's own handlers, and a control that cannot be made becomes the kind's
// creation exception, reported once.

#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "ViewKit/Views/IController.h"
#include "ViewKit/Views/ManagedWindow.h"
#include "support/CaptureLogger.h"

namespace VRQTest {
namespace {

VRQ_DECLARE_EXCEPTION(CreateProbeWindowException, VRQ::VRQException);

std::vector<std::string> g_events;
HHOOK g_failHook = nullptr;

// Refuses every child window: the probe's button cannot be made.
LRESULT CALLBACK refuseChildren(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND && reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->hwndParent != nullptr) return 1;
  return ::CallNextHookEx(g_failHook, code, wParam, lParam);
}

class ProbeController : public VRQ::Controller::IController {
 public:
  void viewAttached() override { g_events.push_back("attached"); }
  void viewDetached() override { g_events.push_back("detached"); }
};

class ProbeWindow : public VRQ::UI::ManagedWindow<VRQ::UI::SkinFrameWnd, ProbeController> {
 public:
  enum { BUTTON = 7001 };
  explicit ProbeWindow(ProbeController* controller) : ManagedWindow(controller) { create(); }
  ~ProbeWindow() override { endWindow(); }
  bool showView(int) override { return false; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
    VRQ::UI::createOrFail<CreateProbeWindowException>("Probe window creation failed.",
                                                      [this] { button_.create(this, BUTTON); });
    g_events.push_back("controls made");
    if (controller_ != nullptr) controller_->viewAttached();
    return 0;
  }
  afx_msg void OnDestroy() {
    g_events.push_back(std::string("destroyed") + (::IsWindow(button_.GetSafeHwnd()) ? " with its button" : ""));
    SkinFrameWnd::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()

 private:
  VRQ::UI::SkinButton button_;
};

BEGIN_MESSAGE_MAP(ProbeWindow, VRQ::UI::SkinFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST(ManagedWindowTest, TheControllerHearsOfTheWindowOnceItsControlsExistAndBeforeItGoes) {
  g_events.clear();
  ProbeController controller;
  HWND made = nullptr;
  {
    ProbeWindow window(&controller);
    made = window.GetSafeHwnd();
    EXPECT_TRUE(::IsWindow(made));
    EXPECT_EQ((std::vector<std::string>{"controls made", "attached"}), g_events);
    g_events.clear();
  }
  EXPECT_FALSE(::IsWindow(made));
  // The kind's own handler saw the window go, its controls still there.
  EXPECT_EQ((std::vector<std::string>{"detached", "destroyed with its button"}), g_events);
}

TEST(ManagedWindowTest, AControlThatCannotBeMadeIsTheKindsCreationExceptionReportedOnce) {
  g_events.clear();
  ProbeController controller;
  ScopedCapture capture;
  g_failHook = ::SetWindowsHookExW(WH_CBT, refuseChildren, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(nullptr, g_failHook);
  bool thrown = false;
  try {
    ProbeWindow window(&controller);
    ADD_FAILURE() << "made without its button";
  } catch (const CreateProbeWindowException& e) {
    thrown = true;
    EXPECT_STREQ("Probe window creation failed.", e.what());
  }
  ::UnhookWindowsHookEx(g_failHook);
  g_failHook = nullptr;
  EXPECT_TRUE(thrown);
  EXPECT_EQ(
      1u,
      capture.logger().linesWith("Throwing CreateProbeWindowException(\"Probe window creation failed.\") : ").size());
  // Never attached, so never told to let go either.
  for (const char* told : {"attached", "detached"})
    EXPECT_EQ(0, std::count(g_events.begin(), g_events.end(), told)) << told;
}

}  // namespace
}  // namespace VRQTest
