#pragma once
// Line layout for DrawText: mnemonic prefixes, line breaks, word wrapping,
// tab expansion and ellipses, measured with a face.

#include <kernel/base.h>

#include <string>
#include <vector>

namespace gdi {

class FontFace;

struct LayoutLine {
  std::wstring text;               // as drawn: prefixes gone, ellipses in, tabs as spaces
  std::vector<int> advances;       // per character, with tab stops and character extra applied
  std::vector<bool> underlined;    // mnemonic characters
  int width = 0;
};

struct LayoutRequest {
  UINT format = 0;
  int width = 0;            // room for a line
  int height = 0;           // room for the lines (edit-control layout stops at the last whole line)
  int lineHeight = 0;
  int tabLength = 8;        // in average character widths
  int extra = 0;            // SetTextCharacterExtra
};

std::vector<LayoutLine> layoutText(FontFace& face, const std::wstring& text, const LayoutRequest& request);

}  // namespace gdi
