#include <gtest/gtest.h>

#include "SkinTestParent.h"
#include "Skin/SkinningRun.h"
#include "Skin/StaticPreview.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinContainer.h"
#include "Controls/SkinNotify.h"
#include "Controls/SkinStatic.h"
#include "Misc/ResourcesManager.h"
#include "support/CaptureLogger.h"
#include "support/ScratchFolder.h"

namespace skinstatictest {
namespace {

using VRQ::UI::SkinStatic;
using VRQTest::pump;

const COLORREF kWhite = RGB(255, 255, 255);

struct StaticTest : ::testing::Test {
  VRQTest::ComponentParent parent;

  void make(SkinStatic& s, int type, int id = 2001) {
    s.create(&parent, id, type);
    s.setBounds(10, 10, 200, 20);
  }
  // Five pixels per character, ten high.
  static void useTestFont(SkinStatic& s) {
    s.setProperty(L"textfont", L"Quenby Test");
    s.setProperty(L"textsize", L"10");
  }
  static RECT placement(SkinStatic& s) {
    int x, y, w, h;
    s.getBounds(x, y, w, h);
    return RECT{x, y, x + w, y + h};
  }
  int compositeNotifications() const {
    int count = 0;
    for (const auto& n : parent.notifications)
      if (n.code == VRQ::UI::NOTIFY_COMPOSITE_CHANGED) ++count;
    return count;
  }
};

TEST_F(StaticTest, PropertiesOfOneTypeAreRefusedByTheOthers) {
  struct Case {
    const wchar_t* name;
    const wchar_t* value;
    int type;
    const char* refusal;
  } cases[] = {
      {L"textalignment", L"right", SkinStatic::TYPE_TEXT, "textAlignment property only applies to statics of type text."},
      {L"textcolor", L"1,2,3", SkinStatic::TYPE_TEXT, "textColor property only applies to statics of type text."},
      {L"wordellipsis", L"true", SkinStatic::TYPE_TEXT, "wordEllipsis property only applies to statics of type Text."},
      {L"autosize", L"false", SkinStatic::TYPE_TEXT, "autoResize property only applies to statics of type Text."},
      {L"multiline", L"true", SkinStatic::TYPE_TEXT, "multiLine property only applies to statics of type Text."},
      {L"composite", L"false", SkinStatic::TYPE_TEXT, "composite property only applies to statics of type Text."},
      {L"border", L"etched", SkinStatic::TYPE_RECTANGLE, "border property only applies to statics of type rectangle."},
  };
  VRQTest::ScopedCapture capture;
  for (int type = SkinStatic::TYPE_TEXT; type <= SkinStatic::TYPE_PLAIN; ++type) {
    SkinStatic s;
    make(s, type);
    for (const Case& c : cases) {
      if (c.type == type) {
        EXPECT_NO_THROW(s.setProperty(c.name, c.value)) << type << " " << c.refusal;
        continue;
      }
      try {
        s.setProperty(c.name, c.value);
        ADD_FAILURE() << "type " << type << " took " << c.refusal;
      } catch (const VRQ::UI::InvalidPropertyNameException& e) {
        EXPECT_STREQ(e.what(), c.refusal);
      }
    }
    s.setProperty(L"bgcolor", L"1,2,3");
    EXPECT_EQ(s.getBackgroundColor(), RGB(1, 2, 3));
    s.setProperty(L"transparent", L"true");
    EXPECT_EQ(s.getBackgroundColor(), 0xFFFFFFFFu);
    EXPECT_THROW(s.setLayoutProperty(L"anchor", L"left", 1), VRQ::UI::NotAContainerException);
  }
}

TEST_F(StaticTest, CreationRefusesUnknownTypesAndMissingParents) {
  VRQTest::ScopedCapture capture;
  SkinStatic s;
  try {
    s.create(&parent, 2002, 4);
    FAIL();
  } catch (const VRQ::UI::CreateSkinStaticException& e) {
    EXPECT_STREQ(e.what(), "Error creating SkinStatic.");
  }
  EXPECT_EQ(s.m_hWnd, nullptr);
  EXPECT_THROW(s.create(nullptr, 2002, 0), VRQ::UI::CreateSkinStaticException);
  EXPECT_TRUE(capture.logger().contains("staticID=2002"));
}

TEST_F(StaticTest, BorderStylesOfARectangle) {
  SkinStatic s;
  make(s, SkinStatic::TYPE_RECTANGLE);
  EXPECT_TRUE(s.GetExStyle() & WS_EX_STATICEDGE);
  EXPECT_TRUE(s.GetStyle() & SS_SUNKEN);

  struct Case {
    const wchar_t* border;
    DWORD exStyle;  // of WS_EX_STATICEDGE | WS_EX_CLIENTEDGE
    DWORD style;    // of SS_SUNKEN | SS_ETCHEDFRAME
    bool region;
  } cases[] = {
      {L"normal", 0, 0, false},
      {L"rounded", 0, 0, true},
      {L"half-sunken", WS_EX_STATICEDGE, SS_SUNKEN, false},
      {L"sunken", WS_EX_CLIENTEDGE, 0, false},
      {L"etched", 0, SS_ETCHEDFRAME, false},
  };
  for (const Case& c : cases) {
    s.setProperty(L"border", c.border);
    EXPECT_EQ(s.GetExStyle() & (WS_EX_STATICEDGE | WS_EX_CLIENTEDGE), c.exStyle) << c.border;
    EXPECT_EQ(s.GetStyle() & (SS_SUNKEN | SS_ETCHEDFRAME), c.style) << c.border;
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(s.m_hWnd, region) != ERROR, c.region) << c.border;
    DeleteObject(region);
  }
  // The rounded region follows every size change.
  s.setProperty(L"border", L"rounded");
  s.setBounds(10, 10, 60, 30);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(s.m_hWnd, region), ERROR);
  RECT box;
  GetRgnBox(region, &box);
  EXPECT_EQ(box.right - box.left, 60);
  EXPECT_EQ(box.bottom - box.top, 30);
  DeleteObject(region);

  s.resetProperties();
  EXPECT_TRUE(s.GetExStyle() & WS_EX_STATICEDGE);
  EXPECT_TRUE(s.GetStyle() & SS_SUNKEN);
}

TEST_F(StaticTest, AnAutosizedTextNarrowsToItsTextOnTheAlignedSide) {
  struct Case {
    const wchar_t* alignment;
    const wchar_t* text;
    RECT expected;
  } cases[] = {
      {L"left", L"abcdefghij", {10, 10, 60, 30}},
      {L"right", L"abcdefghij", {160, 10, 210, 30}},
      {L"center", L"abcdefghij", {85, 10, 135, 30}},
      {L"left", L"a text that is far wider than its bounds are", {10, 10, 210, 30}},
  };
  for (const Case& c : cases) {
    SkinStatic s;
    make(s, SkinStatic::TYPE_TEXT);
    useTestFont(s);
    s.setProperty(L"textalignment", c.alignment);
    s.setProperty(L"autosize", L"true");
    s.SetWindowText(c.text);
    s.setBounds(10, 10, 200, 20);
    const RECT r = placement(s);
    EXPECT_EQ(r.left, c.expected.left) << c.alignment << " " << c.text;
    EXPECT_EQ(r.right, c.expected.right) << c.alignment << " " << c.text;
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

TEST_F(StaticTest, ACompositeStaticNotifiesItsParentOnlyOnRealChanges) {
  SkinStatic s;
  make(s, SkinStatic::TYPE_TEXT);
  s.setProperty(L"composite", L"true");
  EXPECT_FALSE(s.IsWindowVisible());
  EXPECT_TRUE(s.isComposite());
  EXPECT_EQ(compositeNotifications(), 0);  // nothing before skinning is done

  s.doneSkinning();
  ASSERT_EQ(compositeNotifications(), 1);
  EXPECT_EQ(parent.notifications.back().sender, s.m_hWnd);
  EXPECT_EQ(parent.notifications.back().id, 2001);
  s.doneSkinning();
  EXPECT_EQ(compositeNotifications(), 1);

  s.setBounds(10, 10, 200, 20);  // where it is already
  s.MoveWindow(10, 10, 200, 20, TRUE);
  EXPECT_EQ(compositeNotifications(), 1);
  s.setBounds(20, 10, 200, 20);
  EXPECT_EQ(compositeNotifications(), 2);
  s.setBounds(20, 10, 150, 20);
  EXPECT_EQ(compositeNotifications(), 3);

  // Every property repaints the container.
  s.setProperty(L"textcolor", L"1,2,3");
  EXPECT_EQ(compositeNotifications(), 4);

  s.setProperty(L"composite", L"false");
  EXPECT_EQ(compositeNotifications(), 5);
  EXPECT_FALSE(s.isComposite());
  EXPECT_FALSE(s.IsWindowVisible());
  s.setBounds(30, 10, 150, 20);
  EXPECT_EQ(compositeNotifications(), 5);
}

TEST_F(StaticTest, ANonCompositeStaticNeverNotifies) {
  SkinStatic s;
  make(s, SkinStatic::TYPE_TEXT);
  s.doneSkinning();
  s.setProperty(L"textcolor", L"1,2,3");
  s.setBounds(40, 10, 100, 20);
  EXPECT_EQ(compositeNotifications(), 0);
}

struct StaticPaintTest : StaticTest {
  SkinStatic s;
  void SetUp() override {
    make(s, SkinStatic::TYPE_TEXT);
    useTestFont(s);
    s.setProperty(L"bgcolor", L"255,255,255");
    s.setProperty(L"textcolor", L"0,0,255");
    s.SetWindowText(L"ab cd");
    s.setBounds(10, 10, 20, 30);
  }
  COLORREF at(int x, int y) {
    s.Invalidate();
    s.UpdateWindow();
    return VRQTest::pixelOf(s, x, y);
  }
};

TEST_F(StaticPaintTest, TheTintMessageColoursTheTextUntilUndone) {
  EXPECT_EQ(at(2, 4), RGB(0, 0, 255));
  EXPECT_EQ(at(18, 4), kWhite);
  parent.SendMessageToDescendants(VRQ::UI::WM_SKINSTATIC_TINT, 1, RGB(255, 0, 0));
  EXPECT_EQ(at(2, 4), RGB(255, 0, 0));
  parent.SendMessageToDescendants(VRQ::UI::WM_SKINSTATIC_TINT, 0, 0);
  EXPECT_EQ(at(2, 4), RGB(0, 0, 255));
  s.EnableWindow(FALSE);
  EXPECT_EQ(at(2, 4), GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(StaticPaintTest, MultiLineWrapsWordsAndSingleLineDoesNot) {
  // "ab cd" is 25 pixels in a static 20 wide: "cd" goes to the second line.
  EXPECT_EQ(at(2, 14), RGB(0, 0, 255));
  s.setProperty(L"multiline", L"false");
  EXPECT_EQ(at(2, 14), kWhite);
  EXPECT_EQ(at(2, 4), RGB(0, 0, 255));
}

TEST_F(StaticPaintTest, AlignmentPlacesTheText) {
  s.setBounds(10, 10, 100, 20);
  s.setProperty(L"textalignment", L"right");
  EXPECT_EQ(at(97, 4), RGB(0, 0, 255));
  EXPECT_EQ(at(2, 4), kWhite);
  s.setProperty(L"textalignment", L"center");
  EXPECT_EQ(at(50, 4), kWhite);  // the blank between the words, at the middle
  EXPECT_EQ(at(40, 4), RGB(0, 0, 255));
}

TEST_F(StaticPaintTest, CompositePaintingDrawsIntoAnotherContext) {
  CClientDC screen(&parent);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, 100, 60);
  CBitmap* old = memory.SelectObject(&bitmap);
  memory.FillSolidRect(0, 0, 100, 60, RGB(9, 9, 9));
  const RECT target = {40, 20, 60, 50};
  s.paintComposite(&memory, &target);
  EXPECT_EQ(memory.GetPixel(42, 24), RGB(0, 0, 255));
  EXPECT_EQ(memory.GetPixel(58, 24), kWhite);
  EXPECT_EQ(memory.GetPixel(39, 24), RGB(9, 9, 9));
  memory.SelectObject(old);
}

// A static placed by a layout container, as skin descriptions place them.
struct StaticInContainerTest : ::testing::Test {
  VRQTest::ComponentParent parent;
  VRQ::UI::SkinContainer container;
  SkinStatic s;

  void SetUp() override {
    container.create(&parent, 5000);
    container.setBounds(0, 0, 300, 100);
    container.setProperty(L"bgcolor", L"0,128,0");
    s.create(&container, 5001, SkinStatic::TYPE_TEXT);
    s.setProperty(L"textfont", L"Quenby Test");
    s.setProperty(L"textsize", L"10");
    s.setProperty(L"textcolor", L"255,255,0");
    container.setLayoutProperty(L"location", L"10,10", 5001);
    container.setLayoutProperty(L"size", L"200,20", 5001);
  }
  RECT placement() {
    int x, y, w, h;
    s.getBounds(x, y, w, h);
    return RECT{x, y, x + w, y + h};
  }
};

TEST_F(StaticInContainerTest, NewTextResizesAnAutosizedStatic) {
  s.setProperty(L"autosize", L"true");
  s.SetWindowText(L"abcdefghij");
  s.doneSkinning();
  container.doneSkinning();
  EXPECT_EQ(placement().left, 10);
  EXPECT_EQ(placement().right, 60);
  s.SetWindowText(L"abcd");
  EXPECT_EQ(placement().right, 30);
  s.SetWindowText(L"a text that is far wider than its two hundred pixels");
  EXPECT_EQ(placement().right, 210);
}

TEST_F(StaticInContainerTest, ACompositeStaticIsPaintedIntoTheContainersBackground) {
  s.SetWindowText(L"ab");
  s.setProperty(L"transparent", L"true");
  s.setProperty(L"composite", L"true");
  s.doneSkinning();
  container.doneSkinning();
  pump();
  EXPECT_FALSE(s.IsWindowVisible());
  // "ab" at 10..20 of the container, over its green.
  EXPECT_EQ(VRQTest::pixelOf(container, 11, 14), RGB(255, 255, 0));
  EXPECT_EQ(VRQTest::pixelOf(container, 22, 14), RGB(0, 128, 0));
  EXPECT_EQ(VRQTest::pixelOf(container, 5, 5), RGB(0, 128, 0));

  s.SetWindowText(L"abcd");
  pump();
  EXPECT_EQ(VRQTest::pixelOf(container, 26, 14), RGB(255, 255, 0));
}

TEST_F(StaticTest, ARectangleLetsTheNativeStaticDrawOverItsBackground) {
  SkinStatic s;
  make(s, SkinStatic::TYPE_RECTANGLE);
  s.setProperty(L"bgcolor", L"0,0,200");
  s.setBounds(10, 10, 40, 20);
  s.UpdateWindow();
  RECT client;
  s.GetClientRect(&client);
  EXPECT_EQ(VRQTest::pixelOf(s, client.right / 2, client.bottom / 2), RGB(0, 0, 200));
  // WM_PRINT paints the same picture into a context of the caller's.
  CClientDC screen(&s);
  CDC memory;
  memory.CreateCompatibleDC(&screen);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&screen, 40, 20);
  CBitmap* old = memory.SelectObject(&bitmap);
  s.SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(memory.m_hDC), PRF_CLIENT);
  EXPECT_EQ(memory.GetPixel(client.right / 2, client.bottom / 2), RGB(0, 0, 200));
  memory.SelectObject(old);
}

TEST_F(StaticTest, ATextThatCannotBeFittedDoesNotEscapeTheWindowProcedure) {
  VRQTest::ScopedCapture capture;
  SkinStatic s;
  make(s, SkinStatic::TYPE_TEXT);
  s.setProperty(L"autosize", L"true");
  EXPECT_THROW(s.setBounds(10, 10, 50, -5), VRQ::UI::InvalidBoundsException);
  s.SetWindowText(L"still taken");
  wchar_t text[32] = {};
  s.GetWindowText(text, 32);
  EXPECT_STREQ(text, L"still taken");
  EXPECT_TRUE(capture.logger().contains("Invalid SkinStatic bounds."));
}

// Counts the fonts and the texts handed to it.
class CountingStatic : public SkinStatic {
 public:
  int fontsSet = 0;
  int textsSet = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_SETFONT) ++fontsSet;
    if (message == WM_SETTEXT) ++textsSet;
    return SkinStatic::WindowProc(message, wParam, lParam);
  }
};

// In a skinning run a control gets one font, made from all its font
// properties, when the run ends; outside a run each property takes effect at once.
TEST_F(StaticTest, InASkinningRunTheFontIsMadeAndSetOnce) {
  CountingStatic s;
  {
    VRQ::Skin::SkinningRun::Scope run;
    s.create(&parent, 2002, SkinStatic::TYPE_TEXT);
    s.setProperty(L"textfont", L"Quenby Test");
    s.setProperty(L"textsize", L"10");
    s.setProperty(L"textstyle", L"bold");
    EXPECT_EQ(0, s.fontsSet);
  }
  EXPECT_EQ(1, s.fontsSet);
  LOGFONTW font{};
  ASSERT_NE(0, ::GetObjectW(reinterpret_cast<HFONT>(s.SendMessage(WM_GETFONT)), sizeof font, &font));
  EXPECT_STREQ(L"Quenby Test", font.lfFaceName);
  EXPECT_EQ(-10, font.lfHeight);
  EXPECT_EQ(FW_BOLD, font.lfWeight);
  s.setProperty(L"textsize", L"12");
  EXPECT_EQ(2, s.fontsSet);
}

// Look properties arriving one by one in a skinning run invalidate the
// static once, when the run ends; outside a run each does at once.
TEST_F(StaticTest, InASkinningRunTheStaticIsInvalidatedOnceAtTheEnd) {
  SkinStatic s;
  make(s, SkinStatic::TYPE_TEXT);
  RECT update{};
  {
    VRQ::Skin::SkinningRun::Scope run;
    ::ValidateRect(s.m_hWnd, nullptr);
    s.setProperty(L"textcolor", L"10,20,30");
    s.setProperty(L"bgcolor", L"40,50,60");
    EXPECT_FALSE(::GetUpdateRect(s.m_hWnd, &update, FALSE));
  }
  EXPECT_TRUE(::GetUpdateRect(s.m_hWnd, &update, FALSE));
  ::ValidateRect(s.m_hWnd, nullptr);
  s.setProperty(L"textcolor", L"70,80,90");
  EXPECT_TRUE(::GetUpdateRect(s.m_hWnd, &update, FALSE));
  // A new font and new colours in one run: the font is made at the end and
  // the whole static waits for its paint.
  SkinStatic both;
  both.create(&parent, 2003, SkinStatic::TYPE_TEXT);
  both.setBounds(10, 40, 200, 20);
  ::ValidateRect(both.m_hWnd, nullptr);
  {
    VRQ::Skin::SkinningRun::Scope run;
    both.setProperty(L"textfont", L"Quenby Test");
    both.setProperty(L"textsize", L"10");
    both.setProperty(L"textcolor", L"10,20,30");
    EXPECT_FALSE(::GetUpdateRect(both.m_hWnd, &update, FALSE));
  }
  LOGFONTW font{};
  ASSERT_NE(0, ::GetObjectW(reinterpret_cast<HFONT>(both.SendMessage(WM_GETFONT)), sizeof font, &font));
  EXPECT_EQ(-10, font.lfHeight);
  ASSERT_TRUE(::GetUpdateRect(both.m_hWnd, &update, FALSE));
  EXPECT_EQ(0, update.left);
  EXPECT_EQ(0, update.top);
  EXPECT_EQ(200, update.right);
  EXPECT_EQ(20, update.bottom);
}

std::wstring textOf(CWnd& window) {
  wchar_t text[64] = {};
  ::GetWindowTextW(window.m_hWnd, text, 64);
  return text;
}

// A text static made from a preview of its element has the text and place
// at once; its text property then sets nothing when it is the recording's
// own text (a replay hands that one on), unless it says otherwise, and a
// previewed text that never arrives is gone when skinning is done.
TEST_F(StaticTest, AStaticMadeFromAPreviewHasItsTextAndPlaceAtOnce) {
  const std::wstring recorded = L"Previewed";
  VRQ::Skin::StaticPreview preview;
  preview.hasText = true;
  preview.text = recorded;
  preview.recordedText = &recorded;
  preview.hasPlace = true;
  preview.location = POINT{12, 34};
  preview.size = SIZE{56, 18};
  const std::wstring sameWords = recorded;
  struct Case {
    const std::wstring* textProperty;  // null: none arrives
    const wchar_t* shown;
    int textsSet;
  };
  const std::wstring other = L"Other";
  const Case cases[] = {{&recorded, L"Previewed", 0}, {&sameWords, L"Previewed", 1}, {&other, L"Other", 1},
                        {nullptr, L"", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.textProperty ? *c.textProperty : L"(none)");
    CountingStatic s;
    s.create(&parent, 2003, SkinStatic::TYPE_TEXT, 0, &preview);
    EXPECT_EQ(L"Previewed", textOf(s));
    const RECT place = placement(s);
    EXPECT_EQ(12, place.left);
    EXPECT_EQ(34, place.top);
    EXPECT_EQ(68, place.right);
    EXPECT_EQ(52, place.bottom);
    if (c.textProperty) s.setProperty(L"text", *c.textProperty);
    s.doneSkinning();
    EXPECT_EQ(c.shown, textOf(s));
    EXPECT_EQ(c.textsSet, s.textsSet);
    // Later texts are set as always.
    s.setProperty(L"text", L"Previewed");
    EXPECT_EQ(L"Previewed", textOf(s));
    EXPECT_EQ(c.textsSet + 1, s.textsSet);
  }
  // Only a text static takes a preview.
  SkinStatic line;
  line.create(&parent, 2004, SkinStatic::TYPE_LINE, 0, &preview);
  EXPECT_EQ(L"", textOf(line));
  EXPECT_EQ(0, placement(line).right);
}

// A replay may hand a static the text it was made with directly instead of
// as a property: the static takes only the recording's own value, only
// before any text reached it, and only once; what it takes stays shown and
// sets nothing, what it refuses is left to the text property.
TEST_F(StaticTest, AStaticTakesTheTextItWasMadeWithOnlyAsItsFirstText) {
  const std::wstring recorded = L"Previewed";
  VRQ::Skin::StaticPreview preview;
  preview.hasText = true;
  preview.text = recorded;
  preview.recordedText = &recorded;
  const std::wstring sameWords = recorded;
  const std::wstring other = L"Other";
  struct Case {
    int type;
    const std::wstring* textBefore;  // a text property given first; null: none
    const std::wstring* offered;
    bool taken;
    const wchar_t* shown;  // when skinning is done
  };
  const Case cases[] = {
      {SkinStatic::TYPE_TEXT, nullptr, &recorded, true, L"Previewed"},
      {SkinStatic::TYPE_TEXT, nullptr, &sameWords, false, L""},
      {SkinStatic::TYPE_TEXT, &other, &recorded, false, L"Other"},
      {SkinStatic::TYPE_TEXT, &recorded, &recorded, false, L"Previewed"},
      {SkinStatic::TYPE_LINE, nullptr, &recorded, false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "type " << c.type << ", before " << (c.textBefore ? "a text" : "none")
                                      << ", offered the recorded one: " << (c.offered == &recorded));
    CountingStatic s;
    s.create(&parent, 2006, c.type, 0, &preview);
    if (c.textBefore) s.setProperty(L"text", *c.textBefore);
    const int textsSet = s.textsSet;
    EXPECT_EQ(c.taken, s.takeTextMadeWith(*c.offered));
    EXPECT_EQ(textsSet, s.textsSet);
    // Taken once only.
    if (c.taken) {
      EXPECT_FALSE(s.takeTextMadeWith(recorded));
    }
    s.doneSkinning();
    EXPECT_EQ(c.shown, textOf(s));
  }
}

// The text a preview gives is looked up in the string tables once for all
// the statics made from it, and again once the tables change.
TEST_F(StaticTest, APreviewsTextFollowsTheStringTables) {
  VRQ::Data::ResourcesManager& resources = VRQ::Data::ResourcesManager::instance();
  VRQ::Skin::StaticPreview preview;
  preview.hasText = true;
  preview.text = L"PreviewTestGreeting";
  VRQTest::ScratchFolder folder;
  folder.write("Strings.properties", "PreviewTestGreeting=Hello there\n");
  folder.write("Later.properties", "PreviewTestGreeting=Hello again\n");
  auto shown = [&] {
    SkinStatic s;
    s.create(&parent, 2005, SkinStatic::TYPE_TEXT, 0, &preview);
    return textOf(s);
  };
  EXPECT_EQ(L"PreviewTestGreeting", shown());  // no such text: the key shows
  EXPECT_EQ(L"PreviewTestGreeting", shown());
  resources.loadAdditionalResourceFile(folder.path() + "/Strings.properties");
  EXPECT_EQ(L"Hello there", shown());
  EXPECT_EQ(L"Hello there", shown());
  resources.loadAdditionalResourceFile(folder.path() + "/Later.properties");
  EXPECT_EQ(L"Hello again", shown());
}

// A plain static is made by the native class and taken over once it exists;
// a kind derived from it is made through the framework and sees the
// messages of its own creation. Both end up handled by their objects.
class CreationWatchingStatic : public SkinStatic {
 public:
  int created = 0;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT) {
    ++created;
    return static_cast<int>(Default());
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CreationWatchingStatic, SkinStatic)
  ON_WM_CREATE()
END_MESSAGE_MAP()

TEST_F(StaticTest, PlainAndDerivedStaticsAreBothTheirObjectsWindows) {
  SkinStatic plain;
  make(plain, SkinStatic::TYPE_TEXT, 2001);
  CreationWatchingStatic derived;
  make(derived, SkinStatic::TYPE_TEXT, 2002);
  EXPECT_EQ(1, derived.created);
  for (SkinStatic* s : {static_cast<SkinStatic*>(&plain), static_cast<SkinStatic*>(&derived)}) {
    EXPECT_EQ(s, CWnd::FromHandlePermanent(s->m_hWnd));
    EXPECT_EQ(GetParent(s->m_hWnd), parent.m_hWnd);
    EXPECT_NE(0u, s->GetStyle() & (WS_CHILD | WS_VISIBLE | SS_NOTIFY));
    // Its messages go through the framework to the object.
    EXPECT_EQ(1, ::SendMessageW(s->m_hWnd, WM_QUERYAFXWNDPROC, 0, 0));
    s->DestroyWindow();
    EXPECT_EQ(nullptr, s->m_hWnd);
  }
}

}  // namespace
}  // namespace skinstatictest
