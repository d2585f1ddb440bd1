#pragma once
// Reads the text of one skin property into a typed value. The destination's
// type picks the reader; a text that does not parse throws
// UI::InvalidPropertyValueException ("Unable to parse property value"),
// except for integers and words, which keep the destination as it was when
// nothing can be read. Text after the kind's last value is ignored.
//
// Tokens end at the next comma and lose every space, tab, line feed and
// carriage return inside them; keywords are compared lower-cased.

#include <kernel/base.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace VRQ {
namespace Skin {

// Three integer tokens; users take the low byte of each.
struct Color {
  int red = 0;
  int green = 0;
  int blue = 0;
  COLORREF toCOLORREF() const { return RGB(red & 0xFF, green & 0xFF, blue & 0xFF); }
};

// "none" 0, "left" 1, "right" 2, "top" 4, "bottom" 8.
enum SingleAnchor : int { ANCHOR_NONE = 0, ANCHOR_LEFT = 1, ANCHOR_RIGHT = 2, ANCHOR_TOP = 4, ANCHOR_BOTTOM = 8 };

// Single-anchor keywords joined by commas, their codes OR-ed.
struct Anchor {
  int value = ANCHOR_NONE;
};

// One side and element pair of a sibling anchor.
struct SiblingAnchor {
  // The element's control id from the skin manager's event listener; -1 when
  // it does not know the name.
  int controlId = -1;
  // As written, blanks removed, lower-cased.
  std::wstring name;
  SingleAnchor side = ANCHOR_NONE;
};
typedef std::vector<SiblingAnchor> SiblingAnchorList;

enum HorizontalAlignment : int { HALIGN_LEFT = 0, HALIGN_RIGHT = 1, HALIGN_CENTER = 2 };
enum VerticalAlignment : int { VALIGN_TOP = 0, VALIGN_BOTTOM = 1, VALIGN_CENTER = 2 };

// A vertical keyword, a comma, a horizontal keyword.
struct Alignment {
  VerticalAlignment vertical = VALIGN_TOP;
  HorizontalAlignment horizontal = HALIGN_LEFT;
};

// "bold", "italic", "underline", "strikeout" joined by commas.
struct FontStyles {
  enum Flag { BOLD = 0, ITALIC = 1, UNDERLINE = 2, STRIKEOUT = 3, COUNT = 4 };
  bool flags[COUNT] = {false, false, false, false};
  bool bold() const { return flags[BOLD]; }
  bool italic() const { return flags[ITALIC]; }
  bool underline() const { return flags[UNDERLINE]; }
  bool strikeout() const { return flags[STRIKEOUT]; }
};

enum Orientation : int { ORIENTATION_HORIZONTAL = 0, ORIENTATION_VERTICAL = 1 };

enum BorderType : int {
  BORDER_NORMAL = 0,
  BORDER_ROUNDED = 1,
  BORDER_HALF_SUNKEN = 2,
  BORDER_SUNKEN = 3,
  BORDER_ETCHED = 4
};

// The image engine's style bits: "none" 0, "grayout" 1, "highlight" 2,
// "noalphablend" 4, "inset" 8, "stretch" 16, "keepaspectratio" 32; OR-ed.
struct DrawingStyles {
  int value = 0;
};

// The collapse types: "none" 0, "left-right" 1, "right-left" 2,
// "top-bottom" 3, "bottom-top" 4, "vert-curtains" 5, "horz-curtains" 6.
enum Gradient : int {
  GRADIENT_NONE = 0,
  GRADIENT_LEFT_RIGHT = 1,
  GRADIENT_RIGHT_LEFT = 2,
  GRADIENT_TOP_BOTTOM = 3,
  GRADIENT_BOTTOM_TOP = 4,
  GRADIENT_VERT_CURTAINS = 5,
  GRADIENT_HORZ_CURTAINS = 6
};

// Lines separated by line feeds, kept as they stand; empty lines dropped.
// (A plain vector of strings reads as a comma-separated string list.)
struct LineList : std::vector<std::wstring> {};

// The readers, one per kind.
std::wistream& operator>>(std::wistream& in, POINT& dest);
std::wistream& operator>>(std::wistream& in, SIZE& dest);
std::wistream& operator>>(std::wistream& in, RECT& dest);
std::wistream& operator>>(std::wistream& in, Color& dest);
std::wistream& operator>>(std::wistream& in, SingleAnchor& dest);
std::wistream& operator>>(std::wistream& in, Anchor& dest);
std::wistream& operator>>(std::wistream& in, SiblingAnchorList& dest);
std::wistream& operator>>(std::wistream& in, HorizontalAlignment& dest);
std::wistream& operator>>(std::wistream& in, VerticalAlignment& dest);
std::wistream& operator>>(std::wistream& in, Alignment& dest);
std::wistream& operator>>(std::wistream& in, FontStyles& dest);
std::wistream& operator>>(std::wistream& in, Orientation& dest);
std::wistream& operator>>(std::wistream& in, BorderType& dest);
std::wistream& operator>>(std::wistream& in, DrawingStyles& dest);
std::wistream& operator>>(std::wistream& in, Gradient& dest);
std::wistream& operator>>(std::wistream& in, std::vector<std::wstring>& dest);
std::wistream& operator>>(std::wistream& in, std::vector<int>& dest);
std::wistream& operator>>(std::wistream& in, LineList& dest);

class PropertyMarshaller {
 public:
  // Integers, unsigned integers and words: the stream's own extraction.
  static void unmarshalProperty(const std::wstring& source, int& dest);
  static void unmarshalProperty(const std::wstring& source, unsigned int& dest);
  static void unmarshalProperty(const std::wstring& source, std::wstring& dest);
  // Exactly "true" or "false".
  static void unmarshalProperty(const std::wstring& source, bool& dest);
  static void unmarshalProperty(const std::wstring& source, POINT& dest);
  static void unmarshalProperty(const std::wstring& source, SIZE& dest);
  static void unmarshalProperty(const std::wstring& source, RECT& dest);
  static void unmarshalProperty(const std::wstring& source, Color& dest);
  static void unmarshalProperty(const std::wstring& source, SingleAnchor& dest);
  static void unmarshalProperty(const std::wstring& source, Anchor& dest);
  // Asks the skin manager's event listener for each element's id.
  static void unmarshalProperty(const std::wstring& source, SiblingAnchorList& dest);
  static void unmarshalProperty(const std::wstring& source, HorizontalAlignment& dest);
  static void unmarshalProperty(const std::wstring& source, VerticalAlignment& dest);
  static void unmarshalProperty(const std::wstring& source, Alignment& dest);
  static void unmarshalProperty(const std::wstring& source, FontStyles& dest);
  static void unmarshalProperty(const std::wstring& source, Orientation& dest);
  static void unmarshalProperty(const std::wstring& source, BorderType& dest);
  static void unmarshalProperty(const std::wstring& source, DrawingStyles& dest);
  static void unmarshalProperty(const std::wstring& source, Gradient& dest);
  static void unmarshalProperty(const std::wstring& source, std::vector<std::wstring>& dest);
  static void unmarshalProperty(const std::wstring& source, std::vector<int>& dest);
  static void unmarshalProperty(const std::wstring& source, LineList& dest);
};

}  // namespace Skin
}  // namespace VRQ
