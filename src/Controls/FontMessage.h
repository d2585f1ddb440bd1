#pragma once
// The font a control is given with WM_SETFONT, made again as the control's
// own shared font.

#include <windows.h>

namespace VRQ {
namespace Skin {
class ManagedFont;
}
namespace UI {

// Reads the font of the message's wParam and re-creates `font` from it,
// with its description in `description` when asked. A null or foreign
// handle ("Invalid font"), an unreadable one ("Unable to get font
// information") and a font that cannot be made ("Unable to create font",
// leaving the control without a font) are traced as errors: false then.
bool takeMessageFont(WPARAM wParam, Skin::ManagedFont& font, LOGFONTW* description = nullptr);

}  // namespace UI
}  // namespace VRQ
