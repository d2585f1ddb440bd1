#pragma once
// Small geometry and font helpers of the skinned windows.

#include <string>

#include <windows.h>

namespace VRQ {

namespace Skin {
struct Alignment;
struct FontStyles;

// The work area (the screen less the task bar) of the monitor nearest to
// `rect`; the empty rectangle when the monitor cannot be asked.
RECT getClientMonitorWorkArea(RECT rect);
}  // namespace Skin

// Moves `child`, keeping its size, inside `parent` by the alignment pair as
// the skin reads it; an unknown code leaves that axis alone. (The image
// engine's alignRect takes the same pair as two codes.)
void alignRect(RECT& child, const RECT& parent, const Skin::Alignment& alignment);

// The font of a named property set: textfont (the face; a longer name is cut
// to what the face field holds), textsize (a character height) and
// textstyle. A set without textfont or textsize throws
// UI::InvalidPropertyValueException with an empty message; a textstyle that
// does not read only costs the style.
LOGFONTW getLogFont(const std::wstring& propertySetName);

// Weight (bold or normal), italic, underline and strike-out from the styles,
// all four together.
void applyFontStyles(LOGFONTW& font, const Skin::FontStyles& styles);

// Copies `face` into the font's face field when it fits with its terminator;
// false (and the field untouched) when it does not.
bool setFaceName(LOGFONTW& font, const std::wstring& face);

}  // namespace VRQ
