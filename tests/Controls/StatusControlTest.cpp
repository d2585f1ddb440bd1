// The status control: which picture and arrow each presence shows, how the
// row is laid out and shrinks to its content, the click, and what
// accessibility clients are told.

#include <afxwin.h>
#include <gdi/TestFont.h>
#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <set>
#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/StatusControl.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"
#include "support/WinEventRecorder.h"
#include "vrqmisc/KeswinIni.h"

namespace {

using VRQ::UI::StatusControl;
using VRQTest::pixelOf;
using VRQTest::pump;

std::wstring text(const wchar_t* key) { return VRQ::Data::ResourcesManager::instance().getString(key); }

// Colours of the pictures: single pictures first, then the list.
const COLORREF kConnected = RGB(0, 160, 0);
const COLORREF kAway = RGB(230, 160, 0);
const COLORREF kUnavailable = RGB(200, 0, 0);
const COLORREF kUnknown = RGB(120, 120, 120);
const COLORREF kActiveAvailable = RGB(0, 220, 120);
const COLORREF kOnPhone = RGB(150, 0, 150);
const COLORREF kArrow = RGB(0, 0, 200);
COLORREF listColour(int index) { return RGB(20 + 10 * index, 60, 90); }
const COLORREF kNone = CLR_INVALID;

// A null note stands for the text of the unknown presence.
struct PictureCase {
  int state;
  const wchar_t* note;
  COLORREF picture;
  bool arrow;
};

class StatusControlTest : public ::testing::Test {
 protected:
  StatusControlTest() {
    control.create(&parent, 7);
    LOGFONTW face{};
    face.lfHeight = -10;  // characters 5 wide, 10 high
    std::wcsncpy(face.lfFaceName, gdi::kTestFontFace, LF_FACESIZE - 1);
    font = CreateFontIndirectW(&face);
    control.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
    control.setBounds(10, 10, 120, 20);
    struct Single {
      const char* property;
      COLORREF colour;
    } singles[] = {{"connectedimage", kConnected},
                   {"awayimage", kAway},
                   {"unavailableimage", kUnavailable},
                   {"unknownimage", kUnknown},
                   {"activeavailableimage", kActiveAvailable},
                   {"activeonphoneimage", kOnPhone},
                   {"expandimage", kArrow}};
    for (const Single& s : singles) {
      const std::wstring property(s.property, s.property + std::strlen(s.property));
      control.setProperty(property, image(s.property, s.colour));
    }
  }
  ~StatusControlTest() override {
    parent.DestroyWindow();
    DeleteObject(font);
  }

  std::wstring image(const std::string& name, COLORREF colour, int size = 8) {
    return VRQTest::writeSolidPng(folder, name + ".png", size, size, colour);
  }
  std::wstring imageList(int count) {
    std::wstring lines;
    for (int i = 0; i < count; ++i) lines += image("list" + std::to_string(i), listColour(i)) + L"\n";
    return lines;
  }
  void show(int state, const std::wstring& note, const std::wstring& display = L"") {
    control.setStatus(state, note, display);
    control.UpdateWindow();
    pump();
  }
  void expectPictures(const std::vector<PictureCase>& cases) {
    for (const PictureCase& c : cases) {
      const std::wstring note = c.note ? c.note : text(L"PRESENCE_UNKNOWN");
      show(c.state, note);
      std::vector<COLORREF> expected;
      if (c.picture != kNone) expected.push_back(c.picture);
      if (c.arrow) expected.push_back(kArrow);
      EXPECT_EQ(expected, rowColours()) << "state " << c.state << " note \"" << std::string(note.begin(), note.end())
                                        << "\"";
    }
  }
  // The colours along the middle row of the control, left to right, each
  // once, without the background.
  std::vector<COLORREF> rowColours() {
    RECT client;
    control.GetClientRect(&client);
    std::vector<COLORREF> seen;
    for (int x = 0; x < client.right; ++x) {
      COLORREF c = pixelOf(control, x, client.bottom / 2);
      if (c != GetSysColor(COLOR_BTNFACE) && (seen.empty() || seen.back() != c)) seen.push_back(c);
    }
    return seen;
  }

  VRQTest::ScratchFolder folder;
  gdi::ScopedTestFontEverywhere testFont;
  VRQTest::ComponentParent parent;
  StatusControl control;
  HFONT font = nullptr;
};

TEST_F(StatusControlTest, BasicPicturesFollowStateAndNote) {
  const std::vector<PictureCase> cases = {
      {0, nullptr, kUnknown, true},
      {0, L"Away", kNone, false},
      {1, L"", kUnavailable, true},
      {2, L"Available", kConnected, true},
      {2, L"", kConnected, true},
      {2, L"available", kAway, true},
      {2, L"Busy", kAway, true},
      {2, L"on the phone", kOnPhone, true},
      {3, L"available", kActiveAvailable, true},
      {3, L"Busy", kConnected, true},
      {3, L"ON THE PHONE", kOnPhone, true},
      {4, L"Available", kNone, true},
      {5, L"", kUnavailable, false},
      {6, L"", kUnavailable, false},
      {7, L"", kAway, false},
      {9, L"", kNone, true},
  };
  expectPictures(cases);
}

TEST_F(StatusControlTest, ExtendedPresenceTakesPicturesFromTheListByNote) {
  VRQ::Data::KeswinIni::instance().setExtendedPresence(true);
  control.setProperty(L"imagelist", imageList(15));
  const std::vector<PictureCase> cases = {
      {0, nullptr, listColour(7), true},
      {0, L"Away", kNone, false},
      {1, L"", kNone, true},
      {1, L"away", listColour(1), true},
      {2, L"Available", listColour(0), true},
      {2, L"Do Not Disturb", listColour(3), true},
      {2, L"Gone fishing", listColour(4), true},
      {3, L"On the Phone", listColour(5), true},
      {3, L"inactive", listColour(6), true},
      {3, L"Not Connected", listColour(11), true},
      {3, L"Roaming", listColour(12), true},
      {3, L"offline", listColour(14), true},
      {4, L"Busy", kNone, true},
      {5, L"", listColour(13), false},
      {6, L"", listColour(13), false},
      {7, L"", listColour(8), false},
  };
  expectPictures(cases);

  control.setProperty(L"imagelist", imageList(8));
  show(5, L"");
  EXPECT_TRUE(rowColours().empty()) << "an index beyond a short list shows nothing";
}

TEST_F(StatusControlTest, TheImageListHoldsAtMostFifteenPictures) {
  EXPECT_NO_THROW(control.setProperty(L"imagelist", imageList(15)));
  try {
    control.setProperty(L"imagelist", imageList(16));
    FAIL() << "sixteen pictures are refused";
  } catch (const VRQ::UI::InvalidPropertyValueException& e) {
    EXPECT_STREQ("Too many images specified", e.what());
  }
  try {
    control.setProperty(L"awayimage", folder.wfile("missing.png"));
    FAIL() << "a missing picture is refused";
  } catch (const VRQ::UI::InvalidPropertyValueException& e) {
    EXPECT_STREQ("Could not load image file.", e.what());
  }
}

TEST_F(StatusControlTest, TheRowIsPlacedByTheAlignment) {
  control.setProperty(L"textcolor", L"0, 0, 0");
  show(2, L"Available", L"Busy");  // 20 wide
  // Spacer 2, gap, picture 8, gap, text 20, gap, arrow 8, gap, spacer 2: 48.
  EXPECT_EQ(kConnected, pixelOf(control, 4, 10));
  EXPECT_EQ(RGB(0, 0, 0), pixelOf(control, 14, 10));
  EXPECT_EQ(kArrow, pixelOf(control, 36, 10));
  EXPECT_EQ((std::vector<LONG>{10, 15, 58, 25}),
            (std::vector<LONG>{control.getContentRect().left, control.getContentRect().top,
                               control.getContentRect().right, control.getContentRect().bottom}))
      << "in the parent's client area, ten high (the spacers') and centred";

  control.setProperty(L"textalignment", L"right");
  show(2, L"Available", L"Busy");
  EXPECT_EQ(kConnected, pixelOf(control, 120 - 48 + 4, 10));
  EXPECT_EQ(kArrow, pixelOf(control, 120 - 12, 10));

  control.setProperty(L"textalignment", L"center");
  show(2, L"Available", L"Busy");
  EXPECT_EQ(kConnected, pixelOf(control, 36 + 4, 10));
}

TEST_F(StatusControlTest, ATextTooWideIsCutBeforeTheArrow) {
  control.setProperty(L"textcolor", L"0, 0, 0");
  control.setProperty(L"textalignment", L"right");
  control.setBounds(10, 10, 60, 20);
  show(2, L"Available", L"A long status text");  // 90 wide
  // Spacer 2 to 4, picture 6 to 14, text from 16, arrow 48 to 56.
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pixelOf(control, 5, 10)) << "the leading spacer stays at 2";
  EXPECT_EQ(kConnected, pixelOf(control, 6, 10));
  EXPECT_EQ(RGB(0, 0, 0), pixelOf(control, 16, 10));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pixelOf(control, 47, 10)) << "the text stops before the arrow";
  EXPECT_EQ(kArrow, pixelOf(control, 48, 10));
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pixelOf(control, 57, 10));
}

TEST_F(StatusControlTest, AutosizeShrinksTheWindowWithinItsBounds) {
  control.setProperty(L"textalignment", L"right");
  control.setProperty(L"autosize", L"true");
  control.setBounds(10, 10, 200, 20);
  show(2, L"Available", L"Busy");
  int x, y, w, h;
  control.getBounds(x, y, w, h);
  EXPECT_EQ((std::vector<int>{210 - 48, 10, 48, 20}), (std::vector<int>{x, y, w, h}))
      << "the right edge stays where the bounds end";

  show(2, L"Available", L"Somewhat longer");  // 75 wide: content 103
  control.getBounds(x, y, w, h);
  EXPECT_EQ(210, x + w) << "never beyond the bounds";
  EXPECT_EQ(103, w);

  control.setProperty(L"textalignment", L"left");
  control.setBounds(10, 10, 200, 20);
  show(2, L"Available", L"Busy");
  control.getBounds(x, y, w, h);
  EXPECT_EQ((std::vector<int>{10, 10, 48, 20}), (std::vector<int>{x, y, w, h}));

  control.resetProperties();
  control.setBounds(10, 10, 200, 20);
  control.getBounds(x, y, w, h);
  EXPECT_EQ(200, w) << "without autosize the bounds are kept";
}

TEST_F(StatusControlTest, DoNotDisturbShowsItsTextButTheValueStays) {
  show(2, L"Busy", L"Busy");
  const LONG busyWidth = control.getContentRect().right - control.getContentRect().left;
  control.setDNDState(true);
  show(2, L"Busy", L"Busy");
  const LONG dndWidth = control.getContentRect().right - control.getContentRect().left;
  EXPECT_EQ(static_cast<LONG>(text(L"DND_SERVICE_ACTIVATED").size() - 4) * 5, dndWidth - busyWidth);
  std::wstring value;
  EXPECT_TRUE(control.getAccValue(-1, value));
  EXPECT_EQ(L"Busy", value);
}

TEST_F(StatusControlTest, ClicksAndSpaceReachTheParentEnterDoesNot) {
  show(2, L"Available", L"Busy");
  VRQTest::clickAt(control.m_hWnd, POINT{20, 10});
  pump();
  EXPECT_EQ(1, parent.clicks(7));
  EXPECT_EQ(control.m_hWnd, ::GetFocus()) << "a click takes the focus";
  VRQTest::pressKey(VK_SPACE);
  pump();
  EXPECT_EQ(2, parent.clicks(7));
  VRQTest::pressKey(VK_RETURN);
  pump();
  EXPECT_EQ(2, parent.clicks(7));
}

TEST_F(StatusControlTest, AccessibilityClientsSeeAMenuButtonWithTheStatusAsValue) {
  VRQTest::WinEventRecorder heard;
  show(2, L"Available", L"Available");
  ASSERT_FALSE(heard.events().empty());
  EXPECT_EQ((VRQTest::WinEventRecord{EVENT_OBJECT_VALUECHANGE, control.m_hWnd, OBJID_CLIENT, CHILDID_SELF}),
            heard.events()[0]);

  IAccessible* acc = nullptr;
  ASSERT_EQ(S_OK,
            AccessibleObjectFromWindow(control.m_hWnd, OBJID_CLIENT, IID_IAccessible, reinterpret_cast<void**>(&acc)));
  VARIANT self;
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR answer = nullptr;
  acc->get_accName(self, &answer);
  EXPECT_EQ(text(L"ACCESSIBILITY_STATUSCONTROL"), std::wstring(answer));
  SysFreeString(answer);
  acc->get_accValue(self, &answer);
  EXPECT_EQ(L"Available", std::wstring(answer));
  SysFreeString(answer);
  acc->get_accDefaultAction(self, &answer);
  EXPECT_EQ(text(L"ACCESSIBILITY_PRESS"), std::wstring(answer));
  SysFreeString(answer);
  VARIANT role, state;
  acc->get_accRole(self, &role);
  EXPECT_EQ(ROLE_SYSTEM_BUTTONMENU, role.lVal);
  acc->get_accState(self, &state);
  EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HASPOPUP, state.lVal);

  heard.clear();
  EXPECT_EQ(S_OK, acc->accSelect(SELFLAG_TAKEFOCUS, self));
  EXPECT_EQ(control.m_hWnd, ::GetFocus());
  acc->get_accState(self, &state);
  EXPECT_EQ(STATE_SYSTEM_FOCUSABLE | STATE_SYSTEM_HASPOPUP | STATE_SYSTEM_FOCUSED, state.lVal);
  ASSERT_FALSE(heard.events().empty());
  EXPECT_EQ(static_cast<DWORD>(EVENT_OBJECT_FOCUS), heard.events().back().event);

  EXPECT_EQ(S_OK, acc->accDoDefaultAction(self));
  EXPECT_EQ(1, parent.clicks(7));

  LONG x, y, w, h;
  acc->accLocation(&x, &y, &w, &h, self);
  POINT origin{0, 0};
  control.ClientToScreen(&origin);
  EXPECT_EQ((std::vector<LONG>{origin.x, origin.y, 120, 20}), (std::vector<LONG>{x, y, w, h}));
  VARIANT hit;
  EXPECT_EQ(S_OK, acc->accHitTest(origin.x + 5, origin.y + 5, &hit));
  EXPECT_EQ(CHILDID_SELF, hit.lVal);
  EXPECT_EQ(S_FALSE, acc->accHitTest(origin.x + 120, origin.y, &hit));
  acc->Release();

  // Elements the control has not: no name, no action.
  EXPECT_EQ(L"", control.getAccName(0));
  std::wstring none;
  EXPECT_FALSE(control.getAccDefaultAction(0, none));
  EXPECT_FALSE(control.accDoDefaultAction(0));
  EXPECT_FALSE(control.getAccValue(0, none));
  EXPECT_EQ(1, parent.clicks(7));
}

TEST_F(StatusControlTest, PropertiesBoundsAndCreation) {
  control.setProperty(L"bgcolor", L"10, 20, 30");
  EXPECT_EQ(RGB(10, 20, 30), control.getBackgroundColor());
  control.setProperty(L"transparent", L"true");
  EXPECT_EQ(0xFFFFFFFFu, control.getBackgroundColor());
  show(4, L"", L"");
  EXPECT_EQ(parent.brushColour, pixelOf(control, 60, 3)) << "the parent's brush behind a transparent control";
  control.resetProperties();
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), control.getBackgroundColor());
  show(4, L"", L"");
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), pixelOf(control, 60, 3));
  EXPECT_TRUE(rowColours().empty()) << "the pictures are unloaded";

  EXPECT_THROW(control.setProperty(L"autosize", L"maybe"), VRQ::UI::InvalidPropertyValueException);
  EXPECT_THROW(control.setProperty(L"nonsense", L"1"), VRQ::UI::InvalidPropertyNameException);
  EXPECT_THROW(control.setLayoutProperty(L"anchor", L"left", 1), VRQ::UI::NotAContainerException);
  EXPECT_THROW(control.setBounds(0, 0, 10, -1), VRQ::UI::InvalidBoundsException);
  EXPECT_EQ(7, control.getID());
  EXPECT_EQ(0x54030000u, static_cast<unsigned>(control.GetStyle()));

  StatusControl orphan;
  try {
    orphan.create(nullptr, 3);
    FAIL() << "a control needs a parent";
  } catch (const VRQ::UI::CreateStatusControlException& e) {
    EXPECT_STREQ("Error creating StatusControl.", e.what());
  }
}

}  // namespace
