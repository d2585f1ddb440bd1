#pragma once
// What the rows of the extended tree share: reading their look from a named
// skin property set, and the few drawing steps every row kind repeats (the
// blended selection band, the fitted text area, the two text columns, the
// boxed plus or minus of a collapse button).

#include <windows.h>

#include <map>
#include <string>

class CDC;
class CFont;

namespace VRQ {
namespace Skin {
class ManagedFont;
}
namespace UI {

class ManagedImage;

// The LOGFONT of the stock system font, the rows' font before a skin gives one.
LOGFONTW systemLogFont();
// A row's height from its font, for a row whose skin gives none: the font's
// cell height. A font given by its character height (a negative lfHeight, as
// the flat look's body font is) is measured, so the row never comes out
// negative or cut.
int fontRowHeight(const LOGFONTW& font);

// Reads the properties of one set. A missing set reads as an empty one; the
// callers decide, from `found()`, whether that is worth a line.
class RowPropertyReader {
 public:
  explicit RowPropertyReader(const std::wstring& setName);

  bool found() const { return found_; }
  std::wstring text(const wchar_t* name) const;

  // An empty value leaves the field and writes nothing unless `lineWhenEmpty`;
  // a bad one writes `badLine` and leaves the field. True when read.
  bool rect(const wchar_t* name, RECT& field, const std::string& badLine, bool lineWhenEmpty = false) const;
  bool colour(const wchar_t* name, COLORREF& field, const std::string& badLine, bool lineWhenEmpty = false) const;
  bool boolean(const wchar_t* name, bool& field, const std::string& badLine) const;
  // Numbers only; anything else leaves the field without a line.
  void integer(const wchar_t* name, int& field) const;
  // The font of the named font description. A name that names no
  // description, or one without face or size, writes `badLine` and keeps the
  // field: a skin's missing font must not take the row down with it.
  bool font(const wchar_t* name, LOGFONTW& field, const std::string& badLine, bool lineWhenEmpty = false) const;

  enum ImageResult { IMAGES_EMPTY, IMAGES_BAD, IMAGES_COUNT, IMAGES_MISSING, IMAGES_LOADED };
  // Loads exactly `count` comma-separated names into `images` in order, each
  // resolved over the theme folders. With another count nothing is loaded;
  // a file that does not load leaves it and the images after it unloaded.
  ImageResult images(const wchar_t* name, ManagedImage* images, std::size_t count) const;

  // The lines a row writes for the outcomes of images(); empty for none.
  struct ImageLines {
    std::string bad, missing, count, empty;
  };
  // images(), writing the line of its outcome.
  ImageResult images(const wchar_t* name, ManagedImage* images, std::size_t count, const ImageLines& lines) const;

 private:
  // The value into `value`; an empty one writes `badLine` when asked to.
  bool present(const wchar_t* name, const std::string& badLine, bool lineWhenEmpty, std::wstring& value) const;

  std::map<std::wstring, std::wstring> set_;
  bool found_;
};

// A row's own "font" from its property set, where the skin gives one;
// otherwise the row draws in the tree's font.
struct RowOwnFont {
  LOGFONTW font{};
  bool given = false;

  // The system font, not given: before a skin is read again.
  void reset() {
    font = systemLogFont();
    given = false;
  }
  void read(const RowPropertyReader& set, const std::string& badLine, bool lineWhenEmpty = false) {
    if (set.font(L"font", font, badLine, lineWhenEmpty)) given = true;
  }
  const LOGFONTW& orTreeFont(const LOGFONTW& treeFont) const { return given ? font : treeFont; }
};

// The background colour of `dc` moved half way towards `colour`.
COLORREF blendWithBackground(CDC& dc, COLORREF colour);

// The selection band of a row over `area` when the row is selected: with the
// tree focused (or `followsFocus` false) filled half way between background
// and `highlight` and framed with `highlight`; otherwise filled and framed
// with `unfocused`. Then the focus rectangle when the row has the focus in a
// focused tree and `focusRect` is asked for.
void paintSelection(CDC& dc, const RECT& area, int flags, COLORREF highlight, COLORREF unfocused,
                    bool followsFocus = true, bool focusRect = true);

// Narrows `area` to the text's width plus 4 when that is less.
void fitToText(CDC& dc, const std::wstring& text, RECT& area);

// Splits `area` into two columns at `percent` of its width, one pixel apart
// on each side of the split; a percent outside 1 to 99 becomes 50.
void splitColumns(const RECT& area, int& percent, RECT& first, RECT& second);

// A black box with a plus (collapsed) or minus (expanded).
void drawPlusMinus(CDC& dc, const RECT& box, bool collapsed);

// A collapse button: the drawn box, or the collapsed or expanded picture.
void drawCollapseButton(CDC& dc, const RECT& box, bool collapsed, bool drawn, ManagedImage (&images)[2]);

// Draws the image centred at its natural size when it is loaded.
void drawCentred(ManagedImage& image, CDC& dc, const RECT& area);

// Selects a font made from a LOGFONT for a scope, and the previous one back.
class ScopedRowFont {
 public:
  ScopedRowFont(CDC& dc, const LOGFONTW& font);
  ~ScopedRowFont();
  ScopedRowFont(const ScopedRowFont&) = delete;
  ScopedRowFont& operator=(const ScopedRowFont&) = delete;

 private:
  CDC& dc_;
  Skin::ManagedFont* font_;
  CFont* old_;
};

// One line of text, vertically centred, cut with an ellipsis.
void drawRowText(CDC& dc, const std::wstring& text, RECT area,
                 UINT format = DT_SINGLELINE | DT_VCENTER | DT_WORD_ELLIPSIS);

// The text of a row with its selection band, in the selected font and text
// colour: either `text` in `area` narrowed to it, or `first` and `second` in
// the two columns of the whole area; each 2 pixels in from its outer edge.
void paintRowTexts(CDC& dc, RECT area, int flags, COLORREF highlight, COLORREF unfocused, const std::wstring& text,
                   bool columns, int& percent, const std::wstring& first, const std::wstring& second);

}  // namespace UI
}  // namespace VRQ
