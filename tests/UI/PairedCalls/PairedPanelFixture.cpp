/*
 * Gives each panel test a frame window and a controlled environment: a manual clock, a test font,
 * its own action queue, preferences in a scratch folder and the default theme. openPanel() creates
 * the frame, whose OnCreate builds the panel, and then skins it through the file name that the
 * theme listener derives from the panel id. Message boxes are recorded as strings instead of being
 * shown.
 */
#include "PairedPanelFixture.h"

#include <gdi/TestFont.h>
#include <kernel/thread.h>

#include <cstdlib>

#include "Misc/MainActionQueue.h"
#include "Misc/StringUtils.h"
#include "Skin/SkinManager.h"
#include "UI/CallView/CallView.h"
#include "support/MessagePump.h"
#include "support/ReferencePicture.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQTest {

namespace {

// The frames' own skin ids: no window of the program has them.
constexpr int kPairedHostBase = 990000;

class PairedHostNames : public ThemeListener {
 public:
  std::wstring onRetrieveSkinFilename(int id) override {
    // openPanel() asks for the base plus the panel id, and the file number is that id less 5000:
    // panel 5120 asks for 995120 and gets pairedHost-120.xml.
    if (id > kPairedHostBase && id < kPairedHostBase + 10000)
      return VRQ::fromUtf8(std::string(QUENBY_PAIREDCALLS_DATA) + "/pairedHost-" +
                           std::to_string(id - kPairedHostBase - 5000) + ".xml");
    return ThemeListener::onRetrieveSkinFilename(id);
  }
};

PairedHostNames& pairedHostNames() {
  // One listener serves all tests of the process, so its error list has to be emptied after each.
  static PairedHostNames names;
  return names;
}

}  // namespace

void PairedPanelServices::infoBox(const std::wstring& textKey, const std::wstring& titleKey, int icon) {
  boxes.push_back("info " + VRQ::toUtf8(textKey) + " " + VRQ::toUtf8(titleKey) + " " + std::to_string(icon));
}

void PairedPanelServices::plainErrorBox(HWND, const std::wstring& text, const std::wstring& caption) {
  boxes.push_back("error " + VRQ::toUtf8(caption) + ": " + VRQ::toUtf8(text));
}

BEGIN_MESSAGE_MAP(PairedPanelHost, VRQ::UI::SkinFrameWnd)
  ON_WM_CREATE()
  ON_MESSAGE(VRQ::UI::WM_CALLVIEW_SYSTRAY_BUTTONS, &PairedPanelHost::onPairedSysTrayButtons)
END_MESSAGE_MAP()

PairedPanelHost::~PairedPanelHost() {
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int PairedPanelHost::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  // Runs after the base class has succeeded, so the panel gets a finished parent window and exists
  // before the frame is skinned.
  makePanel_(this);
  return 0;
}

LRESULT PairedPanelHost::onPairedSysTrayButtons(WPARAM, LPARAM) {
  ++sysTrayRefreshes;
  return 0;
}

PairedPanelTest::PairedPanelTest() {
  // The call timer and the blinking buttons move only when the test says.
  win::UseManualClock(1000000);
  gdi::setTestFontEverywhere(std::getenv("QUENBY_LOOK_PICTURES") == nullptr);
  VRQ::setMainActionQueue(&queue);
  VRQ::Data::PreferencesManager::instance().loadPrefs(VRQ::fromUtf8(scratch.path()), true);
  useDefaultTheme(pairedHostNames());
}

PairedPanelTest::~PairedPanelTest() {
  // The window goes while the theme is still in use, and the pump then delivers what its closing
  // left queued.
  host.reset();
  pumpUntilIdle();
  // front() is evaluated just when the check fails, so it is not called on an empty list.
  EXPECT_TRUE(pairedHostNames().errors.empty()) << VRQ::toUtf8(pairedHostNames().errors.front());
  pairedHostNames().errors.clear();
  leaveDefaultTheme();
  gdi::setTestFontEverywhere(false);
}

void PairedPanelTest::openPanel(VRQ::UI::SkinSubView& panel, int panelId) {
  host = std::make_unique<PairedPanelHost>([&panel, panelId](CWnd* parent) { panel.create(parent, panelId, 0); });
  host->create();
  VRQ::Skin::SkinManager::instance().skinWindow(host.get(), kPairedHostBase + panelId);
  pumpUntilIdle();
}

void PairedPanelTest::pressIn(CWnd& panel, int id) {
  // Sent straight to the panel and handled before the call returns. The button's enabled state is
  // not consulted, so refusals can be tested too.
  panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
}

::testing::AssertionResult PairedPanelTest::drawnAs(const std::string& name) {
  ReferenceLook look;
  host->ShowWindow(SW_SHOWNA);
  host->UpdateWindow();
  pumpUntilIdle();
  return look.drawnAsReference(host->m_hWnd, QUENBY_PAIREDCALLS_DATA, name);
}

}  // namespace VRQTest
