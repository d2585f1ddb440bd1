// The fixed-metric test font.
#include <gdi/TestFont.h>

#include "FontFace.h"

#include <cwctype>

namespace gdi {

const wchar_t* const kTestFontFace = L"Quenby Test";

namespace {

class TestFace : public FontFace {
 public:
  explicit TestFace(const LOGFONTW& font) {
    int height = font.lfHeight < 0 ? -font.lfHeight : (font.lfHeight > 0 ? font.lfHeight : 16);
    width_ = font.lfWidth > 0 ? font.lfWidth : (height / 2 > 0 ? height / 2 : 1);
    descent_ = height / 4;
    ascent_ = height - descent_;
    faceName_ = kTestFontFace;
    setCommonMetrics(font);
    TEXTMETRICW& tm = metrics_;
    tm.tmHeight = height;
    tm.tmAscent = ascent_;
    tm.tmDescent = descent_;
    tm.tmAveCharWidth = width_;
    tm.tmMaxCharWidth = width_;
    tm.tmWeight = font.lfWeight ? font.lfWeight : FW_NORMAL;
    tm.tmPitchAndFamily = FF_MODERN;  // fixed pitch: the TMPF_FIXED_PITCH bit stays clear
    underlineOffset_ = descent_ > 1 ? 1 : 0;
    strikeoutOffset_ = -(ascent_ / 2);
  }

 protected:
  void render(char32_t c, Glyph& g) override {
    g.advance = width_;
    if (c == U' ' || c == U'\t' || c == 0xA0 || std::iswspace(static_cast<wint_t>(c))) return;
    // A block one pixel narrower than the cell, from one row under the top
    // of the cell down to the baseline.
    g.left = 0;
    g.top = ascent_ - 1;
    g.width = width_ > 1 ? width_ - 1 : 1;
    g.height = ascent_ - 1 > 0 ? ascent_ - 1 : 1;
    g.coverage.assign(static_cast<size_t>(g.width) * g.height, 255);
  }

 private:
  int width_;
  int ascent_;
  int descent_;
};

}  // namespace

std::shared_ptr<FontFace> makeTestFace(const LOGFONTW& font) { return std::make_shared<TestFace>(font); }

}  // namespace gdi
