#pragma once
// A realised font: metrics and rendered glyphs at one pixel size.

#include <gdi/types.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace gdi {

struct Glyph {
  int advance = 0;  // pixels to the next pen position
  int left = 0;     // bitmap's left edge, from the pen position
  int top = 0;      // bitmap rows above the baseline
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, 0 (none) to 255 (full)
};

class FontFace {
 public:
  virtual ~FontFace() = default;
  const TEXTMETRICW& metrics() const { return metrics_; }
  const std::wstring& faceName() const { return faceName_; }
  // The glyph of a character, rendered once and kept.
  const Glyph& glyph(char32_t c);
  int advance(char32_t c) { return glyph(c).advance; }
  // Lines drawn under or through the text, in pixels from the baseline
  // (positive is below).
  int underlineOffset() const { return underlineOffset_; }
  int strikeoutOffset() const { return strikeoutOffset_; }
  int lineThickness() const { return lineThickness_; }
  // The memory its rendered glyphs take.
  std::size_t glyphBytes() const { return glyphBytes_; }
  // Marks the face as just used, for the cache's choice of what to let go.
  void touch();
  std::uint64_t lastUse() const { return lastUse_; }

 protected:
  virtual void render(char32_t c, Glyph& glyph) = 0;
  // The fields every face fills the same way from the logical font.
  void setCommonMetrics(const LOGFONTW& font);
  TEXTMETRICW metrics_{};
  std::wstring faceName_;
  int underlineOffset_ = 1;
  int strikeoutOffset_ = -3;
  int lineThickness_ = 1;

 private:
  std::mutex mutex_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  std::atomic<std::size_t> glyphBytes_{0};
  std::atomic<std::uint64_t> lastUse_{0};
};

// The face for a logical font: the test font when asked for (or when it
// stands in for every font), else an installed font found through fontconfig.
std::shared_ptr<FontFace> realizeFont(const LOGFONTW& font);
std::shared_ptr<FontFace> makeTestFace(const LOGFONTW& font);
std::shared_ptr<FontFace> makeFreeTypeFace(const LOGFONTW& font);
// Bumped whenever the test-font switch changes, so fonts realise again.
unsigned fontGeneration();
// Makes every font realise again (the look changed its body font).
void bumpFontGeneration();

}  // namespace gdi
