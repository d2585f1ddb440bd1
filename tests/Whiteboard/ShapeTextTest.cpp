// The lines of shape text: what the writer makes, what the reader makes of
// a line, and shapes that survive any number of trips through the text.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Controller/Whiteboard/WhiteboardShapeReader.h"
#include "Controller/Whiteboard/WhiteboardXmlWriter.h"
#include "WhiteboardModel/GraphicShapes.h"

namespace shapetexttest {
namespace {

using namespace VRQ::Data;
using VRQ::Controller::parseGraphicObject;
using VRQ::Controller::shapeLine;

// Checks the text form of whiteboard shapes in both directions: shapes built in memory go through
// shapeLine and are compared with expected text, and handwritten lines go through
// parseGraphicObject and are compared value by value. The round-trip test joins the two, feeding
// the writer's output back to the reader ten times. Coordinates travel as fractions, by default of
// an area 500 wide and 366 high. Accepted ids push the process-wide counter forward, so tests of
// the counter read nextId() first and compare with that.
const int kBlack = static_cast<int>(0xFF000000u);
// Colours hold alpha in the top byte, then red, green and blue; as a signed int this one is
// -65536, the number the shape line carries.
const int kRed = static_cast<int>(0xFFFF0000u);

std::unique_ptr<GraphicObject> read(const std::string& line) {
  return std::unique_ptr<GraphicObject>(parseGraphicObject(line));
}

template <class T>
T* as(const std::unique_ptr<GraphicObject>& object) {
  return dynamic_cast<T*>(object.get());
}

// Draws a shape here as the mouse would: pressed at the first point, dragged to the second.
template <class T, class... Args>
std::unique_ptr<T> drawn(int x1, int y1, int x2, int y2, Args... args) {
  auto shape = std::make_unique<T>(x1, y1, args...);
  // move takes the distance dragged, not the target: from (100, 50) to (250, 200) is a move by
  // (150, 150).
  shape->move(x2 - x1, y2 - y1);
  shape->deselect();
  return shape;
}

TEST(WhiteboardShapeText, TheWriterMakesTheLineOfEachKind) {
  // In the tail below, 100/500 gives 0.200000, 50/366 gives 0.136612, 250/500 gives 0.500000 and
  // 200/366 gives 0.546448.
  auto rect = drawn<GraphicRect>(100, 50, 250, 200, kRed, 3, true);
  const std::string tail =
      " select=\"NOT_SELECTED\" sizex=\"500.000000\" sizey=\"366.000000\" color=\"-65536\" width=\"3\" "
      "startx=\"0.200000\" starty=\"0.136612\" endx=\"0.500000\" endy=\"0.546448\"/>";
  const std::string id = std::to_string(rect->getId());
  EXPECT_EQ("<Rectangle name=\"comm_final#" + id + "\"" + tail, shapeLine(*rect));
  rect->markDeleted();
  // Deletion changes only the name, which gains the prefix Delete#; the id stays readable, so the
  // receiver can tell which shape to remove.
  EXPECT_EQ("<Rectangle name=\"Delete#comm_final#" + id + "\"" + tail, shapeLine(*rect));

  // The last argument is the outline flag and it selects the tag: false gives Blob, SolidRect and
  // SolidPoly, true gives Oval and Rectangle. A find result of 0 means the line starts with that
  // tag.
  EXPECT_EQ(0u, shapeLine(*drawn<GraphicOval>(0, 0, 5, 5, kRed, 1, false)).find("<Blob "));
  EXPECT_EQ(0u, shapeLine(*drawn<GraphicOval>(0, 0, 5, 5, kRed, 1, true)).find("<Oval "));
  EXPECT_EQ(0u, shapeLine(*drawn<GraphicRect>(0, 0, 5, 5, kRed, 1, false)).find("<SolidRect "));
  GraphicPoly poly(0, 0, kRed, 1, false);
  poly.addPoint(500, 366);
  const std::string polyLine = shapeLine(poly);
  EXPECT_EQ(0u, polyLine.find("<SolidPoly "));
  EXPECT_NE(std::string::npos, polyLine.find(" px0=\"0.000000\" py0=\"0.000000\" px1=\"1.000000\" py1=\"1.000000\"/>"));
}

struct ReadCase {
  const char* line;
  const char* kind;  // null: no shape
  int id;
  GraphicPoint start;
  GraphicPoint end;
};

TEST(WhiteboardShapeText, TheReaderTakesEachLineAsItsExampleSays) {
  // Tags match regardless of letter case, blanks around the equals sign and missing quotes are
  // accepted, and an absent or non-numeric coordinate counts as 0. sizex replaces the default
  // width, so 0.5 of 1000 is pixel 500, while 0.5 of the default height is 183. An id ends at the
  // first non-digit, so 12px gives 12. An unclosed quote or an unknown tag yields no shape.
  const ReadCase cases[] = {
      {"<line name=\"comm_final#3\" startx=\"0.1\"/>", "line", 3, {50, 0}, {0, 0}},
      {"<Oval name=\"comm_final#1\" sizex=\"1000\" startx=\"0.5\"/>", "oval", 1, {500, 0}, {0, 0}},
      {"<RECTANGLE name = \"comm_final#4\" startx=0.2 starty=\"0.5\" endx=\"0.4\"  endy='x'/>", "rect", 4,
       {100, 183}, {200, 0}},
      {"<Blob name=\"Delete#comm_final#9\" endx=\"1\" endy=\"1\">", "oval", 9, {0, 0}, {500, 366}},
      {"  <SolidRect   name=\"comm_final#12px\"  />  ", "rect", 12, {0, 0}, {0, 0}},
      {"<Line name=\"comm_final#5\" startx=\"0.1/>", nullptr, 0, {}, {}},
      {"<Star name=\"comm_final#5\"/>", nullptr, 0, {}, {}},
      {"no shape at all", nullptr, 0, {}, {}},
      {"clear", nullptr, 0, {}, {}},
      {"", nullptr, 0, {}, {}},
  };
  for (const ReadCase& c : cases) {
    auto shape = read(c.line);
    if (c.kind == nullptr) {
      EXPECT_EQ(nullptr, shape) << c.line;
      continue;
    }
    ASSERT_NE(nullptr, shape) << c.line;
    EXPECT_EQ(c.id, shape->getId()) << c.line;
    const std::string kind = c.kind;
    if (kind == "line") {
      ASSERT_NE(nullptr, as<GraphicLine>(shape)) << c.line;
      EXPECT_EQ(c.start, as<GraphicLine>(shape)->getStart()) << c.line;
      EXPECT_EQ(c.end, as<GraphicLine>(shape)->getEnd()) << c.line;
    } else {
      ASSERT_NE(nullptr, as<GraphicRect>(shape)) << c.line;
      // An oval passes the cast to GraphicRect as well, so only the cast to GraphicOval tells the
      // two apart.
      EXPECT_EQ(kind == "oval", as<GraphicOval>(shape) != nullptr) << c.line;
      EXPECT_EQ(c.start, as<GraphicRect>(shape)->getStart()) << c.line;
      EXPECT_EQ(c.end, as<GraphicRect>(shape)->getEnd()) << c.line;
    }
  }
  EXPECT_TRUE(read("<Blob name=\"Delete#comm_final#9\"/>")->isDeleted());
  EXPECT_FALSE(as<GraphicRect>(read("<Blob name=\"comm_final#9\"/>"))->isOutline());
}

TEST(WhiteboardShapeText, APolygonReadsItsPointsUpToTheFirstGapAndAtMostThirty) {
  // px2 has no py2, so reading ends after points 0 and 1, and the complete pair px3, py3 is not
  // taken.
  auto gap = read("<Polygon name=\"comm_final#2\" px0=\"0.1\" py0=\"0\" px1=\"0.2\" py1=\"0\" px2=\"0.3\" "
                  "px3=\"0.4\" py3=\"0\"/>");
  ASSERT_NE(nullptr, as<GraphicPoly>(gap));
  EXPECT_EQ(2, as<GraphicPoly>(gap)->getPointCount());

  std::string line = "<SolidPoly name=\"comm_final#2\"";
  for (int i = 0; i < 31; ++i) line += " px" + std::to_string(i) + "=\"0.01\" py" + std::to_string(i) + "=\"0\"";
  auto full = read(line + "/>");
  ASSERT_NE(nullptr, as<GraphicPoly>(full));
  EXPECT_EQ(30, as<GraphicPoly>(full)->getPointCount());
  EXPECT_FALSE(as<GraphicPoly>(full)->isOutline());
}

TEST(WhiteboardShapeText, AReceivedIdMovesTheLocalCounterPastIt) {
  const int next = GraphicObject::nextId();
  read("<Line name=\"comm_final#" + std::to_string(next + 40) + "\"/>");
  EXPECT_EQ(next + 41, GraphicObject::nextId());
  // An id below the counter must not move it back, or a later local shape would reuse an id
  // already taken.
  read("<Line name=\"comm_final#" + std::to_string(next) + "\"/>");
  EXPECT_EQ(next + 41, GraphicObject::nextId());
  GraphicLine local(0, 0, kBlack, 1);
  EXPECT_EQ(next + 41, local.getId());
}

TEST(WhiteboardShapeText, AnIdBeyondTheBoundYieldsNoShapeAndLeavesTheCounter) {
  const int next = GraphicObject::nextId();
  // The largest id taken is 2000000000. These are the unsigned value that turns into -1 when cut
  // to 32 bits, the largest signed one, whose successor would overflow, a negative id, the first
  // id above the bound, and a number too long for 64 bits.
  for (const char* id : {"4294967295", "2147483647", "-1", "2000000001", "99999999999999999999"}) {
    EXPECT_EQ(nullptr, read(std::string("<Line name=\"comm_final#") + id + "\"/>")) << id;
    EXPECT_EQ(next, GraphicObject::nextId()) << id;
  }
  // A large id is taken, but only one well below the bound moves the counter,
  // so that this side's own ids stay ids the other side takes.
  auto large = read("<Line name=\"comm_final#2000000000\"/>");
  ASSERT_NE(nullptr, large);
  EXPECT_EQ(2000000000, large->getId());
  EXPECT_EQ(next, GraphicObject::nextId());
  // Accepting an id moves the counter of this whole process: one well below the bound.
  auto accepted = read("<Line name=\"comm_final#123456789\"/>");
  ASSERT_NE(nullptr, accepted);
  EXPECT_EQ(123456790, GraphicObject::nextId());
}

TEST(WhiteboardShapeText, ALineWithoutNameColourOrWidthGetsDefaults) {
  const int next = GraphicObject::nextId();
  auto shape = read("<Rectangle startx=\"0.1\"/>");
  ASSERT_NE(nullptr, shape);
  EXPECT_EQ(next, shape->getId());
  EXPECT_EQ(kBlack, shape->getColor());
  EXPECT_EQ(1, shape->getWidth());
  // A name without the comm_final# prefix is treated like a missing one: the 3 is ignored and the
  // next local id is used.
  auto other = read("<Rectangle name=\"someone#3\"/>");
  EXPECT_EQ(next + 1, other->getId());
}

TEST(WhiteboardShapeText, ColourAndWidthAreReadAsStrtolReadsThem) {
  // strtol stops at the first character that is no digit, so the colour is -16711936, opaque
  // green, and the width 3.
  auto shape = read("<Line name=\"comm_final#1\" color=\"-16711936abc\" width=\"3px\"/>");
  EXPECT_EQ(static_cast<int>(0xFF00FF00u), shape->getColor());
  EXPECT_EQ(3, shape->getWidth());
  // A width that is present but has no digits reads as 0, while a missing width becomes 1.
  EXPECT_EQ(0, read("<Line name=\"comm_final#1\" width=\"abc\"/>")->getWidth());
}

TEST(WhiteboardShapeText, CoordinatesOutsideThePixelRangeYieldNoShape) {
  // -5000000 times the width of 500 is -2500000000, below what a 32-bit int holds; the others are
  // too large, infinite or no number.
  for (const char* value : {"1e300", "nan", "inf", "-5000000"}) {
    EXPECT_EQ(nullptr, read(std::string("<Line name=\"comm_final#1\" startx=\"") + value + "\"/>")) << value;
  }
}

// Every kind, with texts that hold the characters the line itself uses.
std::vector<std::unique_ptr<GraphicObject>> everyKind() {
  std::vector<std::unique_ptr<GraphicObject>> shapes;
  shapes.push_back(drawn<GraphicLine>(3, 99, 1013, 311, kRed, 2));
  shapes.push_back(drawn<GraphicRect>(100, 50, 250, 200, kBlack, 3, true));
  shapes.push_back(drawn<GraphicRect>(-20, 365, 7, 1, kBlack, 1, false));
  shapes.push_back(drawn<GraphicOval>(11, 13, 17, 19, kRed, 5, true));
  shapes.push_back(drawn<GraphicOval>(1001, 733, 23, 29, kRed, 4, false));
  auto poly = std::make_unique<GraphicPoly>(1, 1, kBlack, 2, true);
  // The constructor set point 0, so starting at 1 gives kMaxPoints points in all; the remainders
  // keep them inside the area, for example i = 7 gives (259, 6).
  for (int i = 1; i < GraphicPoly::kMaxPoints; ++i) poly->addPoint(i * 37 % 499, i * 53 % 365);
  poly->deselect();
  shapes.push_back(std::move(poly));
  auto solid = std::make_unique<GraphicPoly>(40, 50, kRed, 1, false);
  solid->addPoint(60, 100);
  solid->deselect();
  shapes.push_back(std::move(solid));
  // The third text looks like the end of a shape line. The fourth looks like an escaped quote and
  // must come back unchanged, which needs the ampersand itself to be escaped.
  for (const wchar_t* content : {L"plain", L"say \"hi\" & go", L"a=\"b\" c/>", L"&quot; stays", L"Grüße €"}) {
    auto text = std::make_unique<GraphicText>(123, 77, kBlack);
    text->setText(content, 55, 13);
    text->deselect();
    shapes.push_back(std::move(text));
  }
  return shapes;
}

TEST(WhiteboardShapeText, EveryKindKeepsEveryCoordinateOverManyRoundTrips) {
  for (auto& original : everyKind()) {
    const std::string first = shapeLine(*original);
    std::string line = first;
    // Six decimals cannot hold each fraction exactly: y = 50 is written as 0.136612, and 366 times
    // that is 49.999992. Cutting instead of rounding would give 49, and further trips could lose
    // more.
    for (int trip = 0; trip < 10; ++trip) {
      auto copy = read(line);
      ASSERT_NE(nullptr, copy) << line;
      line = shapeLine(*copy);
    }
    EXPECT_EQ(first, line);
    auto copy = read(line);
    EXPECT_EQ(original->getId(), copy->getId());
    EXPECT_EQ(original->getColor(), copy->getColor());
    EXPECT_EQ(original->getWidth(), copy->getWidth());
    EXPECT_EQ(original->getExtentX(), copy->getExtentX()) << line;
    EXPECT_EQ(original->getExtentY(), copy->getExtentY()) << line;
    if (auto* text = dynamic_cast<GraphicText*>(original.get())) {
      EXPECT_EQ(text->getText(), as<GraphicText>(copy)->getText()) << line;
      EXPECT_EQ(text->getOrigin(), as<GraphicText>(copy)->getOrigin());
    }
    if (auto* poly = dynamic_cast<GraphicPoly*>(original.get())) {
      // Ends the test when the counts differ, so that the loop never asks the copy for a point it
      // lacks.
      ASSERT_EQ(poly->getPointCount(), as<GraphicPoly>(copy)->getPointCount());
      for (int i = 0; i < poly->getPointCount(); ++i) EXPECT_EQ(poly->getPoint(i), as<GraphicPoly>(copy)->getPoint(i));
    }
    if (auto* rect = dynamic_cast<GraphicRect*>(original.get())) {
      EXPECT_EQ(rect->getStart(), as<GraphicRect>(copy)->getStart()) << line;
      EXPECT_EQ(rect->getEnd(), as<GraphicRect>(copy)->getEnd()) << line;
    }
    if (auto* l = dynamic_cast<GraphicLine*>(original.get())) {
      EXPECT_EQ(l->getStart(), as<GraphicLine>(copy)->getStart()) << line;
      EXPECT_EQ(l->getEnd(), as<GraphicLine>(copy)->getEnd()) << line;
    }
  }
}

TEST(WhiteboardShapeText, ATextWithAQuoteFromAPeerThatDoesNotEscapeIsCutAtTheQuote) {
  // The value ends at the quote before hi, and the leftover words do not keep the reader from
  // giving a shape.
  auto text = read("<Text name=\"comm_final#1\" endx=\"0.1\" endy=\"0.1\" string=\"say \"hi\" now\"/>");
  ASSERT_NE(nullptr, as<GraphicText>(text));
  EXPECT_EQ(L"say ", as<GraphicText>(text)->getText());
}

TEST(WhiteboardShapeText, BackgroundColourLines) {
  EXPECT_EQ("bgcolor -1", VRQ::Controller::backgroundColorLine(255, 255, 255));
  EXPECT_EQ("bgcolor -16777216", VRQ::Controller::backgroundColorLine(0, 0, 0));
  struct Case {
    const char* line;
    bool read;
    int red, green, blue;
  } cases[] = {{"bgcolor -16711936", true, 0, 255, 0},
               {"bgcolor    -65536", true, 255, 0, 0},
               {"bgcolor green", true, 0, 0, 0},
               {"bgcolor", false, 9, 9, 9},
               {"bgcolor    ", false, 9, 9, 9}};
  for (const Case& c : cases) {
    // 9 is a marker: where reading fails, all three values must come back untouched. The word
    // green reads as the number 0, which is black, and counts as success.
    int red = 9, green = 9, blue = 9;
    EXPECT_TRUE(VRQ::Controller::isBackgroundColorLine(c.line));
    EXPECT_EQ(c.read, VRQ::Controller::readBackgroundColorLine(c.line, red, green, blue)) << c.line;
    EXPECT_EQ(c.red, red) << c.line;
    EXPECT_EQ(c.green, green) << c.line;
    EXPECT_EQ(c.blue, blue) << c.line;
  }
}

}  // namespace
}  // namespace shapetexttest
