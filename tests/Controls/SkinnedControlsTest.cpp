// The controls of call views and audio pages skinned from a description, as
// a window of the program makes them: the window creates each control when
// the description names it, and the skin manager sets its look and places it.

#include <commctrl.h>
#include <gdi/ImageCodec.h>
#include <gdi/Surface.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>
#include <win/display.h>

#include <fstream>
#include <string>
#include <vector>

#include "Misc/StringUtils.h"
#include "Skin/ISkinManagerEventListener.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "Skin/StringIdMap.h"
#include "SkinTestParent.h"
#include "Controls/SkinChrono.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinListCtrl.h"
#include "Controls/SkinProgressBar.h"
#include "Controls/SkinRadioButton.h"
#include "Controls/SkinSlider.h"
#include "Controls/SkinSubView.h"
#include "support/ScratchFolder.h"

namespace {

using namespace VRQ::UI;

enum { PAGE_ID = 62001, LEVEL_ID, VOLUME_ID, TIMER_ID, COMPUTER_ID, DESK_PHONE_ID, IDENTITIES_ID };

class ControlsFrame : public SkinFrameWnd {
 public:
  SkinSubView page;
  SkinProgressBar level;
  SkinSlider volume;
  SkinChrono timer;
  SkinRadioButton computer;
  SkinRadioButton deskPhone;
  SkinListCtrl identities;

  // Makes the control `name` names under the main container; -1 for a name
  // the window does not know.
  int componentId(const std::wstring& name) {
    std::wstring key = name;
    VRQ::lowercase(key);
    CWnd* parent = getMainContainer();
    if (key == L"controlspage") return made(page, PAGE_ID, [&] { page.create(parent, PAGE_ID); });
    if (key == L"controlslevel") return made(level, LEVEL_ID, [&] { level.create(parent, LEVEL_ID); });
    if (key == L"controlsvolume") return made(volume, VOLUME_ID, [&] { volume.create(parent, VOLUME_ID); });
    if (key == L"controlstimer") return made(timer, TIMER_ID, [&] { timer.create(parent, TIMER_ID); });
    if (key == L"controlscomputer")
      return made(computer, COMPUTER_ID, [&] { computer.create(parent, COMPUTER_ID, false); });
    if (key == L"controlsdeskphone")
      return made(deskPhone, DESK_PHONE_ID, [&] { deskPhone.create(parent, DESK_PHONE_ID, true); });
    if (key == L"controlsidentities")
      return made(identities, IDENTITIES_ID,
                  [&] { identities.create(parent, IDENTITIES_ID, LVS_SINGLESEL | WS_BORDER); });
    return -1;
  }

 private:
  template <class Make>
  static int made(CWnd& control, int id, Make make) {
    if (control.m_hWnd == nullptr) make();
    return id;
  }
};

class SkinListener : public VRQ::Skin::ISkinManagerEventListener {
 public:
  explicit SkinListener(ControlsFrame& frame) : frame_(frame) {}
  int onRetrieveComponentId(const std::wstring& idName) override {
    const int id = frame_.componentId(idName);
    return id != -1 ? id : VRQ::Skin::StringIdMap::instance().getIdFromString(idName);
  }
  std::wstring onRetrieveSkinFilename(int) override { return file; }
  void onParseError(const VRQ::Skin::ParseLocationInfo& location, VRQ::Skin::ParseErrorType::Enum) override {
    errorLines.push_back(location.line);
  }
  std::wstring file = L"controls.xml";
  std::vector<int> errorLines;

 private:
  ControlsFrame& frame_;
};

struct SkinnedControlsTest : ::testing::Test {
  gdi::ScopedTestFontEverywhere testFont;
  VRQTest::ScratchFolder folder;
  ControlsFrame frame;
  SkinListener listener{frame};
  CFont listFont;

  // Each description is skinned as a window of its own id: the skin manager
  // keeps what it read of a window for the next of the same id.
  void skin(const std::wstring& theme, int windowId = 1) {
    VRQ::Skin::SkinGlobals::instance().setStartDynamicId(50000);
    VRQ::Skin::SkinManager& manager = VRQ::Skin::SkinManager::instance();
    manager.setEventListener(&listener);
    manager.setThemeSearchPaths({L"default"});
    manager.setThemePath(theme);
    frame.create();
    manager.skinWindow(&frame, windowId);
    CRect client;
    frame.GetClientRect(&client);
    frame.resize(client.Width(), client.Height());
    frame.ShowWindow(SW_SHOW);
    VRQTest::pump();
  }
  void TearDown() override {
    VRQ::Skin::SkinManager::instance().setEventListener(nullptr);
    if (frame.m_hWnd) frame.DestroyWindow();
  }
  static CRect boundsOf(CWnd& window) {
    CRect rect;
    window.GetWindowRect(&rect);
    window.GetParent()->ScreenToClient(&rect);
    return rect;
  }
};

TEST_F(SkinnedControlsTest, TheDescriptionLooksAndPlacesEachControl) {
  skin(std::wstring(L"" QUENBY_UICOMPONENTS_DATA "/controls/"));
  EXPECT_TRUE(listener.errorLines.empty());
  // The page's one child fills it; the controls sit where the skin says.
  EXPECT_EQ(boundsOf(frame.level), CRect(130, 20, 360, 36));
  EXPECT_EQ(boundsOf(frame.identities), CRect(198, 128, 366, 206));
  EXPECT_EQ(frame.volume.GetStyle() & (TBS_AUTOTICKS | TBS_NOTICKS), static_cast<DWORD>(TBS_AUTOTICKS));
  EXPECT_EQ(frame.volume.getBackgroundColor(), 0xFFFFFFFFu);
  EXPECT_EQ(frame.timer.GetExStyle() & WS_EX_CLIENTEDGE, static_cast<DWORD>(WS_EX_CLIENTEDGE));
  EXPECT_EQ(frame.computer.GetStyle() & WS_GROUP, static_cast<DWORD>(WS_GROUP));
  EXPECT_EQ(frame.deskPhone.GetStyle() & WS_GROUP, 0u);
  EXPECT_EQ(frame.identities.GetStyle() & (LVS_TYPEMASK | LVS_SINGLESEL | LVS_SHOWSELALWAYS),
            static_cast<DWORD>(LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS));
  EXPECT_EQ(frame.identities.getBackgroundColor(), GetSysColor(COLOR_WINDOW));
}

// Any look given to the list is refused, and the skin manager reports where.
TEST_F(SkinnedControlsTest, ALookForTheListIsAParseError) {
  folder.write("theme/default/list.xml",
               "<skindefinition version='1.0'><toplevelwindow><layout size='200,100'/>"
               "<component id='controlsIdentities'>\n<look bgcolor='1,2,3'/>\n"
               "<layout location='10,10' size='100,60'/></component></toplevelwindow></skindefinition>");
  listener.file = L"list.xml";
  skin(folder.wfile("theme") + L"/", 2);
  EXPECT_EQ(listener.errorLines, std::vector<int>{2});
  EXPECT_EQ(boundsOf(frame.identities), CRect(10, 10, 110, 70));
}

// The page as a person sees it, against its reference picture (drawn with
// the built-in test font, so that it does not depend on the machine's fonts).
TEST_F(SkinnedControlsTest, ThePageIsDrawnAsTheReferencePicture) {
  win::UseManualClock(6000000);
  skin(std::wstring(L"" QUENBY_UICOMPONENTS_DATA "/controls/"));
  frame.level.setPos(60);
  frame.volume.SetRange(0, 10);
  frame.volume.SetPos(7);
  frame.timer.start();
  win::AdvanceClock(3725 * 1000);
  frame.deskPhone.SetCheck(BST_CHECKED);
  // The list takes its owner's font, as in a dialog.
  LOGFONTW face = {};
  face.lfHeight = -11;
  wcscpy(face.lfFaceName, L"Tahoma");
  listFont.CreateFontIndirect(&face);
  frame.identities.SetFont(&listFont);
  for (const wchar_t* name : {L"Work", L"Home", L"Mobile"})
    frame.identities.InsertItem(frame.identities.GetItemCount(), name);
  frame.identities.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  VRQTest::pump();
  frame.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  VRQTest::pump();
  win::UseRealClock();

  auto surface = win::WindowSurface(frame.m_hWnd);
  ASSERT_TRUE(surface);
  gdi::DecodedImage expected;
  const std::wstring reference = L"" QUENBY_UICOMPONENTS_DATA "/skinned-controls.png";
  const bool loaded = gdi::decodeImageFile(reference, expected);
  bool same = loaded && expected.width == surface->width() && expected.height == surface->height();
  for (int y = 0; same && y < surface->height(); ++y)
    for (int x = 0; same && x < surface->width(); ++x)
      same = (expected.pixels[static_cast<size_t>(y * expected.width + x)] & 0xFFFFFF) ==
             (surface->pixel(x, y) & 0xFFFFFF);
  if (!same) {
    // Kept in the build's test folder for a look at the difference.
    gdi::savePng(*surface, L"skinned-controls-actual.png", false);
    ADD_FAILURE() << "the page differs from " << QUENBY_UICOMPONENTS_DATA
                  << "/skinned-controls.png; the picture drawn is skinned-controls-actual.png in the test folder";
  }
}

}  // namespace
