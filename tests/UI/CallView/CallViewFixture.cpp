#include "CallViewFixture.h"

#include <gdi/TestFont.h>
#include <kernel/thread.h>

#include <cstdlib>

#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Skin/SkinManager.h"
#include "support/MessagePump.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQTest {

namespace {

// The host's own skin id: no window of the program has it.
constexpr int kHostViewId = 990153;

class HostNames : public ThemeListener {
 public:
  std::wstring onRetrieveSkinFilename(int id) override {
    if (id == kHostViewId) return VRQ::fromUtf8(std::string(QUENBY_UICALLVIEW_DATA) + "/callViewHost.xml");
    return ThemeListener::onRetrieveSkinFilename(id);
  }
};

HostNames& hostNames() {
  static HostNames names;
  return names;
}

}  // namespace

std::vector<std::wstring> TestCallViewServices::newCallList(bool withQuickDials) {
  std::vector<std::wstring> entries = recent;
  if (withQuickDials) {
    for (const auto& entry : quickDialEntries)
      entries.push_back(VRQ::Data::text(L"TRANSFER_QUICKDIAL_PREFIX") + L" " + entry.first);
  }
  return entries;
}

BEGIN_MESSAGE_MAP(CallViewHost, VRQ::UI::SkinFrameWnd)
  ON_WM_CREATE()
  ON_MESSAGE(VRQ::UI::WM_CALLVIEW_HOST_HIDEABLES, &CallViewHost::onHideables)
  ON_MESSAGE(VRQ::UI::WM_CALLVIEW_SYSTRAY_BUTTONS, &CallViewHost::onSysTrayButtons)
END_MESSAGE_MAP()

CallViewHost::~CallViewHost() {
  if (::IsWindow(view.GetSafeHwnd())) view.DestroyWindow();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int CallViewHost::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  view.create(this, VRQ::UI::CallView::Id::callViewID);
  return 0;
}

LRESULT CallViewHost::onHideables(WPARAM wParam, LPARAM) {
  hideables.push_back(wParam);
  return 0;
}

LRESULT CallViewHost::onSysTrayButtons(WPARAM, LPARAM) {
  ++sysTrayRefreshes;
  return 0;
}

CallViewTest::CallViewTest() {
  // The call timer and the blinking buttons move only when the test says.
  win::UseManualClock(1000000);
  gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
  VRQ::setMainActionQueue(&queue);
  VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch.path()), true);
  useDefaultTheme(hostNames());
  controller.party = VRQ::Net::RemotePartyInfo(L"sip:+15550142@example.com;user=phone", L"Ana Ribeiro");
}

CallViewTest::~CallViewTest() {
  host.reset();
  pumpUntilIdle();
  EXPECT_TRUE(hostNames().errors.empty()) << VRQ::toUtf8(hostNames().errors.front());
  hostNames().errors.clear();
  leaveDefaultTheme();
  gdi::setTestFontEverywhere(false);
}

void CallViewTest::open() {
  host = std::make_unique<CallViewHost>(&controller, &services);
  host->create();
  VRQ::Skin::SkinManager::instance().skinWindow(host.get(), kHostViewId);
  pumpUntilIdle();
}

void CallViewTest::click(int id) { view().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

void CallViewTest::notify(int id, int code) {
  view().SendMessage(WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(view().control(id).m_hWnd));
}

void CallViewTest::newCall(bool incoming, bool voiceMail, bool pickup) {
  VRQ::Controller::CallController::CallInfo info;
  info.incoming = incoming;
  info.voiceMailCall = voiceMail;
  info.pickupCall = pickup;
  controller.tellNewCall(info);
}

}  // namespace VRQTest
