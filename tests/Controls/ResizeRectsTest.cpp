#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Controls/ComponentExceptions.h"
#include "Controls/FrameHitRect.h"

namespace VRQ {
namespace UI {
namespace {

struct Expected {
  LONG l, t, r, b;
  int kind;
};

void expectRects(const std::vector<FrameHitRect>& got, const std::vector<Expected>& want) {
  ASSERT_EQ(want.size(), got.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(want[i].l, got[i].rect.left);
    EXPECT_EQ(want[i].t, got[i].rect.top);
    EXPECT_EQ(want[i].r, got[i].rect.right);
    EXPECT_EQ(want[i].b, got[i].rect.bottom);
    EXPECT_EQ(want[i].kind, got[i].kind);
  }
}

TEST(ResolveRelativeRectTest, NegativeCoordinatesCountFromTheFarEdge) {
  const RECT area = {10, 20, 209, 119};
  struct Case {
    RECT in;
    RECT out;
  } cases[] = {
      {{0, 0, -1, 20}, {10, 20, 209, 40}},
      {{-6, -6, -1, -1}, {204, 114, 209, 119}},
      {{5, 5, 10, 10}, {15, 25, 20, 30}},
      {{0, -21, 30, -1}, {10, 99, 40, 119}},
  };
  for (const Case& c : cases) {
    RECT out;
    resolveRelativeRect(out, area, c.in);
    EXPECT_EQ(c.out.left, out.left);
    EXPECT_EQ(c.out.top, out.top);
    EXPECT_EQ(c.out.right, out.right);
    EXPECT_EQ(c.out.bottom, out.bottom);
  }
}

TEST(FrameRectsParserTest, ReadsEveryRectangleOfTheList) {
  struct Case {
    std::wstring value;
    std::vector<Expected> want;
  } cases[] = {
      {L"(0,0,-1,20)", {{0, 0, -1, 20, HIT_MOVE}}},
      {L"(0,0,-1,20),(1,2,3,4)", {{0, 0, -1, 20, HIT_MOVE}, {1, 2, 3, 4, HIT_MOVE}}},
      {L" ( 1, 2, 3, 4 ) , (5,6,7,8)", {{1, 2, 3, 4, HIT_MOVE}, {5, 6, 7, 8, HIT_MOVE}}},
      // No comma after a rectangle ends the list.
      {L"(1,2,3,4)(5,6,7,8)", {{1, 2, 3, 4, HIT_MOVE}}},
      {L"", {}},
      {L"1,2,3,4", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value.begin(), c.value.end()));
    std::vector<FrameHitRect> got;
    parseFrameRects(c.value, HIT_MOVE, got);
    expectRects(got, c.want);
  }
}

TEST(FrameRectsParserTest, BadListsThrowAndKeepWhatWasRead) {
  const wchar_t* bad[] = {L"(1,2,3,4", L"1)(2", L"(1,2,3,4),(5,6,7,8", L"(1,2,3)"};
  for (const wchar_t* value : bad) {
    SCOPED_TRACE(std::wstring(value).size());
    std::vector<FrameHitRect> got = {FrameHitRect{{9, 9, 9, 9}, HIT_MAXIMIZE}};
    EXPECT_THROW(parseFrameRects(value, HIT_MAXIMIZE, got), InvalidPropertyValueException);
    EXPECT_FALSE(got.empty());
    EXPECT_EQ(9, got[0].rect.left);
  }
  std::vector<FrameHitRect> got;
  EXPECT_THROW(parseFrameRects(L"(1,2,3,4),(5,6,7,8", HIT_MOVE, got), InvalidPropertyValueException);
  expectRects(got, {{1, 2, 3, 4, HIT_MOVE}});
}

TEST(FrameResizeRectsParserTest, KindsByName) {
  struct Case {
    std::wstring value;
    std::vector<Expected> want;
  } cases[] = {
      {L"[(0,0,5,5),TOP-LEFT]", {{0, 0, 5, 5, HIT_TOP_LEFT}}},
      {L"[(0,0,-1,5), top ]", {{0, 0, -1, 5, HIT_TOP}}},
      {L"[(-6,0,-1,5),top-right],[(0,5,5,-6),left]",
       {{-6, 0, -1, 5, HIT_TOP_RIGHT}, {0, 5, 5, -6, HIT_LEFT}}},
      {L"[(-6,5,-1,-6),Right] , [(0,-6,5,-1),bottom-left],[(5,-6,-6,-1),bottom],[(-6,-6,-1,-1),Bottom-Right]",
       {{-6, 5, -1, -6, HIT_RIGHT},
        {0, -6, 5, -1, HIT_BOTTOM_LEFT},
        {5, -6, -6, -1, HIT_BOTTOM},
        {-6, -6, -1, -1, HIT_BOTTOM_RIGHT}}},
      {L"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value.begin(), c.value.end()));
    std::vector<FrameHitRect> got;
    parseFrameResizeRects(c.value, got);
    expectRects(got, c.want);
  }
}

TEST(FrameResizeRectsParserTest, MalformedGroupsThrowAndKeepWhatWasRead) {
  const wchar_t* bad[] = {
      L"[(0,0,5,5),middle]",  // unknown kind
      L"[(0,0,5,5)]",         // no kind
      L"[(0,0,5,5),left",     // no closing bracket
      L"[0,0,5,5),left]",     // no opening parenthesis
      L"([0,0,5,5),left]",    // out of order
      L"[(0,0,5,5,left]",     // no closing parenthesis before the bracket
      L"[(0,0,5),left]",      // three numbers
      L"[(0,0,5,5),]",        // empty kind
  };
  for (const wchar_t* value : bad) {
    SCOPED_TRACE(std::string(value, value + std::wstring(value).size()));
    std::vector<FrameHitRect> got;
    EXPECT_THROW(parseFrameResizeRects(value, got), InvalidPropertyValueException);
  }
  std::vector<FrameHitRect> got;
  EXPECT_THROW(parseFrameResizeRects(L"[(1,2,3,4),left],[(0,0,5,5),middle]", got), InvalidPropertyValueException);
  expectRects(got, {{1, 2, 3, 4, HIT_LEFT}});
}

}  // namespace
}  // namespace UI
}  // namespace VRQ
