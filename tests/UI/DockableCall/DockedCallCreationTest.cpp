// A docked call whose window cannot be made: any of its own controls failing
// raises the creation exception, and the session, its call controller and
// the directory are left with no trace of the window.

#include <windows.h>

#include <ostream>
#include <vector>

#include "DockedCallFixture.h"
#include "Controller/Context/ClientContext.h"
#include "support/MessagePump.h"
#include "vrqdata/Directory.h"

namespace VRQTest {
namespace {

using VRQ::UI::DockableCall;

// The id of the docked call's own control whose creation fails (-1: none,
// the ids made are written down instead).
int g_dockedCallFailingId = -1;
std::vector<int> g_dockedCallControls;
HWND g_dockedCallUndockFrame = nullptr;
HWND g_dockedCallFrame = nullptr;
HHOOK g_dockedCallHook = nullptr;

LRESULT CALLBACK failOneDockedCallControl(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
    // The undock frame comes first, without a parent; the docked call's
    // window is its first child.
    const HWND made = reinterpret_cast<HWND>(wParam);
    if (g_dockedCallUndockFrame == nullptr && cs->hwndParent == nullptr) g_dockedCallUndockFrame = made;
    if (g_dockedCallFrame == nullptr && cs->hwndParent != nullptr && cs->hwndParent == g_dockedCallUndockFrame)
      g_dockedCallFrame = made;
    if (cs->hwndParent != nullptr && cs->hwndParent == g_dockedCallFrame) {
      const int id = static_cast<int>(reinterpret_cast<INT_PTR>(cs->hMenu));
      if (g_dockedCallFailingId < 0) g_dockedCallControls.push_back(id);
      if (id == g_dockedCallFailingId) return 1;
    }
  }
  return ::CallNextHookEx(g_dockedCallHook, code, wParam, lParam);
}

template <class List>
int handlersIn(List& list) {
  int n = 0;
  list.forEach([&n](auto*) { ++n; });
  return n;
}

struct RegistrationCount {
  int status, mode, callEvents, redial;
  bool operator==(const RegistrationCount& o) const {
    return status == o.status && mode == o.mode && callEvents == o.callEvents && redial == o.redial;
  }
  bool operator!=(const RegistrationCount& o) const { return !(*this == o); }
};

void PrintTo(const RegistrationCount& c, std::ostream* os) {
  *os << "status " << c.status << ", mode " << c.mode << ", call events " << c.callEvents << ", redial " << c.redial;
}

RegistrationCount registrationsOf(VRQ::Controller::DockableCallController& session) {
  VRQ::Controller::CallController& call = *session.getCallController();
  return {handlersIn(session.statusChangedHandlers_), handlersIn(session.modeChangedHandlers_),
          handlersIn(call.callEventHandlers_), handlersIn(call.redialRequestListeners())};
}

TEST_F(DockedCallTest, AControlThatCannotBeMadeFailsTheCreationAndLeavesNoRegistration) {
  VRQ::Controller::SessionViewParams params;
  params.remoteParty = carol();
  params.reportedParty = carol();
  VRQ::Controller::DockableCallController session(VRQ::Controller::ClientContext::current(), params);
  g_dockedCallHook = ::SetWindowsHookExW(WH_CBT, failOneDockedCallControl, nullptr, ::GetCurrentThreadId());
  ASSERT_NE(nullptr, g_dockedCallHook);
  // The ids of the docked call's own controls, as one is made.
  g_dockedCallControls.clear();
  g_dockedCallUndockFrame = g_dockedCallFrame = nullptr;
  { DockableCall made(299, &session, nullptr, &services); }
  pumpUntilIdle();
  // The dock bar's close button is optional: a bar without it still works.
  std::vector<int> ids;
  for (int id : g_dockedCallControls)
    if (id != VRQ::UI::SkinDockClient::CLOSE_BUTTON_ID) ids.push_back(id);
  ASSERT_GT(ids.size(), 10u);
  // The session keeps its own subscription to its call from then on.
  const RegistrationCount before = registrationsOf(session);
  EXPECT_EQ(0, before.status + before.mode + before.redial) << "a docked call that went left a registration";
  for (int id : ids) {
    SCOPED_TRACE(id);
    g_dockedCallFailingId = id;
    g_dockedCallUndockFrame = g_dockedCallFrame = nullptr;
    try {
      DockableCall failed(300, &session, nullptr, &services);
      ADD_FAILURE() << "made without control " << id;
    } catch (const VRQ::UI::CreateDockableCallException& e) {
      EXPECT_STREQ("DockableCall creation failed.", e.what());
    }
    pumpUntilIdle();
    EXPECT_EQ(before, registrationsOf(session));
    EXPECT_FALSE(::IsWindow(g_dockedCallFrame)) << "the window outlived its failed creation";
    EXPECT_FALSE(::IsWindow(g_dockedCallUndockFrame)) << "the undock frame outlived the failed creation";
  }
  g_dockedCallFailingId = -1;
  ::UnhookWindowsHookEx(g_dockedCallHook);
  g_dockedCallHook = nullptr;
  // Window creation is as it was: the next docked call is made and registers.
  DockableCall again(301, &session, nullptr, &services);
  EXPECT_NE(before, registrationsOf(session));
}

}  // namespace
}  // namespace VRQTest
