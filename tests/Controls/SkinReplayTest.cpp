// Skinning from the parser's recording must build what reading the
// description builds: the same window tree (classes, ids, places, styles,
// texts, fonts, z-order) and the same pixels.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <gdi/Surface.h>
#include <gdi/TestFont.h>
#include <win/display.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Skin/ISkinManagerEventListener.h"
#include "Skin/ParseLocationInfo.h"
#include "Skin/SkinGlobals.h"
#include "Skin/SkinManager.h"
#include "Skin/StringIdMap.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinOrder.h"
#include "support/MessagePump.h"
#include "support/ScratchFolder.h"

namespace {

using VRQ::Skin::SkinManager;

// Nested containers with their own backgrounds, a property set, every kind
// of static that needs no outside service, an autosized text, anchors that
// follow the window's size, a sibling anchor, a composite text, texts
// from a property set before and instead of the static's own, and a run of
// text statics one over the other (their windows made first), and
// containers made where their own layout places them, one inside another,
// and one whose layout after its children moves it from there.
const char* const kDescription = R"(<?xml version="1.0" encoding="UTF-8"?>
<skindefinition version="1.0">
  <properties alias="replayfont"><property name="textfont" value="Tahoma"/>
    <property name="textsize" value="12"/><property name="textstyle" value="bold"/></properties>
  <properties alias="labelled"><property name="text" value="From the set"/></properties>
  <toplevelwindow>
    <look bgcolor="240,240,240"/>
    <layout size="420,300" minsize="300,200"/>
    <container>
      <look gradienttop="10,20,90" gradientbottom="90,120,200" gradientstyle="vertical"/>
      <layout location="0,0" size="420,60" anchor="left,top,right"/>
      <static type="text">
        <look text="Heading" propertyset="replayfont" textcolor="255,255,255" transparent="true" autosize="true"/>
        <layout location="10,10" size="10,20"/>
      </static>
      <static type="text">
        <look text="Composite" textfont="Tahoma" textsize="10" composite="true" textcolor="255,255,0"/>
        <layout location="200,30" size="120,16"/>
      </static>
    </container>
    <container>
      <look bgcolor="220,230,220" border="true"/>
      <layout location="10,70" size="200,200" anchor="left,top,bottom"/>
      <static type="groupbox">
        <look text="Group" textcolor="32,48,96" bgcolor="220,230,220"/>
        <layout location="5,5" size="180,90"/>
      </static>
      <static type="rectangle">
        <look bgcolor="64,160,96"/>
        <layout location="15,30" size="20,20"/>
      </static>
      <static type="text">
        <look text="Beside the square" propertyset="replayfont" textcolor="0,0,0" transparent="true"/>
        <layout location="45,30" size="130,18"/>
      </static>
      <static type="line">
        <layout location="5,110" size="180,2" anchor="left,top,right"/>
      </static>
      <static type="text">
        <look propertyset="labelled" textcolor="0,0,0"/>
        <layout location="5,130" size="180,18"/>
      </static>
      <static type="text">
        <look propertyset="labelled" text="Own text after the set's" textcolor="0,0,0"/>
        <layout location="5,150" size="180,18"/>
      </static>
    </container>
    <container>
      <look bgcolor="230,220,220"/>
      <layout location="220,70" size="190,120"/>
      <static type="text">
        <look text="Run one" textcolor="0,0,0"/>
        <layout location="5,5" size="120,18"/>
      </static>
      <static type="text">
        <look text="Run two, over run one" textfont="Tahoma" textsize="10" textcolor="128,0,0" transparent="true"/>
        <layout location="40,12" size="140,18"/>
      </static>
      <static type="text">
        <look propertyset="labelled" textcolor="0,0,0"/>
        <layout location="5,40" size="180,18"/>
      </static>
      <static type="text">
        <look text="Anchored" textcolor="0,0,0"/>
        <layout location="5,70" size="100,18" anchor="left,top,right"/>
      </static>
    </container>
    <container>
      <look bgcolor="200,200,240"/>
      <layout location="220,200" size="80,60"/>
      <container>
        <look bgcolor="240,200,200"/>
        <layout location="10,10" size="40,30"/>
        <static type="rectangle">
          <look bgcolor="0,0,0"/>
          <layout location="2,2" size="10,10"/>
        </static>
      </container>
      <static type="text">
        <look text="Moved" textcolor="0,0,0"/>
        <layout location="5,42" size="70,16"/>
      </static>
      <layout location="310,195" size="100,70"/>
    </container>
    <static type="text">
      <look text="Bottom right" textfont="Tahoma" textsize="11" textcolor="0,0,128" textalignment="right"/>
      <layout location="300,270" size="110,20" anchor="right,bottom"/>
    </static>
  </toplevelwindow>
</skindefinition>
)";

// A frame as the program's windows make them: its WM_CREATE makes the
// caption buttons the sample places.
class Frame : public VRQ::UI::SkinFrameWnd {
 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs) { return SkinFrameWnd::OnCreate(cs); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Frame, VRQ::UI::SkinFrameWnd)
  ON_WM_CREATE()
END_MESSAGE_MAP()

class Listener : public VRQ::Skin::ISkinManagerEventListener {
 public:
  int onRetrieveComponentId(const std::wstring& idName) override {
    return VRQ::Skin::StringIdMap::instance().getIdFromString(idName);
  }
  std::wstring onRetrieveSkinFilename(int id) override { return id == 1 ? L"replay.xml" : L"sample.xml"; }
  void onParseError(const VRQ::Skin::ParseLocationInfo& location, VRQ::Skin::ParseErrorType::Enum type) override {
    ++errors;
    ADD_FAILURE() << "error " << static_cast<int>(type) << " at line " << location.line;
  }
  int errors = 0;
};

// Ids the skin draws differ from run to run: they are shown from the main
// container's on.
void describe(HWND window, HWND frame, int firstId, int depth, std::ostringstream& out) {
  wchar_t className[64] = {};
  ::GetClassNameW(window, className, 64);
  wchar_t text[128] = {};
  ::GetWindowTextW(window, text, 128);
  RECT rect;
  ::GetWindowRect(window, &rect);
  POINT origin = {0, 0};
  ::ClientToScreen(frame, &origin);
  LOGFONTW font{};
  if (HFONT handle = reinterpret_cast<HFONT>(::SendMessageW(window, WM_GETFONT, 0, 0))) {
    ::GetObjectW(handle, sizeof(font), &font);
  }
  std::wstring wide = std::wstring(static_cast<size_t>(depth) * 2, L' ') + className + L" \"" + text + L"\" " +
                      font.lfFaceName;
  const int id = ::GetDlgCtrlID(window);
  out << std::string(wide.begin(), wide.end()) << " id=" << (id >= firstId ? id - firstId : id) << " rect=("
      << rect.left - origin.x << "," << rect.top - origin.y << "," << rect.right - origin.x << ","
      << rect.bottom - origin.y << ") style=" << std::hex << ::GetWindowLongW(window, GWL_STYLE)
      << " ex=" << ::GetWindowLongW(window, GWL_EXSTYLE) << std::dec << " font=" << font.lfHeight << "/"
      << font.lfWeight << (::IsWindowVisible(window) ? " visible" : " hidden") << "\n";
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(window, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    describe(child, frame, firstId, depth + 1, out);
    children.push_back(child);
  }
  // The order the skin placed them in, by their places in the z-order.
  if (children.empty()) return;
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << "skin order:";
  for (HWND child : VRQ::UI::childrenInSkinOrder(window))
    out << " " << (std::find(children.begin(), children.end(), child) - children.begin());
  out << "\n";
}

struct Result {
  std::string tree;
  std::vector<std::uint32_t> pixels;
};

class SkinReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gdi::setTestFontEverywhere(true);
    VRQ::Skin::SkinGlobals::instance().setStartDynamicId(50000);
    folder_.write("default/replay.xml", kDescription);
    for (const char* name : {"sample.xml", "sample-badge.png"}) {
      std::ifstream in(std::string("skins/Quenby/default/") + name, std::ios::binary);
      ASSERT_TRUE(in.good()) << name;
      std::ostringstream bytes;
      bytes << in.rdbuf();
      folder_.write(std::string("default/") + name, bytes.str());
    }
    SkinManager& manager = SkinManager::instance();
    manager.setEventListener(&listener_);
    manager.setThemeSearchPaths({L"default"});
    manager.setThemePath(std::wstring(folder_.path().begin(), folder_.path().end()) + L"/");
  }
  void TearDown() override {
    SkinManager::instance().setEventListener(nullptr);
    gdi::setTestFontEverywhere(false);
  }

  // Skins a fresh frame, sizes it as a user would, and reads it back.
  Result skin(int windowId, int width, int height) {
    Frame frame;
    frame.create();
    SkinManager::instance().skinWindow(&frame, windowId);
    frame.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    CRect client;
    frame.GetClientRect(&client);
    frame.resize(client.Width(), client.Height());
    frame.ShowWindow(SW_SHOW);
    frame.UpdateWindow();
    VRQTest::pumpUntilIdle();
    Result result;
    std::ostringstream tree;
    describe(frame.m_hWnd, frame.m_hWnd, frame.getMainContainer()->GetDlgCtrlID(), 0, tree);
    result.tree = tree.str();
    auto surface = win::WindowSurface(frame.m_hWnd);
    if (surface) result.pixels.assign(surface->bits(), surface->bits() + surface->width() * surface->height());
    frame.DestroyWindow();
    VRQTest::pumpUntilIdle();
    return result;
  }

  VRQTest::ScratchFolder folder_;
  Listener listener_;
};

TEST_F(SkinReplayTest, ReplayBuildsTheSameTreeAndPixelsAsParsing) {
  for (int windowId : {1, 2}) {
    SCOPED_TRACE(windowId == 1 ? "replay.xml" : "sample.xml");
    SkinManager& manager = SkinManager::instance();
    manager.setUseCaching(false);
    const Result parsed = skin(windowId, 500, 360);
    manager.setUseCaching(true);
    const Result recorded = skin(windowId, 500, 360);  // read while it is recorded
    const Result replayed = skin(windowId, 500, 360);
    EXPECT_EQ(0, listener_.errors);
    ASSERT_FALSE(parsed.pixels.empty());
    EXPECT_GT(std::count(parsed.tree.begin(), parsed.tree.end(), '\n'), 8) << parsed.tree;
    EXPECT_EQ(parsed.tree, recorded.tree);
    EXPECT_EQ(parsed.tree, replayed.tree);
    EXPECT_TRUE(parsed.pixels == recorded.pixels) << "reading while recording drew other pixels";
    EXPECT_TRUE(parsed.pixels == replayed.pixels) << "the replay drew other pixels";
  }
}

}  // namespace
