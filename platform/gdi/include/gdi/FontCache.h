#pragma once
// The cache of realised fonts (a face's metrics and rendered glyphs at one
// size). Equal logical fonts share a face; once the cache holds more faces
// or glyph bytes than its limits, the least recently used faces that no
// device context is drawing with are let go, and realise again when next
// drawn.

#include <cstddef>

namespace gdi {

struct FontCacheLimits {
  std::size_t faces = 64;
  std::size_t glyphBytes = 16u << 20;
};

struct FontCacheUsage {
  std::size_t faces = 0;       // faces the cache holds
  std::size_t glyphBytes = 0;  // their rendered glyphs
  unsigned long realized = 0;  // faces made since the program started
};

FontCacheLimits fontCacheLimits();
// Applies at the next font realised.
void setFontCacheLimits(const FontCacheLimits& limits);
FontCacheUsage fontCacheUsage();

}  // namespace gdi
