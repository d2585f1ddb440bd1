#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FakeSkinWindows.h"
#include "Skin/ComponentExceptions.h"
#include "Skin/PropertyMarshaller.h"
#include "Skin/SkinManager.h"
#include "support/CaptureLogger.h"

using VRQ::Skin::PropertyMarshaller;
using namespace VRQ::Skin;

namespace {

// Sets the skin manager's event listener for a test and takes it away again.
class ScopedListener {
 public:
  explicit ScopedListener(VRQ::Skin::ISkinManagerEventListener* listener) {
    SkinManager::instance().setEventListener(listener);
  }
  ~ScopedListener() { SkinManager::instance().setEventListener(nullptr); }
};

std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// Reads `text` into a destination that starts as `start` and prints what it
// holds afterwards; a refused value prints "fail" and what was stored before
// the failure.
template <class T>
std::function<std::string(const std::wstring&)> reader(T start, std::function<std::string(const T&)> print) {
  return [start, print](const std::wstring& text) {
    T dest = start;
    try {
      PropertyMarshaller::unmarshalProperty(text, dest);
    } catch (const VRQ::UI::InvalidPropertyValueException& e) {
      EXPECT_STREQ(e.what(), "Unable to parse property value");
      return "fail " + print(dest);
    }
    return print(dest);
  };
}

template <class... Ints>
std::string ints(Ints... values) {
  std::ostringstream out;
  const char* separator = "";
  for (long long v : {static_cast<long long>(values)...}) {
    out << separator << v;
    separator = " ";
  }
  return out.str();
}

std::string items(const std::vector<std::wstring>& list) {
  std::string out = "[";
  for (std::size_t i = 0; i < list.size(); ++i) out += (i ? "|" : "") + narrow(list[i]);
  return out + "]";
}

const auto kInt = reader<int>(-7, [](const int& v) { return ints(v); });
const auto kUnsigned = reader<unsigned int>(7u, [](const unsigned int& v) { return ints(v); });
const auto kWord = reader<std::wstring>(L"was", [](const std::wstring& v) { return narrow(v); });
const auto kBool = reader<bool>(false, [](const bool& v) { return std::string(v ? "true" : "false"); });
const auto kPoint = reader<POINT>(POINT{-7, -7}, [](const POINT& v) { return ints(v.x, v.y); });
const auto kSize = reader<SIZE>(SIZE{-7, -7}, [](const SIZE& v) { return ints(v.cx, v.cy); });
const auto kRect =
    reader<RECT>(RECT{-7, -7, -7, -7}, [](const RECT& v) { return ints(v.left, v.top, v.right, v.bottom); });
const auto kColor = reader<Color>(Color{-7, -7, -7}, [](const Color& v) { return ints(v.red, v.green, v.blue); });
const auto kSingleAnchor = reader<SingleAnchor>(SingleAnchor(-7), [](const SingleAnchor& v) { return ints(v); });
const auto kAnchor = reader<Anchor>(Anchor{-7}, [](const Anchor& v) { return ints(v.value); });
const auto kHorizontal =
    reader<HorizontalAlignment>(HorizontalAlignment(-7), [](const HorizontalAlignment& v) { return ints(v); });
const auto kVertical =
    reader<VerticalAlignment>(VerticalAlignment(-7), [](const VerticalAlignment& v) { return ints(v); });
const auto kAlignment = reader<Alignment>(Alignment{VerticalAlignment(-7), HorizontalAlignment(-7)},
                                          [](const Alignment& v) { return ints(v.vertical, v.horizontal); });
const auto kFontStyles = reader<FontStyles>(
    FontStyles(), [](const FontStyles& v) { return ints(v.bold(), v.italic(), v.underline(), v.strikeout()); });
const auto kOrientation = reader<Orientation>(Orientation(-7), [](const Orientation& v) { return ints(v); });
const auto kBorder = reader<BorderType>(BorderType(-7), [](const BorderType& v) { return ints(v); });
const auto kDrawingStyles =
    reader<DrawingStyles>(DrawingStyles{-7}, [](const DrawingStyles& v) { return ints(v.value); });
const auto kGradient = reader<Gradient>(Gradient(-7), [](const Gradient& v) { return ints(v); });
const auto kStringList =
    reader<std::vector<std::wstring>>({L"old"}, [](const std::vector<std::wstring>& v) { return items(v); });
const auto kIntegerList = reader<std::vector<int>>({99}, [](const std::vector<int>& v) {
  std::string out = "[";
  for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "|" : "") + std::to_string(v[i]);
  return out + "]";
});
const auto kLineList = reader<LineList>(LineList(), [](const LineList& v) { return items(v); });
const auto kSiblings = reader<SiblingAnchorList>(SiblingAnchorList(), [](const SiblingAnchorList& v) {
  std::string out;
  for (const SiblingAnchor& a : v)
    out += (out.empty() ? "" : " ") + ints(a.side) + ":" + narrow(a.name) + ":" + ints(a.controlId);
  return out;
});

struct Case {
  const char* kind;
  std::function<std::string(const std::wstring&)> read;
  std::wstring text;
  std::string expected;
};

const Case kCases[] = {
    // Integers, unsigned integers and words never fail; unreadable text keeps the value.
    {"integer", kInt, L"  42abc", "42"},
    {"integer", kInt, L"-12", "-12"},
    {"integer", kInt, L"abc", "-7"},
    {"integer", kInt, L"", "-7"},
    {"unsigned", kUnsigned, L"17", "17"},
    {"unsigned", kUnsigned, L"x", "7"},
    {"word", kWord, L"  hello world", "hello"},
    {"word", kWord, L"", "was"},
    // Booleans are exactly true or false.
    {"boolean", kBool, L"true", "true"},
    {"boolean", kBool, L"false", "false"},
    {"boolean", kBool, L"True", "fail false"},
    {"boolean", kBool, L"true ", "fail false"},
    {"boolean", kBool, L"", "fail false"},
    // Fixed counts of integer tokens; blanks inside tokens vanish.
    {"point", kPoint, L"10,20", "10 20"},
    {"point", kPoint, L"1 0 , 2 0", "10 20"},
    {"point", kPoint, L"\t1\r\n,\n2", "1 2"},
    {"point", kPoint, L"abc,3", "0 3"},
    {"point", kPoint, L"12abc,3", "12 3"},
    {"point", kPoint, L"-5,+6", "-5 6"},
    {"point", kPoint, L"1,2,3", "1 2"},
    {"point", kPoint, L"1,2,", "1 2"},
    {"point", kPoint, L"1,2 ", "1 2"},
    {"point", kPoint, L"5", "fail 5 -7"},
    {"point", kPoint, L",5", "fail 0 -7"},
    {"point", kPoint, L"5,", "fail 5 0"},
    {"point", kPoint, L"", "fail 0 -7"},
    {"point", kPoint, L"99999999999,-99999999999", "2147483647 -2147483648"},
    {"point", kPoint, L"2147483647,-2147483648", "2147483647 -2147483648"},
    {"point", kPoint, L"2147483648,-2147483649", "2147483647 -2147483648"},
    {"point", kPoint, L"+,-", "0 0"},
    {"point", kPoint, L"7 ,8", "7 8"},
    {"point", kPoint, L"007,-0", "7 0"},
    {"size", kSize, L"3, 4", "3 4"},
    {"size", kSize, L"3;4", "fail 3 -7"},
    {"rectangle", kRect, L"1,2,3,4", "1 2 3 4"},
    {"rectangle", kRect, L"1,2,3", "fail 1 2 3 -7"},
    {"colour", kColor, L"255, 128 ,0", "255 128 0"},
    {"colour", kColor, L"1,2,3,4", "1 2 3"},
    {"colour", kColor, L"1,2,3x", "1 2 3"},
    {"colour", kColor, L"1,-,3", "1 0 3"},
    {"colour", kColor, L"1,2", "fail 1 2 -7"},
    // Keywords, any case.
    {"single anchor", kSingleAnchor, L"bottom", "8"},
    {"single anchor", kSingleAnchor, L" Right ", "2"},
    {"single anchor", kSingleAnchor, L"left,top", "1"},
    {"single anchor", kSingleAnchor, L"middle", "fail -7"},
    {"anchor", kAnchor, L"LEFT,Top", "5"},
    {"anchor", kAnchor, L"left, right, top, bottom", "15"},
    {"anchor", kAnchor, L"none", "0"},
    {"anchor", kAnchor, L"none,right", "2"},
    {"anchor", kAnchor, L"left,", "fail 1"},
    {"anchor", kAnchor, L"left,,top", "fail 1"},
    {"anchor", kAnchor, L"middle", "fail 0"},
    {"anchor", kAnchor, L"", "fail 0"},
    {"horizontal alignment", kHorizontal, L"center", "2"},
    {"horizontal alignment", kHorizontal, L"Right", "1"},
    {"horizontal alignment", kHorizontal, L"top", "fail -7"},
    {"vertical alignment", kVertical, L"bottom", "1"},
    {"alignment pair", kAlignment, L"center,left", "2 0"},
    {"alignment pair", kAlignment, L"top , RIGHT", "0 1"},
    {"alignment pair", kAlignment, L"left,center", "fail -7 -7"},
    {"alignment pair", kAlignment, L"center", "fail 2 -7"},
    {"font styles", kFontStyles, L"bold,italic", "1 1 0 0"},
    {"font styles", kFontStyles, L"bold , Underline", "1 0 1 0"},
    {"font styles", kFontStyles, L"STRIKEOUT", "0 0 0 1"},
    {"font styles", kFontStyles, L"bold,,italic", "fail 1 0 0 0"},
    {"orientation", kOrientation, L"vertical", "1"},
    {"orientation", kOrientation, L"Horizontal", "0"},
    {"orientation", kOrientation, L"diagonal", "fail -7"},
    {"border", kBorder, L"half-sunken", "2"},
    {"border", kBorder, L"Etched", "4"},
    {"border", kBorder, L"sunk", "fail -7"},
    {"drawing styles", kDrawingStyles, L"stretch,keepaspectratio", "48"},
    {"drawing styles", kDrawingStyles, L"none,grayout", "1"},
    {"drawing styles", kDrawingStyles, L"highlight,noalphablend,inset", "14"},
    {"drawing styles", kDrawingStyles, L"bold", "fail 0"},
    {"gradient", kGradient, L"vert-curtains", "5"},
    {"gradient", kGradient, L"Horz-Curtains", "6"},
    {"gradient", kGradient, L"none", "0"},
    {"gradient", kGradient, L"left-right", "1"},
    {"gradient", kGradient, L"right-left", "2"},
    {"gradient", kGradient, L"top-bottom", "3"},
    {"gradient", kGradient, L"bottom-top", "4"},
    {"gradient", kGradient, L"sideways", "fail -7"},
    // Lists.
    {"string list", kStringList, L"a,b c,d", "[a|bc|d]"},
    {"string list", kStringList, L"", "[]"},
    {"string list", kStringList, L"a,,b", "[a||b]"},
    {"string list", kStringList, L"a,", "[a|]"},
    {"string list", kStringList, L" x\t,\ny ", "[x|y]"},
    {"integer list", kIntegerList, L"1, 2 ,3", "[1|2|3]"},
    {"integer list", kIntegerList, L"-4", "[-4]"},
    {"integer list", kIntegerList, L"", "[0]"},
    {"integer list", kIntegerList, L" ", "[0]"},
    {"integer list", kIntegerList, L"1,,2", "[1|0|2]"},
    {"integer list", kIntegerList, L"1,", "[1|0]"},
    {"integer list", kIntegerList, L"x7,", "[0|0]"},
    {"line list", kLineList, L"a\n\nb", "[a|b]"},
    {"line list", kLineList, L"x y , z\n", "[x y , z]"},
    {"line list", kLineList, L"", "[]"},
    {"line list", kLineList, L"\n\n", "[]"},
};

}  // namespace

TEST(PropertyMarshaller, ValueTable) {
  for (const Case& c : kCases) {
    EXPECT_EQ(c.read(c.text), c.expected) << c.kind << " \"" << narrow(c.text) << "\"";
  }
}

// Places, sizes, rectangles and colours are read from the text directly; the
// stream operators must read every text the same way.
TEST(PropertyMarshaller, IntegerValuesReadTheSameFromTextAndFromAStream) {
  for (const Case& c : kCases) {
    const std::string kind = c.kind;
    if (kind != "point" && kind != "size" && kind != "rectangle" && kind != "colour") continue;
    RECT fromText{-7, -7, -7, -7};
    RECT fromStream = fromText;
    auto read = [&](RECT& dest, bool stream) {
      try {
        std::wistringstream in(c.text);
        if (kind == "point") {
          POINT p{dest.left, dest.top};
          stream ? static_cast<void>(in >> p) : PropertyMarshaller::unmarshalProperty(c.text, p);
          dest.left = p.x, dest.top = p.y;
        } else if (kind == "size") {
          SIZE z{dest.left, dest.top};
          stream ? static_cast<void>(in >> z) : PropertyMarshaller::unmarshalProperty(c.text, z);
          dest.left = z.cx, dest.top = z.cy;
        } else if (kind == "colour") {
          Color k{dest.left, dest.top, dest.right};
          stream ? static_cast<void>(in >> k) : PropertyMarshaller::unmarshalProperty(c.text, k);
          dest.left = k.red, dest.top = k.green, dest.right = k.blue;
        } else {
          stream ? static_cast<void>(in >> dest) : PropertyMarshaller::unmarshalProperty(c.text, dest);
        }
        return std::string("read");
      } catch (const VRQ::UI::InvalidPropertyValueException&) {
        return std::string("fail");
      }
    };
    const std::string textOutcome = read(fromText, false);
    EXPECT_EQ(textOutcome, read(fromStream, true)) << c.kind << " \"" << narrow(c.text) << "\"";
    EXPECT_EQ(ints(fromText.left, fromText.top, fromText.right, fromText.bottom),
              ints(fromStream.left, fromStream.top, fromStream.right, fromStream.bottom))
        << c.kind << " \"" << narrow(c.text) << "\"";
  }
}

// Plain integers are read without a stream; every text, plain or not, must
// come out as the stream's own extraction gives it.
TEST(PropertyMarshaller, IntegersReadAsTheStreamReadsThem) {
  const std::wstring texts[] = {L"0",           L"11",          L"-12",         L"+13",        L" \t\r\n\v\f7",
                                L"007x",        L"1e3",         L"4 2",         L"2147483647", L"-2147483648",
                                L"2147483648",  L"-2147483649", L"99999999999", L"12345678901", L"+",
                                L"-",           L"- 5",         L"x5",          L"",            L"\u00a09",
                                L"\u0665",      L"0x1F"};
  for (const std::wstring& text : texts) {
    int fromMarshaller = -7;
    PropertyMarshaller::unmarshalProperty(text, fromMarshaller);
    int fromStream = -7;
    std::wistringstream in(text);
    int value = 0;
    if (in >> value) fromStream = value;
    EXPECT_EQ(fromMarshaller, fromStream) << "\"" << narrow(text) << "\"";
  }
}

TEST(PropertyMarshaller, EmptyStringListTextIsOneEmptyItem) {
  std::vector<std::wstring> list{L"old"};
  PropertyMarshaller::unmarshalProperty(L"", list);
  EXPECT_EQ(list, std::vector<std::wstring>{L""});
}

TEST(PropertyMarshaller, ColourValueTakesTheLowByteOfEach) {
  Color color;
  PropertyMarshaller::unmarshalProperty(L"256,1,511", color);
  EXPECT_EQ(color.toCOLORREF(), RGB(0, 1, 255));
}

TEST(PropertyMarshaller, SiblingAnchorsAskTheListenerForIds) {
  skintest::FakeSkinListener listener;
  listener.ids[L"OkButton"] = 101;
  listener.ids[L"cancel"] = 102;
  ScopedListener scoped(&listener);
  const struct {
    std::wstring text;
    std::string expected;
  } cases[] = {
      {L"top, OkButton , left,cancel", "4:okbutton:101 1:cancel:102"},
      {L"RIGHT,unknown", "2:unknown:-1"},
      {L"bottom,Ok Button", "8:okbutton:101"},
      {L"top", "fail "},
      {L"top,", "fail "},
      {L"middle,cancel", "fail "},
      {L"top,cancel,", "fail 4:cancel:102"},
      {L"top,cancel,left", "fail 4:cancel:102"},
  };
  for (const auto& c : cases) EXPECT_EQ(kSiblings(c.text), c.expected) << narrow(c.text);
}

TEST(PropertyMarshaller, SiblingAnchorsWithoutListenerAreReported) {
  VRQTest::ScopedCapture capture("ERROR");
  SiblingAnchorList list;
  PropertyMarshaller::unmarshalProperty(L"left,ok", list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].controlId, -1);
  EXPECT_EQ(list[0].name, L"ok");
  auto lines = capture.logger().linesWith("Assertion failed");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"infoProvider != NULL  OS ERROR"), std::string::npos) << lines[0];
}

TEST(PropertyMarshaller, FailuresWriteTheThrowLine) {
  VRQTest::ScopedCapture capture("ERROR");
  POINT point{};
  EXPECT_THROW(PropertyMarshaller::unmarshalProperty(L"5", point), VRQ::UI::InvalidPropertyValueException);
  bool flag = false;
  EXPECT_THROW(PropertyMarshaller::unmarshalProperty(L"yes", flag), VRQ::UI::InvalidPropertyValueException);
  Orientation orientation = ORIENTATION_HORIZONTAL;
  EXPECT_THROW(PropertyMarshaller::unmarshalProperty(L"Dia gonal", orientation),
               VRQ::UI::InvalidPropertyValueException);
  Gradient gradient = GRADIENT_NONE;
  EXPECT_THROW(PropertyMarshaller::unmarshalProperty(L"up", gradient), VRQ::UI::InvalidPropertyValueException);
  auto lines = capture.logger().linesWith("Throwing ");
  ASSERT_EQ(lines.size(), 4u);
  const std::string plain =
      "Throwing UI::InvalidPropertyValueException( \"Unable to parse property value\") :   OS ERROR: ";
  EXPECT_NE(lines[0].find(plain), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find(plain), std::string::npos) << lines[1];
  EXPECT_NE(lines[2].find("Throwing UI::InvalidPropertyValueException(\"Unable to parse property value\") : input: "
                          "diagonal  OS ERROR: "),
            std::string::npos)
      << lines[2];
  EXPECT_NE(lines[3].find(": input: up  OS ERROR: "), std::string::npos) << lines[3];
}

TEST(PropertyMarshaller, EntryTraceNamesSourceAndDestination) {
  VRQTest::ScopedCapture capture("ENTRY");
  int value = 0;
  PropertyMarshaller::unmarshalProperty(L"12", value);
  auto lines = capture.logger().linesWith("source=12 &dest=");
  ASSERT_EQ(lines.size(), 1u) << capture.logger().lines().size();
  EXPECT_NE(lines[0].find("VRQ::Skin::PropertyMarshaller::unmarshalProperty"), std::string::npos) << lines[0];
}
