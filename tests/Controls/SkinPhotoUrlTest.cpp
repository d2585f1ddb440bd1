#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Misc/ResourcesManager.h"
#include "SkinTestParent.h"
#include "Controls/ComponentExceptions.h"
#include "Controls/SkinPhotoUrl.h"
#include "support/CaptureLogger.h"
#include "support/LoopbackHttpServer.h"
#include "support/ManualActionQueue.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"
#include "support/UiInput.h"

namespace skinphotourltest {
namespace {

using VRQ::UI::SkinPhotoUrl;
using VRQTest::pump;

const int kId = 1901;
const int kWidth = 100;
const int kHeight = 80;

std::string narrow(const std::wstring& s) { return std::string(s.begin(), s.end()); }

struct PhotoTest : ::testing::Test {
  VRQTest::ScratchFolder folder;
  VRQTest::ManualActionQueue queue;
  VRQTest::ComponentParent parent;
  SkinPhotoUrl photo{&queue, nullptr};

  PhotoTest() {
    photo.create(&parent, kId);
    photo.setBounds(0, 0, kWidth, kHeight);
    photo.setProperty(L"bgcolor", L"255,255,255");
    photo.setProperty(L"textfont", L"Quenby Test");
    photo.setProperty(L"textsize", L"10");
  }
  ~PhotoTest() override { queue.runAll(); }

  std::wstring png(const std::string& name, COLORREF colour, int side = 8) {
    return VRQTest::writeSolidPng(folder, name, side, side, colour);
  }
  COLORREF at(int x, int y) {
    photo.Invalidate();
    photo.UpdateWindow();
    return VRQTest::pixelOf(photo, x, y);
  }
  // The rows of column x darkened over white.
  std::vector<int> bandRows(int x) {
    photo.Invalidate();
    photo.UpdateWindow();
    std::vector<int> rows;
    for (int y = 0; y < kHeight; ++y)
      if (VRQTest::pixelOf(photo, x, y) == RGB(152, 152, 152)) rows.push_back(y);
    return rows;
  }
  void clickAt(int x, int y) {
    VRQTest::clickAt(photo.m_hWnd, POINT{x, y});
    pump();
  }
  int commands(int code) {
    int n = 0;
    for (const auto& c : parent.commands) n += c.id == kId && c.code == code;
    return n;
  }
};

TEST_F(PhotoTest, TheBandDarkensThePictureHalfwayToGrey) {
  // No text, no icons: a band of two rows, five above the bottom edge.
  EXPECT_EQ(bandRows(50), (std::vector<int>{73, 74}));
  EXPECT_EQ(at(50, 75), RGB(255, 255, 255));
  photo.setProperty(L"bgcolor", L"0,0,0");
  EXPECT_EQ(at(50, 73), RGB(25, 25, 25));

  photo.setProperty(L"overlayenabled", L"false");
  EXPECT_EQ(at(50, 73), RGB(0, 0, 0));
}

TEST_F(PhotoTest, TheBandFitsItsTextAndFollowsTheFontSize) {
  photo.setText(L"Ann");
  EXPECT_EQ(bandRows(0).size(), 12u);  // ten-pixel text and a row above and below
  EXPECT_EQ(bandRows(0).back(), 74);
  photo.setProperty(L"textsize", L"20");
  EXPECT_EQ(bandRows(0).size(), 22u);
  // The text itself is white, centred in the band.
  int whiteColumns = 0;
  for (int x = 0; x < kWidth; ++x) whiteColumns += at(x, 64) == RGB(255, 255, 255);
  EXPECT_GT(whiteColumns, 0);
  EXPECT_EQ(at(2, 64), RGB(152, 152, 152));
}

TEST_F(PhotoTest, PresenceCodesChooseTheirIcons) {
  const char* names[] = {"unknownimage", "unavailableimage", "awayimage", "connectedimage", "activeavailableimage",
                         "activeonphoneimage", "voicemailimage", "questionimage", "pendingimage"};
  std::vector<std::wstring> files;
  for (int i = 0; i < 9; ++i) {
    files.push_back(png(std::string(names[i]) + ".png", RGB(i * 20, 0, 0)));
    photo.setProperty(std::wstring(names[i], names[i] + strlen(names[i])), files.back());
  }
  std::wstring list;
  std::vector<std::wstring> entries;
  for (int i = 0; i < 11; ++i) {
    entries.push_back(png("entry" + std::to_string(i) + ".png", RGB(0, i * 20, 0)));
    list += (i ? L"\n" : L"") + entries.back();
  }
  struct Case {
    int code;
    std::wstring expected;
  } cases[] = {{0, files[0]},  {1, files[1]},    {2, files[2]},    {3, files[3]},  {4, files[4]},
               {5, files[5]},  {6, files[6]},    {7, files[7]},    {8, files[8]},  {9, files[0]},
               {21, files[0]}, {-1, files[0]},   {10, L""},        {15, L""}};
  for (const Case& c : cases) {
    photo.setStatusImage(c.code);
    EXPECT_EQ(photo.chooseStatusImage().getFilename(), c.expected.empty() ? files[0] : c.expected) << c.code;
  }
  photo.setProperty(L"imagelist", list);
  for (int code = 10; code <= 20; ++code) {
    photo.setStatusImage(code);
    EXPECT_EQ(photo.chooseStatusImage().getFilename(), entries[static_cast<size_t>(code - 10)]) << code;
  }
  photo.setStatusImage(21);
  EXPECT_EQ(photo.chooseStatusImage().getFilename(), files[0]);
}

TEST_F(PhotoTest, AnImageListOfTwelveFailsButKeepsItsEntries) {
  VRQTest::ScopedCapture capture;
  std::wstring list;
  for (int i = 0; i < 12; ++i) list += (i ? L"\n" : L"") + png("e" + std::to_string(i) + ".png", RGB(0, 0, i));
  try {
    photo.setProperty(L"imagelist", list);
    FAIL() << "twelve images accepted";
  } catch (const VRQ::UI::InvalidPropertyValueException& e) {
    EXPECT_STREQ(e.what(), "Too many images specified");
  }
  EXPECT_TRUE(capture.logger().contains("Throwing InvalidPropertyValueException(\"Too many images specified\")"));
  photo.setStatusImage(20);
  EXPECT_EQ(photo.chooseStatusImage().getFilename(), folder.wfile("e10.png"));

  EXPECT_THROW(photo.setProperty(L"awayimage", folder.wfile("missing.png")), VRQ::UI::InvalidPropertyValueException);
  EXPECT_TRUE(capture.logger().contains("Could not load image file " + folder.file("missing.png")));
}

TEST_F(PhotoTest, TheIconIsCentredWithItsTextAndAQuestionClickIsReported) {
  photo.setProperty(L"questionimage", png("question.png", RGB(0, 0, 255), 10));
  photo.setProperty(L"connectedimage", png("connected.png", RGB(0, 255, 0), 10));
  photo.setStatusImage(SkinPhotoUrl::STATUS_QUESTION);
  // Alone in the band, the icon and its gap are centred: 13 of 100.
  EXPECT_EQ(at(45, 69), RGB(0, 0, 255));
  RECT icon = photo.getStatusIconRect();
  EXPECT_EQ(icon.left, 44);
  EXPECT_EQ(icon.right - icon.left, 13);
  // A long name is cut to what fits beside the icon: "Maximilian A..."
  // (80) and the icon (13) leave 7 pixels, half of them on the left.
  photo.setText(L"Maximilian Alexander Fitzgerald");
  EXPECT_EQ(at(5, 69), RGB(0, 0, 255));
  icon = photo.getStatusIconRect();
  EXPECT_EQ(icon.left, 4);

  // Clicks apart from each other, so that none is a double click.
  clickAt(5, 66);
  EXPECT_EQ(commands(SkinPhotoUrl::QUESTION_CLICKED), 1);
  photo.setStatusImage(SkinPhotoUrl::STATUS_CONNECTED);
  at(0, 0);
  clickAt(12, 72);
  EXPECT_EQ(parent.commands.size(), 1u);
}

TEST_F(PhotoTest, WithTheClickActionAClickElsewhereIsAButtonClick) {
  photo.setProperty(L"image", png("add.png", RGB(255, 128, 0), 10));
  clickAt(50, 20);
  EXPECT_TRUE(parent.commands.empty());
  photo.enableClickAction();
  EXPECT_EQ(at(kWidth / 2, 69), RGB(255, 128, 0));  // the click image alone, centred
  clickAt(20, 40);
  EXPECT_EQ(commands(BN_CLICKED), 1);
  // A release without a press on the control is no click.
  photo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 20));
  EXPECT_EQ(commands(BN_CLICKED), 1);
  photo.disableClickAction();
  clickAt(80, 10);
  EXPECT_EQ(commands(BN_CLICKED), 1);
}

TEST_F(PhotoTest, WithoutTheStatusIconTheLeftPartIsNoIcon) {
  photo.setProperty(L"questionimage", png("question.png", RGB(0, 0, 255), 10));
  photo.setStatusImage(SkinPhotoUrl::STATUS_QUESTION);
  photo.setProperty(L"showstatusicon", L"false");
  photo.enableClickAction();
  EXPECT_NE(at(4, 69), RGB(0, 0, 255));
  clickAt(4, 72);
  EXPECT_EQ(commands(SkinPhotoUrl::QUESTION_CLICKED), 0);
  EXPECT_EQ(commands(BN_CLICKED), 1);
}

TEST(PhotoTextTest, ATextTooWideIsCutToAPrefixWithDots) {
  VRQTest::ComponentParent parent;
  CClientDC dc(&parent);
  LOGFONTW lf = {};
  lf.lfHeight = -10;
  wcscpy(lf.lfFaceName, L"Quenby Test");
  CFont font;
  font.CreateFontIndirect(&lf);
  dc.SelectObject(&font);
  struct Case {
    std::wstring text;
    int available;
    std::wstring shown;
  } cases[] = {
      {L"ABCDEFGHIJ", 30, L"A..."},     // "AB... " is 30 wide: not narrower
      {L"ABCDEFGHIJ", 31, L"AB..."},
      {L"ABCDEFGHIJ", 50, L"ABCDEFGHIJ"},  // fits
      {L"ABCDEFGHIJ", 0, L"ABCDEFGHIJ"},   // no room at all: left whole
      {L"ABCDEFGHIJ", 20, L"ABCDEFGHIJ"},  // not even one letter and the dots
  };
  for (const Case& c : cases) {
    RECT r = {0, 0, 0, 0};
    DrawTextW(dc.m_hDC, c.text.c_str(), static_cast<int>(c.text.size()), &r, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(SkinPhotoUrl::shortenText(dc.m_hDC, c.text, c.available, r), c.shown) << c.available;
  }
}

TEST_F(PhotoTest, ResetEmptiesTheBandButKeepsQuestionAndPendingIcons) {
  photo.setProperty(L"questionimage", png("question.png", RGB(0, 0, 255)));
  photo.setProperty(L"awayimage", png("away.png", RGB(0, 255, 0)));
  photo.setText(L"Ann");
  photo.setStatusImage(2);
  photo.enableClickAction();
  photo.setProperty(L"overlayenabled", L"false");
  photo.resetProperties();
  EXPECT_EQ(photo.getText(), L"");
  EXPECT_EQ(photo.getStatusImage(), 0);
  photo.setStatusImage(2);
  EXPECT_FALSE(photo.chooseStatusImage().isLoaded());
  photo.setStatusImage(7);
  EXPECT_TRUE(photo.chooseStatusImage().isLoaded());

  VRQTest::ScopedCapture capture;
  photo.SendMessage(WM_SETFONT, 12345, TRUE);
  EXPECT_TRUE(capture.logger().contains("Invalid font"));
}

TEST_F(PhotoTest, ThePictureComesThroughTheUrlImagePath) {
  const std::string red = VRQTest::readFile(narrow(png("red.png", RGB(255, 0, 0), kWidth)));
  VRQTest::LoopbackHttpServer server([&](VRQTest::HttpExchange& x) { x.respond(200, red); });
  const std::string url = server.url("/photo.png");
  photo.setProperty(L"urlimage", std::wstring(url.begin(), url.end()));
  ASSERT_TRUE(queue.waitForFunctors(1));
  queue.runAll();
  EXPECT_EQ(at(50, 20), RGB(255, 0, 0));
  EXPECT_EQ(at(50, 73), RGB(152, 25, 25));

  // Local files are not fetched for a photo, whatever its URL says.
  photo.setProperty(L"defaultimage", png("default.png", RGB(0, 0, 200), kWidth));
  photo.setUrlImage(L"");
  photo.setProperty(L"urlimage", L"file://" + folder.wfile("red.png"));
  ASSERT_TRUE(queue.waitForFunctors(1));
  queue.runAll();
  EXPECT_EQ(at(50, 20), RGB(0, 0, 200));
}

}  // namespace
}  // namespace skinphotourltest
