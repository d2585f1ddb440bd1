#pragma once
// The font object behind an HFONT: its logical record and, once text needs
// it, the realised face.

#include <gdi/types.h>

#include "GdiObject.h"

#include <memory>
#include <mutex>

namespace gdi {

class FontFace;

class FontObject : public GdiObject {
 public:
  explicit FontObject(const LOGFONTW& font) : GdiObject(OBJ_FONT), logFont(font) {}
  int getObject(int size, void* buffer) const override;
  // The face this font is drawn with (made on first use, and again when the
  // font cache let it go).
  std::shared_ptr<FontFace> face() const;

  // The record the font draws with: a stock body font follows the look.
  LOGFONTW effective() const;

  LOGFONTW logFont;
  bool stockBody = false;

 private:
  mutable std::mutex mutex_;
  // Held by the cache and by the DCs drawing with it, not by the font: a
  // document's thousand fonts must not keep a thousand faces.
  mutable std::weak_ptr<FontFace> face_;
  mutable unsigned generation_ = 0;
};

std::shared_ptr<FontObject> findFont(HGDIOBJ handle);

}  // namespace gdi
